#include "ui/Forms.h"

#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>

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
} // namespace

void Forms::registerWindow(const QString& name, Factory factory) {
    state().registry.insert(name, std::move(factory));
}

bool Forms::isRegistered(const QString& name) { return state().registry.contains(name); }

Form* Forms::findByName(const QString& name) {
    for (const QPointer<Form>& f : state().loaded) {
        if (f && f->m_loaded && f->formName() == name)
            return f;
    }
    return nullptr;
}

Form* Forms::getWith(const QString& name, const Factory& factory) {
    if (Form* f = findByName(name))
        return f;
    if (!factory)
        return nullptr;
    Form* f = factory();
    if (!f)
        return nullptr;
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
            f->deleteLater();
        }
        throw;
    }
    // A window may unload itself while loading.
    return f->m_loaded ? f : nullptr;
}

Form* Forms::openWith(const QString& name, const Factory& factory) {
    Form* f = getWith(name, factory);
    if (f)
        show(f);
    return f;
}

Form* Forms::openByName(const QString& name) {
    const auto it = state().registry.constFind(name);
    if (it == state().registry.constEnd())
        return nullptr;
    return openWith(name, it.value());
}

Form* Forms::getByName(const QString& name) {
    const auto it = state().registry.constFind(name);
    if (it == state().registry.constEnd())
        return findByName(name);
    return getWith(name, it.value());
}

QList<Form*> Forms::loaded() {
    prune();
    QList<Form*> out;
    for (const QPointer<Form>& f : state().loaded) {
        if (f->m_loaded)
            out.append(f);
    }
    return out;
}

int Forms::loadedCount() { return loaded().size(); }

void Forms::show(Form* form) {
    if (!form || !form->m_loaded)
        return;
    QMdiArea* area = state().area;
    if (area && form != state().main) {
        auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        if (!sub) {
            sub = area->addSubWindow(form);
            sub->setAttribute(Qt::WA_DeleteOnClose, false);
            sub->setWindowTitle(form->windowTitle());
            QObject::connect(form, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
        }
        sub->show();
        form->show();
        area->setActiveSubWindow(sub);
        sub->raise();
    } else {
        form->show();
        form->raise();
        form->activateWindow();
    }
}

void Forms::unload(Form* form) {
    if (!form || !form->m_loaded || form->m_unloading)
        return;
    form->m_unloading = true;
    form->unload();
    form->m_loaded = false;
    prune();
    state().loaded.removeAll(QPointer<Form>(form));
    form->hide();
    QWidget* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (sub) {
        sub->hide();
        sub->deleteLater();
    } else {
        form->deleteLater();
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
}

Form* Forms::mainForm() { return state().main; }

QMdiArea* Forms::mdiArea() { return state().area; }

void Forms::registerLoaded(Form* form) {
    form->m_loaded = true;
    form->m_unloading = false;
    state().loaded.append(form);
}

void Forms::forget(Form* form) {
    auto& l = state().loaded;
    for (int i = l.size() - 1; i >= 0; --i) {
        if (l[i].data() == form || l[i].isNull())
            l.removeAt(i);
    }
}

} // namespace ui
