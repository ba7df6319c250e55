// The classes of the reference tables: each list and form is the common one on its table.

#include "warehouse/tables/CDlgAspettoBeni.h"
#include "warehouse/tables/CDlgCartaCredito.h"
#include "warehouse/tables/CDlgCausaleTrasporto.h"
#include "warehouse/tables/CDlgColore.h"
#include "warehouse/tables/CDlgImballo.h"
#include "warehouse/tables/CDlgIva.h"
#include "warehouse/tables/CDlgListaAspettoBeni.h"
#include "warehouse/tables/CDlgListaCartaCredito.h"
#include "warehouse/tables/CDlgListaCausaleTrasporto.h"
#include "warehouse/tables/CDlgListaColori.h"
#include "warehouse/tables/CDlgListaImballi.h"
#include "warehouse/tables/CDlgListaIva.h"
#include "warehouse/tables/CDlgListaMezzoTrasporto.h"
#include "warehouse/tables/CDlgListaPortoMerci.h"
#include "warehouse/tables/CDlgListaStagioni.h"
#include "warehouse/tables/CDlgListaStatoOrdine.h"
#include "warehouse/tables/CDlgListaTessuti.h"
#include "warehouse/tables/CDlgListaTrasporto.h"
#include "warehouse/tables/CDlgListaUnitaMisura.h"
#include "warehouse/tables/CDlgListaVettore.h"
#include "warehouse/tables/CDlgMezzoTrasporto.h"
#include "warehouse/tables/CDlgPortoMerci.h"
#include "warehouse/tables/CDlgStagione.h"
#include "warehouse/tables/CDlgStatoOrdine.h"
#include "warehouse/tables/CDlgTessuto.h"
#include "warehouse/tables/CDlgTrasporto.h"
#include "warehouse/tables/CDlgUnitaMisura.h"
#include "warehouse/tables/CDlgVettore.h"
#include "warehouse/tables/WarehouseTables.h"

// As in MFC, the macro records the class together with its base, so an object can be made from the
// runtime class information alone. That route passes no arguments, so the constructor must stay
// callable without them; the parent and the database then take their default values.
IMPLEMENT_DYNCREATE(CDlgIva, CDlgTabella)

CDlgIva::CDlgIva(QWidget* parent, CDatabase* database)
    : CDlgTabella(WarehouseTables::Iva(), parent, database) {}

// The list is built on the same WarehouseTables::Iva() object as the form above. The function
// returns a reference to one constant description, so a changed column or field reaches both
// windows, and neither can work on a copy of its own.
IMPLEMENT_DYNCREATE(CDlgListaIva, CDlgListaTabella)

CDlgListaIva::CDlgListaIva(QWidget* parent, CDatabase* database)
    : CDlgListaTabella(WarehouseTables::Iva(), parent, database) {}

// Pairs the list with its form: the caller sees only a CDlgTabella pointer, while the object
// behind it is the class made for this table. A list that returned another table's form would edit
// rows by the wrong description.
CDlgTabella* CDlgListaIva::NewForm() {
    // The list becomes the parent of the form, and its own database is handed on, so that both
    // windows work on one connection.
    return new CDlgIva(this, GetDatabase());
}

IMPLEMENT_DYNCREATE(CDlgAspettoBeni, CDlgTabella)

CDlgAspettoBeni::CDlgAspettoBeni(QWidget* parent, CDatabase* database)
    : CDlgTabella(WarehouseTables::AspettoBeni(), parent, database) {}

// This description has a single list column, the text. The numeric key is bound to the record but
// is not shown, so cell 0 is the description here and not a code.
IMPLEMENT_DYNCREATE(CDlgListaAspettoBeni, CDlgListaTabella)

CDlgListaAspettoBeni::CDlgListaAspettoBeni(QWidget* parent, CDatabase* database)
    : CDlgListaTabella(WarehouseTables::AspettoBeni(), parent, database) {}

CDlgTabella* CDlgListaAspettoBeni::NewForm() {
    return new CDlgAspettoBeni(this, GetDatabase());
}

IMPLEMENT_DYNCREATE(CDlgCausaleTrasporto, CDlgTabella)

CDlgCausaleTrasporto::CDlgCausaleTrasporto(QWidget* parent, CDatabase* database)
    : CDlgTabella(WarehouseTables::CausaleTrasporto(), parent, database) {}

// Unlike the list of goods appearances above, this one shows the code in column 0 and the text in
// column 1. Code that reads cells by position cannot be moved between the two lists unchanged.
IMPLEMENT_DYNCREATE(CDlgListaCausaleTrasporto, CDlgListaTabella)

CDlgListaCausaleTrasporto::CDlgListaCausaleTrasporto(QWidget* parent, CDatabase* database)
    : CDlgListaTabella(WarehouseTables::CausaleTrasporto(), parent, database) {}

