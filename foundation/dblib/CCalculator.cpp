/*
 * Parses a formula with Boost.Spirit X3 and computes it in the same pass: the semantic actions
 * combine stringnumber values as soon as their operands are matched. Each call of eval makes a new
 * EvalState, which carries the nesting count and the failure flags through the parse and points to
 * the variable table. That table belongs to the calculator and outlives the call, so a later
 * formula sees what an earlier "set" stored. At the end eval chooses between value and error
 * message from the parse result, the text left over and the flags.
 */
#include "dblib/CCalculator.h"

#include "dblib/stringnumber.h"

#include <boost/spirit/home/x3.hpp>
#include <charconv>
#include <map>

// The grammar, from the start rule down (blanks skipped between elements, binary
// operators left-associative):
//   statement   = "set" assignment | expression
//   assignment  = identifier '=' expression
//   expression  = conjunction { '|' conjunction }
//   conjunction = equality { '&' equality }
//   equality    = relation { ("==" | "!=") relation }
//   relation    = sum { (">=" | '>' | '<' | "<=") sum }
//   sum         = product { ('+' | '-') product }
//   product     = factor { ('*' | '/') factor }
//   factor      = string | number | variable | '(' expression ')' | '-' factor | '!' factor

class CCalculator::Engine {
public:
    std::map<std::string, stringnumber> variables;
};

