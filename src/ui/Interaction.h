#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class QPrinter;

namespace ui {

// VB message-box buttons, icons and answers.
namespace Vb {
enum Buttons { OKOnly = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4,
               RetryCancel = 5 };
enum Icon { Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum DefaultButton { DefaultButton2 = 256, DefaultButton3 = 512 };
enum Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
} // namespace Vb

struct FileDialogRequest {
    QString title;
    QString initialFolder;
    QString filter;   // VB form: "Log files (*.log)|*.log|All (*.*)|*.*"
    QString fileName; // proposed name
};

// Every dialog a window shows and every file it opens goes through here, so that tests can
// answer in advance and record what was asked.
class Interaction {
public:
    virtual ~Interaction() = default;

    // VB MsgBox: style = buttons + icon + default button. Returns a Vb::Answer.
    virtual int msgBox(const QString& prompt, int style, const QString& title) = 0;
    // VB InputBox: returns the text, or an empty string on cancel.
    virtual QString inputBox(const QString& prompt, const QString& title,
                             const QString& defaultText) = 0;
    // Returns the chosen path, or an empty string on cancel.
    virtual QString openFileName(const FileDialogRequest& request) = 0;
    virtual QString saveFileName(const FileDialogRequest& request) = 0;
    // Shows a window modally until it closes; returns when it is closed.
    virtual void showModal(QWidget* window) = 0;
    // Opens a file or an address with the system's default viewer. Returns false on failure.
    virtual bool openDocument(const QString& pathOrUrl) = 0;
    // Asks for a printer; false on cancel.
    virtual bool choosePrinter(QPrinter* printer) = 0;
    // Sets the printer up as the system's default printer, without asking, for one print
    // job; false when there is none (this base has none).
    virtual bool defaultPrinter(QPrinter* printer) {
        Q_UNUSED(printer);
        return false;
    }
    // The counter-browse dialog: one counter's full path, or an empty string on cancel. The
    // detail level limits the counters offered (0: every counter). This base cancels.
    virtual QString chooseCounterPath(const QString& caption, int detailLevel) {
        Q_UNUSED(caption);
        Q_UNUSED(detailLevel);
        return {};
    }
};

Interaction& interaction();
// Installs an interaction (tests); null restores the desktop one. Not owned.
void setInteraction(Interaction* replacement);

// The application title message boxes carry unless a window gives another.
QString appTitle();

// Shorthand: MsgBox with the application title.
int msgBox(const QString& prompt, int style = Vb::OKOnly, const QString& title = QString());

// Opens a file a window has just written with the default viewer. Empty when a viewer took
// it; otherwise the text a window shows in its status so the user still learns where it is.
QString openWrittenFile(const QString& path);

} // namespace ui
