#pragma once

#include <QString>

namespace simnet {

// An injected failure of one computer, from its "faults" list. Empty namespace or class
// match any. Without "error" a fault raises the stand-in's usual error for that step.
struct Fault {
    // PdhOpen: the workstation's performance-data query cannot be opened.
    enum class At { Connect, Query, Count, Walk, Property, Method, PdhOpen };

    At at = At::Query;
    QString nameSpace;   // "namespace"
    QString className;   // "class"
    int after = 0;       // "after": items delivered before a walk fails
    QString property;    // "property": the one property whose read fails
    QString method;      // "method": the method that is refused
    qint64 returns = 2;  // "returns": the ReturnValue of a refused method
    qint64 error = 0;    // "error": the error number raised (0: the step's usual one)
    QString description; // "description": its text
};

} // namespace simnet
