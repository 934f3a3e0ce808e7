#include "ui/Twips.h"

#include <QApplication>
#include <QPalette>

namespace ui {

// With the top bit set, the low byte picks a palette role. Otherwise the low byte is red, the next
// is green and the third is blue, so 0x00FF8000 gives red 0, green 0x80 and blue 0xFF.
QColor vbColor(quint32 bbggrr) {
    if (bbggrr & 0x80000000u) {
        const QPalette pal = QApplication::palette();
        switch (bbggrr & 0xFF) {
        case 0x05: return pal.color(QPalette::Base);          // window background
        case 0x08: return pal.color(QPalette::Text);          // window text
        case 0x0D: return pal.color(QPalette::Highlight);
        case 0x0E: return pal.color(QPalette::HighlightedText);
        case 0x12: return pal.color(QPalette::ButtonText);
        default: return pal.color(QPalette::Button);          // 0x0F button face and the rest
        }
    }
    return QColor(int(bbggrr & 0xFF), int((bbggrr >> 8) & 0xFF), int((bbggrr >> 16) & 0xFF));
}

} // namespace ui
