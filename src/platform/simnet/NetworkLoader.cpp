// Network::fromJson: network.json into the model, keeping every part of the shape.
#include "platform/simnet/Network.h"

#include "platform/files/PlatformError.h"
#include "platform/simnet/BrowseTypes.h"
#include "platform/simnet/Values.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace simnet {

namespace {

// Every load error ends here, with error number 0 and the prefix "network.json: ". The first bad
// part aborts the whole load, so fromJson never hands back a partly built network.
[[noreturn]] void fail(const QString& what) {
    throw PlatformError(0, QStringLiteral("network.json: ") + what);
}

// A missing key or a non-string value gives an empty string, so every optional text field of the
// file defaults to "".
QString text(const QJsonObject& o, const char* key) {
    return o.value(QLatin1String(key)).toString();
}

// Converts through Values::fromJson. A failed conversion is reported as nesting too deep and names
// the owner, which is a computer name or, for directory entries, the domain name.
QVariant value(const QJsonValue& v, const QString& owner) {
    const std::optional<QVariant> converted = Values::fromJson(v);
    if (!converted)
        fail(QStringLiteral("a value of %1 nests deeper than %2 levels")
                 .arg(owner)
                 .arg(Values::maxJsonDepth));
    return *converted;
}

// Only a real JSON boolean counts. A string "false" or the number 0 falls back to the default.
bool flag(const QJsonObject& o, const char* key, bool fallback) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isBool() ? v.toBool() : fallback;
}

// A missing or non-object "browse" returns the record untouched, with present not set here.
// Numeric types are OR'd in as raw bits and kept as their decimal text, so [3] adds 3 to typeMask
// and "3" to types. Named types go through browseTypeFlag, and a name that maps to 0 fails the
// load.
BrowseRecord loadBrowse(const QJsonValue& value, const QString& computer) {
    BrowseRecord b;
    if (!value.isObject()) return b;
    const QJsonObject o = value.toObject();
    b.present = true;
    // platformId defaults to 500 when the key is absent.
    b.platformId = quint32(o.value(QLatin1String("platformId")).toInteger(500));
    b.version = text(o, "version");
    b.comment = text(o, "comment");
    for (const QJsonValue& t : o.value(QLatin1String("types")).toArray()) {
        if (t.isDouble()) {
            b.typeMask |= quint32(t.toInteger());
            b.types.append(QString::number(t.toInteger()));
            continue;
        }
        const quint32 f = browseTypeFlag(t.toString());
        if (f == 0)
            fail(QStringLiteral("unknown browse type \"%1\" of %2").arg(t.toString(), computer));
        b.typeMask |= f;
        b.types.append(t.toString());
    }
    return b;
}

// The step name is matched case-insensitively against the table. A missing or unknown "at" fails
// and names the owning computer, workstation or domain.
Fault loadFault(const QJsonObject& o, const QString& computer) {
    static const QList<std::pair<QString, Fault::At>> steps = {
        {QStringLiteral("connect"), Fault::At::Connect},
        {QStringLiteral("query"), Fault::At::Query},
        {QStringLiteral("count"), Fault::At::Count},
        {QStringLiteral("walk"), Fault::At::Walk},
        {QStringLiteral("property"), Fault::At::Property},
        {QStringLiteral("method"), Fault::At::Method},
        {QStringLiteral("pdhOpen"), Fault::At::PdhOpen}};
    Fault f;
    const QString at = text(o, "at");
    bool known = false;
    // There is no break, but the table's names are distinct, so at most one entry matches.
    for (const auto& s : steps) {
        if (s.first.compare(at, Qt::CaseInsensitive) == 0) {
            f.at = s.second;
            known = true;
        }
    }
    if (!known) fail(QStringLiteral("unknown fault step \"%1\" of %2").arg(at, computer));
    f.nameSpace = text(o, "namespace");
    f.className = text(o, "class");
    // after defaults to 0 and returns to 2 when their keys are absent.
    f.after = int(o.value(QLatin1String("after")).toInteger(0));
    f.property = text(o, "property");
    f.method = text(o, "method");
    f.returns = o.value(QLatin1String("returns")).toInteger(2);
    const QJsonValue err = o.value(QLatin1String("error"));
    // Errors may be written as numbers or as "0x80041001".
    if (err.isString()) {
        // A string error may be hex with a 0x prefix or decimal. A string that does not parse
        // gives 0.
        bool ok = false;
        const QString s = err.toString();
        const qint64 n = s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                             ? s.mid(2).toLongLong(&ok, 16)
                             : s.toLongLong(&ok);
        // The number is cut to 32 bits and sign-extended. For example "0x80041001" (2147749889) is
        // stored as -2147217407.
        f.error = ok ? qint64(qint32(quint32(n))) : 0;
    } else {
        // Numeric errors get the same 32-bit sign extension, and a missing "error" key gives 0.
        f.error = qint64(qint32(quint32(err.toInteger(0))));
    }
    f.description = text(o, "description");
    return f;
}

