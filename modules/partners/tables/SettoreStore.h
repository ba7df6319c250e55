#pragma once
// What the sector windows share: new keys, the deletion of a sector or subsector refused while
// something uses it (naming what does), and the message of a record deleted meanwhile.
#include <QString>

class CDatabase;
class CDorvoListCtrl;
class CSettoreSet;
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
// is told what uses it and nothing is deleted. True when the record is gone (a record another
// user deleted already included), so its row goes; false when it stays (refused, or a
// database error, shown with its text).
bool EliminaSettore(QWidget* owner, CDatabase* database, long id);
bool EliminaSottosettore(QWidget* owner, CDatabase* database, long id);
// A list's delete command on its row: asks `domanda` (Yes and No, No preset); on Yes deletes
// the row's record (its data word) with EliminaSettore or EliminaSottosettore and removes the
// row when the record is gone. True when it did.
bool EliminaRiga(QWidget* owner, CDatabase* database, CDorvoListCtrl& list, int row, const QString& domanda,
                 bool (*elimina)(QWidget*, CDatabase*, long));

// Opens the row of the set (an empty set for a new one), adds it with the id or edits it, has
// `fill` set its values and writes it; false when the row to edit is gone. Throws CDBException.
template <class TSet, class TFill> bool ScriviRiga(CDatabase* database, bool nuovo, long id, TFill fill) {
    TSet rs(database);
    rs.m_strFilter = QStringLiteral("ID = ?");
    rs.addFilterParam(qlonglong(nuovo ? -1 : id));
    rs.Open();
    if (nuovo) {
        rs.AddNew();
        rs.m_ID = id;
    } else if (rs.IsEOF()) {
        return false;
    } else {
        rs.Edit();
    }
    fill(rs);
    rs.Update();
    return true;
}

// A sector's row of a list: its name, its id as the data word (the row inserted first when
// asked).
void RigaSettore(CDorvoListCtrl& list, int row, const CSettoreSet& rs, bool insert);
// Every sector in name order into the emptied list (a busy cursor meanwhile); a database error
// is shown with its text.
void CaricaSettori(QWidget* owner, CDatabase* database, CDorvoListCtrl& list);

} // namespace SettoreStore
