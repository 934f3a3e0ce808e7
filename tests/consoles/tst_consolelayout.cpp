// How the consoles lay themselves out as a user sizes them and as long texts arrive: no two
// controls on top of each other, no text cut.
#include "AdminConsoleFixture.h"

#include "consoles/PrinterManagerNow.h"
#include "consoles/ProcessManagerNow.h"
#include "consoles/ServiceManagerNow.h"
#include "consoles/ShareManagerNow.h"
#include "consoles/SoftwareManagerNow.h"
#include "consoles/StatusPanels.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include <functional>

namespace {

const QString kLocalCredentials =
    QStringLiteral("User credentials cannot be used for local connections");
const QString kLongStatus = QStringLiteral(
    "The remote procedure call failed and did not execute: the server is too busy to answer "
    "and asks to be tried again later");

consoles::ConsoleWindow* openConsole(const QString& name) {
    static const QHash<QString, std::function<consoles::ConsoleWindow*()>> open{
        {"services", [] { return ui::Forms::open<consoles::ServiceManagerNow>(); }},
        {"processes", [] { return ui::Forms::open<consoles::ProcessManagerNow>(); }},
        {"printers", [] { return ui::Forms::open<consoles::PrinterManagerNow>(); }},
        {"shares", [] { return ui::Forms::open<consoles::ShareManagerNow>(); }},
        {"software", [] { return ui::Forms::open<consoles::SoftwareManagerNow>(); }},
    };
    return open.value(name)();
}

// The window's own controls a user sees, each with where it lies.
QList<QWidget*> visibleControls(QWidget* window) {
    QList<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->isWindow() && w->isVisibleTo(window)) out << w;
    }
    return out;
}

QString describe(const QWidget* w) {
    const QRect r = w->geometry();
    return QStringLiteral("%1 (%2,%3 %4x%5)")
        .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                       : w->objectName())
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

// Empty when every control lies inside the window and apart from the others.
QString overlaps(QWidget* window) {
    const QList<QWidget*> controls = visibleControls(window);
    for (int i = 0; i < controls.size(); ++i) {
        if (!window->rect().contains(controls[i]->geometry()))
            return describe(controls[i]) + QStringLiteral(" leaves the window");
        for (int j = i + 1; j < controls.size(); ++j) {
            if (controls[i]->geometry().intersects(controls[j]->geometry()))
                return describe(controls[i]) + QStringLiteral(" covers ") + describe(controls[j]);
        }
    }
    return {};
}

// Empty when the label shows its whole text: inside its window, and its text within its
// contents (in one line, or wrapped when it wraps).
QString cutText(const QLabel* label) {
    if (!label->isVisible()) return QStringLiteral("hidden");
    for (const QWidget* w = label; !w->isWindow(); w = w->parentWidget()) {
        if (!w->parentWidget()->rect().contains(w->geometry()))
            return describe(w) + QStringLiteral(" leaves its parent");
    }
    QRect room = label->contentsRect();
    const QFontMetrics fm = label->fontMetrics();
    // A framed label keeps an indent of half an "x" on the side its text starts.
    if (label->frameWidth() > 0 && label->indent() < 0)
        room.adjust(fm.horizontalAdvance(u'x') / 2, 0, 0, 0);
    const int flags = (label->wordWrap() ? Qt::TextWordWrap : 0) | Qt::AlignLeft | Qt::AlignTop;
    const QRect needed = fm.boundingRect(room, flags, label->text());
    if (needed.width() > room.width() || needed.height() > room.height())
        return QStringLiteral("\"%1\" needs %2x%3, has %4x%5")
            .arg(label->text())
            .arg(needed.width())
            .arg(needed.height())
            .arg(room.width())
            .arg(room.height());
    return {};
}

} // namespace

class TestConsoleLayout : public QObject {
    Q_OBJECT
    std::unique_ptr<AdminConsoleFixture> m_fx;

    // The user makes the console as small as it lets itself be made.
    static void shrink(consoles::ConsoleWindow* w) {
        w->resize(1, 1);
        QCoreApplication::processEvents();
    }
    // Other credentials on the local computer: Windows refuses them.
    static void connectLocallyWithCredentials(consoles::ConsoleWindow* w) {
        w->panel()->option3()->click();
        w->panel()->txtUsername()->setText(QStringLiteral("admin"));
        w->panel()->txtPassword()->setText(QStringLiteral("secret"));
        AdminConsoleFixture::connectTo(w, QStringLiteral("ADMIN01"));
        QCoreApplication::processEvents(); // the window lays out the new text
    }

