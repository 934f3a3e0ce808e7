/*
 * Prints a graph picture on the default printer or saves it as a BMP file. PrintGraph clamps its
 * in/out arguments in place, then for each copy sets up an A4 page, lets paintGraphPage draw it,
 * and on the first printer failure shows a message box and returns false. paintGraphPage writes an
 * optional bold upper-case title and rule, then scales the picture into the area the margins
 * leave, converting centimetres with dotsPerCm. SaveGraph encodes the picture in memory, replaces
 * the file with the bytes and sets result to 1 only after the file is found.
 */
#include "graphs/GraphPrint.h"

#include "platform/files/ErrorNumbers.h"
#include "platform/files/Formats.h"
#include "platform/files/TextFile.h"
#include "ui/DrawingSurface.h"
#include "ui/Interaction.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace graphs {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// After "Root cause :": what is known of the failure, else the error number's own text.
QString rootCause(int number, const QString& cause) {
    // With no cause given the error number's own description is used; if that is empty too, the
    // label stands alone.
    const QString text = cause.isEmpty() ? files::errorDescription(number) : cause;
    return QStringLiteral("Root cause :") +
           (text.isEmpty() ? QString() : QStringLiteral(" ") + text);
}

void printFailure(int number, const QString& cause = {}) {
    ui::msgBox(QStringLiteral("System Error ") + QString::number(number) + kCrLf +
                   QStringLiteral("in  PrintGraph.") + kCrLf + QString(80, QLatin1Char('-')) +
                   kCrLf + rootCause(number, cause) + kCrLf + kCrLf,
               ui::Vb::Critical, QStringLiteral("Graph library"));
}

} // namespace

void reportSaveFailure(int number) {
    ui::msgBox(QStringLiteral("System Error N° ") + QString::number(number) + kCrLf +
                   QStringLiteral("in SaveGraph.") + kCrLf + QString(80, QLatin1Char('-')) + kCrLf +
                   rootCause(number, {}) + kCrLf + kCrLf,
               ui::Vb::Critical, QStringLiteral("Graph Library"));
}

namespace {

// Print resolutions standing for the four print qualities, lowest first.
constexpr int kResolutions[] = {75, 150, 300, 600};
} // namespace

void paintGraphPage(QPainter& painter, double dotsPerCm, const QImage& picture,
                    const QString& title, int orientation, int frame, const PrintMargins& margins) {
    if (!title.isEmpty()) {
        QFont font(ui::DrawingSurface::mappedFamily(QStringLiteral("Arial")));
        font.setPointSizeF(12);
        const QFontMetricsF plain(font, painter.device());
        const double line = plain.height();
        // Lines are spaced by the plain font's height even though the text is drawn bold; the
        // first line sits two lines down.
        double y = 2 * line; // two empty lines
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QFontMetricsF bold(font, painter.device());
        // Print column n stands n - 1 average character widths from the left.
        const auto printAt = [&](int column, const QString& text) {
            // Column 9 stands 8 average bold character widths from the left edge.
            painter.drawText(QPointF((column - 1) * bold.averageCharWidth(), y + bold.ascent()),
                             text);
            y += line;
        };
        printAt(9, title.toUpper());
        printAt(2, QString(150, QLatin1Char('_')));
    }
    // A4 in centimetres; orientation 1 is portrait, 2 landscape.
    const double width = orientation == 1 ? 21.0 : 29.7;
    const double height = orientation == 1 ? 29.7 : 21.0;
    // Margins are indexed 1 top, 2 bottom, 3 left, 4 right.
    const double left = margins[3];
    const double top = margins[1];
    double right = width - margins[4];
    double bottom = height - margins[2];
    // The area stays at least 2.5 cm each way: left 20 and right 5 in portrait give right 16,
    // raised to 22.5, past the 21 cm page.
    if (left + 2.5 > right) right = left + 2.5;
    if (top + 2.5 > bottom) bottom = top + 2.5;
    const QRectF target(left * dotsPerCm, top * dotsPerCm, (right - left) * dotsPerCm,
                        (bottom - top) * dotsPerCm);
    if (frame == 1) {
        painter.setPen(QPen(Qt::black, 3, Qt::SolidLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(target);
    }
    // drawImage stretches the picture to the target rectangle, so its proportions follow the
    // margins.
    painter.drawImage(target, picture);
}

bool PrintGraph(const QImage& picture, QString& title, int& orientation, int& quality, int& frame,
                PrintMargins& margins, int& copies) {
    // Clamped values are written back to the caller's variables.
    orientation = std::clamp(orientation, 1, 2);
    quality = std::clamp(quality, 0, 3);
    frame = std::clamp(frame, 0, 1);
    for (std::size_t i = 1; i <= 4; ++i)
        margins[i] = std::clamp(margins[i], 1.0, 25.0);
    copies = std::clamp(copies, 1, 10);
    for (int copy = 1; copy <= copies; ++copy) {
        // A new printer for each copy, so each copy is a print job of its own.
        QPrinter printer(QPrinter::HighResolution);
        if (!ui::interaction().defaultPrinter(&printer)) {
            printFailure(files::kPrinterError, QStringLiteral("No default printer"));
            return false;
        }
        // quality, clamped to 0..3, picks 75, 150, 300 or 600 dots per inch.
        printer.setResolution(kResolutions[quality]);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(orientation == 1 ? QPageLayout::Portrait
                                                    : QPageLayout::Landscape);
        printer.setDocName(title);
        QPainter painter;
        if (!painter.begin(&printer)) {
            printFailure(files::kPrinterError);
            return false;
        }
        // Dots per inch over 2.54 gives dots per centimetre: 300 dpi is about 118.1.
        paintGraphPage(painter, printer.resolution() / 2.54, picture, title, orientation, frame,
                       margins);
        if (!painter.end()) {
            printFailure(files::kPrinterError);
            return false;
        }
    }
    return true;
}

void SaveGraph(const QImage& picture, QString& fileName, int& result) {
    // result stays 0 on every failure; a blank name returns at once with no message.
    result = 0;
    fileName = Formats::trimBlanks(fileName);
    if (fileName.isEmpty()) return;
    // Encoded first and then written as every replaced file is: a full disk or a failed
    // write leaves the file that was there whole, and a link keeps pointing at it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "BMP")) {
        // A failure to encode the picture is reported as a path/file access error.
        reportSaveFailure(files::kPathFileAccessError);
        return;
    }
    int error = 0;
    if (!files::replaceWithBytes(fileName, bytes, &error)) {
        // The system error from the write is mapped to a file error number for the message.
        reportSaveFailure(files::fileErrorNumber(error));
        return;
    }
    // Looked for once: the file is written when save() returns.
    if (!QFileInfo(fileName).isFile()) {
        reportSaveFailure(files::kFileNotFound);
        return;
    }
    result = 1;
}

} // namespace graphs
