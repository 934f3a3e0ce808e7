#include "lists/clsListviewExtended.h"

#include "platform/files/PlatformError.h"
#include "ui/Form.h"
#include "ui/ListView.h"
#include "ui/Twips.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

namespace lists {

namespace {

constexpr int kKeyDigits = 30;

PlatformError noList() {
    return PlatformError(91, QStringLiteral("Object variable or With block variable not set"));
}

// A number in the system's format: optional sign, digits with "," grouping, "." decimals,
// an optional exponent; blanks around it. Parsed by hand: it runs once per cell of a sort.
bool parseNumber(const QString& text, double& value) {
    QStringView t = QStringView(text).trimmed();
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    bool digits = false;
    if (i < n && t[i].isDigit()) {
        while (i < n && (t[i].isDigit() || t[i] == u','))
            ++i;
        digits = true;
    }
    if (i < n && t[i] == u'.') {
        ++i;
        while (i < n && t[i].isDigit()) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        if (i >= n || !t[i].isDigit())
            return false;
        while (i < n && t[i].isDigit())
            ++i;
    }
    if (i != n)
        return false;
    QString plain = t.toString();
    plain.remove(QLatin1Char(','));
    bool ok = false;
    value = QLocale::c().toDouble(plain, &ok);
    return ok;
}

// Reads a run of 1 to maxDigits digits at i.
bool readNumber(QStringView t, qsizetype& i, int maxDigits, int& value) {
    const qsizetype start = i;
    value = 0;
    while (i < t.size() && t[i].isDigit() && i - start < maxDigits)
        value = value * 10 + t[i++].digitValue();
    return i > start;
}

// "H:mm:ss" at i.
bool readTime(QStringView t, qsizetype& i, QTime& time) {
    int h = 0, m = 0, s = 0;
    if (!readNumber(t, i, 2, h) || i >= t.size() || t[i] != u':')
        return false;
    const qsizetype minutes = ++i;
    if (!readNumber(t, i, 2, m) || i - minutes != 2 || i >= t.size() || t[i] != u':')
        return false;
    const qsizetype seconds = ++i;
    if (!readNumber(t, i, 2, s) || i - seconds != 2)
        return false;
    time = QTime(h, m, s);
    return time.isValid();
}

// A date, date-time or time in the system's format ("M/d/yyyy", "M/d/yyyy HH:mm:ss",
// "HH:mm:ss"); a time alone falls on the day VB gives it, 12/30/1899.
bool parseDate(const QString& text, QDateTime& value) {
    const QStringView t = QStringView(text).trimmed();
    if (t.isEmpty())
        return false;
    qsizetype i = 0;
    QTime time(0, 0, 0);
    if (t.indexOf(u'/') < 0) {
        if (!readTime(t, i, time) || i != t.size())
            return false;
        value = QDateTime(QDate(1899, 12, 30), time);
        return true;
    }
    int month = 0, day = 0, year = 0;
    if (!readNumber(t, i, 2, month) || i >= t.size() || t[i++] != u'/' || !readNumber(t, i, 2, day) ||
        i >= t.size() || t[i++] != u'/' || !readNumber(t, i, 4, year))
        return false;
    if (i < t.size()) {
        if (t[i] != u' ')
            return false;
        while (i < t.size() && t[i] == u' ')
            ++i;
        if (!readTime(t, i, time) || i != t.size())
            return false;
    }
    const QDate date(year, month, day);
    if (!date.isValid())
        return false;
    value = QDateTime(date, time);
    return true;
}

// v >= 0 written with thirty integer digits and the given decimals. Like VB's Format, a
// Double carries 15 significant digits; the places beyond are zeros.
QString fixedKey(double v, int decimals) {
    QString intPart, fracPart;
    if (decimals <= 2) {
        const QString s = QString::number(v, 'f', decimals);
        const qsizetype dot = s.indexOf(QLatin1Char('.'));
        intPart = dot < 0 ? s : s.left(dot);
        fracPart = dot < 0 ? QString() : s.mid(dot + 1);
    } else if (v == 0) {
        intPart = QStringLiteral("0");
    } else {
        const QString e = QString::number(v, 'e', 14); // d.dddddddddddddde+XX
        const qsizetype ePos = e.indexOf(QLatin1Char('e'));
        const QString digits = e.left(1) + e.mid(2, ePos - 2);
        const int point = e.mid(ePos + 1).toInt() + 1; // digits before the decimal point
        if (point <= 0) {
            intPart = QStringLiteral("0");
            fracPart = QString(-point, QLatin1Char('0')) + digits;
        } else if (point >= digits.size()) {
            intPart = digits + QString(point - digits.size(), QLatin1Char('0'));
        } else {
            intPart = digits.left(point);
            fracPart = digits.mid(point);
        }
    }
    if (intPart.size() < kKeyDigits)
        intPart.prepend(QString(kKeyDigits - intPart.size(), QLatin1Char('0')));
    fracPart = fracPart.left(decimals);
    if (fracPart.size() < decimals)
        fracPart.append(QString(decimals - fracPart.size(), QLatin1Char('0')));
    return intPart + QLatin1Char('.') + fracPart;
}

int typeOfTag(const QString& tag) {
    const QString t = tag.toUpper();
    if (t == QLatin1String("DATE") || t == QLatin1String("DAT"))
        return clsListviewExtended::TypeDate;
    if (t == QLatin1String("NUMERIC") || t == QLatin1String("NUM") || t == QLatin1String("NUMBER"))
        return clsListviewExtended::TypeNumber;
    if (t == QLatin1String("CURRENCY") || t == QLatin1String("CURENCY") || t == QLatin1String("CUR"))
        return clsListviewExtended::TypeCurrency;
    return clsListviewExtended::TypeText;
}

} // namespace

clsListviewExtended::clsListviewExtended(QObject* parent) : QObject(parent) {}

clsListviewExtended::~clsListviewExtended() { detach(); }

void clsListviewExtended::detach() {
    if (!m_ListView)
        return;
    disconnect(m_ListView, nullptr, this, nullptr);
    m_ListView->removeEventFilter(this);
    m_ListView->viewport()->removeEventFilter(this);
    m_ListView = nullptr;
}

void clsListviewExtended::AttachControl(ui::ListView* list) {
    detach();
    m_ListView = list;
    if (!list)
        return;
    connect(list, &ui::ListView::columnClicked, this, &clsListviewExtended::m_ListView_ColumnClick);
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);

