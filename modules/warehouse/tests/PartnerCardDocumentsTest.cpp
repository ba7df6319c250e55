// The partner card opened as the program opens it, with the real order and document panes of
// this library in its lower tabs: the card hands them its partner, they list that partner's
// documents of the logged-in user's company, and their commands work on the card's partner.
#include "DocumentProcessFixture.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "framework/tests/CRequestReceiverSpy.h"
#include "partners/tests/MdiViewHost.h"
#include "partners/tests/WhenShown.h"
#include "partners/views/CViewAzienda.h"
#include "prodb/CPasswordHash.h"
#include "warehouse/documents/CChildListaDocumenti.h"
#include "warehouse/documents/CChildListaOrdini.h"
#include "warehouse/documents/CDlgDocumento.h"
#include "warehouse/documents/CPannelliDocumento.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <set>

namespace partner_card_documents_test {

using namespace document_process_test;

class PartnerCardDocuments : public DocumentProcessFixture {
protected:
    void SetUp() override {
        DocumentProcessFixture::SetUp();
        m_anno = COleDateTime::GetCurrentTime().GetYear();
        causal(400, "F_CLIENTE, F_NUOVO, F_MODIFICA, F_ELIMINA", "1, 1, 1, 1");
        causal(500, "F_CLIENTE, F_ORDINE_DA_CLIENTE, F_NUOVO, F_MODIFICA", "1, 1, 1, 1");
        // The panes start on the first module of their selector, "Mag. moda".
        for (long c : {400, 500})
            sql(QStringLiteral("INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES (%1, 19)").arg(c));
        article("A1");
        // The user logged in works for Alfa: the panes show Alfa's documents.
        sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (50, 'Neri', 'Ugo', 10)");
        db().ExecuteSQL("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, STATUS, ID_REFERENCE) "
                        "VALUES (NEXT VALUE FOR GEN_CC_USER_ID, 'neri', ?, 'COL', 'A', 50)",
                        {CPasswordHash::Make("Neri.1", 1000)});
        ASSERT_TRUE(User()->CheckAuthentication(&db(), "neri", "Neri.1"));
        ASSERT_EQ(User()->GetIDSOCIETA(), kSocieta);
        m_host.Show(1100, 760);
    }
    void TearDown() override {
        m_host.CloseAll();
        User()->CheckAuthentication(&db(), "neri", "-");
        DocumentProcessFixture::TearDown();
    }
    static CUserAdministrator* User() { return CApplicationAdministrator::GetInstance()->GetUser(); }

    CViewAzienda* card(long partner) {
        return m_host.Open<CViewAzienda>(&db(), QStringLiteral("Cliente: %1").arg(partner), partner);
    }
    template <class P> static P* pane(CViewAzienda* view, CViewAzienda::EPane which) {
        return dynamic_cast<P*>(view->GetPane(which));
    }
    static std::set<long> ids(CChildListaDocumentiBase* p) {
        std::set<long> out;
        for (int row = 0; row < p->m_List->GetItemCount(); ++row)
            out.insert(long(p->m_List->GetItemData(row, 0)));
        return out;
    }

