#pragma once

#include "platform/simnet/ObjectPath.h"
#include "platform/simnet/WqlQuery.h"

#include <QRegularExpression>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace simnet {

// One node of a WHERE condition. A run of AND (or OR) is one node with all its operands, so
// only parentheses and NOT deepen the tree, and those the parser bounds.
struct WqlQuery::Node {
    enum class Kind { And, Or, Not, Compare, IsNull, Like };
    enum class Op { Eq, Ne, Lt, Gt, Le, Ge };

    Kind kind = Kind::Compare;
    Op op = Op::Eq;
    std::vector<std::shared_ptr<const Node>> operands; // AND, OR: two or more; NOT: one
    QString property;
    QVariant literal;                    // invalid: NULL
    std::optional<ObjectPath> reference; // the literal read as an object path
    QRegularExpression pattern;          // LIKE
    bool negate = false;                 // IS NOT NULL, NOT LIKE
};

} // namespace simnet
