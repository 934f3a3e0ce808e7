#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QAbstractButton;

namespace ui {

// Base of every window: load() is the window's load handler, unload() its unload handler.
// Closing a loaded window runs unload() once and destroys the instance later, when no
// handler of it is on the stack.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // The window's name: its class name without namespace.
    QString formName() const;

    bool isLoaded() const { return m_loaded; }
    // Unload the window (the runtime's "Unload Me").
    void closeForm();

    // Position and size in twips, as the window's design gives them.
    void setTwipsSize(int widthTwips, int heightTwips);
    // A dialog-like window: the design size, and no other (no resizing, never maximised).
    void setFixedTwipsSize(int widthTwips, int heightTwips);
    bool isFixedSize() const { return minimumSize() == maximumSize(); }
    // The design size once set, so that a window opened in the MDI area comes up at it.
    QSize sizeHint() const override;

    // A window of its own beside the main window rather than one of its children: it opens
    // centred on the main window.
    void setOwnWindow(bool own) { m_ownWindow = own; }
    bool isOwnWindow() const { return m_ownWindow; }

    // The button Escape presses, as in a dialog. Enter presses the focused push button
    // (EnterKey), and from any other control the default button.
    void setCancelButton(QAbstractButton* button);

    // The window's own Close button. During a run that holds input it is still taken (a
    // close request, not input); its handler closes through requestClose().
    void setCloseButton(QAbstractButton* button);
    QAbstractButton* closeButton() const;
    // A close the user asks for: during a run it waits for the run's end, as a close from the
    // window's frame does, so that nothing the run steps through goes away.
    void requestClose();

protected:
    virtual void load() {}
    virtual void unload() {}
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class Forms;
    bool m_loaded = false;
    bool m_unloading = false;
    bool m_ownWindow = false;
    QSize m_designSize;
    QPointer<QAbstractButton> m_cancelButton;
    QPointer<QAbstractButton> m_closeButton;
};

} // namespace ui
