// Fuel movements: their lines (rounding, equality, copies), the list of lines, the lines
// prepared for every tank or fuel, and the movement's load and store with what they write.
#include "FuelFixture.h"
#include "data/core/CLoggedUser.h"
#include "data/fuel/CDomainMovimentoCarburante.h"
#include "platform/CClock.h"
#include "platform/CDatabase.h"
#include "platform/COleDateTime.h"
#include "platform/LocaleService.h"
#include <gtest/gtest.h>
#include <stdexcept>

using namespace fuel_test;

namespace {

// ---- Lines -------------------------------------------------------------------------------

struct Rounding {
    // Number of decimals written to the precision setting before the line is built.
    int decimals;
    // Quantity as a user might type it, which includes text that is no number and no text at all.
    const char* text;
    // Expected text in the invariant locale, padded with zeros to the precision: "10000" at 2
    // decimals reads "10000.00".
    const char* stored;
};

// GoogleTest prints the parameter through this operator, so a failing case shows as "1.2345 at 3"
// and not as raw bytes.
std::ostream& operator<<(std::ostream& os, const Rounding& r) { return os << r.text << " at " << r.decimals; }

class LineRounding : public FuelFixture, public ::testing::WithParamInterface<Rounding> {};

// Follows one precision through a new line, a quantity set from text and a copy. The setting has
// to be written before the line is constructed, because a line takes its precision when it is
// made.
TEST_P(LineRounding, QuantitiesTakeTheQuantityPrecision) {
    const Rounding& r = GetParam();
    Precisione(db(), r.decimals);
    CDomainVoceMovimentoCarburante line(&db());
    // An untouched line already shows its zero at the precision, for example "0.00" with 2
    // decimals.
    EXPECT_EQ(line.Get_QUANTITA().ToString2(LOCALE_INVARIANT, false),
              Decimal(0).Round3(r.decimals).ToString2(LOCALE_INVARIANT, false));
    line.Set_QUANTITA(QString::fromLatin1(r.text));
    EXPECT_EQ(line.Get_QUANTITA().ToString2(LOCALE_INVARIANT, false), QString::fromLatin1(r.stored));
    // A copy keeps the precision it was made with, whatever the setting says now.
    Precisione(db(), 5);
    // The setting now says 5. A copy that read it again would hold 7.77778, whereas one that kept
    // 2 decimals holds 7.78 and one that kept 0 holds 8.
    CDomainVoceMovimentoCarburante copy(line);
    copy.Set_QUANTITA(Decimal(QStringLiteral("7.777777"), LOCALE_INVARIANT));
    EXPECT_EQ(copy.Get_QUANTITA().ToString2(LOCALE_INVARIANT, false),
              Decimal(QStringLiteral("7.777777"), LOCALE_INVARIANT).Round3(r.decimals).ToString2(LOCALE_INVARIANT, false));
}

// Halves round away from zero: 1.2345 at 3 gives 1.235, 2.5 at 0 gives 3 and -0.125 at 2 gives
// -0.13. Rounding halves to even would give 1.234, 2 and -0.12, so these rows tell the two rules
// apart. Unreadable and empty text both end as zero.
INSTANTIATE_TEST_SUITE_P(Table, LineRounding,
                         ::testing::Values(Rounding{1, "1.23", "1.2"}, Rounding{3, "1.2345", "1.235"},
                                           Rounding{0, "2.5", "3"}, Rounding{2, "-0.125", "-0.13"},
                                           Rounding{2, "10000", "10000.00"}, Rounding{2, "abc", "0.00"},
                                           Rounding{2, "", "0.00"}));

TEST(FuelLine, LinesOfOneTankAndFuelAreEqualWhateverTheirDispenserOrQuantity) {
    CDomainVoceMovimentoCarburante a;
    a.Set_ID_CISTERNA("T1");
    a.Set_ID_CARBURANTE("BEN");
    a.Set_ID_EROGATORE("E1");
    a.Set_QUANTITA(Decimal(5));
    // Starting from a copy makes every field equal, so each setter below changes exactly one thing
    // and the comparison after it shows whether that field counts.
    CDomainVoceMovimentoCarburante b(a);
    b.Set_ID_EROGATORE("E2");
    b.Set_QUANTITA(Decimal(7));
    EXPECT_TRUE(a == b);
    b.Set_ID_CISTERNA("T2");
    EXPECT_FALSE(a == b);
    b.Set_ID_CISTERNA("T1");
    // The tank matches again here, so only the case of the fuel code differs: codes are compared
    // case-sensitively.
    b.Set_ID_CARBURANTE("ben");
    EXPECT_FALSE(a == b);
}

TEST(FuelLine, TheListOwnsClonesOfItsLines) {
    CDomainDettaglioMovimentoCarburante list;
    EXPECT_EQ(list.Get_TOTALE_QUANTITA(), Decimal(0));
    CDomainVoceMovimentoCarburante line;
    line.Set_ID_CISTERNA("T1");
    line.Set_QUANTITA(Decimal(2));
    EXPECT_EQ(list.Add(&line), 0);
    // The same object is added twice and gives two entries, since Add returns the new index and
    // does not merge equal lines. The total of 5 further down is 2 + 3, which holds only if the
    // first entry was cloned before the quantity changed.
    line.Set_QUANTITA(Decimal(3));
    EXPECT_EQ(list.Add(&line), 1);
    line.Set_ID_CISTERNA("changed after");
    EXPECT_EQ(list.GetAt(0)->Get_ID_CISTERNA(), QStringLiteral("T1"));
    EXPECT_EQ(list.Get_TOTALE_QUANTITA(), Decimal(5));
    EXPECT_EQ(list.IsArticoloInDettaglio(&line), -1);
    EXPECT_EQ(list.IsVoceInDettaglio(list.GetAt(0)), -1);
    // Valid indexes run from 0 to size - 1. With two lines, 2 is the first index past the end, and
    // it must throw just as a negative one does.
    EXPECT_THROW(list.GetAt(2), std::invalid_argument);
    EXPECT_THROW(list.GetAt(-1), std::invalid_argument);

    CDomainDettaglioMovimentoCarburante copy;
    // The target holds a line before the assignment, so a size of 2 afterwards shows that
    // assigning replaces the old content; appending would give 3.
    copy.Add(&line);
    copy = list;
    ASSERT_EQ(copy.GetSize(), 2);
    EXPECT_NE(copy.GetAt(0), list.GetAt(0));
    // Emptying the source must not touch the copy, whose total stays 5 because it has clones of
    // its own.
    list.RemoveAll();
    EXPECT_EQ(copy.Get_TOTALE_QUANTITA(), Decimal(5));
    // Clone returns a raw pointer that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<CDomainDettaglioMovimentoCarburante> clone(copy.Clone());
    EXPECT_EQ(clone->GetSize(), 2);
}

// ---- Movements ---------------------------------------------------------------------------

class FuelMovement : public FuelFixture {
protected:
    // The base set-up must run first, because the tanks refer to the fuels, companies and sites it
    // inserts. The precision is set before any movement or line exists, so all of them work with 2
    // decimals.
    void SetUp() override {
        FuelFixture::SetUp();
        Precisione(db(), 2);
        // Tanks of the movement's site, out of code order, and of other sites.
        Cisterna(db(), "T2", "GAS");
        Cisterna(db(), "T1", "BEN");
        Cisterna(db(), "X1", "BEN", kSocieta, kAltraSede);
        Cisterna(db(), "Y1", "GAS", kAltraSocieta, kSedeAltraSocieta);
        // With these flags a stored quantity counts as loaded: it turns up in the CARICATO column
        // of the tank's stock, which the last test reads.
        m_carico = Causale(db(), 1, 0, "Carico");
    }

