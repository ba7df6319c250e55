#pragma once
// What the sector windows share: new keys, the deletion of a sector or subsector refused while
// something uses it (naming what does), and the message of a record deleted meanwhile.
#include <QString>

class CDatabase;
class QWidget;

namespace SettoreStore {

// The next key of a sector or subsector: the order-state generator, which both tables share.
// Throws CDBException.
long NuovoId(CDatabase* database);
// "ATTENZIONE!\n\n<Il settore> che si sta tentando di modificare non è più presente nella
// base dati" (what: "il settore", "il sottosettore").
QString NonPresente(const QString& what);

// What uses the sector (its subsectors, the partners classified under them) or the subsector
// (its partners), one line each, at most `max` lines and a last line with how many more;
// empty when nothing does. Throws CDBException.
QStringList UtilizzatoriSettore(CDatabase* database, long id, int max = 10);
QStringList UtilizzatoriSottosettore(CDatabase* database, long id, int max = 10);

// Deletes the sector or subsector in a transaction when nothing uses it; otherwise the owner
// is told what uses it and nothing is deleted. False when nothing was deleted (a missing
// record included); a database error is shown with its text.
bool EliminaSettore(QWidget* owner, CDatabase* database, long id);
bool EliminaSottosettore(QWidget* owner, CDatabase* database, long id);

} // namespace SettoreStore
