/*
 * Shows a flat report list over a ListModel, turning the caller's 1-based item and column numbers
 * into the model's 0-based rows and columns, and turning them back in every signal. Column widths
 * cross a twips conversion on the way in and out. A cell change normally tells the model which
 * cell changed; between beginUpdate and endUpdate m_bulk skips those per-cell notices and leaves
 * the refresh to the model's bulk mode. Fitting a column estimates every row with an advance table
 * and measures only the widest few through the delegate. Sorting builds one key per row,
 * stable-sorts row indices and hands the resulting order to the model.
 */
#include "ui/ListView.h"

#include "ui/Twips.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <QVarLengthArray>

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace ui {

namespace {

// The advance of each character of a font, looked up once: a cheap estimate of a text's width.
class AdvanceTable {
public:
    // Fills the table for code units 0 to 255 once; a character that isn't printable counts 0
    // wide.
    explicit AdvanceTable(const QFont& font) : m_metrics(font) {
        for (int c = 0; c < 256; ++c)
            m_latin[c] = QChar(c).isPrint() ? m_metrics.horizontalAdvance(QChar(c)) : 0;
    }
    // Sums cached advances. A surrogate pair is charged twice the average width at its high half
    // and nothing at its low half. Other characters above 255 are measured on first sight and
    // cached, which is why this isn't const. Example: "ab" is m_latin['a'] + m_latin['b'].
    int width(QStringView text) {
        int w = 0;
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            if (u < 256) {
                w += m_latin[u];
            } else if (ch.isHighSurrogate()) {
                w += 2 * m_metrics.averageCharWidth();
            } else if (!ch.isLowSurrogate()) {
                auto it = m_other.find(u);
                if (it == m_other.end())
                    it = m_other.emplace(u, m_metrics.horizontalAdvance(ch)).first;
                w += it->second;
            }
        }
        return w;
    }

private:
    QFontMetrics m_metrics;
    // Advance of each code unit below 256, indexed by the code unit itself.
    int m_latin[256];
    // Advances of the other characters, filled lazily by width().
    std::unordered_map<char16_t, int> m_other;
};

} // namespace

