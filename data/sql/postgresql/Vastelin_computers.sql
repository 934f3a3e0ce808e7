-- The computers database: one bookkeeping row per computer, one flag and date pair per
-- inventory kind. The database name is quoted: the ODBC driver passes it as written.
CREATE DATABASE "Vastelin_computers";
\connect "Vastelin_computers"
CREATE TABLE computer_inv (
    Domains varchar(255) NULL,
    Computer varchar(255) NULL,
    Inv_Softwares_Msi boolean NULL,
    Inv_Softwares_Msi_Insert_Date timestamp NULL,
    Inv_Softwares_Registry boolean NULL,
    Inv_Softwares_Registry_Insert_Date timestamp NULL,
    Inv_Operating_System boolean NULL,
    Inv_Operating_System_Insert_Date timestamp NULL,
    Inv_Hardware boolean NULL,
    Inv_Hardware_Insert_Date timestamp NULL,
    Inv_Disks boolean NULL,
    Inv_Disks_Insert_Date timestamp NULL,
    Inv_Local_Users_Group boolean NULL,
    Inv_Local_Users_Group_Insert_Date timestamp NULL,
    Inv_At_Schedule boolean NULL,
    Inv_At_Schedule_Insert_Date timestamp NULL,
    Inv_RsopRights boolean NULL,
    Inv_RsopRights_Insert_Date timestamp NULL
);
