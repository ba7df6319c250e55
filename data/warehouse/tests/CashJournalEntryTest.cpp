// A cash-journal entry without a window: stored, loaded and stored again the same, an edit of
// an entry gone meanwhile refused with nothing written, and a delete that leaves alone an
// entry a payment wrote.
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "data/testing/TableFixture.h"
#include "data/warehouse/CDomainVoceGiornaleCassa.h"
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Puts a cash-journal entry through save, load, edit and delete, and judges the outcome by reading
// the table with plain SQL instead of trusting the object that wrote it. SetUp inserts the rows an
// entry refers to, voce() builds an unsaved entry pointing at them, and stored() turns the table
// into strings. Comparing two such lists shows whether an operation changed anything, so a test
// takes its snapshot before the step it checks.
class CashJournalEntry : public TableFixture {
protected:
    void SetUp() override {
        // The ids inserted here are the ones voce() sets, so the two must change together.
        // MATCHING (ID) overwrites a row that already has the id, where a plain INSERT would add a
        // second one or fail.
        sql("UPDATE OR INSERT INTO SOCIETA (ID, NOME) VALUES (1, 'Prima') MATCHING (ID)");
        sql("UPDATE OR INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE) VALUES (1, 'Contanti') MATCHING (ID)");
        sql("INSERT INTO CONTO (ID, DESCRIZIONE, ID_SOCIETA, CONTO_CORRENTE) VALUES (1, 'Cassa', 1, '')");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (6, 'Rossi Spa', 1)");
    }
    CDomainVoceGiornaleCassa voce() {
        CDomainVoceGiornaleCassa v(&db());
        v.Set_ID_SOCIETA(1);
        v.Set_DATA(QDateTime(QDate(2026, 3, 10), QTime(17, 30)));
        v.Set_DESCRIZIONE("Versamento");
        v.Set_IMPORTO(Decimal(QStringLiteral("125.50"), LOCALE_INVARIANT));
        // The amount stays positive and the direction is kept apart: the first test expects false
        // to be stored as F_ATTIVO -1.
        v.Set_ENTRATA(false);
        v.Set_NOTA("nota");
        // The index counts from zero, so 2 lands in INFO3.
        v.Set_INFO(2, "terzo");
        v.Set_ID_TIPO_PAGAMENTO(1);
        v.Set_ID_CONTO(1);
        v.Set_ID_SOGGETTO(6);
        return v;
    }
    QStringList stored() {
        QSqlQuery q(db().Connection());
        // In SQL a null operand makes the whole concatenation null, hence the COALESCE on columns
        // that may be empty. 'NULL' for the INFO columns also tells a null from an empty string.
        EXPECT_TRUE(
            q.exec("SELECT ID || '|' || ID_SOCIETA || '|' || DATA || '|' || DESCRIZIONE || '|' || IMPORTO || "
                   "'|' || F_ATTIVO || '|' || NOTA || '|' || COALESCE(INFO1, 'NULL') || '|' || "
                   "COALESCE(INFO3, 'NULL') || '|' || ID_TIPO_PAGAMENTO || '|' || ID_CONTO || '|' || "
                   "COALESCE(ID_COLLABORATORE, 0) || '|' || ID_SOGGETTO || '|' || ANNO || '|' || "
                   "COALESCE(ID_EFFETTO, 0) FROM VOCE_GIORNALE_CASSA ORDER BY ID"));
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

TEST_F(CashJournalEntry, SavedLoadedAndSavedAgainWithoutAWindowIsTheSame) {
    CDomainVoceGiornaleCassa v = voce();
    ASSERT_TRUE(v.DB_AddNew());
    const QStringList saved = stored();
    ASSERT_EQ(saved.size(), 1);
    // section() drops the id, which the database gives. INFO1 is expected empty, not null, and
    // ANNO is 2026, the year of DATA, though voce() does not set it.
    EXPECT_EQ(saved.first().section('|', 1),
              "1|2026-03-10 17:30:00.0000|Versamento|125.50|-1|nota||terzo|1|1|0|6|2026|0");
    CDomainVoceGiornaleCassa loaded(&db());
    loaded.Set_ID(v.Get_ID());
    ASSERT_TRUE(loaded.DB_Load());
    EXPECT_FALSE(loaded.Get_ENTRATA());
    // A missing link is -1 in the object but reads 0 in stored(); if the edit below wrote the -1
    // back, the comparison would fail.
    EXPECT_EQ(loaded.Get_ID_COLLABORATORE(), -1);
    EXPECT_EQ(loaded.Get_ID_EFFETTO(), -1);
    ASSERT_TRUE(loaded.DB_Edit());
    EXPECT_EQ(stored(), saved);

    CDomainVoceGiornaleCassa gone = loaded;
    // The table holds one row, so this id belongs to none.
    gone.Set_ID(v.Get_ID() + 10);
    EXPECT_THROW(gone.DB_Edit(), CDBException);
    EXPECT_EQ(stored(), saved);
    EXPECT_FALSE(db().IsInTransaction());
}

// An entry a payment wrote is not deleted here (false); another is; one gone meanwhile is
// deleted already (true).
TEST_F(CashJournalEntry, ADeleteLeavesAnEntryAPaymentWrote) {
    sql("INSERT INTO EFFETTO (ID, ID_SOCIETA, IMPORTO, F_ATTIVO, ID_SOGGETTO, F_CHIUDI_SCADENZE, "
        "F_REG_GIORNALE_CASSA) "
        "VALUES (90, 1, '10', 1, 6, 0, 1)");
    CDomainVoceGiornaleCassa libera = voce();
    ASSERT_TRUE(libera.DB_AddNew());
    CDomainVoceGiornaleCassa pagamento = voce();
    ASSERT_TRUE(pagamento.DB_AddNew());
    // The link is written behind the object's back, so the refusal below has to come from the row
    // and not from what pagamento holds in memory.
    sql(QStringLiteral("UPDATE VOCE_GIORNALE_CASSA SET ID_EFFETTO = 90 WHERE ID = %1")
            .arg(pagamento.Get_ID()));
    EXPECT_FALSE(pagamento.DB_Delete());
    EXPECT_TRUE(libera.DB_Delete());
    EXPECT_TRUE(libera.DB_Delete());
    const QStringList left = stored();
    ASSERT_EQ(left.size(), 1);
    // The separator is part of the prefix, so that id 1 would not match a row with id 12.
    EXPECT_TRUE(left.first().startsWith(QString::number(pagamento.Get_ID()) + "|"));
    EXPECT_FALSE(db().IsInTransaction());
}

} // namespace
