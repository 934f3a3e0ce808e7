// Remembered SMTP servers, e-mail addresses and network-message recipients, byte for byte.
#include "AlertsFixture.h"

#include "alerts/AlertEditors.h"
#include "alerts/RememberedValues.h"
#include "ui/ComboBox.h"

#include <QDir>
#include <QPushButton>
#include <QtTest>

#include <memory>

using alerts::AlertEditor;

namespace {

// Returns the items of a combo box in list order, so that whole lists can be compared at once.
QStringList items(ui::ComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// "netsend" gives the network-message editor and any other name gives the SMTP editor; both are
// AlertEditors with the same boxes Text5 to Text7 and the same Save buttons.
AlertEditor* editorFor(const QString& which) {
    if (which == QLatin1String("netsend"))
        return ui::Forms::get<alerts::CreateProcessNETSENDAlert>();
    return ui::Forms::get<alerts::CreateShareSMTPAlert>();
}

} // namespace

class TestRememberedValues : public QObject {
    Q_OBJECT
    std::unique_ptr<AlertsFixture> m_fx;

private slots:
    void init() { m_fx = std::make_unique<AlertsFixture>(false); }
    void cleanup() { m_fx.reset(); }

    // Without any file each list is empty, no message is shown, and loading the editors does not
    // create SMTPServer.txt.
    void noFileMeansEmptyListsAndNoMessage() {
        AlertEditor* smtp = editorFor("smtp");
        AlertEditor* net = editorFor("netsend");
        QCOMPARE(smtp->Text5->count() + smtp->Text6->count() + smtp->Text7->count() +
                     net->Text5->count(),
                 0);
        QVERIFY(m_fx->dialogs.boxes().isEmpty());
        QVERIFY(!QFile::exists(m_fx->folder.file("SMTPServer.txt")));
    }

    // Each step types a text into a box and clicks the Save beside it.
    void saving_data() {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QStringList>("steps"); // box=text
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");  // null: the file is not there
        QTest::addColumn<QStringList>("lists"); // box=item|item|...
        QTest::addColumn<QStringList>("texts"); // box=text after the steps

        QTest::newRow("first server creates the file")
            << "smtp" << QStringList{"Text5=smtp1"} << "SMTPServer.txt" << QByteArray("smtp1\r\n")
            << QStringList{"Text5=smtp1"} << QStringList{"Text5="};
        // Saving with empty boxes neither creates the file nor adds an item.
        QTest::newRow("empty Save touches nothing")
            << "smtp" << QStringList{"Text5=", "Text6=", "Text7="} << "SMTPServer.txt"
            << QByteArray() << QStringList{"Text5=", "Text6="} << QStringList{"Text5="};
        // Blanks are kept as typed, both in the file and in the list item.
        QTest::newRow("trailing blank stays")
            << "smtp" << QStringList{"Text5=smtp1 "} << "SMTPServer.txt" << QByteArray("smtp1 \r\n")
            << QStringList{"Text5=smtp1 "} << QStringList{"Text5="};
        // Saving a value already in the list adds it again, and Text6 and Text7 both read
        // SMTPAddress.txt, so each save shows up in both lists.
        QTest::newRow("same address twice") << "smtp" << QStringList{"Text6=a@b.c", "Text7=a@b.c"}
                                            << "SMTPAddress.txt" << QByteArray("a@b.c\r\na@b.c\r\n")
                                            << QStringList{"Text6=a@b.c|a@b.c", "Text7=a@b.c|a@b.c"}
                                            << QStringList{"Text6=", "Text7="};
        // A save clears only the box whose button was clicked; text typed into the other box stays
        // there.
        QTest::newRow("sender Save fills both lists and keeps the typed recipient")
            << "smtp" << QStringList{"Text7:typed@x", "Text6=s@x"} << "SMTPAddress.txt"
            << QByteArray("s@x\r\n") << QStringList{"Text6=s@x", "Text7=s@x"}
            << QStringList{"Text6=", "Text7=typed@x"};
        QTest::newRow("recipient Save keeps the typed sender")
            << "smtp" << QStringList{"Text6:typed@x", "Text7=r@x"} << "SMTPAddress.txt"
            << QByteArray("r@x\r\n") << QStringList{"Text6=r@x", "Text7=r@x"}
            << QStringList{"Text6=typed@x", "Text7="};
        // Each of tab, CR and LF becomes one blank, so "a\tb\r\nc" is written as "a b  c", with
        // two blanks for the CR LF pair, and the list item is the same.
        QTest::newRow("control character written as a blank")
            << "smtp" << QStringList{"Text5=a\tb\r\nc"} << "SMTPServer.txt"
            << QByteArray("a b  c\r\n") << QStringList{"Text5=a b  c"} << QStringList{"Text5="};
        QTest::newRow("recipients")
            << "netsend" << QStringList{"Text5=10.0.0.1 ", "Text5=10.0.0.1 "} << "IPAddress.txt"
            << QByteArray("10.0.0.1 \r\n10.0.0.1 \r\n") << QStringList{"Text5=10.0.0.1 |10.0.0.1 "}
            << QStringList{"Text5="};
    }

