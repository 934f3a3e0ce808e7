/*
 * Implements a modal dialog for picking one performance counter path through the pdh wrappers. The
 * choices cascade: changing the machine refills the objects, and changing the object refills the
 * counters and instances. Any change of current row rechecks whether OK can be enabled. Each
 * refill shows the status of its enumeration in the message label. path composes the result from
 * the current selections, and choose runs the dialog and returns that path only when it is
 * accepted.
 */
#include "ui/CounterBrowseDialog.h"

#include "platform/pdh/Catalogue.h"
#include "platform/pdh/CounterPath.h"
#include "platform/pdh/PdhStatus.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace ui {

namespace {

// Two statuses get readable text; any other is shown as eight zero-padded hex digits, e.g. 5
// becomes "Error 0x00000005".
QString statusText(quint32 status) {
    switch (status) {
    case pdh::PDH_CSTATUS_NO_MACHINE:
        return QStringLiteral("Unable to connect to the specified computer or the computer is "
                              "offline.");
    case pdh::PDH_CSTATUS_NO_OBJECT:
        return QStringLiteral("The specified object is not found on the system.");
    default:
        return QStringLiteral("Error 0x%1").arg(status, 8, 16, QLatin1Char('0'));
    }
}

} // namespace

CounterBrowseDialog::CounterBrowseDialog(const QString& caption, int detailLevel, QWidget* parent)
    : QDialog(parent), m_detailLevel(detailLevel) {
    setWindowTitle(caption);
    setObjectName(QStringLiteral("CounterBrowseDialog"));
    m_machine = new QComboBox(this);
    m_machine->setObjectName(QStringLiteral("machine"));
    m_machine->setEditable(true);
    m_object = new QComboBox(this);
    m_object->setObjectName(QStringLiteral("object"));
    m_counters = new QListWidget(this);
    m_counters->setObjectName(QStringLiteral("counters"));
    m_instances = new QListWidget(this);
    m_instances->setObjectName(QStringLiteral("instances"));
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Select counters from computer:"), this), 0, 0, 1, 2);
    grid->addWidget(m_machine, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Performance object:"), this), 2, 0, 1, 2);
    grid->addWidget(m_object, 3, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Counters:"), this), 4, 0);
    grid->addWidget(new QLabel(QStringLiteral("Instances:"), this), 4, 1);
    grid->addWidget(m_counters, 5, 0);
    grid->addWidget(m_instances, 5, 1);
    grid->addWidget(m_message, 6, 0, 1, 2);
    grid->addWidget(buttons, 7, 0, 1, 2);

    QStringList machines;
    // addItems makes the first machine current before the connections below exist, so no signal
    // reaches fillObjects yet; the explicit fillObjects call at the end fills the lists for that
    // machine. The box stays editable, so a typed name also triggers a refill.
    pdh::enumMachines(&machines);
    m_machine->addItems(machines);
    connect(m_machine, &QComboBox::currentTextChanged, this, &CounterBrowseDialog::fillObjects);
    connect(m_object, &QComboBox::currentTextChanged, this, &CounterBrowseDialog::fillCounters);
    connect(m_counters, &QListWidget::currentRowChanged, this, &CounterBrowseDialog::updateOk);
    connect(m_instances, &QListWidget::currentRowChanged, this, &CounterBrowseDialog::updateOk);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    fillObjects();
}

void CounterBrowseDialog::report(quint32 status) {
    m_message->setText(status == pdh::ERROR_SUCCESS ? QString() : statusText(status));
}

void CounterBrowseDialog::fillObjects() {
    QStringList objects;
    const quint32 status = pdh::enumObjects(m_machine->currentText(), m_detailLevel, &objects);
    report(status);
    // Blocks the object box's signals so that clearing and refilling it does not run fillCounters
    // for each intermediate change; the single call below refills for the final current object.
    const QSignalBlocker block(m_object);
    m_object->clear();
    m_object->addItems(objects);
    fillCounters();
}

void CounterBrowseDialog::fillCounters() {
    m_counters->clear();
    m_instances->clear();
    const QString machine = m_machine->currentText();
    const QString object = m_object->currentText();
    // With no object, because none was enumerated or the machine failed, both lists stay empty and
    // OK ends disabled.
    if (!object.isEmpty()) {
        QStringList counters;
        QStringList instances;
        quint32 status = pdh::enumCounters(machine, object, m_detailLevel, &counters);
        // Instances are enumerated only after the counters succeed, so the message shows the first
        // failing status.
        if (status == pdh::ERROR_SUCCESS) status = pdh::enumInstances(machine, object, &instances);
        report(status);
        m_counters->addItems(counters);
        m_instances->addItems(instances);
        // Selecting row 0 emits currentRowChanged and so runs updateOk; the explicit call at the
        // end still covers empty lists.
        if (!counters.isEmpty()) m_counters->setCurrentRow(0);
        if (!instances.isEmpty()) m_instances->setCurrentRow(0);
    }
    // An object without instances disables the instance list, and path then leaves the instance
    // out.
    m_instances->setEnabled(m_instances->count() > 0);
    updateOk();
}

void CounterBrowseDialog::updateOk() {
    m_ok->setEnabled(!path().isEmpty());
}

QString CounterBrowseDialog::path() const {
    const QListWidgetItem* counter = m_counters->currentItem();
    // No counter row or no object gives an empty path, which keeps OK disabled.
    if (!counter || m_object->currentText().isEmpty()) return {};
    pdh::CounterPath p;
    p.machine = m_machine->currentText();
    p.object = m_object->currentText();
    p.counter = counter->text();
    if (m_instances->count() > 0) {
        const QListWidgetItem* instance = m_instances->currentItem();
        if (!instance) return {};
        // The list shows a later instance of a name as "name#1", as paths write it.
        const auto parsed = pdh::parseCounterPath(QStringLiteral("\\o(") + instance->text() +
                                                  QStringLiteral(")\\c"));
        // Text the parser rejects gives an empty path, so OK stays disabled.
        if (!parsed) return {};
        p.instance = parsed->instance;
        p.index = parsed->index;
    }
    return pdh::makeCounterPath(p);
}

QString CounterBrowseDialog::choose(QWidget* parent, const QString& caption, int detailLevel) {
    CounterBrowseDialog dialog(caption, detailLevel, parent);
    // The dialog lives on the stack, so its path is read before it is destroyed; Cancel or closing
    // the window gives an empty string.
    return dialog.exec() == QDialog::Accepted ? dialog.path() : QString();
}

} // namespace ui
