// The prices planned by dispenser and day without a window: stored, loaded and stored again
// unchanged, a day without a price taking its plan away, and a failure at the last plan that
// stores nothing.
#include "StationDayFixture.h"

#include "data/fuel/CDomainPrezziErogatori.h"
#include "platform/CDBException.h"

class PlannedPricesDomain : public StationDay {
protected:
    using P = CDomainPrezziErogatori::SPrezzo;
    static Decimal euro(const char* text) { return Decimal(QString::fromLatin1(text), LOCALE_INVARIANT); }
    QStringList stored() {
        return rows(
            "SELECT ID_SOCIETA, ID_DEPOSITO, DATA, ID_EROGATORE, PREZZO FROM PREZZO_CARBURANTE_EROGATORE "
            "ORDER BY ID_SOCIETA, ID_DEPOSITO, DATA, ID_EROGATORE");
    }
};

TEST_F(PlannedPricesDomain, SavedLoadedAndSavedAgainWithoutAWindowIsTheSame) {
    plan("E9", kAlfaDue, QDate(2026, 6, 15), "1.70");
    CDomainPrezziErogatori prezzi(&db());
    prezzi.Set_ID_SOCIETA(kAlfa);
    prezzi.Set_ID_DEPOSITO(kAlfaUno);
    prezzi.Set_PREZZI(
        {P{QDate(2026, 6, 15), "E1", true, euro("1.789")}, P{QDate(2026, 6, 16), "E3", true, euro("1.9")}});
    ASSERT_TRUE(prezzi.DB_Edit());
    const QStringList saved = stored();
    EXPECT_EQ(saved.size(), 3) << saved.join('\n').toStdString();

    CDomainPrezziErogatori loaded(&db());
    loaded.Set_ID_SOCIETA(kAlfa);
    loaded.Set_ID_DEPOSITO(kAlfaUno);
    ASSERT_TRUE(loaded.DB_Load());
    EXPECT_EQ(loaded.Get_PREZZI(), prezzi.Get_PREZZI());
    ASSERT_TRUE(loaded.DB_Edit());
    EXPECT_EQ(stored(), saved);

    // A day without a price takes its plan away; another depot's plan stays.
    loaded.Set_PREZZI({P{QDate(2026, 6, 15), "E1", false, Decimal(0L)}});
    ASSERT_TRUE(loaded.DB_Edit());
    EXPECT_EQ(stored().size(), 2);
    EXPECT_TRUE(stored().filter("|E1|").isEmpty());
}

TEST_F(PlannedPricesDomain, AFailureAtTheLastPlanStoresNothing) {
    plan("E1", kAlfaUno, QDate(2026, 6, 15), "1.70");
    const QStringList before = stored();
    sql("CREATE EXCEPTION E_TEST_PREZZO 'scrittura rifiutata'");
    sql("CREATE TRIGGER T_TEST_PREZZO FOR PREZZO_CARBURANTE_EROGATORE BEFORE INSERT AS BEGIN IF "
        "(NEW.ID_EROGATORE = "
        "'E3') THEN EXCEPTION E_TEST_PREZZO; END");
    CDomainPrezziErogatori prezzi(&db());
    prezzi.Set_ID_SOCIETA(kAlfa);
    prezzi.Set_ID_DEPOSITO(kAlfaUno);
    prezzi.Set_PREZZI({P{QDate(2026, 6, 15), "E1", false, Decimal(0L)},
                       P{QDate(2026, 6, 15), "E2", true, euro("2")},
                       P{QDate(2026, 6, 15), "E3", true, euro("2")}});
    EXPECT_THROW(prezzi.DB_Edit(), CDBException);
    EXPECT_EQ(stored(), before);
    EXPECT_FALSE(db().IsInTransaction());
}
