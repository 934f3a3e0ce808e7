-- Schema of databasePerfmon.sqlite: the graph window's copy of the agent's Perfmon log imported last.
-- One row per line, the eight fields in line order, every value a text (empty text included).
-- No key: the window selects and sorts the rows by their columns. Emptied when the window closes.
CREATE TABLE "Export" (
  "Date" TEXT COLLATE NOCASE,
  "Time" TEXT COLLATE NOCASE,
  "domain" TEXT COLLATE NOCASE,
  "server" TEXT COLLATE NOCASE,
  "Perfmon" TEXT COLLATE NOCASE,
  "Value" TEXT COLLATE NOCASE,
  "mode" TEXT COLLATE NOCASE,
  "alarm" TEXT COLLATE NOCASE
);
