#pragma once

#include "support/ScriptedInteraction.h"
#include "support/TestProgramFolder.h"

#include "platform/files/Formats.h"
#include "platform/simnet/Network.h"
#include "ui/Forms.h"

#include <QCryptographicHash>
#include <QDateTime>

// What every console test starts from: a fresh program folder, the scripted dialogs and the
// clock at 11 December 2011 14:05:09. Derived fixtures write their own network.
class ConsoleTestBase {
public:
    ConsoleTestBase() { Clock::setNow(QDateTime(QDate(2011, 12, 11), QTime(14, 5, 9))); }
    ~ConsoleTestBase() {
        ui::Forms::unloadAll();
        Clock::setNow(QDateTime());
        simnet::reloadNetwork();
    }

    TestProgramFolder& folder() { return m_folder; }
    ScriptedInteraction& dialogs() { return m_dialogs; }

    static QString sha256(const QString& password) {
        return QString::fromLatin1(
            QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256).toHex());
    }

protected:
    void useNetwork(const QByteArray& json) {
        m_folder.writeNetwork(json);
        simnet::reloadNetwork();
    }

    TestProgramFolder m_folder;
    ScriptedInteraction m_dialogs;
};
