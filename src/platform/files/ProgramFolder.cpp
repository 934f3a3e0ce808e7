/*
 * Gives the folder that program files resolve against: a test-set override held in a
 * function-local static, else the executable's folder. An empty override counts as none.
 */
#include "platform/files/ProgramFolder.h"

#include "platform/files/PathResolver.h"

#include <QCoreApplication>

namespace files {

namespace {
QString& overrideFolder() {
    static QString folder;
    return folder;
}
} // namespace

QString programFolder() {
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString& folder) { overrideFolder() = folder; }

QString programPath(const QString& windowsSubPath) {
    return resolvePath(programFolder(), windowsSubPath);
}

} // namespace files