namespace {

namespace x3 = boost::spirit::x3;

struct EvalState {
    std::map<std::string, stringnumber>* variables;
    bool divisionByZero = false;
    int depth = 0;         // nested parentheses and prefix operators being parsed
    bool tooDeep = false;  // the limit was passed: the parse fails
};

struct state_tag;

// The context holds a pointer to eval's local state, so parsers and actions change one and the
// same object.
template <typename Context> EvalState& state(const Context& ctx) {
    return *x3::get<state_tag>(ctx);
}

// The grammar recurses for every parenthesis and prefix operator: a formula nested beyond this
// is refused before the recursion can exhaust the stack.
constexpr int kMaxDepth = CCalculator::MaxNesting;

// A parser that counts one level of nesting around its subject and fails past the limit.
template <typename Subject> struct nesting_parser : x3::unary_parser<Subject, nesting_parser<Subject>> {
    using base_type = x3::unary_parser<Subject, nesting_parser<Subject>>;
    static bool const is_pass_through_unary = true;
    constexpr explicit nesting_parser(const Subject& subject) : base_type(subject) {}

    template <typename Iterator, typename Context, typename RContext, typename Attribute>
    bool parse(Iterator& first, const Iterator& last, const Context& ctx, RContext& rctx, Attribute& attr) const {
        EvalState& st = state(ctx);
        // Once the limit was passed, the other nested alternatives fail at once too, so
        // backtracking cannot start a new descent.
        if (st.tooDeep)
            return false;
        // Tested before the subject is tried. At depth 200 a literal or a known variable still
        // parses, because factor tries those first; one more parenthesis or prefix operator is
        // refused.
        if (st.depth >= kMaxDepth) {
            st.tooDeep = true;
            return false;
        }
        ++st.depth;
        const bool parsed = this->subject.parse(first, last, ctx, rctx, attr);
        // Lowered after success and failure alike, so that the count follows the depth and not the
        // number of parentheses: "(1)+(2)" reaches 1, not 2.
        --st.depth;
        return parsed;
    }
};

struct nesting_gen {
    template <typename Subject> constexpr nesting_parser<typename x3::extension::as_parser<Subject>::value_type>
    operator[](const Subject& subject) const {
        return nesting_parser<typename x3::extension::as_parser<Subject>::value_type>(x3::as_parser(subject));
    }
};
constexpr nesting_gen nested{};

enum class Op {
    Or,
    And,
    Equal,
    NotEqual,
    GreaterEqual,
    Greater,
    Less,
    LessEqual,
    Plus,
    Minus,
    Times,
    Divide
};

// The operators compute in long long and narrow to int here, so a result outside the range of int
// does not keep its value.
stringnumber integer(long long v) {
    return stringnumber(static_cast<int>(v));
}

// The kinds of the operands choose the arithmetic. For comparisons and '+' a string on either side
// makes both count as text; otherwise a real on either side makes both real. The remaining
// operators have no text form and take a string by its numeric value.
stringnumber apply(Op op, const stringnumber& l, const stringnumber& r, EvalState& st) {
    const bool anyString = l.kind() == stringnumber::String || r.kind() == stringnumber::String;
    const bool anyReal = l.kind() == stringnumber::Real || r.kind() == stringnumber::Real;
    const long long li = l.intValue(), ri = r.intValue();
    const double lr = l.realValue(), rr = r.realValue();

    // The same test serves texts and numbers: for texts it receives the result of compare and 0.
    // Two strings are therefore ordered character by character, and "10" < "9" gives 1.
    auto compare = [&](auto test) {
        if (anyString)
            return integer(test(l.text().compare(r.text()), 0) ? 1 : 0);
        if (anyReal)
            return integer(test(lr, rr) ? 1 : 0);
        return integer(test(li, ri) ? 1 : 0);
    };

    switch (op) {
    // Both operands are already computed when this runs, so there is no short circuit: 1 | 1/0
    // still ends as a division by zero.
    case Op::Or:
        return integer(li != 0 || ri != 0 ? 1 : 0);
    case Op::And:
        return integer(li != 0 && ri != 0 ? 1 : 0);
    case Op::Equal:
        return compare([](auto a, auto b) { return a == b; });
    case Op::NotEqual:
        return compare([](auto a, auto b) { return a != b; });
    case Op::GreaterEqual:
        return compare([](auto a, auto b) { return a >= b; });
    case Op::Greater:
        return compare([](auto a, auto b) { return a > b; });
    case Op::Less:
        return compare([](auto a, auto b) { return a < b; });
    case Op::LessEqual:
        return compare([](auto a, auto b) { return a <= b; });
    case Op::Plus:
        if (anyString)
            return stringnumber(l.text() + r.text());
        return anyReal ? stringnumber(lr + rr) : integer(li + ri);
    case Op::Minus:
        return anyReal ? stringnumber(lr - rr) : integer(li - ri);
    case Op::Times:
        return anyReal ? stringnumber(lr * rr) : integer(li * ri);
    case Op::Divide:
        // The flag is set instead of failing the parse, which would backtrack and report leftover
        // text. The 0 lets parsing go on to the end, where eval refuses the result.
        if (anyReal ? rr == 0 : ri == 0) {
            st.divisionByZero = true;
            return stringnumber(0);
        }
        return anyReal ? stringnumber(lr / rr) : integer(li / ri);
    }
    return stringnumber(0);
}

// The rule's own value is the left operand and receives the result, which makes a chain
// left-associative: 10-4-3 is (10-4)-3, so 3.
template <Op op> struct binary {
    template <typename Context> void operator()(Context& ctx) const {
        x3::_val(ctx) = apply(op, x3::_val(ctx), x3::_attr(ctx), state(ctx));
    }
};

// X3 does not pass attributes on by itself in a rule whose definition has semantic actions, so the
// first operand must be stored explicitly.
const auto copy = [](auto& ctx) { x3::_val(ctx) = x3::_attr(ctx); };

const auto makeString = [](auto& ctx) {
    // The text between the quotes: \" a quote, \\ a backslash, \n a line feed; a backslash
    // before any other character stays with it.
    std::string out;
    const auto& raw = x3::_attr(ctx);
    for (auto it = raw.begin(); it != raw.end(); ++it) {
        // This action runs before the closing quote is checked, so the raw text of an unterminated
        // literal can end in a lone backslash; the test keeps the iterator from passing the end.
        if (*it == '\\' && std::next(it) != raw.end()) {
            const char next = *++it;
            if (next == '"' || next == '\\')
                out += next;
            else if (next == 'n')
                out += '\n';
            else {
                out += '\\';
                out += next;
            }
        } else {
            out += *it;
        }
    }
    x3::_val(ctx) = stringnumber(std::move(out));
};

const auto makeNumber = [](auto& ctx) {
    const auto& raw = x3::_attr(ctx);
    const char* first = &*raw.begin();
    const char* const last = first + std::distance(raw.begin(), raw.end());
    // std::from_chars accepts a leading '-' but not a '+'.
    if (*first == '+')
        ++first;
    double value = 0;
    const auto res = std::from_chars(first, last, value);
    // A number beyond the range of double, such as 1e999, makes the literal fail to match instead
    // of giving infinity.
    if (res.ec != std::errc() || res.ptr != last)
        x3::_pass(ctx) = false;
    else
        x3::_val(ctx) = stringnumber(value);
};

const auto getVariable = [](auto& ctx) {
    auto& vars = *state(ctx).variables;
    const auto it = vars.find(x3::_attr(ctx));
    // An unknown name is a parse failure, so the error text starts where matching stopped: with no
    // foo defined, "1 + foo" reports "+ foo".
    if (it == vars.end())
        x3::_pass(ctx) = false;
    else
        x3::_val(ctx) = it->second;
};

// Runs before the expression is parsed, so that "set x = x + 1" finds x: on first use it counts as
// 0 and the result is 1. A variable that exists keeps its value until assign replaces it.
const auto declareVariable = [](auto& ctx) {
    // A new identifier enters the table as the integer 0.
    state(ctx).variables->try_emplace(x3::_attr(ctx), 0);
};

const auto assign = [](auto& ctx) {
    auto& attr = x3::_attr(ctx);
    const stringnumber& value = boost::fusion::at_c<1>(attr);
    (*state(ctx).variables)[boost::fusion::at_c<0>(attr)] = value;
    // The assignment has a value of its own, so eval answers "set x = 5" with the text of 5.
    x3::_val(ctx) = value;
};

// Anything but a real is negated as an integer, strings included; widening first lets the smallest
// int be negated without overflow.
const auto negate = [](auto& ctx) {
    const stringnumber& v = x3::_attr(ctx);
    x3::_val(ctx) = v.kind() == stringnumber::Real ? stringnumber(-v.realValue())
                                                   : integer(-static_cast<long long>(v.intValue()));
};

const auto invert = [](auto& ctx) { x3::_val(ctx) = integer(x3::_attr(ctx).intValue() == 0 ? 1 : 0); };

const auto blank = x3::char_(" \t\n\r\v\f");
const auto digit = x3::char_('0', '9');
const auto letter = x3::char_('a', 'z') | x3::char_('A', 'Z');

const x3::rule<class identifier_r, std::string> identifier = "identifier";
const x3::rule<class string_r, stringnumber> stringLiteral = "string";
const x3::rule<class number_r, stringnumber> number = "number";
const x3::rule<class variable_r, stringnumber> variable = "variable";
const x3::rule<class factor_r, stringnumber> factor = "factor";
const x3::rule<class product_r, stringnumber> product = "product";
const x3::rule<class sum_r, stringnumber> sum = "sum";
const x3::rule<class relation_r, stringnumber> relation = "relation";
const x3::rule<class equality_r, stringnumber> equality = "equality";
const x3::rule<class conjunction_r, stringnumber> conjunction = "conjunction";
const x3::rule<class expression_r, stringnumber> expression = "expression";
const x3::rule<class assignment_r, stringnumber> assignment = "assignment";
const x3::rule<class statement_r, stringnumber> statement = "statement";

// Without lexeme the blank skipper would run between the characters and read "a b" as the name ab.
const auto identifier_def = x3::lexeme[letter >> *(letter | digit | x3::char_('_'))];
const auto stringLiteral_def =
    x3::lexeme['"' >> x3::raw[*((x3::lit('\\') >> x3::char_) | ~x3::char_('"'))][makeString] >> '"'];
// The sign belongs to the literal when it touches the digits. "- 2", with a blank, is no number
// here and goes through the prefix operator of factor, which costs a nesting level.
const auto number_def = x3::raw[x3::lexeme[-x3::char_("+-") >> ((+digit >> -(x3::char_('.') >> *digit)) |
                                                                (x3::char_('.') >> +digit)) >>
                                           -(x3::char_("eE") >> -x3::char_("+-") >> +digit)]][makeNumber];
const auto variable_def = identifier[getVariable];
const auto factor_def = stringLiteral[copy] | number[copy] | variable[copy] |
                        nested[('(' >> expression >> ')')[copy]] | nested[('-' >> factor)[negate]] |
                        nested[('!' >> factor)[invert]];
const auto product_def = factor[copy] >>
                         *(('*' >> factor)[binary<Op::Times>()] | ('/' >> factor)[binary<Op::Divide>()]);
const auto sum_def = product[copy] >>
                     *(('+' >> product)[binary<Op::Plus>()] | ('-' >> product)[binary<Op::Minus>()]);
// '<' may stand before "<=": on "a <= b" it matches, no sum can start with '=', the sequence gives
// its input back and "<=" is tried.
const auto relation_def = sum[copy] >>
                          *((">=" >> sum)[binary<Op::GreaterEqual>()] | ('>' >> sum)[binary<Op::Greater>()] |
                            ('<' >> sum)[binary<Op::Less>()] | ("<=" >> sum)[binary<Op::LessEqual>()]);
const auto equality_def = relation[copy] >> *(("==" >> relation)[binary<Op::Equal>()] |
                                              ("!=" >> relation)[binary<Op::NotEqual>()]);
const auto conjunction_def = equality[copy] >> *('&' >> equality)[binary<Op::And>()];
const auto expression_def = conjunction[copy] >> *('|' >> conjunction)[binary<Op::Or>()];
const auto assignment_def = (identifier[declareVariable] >> '=' >> expression)[assign];
// The look-ahead keeps a name such as "settle" from being read as the keyword. If the assignment
// does not match, the text is tried again from its start as an expression.
const auto statement_def =
    (x3::lexeme[x3::lit("set") >> !(letter | digit | x3::char_('_'))] >> assignment)[copy] | expression[copy];

// Ties each rule to its _def, which lets factor refer to expression before that is defined. A new
// rule must be listed here as well.
BOOST_SPIRIT_DEFINE(identifier, stringLiteral, number, variable, factor, product, sum, relation, equality,
                    conjunction, expression, assignment, statement)

} // namespace

CCalculator::CCalculator() : m_engine(std::make_unique<Engine>()) {}

CCalculator::~CCalculator() = default;

std::string CCalculator::eval(const std::string& text) {
    EvalState st{&m_engine->variables};
    stringnumber result;
    auto first = text.begin();
    const auto last = text.end();
    // phrase_parse also skips blanks after the statement, so trailing blanks do not count as
    // leftover text.
    const bool parsed = x3::phrase_parse(first, last, x3::with<state_tag>(&st)[statement], blank, result);
    // A successful parse may have matched just the beginning of the text, hence the test for the
    // end.
    if (parsed && first == last && !st.divisionByZero) {
        m_evalOK = true;
        return result.text();
    }
    m_evalOK = false;
    // Asked first because a refused nesting leaves unparsed text too. An empty formula fails with
    // an empty message, so isEvalOK is what tells failure from success.
    if (st.tooDeep)
        m_errorMessage = "Formula troppo annidata: oltre " + std::to_string(MaxNesting) + " livelli";
    else
        m_errorMessage = parsed && first == last ? std::string("Divisione per zero") : std::string(first, last);
    return {};
}
