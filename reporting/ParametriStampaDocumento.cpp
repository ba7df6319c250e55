/*
 * Collects the parameters of a warehouse document's print as an ordered list of name and text
 * pairs, and resolves the template path a document names. The administrators come from the
 * application and may be null; their parameters are then still appended with empty text, so the
 * list keeps the same names in the same order.
 */
#include "reporting/ParametriStampaDocumento.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "reporting/ReportPaths.h"

#include <QDir>

namespace ParametriStampaDocumento {

namespace {

// Numbers run from 1 to quante: prefisso "p_infonum" with quante 5 appends p_infonum1 to
// p_infonum5, labelled from "infonum1" to "infonum5" of the table.
void etichette(Parametri& params, const char* prefisso, const char* tabella, const char* nome, int quante,
               CConfigAdministrator* config) {
    for (int i = 1; i <= quante; ++i)
        params.append({QLatin1String(prefisso) + QString::number(i),
                       config ? config
                                    ->GetAdditionalParam(QLatin1String(tabella),
                                                         QLatin1String(nome) + QString::number(i))
                                    .m_strLabel
                              : QString()});
}

} // namespace

Parametri Magazzino(long idDocumento) {
    Parametri params;
    CApplicationAdministrator* application = CApplicationAdministrator::GetInstance();
    CConnectionAdministrator* connection = application ? application->GetConnection() : nullptr;
    CConfigAdministrator* config = application ? application->GetConfig() : nullptr;
    // The connection string of reports never carries the password.
    params.append(
        {QStringLiteral("p_dsn"), connection ? connection->GetDefaultDSNString(QString()) : QString()});
    QString foto;
    if (CRegistryAdministrator* registry = application ? application->GetRegistry() : nullptr)
        registry->GetApplicationStringValue(QStringLiteral("Foto Dir"), foto);
    params.append({QStringLiteral("p_foto_dir"), foto});
    params.append({QStringLiteral("param_codice_documento"), QString::number(idDocumento)});
    for (const char* key : {"sconti", "iva", "prezzi", "totali", "quantita"})
        params.append(
            {QStringLiteral("p_prec_") + QLatin1String(key),
             config ? config->GetParam(QStringLiteral("precisione/") + QLatin1String(key)) : QString()});
    params.append({QStringLiteral("p_numero_sconti"),
                   config ? config->GetParam(QStringLiteral("default/sconti/numero")) : QString()});
    etichette(params, "p_doclabel_infostr", "documento", "infostr", 6, config);
    etichette(params, "p_infonum", "articolo", "infonum", 5, config);
    etichette(params, "p_infostr", "articolo", "infostr", 5, config);
    return params;
}

QString Modello(const QString& cartella, const QString& calcolato) {
    if (calcolato.isEmpty())
        return QString();
    // Both paths are cleaned before they are compared, so that ".." steps are already resolved:
    // under "/r", the text "/r/../x/a" becomes "/x/a" and gives an empty result.
    const QString root = QDir::cleanPath(cartella);
    const QString clean = QDir::cleanPath(calcolato);
    // The separator is part of the prefix; without it the sibling folder "/r2" would pass as lying
    // inside "/r".
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    if (!clean.startsWith(prefix))
        return QString();
    // Only the part below the folder is handed on, "sub/a" for "/r/sub/a".
    return ReportPaths::JoinChecked(cartella, clean.mid(prefix.size()));
}

QString TestoStampaInesistente() {
    return QStringLiteral("La stampa richiesta non esiste");
}

} // namespace ParametriStampaDocumento
