/*
 * Samples performance counters through one pdh query and shows each value as a list row. load
 * opens the query, takes a first sample, marks Wizard and starts a one-second timer, and every
 * tick rebuilds the list from the counter table. The Counter button asks for a path at the chosen
 * detail level, adds it to the query and the table, then samples at once. m_query is the shared
 * state: zero means there is no query, and the add handler and closeQuery both check it before
 * use.
 */
#include "consoles/PerfCounter.h"

#include "consoles/ConsoleHelpers.h"
#include "consoles/WindowParts.h"
#include "lists/clsListviewExtended.h"
#include "platform/files/Formats.h"
#include "platform/pdh/Pdh.h"
#include "ui/Interaction.h"
#include "ui/ListView.h"
#include "ui/PanelLook.h"
#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

namespace consoles {

namespace {

// Design size in twips; kBottomHeight also places the bottom panel in resizeEvent and sizes the
// list in LayoutListView.
constexpr int kWidth = 11160;
constexpr int kHeight = 8935;
constexpr int kBottomHeight = 855;
// Detail level by option index, Novice 100 to Wizard 400; load and PerfDetail_Click read this
// table.
constexpr int kDetailLevels[] = {100, 200, 300, 400};

void place(QWidget* w, int l, int t, int width, int height) {
    w->setGeometry(ui::twipsRect(l, t, width, height));
}

QLabel* caption(QWidget* parent, const QString& text, int l, int t, int w, int h = 285) {
    auto* label = new QLabel(text, parent);
    place(label, l, t, w, h);
    return label;
}

} // namespace

PerfCounter::PerfCounter() {
    setWindowTitle(QStringLiteral("Perfmon Manager"));
    setTwipsSize(kWidth, kHeight);
    m_header = headerPanel(this, QStringLiteral("Performance counter manager"));

    caption(this, QStringLiteral("Value Counter:"), 5760, 480, 1500);
    CounterPreview = named(new QLineEdit(this), QStringLiteral("CounterPreview"));
    CounterPreview->setReadOnly(true);
    place(CounterPreview, 7320, 360, 2175, 330);
    caption(this, QStringLiteral("Last selected counter:"), 600, 1560, 2100);
    Label3 = named(new QLineEdit(this), QStringLiteral("Label3"));
    Label3->setReadOnly(true);
    place(Label3, 2760, 1440, 7335, 330);

    auto* frame = named(new ui::ThemedPanel(this), QStringLiteral("xpFrame1"));
    frame->setCaption(QStringLiteral("Detail level"));
    ui::PanelLook::body(frame);
    place(frame, 600, 2040, 5400, 840);
    // Option i is named PerfDetail_i, passes i to PerfDetail_Click and is appended to PerfDetail
    // in turn, so the list and the kDetailLevels indices agree.
    static const char* const levels[] = {"Novice", "Advanced", "Expert", "Wizard"};
    const int lefts[] = {360, 1440, 2760, 3840};
    for (int i = 0; i < 4; ++i) {
        auto* option = named(new QRadioButton(QString::fromLatin1(levels[i]), frame),
                             QStringLiteral("PerfDetail_%1").arg(i));
        place(option, lefts[i], 400, 1200, 330);
        connect(option, &QRadioButton::clicked, this, [this, i] { PerfDetail_Click(i); });
        PerfDetail << option;
    }
    auto* note = caption(this,
                         QStringLiteral("By default Vastelin uses a point as decimal separator. "
                                        "Depending of your regional setting, you may have to "
                                        "modify the setting from comma to point. "),
                         600, 3120, 9735, 570);
    // Two lines at the design width: the note takes the room down to the list.
    note->setWordWrap(true);
    note->setObjectName(QStringLiteral("Label4"));

    ListPerf = named(new ui::ListView(this), QStringLiteral("ListPerf"));
    ListPerf->addColumn(QStringLiteral("Performance Counter"), 2540);
    ListPerf->addColumn(QStringLiteral("Value"), 2540);
    place(ListPerf, 600, 3720, 9735, 3735);

    m_bottom = named(new ui::ThemedPanel(this), QStringLiteral("xpPanelB"));
    cmdAddCounter = named(new QPushButton(QStringLiteral("Counter"), m_bottom),
                          QStringLiteral("cmdAddCounter"));
    place(cmdAddCounter, 240, 240, 1095, 375);
    CmdClose =
        named(new QPushButton(QStringLiteral("Close"), m_bottom), QStringLiteral("CmdClose"));
    place(CmdClose, 1440, 240, 1095, 375);
    connect(cmdAddCounter, &QPushButton::clicked, this, &PerfCounter::cmdAddCounter_Click);
    connect(CmdClose, &QPushButton::clicked, this, &PerfCounter::CmdClose_Click);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &PerfCounter::Timer1_Timer);
}

