/*
 * Builds synthetic monitoring-agent log and alarm files. generate seeds a random generator from
 * Options::seed and walks every (server, object) pair of the chosen kind in turn. For each check
 * it picks a time spread over the day and a state from stateOf, and builds an eight-field line. It
 * hands each line to a sink in file order. lines() collects those lines into a list, and write()
 * streams them into a file as UTF-8 with CR LF line ends. Because the generator is seeded, the
 * same options give the same lines.
 */
#include "AgentLogWriter.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTime>

#include <functional>

namespace agentlogs {

namespace {

// One computer of the demo network. When answers is false, every check of that computer gets the
// unreachable states chosen in stateOf.
struct Server {
    const char* name;
    bool answers;
};
// The demo network's computers of domain LAB; OLD01 does not answer.
const Server kServers[] = {
    {"DC01", true}, {"FILE01", true}, {"PRINT01", true}, {"SQL01", true}, {"OLD01", false}};

// Every branch returns at least one object, so the target list built in generate is never empty
// and i % targets.size() cannot divide by zero. Any kind not named above falls through to the port
// lists.
QStringList objectsOf(const QString& kind, const QString& server) {
    if (kind == QLatin1String("Perfmon"))
        return {"\\Processor(_Total)\\%_Processor_Time", "\\Memory\\Available_MBytes",
                "\\PhysicalDisk(_Total)\\%_Disk_Time"};
    if (kind == QLatin1String("Service")) return {"Spooler", "Dhcp", "BITS", "W32Time"};
    if (kind == QLatin1String("Process")) {
        if (server == QLatin1String("SQL01")) return {"sqlservr.exe", "lsass.exe"};
        return {"spoolsv.exe", "lsass.exe", "svchost.exe"};
    }
    if (kind == QLatin1String("ShareMS")) {
        if (server == QLatin1String("FILE01")) return {"Public", "Team_Docs", "Profiles$"};
        if (server == QLatin1String("DC01")) return {"NETLOGON", "SYSVOL"};
        return {"C$", "ADMIN$"};
    }
    if (kind == QLatin1String("Printer")) {
        if (server == QLatin1String("PRINT01"))
            return {"HP_LaserJet_4250,_2nd_floor", "Canon_iR_C3380_Color", "Plotter_A0"};
        return {"Document_Writer_(PDF)"};
    }
    // Winsock: the host watched is the server; the object is the port.
    if (server == QLatin1String("DC01")) return {"389", "53"};
    if (server == QLatin1String("SQL01")) return {"1433"};
    return {"445"};
}

// roll (0..99) is drawn before any branch, so every check uses one draw whatever its kind. The
// thresholds below turn roll into shares: for Service, 0-84 gives Running, 85-94 Stopped and 95-99
// Paused.
QString stateOf(const QString& kind, const QString& object, bool answers, QRandomGenerator& rng) {
    const quint32 roll = rng.bounded(100);
    if (kind == QLatin1String("Perfmon")) {
        if (!answers) return QStringLiteral("NotChecked");
        if (roll < 3) return QStringLiteral("Unknown");
        const double top = object.contains(QLatin1String("MBytes")) ? 1200.0 : 100.0;
        // bounded(top * 10) gives a value in [0, top * 10). Dividing by ten and printing one
        // decimal gives 0.0 up to just under 100 for percentages, and up to just under 1200 for
        // Available_MBytes.
        return QString::number(rng.bounded(top * 10.0) / 10.0, 'f', 1);
    }
    if (kind == QLatin1String("Winsock")) {
        if (!answers) return QStringLiteral("False");
        return roll < 8 ? QStringLiteral("False") : QStringLiteral("True");
    }
    // For a server that does not answer, Process and Printer checks read Unreachable, while
    // Service and share checks read NotChecked. Only Unreachable is alarming.
    if (!answers)
        return kind == QLatin1String("Process") || kind == QLatin1String("Printer")
                   ? QStringLiteral("Unreachable")
                   : QStringLiteral("NotChecked");
    if (kind == QLatin1String("Printer")) {
        if (roll < 50) return QStringLiteral("Idle");
        if (roll < 85) return QStringLiteral("Running");
        return roll < 95 ? QStringLiteral("Stopped") : QStringLiteral("UnKnown");
    }
    if (kind == QLatin1String("Process"))
        return roll < 90   ? QStringLiteral("Running")
               : roll < 97 ? QStringLiteral("Stopped")
                           : QStringLiteral("UnKnown");
    if (kind == QLatin1String("Service"))
        return roll < 85   ? QStringLiteral("Running")
               : roll < 95 ? QStringLiteral("Stopped")
                           : QStringLiteral("Paused");
    return roll < 93 ? QStringLiteral("Available") : QStringLiteral("Unavailable"); // shares
}

// Whether a state is what an alert is raised for.
bool alarming(const QString& state) {
    // NotChecked, Unknown and UnKnown are not in this list, so checks with those states never
    // raise an alert.
    return state == QLatin1String("Stopped") || state == QLatin1String("False") ||
           state == QLatin1String("Unavailable") || state == QLatin1String("Unreachable") ||
           state == QLatin1String("Paused");
}

} // namespace

// These are the six kind words that objectsOf and stateOf tell apart. The tool's main checks its
// kind argument against this list.
QStringList kinds() {
    return {QStringLiteral("Perfmon"), QStringLiteral("Service"), QStringLiteral("Process"),
            QStringLiteral("ShareMS"), QStringLiteral("Printer"), QStringLiteral("Winsock")};
}

// The month and day are zero-padded, then "Alarm" is added only for alarm files, then the kind
// word.
QString fileName(const Options& o) {
    return o.day.toString(QStringLiteral("MMddyyyy")) +
           (o.alarm ? QStringLiteral("Alarm") : QString()) + o.kind + QStringLiteral(".log");
}

namespace {
// Hands each line to sink, in file order.
void generate(const Options& o, const std::function<void(const QString&)>& sink) {
    // The generator is seeded from o.seed, so equal options give equal files.
    QRandomGenerator rng(o.seed);
    // Every (server, object) pair is checked in turn; the checks spread over the day.
    QList<QPair<QString, QString>> targets;
    // answers runs parallel to targets: answers[t] says whether the server of targets[t] answers.
    QList<bool> answers;
    for (const Server& s : kServers) {
        for (const QString& object : objectsOf(o.kind, QString::fromLatin1(s.name))) {
            targets.append({QString::fromLatin1(s.name), object});
            answers.append(s.answers);
        }
    }
    // The date fields are not zero-padded: month 3 and day 6 give "3/6/" followed by the year.
    const QString date =
        QStringLiteral("%1/%2/%3").arg(o.day.month()).arg(o.day.day()).arg(o.day.year());
    // The mode moves on once per full round over the targets. With 12 targets, checks 0-11 are
    // LOG, 12-23 SMTP, and after SCRIPT the cycle starts again.
    const QStringList modes{QStringLiteral("LOG"), QStringLiteral("SMTP"),
                            QStringLiteral("NETSEND"), QStringLiteral("SCRIPT")};
    qint64 written = 0;
    QStringList head; // the first lines, where the odd ones go
    // About one check in ten raises an alert: an alarm file of n lines takes some 10n checks.
    const qint64 checks = std::max<qint64>(1, o.alarm ? o.lines * 12 : o.lines);
    for (qint64 i = 0; written < o.lines; ++i) {
        const int t = int(i % targets.size());
        // This spreads check i over the day. For a 100-line log, check 1 lands at second 864
        // (00:14:24) and check 99 at 85536 (23:45:36). Later checks are clamped to 23:59:59.
        const int second = int(std::min<qint64>(86399, i * 86400 / checks));
        const QString time = QTime(0, 0).addSecs(second).toString(QStringLiteral("HH:mm:ss"));
        const QString state = stateOf(o.kind, targets[t].second, answers[t], rng);
        // An alarm file holds only the checks that raised an alert.
        if (o.alarm && !alarming(state) && i < checks * 4) continue;
        const QString mode = modes[int((i / targets.size()) % modes.size())];
        const QString alarm =
            o.alarm ? (rng.bounded(10) == 0 ? QStringLiteral("ErrorMailServer")
                                            : QStringLiteral("AlarmSent"))
                    : (alarming(state) ? QStringLiteral("True") : QStringLiteral("False"));
        const QString line =
            QStringList{
                date, time, QStringLiteral("LAB"), targets[t].first, targets[t].second, state,
                mode, alarm}
                .join(QLatin1Char(' '));
        ++written;
        // Files under eight lines get no odd lines.
        if (!o.oddLines || o.lines < 8) {
            sink(line);
            continue;
        }
        head << line;
        if (head.size() < 8) continue;
        // On the eighth line the held lines are altered and written at once. head then holds nine
        // entries, so this branch is not taken again.
        if (head.size() == 8) {
            // Placed among the first lines: each stays a line of its own.
            QStringList fields = head[1].split(QLatin1Char(' '));
            // An emptied field leaves two spaces in a row, so the line still has eight fields but
            // one is empty.
            fields[2].clear(); // an empty domain
            head[1] = fields.join(QLatin1Char(' '));
            head[3] = head[3].section(QLatin1Char(' '), 0, 6); // seven fields
            head[5] += QStringLiteral(" retry 2");             // ten fields
            // The blank line goes before the eighth check line and is not counted in written, so
            // the file holds lines + 1 lines.
            head.insert(7, QString());                         // a blank line
            for (const QString& l : head)
                sink(l);
            continue;
        }
        sink(line);
    }
    if (o.oddLines && head.size() < 8) {
        for (const QString& l : head)
            sink(l);
    }
}
} // namespace

QStringList lines(const Options& o) {
    QStringList out;
    generate(o, [&](const QString& line) { out << line; });
    return out;
}

bool write(const Options& o, const QString& path) {
    QFile f(path);
    // Truncate empties an existing file before the first write.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QByteArray chunk;
    generate(o, [&](const QString& line) {
        chunk += line.toUtf8();
        chunk += "\r\n";
        // Output is buffered until it passes 1 MiB (1 << 20 bytes) and then written. The write
        // after generate sends whatever is left.
        if (chunk.size() > (1 << 20)) {
            f.write(chunk);
            chunk.clear();
        }
    });
    f.write(chunk);
    // Failures in any of the chunk writes show up here through the file's error state.
    return f.error() == QFileDevice::NoError;
}

} // namespace agentlogs
