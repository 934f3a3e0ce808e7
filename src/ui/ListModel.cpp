#include "ui/ListModel.h"

#include <QFont>

namespace ui {

ListModel::ListModel(QObject* parent) : QAbstractTableModel(parent) {}

int ListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows[index.row()];
    const int c = index.column();
    const Cell* cell = c < row.cells.size() ? &row.cells[c] : nullptr;
    switch (role) {
    case Qt::DisplayRole:
        return cell ? cell->text : QString();
    case Qt::ForegroundRole:
        if (cell && cell->fore.isValid())
            return cell->fore;
        return {};
    case Qt::FontRole:
        if (cell && cell->bold) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::BackgroundRole:
        if (m_stripes)
            return (index.row() % 2 == 0) ? m_even : m_odd;
        return {};
    case Qt::TextAlignmentRole:
        if (c < m_columns.size())
            return int(m_columns[c].alignment | Qt::AlignVCenter);
        return {};
    case Qt::CheckStateRole:
        if (m_checkable && c == 0)
            return row.checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::DecorationRole:
        if (c == 0 && !row.icon.isNull())
            return row.icon;
        return {};
    default:
        return {};
    }
}

bool ListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role == Qt::CheckStateRole && m_checkable && index.column() == 0 &&
        index.row() < m_rows.size()) {
        m_rows[index.row()].checked = value.toInt() == Qt::Checked;
        emit dataChanged(index, index, {Qt::CheckStateRole});
        emit checkToggled(index.row());
        return true;
    }
    return false;
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[section].text;
    if (role == Qt::TextAlignmentRole)
        return int(m_columns[section].alignment | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_checkable && index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

void ListModel::setStripes(const QColor& even, const QColor& odd) {
    m_stripes = true;
    m_even = even;
    m_odd = odd;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, int(m_columns.size()) - 1),
                         {Qt::BackgroundRole});
}

void ListModel::clearStripes() { m_stripes = false; }

void ListModel::appendRow(Row row, bool notify) {
    if (notify)
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size()));
    m_rows.append(std::move(row));
    if (notify)
        endInsertRows();
}

void ListModel::removeRowAt(int row) {
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

void ListModel::clearRows() {
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void ListModel::setColumns(QVector<Column> columns) {
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

void ListModel::cellChanged(int row, int column) {
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i);
}

void ListModel::headerChanged() {
    if (!m_columns.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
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
    QVector<Row> next;
    next.reserve(order.size());
    for (int old : order)
        next.append(std::move(m_rows[old]));
    m_rows = std::move(next);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace ui
