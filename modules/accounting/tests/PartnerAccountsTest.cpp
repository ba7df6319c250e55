// The partner's accounting page: the selectors each role opens, the accounts generated under
// the chart's customers' and suppliers' accounts, one row per partner and chart, the card's
// own edit cycle and the page inside the partner editor.
#include "AccountingUiFixture.h"
#include "accounting/ledger/CChildAziendaContabilita.h"

#include "framework/application/CModuleAdministrator.h"
#include "framework/autowindows/CDorvoAutoComboBox.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "partners/editor/CDlgAziendaSede.h"
#include "partners/partners/CChildIndirizzo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace partner_accounts_test {

using C = CChildAziendaContabilita;

// Seeds partner 700 and the accounts it can be tied to: customers' 500 and suppliers' 510 in chart
// 10, customers' 600 in chart 11. A test builds a page with pane(), changes it through pick() and
// the page's own buttons, then reads the tables back, so the stored result is checked as well as
// the screen.
class PartnerAccounts : public AccountingUi {
protected:
    static constexpr long kPartner = 700;

    void SetUp() override {
        AccountingUi::SetUp();
        // Rows that others refer to go in first: classification 5 and aggregate 6 before account
        // 500, and 500 before its link as warehouse account 3. Account 510 gets no such link here,
        // so the supplier's generation fails in the insert test.
        for (const char* s : {
                 "INSERT INTO CLASSIFICAZIONE_CONTO_MASTRO (ID, DESCRIZIONE) VALUES (5, 'Crediti')",
                 "INSERT INTO AGGREGATO_CONTO_MASTRO (ID, DESCRIZIONE) VALUES (6, 'Circolante')",
                 "INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, "
                 "ID_RAGGRUPPAMENTO, "
                 "NATURA, ECCEDENZA, ID_CLASSIFICAZIONE, ID_AGGREGATO) VALUES (500, '01.05', 'Clienti', 10, "
                 "101, "
                 "'P', 'D', 5, 6)",
                 "INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, "
                 "ID_RAGGRUPPAMENTO, "
                 "NATURA, ECCEDENZA) VALUES (510, '02.01', 'Fornitori', 10, 100, 'P', 'A')",
                 "INSERT INTO CONTO_DI_MASTRO (ID, CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI) "
                 "VALUES (600, '01.05', 'Clienti 2025', 11)",
                 "INSERT INTO CONTO_MAGAZZINO_MASTRO (ID_CONTO_MAGAZZINO, ID_CONTO_DI_MASTRO, "
                 "ID_PIANO_DEI_CONTI) "
                 "VALUES (3, 500, 10)",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (700, 'ROSSI SPA', 3)",
             })
            sql(s);
    }
    void TearDown() override {
        // The pages were built on the fixture's database, so they are deleted before the base
        // class takes its part down.
        for (C* p : m_panes)
            delete p;
        AccountingUi::TearDown();
    }
    C* pane(EDorvoWindowOperation operation, int roles, bool update) {
        auto* p = new C(&m_host, &db());
        m_panes << p;
        // The operation, partner, mode and roles are given before Create, so the page has them
        // when it is built. With update true it is the card, closed until its own button is
        // clicked.
        p->SetOperation(operation);
        long id = kPartner;
        p->SetVirtualProperty("idAzienda", &id);
        p->SetVirtualProperty("enableUpdate", &update);
        p->SetVirtualProperty("clienteFornitore", &roles);
        p->Create(C::IDD, &m_host);
        return p;
    }
    static void pick(CDorvoAutoChildComboSelect& selector, long id) {
        CDorvoAutoComboBox* combo = selector.GetComboBox();
        const int item = selector.FindItem(id);
        // A fatal assertion in a helper ends the helper and not the test, so after an absent id
        // the test goes on with the old choice.
        ASSERT_GE(item, 0) << id;
        combo->setCurrentIndex(item);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand.
        emit combo->activated(item);
    }
    QWidget m_host;
    QList<C*> m_panes;
};

} // namespace partner_accounts_test

using namespace partner_accounts_test;

