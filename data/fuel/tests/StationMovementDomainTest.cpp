// The station movement without a window: stored with its coin count, loaded and stored again
// unchanged, edited and deleted, refused when its row has gone or a sales document made it,
// and stored not at all when the last row of its count fails.
#include "FuelFixture.h"
#include "data/fuel/CDomainMovimentoDistributore.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include <gtest/gtest.h>

using namespace fuel_test;

namespace {

class StationMovementDomain : public FuelFixture {
protected:
    void SetUp() override {
        FuelFixture::SetUp();
        sql("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('precisione/totali', '2') "
            "MATCHING (CHIAVE)");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (700, 'Trasporti Rossi')");
        sql("INSERT INTO CARTA_CREDITO (ID, DESCRIZIONE) VALUES (31, 'Bancomat')");
        sql("INSERT INTO BUONO_CARBURANTE (ID, DESCRIZIONE) VALUES (41, 'Buono 50')");
        sql("DELETE FROM PEZZO_MONETA");
        sql("INSERT INTO PEZZO_MONETA (ID, VALORE) VALUES (901, 50)");
        sql("INSERT INTO PEZZO_MONETA (ID, VALORE) VALUES (902, 5)");
        sql("INSERT INTO PEZZO_MONETA (ID, VALORE) VALUES (903, 0.5)");
        sql("INSERT INTO CAUSALE_MOVIMENTO_DISTRIBUTORE (ID, DESCRIZIONE, ABBREVIAZIONE) VALUES (61, "
            "'Incasso', 'I')");
    }
    static CDomainPezzoMoneta pezzo(long id, const char* valore, long numero) {
        CDomainPezzoMoneta p;
        p.Set_ID_PEZZO_MONETA(id);
        p.Set_VALORE_MONETA(Decimal(QString::fromLatin1(valore), LOCALE_INVARIANT));
        p.Set_NUMERO_MONETE(numero);
        return p;
    }
    // 57.50 at 10:30:15 on 15/06/2026 for customer 700 with card 31, counted as one 50, one 5
    // and five 0.5.
    CDomainMovimentoDistributore movimento() {
        CDomainMovimentoDistributore m(&db());
        m.Set_DATA(QDate(2026, 6, 15));
        m.Set_ORA(QTime(10, 30, 15));
        m.Set_DESCRIZIONE("Pieno");
        m.Set_IMPORTO(Decimal(QStringLiteral("57.50"), LOCALE_INVARIANT));
        m.Set_ID_CLIENTE(700);
        m.Set_ID_CARTA_CREDITO(31);
        m.Set_ID_SOCIETA(kSocieta);
        m.Set_ID_DEPOSITO(kSede);
        m.Set_ID_CAUSALE(61);
        CDomainArrayPezzoMoneta pezzi;
        pezzi.Add(pezzo(901, "50", 1));
        pezzi.Add(pezzo(902, "5", 1));
        pezzi.Add(pezzo(903, "0.5", 5));
        m.Set_PEZZI_MONETA(pezzi);
        return m;
    }
    // Every row a station movement writes.
    QStringList stored() {
        QStringList out;
        out << scalar(
                   "SELECT COALESCE(LIST(R, ' '), '') FROM (SELECT ID || '|' || CAST(DATA AS VARCHAR(30)) || "
                   "'|' || "
                   "CAST(ORA AS VARCHAR(30)) || '|' || COALESCE(DESCRIZIONE, '') || '|' || IMPORTO || '|' || "
                   "COALESCE(ID_CLIENTE, 0) || '|' || COALESCE(ID_BUONO_CARBURANTE, 0) || '|' || "
                   "COALESCE(ID_CARTA_CREDITO, 0) || '|' || ID_SOCIETA || '|' || ID_DEPOSITO || '|' || "
                   "ID_CAUSALE "
                   "AS R FROM MOVIMENTO_DISTRIBUTORE ORDER BY ID)")
                   .toString()
            << scalar("SELECT COALESCE(LIST(R, ' '), '') FROM (SELECT ID_MOVIMENTO_DISTRIBUTORE || ':' || "
                      "ID_PEZZO_MONETA || 'x' || NUMERO AS R FROM MOVDIST_PEZZO_MONETA ORDER BY 1)")
                   .toString();
        return out;
    }
    static QStringList pezzi(const CDomainMovimentoDistributore& m) {
        QStringList out;
        for (int i = 0; i < m.Get_PEZZI_MONETA().GetSize(); ++i) {
            const CDomainPezzoMoneta& p = m.Get_PEZZI_MONETA().GetAt(i);
            out << QStringLiteral("%1=%2x%3")
                       .arg(p.Get_ID_PEZZO_MONETA())
                       .arg(p.Get_VALORE_MONETA().ToString2(LOCALE_INVARIANT, false))
                       .arg(p.Get_NUMERO_MONETE());
        }
        return out;
    }
};

TEST_F(StationMovementDomain, SavedLoadedAndSavedAgainWithoutAWindowIsTheSame) {
    CDomainMovimentoDistributore m = movimento();
    ASSERT_TRUE(m.DB_AddNew());
    const long id = m.Get_ID();
    ASSERT_GT(id, 0);
    const QStringList saved = stored();
    EXPECT_EQ(saved, QStringList({QStringLiteral(
                                      "%1|2026-06-15 00:00:00.0000|2026-06-15 10:30:15.0000|Pieno|57.50|700|"
                                      "0|31|1|1|61")
                                      .arg(id),
                                  QStringLiteral("%1:901x1 %1:902x1 %1:903x5").arg(id)}));

    CDomainMovimentoDistributore loaded(&db());
    loaded.Set_ID(id);
    ASSERT_TRUE(loaded.DB_Load());
    EXPECT_EQ(loaded.Get_DATA(), QDate(2026, 6, 15));
    EXPECT_EQ(loaded.Get_ORA(), QTime(10, 30, 15));
    EXPECT_EQ(loaded.Get_IMPORTO(), Decimal(QStringLiteral("57.5"), LOCALE_INVARIANT));
    EXPECT_EQ(loaded.Get_ID_BUONO_CARBURANTE(), -1);
    EXPECT_EQ(loaded.Get_ID_DOCUMENTO(), -1);
    // highest value first, at the totals' precision
    EXPECT_EQ(pezzi(loaded), QStringList({"901=50.00x1", "902=5.00x1", "903=0.50x5"}));
    ASSERT_TRUE(loaded.DB_Edit());
    EXPECT_EQ(stored(), saved);
    EXPECT_EQ(m_messages.Count(), 0);
}

// An edit without a count held leaves the stored count; one with an empty count held takes it
// away; a delete takes the movement and its count.
TEST_F(StationMovementDomain, TheCountIsWrittenOnlyWhenHeldAndADeleteTakesIt) {
    CDomainMovimentoDistributore m = movimento();
    ASSERT_TRUE(m.DB_AddNew());
    CDomainMovimentoDistributore edit(&db());
    edit.Set_ID(m.Get_ID());
    ASSERT_TRUE(edit.DB_Load());
    CDomainMovimentoDistributore noCount(&db());
    ASSERT_FALSE(noCount.Has_PEZZI_MONETA());
    noCount.Set_ID(m.Get_ID());
    noCount.Set_DATA(QDate(2026, 6, 15));
    noCount.Set_IMPORTO(Decimal(8));
    noCount.Set_ID_SOCIETA(kSocieta);
    noCount.Set_ID_DEPOSITO(kSede);
    noCount.Set_ID_CAUSALE(61);
    ASSERT_TRUE(noCount.DB_Edit());
    EXPECT_EQ(stored().at(1), QStringLiteral("%1:901x1 %1:902x1 %1:903x5").arg(m.Get_ID()));
    noCount.Set_PEZZI_MONETA(CDomainArrayPezzoMoneta());
    ASSERT_TRUE(noCount.DB_Edit());
    EXPECT_EQ(stored().at(1), QString());
    EXPECT_TRUE(stored().at(0).contains("||8|0|0|0|1|1|61")) << stored().at(0).toStdString();
    ASSERT_TRUE(edit.DB_Delete());
    EXPECT_EQ(stored(), QStringList({QString(), QString()}));
}

// A movement gone meanwhile, or one a sales document made, is neither edited nor deleted:
// false, nothing written.
TEST_F(StationMovementDomain, AGoneOrDocumentMovementIsRefused) {
    sql("INSERT INTO DOCUMENTO (ID) VALUES (800)");
    CDomainMovimentoDistributore m = movimento();
    ASSERT_TRUE(m.DB_AddNew());
    sql(QStringLiteral("UPDATE MOVIMENTO_DISTRIBUTORE SET ID_DOCUMENTO = 800 WHERE ID = %1").arg(m.Get_ID()));
    const QStringList before = stored();
    m.Set_IMPORTO(Decimal(1));
    EXPECT_FALSE(m.DB_Edit());
    EXPECT_FALSE(m.DB_Delete());
    EXPECT_EQ(stored(), before);
    CDomainMovimentoDistributore gone = movimento();
    gone.Set_ID(m.Get_ID() + 50);
    EXPECT_FALSE(gone.DB_Edit());
    EXPECT_FALSE(gone.DB_Delete());
    EXPECT_EQ(stored(), before);
    EXPECT_FALSE(db().IsInTransaction());
}

// A failure at the last row of the count (a trigger planted for the test) stores nothing, for a
// new movement (which keeps the key it took) and for an edit; the error reaches the caller.
TEST_F(StationMovementDomain, AFailureAtTheLastCoinStoresNothing) {
    CDomainMovimentoDistributore kept = movimento();
    ASSERT_TRUE(kept.DB_AddNew());
    const QStringList before = stored();
    sql("CREATE EXCEPTION E_TEST_MOVDIST 'scrittura rifiutata'");
    sql("CREATE TRIGGER T_TEST_MOVDIST FOR MOVDIST_PEZZO_MONETA BEFORE INSERT AS BEGIN IF "
        "(NEW.ID_PEZZO_MONETA = 903) "
        "THEN EXCEPTION E_TEST_MOVDIST; END");
    CDomainMovimentoDistributore fresh = movimento();
    EXPECT_THROW(fresh.DB_AddNew(), CDBException);
    EXPECT_GT(fresh.Get_ID(), kept.Get_ID());
    EXPECT_EQ(stored(), before);
    kept.Set_IMPORTO(Decimal(99));
    EXPECT_THROW(kept.DB_Edit(), CDBException);
    EXPECT_EQ(stored(), before);
    EXPECT_FALSE(db().IsInTransaction());
}

} // namespace
