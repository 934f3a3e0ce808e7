#include "lists/clsListviewExtended.h"

#include "platform/files/ErrorNumbers.h"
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

#include <charconv>
#include <cmath>
#include <numeric>
#include <vector>

namespace lists {

namespace {

constexpr int kKeyDigits = 30;

PlatformError noList() {
    return files::runtimeError(files::kObjectVariableNotSet);
}

// A number in the system's format: optional sign, digits with "," grouping, "." decimals,
// an optional exponent; blanks around it. Parsed by hand: it runs once per cell of a sort.
bool parseNumber(const QString& text, double& value) {
    QStringView t = QStringView(text).trimmed();
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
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
    if (!digits) return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
        if (i >= n || !t[i].isDigit()) return false;
        while (i < n && t[i].isDigit())
            ++i;
    }
    if (i != n) return false;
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
    while (i < t.size() && t[i].isDigit() && i - start < maxDigits) {
        const char16_t c = t[i++].unicode();
        value = value * 10 + (c <= u'9' ? c - u'0' : QChar(c).digitValue());
    }
    return i > start;
}

// The parts of a date and time, checked as QDate and QTime check them.
struct DateParts {
    int year = 1899, month = 12, day = 30; // a time alone falls on the day VB gives it
    int hour = 0, minute = 0, second = 0;
    // Ordered as "yyyyMMddHHmmss" is.
    qint64 key() const {
        return ((qint64(year) * 100 + month) * 100 + day) * 1000000 + hour * 10000 + minute * 100 +
               second;
    }
};

// "H:mm:ss" at i.
bool readTime(QStringView t, qsizetype& i, DateParts& parts) {
    int h = 0, m = 0, s = 0;
    if (!readNumber(t, i, 2, h) || i >= t.size() || t[i] != u':') return false;
    const qsizetype minutes = ++i;
    if (!readNumber(t, i, 2, m) || i - minutes != 2 || i >= t.size() || t[i] != u':') return false;
    const qsizetype seconds = ++i;
    if (!readNumber(t, i, 2, s) || i - seconds != 2) return false;
    parts.hour = h;
    parts.minute = m;
    parts.second = s;
    return QTime::isValid(h, m, s);
}

// A date, date-time or time in the system's format ("M/d/yyyy", "M/d/yyyy HH:mm:ss",
// "HH:mm:ss"). Read by hand, without a QDate: it runs once per cell of a sort.
bool parseDateParts(QStringView text, DateParts& parts) {
    const QStringView t = text.trimmed();
    if (t.isEmpty()) return false;
    qsizetype i = 0;
    parts = DateParts();
    if (t.indexOf(u'/') < 0) return readTime(t, i, parts) && i == t.size();
    if (!readNumber(t, i, 2, parts.month) || i >= t.size() || t[i++] != u'/' ||
        !readNumber(t, i, 2, parts.day) || i >= t.size() || t[i++] != u'/' ||
        !readNumber(t, i, 4, parts.year))
        return false;
    if (i < t.size()) {
        if (t[i] != u' ') return false;
        while (i < t.size() && t[i] == u' ')
            ++i;
        if (!readTime(t, i, parts) || i != t.size()) return false;
    }
    return QDate::isValid(parts.year, parts.month, parts.day);
}

bool parseDate(const QString& text, QDateTime& value) {
    DateParts p;
    if (!parseDateParts(text, p)) return false;
    value = QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second));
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

// A typed sort key as a number: its class (0 not of the type, 1 negative, 2 the rest) and
// the value its text key spells. Ordering by it gives the order of the text keys.
struct TypedKey {
    int cls = 0;
    double value = 0;
};

enum class KeyRead { NotOfType, Read, NeedsTextKey };

