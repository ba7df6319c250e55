#pragma once
// The writes of a branch or shipping address (table SEDE), each one statement in a
// transaction of its own (or the caller's): a write that fails leaves nothing behind.
#include <QString>
#include <functional>

class CDatabase;
class CSedeSet;

namespace SedeStore {

// Adds a row with a new key from GET_ID_SEDE, its columns set by `fill`; the new key.
long Insert(CDatabase* db, const std::function<void(CSedeSet&)>& fill);
// Edits the row of the key with `fill`; false when the row no longer exists.
bool Update(CDatabase* db, long id, const std::function<void(CSedeSet&)>& fill);
// The partner's name; false when there is no such partner.
bool RagioneSociale(CDatabase* db, long idAzienda, QString& ragioneSociale);

} // namespace SedeStore