    // A movement of company 1, site 1, on 10/05/2024 at 08:30, under the load causal.
    std::unique_ptr<CDomainMovimentoCarburante> movimento() {
        auto m = std::make_unique<CDomainMovimentoCarburante>(&db());
        // The flag is off by default, so this helper is what switches it on. Tests that need the
        // default build their movement by hand.
        m->SetTransController(true);
        m->Set_ID_SOCIETA(kSocieta);
        m->Set_ID_DEPOSITO(kSede);
        m->Set_DATA_E_ORA(COleDateTime(2024, 5, 10, 8, 30, 0));
        // SetCausale looks up the causal's row and answers whether it was found, so the row must
        // be in the database before this call.
        EXPECT_TRUE(m->SetCausale(m_carico));
        return m;
    }

    // Flattens each line to one text so that a whole list can be compared at once. A prepared tank
    // line reads "T1|Cisterna T1|BEN|Benzina||0.00|1|1", where the empty field is the dispenser
    // and the last two are company and site.
    static QStringList lines(const CDomainMovimentoCarburante& m) {
        QStringList out;
        for (int i = 0; i < m.Get_DETTAGLIO().GetSize(); ++i) {
            const CDomainVoceMovimentoCarburante* l = m.Get_DETTAGLIO().GetAt(i);
            out << QStringList{l->Get_ID_CISTERNA(), l->Get_DESCRIZIONE_CISTERNA(), l->Get_ID_CARBURANTE(),
                               l->Get_DESCRIZIONE_CARBURANTE(), l->Get_ID_EROGATORE(),
                               l->Get_QUANTITA().ToString2(LOCALE_INVARIANT, false),
                               QString::number(l->Get_ID_SOCIETA()), QString::number(l->Get_ID_DEPOSITO())}
                       .join('|');
        }
        return out;
    }

