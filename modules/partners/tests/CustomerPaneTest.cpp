// The document windows' customer panes over a private database: the partner's texts (the
// host's kept), the address among its branches, the partner chosen and the signal the host
// hears; and the five panes the card view and the document windows build through the registry.
#include "partners/partners/CAziendeTreeCtrl.h"
#include "partners/partners/CChildCliente.h"
#include "partners/partners/CChildClienteSimple.h"
#include "partners/partners/CDlgListaSedeSpedizione.h"
#include "partners/partners/CDlgSelezioneAzienda.h"

#include "CommercialFixture.h"
#include "WhenShown.h"
#include "controls/CDorvoComboBox.h"
#include "controls/CDorvoListCtrl.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoActionString.h"
#include "framework/dialogs/CDorvoChildDialog.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

// Drives the customer panes as a document window would: a pane is put on a plain host dialog,
// given an operation, a partner ID and sometimes the document's own texts, then created, read and
// clicked. SetUp fills the tables afresh for each test, and the panes read their partner and
// branches from there. A dialog that a click will open needs its answer registered beforehand,
// because the click returns after that dialog has closed. The signal soggettoScelto carries a new
// choice back to the host. The registry test calls DorvoPluginInitDLL before it asks for a pane by
// name.
extern "C" void DorvoPluginInitDLL();

namespace {

// Partner 900 ACME (VAT 01234567890) with branches 801 "VIA ROMA 1" (primary) and 802 "VIA PO 2"
// and the shipping address 803; partner 901 BETA with branch 811 "CORSO ITALIA 3"; all in
// Sulmona (67039, AQ).
class CustomerPane : public CommercialFixture {
protected:
    void SetUp() override {
        CommercialFixture::SetUp();
        sql("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (1, 'SULMONA', '67039', 66)");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, PARTITAIVA, CODICEFISCALE, F_TIPO_RAPPORTO) VALUES "
            "(900, 'ACME', '01234567890', 'CF900', 1)");
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, PARTITAIVA, F_TIPO_RAPPORTO) VALUES (901, 'BETA', "
            "'09876543210', 1)");
        // Branch 802 goes in before 801, and its street also sorts first, so a combo that starts
        // with 801 owes that to the primary flag or the ID and not to insertion or street order.
        sql("INSERT INTO SEDE (ID, IDAZIENDA, VIA, IDZONAPOSTALE, F_PRIMARIA, F_SPEDIZIONE) VALUES (802, "
            "900, 'VIA PO 2', 1, 0, 0)");
        sql("INSERT INTO SEDE (ID, IDAZIENDA, VIA, IDZONAPOSTALE, F_PRIMARIA, F_SPEDIZIONE) VALUES (801, "
            "900, 'VIA ROMA 1', 1, 1, 0)");
        // This is the one address of partner 900 with F_SPEDIZIONE set; the tests expect it
        // neither in the combo nor in the address list.
        sql("INSERT INTO SEDE (ID, IDAZIENDA, VIA, IDZONAPOSTALE, F_PRIMARIA, F_SPEDIZIONE) VALUES (803, "
            "900, 'VIA MARE 5', 1, 0, 1)");
        sql("INSERT INTO SEDE (ID, IDAZIENDA, VIA, IDZONAPOSTALE, F_PRIMARIA, F_SPEDIZIONE) VALUES (811, "
            "901, 'CORSO ITALIA 3', 1, 1, 0)");
    }
    CChildCliente* open(long id, void (*prepare)(CChildCliente*) = nullptr) {
        auto* pane = new CChildCliente(&m_host, &db());
        pane->SetOperation(eOperationModify);
        pane->SetId(id);
        // The hook runs after SetId, since SetId with another partner empties the address lines,
        // and before Create, so the pane already holds the document's texts when it fills its
        // controls.
        if (prepare)
            prepare(pane);
        pane->Create(CChildCliente::IDD, &m_host);
        m_host.show();
        return pane;
    }
    static QStringList addresses(CChildCliente* pane) {
        QStringList out;
        for (int i = 0; i < pane->m_comboSede->GetCount(); ++i) {
            QString line1, line2;
            // Column 0 of an item is the street and column 1 the postal line; the item data is the
            // branch ID, or 0 for an address that is no branch.
            pane->m_comboSede->GetLBText(i, line1, 0);
            pane->m_comboSede->GetLBText(i, line2, 1);
            out << line1 + " / " + line2 + QString(" (%1)").arg(long(pane->m_comboSede->GetItemData(i)));
        }
        return out;
    }
    // Chooses the partner in the selection dialog that the next "..." opens.
    static void choosePartner(char initial, DWORD id) {
        // Call this before the click: it registers what to do with the dialog and returns at once.
        whenShown<CDlgSelezioneAzienda>([initial, id](CDlgSelezioneAzienda* dlg) {
            CAziendeTreeCtrl* tree = dlg->GetTree();
            // The letters follow one other entry under the root, hence the + 1: 'B' gives 'B' -
            // 'A' + 1 = 2. The initial has to be a capital letter.
            QTreeWidgetItem* letter = tree->topLevelItem(0)->child(initial - 'A' + 1);
            // The letter is made current before its children are counted, so that selecting it can
            // fill the branch first.
            tree->setCurrentItem(letter);
            for (int i = 0; i < letter->childCount(); ++i)
                if (tree->GetItemId(letter->child(i)) == id)
                    tree->setCurrentItem(letter->child(i));
            dlg->OnOK();
        });
    }

    // One host serves every pane of a test; being a member of the derived class, it is destroyed
    // before the fixture's base part.
    QDialog m_host;
};

