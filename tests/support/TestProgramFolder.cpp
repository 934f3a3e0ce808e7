/*
 * Copies the shipped program folder into a temporary directory and makes that copy the program
 * folder until the object goes. The copy uses plain reads and writes, and the demo network.json is
 * removed so that each test writes its own. The file helpers resolve /-separated paths against the
 * copy.
 */
#include "support/TestProgramFolder.h"

#include "TestPaths.h"

#include "platform/files/ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {
// Plain read and write: QFile::copy syncs each file to disk, which made every test slow.
void copyFile(const QString& src, const QString& dst) {
    QFile in(src);
    QFile out(dst);
    // If either file fails to open, nothing is written and no error is reported.
    if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(in.readAll());
}

void copyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        // Each path is rebuilt relative to the source, so from/a/b.txt becomes to/a/b.txt; Hidden
        // brings dot files along, and empty folders are made too.
        const QString rel = QDir(from).relativeFilePath(src);
        const QString dst = to + QLatin1Char('/') + rel;
        if (QFileInfo(src).isDir())
            QDir().mkpath(dst);
        else
            copyFile(src, dst);
    }
}
} // namespace

QString sourceProgramDir() {
    return QStringLiteral(VASTELIN_SOURCE_PROGRAM_DIR);
}

QString testDataDir() {
    return QStringLiteral(VASTELIN_TEST_DATA_DIR);
}

TestProgramFolder::TestProgramFolder() {
    copyTree(sourceProgramDir(), m_dir.path());
    // The demo network is not the tests' network: each test writes its own.
    QFile::remove(m_dir.path() + QStringLiteral("/network.json"));
    files::setProgramFolder(m_dir.path());
}

// An empty path is handed over, so the program folder does not outlive the temporary directory.
TestProgramFolder::~TestProgramFolder() { files::setProgramFolder(QString()); }

QString TestProgramFolder::file(const QString& relative) const {
    return m_dir.path() + QLatin1Char('/') + relative;
}

void TestProgramFolder::writeFile(const QString& relative, const QByteArray& content) const {
    const QString p = file(relative);
    // Parent folders are made first, so a path such as a/b/c.json can be written into a fresh
    // copy.
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content);
}

QByteArray TestProgramFolder::readFile(const QString& relative) const {
    QFile f(file(relative));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void TestProgramFolder::writeNetwork(const QByteArray& json) const {
    writeFile(QStringLiteral("network.json"), json);
}
