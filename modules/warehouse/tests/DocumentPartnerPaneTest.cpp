// The document's partner pane on causals made for the cases: the caption of the partner box,
// customer or supplier, which panels can be edited by the causal and the window operation,
// with a payment pane standing in for the one the document dialog will have.
#include "DocumentPanesFixture.h"

#include "controls/CDorvoComboBox.h"
#include "partners/partners/CChildCliente.h"
#include "partners/partners/CChildSpedizione.h"
#include "warehouse/documents/CChildDocClienteFornitore.h"
#include "warehouse/documents/CDocumentWindowRegistry.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace document_partner_pane_test {

using namespace document_panes_test;
using R = CDocumentWindowRegistry;

// Each test opens the partner pane on a fresh document whose causal and window operation it
// chooses, then compares the captions and the panels that accept input with a table of cases.
// SetUp writes five causals, and their flags alone decide what is expected outside view. The
// payment pane comes from a registry shared by the whole process, so a test that wants one calls
// withPaymentPane before open, and both SetUp and TearDown clear the entry.
class DocumentPartnerPane : public DocumentPanesFixture {
protected:
    void SetUp() override {
        DocumentPanesFixture::SetUp();
        causal(501, "F_CLIENTE, F_CLIENTE_SPEDIZIONE, F_PAGAMENTO", "1, 1, 1");
        causal(502, "F_FORNITORE", "1");
        // Both partner flags are on here, and the customer is expected to win: caption "Cliente"
        // and kind 1, exactly as for 501.
        causal(503, "F_CLIENTE, F_FORNITORE, F_PAGAMENTO", "1, 1, 1");
        // With empty strings causal() adds no columns, so F_VISUALIZZA is the only flag given a
        // value.
        causal(504, "", "");
        causal(505, "F_CLIENTE, F_CLIENTE_SPEDIZIONE, F_PAGAMENTO", "1, 0, 2");
        // The tests' own payment pane or none, whatever the plug-in entry registered before.
        R::RegisterPane(R::ePannelloPagamento, {});
    }
    void TearDown() override {
        // The maker captures this fixture, so it must leave the shared registry before the fixture
        // is gone; otherwise a later test could call it through a dangling pointer.
        R::RegisterPane(R::ePannelloPagamento, {});
        DocumentPanesFixture::TearDown();
    }
    void withPaymentPane() {
        R::RegisterPane(R::ePannelloPagamento, [this](const R::SPannelloCall& call) {
            m_paymentDocument = call.documento;
            // Made without a parent and handed over as a plain pointer: the pane that asked for it
            // keeps it in m_ChildPagamento.
            auto* pane = new CDorvoChildDialog(8068, nullptr, call.database);
            auto* edit = new QLineEdit(pane);
            // paymentWritable finds the field by this name, so the two must change together.
            edit->setObjectName("pagamento");
            (new QVBoxLayout(pane))->addWidget(edit);
            return pane;
        });
    }
    std::unique_ptr<CChildDocClienteFornitore> open(CDomainDocumento* d, EDorvoWindowOperation operation) {
        auto pane = std::make_unique<CChildDocClienteFornitore>(&m_host, &db());
        // Document and operation are set before Create, because the tests read the resulting state
        // as soon as open returns. The pane does not own the document: callers declare it first,
        // so it is destroyed last.
        pane->SetDocumento(d);
        pane->SetOperation(operation);
        pane->Create(CChildDocClienteFornitore::IDD, &m_host);
        m_host.show();
        return pane;
    }
    static bool partnerWritable(const CChildDocClienteFornitore& pane) {
        return pane.m_ChildCliente->m_btnCliente->isEnabled();
    }
    static bool shippingWritable(const CChildDocClienteFornitore& pane) {
        return pane.m_ChildSpedizione->m_comboIndirizzo->isEnabled();
    }
    // Needs withPaymentPane before open: without it there is no payment pane to search. It looks
    // at read-only, not at enabled as the other two do.
    static bool paymentWritable(const CChildDocClienteFornitore& pane) {
        return !pane.m_ChildPagamento->findChild<QLineEdit*>("pagamento")->isReadOnly();
    }

    // The document last passed to the maker, not owned; it shows that the payment pane is offered
    // the very document of the partner pane.
    CDomainDocumento* m_paymentDocument = nullptr;
};

TEST_F(DocumentPartnerPane, TheCausalGivesCaptionPartnerKindAndWhetherThePartnerCanBeChosen) {
    const struct {
        long causal;
        EDorvoWindowOperation operation;
        const char* caption;
        int kind;
        bool writable;
    } cases[] = {
        {501, eOperationInsert, "Cliente", 1, true},   {501, eOperationView, "Cliente", 1, false},
        {502, eOperationInsert, "Fornitore", 2, true}, {502, eOperationView, "Fornitore", 2, false},
        {503, eOperationInsert, "Cliente", 1, true},   {503, eOperationView, "Cliente", 1, false},
        {504, eOperationInsert, "", 0, false},         {504, eOperationView, "", 0, false},
        {502, eOperationModify, "Fornitore", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.causal) + " " + std::to_string(c.operation));
        auto d = document(c.causal);
        auto pane = open(d.get(), c.operation);
        EXPECT_EQ(pane->m_groupCliente->title(), QString(c.caption));
        EXPECT_EQ(pane->GetCaption(), QString(c.caption));
        EXPECT_EQ(pane->m_ChildCliente->GetClienteFornitore(), c.kind);
        EXPECT_EQ(partnerWritable(*pane), c.writable);
        // The partner's name is never typed.
        EXPECT_TRUE(pane->m_ChildCliente->m_editRagioneSociale->isReadOnly());
        // No payment pane is registered in this test, so none appears even for 501 and 503, whose
        // F_PAGAMENTO is 1.
        EXPECT_EQ(pane->m_ChildPagamento, nullptr);
    }
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
}

TEST_F(DocumentPartnerPane, ShippingAndPaymentFollowTheirFlagsOutsideView) {
    withPaymentPane();
    const struct {
        long causal;
        EDorvoWindowOperation operation;
        bool shipping;
        bool payment;
        bool partner;
    } cases[] = {
        {501, eOperationInsert, true, true, true},
        {505, eOperationInsert, false, false, true}, // a flag of 2 is no 1
        {502, eOperationModify, false, false, true},
        // In view the panes keep the framework's read-only state.
        {501, eOperationView, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.causal) + " " + std::to_string(c.operation));
        auto d = document(c.causal);
        auto pane = open(d.get(), c.operation);
        ASSERT_NE(pane->m_ChildPagamento, nullptr);
        EXPECT_EQ(m_paymentDocument, d.get());
        EXPECT_EQ(shippingWritable(*pane), c.shipping);
        EXPECT_EQ(paymentWritable(*pane), c.payment);
        EXPECT_EQ(partnerWritable(*pane), c.partner);
    }
    // The document dialog applies another causal later: the panes follow it.
    auto d = document(502);
    // Under 502 shipping and payment start closed, as the table's third row shows, so their being
    // writable below can only come from ApplicaCausale.
    auto pane = open(d.get(), eOperationModify);
    d->SetCausale(501);
    pane->ApplicaCausale();
    EXPECT_EQ(pane->m_groupCliente->title(), QString("Cliente"));
    EXPECT_TRUE(shippingWritable(*pane));
    EXPECT_TRUE(paymentWritable(*pane));
    EXPECT_EQ(pane->m_ChildCliente->GetClienteFornitore(), 1);
}

} // namespace document_partner_pane_test
