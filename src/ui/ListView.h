#pragma once

#include "ui/ListModel.h"

#include <QStringList>
#include <QTreeView>

namespace ui {

// Report list view with VB semantics: items and columns counted from 1; column 1 is the
// item's text, column j+1 its sub-item j. Sort key (0-based column) and order as VB keeps them.
class ListView final : public QTreeView {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);

    ListModel* listModel() const { return m_model; }

    // Columns
    int addColumn(const QString& text, int widthTwips = 1440,
                  Qt::Alignment alignment = Qt::AlignLeft);
    void clearColumns();
    int columnCount() const;
    QString columnText(int column) const;
    void setColumnText(int column, const QString& text);
    QString columnTag(int column) const;
    void setColumnTag(int column, const QString& tag);
    Qt::Alignment columnAlignment(int column) const;
    int columnWidthTwips(int column) const;
    void setColumnWidthTwips(int column, int widthTwips);
    // Fitting measures, as the view would, the texts whose characters' advances make them the
    // widest few of the column: every row counts, and no text is shaped for nothing.
    void fitColumn(int column); // header and contents
    void fitColumns();
    void fitColumnToContents(int column); // contents only, header ignored

    // Items
    int addItem(const QString& text); // returns the new item's index
    // Adds an item whose cells are the texts given (column 1 first); returns its index.
    // Inside beginUpdate()/endUpdate() this is the cheap way to load many rows.
    int addRow(const QStringList& texts);
    int count() const;
    void clear(); // items only
    void removeItem(int item);
    QString text(int item) const { return cellText(item, 1); }
    QString cellText(int item, int column) const;
    // The cell's text without a copy; valid until the item changes.
    QStringView cellView(int item, int column) const;
    void setCellText(int item, int column, const QString& text);
    QString subItem(int item, int sub) const { return cellText(item, sub + 1); }
    void setSubItem(int item, int sub, const QString& text) { setCellText(item, sub + 1, text); }
    QString itemTag(int item) const;
    void setItemTag(int item, const QString& tag);
    QString cellTag(int item, int column) const;
    void setCellTag(int item, int column, const QString& tag);
    QColor cellForeColor(int item, int column) const;
    void setCellForeColor(int item, int column, const QColor& color);
    void setRowForeColor(int item, const QColor& color);
    void setCellBold(int item, int column, bool bold);
    void setItemIcon(int item, const QIcon& icon);

    // Checks and selection
    void setCheckboxes(bool on);
    bool checkboxes() const { return m_checkboxes; }
    bool isChecked(int item) const;
    void setChecked(int item, bool checked);
    bool isSelected(int item) const;
    void setSelected(int item, bool selected);
    int selectedItem() const; // current item (VB SelectedItem), 0 when none
    QList<int> selectedItems() const;
    void selectAll() override;
    void setMultiSelect(bool on);
    bool isMultiSelect() const;

    // Sorting
    int sortKey() const { return m_sortKey; }
    void setSortKey(int key) { m_sortKey = key; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    void setSortOrder(Qt::SortOrder order) { m_sortOrder = order; }
    bool isSorted() const { return m_sorted; }
    void setSorted(bool sorted); // sorting on sorts the items by text now
    void sortByText();           // stable, without regard to case, by the texts shown
    // Orders the rows as sortByText would if row i's text in the sort column were keys[i]
    // (typed sorts); in the current sort order, stable. Cells are not changed. Keys that only
    // hold digits and signs may be compared with regard to case: it is quicker.
    void sortByKeys(const QVector<QString>& keys, Qt::CaseSensitivity cs = Qt::CaseInsensitive);
    // The sorted switch without re-sorting by text (after a typed sort).
    void setSortedFlag(bool sorted) { m_sorted = sorted; }
    void reorder(const QVector<int>& order); // 0-based rows: new row i is old row order[i]
    void setSortMark(int column, Qt::SortOrder order); // 0 clears
    int sortMarkColumn() const;

    // Bulk loading: one reset instead of a signal per row.
    void beginUpdate();
    void endUpdate();

    void setStripes(const QColor& even, const QColor& odd);

signals:
    void columnClicked(int column);
    void itemClicked(int item);
    void itemDoubleClicked(int item);
    void itemChecked(int item);
    // Right button pressed over the list (popup menus), global position.
    void rightButtonPressed(const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool valid(int item) const { return item >= 1 && item <= m_model->count(); }
    int contentsWidth(int column) const; // 0-based; -1 without rows
    ListModel* m_model;
    bool m_checkboxes = false;
    bool m_sorted = false;
    bool m_bulk = false;
    int m_sortKey = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

} // namespace ui
