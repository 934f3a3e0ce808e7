/*
 * Declares the graph chooser, a LinkChooser with a fixed page design.
 */
#pragma once

#include "shell/LinkChooser.h"

// The graph chooser.
class Console final : public LinkChooser {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Console)
public:
    Console();
    ~Console() override;
};
