#pragma once

#include "ui/ListView.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace lists {

// Attached to one report list view, gives it typed sorting on a header click (text, number,
// currency, date; the order flips at every click), a sort mark, Ctrl+A on a multi-select
// list, column fitting, a striped background, and the ListViewClicked notification.
// The rows are ordered by sort keys computed aside from the texts the cells show (ui::shownText):
// cell texts and tags are never touched.
class clsListviewExtended final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(clsListviewExtended)
public:
    enum ColumnType { TypeText = 0, TypeNumber = 1, TypeCurrency = 2, TypeDate = 3 };

    explicit clsListviewExtended(QObject* parent = nullptr);
    ~clsListviewExtended() override;

    // Binds the list (its header clicks, Ctrl+A and mouse releases reach this object) and adds
    // the hidden helper objects "PicBackgroundOf<n><list name>" and
    // "ImageListForColumnsHeaderOf<n><list name>" to the list's window, n counting the attaches.
    void AttachControl(ui::ListView* list);
    ui::ListView* attachedList() const { return m_ListView; }

    // Mode 0 fits every column to its contents, mode 1 to the wider of contents and header;
    // any other mode, or no list bound, does nothing.
    void AjusterLargeurDesColonnes(int mode);

    // Alternating row background, colours in &HBBGGRR (first colour on the first row).
    void DessinerArrièrePlanFaçonListing(quint32 firstColor, quint32 secondColor);

    // Typed sort on a 1-based column; runs on every header click of the bound list.
    void m_ListView_ColumnClick(int column);

    // x and y receive the view's scroll origin in pixels; always false. Throws PlatformError 91
    // when no list is bound.
    bool GetOrigin(int& x, int& y) const;

    // Selects every item; true when the list took it (a multi-select list with items).
    // Throws PlatformError 91 when no list is bound.
    bool SelectAll();

    // Type of a 1-based column: its header tag ("DATE"/"DAT", "NUMERIC"/"NUM"/"NUMBER",
    // "CURRENCY"/"CURENCY"/"CUR", any case; another word is text), else guessed from the first
    // non-empty cell in the current order (date, trailing "€", number, text).
    int DetectColumnType(int column) const;

    // The key a cell text sorts by in a column of the given type: the text itself for text;
    // for numbers thirty integer digits "." thirty decimals, for currency thirty digits "."
    // two decimals (after dropping the last character, the currency sign), negatives as "&"
    // and the complemented digits; for dates "yyyyMMddHHmmss"; empty when the text is not of
    // the type.
    static QString SortKey(const QString& text, int type);
    // Each digit d becomes 9 - d and "-" a blank; other characters stay.
    static QString ComplementDigits(const QString& text);

    // Number of attaches so far (names the helper objects).
    int attachCount() const { return m_attachCount; }

signals:
    // A mouse button released over an item: 1-based item and column, and whether the point was
    // on the item's icon.
    void ListViewClicked(int item, int column, bool onIcon);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool SetSortArrow(int columnIndex);
    static void sortTyped(ui::ListView* list, int column, int type);
    void detach();

    QPointer<ui::ListView> m_ListView;
    int m_attachCount = 0;
    QPointer<QWidget> m_background;
    QPointer<QObject> m_headerImages;
};

} // namespace lists
