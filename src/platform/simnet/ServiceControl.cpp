/*
 * Carries out start and stop on service instances held in a WmiClass and turns their WMI words
 * into service control codes. Each transition first checks the instance through at() and only then
 * takes a writable one with detach(), so a refused call leaves the instance unchanged. stop
 * records in meta values what the running service accepted, and start reads those values back, so
 * AcceptStop and AcceptPause come back as they were after a stop and a start.
 */
#include "platform/simnet/ServiceControl.h"

namespace simnet::ServiceControl {

namespace {
// A missing property reads as an empty string, which matches none of the state or mode words.
QString word(const Instance& s, QStringView property) {
    const QVariant* v = s.find(property);
    return v ? v->toString() : QString();
}
bool is(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// A stopped service accepts no control, so the file cannot say what it takes once running:
// "$acceptStopWhenRunning" and "$acceptPauseWhenRunning" can, and a stop remembers what the
// running service took. Otherwise a service takes stop and not pause.
const QString acceptStopWhenRunning = QStringLiteral("acceptStopWhenRunning");
const QString acceptPauseWhenRunning = QStringLiteral("acceptPauseWhenRunning");

// A meta value set by the file or by an earlier stop wins; the fallback applies only when there is
// none.
bool whenRunning(const Instance& s, const QString& key, bool fallback) {
    const QVariant v = s.meta(key);
    return v.isValid() ? v.toBool() : fallback;
}

// Only properties the instance already has are written, so an instance without them gains none.
void setAccepts(Instance& s, bool stop, bool pause) {
    if (s.has(u"AcceptStop")) s.set(QStringLiteral("AcceptStop"), stop);
    if (s.has(u"AcceptPause")) s.set(QStringLiteral("AcceptPause"), pause);
}
} // namespace

int find(const WmiClass& services, const QString& name) {
    // An empty name never matches.
    if (name.isEmpty()) return -1;
    const int i = services.indexOf({QStringLiteral("Name")}, {name});
    // The key index also lets "007" meet "7"; a service name must match as text.
    if (i >= 0 && word(services.at(i), u"Name").compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

Outcome start(WmiClass& services, int index) {
    const Instance& s = services.at(index);
    // Any state other than Stopped, Paused or a missing State included, counts as already running;
    // Disabled is checked second, so a running disabled service reports AlreadyRunning.
    if (!is(word(s, u"State"), "Stopped")) return Outcome::AlreadyRunning;
    if (is(word(s, u"StartMode"), "Disabled")) return Outcome::Disabled;
    Instance& t = services.detach(index);
    t.set(QStringLiteral("State"), QStringLiteral("Running"));
    if (t.has(u"Started")) t.set(QStringLiteral("Started"), true);
    // Without meta values a started service accepts stop but not pause.
    setAccepts(t, whenRunning(t, acceptStopWhenRunning, true),
               whenRunning(t, acceptPauseWhenRunning, false));
    return Outcome::Done;
}

Outcome stop(WmiClass& services, int index) {
    const Instance& s = services.at(index);
    if (is(word(s, u"State"), "Stopped")) return Outcome::NotActive;
    const QVariant* accept = s.find(u"AcceptStop");
    // Only an explicit false refuses; a missing or null AcceptStop lets the stop go ahead.
    if (accept && accept->isValid() && !accept->toBool()) return Outcome::CannotAccept;
    Instance& t = services.detach(index);
    // Existing meta values are kept, so only the first stop records them; the pause flag recorded
    // is the current AcceptPause, false when it is absent or null.
    if (!t.hasMeta(acceptStopWhenRunning)) t.setMeta(acceptStopWhenRunning, true);
    if (!t.hasMeta(acceptPauseWhenRunning)) {
        const QVariant* pause = t.find(u"AcceptPause");
        t.setMeta(acceptPauseWhenRunning, pause && pause->toBool());
    }
    setAccepts(t, false, false);
    t.set(QStringLiteral("State"), QStringLiteral("Stopped"));
    if (t.has(u"Started")) t.set(QStringLiteral("Started"), false);
    if (t.has(u"ProcessId")) t.set(QStringLiteral("ProcessId"), 0);
    return Outcome::Done;
}

quint32 stateCode(const QString& state) {
    static const char* const words[] = {"Stopped", "Start Pending",    "Stop Pending",
                                        "Running", "Continue Pending", "Pause Pending",
                                        "Paused"};
    for (quint32 i = 0; i < 7; ++i) {
        // Each code is the position plus one: Stopped 1, Running 4, Paused 7; an unknown word
        // gives 0.
        if (is(state, words[i])) return i + 1;
    }
    return 0;
}

quint32 startTypeCode(const QString& startMode) {
    static const char* const words[] = {"Boot", "System", "Auto", "Manual", "Disabled"};
    for (quint32 i = 0; i < 5; ++i) {
        // Each code is the position, from Boot 0 to Disabled 4; an unknown or empty mode counts as
        // Manual, 3.
        if (is(startMode, words[i])) return i;
    }
    return 3;
}

quint32 serviceTypeCode(const QString& serviceType) {
    if (is(serviceType, "Kernel Driver")) return 0x01;
    if (is(serviceType, "File System Driver")) return 0x02;
    if (is(serviceType, "Adapter")) return 0x04;
    if (is(serviceType, "Recognizer Driver")) return 0x08;
    if (is(serviceType, "Share Process")) return 0x20;
    if (is(serviceType, "Interactive Process")) return 0x110;
    return 0x10; // "Own Process" and unspecified
}

quint32 controlsAccepted(const Instance& service) {
    // Only Running (4) and Paused (7) report controls; every other state gives 0.
    if (stateCode(word(service, u"State")) != 4 && stateCode(word(service, u"State")) != 7)
        return 0;
    quint32 accepted = 0;
    const QVariant* stop = service.find(u"AcceptStop");
    // Stop counts unless AcceptStop is explicitly false, and pause only when AcceptPause is true:
    // a running service with AcceptPause true and no AcceptStop gives 0x3.
    if (!stop || !stop->isValid() || stop->toBool()) accepted |= 0x1; // SERVICE_ACCEPT_STOP
    const QVariant* pause = service.find(u"AcceptPause");
    if (pause && pause->toBool()) accepted |= 0x2; // SERVICE_ACCEPT_PAUSE_CONTINUE
    return accepted;
}

} // namespace simnet::ServiceControl
