// Creates the missing databases of a program folder from their schema files, with the demo
// rows the shipped folder offers a newcomer.
// Usage: dbinit <program folder>
#include "platform/db/SchemaInstaller.h"
#include "platform/files/PlatformError.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: dbinit <program folder>\n";
        return 2;
    }
    try {
        for (const QString& created : db::SchemaInstaller::createMissingDatabases(args[1], true))
            QTextStream(stdout) << "created " << created << '\n';
    } catch (const PlatformError& e) {
        err << "dbinit: " << e.description() << '\n';
        return 1;
    }
    return 0;
}
