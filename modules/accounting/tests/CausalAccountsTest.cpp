// The accounting page of a warehouse causal on a real page inside a host window: what it shows
// for the chart, what it writes (only the chart shown, both cells of a row or neither, the
// accounting causal on insert too) and the question before a chart switch drops edits.
#include "accounting/causals/CChildCausaleMagazzinoContabilita.h"

#include "AccountingUiFixture.h"
#include "controls/CDorvoListEditableCtrl.h"

#include <QCheckBox>
#include <QWidget>
#include <memory>

namespace causal_accounts_test {

// Adds a warehouse causal with its account mappings to the common data, and helpers that load the
// page, edit a row by its name and read back what was stored.
class CausalAccounts : public AccountingUi {
protected:
    void SetUp() override {
        // The base rows must exist first: the statements below refer to charts 10 and 11 and to
        // grouping 101.
        AccountingUi::SetUp();
        // The two charts differ on purpose. Chart 10 maps warehouse accounts 1, 2 and 3, chart 11
        // only account 1, and each has one accounting causal of its own, 901 and 902, so a test
        // can tell which chart a row came from.
        const char* statements[] = {
            "INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO) VALUES (500, 'DDT', 'DDT')",
            "INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO, "
            "NATURA, "
            "ECCEDENZA) VALUES (1000, '01.01', 'Cassa', 10, 101, 'P', 'D')",
            // Chart 2026: purchases and sales mapped, customers without a ledger account.
            "INSERT INTO CONTO_MAGAZZINO_MASTRO (ID_CONTO_MAGAZZINO, ID_CONTO_DI_MASTRO, ID_PIANO_DEI_CONTI) "
            "VALUES (1, 1000, 10)",
            "INSERT INTO CONTO_MAGAZZINO_MASTRO (ID_CONTO_MAGAZZINO, ID_CONTO_DI_MASTRO, ID_PIANO_DEI_CONTI) "
            "VALUES (2, 1000, 10)",
            "INSERT INTO CONTO_MAGAZZINO_MASTRO (ID_CONTO_MAGAZZINO, ID_CONTO_DI_MASTRO, ID_PIANO_DEI_CONTI) "
            "VALUES (3, NULL, 10)",
            "INSERT INTO CONTO_MAGAZZINO_MASTRO (ID_CONTO_MAGAZZINO, ID_CONTO_DI_MASTRO, ID_PIANO_DEI_CONTI) "
            "VALUES (1, NULL, 11)",
            "INSERT INTO CAUSALE_CONTABILITA (ID, CODICE, DESCRIZIONE, ID_PIANO_DEI_CONTI) VALUES (901, 'V', "
            "'Vendite', 10)",
            "INSERT INTO CAUSALE_CONTABILITA (ID, CODICE, DESCRIZIONE, ID_PIANO_DEI_CONTI) VALUES (902, 'A', "
            "'Acquisti 2025', 11)",
        };
        for (const char* statement : statements)
            sql(statement);
    }

    // The page of causal 500 loaded in the operation, its flag as given.
    std::unique_ptr<CChildCausaleMagazzinoContabilita> Page(EDorvoWindowOperation operation, int flag) {
        // Loading during Create is switched off because the causal id and the flag are set only
        // afterwards; the explicit Load then sees both. An insert starts with id -1, as no causal
        // exists yet. EXPECT is used because a fatal assertion needs a function returning void.
        auto page = std::make_unique<CChildCausaleMagazzinoContabilita>(&m_host, &db());
        page->SetOperation(operation);
        page->SetLoadOnInitDialog(false);
        page->Create(CChildCausaleMagazzinoContabilita::IDD, &m_host);
        page->SetIdCausale(operation == eOperationInsert ? -1 : 500);
        page->SetMovimentaContabilita(flag);
        EXPECT_TRUE(page->Load());
        return page;
    }
    // Finds a row by the account name in column 0, so tests do not depend on the sort order; -1
    // means the account is not listed.
    static int Row(CChildCausaleMagazzinoContabilita& page, const QString& account) {
        for (int row = 0; row < page.m_List->GetItemCount(); ++row)
            if (page.m_List->GetItemText(row, 0) == account)
                return row;
        return -1;
    }
    // Fills the side and amount cells through EditItemText, where a result of 1 is expected for an
    // accepted edit. A failed ASSERT leaves only this helper, not the calling test.
    static void Set(CChildCausaleMagazzinoContabilita& page, const QString& account, const QString& side,
                    const QString& amount) {
        const int row = Row(page, account);
        ASSERT_GE(row, 0) << account.toStdString();
        ASSERT_EQ(page.m_List->EditItemText(row, 1, side), 1);
        ASSERT_EQ(page.m_List->EditItemText(row, 2, amount), 1);
    }
    // Reads the table for all causals and charts, so an unwanted row shows up too. Each row is
    // joined with bars: 10|2|A|2 is chart 10, warehouse account 2, side A, document amount 2.
    QStringList Stored() {
        return rows(
            "SELECT ID_PIANO_DEI_CONTI, ID_CONTO_MAGAZZINO, F_DARE_AVERE, ID_CONTO_IMPORTO_DOCUMENTO FROM "
            "CONTO_CAUSALE_MAGAZZINO ORDER BY 1, 2");
    }

