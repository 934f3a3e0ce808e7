#pragma once

#include "shell/LinkChooser.h"

class QLineEdit;

// The socket action chooser: four links, one per alert action, each handing the domain, host
// and port it was given to the socket alert editor of its action. A window of its own beside
// the main window, without a caption; its opener shows it.
class SelectSocketsAlerts final : public LinkChooser {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectSocketsAlerts)
public:
    SelectSocketsAlerts();
    ~SelectSocketsAlerts() override;

    // Written by the socket picker after it shows the chooser; never shown.
    QLineEdit* Text1 = nullptr; // the domain, or "NoDomain"
    QLineEdit* Text2 = nullptr; // the host
    QLineEdit* Text3 = nullptr; // the port as typed

protected:
    bool openLink(int index) override;
};
