#pragma once

#include <QString>
#include <QTemporaryDir>

// This clone's shipped program folder (data/program) and the tests' data (tests/data).
QString sourceProgramDir();
QString testDataDir();

// A fresh copy of the shipped program folder in a temporary directory, made the program
// folder for as long as the object lives. Tests write their own network.json into it.
class TestProgramFolder {
public:
    TestProgramFolder();
    ~TestProgramFolder();

    QString path() const { return m_dir.path(); }
    QString file(const QString& relative) const; // "/"-separated, relative to the folder
    void writeFile(const QString& relative, const QByteArray& content) const;
    QByteArray readFile(const QString& relative) const;
    // Writes network.json; callers then reload the simulated network.
    void writeNetwork(const QByteArray& json) const;

private:
    QTemporaryDir m_dir;
};
