#include "consoles/ConsoleWindow.h"

#include "consoles/ConnectionPanel.h"
#include "consoles/ConsoleHelpers.h"
#include "consoles/ServerListingLog.h"
#include "consoles/StatusPanels.h"
#include "consoles/WindowParts.h"
#include "lists/clsListviewExtended.h"
#include "platform/files/Formats.h"
#include "platform/files/PlatformError.h"
#include "platform/files/ProgramFolder.h"
#include "platform/wmi/ObjectSet.h"
#include "platform/wmi/Services.h"
#include "ui/EventTurn.h"
#include "ui/Lamp.h"
#include "ui/ListView.h"
#include "ui/PanelLook.h"
#include "ui/StatusBar.h"
#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>

namespace consoles {

namespace {
constexpr int kHeaderHeight = 600;
constexpr int kBottomHeight = 600;
constexpr int kLeft = 600;
constexpr int kProgressLabelWidth = 2950; // the label's design width; a longer text widens it
constexpr int kProgressGap = 150;         // between the label and the bar
constexpr int kSmallestList = 1500;       // a header and a few rows
constexpr int kSmallestBar = 900;

// Where a label's text would wrap, the height it then needs.
int wrappedHeight(const QLabel* label, int width) {
    return label->fontMetrics()
        .boundingRect(QRect(0, 0, std::max(1, width), 100000), Qt::TextWordWrap, label->text())
        .height();
}

void setWrap(QLabel* label, bool wrap) {
    // Setting the same value again still asks for a new layout: only a change is made.
    if (label->wordWrap() != wrap) label->setWordWrap(wrap);
}
} // namespace

ConsoleWindow::ConsoleWindow(ConsoleConfig config, QWidget* parent)
    : ui::Form(parent), m_config(std::move(config)) {
    buildControls();
}

ConsoleWindow::~ConsoleWindow() {
    // The extension filters the list's events: it goes before the list does.
    delete m_extension;
}

void ConsoleWindow::buildControls() {
    setWindowTitle(m_config.caption);
    if (!m_config.fontFamily.isEmpty()) {
        QFont f = font();
        f.setFamily(m_config.fontFamily);
        setFont(f);
    }
    m_header = consoles::headerPanel(this, m_config.headerTitle, &m_title);
    m_bottom = new ui::ThemedPanel(this);
    m_bottom->setObjectName(QStringLiteral("xpPanelB"));
    m_close = new QPushButton(QStringLiteral("Close"), m_bottom);
    m_close->setObjectName(QStringLiteral("CmdOK"));
    setCloseButton(m_close);
    connect(m_close, &QPushButton::clicked, this, [this] { requestClose(); });

    m_bar = new ui::StatusBar(4, this);
    m_bar->setObjectName(QStringLiteral("BarStatus"));
    m_status = new StatusPanels(m_bar, this);

    m_list = new ui::ListView(this);
    m_list->setObjectName(m_config.listName);
    for (const ConsoleConfig::Column& c : m_config.columns)
        m_list->addColumn(c.text, c.widthTwips);
    m_list->setIconSize(QSize(16, 16));
    connect(m_list, &ui::ListView::rightButtonPressed, this, &ConsoleWindow::showPopupMenu);

    if (m_config.activityList) {
        m_activity = new ui::ListView(this);
        m_activity->setObjectName(QStringLiteral("ListLog"));
        m_activity->addColumn(QString(40, QLatin1Char('_')), 4000);
        m_status->attachActivityList(m_activity);
    }

    ConnectionPanel::Hooks hooks;
    hooks.clearList = [this] { m_list->clear(); };
    hooks.listing = [this](const wmi::Services& s) { listing(s); };
    hooks.connectFailed = [this] { connectFailed(); };
    m_panel = new ConnectionPanel(this, m_status, m_config.panel, std::move(hooks));
    m_panel->placeDefault(kLeft, kHeaderHeight + 180);
    setTwipsSize(m_config.widthTwips, m_config.heightTwips);
    setMinimumSize(smallestSize());
}

QSize ConsoleWindow::smallestSize() const {
    // Wide enough for the connection block, whose right-most control sets the width, and a
    // progress bar beside the label; high enough for a few rows of the list between the fixed
    // upper part and the bottom panel.
    int blockRight = 0;
    const QWidget* block[] = {m_panel->frame(), m_panel->disconnectButton(), m_panel->shape1()};
    for (const QWidget* w : block)
        blockRight = std::max(blockRight, w->geometry().right() + 1);
    const int w =
        std::max({ui::pixelsToTwips(blockRight) + 300, m_config.progressWidthOffset + kSmallestBar,
                  m_config.listWidthOffset + 3000});
    const int h = m_config.listHeightOffset + kBottomHeight + kSmallestList;
    return {ui::twipsToPixels(w), ui::twipsToPixels(h)};
}

void ConsoleWindow::load() {
    ui::PanelLook::apply(m_header, m_bottom);
    if (m_config.listExtension) {
        m_extension = new lists::clsListviewExtended(this);
        m_extension->AttachControl(m_list);
    }
    ListView_AutoSize(m_list);
    LayoutListView();
    m_strCSS = files::programPath(QStringLiteral("\\regular.css"));
    m_panel->setLoadState();
}

void ConsoleWindow::unload() {
    m_panel->reset();
    m_list->clear();
    for (int i = 1; i <= 4; ++i)
        m_bar->setPanelText(i, QString());
    // A command of the menu may be the handler that turned the loop the close came in: the
    // menu goes with the window, once every handler has returned.
    if (m_menu) {
        m_menu->hide();
        ui::deleteWhenUnwound(std::exchange(m_menu, nullptr));
    }
}

bool ConsoleWindow::isConnected() const {
    return m_panel->isConnected();
}

void ConsoleWindow::ShowStatus1(const QString& text) {
    m_status->show(1, text);
}
void ConsoleWindow::ShowStatus2(const QString& text) {
    m_status->show(2, text);
}
void ConsoleWindow::ShowStatus3(const QString& text) {
    m_status->show(3, text);
}
void ConsoleWindow::ShowStatus4(const QString& text) {
    m_status->show(4, text);
}

QString ConsoleWindow::ExportLogToHtml() {
    QString notOpened;
    const QString page = consoles::ExportLogToHtml(m_config.exportConfig, m_strCSS, &notOpened);
    if (!notOpened.isEmpty()) ShowStatus3(notOpened);
    return page;
}

void ConsoleWindow::ShowHelpTopic() {
    consoles::ShowHelpTopic(m_config.helpTopic);
}

void ConsoleWindow::addHelpShortcut() {
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] { ShowHelpTopic(); });
}

