#pragma once

#include "support/TestProgramFolder.h"

#include "platform/files/PlatformError.h"
#include "platform/simnet/Network.h"

#include <QByteArray>
#include <QFile>

#include <functional>
#include <memory>

// A program folder holding the platform tests' network (tests/data/platform). The folder is
// made once per test program (copying it is slow); fresh() reloads the network from it, so
// every test starts from the file's state however the previous one changed the model.
class PlatformFixture {
public:
    PlatformFixture() { m_folder.writeNetwork(fixtureNetwork()); }
    ~PlatformFixture() { simnet::reloadNetwork(); }

    void fresh() {
        m_folder.writeNetwork(fixtureNetwork());
        simnet::reloadNetwork();
    }

    static QByteArray fixtureNetwork() {
        QFile f(testDataDir() + QStringLiteral("/platform/network.json"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    TestProgramFolder& folder() { return m_folder; }

private:
    TestProgramFolder m_folder;
};

// The error number a call raises; 0 when it raises none.
inline qint64 errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const PlatformError& e) {
        return e.number();
    }
    return 0;
}
