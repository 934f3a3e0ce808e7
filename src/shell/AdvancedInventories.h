/*
 * Declares the inventory chooser, a LinkChooser with its own fixed page design.
 */
#pragma once

#include "shell/LinkChooser.h"

// The inventory chooser.
class AdvancedInventories final : public LinkChooser {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AdvancedInventories)
public:
    AdvancedInventories();
    ~AdvancedInventories() override;
};
