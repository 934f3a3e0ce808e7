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
    switch (key) {
    case 0x80000000u:
        return QStringLiteral("HKCR");
    case 0x80000001u:
        return QStringLiteral("HKCU");
    case 0x80000002u:
        return QStringLiteral("HKLM");
    case 0x80000003u:
        return QStringLiteral("HKU");
    case 0x80000005u:
        return QStringLiteral("HKCC");
    default:
        return std::nullopt;
    }
}

// The key the call names, checked for the caller: 0 when it may be read.
qint64 reach(MethodContext& m, QString& hive, QString& path) {
    const auto h = hiveOf(m.arg(QStringLiteral("hDefKey")));
    if (!h) return InvalidHandle;
    hive = *h;
    path = m.arg(QStringLiteral("sSubKeyName")).toString();
    const Registry& registry = m.computer().registry();
    if (!registry.keyExists(hive, path)) return FileNotFound;
    const RegistryKey* key = registry.findKey(hive, path);
    if (key && key->denies(m.caller(), m.computer().info().domain)) return AccessDenied;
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
    const RegistryKey* key = m.computer().registry().findKey(hive, path);
    const RegistryValue* value =
        key ? key->findValue(m.arg(QStringLiteral("sValueName")).toString()) : nullptr;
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
