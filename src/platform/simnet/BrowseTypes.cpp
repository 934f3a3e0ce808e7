/*
 * Turns one browse type word into its SV_TYPE_* bit by normalizing the word and looking it up in a
 * fixed table. A word not in the table yields 0, so a caller can OR the results of several words
 * into one mask and unknown words add nothing.
 */
#include "platform/simnet/BrowseTypes.h"

#include <QHash>

namespace simnet {

quint32 browseTypeFlag(const QString& word) {
    // Built once, on the first call, as a function-local static. XENIX_SERVER and SERVER_UNIX give
    // the same bit, so either spelling sets it.
    static const QHash<QString, quint32> flags = {
        {QStringLiteral("WORKSTATION"), 0x00000001u},
        {QStringLiteral("SERVER"), 0x00000002u},
        {QStringLiteral("SQLSERVER"), 0x00000004u},
        {QStringLiteral("DOMAIN_CTRL"), 0x00000008u},
        {QStringLiteral("DOMAIN_BAKCTRL"), 0x00000010u},
        {QStringLiteral("TIME_SOURCE"), 0x00000020u},
        {QStringLiteral("AFP"), 0x00000040u},
        {QStringLiteral("NOVELL"), 0x00000080u},
        {QStringLiteral("DOMAIN_MEMBER"), 0x00000100u},
        {QStringLiteral("PRINTQ_SERVER"), 0x00000200u},
        {QStringLiteral("DIALIN_SERVER"), 0x00000400u},
        {QStringLiteral("XENIX_SERVER"), 0x00000800u},
        {QStringLiteral("SERVER_UNIX"), 0x00000800u},
        {QStringLiteral("NT"), 0x00001000u},
        {QStringLiteral("WFW"), 0x00002000u},
        {QStringLiteral("SERVER_MFPN"), 0x00004000u},
        {QStringLiteral("SERVER_NT"), 0x00008000u},
        {QStringLiteral("POTENTIAL_BROWSER"), 0x00010000u},
        {QStringLiteral("BACKUP_BROWSER"), 0x00020000u},
        {QStringLiteral("MASTER_BROWSER"), 0x00040000u},
        {QStringLiteral("DOMAIN_MASTER"), 0x00080000u},
        {QStringLiteral("SERVER_OSF"), 0x00100000u},
        {QStringLiteral("SERVER_VMS"), 0x00200000u},
        {QStringLiteral("WINDOWS"), 0x00400000u},
        {QStringLiteral("DFS"), 0x00800000u},
        {QStringLiteral("CLUSTER_NT"), 0x01000000u},
        {QStringLiteral("TERMINALSERVER"), 0x02000000u},
        {QStringLiteral("CLUSTER_VS_NT"), 0x04000000u},
        {QStringLiteral("DCE"), 0x10000000u},
        {QStringLiteral("ALTERNATE_XPORT"), 0x20000000u},
        {QStringLiteral("LOCAL_LIST_ONLY"), 0x40000000u},
        {QStringLiteral("DOMAIN_ENUM"), 0x80000000u},
    };
    // Trim and upper-case first, so " sv_type_server_nt " becomes "SV_TYPE_SERVER_NT" before the
    // prefix test.
    QString w = word.trimmed().toUpper();
    // Drops the 8-character prefix: "SV_TYPE_SERVER_NT" becomes "SERVER_NT". A bare "SV_TYPE_"
    // leaves "", which is not in the table and gives 0.
    if (w.startsWith(QLatin1String("SV_TYPE_"))) w = w.mid(8);
    return flags.value(w, 0u);
}

} // namespace simnet
