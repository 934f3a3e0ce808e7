#pragma once

#include <QString>

#include <optional>

namespace pdh {

// A counter path: \\Machine\Object(Instance#Index)\Counter. The machine part is optional
// (no machine: the workstation); so are the instance and its index. The instance runs from
// the first "(" after the object up to the last ")" before the counter, so an instance name
// may hold parentheses ("\Process(a(b))\ID" names the instance "a(b)"). A trailing "#n" of
// the instance is the index of a second or later instance of the same name.
struct CounterPath {
    QString machine;
    QString object;
    QString instance;
    int index = 0;
    QString counter;

    bool operator==(const CounterPath&) const = default;
};

// Nullopt when the text is no counter path.
std::optional<CounterPath> parseCounterPath(const QString& path);
QString makeCounterPath(const CounterPath& path);

} // namespace pdh
