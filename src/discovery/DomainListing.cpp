// The browser's "Browse domain": one row and one ServerList.txt line per server the domain's
// browse service reports.
#include "discovery/DomainBrowser.h"

#include "platform/files/RecordField.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/netbrowse/NetServerEnum.h"
#include "ui/ComboBox.h"
#include "ui/ListView.h"

#include <QLabel>

namespace discovery {

namespace {

QString platformText(quint32 id) {
    switch (id) {
    case 300:
        return QStringLiteral("DOS");
    case 400:
        return QStringLiteral("OS2");
    case 500:
        return QStringLiteral("NT_2K_XP");
    case 600:
        return QStringLiteral("OSF");
    case 700:
        return QStringLiteral("VMS");
    default:
        return QString::number(id);
    }
}

// The operating system a platform and masked version stand for; empty when no rule matches.
QString osText(quint32 id, int major, int minor) {
    struct Rule {
        quint32 id;
        int major;
        int minor;
        const char* text;
    };
    static const Rule rules[] = {
        {300, 4, 0, "Win 95 "},
        {500, 0, 0, "Domain informations"},
        {500, 4, 0, "Microsoft Windows NT"},
        {500, 4, 9, "UNIX"},
        {500, 5, 0, "Microsoft Windows 2000"},
        {500, 5, 1, "Microsoft Windows XP"},
        {500, 5, 2, "Microsoft Windows 2003 Server"},
        {500, 6, 0, "Microsoft Windows Vista"},
    };
    for (const Rule& r : rules) {
        if (r.id == id && r.major == major && r.minor == minor) return QString::fromLatin1(r.text);
    }
    return {};
}

// A name that would split a ServerList.txt line or a target-list line.

} // namespace

int DomainBrowser::BrowseDomain() {
    files::TextWriter serverList;
    if (!serverList.open(files::programPath(QStringLiteral("\\Inventory\\") + m_row.folder +
                                            QStringLiteral("\\ServerList.txt")),
                         files::WriteMode::Replace))
        return 0;
    const int filterRow = Filter->listIndex();
    if (filterRow < 0) return 0;
    const qint32 mask = Filter->itemData(filterRow).toInt();
    ListView1->clear();
    LabelCounter->setText(QStringLiteral("0"));
    // An empty domain browses the workstation's own; the rows then name no domain rather than
    // one left from an earlier listing.
    inventory::InventoryHost* host = owner();
    const QString domain = host ? host->domainText() : QString();
    StrDomain = domain;

    const auto servers = NetServerEnum::EnumNetServers101(domain, mask);
    if (!servers) {
        serverList.close();
        ListView_AutoSize(ListView1);
        return 0;
    }
    int count = 0;
    for (const NetServerEnum::ServerInfo101& server : *servers) {
        if (files::holdsRecordBreak(server.name)) continue;
        ++count;
        LabelCounter->setText(QString::number(count));
        ServerName = server.name;
        serverList.writeLine(ServerName);
        MajorVersion = int(server.versionMajor & 0x0F);
        MinorVersion = int(server.versionMinor);
        StrComment = server.comment;
        PlatformValue = platformText(server.platformId);
        // Each server shows its own system or none, never the previous server's.
        OsVersion = osText(server.platformId, MajorVersion, MinorVersion);
        if (!sqlDecision(ServerName)) return count;
        itemx = ListView1->addItem(ServerName);
        ListView1->setItemIcon(itemx, rowIcon());
        ListView1->setChecked(itemx, CurrentSQLEntryBrowser);
        ListView1->setSubItem(itemx, 1, PlatformValue);
        ListView1->setSubItem(itemx, 2, QString::number(MajorVersion));
        ListView1->setSubItem(itemx, 3, QString::number(MinorVersion));
        ListView1->setSubItem(itemx, 4, OsVersion);
        ListView1->setSubItem(itemx, 5, StrDomain);
        ListView1->setSubItem(itemx, 6, StrComment);
        ListView1->setSubItem(itemx, 7, StrCurrentSQLEntryBrowserInf);
    }
    serverList.close();
    ListView_AutoSize(ListView1);
    return int(servers->size());
}

} // namespace discovery
