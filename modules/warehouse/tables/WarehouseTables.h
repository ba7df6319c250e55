#pragma once
// The plain reference tables of the warehouse (VAT rates, transport tables, order states,
// units, fashion codes), described for the framework's reference-table list and form.
#include "framework/reftables/RefTable.h"
#include <QList>

namespace WarehouseTables {

const SRefTable& Iva();
const SRefTable& AspettoBeni();
const SRefTable& CartaCredito();
const SRefTable& CausaleTrasporto();
const SRefTable& Imballo();
const SRefTable& MezzoTrasporto();
const SRefTable& PortoMerci();
const SRefTable& StatoOrdine();
const SRefTable& Trasporto();
const SRefTable& UnitaMisura();
const SRefTable& Vettore();
const SRefTable& Colore();
const SRefTable& Stagione();
const SRefTable& Tessuto();
// Every table above, in that order.
QList<const SRefTable*> All();

} // namespace WarehouseTables
