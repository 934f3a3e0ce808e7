#pragma once

#include "ui/Form.h"

class QProgressBar;
class QTimer;

namespace reporting {

// The splash the reporting window shows while it loads: a borderless strip whose black
// background is not drawn, so only its progress bar shows, kept beneath other windows; the
// bar runs from 0 to 9 and back once a second while the event loop turns.
class Console_Main_Progress final : public ui::Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Console_Main_Progress)
public:
    Console_Main_Progress();
    ~Console_Main_Progress() override;

    QProgressBar* ProgressBar1 = nullptr;
    QTimer* Timer1 = nullptr;

    // One tick of Timer1 (public so that a test drives the clock).
    void Timer1_Timer();

protected:
    void load() override;
    void unload() override;
    void paintEvent(QPaintEvent* event) override;

private:
    qint16 m_step = 0;
};

} // namespace reporting