    MdiViewHost m_host;
    int m_anno = 0;
};

// Each card's panes list its own partner's documents (orders alone in "Ordini"), of the
// user's company and the current year; a second card of another partner lists that one's.
TEST_F(PartnerCardDocuments, EachCardListsItsOwnPartnersDocumentsAndOrders) {
    const long fattura = saved(400, QDate(m_anno, 1, 10), {line("A1", "1", "10")}, kCliente);
    const long ordine = saved(500, QDate(m_anno, 2, 1), {line("A1", "3", "10")}, kCliente);
    saved(400, QDate(m_anno, 1, 12), {line("A1", "1", "10")}, kCliente, 2); // Beta's
    saved(400, QDate(m_anno - 1, 3, 1), {line("A1", "1", "10")}, kCliente); // last year
    const long altrui = saved(400, QDate(m_anno, 1, 11), {line("A1", "1", "10")}, 9);

    CViewAzienda* rossi = card(kCliente);
    ASSERT_NE(rossi, nullptr);
    auto* documenti = pane<CChildListaDocumenti>(rossi, CViewAzienda::eDocumenti);
    auto* ordini = pane<CChildListaOrdini>(rossi, CViewAzienda::eOrdini);
    ASSERT_NE(documenti, nullptr);
    ASSERT_NE(ordini, nullptr);
    EXPECT_GE(rossi->GetTabInferiore()->GetItemCount(), 2);
    EXPECT_EQ(documenti->GetIdAzienda(), kCliente);
    EXPECT_EQ(ordini->GetIdAzienda(), kCliente);
    EXPECT_EQ(ids(documenti), (std::set<long>{fattura, ordine}));
    EXPECT_EQ(ids(ordini), std::set<long>{ordine});

    CViewAzienda* verdi = card(9);
    ASSERT_NE(verdi, nullptr);
    ASSERT_NE(verdi, rossi);
    EXPECT_EQ(ids(pane<CChildListaDocumenti>(verdi, CViewAzienda::eDocumenti)), std::set<long>{altrui});
    EXPECT_TRUE(ids(pane<CChildListaOrdini>(verdi, CViewAzienda::eOrdini)).empty());
    // "Aggiorna" on the first card still reads its own partner.
    documenti->m_btnAggiorna->click();
    EXPECT_EQ(ids(documenti), (std::set<long>{fattura, ordine}));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

// The commands of the card's panes: a document opens for viewing on a double click, and the
// orders' "Stampa" menu asks for the residue of the card's partner.
TEST_F(PartnerCardDocuments, CommandsActOnTheCardsPartner) {
    CPannelliDocumento::Registra();
    saved(400, QDate(m_anno, 1, 10), {line("A1", "1", "10")}, kCliente);
    saved(500, QDate(m_anno, 2, 1), {line("A1", "3", "10")}, kCliente);
    CViewAzienda* view = card(kCliente);
    ASSERT_NE(view, nullptr);
    auto* documenti = pane<CChildListaDocumenti>(view, CViewAzienda::eDocumenti);
    auto* ordini = pane<CChildListaOrdini>(view, CViewAzienda::eOrdini);
    ASSERT_NE(documenti, nullptr);
    ASSERT_NE(ordini, nullptr);
    ASSERT_EQ(documenti->m_List->GetItemCount(), 2);

    int aperti = 0;
    int operazione = -1;
    whenShown<CDlgDocumento>([&](CDlgDocumento* dlg) {
        ++aperti;
        operazione = int(dlg->GetOperation());
        dlg->reject();
    });
    documenti->m_List->SelectItem(0, true);
    documenti->OnListDblClick(documenti->m_List, 0, 0);
    EXPECT_EQ(aperti, 1);
    EXPECT_EQ(operazione, 3);

    // "Stampa" of the orders offers its menu; its second entry asks for the residue.
    CRequestReceiverSpy spy;
    QStringList voci;
    auto* timer = new QTimer(ordini);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &voci] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        for (QAction* a : menu->actions())
            voci << a->text();
        menu->setActiveAction(menu->actions().value(1));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    timer->start();
    ordini->m_btnStampa->click();
    EXPECT_EQ(voci,
              QStringList({"Stampa documenti selezionati", "Stampa residuo ordini", "", "Chiudi menù"}));
    EXPECT_FALSE(ordini->m_btnStampa->isDown());
    const QList<CDorvoRequest> requests = spy.Take();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(int(requests[0].GetSection()), 13);
    EXPECT_EQ(int(requests[0].GetOperation()), 56);
    EXPECT_EQ(long(requests[0].GetInfo()), kCliente);
    EXPECT_EQ(long(requests[0].GetInfo2()), m_anno);
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    CPannelliDocumento::Rimuovi();
}

} // namespace partner_card_documents_test
