#include "ui/Form.h"

#include "ui/EnterKey.h"
#include "ui/Forms.h"
#include "ui/RunPump.h"
#include "ui/Twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>

namespace ui {

Form::Form(QWidget* parent) : QWidget(parent) {
    EnterKey::install();
}

Form::~Form() {
    Forms::forget(this);
}

QString Form::formName() const {
    QString n = QString::fromLatin1(metaObject()->className());
    const int i = n.lastIndexOf(QLatin1String("::"));
    return i < 0 ? n : n.mid(i + 2);
}

void Form::closeForm() {
    Forms::unload(this);
}

void Form::requestClose() {
    if (!m_loaded || m_unloading || RunPump::holdClose(this)) return;
    Forms::unload(this);
}

void Form::setTwipsSize(int widthTwips, int heightTwips) {
    m_designSize = QSize(twipsToPixels(widthTwips), twipsToPixels(heightTwips));
    resize(m_designSize);
}

void Form::setFixedTwipsSize(int widthTwips, int heightTwips) {
    setTwipsSize(widthTwips, heightTwips);
    // A window laid out by a layout never gets less than its contents need.
    if (layout()) m_designSize = m_designSize.expandedTo(layout()->totalMinimumSize());
    setFixedSize(m_designSize);
}

QSize Form::sizeHint() const {
    return m_designSize.isValid() ? m_designSize : QWidget::sizeHint();
}

namespace {
bool usable(const QAbstractButton* b, const QWidget* window) {
    return b && b->isVisibleTo(window) && b->isEnabled();
}
} // namespace

void Form::setCancelButton(QAbstractButton* button) {
    m_cancelButton = button;
}

void Form::setCloseButton(QAbstractButton* button) {
    m_closeButton = button;
}

QAbstractButton* Form::closeButton() const {
    return m_closeButton;
}

void Form::keyPressEvent(QKeyEvent* event) {
    // A window drawn as a dialog answers the keys a dialog does. Only keys that no control
    // took come here: a list or a multi-line box keeps its own Enter.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            const QList<QPushButton*> buttons = findChildren<QPushButton*>();
            for (QPushButton* b : buttons) {
                if (b->isDefault() && usable(b, this)) {
                    b->click();
                    return;
                }
            }
        } else if (event->key() == Qt::Key_Escape && usable(m_cancelButton, this)) {
            m_cancelButton->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void Form::closeEvent(QCloseEvent* event) {
    // A close asked during a run waits for the run's end, so nothing it steps through goes away.
    if (m_loaded && !m_unloading && RunPump::holdClose(this)) {
        event->ignore();
        return;
    }
    event->accept();
    if (m_loaded && !m_unloading) Forms::unload(this);
}

} // namespace ui
