/*
 * Drives the formula evaluator from the replacement of variables to the formatted result. A test
 * adds variables, sets a formula and evaluates it, then reads the status: 1 for a result, -1 for a
 * missing variable or a cancelled prompt, -2 for a failed evaluation. A failure gives zero as its
 * value, so the status is what tells it from a real zero. Values and results pass through the
 * invariant locale, which keeps the decimal point the same on every machine.
 */
#include "dblib/CFormulaContext.h"
#include "dblib/FormulaVariablePrompt.h"
#include "platform/LocaleService.h"

#include <gtest/gtest.h>

namespace {

Decimal formulaValue(const char* text) {
    return Decimal(QString::fromLatin1(text), LOCALE_INVARIANT);
}
QString formulaText(const Decimal& d) {
    return d.ToString2(LOCALE_INVARIANT, false);
}

// Makes Parse callable, so a test can see the text after the variables are replaced and before it
// is evaluated.
class Formula : public CFormulaContext {
public:
    using CFormulaContext::Parse;
};

// Installs a prompt handler for the life of the test.
class PromptHandler {
public:
    // SetHandler returns the handler it replaces. Holding it here lets the destructor put it back,
    // also when a failed ASSERT leaves the test early.
    explicit PromptHandler(FormulaPromptHandler h)
        : m_previous(FormulaVariablePrompt::SetHandler(std::move(h))) {}
    ~PromptHandler() { FormulaVariablePrompt::SetHandler(std::move(m_previous)); }

private:
    FormulaPromptHandler m_previous;
};

TEST(CFormulaContextTest, VariablesAreReplacedByTheirValues) {
    Formula f;
    f.AddVariable("PREZZO", formulaValue("10.00"));
    f.SetFormula("PREZZO*1.22");
    EXPECT_EQ(f.Parse(), "10.00*1.22");
    EXPECT_EQ(formulaText(f.Eval()), "12.20");
    EXPECT_EQ(f.GetStatus(), 1);

    f.SetFormula("7/2");
    EXPECT_EQ(formulaText(f.Eval()), "3.50");
    // 7/2 is 3.5, which rounds up to 4 without decimals.
    f.SetPrecision(0);
    EXPECT_EQ(formulaText(f.Eval()), "4");
    f.SetPrecision(3);
    // Adding a known name again replaces its value. The negative value must keep its sign apart
    // from the operator before it: 10 - (-5) is 15.
    f.AddVariable("PREZZO", formulaValue("-5"));
    f.SetFormula("10-PREZZO");
    EXPECT_EQ(formulaText(f.Eval()), "15.000");
}

TEST(CFormulaContextTest, OperatorsQuotesAndExponentsAreNoPartOfNames) {
    // Comparisons give 1 or 0 and can be used as numbers. The e of 1.5e3 and an A inside quotes
    // are not names. In the last row the escaped quote does not end the text, so the A behind it
    // stays; "x..." is less than "y", and 1 * 2 gives 2.00.
    const struct {
        const char* formula;
        const char* parsed;
        const char* result;
    } cases[] = {
        {"A>B", "2>1", "1.00"},
        {"A>=B", "2>=1", "1.00"},
        {"A<B|B<A", "2<1|1<2", "1.00"},
        {"A<=B", "2<=1", "0.00"},
        {"A==B", "2==1", "0.00"},
        {"A!=B", "2!=1", "1.00"},
        {"!A", "!2", "0.00"},
        {"A&B", "2&1", "1.00"},
        {"1.5e3*A", "1.5e3*2", "3000.00"},
        {"1E-2+A", "1E-2+2", "2.01"},
        {"2.5e+1-B", "2.5e+1-1", "24.00"},
        {"\"A\"==\"A\"", "\"A\"==\"A\"", "1.00"},
        {"(\"x\\\"A\"<\"y\")*A", "(\"x\\\"A\"<\"y\")*2", "2.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        Formula f;
        f.AddVariable("A", Decimal(2));
        f.AddVariable("B", Decimal(1));
        f.SetFormula(c.formula);
        EXPECT_EQ(f.Parse(), c.parsed);
        EXPECT_EQ(formulaText(f.Eval()), c.result);
        EXPECT_EQ(f.GetStatus(), 1);
        // The map receives the defined variables too: B is there even for !A. A piece of a number
        // or of a quoted text taken for a name would show up here as an extra key.
        QMap<QString, Decimal> all;
        f.GetUndefinedVariable(all);
        EXPECT_EQ(all.keys(), QStringList({"A", "B"}));
    }
}

TEST(CFormulaContextTest, MissingVariableIsReportedThenTakenAsOne) {
    CFormulaContext f;
    f.AddVariable("PREZZO", formulaValue("10.00"));
    f.SetFormula("PREZZO*SCONTO");
    EXPECT_EQ(formulaText(f.Eval()), "0.00");
    EXPECT_EQ(f.GetStatus(), -1);

    QMap<QString, Decimal> vars;
    f.GetUndefinedVariable(vars);
    ASSERT_EQ(vars.keys(), QStringList({"PREZZO", "SCONTO"}));
    EXPECT_EQ(formulaText(vars["SCONTO"]), "1.00");
    EXPECT_EQ(formulaText(vars["PREZZO"]), "10.00");

    // The first Eval left SCONTO in the context with the value 1, so the same formula now gives
    // 10.00 * 1 and status 1. The missing variable is reported once only.
    EXPECT_EQ(formulaText(f.Eval()), "10.00");
    EXPECT_EQ(f.GetStatus(), 1);

    // The map is merged into the known variables: PREZZO keeps 10.00, and 10.00 * 0.5 is 5.00.
    f.AddVariable(QMap<QString, Decimal>{{"SCONTO", formulaValue("0.5")}});
    EXPECT_EQ(formulaText(f.Eval()), "5.00");
}

TEST(CFormulaContextTest, FailuresGiveZeroAndStatusMinusTwo) {
    // With A = 3 and B = 0, (A>B)/(B>A) is 1/0, so a divisor that comes from a comparison is
    // caught as well.
    const struct {
        const char* formula;
        const char* message;
    } cases[] = {
        {"A*", "*"},
        {"A/B", "Divisione per zero"},
        {"(A>B)/(B>A)", "Divisione per zero"},
        {"", ""},
        {"\"abc\"", "Il risultato della formula non è un numero valido: abc"},
        {"A*1e300", "Il risultato della formula non è un numero valido: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        CFormulaContext f;
        f.AddVariable("A", Decimal(3));
        f.AddVariable("B", Decimal(0));
        f.SetFormula(QString::fromUtf8(c.formula));
        EXPECT_EQ(formulaText(f.Eval()), "0.00");
        EXPECT_EQ(f.GetStatus(), -2);
        // Only the start of the message is compared. For the empty formula the expected start is
        // empty, so that row checks just the value and the status.
        EXPECT_TRUE(f.GetErrorMessage().startsWith(QString::fromUtf8(c.message)))
            << f.GetErrorMessage().toStdString();
    }
}

TEST(CFormulaContextTest, PromptAsksForTheMissingVariablesOnly) {
    QStringList asked;
    QString formulaSeen;
    bool cancel = false;
    // The lambda refers to the three locals above. prompt is declared after them and so destroyed
    // before them, which takes the handler away while they still exist.
    PromptHandler prompt([&](const QString& formula, QMap<QString, Decimal>& values) {
        formulaSeen = formula;
        asked = values.keys();
        if (cancel)
            return false;
        // The handler writes its answers into the map it was given; returning true makes the
        // evaluation use them.
        values["SCONTO"] = formulaValue("0.25");
        return true;
    });

    CFormulaContext f;
    f.AddVariable("PREZZO", formulaValue("10.00"));
    f.SetFormula("PREZZO*SCONTO");
    cancel = true;
    EXPECT_EQ(formulaText(f.EvalWithPrompt()), "0.00");
    EXPECT_EQ(f.GetStatus(), -1);

    // A second context, because an evaluation with a missing variable can leave that variable
    // behind as 1, and then there would be nothing to ask for.
    CFormulaContext g;
    g.AddVariable("PREZZO", formulaValue("10.00"));
    g.SetFormula("PREZZO*SCONTO");
    cancel = false;
    EXPECT_EQ(formulaText(g.EvalWithPrompt()), "2.50");
    EXPECT_EQ(g.GetStatus(), 1);
    EXPECT_EQ(asked, QStringList{"SCONTO"});
    EXPECT_EQ(formulaSeen, "PREZZO*SCONTO");
}

// Holds only while no handler is installed, so it depends on PromptHandler having restored the
// earlier state.
TEST(CFormulaContextTest, WithoutAHandlerThePromptCountsAsCancelled) {
    CFormulaContext g;
    g.SetFormula("QTA");
    EXPECT_EQ(formulaText(g.EvalWithPrompt()), "0.00");
    EXPECT_EQ(g.GetStatus(), -1);
}

} // namespace
