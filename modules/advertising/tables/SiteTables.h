#pragma once
// The reference tables of the billboard sites, each described for the warehouse's list and
// form of a reference table (framework/reftables/RefTable.h): site categories, circuits,
// advertising media, site states and site-movement states (a description in capitals, the
// last three with a flag shown "Si"/"No"), the causals of the site movements, and the
// distribution zones (a description as typed).
#include "framework/reftables/RefTable.h"

namespace SiteTables {

const SRefTable& CategoriaImpianto();
const SRefTable& CircuitoImpianto();
const SRefTable& MezzoPubblicitario();
const SRefTable& StatoImpianto();
const SRefTable& StatoMovimentoImpianto();
const SRefTable& CausaleMovimentoImpianto();
const SRefTable& Zona();

} // namespace SiteTables