PerfCounter::~PerfCounter() {
    closeQuery();
}

void PerfCounter::load() {
    ui::PanelLook::apply(m_header, m_bottom);
    // keepSortOrder tests m_extension for null and uses column type 0 when the extension is
    // missing.
    m_extension = new lists::clsListviewExtended(this);
    m_extension->AttachControl(ListPerf);
    ListView_AutoSize(ListPerf);
    LayoutListView();

    m_table.clear();
    quint32 query = 0;
    // On failure m_query stays zero, so later adds and closes do nothing.
    if (pdh::PdhOpenQuery(QString(), 1, &query) != pdh::ERROR_SUCCESS) {
        // Without a query the window has nothing to show: it says so and closes, the program
        // goes on.
        QPointer<PerfCounter> self(this);
        // self becomes null if the window is deleted while the message box is open, and closeForm
        // is then skipped.
        ui::msgBox(QStringLiteral("OpenQuery failed "), ui::Vb::OKOnly);
        if (self) closeForm();
        return;
    }
    m_query = query;
    CollectCounterValues();
    // Wizard, as the level in force says: the marked option and the level agree.
    PerfDetail[3]->setChecked(true);
    m_detailLevel = kDetailLevels[3];
    Timer1->start();
}

void PerfCounter::unload() {
    Timer1->stop();
    closeQuery();
}

// Zeroing the handle makes repeated calls harmless: the destructor after unload or Close finds
// zero and returns.
void PerfCounter::closeQuery() {
    if (m_query == 0) return;
    pdh::PdhCloseQuery(m_query);
    m_query = 0;
}

void PerfCounter::cmdAddCounter_Click() {
    if (m_query == 0) return;
    // The dialog can outlive the window. A deleted or unloaded window, or an empty path from a
    // cancel, ends the handler before the table changes.
    QPointer<PerfCounter> self(this);
    const QString path = ui::interaction().chooseCounterPath(
        QStringLiteral("Vastelin Performance Counter"), m_detailLevel);
    if (!self || !isLoaded() || path.isEmpty()) return;
    AddCounterToTable(path, m_query);
    CollectCounterValues();
}

void PerfCounter::AddCounterToTable(const QString& path, quint32 query) {
    // A path the stand-in refuses stays in the table: its row is empty at every sample.
    quint32 handle = 0;
    // The handle starts at zero and is stored whatever PdhVbAddCounter reports; entries keep the
    // order they were added in.
    pdh::PdhVbAddCounter(query, path, &handle);
    m_table.append(Entry{handle, path});
}

