// Container movements numbered per causal and year, and what a document's removal takes of
// this area's rows: its counter payments, schedule and container links and the movements
// generated from it, and nothing of another document.
#include "WarehouseFixture.h"
#include "platform/CDBException.h"
#include "platform/testing/CTestDatabase.h"
#include "warehouse/CMaxNumeroDocumentoVuotoSet.h"
#include <gtest/gtest.h>

using namespace warehouse_test;

namespace {

// The number the movement dialog proposes: the highest of the causal and year plus one, 1
// when there is none.
long Proposed(CDatabase& db, int year, long causal) {
    CMaxNumeroDocumentoVuotoSet rs(&db);
    // Both conditions are needed, as numbers run separately for each pair of causal and year.
    rs.m_strFilter = QStringLiteral(" ( ANNO = %1 ) AND ( ID_CAUSALE = %2 ) ").arg(year).arg(causal);
    rs.Open();
    // "None yet" can come in two forms: no record, or a record whose number is null, as a maximum
    // over no rows gives.
    if (rs.IsEOF() || rs.IsFieldNull(&rs.m_NUMERO))
        return 1;
    return rs.m_NUMERO + 1;
}

TEST(ContainerMovements, AreNumberedPerCausalAndYear) {
    CTestDatabase test;
    CDatabase& db = test.db();
    Execute(db, {"INSERT INTO CAUSALE_VUOTO (ID, DESCRIZIONE, F_QUANTITA) VALUES (1, 'Carico', 1)",
                 "INSERT INTO CAUSALE_VUOTO (ID, DESCRIZIONE, F_QUANTITA) VALUES (2, 'Scarico', -1)"});
    // Proposes a number and stores it at once, so the next call for the same causal and year sees
    // it. The order of the calls below therefore decides the expected numbers.
    auto add = [&](long causal, int year) {
        const long n = Proposed(db, year, causal);
        db.ExecuteSQL("INSERT INTO DOCUMENTO_VUOTO (ID_CAUSALE_VUOTO, ANNO, NUMERO) VALUES (?, ?, ?)",
                      {qlonglong(causal), year, qlonglong(n)});
        return n;
    };
    EXPECT_EQ(add(1, 2024), 1);
    EXPECT_EQ(add(1, 2024), 2);
    EXPECT_EQ(add(2, 2024), 1) << "another causal counts on its own";
    EXPECT_EQ(add(1, 2025), 1) << "another year starts again";
    // Gives 3 although another causal and another year were numbered in between: their rows do not
    // touch this count.
    EXPECT_EQ(add(1, 2024), 3);
    // Causal 2 already took number 1 of 2024 above. The insert goes round Proposed(), so the
    // refusal comes from the database itself and would also stop two tills that proposed the same
    // number.
    EXPECT_THROW(
        db.ExecuteSQL("INSERT INTO DOCUMENTO_VUOTO (ID_CAUSALE_VUOTO, ANNO, NUMERO) VALUES (2, 2024, 1)"),
        CDBException)
        << "a number taken";
}

TEST(RemoveDocument, TakesItsPaymentsLinksAndGeneratedMovementsOnly) {
    CTestDatabase test;
    CDatabase& db = test.db();
    Causal(db, 300);
    const long doc = SaveDocument(db, Numbered(300, 1));
    // The second document is the control: it gets the same kinds of rows and must keep them.
    const long other = SaveDocument(db, Numbered(300, 2));
    const QVariantList d = {qlonglong(doc)}, o = {qlonglong(other)};
    // Rows the inserts below refer to; they belong to neither document.
    Execute(db, {"UPDATE OR INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE) VALUES (1, 'Contanti') MATCHING (ID)",
                 "UPDATE OR INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE) VALUES (2, 'Carta') MATCHING (ID)",
                 "INSERT INTO SCADENZARIO (ID, DESCRIZIONE) VALUES (1, 'Fattura')",
                 "INSERT INTO CAUSALE_VUOTO (ID, DESCRIZIONE) VALUES (1, 'Reso')",
                 "INSERT INTO EMISSIONE_BUONO (ID) VALUES (1)"});
    for (const QVariantList& k : {d, o}) {
        db.ExecuteSQL(
            "INSERT INTO PAGAMENTO_BANCO (ID_DOCUMENTO, ID_TIPO_PAGAMENTO, VALORE) VALUES (?, 1, '10')", k);
        db.ExecuteSQL(
            "INSERT INTO PAGAMENTO_BANCO (ID_DOCUMENTO, ID_TIPO_PAGAMENTO, VALORE) VALUES (?, 2, '5')", k);
        db.ExecuteSQL("INSERT INTO SCADENZARIO_DOCUMENTO (ID_SCADENZARIO, ID_DOCUMENTO) VALUES (1, ?)", k);
        // The document's id doubles as the movement number, which keeps the two rows apart under
        // the same causal and year.
        db.ExecuteSQL("INSERT INTO DOCUMENTO_VUOTO (ID_CAUSALE_VUOTO, ANNO, NUMERO, ID_DOC_VUOTO_GENERATO) "
                      "VALUES (1, 2024, ?, ?)",
                      {k[0], k[0]});
        db.ExecuteSQL(
            "INSERT INTO BUONO_EMESSO (ID_DOCUMENTO, ID_EMISSIONE_BUONO, VALORE) VALUES (?, 1, '3')", k);
    }
    // A movement of its own refers to both documents.
    db.ExecuteSQL(
        "INSERT INTO DOCUMENTO_VUOTO (ID, ID_CAUSALE_VUOTO, ANNO, NUMERO) VALUES (500, 1, 2024, 99)");
    // Movement 500 refers to both documents but was generated from neither, so removing one may
    // take its link and not the movement.
    for (const QVariantList& k : {d, o})
        db.ExecuteSQL(
            "INSERT INTO DOC_VUOTO_REFERENZIA_DOCS (ID_DOCUMENTO_VUOTO, ID_DOCUMENTO_REF) VALUES (500, ?)",
            k);

    // The procedure does the whole removal; the test deletes nothing itself, so each count below
    // is an effect of this call.
    db.ExecuteSQL(QStringLiteral("{call ELIMINA_DOCUMENTO(%1)}").arg(doc));

    EXPECT_EQ(Count(db, "SELECT ID FROM DOCUMENTO WHERE ID = ?", d), 0);
    EXPECT_EQ(Count(db, "SELECT VALORE FROM PAGAMENTO_BANCO WHERE ID_DOCUMENTO = ?", d), 0);
    EXPECT_EQ(Count(db, "SELECT VALORE FROM PAGAMENTO_BANCO WHERE ID_DOCUMENTO = ?", o), 2);
    // There were two links, one for each document.
    EXPECT_EQ(Count(db, "SELECT ID_DOCUMENTO FROM SCADENZARIO_DOCUMENTO"), 1);
    EXPECT_EQ(Count(db, "SELECT ID FROM SCADENZARIO"), 1) << "the schedule stays";
    EXPECT_EQ(Count(db, "SELECT ID FROM DOCUMENTO_VUOTO WHERE ID_DOC_VUOTO_GENERATO = ?", d), 0);
    EXPECT_EQ(Count(db, "SELECT ID FROM DOCUMENTO_VUOTO WHERE ID_DOC_VUOTO_GENERATO = ?", o), 1);
    EXPECT_EQ(Count(db, "SELECT ID_DOCUMENTO_REF FROM DOC_VUOTO_REFERENZIA_DOCS"), 1);
    EXPECT_EQ(Count(db, "SELECT ID FROM DOCUMENTO_VUOTO WHERE ID = 500"), 1)
        << "a movement that refers to it stays";
    EXPECT_EQ(Count(db, "SELECT ID FROM BUONO_EMESSO"), 2) << "vouchers handed out stay";
    // The voucher of the removed document is kept with its document set to null: two vouchers in
    // all, one of them detached.
    EXPECT_EQ(Count(db, "SELECT ID FROM BUONO_EMESSO WHERE ID_DOCUMENTO IS NULL"), 1);
}

} // namespace
