#include "graphs/GraphWindow.h"

#include "graphs/GraphPrint.h"
#include "platform/files/ErrorNumbers.h"
#include "platform/files/Formats.h"
#include "platform/files/PathResolver.h"
#include "platform/files/PlatformError.h"
#include "platform/files/ProgramFolder.h"
#include "reporting/ExportImport.h"
#include "reporting/ImporterKinds.h"
#include "ui/ComboBox.h"
#include "ui/Interaction.h"
#include "ui/PictureBox.h"
#include "ui/RunPump.h"
#include "ui/StatusBar.h"
#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>


namespace graphs {

namespace {
using Place = GraphWindowConfig::Place;

constexpr int kDesignWidth = 12000;
constexpr int kDesignHeight = 9600;
constexpr int kBottomPanelHeight = 700;
constexpr int kPictureLeft = 750;
constexpr int kPictureTop = 2700;
// What the picture leaves of the window: its width less this, its height less the bottom
// panel and this.
constexpr int kPictureWidthAllowance = 1500;
constexpr int kPictureHeightAllowance = 4200;

const QString kCrLf = QStringLiteral("\r\n");

const char* const kKinds[] = {" 2D Bar Vertical",
                              " 3D Bar Vertical",
                              " 2D Bar Vertical piled up",
                              " 3D Bar Vertical piled up",
                              " Points",
                              " Curves",
                              " Lines",
                              " Curves and lines",
                              " Sectors"};

QRect captionRect(Place place) {
    switch (place) {
    case Place::Title:
        return ui::twipsRect(300, 150, 7000, 400);
    case Place::Object:
        return ui::twipsRect(300, 1130, 1450, 285);
    case Place::Server:
        return ui::twipsRect(6150, 1130, 1000, 285);
    case Place::Kind:
        return ui::twipsRect(300, 1630, 1450, 285);
    case Place::LogFile:
        return ui::twipsRect(6150, 1630, 1000, 285);
    case Place::Count1:
        return ui::twipsRect(300, 2150, 1000, 285);
    case Place::Count2:
        return ui::twipsRect(2300, 2150, 900, 285);
    case Place::Note:
        return ui::twipsRect(9900, 2150, 1800, 285);
    }
    return {};
}

} // namespace

GraphWindow::GraphWindow(GraphWindowConfig config)
    : m_config(std::move(config)), m_kind(reporting::importerKind(m_config.loader)),
      m_db(m_kind ? m_kind->database : QString()) {
    setWindowTitle(m_config.caption);
    buildControls();
    if (m_config.fitsPicture)
        setTwipsSize(kDesignWidth, kDesignHeight);
    else
        setFixedTwipsSize(kDesignWidth, kDesignHeight);
    placeBottom();
}

GraphWindow::~GraphWindow() {
    hourglass(false);
}

void GraphWindow::buildControls() {
    topPanel = new ui::ThemedPanel(this);
    topPanel->setObjectName(m_config.topPanel);
    topPanel->setGeometry(ui::twipsRect(0, 0, kDesignWidth, 800));
    auto* image = new QLabel(topPanel);
    image->setObjectName(m_config.imageName);
    image->setGeometry(ui::twipsRect(kDesignWidth - 900, 100, 600, 600));
    if (!m_config.frameCaption.isEmpty()) {
        auto* frame = new ui::ThemedPanel(this);
        frame->setObjectName(QStringLiteral("xpFrame1"));
        frame->setCaption(m_config.frameCaption);
        frame->setGeometry(ui::twipsRect(150, 850, kDesignWidth - 300, 1750));
    }
    for (const GraphWindowConfig::Caption& c : m_config.captions) {
        auto* label =
            new QLabel(c.text, c.place == Place::Title ? static_cast<QWidget*>(topPanel) : this);
        label->setObjectName(c.name);
        label->setGeometry(captionRect(c.place));
    }

    const auto combo = [this](const QString& name, int left, int top) {
        auto* box = new ui::ComboBox(this);
        box->setEditable(false);
        box->setObjectName(name);
        box->setGeometry(ui::twipsRect(left, top, 4100, 330));
        return box;
    };
    objectList = combo(m_config.objectList, 1800, 1080);
    if (m_config.serverList) Combo_Server = combo(QStringLiteral("Combo_Server"), 7200, 1080);
    List_Type = combo(QStringLiteral("List_Type"), 1800, 1580);

    Text1 = new QLineEdit(m_config.text1Initial, this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(ui::twipsRect(7200, 1580, 2550, 330));
    SelectFile1 = new QPushButton(QStringLiteral("Select file"), this);
    SelectFile1->setObjectName(QStringLiteral("SelectFile1"));
    SelectFile1->setGeometry(ui::twipsRect(9900, 1560, 1500, 375));

    if (m_config.counts == GraphWindowConfig::Counts::Labels) {
        for (int i = 0; i < 2; ++i) {
            countLabels[i] = new QLabel(this);
            countLabels[i]->setObjectName(m_config.countLabels[i]);
            countLabels[i]->setGeometry(ui::twipsRect(i == 0 ? 1350 : 3250, 2150, 800, 285));
        }
    }
    if (m_config.outage) {
        outageLabel = new QLabel(this);
        outageLabel->setObjectName(QStringLiteral("Label1"));
        outageLabel->setGeometry(ui::twipsRect(6150, 2150, 3000, 285));
    }

    graphe = new ui::PictureBox(this);
    graphe->setObjectName(QStringLiteral("graphe"));
    graphe->move(ui::twipsToPixels(kPictureLeft), ui::twipsToPixels(kPictureTop));
    graphe->setTwipsSize(kDesignWidth - kPictureWidthAllowance,
                         kDesignHeight - kBottomPanelHeight - kPictureHeightAllowance);

    xpPanelBottom = new ui::ThemedPanel(this);
    xpPanelBottom->setObjectName(QStringLiteral("xpPanelBottom"));
    xpPanelBottom->resize(ui::twipsToPixels(kDesignWidth), ui::twipsToPixels(kBottomPanelHeight));
    const auto button = [this](const QString& name, const QString& text, int left) {
        auto* b = new QPushButton(text, xpPanelBottom);
        b->setObjectName(name);
        b->setGeometry(ui::twipsRect(left, 160, 1500, 375));
        return b;
    };
    CmdPrint = button(QStringLiteral("CmdPrint"), QStringLiteral("Print..."), kDesignWidth - 5100);
    cmdSaveBmp =
        button(QStringLiteral("cmdSaveBmp"), QStringLiteral("Capture..."), kDesignWidth - 3450);
    closeButton = button(m_config.closeButton, QStringLiteral("Close"), kDesignWidth - 1800);

    BarStatus = new ui::StatusBar(5, this);
    BarStatus->setObjectName(QStringLiteral("BarStatus"));

    connect(objectList, &ui::ComboBox::clickedItem, this, [this] { redraw(); });
    if (Combo_Server)
        connect(Combo_Server, &ui::ComboBox::clickedItem, this, [this] { Combo_Server_Click(); });
    connect(List_Type, &ui::ComboBox::clickedItem, this, [this] { redraw(); });
    connect(SelectFile1, &QPushButton::clicked, this, [this] { SelectFile1_Click(); });
    connect(CmdPrint, &QPushButton::clicked, this, [this] { CmdPrint_Click(); });
    connect(cmdSaveBmp, &QPushButton::clicked, this, [this] { cmdSaveBmp_Click(); });
    setCloseButton(closeButton); // a close request even while a file is read
    connect(closeButton, &QPushButton::clicked, this, [this] { close_Click(); });
}

// The status bar and the bottom panel keep to the window's bottom edge.
void GraphWindow::placeBottom() {
    const int barHeight = BarStatus->heightForWidth(width());
    BarStatus->setGeometry(0, height() - barHeight, width(), barHeight);
    xpPanelBottom->setGeometry(0, BarStatus->y() - ui::twipsToPixels(kBottomPanelHeight), width(),
                               ui::twipsToPixels(kBottomPanelHeight));
    const int right = ui::pixelsToTwips(width());
    CmdPrint->move(ui::twipsToPixels(right - 5100), CmdPrint->y());
    cmdSaveBmp->move(ui::twipsToPixels(right - 3450), cmdSaveBmp->y());
    closeButton->move(ui::twipsToPixels(right - 1800), closeButton->y());
}

bool GraphWindow::event(QEvent* event) {
    // A panel text that wraps asks the status bar for more height.
    if (event->type() == QEvent::LayoutRequest) placeBottom();
    return ui::Form::event(event);
}

void GraphWindow::hourglass(bool on) {
    if (on == m_hourglass) return;
    m_hourglass = on;
    if (on)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void GraphWindow::load() {
    m_loading = true;
    if (m_config.fitsPicture) LayoutGraphWindow();
    if (!m_kind || !ouvrirbase()) {
        m_loading = false;
        // The window cannot work without its database; the program goes on.
        closeForm();
        return;
    }
    int ok = 0;
    if (Combo_Server) listeServer(ok);
    fillObjectList(ok);
    for (const char* kind : kKinds)
        List_Type->addItemText(QString::fromLatin1(kind));
    m_loading = false;
    List_Type->setListIndex(m_config.defaultKind);
}

void GraphWindow::unload() {
    if (m_db.isOpen()) {
        EmptyGraphTableOnClose();
        m_db.close();
    }
    for (int panel = 1; panel <= m_config.panels; ++panel)
        ShowStatus(panel, QString());
    hourglass(false);
}

bool GraphWindow::ouvrirbase() {
    for (;;) {
        hourglass(true);
        try {
            m_db.open();
            hourglass(false);
            // A read-only folder's graphs are shown all the same; the caption says so.
            setWindowTitle(m_db.isReadOnly()
                               ? m_config.caption +
                                     QStringLiteral(" - Read-only database: nothing can be written")
                               : m_config.caption);
            return true;
        } catch (const PlatformError& e) {
            hourglass(false);
            if (e.number() != GraphDatabase::kInUse) {
                errgene(e.number(), e.description());
                return false;
            }
            const QStringList lines = {QStringLiteral("Database is already opened "),
                                       QStringLiteral("by a other Vastelin manager"),
                                       QString(),
                                       QStringLiteral("Close this manager and click on"),
                                       QStringLiteral("[retry] to obtain the requested report"),
                                       QStringLiteral("or [Cancel] to abort operation")};
            const int answer =
                ui::msgBox(lines.join(kCrLf), int(ui::Vb::Information) + int(ui::Vb::RetryCancel),
                           m_config.openTitle);
            if (answer != ui::Vb::Retry) return false;
        }
    }
}

void GraphWindow::errgene(qint64 number, const QString& description) {
    // The number's own text, or what the failure said of itself where the table has none.
    QString text = files::errorDescription(number);
    if (text.isEmpty()) text = description.trimmed();
    ui::msgBox(QStringLiteral(" System Error N° ") + QString::number(number) + kCrLf +
                   QString(80, QLatin1Char('-')) + kCrLf + m_config.errgeneTail +
                   (text.isEmpty() ? QString() : QStringLiteral(" ") + text) + kCrLf + kCrLf,
               ui::Vb::Critical, QStringLiteral("Error"));
}

void GraphWindow::fillList(ui::ComboBox* box, const QString& column, bool enabledWhileEmpty,
                           bool selectFirst, int& ok) {
    hourglass(true);
    box->clearItems();
    box->addItemText(m_config.noneItem);
    box->setEnabled(enabledWhileEmpty);
    ok = 0;
    try {
        const QStringList values = m_db.distinctValues(column);
        if (!values.isEmpty()) {
            box->clearItems();
            for (const QString& v : values)
                box->addItemText(Formats::trimBlanks(v));
            if (selectFirst) box->setListIndex(0);
            box->setEnabled(true);
            ok = 1;
        }
        hourglass(false);
    } catch (const PlatformError& e) {
        m_refillFailed = true;
        errgene(e.number(), e.description());
        hourglass(false);
    }
}

void GraphWindow::listeServer(int& ok) {
    if (Combo_Server) fillList(Combo_Server, m_kind->columns[0], true, true, ok);
}

void GraphWindow::fillObjectList(int& ok) {
    fillList(objectList, m_kind->columns[1], false, true, ok);
}

void GraphWindow::Combo_Server_Click() {
    redraw();
}

void GraphWindow::ShowStatus(int panel, const QString& text) {
    if (panel >= 1 && panel <= BarStatus->panelCount()) BarStatus->setPanelText(panel, text);
}

void GraphWindow::SelectFile1_Click() {
    ui::FileDialogRequest request;
    request.initialFolder = files::programPath(QStringLiteral("\\Log\\"));
    request.fileName = m_config.filePattern;
    request.filter = QStringLiteral("Log files|") + m_config.filePattern;
    const QString path = ui::interaction().openFileName(request);
    // A cancelled pick keeps the pattern as the name, and reads nothing.
    m_graphLogName = path.isEmpty() ? m_config.filePattern : QFileInfo(path).fileName();
    Text1->setText(m_graphLogName);
    // A close asked while the file is read waits for this click's end.
    ui::RunPump pump(this);
    const ImportEnd end = ImportGraphLog(path, pump);
    if (end != ImportEnd::Failed) return; // a load refills both lists itself
    // The lists are refilled from the table as it stayed.
    int ok = 0;
    listeServer(ok);
}

void GraphWindow::notStored(const QString& path, const std::exception& failure) {
    // A damaged database or a refused value is the loader's failure, as the box says; a picked
    // file kept out otherwise (a lock, a read-only or full disk, a file that would not read) is
    // not "no file selected" either: the graph is of the rows stored before, and the box says
    // why.
    if (reporting::ExportImport::isDamaged(failure)) {
        ui::msgBox(QStringLiteral("Database field error, missing data or corrupted database"),
                   ui::Vb::Exclamation);
        return;
    }
    ShowStatus(4, QStringLiteral("File not stored!"));
    const QString reason = reporting::ExportImport::reasonOf(failure);
    ui::msgBox(QFileInfo(path).fileName() + QStringLiteral(" could not be stored: ") +
                   (reason.isEmpty() ? QString() : reason + QStringLiteral("; ")) +
                   QStringLiteral("the graph shows the rows stored before."),
               ui::Vb::Information);
}

GraphWindow::ImportEnd GraphWindow::ImportGraphLog(const QString& path, ui::RunPump& pump) {
    reporting::ExportImport import(*m_kind);
    // The table is emptied only together with the new rows: a file or database that cannot be
    // used leaves it as it was.
    try {
        import.openFile(path);
        import.openDatabase();
    } catch (const std::exception& e) {
        if (!path.isEmpty()) {
            notStored(path, e);
            return ImportEnd::Failed;
        }
        ShowStatus(4, QStringLiteral("No file selected!"));
        ui::msgBox(m_config.importFailure, ui::Vb::Information);
        return ImportEnd::Failed;
    }
    // The rows are gathered aside while the console paints on its budget, then replace the
    // table's in one transaction that no event-loop turn interrupts.
    try {
        import.begin();
    } catch (const std::exception& e) {
        import.rollback();
        if (reporting::ExportImport::isDamaged(e))
            ShowStatus(4, QStringLiteral("No file selected!"));
        notStored(path, e);
        return ImportEnd::Failed;
    }
    // A blank line (the agent's last line end doubled) is no record.
    import.setSkipBlankLines(true);
    m_importing = true;
    bool closing = false;
    try {
        import.importLines(Ligne, [&] {
            closing = !pump.tick();
            return !closing;
        });
    } catch (const std::exception& e) {
        m_importing = false;
        // Nothing stored; the window closes when the click ends.
        if (closing) return ImportEnd::Stopped;
        notStored(path, e);
        return ImportEnd::Failed;
    }
    m_importing = false;
    // The refill of both lists draws the first object on the first server: a list or a graph
    // that failed there (its box shown) is no load to call done.
    m_refillFailed = false;
    int ok = 0;
    fillObjectList(ok);
    listeServer(ok);
    if (!m_refillFailed) ui::msgBox(QStringLiteral("loaded..."), m_config.loadedIcon);
    return ImportEnd::Loaded;
}

void GraphWindow::EmptyGraphTableOnClose() {
    try {
        m_db.empty();
    } catch (const std::exception&) {
        ui::msgBox(m_config.closeFailure, ui::Vb::Information);
    }
}

void GraphWindow::CmdPrint_Click() {
    if (m_graphLogName.isEmpty()) {
        ui::msgBox(QStringLiteral(" Nothing to print, the graph is empty... "),
                   ui::Vb::Information);
        return;
    }
    QString title = Formats::generalDate(Clock::now()) + m_config.printCaption + m_graphLogName;
    ui::msgBox(QStringLiteral("Printing on  ") + title);
    int orientation = 2, quality = 3, frame = 1, copies = 1;
    PrintMargins margins = {0, 2.0, 2.0, 2.0, 2.0};
    if (PrintGraph(graphe->surface().image(), title, orientation, quality, frame, margins, copies))
        ui::msgBox(m_config.printedText, ui::Vb::Information);
}

void GraphWindow::cmdSaveBmp_Click() {
    const QString name = m_graphLogName + QStringLiteral(".bmp");
    // The log's name is the file's only component: anything else is refused as a failed save.
    if (!files::isSafeComponent(name)) {
        reportSaveFailure(files::kPathFileAccessError);
        return;
    }
    QString file = files::programPath(QStringLiteral("\\Captures")) + QLatin1Char('/') + name;
    int result = 1;
    SaveGraph(graphe->surface().image(), file, result);
    if (result == 1)
        ui::msgBox(name + QStringLiteral(" Loaded in Captures folder"), ui::Vb::Information);
}

void GraphWindow::close_Click() {
    for (int panel = 1; panel <= m_config.panels; ++panel)
        ShowStatus(panel, QString());
    requestClose();
}

void GraphWindow::LayoutGraphWindow() {
    // Stops at the first size that cannot be set, as a failure would.
    const int width = ui::pixelsToTwips(this->width()) - kPictureWidthAllowance;
    if (width <= 0) return;
    graphe->setTwipsSize(width, graphe->heightTwips());
    const int height = ui::pixelsToTwips(this->height()) -
                       ui::pixelsToTwips(xpPanelBottom->height()) - kPictureHeightAllowance;
    if (height <= 0) return;
    graphe->setTwipsSize(graphe->widthTwips(), height);
}

void GraphWindow::resizeEvent(QResizeEvent* event) {
    ui::Form::resizeEvent(event);
    placeBottom();
    // The first size a window gets is its design size, not a resize by the user.
    if (!event->oldSize().isValid() || !m_config.fitsPicture || m_loading || !isLoaded() ||
        !m_db.isOpen())
        return;
    const QWidget* frame = parentWidget();
    if (isMinimized() || (frame && frame->isMinimized())) return;
    LayoutGraphWindow();
    // While a log is read the old rows are about to go; the import's refill draws.
    if (!m_importing) DrawLogGraph(m_config.quietResizeDraw);
}

} // namespace graphs