    // Every console, at its design size and at its smallest, with what its progress label
    // says when the local computer refuses other credentials.
    static void consoles_data() {
        QTest::addColumn<QString>("console");
        QTest::addColumn<bool>("smallest");
        QTest::addColumn<QString>("refusal");
        const QList<QPair<const char*, QString>> consoles = {
            {"services", kLocalCredentials},
            {"processes", kLocalCredentials},
            {"printers", QStringLiteral("-2147217308")}, // the printer console shows the number
            {"shares", kLocalCredentials},
            {"software", kLocalCredentials}};
        for (const auto& [c, refusal] : consoles) {
            QTest::addRow("%s, design size", c) << QString::fromLatin1(c) << false << refusal;
            QTest::addRow("%s, smallest size", c) << QString::fromLatin1(c) << true << refusal;
        }
    }

private slots:
    void init() {
        // The workstation answers WMI, as Windows does for its own computer.
        m_fx = std::make_unique<AdminConsoleFixture>(
            QStringLiteral("{}"),
            QStringLiteral(R"({"name": "ADMIN01", "domain": "LAB", "address": "127.0.10.9",
                               "wmi": {"root\\cimv2": {}}})"));
    }
    void cleanup() { m_fx.reset(); }

    // However small the user makes a console, its controls stay apart and inside it.
    void smallestSizeKeepsControlsApart_data() { consoles_data(); }
    void smallestSizeKeepsControlsApart() {
        QFETCH(QString, console);
        QFETCH(bool, smallest);
        consoles::ConsoleWindow* w = openConsole(console);
        QVERIFY(w);
        const QSize design = w->sizeHint();
        if (smallest) {
            shrink(w);
            QVERIFY(w->width() < design.width() && w->height() < design.height());
            QCOMPARE(w->size(), w->minimumSize());
        }
        QVERIFY2(overlaps(w).isEmpty(), qPrintable(overlaps(w)));
        // The list keeps room for a few rows.
        QVERIFY(w->list()->height() >= 90);

        // With the other-credential boxes shown and a long error in the progress label.
        connectLocallyWithCredentials(w);
        QVERIFY2(overlaps(w).isEmpty(), qPrintable(overlaps(w)));
    }

    // "User credentials cannot be used for local connections" and other long texts are shown
    // whole, in the progress label and in the status panels.
    void longTextsAreShownWhole_data() { consoles_data(); }
    void longTextsAreShownWhole() {
        QFETCH(QString, console);
        QFETCH(bool, smallest);
        QFETCH(QString, refusal);
        consoles::ConsoleWindow* w = openConsole(console);
        QVERIFY(w);
        if (smallest) shrink(w);

        connectLocallyWithCredentials(w);
        QLabel* progress = w->panel()->progressLabel();
        QCOMPARE(progress->text(), refusal);
        QVERIFY2(cutText(progress).isEmpty(), qPrintable(cutText(progress)));
        QCOMPARE(AdminConsoleFixture::panel(w, 1), QStringLiteral("Unable to connect"));

        for (int panel : {1, 2, 4}) {
            w->status()->show(panel, kLongStatus);
            QCoreApplication::processEvents();
            auto* label = w->statusBar()->findChild<QLabel*>(QStringLiteral("Panel%1").arg(panel));
            QVERIFY(label);
            QVERIFY2(cutText(label).isEmpty(), qPrintable(cutText(label)));
            QVERIFY2(overlaps(w).isEmpty(), qPrintable(overlaps(w)));
        }
        // Short texts beside a long one keep their whole text too.
        const auto* first = w->statusBar()->findChild<QLabel*>(QStringLiteral("Panel1"));
        w->status()->show(3, QStringLiteral("Process listing done"));
        QCoreApplication::processEvents();
        const auto* third = w->statusBar()->findChild<QLabel*>(QStringLiteral("Panel3"));
        QVERIFY2(cutText(third).isEmpty(), qPrintable(cutText(third)));
        QVERIFY2(cutText(first).isEmpty(), qPrintable(cutText(first)));
    }
};

QTEST_MAIN(TestConsoleLayout)
#include "tst_consolelayout.moc"