    ++m_attachCount;
    const QString n = QString::number(m_attachCount) + list->objectName();
    // The helper objects live on the list's window, as the list's earlier ones stay there too.
    QWidget* window = list->parentWidget();
    while (window && !qobject_cast<ui::Form*>(window) && window->parentWidget())
        window = window->parentWidget();
    if (!window)
        window = list;
    auto* picture = new QWidget(window);
    picture->setObjectName(QStringLiteral("PicBackgroundOf") + n);
    picture->hide();
    m_background = picture;
    auto* images = new QObject(window);
    images->setObjectName(QStringLiteral("ImageListForColumnsHeaderOf") + n);
    m_headerImages = images;
}

void clsListviewExtended::AjusterLargeurDesColonnes(int mode) {
    if (!m_ListView || (mode != 0 && mode != 1))
        return;
    for (int c = 1; c <= m_ListView->columnCount(); ++c) {
        if (mode == 0)
            m_ListView->fitColumnToContents(c);
        else
            m_ListView->fitColumn(c);
    }
}

void clsListviewExtended::DessinerArrièrePlanFaçonListing(quint32 firstColor, quint32 secondColor) {
    if (!m_ListView)
        return;
    // One band per row, whatever the font: the bands follow the rows.
    m_ListView->setStripes(ui::vbColor(firstColor), ui::vbColor(secondColor));
}

