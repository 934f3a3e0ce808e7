/*
 * Starts the Qt application, sets its name, opens the MDI console form and runs the event loop
 * until the application quits.
 */
#include "shell/MDIConsole.h"
#include "ui/Forms.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vastelin Administrator"));
    ui::Forms::open<MDIConsole>();
    return QApplication::exec();
}
