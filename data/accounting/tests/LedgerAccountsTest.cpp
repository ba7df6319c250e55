// Ledger accounts: the parts of a code, the nature and side codes and texts, load and save,
// the parent account, and the account lists for the pickers.
#include "AccountingFixture.h"
#include "data/accounting/CDomainContoDiMastro.h"
#include "data/accounting/IComboItemSink.h"
#include "platform/CDatabase.h"
#include "platform/MessageBoxResponder.h"
#include <string>
#include <vector>

namespace {

// What a picker was given.
class RecordingSink : public IComboItemSink {
public:
    // Each call becomes one "column:width" text, so column 0 with width 10 is kept as "0:10" and a
    // whole sequence of calls can be compared in one go, order included.
    void SetColumnWidth(int column, int width) override {
        widths.push_back(std::to_string(column) + ":" + std::to_string(width));
    }
    // The three values are joined with bars, as in "01|Crediti|101". An empty second column stays
    // visible as two bars side by side, "Banca||201".
    void AddItem(const QString& text, const QString& secondColumn, long key) override {
        items.push_back((text + "|" + secondColumn + "|" + QString::number(key)).toStdString());
    }
    std::vector<std::string> widths;
    std::vector<std::string> items;
};

// The code is split at its last dot: "01.02.003" gives the parent "01.02" and the own part "003".
// Without a dot the whole code is the own part and the parent is empty; a dot at either end leaves
// the part on that side empty. No database is needed here.
TEST(LedgerAccountCodes, PartsOfTheCode) {
    struct Case {
        const char* codice;
        const char* padre;
        const char* proprio;
    };
    const Case cases[] = {
        {"01.02.003", "01.02", "003"}, {"ABC", "", "ABC"}, {"01.", "01", ""}, {".7", "", "7"},
        {"", "prima", "prima"}, // an empty code leaves the parts as they were
    };
    for (const Case& c : cases) {
        CDomainContoDiMastro conto;
        conto.Set_CODICE(QString::fromLatin1(c.codice));
        // Both results start as "prima" so that a part set to empty can be told from a part not
        // written at all: "ABC" must clear the parent, while the empty code must touch neither.
        QString padre = "prima", proprio = "prima";
        conto.Get_CODICE(padre, proprio);
        EXPECT_EQ(padre, QString::fromLatin1(c.padre)) << c.codice;
        EXPECT_EQ(proprio, QString::fromLatin1(c.proprio)) << c.codice;
    }
    // The other direction: the setter with two arguments puts the dot between parent and own part
    // itself.
    CDomainContoDiMastro conto;
    conto.Set_CODICE("01.02", "004");
    EXPECT_EQ(conto.Get_CODICE(), "01.02.004");
}

// Only 1 and 2 have a meaning of their own; the other numbers tried, 0, 7 and -1, fall back to the
// generic case. The generic nature is a single blank, not an empty text, and the generic side is
// "DA".
TEST(LedgerAccountCodes, NatureAndSide) {
    struct Case {
        long numero;
        const char* natura;
        const char* testoNatura;
        const char* eccedenza;
        const char* testoEccedenza;
    };
    const Case cases[] = {
        {1, "E", "ECONOMICO", "A", "AVERE"},       {2, "P", "PATRIMONIALE", "D", "DARE"},
        {0, " ", "GENERICO", "DA", "DARE/AVERE"},  {7, " ", "GENERICO", "DA", "DARE/AVERE"},
        {-1, " ", "GENERICO", "DA", "DARE/AVERE"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CDomainContoDiMastro::GetNaturaConto(c.numero), c.natura) << c.numero;
        EXPECT_EQ(CDomainContoDiMastro::GetStrNaturaConto(c.numero), c.testoNatura) << c.numero;
        // The overload that takes the letter code must agree with the one that takes the number: 2
        // gives "P", and both 2 and "P" give "PATRIMONIALE".
        EXPECT_EQ(CDomainContoDiMastro::GetStrNaturaConto(QString::fromLatin1(c.natura)), c.testoNatura);
        EXPECT_EQ(CDomainContoDiMastro::GetEccedenzaConto(c.numero), c.eccedenza) << c.numero;
        EXPECT_EQ(CDomainContoDiMastro::GetStrEccedenzaConto(c.numero), c.testoEccedenza) << c.numero;
        EXPECT_EQ(CDomainContoDiMastro::GetStrEccedenzaConto(QString::fromLatin1(c.eccedenza)),
                  c.testoEccedenza);
        // The setters take the number but the getters return the letter code, so Set_NATURA(2)
        // reads back as "P".
        CDomainContoDiMastro conto;
        conto.Set_NATURA(c.numero);
        conto.Set_ECCEDENZA(c.numero);
        EXPECT_EQ(conto.Get_NATURA(), c.natura);
        EXPECT_EQ(conto.Get_ECCEDENZA(), c.eccedenza);
        EXPECT_EQ(conto.GetStr_NATURA(), c.testoNatura);
        EXPECT_EQ(conto.GetStr_ECCEDENZA(), c.testoEccedenza);
    }
    // Codes are matched exactly: lower case, swapped letters or a trailing blank are unknown.
    // Unlike an unknown number, an unknown code gives an empty text and not the generic one, so ""
    // and " " are different natures.
    for (const char* sconosciuto : {"X", "", "e", "AD", "DA "}) {
        EXPECT_EQ(CDomainContoDiMastro::GetStrNaturaConto(QString::fromLatin1(sconosciuto)), "")
            << sconosciuto;
        EXPECT_EQ(CDomainContoDiMastro::GetStrEccedenzaConto(QString::fromLatin1(sconosciuto)), "")
            << sconosciuto;
    }
}

class LedgerAccounts : public AccountingFixture {
protected:
    // The key has to be set before DB_Load, which looks the account up by it. EXPECT_TRUE is used
    // because the ASSERT macros cannot return from a function that has a result; after a failed
    // load the test therefore carries on.
    CDomainContoDiMastro caricato(long id) {
        CDomainContoDiMastro c(&db());
        c.Set_ID(id);
        EXPECT_TRUE(c.DB_Load());
        return c;
    }
};

// Loading reads every column; classification, aggregate and parent only when present.
TEST_F(LedgerAccounts, LoadReadsTheJoinedColumns) {
    // A top-level account with grouping, classification and aggregate all present. Having no
    // parent shows as key -1, and IsSottoconto is then false.
    const CDomainContoDiMastro padre = caricato(kConto01);
    EXPECT_EQ(padre.Get_CODICE(), "01");
    EXPECT_EQ(padre.Get_RAGGRUPPAMENTO_ID(), 6);
    EXPECT_EQ(padre.Get_RAGGRUPPAMENTO_CODICE(), "R1");
    EXPECT_EQ(padre.Get_RAGGRUPPAMENTO_DENOMINAZIONE(), "Circolante");
    EXPECT_EQ(padre.Get_CLASSIFICAZIONE_ID(), 3);
    EXPECT_EQ(padre.Get_CLASSIFICAZIONE_DESCRIZIONE(), "Attivo");
    EXPECT_EQ(padre.Get_AGGREGATO_ID(), 4);
    EXPECT_EQ(padre.Get_AGGREGATO_DESCRIZIONE(), "Crediti");
    EXPECT_EQ(padre.Get_CONTO_PADRE_ID(), -1);
    EXPECT_FALSE(padre.IsSottoconto());
    EXPECT_EQ(padre.Get_PIANO_DEI_CONTI_ID(), kPiano);
    EXPECT_EQ(padre.Get_PIANO_DEI_CONTI_ANNO(), 2024);
    EXPECT_EQ(padre.Get_PIANO_DEI_CONTI_ID_SOCIETA(), kSocieta);
    EXPECT_EQ(padre.Get_PIANO_DEI_CONTI_RAGSOC_SOCIETA(), "Ditta S.r.l.");

    // The opposite case: a parent is present, while the absent classification and aggregate read
    // as key -1, the classification with an empty text.
    const CDomainContoDiMastro figlio = caricato(kConto0101);
    EXPECT_TRUE(figlio.IsSottoconto());
    EXPECT_EQ(figlio.Get_CONTO_PADRE_CODICE(), "01");
    EXPECT_EQ(figlio.Get_CONTO_PADRE_DENOMINAZIONE(), "Crediti");
    EXPECT_EQ(figlio.Get_CLASSIFICAZIONE_ID(), -1);
    EXPECT_EQ(figlio.Get_CLASSIFICAZIONE_DESCRIZIONE(), "");
    EXPECT_EQ(figlio.Get_AGGREGATO_ID(), -1);

    const CDomainContoDiMastro senzaGruppo = caricato(kConto0102);
    EXPECT_EQ(senzaGruppo.Get_RAGGRUPPAMENTO_ID(), -1);
    EXPECT_EQ(senzaGruppo.GetStr_ECCEDENZA(), "DARE/AVERE");

    // A missing account: false, the object as it was.
    CDomainContoDiMastro c = caricato(kConto0205);
    // Only the key changes here, so the name "Ricavi" from the earlier load must survive the
    // failed one.
    c.Set_ID(999);
    EXPECT_FALSE(c.DB_Load());
    EXPECT_EQ(c.Get_DENOMINAZIONE(), "Ricavi");
}

// Saving without classification, aggregate or parent writes NULL there and -1 as grouping;
// a generic nature is stored as " " and read back so.
TEST_F(LedgerAccounts, SaveWritesNullsAndTheGrouping) {
    // The count runs through the whole test: still 0 after the successful add and edit, then 1
    // after the refused add.
    CMessageBoxResponder messages;
    CDomainContoDiMastro c(&db());
    c.Set_CODICE("03", "001");
    c.Set_DENOMINAZIONE("Cassa");
    c.Set_PIANO_DEI_CONTI_ID(kPiano);
    // 7 is no known nature and ends up as the generic " ", while side 2 is "DARE".
    c.Set_NATURA(7L);
    c.Set_ECCEDENZA(2L);
    ASSERT_TRUE(c.DB_AddNew());
    // DB_AddNew puts the new key into the object; the edit and the delete further down work on
    // that same key.
    const qlonglong id = c.Get_ID();
    EXPECT_GT(id, 0);
    // A column name cannot be a bound parameter, so it is put into the text; the key is bound.
    for (const char* colonna : {"ID_CLASSIFICAZIONE", "ID_AGGREGATO", "ID_CONTO_PADRE"})
        EXPECT_TRUE(
            value(QStringLiteral("SELECT %1 FROM CONTO_DI_MASTRO WHERE ID = ?").arg(colonna), {id}).isNull())
            << colonna;
    // A NULL would come out of toInt as 0, so -1 shows that a value really is stored.
    EXPECT_EQ(value("SELECT ID_RAGGRUPPAMENTO FROM CONTO_DI_MASTRO WHERE ID = ?", {id}).toInt(), -1);
    EXPECT_EQ(value("SELECT NATURA FROM CONTO_DI_MASTRO WHERE ID = ?", {id}).toString(), " ");
    // Read into a fresh object, so the values come from the row and not from what was set on c.
    const CDomainContoDiMastro letto = caricato(id);
    EXPECT_EQ(letto.Get_CODICE(), "03.001");
    EXPECT_EQ(letto.Get_NATURA(), " ");
    EXPECT_EQ(letto.GetStr_NATURA(), "GENERICO");
    EXPECT_EQ(letto.GetStr_ECCEDENZA(), "DARE");

    // An edit with a parent, a classification and an aggregate writes them.
    c.SetContoPadre(kConto01);
    c.Set_DENOMINAZIONE("Cassa contanti");
    ASSERT_TRUE(c.DB_Edit());
    // The test never sets grouping 6 or classification 3 on c: SetContoPadre took them over from
    // account 101, and the edit wrote them.
    EXPECT_EQ(value("SELECT ID_CONTO_PADRE FROM CONTO_DI_MASTRO WHERE ID = ?", {id}).toInt(), kConto01);
    EXPECT_EQ(value("SELECT ID_RAGGRUPPAMENTO FROM CONTO_DI_MASTRO WHERE ID = ?", {id}).toInt(), 6);
    EXPECT_EQ(value("SELECT ID_CLASSIFICAZIONE FROM CONTO_DI_MASTRO WHERE ID = ?", {id}).toInt(), 3);
    EXPECT_EQ(messages.Count(), 0);

    // A database error is shown and gives false: a chart that does not exist.
    CDomainContoDiMastro orfano(&db());
    orfano.Set_PIANO_DEI_CONTI_ID(999);
    EXPECT_FALSE(orfano.DB_AddNew());
    // A failed add leaves the object without a key.
    EXPECT_EQ(orfano.Get_ID(), -1);
    EXPECT_EQ(messages.Count(), 1);

    ASSERT_TRUE(c.DB_Delete());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTO_DI_MASTRO WHERE ID = %1").arg(id)), 0);
}

// The parent gives its code, name and key, grouping, nature, side, classification, aggregate
// and chart; a parent that does not load gives an empty account.
TEST_F(LedgerAccounts, ParentAccount) {
    CDomainContoDiMastro c(&db());
    // Set to "E" first, so that the "P" expected below shows the parent's nature replacing one
    // already there.
    c.Set_NATURA(1L);
    c.SetContoPadre(caricato(kConto01));
    EXPECT_EQ(c.Get_CONTO_PADRE_ID(), kConto01);
    EXPECT_EQ(c.Get_CONTO_PADRE_CODICE(), "01");
    EXPECT_EQ(c.Get_CONTO_PADRE_DENOMINAZIONE(), "Crediti");
    EXPECT_TRUE(c.IsSottoconto());
    EXPECT_EQ(c.Get_RAGGRUPPAMENTO_ID(), 6);
    EXPECT_EQ(c.Get_RAGGRUPPAMENTO_CODICE(), "R1");
    EXPECT_EQ(c.Get_RAGGRUPPAMENTO_DENOMINAZIONE(), "Circolante");
    EXPECT_EQ(c.Get_NATURA(), "P");
    EXPECT_EQ(c.Get_ECCEDENZA(), "D");
    EXPECT_EQ(c.Get_CLASSIFICAZIONE_ID(), 3);
    EXPECT_EQ(c.Get_CLASSIFICAZIONE_DESCRIZIONE(), "Attivo");
    EXPECT_EQ(c.Get_AGGREGATO_ID(), 4);
    EXPECT_EQ(c.Get_AGGREGATO_DESCRIZIONE(), "Crediti");
    EXPECT_EQ(c.Get_PIANO_DEI_CONTI_ID(), kPiano);
    EXPECT_EQ(c.Get_PIANO_DEI_CONTI_DESCRIZIONE(), "Piano 2024");
    EXPECT_EQ(c.Get_PIANO_DEI_CONTI_ANNO(), 2024);
    EXPECT_EQ(c.Get_PIANO_DEI_CONTI_ID_SOCIETA(), kSocieta);
    EXPECT_EQ(c.Get_PIANO_DEI_CONTI_RAGSOC_SOCIETA(), "Ditta S.r.l.");

    CDomainContoDiMastro perChiave(&db());
    // Given only a key, the method loads the parent itself. This parent is a subaccount too, and
    // it is its own code "01.01" that is taken, not that of the account above it.
    perChiave.SetContoPadre(kConto0101);
    EXPECT_EQ(perChiave.Get_CONTO_PADRE_CODICE(), "01.01");
    EXPECT_EQ(perChiave.Get_RAGGRUPPAMENTO_ID(), 6);

    // The same object is used again, so everything taken from the previous parent has to be
    // cleared: the grouping goes from 6 back to -1. The nature becomes "", which is unset, and not
    // the generic " ".
    perChiave.SetContoPadre(999);
    EXPECT_EQ(perChiave.Get_CONTO_PADRE_ID(), -1);
    EXPECT_EQ(perChiave.Get_CONTO_PADRE_CODICE(), "");
    EXPECT_EQ(perChiave.Get_RAGGRUPPAMENTO_ID(), -1);
    EXPECT_EQ(perChiave.Get_NATURA(), "");
    EXPECT_EQ(perChiave.Get_PIANO_DEI_CONTI_ID(), -1);
    EXPECT_FALSE(perChiave.IsSottoconto());
}

// The pickers get one item per account of the chart and company, by code, with the key as
// data; a combo box its column widths first.
TEST_F(LedgerAccounts, PickersListTheAccountsOfTheChart) {
    RecordingSink combo;
    // The result 1 means success and is not the number of items, of which there are four here.
    EXPECT_EQ(CDomainContoDiMastro::CaricaCombo(kPiano, kSocieta, &db(), combo), 1);
    EXPECT_EQ(combo.widths, (std::vector<std::string>{"0:10", "1:150"}));
    EXPECT_EQ(combo.items, (std::vector<std::string>{"01|Crediti|101", "01.01|Clienti|102",
                                                     "01.02|Erario|103", "02.05|Ricavi|104"}));
    RecordingSink cella;
    // For a grid cell the item's text is the account's name and the second column is empty; a
    // combo box gets the code first and the name second.
    EXPECT_EQ(CDomainContoDiMastro::CaricaCombo(kAltroPiano, kAltraSocieta, &db(), cella,
                                                CDomainContoDiMastro::GridCell),
              1);
    EXPECT_TRUE(cella.widths.empty());
    EXPECT_EQ(cella.items, (std::vector<std::string>{"Banca||201"}));
    RecordingSink nessuno;
    // Chart and company must both match. This chart with another company lists nothing, which
    // still counts as success.
    EXPECT_EQ(CDomainContoDiMastro::CaricaCombo(kPiano, kAltraSocieta, &db(), nessuno), 1);
    EXPECT_TRUE(nessuno.items.empty());
}

// A database error while listing: the message, 0.
TEST_F(LedgerAccounts, PickerOnAFailingDatabase) {
    CMessageBoxResponder messages;
    // This database is never opened, so the query fails. The result 0 tells this apart from a
    // chart without accounts, which gives 1 and an equally empty list.
    CDatabase chiuso;
    RecordingSink sink;
    EXPECT_EQ(CDomainContoDiMastro::CaricaCombo(kPiano, kSocieta, &chiuso, sink), 0);
    EXPECT_EQ(messages.Count(), 1);
    EXPECT_TRUE(sink.items.empty());
}

} // namespace
