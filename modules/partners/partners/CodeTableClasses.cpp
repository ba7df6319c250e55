// The classes of the code tables: each list and form is the common one on its table.
#include "partners/partners/CDlgAreaContatto.h"
#include "partners/partners/CDlgCentroDiCosto.h"
#include "partners/partners/CDlgFormaGiuridica.h"
#include "partners/partners/CDlgFunzione.h"
#include "partners/partners/CDlgListaAreaContatto.h"
#include "partners/partners/CDlgListaCentroDiCosto.h"
#include "partners/partners/CDlgListaFormaGiuridica.h"
#include "partners/partners/CDlgListaFunzione.h"
#include "partners/partners/CDlgListaQualifica.h"
#include "partners/partners/CDlgListaStatoContatto.h"
#include "partners/partners/CDlgListaTipoAzienda.h"
#include "partners/partners/CDlgListaTipoContatto.h"
#include "partners/partners/CDlgListaTipoRecapito.h"
#include "partners/partners/CDlgListaTipoSede.h"
#include "partners/partners/CDlgListaTitolo.h"
#include "partners/partners/CDlgListaUfficio.h"
#include "partners/partners/CDlgQualifica.h"
#include "partners/partners/CDlgStatoContatto.h"
#include "partners/partners/CDlgTipoAzienda.h"
#include "partners/partners/CDlgTipoContatto.h"
#include "partners/partners/CDlgTipoRecapito.h"
#include "partners/partners/CDlgTipoSede.h"
#include "partners/partners/CDlgTitolo.h"
#include "partners/partners/CDlgUfficio.h"

// Ties each code table's dialogs to its description: a form class passes one SCodeTable to
// CDlgCodice, and the list class of the same table passes that same one to CDlgListaCodici.
// NewForm completes the pair by making the form that belongs to the list, with the list as parent
// and the list's database. The classes add no other behaviour here, so columns, limits and texts
// are changed in the SCodeTable accessor. A new table needs an accessor, both classes and a
// NewForm that names the right form.
IMPLEMENT_DYNCREATE(CDlgTipoRecapito, CDlgCodice)

CDlgTipoRecapito::CDlgTipoRecapito(QWidget* parent, CDatabase* database)
    : CDlgCodice(SCodeTable::TipoRecapito(), parent, database) {}

// The second macro argument has to be the direct base class, as in MFC, because the run-time type
// chain is built from it.
IMPLEMENT_DYNCREATE(CDlgListaTipoRecapito, CDlgListaCodici)

CDlgListaTipoRecapito::CDlgListaTipoRecapito(QWidget* parent, CDatabase* database)
    : CDlgListaCodici(SCodeTable::TipoRecapito(), parent, database) {}

// Returned as CDlgCodice, so a caller needs no knowledge of the concrete form. Passing the list's
// own database keeps both dialogs on the same one.
CDlgCodice* CDlgListaTipoRecapito::NewForm() {
    return new CDlgTipoRecapito(this, GetDatabase());
}

// The accessor returns the same object on each call, so the form and the list are given one shared
// description, not two equal ones.
IMPLEMENT_DYNCREATE(CDlgTipoAzienda, CDlgCodice)

CDlgTipoAzienda::CDlgTipoAzienda(QWidget* parent, CDatabase* database)
    : CDlgCodice(SCodeTable::TipoAzienda(), parent, database) {}

IMPLEMENT_DYNCREATE(CDlgListaTipoAzienda, CDlgListaCodici)

CDlgListaTipoAzienda::CDlgListaTipoAzienda(QWidget* parent, CDatabase* database)
    : CDlgListaCodici(SCodeTable::TipoAzienda(), parent, database) {}

// Must name the form of the list's own table: another form would still compile, since each one is
// a CDlgCodice, but it would work on a different table.
CDlgCodice* CDlgListaTipoAzienda::NewForm() {
    return new CDlgTipoAzienda(this, GetDatabase());
}

