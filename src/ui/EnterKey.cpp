#include "ui/EnterKey.h"

#include <array>
#include <optional>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

#include <xcb/xproto.h>

namespace ui {

// The X server's key events by key code, as they arrive: whether each press was a repeat.
class EnterKey::HeldKeys {
public:
    void pressed(quint8 code, quint32 time) {
        Key& k = m_keys[code];
        // With detectable repeat the server sends presses alone; else a release and a press
        // with one time stamp.
        const bool repeat = k.down || (k.released && time == k.releasedAt);
        k.down = true;
        k.presses[k.next] = {time, repeat, true};
        k.next = (k.next + 1) % kKept;
    }
    void released(quint8 code, quint32 time) {
        Key& k = m_keys[code];
        k.down = false;
        k.released = true;
        k.releasedAt = time;
    }
    // A key let go while another program had the keyboard is never seen going up.
    void forgetDown() {
        for (Key& k : m_keys)
            k.down = false;
    }
    // Whether the server's press of that code and time stamp was a repeat; nullopt for a key
    // event the server did not send (one the program made).
    std::optional<bool> repeat(quint32 code, quint64 time) const {
        if (code == 0 || code >= m_keys.size()) return std::nullopt;
        for (const Press& p : m_keys[code].presses) {
            if (p.seen && p.time == time) return p.repeat;
        }
        return std::nullopt;
    }

private:
    // A busy program reads a few more presses before Qt delivers the first.
    static constexpr int kKept = 8;
    struct Press {
        quint32 time = 0;
        bool repeat = false;
        bool seen = false;
    };
    struct Key {
        bool down = false;
        bool released = false;
        quint32 releasedAt = 0;
        std::array<Press, kKept> presses{};
        int next = 0;
    };
    std::array<Key, 256> m_keys{};
};

namespace {

// A box whose own Enter is a line break: a held key types line breaks as any key repeats.
bool takesLineBreaks(const QWidget* widget) {
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget)) return !edit->isReadOnly();
    if (const auto* edit = qobject_cast<const QTextEdit*>(widget)) return !edit->isReadOnly();
    return false;
}

} // namespace

EnterKey::EnterKey(QObject* parent) : QObject(parent), m_held(std::make_unique<HeldKeys>()) {
    if (auto* gui = qobject_cast<QGuiApplication*>(parent)) {
        connect(gui, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state != Qt::ApplicationActive) m_held->forgetDown();
                });
    }
}

EnterKey::~EnterKey() = default;

void EnterKey::install() {
    static QPointer<EnterKey> installed;
    QCoreApplication* app = QCoreApplication::instance();
    if (installed || !app) return;
    // Installed before any run's input hold, which is therefore asked first: a key the hold
    // drops never reaches a button. The server's events come before either.
    installed = new EnterKey(app);
    app->installEventFilter(installed);
    app->installNativeEventFilter(installed);
}

bool EnterKey::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & ~0x80) {
    case XCB_KEY_PRESS: {
        const auto* key = static_cast<const xcb_key_press_event_t*>(message);
        m_held->pressed(key->detail, key->time);
        break;
    }
    case XCB_KEY_RELEASE: {
        const auto* key = static_cast<const xcb_key_release_event_t*>(message);
        m_held->released(key->detail, key->time);
        break;
    }
    default:
        break;
    }
    return false;
}

bool EnterKey::isRepeat(const QKeyEvent* key) const {
    if (key->isAutoRepeat()) return true;
    return m_held->repeat(key->nativeScanCode(), key->timestamp()).value_or(false);
}

bool EnterKey::eventFilter(QObject* watched, QEvent* event) {
    // Seen at the widget that has the focus (and the parents it passes the key to).
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter && key->key() != Qt::Key_Space) return false;
    if (isRepeat(key)) {
        // The repeats of a held key press nothing, in a dialog too: Enter goes nowhere (a
        // button, a list, the window's default button) but into a multi-line box; Space to no
        // button, which presses on the release and an unmarked press would arm again.
        if (enter) return !takesLineBreaks(widget);
        return qobject_cast<QAbstractButton*>(widget) != nullptr;
    }
    auto* button = qobject_cast<QPushButton*>(widget);
    if (!enter || !button || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
        !button->isEnabled())
        return false;
    if (button->autoDefault() || button->isDefault()) return false;
    button->click();
    return true;
}

} // namespace ui
