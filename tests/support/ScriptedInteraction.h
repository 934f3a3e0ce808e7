#pragma once

#include "ui/Interaction.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Answers every dialog from queues filled by the test, in order, and records what was asked.
// Installs itself for its lifetime. A dialog with no answer queued is recorded in
// `unanswered` and gets Cancel (or an empty name), so a test never blocks.
class ScriptedInteraction final : public ui::Interaction {
public:
    struct Asked {
        QString kind; // "msgbox", "inputbox", "open", "save", "modal", "document", "printer",
                      // "defaultprinter"
        QString text; // prompt, title of a file dialog, class of a modal window, opened path
        int style = 0;
        QString title;
        ui::FileDialogRequest request;
    };

    ScriptedInteraction();
    ~ScriptedInteraction() override;

    QList<int> msgBoxAnswers;
    QStringList inputAnswers;
    QStringList fileAnswers; // open and save dialogs share one queue
    QList<std::function<void(QWidget*)>> modalScripts;
    bool printerAnswer = false;
    // The default printer: each job becomes a PDF file in this folder ("job-1.pdf", ...),
    // listed in printJobs; no folder means no default printer.
    QString printFolder;
    QStringList printJobs;
    bool openDocumentResult = true;
    // The counter-browse dialog's answers: a path, or "" for cancel. Asked as kind "counter",
    // the caption as text and the detail level as style.
    QStringList counterPathAnswers;

    QList<Asked> asked;
    QStringList unanswered;
    QStringList openedDocuments;

    QStringList messages() const; // prompts of the message boxes shown, in order

    int msgBox(const QString& prompt, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
    QString openFileName(const ui::FileDialogRequest& request) override;
    QString saveFileName(const ui::FileDialogRequest& request) override;
    void showModal(QWidget* window) override;
    bool openDocument(const QString& pathOrUrl) override;
    bool choosePrinter(QPrinter* printer) override;
    bool defaultPrinter(QPrinter* printer) override;
    QString chooseCounterPath(const QString& caption, int detailLevel) override;
};
