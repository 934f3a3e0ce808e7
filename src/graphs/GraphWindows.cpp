/*
 * Builds the four GraphWindowConfig rows and the four window constructors that pass them to
 * GraphWindow. processRow sets the full row. The other three start from a copy of it and overwrite
 * only what differs, so any field a derived row leaves alone keeps the process value. For
 * instance, the socket window keeps Counts::Labels, the server list, three panels and "com_quit".
 * A new field set in processRow therefore reaches all four windows unless a derived row resets it.
 */
#include "graphs/GraphWindows.h"

#include "ui/Interaction.h"

namespace graphs {

namespace {
using Place = GraphWindowConfig::Place;
using Counts = GraphWindowConfig::Counts;

// The states every window draws as missing points.
const QStringList kMissingStates = {"Unknown",     "UnKnown",         "AlarmSent",
                                    "Unreachable", "ErrorMailServer", "NotChecked"};

// What the process window does; the other three are told as their differences from it.
GraphWindowConfig processRow() {
    GraphWindowConfig c;
    c.caption = QStringLiteral("Process report");
    c.loader = QStringLiteral("ProcessGraphA");
    c.objectList = QStringLiteral("List_Process");
    c.noneItem = QStringLiteral("None");
    c.seriesName = QStringLiteral("Status");
    c.titlePrefix = QStringLiteral("Process logs on ");
    c.filePattern = QStringLiteral("*Process.log");
    c.defaultKind = 4;
    c.missingWords = kMissingStates;
    c.countWords[0] = QStringLiteral("Running");
    c.countWords[1] = QStringLiteral("Stopped");
    // Counts go into the two labels named below; the draw writes to them with no null check.
    c.counts = Counts::Labels;
    c.countLabels[0] = QStringLiteral("LabRunning");
    c.countLabels[1] = QStringLiteral("LabStopped");
    c.drawEmptiesCountLabels = true;
    c.outage = true;
    c.drawError = QStringLiteral("Graph error in Process");
    c.openTitle = QStringLiteral("Opening database");
    c.errgeneTail = QStringLiteral("Workarround :");
    c.controlsText = QStringLiteral("Total Controls : ");
    c.availabilityText = QStringLiteral("Availability   : ");
    c.panels = 3;
    // A failed draw blanks panels 2 and 3, the failed-point count and the availability.
    c.figurePanels = {2, 3};
    c.importFailure = QStringLiteral(" No log file selected...");
    c.loadedIcon = 0;
    c.closeFailure = QStringLiteral(" Database cleanning aborted...");
    c.printCaption = QStringLiteral(" Vastelin Process report Graph ");
    c.printedText = QStringLiteral("Printing on your default Printer...");
    c.closeButton = QStringLiteral("com_quit");
    c.topPanel = QStringLiteral("xpPanel1");
    c.frameCaption = QStringLiteral("Process Graph");
    c.imageName = QStringLiteral("Image1");
    c.captions = {
        {"Label10", "Process Reporting", Place::Title}, {"Label3", "Process :", Place::Object},
        {"Label4", "Server :", Place::Server},          {"Label5", "Display mode :", Place::Kind},
        {"Label2", "Log file :", Place::LogFile},       {"Label7", "Running", Place::Count1},
        {"Label6", "Stopped", Place::Count2},           {"Label8", "Text", Place::Note}};
    return c;
}

GraphWindowConfig perfmonRow() {
    // Starts from the process row, so every field not reassigned below keeps the process value.
    GraphWindowConfig c = processRow();
    c.caption = QStringLiteral("Graphical Perfmon report");
    c.loader = QStringLiteral("PerfmonGraphA");
    c.objectList = QStringLiteral("List_Perfmon");
    c.noneItem = QStringLiteral("Néant");
    // With no server list, the draw filters on the object alone and takes the title from the
    // object.
    c.serverList = false;
    c.seriesName = QStringLiteral("Value");
    c.titlePrefix.clear();
    c.filePattern = QStringLiteral("*Perfmon.log");
    c.defaultKind = 5;
    c.fitsPicture = true;
    c.missingWords = {QStringLiteral("Unknown"), QStringLiteral("NotChecked")};
    // With no count words, every state outside missingWords must parse as a decimal, or the draw
    // fails.
    c.countWords[0].clear();
    c.countWords[1].clear();
    c.counts = Counts::None;
    c.drawEmptiesCountLabels = false;
    // Panels 4 and 5 show the last value and the average, hence five panels and figurePanels 2 to
    // 5.
    c.lastValueAndAverage = true;
    c.outage = false;
    // These entries are applied after the process table and after fields 2, 4 and 25, so they take
    // precedence.
    c.params = {{6, "Unit"}, {8, "Verdana"}, {19, "1"}, {30, "1"}, {35, ""}, {36, ""}};
    c.drawError.clear(); // the general error box
    c.openTitle = QStringLiteral("Ouverture de la Base");
    c.errgeneTail = QStringLiteral("Error:");
    c.controlsText = QStringLiteral("Controls: ");
    c.controlsEmptiesFirst = false;
    c.availabilityText = QStringLiteral("Availability: ");
    c.panels = 5;
    c.figurePanels = {2, 3, 4, 5};
    c.importFailure = QStringLiteral(" No log file selected... ");
    c.closeFailure = QStringLiteral(" Database cleaning aborted...");
    c.printCaption = QStringLiteral(" Vastelin Performance counter report Graph ");
    c.text1Initial = QStringLiteral("No selection...");
    c.closeButton = QStringLiteral("CmdOK");
    c.topPanel = QStringLiteral("xpPanelTop");
    c.frameCaption = QStringLiteral("Selection");
    c.imageName = QStringLiteral("ImagePanel");
    c.captions = {{"Label10", "Performance counter reporting", Place::Title},
                  {"Label3", "Perfmon:", Place::Object},
                  {"Label5", "Display mode:", Place::Kind},
                  {"Label12", "Log file:", Place::LogFile}};
    return c;
}

GraphWindowConfig winsockRow() {
    // Keeps the process row's server list, Labels counts, three panels and "com_quit".
    GraphWindowConfig c = processRow();
    c.caption = QStringLiteral("Socket Graph");
    c.loader = QStringLiteral("WinsockGraphA");
    c.objectList = QStringLiteral("List_Port");
    c.titlePrefix = QStringLiteral("Socket logs on ");
    c.filePattern = QStringLiteral("*Winsock.log");
    // "True" is drawn as 100 and counted first; "False" is drawn as 0 and counted second.
    c.countWords[0] = QStringLiteral("True");
    c.countWords[1] = QStringLiteral("False");
    c.countLabels[0] = QStringLiteral("LabTrue");
    c.countLabels[1] = QStringLiteral("LabFalse");
    c.drawEmptiesCountLabels = false;
    c.outage = false;
    c.drawError = QStringLiteral("Graph error in socket");
    c.importFailure = QStringLiteral(" No log file selected... ");
    c.printCaption = QStringLiteral(" Vastelin Socket report Graph ");
    c.printedText = QStringLiteral("Printing on your default printer...");
    c.frameCaption.clear();
    c.captions = {{"Label10", "Socket Reporting", Place::Title},
                  {"Label3", "Port:", Place::Object},
                  {"Label4", "Socket:", Place::Server},
                  {"Label5", "Display mode:", Place::Kind},
                  {"Label6", "Log file:", Place::LogFile},
                  {"Label1", "True", Place::Count1},
                  {"Label2", "False", Place::Count2},
                  {"Label7", "Text", Place::Note}};
    return c;
}

GraphWindowConfig printerRow() {
    GraphWindowConfig c = processRow();
    c.caption = QStringLiteral("Printer alert Graph");
    c.loader = QStringLiteral("PrinterGraphA");
    c.objectList = QStringLiteral("List_Printer");
    c.titlePrefix = QStringLiteral("Printer logs on ");
    c.filePattern = QStringLiteral("*Printer.log");
    c.fitsPicture = true;
    // Appended to the six shared states, so "Idle" is also drawn as missing.
    c.missingWords << QStringLiteral("Idle");
    // Counts go to panels 4 and 5 after the texts below, which is why this window uses five
    // panels.
    c.counts = Counts::Panels;
    c.countPanelTexts[0] = QStringLiteral("Running: ");
    c.countPanelTexts[1] = QStringLiteral("Stopped: ");
    c.drawEmptiesCountLabels = false;
    c.outage = false;
    c.params = {{31, "0"}, {32, "0"}};
    c.drawError = QStringLiteral("Graph error in Printer");
    // A resize redraw raises no box; the picture follows the window size, so resizes redraw often.
    c.quietResizeDraw = true;
    c.controlsText = QStringLiteral("Controls: ");
    c.availabilityText = QStringLiteral("Availability: ");
    c.panels = 5;
    c.figurePanels = {2, 3, 4, 5};
    c.importFailure = QStringLiteral(" No log file selected... ");
    c.loadedIcon = ui::Vb::Information;
    c.printCaption = QStringLiteral(" Vastelin Printer report Graph ");
    c.text1Initial = QStringLiteral("No selection...");
    c.frameCaption = QStringLiteral("Selection");
    c.imageName = QStringLiteral("Image16");
    c.captions = {{"Label9", "Printer:", Place::Object},
                  {"Label4", "Server :", Place::Server},
                  {"Label8", "Display mode:", Place::Kind},
                  {"Label12", "Log file:", Place::LogFile},
                  {"Label7", "Printer reporting", Place::Note}};
    return c;
}
} // namespace

// Each window's constructor only picks its row; all behaviour lives in GraphWindow.
Perfmongraph::Perfmongraph() : GraphWindow(perfmonRow()) {}
ProcessGraph::ProcessGraph() : GraphWindow(processRow()) {}
WinsockGraph::WinsockGraph() : GraphWindow(winsockRow()) {}
PrinterGraph::PrinterGraph() : GraphWindow(printerRow()) {}

} // namespace graphs
