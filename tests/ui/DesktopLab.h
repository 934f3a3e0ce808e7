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

private:
    QString m_problem = QStringLiteral("the desktop was not started");
    pid_t m_server = -1;
    pid_t m_manager = -1;
};
