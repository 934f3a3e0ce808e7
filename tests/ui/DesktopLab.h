#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <sys/types.h>

class QWidget;

// A desktop of the test's own: a virtual X server on a free display, a window manager on it,
// and the tools that give input as a user would (xdotool) or ask the window manager to close a
// window (wmctrl). start() runs first in main, before the application connects to a display,
// and points DISPLAY and the platform at it. Where a tool is missing or the server does not
// come up, ready() is false and problem() says why: the tests skip, or fail where
// VASTELIN_REQUIRE_DISPLAY=1 (CI) demands them.
class DesktopLab {
public:
    // The longest a test waits for the window system (its own X server and window manager, on a
    // machine that may be busy) to deliver input or show a window: a bound only for what never
    // comes, far beyond what a slow machine takes.
    static constexpr int kWaitMs = 30000;

    DesktopLab() = default;
    ~DesktopLab();
    DesktopLab(const DesktopLab&) = delete;
    DesktopLab& operator=(const DesktopLab&) = delete;

    void start();
    bool ready() const { return m_problem.isEmpty(); }
    QString problem() const { return m_problem; }
    static bool required();

    // Whether the window manager has taken the display (it may take a moment after start).
    static bool windowManagerRunning();
    // xdotool with these arguments; false when it fails or takes too long.
    static bool xdotool(const QStringList& arguments);
    // Moves the pointer to the widget's point (its middle by default) and clicks there.
    static bool click(const QWidget* widget, QPoint at = QPoint(-1, -1));
    // Asks the window manager to close the widget's window, as its title-bar close would.
    static bool closeWindow(const QWidget* window);
    // Asks the window manager to activate the widget's window and waits until it is active.
    static bool activate(QWidget* window);

    // The lab main() started (DESKTOP_TEST_MAIN), for the tests' initTestCase.
    static DesktopLab* current();

private:
    static DesktopLab* s_current;
    QString m_problem = QStringLiteral("the desktop was not started");
    pid_t m_server = -1;
    pid_t m_manager = -1;
};

// initTestCase's first step: skips without a desktop (fails where one is required) and waits
// for the window manager.
#define REQUIRE_DESKTOP()                                                                          \
    do {                                                                                           \
        DesktopLab* lab_ = DesktopLab::current();                                                  \
        if (!lab_ || !lab_->ready()) {                                                             \
            const QString why_ = lab_ ? lab_->problem() : QStringLiteral("no desktop");            \
            if (DesktopLab::required()) QFAIL(qPrintable(why_));                                   \
            QSKIP(qPrintable(why_));                                                               \
        }                                                                                          \
        QTRY_VERIFY_WITH_TIMEOUT(DesktopLab::windowManagerRunning(), DesktopLab::kWaitMs);         \
    } while (false)

// The desktop starts before the application connects to a display; without one the tests run
// offscreen only to skip.
#define DESKTOP_TEST_MAIN(TestObject)                                                              \
    int main(int argc, char** argv) {                                                              \
        DesktopLab lab;                                                                            \
        lab.start();                                                                               \
        if (!lab.ready()) qputenv("QT_QPA_PLATFORM", "offscreen");                                 \
        QApplication app(argc, argv);                                                              \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
