#pragma once

#include <QString>

namespace simnet {
class Computer;
class Instance;
class WmiClass;
} // namespace simnet

namespace printui {

// One printer of the simulated network as the printer user interface reaches it: the
// computer that holds it and its slot in that computer's Win32_Printer.
class PrinterQueue {
public:
    // "\\server\name" or "name" (this workstation). Sets *error to a Win32 code on failure.
    static PrinterQueue find(const QString& printer, int* error);
    // The print server "\\server" or "server".
    static simnet::Computer* findServer(const QString& server, int* error);

    bool isValid() const { return m_printers != nullptr && m_index >= 0; }
    simnet::Computer* computer() const { return m_computer; }
    const simnet::Instance& instance() const;

    // Pauses or resumes the queue: the printer itself, the shared printer it connects to
    // when it is a connection, and every connection to that printer on any computer.
    void setPaused(bool paused) const;

private:
    simnet::Computer* m_computer = nullptr;
    simnet::WmiClass* m_printers = nullptr;
    int m_index = -1;
};

} // namespace printui
