/*
 * Evaluates a formula by writing the variables' values into its text and passing that text to the
 * calculator. Eval sets m_status to 1, Parse lowers it to -1 when it meets an unknown name, and
 * Eval turns calculator, conversion and rounding failures into -2. Parse also records unknown
 * names in m_variables, where EvalWithPrompt finds what to ask for before it evaluates a second
 * time.
 */
#include "dblib/CFormulaContext.h"

#include "dblib/DecimalException.h"
#include "dblib/FormulaVariablePrompt.h"
#include "platform/LocaleService.h"

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Characters that end a name or a number; they stay in the text.
bool isSeparator(QChar c) {
    static const QString separators = QStringLiteral("()\t\r\n +-*/<>=!&|\"");
    return separators.contains(c);
}

enum class Exponent { None, SignFollows, Complete };

// Whether a token is a number with an exponent: "1.5e3", or "1.5e" when the exponent's
// sign (a separator) and digits follow.
Exponent exponentForm(QStringView t) {
    qsizetype i = 0;
    int digits = 0;
    for (; i < t.size() && isDigit(t[i]); ++i)
        ++digits;
    if (i < t.size() && t[i] == u'.')
        for (++i; i < t.size() && isDigit(t[i]); ++i)
            ++digits;
    // At least one digit must precede the e, so a name like "e3" gives None, while ".5e3" is
    // Complete. Plain numbers such as "12" also give None and are left to IsNumeric.
    if (digits == 0 || i >= t.size() || (t[i] != u'e' && t[i] != u'E'))
        return Exponent::None;
    if (++i == t.size())
        return Exponent::SignFollows;
    for (; i < t.size(); ++i)
        if (!isDigit(t[i]))
            return Exponent::None;
    return Exponent::Complete;
}

} // namespace

CFormulaContext::CFormulaContext() = default;

QString CFormulaContext::GetErrorMessage() const {
    // This text comes first because it is set in cases where the calculator itself may have
    // reported success.
    if (!m_resultError.isEmpty())
        return m_resultError;
    return QString::fromStdString(m_calculator.getErrorMessage());
}

void CFormulaContext::AddVariable(const QString& name, const Decimal& value) {
    CVariable& v = m_variables[name];
    v.m_hasValue = true;
    v.m_name = name;
    v.m_value = value;
}

void CFormulaContext::AddVariable(const QMap<QString, Decimal>& values) {
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        AddVariable(it.key(), it.value());
}

void CFormulaContext::GetUndefinedVariable(QMap<QString, Decimal>& out) const {
    for (auto it = m_variables.cbegin(); it != m_variables.cend(); ++it)
        out.insert(it.key(), it->m_value);
}

bool CFormulaContext::IsNumeric(const QString& text) {
    for (const QChar c : text)
        if (!isDigit(c) && c != u'.')
            return false;
    return true;
}

QString CFormulaContext::Parse() {
    const QString& f = m_formula;
    const qsizetype n = f.size();
    QString out;
    out.reserve(n + 16);
    qsizetype i = 0;
    while (i < n) {
        // The quote is also a separator, so this test must come first or the words inside a
        // literal would be looked up as variables.
        if (f[i] == u'"') {
            // A string literal goes through as written.
            qsizetype j = i + 1;
            for (; j < n && f[j] != u'"'; ++j)
                if (f[j] == u'\\' && j + 1 < n)
                    ++j;
            // An unclosed literal leaves j at n, and the limit keeps it from passing the end.
            j = std::min(j + 1, n);
            out += QStringView(f).mid(i, j - i);
            i = j;
            continue;
        }
        if (isSeparator(f[i])) {
            out += f[i++];
            continue;
        }
        qsizetype j = i;
        while (j < n && !isSeparator(f[j]))
            ++j;
        Exponent form = exponentForm(QStringView(f).mid(i, j - i));
        // In "1.5e-3" the token first stops at the minus as "1.5e", then takes in the sign and the
        // digits. In "2e+x" no digit follows the sign, so "2e" is treated as a name.
        if (form == Exponent::SignFollows && j + 1 < n && (f[j] == u'+' || f[j] == u'-') &&
            isDigit(f[j + 1])) {
            for (j += 2; j < n && isDigit(f[j]); ++j) {
            }
            form = Exponent::Complete;
        }
        const QString token = f.mid(i, j - i);
        i = j;
        if (form == Exponent::Complete || IsNumeric(token)) {
            out += token;
            continue;
        }
        auto it = m_variables.find(token);
        if (it == m_variables.end()) {
            // Parsing goes on after a missing name, so one pass collects all of them. The 1 is a
            // provisional value, and m_hasValue false marks the entry as unanswered.
            m_status = -1;
            CVariable v;
            v.m_hasValue = false;
            v.m_name = token;
            v.m_value = Decimal(1);
            v.m_value.Round3(m_precision);
            it = m_variables.insert(token, v);
        }
        out += it->m_value.ToString2(LOCALE_INVARIANT, false);
    }
    return out;
}

Decimal CFormulaContext::Eval() {
    Decimal result(0);
    m_status = 1;
    m_resultError.clear();
    const QString text = Parse();
    // With a name missing the calculator is not run, and result keeps its 0.
    if (m_status == 1) {
        const std::string value = m_calculator.eval(text.toStdString());
        if (!m_calculator.isEvalOK()) {
            m_status = -2;
        } else if (!result.FromString(QString::fromStdString(value), LOCALE_INVARIANT)) {
            // Not a number (a string, an infinite or undefined real) or out of range.
            m_status = -2;
            m_resultError = QStringLiteral("Il risultato della formula non è un numero valido: %1")
                                .arg(QString::fromStdString(value));
        }
    }
    try {
        // Rounding also runs after a failure, so that the 0 returned carries the requested
        // precision. If rounding itself throws, the result is replaced by 0 and rounded again.
        result.Round3(m_precision);
    } catch (const DecimalException& e) {
        m_status = -2;
        m_resultError = e.GetErrorMessage();
        result = Decimal(0);
        result.Round3(m_precision);
    }
    return result;
}

Decimal CFormulaContext::EvalWithPrompt() {
    const Decimal result = Eval();
    if (m_status != -1)
        return result;
    QMap<QString, Decimal> missing;
    for (auto it = m_variables.cbegin(); it != m_variables.cend(); ++it)
        if (!it->m_hasValue)
            missing.insert(it.key(), it->m_value);
    if (!FormulaVariablePrompt::Ask(m_formula, missing))
        return result;
    // AddVariable sets m_hasValue, so names answered here are not asked for again.
    AddVariable(missing);
    return Eval();
}
