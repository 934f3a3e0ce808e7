#pragma once

#include <QByteArray>

#include <sys/types.h>

// The part files a replaced file is written to before it takes the old one's place:
// ".<name>.<pid>-<n>.vastelin-part" beside the target. Each is held, for its writer's whole life,
// by an advisory lock on it; a leftover is a marked part file nobody holds. Internal to the
// text files.
namespace files::part {

// Creates a part file for the file `target` in the folder `dir` (O_EXCL; a name already taken
// gives way to the next one) and takes its lock. Returns the descriptor, or -1 with errno.
int create(int dir, const QByteArray& target, mode_t mode, QByteArray& made);

// Gives an unnamed file (O_TMPFILE) a part-file name in `dir`, the next one where one is
// taken. The lock it holds from hold() goes with it.
bool link(int unnamed, int dir, const QByteArray& target, QByteArray& made);

// Takes the lock that says a writer holds this part file. False only when another holds it; a
// file system without locks lets it go (its part files are then never taken for leftovers).
bool hold(int fd);

// Removes the leftovers in the folder `dir` (named `folder`): the program's mark, a regular
// file and not a link, the process's own user's (or any, for root: a root writer's part file
// carries the replaced file's owner), unwritten for ten minutes, and its lock free to take.
// A folder is looked through at its first write and then at most every ten minutes.
void removeLeftovers(int dir, const QByteArray& folder);

} // namespace files::part
