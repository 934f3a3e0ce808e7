/*
 * Runs the window in which a user picks a domain, a server and a service, process, printer or
 * share to alert on; one class serves four windows, each described by a PickerRow. The
 * ConnectionPanel supplies the credential and target boxes and fills the object box through its
 * listing hook, which calls ListObjects. Focusing the object box disconnects and reconnects WMI to
 * refill the list. Create alert checks the three boxes, opens the row's action chooser, copies the
 * target into its Text1, Text2 and Text3, and closes the picker. While a service listing yields to
 * the event loop, m_listing blocks the buttons and the focus handler, and a close is only flagged.
 */
#include "alerts/ObjectPicker.h"

#include "alerts/ActionChoosers.h"
#include "alerts/PickerParts.h"
#include "consoles/ConnectionPanel.h"
#include "consoles/StatusPanels.h"
#include "consoles/WindowParts.h"
#include "platform/wmi/ObjectSet.h"
#include "platform/wmi/Services.h"
#include "ui/ComboBox.h"
#include "ui/EventTurn.h"
#include "ui/Forms.h"
#include "ui/Interaction.h"
#include "ui/PanelLook.h"
#include "ui/StatusBar.h"
#include "ui/TextLimits.h"
#include "ui/ThemedPanel.h"
#include "ui/Twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace alerts {

namespace {

using consoles::named;

// Turns Forms::open for one chooser type into a plain function pointer, so each row can name the
// chooser that Create alert opens.
template <class T> ActionChooser* openChooser() {
    return ui::Forms::open<T>();
}

const QString kUnreachable = QStringLiteral(" Domain unreachable or ");
const QString kNoRights =
    QStringLiteral(" no sufficient rights or connectivity to reach this domain or server...");
constexpr int kHeaderTwips = 1200;
constexpr int kBottomTwips = 800;

// Tab order shared by the process and share pickers, starting at the given object box.
QStringList processTabs(const QString& object) {
    return {object,
            QStringLiteral("ComboServer"),
            QStringLiteral("ComboDomaine"),
            QStringLiteral("Command1"),
            QStringLiteral("CmdOK"),
            QStringLiteral("Option1"),
            QStringLiteral("txtPassword"),
            QStringLiteral("txtUsername"),
            QStringLiteral("Option3")};
}

// Settings of the shared ConnectionPanel for one row: a fixed namespace and captions, no buttons
// and no server box; only service-style rows clear the panels on connect and on WMI disconnect,
// and drop the connection on browse.
consoles::PanelConfig panelConfig(const PickerRow& row) {
    consoles::PanelConfig c;
    c.nameSpace = QStringLiteral("root\\cimv2");
    c.frameCaption = QStringLiteral("User credential");
    c.domainLabel = QStringLiteral("Domain: ");
    c.serverLabel = QStringLiteral("Server: ");
    c.credentialBranchClears = false;
    c.disconnectWmiClearsList = false; // entering the object box empties it itself
    c.withButtons = false;
    c.noServerBox = true;
    c.listingFailsConnection = true;
    c.connectClearsPanels = row.serviceStyle;
    c.disconnectWmiClearsPanels = row.serviceStyle;
    c.browseDropsConnection = row.serviceStyle;
    // Domain browsing shows both texts in one box, joined by a line break, with the row's icon;
    // service-style rows show them as two server boxes with fixed icons, and the other rows reuse
    // the domain box.
    const QString joined = kUnreachable + QLatin1Char('\n') + kNoRights;
    c.browse.domainBoxes = {{joined, row.browseIcon}};
    if (row.serviceStyle)
        c.browse.serverBoxes = {{kUnreachable, ui::Vb::Information},
                                {kNoRights, ui::Vb::Exclamation}};
    else
        c.browse.serverBoxes = c.browse.domainBoxes;
    return c;
}

} // namespace

