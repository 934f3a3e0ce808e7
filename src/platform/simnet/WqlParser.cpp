// The WQL subset the consoles use, read into a WqlQuery.
#include "platform/simnet/WqlNode.h"

#include <QList>

#include <climits>

namespace simnet {

namespace {

// For a Number or String token, value holds the literal the parser uses. For a String, text holds
// the unescaped contents.
struct Token {
    enum class Type { Word, String, Number, Op, Comma, Star, LParen, RParen, End };
    Type type = Type::End;
    QString text;
    QVariant value;
};

// Splits the text; false when a character or an unclosed string cannot be read.
bool tokenize(const QString& t, QList<Token>& out) {
    qsizetype i = 0;
    while (i < t.size()) {
        const QChar c = t.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            const qsizetype s = i;
            while (i < t.size() && (t.at(i).isLetterOrNumber() || t.at(i) == QLatin1Char('_')))
                ++i;
            out.append({Token::Type::Word, t.mid(s, i - s), {}});
        } else if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('+')) &&
                                   i + 1 < t.size() && t.at(i + 1).isDigit())) {
            const qsizetype s = i++;
            while (i < t.size() && (t.at(i).isDigit() || t.at(i) == QLatin1Char('.')))
                ++i;
            const QString num = t.mid(s, i - s);
            bool ok = false;
            const qlonglong n = num.toLongLong(&ok);
            QVariant v;
            if (ok)
                v = n >= INT_MIN && n <= INT_MAX ? QVariant(int(n)) : QVariant(n);
            else
                v = num.toDouble(&ok);
            if (!ok) return false;
            out.append({Token::Type::Number, num, v});
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString s;
            ++i;
            bool closed = false;
            while (i < t.size()) {
                const QChar d = t.at(i++);
                // A backslash takes the next character literally, so 'it\'s' yields it's. A string
                // must end with the same quote it opened with.
                if (d == QLatin1Char('\\') && i < t.size()) {
                    s += t.at(i++);
                } else if (d == c) {
                    closed = true;
                    break;
                } else {
                    s += d;
                }
            }
            if (!closed) return false;
            out.append({Token::Type::String, s, s});
        } else if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=') ||
                   c == QLatin1Char('!')) {
            QString op(c);
            ++i;
            // The second character is taken only to form <=, >=, ==, !=, or <>. setOp later
            // refuses ==.
            if (i < t.size() && (t.at(i) == QLatin1Char('=') ||
                                 (c == QLatin1Char('<') && t.at(i) == QLatin1Char('>')))) {
                op += t.at(i++);
            }
            // A lone ! is no operator, so the text is unreadable.
            if (op == QLatin1String("!")) return false;
            out.append({Token::Type::Op, op, {}});
        } else if (c == QLatin1Char(',')) {
            out.append({Token::Type::Comma, c, {}});
            ++i;
        } else if (c == QLatin1Char('*')) {
            out.append({Token::Type::Star, c, {}});
            ++i;
        } else if (c == QLatin1Char('(')) {
            out.append({Token::Type::LParen, c, {}});
            ++i;
        } else if (c == QLatin1Char(')')) {
            out.append({Token::Type::RParen, c, {}});
            ++i;
        } else {
            return false;
        }
    }
    out.append({Token::Type::End, {}, {}});
    return true;
}

// Turns a LIKE pattern into an anchored regular expression. % becomes .*, _ becomes a single dot,
// and [...] becomes a character class. For example, "a_%" gives ^a..*$.
QRegularExpression likePattern(const QString& like) {
    QString re = QStringLiteral("^");
    for (qsizetype i = 0; i < like.size(); ++i) {
        const QChar c = like.at(i);
        if (c == QLatin1Char('%')) {
            re += QLatin1String(".*");
        } else if (c == QLatin1Char('_')) {
            re += QLatin1Char('.');
        } else if (c == QLatin1Char('[')) {
            // A [ with no closing ] anywhere after it is matched as a plain character.
            const qsizetype close = like.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0) {
                re += QRegularExpression::escape(QString(c));
            } else {
                QString set = like.mid(i + 1, close - i - 1);
                // A leading ^ stays a negated class. The rest of the set is escaped so its
                // characters stay literal.
                if (set.startsWith(QLatin1Char('^')))
                    set = QLatin1Char('^') + QRegularExpression::escape(set.mid(1));
                else
                    set = QRegularExpression::escape(set);
                // escape also escapes '-', so the escape is removed here to let [a-z] work as a
                // range.
                set.replace(QLatin1String("\\-"), QLatin1String("-"));
                re += QLatin1Char('[') + set + QLatin1Char(']');
                i = close;
            }
        } else {
            re += QRegularExpression::escape(QString(c));
        }
    }
    re += QLatin1Char('$');
    // Matching ignores case, and a dot also matches line breaks, so % spans multi-line values.
    return QRegularExpression(re, QRegularExpression::CaseInsensitiveOption |
                                      QRegularExpression::DotMatchesEverythingOption);
}

} // namespace