    // Parent of the pages; as a member of the fixture it outlives the page that a test holds in
    // its unique_ptr.
    QWidget m_host;
};

} // namespace causal_accounts_test

using namespace causal_accounts_test;

TEST_F(CausalAccounts, TheShownChartsRowsWithTheirSidesAndTheAccountsWithoutLedgerInRed) {
    sql("INSERT INTO CONTO_CAUSALE_MAGAZZINO (ID_CAUSALE, ID_PIANO_DEI_CONTI, ID_CONTO_MAGAZZINO, "
        "ID_CONTO_IMPORTO_DOCUMENTO, F_DARE_AVERE) VALUES (500, 10, 1, 3, 'D')");
    // The side is stored as X here and the page is expected to show AVERE, so a value other than D
    // need not be A to be read as that side.
    sql("INSERT INTO CONTO_CAUSALE_MAGAZZINO (ID_CAUSALE, ID_PIANO_DEI_CONTI, ID_CONTO_MAGAZZINO, "
        "ID_CONTO_IMPORTO_DOCUMENTO, F_DARE_AVERE) VALUES (500, 10, 2, 1, 'X')");
    sql("INSERT INTO CAUSALE_MAGAZZINO_CONTABILITA (ID_CAUSALE, ID_PIANO_DEI_CONTI, ID_CAUSALE_CONTABILITA) "
        "VALUES (500, 10, 901)");
    auto page = Page(eOperationModify, 1);
    EXPECT_EQ(page->m_selPianoDeiConti.GetID(), kAlfa2026);
    // The rows are expected in order of name, with Clienti present though nothing is saved for it:
    // the list follows the chart's mappings, and saved rows only fill the cells.
    EXPECT_EQ(column(*page->m_List, 0), QStringList({"Acquisti merci", "Clienti", "Vendite merci"}));
    EXPECT_EQ(column(*page->m_List, 1), QStringList({"DARE", "", "AVERE"}));
    EXPECT_EQ(column(*page->m_List, 2), QStringList({"Totale documento", "", "Totale netto"}));
    // Clienti is warehouse account 3, whose ledger account is NULL in chart 10; Acquisti merci has
    // account 1000 and must not get the warning colour.
    EXPECT_EQ(page->m_List->GetItemBkColor(Row(*page, "Clienti"), 0), RGB(255, 171, 171));
    EXPECT_NE(page->m_List->GetItemBkColor(Row(*page, "Acquisti merci"), 0), RGB(255, 171, 171));
    EXPECT_EQ(page->GetIdCausaleContabilita(), 901);
    EXPECT_TRUE(page->m_chkMovimenta->isChecked());
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(CausalAccounts, UncheckingRemovesTheRowsAndTheCausalOfTheShownChartOnly) {
    // The same causal has rows and an accounting causal under both charts, so a deletion by causal
    // alone would also remove those of chart 11.
    for (
        const char* statement :
        {"INSERT INTO CONTO_CAUSALE_MAGAZZINO (ID_CAUSALE, ID_PIANO_DEI_CONTI, ID_CONTO_MAGAZZINO, "
         "ID_CONTO_IMPORTO_DOCUMENTO, F_DARE_AVERE) VALUES (500, 10, 1, 3, 'D')",
         "INSERT INTO CONTO_CAUSALE_MAGAZZINO (ID_CAUSALE, ID_PIANO_DEI_CONTI, ID_CONTO_MAGAZZINO, "
         "ID_CONTO_IMPORTO_DOCUMENTO, F_DARE_AVERE) VALUES (500, 11, 1, 3, 'A')",
         "INSERT INTO CAUSALE_MAGAZZINO_CONTABILITA (ID_CAUSALE, ID_PIANO_DEI_CONTI, ID_CAUSALE_CONTABILITA) "
         "VALUES (500, 10, 901)",
         "INSERT INTO CAUSALE_MAGAZZINO_CONTABILITA (ID_CAUSALE, ID_PIANO_DEI_CONTI, ID_CAUSALE_CONTABILITA) "
         "VALUES (500, 11, 902)"})
        sql(statement);
    auto page = Page(eOperationModify, 1);
    // click() toggles the box as a user would, so the page's own handler has to reset the flag and
    // lock the list.
    page->m_chkMovimenta->click();
    EXPECT_EQ(page->GetMovimentaContabilita(), 0);
    EXPECT_FALSE(page->m_List->CanEdit());
    ASSERT_TRUE(page->Store());
    EXPECT_EQ(Stored(), QStringList({"11|1|A|3"}));
    EXPECT_EQ(rows("SELECT ID_PIANO_DEI_CONTI, ID_CAUSALE_CONTABILITA FROM CAUSALE_MAGAZZINO_CONTABILITA"),
              QStringList({"11|902"}));
}

TEST_F(CausalAccounts, ModifyRewritesTheShownChartsRowsAndCausal) {
    sql("INSERT INTO CONTO_CAUSALE_MAGAZZINO (ID_CAUSALE, ID_PIANO_DEI_CONTI, ID_CONTO_MAGAZZINO, "
        "ID_CONTO_IMPORTO_DOCUMENTO, F_DARE_AVERE) VALUES (500, 10, 1, 3, 'D')");
    auto page = Page(eOperationModify, 1);
    // Emptying both cells means no row: the saved entry for account 1 has to disappear, while
    // Vendite merci is written new as 10|2|A|2.
    Set(*page, "Acquisti merci", "", "");
    Set(*page, "Vendite merci", "AVERE", "Totale IVA");
    page->SetIdCausaleContabilita(901);
    ASSERT_TRUE(page->Store());
    EXPECT_EQ(Stored(), QStringList({"10|2|A|2"}));
    EXPECT_EQ(rows("SELECT ID_PIANO_DEI_CONTI, ID_CAUSALE_CONTABILITA FROM CAUSALE_MAGAZZINO_CONTABILITA"),
              QStringList({"10|901"}));
}

TEST_F(CausalAccounts, AHalfFilledRowIsRefusedByNameAndNothingIsWritten) {
    // The two halves are tried separately, a side without an amount and an amount without a side.
    const struct {
        const char* side;
        const char* amount;
    } cases[] = {{"DARE", ""}, {"", "Totale netto"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.side) + "/" + c.amount);
        // The message count is reset for each case, so the later check for exactly one box holds
        // in the second round too.
        m_boxes.Clear();
        auto page = Page(eOperationModify, 1);
        Set(*page, "Vendite merci", c.side, c.amount);
        // A complete row next to the faulty one. It is listed before Vendite merci, so a page that
        // checked and wrote row by row would already have stored it; the empty result shows that
        // the check comes before any writing.
        Set(*page, "Acquisti merci", "AVERE", "Totale documento");
        EXPECT_FALSE(page->Store());
        ASSERT_EQ(m_boxes.Count(), 1);
        EXPECT_TRUE(m_boxes.LastText().contains("\"Vendite merci\"")) << m_boxes.LastText().toStdString();
        EXPECT_EQ(Stored(), QStringList());
    }
}

