#include "reporting/Console_Main.h"

#include "lists/GlobalMain_ExpCSV.h"
#include "lists/TableTools.h"
#include "platform/db/SqlText.h"
#include "platform/files/ErrorNumbers.h"
#include "platform/files/Formats.h"
#include "platform/files/PlatformError.h"
#include "reporting/Console_Main_Progress.h"
#include "reporting/ExportImport.h"
#include "reporting/ReportTables.h"
#include "ui/ComboBox.h"
#include "ui/Forms.h"
#include "ui/Interaction.h"
#include "ui/ListView.h"
#include "ui/PanelLook.h"
#include "ui/RunPump.h"
#include "ui/SideMenu.h"
#include "ui/StatusBar.h"
#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QStyle>

#include <algorithm>

namespace reporting {

using lists::TableTools::WaitCursor;

namespace {

constexpr int kMinWidth = 13500;
constexpr int kMinHeight = 10020;
constexpr int kMenuWidth = 2655; // the side menu keeps this width at the right edge
constexpr int kHeaderHeight = 1215;
constexpr int kBottomHeight = 855;

// Items 1 to 3 of group 3 of the main window's side menu ("Inventories", "Graphical
// reports", "Alarm manager").
void setMainMenuItems(bool enabled) {
    ui::Form* main = ui::Forms::mainForm();
    auto* menu = main ? main->findChild<ui::SideMenu*>(QStringLiteral("xpSideMenu1")) : nullptr;
    if (!menu) return;
    for (int item = 1; item <= 3; ++item)
        menu->setItemEnabled(3, item, enabled);
}

QLabel* label(const QString& name, const QString& text, QWidget* parent, const QRect& geometry) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}

} // namespace

Console_Main::Console_Main() {
    setWindowTitle(QStringLiteral("Alarm reporting"));
    setFont(QFont(QStringLiteral("Verdana"), 8));
    // The design area is below the least size the window accepts: it opens at that size.
    setTwipsSize(kMinWidth, kMinHeight);
    setMinimumSize(ui::twipsToPixels(kMinWidth), ui::twipsToPixels(kMinHeight));

    xpPanelH = new ui::ThemedPanel(this);
    xpPanelH->setObjectName(QStringLiteral("xpPanelH"));
    xpPanelH->setGeometry(ui::twipsRect(0, 0, kMinWidth, kHeaderHeight));
    Image1 =
        label(QStringLiteral("Image1"), QString(), xpPanelH, ui::twipsRect(240, 120, 960, 960));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(48, 48));
    Label10 = label(QStringLiteral("Label10"), QStringLiteral("Alarm reporting "), xpPanelH,
                    ui::twipsRect(1440, 360, 8000, 480));
    QFont heading(QStringLiteral("Arial"), 14);
    heading.setBold(true);
    Label10->setFont(heading);

    // Five groups of 23 entries are taller than the room beside the list at the least size:
    // the menu scrolls in its strip at the right edge.
    m_menuArea = new QScrollArea(this);
    m_menuArea->setObjectName(QStringLiteral("menuArea"));
    m_menuArea->setFrameShape(QFrame::NoFrame);
    m_menuArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_menuArea->setWidgetResizable(true);
    m_menuArea->setGeometry(ui::twipsRect(kMinWidth - kMenuWidth, kHeaderHeight, kMenuWidth, 6675));
    xpSideMenuGlobal = new ui::SideMenu;
    xpSideMenuGlobal->setObjectName(QStringLiteral("xpSideMenuGlobal"));
    m_menuArea->setWidget(xpSideMenuGlobal);

    const lists::TableTools::SearchFrame search =
        lists::TableTools::buildSearchFrame(this, this, nullptr);
    xpFrame1 = search.frame;
    txtSearch = search.search;
    cmbsortBY = search.sortBy;
    cmbSearchby = search.searchBy;
    cmbORDER = search.order;

    ListView1 = new ui::ListView(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(ui::twipsRect(600, 3120, 8175, 1935));

    BarStatus = new ui::StatusBar(4, this);
    BarStatus->setObjectName(QStringLiteral("BarStatus"));
    BarStatus->setFont(QFont(QStringLiteral("Verdana"), 8));

    xpPanelB = new ui::ThemedPanel(this);
    xpPanelB->setObjectName(QStringLiteral("xpPanelB"));
    xpPanelB->setGeometry(ui::twipsRect(0, kMinHeight - kBottomHeight, kMinWidth, kBottomHeight));
    xpProgressBar = new QProgressBar(xpPanelB);
    xpProgressBar->setObjectName(QStringLiteral("xpProgressBar"));
    xpProgressBar->setGeometry(ui::twipsRect(1560, 240, 8295, 375));
    xpProgressBar->setRange(0, 100);
    xpProgressBar->setValue(0);
    xpProgressBar->setAlignment(Qt::AlignCenter);
    xpProgressBar->setStyleSheet(
        QStringLiteral("QProgressBar { background: #FFFFFF; border: 1px solid #A0A0A0; }"
                       "QProgressBar::chunk { background: #C0C0FF; }")); // &HFFC0C0: pale blue
    CmdClose = new QPushButton(QStringLiteral("Close"), xpPanelB);
    CmdClose->setObjectName(QStringLiteral("CmdClose"));
    CmdClose->setGeometry(ui::twipsRect(240, 240, 1095, 375));

    setCloseButton(CmdClose); // a close request even while a log is imported
    connect(CmdClose, &QPushButton::clicked, this, [this] {
        check_rs();
        requestClose();
    });
    connect(xpSideMenuGlobal, &ui::SideMenu::itemClicked, this, &Console_Main::ReportMenuClick);
    connect(txtSearch, &QLineEdit::textChanged, this, &Console_Main::TxtFilter);
    // The search field reacts to a change of the entry chosen, not to its text being typed.
    connect(cmbSearchby, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) TxtFilter();
    });
    connect(cmbsortBY, &ui::ComboBox::clickedItem, this, &Console_Main::TxtFilter);
    connect(cmbORDER, &ui::ComboBox::clickedItem, this, &Console_Main::TxtFilter);
}

