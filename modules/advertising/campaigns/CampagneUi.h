#pragma once
// What the campaign windows share: the collaborators offered in a combo, the pictures of the
// zone lists and of the itinerary tree, the reads of a few rows by bound values.
#include "advertising/movements/MovimentiUi.h"
#include "platform/widgets/CDialogItem.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QVariant>

class CDatabase;
class CExtComboBox;
class QWidget;

namespace CampagneUi {

// Controls with their ids, the small buttons and the keys of data words, as every window of
// the module has them.
using MovimentiUi::ConId;
using MovimentiUi::Dato;
using MovimentiUi::Piccolo;

// Empties the combo and fills it with `primo` (data -1) and then every collaborator, by
// surname and name ("COGNOME NOME", data the key). Throws CDBException; the items added so
// far stay.
void CaricaCollaboratori(CDatabase* database, CExtComboBox* combo, const QString& primo);
// Selects the first item whose data is `id`, else item 0.
void SelezionaDato(CExtComboBox* combo, long id);

// RECAPITO1 of the collaborator, empty when there is none; throws CDBException.
QString RecapitoCollaboratore(CDatabase* database, long id);
// DESCRIZIONE of the street, empty when there is none; throws CDBException.
QString DescrizioneVia(CDatabase* database, long id);

// The strip of the zones' states: 0 a red disc with a white cross (to do), 1 a green disc
// with a white tick (completed).
QPixmap StrisciaCompletata();
// The strip of the zones' use: 0 a crossed-out page (in no itinerary), 1 a marked page.
QPixmap StrisciaUso();
// The twelve pictures of the itinerary tree's nodes and the three of their states (0 none,
// 1 to do, 2 completed).
QList<QPixmap> ImmaginiAlbero();
QList<QPixmap> StatiAlbero();

} // namespace CampagneUi
