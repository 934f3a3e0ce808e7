/*
 * Builds the service console tests' network as one JSON document and installs it from the
 * constructor through useNetwork, which writes it into the program folder and reloads the
 * simulated network, so every fixture starts from the same three computers. The clock, the program
 * folder and the scripted dialogs come from ConsoleTestBase. service() makes one Win32_Service
 * row, and network() nests those rows with the accounts, the operating-system row and the domains
 * into the workstation, domains and computers sections.
 */
#pragma once

#include "ConsoleTestBase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

// A fresh program folder, the consoles' small network and the scripted dialogs, with the
// clock set to 11 December 2011 14:05:09.
class ConsoleFixture : public ConsoleTestBase {
public:
    // Runs after ConsoleTestBase has set the clock, so the network is written into the fresh
    // folder before any console window is opened.
    ConsoleFixture() { useNetwork(network()); }

    // Every service row is an own process that accepts a stop; only the name, display name, state
    // and start mode differ between rows.
    static QJsonObject service(const QString& name, const QString& display, const QString& state,
                               const QString& mode) {
        return QJsonObject{
            {"Name", name},      {"DisplayName", display},       {"State", state},
            {"StartMode", mode}, {"ServiceType", "Own Process"}, {"AcceptStop", true}};
    }

    // SRV01 answers with four services; SRV03 answers with one; SRV02 does not answer.
    static QByteArray network() {
        // Holds only the SHA-256 hex of "secret", so the password itself never appears in the
        // written network; SRV01 and SRV03 share this one account.
        const QJsonArray accounts{
            QJsonObject{{"user", "LAB\\admin"}, {"sha256", sha256("secret")}}};
        const QJsonObject os{{"Name", "Windows Server"}, {"Caption", "Windows Server"}};
        // Between them the four rows cover the running, stopped and paused states and the auto,
        // manual and disabled start modes, and two of them put a space or a comma in a name.
        const QJsonArray srv01Services{
            service("Spooler", "Print Spooler", "Running", "Auto"),
            service("Alerter", "Alerter, Messenger", "Stopped", "Manual"),
            service("W32Time", "Windows Time", "Stopped", "Disabled"),
            service("Paused Svc", "Paused one", "Paused", "Auto"),
        };
        const QJsonObject srv01{
            {"name", "SRV01"},
            {"domain", "LAB"},
            {"address", "127.0.10.1"},
            {"browse", QJsonObject{{"types", QJsonArray{"WORKSTATION", "SERVER", "NT"}}}},
            {"accounts", accounts},
            {"wmi",
             QJsonObject{{"root\\cimv2", QJsonObject{{"Win32_Service", srv01Services},
                                                     {"Win32_OperatingSystem", QJsonArray{os}}}}}}};
        // Has no accounts and no wmi section and is marked as not answering; its browse entry
        // still lists it as a workstation.
        const QJsonObject srv02{{"name", "SRV02"},
                                {"domain", "LAB"},
                                {"address", "127.0.10.2"},
                                {"browse", QJsonObject{{"types", QJsonArray{"WORKSTATION"}}}},
                                {"answers", false}};
        // Has no browse entry, and its one service puts apostrophes in both its name and display
        // name.
        const QJsonObject srv03{
            {"name", "SRV03"},
            {"domain", "LAB"},
            {"address", "127.0.10.3"},
            {"accounts", accounts},
            {"wmi", QJsonObject{{"root\\cimv2",
                                 QJsonObject{{"Win32_Service",
                                              QJsonArray{service("O'Brien", "O'Brien's agent",
                                                                 "Stopped", "Manual")}},
                                             {"Win32_OperatingSystem", QJsonArray{os}}}}}}};
        // BRANCH is listed but marked unreachable, so browsing it can fail while LAB still works.
        const QJsonObject root{
            {"workstation",
             QJsonObject{{"name", "ADMIN01"}, {"domain", "LAB"}, {"logon", "LAB\\admin"}}},
            {"domains", QJsonArray{QJsonObject{{"name", "LAB"}},
                                   QJsonObject{{"name", "BRANCH"}, {"reachable", false}}}},
            {"computers", QJsonArray{srv01, srv02, srv03}}};
        // Produces indented UTF-8 JSON, the form useNetwork expects.
        return QJsonDocument(root).toJson();
    }
};
