// Win32_Process methods: the owner, ending a process, starting one from a command line.
#include "platform/simnet/BuiltinClasses.h"
#include "platform/simnet/ClassCatalog.h"

#include "platform/files/Formats.h"

#include <QDateTime>

namespace simnet {

namespace {

// Method return codes used below.
enum ReturnValue : qint64 {
    Success = 0,
    AccessDenied = 2,
    PathNotFound = 9,
    InvalidParameter = 21,
};

// A missing property gives -1. That never raises maxPid in create and never equals the protected
// ids 0 or 4.
qint64 number(const Instance& i, QStringView property) {
    const QVariant* v = i.find(property);
    return v ? v->toLongLong() : -1;
}

// The owner meta is split at its last backslash, so "LAB\admin" gives Domain "LAB" and User
// "admin". Text without a backslash gives an empty Domain, and a missing owner gives AccessDenied.
qint64 getOwner(MethodContext& m) {
    const QString owner = m.instance().meta(QStringLiteral("owner")).toString();
    if (owner.isEmpty()) return AccessDenied;
    const int cut = owner.lastIndexOf(QLatin1Char('\\'));
    m.setOut(QStringLiteral("Domain"), cut < 0 ? QString() : owner.left(cut));
    m.setOut(QStringLiteral("User"), owner.mid(cut + 1));
    return Success;
}

qint64 terminate(MethodContext& m) {
    const qint64 pid = number(m.instance(), u"ProcessId");
    // The idle and system processes cannot be ended.
    if (pid == 0 || pid == 4 || m.instance().meta(QStringLiteral("protected")).toBool())
        return AccessDenied;
    // Removing the instance from its class makes later enumerations on this computer miss the
    // process.
    m.wmiClass().removeAt(m.index());
    return Success;
}

QString fileName(const QString& path) {
    // With no backslash lastIndexOf gives -1, so the whole path is returned.
    return path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1);
}

bool sameProgram(const QString& known, const QString& wanted) {
    // A wanted name with a backslash is compared against the full known path, and otherwise only
    // file names are compared. ".exe" is dropped from both, so "NOTEPAD" matches
    // C:\Windows\notepad.exe.
    const QString a = wanted.contains(QLatin1Char('\\')) ? known : fileName(known);
    const auto strip = [](QString s) {
        if (s.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) s.chop(4);
        return s;
    };
    return strip(a).compare(strip(wanted), Qt::CaseInsensitive) == 0;
}

// The executable a command line names, as CreateProcess finds it: a quoted first part, or
// the shortest blank-separated prefix that is a known program. Empty when none.
QString findProgram(const QString& commandLine, const QStringList& known) {
    const QString line = commandLine.trimmed();
    QStringList candidates;
    if (line.startsWith(QLatin1Char('"'))) {
        const int close = line.indexOf(QLatin1Char('"'), 1);
        // Without a closing quote, the rest of the line after the opening quote is the candidate.
        candidates.append(close < 0 ? line.mid(1) : line.mid(1, close - 1));
    } else {
        // Every prefix ending before a space, plus the whole line, shortest first. C:\Program
        // Files\x.exe -a yields C:\Program, then C:\Program Files\x.exe, then the full line.
        for (int i = 0; i <= line.size(); ++i) {
            if (i == line.size() || line.at(i) == QLatin1Char(' ')) candidates.append(line.left(i));
        }
    }
    // Candidates form the outer loop, so the shortest prefix that names a known program wins.
    for (const QString& c : std::as_const(candidates)) {
        for (const QString& k : known) {
            if (!c.isEmpty() && sameProgram(k, c)) return k;
        }
    }
    return {};
}

// CIM datetime with the UTC offset in minutes, signed and three digits, so UTC+2 ends in "+120".
QString cimNow() {
    const QDateTime now = Clock::now();
    const int offset = now.offsetFromUtc() / 60;
    return now.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".000000") +
           (offset < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QStringLiteral("%1").arg(qAbs(offset), 3, 10, QLatin1Char('0'));
}

qint64 create(MethodContext& m) {
    const QString commandLine = m.arg(QStringLiteral("CommandLine")).toString();
    if (commandLine.trimmed().isEmpty()) return InvalidParameter;
    WmiClass& processes = m.wmiClass();
    // Known programs are the computer's configured "programs" plus the executable path of every
    // process currently listed.
    QStringList known = m.computer().info().programs;
    qint64 maxPid = 0;
    for (const InstancePtr& p : processes.instances()) {
        const QVariant* path = p->find(u"ExecutablePath");
        if (path && path->isValid()) known.append(path->toString());
        maxPid = qMax(maxPid, number(*p, u"ProcessId"));
    }
    const QString program = findProgram(commandLine, known);
    if (program.isEmpty()) return PathNotFound;

    // The next multiple of 4 above the highest pid: 1236 or 1238 gives 1240, and an empty list
    // gives 4.
    const qint64 pid = (maxPid / 4 + 1) * 4;
    QString name = fileName(program);
    // A bare name without an extension gets ".exe", so notepad becomes notepad.exe.
    if (!name.contains(QLatin1Char('.'))) name += QStringLiteral(".exe");
    Instance p;
    p.set(QStringLiteral("Caption"), name);
    p.set(QStringLiteral("Name"), name);
    p.set(QStringLiteral("ProcessId"), int(pid));
    p.set(QStringLiteral("Handle"), QString::number(pid));
    p.set(QStringLiteral("ExecutablePath"),
          program.contains(QLatin1Char('\\')) ? QVariant(program) : QVariant());
    p.set(QStringLiteral("CommandLine"), commandLine);
    p.set(QStringLiteral("CreationDate"), cimNow());
    p.set(QStringLiteral("WorkingSetSize"), QStringLiteral("1048576"));
    p.set(QStringLiteral("KernelModeTime"), QStringLiteral("0"));
    p.set(QStringLiteral("UserModeTime"), QStringLiteral("0"));
    p.set(QStringLiteral("HandleCount"), 20);
    p.set(QStringLiteral("ThreadCount"), 1);
    p.set(QStringLiteral("Priority"), 8);
    // Without a caller no owner is set, so GetOwner on the new process returns AccessDenied.
    if (!m.caller().isEmpty()) p.setMeta(QStringLiteral("owner"), m.caller());
    processes.append(std::move(p));
    // The new pid is returned through the ProcessId out parameter as well as in the instance.
    m.setOut(QStringLiteral("ProcessId"), int(pid));
    return Success;
}

} // namespace

void registerProcessMethods(ClassCatalog& c) {
    const QString cls = QStringLiteral("Win32_Process");
    c.registerMethod(cls, {QStringLiteral("GetOwner"), {}, false, getOwner, true});
    c.registerMethod(cls,
                     {QStringLiteral("Terminate"), {QStringLiteral("Reason")}, false, terminate});
    c.registerMethod(cls, {QStringLiteral("Create"),
                           {QStringLiteral("CommandLine"), QStringLiteral("CurrentDirectory"),
                            QStringLiteral("ProcessStartupInformation")},
                           true,
                           create});
}

} // namespace simnet