// Built once on first call and kept for the program's life, so findPickerRow can hand out pointers
// into it.
const QList<PickerRow>& pickerRows() {
    static const QList<PickerRow> rows = {
        {QStringLiteral("WMISelectService"),
         QStringLiteral("Select Service to control"),
         11700,
         8130,
         QStringLiteral("Select service to control"),
         QStringLiteral("Select service"),
         QStringLiteral("ComboService"),
         QStringLiteral("Sevice:"),
         true,
         QStringLiteral("Win32_Service"),
         QStringLiteral("Name"),
         false,
         QStringLiteral("Enumerating service(s)..."),
         QStringLiteral("Service listing done... "),
         QString(),
         &openChooser<SelectServicesAlerts>,
         QStringLiteral("Service missing !"),
         true,
         ui::Vb::Exclamation,
         true,
         false,
         {QStringLiteral("Option1"), QStringLiteral("Option3"), QStringLiteral("ComboServer"),
          QStringLiteral("ComboDomaine"), QStringLiteral("ComboService"),
          QStringLiteral("Command1"), QStringLiteral("CmdOK"), QStringLiteral("txtUsername"),
          QStringLiteral("txtPassword")}},
        {QStringLiteral("WMISelectProcess"),
         QStringLiteral("Select Process to control"),
         11355,
         7770,
         QStringLiteral("Select process to control"),
         QStringLiteral("Select process"),
         QStringLiteral("ComboProcess"),
         QStringLiteral("Process: "),
         false,
         QStringLiteral("Win32_Process"),
         QStringLiteral("Name"),
         true,
         QStringLiteral("Enumerating process(es)..."),
         QStringLiteral("Process listing done..."),
         QString(),
         &openChooser<SelectProcessesAlerts>,
         QStringLiteral("Process missing !"),
         false,
         ui::Vb::Exclamation,
         true,
         true,
         processTabs(QStringLiteral("ComboProcess"))},
        {QStringLiteral("WMISelectPrinter"),
         QStringLiteral("Select Printer to control"),
         10965,
         7950,
         QStringLiteral("Select printer to control"),
         QStringLiteral("Select Printer "),
         QStringLiteral("ComboPrinter"),
         QStringLiteral("Printer: "),
         false,
         QStringLiteral("Win32_Printer"),
         QStringLiteral("Caption"),
         false,
         QStringLiteral("Enumerating printer(s)..."),
         QStringLiteral("Printer listing done"),
         QStringLiteral("End enumerating..."),
         &openChooser<SelectPrintersAlerts>,
         QStringLiteral("Printer missing !"),
         false,
         ui::Vb::OKOnly,
         false,
         true,
         {QStringLiteral("ComboPrinter"), QStringLiteral("ComboDomaine"),
          QStringLiteral("ComboServer"), QStringLiteral("Option1"), QStringLiteral("txtPassword"),
          QStringLiteral("txtUsername"), QStringLiteral("Option3"), QStringLiteral("Command1"),
          QStringLiteral("CmdOK")}},
        // Shares have editors but no picker of their own: this one is the process picker
        // reading Win32_Share, and it leaves the graphical-reports chooser open.
        {QStringLiteral("WMISelectShare"),
         QStringLiteral("Select Share to control"),
         11355,
         7770,
         QStringLiteral("Select share to control"),
         QStringLiteral("Select share"),
         QStringLiteral("ComboShare"),
         QStringLiteral("Share: "),
         false,
         QStringLiteral("Win32_Share"),
         QStringLiteral("Name"),
         false,
         QStringLiteral("Enumerating share(s)..."),
         QStringLiteral("Share listing done..."),
         QString(),
         &openChooser<SelectSharesAlerts>,
         QStringLiteral("Share missing !"),
         false,
         ui::Vb::Exclamation,
         false,
         true,
         processTabs(QStringLiteral("ComboShare"))},
    };
    return rows;
}

// Linear search by window name; a name not in the table gives nullptr.
const PickerRow* findPickerRow(const QString& window) {
    for (const PickerRow& row : pickerRows()) {
        if (row.window == window) return &row;
    }
    return nullptr;
}

// Cuts a name at the first ".exe", matched case-insensitively and searched from index 3 on. For
// example, "notepad.EXE" gives "notepad", while "a.exe", whose match starts at index 1, is
// returned whole.
QString processListName(const QString& name) {
    const qsizetype at = name.indexOf(QLatin1String(".exe"), 3, Qt::CaseInsensitive);
    return at < 0 ? name : name.left(at);
}

// The order matters: placeControls reparents and moves widgets that buildControls creates, and the
// fixed size comes from the row's twips.
ObjectPicker::ObjectPicker(const PickerRow& row) : m_row(row) {
    setWindowTitle(m_row.caption);
    buildControls();
    placeControls();
    ui::liftTextLimits(this);
    setFixedTwipsSize(m_row.widthTwips, m_row.heightTwips);
}