// Row-wide single selection, no editing and no tree decoration, so the tree view reads as a plain
// list.
ListView::ListView(QWidget* parent) : QTreeView(parent), m_model(new ListModel(this)) {
    setModel(m_model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    header()->setSortIndicatorShown(false);
    // A column is as wide as the program makes it, however narrow (0 hides it, as a report
    // list allows); the style's minimum would widen every narrow column.
    header()->setMinimumSectionSize(0);
    // Every signal adds 1 to a section or row, so listeners only ever see 1-based numbers.
    connect(header(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit columnClicked(section + 1); });
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { emit itemClicked(i.row() + 1); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { emit itemDoubleClicked(i.row() + 1); });
    connect(m_model, &ListModel::checkToggled, this,
            [this](int row) { emit itemChecked(row + 1); });
}

// Appends first, because section n - 1 only exists afterwards. The new count is the new column's
// number: with two columns, the width goes to section 2 and the call returns 3.
int ListView::addColumn(const QString& text, int widthTwips, Qt::Alignment alignment) {
    // Inserted, not reset: the columns already there keep their widths.
    m_model->appendColumn({text, alignment, QString()});
    const int n = columnCount();
    setColumnWidth(n - 1, twipsToPixels(widthTwips));
    return n;
}

void ListView::clearColumns() {
    m_model->setColumns({});
}

int ListView::columnCount() const {
    return int(m_model->columns().size());
}

QString ListView::columnText(int column) const {
    return (column >= 1 && column <= columnCount()) ? m_model->columns()[column - 1].text
                                                    : QString();
}

// An out-of-range column is ignored. The text is edited in place, so headerChanged is what gets
// the header redrawn.
void ListView::setColumnText(int column, const QString& text) {
    if (column < 1 || column > columnCount()) return;
    m_model->columns()[column - 1].text = text;
    m_model->headerChanged();
}

QString ListView::columnTag(int column) const {
    return (column >= 1 && column <= columnCount()) ? m_model->columns()[column - 1].tag
                                                    : QString();
}

// Only stores the tag; no model notification follows.
void ListView::setColumnTag(int column, const QString& tag) {
    if (column >= 1 && column <= columnCount()) m_model->columns()[column - 1].tag = tag;
}

Qt::Alignment ListView::columnAlignment(int column) const {
    return (column >= 1 && column <= columnCount()) ? m_model->columns()[column - 1].alignment
                                                    : Qt::AlignLeft;
}

int ListView::columnWidthTwips(int column) const {
    return pixelsToTwips(columnWidth(column - 1));
}

void ListView::setColumnWidthTwips(int column, int widthTwips) {
    setColumnWidth(column - 1, twipsToPixels(widthTwips));
}

// The column is 0-based. The early return keeps the later max_element off an empty heap.
int ListView::contentsWidth(int column) const {
    const int rows = count();
    if (rows == 0) return -1; // as the view's own hint for an empty list
    ensurePolished();
    // Shaping every text is what made fitting cost more than listing: estimate each text from
    // its characters' advances, then measure only the widest few as the view itself would.
    AdvanceTable advances(font());
    int iconExtra = 0; // an item's icon stands in its first cell
    if (column == 0) {
        // Only the first column carries an icon: 4 pixels of gap plus the view's icon width, or
        // the style's small icon size when none is set.
        iconExtra = 4 + (iconSize().isValid()
                             ? iconSize().width()
                             : style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this));
    }
    // The widest few estimates, kept as a min-heap while every row is estimated once.
    constexpr size_t kMeasured = 32;
    std::vector<std::pair<int, int>> widest; // estimate, row
    widest.reserve(kMeasured + 1);
    const auto greater = [](const std::pair<int, int>& a, const std::pair<int, int>& b) {
        return a.first > b.first;
    };
    for (int r = 0; r < rows; ++r) {
        int e = advances.width(m_model->text(r, column));
        // A bold cell's estimate grows by a quarter, so 80 becomes 100.
        if (const auto* extra = m_model->cellExtra(r, column); extra && extra->bold) e += e / 4;
        if (iconExtra && !m_model->rows()[size_t(r)].icon.isNull()) e += iconExtra;
        // With `greater` as the comparator, front() is the smallest kept estimate. Once 32 are
        // held, an estimate that doesn't beat it can't be among the widest and is skipped without
        // touching the heap.
        if (widest.size() == kMeasured && e <= widest.front().first) continue;
        widest.emplace_back(e, r);
        std::push_heap(widest.begin(), widest.end(), greater);
        // After a push, 33 entries means one too many, so the smallest is popped off.
        if (widest.size() > kMeasured) {
            std::pop_heap(widest.begin(), widest.end(), greater);
            widest.pop_back();
        }
    }
    // Only texts close to the widest estimate can be the widest when measured.
    const int top = std::max_element(widest.begin(), widest.end())->first;
    // Keeps estimates within an eighth of the top, less one. Example: a top of 200 gives a floor
    // of 200 - 25 - 1 = 174.
    const int floor = top - top / 8 - 1;
    std::vector<int> candidates;
    for (const auto& [e, r] : widest) {
        if (e >= floor) candidates.push_back(r);
    }
    // Candidates are measured with the view's own item options and delegate, so the result matches
    // what is painted.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int width = -1;
    for (int r : candidates) {
        const QModelIndex index = m_model->index(r, column);
        width = std::max(width, itemDelegateForIndex(index)->sizeHint(option, index).width());
    }
    return width;
}

// Takes the wider of the contents and the header's hint, plus 8 pixels. An empty list gives -1
// contents, so the header decides.
void ListView::fitColumn(int column) {
    if (column < 1 || column > columnCount()) return;
    const int contents = contentsWidth(column - 1);
    const int head = header()->sectionSizeHint(column - 1);
    setColumnWidth(column - 1, std::max(contents, head) + 8);
}

// With no rows, contentsWidth gives -1, so the column becomes 7 pixels wide.
void ListView::fitColumnToContents(int column) {
    if (column < 1 || column > columnCount()) return;
    setColumnWidth(column - 1, contentsWidth(column - 1) + 8);
}

void ListView::fitColumns() {
    for (int c = 1; c <= columnCount(); ++c)
        fitColumn(c);
}

// The row is built from a view of the text. appendRow gets !m_bulk, so no per-row notice is sent
// while bulk loading. The new row goes at the end, so the count is its 1-based index.
int ListView::addItem(const QString& text) {
    ListModel::Row row;
    const QStringView cell(text);
    row.texts = ListModel::Texts(&cell, 1);
    m_model->appendRow(std::move(row), !m_bulk);
    return count();
}