Console_Main::~Console_Main() {
    m_import.reset();
    ReportRecordset.reset();
    ReportConnection.close();
}

void Console_Main::load() {
    ui::PanelLook::apply(xpPanelH, xpPanelB);
    // The main window keeps its state: this window is one of its children.
    Console_Main_Progress* splash = ui::Forms::get<Console_Main_Progress>();
    if (splash) splash->show();
    setMainMenuItems(false);
    BuildReportMenu();
    // Taller than its least size when the menu needs it, so that every group, "Exporting"
    // included, is in sight; the workspace bounds it and the menu scrolls past that.
    const int needed = xpPanelH->height() + xpSideMenuGlobal->sizeHint().height() +
                       BarStatus->sizeHint().height() + xpPanelB->height();
    setTwipsSize(kMinWidth, std::max(kMinHeight, ui::pixelsToTwips(needed)));
    {
        WaitCursor wait;
        LayoutReportWindow();
        setSearchEnabled(false);
    }
    if (splash) splash->closeForm();
}

void Console_Main::unload() {
    m_import.reset();
    ReportRecordset.reset();
    ReportConnection.close();
    c_lv.reset();
    ShowStatus1(QString());
    ShowStatus2(QString());
    ShowStatus3(QString());
    ShowStatus4(QString());
}

void Console_Main::BuildReportMenu() {
    try {
        xpSideMenuGlobal->setBackgroundGradient(ui::vbColor(0xFFC0C0), ui::vbColor(0x808080));
        xpSideMenuGlobal->setMenuFont(QFont(QStringLiteral("Verdana"), 8));
        for (const ReportMenuGroup& g : reportMenu()) {
            const int group = xpSideMenuGlobal->addGroup(g.caption);
            xpSideMenuGlobal->setGroupHeaderBold(group, true);
            for (const QString& caption : g.items)
                xpSideMenuGlobal->setItemColor(group, xpSideMenuGlobal->addItem(group, caption),
                                               ui::vbColor(0xFF0000));
        }
        setMainMenuItems(true);
    } catch (const std::exception&) {
    }
}