TEST_F(PartnerAccounts, RolesOpenTheirSelectors) {
    // The roles add up as bits: 1 opens the customer's selector, 2 the supplier's, 3 = 1 + 2 both,
    // 0 neither.
    const struct {
        int roles;
        bool customer, supplier;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roles);
        // In the editor the page follows the roles at once.
        C* editor = pane(eOperationModify, c.roles, false);
        EXPECT_EQ(editor->m_selCliente.isEnabled(), c.customer);
        EXPECT_EQ(editor->m_selFornitore.isEnabled(), c.supplier);
        // On the card nothing is open until "Modifica".
        C* card = pane(eOperationView, c.roles, true);
        EXPECT_FALSE(card->m_selCliente.isEnabled());
        EXPECT_FALSE(card->m_selFornitore.isEnabled());
        card->m_btnModifica->click();
        EXPECT_EQ(card->m_selCliente.isEnabled(), c.customer);
        EXPECT_EQ(card->m_selFornitore.isEnabled(), c.supplier);
        EXPECT_TRUE(card->m_selPianoDeiConti.isEnabled());
    }
    // The editor's check boxes change the roles of a page already shown.
    C* editor = pane(eOperationModify, 0, false);
    int roles = 2;
    editor->SetVirtualProperty("clienteFornitore", &roles);
    EXPECT_FALSE(editor->m_selCliente.isEnabled());
    EXPECT_TRUE(editor->m_selFornitore.isEnabled());
}

