/*
 * Edits the set of tables held by one ticket through an editable list, with every list operation
 * passed on to a single CListaTavoliComanda built over the control. The ticket id has to be set
 * before loading, because both the load and the final write use it. The buttons go through a
 * wrapper that reports database errors, while the label-edit callbacks open and close the state
 * cell. OK refuses an empty list and then runs the update inside one all-or-nothing write.
 */
#include "restaurant/tickets/CDlgComandaTavoli.h"

#include "controls/CDorvoListEditableCtrl.h"
#include "dblib/CAllOrNothingWrite.h"
#include "framework/dialogs/CDorvoButtons.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "restaurant/tickets/CListaTavoliComanda.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgComandaTavoli, CDorvoDialog)

CDlgComandaTavoli::CDlgComandaTavoli(QWidget* parent, CDatabase* database) : CDorvoDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("Tavoli"));
    m_listTavoli = new CDorvoListEditableCtrl(this);
    CDialogItem::SetID(m_listTavoli, 12156);
    m_listTavoli->SetEditable(true);
    m_listTavoli->SetEdit(true);
    m_listTavoli->SetAddable(false);
    m_listTavoli->SetDeletable(false);
    m_listTavoli->SetNavigable(true);
    m_listTavoli->SetOwner(this);
    // The helper works on the list control, so the control must exist first. On destruction this
    // member goes before the base class deletes the child widgets, so the helper never outlives
    // its list.
    m_tavoli = std::make_unique<CListaTavoliComanda>(*m_listTavoli, database);
    m_btnAggiungi = new QPushButton(QStringLiteral("Aggiungi"), this);
    m_btnElimina = new QPushButton(QStringLiteral("Elimina"), this);
    CDialogItem::SetID(m_btnAggiungi, 12157);
    CDialogItem::SetID(m_btnElimina, 12158);
    CDorvoButtons::SetIcon(m_btnAggiungi, 11366, 16, 16);
    CDorvoButtons::SetIcon(m_btnElimina, 11360, 16, 16);
    auto* layout = new QVBoxLayout(this);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(m_btnAggiungi);
    pulsanti->addWidget(m_btnElimina);
    pulsanti->addStretch();
    layout->addLayout(pulsanti);
    m_listTavoli->setMinimumSize(480, 160);
    layout->addWidget(m_listTavoli, 1);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));
    // Turns a member handler into a slot that shows database errors, since Qt does not support
    // exceptions leaving a slot. The inner lambda copies the handler pointer, so it stays valid
    // after the constructor returns.
    const auto guarded = [this](void (CDlgComandaTavoli::*handler)()) {
        return [this, handler] {
            try {
                (this->*handler)();
            } catch (const CDBException& e) {
                CMessageBoxUtility::AfxMessageBox(this, e);
            }
        };
    };
    connect(m_btnAggiungi, &QPushButton::clicked, this, guarded(&CDlgComandaTavoli::OnBnClickedComandaTavoliAdd));
    connect(m_btnElimina, &QPushButton::clicked, this, guarded(&CDlgComandaTavoli::OnBnClickedComandaTavoliDel));
}

// Defaulted here because the header only forward-declares CListaTavoliComanda, and unique_ptr
// needs the complete type to delete it.
CDlgComandaTavoli::~CDlgComandaTavoli() = default;

bool CDlgComandaTavoli::OnEventPreLoad() {
    QFont grassetto = font();
    grassetto.setPixelSize(18);
    grassetto.setWeight(QFont::Bold);
    m_listTavoli->setFont(grassetto);
    const int larghezze[4] = {150, 70, 70, 180};
    m_tavoli->InserisciColonne(larghezze);
    return true;
}

bool CDlgComandaTavoli::OnEventLoad() {
    CaricaTavoli();
    return true;
}

// Handles its own database error, so OnEventLoad returns true even when the read failed.
void CDlgComandaTavoli::CaricaTavoli() {
    try {
        m_tavoli->Carica(m_lIdComanda);
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
}

bool CDlgComandaTavoli::CercaTavolo(long sala, long numero) const {
    return m_tavoli->Cerca(sala, numero);
}

// The search first keeps a table from being listed twice: a second call with the same room and
// number changes nothing.
void CDlgComandaTavoli::AggiungiTavolo() {
    if (!CercaTavolo(m_lIdSala, m_lNumeroTavolo))
        m_tavoli->GestisciElemento(0, m_lIdSala, m_lNumeroTavolo, true);
}

void CDlgComandaTavoli::ImpostaStatoTavoli(long stato) {
    m_tavoli->ImpostaStato(stato);
}

void CDlgComandaTavoli::OnBnClickedComandaTavoliAdd() {
    m_tavoli->Aggiungi(this, m_lIdSala, true);
}

void CDlgComandaTavoli::OnBnClickedComandaTavoliDel() {
    m_tavoli->Elimina(this);
}

// Returning 1 refuses the edit and 0 lets it start, so only the state column can be changed.
// lParam carries the editor widget to fill; if its states cannot be read, the edit is refused.
int CDlgComandaTavoli::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    if (info.item.iSubItem != CListaTavoliComanda::eColStato)
        return 1;
    try {
        m_tavoli->RiempiStati(reinterpret_cast<QWidget*>(info.item.lParam), true);
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return 1;
    }
    return 0;
}

// A null text means the edit was cancelled, and the cell keeps its value. Otherwise lParam is the
// chosen state, stored as the cell's data beside the text that returning 1 accepts.
int CDlgComandaTavoli::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    if (!info.item.pszText)
        return 0;
    m_listTavoli->SetItemData(info.item.iItem, CListaTavoliComanda::eColStato, DWORD(info.item.lParam));
    return 1;
}

bool CDlgComandaTavoli::CheckFields() {
    if (m_listTavoli->GetItemCount() > 0)
        return true;
    AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nInserire almeno un tavolo da occupare."), MB_ICONEXCLAMATION);
    m_btnAggiungi->setFocus();
    return false;
}

void CDlgComandaTavoli::AggiornaTavoli() {
    m_tavoli->Aggiorna(m_lIdComanda, true);
}

bool CDlgComandaTavoli::OnEventOK() {
    if (!CheckFields())
        return false;
    try {
        // AggiornaTavoli returns nothing, so an exception is its only way to report failure;
        // reaching the return means the write may be kept.
        return CAllOrNothingWrite::Run(GetDatabase(), [this] {
            AggiornaTavoli();
            return true;
        });
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
}
