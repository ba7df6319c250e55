/*
 * Offers a fixed list of one display model under key 0, without reading the database.
 */
#include "partners/partners/CBeanComboCustomerDisplay.h"

CBeanComboCustomerDisplay::CBeanComboCustomerDisplay(CDatabase* database) : CBeanComboLongData(database) {}

CBeanComboCustomerDisplay::~CBeanComboCustomerDisplay() = default;

void CBeanComboCustomerDisplay::CaricaElementi() {
    AggiungiElemento(QStringLiteral("VFD P07303"), 0);
}
