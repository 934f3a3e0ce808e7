#include "platform/files/PartFile.h"

#include <QAtomicInteger>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QRegularExpression>
#include <QString>

#include <cerrno>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files::part {

namespace {

QAtomicInteger<quint32> g_partSerial;

// The mark only this program's part files carry: a file without it is never ours to remove,
// whatever else its name looks like.
constexpr char kPartSuffix[] = ".vastelin-part";

// The lock says whether a writer lives; the age covers what it cannot: the moment between a
// part file's creation and its lock, and a share whose locks do not reach the other machines.
constexpr qint64 kStaleAfterSeconds = 10 * 60;

// The names are pid and serial: a writer elsewhere with the same pid (another pid namespace,
// another machine) or a crashed start of this pid can hold the next few.
constexpr int kNameTries = 100;

QByteArray nextName(const QByteArray& target) {
    const QByteArray serial = '.' + QByteArray::number(qint64(::getpid())) + '-' +
                              QByteArray::number(g_partSerial.fetchAndAddRelaxed(1)) + kPartSuffix;
    QByteArray name = '.' + target + serial;
    if (name.size() > 255) name = serial; // a long name gets no longer
    return name;
}

bool isPartName(const QByteArray& name) {
    static const QRegularExpression re(QStringLiteral("^\\.(?:.*\\.)?\\d{1,10}-\\d{1,10}") +
                                           QRegularExpression::escape(QLatin1String(kPartSuffix)) +
                                           QStringLiteral("$"),
                                       QRegularExpression::DotMatchesEverythingOption);
    // Byte for character: a name need not be UTF-8, and only its ASCII mark is looked at.
    return name.endsWith(kPartSuffix) && re.match(QString::fromLatin1(name)).hasMatch();
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A root console gives its part file the replaced file's owner, so for root the owner says
// nothing about whose it is; anyone else removes only their own.
bool mayRemove(const struct stat& s) {
    const uid_t me = ::geteuid();
    return me == 0 || s.st_uid == me;
}

void removeIfLeftover(int dir, const QByteArray& name, time_t now) {
    struct stat seen {};
    if (::fstatat(dir, name.constData(), &seen, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (!S_ISREG(seen.st_mode) || !mayRemove(seen)) return;
    if (now - seen.st_mtime < kStaleAfterSeconds) return;
    // Open for writing where it may be: a network file system locks only such a descriptor.
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::openat(dir, name.constData(), O_RDWR | flags);
    if (fd < 0 && errno == EACCES) fd = ::openat(dir, name.constData(), O_RDONLY | flags);
    if (fd < 0) return;
    // Only the file looked at, only while its lock is ours, and only if it still has the name.
    struct stat held {};
    struct stat again {};
    if (::fstat(fd, &held) == 0 && sameFile(held, seen) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(dir, name.constData(), &again, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(again, held))
        ::unlinkat(dir, name.constData(), 0);
    ::close(fd);
}

} // namespace

bool hold(int fd) {
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

int create(int dir, const QByteArray& target, mode_t mode, QByteArray& made) {
    for (int tries = 0; tries < kNameTries; ++tries) {
        const QByteArray name = nextName(target);
        const int fd = ::openat(dir, name.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        // A sweep that took it for a leftover before it was held has it, or has removed it.
        struct stat s {};
        if (hold(fd) && ::fstat(fd, &s) == 0 && s.st_nlink > 0) {
            made = name;
            return fd;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

bool link(int unnamed, int dir, const QByteArray& target, QByteArray& made) {
    const QByteArray unnamedPath = "/proc/self/fd/" + QByteArray::number(unnamed);
    for (int tries = 0; tries < kNameTries; ++tries) {
        const QByteArray name = nextName(target);
        if (::linkat(AT_FDCWD, unnamedPath.constData(), dir, name.constData(), AT_SYMLINK_FOLLOW) ==
            0) {
            made = name;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

void removeLeftovers(int dir, const QByteArray& folder) {
    static QMutex mutex;
    static QHash<QByteArray, qint64> lastLook; // steady-clock milliseconds
    static QElapsedTimer clock;
    {
        const QMutexLocker lock(&mutex);
        if (!clock.isValid()) clock.start();
        const auto it = lastLook.constFind(folder);
        const qint64 now = clock.elapsed();
        if (it != lastLook.cend() && now - *it < kStaleAfterSeconds * 1000) return;
        lastLook.insert(folder, now);
    }
    const int listing = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return;
    }
    QList<QByteArray> names;
    while (const dirent* e = ::readdir(entries)) {
        const QByteArray name(e->d_name);
        if (isPartName(name)) names << name;
    }
    ::closedir(entries);
    const time_t now = ::time(nullptr);
    for (const QByteArray& name : names)
        removeIfLeftover(dir, name, now);
}

} // namespace files::part