    long m_carico = 0;
};

TEST_F(FuelMovement, ANewMovementIsDatedNowForTheUsersCompanyAndSite) {
    CLoggedUser user;
    user.SetIDSOCIETA(kSocieta);
    // The two sites of the user differ on purpose (1 and 2), so the check on the movement's site
    // shows which of them the constructor takes.
    user.SetIDSEDEFATTURAZIONE(kSede);
    user.SetIDSEDESOCIETA(kAltraSede);
    CLoggedUser::SetCurrent(user);
    CClock::SetNow(QDateTime(QDate(2024, 7, 1), QTime(6, 5, 4)));
    CDomainMovimentoCarburante m(&db());
    // Clock and user are global and are put back as soon as the constructor has read them. The
    // movement built further down, inside the check on ID_DEPOSITO, therefore has no user behind
    // it and gets no valid site.
    CClock::Reset();
    CLoggedUser::Reset();
    EXPECT_EQ(m.Get_ID_SOCIETA(), kSocieta);
    EXPECT_EQ(m.Get_ID_DEPOSITO(), kAltraSede);
    EXPECT_TRUE(m.IsValid_ID_SOCIETA());
    EXPECT_FALSE(CDomainMovimentoCarburante(&db()).IsValid_ID_DEPOSITO());
    QString text;
    // -1 marks a movement that has not been stored; the failed stores below check for the same
    // value.
    EXPECT_EQ(m.Get_ID(), -1);
    EXPECT_EQ(m.Get_DATA_E_ORA(text), QStringLiteral("01/07/2024 06:05:04"));
    EXPECT_EQ(m.Get_ANNO(), 2024);
    EXPECT_FALSE(m.Get_CAUSALE().IsValid());
    EXPECT_EQ(m.Get_DETTAGLIO().GetSize(), 0);
}

TEST_F(FuelMovement, TextFormsAndCopies) {
    auto m = movimento();
    m->Set_ID(42);
    // The time is given with another day, 11 May, to show that only its clock part enters the
    // combined value, which stays on 10 May. Get_ORA into a date object still carries the 11th.
    m->Set_ORA(COleDateTime(2024, 5, 11, 17, 4, 9));
    QString text;
    // The text form of the key is padded with zeros to six digits.
    EXPECT_EQ(m->Get_ID(text), QStringLiteral("000042"));
    EXPECT_EQ(m->Get_DATA(text), QStringLiteral("10/05/2024"));
    EXPECT_EQ(m->Get_ORA(text), QStringLiteral("17:04:09"));
    EXPECT_EQ(m->Get_DATA_E_ORA(text), QStringLiteral("10/05/2024 17:04:09"));
    COleDateTime odt;
    EXPECT_EQ(m->Get_DATA_E_ORA(odt).Format(), QStringLiteral("10/05/2024 17:04:09"));
    EXPECT_EQ(m->Get_ORA(odt).Format(), QStringLiteral("11/05/2024 17:04:09"));
    // Lines are needed here so that the copies have something to clone; the pointer check in the
    // loop reads the first line of each.
    m->Load_CISTERNE();

    CDomainMovimentoCarburante copy(*m);
    // It starts without a database, so the GetDatabase check in the loop shows that assignment
    // brings the source's database along.
    CDomainMovimentoCarburante assigned(nullptr);
    assigned = *m;
    for (const CDomainMovimentoCarburante* c : {&copy, &assigned}) {
        EXPECT_EQ(c->Get_ORA(text), QStringLiteral("17:04:09"));
        EXPECT_EQ(c->Get_DATA(text), QStringLiteral("10/05/2024"));
        EXPECT_EQ(c->Get_ID(), 42);
        EXPECT_EQ(c->Get_CAUSALE().Get_ID(), m_carico);
        EXPECT_EQ(lines(*c), lines(*m));
        EXPECT_NE(c->Get_DETTAGLIO().GetAt(0), m->Get_DETTAGLIO().GetAt(0));
        EXPECT_EQ(c->GetDatabase(), &db());
    }
}

TEST_F(FuelMovement, LoadCisterneAppendsAZeroLinePerTankOfItsSiteByCode) {
    auto m = movimento();
    // A line already in the list must survive and stay in front. It has no company or site of its
    // own, which reads as -1 in both fields.
    CDomainVoceMovimentoCarburante held(&db());
    held.Set_ID_CISTERNA("HELD");
    m->Fwd_DETTAGLIO_Add(&held);
    ASSERT_TRUE(m->Load_CISTERNE());
    // T2 was inserted before T1 but comes after it, so the order is by code and not by insertion.
    // X1 and Y1 belong to other sites and are absent.
    EXPECT_EQ(lines(*m), (QStringList{"HELD|||||0.00|-1|-1", "T1|Cisterna T1|BEN|Benzina||0.00|1|1",
                                      "T2|Cisterna T2|GAS|Gasolio||0.00|1|1"}));
}

TEST_F(FuelMovement, LoadCarburantiGivesALinePerFuelWithTheMovementsCompanyAndSite) {
    // An article of another type, whose code would sort before both fuels if the type were not
    // checked.
    sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_TIPO_ARTICOLO) VALUES ('AAA', 'Non carburante', 5)");
    auto m = movimento();
    // Moving to site 2 makes the last field of each line show that the site comes from the
    // movement.
    m->Set_ID_DEPOSITO(kAltraSede);
    ASSERT_TRUE(m->Load_CARBURANTI());
    ASSERT_TRUE(m->Load_LUBRIFICANTI());
    // The second call appends to what the first one left, so the same two fuels stand in the list
    // twice.
    EXPECT_EQ(lines(*m), (QStringList{"||BEN|Benzina||0.00|1|2", "||GAS|Gasolio||0.00|1|2", "||BEN|Benzina||0.00|1|2",
                                      "||GAS|Gasolio||0.00|1|2"}));
}

