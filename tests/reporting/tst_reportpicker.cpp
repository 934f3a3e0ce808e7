// The reporting window on a real X server with a window manager: what a log or alarm view does
// after its file picker closes (reading the file, then listing the stored rows again) paints on
// the run's budget, so the picker's picture does not stay on the screen while the rows are
// counted into the list.
#include "../ui/DesktopLab.h"
#include "ReportFixture.h"

#include "ui/RunPump.h"

#include <QApplication>
#include <QTimer>

using reporting::Console_Main;

namespace {

constexpr int kRows = 3000; // a list long enough for many turns of the budget below
const QRgb kPickerColour = qRgb(255, 0, 255);

// The picker as the screen shows it: a dialog of the reporting window, of a solid colour, placed
// over its list by the window manager and gone when it answers. Every other dialog is the
// scripted one's.
class PickerOnScreen final : public ui::Interaction {
public:
    explicit PickerOnScreen(ScriptedInteraction* scripted) : m_scripted(scripted) {
        ui::setInteraction(this);
    }
    ~PickerOnScreen() override { ui::setInteraction(m_scripted); }

    QWidget* owner = nullptr; // the reporting window
    QRect over;               // where on the screen the picker is wanted
    QString answer;           // the file picked; empty: Cancel
    bool seen = false;

    QString openFileName(const ui::FileDialogRequest&) override {
        QWidget picker(owner, Qt::Dialog);
        QPalette p = picker.palette();
        p.setColor(QPalette::Window, QColor::fromRgb(kPickerColour));
        picker.setPalette(p);
        picker.setAutoFillBackground(true);
        picker.setGeometry(over);
        picker.show();
        seen = QTest::qWaitForWindowExposed(&picker, DesktopLab::kWaitMs);
        picker.hide();
        return answer;
    }
    int msgBox(const QString& prompt, int style, const QString& title) override {
        return m_scripted->msgBox(prompt, style, title);
    }
    QString inputBox(const QString& prompt, const QString& title,
                     const QString& defaultText) override {
        return m_scripted->inputBox(prompt, title, defaultText);
    }
    QString saveFileName(const ui::FileDialogRequest& request) override {
        return m_scripted->saveFileName(request);
    }
    void showModal(QWidget* window) override { m_scripted->showModal(window); }
    bool openDocument(const QString& pathOrUrl) override {
        return m_scripted->openDocument(pathOrUrl);
    }
    bool choosePrinter(QPrinter* printer) override { return m_scripted->choosePrinter(printer); }

private:
    ScriptedInteraction* m_scripted;
};

} // namespace

class tst_ReportPicker : public ReportTestBase {
    Q_OBJECT
private slots:
    void initTestCase() { REQUIRE_DESKTOP(); }
    void init() { initBase(); }
    void cleanup() {
        ui::RunPump::setBudgetMs(ui::RunPump::kDefaultBudgetMs);
        cleanupBase();
    }

    void viewAfterPickerPaints_data();
    void viewAfterPickerPaints();
};

void tst_ReportPicker::viewAfterPickerPaints_data() {
    QTest::addColumn<bool>("open"); // false: Cancel, and the stored rows are listed again
    QTest::newRow("Cancel") << false;
    QTest::newRow("Open") << true;
}

// While the rows are counted into the list after the picker closed, the event loop turns, so the
// window repaints what the picker covered (its progress bar repaints itself at once, through the
// picker's picture, whether the loop turns or not): the recount turns the loop on the run's
// budget, driven here to a turn at every row.
void tst_ReportPicker::viewAfterPickerPaints() {
    QFETCH(bool, open);
    exec("Databases/ReportService.sqlite",
         QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                 "INSERT INTO Export SELECT '3/1/2024', '08:00:00', 'CORP', 'OLD' || i, "
                 "'Spooler', 'Running', 'LOG', '' FROM n")
             .arg(kRows));
    QStringList lines;
    for (int i = 0; i < kRows; ++i)
        lines << QString("3/6/2024 10:00:00 CORP NEW%1 Spooler Running LOG True").arg(i);
    const QString log = writeAgentFile("Log/03062024Service.log", lines);

    Console_Main* w = openReport();
    QVERIFY(QTest::qWaitForWindowExposed(w, DesktopLab::kWaitMs));
    PickerOnScreen picker(dialogs.get());
    picker.owner = w;
    picker.answer = open ? log : QString();
    picker.over = QRect(w->ListView1->mapToGlobal(QPoint(10, 10)), QSize(200, 80));
    QVERIFY(w->ListView1->width() > 220 && w->ListView1->height() > 100);

    bool recounting = false;
    int counts = 0; // "Count: " texts of the recount
    int turns = 0;  // event-loop turns during the recount
    // The window outlives this function (it is closed in cleanup()): the recording ends here.
    QObject scope;
    connect(w, &Console_Main::statusChanged, &scope, [&](int panel, const QString& text) {
        if (panel != 2) return;
        recounting = text.startsWith("Count: ");
        counts += recounting ? 1 : 0;
    });
    QTimer turn;
    turn.setInterval(0);
    connect(&turn, &QTimer::timeout, this, [&] { turns += recounting ? 1 : 0; });
    turn.start();
    ui::RunPump::setBudgetMs(0);
    w->xpSideMenuGlobal->clickItem(3, 2);
    turn.stop();

    QVERIFY(picker.seen);
    QCOMPARE(w->ListView1->count(), kRows);
    QCOMPARE(panel(w, 2), QString("loaded"));
    QVERIFY(counts > 50);
    QVERIFY2(turns > 0, "the event loop did not turn while the rows were counted");
    QCOMPARE(w->ListView1->cellText(1, 4), open ? QString("NEW0") : QString("OLD1"));
}

DESKTOP_TEST_MAIN(tst_ReportPicker)

#include "tst_reportpicker.moc"