bool ConsoleWindow::readyForAction() {
    if (m_listing) return false;
    if (!isConnected()) {
        ShowStatus1(QStringLiteral("Disconnected"));
        return false;
    }
    return true;
}

bool ConsoleWindow::EcritLigne(const QString& PFichier, const QString& PLigne) {
    return consoles::EcritLigne(PFichier, PLigne);
}

void ConsoleWindow::ListView_AutoSize(ui::ListView* iListView) {
    consoles::ListView_AutoSize(iListView);
}

std::optional<ConsoleWindow::ListingTarget>
ConsoleWindow::beginListing(ServerListingLog& log, const QString& enumerating, const QDate& day) {
    QLabel* label = m_panel->progressLabel();
    label->clear();
    label->setText(QStringLiteral("Start enumerating..."));
    if (!isConnected()) {
        ShowStatus1(QStringLiteral("Disconnected"));
        return std::nullopt;
    }
    // The log and its lines name the computer listed, whatever the box holds now.
    ListingTarget target{m_panel->domain(), m_panel->connectedServer()};
    log.open(m_config.logFolder, target.server, day, m_config.logWord);
    m_list->clear();
    ShowStatus2(enumerating);
    return target;
}

void ConsoleWindow::listInstances(const wmi::Services& services, const ListingSteps& steps,
                                  const RowReader& readRow) {
    ListingGuard guard(this);
    if (!guard.acquired()) return;
    ServerListingLog log;
    const std::optional<ListingTarget> target =
        beginListing(log, steps.enumerating, Clock::now().date());
    if (!target) return;
    QLabel* label = m_panel->progressLabel();
    QProgressBar* progress = m_panel->progressBar();

    QString failure; // a walk cut short (or, counted by walking, a query that failed)
    const auto walk = [&](const wmi::ObjectSet& result) {
        int counter = 0;
        m_list->beginUpdate();
        try {
            for (auto it = result.begin(); it != result.end(); ++it) {
                progress->setValue(++counter);
                const ListingRow row = readRow(*it);
                const int item = m_list->addItem(row.cells.value(0));
                m_list->setItemIcon(item, row.icon);
                for (int c = 1; c < row.cells.size(); ++c)
                    m_list->setSubItem(item, c, row.cells[c]);
                log.writeLine(ListingLogLine(Clock::now(), target->domain, target->server,
                                             row.logFields, false));
            }
        } catch (const PlatformError& e) {
            failure = e.description();
        }
        m_list->endUpdate();
    };

    bool queryFailed = false;
    if (steps.countFirst) {
        wmi::ObjectSet result;
        int count = 0;
        try {
            result = services.InstancesOf(steps.className);
            count = result.Count();
        } catch (const PlatformError&) {
            queryFailed = true;
        }
        if (queryFailed || count == 0) {
            ShowStatus2(QString());
            ShowStatus3(QStringLiteral(" Empty or Missing Class"));
            label->setText(QStringLiteral("End enumerating..."));
        } else {
            progress->setMaximum(count); // every row counts: no 16-bit stop at 32,767
            walk(result);
        }
    } else {
        try {
            const wmi::ObjectSet result = services.InstancesOf(steps.className);
            int count = 0;
            for (auto it = result.begin(); it != result.end(); ++it)
                progress->setMaximum(++count);
            walk(result);
        } catch (const PlatformError& e) {
            failure = e.description();
        }
    }
    log.close();
    label->setText(QStringLiteral("End enumerating..."));
    // A class that could not be read, or a walk cut short, is not a finished listing.
    if (!steps.doneBeforeClear) ShowStatus2(QString());
    if (!failure.isEmpty()) {
        ShowStatus2(failure);
    } else {
        if (!queryFailed) ShowStatus3(steps.done);
        if (steps.doneBeforeClear) ShowStatus2(QString());
    }
    consoles::ListView_AutoSize(m_list);
}

