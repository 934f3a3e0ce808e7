/*
 * Reads one object's rows from the window's database into a one-column matrix and passes them,
 * with the drawing settings, to DrawGraph. Afterwards it writes counts, failed points,
 * availability and outage into the status panels and labels. redraw is the entry point: it clears
 * the count labels and calls DrawLogGraph, and only after a completed draw does it show
 * availability and outage. Both of those read the m_rowCount and m_failedPoints that the draw has
 * just set. fillParams rebuilds every setting on each draw, so nothing from an earlier graph
 * carries over.
 */
#include "graphs/DrawGraph.h"
#include "graphs/GraphWindow.h"
#include "platform/files/ErrorNumbers.h"
#include "platform/files/Formats.h"
#include "platform/files/PlatformError.h"
#include "reporting/ImporterKinds.h"
#include "ui/ComboBox.h"
#include "ui/Interaction.h"
#include "ui/PictureBox.h"
#include "ui/StatusBar.h"

#include <QLabel>
#include <cmath>

namespace graphs {

namespace {
// Rows one object may bring into a drawing; past it the draw fails as a bad table would.
constexpr qint64 kMaxRows = 5'000'000;
// Value stored for a state listed in missingWords; the running sum for the average skips it.
constexpr qint64 kMarker = 9999;

// The settings every graph window draws with, as the process window sets them (fields 2, 4
// and 25 are the drawing's own).
const char* const kProcessParams[38] = {
    nullptr, "1", nullptr, "",  nullptr, "Time",  "",     "0",        "Tahoma", "1",
    "0",     "8", "8",     "8", "0",     "0",     "0",    "2",        "2",      "5",
    "1",     "0", "0",     "0", "0",     nullptr, "0",    "16777215", "0",      "0",
    "0",     "1", "1",     "0", "",      "100",   "1000", "9999"};

// A state text read as a decimal number; anything else is a failed draw.
Amount decimalOf(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw files::runtimeError(files::kTypeMismatch);
    return toAmount(v);
}

// Rounded to three decimals, halves away from zero.
double round3(double v) {
    // std::round sends halves away from zero: 2.3456 becomes 2345.6, then 2346, then 2.346.
    return std::round(v * 1000.0) / 1000.0;
}
} // namespace

// The loop starts at field 1, so field 0 is never written. A null entry leaves the field's
// previous value, and fields 2, 4 and 25 are set just after the loop. The window's own params are
// applied last, so they override even those three.
void GraphWindow::fillParams(qint64 points) {
    for (int f = 1; f <= GraphParams::kFieldCount; ++f) {
        if (kProcessParams[f]) m_params[f] = QString::fromLatin1(kProcessParams[f]);
    }
    m_params[2] = QString::number(points);
    // With a prefix and a server, e.g. "Process logs on " and "SRV1", the title is "Process logs
    // on SRV1". With an empty prefix the selected object's text is the title.
    m_params[4] =
        m_config.titlePrefix.isEmpty()
            ? objectList->currentText()
            : m_config.titlePrefix + (Combo_Server ? Combo_Server->currentText() : QString());
    // The index is shifted to one-based: selecting index 4 sends "5".
    m_params[25] = QString::number(List_Type->listIndex() + 1);
    for (const auto& [field, text] : m_config.params)
        m_params[field] = text;
}

bool GraphWindow::DrawLogGraph(bool quiet) {
    // Reset first, so a failed or empty draw leaves 0. redraw then fills every panel with " No
    // entry !".
    m_rowCount = 0;
    hourglass(true);
    bool completed = false;
    // Kept only when a catch does not overwrite it; each failure path below sets its own number.
    qint64 errorNumber = files::kTypeMismatch;
    QString errorText;
    try {
        const QStringList names = {QString(), m_config.seriesName};
        const QString object = objectList->currentText();
        const QString server = Combo_Server ? Combo_Server->currentText() : QString();
        // Column names come from the importer kind. Without a server list the server column is
        // passed empty, so the filter is on the object alone; more than kMaxRows rows fails the
        // draw.
        const QList<GraphDatabase::Row> rows =
            m_db.rowsFor(m_kind->columns[1], object, Combo_Server ? m_kind->columns[0] : QString(),
                         server, m_kind->columns[2], kMaxRows);
        // An object with no rows is still drawn as a single point labelled "1", while m_rowCount
        // stays 0.
        qint64 n = 1;
        ValueMatrix values(1, 1);
        QStringList labels = {QString(), QStringLiteral("1")};
        Amount sum = 0;
        if (!rows.isEmpty()) {
            n = rows.size();
            m_rowCount = n;
            values = ValueMatrix(int(n), 1);
            labels.clear();
            labels.reserve(n + 1);
            // Label 0 is left empty so that label i pairs with matrix row i, which is one-based.
            labels << QString();
            if (m_config.drawEmptiesCountLabels) {
                for (QLabel* l : countLabels)
                    if (l) l->clear();
            }
            qint64 counts[2] = {0, 0};
            int i = 0;
            for (const GraphDatabase::Row& row : rows) {
                ++i;
                if (row.time.isNull() || row.value.isNull())
                    throw files::runtimeError(files::kInvalidUseOfNull);
                labels << Formats::trimBlanks(row.time.toString());
                const QString s = row.value.toString();
                // This is written for every row, so panel 4 ends up showing the last row's value.
                if (m_config.lastValueAndAverage) ShowStatus(4, QStringLiteral("Last Value: ") + s);
                Amount v = 0;
                // Missing words are tested first, so a word in both lists is drawn as missing. The
                // isEmpty tests keep an empty state text from matching a cleared count word.
                if (m_config.missingWords.contains(s)) {
                    v = wholeAmount(kMarker);
                } else if (!m_config.countWords[0].isEmpty() && s == m_config.countWords[0]) {
                    v = wholeAmount(100);
                    ++counts[0];
                } else if (!m_config.countWords[1].isEmpty() && s == m_config.countWords[1]) {
                    v = 0;
                    ++counts[1];
                } else {
                    v = decimalOf(s);
                }
                values.set(i, 1, v);
                if (m_config.lastValueAndAverage && v != wholeAmount(kMarker))
                    sum = addAmounts(sum, v);
            }
            // Both counts are written even when zero. The Labels mode calls setText with no null
            // check, so both count labels must exist.
            for (int k = 0; k < 2; ++k) {
                if (m_config.counts == GraphWindowConfig::Counts::Labels)
                    countLabels[k]->setText(QString::number(counts[k]));
                else if (m_config.counts == GraphWindowConfig::Counts::Panels)
                    ShowStatus(4 + k, m_config.countPanelTexts[k] + QString::number(counts[k]));
            }
        }
        QList<qint32> colours(11, 0);
        colours[1] = 14934819;
        colours[2] = 65280;
        fillParams(n);
        hourglass(true);
        const DrawResult result =
            DrawGraph(graphe->surface(), m_params, values, labels, names, colours);
        // A draw that did not complete is reported as an overflow.
        if (!result.completed) throw files::runtimeError(files::kOverflow);
        m_failedPoints = result.failedPointCount;
        if (m_config.lastValueAndAverage) {
            const qint64 d = m_rowCount - m_failedPoints;
            const double rounded = round3(amountValue(sum));
            // For example, a sum of 10.5 over 4 rows with 1 failed point gives d = 3 and an
            // average of 3.5. When d is 0 the average shown is 0.
            const double average = d != 0 ? round3(rounded / double(d)) : 0.0;
            ShowStatus(2, QStringLiteral("Failed: ") + QString::number(m_failedPoints));
            ShowStatus(5, QStringLiteral("Average: ") + Formats::general(average));
        } else {
            ShowStatus(2, QStringLiteral("Failed: ") + QString::number(m_failedPoints));
        }
        completed = true;
    } catch (const PlatformError& e) {
        errorNumber = e.number();
        errorText = e.description();
    } catch (const std::exception&) {
        errorNumber = files::kOverflow;
    }
    if (!completed) {
        m_refillFailed = true;
        // Nothing of the graph shown before may pass for this one's figures.
        for (int panel : m_config.figurePanels)
            ShowStatus(panel, QString());
        if (outageLabel) outageLabel->clear();
        // A quiet draw, one started by a resize, blanks its figures but raises no box.
        if (!quiet) {
            if (m_config.drawError.isEmpty())
                errgene(errorNumber, errorText);
            else
                ui::msgBox(m_config.drawError);
        }
    }
    // Runs whether or not the draw completed, so panel 1 always matches m_rowCount.
    ShowControlCount();
    hourglass(false);
    return completed;
}

void GraphWindow::redraw() {
    for (QLabel* l : countLabels)
        if (l) l->clear();
    if (DrawLogGraph(false)) {
        ShowAvailability();
        if (m_config.outage) ShowOutage();
    }
    if (m_rowCount == 0) {
        for (int panel = 1; panel <= m_config.panels; ++panel)
            ShowStatus(panel, QStringLiteral(" No entry !"));
    }
}

void GraphWindow::ShowControlCount() {
    if (m_config.controlsEmptiesFirst) ShowStatus(1, QString());
    ShowStatus(1, m_config.controlsText + QString::number(m_rowCount));
}

void GraphWindow::ShowAvailability() {
    qint64 a = 100;
    if (m_failedPoints != 0)
        a = m_rowCount == 0 ? 0
                            : qint64(vb::roundEven(100.0 - double(m_failedPoints) /
                                                               double(m_rowCount) * 100.0));
    ShowStatus(3, m_config.availabilityText + QString::number(a) + QStringLiteral(" %"));
}

void GraphWindow::ShowOutage() {
    qint64 o = 0;
    if (m_failedPoints != 0 && m_rowCount != 0) {
        // The outage is computed by rounding 100 - p and subtracting from 100, so halves round
        // down. For example, 1 failed out of 8 gives p = 12.5, 87.5 rounds to 88, and the outage
        // is 12.
        const double p = double(m_failedPoints) / double(m_rowCount) * 100.0;
        o = 100 - qint64(std::round(100.0 - p));
    }
    // outageLabel is dereferenced without a check, so this may only run for a window whose config
    // sets outage.
    outageLabel->setText(QStringLiteral("Outage : ") + QString::number(o) + QStringLiteral(" %"));
}

} // namespace graphs
