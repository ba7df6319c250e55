#pragma once
// A formula over named Decimal variables. Eval replaces each variable name by its value,
// lets the calculator evaluate the text and returns the result rounded (Round3) to the
// precision. A name without a value sets the status -1: the caller asks the user for the
// names GetUndefinedVariable gives, hands the answers to AddVariable and evaluates again
// (EvalWithPrompt runs this dialogue through FormulaVariablePrompt).
#include "dblib/CCalculator.h"
#include "dblib/Decimal.h"
#include <QHash>
#include <QMap>
#include <QString>

class CFormulaContext {
public:
    class CVariable {
    public:
        bool m_hasValue = false;
        QString m_name;
        Decimal m_value;
    };

    CFormulaContext();

    void SetFormula(const QString& formula) { m_formula = formula; }
    void SetPrecision(int precision) { m_precision = precision; }
    // 1 evaluated, -1 a variable without value, -2 the expression did not evaluate to a number.
    int GetStatus() const { return m_status; }
    QString GetErrorMessage() const;

    // Sets the variable (case-sensitive name), replacing one of the same name.
    void AddVariable(const QString& name, const Decimal& value);
    void AddVariable(const QMap<QString, Decimal>& values);
    // Every variable of the context with its current value; those found without a value hold 1.
    void GetUndefinedVariable(QMap<QString, Decimal>& out) const;

    // The value of the formula; 0 (with `precision` decimals) after a missing variable or a failure.
    Decimal Eval();
    // Eval; when variables lack a value, asks the user for them and evaluates again.
    // After a cancelled prompt the result is 0 with status -1.
    Decimal EvalWithPrompt();

protected:
    // The formula with each variable name replaced by its value in invariant text.
    QString Parse();
    // Only digits and '.' (an empty text counts as numeric).
    static bool IsNumeric(const QString& text);

private:
    QString m_formula;
    CCalculator m_calculator;
    int m_status = 1;
    int m_precision = 2;
    QHash<QString, CVariable> m_variables;
    QString m_resultError; // why a result the calculator gave is no number we can hold
};
