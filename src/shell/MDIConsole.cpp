#include "shell/MDIConsole.h"

#include "shell/Artwork.h"
#include "shell/ConsoleArea.h"
#include "shell/Loading.h"
#include "shell/WindowTable.h"
#include "shell/aboute.h"
#include "platform/db/LocalDatabase.h"
#include "platform/files/ProgramFolder.h"
#include "platform/simnet/Network.h"
#include "ui/Forms.h"
#include "ui/Interaction.h"
#include "ui/SideMenu.h"
#include "ui/StatusBar.h"
#include "ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

namespace {
constexpr int kSideMenuWidthTwips = 2715;
constexpr int kStatusBarHeightTwips = 375;
const QString kVersion = QStringLiteral("Version 1.2.2");
} // namespace

MDIConsole::MDIConsole() {
    // Every window of the program, top-level or child, carries the program's own icon.
    QApplication::setWindowIcon(Artwork::programIcon());
    setWindowTitle(QStringLiteral("Vastelin Administrator"));
    setObjectName(QStringLiteral("MDIConsole"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_menuBar = new QMenuBar(this);
    outer->setMenuBar(m_menuBar);
    buildMenuBar();

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    xpSideMenu1 = new ui::SideMenu(this);
    xpSideMenu1->setObjectName(QStringLiteral("xpSideMenu1"));
    xpSideMenu1->setFixedWidth(ui::twipsToPixels(kSideMenuWidthTwips));
    middle->addWidget(xpSideMenu1);

    m_area = new ConsoleArea(this);
    m_area->setObjectName(QStringLiteral("MdiArea"));
    middle->addWidget(m_area, 1);
    outer->addLayout(middle, 1);

    BarStatus = new ui::StatusBar(3, this);
    BarStatus->setObjectName(QStringLiteral("BarStatus"));
    BarStatus->setMinimumHeight(ui::twipsToPixels(kStatusBarHeightTwips));
    BarStatus->setPanelWidth(1, 3000);
    outer->addWidget(BarStatus);

    ui::Forms::setMainForm(this, m_area);
    WindowTable::registerWindows();

    QSize size(1180, 800);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        size = size.boundedTo(avail.size() * 0.92);
        move(avail.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    resize(size);
}

MDIConsole::~MDIConsole() = default;

void MDIConsole::buildMenuBar() {
    QMenu* select = m_menuBar->addMenu(QStringLiteral("Console"));
    select->setObjectName(QStringLiteral("Select"));
    m_close = select->addAction(QStringLiteral("Exit Console"));
    m_close->setObjectName(QStringLiteral("Close"));
    connect(m_close, &QAction::triggered, this, &MDIConsole::Close_Click);

    QMenu* view = m_menuBar->addMenu(QStringLiteral("Dis&play"));
    view->setObjectName(QStringLiteral("mnuView"));
    m_statusBarItem = view->addAction(QStringLiteral("Status B&ar"));
    m_statusBarItem->setObjectName(QStringLiteral("mnuViewStatusBar"));
    m_statusBarItem->setCheckable(true);
    m_statusBarItem->setChecked(true);
    // A checkable item inverts its own check before it reports the trigger.
    connect(m_statusBarItem, &QAction::triggered, this, &MDIConsole::applyStatusBarCheck);

    // "Manage" has no entries: a plain entry of the bar that does nothing.
    QAction* manage = m_menuBar->addAction(QStringLiteral("Manage"));
    manage->setObjectName(QStringLiteral("Real_Time"));

    QMenu* info = m_menuBar->addMenu(QStringLiteral("?"));
    info->setObjectName(QStringLiteral("Informations"));
    m_about = info->addAction(QStringLiteral("About "));
    m_about->setObjectName(QStringLiteral("About"));
    connect(m_about, &QAction::triggered, this, &MDIConsole::About_Click);
}

void MDIConsole::ShowStatus1(const QString& text) {
    BarStatus->setPanelText(1, text);
}
void MDIConsole::ShowStatus2(const QString& text) {
    BarStatus->setPanelText(2, text);
}
void MDIConsole::ShowStatus3(const QString& text) {
    BarStatus->setPanelText(3, text);
}

int MDIConsole::WindowState() const {
    if (isMinimized()) return 1;
    if (isMaximized()) return 2;
    return 0;
}

void MDIConsole::SetWindowState(int state) {
    switch (state) {
    case 1:
        setWindowState(Qt::WindowMinimized);
        break;
    case 2:
        setWindowState(Qt::WindowMaximized);
        break;
    default:
        setWindowState(Qt::WindowNoState);
        break;
    }
}

void MDIConsole::load() {
    ShowStatus1(kVersion);

    Loading* splash = ui::Forms::get<Loading>();
    if (splash) {
        splash->showCentered();
        splash->raise();
        // The menu is built without a return to the event loop: the splash is painted now or
        // never.
        splash->paintNow();
    }

    BuildSideMenu();

    // A log a killed console left beside a database goes back into the file: the file alone
    // holds every commit again (a copy of it is whole).
    db::LocalDatabase::foldLeftoverLogs(files::programFolder());

    // Every computer of the network stands in network.json: one that cannot be read leaves
    // an empty network, and an edited file with a slip should not look like a dead network.
    const QString networkError = simnet::networkLoadError();
    if (!networkError.isEmpty()) ShowStatus2(networkError);

    if (splash) ui::Forms::unload(splash);
}

void MDIConsole::unload() {
    // Last loaded first. A window's own unload may close others too, so the position is
    // checked against the list as it is now.
    const int n = ui::Forms::loadedCount();
    for (int i = n - 1; i >= 0; --i) {
        const QList<ui::Form*> loaded = ui::Forms::loaded();
        if (i < loaded.size() && loaded[i] != this) ui::Forms::unload(loaded[i]);
    }
    // The main window is gone: so is the program.
    QCoreApplication::quit();
}

void MDIConsole::Close_Click() {
    close();
}

void MDIConsole::About_Click() {
    // The About box is shown, not brought forward, when it is already open.
    if (ui::Forms::find<aboute>()) return;
    ui::Forms::open<aboute>();
}

void MDIConsole::mnuViewStatusBar_Click() {
    m_statusBarItem->trigger();
}

void MDIConsole::applyStatusBarCheck() {
    BarStatus->setVisible(m_statusBarItem->isChecked());
}

void MDIConsole::BuildSideMenu() {
    try {
        xpSideMenu1->setBackgroundGradient(ui::vbColor(0x808080), ui::vbColor(0xC0C0C0));
        xpSideMenu1->setMenuFont(QFont(QStringLiteral("Verdana"), 8));
        const QList<WindowTable::SideMenuGroupDef>& groups = WindowTable::sideMenu();
        for (const WindowTable::SideMenuGroupDef& g : groups) {
            const int group = xpSideMenu1->addGroup(g.caption);
            xpSideMenu1->setGroupHeaderBold(group, true);
            for (const WindowTable::SideMenuItemDef& it : g.items) {
                const int item = xpSideMenu1->addItem(group, it.caption);
                xpSideMenu1->setItemColor(group, item, ui::vbColor(0xFF0000));
            }
        }
        connect(xpSideMenu1, &ui::SideMenu::itemClicked, this, &MDIConsole::SideMenuClick,
                Qt::UniqueConnection);
    } catch (...) {
        // The menu keeps what was built; start-up goes on.
    }
}

void MDIConsole::SideMenuClick(int group, int item) {
    try {
        const WindowTable::SideMenuItemDef entry = WindowTable::sideMenuEntry(group, item);
        if (!entry.window.isEmpty())
            ui::Forms::openByName(entry.window);
        else if (!entry.page.isEmpty())
            ui::interaction().openDocument(files::programPath(entry.page));
    } catch (...) {
        // A window that fails to open leaves the menu usable.
    }
}
