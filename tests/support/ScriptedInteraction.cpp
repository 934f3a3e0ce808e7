/*
 * Implements ui::Interaction for tests, answering each dialog from a queue the test fills and
 * recording every call in `asked`. The constructor installs the object as the current interaction
 * and the destructor clears it, so it must outlive every dialog the test triggers. A call whose
 * queue is empty goes into `unanswered` and gets a refusal or an empty string. Open and save
 * dialogs take from the one fileAnswers queue, so their answers are queued in call order.
 */
#include "support/ScriptedInteraction.h"

#include <QDir>
#include <QPrinter>
#include <QWidget>

ScriptedInteraction::ScriptedInteraction() { ui::setInteraction(this); }

ScriptedInteraction::~ScriptedInteraction() { ui::setInteraction(nullptr); }

QStringList ScriptedInteraction::messages() const {
    QStringList out;
    // Only message boxes count; input boxes and file dialogs are left out.
    for (const Asked& a : asked) {
        if (a.kind == QLatin1String("msgbox"))
            out << a.text;
    }
    return out;
}

int ScriptedInteraction::msgBox(const QString& prompt, int style, const QString& title) {
    // Recorded before answering, so a call with no queued answer is still in `asked`.
    asked.append({QStringLiteral("msgbox"), prompt, style, title, {}});
    if (msgBoxAnswers.isEmpty()) {
        // The low three bits of the style carry the button set; other bits are ignored here.
        const int buttons = style & 0x7;
        if (buttons == ui::Vb::OKOnly)
            return ui::Vb::OK; // an information box needs no scripted answer
        unanswered << prompt;
        // A yes/no box gets No; any other button set gets Cancel.
        return buttons == ui::Vb::YesNo ? ui::Vb::No : ui::Vb::Cancel;
    }
    return msgBoxAnswers.takeFirst();
}

QString ScriptedInteraction::inputBox(const QString& prompt, const QString& title,
                                      const QString& defaultText) {
    // The default text is never returned: an empty queue gives an empty string.
    Q_UNUSED(defaultText);
    asked.append({QStringLiteral("inputbox"), prompt, 0, title, {}});
    if (inputAnswers.isEmpty()) {
        unanswered << prompt;
        return {};
    }
    return inputAnswers.takeFirst();
}

QString ScriptedInteraction::openFileName(const ui::FileDialogRequest& request) {
    // The title serves as both text and title, and the whole request is kept so a test can check
    // what the dialog was given.
    asked.append({QStringLiteral("open"), request.title, 0, request.title, request});
    if (fileAnswers.isEmpty()) {
        unanswered << request.title;
        return {};
    }
    return fileAnswers.takeFirst();
}

QString ScriptedInteraction::saveFileName(const ui::FileDialogRequest& request) {
    asked.append({QStringLiteral("save"), request.title, 0, request.title, request});
    if (fileAnswers.isEmpty()) {
        unanswered << request.title;
        return {};
    }
    return fileAnswers.takeFirst();
}

void ScriptedInteraction::showModal(QWidget* window) {
    // A null window is recorded with an empty class name.
    asked.append({QStringLiteral("modal"), window ? QString::fromLatin1(window->metaObject()->className()) : QString(), 0, {}, {}});
    if (modalScripts.isEmpty()) {
        unanswered << QStringLiteral("modal");
        // With no script queued the window is closed, so the modal call does not leave it open.
        if (window)
            window->close();
        return;
    }
    // The script gets the window and drives it as a user would.
    modalScripts.takeFirst()(window);
}

bool ScriptedInteraction::openDocument(const QString& pathOrUrl) {
    asked.append({QStringLiteral("document"), pathOrUrl, 0, {}, {}});
    // The path is listed whatever result is returned.
    openedDocuments << pathOrUrl;
    return openDocumentResult;
}

bool ScriptedInteraction::choosePrinter(QPrinter* printer) {
    Q_UNUSED(printer);
    asked.append({QStringLiteral("printer"), {}, 0, {}, {}});
    return printerAnswer;
}

bool ScriptedInteraction::defaultPrinter(QPrinter* printer) {
    asked.append({QStringLiteral("defaultprinter"), {}, 0, {}, {}});
    // No folder or no printer means no default printer: false, and no job is listed.
    if (printFolder.isEmpty() || !printer)
        return false;
    // Jobs are numbered from the count so far: after two jobs the next file is "job-3.pdf".
    const QString file =
        QDir(printFolder).filePath(QStringLiteral("job-%1.pdf").arg(printJobs.size() + 1));
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printJobs << file;
    return true;
}

QString ScriptedInteraction::chooseCounterPath(const QString& caption, int detailLevel) {
    // The detail level is stored as the style.
    asked.append({QStringLiteral("counter"), caption, detailLevel, caption, {}});
    if (counterPathAnswers.isEmpty()) {
        unanswered << caption;
        return {};
    }
    return counterPathAnswers.takeFirst();
}
