-- The inventories database: per inventory kind a main table and the Temp table the console
-- fills; moving rows from Temp to the main table happens outside the console.
CREATE DATABASE Vastelin_Inventories;
GO
USE Vastelin_Inventories;
GO

CREATE TABLE Software (
    Insert_Date date NULL,
    Domain nvarchar(255) NULL,
    Computer nvarchar(255) NULL,
    Software nvarchar(max) NULL,
    Version nvarchar(max) NULL,
    Vendor nvarchar(max) NULL,
    description nvarchar(max) NULL,
    Install_Date nvarchar(max) NULL
);

CREATE TABLE SoftwareTemp (
    Insert_Date date NULL,
    Domain nvarchar(255) NULL,
    Computer nvarchar(255) NULL,
    Software nvarchar(max) NULL,
    Version nvarchar(max) NULL,
    Vendor nvarchar(max) NULL,
    description nvarchar(max) NULL,
    Install_Date nvarchar(max) NULL
);

CREATE TABLE SoftReg (
    Insert_Date date NULL,
    Domain nvarchar(255) NULL,
    Computer nvarchar(255) NULL,
    Soft_Name nvarchar(max) NULL,
    Display_Name nvarchar(max) NULL,
    Display_Version nvarchar(max) NULL,
    Publisher nvarchar(max) NULL,
    Install_Date nvarchar(max) NULL
);

CREATE TABLE SoftRegTemp (
    Insert_Date date NULL,
    Domain nvarchar(255) NULL,
    Computer nvarchar(255) NULL,
    Soft_Name nvarchar(max) NULL,
    Display_Name nvarchar(max) NULL,
    Display_Version nvarchar(max) NULL,
    Publisher nvarchar(max) NULL,
    Install_Date nvarchar(max) NULL
);

CREATE TABLE DiskInfo (
    Insert_Date date NULL,
    Domain nvarchar(255) NULL,
    Computer nvarchar(255) NULL,
    Disk_Name nvarchar(max) NULL,
    description nvarchar(max) NULL,
    Remaining_Mo nvarchar(max) NULL,
    Total_Size_Mo nvarchar(max) NULL,
    File_System nvarchar(max) NULL,
    Percent_Free_Space nvarchar(max) NULL,
    Volume_Serial_Number nvarchar(max) NULL,
    Drive_Type nvarchar(max) NULL
);

CREATE TABLE DiskInfoTemp (
    Insert_Date date NULL,
    Domain nvarchar(255) NULL,
    Computer nvarchar(255) NULL,
    Disk_Name nvarchar(max) NULL,
    description nvarchar(max) NULL,
    Remaining_Mo nvarchar(max) NULL,
    Total_Size_Mo nvarchar(max) NULL,
    File_System nvarchar(max) NULL,
    Percent_Free_Space nvarchar(max) NULL,
    Volume_Serial_Number nvarchar(max) NULL,
    Drive_Type nvarchar(max) NULL
);

-- Operating systems; Description is written in lower case, as the console names it.
CREATE TABLE OperatingSystem (
    Insert_Date date NULL,
    Domain nvarchar(255) NULL,
    Computer nvarchar(255) NULL,
    Operating_System nvarchar(max) NULL,
    Build_Number nvarchar(max) NULL,
    Build_Type nvarchar(max) NULL,
    Service_Pack nvarchar(max) NULL,
    description nvarchar(max) NULL,
    Serial_Number nvarchar(max) NULL,
    Registered_User nvarchar(max) NULL,
    Windows_Directory nvarchar(max) NULL,
    Version nvarchar(max) NULL,
    HostName_IP nvarchar(max) NULL,
    Status nvarchar(max) NULL
);

