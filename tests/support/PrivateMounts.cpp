/*
 * Builds a private mount namespace for the test process and mounts in it. enter() unshares a mount
 * namespace, adding a user namespace that maps the caller to root when it is not root, then makes
 * / recursively private. The outcome lives in two file-level globals that available() and
 * problem() read. mountFull copies a folder aside, mounts a tmpfs sized to it over the folder,
 * copies back and may fill it. bindReadOnly binds a folder onto itself and remounts that bind
 * read-only. Where a later step fails, both unmount what they mounted.
 */
#include "support/PrivateMounts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace PrivateMounts {

namespace {

// This text stands until enter() succeeds, so problem() has a reason even if enter() never ran.
QString g_problem = QStringLiteral("the mount namespace was not entered");
bool g_available = false;

QString systemText(const char* step) {
    // Reads errno when called, so it must follow the failing call before anything else can change
    // errno.
    return QStringLiteral("%1: %2").arg(QLatin1String(step), QString::fromLocal8Bit(std::strerror(errno)));
}

bool writeProcFile(const char* path, const QByteArray& text) {
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0) return false;
    // A short write counts as a failure.
    const bool ok = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return ok;
}

bool copyTree(const QString& from, const QString& to, qint64* bytes) {
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // The target keeps the path below `from`: with from "/a/b", source "/a/b/c/d.txt" becomes
        // to + "/c/d.txt".
        const QString target = to + source.mid(from.size());
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target)) return false;
        } else {
            // Only file sizes are summed; folders add nothing.
            if (bytes) *bytes += it.fileInfo().size();
            if (!QFile::copy(source, target)) return false;
        }
    }
    return true;
}

// The flags a bind of this folder must keep: a user namespace may not drop them.
unsigned long lockedFlags(const QString& folder) {
    struct statvfs s {};
    // Where statvfs fails, no flags are added.
    if (::statvfs(QFile::encodeName(folder).constData(), &s) != 0) return 0;
    unsigned long flags = 0;
    if (s.f_flag & ST_NOSUID) flags |= MS_NOSUID;
    if (s.f_flag & ST_NODEV) flags |= MS_NODEV;
    if (s.f_flag & ST_NOEXEC) flags |= MS_NOEXEC;
    return flags;
}

} // namespace

void enter() {
    // Root can unshare a mount namespace directly; any other user needs a user namespace to hold
    // mount rights in.
    if (::geteuid() == 0) {
        if (::unshare(CLONE_NEWNS) != 0) {
            g_problem = systemText("unshare(CLONE_NEWNS)");
            return;
        }
    } else {
        // The ids are read before unshare: until the maps are written, the new namespace reports
        // the overflow id instead.
        const QByteArray uid = QByteArray::number(::geteuid());
        const QByteArray gid = QByteArray::number(::getegid());
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            g_problem = systemText("unshare(CLONE_NEWUSER | CLONE_NEWNS)");
            return;
        }
        // Linux requires setgroups to be set to "deny" before an unprivileged process may write
        // gid_map.
        writeProcFile("/proc/self/setgroups", "deny");
        // Maps id 0 inside to the caller's id outside, one id only: for uid 1000 the line is "0
        // 1000 1".
        if (!writeProcFile("/proc/self/uid_map", "0 " + uid + " 1") ||
            !writeProcFile("/proc/self/gid_map", "0 " + gid + " 1")) {
            g_problem = systemText("writing the user namespace's id maps");
            return;
        }
    }
    // Nothing mounted here reaches the machine's own mount table.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        g_problem = systemText("making / private");
        return;
    }
    // Set only once every step above has succeeded.
    g_available = true;
    g_problem.clear();
}

bool available() {
    return g_available;
}

QString problem() {
    return g_problem;
}

bool required() {
    // Only the exact value 1 counts; unset or any other number means not required.
    return qEnvironmentVariableIntValue("VASTELIN_REQUIRE_NETNS") == 1;
}

bool mountFull(const QString& folder, QString* why, bool filled) {
    // The stash folder is removed when it goes out of scope, after the copy back.
    QTemporaryDir stash;
    qint64 bytes = 0;
    if (!stash.isValid() || !copyTree(folder, stash.path(), &bytes)) {
        if (why) *why = QStringLiteral("cannot copy ") + folder;
        return false;
    }
    const QByteArray path = QFile::encodeName(folder);
    // One MiB of room over the copied bytes, in KiB: 3,000,000 bytes gives (3,000,000 + 1,048,576)
    // / 1024 = 3953, so "size=3953k".
    const QByteArray options = "size=" + QByteArray::number((bytes + (1 << 20)) / 1024) + "k";
    if (::mount("tmpfs", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) !=
        0) {
        if (why) *why = systemText("mounting a tmpfs");
        return false;
    }
    // No byte count here; the size was taken on the way out.
    if (!copyTree(stash.path(), folder, nullptr)) {
        if (why) *why = QStringLiteral("cannot copy back into the tmpfs");
        // Detaching the tmpfs shows the folder's own contents again, which the mount only covered.
        unmount(folder);
        return false;
    }
    if (filled && !fill(folder, why)) {
        unmount(folder);
        return false;
    }
    return true;
}

bool fill(const QString& folder, QString* why) {
    // Filled to the last page: the next byte anyone writes there finds no room.
    QFile filler(folder + QStringLiteral("/.filler"));
    if (!filler.open(QIODevice::Append | QIODevice::Unbuffered)) {
        if (why) *why = QStringLiteral("cannot create the filler");
        return false;
    }
    // Writes 64 KiB blocks until one falls short, then 4096-byte blocks, then single bytes, so the
    // last byte of room is taken.
    for (qint64 chunk : {qint64(1) << 16, qint64(4096), qint64(1)}) {
        const QByteArray block(int(chunk), 'x');
        while (filler.write(block) == chunk) {
        }
    }
    filler.close();
    return true;
}

bool bindReadOnly(const QString& folder, QString* why) {
    const QByteArray path = QFile::encodeName(folder);
    // Binding the folder onto itself gives it a mount of its own whose flags can change without
    // touching the parent.
    if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0) {
        if (why) *why = systemText("binding the folder");
        return false;
    }
    // The flags a user namespace may not drop are added back, since a remount without them is
    // refused.
    if (::mount(nullptr, path.constData(), nullptr,
                MS_REMOUNT | MS_BIND | MS_RDONLY | lockedFlags(folder), nullptr) != 0) {
        if (why) *why = systemText("remounting the folder read-only");
        // Drops the writable bind so the folder is as before.
        unmount(folder);
        return false;
    }
    return true;
}

// MNT_DETACH detaches the mount even while files on it are open; the result is not checked.
void unmount(const QString& folder) {
    ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
}

} // namespace PrivateMounts
