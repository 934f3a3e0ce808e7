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
};

} // namespace consoles
