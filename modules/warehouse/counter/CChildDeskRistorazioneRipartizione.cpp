// The split mode of the restaurant counter screen: the "Dividi" column, the totals and the
// reading of the sale in the mode, the closing's continuation and the equal split.
//
// Until the split mode is built the screen runs as the warehouse screen: "DIVIDI CONTO" does
// not stay checked and "RIPARTISCI CONTO" answers that the function is not available.
#include "warehouse/counter/CChildDeskRistorazione.h"

#include "controls/CDorvoListEditableCtrl.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"

#include <QPushButton>

bool CChildDeskRistorazione::IsDivisioneConto() const {
    return m_btnDividi && m_btnDividi->isChecked();
}

Decimal CChildDeskRistorazione::GetDivisioneContoQta(int row) const {
    const QString testo = m_List->GetItemText(row, cDividi).trimmed();
    return testo.isEmpty() ? Decimal(0) : Decimal(testo, LOCALE_INVARIANT);
}

void CChildDeskRistorazione::ClearDivisioneConto() {
    for (int row = 0; row < m_List->GetItemCount(); ++row)
        m_List->SetItemText(row, cDividi, QString());
}

void CChildDeskRistorazione::OnBnClickedDeskDividi() {
    m_btnDividi->setChecked(false);
    ColoraPulsante(m_btnDividi, false);
    SetFocusToCodice();
}

void CChildDeskRistorazione::OnAggiornaTotali() {
    if (m_nTipoServizio != 0)
        AggiungiServizio();
    AggiornaTotali();
}

void CChildDeskRistorazione::OnBnClickedDeskRipartisci() {
    AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
    SetFocusToCodice();
}

void CChildDeskRistorazione::ChiusuraRipartita() {}

void CChildDeskRistorazione::AggiornaTotali() {
    CChildDeskTouch::AggiornaTotali();
}

void CChildDeskRistorazione::FromListaToDomain(int row, CDomainVoceDocumento& voce) {
    CChildDeskTouch::FromListaToDomain(row, voce);
}

void CChildDeskRistorazione::FromListaToDomain(CDomainDettaglioDocumento& dettaglio) {
    CChildDeskTouch::FromListaToDomain(dettaglio);
}

int CChildDeskRistorazione::OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) {
    return CChildDeskTouch::OnListBeginLabelEdit(list, info);
}

int CChildDeskRistorazione::OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) {
    return CChildDeskTouch::OnListEndLabelEdit(list, info);
}