int ListView::addRow(const QStringList& texts) {
    QVarLengthArray<QStringView, 16> cells;
    for (const QString& t : texts)
        cells.append(t);
    // An empty list still gets one empty cell, so every row has a column-1 text.
    if (cells.isEmpty()) cells.append(QStringView());
    ListModel::Row row;
    row.texts = ListModel::Texts(cells.constData(), cells.size());
    m_model->appendRow(std::move(row), !m_bulk);
    return count();
}

int ListView::count() const {
    return m_model->count();
}

// Removes rows only; the columns and their widths stay.
void ListView::clear() {
    m_model->clearRows();
}

void ListView::removeItem(int item) {
    if (valid(item)) m_model->removeRowAt(item - 1);
}

// Only the lower column bound is checked here; the model's text() handles columns past the end.
QString ListView::cellText(int item, int column) const {
    return valid(item) && column >= 1 ? m_model->text(item - 1, column - 1).toString() : QString();
}

QStringView ListView::cellView(int item, int column) const {
    return valid(item) && column >= 1 ? m_model->text(item - 1, column - 1) : QStringView();
}

void ListView::setCellText(int item, int column, const QString& text) {
    if (!valid(item) || column < 1) return;
    m_model->setText(item - 1, column - 1, text);
    // During bulk loading no cell notice is sent; the model's endBulk covers the refresh.
    if (!m_bulk) m_model->cellChanged(item - 1, column - 1);
}

QString ListView::itemTag(int item) const {
    return valid(item) ? m_model->rowTag(item - 1) : QString();
}

void ListView::setItemTag(int item, const QString& tag) {
    if (valid(item)) m_model->setRowTag(item - 1, tag);
}

QString ListView::cellTag(int item, int column) const {
    const auto* e = valid(item) && column >= 1 ? m_model->cellExtra(item - 1, column - 1) : nullptr;
    return e ? e->tag : QString();
}

void ListView::setCellTag(int item, int column, const QString& tag) {
    if (!valid(item) || column < 1) return;
    // Clearing a tag on a cell with no extra data returns early, so no extra record is created
    // just to hold a null. Color and bold clearing below follow the same rule.
    if (tag.isNull() && !m_model->cellExtra(item - 1, column - 1)) return;
    m_model->cellExtraFor(item - 1, column - 1).tag = tag;
}

QColor ListView::cellForeColor(int item, int column) const {
    const auto* e = valid(item) && column >= 1 ? m_model->cellExtra(item - 1, column - 1) : nullptr;
    return e ? e->fore : QColor();
}

void ListView::setCellForeColor(int item, int column, const QColor& color) {
    if (!valid(item) || column < 1) return;
    if (!color.isValid() && !m_model->cellExtra(item - 1, column - 1)) return;
    m_model->cellExtraFor(item - 1, column - 1).fore = color;
    if (!m_bulk) m_model->cellChanged(item - 1, column - 1);
}

// Covers at least column 1, even when no columns are defined.
void ListView::setRowForeColor(int item, const QColor& color) {
    for (int c = 1; c <= std::max(1, columnCount()); ++c)
        setCellForeColor(item, c, color);
}

void ListView::setCellBold(int item, int column, bool bold) {
    if (!valid(item) || column < 1) return;
    if (!bold && !m_model->cellExtra(item - 1, column - 1)) return;
    m_model->cellExtraFor(item - 1, column - 1).bold = bold;
    if (!m_bulk) m_model->cellChanged(item - 1, column - 1);
}

void ListView::setItemIcon(int item, const QIcon& icon) {
    if (valid(item)) {
        m_model->rows()[size_t(item - 1)].icon = icon;
        // The icon stands in the first cell, so column 0 is the one reported changed.
        if (!m_bulk) m_model->cellChanged(item - 1, 0);
    }
}

// Repaints the viewport so check boxes appear or vanish at once.
void ListView::setCheckboxes(bool on) {
    m_checkboxes = on;
    m_model->setCheckable(on);
    viewport()->update();
}

bool ListView::isChecked(int item) const {
    return valid(item) && m_model->rows()[size_t(item - 1)].checked;
}

void ListView::setChecked(int item, bool checked) {
    if (!valid(item)) return;
    m_model->rows()[size_t(item - 1)].checked = checked;
    if (!m_bulk) m_model->cellChanged(item - 1, 0);
}

bool ListView::isSelected(int item) const {
    return valid(item) && selectionModel()->isRowSelected(item - 1, QModelIndex());
}