// Keys starting with '$' become metadata without the '$'. So "$owner" is the meta value "owner"
// that Win32_Process GetOwner reads. All other keys become properties.
Instance loadInstance(const QJsonObject& o, const QString& className, const QString& computer) {
    Instance inst(className);
    for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
        if (it.key().startsWith(QLatin1Char('$')))
            inst.setMeta(it.key().mid(1), value(it.value(), computer));
        else
            inst.set(it.key(), value(it.value(), computer));
    }
    return inst;
}

// ensureNamespace and ensureClass run before any instance is read, so a class with an empty array
// still exists. Instances keep the array's order, and a non-object entry becomes an instance with
// no properties.
void loadWmi(Computer& c, const QJsonObject& wmi) {
    for (auto ns = wmi.constBegin(); ns != wmi.constEnd(); ++ns) {
        WmiNamespace& target = c.ensureNamespace(ns.key());
        const QJsonObject classes = ns.value().toObject();
        for (auto cl = classes.constBegin(); cl != classes.constEnd(); ++cl) {
            WmiClass& wc = target.ensureClass(cl.key());
            for (const QJsonValue& inst : cl.value().toArray())
                wc.append(loadInstance(inst.toObject(), cl.key(), c.name()));
        }
    }
}

// Each key under a hive is added with its path as written, its values as name, type text and
// converted data, and its "deny" strings.
void loadRegistry(Computer& c, const QJsonObject& registry) {
    for (auto hive = registry.constBegin(); hive != registry.constEnd(); ++hive) {
        const QJsonObject keys = hive.value().toObject();
        for (auto k = keys.constBegin(); k != keys.constEnd(); ++k) {
            const QJsonObject ko = k.value().toObject();
            RegistryKey key;
            key.path = k.key();
            const QJsonObject values = ko.value(QLatin1String("values")).toObject();
            for (auto v = values.constBegin(); v != values.constEnd(); ++v) {
                const QJsonObject vo = v.value().toObject();
                key.values.append(RegistryValue{v.key(), text(vo, "type"),
                                                value(vo.value(QLatin1String("data")), c.name())});
            }
            for (const QJsonValue& d : ko.value(QLatin1String("deny")).toArray())
                key.deny.append(d.toString());
            c.registry().addKey(hive.key(), std::move(key));
        }
    }
}

// level defaults to 100. "values" and "status" are read separately, so their lengths are whatever
// the file gives.
void loadCounters(Computer& c, const QJsonArray& counters) {
    for (const QJsonValue& v : counters) {
        const QJsonObject o = v.toObject();
        PerfCounter pc;
        pc.object = text(o, "object");
        pc.instance = text(o, "instance");
        pc.counter = text(o, "counter");
        pc.level = int(o.value(QLatin1String("level")).toInteger(100));
        for (const QJsonValue& x : o.value(QLatin1String("values")).toArray())
            pc.values.append(x.toDouble());
        for (const QJsonValue& x : o.value(QLatin1String("status")).toArray())
            pc.status.append(int(x.toInteger()));
        c.counters().append(pc);
    }
}