TEST_F(FuelMovement, PreparingLinesReportsADatabaseError) {
    auto m = movimento();
    // Closing the connection makes both queries fail. Each call has to answer false and report
    // once, which gives the two messages.
    db().Close();
    EXPECT_FALSE(m->Load_CISTERNE());
    EXPECT_FALSE(m->Load_CARBURANTI());
    EXPECT_EQ(m_messages.Count(), 2);
}

TEST_F(FuelMovement, AddLoadEditAndDelete) {
    auto m = movimento();
    m->Set_NOTA("Consegna");
    m->Set_INFO1("DDT 12");
    m->Set_INFO6("sei");
    ASSERT_TRUE(m->Load_CISTERNE());
    // Load_CISTERNE ordered the lines by code, so index 0 is T1 and index 1 is T2.
    m->Get_DETTAGLIO().GetAt(0)->Set_QUANTITA(QStringLiteral("10000"));
    // One decimal more than the precision: 2500.555 is rounded to 2500.56 in the line and is
    // stored that way.
    m->Get_DETTAGLIO().GetAt(1)->Set_QUANTITA(QStringLiteral("2500.555"));
    // A null dispenser does not stop the store; the line comes back with that field empty.
    m->Get_DETTAGLIO().GetAt(1)->Set_ID_EROGATORE(QString());
    ASSERT_TRUE(m->DB_AddNew());
    const long id = m->Get_ID();
    EXPECT_GT(id, 0);
    EXPECT_EQ(m_messages.Count(), 0);

    // The movement's row: its year from its date; no journal.
    EXPECT_EQ(scalar("SELECT ANNO || '|' || ID_CAUSALE_MOVIMENTO_CARBURANTE || '|' || ID_SOCIETA || '|' || "
                     "ID_DEPOSITO || '|' || NOTA || '|' || INFO1 || '|' || INFO6 || '|' || "
                     "COALESCE(ID_GIORNALE_EROGATORI, -1) FROM MOVIMENTO_CARBURANTE WHERE ID = ?",
                     {qlonglong(id)})
                  .toString(),
              QStringLiteral("2024|%1|1|1|Consegna|DDT 12|sei|-1").arg(m_carico));
    // Its lines: quantity at the precision, the fuel's density and VAT code, its company and site.
    EXPECT_EQ(scalar("SELECT LIST(ID_CISTERNA || '=' || QUANTITA || '/' || DENSITA || '/' || ID_IVA || '/' || "
                     "ID_SOCIETA || '/' || ID_DEPOSITO, ' ') FROM (SELECT * FROM VOCE_MOVIMENTO_CARBURANTE "
                     "WHERE ID_MOVIMENTO_CARBURANTE = ? ORDER BY ID)",
                     {qlonglong(id)})
                  .toString(),
              "T1=10000.00/0.745/22/1/1 T2=2500.56/0.835/22/1/1");

    // Loading appends the stored lines after those held.
    CDomainMovimentoCarburante loaded(&db());
    loaded.Set_ID(id);
    // Two fuel lines are held before the load, so the stored ones start at index 2 and the
    // comparison below skips the first two.
    loaded.Load_CARBURANTI();
    ASSERT_TRUE(loaded.DB_Load());
    QString text;
    EXPECT_EQ(loaded.Get_DATA_E_ORA(text), QStringLiteral("10/05/2024 08:30:00"));
    EXPECT_EQ(loaded.Get_NOTA(), QStringLiteral("Consegna"));
    EXPECT_EQ(loaded.Get_INFO6(), QStringLiteral("sei"));
    EXPECT_TRUE(loaded.Get_CAUSALE().isLoaded());
    EXPECT_EQ(loaded.Get_CAUSALE().Get_DESCRIZIONE(), QStringLiteral("Carico"));
    EXPECT_EQ(lines(loaded).mid(2), (QStringList{"T1|Cisterna T1|BEN|Benzina||10000.00|1|1",
                                                 "T2|Cisterna T2|GAS|Gasolio||2500.56|1|1"}));

    // An edit with an empty list takes every line row away.
    loaded.SetTransController(true);
    loaded.Fwd_DETTAGLIO_RemoveAll();
    loaded.Set_NOTA("Corretta");
    ASSERT_TRUE(loaded.DB_Edit());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VOCE_MOVIMENTO_CARBURANTE").toInt(), 0);
    EXPECT_EQ(scalar("SELECT NOTA FROM MOVIMENTO_CARBURANTE WHERE ID = ?", {qlonglong(id)}).toString(), "Corretta");

    // Deleting runs the procedure, with the key bound.
    ASSERT_TRUE(m->DB_Delete());
    // The movement was edited through the other object in the meantime; m still holds the same
    // key, and that is enough to delete the row.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MOVIMENTO_CARBURANTE").toInt(), 0);
    EXPECT_EQ(m_messages.Count(), 0);
}

