#include "ui/ListModel.h"

#include <QFont>
#include <QVarLengthArray>

#include <cstdlib>
#include <cstring>
#include <new>

namespace ui {

namespace {

// Block layout: [count][end of cell 0] ... [end of cell count-1][UTF-16 texts].
quint32* allocateBlock(int count, qsizetype chars) {
    const size_t bytes = sizeof(quint32) * (size_t(count) + 1) + sizeof(char16_t) * size_t(chars);
    auto* d = static_cast<quint32*>(std::malloc(bytes));
    if (!d) throw std::bad_alloc();
    d[0] = quint32(count);
    return d;
}

size_t blockBytes(const quint32* d) {
    const quint32 count = d[0];
    const quint32 chars = count ? d[count] : 0;
    return sizeof(quint32) * (size_t(count) + 1) + sizeof(char16_t) * chars;
}

char16_t* charsOf(quint32* d) {
    return reinterpret_cast<char16_t*>(d + 1 + d[0]);
}

} // namespace

ListModel::Texts::Texts(const QStringView* texts, qsizetype count) {
    if (count <= 0) return;
    qsizetype total = 0;
    for (qsizetype i = 0; i < count; ++i)
        total += texts[i].size();
    m_d = allocateBlock(int(count), total);
    char16_t* out = charsOf(m_d);
    quint32 end = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype n = texts[i].size();
        if (n) std::memcpy(out + end, texts[i].utf16(), sizeof(char16_t) * size_t(n));
        end += quint32(n);
        m_d[1 + i] = end;
    }
}

ListModel::Texts::Texts(const Texts& other) {
    if (!other.m_d) return;
    const size_t bytes = blockBytes(other.m_d);
    m_d = static_cast<quint32*>(std::malloc(bytes));
    if (!m_d) throw std::bad_alloc();
    std::memcpy(m_d, other.m_d, bytes);
}

ListModel::Texts& ListModel::Texts::operator=(const Texts& other) {
    if (this != &other) {
        Texts copy(other);
        std::swap(m_d, copy.m_d);
    }
    return *this;
}

ListModel::Texts& ListModel::Texts::operator=(Texts&& other) noexcept {
    std::swap(m_d, other.m_d);
    return *this;
}

ListModel::Texts::~Texts() {
    std::free(m_d);
}

QStringView ListModel::Texts::at(int i) const {
    if (!m_d || i < 0 || quint32(i) >= m_d[0]) return {};
    const quint32 begin = i == 0 ? 0 : m_d[i];
    return QStringView(charsOf(m_d) + begin, qsizetype(m_d[1 + i] - begin));
}

void ListModel::Texts::set(int i, QStringView text) {
    if (i < 0) return;
    const int count = size();
    const int next = std::max(count, i + 1);
    QVarLengthArray<QStringView, 16> cells(next);
    for (int c = 0; c < next; ++c)
        cells[c] = c == i ? text : at(c);
    Texts replaced(cells.constData(), next); // built before the old block goes
    std::swap(m_d, replaced.m_d);
}

ListModel::ListModel(QObject* parent) : QAbstractTableModel(parent) {}

ListModel::~ListModel() = default;

int ListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

int ListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QStringView ListModel::text(int row, int column) const {
    return row >= 0 && row < count() ? m_rows[size_t(row)].texts.at(column) : QStringView();
}

void ListModel::setText(int row, int column, QStringView text) {
    if (row >= 0 && row < count() && column >= 0) m_rows[size_t(row)].texts.set(column, text);
}

const ListModel::CellExtra* ListModel::cellExtra(int row, int column) const {
    if (row < 0 || row >= count() || column < 0) return nullptr;
    const Extras* extras = m_rows[size_t(row)].extras.get();
    return extras && size_t(column) < extras->cells.size() ? &extras->cells[size_t(column)]
                                                           : nullptr;
}

ListModel::CellExtra& ListModel::cellExtraFor(int row, int column) {
    auto& extras = m_rows[size_t(row)].extras;
    if (!extras) extras = std::make_unique<Extras>();
    if (extras->cells.size() <= size_t(column)) extras->cells.resize(size_t(column) + 1);
    return extras->cells[size_t(column)];
}

