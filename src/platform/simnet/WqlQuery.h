#pragma once

#include "platform/simnet/Instance.h"
#include "platform/simnet/WmiClass.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace simnet {

// A parsed WQL data query: SELECT list FROM class [WHERE condition]. The condition has
// =, <>, !=, <, >, <=, >=, LIKE, IS [NOT] NULL, NOT, AND, OR and parentheses; literals 'x',
// "x", numbers, TRUE, FALSE, NULL; keywords and property names in any case. Nesting deeper
// than maxNesting is not a query of the subset.
class WqlQuery {
public:
    struct Node;

    // Levels of parentheses and NOT, counted together, that a condition may nest.
    static constexpr int maxNesting = 256;

    // Nullopt when the text is not a query of that subset ("Invalid query").
    static std::optional<WqlQuery> parse(const QString& text);
    // The class-plus-condition form of InstancesOf: "Class [WHERE condition]".
    static std::optional<WqlQuery> parseClassAndCondition(const QString& text);

    const QString& className() const { return m_className; }
    bool selectsAll() const { return m_selectAll; }
    const QStringList& selected() const { return m_selected; }
    bool hasCondition() const { return m_where != nullptr; }
    bool matches(const Instance& instance) const;
    // The instances of the class that match, in the class's order. A condition that asks for
    // a property to name one object (Prop = "Class.Key=...", alone or in an AND) looks only at
    // the instances the class's path index offers.
    std::vector<InstancePtr> select(const WmiClass& wmiClass) const;

private:
    QString m_className;
    bool m_selectAll = true;
    QStringList m_selected;
    std::shared_ptr<const Node> m_where;
    friend class WqlParser;
};

} // namespace simnet
