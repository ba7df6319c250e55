// The agent's order screen on a private database: the cart made for the order before the
// catalogue, articles going from the catalogue through the cart into the order, the order
// handed to the new-document process with and without a customer, the order emptied, and a
// customer change reaching cart and catalogue.
#include "CatalogueFixture.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "data/core/CLoggedUser.h"
#include "partners/partners/CAziendeTreeCtrl.h"
#include "partners/partners/CChildClienteSimple.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "partners/tests/WhenShown.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "warehouse/counter/CChildDeskAgente.h"
#include "warehouse/documents/CDlgCarrello.h"
#include "warehouse/documents/CDlgDocumento.h"

#include <QPointer>
#include <QPushButton>

namespace counter_agent_screen_test {

using namespace catalogue_test;

class CounterAgentScreen : public Catalogue {
protected:
    void SetUp() override {
        Catalogue::SetUp();
        CLoggedUser user;
        user.SetIDSOCIETA(kSocieta);
        CLoggedUser::SetCurrent(user);
        // The first customer-order causal by number is the order's.
        causal(3, "F_ORDINE_DA_CLIENTE", "0");
        causal(15, "F_ORDINE_DA_CLIENTE", "1");
        causal(30, "F_ORDINE_DA_CLIENTE", "1");
        item("A1", "Penne");
        item("A2", "Fusilli");
    }
    void TearDown() override {
        m_screen.reset();
        CLoggedUser::Reset();
        Catalogue::TearDown();
    }
    CChildDeskAgente& screen() {
        m_screen = std::make_unique<CChildDeskAgente>(&m_host, &db());
        EXPECT_TRUE(m_screen->Create(CChildDeskAgente::IDD, &m_host));
        m_host.resize(1200, 800);
        m_host.show();
        return *m_screen;
    }
    // The article of the code put into the screen's cart, one piece, as the catalogue's
    // panes put it.
    void choose(const char* code) {
        ASSERT_GE(m_screen->GetCarrello()->AggiungiRigaArticolo(QString::fromLatin1(code), dec("1")), 0)
            << code << " " << m_boxes.LastText().toStdString();
    }
    // The partner of the letter and id chosen in the customer pane's "...".
    void chooseCustomer(QChar letter, long id) {
        whenShown<CDlgSelezioneAzienda>([letter, id](CDlgSelezioneAzienda* dlg) {
            CAziendeTreeCtrl* tree = dlg->GetTree();
            QTreeWidgetItem* root = tree->topLevelItem(0);
            QTreeWidgetItem* group = root ? root->child(letter.unicode() - 'A' + 1) : nullptr;
            if (group) {
                tree->setCurrentItem(group);
                for (int i = 0; i < group->childCount(); ++i)
                    if (tree->GetItemId(group->child(i)) == id)
                        tree->setCurrentItem(group->child(i));
            }
            if (tree->currentItem() && tree->GetItemId(tree->currentItem()) == id)
                dlg->OnOK();
            else
                dlg->reject();
        });
        m_screen->GetCliente()->m_btnLista->click();
    }
    // What the new-document process opened its dialog on: customer id, customer texts (name,
    // VAT number, tax code, both addresses), article codes of the lines, causal.
    struct SOrdine {
        bool aperto = false;
        long cliente = 0;
        QStringList testi;
        QStringList articoli;
        long causale = 0;
        long societa = 0;
    };
    // "SALVA ORDINE" pressed, or the catalogue's "Salva Ordine".
    SOrdine save(bool dalCatalogo = false) {
        SOrdine o;
        whenShown<CDlgDocumento>([&o](CDlgDocumento* dlg) {
            o.aperto = true;
            const CChildDlgCarrello* carrello = dlg->findChild<CChildDlgCarrello*>();
            const CDomainDocumento* d = carrello ? carrello->GetDocumento() : nullptr;
            if (d) {
                o.cliente = d->Get_CLI_FAT_ID();
                o.testi = QStringList{d->Get_CLI_FAT_RAGIONE_SOCIALE(), d->Get_CLI_FAT_PARTITA_IVA(),
                                      d->Get_CLI_FAT_CODICE_FISCALE(), d->Get_CLI_FAT_INDIRIZZO1(),
                                      d->Get_CLI_FAT_INDIRIZZO2()};
                for (int i = 0; i < d->Get_DETTAGLIO()->GetSize(); ++i)
                    o.articoli << d->Get_DETTAGLIO()->GetAt(i)->Get_ID_ARTICOLO();
                o.causale = d->Get_CAUSALE().Get_ID();
                o.societa = d->Get_ID_SOCIETA();
            }
            dlg->reject();
        });
        m_boxes.Answer(IDYES);
        if (dalCatalogo)
            m_screen->GetListaArticoli()->GetRibbonBar()->Press(IChildListaArticoli::ID_CHLA_ORDER_SAVE);
        else
            m_screen->m_btnSalvaOrdine->click();
        return o;
    }

