#include "ui/ListView.h"

#include "ui/Twips.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <algorithm>
#include <numeric>

namespace ui {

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
    connect(header(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit columnClicked(section + 1); });
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { emit itemClicked(i.row() + 1); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { emit itemDoubleClicked(i.row() + 1); });
    connect(m_model, &ListModel::checkToggled, this, [this](int row) { emit itemChecked(row + 1); });
}

int ListView::addColumn(const QString& text, int widthTwips, Qt::Alignment alignment) {
    auto cols = m_model->columns();
    cols.append({text, alignment, QString()});
    m_model->setColumns(cols);
    const int n = int(cols.size());
    setColumnWidth(n - 1, twipsToPixels(widthTwips));
    return n;
}

void ListView::clearColumns() { m_model->setColumns({}); }

int ListView::columnCount() const { return int(m_model->columns().size()); }

QString ListView::columnText(int column) const {
    return (column >= 1 && column <= columnCount()) ? m_model->columns()[column - 1].text : QString();
}

void ListView::setColumnText(int column, const QString& text) {
    if (column < 1 || column > columnCount())
        return;
    m_model->columns()[column - 1].text = text;
    m_model->headerChanged();
}

QString ListView::columnTag(int column) const {
    return (column >= 1 && column <= columnCount()) ? m_model->columns()[column - 1].tag : QString();
}

void ListView::setColumnTag(int column, const QString& tag) {
    if (column >= 1 && column <= columnCount())
        m_model->columns()[column - 1].tag = tag;
}

Qt::Alignment ListView::columnAlignment(int column) const {
    return (column >= 1 && column <= columnCount()) ? m_model->columns()[column - 1].alignment
                                                    : Qt::AlignLeft;
}

int ListView::columnWidthTwips(int column) const { return pixelsToTwips(columnWidth(column - 1)); }

void ListView::setColumnWidthTwips(int column, int widthTwips) {
    setColumnWidth(column - 1, twipsToPixels(widthTwips));
}

void ListView::fitColumn(int column) {
    if (column < 1 || column > columnCount())
        return;
    const int contents = sizeHintForColumn(column - 1);
    const int head = header()->sectionSizeHint(column - 1);
    setColumnWidth(column - 1, std::max(contents, head) + 8);
}

void ListView::fitColumnToContents(int column) {
    if (column < 1 || column > columnCount())
        return;
    setColumnWidth(column - 1, sizeHintForColumn(column - 1) + 8);
}

void ListView::fitColumns() {
    for (int c = 1; c <= columnCount(); ++c)
        fitColumn(c);
}

int ListView::addItem(const QString& text) {
    ListModel::Row row;
    row.cells.resize(std::max(1, columnCount()));
    row.cells[0].text = text;
    m_model->appendRow(std::move(row), !m_bulk);
    return int(m_model->rows().size());
}

int ListView::addRow(const QStringList& texts) {
    ListModel::Row row;
    row.cells.resize(std::max<qsizetype>({qsizetype(1), qsizetype(columnCount()), texts.size()}));
    for (qsizetype i = 0; i < texts.size(); ++i)
        row.cells[i].text = texts[i];
    m_model->appendRow(std::move(row), !m_bulk);
    return int(m_model->rows().size());
}

int ListView::count() const { return int(m_model->rows().size()); }

void ListView::clear() { m_model->clearRows(); }

void ListView::removeItem(int item) {
    if (valid(item))
        m_model->removeRowAt(item - 1);
}

ListModel::Cell* ListView::cell(int item, int column) {
    if (!valid(item) || column < 1)
        return nullptr;
    auto& cells = m_model->rows()[item - 1].cells;
    if (cells.size() < column)
        cells.resize(column);
    return &cells[column - 1];
}

const ListModel::Cell* ListView::cell(int item, int column) const {
    if (!valid(item) || column < 1)
        return nullptr;
    const auto& cells = m_model->rows()[item - 1].cells;
    return column <= cells.size() ? &cells[column - 1] : nullptr;
}

QString ListView::cellText(int item, int column) const {
    const auto* c = cell(item, column);
    return c ? c->text : QString();
}

void ListView::setCellText(int item, int column, const QString& text) {
    if (auto* c = cell(item, column)) {
        c->text = text;
        if (!m_bulk)
            m_model->cellChanged(item - 1, column - 1);
    }
}

