/*
 * Extends the alert fixture with a simulated network. network() builds a JSON description of a
 * workstation, two domains and four computers, and useNetwork() writes it into the program folder
 * and reloads the network. The destructor reloads once more before the base fixture tears down. By
 * default no schedule database is created.
 */
#pragma once

#include "AlertsFixture.h"

#include "platform/simnet/Network.h"
#include "shell/WindowTable.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The alert fixture with the pickers' small network: SRV01 answers with services, processes,
// printers and shares; SRV02 does not answer; SRV03 answers with none of them; SRV04 fails
// every walk after its first object. Domain BRANCH cannot be browsed.
class PickerFixture : public AlertsFixture {
public:
    explicit PickerFixture(bool withDatabase = false) : AlertsFixture(withDatabase) {
        useNetwork(network());
    }
    ~PickerFixture() { simnet::reloadNetwork(); }

    void useNetwork(const QJsonObject& root) const {
        folder.writeNetwork(QJsonDocument(root).toJson());
        simnet::reloadNetwork();
    }

    // With domainsBrowse false, the workstation description carries a noBrowser browse fault.
    static QJsonObject network(bool domainsBrowse = true) {
        // There is one account, whose password is given as a hex SHA-256 digest; SRV01, SRV03 and
        // SRV04 share it.
        const QJsonArray accounts{QJsonObject{
            {"user", "LAB\\admin"},
            {"sha256",
             QString::fromLatin1(
                 QCryptographicHash::hash("secret", QCryptographicHash::Sha256).toHex())}}};
        // Alerter is the one stopped service; the others take the default Running.
        const QJsonArray services{service("W32Time", "Windows Time"),
                                  service("Alerter", "Alerter", "Stopped"),
                                  service("Spooler", "Print Spooler")};
        QJsonArray processes;
        // Handles grow by four before use, so the six processes get 8, 12, 16, 20, 24 and 28, as
        // text.
        int handle = 4;
        for (const char* name :
             {"notepad.exe", "SVCHOST.EXE", "abc.exe", "ab.exe", "a.exe.exe", "System"})
            processes.append(QJsonObject{{"Handle", QString::number(handle += 4)}, {"Name", name}});
        const QJsonArray printers{
            QJsonObject{{"DeviceID", "P1"}, {"Caption", "HP LaserJet 4"}, {"Name", "P1"}},
            QJsonObject{{"DeviceID", "P2"}, {"Caption", "Office Color"}, {"Name", "P2"}}};
        const QJsonArray shares{QJsonObject{{"Name", "C$"}, {"Path", "C:\\"}},
                                QJsonObject{{"Name", "Public"}, {"Path", "D:\\Public"}}};
        // SRV01 has rows for each of the four classes under root\cimv2, and its browse entry lists
        // three types.
        const QJsonObject srv01{
            {"name", "SRV01"},
            {"domain", "LAB"},
            {"address", "127.0.10.1"},
            {"browse", QJsonObject{{"types", QJsonArray{"WORKSTATION", "SERVER", "NT"}}}},
            {"accounts", accounts},
            {"wmi", QJsonObject{{"root\\cimv2", QJsonObject{{"Win32_Service", services},
                                                            {"Win32_Process", processes},
                                                            {"Win32_Printer", printers},
                                                            {"Win32_Share", shares}}}}}};
        // SRV02 has no accounts and no class data, and it is marked as not answering.
        const QJsonObject srv02{{"name", "SRV02"},
                                {"domain", "LAB"},
                                {"address", "127.0.10.2"},
                                {"browse", QJsonObject{{"types", QJsonArray{"WORKSTATION"}}}},
                                {"answers", false}};
        // SRV03 has no browse entry and an empty list for every class.
        const QJsonObject srv03{
            {"name", "SRV03"},
            {"domain", "LAB"},
            {"address", "127.0.10.3"},
            {"accounts", accounts},
            {"wmi", QJsonObject{{"root\\cimv2", QJsonObject{{"Win32_Service", QJsonArray{}},
                                                            {"Win32_Process", QJsonArray{}},
                                                            {"Win32_Printer", QJsonArray{}},
                                                            {"Win32_Share", QJsonArray{}}}}}}};
        // Each of the four classes fails at the walk after one object, with the same error code
        // and description.
        QJsonArray faults;
        for (const char* cls : {"Win32_Service", "Win32_Process", "Win32_Printer", "Win32_Share"})
            faults.append(QJsonObject{{"class", cls},
                                      {"at", "walk"},
                                      {"after", 1},
                                      {"error", "0x80041001"},
                                      {"description", "Generic failure "}});
        // SRV04 is a copy of SRV01 with its own name and address, plus those faults.
        QJsonObject srv04 = srv01;
        srv04["name"] = "SRV04";
        srv04["address"] = "127.0.10.4";
        srv04["faults"] = faults;
        QJsonObject workstation{{"name", "ADMIN01"}, {"domain", "LAB"}, {"logon", "LAB\\admin"}};
        if (!domainsBrowse) workstation["browseFault"] = "noBrowser";
        // BRANCH is listed with reachable set to false.
        return QJsonObject{
            {"workstation", workstation},
            {"domains", QJsonArray{QJsonObject{{"name", "LAB"}},
                                   QJsonObject{{"name", "BRANCH"}, {"reachable", false}}}},
            {"computers", QJsonArray{srv01, srv02, srv03, srv04}}};
    }

    // A service row; the state defaults to Running, and each service starts automatically and
    // accepts a stop.
    static QJsonObject service(const QString& name, const QString& display,
                               const QString& state = "Running") {
        return QJsonObject{
            {"Name", name},        {"DisplayName", display},       {"State", state},
            {"StartMode", "Auto"}, {"ServiceType", "Own Process"}, {"AcceptStop", true}};
    }

    // Every window of the program can be opened by name.
    static void registerWindows() { WindowTable::registerWindows(); }

    // Take boxCount() before an action and pass it to boxesSince() to get only the boxes that
    // action raised; a start past the end gives an empty list.
    int boxCount() const { return int(dialogs.boxes().size()); }
    // The message boxes shown since `from`: prompt and style.
    QList<std::pair<QString, int>> boxesSince(int from) const { return dialogs.boxes().mid(from); }
};
