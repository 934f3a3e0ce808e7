#include "ui/InputHold.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QThread>
#include <QWindow>

#include "ui/EventTurn.h"

namespace ui {

namespace {

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TabletEnterProximity:
    case QEvent::TabletLeaveProximity:
    case QEvent::NativeGesture:
        return true;
    default:
        return false;
    }
}

// The widget a window system's mouse event on a window is for, and the point in its terms.
QWidget* widgetAt(const QWindow* window, QPoint& pos) {
    const QList<QWidget*> tops = QApplication::topLevelWidgets();
    for (QWidget* top : tops) {
        if (top->windowHandle() != window) continue;
        QWidget* child = top->childAt(pos);
        if (!child) return top;
        pos = child->mapFrom(top, pos);
        return child;
    }
    return nullptr;
}

// The title-bar options as the MDI window gives them to its style to find what is under the
// mouse: the close button's place follows from them.
bool onTitleBarClose(const QWidget* widget, const QPoint& pos) {
    const auto* sub = qobject_cast<const QMdiSubWindow*>(widget);
    if (!sub || !sub->parentWidget()) return false;
    QStyle* style = sub->style();
    QStyleOptionTitleBar opt;
    opt.initFrom(sub);
    opt.subControls = QStyle::SC_All;
    opt.titleBarFlags = sub->windowFlags();
    opt.titleBarState = sub->windowState();
    const int border = style->styleHint(QStyle::SH_TitleBar_NoBorder, &opt, sub) ? 0 : 4;
    const int height = style->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub);
    opt.rect = QRect(border, border, sub->width() - 2 * border, height);
    return style->hitTestComplexControl(QStyle::CC_TitleBar, &opt, pos, sub) ==
           QStyle::SC_TitleBarCloseButton;
}

bool pressesButton(const QKeyEvent* key) {
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    switch (key->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        return true;
    default:
        return false;
    }
}

} // namespace

InputHold::InputHold(std::function<bool(const QWidget*)> isRunningClose)
    : m_isRunningClose(std::move(isRunningClose)) {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

InputHold::~InputHold() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void InputHold::pump(QEventLoop::ProcessEventsFlags flags) {
    const int previous = m_level;
    m_level = QThread::currentThread()->loopLevel();
    const auto restore = qScopeGuard([this, previous] { m_level = previous; });
    ui::EventTurn::turn(flags);
}

bool InputHold::eventFilter(QObject* watched, QEvent* event) {
    // Only the hold's own turn: a dialog opened meanwhile runs a loop of its own and is used
    // as usual.
    if (m_level < 0 || QThread::currentThread()->loopLevel() != m_level) return false;
    const QEvent::Type type = event->type();
    // A shortcut or a composed text comes from keys the window system gave.
    if (type == QEvent::Shortcut || type == QEvent::InputMethod) return true;
    if (!isUserInput(type)) return false;
    // What the program sends its own widgets is not the user's.
    if (!event->spontaneous() && !watched->isWindowType()) return false;
    return !passes(watched, event);
}

bool InputHold::passes(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        if (!widget) widget = QApplication::focusWidget();
        return widget && m_isRunningClose(widget) && pressesButton(static_cast<QKeyEvent*>(event));
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseMove)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    QPoint pos = mouse->position().toPoint();
    if (!widget) {
        if (!receiver->isWindowType()) return false;
        widget = widgetAt(static_cast<QWindow*>(receiver), pos);
        if (!widget) return false;
    }
    if (type == QEvent::MouseButtonPress) {
        m_pressPassed = mouse->button() == Qt::LeftButton &&
                        (m_isRunningClose(widget) || onTitleBarClose(widget, pos));
        return m_pressPassed;
    }
    // A press let through keeps its moves and its release, wherever the mouse goes.
    if (m_pressPassed && (type == QEvent::MouseButtonRelease || mouse->buttons() != Qt::NoButton))
        return true;
    // The title bar knows the button under the mouse from the moves over it.
    return type == QEvent::MouseMove && mouse->buttons() == Qt::NoButton &&
           onTitleBarClose(widget, pos);
}

} // namespace ui
