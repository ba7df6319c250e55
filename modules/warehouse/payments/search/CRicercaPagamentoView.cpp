/*
 * Runs the modal partner selection and, when it is confirmed, copies the chosen id and name into
 * the two subject fields; cancelling changes neither.
 */
#include "warehouse/payments/search/CRicercaPagamentoView.h"

#include "partners/partners/CDlgSelezioneAzienda.h"

#include <QLineEdit>

IMPLEMENT_DYNAMIC(CRicercaPagamentoView, CDorvoSearchTotalsView)

void CRicercaPagamentoView::OnSelezionaSoggetto() {
    CDlgSelezioneAzienda dlg(this, GetDatabase());
    dlg.SetClienteFornitore(0);
    if (dlg.DoModal() != IDOK)
        return;
    m_editIdSoggetto->setText(QString::number(dlg.GetId()));
    m_editSoggetto->setText(dlg.GetRagioneSociale());
}