CDlgTabella* CDlgListaCausaleTrasporto::NewForm() {
    return new CDlgCausaleTrasporto(this, GetDatabase());
}

IMPLEMENT_DYNCREATE(CDlgImballo, CDlgTabella)

CDlgImballo::CDlgImballo(QWidget* parent, CDatabase* database)
    : CDlgTabella(WarehouseTables::Imballo(), parent, database) {}

// The class names differ in number, CDlgImballo for the form and CDlgListaImballi for the list,
// yet both must name WarehouseTables::Imballo().
IMPLEMENT_DYNCREATE(CDlgListaImballi, CDlgListaTabella)

CDlgListaImballi::CDlgListaImballi(QWidget* parent, CDatabase* database)
    : CDlgListaTabella(WarehouseTables::Imballo(), parent, database) {}

CDlgTabella* CDlgListaImballi::NewForm() {
    return new CDlgImballo(this, GetDatabase());
}

IMPLEMENT_DYNCREATE(CDlgMezzoTrasporto, CDlgTabella)

CDlgMezzoTrasporto::CDlgMezzoTrasporto(QWidget* parent, CDatabase* database)
    : CDlgTabella(WarehouseTables::MezzoTrasporto(), parent, database) {}

// The description comes from a static object inside WarehouseTables::MezzoTrasporto(), built on
// the first call. Whichever window is opened first pays for it, and the list and the form need no
// order between them.
IMPLEMENT_DYNCREATE(CDlgListaMezzoTrasporto, CDlgListaTabella)

CDlgListaMezzoTrasporto::CDlgListaMezzoTrasporto(QWidget* parent, CDatabase* database)
    : CDlgListaTabella(WarehouseTables::MezzoTrasporto(), parent, database) {}

CDlgTabella* CDlgListaMezzoTrasporto::NewForm() {
    return new CDlgMezzoTrasporto(this, GetDatabase());
}

IMPLEMENT_DYNCREATE(CDlgPortoMerci, CDlgTabella)

CDlgPortoMerci::CDlgPortoMerci(QWidget* parent, CDatabase* database)
    : CDlgTabella(WarehouseTables::PortoMerci(), parent, database) {}

// The database table behind this pair is called PORTO; the class name is not the table name, which
// comes only from the description.
IMPLEMENT_DYNCREATE(CDlgListaPortoMerci, CDlgListaTabella)

CDlgListaPortoMerci::CDlgListaPortoMerci(QWidget* parent, CDatabase* database)
    : CDlgListaTabella(WarehouseTables::PortoMerci(), parent, database) {}

CDlgTabella* CDlgListaPortoMerci::NewForm() {
    return new CDlgPortoMerci(this, GetDatabase());
}

IMPLEMENT_DYNCREATE(CDlgTrasporto, CDlgTabella)

CDlgTrasporto::CDlgTrasporto(QWidget* parent, CDatabase* database)
    : CDlgTabella(WarehouseTables::Trasporto(), parent, database) {}

// Same column layout and overrides as the means of transport, but on the table TRASPORTO with its
// own window templates and delete question.
IMPLEMENT_DYNCREATE(CDlgListaTrasporto, CDlgListaTabella)

CDlgListaTrasporto::CDlgListaTrasporto(QWidget* parent, CDatabase* database)
    : CDlgListaTabella(WarehouseTables::Trasporto(), parent, database) {}

CDlgTabella* CDlgListaTrasporto::NewForm() {
    return new CDlgTrasporto(this, GetDatabase());
}

IMPLEMENT_DYNCREATE(CDlgUnitaMisura, CDlgTabella)

CDlgUnitaMisura::CDlgUnitaMisura(QWidget* parent, CDatabase* database)
    : CDlgTabella(WarehouseTables::UnitaMisura(), parent, database) {}

IMPLEMENT_DYNCREATE(CDlgListaUnitaMisura, CDlgListaTabella)

CDlgListaUnitaMisura::CDlgListaUnitaMisura(QWidget* parent, CDatabase* database)
    : CDlgListaTabella(WarehouseTables::UnitaMisura(), parent, database) {}

// The code of a unit is typed by the user and is read-only when an existing row is modified, so
// the form made here accepts a code only for a new row.
CDlgTabella* CDlgListaUnitaMisura::NewForm() {
    return new CDlgUnitaMisura(this, GetDatabase());
}

IMPLEMENT_DYNCREATE(CDlgVettore, CDlgTabella)

CDlgVettore::CDlgVettore(QWidget* parent, CDatabase* database)
    : CDlgTabella(WarehouseTables::Vettore(), parent, database) {}