TEST_F(CustomerPane, APartnerLoadsItsTextsAndItsBranchesPrimaryFirst) {
    CChildCliente* pane = open(900);
    EXPECT_EQ(pane->m_editRagioneSociale->text(), "ACME");
    EXPECT_TRUE(pane->m_editRagioneSociale->isReadOnly());
    EXPECT_EQ(pane->m_editPartitaIva->text(), "01234567890");
    EXPECT_EQ(pane->m_editCodiceFiscale->text(), "CF900");
    EXPECT_EQ(addresses(pane),
              QStringList({"VIA ROMA 1 / 67039 SULMONA AQ (801)", "VIA PO 2 / 67039 SULMONA AQ (802)"}));
    // The pane chose the first item by itself, as neither an address nor a branch was handed to
    // it.
    EXPECT_EQ(pane->GetIdSede(), 801);
    EXPECT_EQ(pane->GetDocIndirizzo1(), "VIA ROMA 1");
    EXPECT_EQ(pane->GetDocIndirizzo2(), "67039 SULMONA AQ");

    // Another item chosen becomes the document's address.
    pane->m_comboSede->setCurrentIndex(1);
    // Qt emits activated for a user's choice and not for setCurrentIndex, so the signal is sent by
    // hand to make the pane take over the item.
    emit pane->m_comboSede->activated(1);
    EXPECT_EQ(pane->GetIdSede(), 802);
    EXPECT_EQ(pane->GetDocIndirizzo1(), "VIA PO 2");

    // The same partner keeps the lines; another empties them.
    pane->SetId(900);
    EXPECT_EQ(pane->GetDocIndirizzo1(), "VIA PO 2");
    // A street of partner 900 would be wrong for 901, so the change of ID has to clear both lines
    // even before a reload.
    pane->SetId(901);
    EXPECT_TRUE(pane->GetDocIndirizzo1().isEmpty());
    EXPECT_TRUE(pane->GetDocIndirizzo2().isEmpty());
}