ObjectPicker::~ObjectPicker() = default;

void ObjectPicker::buildControls() {
    m_header = consoles::headerPanel(this, m_row.title, &m_title);
    ProgressLabel1 = nullptr; // the panel's, placed in the header band below

    BarStatus = named(new ui::StatusBar(5, this), QStringLiteral("BarStatus"));
    m_status = new consoles::StatusPanels(BarStatus, this);
    consoles::ConnectionPanel::Hooks hooks;
    // The panel fills the object box only through this hook.
    hooks.listing = [this](const wmi::Services& services) { ListObjects(services); };
    m_panel = new consoles::ConnectionPanel(this, m_status, panelConfig(m_row), std::move(hooks));

    // The label belongs to the panel but is moved into the header band, and it is set to plain
    // text so the row's texts show literally.
    ProgressLabel1 = m_panel->progressLabel();
    ProgressLabel1->setParent(m_header);
    ProgressLabel1->setTextFormat(Qt::PlainText);
    // Direct pointers to the panel's widgets, used by the layout and the checks below.
    Option1 = m_panel->option1();
    Option1->setText(QStringLiteral("Current logon"));
    Option3 = m_panel->option3();
    txtUsername = m_panel->txtUsername();
    txtPassword = m_panel->txtPassword();
    ComboDomaine = m_panel->comboDomaine();
    ComboServer = m_panel->comboServer();

    m_target = named(new ui::ThemedPanel(this), QStringLiteral("xpFrame2"));
    m_target->setCaption(m_row.targetFrame);
    ui::PanelLook::body(m_target);
    objectBox = named(new ui::ComboBox(m_target), m_row.objectBox);
    m_objectLabel = named(new QLabel(m_row.objectLabel, m_target), QStringLiteral("lblObject"));
    // Each focus of the object box refreshes its list; see ObjectBox_GotFocus.
    connect(objectBox, &ui::ComboBox::gotFocus, this, &ObjectPicker::ObjectBox_GotFocus);

    m_bottom = named(new ui::ThemedPanel(this), QStringLiteral("xpPanelB"));
    Command1 = named(new QPushButton(QStringLiteral("Create alert"), m_bottom),
                     QStringLiteral("Command1"));
    CmdOK = named(new QPushButton(QStringLiteral("Close"), m_bottom), QStringLiteral("CmdOK"));
    connect(Command1, &QPushButton::clicked, this, &ObjectPicker::Command1_Click);
    connect(CmdOK, &QPushButton::clicked, this, &ObjectPicker::CmdOK_Click);

    // Chains the row's names pairwise; a name with no matching child is skipped, and the chain
    // goes on from the last widget that was found.
    QWidget* previous = nullptr;
    for (const QString& name : m_row.tabOrder) {
        QWidget* w = findChild<QWidget*>(name);
        if (!w) continue;
        if (previous) setTabOrder(previous, w);
        previous = w;
    }
}

// All positions are in twips, and the widths follow the row width. For the service picker, 11700
// wide, the title is 10980 wide, the target frame 5820, and the target boxes 5820 - 1900 = 3920,
// ending at 5520 inside the frame.
void ObjectPicker::placeControls() {
    using ui::twipsRect;
    const int w = m_row.widthTwips;
    m_header->setGeometry(twipsRect(0, 0, w, kHeaderTwips));
    m_title->setGeometry(twipsRect(360, 150, w - 720, 450));
    ProgressLabel1->setGeometry(twipsRect(360, 720, w - 720, 330));

    // The credential frame is the panel's; its boxes and their labels move into it.
    ui::ThemedPanel* credential = m_panel->frame();
    // The credential frame has a fixed width of 4900 and ends at 5260, left of the target frame at
    // 5520.
    credential->setGeometry(twipsRect(360, 1500, 4900, 3000));
    Option1->setGeometry(twipsRect(240, 420, 3000, 330));
    Option3->setGeometry(twipsRect(240, 840, 3000, 330));
    const struct {
        const char* label;
        QWidget* box;
        int top;
    } logon[] = {{"lblUsername", txtUsername, 1500}, {"lblPassword", txtPassword, 2040}};
    for (const auto& l : logon) {
        // A label that is not found is skipped, but its box is still moved.
        if (auto* label = findChild<QLabel*>(QLatin1String(l.label))) {
            label->setParent(credential);
            // Labels sit 40 twips below their box's top so the text lines up with it.
            label->setGeometry(twipsRect(240, l.top + 40, 1300, 285));
        }
        l.box->setParent(credential);
        l.box->setGeometry(twipsRect(1600, l.top, 3000, 330));
    }

    m_target->setGeometry(twipsRect(5520, 1500, w - 5880, 3000));
    const int boxWidth = w - 5880 - 1900;
    const struct {
        const char* label;
        QWidget* box;
        int top;
    } target[] = {{"lblDomain", ComboDomaine, 480},
                  {"lblServer", ComboServer, 1080},
                  {nullptr, objectBox, 1680}};
    for (const auto& t : target) {
        // The object row has no label name; its label is the one buildControls made.
        QLabel* label = t.label ? findChild<QLabel*>(QLatin1String(t.label)) : m_objectLabel;
        if (label) {
            label->setParent(m_target);
            label->setGeometry(twipsRect(240, t.top + 40, 1300, 285));
        }
        t.box->setParent(m_target);
        t.box->setGeometry(twipsRect(1600, t.top, boxWidth, 330));
    }

    // The buttons are right-aligned: with w 11700, Command1 spans 8220 to 9720 and CmdOK starts at
    // 9840, a gap of 120.
    Command1->setGeometry(twipsRect(w - 3480, 200, 1500, 400));
    CmdOK->setGeometry(twipsRect(w - 1860, 200, 1500, 400));
}