TEST_F(FuelMovement, LoadingAMissingMovementAnswersFalse) {
    CDomainMovimentoCarburante m(&db());
    m.Set_ID(999);
    EXPECT_FALSE(m.DB_Load());
}

TEST_F(FuelMovement, AnEditOfAVanishedMovementFailsWithTheDatabaseMessage) {
    auto m = movimento();
    m->Load_CISTERNE();
    ASSERT_TRUE(m->DB_AddNew());
    // Removes the row behind the object's back: m keeps its key and its lines and cannot know that
    // the movement is gone.
    db().ExecuteSQL(QStringLiteral("{call ELIMINA_MOVIMENTO_CARBURANTE( ? )}"), {QVariant::fromValue(m->Get_ID())});
    EXPECT_FALSE(m->DB_Edit());
    ASSERT_EQ(m_messages.Count(), 1);
    EXPECT_TRUE(m_messages.LastText().contains(QStringLiteral("non è più presente"))) << m_messages.LastText().toStdString();
    // No line may remain without its movement, so the failed edit must not leave any of the lines
    // it holds in the table.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VOCE_MOVIMENTO_CARBURANTE").toInt(), 0);
}

TEST_F(FuelMovement, AStoreWithoutALoadedCausalIsRefusedWithNothingWritten) {
    // GEN_ID with a step of 0 reads the generator without moving it. A rollback does not take a
    // generator back, so finding the same value at the end shows that the refusal came before a
    // key was drawn.
    const long before = scalar("SELECT GEN_ID(GEN_MOVIMENTO_CARBURANTE_ID, 0) FROM RDB$DATABASE").toInt();
    auto never = std::make_unique<CDomainMovimentoCarburante>(&db());
    never->SetTransController(true);
    never->Set_ID_SOCIETA(kSocieta);
    never->Set_ID_DEPOSITO(kSede);
    never->Load_CISTERNE();
    auto gone = movimento();
    gone->Load_CISTERNE();
    // This movement had a loaded causal until now. The failed lookup must not leave the earlier
    // one in use, so the movement is refused just like the one that never had any.
    EXPECT_FALSE(gone->SetCausale(m_carico + 100)); // a causal whose row is not there
    for (CDomainMovimentoCarburante* m : {never.get(), gone.get()}) {
        // Cleared in each round, since the check is for exactly one message per movement.
        m_messages.Clear();
        EXPECT_FALSE(m->DB_AddNew());
        EXPECT_EQ(m->Get_ID(), -1);
        ASSERT_EQ(m_messages.Count(), 1);
        EXPECT_TRUE(m_messages.LastText().contains(QStringLiteral("Causale"))) << m_messages.LastText().toStdString();
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MOVIMENTO_CARBURANTE").toInt(), 0);
    EXPECT_EQ(scalar("SELECT GEN_ID(GEN_MOVIMENTO_CARBURANTE_ID, 0) FROM RDB$DATABASE").toInt(), before);
}

TEST_F(FuelMovement, AFailedAddLeavesNothingAndTheMovementNew) {
    auto m = movimento();
    m->Load_CISTERNE();
    // The first line stays good and only the second names a tank that has no row, so the store
    // cannot succeed as a whole.
    m->Get_DETTAGLIO().GetAt(1)->Set_ID_CISTERNA("NOTANK");
    EXPECT_FALSE(m->DB_AddNew());
    // The key must read -1 after the failure, so that the object still counts as new.
    EXPECT_EQ(m->Get_ID(), -1);
    EXPECT_EQ(m_messages.Count(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MOVIMENTO_CARBURANTE").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VOCE_MOVIMENTO_CARBURANTE").toInt(), 0);
    EXPECT_FALSE(db().IsInTransaction());
}

} // namespace