QString ListModel::rowTag(int row) const {
    if (row < 0 || row >= count()) return {};
    const Extras* extras = m_rows[size_t(row)].extras.get();
    return extras ? extras->tag : QString();
}

void ListModel::setRowTag(int row, const QString& tag) {
    if (row < 0 || row >= count()) return;
    auto& extras = m_rows[size_t(row)].extras;
    if (!extras) {
        if (tag.isNull()) return;
        extras = std::make_unique<Extras>();
    }
    extras->tag = tag;
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) return {};
    const Row& row = m_rows[size_t(index.row())];
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return row.texts.at(c).toString();
    case Qt::ForegroundRole:
        if (const CellExtra* e = cellExtra(index.row(), c); e && e->fore.isValid()) return e->fore;
        return {};
    case Qt::FontRole:
        if (const CellExtra* e = cellExtra(index.row(), c); e && e->bold) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::BackgroundRole:
        if (m_stripes) return (index.row() % 2 == 0) ? m_even : m_odd;
        return {};
    case Qt::TextAlignmentRole:
        if (c < m_columns.size()) return int(m_columns[c].alignment | Qt::AlignVCenter);
        return {};
    case Qt::CheckStateRole:
        if (m_checkable && c == 0) return row.checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::DecorationRole:
        if (c == 0 && !row.icon.isNull()) return row.icon;
        return {};
    default:
        return {};
    }
}

bool ListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role == Qt::CheckStateRole && m_checkable && index.column() == 0 && index.row() < count()) {
        m_rows[size_t(index.row())].checked = value.toInt() == Qt::Checked;
        emit dataChanged(index, index, {Qt::CheckStateRole});
        emit checkToggled(index.row());
        return true;
    }
    return false;
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section >= m_columns.size()) return {};
    if (role == Qt::DisplayRole) return m_columns[section].text;
    if (role == Qt::TextAlignmentRole) return int(m_columns[section].alignment | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_checkable && index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

void ListModel::setStripes(const QColor& even, const QColor& odd) {
    m_stripes = true;
    m_even = even;
    m_odd = odd;
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(count() - 1, int(m_columns.size()) - 1),
                         {Qt::BackgroundRole});
}

void ListModel::clearStripes() {
    m_stripes = false;
}

void ListModel::appendRow(Row row, bool notify) {
    if (notify) beginInsertRows({}, count(), count());
    m_rows.push_back(std::move(row));
    if (notify) endInsertRows();
}

void ListModel::replaceRows(std::vector<Row> rows) {
    beginResetModel();
    // A list read in one go holds no growth reserve for long.
    if (rows.capacity() > rows.size() + rows.size() / 8) rows.shrink_to_fit();
    m_rows = std::move(rows);
    endResetModel();
}

void ListModel::removeRowAt(int row) {
    if (row < 0 || row >= count()) return;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void ListModel::clearRows() {
    beginResetModel();
    std::vector<Row>().swap(m_rows); // gives the memory back, not only the rows
    endResetModel();
}

void ListModel::setColumns(QVector<Column> columns) {
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

void ListModel::appendColumn(Column column) {
    const int at = int(m_columns.size());
    beginInsertColumns({}, at, at);
    m_columns.append(std::move(column));
    endInsertColumns();
}

void ListModel::cellChanged(int row, int column) {
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i);
}

void ListModel::headerChanged() {
    if (!m_columns.isEmpty()) emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

void ListModel::reorder(const QVector<int>& order) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QVector<int> newPos(order.size());
    for (int i = 0; i < order.size(); ++i)
        newPos[order[i]] = i;
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before)
        after.append(index(newPos[i.row()], i.column()));
    changePersistentIndexList(before, after);
    std::vector<Row> next;
    next.reserve(m_rows.size());
    for (int old : order)
        next.push_back(std::move(m_rows[size_t(old)]));
    m_rows = std::move(next);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace ui
