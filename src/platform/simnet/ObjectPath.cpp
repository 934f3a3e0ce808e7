/*
 * Parses, writes back and compares WMI object paths. parse removes an optional server prefix and
 * splits off the namespace at the first colon that comes before any quote, '.' or '='. A
 * PathReader then reads the class name and either one unnamed value, '@', or a named key list.
 * format produces text that parse reads back to the same values. sameObject decides identity key
 * by key through Values::compare, and matchKey gives a coarser hash text, so candidates are found
 * by hash and then confirmed by sameObject.
 */
#include "platform/simnet/ObjectPath.h"

#include "platform/simnet/Values.h"

#include <algorithm>
#include <climits>

namespace simnet {

namespace {

// Holds a reference to the text, so the string must outlive the reader. In parse the local t does.
class PathReader {
public:
    explicit PathReader(const QString& t) : m_t(t) {}
    bool atEnd() const { return m_i >= m_t.size(); }
    // Gives a null QChar at the end, so every comparison with a real character fails there.
    QChar peek() const { return atEnd() ? QChar() : m_t.at(m_i); }
    void skipBlanks() {
        while (!atEnd() && m_t.at(m_i).isSpace())
            ++m_i;
    }
    // Skips blanks first and advances only on a match, so a failed take leaves the position after
    // the blanks.
    bool take(QChar c) {
        skipBlanks();
        if (peek() != c) return false;
        ++m_i;
        return true;
    }
    // May return an empty string when the next character is not a letter, digit or '_'. Callers
    // treat that as a malformed path.
    QString identifier() {
        skipBlanks();
        const qsizetype start = m_i;
        while (!atEnd() && (m_t.at(m_i).isLetterOrNumber() || m_t.at(m_i) == QLatin1Char('_')))
            ++m_i;
        return m_t.mid(start, m_i - start);
    }
    // An unquoted value runs up to a comma or a blank. true and false match in any case. An
    // integer that fits in int becomes int and a larger one stays qlonglong, so 5000000000 is a
    // qlonglong, and 1.5 falls through to double. Any other bare word, such as abc, is rejected.
    std::optional<QVariant> value() {
        skipBlanks();
        const QChar q = peek();
        if (q == QLatin1Char('"') || q == QLatin1Char('\'')) return quoted(q);
        const qsizetype start = m_i;
        while (!atEnd() && m_t.at(m_i) != QLatin1Char(',') && !m_t.at(m_i).isSpace())
            ++m_i;
        const QString word = m_t.mid(start, m_i - start);
        if (word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return QVariant(true);
        if (word.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return QVariant(false);
        bool ok = false;
        const qlonglong n = word.toLongLong(&ok);
        if (ok) return n >= INT_MIN && n <= INT_MAX ? QVariant(int(n)) : QVariant(n);
        const double d = word.toDouble(&ok);
        if (ok) return QVariant(d);
        return std::nullopt;
    }

private:
    // A backslash takes the next character literally. Inside single quotes a doubled quote also
    // gives one, so 'O''Brien' reads as O'Brien. Running out of text before the closing quote is a
    // failure.
    std::optional<QVariant> quoted(QChar q) {
        ++m_i;
        QString out;
        while (!atEnd()) {
            const QChar c = m_t.at(m_i++);
            if (c == QLatin1Char('\\') && !atEnd()) {
                out += m_t.at(m_i++);
            } else if (c == q) {
                // '' inside single quotes is one apostrophe.
                if (q == QLatin1Char('\'') && peek() == q) {
                    out += q;
                    ++m_i;
                } else {
                    return QVariant(out);
                }
            } else {
                out += c;
            }
        }
        return std::nullopt; // no closing quote
    }

    const QString& m_t;
    qsizetype m_i = 0;
};

// Index of the first ':' outside quotes, before any '.' or '=' of the class part.
qsizetype namespaceEnd(const QString& t) {
    // The scan stops at a quote, '=' or '.', so root\cimv2:Win32_Process.Handle="1" splits at the
    // colon. Win32_Service.Name="a:b" gives -1 and keeps its colon inside the value.
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char(':')) return i;
        if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('=') ||
            c == QLatin1Char('.'))
            return -1;
    }
    return -1;
}

// A key value that may equal a value of another kind: a number, a boolean, or a text that
// reads as one (or differs from one only in case). Such values share one placeholder in a
// match key; any other text equals only texts of the same case-folded spelling.
bool looseValue(const QVariant& v) {
    // Every non-string value is loose, because Values::compare may equal it to a text or to
    // another kind.
    if (v.typeId() != QMetaType::QString) return true;
    const QString t = v.toString().trimmed();
    if (t.isEmpty()) return false;
    const QChar c = t.front();
    // The test is broad on purpose: a text like "Node" is also loose. That only merges more hash
    // candidates, which sameObject then tells apart.
    return c.isDigit() || QStringLiteral("+-.iInNtTfF").contains(c);
}

} // namespace

