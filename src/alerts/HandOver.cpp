/*
 * Writes an opener's values into an editor's target boxes, shows the editor, then unloads the
 * opener if it is still there.
 */
#include "alerts/HandOver.h"

#include "alerts/AlertEditor.h"

#include <QLineEdit>

namespace alerts {

void handOver(AlertEditor* editor, const QStringList& values, ui::Form* from) {
    // Taken before anything else so that closeForm later runs only on an opener that still exists
    // after the show.
    QPointer<ui::Form> opener(from);
    if (!editor) return;
    const QList<QLineEdit*> boxes{editor->Text1, editor->Text2, editor->Text3, editor->Text4,
                                  editor->Text10};
    // Bounded by both lists: fewer values leave the later boxes as they were, and a null box is
    // skipped.
    for (int i = 0; i < boxes.size() && i < values.size(); ++i) {
        if (boxes[i]) boxes[i]->setText(values[i]); // unchanged: no trimming, no change of case
    }
    ui::Forms::show(editor);
    if (opener && opener->isLoaded()) opener->closeForm();
}

} // namespace alerts