QString ListView::itemTag(int item) const {
    return valid(item) ? m_model->rows()[item - 1].tag : QString();
}

void ListView::setItemTag(int item, const QString& tag) {
    if (valid(item))
        m_model->rows()[item - 1].tag = tag;
}

QString ListView::cellTag(int item, int column) const {
    const auto* c = cell(item, column);
    return c ? c->tag : QString();
}

void ListView::setCellTag(int item, int column, const QString& tag) {
    if (auto* c = cell(item, column))
        c->tag = tag;
}

QColor ListView::cellForeColor(int item, int column) const {
    const auto* c = cell(item, column);
    return c ? c->fore : QColor();
}

void ListView::setCellForeColor(int item, int column, const QColor& color) {
    if (auto* c = cell(item, column)) {
        c->fore = color;
        if (!m_bulk)
            m_model->cellChanged(item - 1, column - 1);
    }
}

void ListView::setRowForeColor(int item, const QColor& color) {
    for (int c = 1; c <= std::max(1, columnCount()); ++c)
        setCellForeColor(item, c, color);
}

void ListView::setCellBold(int item, int column, bool bold) {
    if (auto* c = cell(item, column)) {
        c->bold = bold;
        if (!m_bulk)
            m_model->cellChanged(item - 1, column - 1);
    }
}

void ListView::setItemIcon(int item, const QIcon& icon) {
    if (valid(item)) {
        m_model->rows()[item - 1].icon = icon;
        if (!m_bulk)
            m_model->cellChanged(item - 1, 0);
    }
}

void ListView::setCheckboxes(bool on) {
    m_checkboxes = on;
    m_model->setCheckable(on);
    viewport()->update();
}

bool ListView::isChecked(int item) const { return valid(item) && m_model->rows()[item - 1].checked; }

void ListView::setChecked(int item, bool checked) {
    if (!valid(item))
        return;
    m_model->rows()[item - 1].checked = checked;
    if (!m_bulk)
        m_model->cellChanged(item - 1, 0);
}

bool ListView::isSelected(int item) const {
    return valid(item) && selectionModel()->isRowSelected(item - 1, QModelIndex());
}

void ListView::setSelected(int item, bool selected) {
    if (!valid(item))
        return;
    const QModelIndex i = m_model->index(item - 1, 0);
    selectionModel()->select(i, (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                    QItemSelectionModel::Rows);
    if (selected)
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
}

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
    std::sort(out.begin(), out.end());
    return out;
}

void ListView::selectAll() {
    if (selectionMode() == QAbstractItemView::SingleSelection)
        return;
    QTreeView::selectAll();
}

void ListView::setMultiSelect(bool on) {
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool ListView::isMultiSelect() const {
    return selectionMode() == QAbstractItemView::ExtendedSelection ||
           selectionMode() == QAbstractItemView::MultiSelection;
}

void ListView::setSorted(bool sorted) {
    m_sorted = sorted;
    if (sorted)
        sortByText();
}

void ListView::sortByText() {
    // Folding each text once and comparing the folded texts orders them as a comparison
    // without regard to case does, at a fraction of the cost on big lists.
    const auto& rows = m_model->rows();
    const int key = m_sortKey;
    QVector<QString> keys(rows.size());
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (key >= 0 && key < rows[r].cells.size())
            keys[r] = rows[r].cells[key].text.toCaseFolded();
    }
    sortByKeys(keys, Qt::CaseSensitive);
}

void ListView::sortByKeys(const QVector<QString>& keys, Qt::CaseSensitivity cs) {
    if (keys.size() != m_model->rows().size())
        return;
    QVector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    const bool desc = m_sortOrder == Qt::DescendingOrder;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = QString::compare(keys[a], keys[b], cs);
        return desc ? c > 0 : c < 0;
    });
    reorder(order);
}

void ListView::reorder(const QVector<int>& order) {
    if (order.size() != m_model->rows().size())
        return;
    m_model->reorder(order);
}

void ListView::setSortMark(int column, Qt::SortOrder order) {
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
    if (m_bulk)
        return;
    m_bulk = true;
    m_model->beginBulk();
}

void ListView::endUpdate() {
    if (!m_bulk)
        return;
    m_bulk = false;
    m_model->endBulk();
}

void ListView::setStripes(const QColor& even, const QColor& odd) { m_model->setStripes(even, odd); }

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