// The bottom panel is docked again on every resize and on every layout request, so it follows the
// window and BarStatus.
void ObjectPicker::resizeEvent(QResizeEvent* event) {
    ui::Form::resizeEvent(event);
    dockBottom(this, m_bottom, kBottomTwips, BarStatus);
}

bool ObjectPicker::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) dockBottom(this, m_bottom, kBottomTwips, BarStatus);
    return ui::Form::event(event);
}

void ObjectPicker::load() {
    ui::PanelLook::apply(m_header, m_bottom);
    m_panel->setLoadState();
    // Only rows with closesConsole touch the Console chooser.
    if (m_row.closesConsole) {
        // Reading the chooser's enabled state loads it; nothing disables it, so it closes.
        ui::Form* console = ui::Forms::getByName(QStringLiteral("Console"));
        if (console && console->isEnabled()) console->closeForm();
    }
}

void ObjectPicker::unload() {
    // Clears the listing state first, so a window that is loaded again starts idle and does not
    // block its buttons.
    m_listing = false;
    m_panel->setBusy(false);
    m_panel->reset();
    m_status->clear(1, 3);
}

void ObjectPicker::showEvent(QShowEvent* event) {
    ui::Form::showEvent(event);
    // m_shown limits the queued focus to the first show.
    if (m_shown) return;
    m_shown = true;
    // The first focus goes where the tab order starts, once the window is up.
    QMetaObject::invokeMethod(this, &ObjectPicker::focusAtOpen, Qt::QueuedConnection);
}

void ObjectPicker::focusAtOpen() {
    // The queued call can arrive after an unload, so an unloaded window takes no focus.
    if (!isLoaded()) return;
    if (m_row.focusObjectAtOpen)
        giveFocus(objectBox);
    else
        Option1->setFocus(Qt::OtherFocusReason);
}

void ObjectPicker::ObjectBox_GotFocus() {
    // No refresh while a listing runs, since the list is still being read.
    if (m_listing) return;
    // The typed text is kept across clearing the items, so the user's entry survives the refresh.
    const QString typed = objectBox->text();
    objectBox->clearItems();
    objectBox->setText(typed);
    QPointer<ObjectPicker> self(this);
    m_panel->DisconnectWmi();
    // DisconnectWmi can leave this window deleted or unloaded; then it does not reconnect.
    if (!self || !isLoaded()) return;
    m_panel->ConnectWmi();
}

// Services use a fixed query read with event turns; every other class is read with InstancesOf in
// one pass.
void ObjectPicker::ListObjects(const wmi::Services& services) {
    if (m_row.serviceQuery)
        listServices(services);
    else
        listInstances(services);
}