    std::unique_ptr<CChildDeskAgente> m_screen;
};

TEST_F(CounterAgentScreen, TheCartIsTheOrdersAndFeedsItFromTheCatalogue) {
    CChildDeskAgente& s = screen();
    CChildDlgCarrello* cart = s.GetCarrello();
    ASSERT_NE(cart, nullptr);
    ASSERT_NE(s.GetListaArticoli(), nullptr);
    // One cart: the cart window's, the catalogue's, on the screen's order of causal 15.
    EXPECT_EQ(s.GetFinestraCarrello()->GetCarrello(), cart);
    EXPECT_EQ(s.GetListaArticoli()->GetCarrello(), cart);
    EXPECT_EQ(cart->GetDocumento(), &s.GetOrdine());
    EXPECT_EQ(cart->GetIdModulo(), 5);
    EXPECT_EQ(s.GetOrdine().Get_CAUSALE().Get_ID(), 15);
    // The ribbon: no type and department, no management, the order group.
    CRibbonBar* ribbon = s.GetListaArticoli()->GetRibbonBar();
    EXPECT_EQ(ribbon->GetItem(IChildListaArticoli::ID_CHLA_TIPO), nullptr);
    EXPECT_EQ(ribbon->GetItem(IChildListaArticoli::ID_BUTTON_NEW), nullptr);
    EXPECT_NE(ribbon->GetItem(IChildListaArticoli::ID_CHLA_CATEGORIA), nullptr);
    EXPECT_NE(ribbon->GetItem(IChildListaArticoli::ID_CHLA_ORDER_VIEW), nullptr);

    // Chosen articles reach the order through the cart, hidden until "CARRELLO".
    EXPECT_FALSE(s.GetFinestraCarrello()->isVisible());
    choose("A1");
    choose("A2");
    ASSERT_EQ(s.GetOrdine().Get_DETTAGLIO()->GetSize(), 2);
    EXPECT_EQ(s.GetOrdine().Get_DETTAGLIO()->GetAt(0)->Get_ID_ARTICOLO(), "A1");

    // "CARRELLO": the cart window, maximised and modeless; the screen stays usable.
    s.m_btnCarrello->click();
    CDlgCarrello* window = s.GetFinestraCarrello();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(cart->isVisible());
    EXPECT_TRUE(window->isAncestorOf(cart));
    EXPECT_EQ(cart->GetVoceRiga(1)->Get_ID_ARTICOLO(), "A2");
    // Closed and shown again: the same cart and lines.
    window->accept();
    EXPECT_FALSE(window->isVisible());
    s.m_btnCarrello->click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->GetCarrello(), cart);
    EXPECT_EQ(s.GetOrdine().Get_DETTAGLIO()->GetSize(), 2);

    // "ANNULLA ORDINE": cart and order emptied; again on the empty order, nothing changes.
    s.m_btnAnnullaOrdine->click();
    EXPECT_TRUE(cart->IsDettaglioEmpty());
    EXPECT_EQ(s.GetOrdine().Get_DETTAGLIO()->GetSize(), 0);
    const int messages = m_boxes.Requests().size();
    s.m_btnAnnullaOrdine->click();
    EXPECT_EQ(s.GetOrdine().Get_DETTAGLIO()->GetSize(), 0);
    EXPECT_EQ(m_boxes.Requests().size(), messages);

    // The catalogue's "Mostra Ordine" shows the same window, modeless.
    window->accept();
    s.GetListaArticoli()->GetRibbonBar()->Press(IChildListaArticoli::ID_CHLA_ORDER_VIEW);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The screen closed: cart, cart window and catalogue go with it.
    QPointer<CChildDlgCarrello> carrello(cart);
    QPointer<CDlgCarrello> finestra(window);
    QPointer<IChildListaArticoli> catalogo(s.GetListaArticoli());
    m_screen.reset();
    EXPECT_TRUE(carrello.isNull());
    EXPECT_TRUE(finestra.isNull());
    EXPECT_TRUE(catalogo.isNull());
}

