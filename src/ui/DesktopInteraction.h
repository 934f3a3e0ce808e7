/*
 * Declares the desktop implementation of the Interaction seam. Each override covers one exchange
 * with the user: message and input boxes, open and save file choices, modal showing, opening a
 * document, picking a printer and choosing a counter path. qtFilter rewrites a pipe-separated
 * filter list in Qt's form.
 */
#pragma once

#include "ui/Interaction.h"

namespace ui {

// The real dialogs and the desktop's default viewer.
class DesktopInteraction final : public Interaction {
public:
    int msgBox(const QString& prompt, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override;
    QString openFileName(const FileDialogRequest& request) override;
    QString saveFileName(const FileDialogRequest& request) override;
    void showModal(QWidget* window) override;
    bool openDocument(const QString& pathOrUrl) override;
    bool choosePrinter(QPrinter* printer) override;
    bool defaultPrinter(QPrinter* printer) override;
    QString chooseCounterPath(const QString& caption, int detailLevel) override;
};

// "Text (*.txt)|*.txt|All|*.*" -> Qt's "Text (*.txt);;All (*.*)"
QString qtFilter(const QString& vbFilter);

} // namespace ui
