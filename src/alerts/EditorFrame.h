#pragma once

#include <QString>

class QWidget;

namespace ui {
class ThemedPanel;
}

namespace alerts {

// A captioned frame in the alert windows' look (an empty caption draws none).
ui::ThemedPanel* captionedFrame(QWidget* parent, const QString& name, const QString& caption);

} // namespace alerts
