#pragma once

#include "ui/Form.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class QMdiArea;

namespace ui {

// The program's loaded windows, in load order, and the window opener.
class Forms {
public:
    using Factory = std::function<Form*()>;

    // Create the single instance if absent (runs its load handler), show it modeless,
    // bring it to the front.
    template <class T> static T* open() { return static_cast<T*>(openWith(nameOf<T>(), make<T>)); }
    // The loaded instance or null.
    template <class T> static T* find() { return static_cast<T*>(findByName(nameOf<T>())); }
    // Load the window without showing it (a reference to a window loads it).
    template <class T> static T* get() { return static_cast<T*>(getWith(nameOf<T>(), make<T>)); }

    // Windows of other libraries are reached by name through the registry.
    static void registerWindow(const QString& name, Factory factory);
    static bool isRegistered(const QString& name);
    static Form* openByName(const QString& name);
    static Form* getByName(const QString& name);
    static Form* findByName(const QString& name);

    static QList<Form*> loaded();
    static int loadedCount();
    // Show a loaded window modeless (an MDI child when the main window has its area) and raise it.
    static void show(Form* form);
    static void unload(Form* form);
    static void unloadAll(); // last loaded first

    // The main window: position 0 of the loaded list; its MDI area hosts the other windows.
    static void setMainForm(Form* form, QMdiArea* area);
    static Form* mainForm();
    static QMdiArea* mdiArea();

    template <class T> static QString nameOf() {
        QString n = QString::fromLatin1(T::staticMetaObject.className());
        const int i = n.lastIndexOf(QLatin1String("::"));
        return i < 0 ? n : n.mid(i + 2);
    }

private:
    template <class T> static Form* make() { return new T(); }
    static Form* openWith(const QString& name, const Factory& factory);
    static Form* getWith(const QString& name, const Factory& factory);
    static void registerLoaded(Form* form);
    static void forget(Form* form);
    friend class Form;
};

} // namespace ui
