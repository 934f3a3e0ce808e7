#pragma once

#include "ui/Form.h"
#include "ui/SideMenu.h"
#include "ui/SideMenuItem.h"

#include <QEvent>
#include <QStringList>

// The main window as the inventory viewer and the reporting window see it: a side menu of
// three groups of four items, recording each switch of group 3's items from `firstWatched` on
// ("2-", "2+"...).
class FakeMain final : public ui::Form {
    Q_OBJECT
public:
    explicit FakeMain(int firstWatched) : m_first(firstWatched) {
        menu = new ui::SideMenu(this);
        menu->setObjectName("xpSideMenu1");
        for (int g = 1; g <= 3; ++g) {
            menu->addGroup(QString("G%1").arg(g));
            for (int i = 1; i <= 4; ++i)
                menu->addItem(g, QString("I%1").arg(i));
        }
        for (int i = m_first; i <= 4; ++i)
            menu->itemWidget(3, i)->installEventFilter(this);
    }
    ui::SideMenu* menu;
    QStringList changes;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::CursorChange) { // the item restyles itself when switched
            for (int i = m_first; i <= 4; ++i)
                if (o == menu->itemWidget(3, i))
                    changes << QString("%1%2").arg(i).arg(menu->itemEnabled(3, i) ? "+" : "-");
        }
        return false;
    }

private:
    int m_first;
};
