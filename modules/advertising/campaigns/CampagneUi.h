#pragma once
// What the campaign windows share: the collaborators offered in a combo, the pictures of the
// zone lists and of the itinerary tree, the reads of a few rows by bound values.
#include "platform/widgets/CDialogItem.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QVariant>

class CDatabase;
class CExtComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace CampagneUi {

template <class T> T* ConId(T* widget, int id) {
    CDialogItem::SetID(widget, id);
    return widget;
}

// A cell's or item's data word as the key it holds (-1 stays -1).
inline long Dato(DWORD data) {
    return static_cast<qint32>(data);
}

// A read-only box that takes no focus.
QLineEdit* CasellaSolaLettura(QWidget* parent, int id);

// A narrow button that Enter does not press.
QPushButton* Piccolo(QWidget* parent, int id, const QString& text);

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
