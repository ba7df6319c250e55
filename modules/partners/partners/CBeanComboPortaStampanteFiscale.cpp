#include "CBeanComboPortaStampanteFiscale.h"
#include <QString>

CBeanComboPortaStampanteFiscale::CBeanComboPortaStampanteFiscale(CDatabase* database)
    : CBeanComboLongData(database) {}

void CBeanComboPortaStampanteFiscale::CaricaElementi() {
    for (long port = 1; port <= 12; ++port)
        AggiungiElemento(QStringLiteral("COM%1").arg(port), port);
    AggiungiElemento(QStringLiteral("FILE"), 0);
}
