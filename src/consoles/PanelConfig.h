#pragma once

#include "consoles/DomainServerBoxes.h"

#include <QString>

#include <optional>

namespace consoles {

// What one window's copy of the connection panel does differently. The defaults are the
// service console's.
struct PanelConfig {
    // Namespace given to ConnectServer: "" (the locator's default) or "root\\cimv2".
    QString nameSpace;
    // Panel 4 when Connect finds the server box empty ("No server selected!" in some windows).
    QString noServer = QStringLiteral("No server selected...");
    // Panel-4 texts of a failed domain or server browse.
    DomainServerBoxes::Texts browse;
    // The other-credential branch clears the list, panels 2 to 4, the progress label and bar
    // once more (the service console); the other windows leave that to the Connect button.
    bool credentialBranchClears = true;

    // The Disconnect button, before DisconnectWmi: what panel 1 gets first (nullopt: nothing,
    // "" emptied, or "Disconnected") and whether panel 4 is emptied with panels 2 and 3.
    std::optional<QString> disconnectPanel1;
    bool disconnectClearsPanel4 = true;
    // DisconnectWmi itself: whether it clears the list and resets the progress bar.
    bool disconnectWmiClearsList = true;
    bool disconnectWmiResetsProgress = true;

    // Control names that differ between windows.
    QString connectButtonName = QStringLiteral("butConnect");
    QString frameName = QStringLiteral("xpFrame1");

    // Captions that differ between windows.
    QString domainLabel = QStringLiteral("Domain:");
    QString serverLabel = QStringLiteral("Server:");
    QString frameCaption = QStringLiteral("Logon");
    // Width of the label column beside the boxes, in twips ("Inventoring: " needs more).
    int labelWidth = 1000;
    QString connectCaption = QStringLiteral("Connect");
    // false: the window wires the connect button itself (the inventory windows start a run
    // there and connect once per computer through ConnectWmi).
    bool connectButtonConnects = true;
    // The Disconnect button also empties the progress label.
    bool disconnectClearsProgressLabel = true;

    // What the object pickers' copy does differently (the defaults are the consoles'):
    // no Connect or Disconnect button, no lamps and no progress bar.
    bool withButtons = true;
    // ConnectWmi empties panels 1 to 3 before it looks at the server box.
    bool connectClearsPanels = false;
    // DisconnectWmi empties panels 2 and 3 after "Disconnected".
    bool disconnectWmiClearsPanels = false;
    // An empty server box at ConnectWmi: the noServer text in a warning box, not in panel 4.
    bool noServerBox = false;
    // A failing listing ends ConnectWmi through its failure handler ("Unable to connect", the
    // description in the progress label); otherwise the listing reports its own failures.
    bool listingFailsConnection = false;
    // Focus on the domain or server box: nullopt leaves it to the boxes (the consoles).
    // Otherwise the panel runs the browse, not while the window lists, and first drops the
    // connection when true.
    std::optional<bool> browseDropsConnection;
};

} // namespace consoles
