#pragma once
// What the street windows write for many streets at once: a distribution zone or a postal
// zone given to the chosen streets, the streets deleted. Each is all or nothing in one
// transaction (a savepoint inside the caller's): a refusal in the middle leaves every street
// as it was, and the database's refusal reaches the caller as CDBException told in Italian (a
// street a distribution or an itinerary names cannot be deleted).
#include <QList>

class CDatabase;

namespace VieStore {

// Each street goes into the zone; a street already in it is left as it is.
void AssegnaZona(CDatabase* database, const QList<long>& vie, long idZona);
// Each street gets the postal zone.
void AssegnaZonaPostale(CDatabase* database, const QList<long>& vie, long idZonaPostale);
// Deletes the streets with their zone links. False, with nothing deleted, when one of them
// no longer exists.
bool EliminaVie(CDatabase* database, const QList<long>& vie);

} // namespace VieStore
