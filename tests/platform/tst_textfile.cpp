// Replaced and appended text files: a replaced file keeps its mode, a symbolic link keeps
// pointing at the file written, a path keeps its bytes, a write that fails leaves the file as
// it was (and another writer's bytes as they are) and no part file behind, a target that is not
// a regular file is refused untouched, two appenders keep each other's lines whole, a kept
// appender follows its path to the file now there, only this system's own leftover part files,
// held by no writer, go when their folder is next written, and a reader opens nothing but a
// regular file.
#include "platform/files/ErrorNumbers.h"
#include "platform/files/TextFile.h"
#include "support/SpecialFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstring>
#include <functional>
#include <thread>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using files::WriteMode;

// Set by a test: linking an unnamed file in through /proc fails, as on a file system that
// refuses it. The library's calls of linkat land here, ahead of the C library's.
static bool g_refuseUnnamedLinks = false;
// Set by a test: unnamed files (O_TMPFILE) are refused, so part files have names all along.
static bool g_refuseUnnamedFiles = false;
// Set by a test: fchown fails with this errno, as on a file system that keeps no owners.
static int g_chownError = 0;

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

extern "C" int openat(int dirfd, const char* path, int flags, ...) {
    using Real = int (*)(int, const char*, int, ...);
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "openat"));
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list args;
        va_start(args, flags);
        mode = mode_t(va_arg(args, int));
        va_end(args);
    }
    if (g_refuseUnnamedFiles && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return real(dirfd, path, flags, mode);
}

// Set by a test: the writes to one file (device and inode) go through this in place of the
// system's, which realWrite reaches.
static std::function<ssize_t(int, const char*, size_t)> g_writeHook;
static struct stat g_hookedFile {};

static ssize_t realWrite(int fd, const void* data, size_t size) {
    using Real = ssize_t (*)(int, const void*, size_t);
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "write"));
    return real(fd, data, size);
}

extern "C" ssize_t write(int fd, const void* data, size_t size) {
    struct stat s {};
    if (g_writeHook && ::fstat(fd, &s) == 0 && s.st_dev == g_hookedFile.st_dev &&
        s.st_ino == g_hookedFile.st_ino)
        return g_writeHook(fd, static_cast<const char*>(data), size);
    return realWrite(fd, data, size);
}

extern "C" int fchown(int fd, uid_t owner, gid_t group) {
    using Real = int (*)(int, uid_t, gid_t);
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "fchown"));
    if (g_chownError != 0) {
        errno = g_chownError;
        return -1;
    }
    return real(fd, owner, group);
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

// The writes to the file at `path` go through `hook` while this lives.
class WriteHook {
public:
    WriteHook(const QString& path, std::function<ssize_t(int, const char*, size_t)> hook) {
        ::stat(QFile::encodeName(path).constData(), &g_hookedFile);
        g_writeHook = std::move(hook);
    }
    ~WriteHook() { g_writeHook = nullptr; }
    WriteHook(const WriteHook&) = delete;
    WriteHook& operator=(const WriteHook&) = delete;
};

// Another program appending to a file: its own open file, no lock taken.
class LocklessAppender {
public:
    explicit LocklessAppender(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC)) {}
    ~LocklessAppender() {
        if (m_fd >= 0) ::close(m_fd);
    }
    LocklessAppender(const LocklessAppender&) = delete;
    LocklessAppender& operator=(const LocklessAppender&) = delete;
    bool append(const QByteArray& line) {
        return realWrite(m_fd, line.constData(), size_t(line.size())) == line.size();
    }

private:
    int m_fd;
};

// A switch of the interposed calls above, on for one scope.
class Set {
public:
    template <typename T> Set(T& flag, T value) : m_reset([&flag, old = flag] { flag = old; }) {
        flag = value;
    }
    ~Set() { m_reset(); }
    Set(const Set&) = delete;
    Set& operator=(const Set&) = delete;

private:
    std::function<void()> m_reset;
};

