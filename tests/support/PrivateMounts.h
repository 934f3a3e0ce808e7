#pragma once

#include <QString>

// A mount namespace of the test process's own, so that a test can put a folder of its program
// folder on a full disk or make it read-only without touching the machine. enter() must run
// first in main, while the process has one thread. Where the machine refuses (no unshare, no
// mount), available() is false and problem() says why: the tests skip, or fail where
// VASTELIN_REQUIRE_NETNS=1 (CI) demands every namespace test to run.
namespace PrivateMounts {

void enter();
bool available();
QString problem();
bool required();

// Puts the folder, with what it holds, on a small tmpfs that is then filled to the last byte
// (unless `filled` is false: fill() does it later).
bool mountFull(const QString& folder, QString* why, bool filled = true);
// Fills the tmpfs of mountFull(folder, why, false) to the last byte now.
bool fill(const QString& folder, QString* why);
// Makes the folder read-only (a read-only bind mount: file modes do not stop root).
bool bindReadOnly(const QString& folder, QString* why);
// Undoes either; what a full tmpfs held is gone with it.
void unmount(const QString& folder);

} // namespace PrivateMounts

// In a test function: skips it without private mounts, or fails it where they are required.
#define REQUIRE_PRIVATE_MOUNTS()                                                                   \
    do {                                                                                           \
        if (!PrivateMounts::available()) {                                                         \
            const QString why_ = "no private mounts: " + PrivateMounts::problem();                 \
            if (PrivateMounts::required()) QFAIL(qPrintable(why_));                                \
            QSKIP(qPrintable(why_));                                                               \
        }                                                                                          \
    } while (false)
