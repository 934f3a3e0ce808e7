// The scanner's passes: the ping sweep, the directory listing and its pass, and what they
// run per computer (echo, reverse lookup, remote version, SQL decision).
#include "ui/EventTurn.h"
#include "discovery/IPScanner.h"

#include "discovery/RemoteVersion.h"
#include "discovery/ScannerEcho.h"
#include "inventory/TargetList.h"
#include "platform/directory/DirectoryService.h"
#include "platform/files/RecordField.h"
#include "platform/files/Formats.h"
#include "platform/files/PlatformError.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/icmp/IcmpEcho.h"
#include "platform/resolver/AddressText.h"
#include "platform/resolver/Resolver.h"
#include "ui/EventTurn.h"
#include "ui/Interaction.h"
#include "ui/ListView.h"
#include "ui/RepaintHold.h"
#include "ui/RunPump.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTimer>

namespace discovery {

namespace {

// A name from the network that would split a row or a line is no name.

} // namespace

// Events go through at every row, so Close can stop the pass; the window paints only when
// the budget is spent, never per row.
bool IPScanner::pump() {
    QPointer<IPScanner> self(this);
    const bool paint =
        !m_paintClock.isValid() || m_paintClock.elapsed() >= ui::RunPump::budgetMs();
    if (paint) {
        if (m_logBehind) showNewestLogLine();
        ui::holdRepaints(this, false);
        // Painted now: a paint left to the event loop may come round while it is held again.
        repaint();
        m_paintClock.start();
    }
    ui::EventTurn::turn();
    if (!self || !self->isLoaded()) return false;
    if (paint) ui::holdRepaints(this, true);
    // A close held by another window's run, or quitting, stops the pass as Close does; the
    // window closes when that run ends.
    return !ui::RunPump::closeHeld(this);
}

std::function<void()> IPScanner::lookupTurn(std::optional<ui::RunPump>& run) {
    QPointer<IPScanner> self(this);
    if (m_busy) {
        // The pass's own turns: every event through, the window painted on the budget. Once
        // the window is gone the console still turns until the lookup comes back.
        return [self] {
            if (self && self->isLoaded())
                self->pump();
            else
                ui::EventTurn::turn();
        };
    }
    // Elsewhere (a hand-over's row) a run's turns, input held; a run only once a lookup waits.
    return [self, &run] {
        if (!run) run.emplace(self.data());
        run->tick();
    };
}

void IPScanner::addLogLine(const QString& line) {
    ListLog->addItem(line);
    // Making a line current lays the whole list out again: while a pass holds the paint, the
    // newest line is made current when the window next paints.
    if (ListLog->viewport()->updatesEnabled())
        showNewestLogLine();
    else
        m_logBehind = true;
}

void IPScanner::showNewestLogLine() {
    m_logBehind = false;
    ListLog->setCurrentRow(ListLog->count() - 1);
}

// --- Echo -------------------------------------------------------------------------------

std::optional<qint32> IPScanner::ConvertIPAddressToLong(const QString& strAddress) const {
    return icmp::ConvertIPAddressToLong(strAddress);
}

// 0: an answer with status 0; 1: an answer with another status; 2: no answer (a text that
// does not convert is sent nowhere and is no answer either).
int IPScanner::PingAddress(const QString& address) {
    const icmp::EchoResult echo =
        ScannerEcho::send(address, profile().echoData, profile().echoTimeoutMs);
    const QString status = QString::number(qint32(echo.reply.status));
    if (echo.replies == 0) {
        addLogLine(QLatin1Char('[') + address + QStringLiteral("] failed with error ") + status);
        return 2;
    }
    if (echo.reply.status != icmp::IP_SUCCESS) {
        if (profile().logsEveryEcho)
            addLogLine(QStringLiteral("Error -> [") + address +
                       QStringLiteral("] failed to complete, code = ") + status);
        return 1;
    }
    if (profile().logsEveryEcho)
        addLogLine(QLatin1Char('[') + address + QStringLiteral("] Success -> completion time is ") +
                   QString::number(qint32(echo.reply.roundTripTime)) + QStringLiteral("ms."));
    return 0;
}

// --- Names ------------------------------------------------------------------------------

QString IPScanner::AddressToName(const QString& strIP) {
    return LookupHostName(strIP);
}

QString IPScanner::LookupHostName(const QString& address) {
    if (!resolver::IsValidIPAddress(address)) {
        lookupFailed(address, 9002, QStringLiteral("Invalid IP address"));
        return QString();
    }
    // The name server may take seconds: the console turns meanwhile, and this window may be
    // closed, or gone, when the answer comes.
    QPointer<IPScanner> self(this);
    std::optional<ui::RunPump> run;
    const std::optional<QString> name =
        resolver::hostNameOf(quint32(resolver::IPAddressToNumber(address)), lookupTurn(run));
    if (!self || !self->isLoaded()) return QString();
    const QString full = name ? Formats::trimBlanks(name->left(255)) : QString();
    const QString shortName = full.section(QLatin1Char('.'), 0, 0);
    if (shortName.isEmpty() || files::holdsRecordBreak(full)) {
        lookupFailed(address, 9003, QStringLiteral("Host name not found"));
        return QString();
    }
    m_lastLookupFailed = false;
    StrAddressToName = full;
    LabelAddressToName->setText(shortName);
    if (inventory::InventoryHost* host = owner()) host->StrComputers_Computer = shortName;
    return full;
}

// No name is lent from the previous lookup: the computer goes by its address.
void IPScanner::lookupFailed(const QString& address, int number, const QString& description) {
    m_lastLookupFailed = true;
    StrAddressToName.clear();
    LabelAddressToName->clear();
    if (inventory::InventoryHost* host = owner()) host->StrComputers_Computer = address;
    emit ScannerError(number, description);
}

std::optional<QString> IPScanner::NameToAddress(const QString& strName) {
    if (resolver::IsValidIPAddress(strName)) return strName;
    QPointer<IPScanner> self(this);
    std::optional<ui::RunPump> run;
    const std::optional<quint32> address = resolver::hostAddressOf(strName, lookupTurn(run));
    if (!self || !self->isLoaded()) return std::nullopt;
    if (!address) {
        emit ScannerError(9001, QStringLiteral("Can't resolve hst"));
        return std::nullopt;
    }
    return icmp::dottedAddress(*address);
}

// --- What every found computer gets ----------------------------------------------------

bool IPScanner::addFoundRow(const QString& machine, const std::function<QString()>& hostName) {
    // The owner's StrComputers_Computer stays as the lookups left it.
    if (!sqlDecision(std::nullopt)) return false;
    itemx = lstGoodIP->addItem(machine);
    lstGoodIP->setItemIcon(itemx, rowIcon());
    ++FoundResponding;
    lstGoodIP->setChecked(itemx, CurrentSQLEntryBrowser);
    versionStep(machine);
    lstGoodIP->setSubItem(itemx, 1, resKey);
    // The name's lookup turns the console: the window may be closed when it comes back.
    QPointer<IPScanner> self(this);
    const QString name = hostName();
    if (!self || !self->isLoaded()) return false;
    lstGoodIP->setSubItem(itemx, 3, name);
    lstGoodIP->setSubItem(itemx, 2, OsVersion);
    lstGoodIP->setSubItem(itemx, 4, StrCurrentSQLEntryBrowserInf);
    return true;
}

void IPScanner::versionStep(const QString& machine) {
    const RemoteVersion::Reading r = RemoteVersion::read(machine, CheckReadReg->isChecked());
    ConnectStatus = r.connected;
    if (r.connected) {
        KeyPresent = r.keyPresent;
        retour = r.keyResult;
    }
    resKey = r.version;
    OsVersion = RemoteVersion::systemName(resKey);
}

// --- Passes over lstPing ------------------------------------------------------------------

bool IPScanner::startPass(int selected, const QString& noneText) {
    LstPingSelected = selected;
    if (LstPingSelected < 1) {
        ShowStatus3(noneText);
        return false;
    }
    ProgressScan->setMaximum(LstPingSelected);
    ShowStatus2(QStringLiteral("Selected to verify: ") + QString::number(ProgressScan->maximum()));
    return true;
}

bool IPScanner::walkRows(const std::function<bool(int)>& wanted,
                         const std::function<bool(const QString&)>& verify) {
    // The window paints through pump() alone until the walk ends, however it ends.
    struct HeldPaint {
        QPointer<IPScanner> window;
        explicit HeldPaint(IPScanner* w) : window(w) {
            w->m_paintClock.invalidate();
            ui::holdRepaints(w, true);
        }
        ~HeldPaint() {
            if (!window || !window->isLoaded()) return;
            ui::holdRepaints(window, false);
            if (window->m_logBehind) window->showNewestLogLine();
        }
    } held(this);
    const int n = lstPing->count();
    for (int row = 1; row <= n; ++row) {
        // Rows are read as the row is reached: a tick given during the pass counts.
        if (row <= lstPing->count() && wanted(row)) {
            ++ProgressValue;
            ProgressScan->setValue(ProgressValue);
            const QString machine = lstPing->text(row);
            StrServer = machine;
            ShowStatus4(QStringLiteral("Verifying: ") + machine);
            try {
                if (!verify(machine)) return false;
            } catch (const PlatformError& e) {
                emit ScannerError(int(e.number()), e.description());
            }
        }
        if (!pump()) return false;
        if (m_stopScan) {
            m_stopScan = false;
            break;
        }
    }
    return true;
}

void IPScanner::endPass(const QString& doneText, const QString& foundText) {
    ShowStatus3(doneText);
    ShowStatus2(foundText + QString::number(FoundResponding));
    ListView_AutoSize(lstGoodIP);
}

// --- Ping sweep -------------------------------------------------------------------------

void IPScanner::SendPing() {
    ShowStatus3(QStringLiteral("Wait while processing..."));
    LstPingSelected = 0;
    ProgressScan->setMinimum(0);
    ProgressScan->setValue(0);
    ProgressValue = 0;
    lstGoodIP->clear();
    // The pass fits the columns when it ends; until then its rows show whole.
    roomForAddresses(lstGoodIP);
    int selected = 0;
    for (int row = 1; row <= lstPing->count(); ++row) {
        if (lstPing->isChecked(row)) ++selected;
    }
    if (!startPass(selected, QStringLiteral("No IP address selected"))) return;
    // An address that answers gets its row, then its host name.
    const auto verify = [this](const QString& candidate) {
        if (PingAddress(candidate) == 2) return true;
        const auto hostName = [&] {
            QPointer<IPScanner> self(this);
            LookupHostName(candidate);
            if (!self || !self->isLoaded()) return QString();
            return m_lastLookupFailed ? QStringLiteral("No Hostname") : LabelAddressToName->text();
        };
        if (!addFoundRow(candidate, hostName)) return false;
        StrAddressToName.clear();
        OsVersion.clear();
        return true;
    };
    if (walkRows([this](int row) { return lstPing->isChecked(row); }, verify))
        endPass(QStringLiteral("IP search completed"), QStringLiteral("Found responding: "));
}

// --- Directory listing --------------------------------------------------------------------

bool IPScanner::AuthenticateUser(const QString& strDomaine, const QString& strUserID,
                                 const QString& StrPassword) {
    m_directoryMode = true;
    if (inventory::InventoryHost* host = owner()) {
        host->blFromAD = true;
        host->blFromIP = false;
        host->blFromBrowser = false;
    }
    ProgressLabel1->clear();
    try {
        // Held while the listing runs: the domain stays opened with these credentials.
        const directory::DomainObject domain =
            directory::OpenDSObject(QStringLiteral("WinNT://") + strDomaine, strUserID, StrPassword,
                                    directory::ADS_SECURE_AUTHENTICATION);
        ListDomainComputers(strDomaine);
        return true;
    } catch (const PlatformError&) {
        ProgressLabel1->setText(QStringLiteral("Failed to Browse computers in ") + strDomaine);
        return false;
    }
}

bool IPScanner::ListDomainComputers(const QString& openedDomain) {
    inventory::InventoryHost* host = owner();
    if (host) {
        host->blFromIP = false;
        host->blFromBrowser = false;
        host->blFromAD = true;
    }
    lstGoodIP->clear();
    lstPing->clear();
    // The list now holds names: a walk still under way has nowhere left to go.
    m_walk.stop();
    Timer1->stop();
    const QString domain = host ? host->domainText() : openedDomain;

    QStringList names;
    try {
        directory::DirectoryContainer container =
            directory::GetObject(QStringLiteral("WinNT://") + domain);
        while (std::optional<directory::DirectoryChild> child = container.next()) {
            QString name;
            try {
                if (child->Class() != QLatin1String("Computer")) continue;
                name = child->Name();
            } catch (const PlatformError&) {
                continue;
            }
            // A name that would split its line, or that no target list holds, is no name.
            if (files::holdsRecordBreak(name) ||
                name.size() > inventory::TargetList::kMaxLineLength)
                continue;
            names << name;
            itemAD = lstPing->addItem(name);
            lstPing->setItemIcon(itemAD, rowIcon());
        }
    } catch (const PlatformError&) {
        // The listing ends where the directory failed; what was listed stays.
    }
    // Fitted to the names now listed, not to the addresses it held before.
    ListView_AutoSize(lstPing);
    // Created anew at every listing; a file that cannot be written does not stop it.
    files::writeLines(files::programPath(QStringLiteral("\\Inventory\\") + m_row.folder +
                                         QStringLiteral("\\SelectedServer.txt")),
                      names, files::WriteMode::Replace);

    if (names.isEmpty()) {
        QPointer<IPScanner> self(this);
        ui::msgBox(QStringLiteral("Failed to Browse computers in ") + domain +
                       QStringLiteral(" Active Directory"),
                   int(ui::Vb::OKOnly) | int(ui::Vb::Exclamation));
        if (!self || !self->isLoaded()) return false;
        ProgressLabel1->setText(QStringLiteral("Failed to Browse computers in ") + domain);
    } else {
        ProgressLabel1->setText(QStringLiteral("AD Request for ") + domain +
                                QStringLiteral(" Successfull"));
    }
    SendPingAD();
    return true;
}

void IPScanner::SendPingAD() {
    ShowStatus3(QStringLiteral("Wait while processing..."));
    FoundResponding = 0;
    LstPingSelected = 0;
    ProgressScan->setMinimum(0);
    ProgressScan->setValue(0);
    ProgressValue = 0;
    if (!startPass(lstPing->count(), QStringLiteral("No computer found"))) return;
    // Every listed computer counts as found; one the user ticked meanwhile is passed over.
    const auto verify = [this](const QString& machine) {
        return addFoundRow(machine, [] { return QStringLiteral("No Hostname"); });
    };
    if (walkRows([this](int row) { return !lstPing->isChecked(row); }, verify))
        endPass(QStringLiteral("AD search completed"),
                QStringLiteral("Found in Active Directory: "));
}

} // namespace discovery
