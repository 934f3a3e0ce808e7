#pragma once

#include <QString>

// The program folder: where the executable lives, unless a test points it elsewhere.
namespace files {

QString programFolder();
void setProgramFolder(const QString& folder);

// Program folder followed by a Windows-style sub-path ("\Inventory\Software\x.log"),
// resolved through resolvePath.
QString programPath(const QString& windowsSubPath);

} // namespace files
