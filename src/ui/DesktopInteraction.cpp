/*
 * Provides the program's user-interaction entry points and their desktop implementation. The free
 * functions go through interaction(), which returns a replacement installed with setInteraction or
 * else one shared DesktopInteraction. The desktop methods show Qt dialogs parented to the active
 * window or the main form. The modal ones run inside an EventTurn, so that a window closed during
 * the dialog stays until the surrounding handler returns. msgBox turns a VB-style style bitmask
 * into an icon, a button set and a default button, then maps the click back to a VB answer.
 */
#include "ui/DesktopInteraction.h"

#include "ui/CounterBrowseDialog.h"
#include "ui/EventTurn.h"
#include "ui/Forms.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QUrl>

namespace ui {

namespace {
// A static pointer behind a function, so its initialisation does not depend on the order of static
// objects across files; null means no replacement is installed.
Interaction*& current() {
    static Interaction* value = nullptr;
    return value;
}

// Falls back to the main form when none of the application's windows is active, e.g. while the
// program is in the background.
QWidget* dialogParent() {
    QWidget* w = QApplication::activeWindow();
    return w ? w : Forms::mainForm();
}
} // namespace

Interaction& interaction() {
    static DesktopInteraction desktop;
    // The desktop object is created on the first call, even when a replacement is installed, and
    // lives until exit.
    return current() ? *current() : desktop;
}

// Passing nullptr restores the desktop implementation; the pointer is stored, not owned, so the
// replacement must outlive its installation.
void setInteraction(Interaction* replacement) { current() = replacement; }

QString appTitle() { return QStringLiteral("Vastelin Administrator"); }

int msgBox(const QString& prompt, int style, const QString& title) {
    return interaction().msgBox(prompt, style, title.isEmpty() ? appTitle() : title);
}

QString openWrittenFile(const QString& path) {
    if (interaction().openDocument(path)) return {};
    // Empty means the document opened; otherwise a message giving the path in native separators,
    // e.g. C:\out\r.txt for C:/out/r.txt on Windows.
    return QStringLiteral("File written: ") + QDir::toNativeSeparators(path);
}

int DesktopInteraction::msgBox(const QString& prompt, int style, const QString& title) {
    QMessageBox box(dialogParent());
    box.setWindowTitle(title.isEmpty() ? appTitle() : title);
    box.setText(prompt);
    // Bits 0x70 select the icon and bits 0x7 the button set, as in a VB MsgBox style; a style of 0
    // gives no icon and a single OK button.
    switch (style & 0x70) {
    case Vb::Critical: box.setIcon(QMessageBox::Critical); break;
    case Vb::Question: box.setIcon(QMessageBox::Question); break;
    case Vb::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Vb::Information: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    // Keeps each Qt button with the VB answer it returns, in display order, so the default button
    // can be picked by position.
    struct B { QMessageBox::StandardButton button; int answer; };
    QList<B> buttons;
    switch (style & 0x7) {
    case Vb::OKCancel: buttons = {{QMessageBox::Ok, Vb::OK}, {QMessageBox::Cancel, Vb::Cancel}}; break;
    case Vb::AbortRetryIgnore:
        buttons = {{QMessageBox::Abort, Vb::Abort}, {QMessageBox::Retry, Vb::Retry},
                   {QMessageBox::Ignore, Vb::Ignore}};
        break;
    case Vb::YesNoCancel:
        buttons = {{QMessageBox::Yes, Vb::Yes}, {QMessageBox::No, Vb::No},
                   {QMessageBox::Cancel, Vb::Cancel}};
        break;
    case Vb::YesNo: buttons = {{QMessageBox::Yes, Vb::Yes}, {QMessageBox::No, Vb::No}}; break;
    case Vb::RetryCancel: buttons = {{QMessageBox::Retry, Vb::Retry}, {QMessageBox::Cancel, Vb::Cancel}}; break;
    default: buttons = {{QMessageBox::Ok, Vb::OK}}; break;
    }
    for (const B& b : buttons)
        box.addButton(b.button);
    // At least as wide as the title needs in the window manager's bar, beside its icon and
    // three buttons: the box sizes itself from a short prompt and would cut the title.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        QFont bold = box.font();
        bold.setBold(true);
        const int bar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
        // Example: a 200-pixel bold title with a 30-pixel title bar gives a 320-pixel spacer
        // spanning the bottom row.
        const int needed = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 4 * bar;
        grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    // DefaultButton3 wins when both bits are set; a position past the last button, such as button
    // 3 with OK and Cancel, is ignored and Qt's own default stays.
    const int defaultIndex = (style & Vb::DefaultButton3) ? 2 : (style & Vb::DefaultButton2) ? 1 : 0;
    if (defaultIndex < buttons.size())
        box.setDefaultButton(buttons[defaultIndex].button);
    // A modal loop is a turn of the handler that asks: a window closed meanwhile stays until
    // that handler has returned, as during its other turns.
    {
        const EventTurn modal;
        box.exec();
    }
    const auto clicked = box.standardButton(box.clickedButton());
    for (const B& b : buttons) {
        if (b.button == clicked)
            return b.answer;
    }
    // Escape: Cancel where there is one, else the only button.
    for (const B& b : buttons) {
        if (b.answer == Vb::Cancel || b.answer == Vb::No)
            return b.answer;
    }
    return buttons.first().answer;
}

QString DesktopInteraction::inputBox(const QString& prompt, const QString& title,
                                     const QString& defaultText) {
    bool ok = false;
    const EventTurn modal;
    const QString text = QInputDialog::getText(dialogParent(), title.isEmpty() ? appTitle() : title,
                                               prompt, QLineEdit::Normal, defaultText, &ok);
    // A cancelled box and an accepted empty one both return an empty string.
    return ok ? text : QString();
}

// Example: "Text|*.txt;*.log|All|*.*" becomes "Text (*.txt *.log);;All (*.*)"; a trailing
// description with no pattern after it is dropped.
QString qtFilter(const QString& vbFilter) {
    if (vbFilter.isEmpty())
        return {};
    const QStringList parts = vbFilter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts[i + 1];
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i] + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

QString DesktopInteraction::openFileName(const FileDialogRequest& r) {
    // With no file name the dialog starts in the folder; otherwise at folder/name, e.g.
    // C:/logs/a.txt.
    const QString start = r.fileName.isEmpty() ? r.initialFolder : r.initialFolder + QLatin1Char('/') + r.fileName;
    const EventTurn modal;
    // A cancelled dialog returns an empty string.
    return QFileDialog::getOpenFileName(dialogParent(), r.title, start, qtFilter(r.filter));
}

QString DesktopInteraction::saveFileName(const FileDialogRequest& r) {
    const QString start = r.fileName.isEmpty() ? r.initialFolder : r.initialFolder + QLatin1Char('/') + r.fileName;
    const EventTurn modal;
    return QFileDialog::getSaveFileName(dialogParent(), r.title, start, qtFilter(r.filter));
}

void DesktopInteraction::showModal(QWidget* window) {
    if (!window)
        return;
    // The QPointer becomes null when the window is deleted, so the wait below ends without
    // touching a freed object.
    QPointer<QWidget> w(window);
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    // The window ends the loop when it hides or is destroyed. A window closed meanwhile is
    // deleted once the loop and every handler under it have returned.
    const EventTurn turning;
    // WaitForMoreEvents blocks between events instead of spinning; the wait ends once the window
    // is hidden or gone.
    while (w && w->isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
}

bool DesktopInteraction::openDocument(const QString& pathOrUrl) {
    // An existing local path becomes a file URL; anything else, such as a web address, is parsed
    // as a URL as given.
    const QUrl url = QFileInfo::exists(pathOrUrl) ? QUrl::fromLocalFile(pathOrUrl) : QUrl(pathOrUrl);
    return QDesktopServices::openUrl(url);
}

bool DesktopInteraction::choosePrinter(QPrinter* printer) {
    QPrintDialog dialog(printer, dialogParent());
    const EventTurn modal;
    return dialog.exec() == QDialog::Accepted;
}

bool DesktopInteraction::defaultPrinter(QPrinter* printer) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // A null printer, or no default printer on the machine, returns false and leaves the printer
    // untouched.
    if (!printer || info.isNull())
        return false;
    printer->setOutputFormat(QPrinter::NativeFormat);
    printer->setPrinterName(info.printerName());
    // Reports whether the named printer is usable after the change.
    return printer->isValid();
}

QString DesktopInteraction::chooseCounterPath(const QString& caption, int detailLevel) {
    const EventTurn modal;
    return CounterBrowseDialog::choose(dialogParent(), caption, detailLevel);
}

} // namespace ui
