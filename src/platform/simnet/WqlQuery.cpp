/*
 * Evaluates a parsed WHERE tree against instances and picks the matches from a class. matches
 * walks the tree recursively. select first looks for a term that every match must meet and that
 * names one object by path. When there is one, select takes its candidates from the class's path
 * index and still runs the full condition on each; otherwise it tests every instance. Either way
 * the results keep the class's order.
 */
#include "platform/simnet/WqlQuery.h"

#include "platform/simnet/Values.h"
#include "platform/simnet/WqlNode.h"

namespace simnet {

namespace {

bool evaluate(const WqlQuery::Node& n, const Instance& inst) {
    using Kind = WqlQuery::Node::Kind;
    using Op = WqlQuery::Node::Op;
    switch (n.kind) {
    // AND stops at the first false operand, and OR at the first true one.
    case Kind::And:
        for (const auto& o : n.operands) {
            if (!evaluate(*o, inst)) return false;
        }
        return true;
    case Kind::Or:
        for (const auto& o : n.operands) {
            if (evaluate(*o, inst)) return true;
        }
        return false;
    case Kind::Not:
        return !evaluate(*n.operands.front(), inst);
    case Kind::IsNull: {
        const QVariant* v = inst.find(n.property);
        // An absent property makes IS NULL and IS NOT NULL false alike. Only an enclosing NOT
        // turns that into true.
        if (!v) return false;
        // An invalid QVariant is null. IS NULL (negate false) holds for null, and IS NOT NULL
        // holds for any value.
        return v->isValid() == n.negate;
    }
    case Kind::Like: {
        const QVariant* v = inst.find(n.property);
        // Null and array values match no pattern, with LIKE and NOT LIKE alike.
        if (!v || !v->isValid() || v->typeId() == QMetaType::QVariantList) return false;
        return n.pattern.match(v->toString()).hasMatch() != n.negate;
    }
    case Kind::Compare:
        break;
    }
    const QVariant* v = inst.find(n.property);
    // An absent property fails every comparison, <> included.
    if (!v) return false;
    if (!n.literal.isValid()) {
        // "= NULL" and "<> NULL" read as IS NULL and IS NOT NULL.
        if (n.op == Op::Eq) return !v->isValid();
        if (n.op == Op::Ne) return v->isValid();
        return false;
    }
    // When both sides parse as object paths, = and <> compare with sameObject instead of as texts.
    // If the stored string is no object path, the plain comparison below decides.
    if (n.reference && v->typeId() == QMetaType::QString && (n.op == Op::Eq || n.op == Op::Ne)) {
        const auto path = ObjectPath::parse(v->toString());
        if (path && !path->isClass()) return path->sameObject(*n.reference) == (n.op == Op::Eq);
    }
    const auto c = Values::compare(*v, n.literal);
    // Values that cannot be compared satisfy no operator, <> included.
    if (!c) return false;
    switch (n.op) {
    case Op::Eq:
        return *c == 0;
    case Op::Ne:
        return *c != 0;
    case Op::Lt:
        return *c < 0;
    case Op::Gt:
        return *c > 0;
    case Op::Le:
        return *c <= 0;
    case Op::Ge:
        return *c >= 0;
    }
    return false;
}

// A term of the condition that every match must meet: Prop = a path of one object.
const WqlQuery::Node* pathTerm(const WqlQuery::Node* where) {
    using Kind = WqlQuery::Node::Kind;
    const auto isPathTerm = [](const WqlQuery::Node& n) {
        return n.kind == Kind::Compare && n.op == WqlQuery::Node::Op::Eq && n.reference &&
               n.reference->matchKey();
    };
    // Only the whole condition, or a direct operand of a top-level AND, qualifies. A term under OR
    // or NOT need not hold for every match.
    if (!where) return nullptr;
    if (isPathTerm(*where)) return where;
    if (where->kind == Kind::And) {
        for (const auto& o : where->operands) {
            if (isPathTerm(*o)) return o.get();
        }
    }
    return nullptr;
}

} // namespace

bool WqlQuery::matches(const Instance& instance) const {
    return !m_where || evaluate(*m_where, instance);
}

std::vector<InstancePtr> WqlQuery::select(const WmiClass& wmiClass) const {
    std::vector<InstancePtr> found;
    const std::vector<InstancePtr>& all = wmiClass.instances();
    if (const Node* term = pathTerm(m_where.get())) {
        // The candidates come in file order, and each is still tested against the whole condition,
        // because the index only narrows the search by key.
        for (int i : wmiClass.pathCandidates(term->property, *term->reference->matchKey())) {
            if (matches(*all[size_t(i)])) found.push_back(all[size_t(i)]);
        }
        return found;
    }
    for (const InstancePtr& inst : all) {
        if (matches(*inst)) found.push_back(inst);
    }
    return found;
}

} // namespace simnet
