/*
 * Builds the partner, shipping and payment sub-panes, puts them in their places and lets the
 * document's causal decide which of them can be edited. The constructor lays out empty
 * placeholders, OnEventPreLoad creates the sub-panes over them, and OnEventPostLoad applies the
 * causal, so the document must be set before loading starts. ApplicaCausale can be called again
 * when the causal changes. Caption and partner kind come from the same test, so they change
 * together.
 */
#include "warehouse/documents/CChildDocClienteFornitore.h"

#include "partners/partners/CChildCliente.h"
#include "partners/partners/CChildSpedizione.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainDocumento.h"
#include "warehouse/documents/CDocumentWindowRegistry.h"

#include <QFrame>
#include <QGroupBox>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CChildDocClienteFornitore, CDorvoChildDialog)

namespace partner_pane {

// A placeholder: an empty frame that the sub-pane takes the place of.
QFrame* placeholder(QWidget* parent, int id) {
    auto* frame = new QFrame(parent);
    CDialogItem::SetID(frame, id);
    return frame;
}

// A sub-pane's own exchange in the pane's direction; a refused field ends the pane's too.
void exchangeChild(CDataExchange* pDX, CDorvoChildDialog* child) {
    // A sub-pane is constructed with no parent, so one that has not been created yet is passed
    // over. When values go to the controls a false result is ignored; only a save can be refused.
    if (!child || !child->parentWidget())
        return;
    if (!child->UpdateData(pDX->m_bSaveAndValidate) && pDX->m_bSaveAndValidate) {
        pDX->PrepareCtrl(child);
        pDX->Fail();
    }
}

} // namespace partner_pane

// The sub-panes are made here without a window and get their place later. The placeholder ids
// 9468, 8595 and 9470 must match the ones OnEventPreLoad passes on. The payment place has no group
// box of its own.
CChildDocClienteFornitore::CChildDocClienteFornitore(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(IDD, parent, database), m_ChildSpedizione(new CChildSpedizione(nullptr, database)),
      m_ChildCliente(new CChildCliente(nullptr, database)) {
    m_groupCliente = new QGroupBox(QStringLiteral("Cliente/Fornitore"), this);
    CDialogItem::SetID(m_groupCliente, 8594);
    auto* clienteLayout = new QVBoxLayout(m_groupCliente);
    clienteLayout->addWidget(partner_pane::placeholder(m_groupCliente, 9468));
    m_groupSpedizione = new QGroupBox(QStringLiteral("Spedizione"), this);
    CDialogItem::SetID(m_groupSpedizione, 9469);
    auto* spedizioneLayout = new QVBoxLayout(m_groupSpedizione);
    spedizioneLayout->addWidget(partner_pane::placeholder(m_groupSpedizione, 8595));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_groupCliente);
    layout->addWidget(m_groupSpedizione);
    layout->addWidget(partner_pane::placeholder(this, 9470));
    layout->addStretch(1);
}

// Defined here because the header only declares the partner and shipping classes, and unique_ptr
// needs the complete types to delete them.
CChildDocClienteFornitore::~CChildDocClienteFornitore() = default;

bool CChildDocClienteFornitore::OnEventPreLoad() {
    // Each sub-pane gets the database and the operation before Create, so both are known while its
    // window is built.
    const EDorvoWindowOperation operation = GetOperation();
    m_ChildCliente->SetDatabase(GetDatabase());
    m_ChildCliente->SetOperation(operation);
    m_ChildCliente->Create(CChildCliente::IDD, this);
    AddChildDialogWithPlaceHolder(m_ChildCliente.get(), 9468, false);

    m_ChildSpedizione->SetDatabase(GetDatabase());
    m_ChildSpedizione->SetOperation(operation);
    m_ChildSpedizione->Create(5545, this);
    AddChildDialogWithPlaceHolder(m_ChildSpedizione.get(), 8595, false);

    // The payment pane comes from the registry, which may return null. The place then stays empty,
    // and later code has to test m_ChildPagamento.
    CDocumentWindowRegistry::SPannelloCall call;
    call.database = GetDatabase();
    call.operation = operation;
    call.documento = m_pDocumento;
    m_ChildPagamento.reset(
        CDocumentWindowRegistry::NewPane(CDocumentWindowRegistry::ePannelloPagamento, call));
    if (m_ChildPagamento) {
        m_ChildPagamento->SetDatabase(GetDatabase());
        m_ChildPagamento->SetOperation(operation);
        m_ChildPagamento->Create(8068, this);
        AddChildDialogWithPlaceHolder(m_ChildPagamento.get(), 9470, false);
    }
    return true;
}

bool CChildDocClienteFornitore::OnEventPostLoad() {
    ApplicaCausale();
    return true;
}

void CChildDocClienteFornitore::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate)
        m_groupCliente->setTitle(m_strCaption);
    partner_pane::exchangeChild(pDX, m_ChildCliente.get());
    partner_pane::exchangeChild(pDX, m_ChildPagamento.get());
}

// Without a document nothing changes. The customer flag is tested first: with F_CLIENTE and
// F_FORNITORE both 1 the caption is "Cliente" and the partner kind 1.
void CChildDocClienteFornitore::ApplicaCausale() {
    if (!m_pDocumento)
        return;
    const CDomainCausaleMagazzino& causale = m_pDocumento->Get_CAUSALE();
    const bool view = GetOperation() == eOperationView;
    // The starting point for a causal with neither flag: no caption and a locked partner panel.
    // The partner kind is then left as it was.
    m_strCaption.clear();
    m_ChildCliente->SetReadOnly(true);
    if (causale.Get_F_CLIENTE() == 1) {
        m_strCaption = QStringLiteral("Cliente");
        m_ChildCliente->SetReadOnly(view);
        m_ChildCliente->SetClienteFornitore(1);
    } else if (causale.Get_F_FORNITORE() == 1) {
        m_strCaption = QStringLiteral("Fornitore");
        m_ChildCliente->SetReadOnly(view);
        m_ChildCliente->SetClienteFornitore(2);
    }
    m_groupCliente->setTitle(m_strCaption);
    // In view the shipping and payment panes are left alone, so a causal flag cannot make them
    // writable.
    if (view)
        return;
    m_ChildSpedizione->SetReadOnly(causale.Get_F_CLIENTE_SPEDIZIONE() != 1);
    if (m_ChildPagamento)
        m_ChildPagamento->SetReadOnly(causale.Get_F_PAGAMENTO() != 1);
}