void Console_Main::ReportMenuClick(int group, int item) {
    // Whatever fails ends the click without a message.
    try {
        if (group == 1) {
            for (const AlertViewMember& m : alertViews()) {
                if (m.item == item) ShowAlertView(m);
            }
        } else if (group == 2 || group == 3) {
            if (const LogViewMember* m = logView(group, item)) ShowLogView(*m);
        } else if (group == 4 && item == 1) {
            ExportViewHtml();
        } else if (group == 4 && item == 2) {
            ExportViewExcel();
        } else if (group == 4 && item == 3) {
            ExportViewTxt();
        } else if (group == 5 && item == 1) {
            ui::Forms::openByName(QStringLiteral("HelpWMI01"));
        }
    } catch (const std::exception&) {
    }
}

void Console_Main::showStatus(int panel, const QString& text, Qt::TextElideMode elide) {
    BarStatus->setPanelText(panel, text, elide);
    emit statusChanged(panel, text);
}

void Console_Main::ShowStatus1(const QString& text) {
    showStatus(1, text);
}
void Console_Main::ShowStatus2(const QString& text) {
    showStatus(2, text);
}
void Console_Main::ShowStatus3(const QString& text) {
    showStatus(3, text);
}
void Console_Main::ShowStatus4(const QString& text) {
    showStatus(4, text);
}

void Console_Main::UpdateProgressValue() {
    if (xpProgressBar->value() != xpProgressBar->maximum()) {
        if (ProgressCount == std::numeric_limits<qint32>::max())
            throw files::runtimeError(files::kOverflow);
        ++ProgressCount;
        xpProgressBar->setValue(ProgressCount);
    }
    // Nothing is drawn while a list loads: of a long load's counts about a hundred are
    // written, and always the last (the bar at its maximum), so the panel ends as if each had
    // been.
    const int value = xpProgressBar->value();
    const int step = std::max(1, xpProgressBar->maximum() / 100);
    if (value == xpProgressBar->maximum() || value % step == 0)
        ShowStatus2(QStringLiteral("Count: ") + QString::number(value));
    // A view after a picker loads on the run's budget; a close asked meanwhile ends the load
    // here, and is carried out when the view returns.
    if (m_run && !m_run->tick())
        throw PlatformError(db::kCannotOpen, QStringLiteral("The view was stopped."));
}

void Console_Main::check_rs() {
    ReportRecordset.reset();
}

void Console_Main::TxtFilter() {
    // A view filling the field lists, or a selection made below, runs no search of its own.
    if (m_filtering || m_viewing || !c_lv) return;
    m_filtering = true;
    const auto done = qScopeGuard([this] { m_filtering = false; });
    try {
        progressMax = 0;
        xpProgressBar->setMinimum(0);
        ListView1->clear();
        xpProgressBar->setValue(0);
        ShowStatus3(QString());
        const lists::TableTools::SearchChoice choice =
            lists::TableTools::choose(cmbSearchby, cmbsortBY, cmbORDER, true);
        check_rs();
        if (!ReportConnection.isOpen())
            throw PlatformError(db::kCannotOpen, QStringLiteral("The connection is closed."));
        const QString typed = txtSearch->text();
        const qint64 found = lists::TableTools::countSearch(ReportConnection.database(),
                                                            StrTableName, m_columns, choice, typed);
        ReportRecordset = std::make_unique<QSqlQuery>(ReportConnection.database());
        ReportRecordset->setForwardOnly(true);
        lists::TableTools::prepareSearch(*ReportRecordset, StrTableName, m_columns, choice, typed);
        db::execOrThrow(*ReportRecordset);
        ShowStatus4(readOnlyNote());
        progressMax = qint32(std::min<qint64>(found, std::numeric_limits<qint32>::max()));
        if (progressMax == 0) {
            ShowStatus2(QString());
            ShowStatus3(QStringLiteral("Records found: None"));
            ShowStatus4(QStringLiteral("No entry found!"));
            xpProgressBar->setMaximum(0);
            return;
        }
        xpProgressBar->setMaximum(progressMax);
        ShowStatus3(QStringLiteral("Records found: ") + QString::number(progressMax));
        ProgressCount = 0;
        const QSignalBlocker a(cmbSearchby), b(cmbsortBY);
        c_lv->Load_ListView(ListView1, *ReportRecordset, false, true);
    } catch (const std::exception&) {
    }
}

