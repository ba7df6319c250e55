/*
 * Carries the "*" mark of article lines through the invoicing cart: each override runs the base
 * step first and then sets or paints the mark from one shared test, so display, merging and
 * read-back agree on which lines are marked.
 */
#include "warehouse/documents/CChildDlgCarrelloAgente.h"

#include "controls/CDorvoListEditableCtrl.h"
#include "data/warehouse/CDomainVoceDocumento.h"

IMPLEMENT_DYNAMIC(CChildDlgCarrelloAgente, CChildDlgCarrelloFatturazione)

namespace agent_cart {
bool segnata(const CDomainVoceDocumento& v) {
    return v.Get_TIPO() == QLatin1String("A") && v.Get_INFO6().startsWith(QLatin1Char('*'));
}
} // namespace agent_cart

CChildDlgCarrelloAgente::CChildDlgCarrelloAgente(QWidget* parent, CDatabase* database,
                                                 CDomainDocumento* documento)
    : CChildDlgCarrelloFatturazione(parent, database, documento) {}

void CChildDlgCarrelloAgente::ScriviDatiRiga(int riga, const CDomainVoceDocumento& voce) {
    CChildDlgCarrelloFatturazione::ScriviDatiRiga(riga, voce);
    // Rows of other types keep whatever the base wrote in the price cell.
    if (voce.Get_TIPO() != QLatin1String("A"))
        return;
    const bool segno = agent_cart::segnata(voce);
    // Both outcomes are written, so a row that loses its mark loses the colour too.
    m_List->SetItemData(riga, COL_PREZZO, segno ? DATO_SEGNO : DWORD(-1));
    m_List->SetItemBkColor(riga, COL_PREZZO, segno ? COLORE_SEGNO : CLR_NONE);
}

void CChildDlgCarrelloAgente::RigaUnita(CDomainVoceDocumento& unita, const CDomainVoceDocumento& aggiunta) {
    CChildDlgCarrelloFatturazione::RigaUnita(unita, aggiunta);
    // The line added decides the mark of the row it joined.
    unita.Set_INFO6(agent_cart::segnata(aggiunta) ? QStringLiteral("*") : QString());
}

void CChildDlgCarrelloAgente::CostruisciRigaDallaLista(int riga, CDomainVoceDocumento* voce) {
    CChildDlgCarrelloFatturazione::CostruisciRigaDallaLista(riga, voce);
    // The mark comes from the row's own line and is cut to one character: "*abc" is read back as
    // "*".
    if (voce && GetVoceRiga(riga))
        voce->Set_INFO6(agent_cart::segnata(*GetVoceRiga(riga)) ? QStringLiteral("*") : QString());
}
