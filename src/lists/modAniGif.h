#pragma once

#include <QString>

namespace lists {
class ImageElements;
}

// Turns an animated GIF into one still picture per frame, each at its own size with its display
// time in milliseconds as its tag and, from the second frame on, its place from the frame's
// offset. A still GIF gives one frame.
namespace modAniGif {

// Index of the last frame of the last successful load.
extern int LastFrameIndex;
// The repetition count of the file's looping extension (0 without one); nothing reads it.
extern int GifLoopCount;

// Loads the frames of the file into the elements (elements 1 and up are replaced). Failures,
// a malformed or truncated file and one past the decoding budget among them, are shown in a
// message box and give false; such files are refused before any frame is decoded. Lets pending
// events run between frames; a call made while a load runs is refused, and a window closed
// meanwhile ends the load.
bool LoadAnimatedGif(const QString& path, lists::ImageElements& images);

} // namespace modAniGif