void ConsoleWindow::resizeEvent(QResizeEvent* event) {
    ui::Form::resizeEvent(event);
    LayoutListView();
}

bool ConsoleWindow::event(QEvent* event) {
    // A new text in the progress label or the status bar may need more room.
    if (event->type() == QEvent::LayoutRequest) LayoutListView();
    return ui::Form::event(event);
}

void ConsoleWindow::LayoutListView() {
    const int w = ui::pixelsToTwips(width());
    const int h = ui::pixelsToTwips(height());
    const int barPixels = m_bar->heightForWidth(width());
    const int barHeight = ui::pixelsToTwips(barPixels);
    const int listTop = m_config.listHeightOffset - 450;
    const int progressTop = listTop - 450;

    // The frame of the window follows its size whatever the list can take.
    m_header->setGeometry(ui::twipsRect(0, 0, w, kHeaderHeight));
    m_title->setGeometry(ui::twipsRect(240, 120, std::max(0, w - 480), kHeaderHeight - 240));
    m_bar->setGeometry(0, height() - barPixels, width(), barPixels);
    m_bottom->setGeometry(ui::twipsRect(0, h - barHeight - kBottomHeight, w, kBottomHeight));
    m_close->setGeometry(ui::twipsRect(std::max(0, w - 1560), 110, 1200, 380));
    const QRect label = placeProgressLabel(progressTop);
    if (m_activity) {
        const int top = kHeaderHeight + 180 + ConnectionPanel::blockHeight + 120;
        const int bottom = std::min(progressTop, ui::pixelsToTwips(label.top())) - 120;
        m_activity->setGeometry(ui::twipsRect(
            kLeft, top, std::max(600, w - m_config.listWidthOffset), std::max(300, bottom - top)));
    }
    layoutExtra();

    // The list and the progress bar, as the window's offsets give them; a size that would be
    // negative ends the run with what was set so far.
    const int listWidth = width() - ui::twipsToPixels(m_config.listWidthOffset);
    if (listWidth < 0) return;
    m_list->move(ui::twipsToPixels(kLeft), ui::twipsToPixels(listTop));
    m_list->resize(listWidth, m_list->height());
    int listHeight = height() - ui::twipsToPixels(kBottomHeight + m_config.listHeightOffset);
    if (listHeight < 0) return;
    // A status bar grown for a long text never slides under the list.
    listHeight = std::min(listHeight, m_bottom->y() - m_list->y());
    m_list->resize(m_list->width(), std::max(0, listHeight));
    const int progressWidth = width() - ui::twipsToPixels(m_config.progressWidthOffset);
    if (progressWidth < 0) return;
    // The bar ends where the offsets end it; it starts after the label, which may have grown.
    const int barRight = ui::twipsToPixels(kLeft + 3100) + progressWidth;
    const int barLeft = std::max(ui::twipsToPixels(kLeft + 3100),
                                 label.right() + 1 + ui::twipsToPixels(kProgressGap));
    m_panel->progressBar()->setGeometry(barLeft, ui::twipsToPixels(progressTop),
                                        std::max(0, barRight - barLeft), ui::twipsToPixels(300));
}