// One PdhCollectQueryData sample for the whole query, then one row per table entry. name and value
// hold over the loop, so the two boxes show the last entry's path and value, or nothing when that
// entry was invalid or the table is empty.
void PerfCounter::CollectCounterValues() {
    QString name;
    QString value;
    ListPerf->beginUpdate();
    ListPerf->clear();
    pdh::PdhCollectQueryData(m_query);
    for (const Entry& e : std::as_const(m_table)) {
        name.clear();
        value.clear();
        quint32 status = 0;
        const double v = pdh::PdhVbGetDoubleCounterValue(e.handle, &status);
        if (pdh::isValid(status)) {
            name = e.path;
            value = Formats::fixed(v, 3);
        }
        ListPerf->addRow({name, value});
    }
    ListPerf->endUpdate();
    // Each rebuild adds rows in table order, so the column fit and the user's sort are applied
    // again after endUpdate.
    fitPathColumn();
    keepSortOrder();
    Label3->setText(name);
    CounterPreview->setText(value);
}

// Example: before 200 px, needed 350, m_pathFitted 300, room 320 gives width max(200, min(350,
// 320)) = 320 and m_pathFitted 350. At the next sample needed 350 is not above 350, so the column
// goes back to its width from before the fit.
void PerfCounter::fitPathColumn() {
    // Only a path wider than any fitted before moves the column: a width the user set stays
    // through the samples.
    const int before = ListPerf->columnWidth(0);
    ListPerf->fitColumn(1);
    const int needed = ListPerf->columnWidth(0);
    int width = before;
    if (needed > m_pathFitted) {
        m_pathFitted = needed;
        // The room is the viewport width less the value column, so the path column never pushes
        // the value column out; the max never narrows a width the user set.
        const int room = ListPerf->viewport()->width() - ListPerf->columnWidth(1);
        width = std::max(before, std::min(needed, room));
    }
    ListPerf->setColumnWidth(0, width);
}

void PerfCounter::keepSortOrder() {
    if (!ListPerf->isSorted() || ListPerf->count() == 0) return;
    // The column is sortKey plus one, the numbering that cellText and DetectColumnType take here.
    // Text columns sort by text; other types build one key per row, rows counted from 1, and sort
    // on those keys case-sensitively.
    const int column = ListPerf->sortKey() + 1;
    const int type = m_extension ? m_extension->DetectColumnType(column) : 0;
    if (type == lists::clsListviewExtended::TypeText) {
        ListPerf->sortByText();
        return;
    }
    QVector<QString> keys;
    keys.reserve(ListPerf->count());
    for (int i = 1; i <= ListPerf->count(); ++i)
        keys << lists::clsListviewExtended::SortKey(ListPerf->cellText(i, column), type);
    ListPerf->sortByKeys(keys, Qt::CaseSensitive);
}

void PerfCounter::Timer1_Timer() {
    CollectCounterValues();
}

void PerfCounter::PerfDetail_Click(int index) {
    // An index outside 0 to 3 leaves the level unchanged.
    if (index >= 0 && index < 4) m_detailLevel = kDetailLevels[index];
}

void PerfCounter::CmdClose_Click() {
    // The timer stops before the query closes, so no tick samples after the handle is zeroed.
    Timer1->stop();
    closeQuery();
    closeForm();
}

void PerfCounter::ListView_AutoSize(ui::ListView* list) {
    // The namespace is spelled out because an unqualified call would resolve to this member and
    // recurse.
    consoles::ListView_AutoSize(list);
}

void PerfCounter::resizeEvent(QResizeEvent* event) {
    ui::Form::resizeEvent(event);
    const int bottomPx = ui::twipsToPixels(kBottomHeight);
    // The header is a 1215-twip strip at the top and the bottom panel is pinned to the lower edge
    // at any size.
    m_header->setGeometry(0, 0, width(), ui::twipsToPixels(1215));
    m_bottom->setGeometry(0, height() - bottomPx, width(), bottomPx);
    LayoutListView();
}

void PerfCounter::LayoutListView() {
    // A window smaller than the list's margins leaves an empty list, never a negative one.
    const int w = std::max(0, ui::pixelsToTwips(width()) - 1425);
    const int h = std::max(0, ui::pixelsToTwips(height()) - kBottomHeight - 4345);
    ListPerf->resize(ui::twipsToPixels(w), ui::twipsToPixels(h));
}

} // namespace consoles
