#pragma once
// What the partner-label windows share: the address text of a site and the combo editor that
// offers the sites of one partner.
#include <QString>

class CDatabase;
class CExtComboBox;
class QWidget;

namespace EtichetteAziendeUi {

// VIA, "  -  ", CAP, a blank, the town, a blank, the province's abbreviation.
QString Indirizzo(const QString& via, const QString& cap, const QString& zona, const QString& sigla);
// Fills the combo with the sites of the partner (SEDE_COMPLETA by town and street): text the
// address, data the site's id. False after a database error (shown).
bool CaricaSedi(QWidget* owner, CDatabase* database, long idAzienda, CExtComboBox* combo);

} // namespace EtichetteAziendeUi