TEST_F(CounterAgentScreen, SavingHandsTheOrderToTheInsertProcessWithOrWithoutCustomer) {
    CChildDeskAgente& s = screen();
    choose("A1");
    choose("A2");
    // Without a customer: number below 1, texts emptied, the lines and causal kept.
    s.GetOrdine().Ref_CLI_FAT_RAGIONE_SOCIALE() = "Vecchio cliente";
    s.GetOrdine().Ref_CLI_FAT_PARTITA_IVA() = "01234567890";
    s.GetOrdine().Ref_CLI_FAT_CODICE_FISCALE() = "RSSMRA80A01H501U";
    s.GetOrdine().Ref_CLI_FAT_INDIRIZZO1() = "Via Roma 1";
    s.GetOrdine().Ref_CLI_FAT_INDIRIZZO2() = "Roma";
    SOrdine senza = save();
    ASSERT_TRUE(senza.aperto) << m_boxes.LastText().toStdString();
    EXPECT_LT(senza.cliente, 1);
    EXPECT_EQ(senza.testi, QStringList({"", "", "", "", ""}));
    EXPECT_EQ(senza.articoli, QStringList({"A1", "A2"}));
    EXPECT_EQ(senza.causale, 15);
    EXPECT_EQ(senza.societa, kSocieta);
    // The screen's order is untouched by the copy.
    EXPECT_EQ(s.GetOrdine().Get_CLI_FAT_RAGIONE_SOCIALE(), "Vecchio cliente");
    EXPECT_EQ(s.GetOrdine().Get_DETTAGLIO()->GetSize(), 2);

    // A customer chosen, with a discount band: the cart and the catalogue price for it, the
    // order goes to it.
    setting("magazzino/fascesconto", "1");
    sql("INSERT INTO SCONTO (ID, DESCRIZIONE, SCONTO_1) VALUES ('F1', 'Fascia uno', '10')");
    sql("INSERT INTO AZIENDA_SCONTO (ID_AZIENDA, ID_SCONTO) VALUES (6, 'F1')");
    chooseCustomer('R', kCliente);
    ASSERT_EQ(s.GetCliente()->GetAzienda().Get_ID(), kCliente);
    EXPECT_EQ(s.GetCarrello()->GetAzienda(), &s.GetCliente()->GetAzienda());
    EXPECT_EQ(s.GetListaArticoli()->GetAzienda(), &s.GetCliente()->GetAzienda());
    // An article chosen now takes the customer's discount.
    choose("A2");
    EXPECT_EQ(s.GetCarrello()->GetAzienda(), &s.GetCliente()->GetAzienda());
    EXPECT_EQ(s.GetCarrello()->GetVoceRiga(2)->Get_SCONTO1(), dec("10"));
    EXPECT_EQ(s.GetCarrello()->GetVoceRiga(0)->Get_SCONTO1(), dec("0"));
    SOrdine con = save();
    ASSERT_TRUE(con.aperto);
    EXPECT_EQ(con.cliente, kCliente);
    EXPECT_EQ(con.articoli, QStringList({"A1", "A2", "A2"}));
    // The catalogue's "Salva Ordine" saves the same order.
    SOrdine catalogo = save(true);
    ASSERT_TRUE(catalogo.aperto);
    EXPECT_EQ(catalogo.cliente, kCliente);
    EXPECT_EQ(catalogo.articoli, con.articoli);
    // Cancelled in the document: nothing saved, the order kept for another try.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM DOCUMENTO"), QStringList({"0"}));
    EXPECT_EQ(s.GetOrdine().Get_DETTAGLIO()->GetSize(), 3);
}

TEST_F(CounterAgentScreen, WithoutACustomerOrderCausalTheOrderHasNone) {
    sql("UPDATE CAUSALE SET F_ORDINE_DA_CLIENTE = 0");
    CChildDeskAgente& s = screen();
    EXPECT_EQ(s.GetOrdine().Get_CAUSALE().Get_ID(), -1);
    EXPECT_NE(s.GetCarrello(), nullptr);
}

} // namespace counter_agent_screen_test
