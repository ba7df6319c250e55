// Accounting causals with their proposed accounts: load, copies, the rewrite of the accounts,
// delete, a missing causal and a failed save.
#include "AccountingFixture.h"
#include "data/accounting/CDomainCausaleContabilita.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBoxResponder.h"
#include <stdexcept>
#include <vector>

namespace {

class Causals : public AccountingFixture {
protected:
    void SetUp() override {
        AccountingFixture::SetUp();
        for (long conto : {kConto0205, kConto0101, kConto0102})
            db().ExecuteSQL(
                "INSERT INTO CAUSALE_CONTABILITA_CONTOMASTRO (ID_CAUSALE_CONTABILITA, ID_CONTO_MASTRO) "
                "VALUES (5, ?)",
                {qlonglong(conto)});
    }

    static std::vector<long> conti(const CDomainCausaleContabilita& c) {
        std::vector<long> out;
        for (int i = 0; i < c.GetDettaglio().GetSize(); ++i)
            out.push_back(c.GetDettaglio().GetAt(i).Get_CONTO_MASTRO_ID());
        return out;
    }
    std::vector<long> contiSalvati(long causale) {
        QSqlQuery q(db().Connection());
        q.prepare(
            "SELECT ID_CONTO_MASTRO FROM CAUSALE_CONTABILITA_CONTOMASTRO WHERE ID_CAUSALE_CONTABILITA = ? "
            "ORDER BY ID_CONTO_MASTRO");
        q.addBindValue(qlonglong(causale));
        EXPECT_TRUE(q.exec());
        std::vector<long> out;
        while (q.next())
            out.push_back(q.value(0).toLongLong());
        return out;
    }
    CDomainCausaleContabilita caricata(long id) {
        CDomainCausaleContabilita c(&db());
        c.Set_ID(id);
        EXPECT_TRUE(c.DB_Load());
        return c;
    }
};

// A causal loads with its chart and its three accounts, by account key, with their texts.
TEST_F(Causals, LoadsWithItsAccounts) {
    const CDomainCausaleContabilita c = caricata(kCausale);
    EXPECT_EQ(c.Get_CODICE(), "FV");
    EXPECT_EQ(c.Get_DESCRIZIONE(), "Fattura di vendita");
    EXPECT_EQ(c.Get_PIANO_DEI_CONTI_ID(), kPiano);
    EXPECT_EQ(c.Get_PIANO_DEI_CONTI_DESCRIZIONE(), "Piano 2024");
    EXPECT_EQ(c.Get_PIANO_DEI_CONTI_ANNO(), 2024);
    EXPECT_EQ(c.Get_PIANO_DEI_CONTI_ID_SOCIETA(), kSocieta);
    ASSERT_EQ(conti(c), (std::vector<long>{kConto0101, kConto0102, kConto0205}));
    const CDomainCausaleContabilitaContoMastro& primo = c.GetDettaglio().GetAt(0);
    EXPECT_EQ(primo.Get_CAUSALE_CONTABILITA_ID(), kCausale);
    EXPECT_EQ(primo.Get_CAUSALE_CONTABILITA_DESCRIZIONE(), "Fattura di vendita");
    EXPECT_EQ(primo.Get_PIANO_DEI_CONTI_ID(), kPiano);
    EXPECT_EQ(primo.Get_PIANO_DEI_CONTI_ANNO(), 2024);
    EXPECT_EQ(primo.Get_CONTO_MASTRO_CODICE(), "01.01");
    EXPECT_EQ(primo.Get_CONTO_MASTRO_DENOMINAZIONE(), "Clienti");
    EXPECT_THROW(c.GetDettaglio().GetAt(3), std::invalid_argument);
    EXPECT_THROW(c.GetDettaglio().GetAt(-1), std::invalid_argument);
}

// A copy has the same accounts in the same order; changing it leaves the source alone.
TEST_F(Causals, CopiesAreDeep) {
    CDomainCausaleContabilita sorgente = caricata(kCausale);
    CDomainCausaleContabilita copia(sorgente);
    EXPECT_EQ(conti(copia), conti(sorgente));
    copia.RefDettaglio().RefAt(0).Set_CONTO_MASTRO_ID(kConto01);
    copia.RefDettaglio().SetSize(2);
    copia.Set_DESCRIZIONE("copia");
    EXPECT_EQ(conti(sorgente), (std::vector<long>{kConto0101, kConto0102, kConto0205}));
    EXPECT_EQ(sorgente.Get_DESCRIZIONE(), "Fattura di vendita");

    CDomainCausaleContabilita assegnata(&db());
    assegnata = sorgente;
    assegnata.RefDettaglio().RemoveAll();
    EXPECT_EQ(sorgente.GetDettaglio().GetSize(), 3);

    // Appending a list appends clones of its accounts, also onto itself; null appends nothing.
    CDomainDettaglioCausaleContabilita lista(sorgente.GetDettaglio());
    lista.Add(&lista);
    lista.Add(static_cast<const CDomainDettaglioCausaleContabilita*>(nullptr));
    EXPECT_EQ(lista.Add(static_cast<const CDomainCausaleContabilitaContoMastro*>(nullptr)), -1);
    ASSERT_EQ(lista.GetSize(), 6);
    EXPECT_EQ(lista.GetAt(3).Get_CONTO_MASTRO_ID(), kConto0101);
}

// An edit rewrites the accounts as the list holds them; an add writes the causal with a new
// key and its accounts; the database keeps only the causal's own rows.
TEST_F(Causals, SavingRewritesTheAccounts) {
    CDomainCausaleContabilita c = caricata(kCausale);
    CDomainDettaglioCausaleContabilita nuovi;
    nuovi.Add(&c.GetDettaglio().GetAt(2));
    CDomainCausaleContabilitaContoMastro conto;
    conto.Set_CONTO_MASTRO_ID(kConto01);
    nuovi.Add(&conto);
    c.SetDettaglio(nuovi);
    c.Set_DESCRIZIONE("Vendita");
    ASSERT_TRUE(c.DB_Edit());
    EXPECT_EQ(contiSalvati(kCausale), (std::vector<long>{kConto01, kConto0205}));
    EXPECT_EQ(caricata(kCausale).Get_DESCRIZIONE(), "Vendita");

    CDomainCausaleContabilita nuova(&db());
    nuova.Set_CODICE("FA");
    nuova.Set_DESCRIZIONE("Fattura di acquisto");
    nuova.Set_PIANO_DEI_CONTI_ID(kPiano);
    nuova.SetDettaglio(nuovi);
    ASSERT_TRUE(nuova.DB_AddNew());
    EXPECT_GT(nuova.Get_ID(), 0);
    EXPECT_NE(nuova.Get_ID(), kCausale);
    EXPECT_EQ(contiSalvati(nuova.Get_ID()), (std::vector<long>{kConto01, kConto0205}));
    EXPECT_EQ(nuova.GetDettaglio().GetAt(0).Get_CAUSALE_CONTABILITA_ID(), nuova.Get_ID());
    EXPECT_EQ(caricata(nuova.Get_ID()).Get_PIANO_DEI_CONTI_DESCRIZIONE(), "Piano 2024");
    EXPECT_EQ(contiSalvati(kCausale), (std::vector<long>{kConto01, kConto0205}));
}

// Deleting a causal removes its accounts with it.
TEST_F(Causals, DeleteRemovesTheAccounts) {
    CDomainCausaleContabilita c = caricata(kCausale);
    ASSERT_TRUE(c.DB_Delete());
    EXPECT_EQ(count("SELECT COUNT(*) FROM CAUSALE_CONTABILITA"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CAUSALE_CONTABILITA_CONTOMASTRO"), 0);

    // Changing the deleted causal is refused with a message and writes no account.
    CMessageBoxResponder messages;
    EXPECT_FALSE(c.DB_Edit());
    EXPECT_EQ(messages.Count(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CAUSALE_CONTABILITA_CONTOMASTRO"), 0);
}

// A missing causal: false, the object as it was.
TEST_F(Causals, AMissingCausalLeavesTheObjectAlone) {
    CDomainCausaleContabilita c = caricata(kCausale);
    c.Set_ID(kCausale + 1);
    EXPECT_FALSE(c.DB_Load());
    EXPECT_EQ(c.Get_DESCRIZIONE(), "Fattura di vendita");
    EXPECT_EQ(c.GetDettaglio().GetSize(), 3);
}

// A failure while rewriting the accounts (one that does not exist) leaves the causal and its
// accounts as they were.
TEST_F(Causals, AFailedRewriteLeavesTheCausalAsItWas) {
    CDomainCausaleContabilita c = caricata(kCausale);
    CDomainCausaleContabilitaContoMastro sbagliato;
    sbagliato.Set_CONTO_MASTRO_ID(999);
    c.RefDettaglio().Add(&sbagliato);
    c.Set_DESCRIZIONE("mai salvata");
    EXPECT_THROW(c.DB_Edit(), CDBException);
    EXPECT_FALSE(db().IsInTransaction());
    EXPECT_EQ(contiSalvati(kCausale), (std::vector<long>{kConto0101, kConto0102, kConto0205}));
    EXPECT_EQ(caricata(kCausale).Get_DESCRIZIONE(), "Fattura di vendita");
}

} // namespace
