#pragma once

#include "ui/Form.h"
#include "ui/Forms.h"

#include <QStringList>

// Stands in for a window another subsystem builds: records its loads and unloads in order.
class ProbeWindow : public ui::Form {
public:
    static QStringList& events() {
        static QStringList list;
        return list;
    }
    static int count(const QString& event) { return int(events().count(event)); }

protected:
    void load() override { events() << QStringLiteral("load ") + formName(); }
    void unload() override { events() << QStringLiteral("unload ") + formName(); }
};

// Registers a probe class under its own class name.
template <class T> void registerProbe() {
    ui::Forms::registerWindow(ui::Forms::nameOf<T>(), [] { return new T(); });
}
