#include "ui/TextLimits.h"

#include <QLineEdit>

#include <limits>

namespace ui {

void liftTextLimits(QWidget* root) {
    if (!root) return;
    // The default is read from a fresh line edit, so a box set to that same value by hand is
    // lifted too.
    const int qtDefault = QLineEdit().maxLength();
    for (QLineEdit* box : root->findChildren<QLineEdit*>()) {
        if (box->maxLength() == qtDefault) box->setMaxLength(std::numeric_limits<int>::max());
    }
}

} // namespace ui
