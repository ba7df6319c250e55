#pragma once
// The checks of a partner's general data, shared by the card's general pane and the partner
// editor: the name, then the VAT number and the fiscal code (their own check when switched on,
// then a partner other than this one that already carries the value, searched with the value
// bound). Every refusal has told the user why and put the focus on its field.
#include <QString>

class CDatabase;
class QWidget;

namespace PartnerChecks {

struct CCampi {
    long idAzienda = -1; // the partner itself, never its own duplicate; -1 for a new one
    QString ragioneSociale;
    QString partitaIva;
    QString codiceFiscale;
    bool controllaPartitaIva = true;
    bool controllaCodiceFiscale = true;
    QWidget* editRagioneSociale = nullptr;
    QWidget* editPartitaIva = nullptr;
    QWidget* editCodiceFiscale = nullptr;
};

// False when refused or when the duplicate search failed (the error shown).
bool Controlla(QWidget* owner, CDatabase* database, const CCampi& campi);

} // namespace PartnerChecks