void ObjectPicker::listServices(const wmi::Services& services) {
    m_status->show(2, m_row.enumerating);
    const wmi::ObjectSet set = services.ExecQuery(
        QStringLiteral("Select Name,DisplayName,State,StartMode From Win32_Service"));
    QPointer<ObjectPicker> self(this);
    // While the listing yields, the window's focus handlers and "Create alert" wait; a close
    // stops the listing at the next service.
    struct Busy {
        // Scoped guard: it sets m_listing and the panel's busy state, and clears both on every
        // return unless the window is gone.
        QPointer<ObjectPicker> picker;
        explicit Busy(ObjectPicker* p) : picker(p) {
            picker->m_listing = true;
            picker->m_panel->setBusy(true);
        }
        ~Busy() {
            if (!picker) return;
            picker->m_listing = false;
            picker->m_panel->setBusy(false);
        }
    } busy(this);
    // Names are gathered first and added only after the whole set has been read, so a listing that
    // stops midway adds none.
    QStringList names;
    for (auto it = set.begin(); it != set.end(); ++it) {
        // One event turn per service, during which the window may be unloaded, deleted or asked to
        // close.
        ui::EventTurn::turn();
        if (!self || !isLoaded()) return;
        if (m_closeRequested) {
            // Closed meanwhile: the window goes once the listing has stopped, so that nothing
            // on this stack outlives it.
            closeForm();
            return;
        }
        const QVariant name = (*it).property(m_row.property);
        // A service whose property is not valid is left out.
        if (name.isValid()) names << name.toString();
    }
    for (const QString& name : names)
        objectBox->addItemText(name);
    m_status->show(2, QString());
    m_status->show(3, m_row.listingDone);
}

// No event turns happen here, so no busy guard is needed. An empty set puts the row's noInstance
// text in the progress label, but only when the row has one.
void ObjectPicker::listInstances(const wmi::Services& services) {
    m_status->show(2, m_row.enumerating);
    const wmi::ObjectSet set = services.InstancesOf(m_row.wmiClass);
    if (!m_row.noInstance.isEmpty() && set.Count() == 0) ProgressLabel1->setText(m_row.noInstance);
    for (const wmi::Object& object : set) {
        const QVariant value = object.property(m_row.property);
        if (!value.isValid()) continue; // a null name offers nothing to pick
        const QString text = value.toString();
        // Only rows with cutExe shorten names, through processListName.
        objectBox->addItemText(m_row.cutExe ? processListName(text) : text);
    }
    m_status->show(2, QString());
    m_status->show(3, m_row.listingDone);
}

// Checks domain, server and object box in that order; only the first empty one gets focus and its
// message, so with domain and server both empty only "Domain missing !" shows. A text of spaces
// counts as filled.
bool ObjectPicker::CheckAlertTarget() {
    const struct {
        ui::ComboBox* box;
        QString message;
    } order[] = {{ComboDomaine, QStringLiteral("Domain missing !")},
                 {ComboServer, QStringLiteral("Server missing !")},
                 {objectBox, m_row.missing}};
    QPointer<ObjectPicker> self(this);
    for (const auto& o : order) {
        if (!o.box->text().isEmpty()) continue;
        giveFocus(o.box);
        // giveFocus can run focus handlers, such as the object box's refresh, that unload the
        // window; then no message is shown.
        if (!self || !isLoaded()) return false;
        ui::msgBox(o.message, ui::Vb::Information);
        return false;
    }
    return true;
}

void ObjectPicker::Command1_Click() {
    // Ignored during a listing, and nothing is handed over until all three boxes pass the check.
    if (m_listing) return;
    if (!CheckAlertTarget()) return;
    // The values are read before the chooser opens, and the picker is checked again afterwards,
    // since opening another window can unload this one.
    const QStringList values{ComboDomaine->text(), ComboServer->text(), objectBox->text()};
    QPointer<ObjectPicker> self(this);
    ActionChooser* chooser = m_row.chooser();
    // A null chooser receives nothing, but the picker still closes.
    if (chooser) {
        chooser->Text1->setText(values[0]);
        chooser->Text2->setText(values[1]);
        chooser->Text3->setText(values[2]);
    }
    if (self && isLoaded()) closeForm();
}

void ObjectPicker::CmdOK_Click() {
    if (m_listing) {
        m_closeRequested = true; // the listing stops at the next service and closes
        return;
    }
    closeForm();
}

void ObjectPicker::closeEvent(QCloseEvent* event) {
    // A close during a listing is refused and only flagged, so the window is not destroyed while
    // the listing is still on the stack.
    if (m_listing) {
        m_closeRequested = true;
        event->ignore();
        return;
    }
    ui::Form::closeEvent(event);
}

} // namespace alerts
