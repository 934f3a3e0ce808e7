// Replaced and appended text files: a replaced file keeps its mode, a symbolic link keeps
// pointing at the file written, a write that fails leaves the file as it was and no part file
// behind, and the part files a crashed writer left go when their folder is next written.
#include "platform/files/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using files::WriteMode;

namespace {

// Never a process: pids stay below the kernel's highest pid_max.
constexpr qint64 kGonePid = 4194304;

QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void put(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(content), content.size());
}

mode_t modeOf(const QString& path) {
    struct stat s {};
    return ::stat(QFile::encodeName(path).constData(), &s) == 0 ? (s.st_mode & 07777) : 0;
}

// Everything in the folder but the names given: part files left behind show up here.
QStringList others(const QString& folder, const QStringList& expected) {
    QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                              QDir::NoDotAndDotDot);
    for (const QString& name : expected)
        left.removeAll(name);
    return left;
}

// Files may grow to `limit` bytes while it lives: a write past it fails with EFBIG, as a full
// disk fails one with ENOSPC.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_saved;
        lowered.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

class TestTextFile : public QObject {
    Q_OBJECT

    mode_t m_umask = 0;

private slots:
    void initTestCase() { m_umask = ::umask(027); }
    void cleanupTestCase() { ::umask(m_umask); }

    void replacedFileKeepsItsMode_data() {
        QTest::addColumn<int>("oldMode"); // 0: no file before
        QTest::addColumn<int>("newMode");
        QTest::newRow("new file: 0666 less the umask") << 0 << 0640;
        for (int mode : {0600, 0644, 0664, 0755, 0400 | 0200 | 0040})
            QTest::addRow("%o", mode) << mode << mode;
    }
    void replacedFileKeepsItsMode() {
        QFETCH(int, oldMode);
        QFETCH(int, newMode);
        QTemporaryDir dir;
        const QString path = dir.filePath("list.txt");
        if (oldMode != 0) {
            put(path, "old\r\n");
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(oldMode)), 0);
        }
        QVERIFY(files::writeLines(path, {"new"}, WriteMode::Replace));
        QCOMPARE(bytes(path), QByteArray("new\r\n"));
        QCOMPARE(int(modeOf(path)), newMode);
        QCOMPARE(others(dir.path(), {"list.txt"}), QStringList());
    }

    // The link stays and the file it points at is written, in another folder too.
    void linkedFileIsWrittenThrough_data() {
        QTest::addColumn<QString>("chain"); // the links from the name written to the file
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<bool>("append");
        const struct {
            const char* name;
            QString chain;
            bool exists;
        } links[] = {
            {"link to another folder", "../logs/run.log", true},
            {"chain of two links", "second.log ../logs/run.log", true},
            {"dangling link", "../logs/run.log", false},
        };
        for (const auto& l : links) {
            QTest::addRow("%s, replaced", l.name) << l.chain << l.exists << false;
            QTest::addRow("%s, appended", l.name) << l.chain << l.exists << true;
        }
    }
    void linkedFileIsWrittenThrough() {
        QFETCH(QString, chain);
        QFETCH(bool, targetExists);
        QFETCH(bool, append);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("work") && QDir(dir.path()).mkpath("logs"));
        const QString work = dir.filePath("work");
        const QString target = dir.filePath("logs/run.log");
        if (targetExists) {
            put(target, "old\r\n");
            QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0604), 0);
        }
        const QStringList hops = chain.split(' ');
        QStringList names{"Global.log"};
        for (int i = 0; i + 1 < hops.size(); ++i)
            names << hops[i];
        for (int i = 0; i < hops.size(); ++i)
            QVERIFY(QFile::link(hops[i], work + "/" + names[i]));

        QVERIFY(files::writeLines(work + "/Global.log", {"new"},
                                  append ? WriteMode::Append : WriteMode::Replace));
        for (int i = 0; i < hops.size(); ++i)
            QCOMPARE(QFileInfo(work + "/" + names[i]).symLinkTarget(),
                     QFileInfo(work + "/" + hops[i]).absoluteFilePath());
        const QByteArray before = targetExists && append ? "old\r\n" : "";
        QCOMPARE(bytes(target), before + "new\r\n");
        QCOMPARE(int(modeOf(target)), targetExists ? 0604 : 0640);
        QCOMPARE(others(work, names), QStringList());
        QCOMPARE(others(dir.filePath("logs"), {"run.log"}), QStringList());
    }

    void linkLoopIsRefused() {
        QTemporaryDir dir;
        QVERIFY(QFile::link("b.log", dir.filePath("a.log")));
        QVERIFY(QFile::link("a.log", dir.filePath("b.log")));
        for (WriteMode mode : {WriteMode::Replace, WriteMode::Append}) {
            int error = 0;
            QVERIFY(!files::writeLines(dir.filePath("a.log"), {"x"}, mode, &error));
            QCOMPARE(error, ELOOP);
        }
        QCOMPARE(QFileInfo(dir.filePath("a.log")).symLinkTarget(), dir.filePath("b.log"));
        QCOMPARE(others(dir.path(), {"a.log", "b.log"}), QStringList());
    }

    // A replaced file keeps its old text; an appended one is cut back, as soon as the write
    // fails, to its last flush. No part file is left either way.
    void failedWriteKeepsTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("log.txt");
        put(path, "old\r\n");
        const QString big(4000, QLatin1Char('x'));
        {
            const FileSizeLimit limit(1024);
            int error = 0;
            QVERIFY(!files::writeLines(path, {"new", big}, WriteMode::Replace, &error));
            QCOMPARE(error, EFBIG);
            QCOMPARE(bytes(path), QByteArray("old\r\n"));

            files::TextWriter log;
            QVERIFY(log.open(path, WriteMode::Append));
            log.writeLine("one");
            QVERIFY(log.flush());
            log.writeLine("two");
            log.writeLine(big);
            QVERIFY(!log.flush());
            QCOMPARE(bytes(path), QByteArray("old\r\none\r\n"));
            log.writeLine("three");
            QVERIFY(!log.close());
            QCOMPARE(log.errorCode(), EFBIG);
            QCOMPARE(log.errorString(), files::systemErrorText(EFBIG));
        }
        QCOMPARE(bytes(path), QByteArray("old\r\none\r\n"));
        QCOMPARE(others(dir.path(), {"log.txt"}), QStringList());
    }

    // Only part files of this system's naming whose process is gone are removed.
    void stalePartFilesGoWhenTheFolderIsWritten() {
        QTemporaryDir dir;
        const QString gone = QString::number(kGonePid);
        const QString live = QString::number(QCoreApplication::applicationPid());
        const QStringList stale{".GlobalSoftwares.log." + gone + "-4.part", "." + gone + "-0.part",
                                ".a.b.log." + gone + "-12.part"};
        const QStringList kept{".other.log." + live + "-7.part", ".notes.part",
                               "report." + gone + "-1.part", ".x.log." + gone + "-1.partial"};
        put(dir.filePath(stale.first()), QByteArray(91 * 1024, 'x'));
        for (const QString& name : stale.mid(1) + kept)
            put(dir.filePath(name), "x");
        QVERIFY(QDir(dir.path()).mkdir(".dir." + gone + "-2.part"));

        QVERIFY(
            files::writeLines(dir.filePath("SelectedServer.txt"), {"SRV01"}, WriteMode::Replace));
        QStringList expected = kept;
        expected << ".dir." + gone + "-2.part"
                 << "SelectedServer.txt";
        expected.sort();
        QStringList left = others(dir.path(), {});
        left.sort();
        QCOMPARE(left, expected);
    }
};

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
