#pragma once

#include <QIcon>
#include <QPixmap>

// The pictures of the shell's windows, drawn rather than shipped so that they stay sharp and
// need no resource files.
namespace Artwork {

enum class Picture { Logo, Inventory, Graph, Alert, Computer, Help, Details };

QPixmap draw(Picture picture, int size);

// The program's icon, the logo drawn at whatever size a window frame or task bar asks for.
// One instance for the whole run.
const QIcon& programIcon();

} // namespace Artwork
