// The customers' sales conditions: the list and its filters, each cell's write to AZIENDA or
// AZIENDA_SCONTO, the editors' limits and the errors; offscreen windows over a private
// database, message boxes answered by a responder.
#include "platform/testing/QStringPrinter.h"
#include "RefTableFixture.h"
#include "LoadedPlugin.h"

#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CDorvoListEditableCtrlEditBox.h"
#include "controls/CExtComboBox.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/autowindows/CDorvoAutoComboBox.h"
#include "framework/controlpanel/CChildGestioni.h"
#include "partners/partners/CChildComboSelectBanca.h"
#include "partners/partners/CChildComboSelectCollaboratore.h"
#include "prodb/CPasswordHash.h"
#include "warehouse/pricing/CDlgGestioneCondizioniVendita.h"

#include <QLineEdit>
#include <QTest>

namespace {

using D = CDlgGestioneCondizioniVendita;

// Drives the sales-conditions window over a seeded database: each test builds the dialog, edits
// cells through the list's own editors or by setting their text, then compares what the cell shows
// with what SQL reads back. SetUp inserts the partners and logs a user in before any dialog is
// built. The pick helper works the filters above the list, choose the combo editors inside it. The
// responder m_boxes collects the messages of a test, so its count tells an edit refused aloud from
// one refused silently.
std::string S(const QString& text) {
    return text.toStdString();
}

// The tests address list rows by position. With both filters open, row 0 is customer 1, seeded
// with agent, commission, terms, branch and account, and row 1 is customer 3, which has terms
// only. A change to the seeded partners moves these rows and the expected texts with them.
class Conditions : public RefTableFixture {
protected:
    void SetUp() override {
        RefTableFixture::SetUp();
        // The order matters: a row comes after those it refers to, so company, site and agent,
        // then terms, bank and branch, and only then the partners and their AZIENDA_SCONTO row.
        const char* statements[] = {
            "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Alfa', 'Alfa S.r.l.')",
            "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (20, 'Via Roma 1', 1)",
            "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (50, 'Rossi', 'Ugo', 20)",
            "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (51, 'Bianchi', 'Anna', 20)",
            "INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE) VALUES (1, 'Rimessa diretta')",
            "INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE) VALUES (2, 'Ri.Ba. 30 gg')",
            "INSERT INTO BANCA (ID, ABI, DESCRIZIONE) VALUES (1, '01005', 'Banca Uno')",
            "INSERT INTO BANCA (ID, ABI, DESCRIZIONE) VALUES (2, '03069', 'Banca Due')",
            "INSERT INTO BANCA_AGENZIA (ID, ID_BANCA, CAB, DESCRIZIONE) VALUES (10, 1, '11111', 'Centro')",
            "INSERT INTO BANCA_AGENZIA (ID, ID_BANCA, CAB, DESCRIZIONE) VALUES (11, 1, '11112', 'Porta')",
            "INSERT INTO BANCA_AGENZIA (ID, ID_BANCA, CAB, DESCRIZIONE) VALUES (20, 2, '22222', 'Nord')",
            "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO, ID_FORMULA_PAGAMENTO, "
            "ID_BANCA_AGENZIA, "
            "CONTO_CORRENTE) VALUES (1, 'Cliente Uno', 1, 1, 10, '000123')",
            "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (2, 'Fornitore', 2)",
            "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO, ID_FORMULA_PAGAMENTO) "
            "VALUES (3, 'Cliente Tre', 3, 2)",
            "INSERT INTO AZIENDA_SCONTO (ID_AZIENDA, ID_AGENTE, PROVVIGIONE) VALUES (1, 50, '2.5')",
        };
        for (const char* statement : statements)
            sql(statement);
        // The hash is computed at run time, so it is bound as a parameter. ID_REFERENCE 50 matches
        // the id of the first agent inserted above.
        db().ExecuteSQL("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, STATUS, ID_REFERENCE) "
                        "VALUES (NEXT VALUE FOR GEN_CC_USER_ID, 'rossi', ?, 'COL', 'A', 50)",
                        {CPasswordHash::Make("Rossi.1", 1000)});
        // A fatal failure in SetUp keeps the test body from running, so no dialog is tried without
        // a logged-in user.
        ASSERT_TRUE(User()->CheckAuthentication(&db(), "rossi", "Rossi.1"));
    }
    void TearDown() override {
        // The user object hangs on a process-wide singleton and outlives the test. The attempt
        // with a password that does not match needs the database, so it comes before the base
        // class tears down.
        User()->CheckAuthentication(&db(), "rossi", "-");
        RefTableFixture::TearDown();
    }
    static CUserAdministrator* User() { return CApplicationAdministrator::GetInstance()->GetUser(); }
    // MATCHING on the key updates the value if the key is there and inserts it if not, so one test
    // can set the same key several times.
    void setting(const char* key, const char* value) {
        db().ExecuteSQL(
            "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) MATCHING (CHIAVE)",
            {QString(key), QString(value)});
    }
    // Picks the item of a selector's combo box as the user does.
    static void pick(CDorvoAutoChildComboSelect& selector, long id) {
        CDorvoAutoComboBox* combo = selector.GetComboBox();
        const int item = selector.FindItem(id);
        // A fatal assertion leaves only this helper, not the test that called it, which goes on
        // with the filter unchanged. The id -1 finds the item that lifts the filter.
        ASSERT_GE(item, 0) << id;
        combo->setCurrentIndex(item);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user.
        // Without this line a handler connected to that signal would not run.
        emit combo->activated(item);
    }
    // Chooses the combo item with the data word in a cell; the cell's text after it.
    static QString choose(CDorvoListEditableCtrl& list, int row, int column, DWORD data) {
        // EditLabel gives null for a cell that cannot be edited. ASSERT macros cannot be used in a
        // function that returns a value, so the helper records the failure and returns a marker
        // text no cell holds.
        auto* combo = dynamic_cast<CExtComboBox*>(list.EditLabel(row, column));
        EXPECT_NE(combo, nullptr);
        if (!combo)
            return QStringLiteral("<no editor>");
        int item = -1;
        for (int i = 0; i < combo->GetCount(); ++i)
            if (combo->GetItemData(i) == data)
                item = i;
        EXPECT_GE(item, 0) << data;
        combo->SetCurSel(item);
        // The edit ends with the popup. Events still queued are run before the text is read, so
        // the result is the cell after the write was accepted or refused.
        combo->hidePopup();
        QApplication::processEvents();
        return list.GetItemText(row, column);
    }
};

TEST_F(Conditions, TheListShowsCustomersAndFollowsBothSelectors) {
    D dialog(nullptr, &db());
    dialog.show();
    CDorvoListEditableCtrl& list = *dialog.m_List;
    EXPECT_EQ(dialog.windowTitle(), "Gestione condizioni di vendita");
    EXPECT_TRUE(dialog.isMaximized());
    EXPECT_EQ(dialog.m_selAgente->GetSelectedLBText(0), "*** Tutti ***");
    EXPECT_EQ(dialog.m_selFormulaPagamento->GetSelectedLBText(0), "*** Tutte ***");
    EXPECT_TRUE(dialog.m_selAgente->isEnabled());
    QStringList commands;
    // Only the part after the last '=' is compared: an action ending in "action=listabanche" gives
    // "listabanche". The order of the menu items is checked too.
    for (const CChildGestioni::CMenuItemInfo& item : dialog.m_gestioni->GetMenuItems())
        commands << item.m_strText + " " + item.m_strAction.section('=', -1);
    EXPECT_EQ(commands, QStringList({"Gestione collaboratori listacollaboratori",
                                     "Gestione banche listabanche", "Gestione agenzie listaagenzie",
                                     "Gestione condizioni di pagamento listaformulepagamento"}));

    // Customers (relation 1) and customers-suppliers (3); the supplier (2) is not listed.
    EXPECT_EQ(column(list, D::eCliente), QStringList({"1", "3"}));
    EXPECT_EQ(column(list, D::eAgente), QStringList({"Rossi Ugo", ""}));
    EXPECT_EQ(column(list, D::eProvvigione), QStringList({"2.5", ""}));
    EXPECT_EQ(column(list, D::eFormulaPagamento), QStringList({"Rimessa diretta", "Ri.Ba. 30 gg"}));
    EXPECT_EQ(column(list, D::eBanca), QStringList({"01005 Banca Uno", ""}));
    EXPECT_EQ(column(list, D::eAgenzia), QStringList({"11111 Centro", ""}));
    // The cell shows the branch's CAB and name, while its item data holds the branch id. An empty
    // cell has 0 there.
    EXPECT_EQ(list.GetItemData(0, D::eAgenzia), 10u);
    EXPECT_EQ(column(list, D::eContoCorrente), QStringList({"000123", ""}));

    // The agent, the terms, both.
    pick(*dialog.m_selAgente, 50);
    EXPECT_EQ(column(list, D::eCliente), QStringList({"1"}));
    // The agent filter is lifted first, so the next result comes from the terms alone: only
    // customer 3 has terms 2.
    pick(*dialog.m_selAgente, -1);
    pick(*dialog.m_selFormulaPagamento, 2);
    EXPECT_EQ(column(list, D::eCliente), QStringList({"3"}));
    // Both filters must hold at once. Customer 1 has agent 50 but terms 1, customer 3 has terms 2
    // but no agent, so nothing is left until the terms go back to 1.
    pick(*dialog.m_selAgente, 50);
    EXPECT_TRUE(column(list, D::eCliente).isEmpty());
    pick(*dialog.m_selFormulaPagamento, 1);
    EXPECT_EQ(column(list, D::eCliente), QStringList({"1"}));

    // The focused row's code and name.
    pick(*dialog.m_selAgente, -1);
    pick(*dialog.m_selFormulaPagamento, -1);
    // With both filters lifted, row 1 is customer 3 again. Moving the current index is enough for
    // the code and name fields to follow; no click is needed.
    list.setCurrentIndex(list.model()->index(1, D::eAgente));
    EXPECT_EQ(dialog.m_editCodiceCliente->text(), "3");
    EXPECT_EQ(dialog.m_editNomeCliente->text(), "Cliente Tre");
    EXPECT_TRUE(dialog.m_editNomeCliente->isReadOnly());
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(Conditions, TheCommissionColumnShowsOnlyWhenCommissionsAreKeptByCustomer) {
    // The case without a value has to come first: the setting stays in the database from one turn
    // to the next, and nothing here deletes it.
    const struct {
        const char* value;
        bool shown;
    } cases[] = {{nullptr, false}, {"4", true}, {"2", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "none");
        if (c.value)
            setting("magazzino/provvigione", c.value);
        // A new dialog for each case, built after the setting is written, so that it starts from
        // the value under test.
        D dialog(nullptr, &db());
        dialog.show();
        EXPECT_EQ(dialog.m_List->GetColumnVisible(D::eProvvigione) != 0, c.shown);
        EXPECT_FALSE(dialog.m_List->GetColumnVisible(D::eFasciaSconto));
        // This column stays hidden whatever the setting, and asking for its editor from code gives
        // none either.
        EXPECT_EQ(dialog.m_List->EditLabel(0, D::eFasciaSconto), nullptr);
    }
}

TEST_F(Conditions, AgentCommissionAndTermsAreStored) {
    D dialog(nullptr, &db());
    dialog.show();
    CDorvoListEditableCtrl& list = *dialog.m_List;
    // The agent of a customer without conditions: the row is made.
    EXPECT_EQ(choose(list, 1, D::eAgente, 51), "Bianchi Anna");
    EXPECT_EQ(rows("SELECT ID_AGENTE, PROVVIGIONE FROM AZIENDA_SCONTO WHERE ID_AZIENDA = 3"),
              QStringList({"51|<null>"}));
    // The empty item: no agent.
    EXPECT_EQ(choose(list, 0, D::eAgente, 0), "");
    EXPECT_EQ(rows("SELECT ID_AGENTE, PROVVIGIONE FROM AZIENDA_SCONTO WHERE ID_AZIENDA = 1"),
              QStringList({"<null>|2.5"}));
    EXPECT_EQ(list.GetItemData(0, D::eAgente), 0u);

    // The commission, typed as the user types numbers.
    EXPECT_EQ(list.EditItemText(0, D::eProvvigione, "5,5"), 1);
    EXPECT_EQ(rows("SELECT PROVVIGIONE FROM AZIENDA_SCONTO WHERE ID_AZIENDA = 1"), QStringList({"5.50"}));
    EXPECT_EQ(list.GetItemText(0, D::eProvvigione), "5.50");
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    // EditItemText returns 1 for refused text as well, so its result does not tell whether the
    // edit was accepted. The message, the cell and the stored value do.
    EXPECT_EQ(list.EditItemText(0, D::eProvvigione, "abc"), 1);
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(list.GetItemText(0, D::eProvvigione), "5.50") << "the refused text is not shown";
    EXPECT_EQ(rows("SELECT PROVVIGIONE FROM AZIENDA_SCONTO WHERE ID_AZIENDA = 1"), QStringList({"5.50"}));
    // With a customer without a row, the commission makes it too.
    sql("DELETE FROM AZIENDA_SCONTO WHERE ID_AZIENDA = 3");
    // The dot groups thousands and the comma marks decimals, so "1.234,5" is stored as 1234.50.
    EXPECT_EQ(list.EditItemText(1, D::eProvvigione, "1.234,5"), 1);
    EXPECT_EQ(rows("SELECT ID_AGENTE, PROVVIGIONE FROM AZIENDA_SCONTO WHERE ID_AZIENDA = 3"),
              QStringList({"<null>|1234.50"}));

    // The terms, then none.
    EXPECT_EQ(choose(list, 0, D::eFormulaPagamento, 2), "Ri.Ba. 30 gg");
    EXPECT_EQ(rows("SELECT ID_FORMULA_PAGAMENTO FROM AZIENDA WHERE ID = 1"), QStringList({"2"}));
    EXPECT_EQ(choose(list, 0, D::eFormulaPagamento, 0), "");
    EXPECT_EQ(rows("SELECT ID_FORMULA_PAGAMENTO FROM AZIENDA WHERE ID = 1"), QStringList({"<null>"}));
}

TEST_F(Conditions, BankBranchAndAccount) {
    D dialog(nullptr, &db());
    dialog.show();
    CDorvoListEditableCtrl& list = *dialog.m_List;
    // No bank: the branch cannot be chosen.
    EXPECT_EQ(list.EditLabel(1, D::eAgenzia), nullptr);
    // The same bank keeps the branch.
    EXPECT_EQ(choose(list, 0, D::eBanca, 1), "01005 Banca Uno");
    EXPECT_EQ(list.GetItemText(0, D::eAgenzia), "11111 Centro");
    EXPECT_EQ(rows("SELECT ID_BANCA_AGENZIA FROM AZIENDA WHERE ID = 1"), QStringList({"10"}));
    // The branches of the row's bank, then another of them.
    auto* combo = dynamic_cast<CExtComboBox*>(list.EditLabel(0, D::eAgenzia));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCount(), 3) << "the empty item and the bank's two branches";
    combo->hidePopup();
    QApplication::processEvents();
    EXPECT_EQ(choose(list, 0, D::eAgenzia, 11), "11112 Porta");
    EXPECT_EQ(rows("SELECT ID_BANCA_AGENZIA FROM AZIENDA WHERE ID = 1"), QStringList({"11"}));
    // Another bank clears the branch of the old one, on screen and in the row.
    EXPECT_EQ(choose(list, 0, D::eBanca, 2), "03069 Banca Due");
    EXPECT_EQ(list.GetItemText(0, D::eAgenzia), "");
    EXPECT_EQ(list.GetItemData(0, D::eAgenzia), 0u);
    EXPECT_EQ(rows("SELECT ID_BANCA_AGENZIA FROM AZIENDA WHERE ID = 1"), QStringList({"<null>"}));
    EXPECT_EQ(choose(list, 0, D::eAgenzia, 20), "22222 Nord");
    EXPECT_EQ(rows("SELECT ID_BANCA_AGENZIA FROM AZIENDA WHERE ID = 1"), QStringList({"20"}));

    // Account, CIN and IBAN: the editors take at most 20, 1 and 34 characters.
    const struct {
        int column;
        const char* typed;
        const char* stored;
    } cases[] = {
        {D::eContoCorrente, "123456789012345678901234", "12345678901234567890"},
        {D::eCin, "XY", "X"},
        {D::eIban, "IT60X0542811101000000123456789012345", "IT60X05428111010000001234567890123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* box = dynamic_cast<CDorvoListEditableCtrlEditBox*>(list.EditLabel(0, c.column));
        ASSERT_NE(box, nullptr);
        // The editor opens with the cell's text. Unless it is selected, the keys would be added to
        // the old account number and the limit reached too early.
        box->selectAll();
        QTest::keyClicks(box, c.typed);
        EXPECT_EQ(box->toPlainText(), c.stored);
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(list.GetItemText(0, c.column), c.stored);
    }
    // The three columns are read together, which also shows that each write left the other two
    // alone.
    EXPECT_EQ(rows("SELECT CONTO_CORRENTE, CIN, IBAN FROM AZIENDA WHERE ID = 1"),
              QStringList({"12345678901234567890|X|IT60X05428111010000001234567890123"}));
    // A longer text set without the editor is refused.
    EXPECT_EQ(list.EditItemText(0, D::eCin, "AB"), 1);
    EXPECT_EQ(list.GetItemText(0, D::eCin), "X");
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(Conditions, EditsOfAVanishedPartnerOrThatFailAreRejected) {
    D dialog(nullptr, &db());
    dialog.show();
    CDorvoListEditableCtrl& list = *dialog.m_List;
    // The partner goes while the window is open, so row 1 still shows a customer the database no
    // longer has.
    sql("DELETE FROM AZIENDA WHERE ID = 3");
    EXPECT_EQ(list.EditItemText(1, D::eIban, "IT00"), 1);
    EXPECT_EQ(S(m_boxes.LastText()), "Soggetto non trovato!");
    EXPECT_EQ(list.GetItemText(1, D::eIban), "");
    // The combo had terms 1 selected, but the cell goes back to its former text because there is
    // no partner left to update.
    EXPECT_EQ(choose(list, 1, D::eFormulaPagamento, 1), "Ri.Ba. 30 gg");
    EXPECT_EQ(count("SELECT COUNT(*) FROM AZIENDA_SCONTO WHERE ID_AZIENDA = 3"), 0);

    // A write the database refuses: its message, and the cell keeps its text.
    m_boxes.Clear();
    // The exception must exist before the trigger that raises it. From here every UPDATE of
    // AZIENDA fails, so any setup that changes that table belongs above this line.
    sql("CREATE EXCEPTION E_PROVA 'conto bloccato'");
    sql("CREATE TRIGGER T_PROVA FOR AZIENDA BEFORE UPDATE AS BEGIN EXCEPTION E_PROVA; END");
    EXPECT_EQ(list.EditItemText(0, D::eContoCorrente, "999"), 1);
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_TRUE(m_boxes.LastText().contains("conto bloccato")) << S(m_boxes.LastText());
    EXPECT_EQ(list.GetItemText(0, D::eContoCorrente), "000123");
    EXPECT_EQ(rows("SELECT CONTO_CORRENTE FROM AZIENDA WHERE ID = 1"), QStringList({"000123"}));
}

TEST_F(Conditions, AFailedLoadIsShownAndLeavesTheListEmpty) {
    D dialog(nullptr, &db());
    dialog.show();
    // Two rows here make the later zero meaningful: the failed load emptied a filled list, it did
    // not just start empty.
    ASSERT_EQ(dialog.m_List->GetItemCount(), 2);
    // Without this view the next load fails in the database. OnEventLoad is called directly
    // because the window is already open.
    sql("DROP VIEW CONDIZIONE_VENDITA");
    dialog.OnEventLoad();
    EXPECT_EQ(dialog.m_List->GetItemCount(), 0);
    EXPECT_EQ(m_boxes.Count(), 1);
}

// The main program's list request 83 opens the window.
TEST_F(Conditions, TheMainProgramsListRequestOpensIt) {
    // Declared first, so it is destroyed last: the window created through the plugin is gone
    // before the plugin is.
    CLoadedPlugin plugin;
    const CDorvoShellRegistry::ListCreator* creator = CDorvoShellRegistry::GetList(83);
    ASSERT_NE(creator, nullptr);
    CDorvoShellCall call;
    call.database = &db();
    // The creator hands over a raw pointer, and the caller owns it.
    std::unique_ptr<CDorvoListWindow> window((*creator)(call));
    ASSERT_NE(dynamic_cast<D*>(window.get()), nullptr);
    // Shown modal as the program shows it, with its customers, and closed.
    int rows = -1;
    // Must be set before DoModal, which blocks until the window closes. The callback itself closes
    // it with IDCANCEL, or the test would hang.
    whenShown<D>([&rows](D* dialog) {
        rows = dialog->m_List->GetItemCount();
        click(dialog, IDCANCEL);
    });
    window->SetOperation(eOperationList);
    EXPECT_EQ(window->DoModal(), IDCANCEL);
    EXPECT_EQ(rows, 2);
}

} // namespace
