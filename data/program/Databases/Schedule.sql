-- Schema of Schedule.sqlite (the alert rules the monitoring agent reads).
-- One row per rule, appended by the alert editors and never changed; every value is a text
-- and a column a rule does not concern stays NULL. No key: SQLite's rowid tells two equal
-- rules apart when the catalogue deletes one of them.
CREATE TABLE "Alert" (
  "Domains" TEXT COLLATE NOCASE,
  "Server" TEXT COLLATE NOCASE,
  "Service" TEXT COLLATE NOCASE,
  "Share" TEXT COLLATE NOCASE,
  "Socket" TEXT COLLATE NOCASE,
  "Port" TEXT COLLATE NOCASE,
  "Printer" TEXT COLLATE NOCASE,
  "Process" TEXT COLLATE NOCASE,
  "Counter" TEXT COLLATE NOCASE,
  "Rule" TEXT COLLATE NOCASE,
  "PerfValue" TEXT COLLATE NOCASE,
  "Status" TEXT COLLATE NOCASE,
  "SystemControl" TEXT COLLATE NOCASE,
  "ModeAlert" TEXT COLLATE NOCASE,
  "ServerSMTP" TEXT COLLATE NOCASE,
  "EmailSender" TEXT COLLATE NOCASE,
  "EmailRcpt" TEXT COLLATE NOCASE,
  "Subject" TEXT COLLATE NOCASE,
  "SMTPControl" TEXT COLLATE NOCASE,
  "Year" TEXT COLLATE NOCASE,
  "Month" TEXT COLLATE NOCASE,
  "Day" TEXT COLLATE NOCASE,
  "Date" TEXT COLLATE NOCASE,
  "Hour" TEXT COLLATE NOCASE,
  "Minute" TEXT COLLATE NOCASE,
  "Program" TEXT COLLATE NOCASE,
  "ServerSMS" TEXT COLLATE NOCASE,
  "PhoneSMS" TEXT COLLATE NOCASE,
  "PhonePAGER" TEXT COLLATE NOCASE
);
