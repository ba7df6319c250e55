// The contract recordsets on a new database: the tables of types and states write and read a
// row as every table set does, the contract view lists a contract with its year and the names
// of what it refers to, and a type, state or periodicity
// that a contract names refuses its deletion.
#include "contracts/CCONTRATTO.h"
#include "contracts/CCONTRATTO_COMPLETO.h"
#include "contracts/CPERIODICITA_CONTRATTO.h"
#include "contracts/CSTATO_CONTRATTO.h"
#include "contracts/CTIPO_CONTRATTO.h"
#include "platform/CDBException.h"
#include "data/testing/RecordsetCheck.h"
#include "data/testing/TableFixture.h"

namespace {

class ContractRecordsets : public TableFixture {
protected:
    // Type 901, state 902, periodicity 903, a partner 904 and the company 905.
    void references() {
        sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (905, 'ALFA', 'Alfa S.p.A.')");
        sql("INSERT INTO TIPO_CONTRATTO (ID, DESCRIZIONE) VALUES (901, 'MANUTENZIONE')");
        sql("INSERT INTO STATO_CONTRATTO (ID, DESCRIZIONE) VALUES (902, 'ATTIVO')");
        sql("INSERT INTO PERIODICITA_CONTRATTO (ID, DESCRIZIONE, NUMERO_MESI) VALUES (903, 'TRIMESTRALE', "
            "3)");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (904, 'Rossi S.r.l.')");
    }
};

TEST_F(ContractRecordsets, TheTypeAndStateSetsWriteARow) {
    for (const RecordsetCase& c : {
             Case<CTIPO_CONTRATTO>("CTIPO_CONTRATTO", "[TIPO_CONTRATTO]", 2, "LT"),
             Case<CSTATO_CONTRATTO>("CSTATO_CONTRATTO", "[STATO_CONTRATTO]", 2, "LT"),
         }) {
        SCOPED_TRACE(c.cls);
        CheckRecordset(db(), c);
    }
}

TEST_F(ContractRecordsets, AContractIsListedWithItsYearAndNames) {
    references();
    CCONTRATTO set(&db());
    set.m_strFilter = QStringLiteral("ID = -1");
    set.Open();
    set.AddNew();
    set.m_ID = 77;
    set.m_SERIE = QStringLiteral("A");
    set.m_NUMERO = 12;
    set.m_DESCRIZIONE = QStringLiteral("ASSISTENZA L'UFFICIO");
    set.m_DATA_INIZIO = TIMESTAMP_STRUCT{2025, 3, 1, 0, 0, 0, 0};
    set.m_IMPORTO = QStringLiteral("1200.50");
    set.m_ID_SOCIETA = 905;
    set.m_ID_AZIENDA = 904;
    set.m_ID_TIPO_CONTRATTO = 901;
    set.m_ID_STATO_CONTRATTO = 902;
    set.m_ID_PERIODICITA_CONTRATTO = -1; // none: stored NULL
    set.Update();
    set.Close();

    CCONTRATTO_COMPLETO view(&db());
    view.m_strFilter = QStringLiteral("ID = ?");
    view.setFilterParams({77});
    view.Open();
    ASSERT_FALSE(view.IsEOF());
    EXPECT_EQ(view.m_ANNO, 2025);
    EXPECT_EQ(view.m_SOCIETA_NOME, "ALFA");
    EXPECT_EQ(view.m_AZIENDA_RAGIONESOCIALE, "Rossi S.r.l.");
    EXPECT_EQ(view.m_TIPO_DESCRIZIONE, "MANUTENZIONE");
    EXPECT_EQ(view.m_STATO_DESCRIZIONE, "ATTIVO");
    EXPECT_EQ(view.m_IMPORTO, "1200.50");
    EXPECT_TRUE(QueryValue(db(), "SELECT ID_PERIODICITA_CONTRATTO FROM CONTRATTO WHERE ID = 77").isNull());
    view.Close();
}

TEST_F(ContractRecordsets, AReferencedTypeStateOrPeriodicityIsNotDeleted) {
    references();
    sql("INSERT INTO CONTRATTO (ID, DESCRIZIONE, DATA_INIZIO, ID_SOCIETA, ID_AZIENDA, ID_TIPO_CONTRATTO, "
        "ID_STATO_CONTRATTO, ID_PERIODICITA_CONTRATTO) VALUES (78, 'X', '2025-01-01', 905, 904, 901, 902, "
        "903)");
    for (const char* table : {"TIPO_CONTRATTO", "STATO_CONTRATTO", "PERIODICITA_CONTRATTO"}) {
        SCOPED_TRACE(table);
        EXPECT_THROW(sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))), CDBException);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 1);
    }
    // A periodicity's months: 1 to 120, or none; an amount that is no number text is refused.
    EXPECT_THROW(sql("UPDATE PERIODICITA_CONTRATTO SET NUMERO_MESI = 121"), CDBException);
    EXPECT_THROW(sql("UPDATE PERIODICITA_CONTRATTO SET NUMERO_MESI = 0"), CDBException);
    sql("UPDATE PERIODICITA_CONTRATTO SET NUMERO_MESI = NULL");
    EXPECT_THROW(sql("UPDATE CONTRATTO SET IMPORTO = '1.234,50'"), CDBException);
}

} // namespace
