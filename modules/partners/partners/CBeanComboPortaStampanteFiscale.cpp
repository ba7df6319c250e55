/*
 * Builds the port list in code, without the database: the serial ports first, each keyed by its
 * own number, then "FILE" last under 0, a key outside their range.
 */
#include "partners/partners/CBeanComboPortaStampanteFiscale.h"

CBeanComboPortaStampanteFiscale::CBeanComboPortaStampanteFiscale(CDatabase* database)
    : CBeanComboLongData(database) {}

CBeanComboPortaStampanteFiscale::~CBeanComboPortaStampanteFiscale() = default;

void CBeanComboPortaStampanteFiscale::CaricaElementi() {
    for (int port = 1; port <= 12; ++port)
        AggiungiElemento(QStringLiteral("COM%1").arg(port), port);
    AggiungiElemento(QStringLiteral("FILE"), 0);
}
