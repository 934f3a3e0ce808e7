#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

namespace reporting {

// One line of the monitoring agent's daily log and alarm files, split the way every importer
// splits it (the report imports and the graph loaders alike): fields are cut at each single
// separator and are positional (two separators in a row delimit an empty field, a leading one
// makes the first field empty), nothing is trimmed, and only the first eight count.
//
// A line of seven or more fields gives a row (the eighth column empty when there are seven);
// one of one to six fields gives none. An empty line gives a row of eight empty columns with no
// field. Without a separator (a loader whose separator was never set) a non-empty line is one
// field and gives a row of eight empty columns. Lines of any length split alike.
struct AgentLogLine {
    static constexpr int kColumns = 8;

    // The fields found, in order: Field(1) to Field(count()) of the importer interface.
    QStringList fields;
    // Whether the line is stored as a row, and that row's eight column values in field order
    // (Date, Time, domain, column 4, column 5, column 6, mode, alarm).
    bool givesRow = false;
    std::array<QString, kColumns> row;

    int count() const { return int(fields.size()); }

    // Splits line at the first character of separator (none when it is empty).
    static AgentLogLine split(QStringView line, QStringView separator);
};

} // namespace reporting
