#include "lists/c_Listview.h"

#include "lists/ListViewOwner.h"
#include "platform/files/Formats.h"
#include "platform/files/PlatformError.h"
#include "ui/ComboBox.h"
#include "ui/ListView.h"

#include <QProgressBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace lists {

namespace {

constexpr double kTwipsPerCharacter = 140.5;
constexpr int kDefaultColumnTwips = 1440;

QString valueText(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Formats::general(v.toDouble());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

} // namespace

c_Listview::c_Listview(ListViewOwner* owner, Copy copy) : m_owner(owner), m_copy(copy) {}

c_Listview::~c_Listview() = default;

QString c_Listview::csvFailureText() const {
    return m_copy == Copy::Inventory
               ? QStringLiteral(", An Excel file is already opened with the same file name")
               : QStringLiteral(
                     ", Imposible escribir en el archivo por que se encuentra abierto por otra aplicación");
}

void c_Listview::SubCharTXT(const QString& value) {
    m_subChar = value.isEmpty() ? QStringLiteral(" ") : value.left(1);
}

void c_Listview::Progresbar(QObject* progressBar) {
    m_progress = qobject_cast<QProgressBar*>(progressBar);
}

void c_Listview::FitColumnWidth(const QString& text, int column, int limit) {
    if (column < 0 || column >= m_columnWidths.size())
        return;
    const int n = int(text.size());
    if (n >= limit)
        m_columnWidths[column] = limit;
    else if (n > m_columnWidths[column])
        m_columnWidths[column] = n;
}

void c_Listview::measureList(const ui::ListView* list, int firstLimit, int otherLimit) {
    const int columns = list->columnCount();
    m_columnWidths = QVector<int>(columns, 0);
    for (int c = 0; c < columns; ++c)
        m_columnWidths[c] = int(list->columnText(c + 1).size());
    for (const auto& row : list->listModel()->rows()) {
        const int cells = std::min(int(row.cells.size()), columns);
        for (int c = 0; c < cells; ++c)
            FitColumnWidth(row.cells[c].text, c, c == 0 ? firstLimit : otherLimit);
    }
}

void c_Listview::setProgress(qint64 done, qint64 total) {
    if (m_progress && total > 0)
        m_progress->setValue(int(done * 100 / total));
}

void c_Listview::endProgress() {
    if (m_progress)
        m_progress->setValue(m_progress->minimum());
}

bool c_Listview::Load_ListView(ui::ListView* list, QSqlQuery& recordset, bool gridLines, bool ajustar) {
    Q_UNUSED(gridLines)
    const QSqlRecord fields = recordset.record();
    const int fieldCount = fields.count();

    // Pre-scan: field names into the owner's combos, widths from the values. The rows read
    // here are kept and shown below, so the result is read once.
    m_recordTotal = 0;
    if (ajustar) {
        m_columnWidths = QVector<int>(fieldCount, 0);
        const bool fillCombos = m_owner && m_owner->comboLoad() == 0;
        for (int i = 0; i < fieldCount; ++i) {
            m_columnWidths[i] = int(fields.fieldName(i).size());
            if (fillCombos) {
                if (auto* combo = m_owner->searchByCombo())
                    combo->addItemText(fields.fieldName(i));
                if (auto* combo = m_owner->sortByCombo())
                    combo->addItemText(fields.fieldName(i));
            }
        }
    }
    // The rows shown so far go first: a big list is not held twice while the new one is read.
    list->clear();
    QVector<ui::ListModel::Row> rows;
    static const QString null = QStringLiteral("(Null)");
    while (recordset.next()) {
        ui::ListModel::Row row;
        row.cells.resize(std::max(1, fieldCount));
        for (int j = 0; j < fieldCount; ++j) {
            if (recordset.isNull(j)) {
                row.cells[j].text = null;
                continue;
            }
            QString text = valueText(recordset.value(j));
            if (ajustar)
                FitColumnWidth(text, j, m_maxChar);
            if (j > 0 && text.size() > m_maxChar)
                text.truncate(std::max(0, m_maxChar));
            row.cells[j].text = std::move(text);
        }
        rows.append(std::move(row));
        ++m_recordTotal;
        if (m_copy == Copy::Reporting && ajustar && m_owner)
            m_owner->UpdateProgressValue();
    }
    if (recordset.lastError().isValid())
        throw PlatformError(-2147217900, recordset.lastError().text());

    list->clearColumns();
    // The columns are new: a sort mark left from a header click would claim an order the
    // rows no longer have.
    list->setSortMark(0, list->sortOrder());
    list->setFont(QFont(QStringLiteral("Verdana"), list->font().pointSize()));
    for (int i = 0; i < fieldCount; ++i) {
        const int twips = ajustar ? int(std::lround(m_columnWidths[i] * kTwipsPerCharacter))
                                  : kDefaultColumnTwips;
        list->addColumn(fields.fieldName(i), twips);
    }
    if (rows.isEmpty())
        return false;
    list->beginUpdate();
    list->listModel()->rows() = std::move(rows);
    list->endUpdate();
    endProgress();
    return true;
}

} // namespace lists