QRect ConsoleWindow::placeProgressLabel(int progressTop) {
    // "End enumerating..." fits the design width; an error text ("User credentials cannot be
    // used for local connections") widens the label into the bar's room, and what still does
    // not fit wraps upwards into the free space over the label. Never cut.
    QLabel* label = m_panel->progressLabel();
    const int left = ui::twipsToPixels(kLeft);
    const int designWidth = ui::twipsToPixels(kProgressLabelWidth);
    const int lineHeight = ui::twipsToPixels(300);
    const int bottom = ui::twipsToPixels(progressTop + 20) + lineHeight;
    const int barRight =
        ui::twipsToPixels(kLeft + 3100) + width() - ui::twipsToPixels(m_config.progressWidthOffset);
    const int widest = std::max(designWidth, barRight - ui::twipsToPixels(kSmallestBar) -
                                                 ui::twipsToPixels(kProgressGap) - left);
    const QString text = label->text();
    const int natural = text.isEmpty() ? 0 : label->fontMetrics().horizontalAdvance(text) + 2;
    const int labelWidth = std::clamp(natural, designWidth, widest);
    const bool wrap = natural > labelWidth;
    setWrap(label, wrap);
    const int labelHeight =
        wrap ? std::max(lineHeight, wrappedHeight(label, labelWidth)) : lineHeight;
    label->setAlignment(Qt::AlignLeft | (wrap ? Qt::AlignBottom : Qt::AlignVCenter));
    label->setGeometry(left, bottom - labelHeight, labelWidth, labelHeight);
    return label->geometry();
}

QIcon ConsoleWindow::smallIcon(int index) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor body = index == 2 ? QColor(0x9A, 0x9A, 0x9A) : QColor(0x3A, 0x6E, 0xC8);
    p.setPen(body.darker(140));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(1.5, 3.5, 13, 10), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 6.5, 7, 1));
    p.drawRect(QRectF(4.5, 9.5, 5, 1));
    return QIcon(pm);
}

void ConsoleWindow::buildMenu(QMenu*) {}

void ConsoleWindow::showPopupMenu(const QPoint& globalPos) {
    if (!m_menu) {
        // Hidden top-level menu "Command", owned by the console.
        m_menu = new QMenu(QStringLiteral("Command"), this);
        m_menu->setObjectName(QStringLiteral("MenuCommand"));
        buildMenu(m_menu);
    }
    beforePopup();
    if (!m_menu->isEmpty()) m_menu->popup(globalPos);
}

QAction* ConsoleWindow::addMenuItem(QMenu* menu, const QString& name, const QString& caption,
                                    std::function<void()> handler) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    QPointer<ConsoleWindow> self(this);
    connect(a, &QAction::triggered, this, [self, handler = std::move(handler)] {
        if (self && self->isLoaded()) handler();
    });
    return a;
}

void ConsoleWindow::addMenuSeparator(QMenu* menu, const QString& name) {
    menu->addSeparator()->setObjectName(name);
}

ConsoleWindow::ListingGuard::ListingGuard(ConsoleWindow* window) : m_window(window) {
    if (!window || window->m_listing || !window->isLoaded()) return;
    m_acquired = true;
    window->m_listing = true;
    window->m_panel->setBusy(true);
}

ConsoleWindow::ListingGuard::~ListingGuard() {
    if (m_acquired && m_window) {
        m_window->m_listing = false;
        m_window->m_panel->setBusy(false);
    }
}

bool ConsoleWindow::ListingGuard::pump() {
    ui::EventTurn::turn();
    return m_window && m_window->isLoaded();
}

QSize ConsoleWindow::sizeHint() const {
    return {ui::twipsToPixels(m_config.widthTwips), ui::twipsToPixels(m_config.heightTwips)};
}

} // namespace consoles
