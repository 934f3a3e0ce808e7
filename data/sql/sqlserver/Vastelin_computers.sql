-- The computers database: one bookkeeping row per computer, one flag and date pair per
-- inventory kind. Run as a login that may create databases.
CREATE DATABASE Vastelin_computers;
GO
USE Vastelin_computers;
GO
CREATE TABLE computer_inv (
    Domains nvarchar(255) NULL,
    Computer nvarchar(255) NULL,
    Inv_Softwares_Msi bit NULL,
    Inv_Softwares_Msi_Insert_Date datetime NULL,
    Inv_Softwares_Registry bit NULL,
    Inv_Softwares_Registry_Insert_Date datetime NULL,
    Inv_Operating_System bit NULL,
    Inv_Operating_System_Insert_Date datetime NULL,
    Inv_Hardware bit NULL,
    Inv_Hardware_Insert_Date datetime NULL,
    Inv_Disks bit NULL,
    Inv_Disks_Insert_Date datetime NULL,
    Inv_Local_Users_Group bit NULL,
    Inv_Local_Users_Group_Insert_Date datetime NULL,
    Inv_At_Schedule bit NULL,
    Inv_At_Schedule_Insert_Date datetime NULL,
    Inv_RsopRights bit NULL,
    Inv_RsopRights_Insert_Date datetime NULL
);
