/*
 * Offers the fixed choices for a default counter print, keyed from -1 to 3, and starts a new combo
 * on a key outside that range.
 */
#include "partners/partners/CBeanComboTipoStampaBanco.h"

CBeanComboTipoStampaBanco::CBeanComboTipoStampaBanco(CDatabase* database) : CBeanComboLongData(database) {
    // -1 would not do here, since it is the key of the "Nessuna stampa predefinita" item.
    m_lID = NESSUNA_SCELTA;
}

CBeanComboTipoStampaBanco::~CBeanComboTipoStampaBanco() = default;

void CBeanComboTipoStampaBanco::CaricaElementi() {
    AggiungiElemento(QStringLiteral("Nessuna stampa predefinita"), -1);
    AggiungiElemento(QStringLiteral("Non stampare"), 0);
    AggiungiElemento(QStringLiteral("Scontrino"), 1);
    AggiungiElemento(QStringLiteral("Ricevuta"), 2);
    AggiungiElemento(QStringLiteral("Stampa Windows"), 3);
}
