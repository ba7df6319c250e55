// The classes of the fuel station's reference tables: each list and form is the common one on
// its table, the causal forms adding their flags.
#include "fuel/tables/CDlgBuonoCarburante.h"
#include "fuel/tables/CDlgCausaleMovimentoCarburante.h"
#include "fuel/tables/CDlgCausaleMovimentoDistributore.h"
#include "fuel/tables/CDlgListaBuonoCarburante.h"
#include "fuel/tables/CDlgListaCausaleMovimentoCarburante.h"
#include "fuel/tables/CDlgListaCausaleMovimentoDistributore.h"
#include "fuel/tables/FuelTables.h"

// The voucher form and the voucher list below hand the same FuelTables description to their common
// base, so a change to that description reaches both at once.
IMPLEMENT_DYNCREATE(CDlgBuonoCarburante, CDlgTabella)

CDlgBuonoCarburante::CDlgBuonoCarburante(QWidget* parent, CDatabase* database)
    : CDlgTabella(FuelTables::BuonoCarburante(), parent, database) {}

IMPLEMENT_DYNCREATE(CDlgListaBuonoCarburante, CDlgListaTabella)

CDlgListaBuonoCarburante::CDlgListaBuonoCarburante(QWidget* parent, CDatabase* database)
    : CDlgListaTabella(FuelTables::BuonoCarburante(), parent, database) {}

// The list is the form's parent and lends it its own database, so both work through the same
// connection.
CDlgTabella* CDlgListaBuonoCarburante::NewForm() {
    return new CDlgBuonoCarburante(this, GetDatabase());
}

IMPLEMENT_DYNCREATE(CDlgListaCausaleMovimentoCarburante, CDlgListaTabella)

CDlgListaCausaleMovimentoCarburante::CDlgListaCausaleMovimentoCarburante(QWidget* parent, CDatabase* database)
    : CDlgListaTabella(FuelTables::CausaleMovimentoCarburante(), parent, database) {}

// No description is passed here as the form's constructor takes only parent and database. The form
// must therefore stand on the same table as this list, or the two would show different records.
CDlgTabella* CDlgListaCausaleMovimentoCarburante::NewForm() {
    return new CDlgCausaleMovimentoCarburante(this, GetDatabase());
}

IMPLEMENT_DYNCREATE(CDlgListaCausaleMovimentoDistributore, CDlgListaTabella)

CDlgListaCausaleMovimentoDistributore::CDlgListaCausaleMovimentoDistributore(QWidget* parent,
                                                                             CDatabase* database)
    : CDlgListaTabella(FuelTables::CausaleMovimentoDistributore(), parent, database) {}

// Returned as the common form type, so the code that calls NewForm needs no knowledge of the
// station-movement form.
CDlgTabella* CDlgListaCausaleMovimentoDistributore::NewForm() {
    return new CDlgCausaleMovimentoDistributore(this, GetDatabase());
}
