/*
 * Builds the graph chooser's page: a fixed design with framed links, a picture per section and
 * five status panels, handed whole to the LinkChooser base at construction. Unlike the other two
 * choosers, its close button is named CmdExit.
 */
#include "shell/Console.h"

namespace {
ChooserDesign pageDesign() {
    ChooserDesign d;
    d.caption = QStringLiteral("Global Reporting");
    d.title = QStringLiteral("Vastelin graphical  reports");
    d.line = QStringLiteral("Choose a graph");
    d.closeButton = QStringLiteral("CmdExit");
    d.picture = Artwork::Picture::Graph;
    d.framedLinks = true;
    d.sectionPictures = true;
    d.statusPanels = 5;
    d.widthPixels = 600;
    d.heightPixels = 430;
    // Services and shares have no graph window: their links open nothing.
    d.links = {
        {0,
         QStringLiteral("Perfmon graphical reporting"),
         {},
         QStringLiteral("Performance counters"),
         0,
         1,
         QStringLiteral("Perfmongraph"),
         false},
        {1,
         QStringLiteral("Service graphical reporting"),
         {},
         QStringLiteral("Services"),
         0,
         2,
         {},
         false},
        {2,
         QStringLiteral("Process graphical reporting"),
         {},
         QStringLiteral("Processes"),
         0,
         3,
         QStringLiteral("ProcessGraph"),
         false},
        {3,
         QStringLiteral("Share graphical reporting"),
         {},
         QStringLiteral("Shares"),
         1,
         1,
         {},
         false},
        {4,
         QStringLiteral("Printer graphical reporting"),
         {},
         QStringLiteral("Printers"),
         1,
         2,
         QStringLiteral("PrinterGraph"),
         false},
        {5,
         QStringLiteral("Socket graphical reporting"),
         {},
         QStringLiteral("Sockets"),
         1,
         3,
         QStringLiteral("WinsockGraph"),
         false},
    };
    return d;
}
} // namespace

Console::Console() : LinkChooser(pageDesign()) {}

Console::~Console() = default;
