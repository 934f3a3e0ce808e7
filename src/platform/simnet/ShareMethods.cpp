// Win32_Share methods with the return codes Windows documents for them.
#include "platform/simnet/BuiltinClasses.h"
#include "platform/simnet/ClassCatalog.h"

#include <QRegularExpression>

#include <cstdint>
#include <optional>

namespace simnet {

namespace {

enum ReturnValue : qint64 {
    Success = 0,
    InvalidName = 9,
    InvalidParameter = 21,
    DuplicateShare = 22,
    RedirectedPath = 23,
    UnknownDeviceOrDirectory = 24,
    NetNameNotFound = 25,
};

// Types as the scripting interface delivers them (high bit set: negative).
std::optional<qint32> shareType(const QVariant& v) {
    if (!v.isValid()) return std::nullopt;
    bool ok = false;
    const qint64 raw = v.toLongLong(&ok);
    if (!ok) return std::nullopt;
    const quint32 type = quint32(raw);
    if ((raw < 0 && raw < qint64(INT32_MIN)) || raw > qint64(UINT32_MAX)) return std::nullopt;
    if ((type & 0x7FFFFFFFu) > 3) return std::nullopt;
    return qint32(type);
}

bool hasLogicalDisk(const Computer& computer, const QString& drive) {
    const WmiClass* disks = computer.findClass(QString(), u"Win32_LogicalDisk");
    if (!disks || disks->count() == 0) return true; // nothing known of the disks: any drive
    for (const InstancePtr& d : disks->instances()) {
        const QVariant* id = d->find(u"DeviceID");
        // Drives are compared with DeviceID without regard to case, as in "C:".
        if (id && id->toString().compare(drive, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

bool hasPrinter(const Computer& computer, const QString& name) {
    const WmiClass* printers = computer.findClass(QString(), u"Win32_Printer");
    // Unlike disks, a missing printer class means no printer matches, so a print share then fails.
    if (!printers) return false;
    for (const InstancePtr& p : printers->instances()) {
        // A printer matches on either its Name or its DeviceID, without regard to case.
        for (const auto property : {u"Name", u"DeviceID"}) {
            const QVariant* v = p->find(property);
            if (v && v->toString().compare(name, Qt::CaseInsensitive) == 0) return true;
        }
    }
    return false;
}

qint64 create(MethodContext& m) {
    const QVariant nameArg = m.arg(QStringLiteral("Name"));
    const QVariant pathArg = m.arg(QStringLiteral("Path"));
    const auto type = shareType(m.arg(QStringLiteral("Type")));
    // Checks run in this order, so a missing name or type gives 21 before the name's own checks
    // can give 9.
    if (!nameArg.isValid() || !type) return InvalidParameter;
    const QString name = nameArg.toString();
    static const QRegularExpression bad(QStringLiteral("[\\\\/\\[\\]:|<>+=;,?*\"\\x00-\\x1f]"));
    // A name is refused when it is blank after trimming, longer than 80 characters, or holds any
    // listed character or a control character.
    if (name.trimmed().isEmpty() || name.size() > 80 || name.contains(bad)) return InvalidName;
    const QVariant max = m.arg(QStringLiteral("MaximumAllowed"));
    // MaximumAllowed must be positive when given; when it is absent the share records AllowMaximum
    // true and a null limit.
    if (max.isValid() && max.toLongLong() <= 0) return InvalidParameter;

    const QString path = pathArg.toString();
    const quint32 base = quint32(*type) & 0x7FFFFFFFu;
    // Base 0 needs a local drive path and base 1 a known printer; bases 2 and 3 are not checked
    // against the computer.
    if (base == 0) {
        if (path.isEmpty()) return InvalidParameter;
        if (path.startsWith(QLatin1String("\\\\"))) return RedirectedPath;
        // Matches "C:" or "C:\Data" but not "C:Data" or a bare folder name; the captured drive,
        // such as "C:", must be a known logical disk.
        static const QRegularExpression drivePath(QStringLiteral("^([A-Za-z]:)(\\\\.*)?$"));
        const auto match = drivePath.match(path);
        if (!match.hasMatch() || !hasLogicalDisk(m.computer(), match.captured(1)))
            return UnknownDeviceOrDirectory;
    } else if (base == 1 && !hasPrinter(m.computer(), path)) {
        return NetNameNotFound;
    }

    WmiClass& shares = m.wmiClass();
    // The duplicate check comes after the path checks, so a bad path reports its own code even
    // when the name is taken.
    if (shares.indexOf({QStringLiteral("Name")}, {name}) >= 0) return DuplicateShare;

    const QVariant description = m.arg(QStringLiteral("Description"));
    Instance share;
    share.set(QStringLiteral("AccessMask"), QVariant());
    share.set(QStringLiteral("AllowMaximum"), !max.isValid());
    share.set(QStringLiteral("Caption"), description);
    share.set(QStringLiteral("Description"), description);
    share.set(QStringLiteral("InstallDate"), QVariant());
    share.set(QStringLiteral("MaximumAllowed"), max.isValid() ? QVariant(max.toInt()) : QVariant());
    share.set(QStringLiteral("Name"), name);
    // Path stays Null when the argument is absent rather than becoming an empty string.
    share.set(QStringLiteral("Path"), pathArg.isValid() ? QVariant(path) : QVariant());
    share.set(QStringLiteral("Status"), QStringLiteral("OK"));
    // Type keeps the signed form that shareType returns, high bit included.
    share.set(QStringLiteral("Type"), *type);
    shares.append(std::move(share));
    return Success;
}

qint64 remove(MethodContext& m) {
    // Deletes the instance the method was called on and always reports success.
    m.wmiClass().removeAt(m.index());
    return Success;
}

} // namespace

void registerShareMethods(ClassCatalog& c) {
    const QString cls = QStringLiteral("Win32_Share");
    c.registerMethod(cls, {QStringLiteral("Create"),
                           {QStringLiteral("Path"), QStringLiteral("Name"), QStringLiteral("Type"),
                            QStringLiteral("MaximumAllowed"), QStringLiteral("Description"),
                            QStringLiteral("Password"), QStringLiteral("Access")},
                           true,
                           create});
    c.registerMethod(cls, {QStringLiteral("Delete"), {}, false, remove});
}

} // namespace simnet