// The rows are ordered by RAGIONE_SOCIALE, and the four columns hold text about the carrier. The
// database key has no column, so it cannot be read from the cells.
IMPLEMENT_DYNCREATE(CDlgListaVettore, CDlgListaTabella)

CDlgListaVettore::CDlgListaVettore(QWidget* parent, CDatabase* database)
    : CDlgListaTabella(WarehouseTables::Vettore(), parent, database) {}

CDlgTabella* CDlgListaVettore::NewForm() {
    return new CDlgVettore(this, GetDatabase());
}

IMPLEMENT_DYNCREATE(CDlgColore, CDlgTabella)

CDlgColore::CDlgColore(QWidget* parent, CDatabase* database)
    : CDlgTabella(WarehouseTables::Colore(), parent, database) {}

// Colours, seasons and fabrics share one pattern of description: a typed upper-case code and an
// upper-case text. Colours alone then change some of the settings.
IMPLEMENT_DYNCREATE(CDlgListaColori, CDlgListaTabella)

CDlgListaColori::CDlgListaColori(QWidget* parent, CDatabase* database)
    : CDlgListaTabella(WarehouseTables::Colore(), parent, database) {}

CDlgTabella* CDlgListaColori::NewForm() {
    return new CDlgColore(this, GetDatabase());
}

IMPLEMENT_DYNCREATE(CDlgStagione, CDlgTabella)

CDlgStagione::CDlgStagione(QWidget* parent, CDatabase* database)
    : CDlgTabella(WarehouseTables::Stagione(), parent, database) {}

IMPLEMENT_DYNCREATE(CDlgListaStagioni, CDlgListaTabella)

CDlgListaStagioni::CDlgListaStagioni(QWidget* parent, CDatabase* database)
    : CDlgListaTabella(WarehouseTables::Stagione(), parent, database) {}

// The form is created on the heap at each call, so two calls give two independent forms over the
// one shared description.
CDlgTabella* CDlgListaStagioni::NewForm() {
    return new CDlgStagione(this, GetDatabase());
}

IMPLEMENT_DYNCREATE(CDlgTessuto, CDlgTabella)

CDlgTessuto::CDlgTessuto(QWidget* parent, CDatabase* database)
    : CDlgTabella(WarehouseTables::Tessuto(), parent, database) {}

IMPLEMENT_DYNCREATE(CDlgListaTessuti, CDlgListaTabella)

CDlgListaTessuti::CDlgListaTessuti(QWidget* parent, CDatabase* database)
    : CDlgListaTabella(WarehouseTables::Tessuto(), parent, database) {}

CDlgTabella* CDlgListaTessuti::NewForm() {
    return new CDlgTessuto(this, GetDatabase());
}

IMPLEMENT_DYNCREATE(CDlgListaStatoOrdine, CDlgListaTabella)

CDlgListaStatoOrdine::CDlgListaStatoOrdine(QWidget* parent, CDatabase* database)
    : CDlgListaTabella(WarehouseTables::StatoOrdine(), parent, database) {}

// The list shows five coded states beside the name, while the description gives the form only the
// name field. A change to the list columns therefore does not add anything to edit.
CDlgTabella* CDlgListaStatoOrdine::NewForm() {
    return new CDlgStatoOrdine(this, GetDatabase());
}

IMPLEMENT_DYNCREATE(CDlgCartaCredito, CDlgTabella)

CDlgCartaCredito::CDlgCartaCredito(QWidget* parent, CDatabase* database)
    : CDlgTabella(WarehouseTables::CartaCredito(), parent, database) {}

// The only pair whose description asks for an identity key, so the list and form must not expect a
// code typed by the user.
IMPLEMENT_DYNCREATE(CDlgListaCartaCredito, CDlgListaTabella)

CDlgListaCartaCredito::CDlgListaCartaCredito(QWidget* parent, CDatabase* database)
    : CDlgListaTabella(WarehouseTables::CartaCredito(), parent, database) {}

CDlgTabella* CDlgListaCartaCredito::NewForm() {
    return new CDlgCartaCredito(this, GetDatabase());
}

// Adds the rate and the note of the chosen VAT row to what the common selection keeps. The base
// handler runs first, because the cells are read from m_chosenCells after it returns.
void CDlgListaIva::OnEventSelect() {
    CDlgListaTabella::OnEventSelect();
    // Five is the number of columns in WarehouseTables::Iva(). With any other count, for instance
    // an empty list, both members keep the values they had before; adding or removing a column
    // there means changing this test and the two positions below.
    if (m_chosenCells.size() == 5) {
        // Counting from zero, the columns are Codice, Descrizione, Aliquota, Cod. cassa and Note,
        // so cell 2 is the rate and cell 4 the note.
        m_strChosenAliquota = m_chosenCells.at(2);
        m_strChosenNote = m_chosenCells.at(4);
    }
}
