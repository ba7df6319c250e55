// The partner card's document and order panes: their filters, the request of the order
// residue, the rules of the double clicks and the commands without a selected row.
#include "DocumentProcessFixture.h"

#include "controls/CExtComboBox.h"
#include "framework/tests/CRequestReceiverSpy.h"
#include "partners/tests/WhenShown.h"
#include "platform/CDatabase.h"
#include "warehouse/documents/CChildListaDocumenti.h"
#include "warehouse/documents/CChildListaOrdini.h"
#include "warehouse/documents/CDlgDocumento.h"
#include "warehouse/documents/CPannelliDocumento.h"

#include <QComboBox>
#include <QPushButton>

namespace document_list_panes_test {

using namespace document_process_test;

class DocumentListPanes : public DocumentProcessFixture {
protected:
    void SetUp() override {
        DocumentProcessFixture::SetUp();
        m_anno = COleDateTime::GetCurrentTime().GetYear();
        causal(400, "F_CLIENTE, F_NUOVO, F_MODIFICA, F_ELIMINA", "1, 1, 1, 1");
        causal(410, "F_CLIENTE, F_NUOVO, F_MODIFICA", "1, 1, 0");
        causal(500, "F_CLIENTE, F_ORDINE_DA_CLIENTE, F_NUOVO, F_MODIFICA", "1, 1, 1, 1");
        for (long c : {400, 410, 500})
            sql(QStringLiteral("INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES (%1, 4)").arg(c));
        article("A1");
    }
    // A pane of the partner, created in the host, on module 4.
    template <class P> std::unique_ptr<P> pane(long partner) {
        auto p = std::make_unique<P>(&m_host, &db());
        p->SetIdAzienda(partner);
        p->ImpostaModuli({4});
        if constexpr (std::is_same_v<P, CChildListaOrdini>)
            p->SetSocieta(kSocieta);
        p->Create(P::IDD, &m_host);
        if constexpr (std::is_same_v<P, CChildListaDocumenti>) {
            // The company selector starts on the first company; the documents' is Alfa.
            chooseData(p->m_comboSocieta, kSocieta);
        }
        chooseData(p->m_comboModulo, 4);
        return p;
    }
    static void year(QComboBox* combo, long value) {
        const int i = combo->findData(qlonglong(value)) >= 0 ? combo->findData(qlonglong(value)) : combo->findData(int(value));
        ASSERT_GE(i, 0);
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }
    QStringList numbers(CChildListaDocumentiBase& p) { return column(*p.m_List, 1); }
    int m_anno = 0;
};

TEST_F(DocumentListPanes, TheDocumentsPaneListsThePartnersDocumentsByYearAndCausal) {
    saved(400, QDate(m_anno, 1, 10), {line("A1", "1", "10")}, kCliente);      // 00001
    saved(410, QDate(m_anno, 1, 11), {line("A1", "1", "10")}, kCliente);      // 00002
    saved(400, QDate(m_anno - 1, 5, 1), {line("A1", "1", "10")}, kCliente);   // 00003
    saved(400, QDate(m_anno, 1, 12), {line("A1", "1", "10")}, 9);             // 00004 another partner

    auto nessuno = pane<CChildListaDocumenti>(-1);
    EXPECT_EQ(nessuno->m_List->GetItemCount(), 0);
    EXPECT_EQ(m_boxes.Count(), 0);

    auto p = pane<CChildListaDocumenti>(kCliente);
    EXPECT_EQ(numbers(*p), QStringList({"00002", "00001"}));
    year(p->m_comboAnno, 0);
    EXPECT_EQ(numbers(*p), QStringList({"00002", "00001", "00003"}));
    chooseData(p->m_comboCausale, 410);
    EXPECT_EQ(numbers(*p), QStringList({"00002"}));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(DocumentListPanes, TheOrdersPaneListsOrdersAndAsksForTheirResidue) {
    saved(500, QDate(m_anno, 2, 1), {line("A1", "3", "10")}, kCliente);      // 00001 order
    saved(400, QDate(m_anno, 2, 2), {line("A1", "1", "10")}, kCliente);      // 00002 invoice
    saved(500, QDate(m_anno - 2, 2, 3), {line("A1", "1", "10")}, kCliente);  // 00003 old order
    auto p = pane<CChildListaOrdini>(kCliente);
    EXPECT_EQ(numbers(*p), QStringList({"00001"}));
    CRequestReceiverSpy spy;
    p->EseguiStampa(CChildListaOrdini::eStampaResiduo);
    year(p->m_comboAnno, 0);
    EXPECT_EQ(numbers(*p), QStringList({"00001", "00003"}));
    p->EseguiStampa(CChildListaOrdini::eStampaResiduo);
    p->EseguiStampa(0);
    const QList<CDorvoRequest> requests = spy.Take();
    ASSERT_EQ(requests.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(int(requests[i].GetSection()), 13);
        EXPECT_EQ(int(requests[i].GetOperation()), 56);
        EXPECT_EQ(long(requests[i].GetInfo()), kCliente);
    }
    EXPECT_EQ(long(requests[0].GetInfo2()), m_anno);
    EXPECT_EQ(long(requests[1].GetInfo2()), 0);
}

TEST_F(DocumentListPanes, DoubleClicksAndCommandsFollowTheSelectedRow) {
    CPannelliDocumento::Registra();
    saved(400, QDate(m_anno, 1, 10), {line("A1", "1", "10")}, kCliente);  // 00001 modify allowed
    saved(410, QDate(m_anno, 1, 11), {line("A1", "1", "10")}, kCliente);  // 00002 modify refused
    auto p = pane<CChildListaDocumenti>(kCliente);
    ASSERT_EQ(numbers(*p), QStringList({"00002", "00001"}));

    // Without a selected row each command tells to select one first.
    for (QPushButton* b : {p->m_btnModifica, p->m_btnMostra, p->m_btnElimina}) {
        m_boxes.Clear();
        b->click();
        EXPECT_EQ(m_boxes.LastText(), "Selezionare prima un elemento dalla lista");
        EXPECT_EQ(m_boxes.Count(), 1);
    }
    // With a row: double click shows it; right double click modifies it when its causal
    // allows, else shows it. Before the first, with no row and "Inserisci" off, the double
    // clicks open nothing: the first window met is the one of the first case.
    const struct {
        int row;
        bool right;
        int operation;
    } cases[] = {{1, false, 3}, {1, true, 2}, {0, true, 3}};
    bool primo = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row * 10 + c.right);
        int operazione = -1;
        int aperti = 0;
        whenShown<CDlgDocumento>([&](CDlgDocumento* dlg) {
            ++aperti;
            operazione = int(dlg->GetOperation());
            dlg->reject();
        });
        if (primo) {
            primo = false;
            p->m_btnInserisci->setEnabled(false);
            p->OnListDblClick(p->m_List, -1, 0);
            p->OnListRDblClick(p->m_List, -1, 0);
            EXPECT_EQ(aperti, 0);
        }
        p->m_List->UnselectAllItems();
        p->m_List->SelectItem(c.row, true);
        if (c.right)
            p->OnListRDblClick(p->m_List, c.row, 0);
        else
            p->OnListDblClick(p->m_List, c.row, 0);
        EXPECT_EQ(aperti, 1);
        EXPECT_EQ(operazione, c.operation);
    }
    CPannelliDocumento::Rimuovi();
}

} // namespace document_list_panes_test
