/*
 * Builds the alert-type chooser's page, a fixed design with framed links, and hands it whole to
 * the LinkChooser base at construction.
 */
#include "shell/AlertManager.h"

namespace {
ChooserDesign pageDesign() {
    // Every link carries this as its fourth value.
    const QString frame = QStringLiteral("Creating a new alert for:");
    ChooserDesign d;
    d.caption = QStringLiteral("Vastelin Alert Manager");
    d.title = QStringLiteral("Vastelin alert manager");
    d.line = QStringLiteral("Select what to check");
    d.closeButton = QStringLiteral("CmdNext");
    d.picture = Artwork::Picture::Alert;
    d.framedLinks = true;
    d.widthPixels = 600;
    d.heightPixels = 400;
    // Six links, indexed 0 to 5 in list order, each with an empty third text and true as the last
    // value. Their fifth and sixth values pair 0 with 1 to 3 and 1 with 1 to 3.
    d.links = {
        {0,
         QStringLiteral("Windows Performance Counters"),
         {},
         frame,
         0,
         1,
         QStringLiteral("PerfmonManager"),
         true},
        {1,
         QStringLiteral("Windows Services"),
         {},
         frame,
         0,
         2,
         QStringLiteral("WMISelectService"),
         true},
        {2,
         QStringLiteral("Windows Processes"),
         {},
         frame,
         0,
         3,
         QStringLiteral("WMISelectProcess"),
         true},
        {3, QStringLiteral("Sockets"), {}, frame, 1, 1, QStringLiteral("WMISelectSocket"), true},
        {4, QStringLiteral("Printers"), {}, frame, 1, 2, QStringLiteral("WMISelectPrinter"), true},
        {5, QStringLiteral("Shares"), {}, frame, 1, 3, QStringLiteral("WMISelectShare"), true},
    };
    return d;
}
} // namespace

AlertManager::AlertManager() : LinkChooser(pageDesign()) {}

AlertManager::~AlertManager() = default;
