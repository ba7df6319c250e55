/*
 * Reads the six ticket settings in one call and turns their text into numbers, the integers
 * through CConfigReader::ToInt and the two amounts through Decimal. The result is a plain value
 * that keeps no tie to the database.
 */
#include "restaurant/tickets/CImpostazioniComanda.h"

#include "data/core/CConfigReader.h"
#include "platform/LocaleService.h"

#include <QHash>
#include <QStringList>

CImpostazioniComanda CImpostazioniComanda::Leggi(CDatabase* database) {
    // The keys in one read; a missing one reads as empty.
    const QString kPrecisione = QStringLiteral("precisione/totali");
    const QString kTipoCoperto = QStringLiteral("default/ristorazione/coperto/tipo");
    const QString kCostoCoperto = QStringLiteral("default/ristorazione/coperto/costo");
    const QString kTipoServizio = QStringLiteral("default/ristorazione/servizio/tipo");
    const QString kPercentualeServizio = QStringLiteral("default/ristorazione/servizio/percentuale");
    const QString kServerStampa = QStringLiteral("default/ristorazione/serverstampa");
    const QHash<QString, QString> valori = CConfigReader::GetParams(
        database, {kPrecisione, kTipoCoperto, kCostoCoperto, kTipoServizio, kPercentualeServizio, kServerStampa});
    CImpostazioniComanda i;
    i.precisione = CConfigReader::ToInt(valori.value(kPrecisione));
    i.tipoCoperto = CConfigReader::ToInt(valori.value(kTipoCoperto));
    // The amount is parsed only when its type is not 0, otherwise the struct's Decimal(0) stays:
    // type 0 with cost "2.50" gives 0, type 1 gives 2.50. The invariant locale keeps the user's
    // decimal separator from changing the value.
    if (i.tipoCoperto != 0)
        i.prezzoCoperto = Decimal(valori.value(kCostoCoperto).trimmed(), LOCALE_INVARIANT);
    i.tipoServizio = CConfigReader::ToInt(valori.value(kTipoServizio));
    if (i.tipoServizio != 0)
        i.percentualeServizio = Decimal(valori.value(kPercentualeServizio).trimmed(), LOCALE_INVARIANT);
    i.serverStampa = CConfigReader::ToInt(valori.value(kServerStampa));
    return i;
}
