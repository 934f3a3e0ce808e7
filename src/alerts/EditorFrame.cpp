/*
 * Builds the captioned, themed frame the alert windows share: named, with one fixed three-colour
 * look, and its caption drawn in the accent colour.
 */
#include "alerts/EditorFrame.h"

#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

namespace alerts {

ui::ThemedPanel* captionedFrame(QWidget* parent, const QString& name, const QString& caption) {
    auto* frame = new ui::ThemedPanel(parent);
    frame->setObjectName(name);
    frame->setLook(0xFFFFFF, 0xF4EEE8, 0xDF967A);
    frame->setCaptionColor(ui::vbColor(0xDF967A));
    frame->setCaption(caption);
    return frame;
}

} // namespace alerts
