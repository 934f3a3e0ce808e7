/*
 * Builds the drawing state around references to the caller's picture, values, labels, names and
 * colours, which must outlive it; only the settings are copied.
 */
#include "graphs/GraphState.h"

namespace graphs {

GraphState::GraphState(ui::DrawingSurface& picture, const GraphSettings& settings,
                       const ValueMatrix& v, const QStringList& l, const QStringList& n,
                       const QList<qint32>& c)
    : pic(picture), s(settings), values(v), labels(l), names(n), colourArgs(c) {}

// Index 0 is a valid slot; any index outside the list throws the subscript error instead of
// reading past it.
const QString& GraphState::label(int point) const {
    if (point < 0 || point >= labels.size()) throw GraphError(files::kSubscriptOutOfRange);
    return labels[point];
}

const QString& GraphState::name(int series) const {
    if (series < 0 || series >= names.size()) throw GraphError(files::kSubscriptOutOfRange);
    return names[series];
}

qint32 GraphState::colourArg(int series) const {
    if (series < 0 || series >= colourArgs.size()) throw GraphError(files::kSubscriptOutOfRange);
    return colourArgs[series];
}

} // namespace graphs
