#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>
#include <QVector>

namespace ui {

// Rows of a report list view: cells with text, tag, colour and weight; items with tag,
// check state and icon. Columns hold the header text, alignment and tag.
class ListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Cell {
        QString text;
        QString tag;
        QColor fore;
        bool bold = false;
    };
    struct Row {
        QVector<Cell> cells;
        QString tag;
        bool checked = false;
        QIcon icon;
    };
    struct Column {
        QString text;
        Qt::Alignment alignment = Qt::AlignLeft;
        QString tag;
    };

    explicit ListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    QVector<Column>& columns() { return m_columns; }
    QVector<Row>& rows() { return m_rows; }
    const QVector<Row>& rows() const { return m_rows; }

    void setCheckable(bool on) { m_checkable = on; }
    void setStripes(const QColor& even, const QColor& odd);
    void clearStripes();

    // Bulk changes: callers bracket them and the views reset once.
    void beginBulk() { beginResetModel(); }
    void endBulk() { endResetModel(); }
    void appendRow(Row row, bool notify);
    void removeRowAt(int row);
    void clearRows();
    void setColumns(QVector<Column> columns);
    void cellChanged(int row, int column);
    void headerChanged();
    void reorder(const QVector<int>& order); // new position i holds old row order[i]

signals:
    void checkToggled(int row);

private:
    QVector<Column> m_columns;
    QVector<Row> m_rows;
    bool m_checkable = false;
    bool m_stripes = false;
    QColor m_even, m_odd;
};

} // namespace ui
