/*
 * Two helpers shared by the windows. One moves the focus to a combo box so that its focus handler
 * runs; the other keeps a button band and a status bar along the host's lower edge.
 */
#include "alerts/PickerParts.h"

#include "ui/ComboBox.h"
#include "ui/StatusBar.h"
#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QPointer>

namespace alerts {

void giveFocus(ui::ComboBox* box) {
    if (!box || box->hasFocus()) return;
    QPointer<ui::ComboBox> guard(box);
    bool ran = false;
    const QMetaObject::Connection seen =
        QObject::connect(box, &ui::ComboBox::gotFocus, box, [&ran] { ran = true; });
    box->setFocus(Qt::OtherFocusReason);
    // The focus handler may delete the box, so the guard is checked before the box is touched
    // again.
    if (!guard) return;
    QObject::disconnect(seen);
    if (!ran) box->simulateFocus();
}

void dockBottom(QWidget* host, ui::ThemedPanel* band, int bandTwips, ui::StatusBar* bar) {
    // The bar takes the very bottom and the band sits right above it.
    const int barHeight = bar ? bar->heightForWidth(host->width()) : 0;
    if (bar) bar->setGeometry(0, host->height() - barHeight, host->width(), barHeight);
    const int bandHeight = ui::twipsToPixels(bandTwips);
    if (band)
        band->setGeometry(0, host->height() - barHeight - bandHeight, host->width(), bandHeight);
}

} // namespace alerts
