#pragma once

#include <QPixmap>

// The pictures of the shell's windows, drawn rather than shipped so that they stay sharp and
// need no resource files.
namespace Artwork {

enum class Picture { Logo, Inventory, Graph, Alert, Computer, Help, Details };

QPixmap draw(Picture picture, int size);

} // namespace Artwork
