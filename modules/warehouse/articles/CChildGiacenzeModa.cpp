/*
 * Turns the base stock page into the fashion one by passing true to its protected constructor, and
 * replaces the history dialog with one that is given no m_idModulo.
 */
#include "warehouse/articles/CChildGiacenzeModa.h"

#include "warehouse/articles/CDlgStoriaArticoloModa.h"

IMPLEMENT_DYNAMIC(CChildGiacenzeModa, CChildGiacenze)

CChildGiacenzeModa::CChildGiacenzeModa(QWidget* parent, CDatabase* database)
    : CChildGiacenze(true, parent, database) {}

CChildGiacenzeModa::~CChildGiacenzeModa() = default;

void CChildGiacenzeModa::OnStoriaArticolo() {
    CDlgStoriaArticoloModa dlg(this, GetDatabase());
    dlg.m_strCodiceArticolo = m_strCodiceArticolo;
    dlg.m_strDescrizioneArticolo = m_strDescrizioneArticolo;
    dlg.DoModal();
}