TEST_F(PartnerAccounts, InsertGeneratesUnderTheChartsAccounts) {
    C* p = pane(eOperationInsert, 3, false);
    EXPECT_EQ(p->m_selPianoDeiConti.GetID(), kAlfa2026);
    EXPECT_EQ(p->GetContoClienteID(), C::kGeneraConto);
    EXPECT_EQ(p->GetContoFornitoreID(), C::kGeneraConto);
    // The generated code is the parent's plus the partner's key, 01.05 and 700 giving 01.05.700.
    // Store returns true even though the supplier's account cannot be made.
    ASSERT_TRUE(p->Store());
    // The customer's account takes the parent's grouping, nature, side, classification and
    // aggregate; the suppliers' account is not configured in the chart: it is said, and the
    // partner is stored without it.
    EXPECT_EQ(rows("SELECT CODICE, DENOMINAZIONE, ID_PIANO_DEI_CONTI, ID_RAGGRUPPAMENTO, NATURA, ECCEDENZA, "
                   "ID_CLASSIFICAZIONE, ID_AGGREGATO, ID_CONTO_PADRE FROM CONTO_DI_MASTRO WHERE "
                   "ID_CONTO_PADRE = 500"),
              QStringList({"01.05.700|ROSSI SPA|10|101|P|D|5|6|500"}));
    EXPECT_TRUE(m_boxes.LastText().contains("fornitore")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(rows("SELECT X.ID_PIANO_DEI_CONTI, C.CODICE, X.ID_CONTO_FORNITORE FROM AZIENDA_CONTO X "
                   "JOIN CONTO_DI_MASTRO C ON C.ID = X.ID_CONTO_CLIENTE"),
              QStringList({"10|01.05.700|<null>"}));
}

TEST_F(PartnerAccounts, CardModifiesTheRowOfTheChartShownAndGeneratesToo) {
    // The row of chart 11 goes in first, so a page that took the partner's first row would show
    // 600 instead of 500.
    sql("INSERT INTO AZIENDA_CONTO (ID_AZIENDA, ID_PIANO_DEI_CONTI, ID_CONTO_CLIENTE) VALUES (700, 11, 600)");
    sql("INSERT INTO AZIENDA_CONTO (ID_AZIENDA, ID_PIANO_DEI_CONTI, ID_CONTO_CLIENTE) VALUES (700, 10, 500)");
    // Links the suppliers' account 510 as warehouse account 4; without this row the supplier's
    // account could not be generated.
    sql("INSERT INTO CONTO_MAGAZZINO_MASTRO (ID_CONTO_MAGAZZINO, ID_CONTO_DI_MASTRO, ID_PIANO_DEI_CONTI) "
        "VALUES (4, 510, 10)");
    C* p = pane(eOperationView, 3, true);
    EXPECT_EQ(p->GetContoClienteID(), 500) << "the row of the current year's chart";
    EXPECT_EQ(p->GetContoFornitoreID(), C::kNessunConto);
    p->m_btnModifica->click();
    pick(p->m_selFornitore, C::kGeneraConto);
    p->m_btnModifica->click(); // "Salva"
    EXPECT_FALSE(p->IsEditing()) << m_boxes.LastText().toStdString();
    EXPECT_EQ(p->m_btnModifica->text(), QString("Modifica"));
    // Saving updates the row of chart 10 and adds no second one: the customer's 500 stays, and the
    // supplier's account takes code 02.01.700, grouping 100 and side A from 510. The LEFT JOIN
    // keeps the row of chart 11 in the result though it has no supplier's account.
    EXPECT_EQ(
        rows("SELECT X.ID_PIANO_DEI_CONTI, X.ID_CONTO_CLIENTE, C.CODICE, C.ID_RAGGRUPPAMENTO, C.ECCEDENZA "
             "FROM AZIENDA_CONTO X LEFT JOIN CONTO_DI_MASTRO C ON C.ID = X.ID_CONTO_FORNITORE ORDER BY 1"),
        QStringList({"10|500|02.01.700|100|A", "11|600|<null>|<null>|<null>"}));

    // "Annulla" shows the stored accounts again.
    p->m_btnModifica->click();
    pick(p->m_selCliente, C::kNessunConto);
    p->m_btnAnnulla->click();
    EXPECT_FALSE(p->IsEditing());
    EXPECT_EQ(p->GetContoClienteID(), 500);

    // A save that fails (the partner is gone) stays editing and stores nothing.
    p->m_btnModifica->click();
    pick(p->m_selCliente, C::kNessunConto);
    // The partner goes away after the page has entered editing, so the failure falls on the save
    // itself. The rows tied to the partner are deleted before the partner they refer to.
    sql("DELETE FROM AZIENDA_CONTO");
    sql("DELETE FROM AZIENDA WHERE ID = 700");
    m_boxes.Clear();
    p->m_btnModifica->click();
    EXPECT_TRUE(p->IsEditing());
    EXPECT_EQ(p->m_btnModifica->text(), QString("Salva"));
    EXPECT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AZIENDA_CONTO"), 0);
}

TEST_F(PartnerAccounts, WithoutAChartOfTheYearNothingIsStored) {
    // The clock moves before the page is built, because the page chooses its chart by the current
    // year.
    CClock::SetNow(QDateTime(QDate(2031, 1, 10), QTime(9, 0)));
    C* p = pane(eOperationInsert, 3, false);
    EXPECT_LE(p->m_selPianoDeiConti.GetID(), 0);
    EXPECT_FALSE(p->m_selCliente.isEnabled());
    EXPECT_FALSE(p->m_selFornitore.isEnabled());
    // Having nothing to store counts as success, so the lack of a chart does not make the page's
    // save fail.
    EXPECT_TRUE(p->Store());
    EXPECT_EQ(count("SELECT COUNT(*) FROM AZIENDA_CONTO"), 0);
    // The three accounts are the seeded 500, 510 and 600.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CONTO_DI_MASTRO"), 3);
}

TEST_F(PartnerAccounts, TheEditorSavesThePageWithTheNewPartner) {
    CApplicationAdministrator::GetInstance()->GetModule()->RegisterAction(
        QStringLiteral("contabilita"), QStringLiteral("childaziendacontabilita"),
        RUNTIME_CLASS(CChildAziendaContabilita));
    sql("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (1, 'SULMONA', '67039', 66)");
    CDlgAziendaSede form(nullptr, &db());
    form.SetClienteFornitore(1);
    form.show();
    form.m_editRagioneSociale->setText("BIANCHI SRL");
    // The last digit is the right check digit: 0+2+4+6+8 = 20, the other digits doubled give
    // 2+6+1+5+9 = 23, and 43 needs 7 to reach 50.
    form.m_editPartitaIva->setText("01234567897");
    form.GetChildIndirizzo()->SetZonaPostaleId(1);
    form.GetChildIndirizzo()->Load();
    form.GetChildIndirizzo()->m_editVia->setText("VIA ROMA 1");
    auto* page = form.findChild<C*>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->m_selCliente.isEnabled());
    EXPECT_FALSE(page->m_selFornitore.isEnabled());
    click(&form, IDOK);
    EXPECT_EQ(form.result(), IDOK) << m_boxes.LastText().toStdString();
    const long id = form.GetId();
    // The test cannot know the new partner's key beforehand, so it is read from the form and put
    // in the expected code: key 701 would give 01.05.701. The supplier's account is null because
    // role 1 leaves that side out.
    EXPECT_EQ(rows(QString("SELECT C.CODICE, C.DENOMINAZIONE, X.ID_CONTO_FORNITORE FROM AZIENDA_CONTO X JOIN "
                           "CONTO_DI_MASTRO C ON C.ID = X.ID_CONTO_CLIENTE WHERE X.ID_AZIENDA = %1")
                       .arg(id)),
              QStringList({QString("01.05.%1|BIANCHI SRL|<null>").arg(id)}));
}
