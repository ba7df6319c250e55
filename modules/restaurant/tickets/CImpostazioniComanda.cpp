#include "restaurant/tickets/CImpostazioniComanda.h"

#include "core/CConfigReader.h"
#include "platform/LocaleService.h"

CImpostazioniComanda CImpostazioniComanda::Leggi(CDatabase* database) {
    CImpostazioniComanda i;
    i.precisione = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/totali"));
    i.tipoCoperto = CConfigReader::GetParamAsInt(database, QStringLiteral("default/ristorazione/coperto/tipo"));
    if (i.tipoCoperto != 0)
        i.prezzoCoperto =
            Decimal(CConfigReader::GetParam(database, QStringLiteral("default/ristorazione/coperto/costo")).trimmed(),
                    LOCALE_INVARIANT);
    i.tipoServizio = CConfigReader::GetParamAsInt(database, QStringLiteral("default/ristorazione/servizio/tipo"));
    if (i.tipoServizio != 0)
        i.percentualeServizio = Decimal(
            CConfigReader::GetParam(database, QStringLiteral("default/ristorazione/servizio/percentuale")).trimmed(),
            LOCALE_INVARIANT);
    i.serverStampa = CConfigReader::GetParamAsInt(database, QStringLiteral("default/ristorazione/serverstampa"));
    return i;
}