// The number key of a cell, when the value's text key is plainly the value: at most 15
// significant digits (what the text key keeps), a magnitude the key's thirty places hold
// without cutting, and for currency at most two decimals. Anything else asks for the text key.
KeyRead numberKey(QStringView text, bool currency, TypedKey& key) {
    if (currency && !text.isEmpty()) text.chop(1); // the currency sign
    const QStringView t = text.trimmed();
    const qsizetype n = t.size();
    qsizetype i = 0;
    char buf[80];
    int len = 0;
    bool negative = false;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) negative = t[i++] == u'-';
    int firstSignificant = -1, lastSignificant = -1, position = 0, decimals = 0;
    const auto digit = [&](QChar c) {
        if (c.unicode() < u'0' || c.unicode() > u'9' || len >= int(sizeof buf) - 8)
            return false; // another script's digit, or a very long text: the text key decides
        if (c != u'0') {
            if (firstSignificant < 0) firstSignificant = position;
            lastSignificant = position;
        }
        ++position;
        buf[len++] = char(c.unicode());
        return true;
    };
    bool digits = false;
    if (i < n && t[i].isDigit()) {
        for (; i < n && (t[i].isDigit() || t[i] == u','); ++i) {
            if (t[i] != u',' && !digit(t[i])) return KeyRead::NeedsTextKey;
        }
        digits = true;
    }
    if (i < n && t[i] == u'.') {
        buf[len++] = '.';
        int place = 0;
        for (++i; i < n && t[i].isDigit(); ++i) {
            if (!digit(t[i])) return KeyRead::NeedsTextKey;
            digits = true;
            ++place;
            if (t[i] != u'0') decimals = place; // trailing zeros change nothing
        }
    }
    if (!digits) return KeyRead::NotOfType;
    bool exponent = false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        exponent = true;
        buf[len++] = 'e';
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) buf[len++] = char(t[i++].unicode());
        if (i >= n || !t[i].isDigit()) return KeyRead::NotOfType;
        for (; i < n && t[i].isDigit(); ++i) {
            if (t[i].unicode() > u'9' || len >= int(sizeof buf) - 1) return KeyRead::NeedsTextKey;
            buf[len++] = char(t[i].unicode());
        }
    }
    if (i != n) return KeyRead::NotOfType;
    double v = 0;
    const auto [end, ec] = std::from_chars(buf, buf + len, v);
    if (ec != std::errc() || end != buf + len)
        return KeyRead::NeedsTextKey; // out of range: the text key knows what that gives
    const int significant = firstSignificant < 0 ? 0 : lastSignificant - firstSignificant + 1;
    if (v == 0) {
        if (exponent) return KeyRead::NeedsTextKey;
        key = {2, 0.0}; // "-0" counts as zero, not as a negative
        return KeyRead::Read;
    }
    const double magnitude = std::fabs(v);
    if (significant > 15 || magnitude >= 1e29) return KeyRead::NeedsTextKey;
    if (currency ? (exponent || decimals > 2 || magnitude >= 1e13) : magnitude < 1e-15)
        return KeyRead::NeedsTextKey;
    key = {negative ? 1 : 2, negative ? -v : v}; // v was read without its sign
    return KeyRead::Read;
}

int typeOfTag(const QString& tag) {
    const QString t = tag.toUpper();
    if (t == QLatin1String("DATE") || t == QLatin1String("DAT"))
        return clsListviewExtended::TypeDate;
    if (t == QLatin1String("NUMERIC") || t == QLatin1String("NUM") || t == QLatin1String("NUMBER"))
        return clsListviewExtended::TypeNumber;
    if (t == QLatin1String("CURRENCY") || t == QLatin1String("CURENCY") ||
        t == QLatin1String("CUR"))
        return clsListviewExtended::TypeCurrency;
    return clsListviewExtended::TypeText;
}

} // namespace

clsListviewExtended::clsListviewExtended(QObject* parent) : QObject(parent) {}

clsListviewExtended::~clsListviewExtended() {
    detach();
}

void clsListviewExtended::detach() {
    if (!m_ListView) return;
    disconnect(m_ListView, nullptr, this, nullptr);
    m_ListView->removeEventFilter(this);
    m_ListView->viewport()->removeEventFilter(this);
    m_ListView = nullptr;
}

void clsListviewExtended::AttachControl(ui::ListView* list) {
    detach();
    m_ListView = list;
    if (!list) return;
    connect(list, &ui::ListView::columnClicked, this, &clsListviewExtended::m_ListView_ColumnClick);
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);

    ++m_attachCount;
    const QString n = QString::number(m_attachCount) + list->objectName();
    // The helper objects live on the list's window, as the list's earlier ones stay there too.
    QWidget* window = list->parentWidget();
    while (window && !qobject_cast<ui::Form*>(window) && window->parentWidget())
        window = window->parentWidget();
    if (!window) window = list;
    auto* picture = new QWidget(window);
    picture->setObjectName(QStringLiteral("PicBackgroundOf") + n);
    picture->hide();
    m_background = picture;
    auto* images = new QObject(window);
    images->setObjectName(QStringLiteral("ImageListForColumnsHeaderOf") + n);
    m_headerImages = images;
}

void clsListviewExtended::AjusterLargeurDesColonnes(int mode) {
    if (!m_ListView || (mode != 0 && mode != 1)) return;
    for (int c = 1; c <= m_ListView->columnCount(); ++c) {
        if (mode == 0)
            m_ListView->fitColumnToContents(c);
        else
            m_ListView->fitColumn(c);
    }
}

