#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Which window each name, side-menu item and page stands for. The factory table is the only
// place that knows the window classes; everything else opens windows by name, so a window
// that does not exist yet simply has no factory and its item opens nothing.
namespace WindowTable {

// Registers every window of the factory table with the window runtime.
void registerWindows();
QStringList windowNames();

struct SideMenuItemDef {
    QString caption; // as stored: "&&" shows as "&"
    QString window;  // window opened, by name
    QString page;    // or a page of the program folder, as a Windows-style sub-path
};
struct SideMenuGroupDef {
    QString caption;
    QList<SideMenuItemDef> items;
};
const QList<SideMenuGroupDef>& sideMenu();

// The entry at (group, item), both from 1; an empty entry for any other position.
SideMenuItemDef sideMenuEntry(int group, int item);

} // namespace WindowTable