QVariant Console_Main::OpenFile(const QString& UbiFileOrWebSite, QWidget* Form) {
    Q_UNUSED(Form)
    exportNotOpened(ui::openWrittenFile(UbiFileOrWebSite));
    return {};
}

void Console_Main::exportNotOpened(const QString& text) {
    // "File written: <path>" on one line, a long path shortened in its middle.
    if (!text.isEmpty()) showStatus(4, text, Qt::ElideMiddle);
}

void Console_Main::ListView_AutoSize(ui::ListView* lv) {
    if (lv && lv->columnCount() > 0) lv->fitColumns();
}

void Console_Main::ExportViewHtml() {
    if (!c_lv) return; // nothing shown yet: nothing to export
    StrDate = Formats::fileStamp(Clock::now().date());
    StrExportFile = StrDate + QLatin1Char('-') + StrTableName + QStringLiteral(".html");
    const QString path = lists::TableTools::exportPath(QStringLiteral("\\Databases\\"),
                                                       StrTableName, QStringLiteral(".html"));
    if (lists::TableTools::exportList(c_lv.get(), ListView1, lists::TableTools::ExportKind::Html,
                                      path))
        OpenFile(path, this);
}

void Console_Main::ExportViewTxt() {
    if (!c_lv) return;
    StrDate = Formats::fileStamp(Clock::now().date());
    StrExportFile = StrDate + QLatin1Char('-') + StrTableName + QStringLiteral(".txt");
    const QString path = lists::TableTools::exportPath(QStringLiteral("\\Databases\\"),
                                                       StrTableName, QStringLiteral(".txt"));
    if (lists::TableTools::exportList(c_lv.get(), ListView1, lists::TableTools::ExportKind::Txt,
                                      path))
        OpenFile(path, this);
}

void Console_Main::ExportViewExcel() {
    if (!c_lv) return;
    GlobalMain_ExpCSV dialog(this, this);
    ui::interaction().showModal(&dialog);
}

void Console_Main::setSearchEnabled(bool enabled) {
    for (QWidget* w : {static_cast<QWidget*>(txtSearch), static_cast<QWidget*>(cmbSearchby),
                       static_cast<QWidget*>(cmbsortBY), static_cast<QWidget*>(cmbORDER)})
        w->setEnabled(enabled);
}

void Console_Main::LayoutReportWindow() {
    const int w = width() - m_menuArea->width() - ui::twipsToPixels(1300);
    const int h = height() - xpPanelB->height() - ui::twipsToPixels(4165);
    ListView1->resize(std::max(0, w), std::max(0, h));
}

void Console_Main::resizeEvent(QResizeEvent* event) {
    ui::Form::resizeEvent(event);
    if (isMinimized()) return;
    placeBands();
}

bool Console_Main::event(QEvent* event) {
    // A panel text that wraps asks the status bar for more height.
    if (event->type() == QEvent::LayoutRequest && !isMinimized()) placeBands();
    return ui::Form::event(event);
}

void Console_Main::placeBands() {
    // The bands span the width, the side menu keeps to the right edge, the status bar sits on
    // the bottom band; the list follows the size.
    xpPanelH->resize(width(), xpPanelH->height());
    xpPanelB->setGeometry(0, height() - xpPanelB->height(), width(), xpPanelB->height());
    const int barHeight = BarStatus->heightForWidth(width());
    BarStatus->setGeometry(0, xpPanelB->y() - barHeight, width(), barHeight);
    m_menuArea->setGeometry(width() - m_menuArea->width(), xpPanelH->height(), m_menuArea->width(),
                            std::max(0, BarStatus->y() - xpPanelH->height()));
    LayoutReportWindow();
}

bool Console_Main::eventFilter(QObject* watched, QEvent* event) {
    // The apostrophe key does nothing in the search box; a pasted one stays.
    if (watched == txtSearch && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->text() == QLatin1String("'"))
        return true;
    return ui::Form::eventFilter(watched, event);
}

} // namespace reporting
