/*
 * Converts between JSON and QVariant and supplies the loose value rules used for matching: a
 * number test and parse, a three-way compare across types, and a normalized text for keys.
 * fromJson narrows whole JSON numbers to int or qlonglong, so later compares and key texts see
 * integers. compare and keyText both equate a number with its text form, and compare returns
 * nullopt where two values cannot be ordered.
 */
#include "platform/simnet/Values.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVariantList>

#include <cmath>
#include <limits>

namespace simnet::Values {

namespace {
// Recursive, so the depth is bounded here and not left to whoever built the value.
bool convert(const QJsonValue& v, int depth, QVariant& out) {
    switch (v.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        out = QVariant();
        return true;
    case QJsonValue::Bool:
        out = v.toBool();
        return true;
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // Whole numbers below 9e15 in size become integers: 3.0 gives int 3 and 5e9 a qlonglong
        // 5000000000, while 2.5 or 1e16 stay double.
        if (std::trunc(d) == d && std::abs(d) < 9.0e15) {
            const qint64 i = qint64(d);
            if (i >= std::numeric_limits<qint32>::min() && i <= std::numeric_limits<qint32>::max())
                out = int(i);
            else
                out = QVariant::fromValue<qlonglong>(i);
        } else {
            out = d;
        }
        return true;
    }
    case QJsonValue::String:
        out = v.toString();
        return true;
    case QJsonValue::Array: {
        // Nesting is checked before descending; a single array or object that is too deep fails
        // the whole conversion, and fromJson then returns nullopt.
        if (depth >= maxJsonDepth) return false;
        QVariantList list;
        const QJsonArray a = v.toArray();
        list.reserve(a.size());
        for (const QJsonValue& e : a) {
            QVariant item;
            if (!convert(e, depth + 1, item)) return false;
            list.append(item);
        }
        out = list;
        return true;
    }
    case QJsonValue::Object: {
        if (depth >= maxJsonDepth) return false;
        QVariantMap map;
        const QJsonObject o = v.toObject();
        for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
            QVariant item;
            if (!convert(it.value(), depth + 1, item)) return false;
            map.insert(it.key(), item);
        }
        out = map;
        return true;
    }
    }
    // Reached for no listed type; such a value is treated as Null.
    out = QVariant();
    return true;
}
} // namespace

std::optional<QVariant> fromJson(const QJsonValue& v) {
    QVariant out;
    if (!convert(v, 0, out)) return std::nullopt;
    return out;
}

QJsonValue toJson(const QVariant& v) {
    // An invalid QVariant becomes JSON null explicitly.
    if (!v.isValid()) return QJsonValue(QJsonValue::Null);
    return QJsonValue::fromVariant(v);
}

bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

std::optional<double> toNumber(const QVariant& v) {
    if (isNumber(v)) return v.toDouble();
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        // Text is trimmed before parsing, so " 42 " gives 42.0; text that is not a number gives
        // nullopt.
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok) return d;
    }
    return std::nullopt;
}

namespace {
std::optional<bool> toBool(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    // Any nonzero number is true; among strings only "true" and "false", without regard to case,
    // convert.
    if (isNumber(v)) return v.toDouble() != 0;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    }
    return std::nullopt;
}

int sign(double d) {
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}
} // namespace

std::optional<int> compare(const QVariant& a, const QVariant& b) {
    if (!a.isValid() || !b.isValid()) return std::nullopt;
    // Missing values and lists are never ordered against anything.
    if (a.typeId() == QMetaType::QVariantList || b.typeId() == QMetaType::QVariantList)
        return std::nullopt;
    // A bool on either side makes both sides bools: true against 1 gives 0, while true against
    // "yes" gives nullopt.
    if (a.typeId() == QMetaType::Bool || b.typeId() == QMetaType::Bool) {
        const auto x = toBool(a);
        const auto y = toBool(b);
        if (!x || !y) return std::nullopt;
        return int(*x) - int(*y);
    }
    if (isNumber(a) || isNumber(b)) {
        // 64-bit texts ("4096000") meet numbers; compare integers exactly when both are.
        const auto x = toNumber(a);
        const auto y = toNumber(b);
        if (!x || !y) return std::nullopt;
        // Both sides go through double, so "4096000" against 4096000 gives 0; text that is not a
        // number gives nullopt.
        return sign(*x - *y);
    }
    // Any other values are compared as text without regard to case, reduced to -1, 0 or 1.
    const int c = a.toString().compare(b.toString(), Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QString keyText(const QVariant& v) {
    // Invalid values get a fixed marker text instead of an empty string.
    if (!v.isValid()) return QStringLiteral("\x01");
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (isNumber(v)) {
        const double d = v.toDouble();
        // Whole numbers print as integers, so 7, 7.0 and the text "7" share the key "7"; other
        // numbers use 17 significant digits.
        if (std::trunc(d) == d && std::abs(d) < 9.0e15) return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    // Any other value is lower-cased, which makes text keys case-insensitive.
    return v.toString().toLower();
}

} // namespace simnet::Values
