#pragma once

#include "lists/c_Listview.h"

namespace lists {

// The reporting window's copy of the list loader: its pre-scan also advances the owner's
// progress display, and its CSV failure text is its own.
class GlobalListView final : public c_Listview {
public:
    explicit GlobalListView(ListViewOwner* owner) : c_Listview(owner, Copy::Reporting) {}
};

} // namespace lists
