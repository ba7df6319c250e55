#pragma once
// What the site movements' windows read of the planning of their lines: the positions the
// planning grid placed for a movement's lines (rows of PIANIFICAZIONE_IMPIANTO), counted in
// one grouped statement. Database errors reach the caller as CDBException.
#include <QList>
#include <QString>

class CDatabase;

namespace PianificazioneMovimento {

// The positions planned for the lines with those keys (keys below 1 are not looked at); 0 when
// none is planned.
long PosizioniPianificate(CDatabase* database, const QList<long>& voci);

// The positions planned for every line of the movement.
long PosizioniPianificateMovimento(CDatabase* database, long movimento);

// The movement's lines booked by fortnight whose planned positions are more than the line's
// quantity, or differ from its quantity fulfilled: one text line (ending "\n") per finding, the
// lines numbered 1, 2, ... in the order of their keys; empty when nothing is wrong. A line booked
// by dates is never reported.
QString Incongruenze(CDatabase* database, long movimento);

// The whole warning for the findings of Incongruenze.
QString Avviso(const QString& incongruenze);

} // namespace PianificazioneMovimento
