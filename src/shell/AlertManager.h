/*
 * Declares the alert-type chooser, a LinkChooser with a fixed page design.
 */
#pragma once

#include "shell/LinkChooser.h"

// The alert-type chooser.
class AlertManager final : public LinkChooser {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AlertManager)
public:
    AlertManager();
    ~AlertManager() override;
};