// What the file system holds under these bytes, and what a folder holds, as bytes: names
// that are not UTF-8 are not turned into look-alikes on the way.
QByteArray rawBytes(const QByteArray& path) {
    QFile f;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return "<missing>";
    return f.readAll();
}
QList<QByteArray> rawNames(const QByteArray& folder) {
    QList<QByteArray> names;
    DIR* d = ::opendir(folder.constData());
    if (!d) return names;
    while (const dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (name != "." && name != "..") names << name;
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

// A folder whose names QDir cannot give back (not UTF-8), emptied by its bytes before
// QTemporaryDir removes it.
class RawFolder {
public:
    explicit RawFolder(const QByteArray& path) : m_path(path) {}
    ~RawFolder() { empty(m_path); }
    static void empty(const QByteArray& path) {
        for (const QByteArray& name : rawNames(path)) {
            const QByteArray inside = path + '/' + name;
            struct stat s {};
            if (::lstat(inside.constData(), &s) == 0 && S_ISDIR(s.st_mode)) {
                empty(inside);
                ::rmdir(inside.constData());
            } else {
                ::unlink(inside.constData());
            }
        }
    }
    RawFolder(const RawFolder&) = delete;
    RawFolder& operator=(const RawFolder&) = delete;

private:
    QByteArray m_path;
};

// Unwritten for an hour, as a crashed writer's part file is.
void age(const QString& path) {
    const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW),
             0);
}

// The part files in a folder (marked with the program's mark).
QStringList partFiles(const QString& folder) {
    return QDir(folder).entryList({"*.vastelin-part"}, QDir::Files | QDir::Hidden | QDir::System);
}

// Another program's hold on a file, as a writer holds its part file: a lock of an open file of
// its own.
class Holder {
public:
    explicit Holder(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)) {}
    ~Holder() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    bool hold() { return m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0; }