TEST_F(CustomerPane, TheHostsTextsStayAndAnAddressThatIsNoBranchIsKept) {
    CChildCliente* pane = open(900, [](CChildCliente* p) {
        // The three texts differ from the database on purpose; the VAT number is left unset to
        // show that filling works field by field.
        p->SetDocRagioneSociale("ACME SPA (DOCUMENTO)");
        p->SetDocIndirizzo1("VIA VECCHIA 9");
        p->SetDocIndirizzo2("00100 ROMA RM");
    });
    EXPECT_EQ(pane->m_editRagioneSociale->text(), "ACME SPA (DOCUMENTO)");
    EXPECT_EQ(pane->m_editPartitaIva->text(), "01234567890") << "empty texts are filled";
    EXPECT_EQ(addresses(pane).last(), "VIA VECCHIA 9 / 00100 ROMA RM (0)");
    // The kept address is appended after the two branches, which makes its index 2, and it is the
    // one selected.
    EXPECT_EQ(pane->m_comboSede->GetCurSel(), 2);
    // The value 0 means an address without a branch; a pane without a partner answers -1 instead.
    EXPECT_EQ(pane->GetIdSede(), 0);
    EXPECT_EQ(pane->GetDocIndirizzo1(), "VIA VECCHIA 9");

    // Lines of a current branch select it; "R" reloads and selects again.
    CChildCliente* branch = open(900, [](CChildCliente* p) {
        // Both lines match branch 802, so the pane selects the existing item and adds no third
        // one.
        p->SetDocIndirizzo1("VIA PO 2");
        p->SetDocIndirizzo2("67039 SULMONA AQ");
    });
    EXPECT_EQ(branch->m_comboSede->GetCount(), 2);
    EXPECT_EQ(branch->GetIdSede(), 802);
    // After this the stored street is VIA PO 4 while the document still says VIA PO 2, so the
    // reload finds no match and keeps the old lines as an extra item with ID 0.
    sql("UPDATE SEDE SET VIA = 'VIA PO 4' WHERE ID = 802");
    branch->m_btnReload->click();
    EXPECT_EQ(addresses(branch).last(), "VIA PO 2 / 67039 SULMONA AQ (0)");
    EXPECT_EQ(branch->GetIdSede(), 0);
}

TEST_F(CustomerPane, TheAddressListChoosesABranch) {
    CChildCliente* pane = open(900);
    QStringList offered;
    // The address list opens inside the click further down, so its answer is registered here.
    whenShown<CDlgListaSedeSpedizione>([&offered](CDlgListaSedeSpedizione* list) {
        CDorvoListCtrl& shown = *list->findChild<CDorvoListCtrl*>();
        // Every cell is searched, which frees the test from knowing the street's column. VIA MARE
        // 5 would pass the prefix check too, so its absence from the result means that shipping
        // addresses are left out.
        for (int row = 0; row < shown.GetItemCount(); ++row)
            for (int c = 0; c < shown.GetColumnCount(); ++c)
                if (shown.GetItemText(row, c).startsWith("VIA ")) {
                    offered << shown.GetItemText(row, c);
                    if (shown.GetItemText(row, c) == "VIA PO 2")
                        shown.SelectItem(row, true);
                }
        click(list, IDOK);
    });
    pane->m_btnListaSedi->click();
    // Sorting leaves the order of the rows in the list out of the comparison.
    offered.sort();
    EXPECT_EQ(offered, QStringList({"VIA PO 2", "VIA ROMA 1"})) << "branches only";
    EXPECT_EQ(pane->GetIdSede(), 802);
    EXPECT_EQ(pane->m_comboSede->GetCurSel(), 1);
    EXPECT_EQ(pane->GetDocIndirizzo1(), "VIA PO 2");
}

TEST_F(CustomerPane, AChosenPartnerIsSignalledUnlessLocked) {
    CChildCliente* pane = open(900);
    QSignalSpy spy(pane, &CChildCliente::soggettoScelto);
    choosePartner('B', 901);
    // The dialog opens and closes within this click, so the spy can be read straight after it.
    pane->m_btnCliente->click();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toLongLong(), 901);
    EXPECT_EQ(pane->GetId(), 901);
    EXPECT_EQ(pane->m_editRagioneSociale->text(), "BETA");
    EXPECT_EQ(pane->m_editPartitaIva->text(), "09876543210");
    // BETA was inserted without a CODICEFISCALE, so a text kept from ACME would show up here.
    EXPECT_TRUE(pane->m_editCodiceFiscale->text().isEmpty()) << "the previous partner's texts are gone";
    EXPECT_EQ(pane->GetIdSede(), 811);

    // The lock is set before Create, and the button and the VAT field come up disabled.
    CChildCliente* locked = open(900, [](CChildCliente* p) { p->LockSelezioneSoggetto(true); });
    EXPECT_FALSE(locked->m_btnCliente->isEnabled());
    EXPECT_FALSE(locked->m_editPartitaIva->isEnabled());
    QSignalSpy quiet(locked, &CChildCliente::soggettoScelto);
    choosePartner('B', 901);
    // A click on a disabled button does nothing in Qt, so the handler is called directly: the
    // partner still changes to 901, but no signal goes out.
    locked->OnCmCliente();
    EXPECT_EQ(locked->GetId(), 901);
    EXPECT_EQ(quiet.count(), 0);
}

