#include "inventory/LocalGroupCollector.h"

#include "consoles/ConsoleHelpers.h"
#include "consoles/PropertyRead.h"
#include "inventory/InventoryWindow.h"
#include "inventory/SetWalk.h"
#include "platform/files/PlatformError.h"
#include "platform/wmi/Object.h"
#include "platform/wmi/Services.h"

#include <QLabel>
#include <QList>

namespace inventory {

namespace {

// The member paths the user value is cut from, each followed by "=" and the value.
const QLatin1String kHeads[] = {QLatin1String("\\root\\cimv2:Win32_SystemAccount.Domain"),
                                QLatin1String("\\root\\cimv2:Win32_UserAccount.Domain"),
                                QLatin1String("\\root\\cimv2:Win32_GroupAccount.Domain"),
                                QLatin1String("\\root\\cimv2:Win32_Group.Domain")};

// The property as text; an invalid text (isNull) when it is null or cannot be read.
QString textOf(const wmi::Object& object, const char* name) {
    const QVariant v = PropertyRead::value(object, QLatin1String(name));
    return v.isValid() ? v.toString() : QString();
}

QString orText(const QString& value, const char* placeholder) {
    return value.isNull() ? QString::fromLatin1(placeholder) : value;
}

// Group names and descriptions are stored with their apostrophes made "_" as well.
QString storedName(const QString& shown) {
    QString out = consoles::safeLogField(shown);
    out.replace(QLatin1Char('\''), QLatin1Char('_'));
    return out;
}

// 'text' with "\" and "'" escaped, as an object path key reads it back.
QString pathValue(const QString& value) {
    QString out = value;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

struct Member {
    QString shown;  // list cell
    QString stored; // Chaine3
};

Member memberOf(const QVariant& partComponent) {
    if (!partComponent.isValid())
        return {QStringLiteral("No Group Name"),
                consoles::safeLogField(QStringLiteral("No User Name"))};
    const QString user = memberUserName(partComponent.toString());
    return {user, consoles::safeLogField(user)};
}

} // namespace

QString memberUserName(const QString& partComponent) {
    // "\\" and the server, whatever its length, then one of the heads and "=".
    if (partComponent.startsWith(QLatin1String("\\\\"))) {
        const qsizetype cut = partComponent.indexOf(QLatin1Char('\\'), 2);
        if (cut > 2) {
            const QStringView rest = QStringView(partComponent).mid(cut);
            for (const QLatin1String& head : kHeads) {
                if (rest.startsWith(head) && rest.size() > head.size() &&
                    rest.at(head.size()) == QLatin1Char('='))
                    return rest.mid(head.size() + 1).toString();
            }
        }
    }
    QString whole = partComponent;
    whole.replace(QLatin1String("root\\cimv2:Win32_"), QLatin1String("_"));
    return whole;
}

QString groupDomain(const QVariant& caption, const QVariant& name, const QString& server) {
    if (caption.isValid() && name.isValid()) {
        const QString c = caption.toString();
        const QString tail = QLatin1Char('\\') + name.toString();
        if (c.endsWith(tail)) return c.left(c.size() - tail.size());
    }
    return server;
}

QString memberQuery(const QString& domain, const QString& groupName) {
    QString path = QStringLiteral("Win32_Group.Domain=") + pathValue(domain) +
                   QStringLiteral(",Name=") + pathValue(groupName);
    // The path as a WQL string literal.
    path.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    path.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QStringLiteral("Win32_GroupUser WHERE GroupComponent = \"") + path + QLatin1Char('"');
}

void LocalGroupCollector::Class1set(const wmi::Services& services) {
    querySet(objSoftSet, NoUser, [&] {
        return services.ExecQuery(
            QStringLiteral("SELECT * FROM Win32_Group Where LocalAccount = True"),
            QStringLiteral("WQL"), kQueryFlags);
    });
}

Collected LocalGroupCollector::CollectLocalGroups(InventoryWindow& w,
                                                  const wmi::Services& services) {
    w.ShowStatus2(QStringLiteral("Enumerating users & group..."));
    Class1set(services);
    if (NoUser != 1) w.progressLabel()->setText(QStringLiteral("Reading AD entries..."));
    // A group whose members could not all be read keeps its rows; the computer is then not
    // complete.
    return collectSet(w, objSoftSet, NoUser, {}, [&](const wmi::Object& group, WalkFault& fault) {
        if (!groupRows(w, services, group, &fault.text)) fault.failed = true;
    });
}

bool LocalGroupCollector::groupRows(InventoryWindow& w, const wmi::Services& services,
                                    const wmi::Object& group, QString* failure) {
    const QVariant name = PropertyRead::value(group, QStringLiteral("Name"));
    const QVariant caption = PropertyRead::value(group, QStringLiteral("Caption"));
    const QString nameText = name.isValid() ? name.toString() : QString();
    const QString sid = textOf(group, "SID");
    const QString Chaine0 = storedName(orText(nameText, "No Group Name"));
    const QString Chaine1 =
        storedName(caption.isValid() ? caption.toString() : QStringLiteral("No Group Description"));
    const QString Chaine2 = consoles::safeLogField(orText(sid, "No Group SID"));

    // The members first: the group's own row shows the first of them and carries the log
    // line only when there is none.
    QList<Member> members;
    bool read = true;
    try {
        ++memberQueries;
        const wmi::ObjectSet set = services.InstancesOf(
            memberQuery(groupDomain(caption, name, w.StrServer), nameText), kQueryFlags);
        for (auto it = set.begin(); it != set.end(); ++it)
            members << memberOf(PropertyRead::value(*it, QStringLiteral("PartComponent")));
    } catch (const PlatformError& e) {
        // What was read stays; one member row says that the rest could not be.
        read = false;
        *failure = e.description();
        const QString none = QStringLiteral("No User Name");
        members << Member{none, consoles::safeLogField(none)};
    }

    InventoryWindow::ItemRecord groupRow;
    groupRow.cells << orText(nameText, "No Group Name")
                   << (caption.isValid() ? caption.toString()
                                         : QStringLiteral(" No Group Description"))
                   << orText(sid, "No Group SID")
                   << (members.isEmpty() ? QString() : members.first().shown);
    groupRow.icon = InventoryWindow::itemIcon();
    groupRow.values << Chaine0 << Chaine1 << Chaine2 << QVariant();
    if (members.isEmpty())
        groupRow.logFields << Chaine0 << Chaine1 << Chaine2 << QString();
    else
        groupRow.logLine = false;
    w.recordItem(groupRow);

    QStringList repeated;
    if (members.size() > 1) {
        repeated << orText(nameText, "No User Name")
                 << orText(textOf(group, "Description"), "No User Description")
                 << orText(sid, "No User SID");
    }
    for (qsizetype i = 0; i < members.size(); ++i) {
        InventoryWindow::ItemRecord row;
        if (i > 0) row.cells = repeated + QStringList{members[i].shown};
        row.values << Chaine0 << Chaine1 << Chaine2 << members[i].stored;
        row.logFields << Chaine0 << Chaine1 << Chaine2 << members[i].stored;
        w.recordItem(row);
    }
    return read;
}

} // namespace inventory