void clsListviewExtended::DessinerArrièrePlanFaçonListing(quint32 firstColor, quint32 secondColor) {
    if (!m_ListView) return;
    // One band per row, whatever the font: the bands follow the rows.
    m_ListView->setStripes(ui::vbColor(firstColor), ui::vbColor(secondColor));
}

void clsListviewExtended::m_ListView_ColumnClick(int column) {
    ui::ListView* list = m_ListView;
    if (!list || list->count() == 0 || column < 1 || column > list->columnCount()) return;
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
        sortTyped(list, column, type);
        list->setSortedFlag(true);
    }
    if (m_headerImages) SetSortArrow(column - 1);

    list->setUpdatesEnabled(updates);
    QGuiApplication::restoreOverrideCursor();
}

void clsListviewExtended::sortTyped(ui::ListView* list, int column, int type) {
    // Keys as numbers, an index sorted by them: the order the text keys give, without
    // building a text per row.
    const int rows = list->count();
    std::vector<TypedKey> keys(static_cast<size_t>(rows));
    bool textKeys = false;
    for (int r = 0; r < rows && !textKeys; ++r) {
        const QStringView text = ui::shownText(list->cellView(r + 1, column));
        TypedKey& key = keys[size_t(r)];
        if (type == TypeDate) {
            DateParts parts;
            if (parseDateParts(text, parts))
                key = {1, double(parts.key())}; // at most 14 digits: exact
        } else {
            textKeys = numberKey(text, type == TypeCurrency, key) == KeyRead::NeedsTextKey;
        }
    }
    if (textKeys) {
        // A value the numbers cannot stand for exactly: the text keys, as they always were.
        QVector<QString> texts(rows);
        for (int r = 0; r < rows; ++r)
            texts[r] = SortKey(ui::shownText(list->cellView(r + 1, column)).toString(), type);
        list->sortByKeys(texts, Qt::CaseSensitive); // keys hold digits, "&" and "." only
        return;
    }
    QVector<int> order(rows);
    std::iota(order.begin(), order.end(), 0);
    const auto less = [&keys](int a, int b) {
        const TypedKey& x = keys[size_t(a)];
        const TypedKey& y = keys[size_t(b)];
        return x.cls != y.cls ? x.cls < y.cls : x.value < y.value;
    };
    if (list->sortOrder() == Qt::DescendingOrder)
        std::stable_sort(order.begin(), order.end(), [&less](int a, int b) { return less(b, a); });
    else
        std::stable_sort(order.begin(), order.end(), less);
    list->reorder(order);
}

bool clsListviewExtended::GetOrigin(int& x, int& y) const {
    if (!m_ListView) throw noList();
    x = m_ListView->horizontalScrollBar()->value();
    y = m_ListView->verticalScrollBar()->value();
    return false;
}

bool clsListviewExtended::SelectAll() {
    if (!m_ListView) throw noList();
    if (!m_ListView->isMultiSelect() || m_ListView->count() == 0) return false;
    m_ListView->selectAll();
    return true;
}

int clsListviewExtended::DetectColumnType(int column) const {
    if (!m_ListView) return TypeText;
    const QString tag = m_ListView->columnTag(column);
    if (!tag.isEmpty()) return typeOfTag(tag);
    const int rows = m_ListView->count();
    for (int i = 1; i <= rows; ++i) {
        const QString text = ui::shownText(m_ListView->cellView(i, column)).toString();
        if (text.isEmpty()) continue;
        QDateTime date;
        double number = 0;
        if (parseDate(text, date)) return TypeDate;
        if (text.endsWith(QChar(0x20AC))) return TypeCurrency;
        if (parseNumber(text, number)) return TypeNumber;
        return TypeText;
    }
    return TypeText;
}

QString clsListviewExtended::SortKey(const QString& text, int type) {
    switch (type) {
    case TypeNumber:
    case TypeCurrency: {
        QString t = text;
        if (type == TypeCurrency && !t.isEmpty()) t.chop(1); // the currency sign
        double v = 0;
        if (!parseNumber(t, v)) return {};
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
    if (!m_ListView || columnIndex < 0 || columnIndex >= m_ListView->columnCount()) return false;
    m_ListView->setSortMark(columnIndex + 1, m_ListView->sortOrder());
    return true;
}

bool clsListviewExtended::eventFilter(QObject* watched, QEvent* event) {
    // Only these two matter; checking first keeps the list untouched while it is being destroyed.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    ui::ListView* list = m_ListView;
    if (!list) return false;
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
