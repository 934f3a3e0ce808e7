#include "ui/Forms.h"

#include "ui/EventTurn.h"

#include <algorithm>

#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace ui {

namespace {
struct State {
    QList<QPointer<Form>> loaded;
    QHash<QString, Forms::Factory> registry;
    QPointer<Form> main;
    QPointer<QMdiArea> area;
};

State& state() {
    static State s;
    return s;
}

void prune() {
    state().loaded.removeIf([](const QPointer<Form>& f) { return f.isNull(); });
}

// The frame of a fixed-size window: no maximise button, no resizing.
constexpr Qt::WindowFlags kFixedFrame =
    Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

bool workspaceMaximised(const QMdiArea* area) {
    const QList<QMdiSubWindow*> subs = area->subWindowList();
    return std::any_of(subs.cbegin(), subs.cend(),
                       [](const QMdiSubWindow* s) { return s->isVisible() && s->isMaximized(); });
}

// A new child comes up inside the visible workspace: a fixed-size one centred, any other where
// the area placed it, moved (and if need be shrunk) so that no edge is cut off.
void placeInside(QMdiSubWindow* sub, const QMdiArea* area, bool centre) {
    const QRect view = area->viewport()->rect();
    if (view.isEmpty()) return;
    QSize size = sub->size();
    if (!centre) {
        size = size.boundedTo(view.size()).expandedTo(sub->minimumSizeHint());
        sub->resize(size);
    }
    QPoint pos = centre ? view.center() - QPoint(size.width() / 2, size.height() / 2) : sub->pos();
    pos.setX(std::clamp(pos.x(), 0, std::max(0, view.width() - size.width())));
    pos.setY(std::clamp(pos.y(), 0, std::max(0, view.height() - size.height())));
    sub->move(pos);
}
// A window of its own opens centred on the main window, inside the screen.
void centreOnMain(Form* form, const QWidget* main) {
    if (!main || !main->isVisible() || form->parentWidget()) return;
    QRect placed(QPoint(0, 0), form->size());
    placed.moveCenter(main->frameGeometry().center());
    if (const QScreen* screen = main->screen()) {
        const QRect room = screen->availableGeometry();
        placed.moveLeft(std::clamp(placed.left(), room.left(),
                                   std::max(room.left(), room.right() + 1 - placed.width())));
        placed.moveTop(std::clamp(placed.top(), room.top(),
                                  std::max(room.top(), room.bottom() + 1 - placed.height())));
    }
    form->move(placed.topLeft());
}
} // namespace

void Forms::registerWindow(const QString& name, Factory factory) {
    state().registry.insert(name, std::move(factory));
}

bool Forms::isRegistered(const QString& name) {
    return state().registry.contains(name);
}

Form* Forms::findByName(const QString& name) {
    for (const QPointer<Form>& f : state().loaded) {
        if (f && f->m_loaded && f->formName() == name) return f;
    }
    return nullptr;
}

Form* Forms::getWith(const QString& name, const Factory& factory) {
    if (Form* f = findByName(name)) return f;
    if (!factory) return nullptr;
    Form* f = factory();
    if (!f) return nullptr;
    f->setObjectName(f->formName());
    registerLoaded(f);
    try {
        f->load();
    } catch (...) {
        // A window that fails to load is not left half-loaded in the list.
        if (f->m_loaded) {
            f->m_loaded = false;
            state().loaded.removeAll(QPointer<Form>(f));
            f->hide();
            deleteWhenUnwound(f);
        }
        throw;
    }
    // A window may unload itself while loading.
    return f->m_loaded ? f : nullptr;
}

Form* Forms::openWith(const QString& name, const Factory& factory) {
    Form* f = getWith(name, factory);
    if (f) show(f);
    return f;
}

Form* Forms::openByName(const QString& name) {
    const auto it = state().registry.constFind(name);
    if (it == state().registry.constEnd()) return nullptr;
    return openWith(name, it.value());
}

Form* Forms::getByName(const QString& name) {
    const auto it = state().registry.constFind(name);
    if (it == state().registry.constEnd()) return findByName(name);
    return getWith(name, it.value());
}

QList<Form*> Forms::loaded() {
    prune();
    QList<Form*> out;
    for (const QPointer<Form>& f : state().loaded) {
        if (f->m_loaded) out.append(f);
    }
    return out;
}

int Forms::loadedCount() {
    return loaded().size();
}

void Forms::show(Form* form) {
    if (!form || !form->m_loaded) return;
    QMdiArea* area = state().area;
    if (form->isOwnWindow() && form != state().main) {
        if (!form->isVisible()) centreOnMain(form, state().main);
        form->show();
        form->raise();
        form->activateWindow();
    } else if (area && form != state().main) {
        auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        if (!sub) {
            const bool fixed = form->isFixedSize();
            // Windows that can grow join a maximised workspace; dialogs keep their size.
            const bool maximise = !fixed && workspaceMaximised(area);
            sub = fixed ? area->addSubWindow(form, kFixedFrame) : area->addSubWindow(form);
            sub->setAttribute(Qt::WA_DeleteOnClose, false);
            sub->setWindowTitle(form->windowTitle());
            QObject::connect(form, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
            sub->show();
            form->show();
            // The area's smallest size now holds this window too: the main window grows to it
            // rather than cut it off.
            area->updateGeometry();
            placeInside(sub, area, fixed);
            area->setActiveSubWindow(sub);
            if (maximise) sub->showMaximized();
        } else {
            sub->show();
            form->show();
            area->setActiveSubWindow(sub);
        }
        sub->raise();
    } else {
        form->show();
        form->raise();
        form->activateWindow();
    }
}

void Forms::unload(Form* form) {
    if (!form || !form->m_loaded || form->m_unloading) return;
    form->m_unloading = true;
    form->unload();
    form->m_loaded = false;
    prune();
    state().loaded.removeAll(QPointer<Form>(form));
    form->hide();
    QWidget* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (sub) {
        sub->hide();
        deleteWhenUnwound(sub);
    } else {
        deleteWhenUnwound(form);
    }
}

void Forms::unloadAll() {
    const QList<Form*> all = loaded();
    for (int i = all.size() - 1; i >= 0; --i)
        unload(all[i]);
}

void Forms::setMainForm(Form* form, QMdiArea* area) {
    state().main = form;
    state().area = area;
    // Activating a child never maximises or restores another: show() decides who is maximised,
    // so that a dialog opened over a maximised console keeps its design size.
    if (area) area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
}

Form* Forms::mainForm() {
    return state().main;
}

QMdiArea* Forms::mdiArea() {
    return state().area;
}

void Forms::registerLoaded(Form* form) {
    form->m_loaded = true;
    form->m_unloading = false;
    state().loaded.append(form);
}

void Forms::forget(Form* form) {
    auto& l = state().loaded;
    for (int i = l.size() - 1; i >= 0; --i) {
        if (l[i].data() == form || l[i].isNull()) l.removeAt(i);
    }
}

} // namespace ui
