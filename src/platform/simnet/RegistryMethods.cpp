// StdRegProv (root\default): the registry of a computer as WMI reaches it, under the
// connection's own user, with the return codes Windows gives.
#include "platform/simnet/BuiltinClasses.h"
#include "platform/simnet/ClassCatalog.h"

#include <algorithm>
#include <optional>

namespace simnet {

namespace {

enum ReturnValue : qint64 {
    Success = 0,
    FileNotFound = 2,
    AccessDenied = 5,
    InvalidHandle = 6,
    TypeMismatch = qint32(0x80041005), // as scripting delivers the uint32
};

// hDefKey comes signed (&H80000002 is -2147483646) or unsigned; absent is HKLM.
std::optional<QString> hiveOf(const QVariant& v) {
    if (!v.isValid()) return QStringLiteral("HKLM");
    bool ok = false;
    const quint32 key = quint32(v.toLongLong(&ok));
    if (!ok) return std::nullopt;
    return predefinedHive(key);
}

// The key the call names, checked for the caller: 0 when it may be read.
qint64 reach(MethodContext& m, QString& hive, QString& path) {
    const auto h = hiveOf(m.arg(QStringLiteral("hDefKey")));
    if (!h) return InvalidHandle;
    hive = *h;
    path = m.arg(QStringLiteral("sSubKeyName")).toString();
    switch (m.computer().registry().access(hive, path, m.caller(), m.computer().info().domain)) {
    case Registry::Access::NotFound:
        return FileNotFound;
    case Registry::Access::Denied:
        return AccessDenied;
    case Registry::Access::Granted:
        break;
    }
    return Success;
}

// Windows keeps sibling keys ordered by their upper-cased names, and lists them so.
bool beforeInRegistry(const QString& a, const QString& b) {
    return a.toUpper() < b.toUpper();
}

qint64 enumKey(MethodContext& m) {
    // The out-parameter is there, Null, whenever no name comes back.
    m.setOut(QStringLiteral("sNames"), QVariant());
    QString hive;
    QString path;
    if (const qint64 rc = reach(m, hive, path); rc != Success) return rc;
    QStringList names = m.computer().registry().subKeys(hive, path);
    std::sort(names.begin(), names.end(), beforeInRegistry);
    // A key without subkeys gives Null, not an empty array.
    if (!names.isEmpty())
        m.setOut(QStringLiteral("sNames"), QVariantList(names.begin(), names.end()));
    return Success;
}

qint64 getStringValue(MethodContext& m) {
    m.setOut(QStringLiteral("sValue"), QVariant());
    QString hive;
    QString path;
    if (const qint64 rc = reach(m, hive, path); rc != Success) return rc;
    const RegistryValue* value = m.computer().registry().findValue(
        hive, path, m.arg(QStringLiteral("sValueName")).toString());
    if (!value) return FileNotFound;
    if (value->typeCode() != 1) return TypeMismatch;
    m.setOut(QStringLiteral("sValue"), value->data.toString());
    return Success;
}

} // namespace

void registerRegistryMethods(ClassCatalog& c) {
    const QString cls = QStringLiteral("StdRegProv");
    c.registerMethod(cls, {QStringLiteral("EnumKey"),
                           {QStringLiteral("hDefKey"), QStringLiteral("sSubKeyName")},
                           true,
                           enumKey,
                           true});
    c.registerMethod(cls, {QStringLiteral("GetStringValue"),
                           {QStringLiteral("hDefKey"), QStringLiteral("sSubKeyName"),
                            QStringLiteral("sValueName")},
                           true,
                           getStringValue,
                           true});
}

} // namespace simnet
