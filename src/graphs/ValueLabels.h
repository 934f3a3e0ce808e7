#pragma once

namespace graphs {

struct GraphState;

// Each value of the pass's series in a small coloured box above its bar, pile segment or
// point; thinned out when they would crowd the plot.
void drawValueLabels(GraphState& state);

} // namespace graphs
