-- The inventories database: per inventory kind a main table and the Temp table the console
-- fills; moving rows from Temp to the main table happens outside the console.
CREATE DATABASE "Vastelin_Inventories";
\connect "Vastelin_Inventories"

CREATE TABLE Software (
    Insert_Date date NULL,
    Domain varchar(255) NULL,
    Computer varchar(255) NULL,
    Software text NULL,
    Version text NULL,
    Vendor text NULL,
    description text NULL,
    Install_Date text NULL
);

CREATE TABLE SoftwareTemp (
    Insert_Date date NULL,
    Domain varchar(255) NULL,
    Computer varchar(255) NULL,
    Software text NULL,
    Version text NULL,
    Vendor text NULL,
    description text NULL,
    Install_Date text NULL
);

CREATE TABLE SoftReg (
    Insert_Date date NULL,
    Domain varchar(255) NULL,
    Computer varchar(255) NULL,
    Soft_Name text NULL,
    Display_Name text NULL,
    Display_Version text NULL,
    Publisher text NULL,
    Install_Date text NULL
);

CREATE TABLE SoftRegTemp (
    Insert_Date date NULL,
    Domain varchar(255) NULL,
    Computer varchar(255) NULL,
    Soft_Name text NULL,
    Display_Name text NULL,
    Display_Version text NULL,
    Publisher text NULL,
    Install_Date text NULL
);

CREATE TABLE DiskInfo (
    Insert_Date date NULL,
    Domain varchar(255) NULL,
    Computer varchar(255) NULL,
    Disk_Name text NULL,
    description text NULL,
    Remaining_Mo text NULL,
    Total_Size_Mo text NULL,
    File_System text NULL,
    Percent_Free_Space text NULL,
    Volume_Serial_Number text NULL,
    Drive_Type text NULL
);

CREATE TABLE DiskInfoTemp (
    Insert_Date date NULL,
    Domain varchar(255) NULL,
    Computer varchar(255) NULL,
    Disk_Name text NULL,
    description text NULL,
    Remaining_Mo text NULL,
    Total_Size_Mo text NULL,
    File_System text NULL,
    Percent_Free_Space text NULL,
    Volume_Serial_Number text NULL,
    Drive_Type text NULL
);

-- Operating systems; Description is written in lower case, as the console names it.
CREATE TABLE OperatingSystem (
    Insert_Date date NULL,
    Domain varchar(255) NULL,
    Computer varchar(255) NULL,
    Operating_System text NULL,
    Build_Number text NULL,
    Build_Type text NULL,
    Service_Pack text NULL,
    description text NULL,
    Serial_Number text NULL,
    Registered_User text NULL,
    Windows_Directory text NULL,
    Version text NULL,
    HostName_IP text NULL,
    Status text NULL
);

CREATE TABLE OperatingSystemTemp (
    Insert_Date date NULL,
    Domain varchar(255) NULL,
    Computer varchar(255) NULL,
    Operating_System text NULL,
    Build_Number text NULL,
    Build_Type text NULL,
    Service_Pack text NULL,
    description text NULL,
    Serial_Number text NULL,
    Registered_User text NULL,
    Windows_Directory text NULL,
    Version text NULL,
    HostName_IP text NULL,
    Status text NULL
);

-- Hardware: every value arrives as text, the clock speed and the memory included.
CREATE TABLE Hardware (
    Insert_Date date NULL,
    Domain varchar(255) NULL,
    Computer varchar(255) NULL,
    Bios_Name text NULL,
    Processor_Name text NULL,
    Max_Clock_Speed_Mhz text NULL,
    Total_Physical_Memory_Mo text NULL,
    Computer_Model text NULL,
    Domain_Role text NULL,
    User_Name text NULL
);

CREATE TABLE HardwareTemp (
    Insert_Date date NULL,
    Domain varchar(255) NULL,
    Computer varchar(255) NULL,
    Bios_Name text NULL,
    Processor_Name text NULL,
    Max_Clock_Speed_Mhz text NULL,
    Total_Physical_Memory_Mo text NULL,
    Computer_Model text NULL,
    Domain_Role text NULL,
    User_Name text NULL
);

CREATE TABLE LocalAccount (
    Insert_Date date NULL,
    Domain varchar(255) NULL,
    Computer varchar(255) NULL,
    Group_Name text NULL,
    Group_Description text NULL,
    Group_SID text NULL,
    User_Name text NULL
);

CREATE TABLE LocalAccountTemp (
    Insert_Date date NULL,
    Domain varchar(255) NULL,
    Computer varchar(255) NULL,
    Group_Name text NULL,
    Group_Description text NULL,
    Group_SID text NULL,
    User_Name text NULL
);

CREATE TABLE SchedJob (
    Insert_Date date NULL,
    Domain varchar(255) NULL,
    Computer varchar(255) NULL,
    Job_Name text NULL,
    Job_ID text NULL,
    Job_Status text NULL,
    Command text NULL,
    description text NULL,
    Owner text NULL,
    Start_Time text NULL,
    Status text NULL
);

CREATE TABLE SchedJobTemp (
    Insert_Date date NULL,
    Domain varchar(255) NULL,
    Computer varchar(255) NULL,
    Job_Name text NULL,
    Job_ID text NULL,
    Job_Status text NULL,
    Command text NULL,
    description text NULL,
    Owner text NULL,
    Start_Time text NULL,
    Status text NULL
);

CREATE TABLE RsopRights (
    Insert_Date date NULL,
    Domain varchar(255) NULL,
    Computer varchar(255) NULL,
    Key_Name text NULL,
    Precedence text NULL,
    Setting text NULL,
    Type text NULL
);

CREATE TABLE RsopRightsTemp (
    Insert_Date date NULL,
    Domain varchar(255) NULL,
    Computer varchar(255) NULL,
    Key_Name text NULL,
    Precedence text NULL,
    Setting text NULL,
    Type text NULL
);
