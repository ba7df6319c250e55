// The lists and forms of the sites' reference tables: each is the common one on its table.
#include "advertising/tables/CDlgCategoriaImpianto.h"
#include "advertising/tables/CDlgCircuitoImpianto.h"
#include "advertising/tables/CDlgListaCategoriaImpianto.h"
#include "advertising/tables/CDlgListaCircuitoImpianto.h"
#include "advertising/tables/CDlgListaMezzoPubblicitario.h"
#include "advertising/tables/CDlgListaStatoImpianto.h"
#include "advertising/tables/CDlgListaStatoMovimentoImpianto.h"
#include "advertising/tables/CDlgMezzoPubblicitario.h"
#include "advertising/tables/CDlgStatoImpianto.h"
#include "advertising/tables/CDlgStatoMovimentoImpianto.h"
#include "advertising/tables/SiteTables.h"

// Type information without creation by class: the constructor needs a table, so there is no
// default one to call. The concrete lists and forms below use IMPLEMENT_DYNCREATE because both
// their arguments have defaults.
IMPLEMENT_DYNAMIC(CDlgListaTabellaImpianto, CDlgListaTabella)

CDlgListaTabellaImpianto::CDlgListaTabellaImpianto(const SRefTable& table, QWidget* parent,
                                                   CDatabase* database)
    : CDlgListaTabella(table, parent, database) {}

IMPLEMENT_DYNAMIC(CDlgTabellaImpianto, CDlgTabella)

CDlgTabellaImpianto::CDlgTabellaImpianto(const SRefTable& table, QWidget* parent, CDatabase* database)
    : CDlgTabella(table, parent, database) {}

// The form and its list must name the same SiteTables function, here CategoriaImpianto: the list
// would otherwise show the rows of one table and open a form that edits another.
IMPLEMENT_DYNCREATE(CDlgCategoriaImpianto, CDlgTabellaImpianto)

CDlgCategoriaImpianto::CDlgCategoriaImpianto(QWidget* parent, CDatabase* database)
    : CDlgTabellaImpianto(SiteTables::CategoriaImpianto(), parent, database) {}

IMPLEMENT_DYNCREATE(CDlgListaCategoriaImpianto, CDlgListaTabellaImpianto)

CDlgListaCategoriaImpianto::CDlgListaCategoriaImpianto(QWidget* parent, CDatabase* database)
    : CDlgListaTabellaImpianto(SiteTables::CategoriaImpianto(), parent, database) {}

// The list passes itself as parent and its own connection, so the form works on the same database
// as the rows behind it.
CDlgTabella* CDlgListaCategoriaImpianto::NewForm() {
    return new CDlgCategoriaImpianto(this, GetDatabase());
}

IMPLEMENT_DYNCREATE(CDlgCircuitoImpianto, CDlgTabellaImpianto)

CDlgCircuitoImpianto::CDlgCircuitoImpianto(QWidget* parent, CDatabase* database)
    : CDlgTabellaImpianto(SiteTables::CircuitoImpianto(), parent, database) {}

IMPLEMENT_DYNCREATE(CDlgListaCircuitoImpianto, CDlgListaTabellaImpianto)

CDlgListaCircuitoImpianto::CDlgListaCircuitoImpianto(QWidget* parent, CDatabase* database)
    : CDlgListaTabellaImpianto(SiteTables::CircuitoImpianto(), parent, database) {}

CDlgTabella* CDlgListaCircuitoImpianto::NewForm() {
    return new CDlgCircuitoImpianto(this, GetDatabase());
}

// The flag of this table needs no code here: WithFlag adds its column and field to the description
// that the form and the list both receive.
IMPLEMENT_DYNCREATE(CDlgMezzoPubblicitario, CDlgTabellaImpianto)

CDlgMezzoPubblicitario::CDlgMezzoPubblicitario(QWidget* parent, CDatabase* database)
    : CDlgTabellaImpianto(SiteTables::MezzoPubblicitario(), parent, database) {}

IMPLEMENT_DYNCREATE(CDlgListaMezzoPubblicitario, CDlgListaTabellaImpianto)

CDlgListaMezzoPubblicitario::CDlgListaMezzoPubblicitario(QWidget* parent, CDatabase* database)
    : CDlgListaTabellaImpianto(SiteTables::MezzoPubblicitario(), parent, database) {}

// Without its own NewForm a list would have no form class to open, since the table description
// carries templates and captions but not the class.
CDlgTabella* CDlgListaMezzoPubblicitario::NewForm() {
    return new CDlgMezzoPubblicitario(this, GetDatabase());
}

IMPLEMENT_DYNCREATE(CDlgStatoImpianto, CDlgTabellaImpianto)

CDlgStatoImpianto::CDlgStatoImpianto(QWidget* parent, CDatabase* database)
    : CDlgTabellaImpianto(SiteTables::StatoImpianto(), parent, database) {}

IMPLEMENT_DYNCREATE(CDlgListaStatoImpianto, CDlgListaTabellaImpianto)

CDlgListaStatoImpianto::CDlgListaStatoImpianto(QWidget* parent, CDatabase* database)
    : CDlgListaTabellaImpianto(SiteTables::StatoImpianto(), parent, database) {}

CDlgTabella* CDlgListaStatoImpianto::NewForm() {
    return new CDlgStatoImpianto(this, GetDatabase());
}

IMPLEMENT_DYNCREATE(CDlgStatoMovimentoImpianto, CDlgTabellaImpianto)

CDlgStatoMovimentoImpianto::CDlgStatoMovimentoImpianto(QWidget* parent, CDatabase* database)
    : CDlgTabellaImpianto(SiteTables::StatoMovimentoImpianto(), parent, database) {}

// A further reference table takes the same three pieces as this one: a form class, a list class on
// the same description, and a NewForm joining them.
IMPLEMENT_DYNCREATE(CDlgListaStatoMovimentoImpianto, CDlgListaTabellaImpianto)

CDlgListaStatoMovimentoImpianto::CDlgListaStatoMovimentoImpianto(QWidget* parent, CDatabase* database)
    : CDlgListaTabellaImpianto(SiteTables::StatoMovimentoImpianto(), parent, database) {}

CDlgTabella* CDlgListaStatoMovimentoImpianto::NewForm() {
    return new CDlgStatoMovimentoImpianto(this, GetDatabase());
}
