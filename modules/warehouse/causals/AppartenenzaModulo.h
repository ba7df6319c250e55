#pragma once
// The warehouse modules a causal or a numbering counter belongs to (CAUSALE_MODULO,
// PROGRESSIVO_MODULO). Every statement binds its values; database errors pass to the caller,
// whose transaction decides.
#include <QString>

class CDatabase;

namespace AppartenenzaModulo {

// The counter-sale module the check "Utilizza in gestioni banco" adds from a module: 20 from 20,
// 4, 27, 24 and 31, 21 from 21 and 19; -1 from any other.
int ModuloBanco(int idModulo);

// Makes the causal a member of the module (nothing for a module below 0).
void AggiungiCausale(CDatabase* database, long idCausale, int idModulo);
// Removes the causal from modules 20 and 21, then, with banco, adds the counter-sale module of
// the current one.
void ImpostaBancoCausale(CDatabase* database, long idCausale, int idModulo, bool banco);
// Whether the causal belongs to module 20 or 21.
bool CausaleDiBanco(CDatabase* database, long idCausale);

// Makes the counter code a member of the module, keeping its other memberships.
void AggiungiProgressivo(CDatabase* database, const QString& codice, int idModulo);
// "The counter whose code is in idColumn belongs to the module bound to the ?".
QString CondizioneProgressivo(const QString& idColumn);

} // namespace AppartenenzaModulo