void clsListviewExtended::m_ListView_ColumnClick(int column) {
    ui::ListView* list = m_ListView;
    if (!list || list->count() == 0 || column < 1 || column > list->columnCount())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool updates = list->updatesEnabled();
    list->setUpdatesEnabled(false);

    const int type = DetectColumnType(column);
    list->setSortOrder(list->sortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                : Qt::AscendingOrder);
    list->setSortKey(column - 1);
    if (type == TypeText) {
        list->setSorted(true);
    } else {
        const int rows = list->count();
        QVector<QString> keys(rows);
        for (int i = 0; i < rows; ++i)
            keys[i] = SortKey(list->cellText(i + 1, column), type);
        list->sortByKeys(keys, Qt::CaseSensitive); // keys hold digits, "&" and "." only
        list->setSortedFlag(true);
    }
    if (m_headerImages)
        SetSortArrow(column - 1);

    list->setUpdatesEnabled(updates);
    QGuiApplication::restoreOverrideCursor();
}

bool clsListviewExtended::GetOrigin(int& x, int& y) const {
    if (!m_ListView)
        throw noList();
    x = m_ListView->horizontalScrollBar()->value();
    y = m_ListView->verticalScrollBar()->value();
    return false;
}

bool clsListviewExtended::SelectAll() {
    if (!m_ListView)
        throw noList();
    if (!m_ListView->isMultiSelect() || m_ListView->count() == 0)
        return false;
    m_ListView->selectAll();
    return true;
}

int clsListviewExtended::DetectColumnType(int column) const {
    if (!m_ListView)
        return TypeText;
    const QString tag = m_ListView->columnTag(column);
    if (!tag.isEmpty())
        return typeOfTag(tag);
    const int rows = m_ListView->count();
    for (int i = 1; i <= rows; ++i) {
        const QString text = m_ListView->cellText(i, column);
        if (text.isEmpty())
            continue;
        QDateTime date;
        double number = 0;
        if (parseDate(text, date))
            return TypeDate;
        if (text.endsWith(QChar(0x20AC)))
            return TypeCurrency;
        if (parseNumber(text, number))
            return TypeNumber;
        return TypeText;
    }
    return TypeText;
}

QString clsListviewExtended::SortKey(const QString& text, int type) {
    switch (type) {
    case TypeNumber:
    case TypeCurrency: {
        QString t = text;
        if (type == TypeCurrency && !t.isEmpty())
            t.chop(1); // the currency sign
        double v = 0;
        if (!parseNumber(t, v))
            return {};
        const int decimals = type == TypeCurrency ? 2 : kKeyDigits;
        return v >= 0 ? fixedKey(v, decimals)
                      : QLatin1Char('&') + ComplementDigits(fixedKey(-v, decimals));
    }
    case TypeDate: {
        QDateTime d;
        return parseDate(text, d) ? d.toString(QStringLiteral("yyyyMMddHHmmss")) : QString();
    }
    default:
        return text;
    }
}

QString clsListviewExtended::ComplementDigits(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (c == QLatin1Char('-'))
            c = QLatin1Char(' ');
        else if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar('9' - (c.unicode() - '0'));
    }
    return out;
}

bool clsListviewExtended::SetSortArrow(int columnIndex) {
    if (!m_ListView || columnIndex < 0 || columnIndex >= m_ListView->columnCount())
        return false;
    m_ListView->setSortMark(columnIndex + 1, m_ListView->sortOrder());
    return true;
}

bool clsListviewExtended::eventFilter(QObject* watched, QEvent* event) {
    // Only these two matter; checking first keeps the list untouched while it is being destroyed.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    ui::ListView* list = m_ListView;
    if (!list)
        return false;
    if (watched == list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_A && (key->modifiers() & Qt::ControlModifier) &&
            list->isMultiSelect()) {
            SelectAll();
            return true;
        }
    } else if (watched == list->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos = mouse->position().toPoint();
        const QModelIndex index = list->indexAt(pos);
        if (index.isValid()) {
            bool onIcon = false;
            if (index.column() == 0 && !list->listModel()->rows()[index.row()].icon.isNull()) {
                const int iconWidth = list->iconSize().isValid()
                                          ? list->iconSize().width()
                                          : list->style()->pixelMetric(QStyle::PM_SmallIconSize);
                onIcon = pos.x() < list->visualRect(index).left() + iconWidth + 4;
            }
            emit ListViewClicked(index.row() + 1, index.column() + 1, onIcon);
        }
    }
    return false;
}

} // namespace lists
