#pragma once

#include <QImage>
#include <QString>
#include <array>

class QPainter;

namespace graphs {

// Margins in centimetres: 1 top, 2 bottom, 3 left, 4 right (element 0 unused).
using PrintMargins = std::array<double, 5>;

// Prints the picture on A4 pages of the default printer, each copy its own job, with an
// optional title block and frame. Clamps orientation (1 portrait, 2 landscape), quality (0..3),
// frame (0..1), margins (1..25) and copies (1..10) in the caller's variables. A failure shows
// one message box and ends the printing; returns whether every copy was sent.
bool PrintGraph(const QImage& picture, QString& title, int& orientation, int& quality, int& frame,
                PrintMargins& margins, int& copies);

// One page as PrintGraph lays it out, on a device whose resolution gives dotsPerCm.
void paintGraphPage(QPainter& painter, double dotsPerCm, const QImage& picture,
                    const QString& title, int orientation, int frame, const PrintMargins& margins);

// Writes the picture as a Windows bitmap; trims the name in the caller's variable. result is 1
// once the file is written and found; a failure shows a message box. A name of blanks writes
// nothing.
void SaveGraph(const QImage& picture, QString& fileName, int& result);
// SaveGraph's failure box, for a caller that refuses a file name before saving.
void reportSaveFailure(int number);

} // namespace graphs
