// The price formula engine with no window, on a real database: a formula's writing checked, a
// row computed, and every associated formula run over the articles in one transaction.
#include "DocumentPanesFixture.h"

#include "dblib/CFormulaContext.h"
#include "dblib/Decimal.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "platform/testing/QStringPrinter.h"
#include "warehouse/articles/CFormulePrezzi.h"

namespace price_formula_engine_test {

using F = CFormulePrezzi;

TEST(PriceFormulaEngine, ChecksTheWritingOfAFormula) {
    // The two refused writings are incomplete in different ways: an open bracket with nothing
    // after it, and an operator with no left operand. The accepted ones cover a bare number and
    // names without values, since no variable is supplied at this stage.
    const struct {
        const char* formula;
        bool corretta;
    } cases[] = {
        {"25", true}, {"CN * 1.5", true}, {"X / Y + 1", true}, {"CN * (", false}, {"* 2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        QString errore;
        EXPECT_EQ(F::SintassiCorretta(QString::fromLatin1(c.formula), errore), c.corretta);
        // The message must agree with the verdict in both directions: empty for an accepted
        // formula, filled for a refused one.
        EXPECT_EQ(errore.isEmpty(), c.corretta);
    }
}

TEST(PriceFormulaEngine, ComputesARowOrSaysItCannot) {
    CFormulaContext context;
    context.SetPrecision(2);
    context.SetFormula(QStringLiteral("CN * R"));
    Decimal risultato;
    ASSERT_TRUE(F::Calcola(context, {{QStringLiteral("CN"), Decimal(10)}, {QStringLiteral("R"), Decimal(3)}},
                           risultato));
    EXPECT_EQ(risultato.ToString2(LOCALE_INVARIANT, false), "30.00");
    context.SetFormula(QStringLiteral("CN / R"));
    // The same context takes a second formula. 10 / 0 is reported through the return value, and
    // risultato is not read after the failure.
    EXPECT_FALSE(F::Calcola(context, {{QStringLiteral("CN"), Decimal(10)}, {QStringLiteral("R"), Decimal(0)}},
                            risultato));
}

class PriceFormulaRun : public document_panes_test::DocumentPanesFixture {
protected:
    void SetUp() override {
        DocumentPanesFixture::SetUp();
        sql("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('PZ', 'Pezzi')");
        // Cost 10.00, sale 20.00 and 24.40 with VAT, which is 20.00 * 1.22.
        for (const char* id : {"A1", "A2", "A3"})
            db().ExecuteSQL("INSERT INTO ARTICOLO (ID, DESCRIZIONE, UM, ID_IVA, ID_TIPO_ARTICOLO, "
                            "PREZZO_ACQ_LISTINO_EURO, PREZZO_ACQ_PZ_EURO, PREZZO_PZ_EURO, "
                            "PREZZO_PZ_EURO_IVATO, SCONTO_1) VALUES (?, 'Articolo', 'PZ', '22', 1, '10.00', "
                            "'10.00', '20.00', '24.40', '0')",
                            {QString::fromLatin1(id)});
        sql("INSERT INTO FORMULA (ID, DESCRIZIONE, FORMULA, ID_TIPO_FORMULA) VALUES (7, 'Triplo', 'CN * 3', "
            "1)");
        // At a cost of 10.00 the divisor is 10 - 10 = 0, so this formula passes as writing but
        // fails as soon as it is applied to one of these articles.
        sql("INSERT INTO FORMULA (ID, DESCRIZIONE, FORMULA, ID_TIPO_FORMULA) VALUES (8, 'Zero', 'CN / (CN - "
            "10)', "
            "1)");
        // A3 is left without a formula, so a run must not touch it until a test gives it one.
        sql("UPDATE ARTICOLO SET ID_FORMULA_PREZZO_VENDITA = 7 WHERE ID IN ('A1', 'A2')");
    }
    QStringList prices() {
        return rows("SELECT ID, PREZZO_PZ_EURO, PREZZO_PZ_EURO_IVATO FROM ARTICOLO ORDER BY ID");
    }
    // The formulas as the list keeps them: every stored price formula.
    QList<F::CFormula> stored() {
        // These entries repeat the FORMULA rows that SetUp inserts, and the two must be changed
        // together.
        return {{7, QStringLiteral("Triplo"), QStringLiteral("CN * 3")},
                {8, QStringLiteral("Zero"), QStringLiteral("CN / (CN - 10)")}};
    }
    bool run(const QList<F::CFormula>& formule, QString& errore) {
        CFormulaContext context;
        context.SetPrecision(2);
        return F::Esegui(&db(), true, context, formule, errore);
    }
};

TEST_F(PriceFormulaRun, EveryAssociatedFormulaIsRunInOneTransaction) {
    // Formula 7 is used by two articles but is returned once, and formula 8, which no article
    // uses, is left out.
    const QList<F::CFormula> usate = F::FormuleAssociate(&db(), true);
    ASSERT_EQ(usate.size(), 1);
    EXPECT_EQ(usate[0].m_id, 7);
    EXPECT_TRUE(F::FormuleAssociate(&db(), false).isEmpty());
    QString errore;
    ASSERT_TRUE(run(stored(), errore)) << errore.toStdString();
    EXPECT_TRUE(errore.isEmpty());
    // 10.00 * 3 gives 30.00, and 30.00 * 1.22 gives 36.60: the run recomputes the price with VAT
    // as well.
    EXPECT_EQ(prices(), QStringList({"A1|30.00|36.60", "A2|30.00|36.60", "A3|20.00|24.40"}));
}

TEST_F(PriceFormulaRun, AFailureAtTheLastArticleWritesNothing) {
    // A1 and A2 still carry formula 7, which moves both away from 20.00, so a partial write would
    // show in prices().
    sql("UPDATE ARTICOLO SET PREZZO_ACQ_PZ_EURO = '6.00' WHERE ID = 'A1'");
    const QStringList before = prices();
    const struct {
        const char* caso;
        const char* update;
        const char* messaggio;
    } cases[] = {
        {"a formula not among the list's",
         "UPDATE ARTICOLO SET ID_FORMULA_PREZZO_VENDITA = 9 WHERE ID = 'A3'",
         "Impossibile trovare la formula con codice 9"},
        {"a formula that cannot be computed",
         "UPDATE ARTICOLO SET ID_FORMULA_PREZZO_VENDITA = 8 WHERE ID = 'A3'",
         "Errore nell'applicazione della formula Zero"},
    };
    // Formula 9 exists in the table but not in stored(): the run looks a formula up in the list it
    // is handed, not in the database.
    sql("INSERT INTO FORMULA (ID, DESCRIZIONE, FORMULA, ID_TIPO_FORMULA) VALUES (9, 'Altra', '5', 1)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        // Each update replaces the formula of A3, so the second case does not inherit the failure
        // of the first.
        sql(c.update);
        QString errore;
        EXPECT_FALSE(run(stored(), errore));
        EXPECT_TRUE(errore.contains(QString::fromUtf8(c.messaggio))) << errore.toStdString();
        EXPECT_EQ(prices(), before);
    }
}

} // namespace price_formula_engine_test