std::optional<ObjectPath> ObjectPath::parse(const QString& text) {
    ObjectPath path;
    QString t = text.trimmed();
    // Either slash style is accepted, and the server runs to the next slash of either kind. A bare
    // "\\srv" with no slash after it is not a path.
    if (t.startsWith(QLatin1String("\\\\")) || t.startsWith(QLatin1String("//"))) {
        qsizetype cut = -1;
        for (qsizetype i = 2; i < t.size() && cut < 0; ++i) {
            if (t[i] == QLatin1Char('\\') || t[i] == QLatin1Char('/')) cut = i;
        }
        if (cut < 0) return std::nullopt;
        path.server = t.mid(2, cut - 2);
        t = t.mid(cut + 1);
    }
    const qsizetype colon = namespaceEnd(t);
    if (colon >= 0) {
        path.nameSpace = t.left(colon);
        t = t.mid(colon + 1);
    }
    PathReader r(t);
    path.className = r.identifier();
    // A class name is required. A leading colon or any punctuation here rejects the text.
    if (path.className.isEmpty()) return std::nullopt;
    r.skipBlanks();
    // A bare class gives no keys and no singleton, which isClass reports.
    if (r.atEnd()) return path;
    // "=@" marks the singleton. "=value" stores one key with an empty name, which stands for the
    // class's single key.
    if (r.take(QLatin1Char('='))) {
        if (r.take(QLatin1Char('@'))) {
            path.singleton = true;
        } else {
            const auto v = r.value();
            if (!v) return std::nullopt;
            path.keys.append({QString(), *v});
        }
    } else if (r.take(QLatin1Char('.'))) {
        // A named list is Key=value pairs joined by commas. A missing name, '=' or value rejects
        // the whole path.
        do {
            const QString key = r.identifier();
            if (key.isEmpty() || !r.take(QLatin1Char('='))) return std::nullopt;
            const auto v = r.value();
            if (!v) return std::nullopt;
            path.keys.append({key, *v});
        } while (r.take(QLatin1Char(',')));
    } else {
        return std::nullopt;
    }
    r.skipBlanks();
    // Any trailing text after the keys, such as a second '=', rejects the path.
    if (!r.atEnd()) return std::nullopt;
    return path;
}

// Numbers go through Values::keyText and booleans become TRUE or FALSE. Other values are
// double-quoted with backslash and quote escaped, so a"b\c becomes "a\"b\\c" and quoted() reads it
// back unchanged.
QString ObjectPath::format(const QString& className,
                           const QList<std::pair<QString, QVariant>>& keys) {
    QString out = className;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        out += i == 0 ? QLatin1Char('.') : QLatin1Char(',');
        out += keys[i].first + QLatin1Char('=');
        const QVariant& v = keys[i].second;
        if (Values::isNumber(v)) {
            out += Values::keyText(v);
        } else if (v.typeId() == QMetaType::Bool) {
            out += v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        } else {
            QString s = v.toString();
            s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
            s.replace(QLatin1Char('"'), QLatin1String("\\\""));
            out += QLatin1Char('"') + s + QLatin1Char('"');
        }
    }
    return out;
}

std::optional<QString> ObjectPath::matchKey() const {
    QStringList values;
    values.reserve(keys.size());
    // Names are compared case-insensitively, so Name and NAME together give nullopt.
    for (qsizetype i = 0; i < keys.size(); ++i) {
        for (qsizetype j = i + 1; j < keys.size(); ++j) {
            if (keys[i].first.compare(keys[j].first, Qt::CaseInsensitive) == 0) return std::nullopt;
        }
        // Key names are left out: a path may give its single key without one.
        const QVariant& v = keys[i].second;
        values << (looseValue(v) ? QStringLiteral("\x01") : v.toString().toCaseFolded());
    }
    // Sorting makes the key order irrelevant. The 0x1f separators keep the class, count and values
    // apart, so Win32_Service.Name="Spooler" gives the class folded to lower case, then 1, then
    // spooler.
    std::sort(values.begin(), values.end());
    return className.toCaseFolded() + (singleton ? QStringLiteral("=@") : QString()) + QChar(0x1f) +
           QString::number(keys.size()) + QChar(0x1f) + values.join(QChar(0x1f));
}

// The class is compared without case, and the key count and singleton flag must be equal. An
// unnamed single key pairs with the other path's only key. Otherwise names are matched, and an
// unnamed single key on the other side also matches. Without a break, the last matching key wins.
bool ObjectPath::sameObject(const ObjectPath& other) const {
    if (className.compare(other.className, Qt::CaseInsensitive) != 0 ||
        keys.size() != other.keys.size() || singleton != other.singleton)
        return false;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const auto& k = keys[i];
        const QVariant* match = nullptr;
        if (k.first.isEmpty() && keys.size() == 1) {
            match = &other.keys[0].second;
        } else {
            for (const auto& o : other.keys) {
                if (o.first.compare(k.first, Qt::CaseInsensitive) == 0 ||
                    (o.first.isEmpty() && other.keys.size() == 1))
                    match = &o.second;
            }
        }
        if (!match) return false;
        // An incomparable pair (nullopt) counts as a different object.
        const auto c = Values::compare(k.second, *match);
        if (!c || *c != 0) return false;
    }
    return true;
}

} // namespace simnet
