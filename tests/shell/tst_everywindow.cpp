// Every window of the opener table as a user meets it: each text a label or a button shows is
// there whole, and the small dialogs answer Enter and Escape.
#include "ShellWorkspace.h"
#include "platform/db/SchemaInstaller.h"
#include "shell/MDIConsole.h"
#include "shell/WindowTable.h"
#include "support/ScriptedInteraction.h"
#include "support/TestProgramFolder.h"
#include "ui/Forms.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

#include <memory>

namespace {
// Texts a label shows later than at opening, longest first where it matters.
struct LaterTexts {
    const char* window;
    const char* label;
    QStringList texts;
};

const QStringList kSocketStates{"Close ",    "Open ",       "Listening  ",
                                "ConnetionPending ", "ResolvingHost ", "HostResolved ",
                                "Connecting ", "Connected ", "Closing ",
                                "Error "};
const QStringList kSending{"Sending Data", "Completed Data Transmission",
                           "Not currently connected to host"};

const LaterTexts kLaterTexts[] = {
    {"WinsockManagerNow", "Label3", kSending},
    {"WinsockManagerNow", "Label4", kSocketStates},
    {"WinsockManagerNow", "Label5", {"Received Data"}},
    {"WMISelectSocket", "Label3", kSending},
    {"WMISelectSocket", "Label4", kSocketStates},
    {"WMISelectSocket", "Label5", {"Received Data"}},
};

QString shownText(const QAbstractButton* b) {
    QString t = b->text();
    t.replace(QLatin1String("&&"), QLatin1String("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

// Where the text would be drawn, in the widget's coordinates, and whether the widget is big
// enough for it.
bool textRect(const QWidget* w, QRect* drawn) {
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty() || !l->pixmap().isNull()) return true;
        QSize need = l->sizeHint();
        if (l->wordWrap()) need = QSize(std::min(need.width(), l->width()), l->heightForWidth(l->width()));
        *drawn = QStyle::alignedRect(l->layoutDirection(), l->alignment(), need, l->rect());
        return need.width() <= l->width() && need.height() <= l->height();
    }
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    if (!b || b->text().isEmpty()) return true;
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(b)) contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(b)) contents = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<const QPushButton*>(b)) return true;
    const QRect room = b->style()->subElementRect(contents, &opt, b);
    int width = b->fontMetrics().horizontalAdvance(shownText(b));
    if (!b->icon().isNull()) width += b->iconSize().width() + 4;
    const QSize need(width, b->fontMetrics().height());
    *drawn = QStyle::alignedRect(b->layoutDirection(),
                                 contents == QStyle::SE_PushButtonContents
                                     ? Qt::AlignCenter
                                     : Qt::AlignLeft | Qt::AlignVCenter,
                                 need, room);
    return need.width() <= room.width() && need.height() <= room.height();
}

// Empty when the text is whole; otherwise what is cut.
QString cutText(const QWidget* w, const QWidget* window) {
    QRect drawn;
    const QString text = qobject_cast<const QLabel*>(w) ? qobject_cast<const QLabel*>(w)->text()
                                                        : shownText(static_cast<const QAbstractButton*>(w));
    const QString id = QStringLiteral("%1 \"%2\"").arg(w->objectName(), text.left(60));
    if (!textRect(w, &drawn))
        return id + QStringLiteral(": %1x%2 is too small").arg(w->width()).arg(w->height());
    if (drawn.isNull()) return {};
    // Every parent clips it: a frame too narrow for its label cuts the text all the same.
    for (const QWidget* p = w; p && p != window; p = p->parentWidget()) {
        const QWidget* parent = p->parentWidget();
        if (!parent) break;
        if (qobject_cast<const QAbstractScrollArea*>(parent->parentWidget())) break; // scrolls
        const QRect inParent = drawn.translated(w->mapTo(parent, QPoint(0, 0)));
        if (!parent->rect().contains(inParent))
            return id + QStringLiteral(": cut by %1").arg(parent->objectName().isEmpty()
                                                              ? QString::fromLatin1(parent->metaObject()->className())
                                                              : parent->objectName());
    }
    return {};
}

QStringList cutTexts(const QWidget* window) {
    QStringList cut;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (const QWidget* w : widgets) {
        if (!w->isVisible()) continue;
        if (!qobject_cast<const QLabel*>(w) && !qobject_cast<const QAbstractButton*>(w)) continue;
        const QString c = cutText(w, window);
        if (!c.isEmpty()) cut << c;
    }
    return cut;
}
} // namespace

class TestEveryWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScriptedInteraction> m_dialogs;
    QPointer<MDIConsole> m_main;

    // Opens the window at its design size; null when it does not stay open.
    ui::Form* openAtDesignSize(const QString& name) {
        ui::Form* w = nullptr;
        if (name == QLatin1String("Loading")) {
            // The splash: a window of its own, shown only at start-up.
            w = ui::Forms::getByName(name);
            if (w) w->show();
        } else {
            w = ui::Forms::openByName(name);
        }
        QCoreApplication::processEvents();
        if (!w || !w->isLoaded() || !w->isVisible()) return nullptr;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            sub->resize(sub->size() + w->sizeHint() - w->size());
        else
            w->resize(w->sizeHint());
        return w;
    }

    void closeAll() {
        ui::Forms::unloadAll();
        flushDeletes();
    }

private slots:
    void initTestCase() {
        m_folder = std::make_unique<TestProgramFolder>();
        m_folder->writeNetwork(kShellNetwork);
        db::SchemaInstaller::createMissingDatabases(m_folder->path());
    }
    void cleanupTestCase() { m_folder.reset(); }

    void init() {
        m_dialogs = std::make_unique<ScriptedInteraction>();
        m_main = ui::Forms::open<MDIConsole>();
        QVERIFY(m_main);
        // Room for the biggest window at its design size.
        m_main->resize(1600, 1200);
        QCoreApplication::processEvents();
    }

    void cleanup() {
        closeAll();
        ui::Forms::setMainForm(nullptr, nullptr);
        m_dialogs.reset();
    }

    // Every label and button shows its text whole at the window's design size: on one line,
    // or wrapped into a label tall enough; the texts a label shows later are tried too.
    void everyTextFitsAtTheDesignSize() {
        QStringList cut;
        for (const QString& name : WindowTable::windowNames()) {
            ui::Form* w = openAtDesignSize(name);
            QVERIFY2(w, qPrintable(name + " does not open"));
            QStringList found = cutTexts(w);
            for (const LaterTexts& later : kLaterTexts) {
                if (name != QLatin1String(later.window)) continue;
                auto* label = w->findChild<QLabel*>(QLatin1String(later.label));
                QVERIFY2(label, later.label);
                for (const QString& text : later.texts) {
                    label->setText(text);
                    const QString c = cutText(label, w);
                    if (!c.isEmpty()) found << c;
                }
            }
            for (const QString& c : found)
                cut << name + QStringLiteral(": ") + c;
            closeAll();
        }
        QVERIFY2(cut.isEmpty(), qPrintable(QLatin1Char('\n') + cut.join(QLatin1Char('\n'))));
    }

    // A dialog (a window of fixed size) with a default button presses it on Enter from its
    // first box; one with a "Cancel" button presses that on Escape.
    void dialogsAnswerEnterAndEscape() {
        QStringList wrong;
        int defaults = 0;
        for (const QString& name : WindowTable::windowNames()) {
            // The discovery-mode dialogs are checked with the discovery windows.
            if (name.endsWith(QLatin1String("_Choice")) || name == QLatin1String("Loading"))
                continue;
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
                ui::Form* w = openAtDesignSize(name);
                if (!w || !w->isFixedSize()) {
                    closeAll();
                    break;
                }
                QPushButton* expected = nullptr;
                for (QPushButton* b : w->findChildren<QPushButton*>()) {
                    if (!b->isVisible() || !b->isEnabled()) continue;
                    if (key == Qt::Key_Return ? b->isDefault() : shownText(b) == QLatin1String("Cancel"))
                        expected = b;
                }
                if (!expected) {
                    closeAll();
                    continue;
                }
                if (key == Qt::Key_Return) ++defaults;
                QWidget* from = w;
                for (QLineEdit* box : w->findChildren<QLineEdit*>()) {
                    if (box->isVisible() && box->isEnabled()) {
                        from = box;
                        break;
                    }
                }
                QSignalSpy clicked(expected, &QAbstractButton::clicked);
                QTest::keyClick(from, key);
                if (clicked.count() != 1)
                    wrong << QStringLiteral("%1: %2 pressed %3 times by %4")
                                 .arg(name, expected->objectName())
                                 .arg(clicked.count())
                                 .arg(key == Qt::Key_Return ? "Enter" : "Escape");
                closeAll();
            }
        }
        QVERIFY(defaults >= 2); // "Create a Process" and "Create a share" at least
        QVERIFY2(wrong.isEmpty(), qPrintable(QLatin1Char('\n') + wrong.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestEveryWindow)
#include "tst_everywindow.moc"
