-- Schema of ReportPrinter.sqlite: the rows of the agent's Printer log or alarm file imported last.
-- One row per line, the eight fields in line order, every value a text (empty text included).
-- No key: the rows are the file's lines, in file order.
CREATE TABLE "Export" (
  "Date" TEXT COLLATE NOCASE,
  "Time" TEXT COLLATE NOCASE,
  "domain" TEXT COLLATE NOCASE,
  "server" TEXT COLLATE NOCASE,
  "Printer" TEXT COLLATE NOCASE,
  "Status" TEXT COLLATE NOCASE,
  "mode" TEXT COLLATE NOCASE,
  "alarm" TEXT COLLATE NOCASE
);