private:
    int m_fd;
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

    // Only this system's own leftovers go: marked, a regular file, unwritten for ten minutes
    // and held by no writer (a writer in another pid namespace or on another machine holds
    // its part file's lock; the pid in the name says nothing). A look-alike is never touched.
    void leftoverPartFilesGoWhenTheFolderIsWritten() {
        QTemporaryDir dir;
        const QString gone = QString::number(kGonePid);
        const QString live = QString::number(QCoreApplication::applicationPid());
        const QString mark = ".vastelin-part";
        const QStringList stale{".GlobalSoftwares.log." + gone + "-4" + mark,
                                "." + gone + "-0" + mark, ".a.b.log." + gone + "-12" + mark,
                                ".other.log." + live + "-7" + mark};
        const QStringList oldKept{".report.2023-12.part", ".x.log." + gone + "-1.part",
                                  ".notes" + mark, "report." + gone + "-1" + mark};
        const QString young = ".young.log." + gone + "-3" + mark;
        const QString held = ".held.log." + gone + "-8" + mark;
        put(dir.filePath(stale.first()), QByteArray(91 * 1024, 'x'));
        for (const QString& name : stale.mid(1) + oldKept + QStringList{young, held})
            put(dir.filePath(name), "x");
        QStringList kept = oldKept;
        kept << young << held;
        const QString linked = ".link." + gone + "-6" + mark;
        QVERIFY(QFile::link("../elsewhere", dir.filePath(linked)));
        QVERIFY(QDir(dir.path()).mkdir(".dir." + gone + "-2" + mark));
        kept << linked << ".dir." + gone + "-2" + mark;
        for (const QString& name : stale + kept) {
            if (name != young) age(dir.filePath(name));
        }
        Holder writer(dir.filePath(held));
        QVERIFY(writer.hold());

        QVERIFY(
            files::writeLines(dir.filePath("SelectedServer.txt"), {"SRV01"}, WriteMode::Replace));
        QStringList expected = kept;
        expected << "SelectedServer.txt";
        expected.sort();
        QStringList left = others(dir.path(), {});
        left.sort();
        QCOMPARE(left, expected);
    }

    // Whose leftovers go: a user's own only; root's all, since a root console gives its part
    // file the replaced file's owner.
    void leftoversOfAnotherOwner_data() {
        QTest::addColumn<bool>("asRoot");
        QTest::addColumn<bool>("removed");
        QTest::newRow("root removes a crashed root console's, given the file's owner")
            << true << true;
        QTest::newRow("a user keeps another user's") << false << false;
    }
    void leftoversOfAnotherOwner() {
        QFETCH(bool, asRoot);
        QFETCH(bool, removed);
        if (::geteuid() != 0) QSKIP("files of another owner need root");
        QTemporaryDir dir;
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
        const QString leftover = ".shared.log." + QString::number(kGonePid) + "-5.vastelin-part";
        put(dir.filePath(leftover), "x");
        const QByteArray name = QFile::encodeName(dir.filePath(leftover));
        QCOMPARE(::chown(name.constData(), asRoot ? 12345 : 0, asRoot ? 12345 : 0), 0);
        QCOMPARE(::chmod(name.constData(), 0666), 0); // only the owner rule keeps it
        age(dir.filePath(leftover));
        if (!asRoot) QCOMPARE(::seteuid(12345), 0);
        const bool written =
            files::writeLines(dir.filePath("SelectedServer.txt"), {"SRV01"}, WriteMode::Replace);
        if (!asRoot) QCOMPARE(::seteuid(0), 0);
        QVERIFY(written);
        QCOMPARE(QFileInfo::exists(dir.filePath(leftover)), !removed);
    }

    // A writer holds its part file for its whole life, however long it goes unwritten: no
    // sweep can take the lock that says it is a leftover.
    void writerHoldsItsPartFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("list.txt");
        put(path, "old\r\n");
        const Set named(g_refuseUnnamedFiles, true);
        files::TextWriter w;
        QVERIFY(w.open(path, WriteMode::Replace));
        w.writeLine("new");
        QVERIFY(w.flush());
        const QStringList parts = partFiles(dir.path());
        QCOMPARE(parts.size(), 1);
        age(dir.filePath(parts.first()));
        QVERIFY(!Holder(dir.filePath(parts.first())).hold());
        QVERIFY(w.close());
        QCOMPARE(bytes(path), QByteArray("new\r\n"));
        QCOMPARE(others(dir.path(), {"list.txt"}), QStringList());
    }

    // The part file's name is pid and serial: a crashed start of this pid, or a writer of the
    // same pid in another pid namespace, may hold the next names. The write takes the next
    // free one and touches none of theirs.
    void takenPartFileNameGivesWayToTheNext_data() {
        QTest::addColumn<bool>("unnamed");
        QTest::newRow("unnamed file, named at the end") << true;
        QTest::newRow("named part file") << false;
    }
    void takenPartFileNameGivesWayToTheNext() {
        QFETCH(bool, unnamed);
        QTemporaryDir dir;
        const QString path = dir.filePath("list.txt");
        put(path, "old\r\n");
        // The serial the next part file gets: one more than the one a writer just took.
        qint64 serial = 0;
        {
            const Set named(g_refuseUnnamedFiles, true);
            files::TextWriter probe;
            QVERIFY(probe.open(path, WriteMode::Replace));
            const QStringList parts = partFiles(dir.path());
            QCOMPARE(parts.size(), 1);
            const QRegularExpressionMatch m =
                QRegularExpression("-(\\d+)\\.vastelin-part$").match(parts.first());
            QVERIFY(m.hasMatch());
            serial = m.captured(1).toLongLong() + 1;
        }
        const QString pid = QString::number(QCoreApplication::applicationPid());
        QStringList taken;
        for (qint64 n = serial; n < serial + 5; ++n) {
            taken << ".list.txt." + pid + "-" + QString::number(n) + ".vastelin-part";
            put(dir.filePath(taken.last()), "theirs\r\n");
        }
        const Set named(g_refuseUnnamedFiles, !unnamed);
        int error = 0;
        QVERIFY(files::writeLines(path, {"new"}, WriteMode::Replace, &error));
        QCOMPARE(error, 0);
        QCOMPARE(bytes(path), QByteArray("new\r\n"));
        for (const QString& name : taken)
            QCOMPARE(bytes(dir.filePath(name)), QByteArray("theirs\r\n"));
        QCOMPARE(others(dir.path(), taken + QStringList{"list.txt"}), QStringList());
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

    // Keeping the owner is best effort: a file system that keeps no owners, or a process that
    // may not give them, still gets the file replaced, with the old mode.
    void ownerThatCannotBeKeptDoesNotFailTheReplace_data() {
        QTest::addColumn<int>("chownError");
        QTest::newRow("ENOTSUP") << ENOTSUP;
        QTest::newRow("ENOSYS") << ENOSYS;
        QTest::newRow("EPERM") << EPERM;
        QTest::newRow("EINVAL") << EINVAL;
    }
    void ownerThatCannotBeKeptDoesNotFailTheReplace() {
        QFETCH(int, chownError);
        QTemporaryDir dir;
        const QString path = dir.filePath("shared.log");
        put(path, "old\r\n");
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0604), 0);
        const Set refused(g_chownError, chownError);
        int error = 0;
        QVERIFY(files::writeLines(path, {"new"}, WriteMode::Replace, &error));
        QCOMPARE(error, 0);
        QCOMPARE(bytes(path), QByteArray("new\r\n"));
        QCOMPARE(int(modeOf(path)), 0604);
        QCOMPARE(others(dir.path(), {"shared.log"}), QStringList());
    }

    // A failed append takes back its own bytes through its own descriptor, and only its own:
    // a file that replaced the one it appends to is neither cut nor padded, and lines another
    // program appended since stay.
    void failedAppendTakesBackOnlyItsOwnBytes_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("replaced by a longer file") << "replace long";
        QTest::newRow("replaced by a shorter file") << "replace short";
        QTest::newRow("appended to after the last flush") << "append";
        QTest::newRow("appended to between two writes") << "append between";
    }
    void failedAppendTakesBackOnlyItsOwnBytes() {
        QFETCH(QString, meanwhile);
        QTemporaryDir dir;
        const QString path = dir.filePath("GlobalSoftwares.log");
        put(path, "old\r\n");
        files::TextWriter log;
        QVERIFY(log.open(path, WriteMode::Append));
        log.writeLine("one");
        QVERIFY(log.flush());
        QByteArray expected;
        if (meanwhile.startsWith("replace")) {
            QStringList theirs{"theirs"};
            if (meanwhile == "replace long") theirs = QStringList(200, "their line");
            QVERIFY(files::writeLines(path, theirs, WriteMode::Replace));
            expected = bytes(path);
        } else {
            if (meanwhile == "append between") {
                // Written to the file as the buffer fills, whole lines only.
                for (int i = 0; i < 70; ++i)
                    log.writeLine(QString(1000, QLatin1Char('x')));
                QVERIFY(bytes(path).size() > 60000);
            }
            QFile other(path);
            QVERIFY(other.open(QIODevice::WriteOnly | QIODevice::Append));
            expected = bytes(path) + "other\r\n";
            QCOMPARE(other.write("other\r\n"), 7);
        }
        {
            const FileSizeLimit limit(QFileInfo(path).size() + 100);
            log.writeLine(QString(4000, QLatin1Char('y')));
            QVERIFY(!log.flush());
            QCOMPARE(bytes(path), expected);
            QVERIFY(!log.close());
        }
        QCOMPARE(log.errorCode(), EFBIG);
        QCOMPARE(bytes(path), expected);
        QCOMPARE(others(dir.path(), {"GlobalSoftwares.log"}), QStringList());
    }

    // A failed append to a file that was not there leaves none; one that got a line in first
    // keeps it.
    void failedAppendToANewFileLeavesNoFile_data() {
        QTest::addColumn<bool>("lineFirst");
        QTest::newRow("first write fails") << false;
        QTest::newRow("a line written first") << true;
    }
    void failedAppendToANewFileLeavesNoFile() {
        QFETCH(bool, lineFirst);
        QTemporaryDir dir;
        const QString path = dir.filePath("03062024Service.log");
        const FileSizeLimit limit(1024);
        files::TextWriter log;
        QVERIFY(log.open(path, WriteMode::Append));
        if (lineFirst) {
            log.writeLine("first");
            QVERIFY(log.flush());
        }
        log.writeLine(QString(4000, QLatin1Char('y')));
        QVERIFY(!log.close());
        QCOMPARE(log.errorCode(), EFBIG);
        QCOMPARE(bytes(path), lineFirst ? QByteArray("first\r\n") : QByteArray("<missing>"));
        QCOMPARE(others(dir.path(), {"03062024Service.log"}), QStringList());
    }

    // Two appenders on one file: neither's line is broken by the other's, and no empty line
    // comes between them. A line longer than the buffer goes in whole.
    void twoAppendersKeepTheirLinesWhole() {
        QTemporaryDir dir;
        const QString path = dir.filePath("GlobalServices.log");
        const QString longLine(70000, QLatin1Char('a'));
        files::TextWriter first;
        QVERIFY(first.open(path, WriteMode::Append));
        first.writeLine(longLine);
        QVERIFY(files::appendLine(path, "second"));
        first.writeLine("first again");
        QVERIFY(first.close());
        QStringList lines;
        QVERIFY(files::readLines(path, lines));
        QCOMPARE(lines, (QStringList{longLine, "second", "first again"}));
    }

    // Two appenders at once, each a block of lines at a time: each looks at the file's end
    // and writes in its own turn, so neither adds a line end to the other's half-written block.
    void concurrentAppendersAddNoEmptyLines() {
        QTemporaryDir dir;
        const QString path = dir.filePath("GlobalServices.log");
        constexpr int kBlocks = 200;
        constexpr int kLines = 50;
        std::atomic<int> failed{0};
        const auto appender = [&](int who) {
            for (int block = 0; block < kBlocks; ++block) {
                QStringList lines;
                for (int line = 0; line < kLines; ++line)
                    lines << QStringLiteral("%1 %2 %3 SRV01 Spooler Running LOG")
                                 .arg(who)
                                 .arg(block)
                                 .arg(line);
                if (!files::writeLines(path, lines, WriteMode::Append)) ++failed;
            }
        };
        std::thread one(appender, 1);
        std::thread two(appender, 2);
        one.join();
        two.join();
        QCOMPARE(failed.load(), 0);
        QStringList lines;
        QVERIFY(files::readLines(path, lines));
        QCOMPARE(lines.size(), 2 * kBlocks * kLines);
        QCOMPARE(
            lines.filter(QRegularExpression("^[12] \\d+ \\d+ SRV01 Spooler Running LOG$")).size(),
            lines.size());
    }

    // A fifo, a device node, a socket or a folder where the file goes is refused at once and
    // left as it is: an append never waits on a fifo, a replace never renames over a node, and
    // a read (a target list, a log to view) gives nothing at once.
    void notARegularFileIsRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("throughLink");
        QTest::addColumn<bool>("append");
        for (const char* kind : {"fifo", "device", "socket", "folder"}) {
            for (bool append : {false, true}) {
                const char* how = append ? "appended" : "replaced";
                QTest::addRow("%s, %s", kind, how) << kind << false << append;
                QTest::addRow("link to a %s, %s", kind, how) << kind << true << append;
            }
        }
    }
    void notARegularFileIsRefused() {
        QFETCH(QString, kind);
        QFETCH(bool, throughLink);
        QFETCH(bool, append);
        QTemporaryDir dir;
        const QString node = dir.filePath("node");
        const QByteArray nodeName = QFile::encodeName(node);
        mode_t type = S_IFIFO;
        int socketFd = -1;
        if (kind == "fifo") {
            QCOMPARE(::mkfifo(nodeName.constData(), 0666), 0);
        } else if (kind == "device") {
            if (::geteuid() != 0) QSKIP("making a device node needs root");
            type = S_IFCHR;
            QCOMPARE(::mknod(nodeName.constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
        } else if (kind == "socket") {
            type = S_IFSOCK;
            socketFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            QVERIFY(size_t(nodeName.size()) < sizeof address.sun_path);
            std::memcpy(address.sun_path, nodeName.constData(), size_t(nodeName.size()));
            QCOMPARE(::bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address),
                     0);
        } else {
            type = S_IFDIR;
            QVERIFY(QDir(dir.path()).mkdir("node"));
        }
        const QString written = throughLink ? dir.filePath("Global.log") : node;
        if (throughLink) QVERIFY(QFile::link("node", written));

        int error = 0;
        QVERIFY(!files::writeLines(written, {"x"}, append ? WriteMode::Append : WriteMode::Replace,
                                   &error));
        // Nor is it read: a list or log in a fifo's place never holds the console.
        QStringList read;
        QVERIFY(!files::readLines(written, read));
        if (socketFd >= 0) ::close(socketFd);
        QCOMPARE(error, kind == "folder" ? EISDIR : files::kNotRegularFile);
        QCOMPARE(files::fileErrorNumber(error), 75);
        if (kind != "folder") QCOMPARE(files::systemErrorText(error), "Not a regular file");
        struct stat s {};
        QCOMPARE(::lstat(nodeName.constData(), &s), 0);
        QCOMPARE(s.st_mode & S_IFMT, type);
        if (throughLink) QCOMPARE(QFileInfo(written).symLinkTarget(), node);
        QCOMPARE(others(dir.path(), {"node", "Global.log"}), QStringList());
    }

    // A writer kept open for a run appends each later line where its path leads at that
    // moment, as a user looks there: another run's log renamed over it, the file removed,
    // renamed aside or made a link, its folder renamed or replaced. A path that leads nowhere
    // now, or to what is not a regular file, fails the write and says why.
    void keptAppenderFollowsItsPath_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("atPath"); // the file the path leads to, after
        QTest::addColumn<QString>("elsewhere"); // another file to look at
        QTest::addColumn<QByteArray>("elsewhereBytes");
        const QByteArray later = "two\r\nthree\r\n";
        const QByteArray before = "old\r\none\r\n";
        QTest::newRow("another run's log renamed over it")
            << "replaced" << 0 << "theirs\r\n" + later << QString() << QByteArray();
        QTest::newRow("renamed aside")
            << "renamed aside" << 0 << later << "kind/kept.log" << before;
        QTest::newRow("removed") << "removed" << 0 << later << QString() << QByteArray();
        QTest::newRow("made a link to another file")
            << "linked elsewhere" << 0 << "other\r\n" + later << "kind/kept.log" << before;
        QTest::newRow("made a link to the file itself")
            << "linked to itself" << 0 << before + later << QString() << QByteArray();
        QTest::newRow("folder renamed, a new one in its place")
            << "folder renewed" << 0 << later << "kind.old/Global.log" << before;
        QTest::newRow("folder made a link to another folder")
            << "folder linked" << 0 << later << "kind.old/Global.log" << before;
        QTest::newRow("folder gone")
            << "folder gone" << ENOENT << QByteArray() << "kind.old/Global.log" << before;
        QTest::newRow("made a fifo")
            << "fifo" << files::kNotRegularFile << QByteArray() << "kind/kept.log" << before;
        QTest::newRow("made a folder")
            << "folder" << EISDIR << QByteArray() << "kind/kept.log" << before;
    }
    void keptAppenderFollowsItsPath() {
        QFETCH(QString, change);
        QFETCH(int, error);
        QFETCH(QByteArray, atPath);
        QFETCH(QString, elsewhere);
        QFETCH(QByteArray, elsewhereBytes);
        QTemporaryDir dir;
        QDir d(dir.path());
        QVERIFY(d.mkdir("kind"));
        const QString path = d.filePath("kind/Global.log");
        const QByteArray name = QFile::encodeName(path);
        put(path, "old\r\n");
        files::TextWriter log;
        QVERIFY(log.open(path, WriteMode::Append));
        log.writeLine("one");
        QVERIFY(log.flush());

        const auto aside = [&] { QVERIFY(d.rename("kind/Global.log", "kind/kept.log")); };
        if (change == "replaced") {
            QVERIFY(files::writeLines(path, {"theirs"}, WriteMode::Replace));
        } else if (change == "renamed aside") {
            aside();
        } else if (change == "removed") {
            QVERIFY(QFile::remove(path));
        } else if (change == "linked elsewhere") {
            aside();
            put(d.filePath("other.log"), "other\r\n");
            QVERIFY(QFile::link("../other.log", path));
        } else if (change == "linked to itself") {
            aside();
            QVERIFY(QFile::link("kept.log", path));
        } else if (change.startsWith("folder ")) {
            QVERIFY(d.rename("kind", "kind.old"));
            if (change == "folder renewed") QVERIFY(d.mkdir("kind"));
            if (change == "folder linked") {
                QVERIFY(d.mkdir("elsewhere"));
                QVERIFY(QFile::link("elsewhere", d.filePath("kind")));
            }
        } else if (change == "fifo") {
            aside();
            QCOMPARE(::mkfifo(name.constData(), 0666), 0);
        } else {
            aside();
            QVERIFY(d.mkdir("kind/Global.log"));
        }

        log.writeLine("two");
        QCOMPARE(log.flush(), error == 0);
        log.writeLine("three");
        QCOMPARE(log.close(), error == 0);
        QCOMPARE(log.errorCode(), error);
        if (error == 0) {
            QCOMPARE(bytes(path), atPath);
        } else if (error != ENOENT) {
            struct stat s {};
            QCOMPARE(::lstat(name.constData(), &s), 0);
            QCOMPARE(s.st_mode & S_IFMT, mode_t(change == "fifo" ? S_IFIFO : S_IFDIR));
        }
        if (!elsewhere.isEmpty()) QCOMPARE(bytes(d.filePath(elsewhere)), elsewhereBytes);
    }

    // Another run's log renamed over the name while a write is under way: that write went to
    // the file replaced, so it is written again to the file now there.
    void nameReplacedDuringAWriteGetsItsLines() {
        QTemporaryDir dir;
        const QString path = dir.filePath("GlobalSoftwares.log");
        put(path, "old\r\n");
        files::TextWriter log;
        QVERIFY(log.open(path, WriteMode::Append));
        {
            const WriteHook replacedMeanwhile(path, [&](int fd, const char* data, size_t size) {
                files::writeLines(path, {"theirs"}, WriteMode::Replace);
                return realWrite(fd, data, size);
            });
            log.writeLine("SRV02 line");
            QVERIFY(log.flush());
        }
        log.writeLine("SRV03 line");
        QVERIFY(log.close());
        QCOMPARE(bytes(path), QByteArray("theirs\r\nSRV02 line\r\nSRV03 line\r\n"));
    }

    // A failed append takes back only what it wrote itself, found from its own writes: lines
    // another program appends without the lock stay, before, between and after them. Each
    // write() of ours is scripted: the other program's line first or not, then how much of ours
    // goes in (all, some bytes, or the write fails with ENOSPC).
    void failedAppendKeepsLinesAppendedWithoutTheLock_data() {
        QTest::addColumn<QStringList>("script"); // per write(): "theirs," then "all"/"N"/"fail"
        QTest::addColumn<bool>("longFirst");     // a flush's worth of our lines goes in first
        QTest::addColumn<QByteArray>("expected");
        const QByteArray theirs = "THEIRS\r\n";
        QTest::newRow("theirs before ours, ours in pieces then failing")
            << QStringList{"theirs,5", "7", "fail"} << false << "old\r\n" + theirs;
        QTest::newRow("theirs between our appends")
            << QStringList{"all", "theirs,9", "fail"} << true << QByteArray("<long>") + theirs;
        // The one thing left behind: bytes of ours another program's line came after, which
        // no cut can take without taking theirs.
        QTest::newRow("theirs after a piece of ours")
            << QStringList{"6", "theirs,fail"} << false << "old\r\nSRV01 " + theirs;
    }
    void failedAppendKeepsLinesAppendedWithoutTheLock() {
        QFETCH(QStringList, script);
        QFETCH(bool, longFirst);
        QFETCH(QByteArray, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("GlobalServices.log");
        put(path, "old\r\n");
        LocklessAppender other(path);
        files::TextWriter log;
        QVERIFY(log.open(path, WriteMode::Append));
        int call = 0;
        const WriteHook scripted(path, [&](int fd, const char* data, size_t size) -> ssize_t {
            QString step = script.value(call++, "fail");
            if (step.startsWith("theirs,")) {
                other.append("THEIRS\r\n");
                step = step.mid(7);
            }
            if (step == "fail") {
                errno = ENOSPC;
                return -1;
            }
            return realWrite(fd, data, step == "all" ? size : std::min(size, size_t(step.toInt())));
        });
        QByteArray longLines;
        for (int i = 0; longFirst && i < 70; ++i) {
            const QString line = QStringLiteral("SRV%1 ").arg(i) + QString(1000, QLatin1Char('x'));
            longLines += line.toUtf8() + "\r\n";
            log.writeLine(line);
        }
        log.writeLine("SRV01 Spooler Running LOG");
        QVERIFY(!log.flush());
        QCOMPARE(log.errorCode(), ENOSPC);
        QVERIFY(!log.close());
        QByteArray file = bytes(path);
        if (expected.startsWith("<long>")) {
            // Our first append took the whole lines that fit the 64 KiB buffer.
            const qsizetype cut = longLines.lastIndexOf('\n', 65536) + 1;
            expected = "old\r\n" + longLines.left(cut) + expected.mid(6);
        }
        QCOMPARE(file, expected);
    }

    // A reader opens only a regular file: a fifo (its writer never sees a reader come and go,
    // so it loses nothing and meets no SIGPIPE), a device that never ends, a socket or a folder
    // is refused at once, named directly or through a link.
    void readersRefuseWhatIsNotARegularFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("throughLink");
        for (const QString& kind : SpecialFile::kinds()) {
            QTest::addRow("%s", qPrintable(kind)) << kind << false;
            QTest::addRow("link to a %s", qPrintable(kind)) << kind << true;
        }
    }
    void readersRefuseWhatIsNotARegularFile() {
        QFETCH(QString, kind);
        QFETCH(bool, throughLink);
        QTemporaryDir dir;
        SpecialFile node(dir.path(), kind, throughLink);
        QStringList lines{"kept"};
        QVERIFY(!files::readLines(node.path(), lines));
        QCOMPARE(lines, QStringList{"kept"});
        QFile file;
        int error = 0;
        QVERIFY(!files::openForReading(file, node.path(), &error));
        QVERIFY(!file.isOpen());
        QCOMPARE(error, kind == "folder" ? EISDIR : files::kNotRegularFile);
        if (node.hasWriter()) {
            QVERIFY(node.writerWaits());
            QCOMPARE(node.readWriter(), SpecialFile::writerLine());
        }
    }

    // Names that are not UTF-8 (a Latin-1 folder of an old archive disk, a Latin-1 file name)
    // reached through a link: the file under those very bytes gets the text, and no look-alike
    // named with U+FFFD appears.
    void pathsKeepTheirBytes_data() {
        QTest::addColumn<QByteArray>("linkText"); // what "kind" points at
        QTest::addColumn<QString>("written");     // the path written, in the test's folder
        QTest::addColumn<QByteArray>("target");   // the file that gets the text
        QTest::addColumn<bool>("append");
        for (bool append : {false, true}) {
            const char* how = append ? "appended" : "replaced";
            QTest::addRow("folder reached through a link, %s", how)
                << QByteArray("Inventaire_\xe9") << "kind/GlobalSoftwares.log"
                << QByteArray("Inventaire_\xe9/GlobalSoftwares.log") << append;
            QTest::addRow("link to a file, %s", how) << QByteArray("r\xe9sum\xe9.log") << "kind"
                                                     << QByteArray("r\xe9sum\xe9.log") << append;
        }
    }
    void pathsKeepTheirBytes() {
        QFETCH(QByteArray, linkText);
        QFETCH(QString, written);
        QFETCH(QByteArray, target);
        QFETCH(bool, append);
        QTemporaryDir dir;
        const QByteArray top = QFile::encodeName(dir.path());
        const RawFolder removed(top);
        const QByteArray folder = top + "/Inventaire_\xe9";
        QCOMPARE(::mkdir(folder.constData(), 0755), 0);
        const QByteArray latin1File = "r\xe9sum\xe9.log";
        const int fd = ::open((top + '/' + latin1File).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "old\r\n", 5), ssize_t(5));
        ::close(fd);
        QCOMPARE(::symlink(linkText.constData(), (top + "/kind").constData()), 0);

        QVERIFY(files::writeLines(dir.filePath(written), {"new"},
                                  append ? WriteMode::Append : WriteMode::Replace));
        const bool existed = target == latin1File;
        QCOMPARE(rawBytes(top + '/' + target),
                 QByteArray(existed && append ? "old\r\nnew\r\n" : "new\r\n"));
        if (!existed) QCOMPARE(rawBytes(top + '/' + latin1File), QByteArray("old\r\n"));
        QCOMPARE(rawNames(top), (QList<QByteArray>{"Inventaire_\xe9", "kind", latin1File}));
        QCOMPARE(rawNames(folder),
                 existed ? QList<QByteArray>() : QList<QByteArray>{"GlobalSoftwares.log"});
        char text[256];
        const ssize_t n = ::readlink((top + "/kind").constData(), text, sizeof text);
        QCOMPARE(QByteArray(text, int(qMax<ssize_t>(n, 0))), linkText);
    }
};

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