// With the default controller flag a movement whose last line fails is stored not at all: no
// movement, no line, no tank stock; an edit that fails the same way leaves the stored one whole.
TEST_F(FuelMovement, AFailureAtTheLastLineStoresNothingWhateverTheFlag) {
    // Gives the loaded stock of all tanks as one text, ordered by tank code so that two readings
    // can be compared. LIST over no rows is null, which COALESCE turns into an empty text.
    const auto stock = [this] {
        return scalar("SELECT COALESCE(LIST(ID_CISTERNA || '=' || CARICATO, ' '), '') FROM "
                      "(SELECT * FROM GIACENZA_CISTERNA ORDER BY ID_CISTERNA)")
            .toString();
    };
    auto kept = movimento();
    ASSERT_TRUE(kept->Load_CISTERNE());
    kept->Get_DETTAGLIO().GetAt(0)->Set_QUANTITA(QStringLiteral("100"));
    kept->Get_DETTAGLIO().GetAt(1)->Set_QUANTITA(QStringLiteral("40"));
    ASSERT_TRUE(kept->DB_AddNew());
    const QString before = stock();
    // The stock column shows six decimals whatever the quantity precision, which is 2 here.
    ASSERT_EQ(before, QStringLiteral("T1=100.000000 T2=40.000000"));

    CDomainMovimentoCarburante fresh(&db());
    // Guards the premise of the test: this movement is built by hand because movimento() would
    // switch the flag on.
    ASSERT_FALSE(fresh.IsTransController());
    fresh.Set_ID_SOCIETA(kSocieta);
    fresh.Set_ID_DEPOSITO(kSede);
    fresh.Set_DATA_E_ORA(COleDateTime(2024, 5, 11, 9, 0, 0));
    ASSERT_TRUE(fresh.SetCausale(m_carico));
    ASSERT_TRUE(fresh.Load_CISTERNE());
    fresh.Get_DETTAGLIO().GetAt(0)->Set_QUANTITA(QStringLiteral("7"));
    fresh.Get_DETTAGLIO().GetAt(1)->Set_QUANTITA(QStringLiteral("3"));
    // The line for T1 is valid and its 7 could reach the stock before this one fails. If it stayed
    // there, T1 would read 107.000000 in place of 100.000000.
    fresh.Get_DETTAGLIO().GetAt(1)->Set_ID_CISTERNA("NOTANK");
    m_messages.Clear();
    EXPECT_FALSE(fresh.DB_AddNew());
    EXPECT_EQ(m_messages.Count(), 1);
    EXPECT_EQ(fresh.Get_ID(), -1);
    EXPECT_FALSE(db().IsInTransaction());
    // The one movement and two lines still counted are those of the movement stored first.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM MOVIMENTO_CARBURANTE").toInt(), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VOCE_MOVIMENTO_CARBURANTE").toInt(), 2);
    EXPECT_EQ(stock(), before);

    CDomainMovimentoCarburante edited(&db());
    edited.Set_ID(kept->Get_ID());
    ASSERT_TRUE(edited.DB_Load());
    edited.Set_NOTA("mai salvata");
    // A valid change placed ahead of the failing line: T1 must keep its stock of 100 and not
    // follow the new quantity.
    edited.Get_DETTAGLIO().GetAt(0)->Set_QUANTITA(QStringLiteral("1"));
    edited.Get_DETTAGLIO().GetAt(1)->Set_ID_CISTERNA("NOTANK");
    EXPECT_FALSE(edited.DB_Edit());
    // The stored movement never had a note, so any text here would come from the failed edit.
    // COALESCE makes a null note and an empty one read alike, and no key is needed as the table
    // has a single row.
    EXPECT_EQ(scalar("SELECT COALESCE(NOTA, '') FROM MOVIMENTO_CARBURANTE").toString(), QString());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM VOCE_MOVIMENTO_CARBURANTE").toInt(), 2);
    EXPECT_EQ(stock(), before);
}
