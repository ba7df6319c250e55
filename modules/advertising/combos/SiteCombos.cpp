// The combos of the advertising tables: each reads its own table through the shared loader.
#include "advertising/combos/CBeanComboCategoriaImpianto.h"
#include "advertising/combos/CBeanComboCausaleMovimentoImpianto.h"
#include "advertising/combos/CBeanComboCircuitoImpianto.h"
#include "advertising/combos/CBeanComboMezzoPubblicitario.h"
#include "advertising/combos/CBeanComboStatoImpianto.h"
#include "advertising/combos/CBeanComboStatoMovimentoImpianto.h"
#include "advertising/combos/CBeanComboZona.h"

#include "advertising/CCategoriaImpiantoSet.h"
#include "advertising/CCausaleMovimentoImpiantoSet.h"
#include "advertising/CCircuitoImpiantoSet.h"
#include "advertising/CMezzoPubblicitarioSet.h"
#include "advertising/CStatoImpiantoSet.h"
#include "advertising/CStatoMovimentoImpiantoSet.h"
#include "advertising/CZonaSet.h"

// The database goes to the base and comes back through GetDatabase when the items are loaded; this
// constructor runs no query itself.
CBeanComboCategoriaImpianto::CBeanComboCategoriaImpianto(CDatabase* database)
    : CBeanComboDescrizione(database) {}

CBeanComboCategoriaImpianto::~CBeanComboCategoriaImpianto() = default;

// This override is where a combo names its table: the template builds the set and the private
// overload reads it.
void CBeanComboCategoriaImpianto::CaricaElementi() {
    // A set named here must have m_ID and m_DESCRIZIONE, or the template does not compile.
    CaricaDescrizioni<CCategoriaImpiantoSet>();
}

CBeanComboCircuitoImpianto::CBeanComboCircuitoImpianto(CDatabase* database)
    : CBeanComboDescrizione(database) {}

CBeanComboCircuitoImpianto::~CBeanComboCircuitoImpianto() = default;

// The set is a local of the template, so it is gone when this call returns.
void CBeanComboCircuitoImpianto::CaricaElementi() {
    CaricaDescrizioni<CCircuitoImpiantoSet>();
}

CBeanComboMezzoPubblicitario::CBeanComboMezzoPubblicitario(CDatabase* database)
    : CBeanComboDescrizione(database) {}

CBeanComboMezzoPubblicitario::~CBeanComboMezzoPubblicitario() = default;

// A CDBException raised while reading is shown by the loader and goes no further, so the caller
// just finds fewer items.
void CBeanComboMezzoPubblicitario::CaricaElementi() {
    CaricaDescrizioni<CMezzoPubblicitarioSet>();
}

CBeanComboStatoImpianto::CBeanComboStatoImpianto(CDatabase* database) : CBeanComboDescrizione(database) {}

CBeanComboStatoImpianto::~CBeanComboStatoImpianto() = default;

// An empty table adds no item and shows no message.
void CBeanComboStatoImpianto::CaricaElementi() {
    CaricaDescrizioni<CStatoImpiantoSet>();
}

CBeanComboZona::CBeanComboZona(CDatabase* database) : CBeanComboDescrizione(database) {}

CBeanComboZona::~CBeanComboZona() = default;

// Two zones with the same description are passed on as two items, each with its own ID.
void CBeanComboZona::CaricaElementi() {
    CaricaDescrizioni<CZonaSet>();
}

CBeanComboCausaleMovimentoImpianto::CBeanComboCausaleMovimentoImpianto(CDatabase* database)
    : CBeanComboDescrizione(database) {}

CBeanComboCausaleMovimentoImpianto::~CBeanComboCausaleMovimentoImpianto() = default;

// Another table of this kind needs its set, a class like this one and this single line.
void CBeanComboCausaleMovimentoImpianto::CaricaElementi() {
    CaricaDescrizioni<CCausaleMovimentoImpiantoSet>();
}

CBeanComboStatoMovimentoImpianto::CBeanComboStatoMovimentoImpianto(CDatabase* database)
    : CBeanComboDescrizione(database) {}

CBeanComboStatoMovimentoImpianto::~CBeanComboStatoMovimentoImpianto() = default;

// Only the table's rows come from here: the windows that need an entry for no state or all states
// add it with AggiungiElementoNull before they load.
void CBeanComboStatoMovimentoImpianto::CaricaElementi() {
    CaricaDescrizioni<CStatoMovimentoImpiantoSet>();
}
