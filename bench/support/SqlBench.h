#pragma once

#include "inventory/DiscoveryLink.h"
#include "ui/Form.h"

#include <QString>

// The private PostgreSQL server the SQL benchmarks run against (the tests' script starts it),
// and a discovery dialog as an inventory window reads it in SQL mode.
namespace sqlbench {

// Starts the server with its files in dir and points ODBC and libpq at it.
bool start(const QString& dir);
// Points ODBC and libpq at a server started so, through its registration with the driver
// manager's pooling on when asked (which the driver manager reads once per process).
bool attach(const QString& dir, bool pooled);
void stop(const QString& dir);
QString user();
QString password();

// One value of a query, or -1; a statement whose failure the benchmark's own check shows.
qint64 scalar(const QString& database, const QString& sql);
void execute(const QString& database, const QString& sql);

// The server's login, 7 days, "Delete When Updated" ticked. A benchmark names it after the
// dialog it stands for: class FullInvSoft_Browser final : public sqlbench::Dialog { Q_OBJECT };
class Dialog : public ui::Form, public inventory::DiscoveryDialog {
public:
    int rowCount() const override { return 0; }
    bool rowChecked(int) const override { return false; }
    QString rowText(int) const override { return {}; }
    int CheckReadFile() const override { return 0; }
    QString comboElapsedText() const override { return QStringLiteral("7"); }
    QString sqlInstance() const override { return QStringLiteral("127.0.0.1"); }
    QString sqlUser() const override { return user(); }
    QString sqlPassword() const override { return password(); }
    int DeleteEntries() const override { return 1; }
    void setLabelInfo(const QString& text) override { m_label = text; }
    QString labelInfo() const override { return m_label; }
    QString AddressToName(const QString&) override { return {}; }
    void ShowStatus1(const QString&) override {}
    void minimizeDialog() override {}
    void adoptBy(inventory::InventoryHost&) override {}

private:
    QString m_label;
};

} // namespace sqlbench
