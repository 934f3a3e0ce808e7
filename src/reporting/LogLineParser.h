#pragma once

#include "reporting/AgentLogLine.h"

#include <QString>

#include <array>
#include <optional>

class QObject;

namespace reporting {

// Where an importer's rows go: an import under way on one report or graph database.
class RowSink {
public:
    virtual ~RowSink() = default;
    // Appends one row of table Export, the eight values in field order. Throws PlatformError
    // when the table refuses it.
    virtual void appendRow(const std::array<QString, AgentLogLine::kColumns>& row) = 0;
};

// The importer interface every importer of the agent's lines offers (the twelve report
// importers and the four graph loaders): set the owner's line, write Parse, write Text, read
// NumberOfFields. Writing Text takes the owner's current line, not the value written, splits
// it and hands a row to the sink when the line gives one.
class LogLineParser {
public:
    // line: the owner's public line (its Ligne), read at each write of Text. sink: where rows
    // go; without one a write of Text fails as a database that cannot be opened.
    LogLineParser(const QString* line, RowSink* sink) : m_owner(line), m_sink(sink) {}

    void setText(const QString& ignored);
    QString Text() const { return m_line; }
    void setParse(const QString& value) { m_separator = value.left(1); }
    QString Parse() const { return m_separator; }
    // 0: the whole line; 1 to NumberOfFields(): the fields. Any other index, and any index
    // before the first write of Text, throws the subscript-out-of-range error (9).
    QString Field(int index) const;
    int NumberOfFields() const { return m_split ? m_split->count() : 0; }

    // Members of the interface that hold nothing.
    QObject* DataSource() const { return nullptr; }
    void setDataSource(QObject*) {}
    QString DataMember() const { return {}; }
    void setDataMember(const QString&) {}

private:
    const QString* m_owner;
    RowSink* m_sink;
    QString m_line;
    QString m_separator;
    std::optional<AgentLogLine> m_split;
};

} // namespace reporting
