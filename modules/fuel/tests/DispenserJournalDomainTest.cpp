// The dispenser journal without a window: stored with what the database books from it, loaded
// and stored again unchanged, a journal gone meanwhile, a failure at the last reading that
// stores nothing, and a delete that takes the journal with its movement and document.
#include "StationDayFixture.h"

#include "data/fuel/CDomainGiornaleErogatori.h"
#include "platform/CDBException.h"

class DispenserJournalDomain : public StationDay {
protected:
    // Alfa's first depot on 15/06/2026 at 07:30: E1 read from 1000 to 1234.567, E3 from 200 to
    // 210.25.
    CDomainGiornaleErogatori giornale() {
        CDomainGiornaleErogatori g(&db());
        g.Set_ID_SOCIETA(kAlfa);
        g.Set_ID_DEPOSITO(kAlfaUno);
        g.Set_DATA_ORA(QDateTime(QDate(2026, 6, 15), QTime(7, 30)));
        g.Set_LETTURE({{"E1", "GAS", "T1", "1000", "1234.567", "1.80", "22", "22"},
                       {"E3", "BEN", "T2", "200", "210.25", "1.90", "22", "22"}});
        return g;
    }
    // What a journal's store writes, keys left out.
    QStringList stored() {
        return rows("SELECT ID_SOCIETA, ID_DEPOSITO, DATA, ORA FROM GIORNALE_EROGATORI") +
               rows("SELECT ID_EROGATORE, ID_CARBURANTE, ID_CISTERNA, LETTURA_INIZIALE, LETTURA_CORRENTE, "
                    "PREZZO_CARBURANTE, ALIQUOTA_IVA, ID_IVA FROM VOCE_GIORNALE_EROGATORI ORDER BY ID") +
               rows("SELECT V.ID_EROGATORE, V.QUANTITA FROM VOCE_MOVIMENTO_CARBURANTE V ORDER BY V.ID") +
               rows("SELECT V.ID_ARTICOLO, V.QUANTITA, V.PREZZO_IVATO FROM VOCI_DOCUMENTO V ORDER BY "
                    "V.NRIGA") +
               rows("SELECT ID, LETTURA_CORRENTE FROM EROGATORE ORDER BY ID");
    }
};

TEST_F(DispenserJournalDomain, SavedLoadedAndSavedAgainWithoutAWindowIsTheSame) {
    CDomainGiornaleErogatori g = giornale();
    ASSERT_TRUE(g.DB_AddNew());
    ASSERT_GT(g.Get_ID(), 0);
    const QStringList saved = stored();
    EXPECT_TRUE(saved.contains("E1|234.567") && saved.contains("E3|10.25")) << saved.join('\n').toStdString();
    EXPECT_TRUE(saved.contains("GAS|234.567|1.80")) << saved.join('\n').toStdString();

    CDomainGiornaleErogatori loaded(&db());
    loaded.Set_ID(g.Get_ID());
    ASSERT_TRUE(loaded.DB_Load());
    EXPECT_EQ(loaded.Get_DATA_ORA(), QDateTime(QDate(2026, 6, 15), QTime(7, 30)));
    EXPECT_EQ(loaded.Get_LETTURE(), g.Get_LETTURE());
    ASSERT_TRUE(loaded.DB_Edit());
    EXPECT_EQ(stored(), saved);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO"), 1);

    ASSERT_TRUE(loaded.DB_Delete());
    EXPECT_EQ(count("SELECT COUNT(*) FROM GIORNALE_EROGATORI"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MOVIMENTO_CARBURANTE"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DOCUMENTO"), 0);
}

// A journal gone meanwhile is refused with nothing written; a reading refused at the last row
// stores nothing, a new journal gets no key, and the error reaches the caller.
TEST_F(DispenserJournalDomain, AGoneJournalOrAFailureAtTheLastReadingStoresNothing) {
    CDomainGiornaleErogatori kept = giornale();
    ASSERT_TRUE(kept.DB_AddNew());
    const QStringList before = stored();
    CDomainGiornaleErogatori gone = giornale();
    gone.Set_ID(kept.Get_ID() + 10);
    EXPECT_FALSE(gone.DB_Edit());
    EXPECT_EQ(stored(), before);

    sql("CREATE EXCEPTION E_TEST_GIORNALE 'scrittura rifiutata'");
    sql("CREATE TRIGGER T_TEST_GIORNALE FOR VOCE_GIORNALE_EROGATORI BEFORE INSERT AS BEGIN IF "
        "(NEW.ID_EROGATORE = "
        "'E3') THEN EXCEPTION E_TEST_GIORNALE; END");
    for (const bool nuovo : {true, false}) {
        SCOPED_TRACE(nuovo ? "new" : "edit");
        CDomainGiornaleErogatori g = nuovo ? giornale() : kept;
        g.Set_DATA_ORA(QDateTime(QDate(2026, 6, 16), QTime(8, 0)));
        const long id = g.Get_ID();
        EXPECT_THROW(nuovo ? g.DB_AddNew() : g.DB_Edit(), CDBException);
        EXPECT_EQ(g.Get_ID(), id);
        EXPECT_EQ(stored(), before);
        EXPECT_FALSE(db().IsInTransaction());
    }
}
