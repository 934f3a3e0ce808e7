#pragma once

#include "ui/Form.h"

class QAction;
class QMdiArea;
class QMenu;
class QMenuBar;

namespace ui {
class SideMenu;
class StatusBar;
} // namespace ui

// The window the program starts into: menu bar, side menu, the area of the child windows and
// the status bar. Closing it closes every other window and ends the program.
class MDIConsole final : public ui::Form {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MDIConsole)
public:
    MDIConsole();
    ~MDIConsole() override;

    // Other windows hide and show the menu and switch its items off and on.
    ui::SideMenu* xpSideMenu1 = nullptr;
    ui::StatusBar* BarStatus = nullptr;
    QMdiArea* mdiArea() const { return m_area; }

    void ShowStatus1(const QString& text);
    void ShowStatus2(const QString& text);
    void ShowStatus3(const QString& text);

    // 0 normal, 1 minimized, 2 maximized.
    int WindowState() const;
    void SetWindowState(int state);

    // Menu commands, as the menu bar runs them.
    void Close_Click();
    void About_Click();
    void mnuViewStatusBar_Click();

    // The side menu's click: opens the window or page behind (group, item).
    void SideMenuClick(int group, int item);

protected:
    void load() override;   // start-up
    void unload() override; // shut-down

private:
    void buildMenuBar();
    void BuildSideMenu();
    void applyStatusBarCheck();

    QMenuBar* m_menuBar = nullptr;
    QMdiArea* m_area = nullptr;
    QAction* m_close = nullptr;
    QAction* m_statusBarItem = nullptr;
    QAction* m_about = nullptr;
};