// This table's key is text, yet the classes need no code for it: textKey in the description makes
// CodeTableSql::Key turn the id into a string.
IMPLEMENT_DYNCREATE(CDlgFormaGiuridica, CDlgCodice)

CDlgFormaGiuridica::CDlgFormaGiuridica(QWidget* parent, CDatabase* database)
    : CDlgCodice(SCodeTable::FormaGiuridica(), parent, database) {}

IMPLEMENT_DYNCREATE(CDlgListaFormaGiuridica, CDlgListaCodici)

CDlgListaFormaGiuridica::CDlgListaFormaGiuridica(QWidget* parent, CDatabase* database)
    : CDlgListaCodici(SCodeTable::FormaGiuridica(), parent, database) {}

CDlgCodice* CDlgListaFormaGiuridica::NewForm() {
    return new CDlgFormaGiuridica(this, GetDatabase());
}

// The two tables that can name a row of this one are given by the description's uses, not here.
IMPLEMENT_DYNCREATE(CDlgTipoSede, CDlgCodice)

CDlgTipoSede::CDlgTipoSede(QWidget* parent, CDatabase* database)
    : CDlgCodice(SCodeTable::TipoSede(), parent, database) {}

IMPLEMENT_DYNCREATE(CDlgListaTipoSede, CDlgListaCodici)

CDlgListaTipoSede::CDlgListaTipoSede(QWidget* parent, CDatabase* database)
    : CDlgListaCodici(SCodeTable::TipoSede(), parent, database) {}

CDlgCodice* CDlgListaTipoSede::NewForm() {
    return new CDlgTipoSede(this, GetDatabase());
}

// The form's field is labelled Descrizione while the list column is headed Nome; both texts come
// from the description.
IMPLEMENT_DYNCREATE(CDlgTitolo, CDlgCodice)

CDlgTitolo::CDlgTitolo(QWidget* parent, CDatabase* database)
    : CDlgCodice(SCodeTable::Titolo(), parent, database) {}

IMPLEMENT_DYNCREATE(CDlgListaTitolo, CDlgListaCodici)

CDlgListaTitolo::CDlgListaTitolo(QWidget* parent, CDatabase* database)
    : CDlgListaCodici(SCodeTable::Titolo(), parent, database) {}

CDlgCodice* CDlgListaTitolo::NewForm() {
    return new CDlgTitolo(this, GetDatabase());
}

IMPLEMENT_DYNCREATE(CDlgFunzione, CDlgCodice)

CDlgFunzione::CDlgFunzione(QWidget* parent, CDatabase* database)
    : CDlgCodice(SCodeTable::Funzione(), parent, database) {}

IMPLEMENT_DYNCREATE(CDlgListaFunzione, CDlgListaCodici)

CDlgListaFunzione::CDlgListaFunzione(QWidget* parent, CDatabase* database)
    : CDlgListaCodici(SCodeTable::Funzione(), parent, database) {}

CDlgCodice* CDlgListaFunzione::NewForm() {
    return new CDlgFunzione(this, GetDatabase());
}

// One of the two tables shown with a code and a description column. The same base classes serve
// them, told apart by the columns, the ID sort and needsCode.
IMPLEMENT_DYNCREATE(CDlgQualifica, CDlgCodice)

CDlgQualifica::CDlgQualifica(QWidget* parent, CDatabase* database)
    : CDlgCodice(SCodeTable::Qualifica(), parent, database) {}

IMPLEMENT_DYNCREATE(CDlgListaQualifica, CDlgListaCodici)

CDlgListaQualifica::CDlgListaQualifica(QWidget* parent, CDatabase* database)
    : CDlgListaCodici(SCodeTable::Qualifica(), parent, database) {}

CDlgCodice* CDlgListaQualifica::NewForm() {
    return new CDlgQualifica(this, GetDatabase());
}

// Has the same shape as Qualifica; the table, templates, texts and the alignment of the
// description differ.
IMPLEMENT_DYNCREATE(CDlgUfficio, CDlgCodice)

