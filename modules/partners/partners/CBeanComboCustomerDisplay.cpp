#include "CBeanComboCustomerDisplay.h"

CBeanComboCustomerDisplay::CBeanComboCustomerDisplay(CDatabase* database) : CBeanComboLongData(database) {}

const QStringList& CBeanComboCustomerDisplay::Modelli() {
    static const QStringList models{QStringLiteral("VFD P07303")};
    return models;
}

void CBeanComboCustomerDisplay::CaricaElementi() {
    const QStringList& models = Modelli();
    for (int i = 0; i < models.size(); ++i)
        AggiungiElemento(models.at(i), i);
}