// A recursive-descent parser over the token list. OR binds loosest, then AND, then NOT and
// parentheses, then a single comparison.
class WqlParser {
public:
    using NodePtr = std::shared_ptr<const WqlQuery::Node>;
    using Node = WqlQuery::Node;

    explicit WqlParser(QList<Token> tokens) : m_tokens(std::move(tokens)) {}

    // Without withSelect the text starts at the class name, as in the InstancesOf form.
    std::optional<WqlQuery> query(bool withSelect) {
        WqlQuery q;
        if (withSelect) {
            if (!keyword("SELECT")) return std::nullopt;
            // * keeps m_selectAll true. Otherwise the query needs one or more property words
            // separated by commas.
            if (peek().type == Token::Type::Star) {
                next();
            } else {
                q.m_selectAll = false;
                do {
                    if (peek().type != Token::Type::Word) return std::nullopt;
                    q.m_selected.append(next().text);
                } while (take(Token::Type::Comma));
            }
            if (!keyword("FROM")) return std::nullopt;
        }
        // The class name must be a word and may not be WHERE, so "SELECT * FROM WHERE" is refused.
        if (peek().type != Token::Type::Word || isKeyword(peek(), "WHERE")) return std::nullopt;
        q.m_className = next().text;
        if (keyword("WHERE")) {
            q.m_where = orExpr();
            if (!q.m_where) return std::nullopt;
        }
        // Any token left over after the class or the condition makes the whole query invalid.
        if (peek().type != Token::Type::End) return std::nullopt;
        return q;
    }

private:
    const Token& peek() const { return m_tokens[m_pos]; }
    // next never moves past the closing End token, so peek stays within the list at the end of the
    // input.
    const Token& next() { return m_tokens[m_pos < m_tokens.size() - 1 ? m_pos++ : m_pos]; }
    bool take(Token::Type t) {
        if (peek().type != t) return false;
        next();
        return true;
    }
    static bool isKeyword(const Token& t, const char* word) {
        return t.type == Token::Type::Word &&
               t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool keyword(const char* word) {
        if (!isKeyword(peek(), word)) return false;
        next();
        return true;
    }

    // AND and OR runs: one node holding every operand.
    NodePtr run(Node::Kind kind, const char* word, NodePtr (WqlParser::*operand)()) {
        // A single operand with no keyword after it is returned as it is, without a one-operand
        // AND or OR node around it.
        NodePtr first = (this->*operand)();
        if (!first || !isKeyword(peek(), word)) return first;
        auto n = std::make_shared<Node>();
        n->kind = kind;
        n->operands.push_back(std::move(first));
        while (keyword(word)) {
            NodePtr more = (this->*operand)();
            // A keyword with no valid operand after it, as in "A = 1 AND", fails the whole run.
            if (!more) return nullptr;
            n->operands.push_back(std::move(more));
        }
        return n;
    }
    NodePtr orExpr() { return run(Node::Kind::Or, "OR", &WqlParser::andExpr); }
    NodePtr andExpr() { return run(Node::Kind::And, "AND", &WqlParser::notExpr); }

    NodePtr notExpr() {
        const bool isNot = isKeyword(peek(), "NOT");
        if (!isNot && peek().type != Token::Type::LParen) return comparison();
        // Each NOT and "(" is a level of recursion: past the bound the query is refused
        // rather than the stack overflowing.
        if (m_depth >= WqlQuery::maxNesting) return nullptr;
        // Consumes the NOT or the "(" that started this level.
        next();
        ++m_depth;
        NodePtr inner;
        if (isNot) {
            inner = notExpr();
            if (inner) {
                auto n = std::make_shared<Node>();
                n->kind = Node::Kind::Not;
                n->operands.push_back(std::move(inner));
                inner = std::move(n);
            }
        } else {
            inner = orExpr();
            // A parenthesised condition without its closing ")" is refused.
            if (inner && !take(Token::Type::RParen)) inner = nullptr;
        }
        --m_depth;
        return inner;
    }

    // A literal operand: string, number, TRUE, FALSE or NULL.
    bool literal(QVariant& out) {
        const Token& t = peek();
        if (t.type == Token::Type::String || t.type == Token::Type::Number) {
            out = next().value;
            return true;
        }
        if (isKeyword(t, "TRUE") || isKeyword(t, "FALSE")) {
            out = isKeyword(next(), "TRUE");
            return true;
        }
        if (isKeyword(t, "NULL")) {
            next();
            out = QVariant();
            return true;
        }
        return false;
    }

    NodePtr comparison() {
        auto n = std::make_shared<Node>();
        QVariant lit;
        bool literalFirst = false;
        // A literal on the left, as in 5 < Prop, is allowed only with a comparison operator, and a
        // property must follow.
        if (literal(lit)) {
            literalFirst = true;
        } else if (peek().type == Token::Type::Word) {
            n->property = next().text;
        } else {
            return nullptr;
        }
        // IS must be followed by NULL or NOT NULL, and negate records the NOT.
        if (!literalFirst && keyword("IS")) {
            n->kind = Node::Kind::IsNull;
            n->negate = keyword("NOT");
            return keyword("NULL") ? n : nullptr;
        }
        // After a property, NOT can only begin NOT LIKE. A leading NOT has already been taken by
        // notExpr.
        if (!literalFirst && (isKeyword(peek(), "LIKE") || isKeyword(peek(), "NOT"))) {
            n->negate = keyword("NOT");
            // The LIKE pattern must be a string literal.
            if (!keyword("LIKE") || peek().type != Token::Type::String) return nullptr;
            n->kind = Node::Kind::Like;
            n->pattern = likePattern(next().text);
            return n;
        }
        if (peek().type != Token::Type::Op) return nullptr;
        const QString op = next().text;
        if (literalFirst) {
            if (peek().type != Token::Type::Word) return nullptr;
            n->property = next().text;
            n->literal = lit;
        } else if (!literal(n->literal)) {
            return nullptr;
        }
        n->kind = Node::Kind::Compare;
        // With the literal first, the operator is mirrored: 5 < Prop is stored as Prop > 5.
        if (!setOp(*n, op, literalFirst)) return nullptr;
        // A string literal that parses as an object path (not a class path) is kept as a
        // reference. evaluate and select use it to compare objects rather than texts.
        if (n->literal.typeId() == QMetaType::QString) {
            auto ref = ObjectPath::parse(n->literal.toString());
            if (ref && !ref->isClass()) n->reference = ref;
        }
        return n;
    }

    // = and <> are symmetric and need no mirroring. != is accepted as another spelling of <>.
    static bool setOp(Node& n, const QString& op, bool swapped) {
        using Op = Node::Op;
        if (op == QLatin1String("="))
            n.op = Op::Eq;
        else if (op == QLatin1String("<>") || op == QLatin1String("!="))
            n.op = Op::Ne;
        else if (op == QLatin1String("<"))
            n.op = swapped ? Op::Gt : Op::Lt;
        else if (op == QLatin1String(">"))
            n.op = swapped ? Op::Lt : Op::Gt;
        else if (op == QLatin1String("<="))
            n.op = swapped ? Op::Ge : Op::Le;
        else if (op == QLatin1String(">="))
            n.op = swapped ? Op::Le : Op::Ge;
        else
            return false;
        return true;
    }

    QList<Token> m_tokens;
    qsizetype m_pos = 0;
    int m_depth = 0; // NOT and "(" levels open
};

// Refuses the text when it cannot be tokenized or when it does not parse as a full SELECT query.
std::optional<WqlQuery> WqlQuery::parse(const QString& text) {
    QList<Token> tokens;
    if (!tokenize(text, tokens)) return std::nullopt;
    return WqlParser(std::move(tokens)).query(true);
}

// Like parse, but the text begins at the class name, with no SELECT list or FROM.
std::optional<WqlQuery> WqlQuery::parseClassAndCondition(const QString& text) {
    QList<Token> tokens;
    if (!tokenize(text, tokens)) return std::nullopt;
    return WqlParser(std::move(tokens)).query(false);
}

} // namespace simnet
