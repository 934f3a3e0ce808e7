// Replaced and appended text files: a replaced file keeps its mode, a symbolic link keeps
// pointing at the file written, a write that fails leaves the file as it was and no part file
// behind, and only this system's own stale part files go when their folder is next written.
#include "platform/files/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using files::WriteMode;

// Set by a test: linking an unnamed file in through /proc fails, as on a file system that
// refuses it. The library's calls of linkat land here, ahead of the C library's.
static bool g_refuseUnnamedLinks = false;

extern "C" int linkat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath,
                      int flags) {
    using Real = int (*)(int, const char*, int, const char*, int);
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "linkat"));
    if (g_refuseUnnamedLinks && std::strncmp(oldpath, "/proc/self/fd/", 14) == 0) {
        errno = EPERM;
        return -1;
    }
    return real(olddirfd, oldpath, newdirfd, newpath, flags);
}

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

    // Only this system's own part files go: marked, of this user, unwritten for a while and
    // whose process is gone. A look-alike of the user's is never touched.
    void stalePartFilesGoWhenTheFolderIsWritten() {
        QTemporaryDir dir;
        const QString gone = QString::number(kGonePid);
        const QString live = QString::number(QCoreApplication::applicationPid());
        const QString mark = ".vastelin-part";
        const QStringList stale{".GlobalSoftwares.log." + gone + "-4" + mark,
                                "." + gone + "-0" + mark, ".a.b.log." + gone + "-12" + mark};
        const QStringList oldKept{".report.2023-12.part", ".x.log." + gone + "-1.part",
                                  ".other.log." + live + "-7" + mark, ".notes" + mark,
                                  "report." + gone + "-1" + mark};
        const QString young = ".young.log." + gone + "-3" + mark;
        put(dir.filePath(stale.first()), QByteArray(91 * 1024, 'x'));
        for (const QString& name : stale.mid(1) + oldKept + QStringList{young})
            put(dir.filePath(name), "x");
        QStringList kept = oldKept;
        kept << young;
        if (::geteuid() == 0) {
            const QString others = ".theirs.log." + gone + "-5" + mark;
            put(dir.filePath(others), "x");
            QCOMPARE(::chown(QFile::encodeName(dir.filePath(others)).constData(), 12345, 12345), 0);
            kept << others;
        }
        const QString linked = ".link." + gone + "-6" + mark;
        QVERIFY(QFile::link("../elsewhere", dir.filePath(linked)));
        QVERIFY(QDir(dir.path()).mkdir(".dir." + gone + "-2" + mark));
        kept << linked << ".dir." + gone + "-2" + mark;
        // An hour old, all but the young one.
        for (const QString& name : stale + kept) {
            if (name == young) continue;
            const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(dir.filePath(name)).constData(), times,
                                 AT_SYMLINK_NOFOLLOW),
                     0);
        }

        QVERIFY(
            files::writeLines(dir.filePath("SelectedServer.txt"), {"SRV01"}, WriteMode::Replace));
        QStringList expected = kept;
        expected << "SelectedServer.txt";
        expected.sort();
        QStringList left = others(dir.path(), {});
        left.sort();
        QCOMPARE(left, expected);
    }

    // Links are followed as the kernel follows them: ".." after a link to a folder is the
    // parent of the folder linked to, and a link's relative text is read from the real folder
    // it stands in. The file `readlink -f` names gets the text; nothing else changes.
    void linksAreResolvedByTheFileSystem_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("untouched");
        QTest::addColumn<bool>("append");
        for (bool append : {false, true}) {
            const char* how = append ? "appended" : "replaced";
            QTest::addRow("'..' after a linked folder, %s", how)
                << "dotdot"
                << "deep/x/target.txt" << QStringList{"target.txt"} << append;
            QTest::addRow("relative link inside a linked folder, %s", how)
                << "via/l"
                << "real/f.txt" << QStringList{"f.txt"} << append;
        }
    }
    void linksAreResolvedByTheFileSystem() {
        QFETCH(QString, written);
        QFETCH(QString, target);
        QFETCH(QStringList, untouched);
        QFETCH(bool, append);
        QTemporaryDir dir;
        const QDir d(dir.path());
        QVERIFY(d.mkpath("deep/x/y") && d.mkpath("real/sub"));
        QVERIFY(QFile::link("deep/x/y", d.filePath("sl")));
        put(d.filePath("deep/x/target.txt"), "orig\r\n");
        put(d.filePath("target.txt"), "other\r\n");
        QVERIFY(QFile::link("sl/../target.txt", d.filePath("dotdot")));
        QVERIFY(QFile::link("real/sub", d.filePath("via")));
        put(d.filePath("real/f.txt"), "orig\r\n");
        QVERIFY(QFile::link("../f.txt", d.filePath("real/sub/l")));
        const QStringList links{"sl", "dotdot", "via", "real/sub/l"};
        auto readLink = [&](const QString& l) {
            char text[512];
            const ssize_t n =
                ::readlink(QFile::encodeName(d.filePath(l)).constData(), text, sizeof text);
            return n < 0 ? QByteArray("<none>") : QByteArray(text, int(n));
        };
        QList<QByteArray> before;
        for (const QString& l : links)
            before << readLink(l);

        QVERIFY(files::writeLines(d.filePath(written), {"new"},
                                  append ? WriteMode::Append : WriteMode::Replace));
        QCOMPARE(bytes(d.filePath(target)), QByteArray(append ? "orig\r\nnew\r\n" : "new\r\n"));
        for (const QString& name : untouched)
            QCOMPARE(bytes(d.filePath(name)),
                     QByteArray(name == "target.txt" ? "other\r\n" : "<missing>"));
        for (int i = 0; i < links.size(); ++i)
            QCOMPARE(readLink(links[i]), before[i]);
        QCOMPARE(others(dir.path(), {"deep", "real", "sl", "dotdot", "via", "target.txt"}),
                 QStringList());
        QCOMPARE(others(d.filePath("deep/x"), {"y", "target.txt"}), QStringList());
        QCOMPARE(others(d.filePath("real"), {"sub", "f.txt"}), QStringList());
    }

    // A log shared through its group keeps the group, and its owner, when replaced.
    void replacedFileKeepsOwnerAndGroup() {
        if (::geteuid() != 0) QSKIP("giving a file another owner needs root");
        QTemporaryDir dir;
        const QString path = dir.filePath("shared.log");
        put(path, "old\r\n");
        const QByteArray name = QFile::encodeName(path);
        QCOMPARE(::chown(name.constData(), 12345, 23456), 0);
        QCOMPARE(::chmod(name.constData(), 0660), 0);
        QVERIFY(files::writeLines(path, {"new"}, WriteMode::Replace));
        struct stat s {};
        QCOMPARE(::stat(name.constData(), &s), 0);
        QCOMPARE(int(s.st_uid), 12345);
        QCOMPARE(int(s.st_gid), 23456);
        QCOMPARE(int(s.st_mode & 07777), 0660);
        QCOMPARE(bytes(path), QByteArray("new\r\n"));
    }

    // A file system that gives an unnamed file but will not link it in: the text goes through
    // a named part file, and the write succeeds with nothing left behind.
    void refusedLinkFallsBackToANamedPartFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("list.txt");
        put(path, "old\r\n");
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0604), 0);
        const QString big(200000, QLatin1Char('y'));
        g_refuseUnnamedLinks = true;
        const bool written = files::writeLines(path, {"new", big}, WriteMode::Replace);
        g_refuseUnnamedLinks = false;
        QVERIFY(written);
        QCOMPARE(bytes(path), "new\r\n" + big.toUtf8() + "\r\n");
        QCOMPARE(int(modeOf(path)), 0604);
        QCOMPARE(others(dir.path(), {"list.txt"}), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
