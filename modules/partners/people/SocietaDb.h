#pragma once
// What the own-company and site windows share with the database: the codes a new row is
// proposed and stored under, and the rows that keep a company or a site from being deleted.
#include <QString>
#include <QVariantList>

class CDatabase;

namespace SocietaDb {

// The first number of the query's result as a whole number; `missing` when it has no row or
// the value is NULL. Database errors pass.
long long Scalar(CDatabase* db, const QString& sql, const QVariantList& params = {}, long long missing = -1);

// The code proposed for a new row: the next value of the table's key sequence, past the
// highest key stored. Only a hint: nothing is reserved.
long CodiceProposto(CDatabase* db, const QString& table, const QString& sequence);

// The key of a new row, inside the caller's transaction. A code left as proposed (or none) is
// taken from the sequence (so that two users inserting at once never meet); a code above 0
// typed by the user is kept when no row has it, and the sequence moves past it (never back).
// False with `error` set for a code already used; `entity` names the row in that message
// ("società", "sede").
bool PrendiCodice(CDatabase* db, const QString& table, const QString& sequence, long proposed, long typed,
                  const QString& entity, long& key, QString& error);

// What still refers to the company or site, as a text for the user ("documenti (2),
// collaboratori (1)"); empty when nothing does.
QString RiferimentiSocieta(CDatabase* db, long id);
QString RiferimentiSedeSocieta(CDatabase* db, long id);
// The refusal of a delete: `entity` "La società", "La sede"; `riferimenti` as above.
QString MessaggioRiferimenti(const QString& entity, const QString& riferimenti);
// True when nothing refers to the row; otherwise the user is told what does (the message above).
bool Eliminabile(const QString& entity, const QString& riferimenti);

} // namespace SocietaDb
