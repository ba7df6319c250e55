// The two causals of the fuel station: the fuel-movement causal's predicates and load, and
// the read-only station-movement causal.
#include "FuelFixture.h"
#include "data/fuel/CDomainCausaleMovimentoCarburante.h"
#include "data/fuel/CDomainCausaleMovimentoDistributore.h"
#include "fuel/CMovimentoCausaleCarburanteSet.h"
#include <gtest/gtest.h>

using namespace fuel_test;

namespace {

// One row of the table below: the two flags to set and the answers expected for them. The carico
// column serves both IsCarico and IsCaricoQuantita, which have to agree in every row.
struct Predicates {
    long fQuantita;
    long fInventario;
    bool carico;
    bool scarico;
    bool scaricoQuantita;
    bool movimentoQuantita;
};

// Lets GoogleTest name a failing row by its two flags instead of dumping its bytes. It has to stay
// in the namespace of Predicates to be found.
std::ostream& operator<<(std::ostream& os, const Predicates& p) {
    return os << "F_QUANTITA " << p.fQuantita << ", F_INVENTARIO " << p.fInventario;
}

class CausalPredicates : public ::testing::TestWithParam<Predicates> {};

// The causal is made without a database and only its two flags are set, so the answers must come
// from those flags alone.
TEST_P(CausalPredicates, FollowTheQuantitySignAndTheInventoryFlag) {
    const Predicates& p = GetParam();
    CDomainCausaleMovimentoCarburante c;
    c.Set_F_QUANTITA(p.fQuantita);
    c.Set_F_INVENTARIO(p.fInventario);
    EXPECT_EQ(c.IsCarico(), p.carico);
    EXPECT_EQ(c.IsCaricoQuantita(), p.carico);
    EXPECT_EQ(c.IsScarico(), p.scarico);
    EXPECT_EQ(c.IsScaricoQuantita(), p.scaricoQuantita);
    EXPECT_EQ(c.IsMovimentoQuantita(), p.movimentoQuantita);
}

// In each row IsScarico is the opposite of IsCarico, so it is also true where nothing is unloaded,
// as with 0, 0 and 2, 0. The quantity predicates are stricter: IsScaricoQuantita holds only for
// -1, and IsMovimentoQuantita only for 1 and -1. An inventory flag of 1 makes a load of quantity 0
// but does not make it a quantity movement.
INSTANTIATE_TEST_SUITE_P(Table, CausalPredicates,
                         ::testing::Values(Predicates{0, 1, true, false, false, false},   // inventory
                                           Predicates{-1, -1, false, true, true, true},   // a new causal
                                           Predicates{1, 0, true, false, false, true},    // load
                                           Predicates{-1, 0, false, true, true, true},    // unload
                                           Predicates{1, 1, true, false, false, true},    // load counted
                                           Predicates{0, 0, false, true, false, false},   // no movement
                                           Predicates{2, 0, false, true, false, false})); // not a sign

// Both flags start at -1, the second row of the table above, which is why a causal nobody has
// filled answers as an unload. Callers have to ask IsValid or isLoaded before they trust its
// predicates.
TEST(FuelCausal, ANewCausalIsInvalidAndReadsAsAnUnload) {
    CDomainCausaleMovimentoCarburante c;
    EXPECT_EQ(c.Get_ID(), -1);
    EXPECT_FALSE(c.IsValid());
    EXPECT_FALSE(c.isLoaded());
    EXPECT_EQ(c.Get_F_QUANTITA(), -1);
    EXPECT_EQ(c.Get_F_INVENTARIO(), -1);
    EXPECT_EQ(c.Get_F_NUOVO() + c.Get_F_MODIFICA() + c.Get_F_VISUALIZZA() + c.Get_F_ELIMINA(), 0);
    EXPECT_TRUE(c.Get_DESCRIZIONE().isEmpty());
}

class FuelCausalLoad : public FuelFixture {};

TEST_F(FuelCausalLoad, ReadsEveryColumnOrAnswersFalseForAMissingRow) {
    // The four permission flags alternate 1, 0, 1, 0, so two neighbouring columns read into each
    // other's members would show.
    sql("INSERT INTO CAUSALE_MOVIMENTO_CARBURANTE (ID, DESCRIZIONE, F_QUANTITA, F_INVENTARIO, F_NUOVO, F_MODIFICA, "
        "F_VISUALIZZA, F_ELIMINA, REPORT, TIPO_MOVIMENTO) VALUES (3, 'Scarico', -1, 0, 1, 0, 1, 0, 'scarico.xml', 'S')");
    CDomainCausaleMovimentoCarburante c(&db());
    c.Set_ID(3);
    ASSERT_TRUE(c.DB_Load());
    EXPECT_TRUE(c.isLoaded());
    EXPECT_EQ(c.Get_DESCRIZIONE(), QStringLiteral("Scarico"));
    EXPECT_EQ(c.Get_F_QUANTITA(), -1);
    EXPECT_EQ(c.Get_F_INVENTARIO(), 0);
    // Joined in the order new, edit, view, delete, so one comparison checks all four and a failure
    // shows which digit is wrong.
    EXPECT_EQ(QString("%1%2%3%4").arg(c.Get_F_NUOVO()).arg(c.Get_F_MODIFICA()).arg(c.Get_F_VISUALIZZA()).arg(c.Get_F_ELIMINA()),
              "1010");
    EXPECT_EQ(c.Get_REPORT(), QStringLiteral("scarico.xml"));
    EXPECT_EQ(c.Get_TIPO_MOVIMENTO(), QStringLiteral("S"));

    // Another ID without row: false, the members of causal 3 left, and no longer loaded.
    c.Set_ID(4);
    EXPECT_FALSE(c.DB_Load());
    EXPECT_FALSE(c.isLoaded());
    EXPECT_EQ(c.Get_DESCRIZIONE(), QStringLiteral("Scarico"));

    // Read from a movement's row: the same as the causal's own load.
    sql("INSERT INTO MOVIMENTO_CARBURANTE (ID, DATA, ID_CAUSALE_MOVIMENTO_CARBURANTE) VALUES (1, '2024-01-02', 3)");
    CMovimentoCausaleCarburanteSet rs(&db());
    // D_ID is the movement's key, here 1, while the causal expected from that row is 3; mixing up
    // the two IDs would fail the comparison below.
    rs.m_strFilter = QStringLiteral("D_ID = 1");
    rs.Open();
    CDomainCausaleMovimentoCarburante fromView(&db());
    fromView.FromRecordset(rs);
    CDomainCausaleMovimentoCarburante loaded(&db());
    loaded.Set_ID(3);
    ASSERT_TRUE(loaded.DB_Load());
    // FromRecordset alone has to mark the causal as loaded, as DB_Load was not called on this
    // object.
    EXPECT_TRUE(fromView.isLoaded());
    EXPECT_EQ(fromView.Get_ID(), loaded.Get_ID());
    EXPECT_EQ(fromView.Get_REPORT(), loaded.Get_REPORT());
    EXPECT_EQ(fromView.Get_F_VISUALIZZA(), loaded.Get_F_VISUALIZZA());
    EXPECT_EQ(fromView.Get_TIPO_MOVIMENTO(), loaded.Get_TIPO_MOVIMENTO());

    // An assignment copies the columns, not the connection.
    CDomainCausaleMovimentoCarburante other(nullptr);
    // The target starts without a connection and the source has one, so a copied connection would
    // show as a non-null pointer. The loaded state does travel with the columns.
    other = loaded;
    EXPECT_EQ(other.GetDatabase(), nullptr);
    EXPECT_TRUE(other.isLoaded());
}

class StationCausal : public FuelFixture {};

TEST_F(StationCausal, ANewCausalHasNoFlagAndNoText) {
    CDomainCausaleMovimentoDistributore c(&db());
    // A new station causal starts at ID 0, unlike the fuel causal, which starts at -1.
    EXPECT_EQ(c.Get_ID(), 0);
    EXPECT_TRUE(c.Get_DESCRIZIONE().isEmpty());
    EXPECT_TRUE(c.Get_ABBREVIAZIONE().isEmpty());
    const long flags[] = {c.Get_F_CLIENTE(), c.Get_F_CLIENTE_OBBLIGATORIO(), c.Get_F_BUONO(),
                          c.Get_F_BUONO_OBBLIGATORIO(), c.Get_F_CARTA(), c.Get_F_CARTA_OBBLIGATORIO(),
                          c.Get_F_NOTE(), c.Get_F_NOTE_OBBLIGATORIO(), c.Get_F_VALORE(), c.Get_F_CORRISPETTIVI(),
                          c.Get_F_AUTOMATICO(), c.Get_F_PEZZI_MONETA()};
    for (long f : flags)
        EXPECT_EQ(f, 0);
}

TEST_F(StationCausal, ReadsAllFifteenColumnsAndKeepsThemWhenARowIsMissing) {
    // Each flag column holds a value of its own, so that two columns read into each other's
    // members show.
    sql("INSERT INTO CAUSALE_MOVIMENTO_DISTRIBUTORE (ID, DESCRIZIONE, ABBREVIAZIONE, F_CLIENTE, "
        "F_CLIENTE_OBBLIGATORIO, F_BUONO, F_BUONO_OBBLIGATORIO, F_CARTA, F_CARTA_OBBLIGATORIO, F_NOTE, "
        "F_NOTE_OBBLIGATORIO, F_VALORE, F_CORRISPETTIVI, F_AUTOMATICO, F_PEZZI_MONETA) "
        "VALUES (12, 'Credito cliente', 'CRED', 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14)");
    CDomainCausaleMovimentoDistributore c(&db());
    c.Set_ID(12);
    ASSERT_TRUE(c.DB_Load());
    EXPECT_EQ(c.Get_ID(), 12);
    EXPECT_EQ(c.Get_DESCRIZIONE(), QStringLiteral("Credito cliente"));
    EXPECT_EQ(c.Get_ABBREVIAZIONE(), QStringLiteral("CRED"));
    const long flags[] = {c.Get_F_CLIENTE(), c.Get_F_CLIENTE_OBBLIGATORIO(), c.Get_F_BUONO(),
                          c.Get_F_BUONO_OBBLIGATORIO(), c.Get_F_CARTA(), c.Get_F_CARTA_OBBLIGATORIO(),
                          c.Get_F_NOTE(), c.Get_F_NOTE_OBBLIGATORIO(), c.Get_F_VALORE(), c.Get_F_CORRISPETTIVI(),
                          c.Get_F_AUTOMATICO(), c.Get_F_PEZZI_MONETA()};
    // The array follows the column order of the INSERT, whose flag values run from 3 to 14. Index
    // 0 is F_CLIENTE with 3 and index 11 is F_PEZZI_MONETA with 14, hence i + 3. A new flag has to
    // be added at the same place in both.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(flags[i], i + 3) << "flag " << i;

    // No row has ID 13. The object keeps the ID it was asked for while the other members still
    // belong to causal 12, so after a false answer its content does not describe its ID.
    c.Set_ID(13);
    EXPECT_FALSE(c.DB_Load());
    EXPECT_EQ(c.Get_ID(), 13);
    EXPECT_EQ(c.Get_F_PEZZI_MONETA(), 14);
    EXPECT_EQ(c.Get_ABBREVIAZIONE(), QStringLiteral("CRED"));
    // A missing row is an ordinary answer and shows no message, unlike the database error in the
    // next test.
    EXPECT_EQ(m_messages.Count(), 0);
}

TEST_F(StationCausal, ADatabaseErrorIsShownAndAnsweredFalse) {
    CDomainCausaleMovimentoDistributore c(&db());
    c.Set_ID(1);
    // Set to 1, away from the default of 0, so the last check can tell a member left alone from
    // one that was reset.
    c.Set_F_VALORE(1);
    // Closing the connection makes the query itself fail, which is a different case from a row
    // that is not there.
    db().Close();
    EXPECT_FALSE(c.DB_Load());
    // Exactly one message: the error is caught inside DB_Load and shown once, and no exception
    // reaches the test.
    EXPECT_EQ(m_messages.Count(), 1);
    EXPECT_EQ(c.Get_F_VALORE(), 1);
}

} // namespace
