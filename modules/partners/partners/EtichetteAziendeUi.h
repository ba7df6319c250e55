#pragma once
// What the partner-label windows share: the address text of a site and the combo editor that
// offers the sites of one partner.
#include "controls/CDorvoListCtrl.h"
#include <QString>

class CDatabase;
class CExtComboBox;
class QWidget;
struct NMLVDISPINFO;

namespace EtichetteAziendeUi {

// VIA, "  -  ", CAP, a blank, the town, a blank, the province's abbreviation.
QString Indirizzo(const QString& via, const QString& cap, const QString& zona, const QString& sigla);
// Writes the partner (text and id) and the site's address (text and id) into a row of a list of
// labels or sites; `set` is a row of SEDE_COMPLETA_ETICHETTE or of a view extending it.
template <class TSet>
void MostraSede(CDorvoListCtrl& list, int row, int colonnaAzienda, int colonnaIndirizzo, const TSet& set,
                long idSede) {
    list.SetItemText(row, colonnaAzienda, set.m_RAGIONESOCIALE);
    list.SetItemData(row, colonnaAzienda, static_cast<DWORD>(set.m_IDAZIENDA));
    list.SetItemText(row, colonnaIndirizzo,
                     Indirizzo(set.m_VIA, set.m_CAP, set.m_NOMEZONAPOSTALE, set.m_SIGLAPROVINCIA));
    list.SetItemData(row, colonnaIndirizzo, static_cast<DWORD>(idSede));
}
// Fills the combo with the sites of the partner (SEDE_COMPLETA by town and street): text the
// address, data the site's id. False after a database error (shown).
bool CaricaSedi(QWidget* owner, CDatabase* database, long idAzienda, CExtComboBox* combo);
// The answer to an edit starting in a list of labels or sites: only the address column edits,
// its combo offering the sites of the row's partner (the data of `colonnaAzienda`). 0 lets it
// start, 1 refuses it (another column, no combo, a database error shown).
int IniziaModificaIndirizzo(QWidget* owner, CDatabase* database, const CDorvoListCtrl& list,
                            const NMLVDISPINFO& info, int colonnaAzienda, int colonnaIndirizzo);

} // namespace EtichetteAziendeUi