// Only the name is required. answers and currentLogon default to true, and latencyMs defaults to
// 0.
void loadComputer(Network& net, const QJsonObject& o) {
    ComputerInfo info;
    info.name = text(o, "name");
    if (info.name.isEmpty()) fail(QStringLiteral("a computer without a name"));
    info.domain = text(o, "domain");
    info.address = text(o, "address");
    info.browse = loadBrowse(o.value(QLatin1String("browse")), info.name);
    info.answers = flag(o, "answers", true);
    info.latencyMs = int(o.value(QLatin1String("latencyMs")).toInteger(0));
    info.currentLogon = flag(o, "currentLogon", true);
    for (const QJsonValue& a : o.value(QLatin1String("accounts")).toArray()) {
        const QJsonObject ao = a.toObject();
        info.accounts.append(Account{text(ao, "user"), text(ao, "sha256")});
    }
    for (const QJsonValue& f : o.value(QLatin1String("faults")).toArray())
        info.faults.append(loadFault(f.toObject(), info.name));
    for (const QJsonValue& p : o.value(QLatin1String("programs")).toArray())
        info.programs.append(p.toString());
    info.raw = o;
    // The computer must exist before WMI, registry and counters are loaded, because those loaders
    // fill the Computer that addComputer returns.
    Computer& c = net.addComputer(std::move(info));
    loadWmi(c, o.value(QLatin1String("wmi")).toObject());
    // The registry provider is part of every root\default, listed in the file or not.
    if (WmiNamespace* ns = c.findNamespace(QStringLiteral("root\\default")))
        ns->ensureClass(QStringLiteral("StdRegProv"));
    loadRegistry(c, o.value(QLatin1String("registry")).toObject());
    loadCounters(c, o.value(QLatin1String("counters")).toArray());
}

} // namespace

// A parse error is reported with its byte offset. A valid document that is not an object also
// fails.
std::shared_ptr<Network> Network::fromJson(const QByteArray& json) {
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (err.error != QJsonParseError::NoError)
        fail(err.errorString() + QStringLiteral(" at offset ") + QString::number(err.offset));
    if (!doc.isObject()) fail(QStringLiteral("the file is not an object"));
    const QJsonObject root = doc.object();
    auto net = std::make_shared<Network>();
    // The whole root is kept, so keys this loader does not model are still available through
    // raw().
    net->setRaw(root);

    // A missing "workstation" gives a workstation whose fields are all empty.
    const QJsonObject ws = root.value(QLatin1String("workstation")).toObject();
    net->m_workstation = Workstation{text(ws, "name"), text(ws, "domain"), text(ws, "logon"),
                                     text(ws, "browseFault"), {}};
    for (const QJsonValue& f : ws.value(QLatin1String("faults")).toArray())
        net->m_workstation.faults.append(loadFault(f.toObject(), net->m_workstation.name));
    for (const QJsonValue& d : root.value(QLatin1String("domains")).toArray()) {
        const QJsonObject o = d.toObject();
        Domain domain{text(o, "name"), flag(o, "reachable", true), text(o, "browseFault"), {}, {}};
        // contains(), not an array test, decides this. "accounts": [] or a non-array value gives
        // an engaged empty list, which differs from a missing key.
        if (o.contains(QLatin1String("accounts"))) {
            domain.accounts.emplace();
            for (const QJsonValue& a : o.value(QLatin1String("accounts")).toArray()) {
                const QJsonObject ao = a.toObject();
                domain.accounts->append(Account{text(ao, "user"), text(ao, "sha256")});
            }
        }
        for (const QJsonValue& f : o.value(QLatin1String("faults")).toArray())
            domain.faults.append(loadFault(f.toObject(), domain.name));
        net->m_domains.append(domain);
    }
    // Computers load after the workstation and domains, in array order. A fault in any one
    // computer aborts the whole network.
    for (const QJsonValue& c : root.value(QLatin1String("computers")).toArray())
        loadComputer(*net, c.toObject());

    // Object keys come sorted (QJsonObject), so domains of the directory, namespaces,
    // classes, properties and registry keys are in name order; arrays keep the file's order.
    const QJsonObject dir = root.value(QLatin1String("directory")).toObject();
    // "name" and "class" become the entry's fields, and every other key becomes a converted
    // property. An entry without them gets empty strings.
    for (auto it = dir.constBegin(); it != dir.constEnd(); ++it) {
        QList<DirectoryEntry> entries;
        for (const QJsonValue& e : it.value().toArray()) {
            const QJsonObject eo = e.toObject();
            DirectoryEntry entry{text(eo, "name"), text(eo, "class"), {}};
            for (auto p = eo.constBegin(); p != eo.constEnd(); ++p) {
                if (p.key() != QLatin1String("name") && p.key() != QLatin1String("class"))
                    entry.properties.insert(p.key(), value(p.value(), it.key()));
            }
            entries.append(entry);
        }
        net->m_directory.append({it.key(), entries});
    }
    // A non-string reverse name is stored as an empty string.
    const QJsonObject rev = root.value(QLatin1String("reverse")).toObject();
    for (auto it = rev.constBegin(); it != rev.constEnd(); ++it)
        net->m_reverse.insert(it.key(), it.value().toString());
    return net;
}

} // namespace simnet
