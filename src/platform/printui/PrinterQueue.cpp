/*
 * Finds printers of the simulated network for the printer user interface and pauses or resumes
 * them. find and findServer parse the name and then reach the computer, refusing one that is
 * unknown, silent or without the current logon. A found printer is held as its computer, its
 * Win32_Printer class and its index. setPaused gathers the queue itself, the shared printer it
 * connects to on its host and every connection to that printer on any computer, and applyPause
 * then changes each one once. Pausing saves the status properties in the printer's meta data so
 * that resuming can put them back.
 */
#include "platform/printui/PrinterQueue.h"

#include "platform/printui/PrintUi.h"
#include "platform/simnet/Network.h"

#include <QSet>

namespace printui {

namespace {

const QString kRoot = QStringLiteral("root\\cimv2");
const QString kPrinterClass = QStringLiteral("Win32_Printer");

QString text(const simnet::Instance& p, QStringView name) {
    const QVariant* v = p.find(name);
    return v && v->isValid() ? v->toString() : QString();
}

// An empty name never matches, so a printer without a share name does not answer to an empty
// string.
bool same(const QString& a, const QString& b) {
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

QString stripSlashes(QString s) {
    while (s.startsWith(QLatin1Char('\\')))
        s.remove(0, 1);
    return s;
}

// A printer answers to its name, its device id, its caption and its share name.
bool answersTo(const simnet::Instance& p, const QString& name) {
    return same(text(p, u"Name"), name) || same(text(p, u"DeviceID"), name) ||
           same(text(p, u"Caption"), name) || same(text(p, u"ShareName"), name);
}

// On success *error is left untouched; the callers set it to 0 themselves.
simnet::Computer* reach(const QString& server, int* error) {
    simnet::Computer* c = simnet::network().resolveServer(server);
    if (!c || !c->info().answers) {
        *error = ErrorRpcUnavailable;
        return nullptr;
    }
    // The printer UI runs under the workstation's own logon.
    if (!c->info().currentLogon) {
        *error = ErrorAccessDenied;
        return nullptr;
    }
    return c;
}

// Paused as Windows reports it: status Other, Degraded; resuming gives back what was there.
void applyPause(simnet::Instance& p, bool paused) {
    static const QStringList kept = {QStringLiteral("PrinterStatus"), QStringLiteral("Status"),
                                     QStringLiteral("PrinterState"),
                                     QStringLiteral("ExtendedPrinterStatus")};
    // A call that matches the current mark does nothing, so a second pause cannot overwrite the
    // saved values.
    const bool isPaused = p.meta(QStringLiteral("paused")).toBool();
    if (paused == isPaused)
        return;
    if (paused) {
        for (const QString& name : kept) {
            const QVariant* v = p.find(name);
            // Each kept property is saved as [present, value]; on resume, present ones are
            // restored and absent ones removed again.
            p.setMeta(QStringLiteral("before.") + name,
                      v ? QVariantList{true, *v} : QVariantList{false, QVariant()});
        }
        p.set(QStringLiteral("PrinterStatus"), 1);
        p.set(QStringLiteral("Status"), QStringLiteral("Degraded"));
        // These two are set only where the printer already has them.
        if (p.has(u"PrinterState"))
            p.set(QStringLiteral("PrinterState"), 1);
        if (p.has(u"ExtendedPrinterStatus"))
            p.set(QStringLiteral("ExtendedPrinterStatus"), 8);
    } else {
        for (const QString& name : kept) {
            const QVariantList before = p.meta(QStringLiteral("before.") + name).toList();
            if (before.size() == 2 && before[0].toBool())
                p.set(name, before[1]);
            else
                p.remove(name);
        }
    }
    p.setMeta(QStringLiteral("paused"), paused);
}

} // namespace

PrinterQueue PrinterQueue::find(const QString& printer, int* error) {
    PrinterQueue q;
    QString server;
    QString name = printer;
    // "\\srv\Office" gives server "srv" and name "Office"; "\\srv", "\\srv\" and "\\\Office" are
    // invalid. A plain name keeps the server empty.
    if (printer.startsWith(QLatin1String("\\\\"))) {
        const QString rest = printer.mid(2);
        const int cut = rest.indexOf(QLatin1Char('\\'));
        if (cut <= 0 || cut == rest.size() - 1) {
            *error = ErrorInvalidPrinterName;
            return q;
        }
        server = rest.left(cut);
        name = rest.mid(cut + 1);
    }
    if (name.isEmpty()) {
        *error = ErrorInvalidPrinterName;
        return q;
    }
    simnet::Computer* c = reach(server, error);
    if (!c)
        return q;
    simnet::WmiClass* printers = c->findClass(kRoot, kPrinterClass);
    if (printers) {
        for (int i = 0; i < printers->count(); ++i) {
            // The first printer that answers to the short name, or whose Name equals the whole
            // text as a connection's does, is taken.
            if (answersTo(printers->at(i), name) || same(text(printers->at(i), u"Name"), printer)) {
                q.m_computer = c;
                q.m_printers = printers;
                q.m_index = i;
                *error = 0;
                return q;
            }
        }
    }
    *error = ErrorInvalidPrinterName;
    return q;
}

simnet::Computer* PrinterQueue::findServer(const QString& server, int* error) {
    const QString name = stripSlashes(server);
    // After stripping leading backslashes, an empty name or one still holding a backslash, such as
    // "srv\x", is invalid.
    if (name.isEmpty() || name.contains(QLatin1Char('\\'))) {
        *error = ErrorInvalidPrinterName;
        return nullptr;
    }
    simnet::Computer* c = reach(name, error);
    if (c)
        *error = 0;
    return c;
}

const simnet::Instance& PrinterQueue::instance() const { return m_printers->at(m_index); }

void PrinterQueue::setPaused(bool paused) const {
    if (!isValid())
        return;
    const simnet::Instance& self = instance();
    // The queue lives on its print server; a connection names it \\host\share.
    QString host = stripSlashes(text(self, u"ServerName"));
    QString queueName;
    // A local printer is its own queue on this computer. A connection finds its queue by share
    // name, or else by the last part of its Name: "\\srv\Office" gives "Office".
    if (host.isEmpty()) {
        host = m_computer->name();
        queueName = text(self, u"Name");
    } else {
        queueName = text(self, u"ShareName");
        if (queueName.isEmpty())
            queueName = text(self, u"Name").section(QLatin1Char('\\'), -1);
    }

    // The printer itself is always a target, even when its host cannot be resolved.
    QList<std::pair<simnet::WmiClass*, int>> targets{{m_printers, m_index}};
    QStringList queueNames{queueName};
    if (simnet::Computer* server = simnet::network().resolveServer(host)) {
        if (simnet::WmiClass* list = server->findClass(kRoot, kPrinterClass)) {
            for (int i = 0; i < list->count(); ++i) {
                const simnet::Instance& p = list->at(i);
                // On the host only its own printers count; their names are kept to recognise
                // connections.
                if (stripSlashes(text(p, u"ServerName")).isEmpty() && answersTo(p, queueName)) {
                    targets.append({list, i});
                    queueNames << text(p, u"Name") << text(p, u"ShareName");
                }
            }
        }
    }
    QSet<QString> connectionNames;
    for (const QString& n : std::as_const(queueNames)) {
        if (!n.isEmpty())
            connectionNames.insert((QStringLiteral("\\\\") + host + QLatin1Char('\\') + n).toLower());
    }
    for (const auto& computer : simnet::network().computers()) {
        simnet::WmiClass* list = computer->findClass(kRoot, kPrinterClass);
        if (!list)
            continue;
        for (int i = 0; i < list->count(); ++i) {
            if (connectionNames.contains(text(list->at(i), u"Name").toLower()))
                targets.append({list, i});
        }
    }

    // A printer can be gathered twice: a connection is both the first target and found again in
    // the scan of all computers. The set applies each change only once.
    QSet<QPair<simnet::WmiClass*, int>> done;
    for (const auto& [list, index] : std::as_const(targets)) {
        if (done.contains({list, index}))
            continue;
        done.insert({list, index});
        applyPause(list->detach(index), paused);
    }
}

} // namespace printui
