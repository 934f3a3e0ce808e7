#include "reporting/Console_Main_Progress.h"

#include "ui/Twips.h"

#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

namespace reporting {

Console_Main_Progress::Console_Main_Progress() {
    setWindowTitle(QStringLiteral("Loading..."));
    // No border or title bar, not in the task bar, beneath the other windows.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint);
    // The background is black and black is not drawn: only the bar is seen.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setFixedTwipsSize(7230, 900);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(ui::twipsRect(240, 240, 5415, 375));
    ProgressBar1->setFont(QFont(QStringLiteral("Verdana"), 8));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setValue(0);
    ProgressBar1->setStyleSheet(
        QStringLiteral("QProgressBar { background: #E0E0E0; border: 1px solid #A0A0A0; }"
                       "QProgressBar::chunk { background: #C0C0FF; }")); // &HFFC0C0: pale blue
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &Console_Main_Progress::Timer1_Timer);
}

Console_Main_Progress::~Console_Main_Progress() = default;

void Console_Main_Progress::load() {
    m_step = 0;
    ProgressBar1->setRange(0, 10);
    ProgressBar1->setValue(0);
    Timer1->start();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    lower();
}

void Console_Main_Progress::unload() {
    Timer1->stop();
}

void Console_Main_Progress::Timer1_Timer() {
    ++m_step;
    ProgressBar1->setValue(m_step);
    if (ProgressBar1->value() == 10) {
        ProgressBar1->setValue(0);
        m_step = 0;
    }
}

void Console_Main_Progress::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event)
    // Nothing of the window itself is drawn; every paint puts it back beneath the others.
    lower();
}

} // namespace reporting