CDlgUfficio::CDlgUfficio(QWidget* parent, CDatabase* database)
    : CDlgCodice(SCodeTable::Ufficio(), parent, database) {}

IMPLEMENT_DYNCREATE(CDlgListaUfficio, CDlgListaCodici)

CDlgListaUfficio::CDlgListaUfficio(QWidget* parent, CDatabase* database)
    : CDlgListaCodici(SCodeTable::Ufficio(), parent, database) {}

CDlgCodice* CDlgListaUfficio::NewForm() {
    return new CDlgUfficio(this, GetDatabase());
}

// Combines the text key of FormaGiuridica with an empty list of uses, so UsedBy never reports a
// row of it as used.
IMPLEMENT_DYNCREATE(CDlgCentroDiCosto, CDlgCodice)

CDlgCentroDiCosto::CDlgCentroDiCosto(QWidget* parent, CDatabase* database)
    : CDlgCodice(SCodeTable::CentroDiCosto(), parent, database) {}

IMPLEMENT_DYNCREATE(CDlgListaCentroDiCosto, CDlgListaCodici)

CDlgListaCentroDiCosto::CDlgListaCentroDiCosto(QWidget* parent, CDatabase* database)
    : CDlgListaCodici(SCodeTable::CentroDiCosto(), parent, database) {}

CDlgCodice* CDlgListaCentroDiCosto::NewForm() {
    return new CDlgCentroDiCosto(this, GetDatabase());
}

// This and the next two tables limit their text to 20, which each accessor sets for itself.
IMPLEMENT_DYNCREATE(CDlgAreaContatto, CDlgCodice)

CDlgAreaContatto::CDlgAreaContatto(QWidget* parent, CDatabase* database)
    : CDlgCodice(SCodeTable::AreaContatto(), parent, database) {}

IMPLEMENT_DYNCREATE(CDlgListaAreaContatto, CDlgListaCodici)

CDlgListaAreaContatto::CDlgListaAreaContatto(QWidget* parent, CDatabase* database)
    : CDlgListaCodici(SCodeTable::AreaContatto(), parent, database) {}

CDlgCodice* CDlgListaAreaContatto::NewForm() {
    return new CDlgAreaContatto(this, GetDatabase());
}

IMPLEMENT_DYNCREATE(CDlgStatoContatto, CDlgCodice)

CDlgStatoContatto::CDlgStatoContatto(QWidget* parent, CDatabase* database)
    : CDlgCodice(SCodeTable::StatoContatto(), parent, database) {}

IMPLEMENT_DYNCREATE(CDlgListaStatoContatto, CDlgListaCodici)

CDlgListaStatoContatto::CDlgListaStatoContatto(QWidget* parent, CDatabase* database)
    : CDlgListaCodici(SCodeTable::StatoContatto(), parent, database) {}

CDlgCodice* CDlgListaStatoContatto::NewForm() {
    return new CDlgStatoContatto(this, GetDatabase());
}

// Has icon strips like TipoRecapito but another value for a row without an icon; that difference
// lives in noIcon alone.
IMPLEMENT_DYNCREATE(CDlgTipoContatto, CDlgCodice)

CDlgTipoContatto::CDlgTipoContatto(QWidget* parent, CDatabase* database)
    : CDlgCodice(SCodeTable::TipoContatto(), parent, database) {}

IMPLEMENT_DYNCREATE(CDlgListaTipoContatto, CDlgListaCodici)

CDlgListaTipoContatto::CDlgListaTipoContatto(QWidget* parent, CDatabase* database)
    : CDlgListaCodici(SCodeTable::TipoContatto(), parent, database) {}

// As in the other lists, each call makes a new form and the list keeps no pointer to it here.
CDlgCodice* CDlgListaTipoContatto::NewForm() {
    return new CDlgTipoContatto(this, GetDatabase());
}