CREATE TABLE OperatingSystemTemp (
    Insert_Date date NULL,
    Domain nvarchar(255) NULL,
    Computer nvarchar(255) NULL,
    Operating_System nvarchar(max) NULL,
    Build_Number nvarchar(max) NULL,
    Build_Type nvarchar(max) NULL,
    Service_Pack nvarchar(max) NULL,
    description nvarchar(max) NULL,
    Serial_Number nvarchar(max) NULL,
    Registered_User nvarchar(max) NULL,
    Windows_Directory nvarchar(max) NULL,
    Version nvarchar(max) NULL,
    HostName_IP nvarchar(max) NULL,
    Status nvarchar(max) NULL
);

-- Hardware: every value arrives as text, the clock speed and the memory included.
CREATE TABLE Hardware (
    Insert_Date date NULL,
    Domain nvarchar(255) NULL,
    Computer nvarchar(255) NULL,
    Bios_Name nvarchar(max) NULL,
    Processor_Name nvarchar(max) NULL,
    Max_Clock_Speed_Mhz nvarchar(max) NULL,
    Total_Physical_Memory_Mo nvarchar(max) NULL,
    Computer_Model nvarchar(max) NULL,
    Domain_Role nvarchar(max) NULL,
    User_Name nvarchar(max) NULL
);

CREATE TABLE HardwareTemp (
    Insert_Date date NULL,
    Domain nvarchar(255) NULL,
    Computer nvarchar(255) NULL,
    Bios_Name nvarchar(max) NULL,
    Processor_Name nvarchar(max) NULL,
    Max_Clock_Speed_Mhz nvarchar(max) NULL,
    Total_Physical_Memory_Mo nvarchar(max) NULL,
    Computer_Model nvarchar(max) NULL,
    Domain_Role nvarchar(max) NULL,
    User_Name nvarchar(max) NULL
);

CREATE TABLE LocalAccount (
    Insert_Date date NULL,
    Domain nvarchar(255) NULL,
    Computer nvarchar(255) NULL,
    Group_Name nvarchar(max) NULL,
    Group_Description nvarchar(max) NULL,
    Group_SID nvarchar(max) NULL,
    User_Name nvarchar(max) NULL
);

CREATE TABLE LocalAccountTemp (
    Insert_Date date NULL,
    Domain nvarchar(255) NULL,
    Computer nvarchar(255) NULL,
    Group_Name nvarchar(max) NULL,
    Group_Description nvarchar(max) NULL,
    Group_SID nvarchar(max) NULL,
    User_Name nvarchar(max) NULL
);

CREATE TABLE SchedJob (
    Insert_Date date NULL,
    Domain nvarchar(255) NULL,
    Computer nvarchar(255) NULL,
    Job_Name nvarchar(max) NULL,
    Job_ID nvarchar(max) NULL,
    Job_Status nvarchar(max) NULL,
    Command nvarchar(max) NULL,
    description nvarchar(max) NULL,
    Owner nvarchar(max) NULL,
    Start_Time nvarchar(max) NULL,
    Status nvarchar(max) NULL
);

CREATE TABLE SchedJobTemp (
    Insert_Date date NULL,
    Domain nvarchar(255) NULL,
    Computer nvarchar(255) NULL,
    Job_Name nvarchar(max) NULL,
    Job_ID nvarchar(max) NULL,
    Job_Status nvarchar(max) NULL,
    Command nvarchar(max) NULL,
    description nvarchar(max) NULL,
    Owner nvarchar(max) NULL,
    Start_Time nvarchar(max) NULL,
    Status nvarchar(max) NULL
);

CREATE TABLE RsopRights (
    Insert_Date date NULL,
    Domain nvarchar(255) NULL,
    Computer nvarchar(255) NULL,
    Key_Name nvarchar(max) NULL,
    Precedence nvarchar(max) NULL,
    Setting nvarchar(max) NULL,
    Type nvarchar(max) NULL
);

CREATE TABLE RsopRightsTemp (
    Insert_Date date NULL,
    Domain nvarchar(255) NULL,
    Computer nvarchar(255) NULL,
    Key_Name nvarchar(max) NULL,
    Precedence nvarchar(max) NULL,
    Setting nvarchar(max) NULL,
    Type nvarchar(max) NULL
);
