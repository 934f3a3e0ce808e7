#pragma once

#include "graphs/GraphWindow.h"

namespace graphs {

// The performance-counter graph window: one counter's values as curves, with the last value
// and the average; the picture follows the window's size.
class Perfmongraph final : public GraphWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Perfmongraph)
public:
    Perfmongraph();
    void listeperfmon(int& ok) { fillObjectList(ok); }
};

// The process graph window: one process's states on one server, with the running and
// stopped counts and the outage.
class ProcessGraph final : public GraphWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProcessGraph)
public:
    ProcessGraph();
    void listeProcess(int& ok) { fillObjectList(ok); }
};

// The socket graph window: one port of one socket host, true and false counted.
class WinsockGraph final : public GraphWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WinsockGraph)
public:
    WinsockGraph();
    void listePort(int& ok) { fillObjectList(ok); }
};

// The printer graph window: one printer on one server, the counts in panels 4 and 5; an idle
// printer counts as a missing point; the picture follows the window's size.
class PrinterGraph final : public GraphWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrinterGraph)
public:
    PrinterGraph();
    void listePrinter(int& ok) { fillObjectList(ok); }
};

} // namespace graphs
