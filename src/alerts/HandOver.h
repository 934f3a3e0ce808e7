#pragma once

#include "ui/Forms.h"

#include <QStringList>

namespace alerts {

class AlertEditor;

// Hands a target to an alert editor the way every opener does: writes the editor's Text1,
// Text2, Text3 and, for a performance counter, Text4 and Text10, in that order (`values` in
// that order), shows the editor modeless and unloads `from`. An editor that is open keeps
// everything but those boxes.
void handOver(AlertEditor* editor, const QStringList& values, ui::Form* from);

// The same for the editor class: a closed editor is loaded first, so its defaults are in place
// before the first value lands.
template <class Editor> Editor* handOver(const QStringList& values, ui::Form* from) {
    QPointer<ui::Form> opener(from);
    Editor* editor = ui::Forms::get<Editor>();
    handOver(editor, values, opener);
    return editor;
}

} // namespace alerts
