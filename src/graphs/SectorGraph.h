#pragma once

namespace graphs {

struct GraphState;

// Graph kind 9: one pie per series (two at most), with rims, leader lines and boxed labels.
// Sets the drawing's missing-value count.
void drawSectors(GraphState& state);

// Whether the sectors leave out the figures that later ones paint over entirely: front rims
// under the next sector's rim, radii and edges under the same edges drawn again (on unless
// switched off). The picture is the same either way: tests compare the two.
void setSkipCoveredFigures(bool on);

} // namespace graphs