// Rows makes the selection span the whole row. A selected row also becomes current with NoUpdate,
// which leaves the selection as it is and lets selectedItem report this row.
void ListView::setSelected(int item, bool selected) {
    if (!valid(item)) return;
    const QModelIndex i = m_model->index(item - 1, 0);
    selectionModel()->select(
        i, (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
               QItemSelectionModel::Rows);
    if (selected) selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
}

// Prefers the current row when it is selected; otherwise falls back to the first of selectedRows.
// Returns 0 when nothing is selected.
int ListView::selectedItem() const {
    const QModelIndex cur = selectionModel()->currentIndex();
    if (cur.isValid() && selectionModel()->isRowSelected(cur.row(), QModelIndex()))
        return cur.row() + 1;
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? 0 : rows.first().row() + 1;
}

QList<int> ListView::selectedItems() const {
    QList<int> out;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        out.append(i.row() + 1);
    // Sorted so callers get ascending item numbers whatever order the rows were selected in.
    std::sort(out.begin(), out.end());
    return out;
}

void ListView::selectAll() {
    // In single selection mode the call does nothing.
    if (selectionMode() == QAbstractItemView::SingleSelection) return;
    QTreeView::selectAll();
}

void ListView::setMultiSelect(bool on) {
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                        : QAbstractItemView::SingleSelection);
}

bool ListView::isMultiSelect() const {
    return selectionMode() == QAbstractItemView::ExtendedSelection ||
           selectionMode() == QAbstractItemView::MultiSelection;
}

void ListView::setSorted(bool sorted) {
    m_sorted = sorted;
    // Turning sorting off leaves the rows in their present order.
    if (sorted) sortByText();
}

void ListView::sortByText() {
    // Folding each text once and comparing the folded texts orders them as a comparison
    // without regard to case does, at a fraction of the cost on big lists. A text is placed
    // by what it shows: a mark before it would put it after every letter.
    const int rows = count();
    // Keys come from the 0-based m_sortKey column. They are already case-folded, so comparing them
    // with regard to case is enough.
    QVector<QString> keys(rows);
    for (int r = 0; r < rows; ++r)
        keys[r] = shownText(m_model->text(r, m_sortKey)).toString().toCaseFolded();
    sortByKeys(keys, Qt::CaseSensitive);
}

void ListView::sortByKeys(const QVector<QString>& keys, Qt::CaseSensitivity cs) {
    // A key count that doesn't match the rows leaves the list untouched.
    if (keys.size() != count()) return;
    QVector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    const bool desc = m_sortOrder == Qt::DescendingOrder;
    // Sorts row indices, not rows. Descending flips the test but not ties, so equal keys keep
    // their order either way. Example: keys b, a, b ascending give the order 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = QString::compare(keys[a], keys[b], cs);
        return desc ? c > 0 : c < 0;
    });
    reorder(order);
}

void ListView::reorder(const QVector<int>& order) {
    // The order must name every row; a shorter or longer one is ignored.
    if (order.size() != count()) return;
    m_model->reorder(order);
}

void ListView::setSortMark(int column, Qt::SortOrder order) {
    // A column below 1 hides the indicator and points it at no section, so sortMarkColumn reports
    // 0.
    if (column < 1) {
        header()->setSortIndicatorShown(false);
        header()->setSortIndicator(-1, order);
        return;
    }
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(column - 1, order);
}

int ListView::sortMarkColumn() const {
    return header()->isSortIndicatorShown() ? header()->sortIndicatorSection() + 1 : 0;
}

void ListView::beginUpdate() {
    // Calls aren't counted: a second beginUpdate does nothing, and the first endUpdate ends bulk
    // mode.
    if (m_bulk) return;
    m_bulk = true;
    m_model->beginBulk();
}

void ListView::endUpdate() {
    if (!m_bulk) return;
    m_bulk = false;
    m_model->endBulk();
}

void ListView::setStripes(const QColor& even, const QColor& odd) {
    m_model->setStripes(even, odd);
}

// A right press over an unselected row replaces the selection with that row. Over a selected row
// the selection is kept as it is. The press then goes out as a global position and never reaches
// the base class.
void ListView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        const QModelIndex i = indexAt(event->position().toPoint());
        if (i.isValid() && !isSelected(i.row() + 1)) {
            selectionModel()->clearSelection();
            setSelected(i.row() + 1, true);
        }
        emit rightButtonPressed(event->globalPosition().toPoint());
        return;
    }
    QTreeView::mousePressEvent(event);
}

} // namespace ui