    void saving() {
        QFETCH(QString, editor);
        QFETCH(QStringList, steps);
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lists);
        QFETCH(QStringList, texts);
        AlertEditor* e = editorFor(editor);
        const QMap<QString, QPushButton*> saves{
            {"Text5", e->regtext5}, {"Text6", e->Regtext6}, {"Text7", e->regtext7}};
        for (const QString& step : steps) {
            // "box:text" only types; "box=text" types and saves.
            const bool save = step.at(5) == '=';
            const QString box = step.section(save ? '=' : ':', 0, 0);
            // section(sep, 1) returns everything after the first separator, so a text that itself
            // holds '=' or ':' arrives whole.
            e->findChild<ui::ComboBox*>(box)->setText(step.section(save ? '=' : ':', 1));
            if (save) saves.value(box)->click();
        }
        if (bytes.isNull())
            QVERIFY(!QFile::exists(m_fx->folder.file(file)));
        else
            QCOMPARE(m_fx->folder.readFile(file), bytes);
        for (const QString& l : lists) {
            const QString want = l.section('=', 1);
            QCOMPARE(items(e->findChild<ui::ComboBox*>(l.section('=', 0, 0))),
                     want.isEmpty() ? QStringList() : want.split('|'));
        }
        for (const QString& t : texts)
            QCOMPARE(e->findChild<ui::ComboBox*>(t.section('=', 0, 0))->text(), t.section('=', 1));
        // No row shows any message box, including the ones whose saves do nothing.
        QVERIFY(m_fx->dialogs.boxes().isEmpty());
    }

    // Lines end at CRLF or at a lone LF; a last line without a line end still counts, empty lines
    // become empty items, and a file holding only "\r\n" gives a single empty item.
    void reading_data() {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("last line without CRLF") << "smtp"
                                                << "SMTPServer.txt" << QByteArray("a\r\nb")
                                                << QStringList{"Text5"} << QStringList{"a", "b"};
        QTest::newRow("empty line") << "smtp"
                                    << "SMTPAddress.txt" << QByteArray("a\r\n\r\nb\r\n")
                                    << QStringList{"Text6", "Text7"} << QStringList{"a", "", "b"};
        QTest::newRow("line feeds only") << "netsend"
                                         << "IPAddress.txt" << QByteArray(" x \n\ny")
                                         << QStringList{"Text5"} << QStringList{" x ", "", "y"};
        QTest::newRow("one empty line")
            << "netsend"
            << "IPAddress.txt" << QByteArray("\r\n") << QStringList{"Text5"} << QStringList{""};
    }

    void reading() {
        QFETCH(QString, editor);
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, expected);
        m_fx->folder.writeFile(file, content);
        AlertEditor* e = editorFor(editor);
        for (const QString& b : boxes) {
            auto* box = e->findChild<ui::ComboBox*>(b);
            QCOMPARE(items(box), expected);
            // Nothing is picked for the user.
            QCOMPARE(box->text(), QString());
            // listIndex() of -1 means no item is selected after loading.
            QCOMPARE(box->listIndex(), -1);
        }
    }

    // A value remembered after a last line without its line end is a line of its own.
    void appendStartsANewLine_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QStringList>("read");
        QTest::newRow("no final line break") << QByteArray("smtp.lab")
                                             << QByteArray("smtp.lab\r\nrelay\r\n")
                                             << QStringList{"smtp.lab", "relay"};
        // A trailing CR on its own is completed to CRLF before the new value, while a trailing LF
        // is kept as it is and the new value is then written with CRLF.
        QTest::newRow("final CR only") << QByteArray("smtp.lab\r")
                                       << QByteArray("smtp.lab\r\nrelay\r\n")
                                       << QStringList{"smtp.lab", "relay"};
        QTest::newRow("final LF") << QByteArray("smtp.lab\n") << QByteArray("smtp.lab\nrelay\r\n")
                                  << QStringList{"smtp.lab", "relay"};
        QTest::newRow("final CRLF") << QByteArray("smtp.lab\r\n")
                                    << QByteArray("smtp.lab\r\nrelay\r\n")
                                    << QStringList{"smtp.lab", "relay"};
        // An empty file gets the value as its first line, with no empty line before it.
        QTest::newRow("empty file") << QByteArray("") << QByteArray("relay\r\n")
                                    << QStringList{"relay"};
    }
    void appendStartsANewLine() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(QStringList, read);
        m_fx->folder.writeFile("SMTPServer.txt", before);
        AlertEditor* e = editorFor("smtp");
        e->Text5->setText("relay");
        e->regtext5->click();
        QCOMPARE(m_fx->folder.readFile("SMTPServer.txt"), after);
        // RememberedValues::read gives back the same list the editor shows, read straight from the
        // file.
        QCOMPARE(alerts::RememberedValues::read(alerts::RememberedValues::List::SmtpServers), read);
        QVERIFY(m_fx->dialogs.boxes().isEmpty());
    }

    // A file that cannot be written: a warning naming it, the typed text kept, nothing else.
    void unwritableFileWarns() {
        // A directory created at the file's path makes writing SMTPServer.txt fail.
        QVERIFY(QDir().mkpath(m_fx->folder.file("SMTPServer.txt")));
        // An address file is written first so the test can show that a failed server save leaves
        // the other list alone.
        m_fx->folder.writeFile("SMTPAddress.txt", "old@x\r\n");
        AlertEditor* e = editorFor("smtp");
        e->Text5->setText("smtp1");
        e->regtext5->click();
        const auto shown = m_fx->dialogs.boxes();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].first.contains("SMTPServer.txt"), qPrintable(shown[0].first));
        QCOMPARE(shown[0].second, int(ui::Vb::Exclamation));
        QCOMPARE(e->Text5->text(), QString("smtp1"));
        // The failed save adds no item to the list.
        QCOMPARE(e->Text5->count(), 0);
        QCOMPARE(items(e->Text6), QStringList{"old@x"});
    }
};

QTEST_MAIN(TestRememberedValues)
#include "tst_rememberedvalues.moc"
