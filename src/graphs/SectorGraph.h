#pragma once

namespace graphs {

struct GraphState;

// Graph kind 9: one pie per series (two at most), with rims, leader lines and boxed labels.
// Sets the drawing's missing-value count.
void drawSectors(GraphState& state);

} // namespace graphs