TEST_F(CausalAccounts, InsertStoresTheRowsAndTheAccountingCausalUnderTheNewCausal) {
    auto page = Page(eOperationInsert, 1);
    Set(*page, "Clienti", "DARE", "Totale documento");
    page->SetIdCausaleContabilita(901);
    // The page was loaded with id -1; the real id arrives after the edits and just before Store,
    // and the rows must be written under it.
    page->SetIdCausale(500);
    ASSERT_TRUE(page->Store());
    // Clienti has no ledger account in this chart, yet its row is accepted: the red mark does not
    // block saving.
    EXPECT_EQ(Stored(), QStringList({"10|3|D|3"}));
    EXPECT_EQ(rows("SELECT ID_CAUSALE, ID_PIANO_DEI_CONTI, ID_CAUSALE_CONTABILITA FROM "
                   "CAUSALE_MAGAZZINO_CONTABILITA"),
              QStringList({"500|10|901"}));
}

TEST_F(CausalAccounts, SwitchingTheChartAfterEditsAsksAndNoKeepsTheEdits) {
    auto page = Page(eOperationModify, 1);
    Set(*page, "Vendite merci", "AVERE", "Totale netto");

    // The answer is set before the switch, because the question is asked inside
    // OnPianoDeiContiCambiato.
    m_boxes.Answer(IDNO);
    page->m_selPianoDeiConti.SetID(kAlfa2025);
    page->OnPianoDeiContiCambiato(kAlfa2025);
    ASSERT_EQ(m_boxes.Count(), 1);
    // After No the selector must return to the former chart; otherwise it would name 2025 above
    // the rows of 2026.
    EXPECT_EQ(page->m_selPianoDeiConti.GetID(), kAlfa2026);
    EXPECT_EQ(page->m_List->GetItemText(Row(*page, "Vendite merci"), 1), "AVERE");

    m_boxes.Answer(IDYES);
    page->m_selPianoDeiConti.SetID(kAlfa2025);
    page->OnPianoDeiContiCambiato(kAlfa2025);
    EXPECT_EQ(m_boxes.Count(), 2);
    // Chart 11 maps only warehouse account 1, so one row remains, and no accounting causal was
    // saved for it, hence -1 below.
    EXPECT_EQ(column(*page->m_List, 0), QStringList({"Acquisti merci"}));
    EXPECT_EQ(page->GetIdCausaleContabilita(), -1);

    // Without edits the switch asks nothing.
    page->m_selPianoDeiConti.SetID(kAlfa2026);
    page->OnPianoDeiContiCambiato(kAlfa2026);
    EXPECT_EQ(m_boxes.Count(), 2);
    // All three mappings of chart 10 are listed again, and the unchanged box count shows that the
    // edits given up with Yes no longer count as pending.
    EXPECT_EQ(page->m_List->GetItemCount(), 3);
}