TEST_F(CustomerPane, WithoutAPartnerTheAddressButtonsAskForOne) {
    // An ID of -1 stands for no partner: nothing is loaded and the combo stays empty.
    CChildCliente* pane = open(-1);
    EXPECT_EQ(pane->m_comboSede->GetCount(), 0);
    EXPECT_EQ(pane->GetIdSede(), -1);
    for (QPushButton* button : {pane->m_btnReload, pane->m_btnListaSedi}) {
        // Clearing the recorded boxes lets the count of 1 apply to each button separately.
        m_boxes.Clear();
        button->click();
        ASSERT_EQ(m_boxes.Count(), 1);
        EXPECT_EQ(m_boxes.LastText(), "ATTENZIONE!\n\nSelezionare prima un soggetto");
        // The mask 0xF0 keeps the icon bits of the message box type and drops those for the
        // buttons.
        EXPECT_EQ(m_boxes.Requests().last().type & 0xF0, unsigned(MB_ICONEXCLAMATION));
    }
}

TEST_F(CustomerPane, TheSimplePaneShowsTheChosenPartnerAndSignalsIt) {
    // The steps of open are repeated here because that helper builds a CChildCliente.
    auto* pane = new CChildClienteSimple(&m_host, &db());
    pane->SetOperation(eOperationModify);
    pane->SetId(900);
    pane->Create(CChildClienteSimple::IDD, &m_host);
    m_host.show();
    EXPECT_EQ(pane->m_editRagioneSociale->text(), "ACME");
    QSignalSpy spy(pane, &CChildClienteSimple::soggettoScelto);
    choosePartner('B', 901);
    pane->m_btnLista->click();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toLongLong(), 901);
    EXPECT_EQ(pane->m_editRagioneSociale->text(), "BETA");
    // The pane's partner record has to follow the choice along with the visible name.
    EXPECT_EQ(pane->GetAzienda().Get_ID(), 901);
}

TEST_F(CustomerPane, TheFivePanesAreBuiltByNameAndTakeThePartnerByProperty) {
    DorvoPluginInitDLL();
    const struct {
        const char* action;
        const char* pane;
    } cases[] = {
        {"childaziendapagamentoinfo", "CChildAziendaPagamentoInfo"},
        {"childaziendascontoinfo", "CChildAziendaScontoInfo"},
        {"childaziendatipo", "CChildAziendaTipo"},
        {"childcliente", "CChildCliente"},
        {"childclientesimple", "CChildClienteSimple"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // The registry hands the pane back as its base type, so the class name below tells which
        // one was built.
        auto* pane = CApplicationAdministrator::GetInstance()->GetObjecAsWindow<CDorvoChildDialog>(
            CDorvoActionString(QStringLiteral("?module=anagrafica&action=") + c.action));
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(QString::fromLatin1(pane->GetRuntimeClass()->m_lpszClassName), QString(c.pane));
        long id = 900;
        // The property takes the address of a long and not its value; reading it back shows that
        // the pane understood the name idAzienda.
        pane->SetVirtualProperty("idAzienda", &id);
        EXPECT_EQ(pane->GetVirtualPropertyAsLong("idAzienda"), 900);
        // These panes were built without a parent, so the test disposes of them itself.
        pane->Delete();
    }
}

} // namespace
