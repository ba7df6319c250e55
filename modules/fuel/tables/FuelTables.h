#pragma once
// The reference tables of the fuel station, described for the common list and form of the
// warehouse's reference tables: the fuel voucher types, the fuel-movement causals and the
// station-movement causals.
#include "framework/reftables/RefTable.h"

namespace FuelTables {

const SRefTable& BuonoCarburante();
const SRefTable& CausaleMovimentoCarburante();
const SRefTable& CausaleMovimentoDistributore();

} // namespace FuelTables
