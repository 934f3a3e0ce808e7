/*
 * Converts between counter-path text and CounterPath. Parsing walks a string view: an optional
 * machine after a leading double backslash, then the object, then an optional parenthesised
 * instance with its #n index split off, then the counter. Any part out of place yields nullopt,
 * and makeCounterPath writes the same form back, omitting an index of 0.
 */
#include "platform/pdh/CounterPath.h"

namespace pdh {

namespace {

// "name#3" is the instance "name" with index 3; a "#" not followed by digits alone is part
// of the name.
void splitIndex(CounterPath& p) {
    const qsizetype hash = p.instance.lastIndexOf(QLatin1Char('#'));
    if (hash < 0 || hash == p.instance.size() - 1) return;
    bool ok = false;
    const int index = p.instance.mid(hash + 1).toInt(&ok);
    if (!ok || index < 0) return;
    // toInt accepts forms such as a leading plus sign, so each character after the # is also
    // checked to be a digit.
    for (qsizetype i = hash + 1; i < p.instance.size(); ++i) {
        if (!p.instance[i].isDigit()) return;
    }
    p.index = index;
    p.instance.truncate(hash);
}

} // namespace

std::optional<CounterPath> parseCounterPath(const QString& path) {
    CounterPath p;
    QStringView rest(path);
    if (rest.startsWith(QLatin1String("\\\\"))) {
        rest = rest.mid(2);
        const qsizetype slash = rest.indexOf(QLatin1Char('\\'));
        // slash <= 0 rejects both a missing separator and an empty machine name.
        if (slash <= 0) return std::nullopt;
        p.machine = rest.left(slash).toString();
        rest = rest.mid(slash);
    }
    if (!rest.startsWith(QLatin1Char('\\'))) return std::nullopt;
    rest = rest.mid(1);
    const qsizetype slash = rest.indexOf(QLatin1Char('\\'));
    const qsizetype paren = rest.indexOf(QLatin1Char('('));
    if (paren >= 0 && (slash < 0 || paren < slash)) {
        const qsizetype close = rest.lastIndexOf(QLatin1String(")\\"));
        // A close of -1, where no closing parenthesis is followed by a backslash, is below paren
        // and fails too.
        if (close < paren) return std::nullopt;
        p.object = rest.left(paren).toString();
        p.instance = rest.mid(paren + 1, close - paren - 1).toString();
        p.counter = rest.mid(close + 2).toString();
        splitIndex(p);
        // An instance that was only an index, such as "(#2)", is empty after the split and is
        // rejected.
        if (p.instance.isEmpty()) return std::nullopt;
    } else {
        if (slash < 0) return std::nullopt;
        p.object = rest.left(slash).toString();
        p.counter = rest.mid(slash + 1).toString();
    }
    if (p.object.isEmpty() || p.counter.isEmpty()) return std::nullopt;
    return p;
}

QString makeCounterPath(const CounterPath& p) {
    QString out;
    if (!p.machine.isEmpty()) out += QStringLiteral("\\\\") + p.machine;
    out += QLatin1Char('\\') + p.object;
    if (!p.instance.isEmpty()) {
        out += QLatin1Char('(') + p.instance;
        if (p.index > 0) out += QLatin1Char('#') + QString::number(p.index);
        out += QLatin1Char(')');
    }
    out += QLatin1Char('\\') + p.counter;
    return out;
}

} // namespace pdh
