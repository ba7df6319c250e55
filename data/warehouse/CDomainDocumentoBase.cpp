/*
 * Holds the identity and dates shared by documents and their summaries, converts between the date
 * forms, and builds two texts: the series with its number, and the path of a print template. The
 * document date setters all end in the TIMESTAMP_STRUCT overload, which keeps the year in step,
 * while the movement date is written directly. The template path depends on configuration settings
 * and on which files exist on disk.
 */
#include "data/warehouse/CDomainDocumentoBase.h"
#include "data/core/CConfigReader.h"
#include "platform/COleDateTime.h"
#include <QFileInfo>

const QString CDomainDocumentoBase::kChiaveFamigliaModelli =
    QStringLiteral("magazzino/stampa/famigliamodelli");
const QString CDomainDocumentoBase::kChiaveGestioneVuoti = QStringLiteral("magazzino/gestionevuoti");

// Both dates begin as invalid rather than as some real day, and m_ANNO stays 0 until a setter
// fills it.
CDomainDocumentoBase::CDomainDocumentoBase(CDatabase* database) : CDomainClass(database) {
    Invalid_TIMESTAMP_STRUCT(m_DATA_DOCUMENTO);
    Invalid_TIMESTAMP_STRUCT(m_DATA_MOVIMENTO);
}

CDomainDocumentoBase::~CDomainDocumentoBase() = default;

void CDomainDocumentoBase::Get_DATA_DOCUMENTO(QString& text) const {
    From_TIMESTAMP_STRUCT_To_StringDate(m_DATA_DOCUMENTO, text);
}

void CDomainDocumentoBase::Get_DATA_DOCUMENTO(COleDateTime& value) const {
    From_TIMESTAMP_STRUCT_To_COleDateTime(m_DATA_DOCUMENTO, value);
}

void CDomainDocumentoBase::Set_DATA_DOCUMENTO(const TIMESTAMP_STRUCT& value) {
    m_DATA_DOCUMENTO = value;
    m_ANNO = value.year;
}

// Converts into a local value first, so that the year is updated by the overload that does the
// storing.
void CDomainDocumentoBase::Set_DATA_DOCUMENTO(const COleDateTime& value) {
    TIMESTAMP_STRUCT ts;
    From_COleDateTime_To_TIMESTAMP_STRUCT(value, ts);
    Set_DATA_DOCUMENTO(ts);
}

void CDomainDocumentoBase::Set_DATA_DOCUMENTO(const QString& text) {
    TIMESTAMP_STRUCT ts;
    From_StringDate_To_TIMESTAMP_STRUCT(text, ts);
    Set_DATA_DOCUMENTO(ts);
}

void CDomainDocumentoBase::Get_DATA_MOVIMENTO(QString& text) const {
    From_TIMESTAMP_STRUCT_To_StringDate(m_DATA_MOVIMENTO, text);
}

void CDomainDocumentoBase::Get_DATA_MOVIMENTO(COleDateTime& value) const {
    From_TIMESTAMP_STRUCT_To_COleDateTime(m_DATA_MOVIMENTO, value);
}

void CDomainDocumentoBase::Set_DATA_MOVIMENTO(const COleDateTime& value) {
    From_COleDateTime_To_TIMESTAMP_STRUCT(value, m_DATA_MOVIMENTO);
}

void CDomainDocumentoBase::Set_DATA_MOVIMENTO(const QString& text) {
    From_StringDate_To_TIMESTAMP_STRUCT(text, m_DATA_MOVIMENTO);
}

// Five digits is a minimum width, not a limit: 123456 stays "123456". Only an empty series or
// exactly one blank counts as no series.
QString CDomainDocumentoBase::Trasforma_SERIE_E_NUMERO(const QString& serie, long numero) {
    const QString padded = QStringLiteral("%1").arg(numero, 5, 10, QLatin1Char('0'));
    if (serie.isEmpty() || serie == QLatin1String(" "))
        return padded;
    return serie + QLatin1Char('/') + padded;
}

namespace {

// atol: blanks, an optional sign and the leading digits; 0 when there are none.
long leadingLong(const QString& text) {
    return CConfigReader::ToInt(text);
}

} // namespace

void CDomainDocumentoBase::Set_SERIE_E_NUMERO(const QString& text) {
    // Only the first slash separates. "A/00012" gives series A and number 12, "/7" clears the
    // series, and a text without a slash leaves the current series as it was.
    const int slash = text.indexOf(QLatin1Char('/'));
    if (slash < 0) {
        m_NUMERO = leadingLong(text);
        return;
    }
    m_SERIE = text.left(slash);
    m_NUMERO = leadingLong(text.mid(slash + 1));
}

QString CDomainDocumentoBase::CalcolaModelloStampa(QString cartella, const QString& modello) {
    // The check comes before the "@" is looked at, so it covers marked models as well. Two
    // consecutive dots are refused anywhere in the name, even inside a file name.
    if (modello.startsWith(QLatin1Char('/')) || modello.contains(QLatin1String("..")))
        return {};
    cartella = cartella.trimmed();
    if (!cartella.endsWith(QLatin1Char('/')))
        cartella += QLatin1Char('/');
    // An unmarked model is simply joined to the folder, without checking that the file exists.
    if (!modello.startsWith(QLatin1Char('@')))
        return cartella + modello;
    const QString famiglia = CConfigReader::GetParam(kChiaveFamigliaModelli).trimmed().toLower();
    QString prefisso = QStringLiteral("doc_");
    if (famiglia == QLatin1String("ristorante")) {
        prefisso += QStringLiteral("mgristo_");
    } else if (famiglia == QLatin1String("moda")) {
        prefisso += QStringLiteral("moda_");
    } else if (famiglia == QLatin1String("mgfru")) {
        prefisso += QStringLiteral("mgfru_");
    } else {
        // Only the standard family looks at these two settings. Containers win over advanced
        // gifts, so the prefix is "doc_mgvuoti_" when containers are on, "doc_mgoma_" with gifts
        // alone and "doc_mg_" with neither.
        const bool vuoti = CConfigReader::GetParamAsInt(kChiaveGestioneVuoti) != 0;
        prefisso += QStringLiteral("mg");
        if (CConfigReader::GetParamAsInt(QStringLiteral("magazzino/gestioneomaggi/avanzata")) != 0 && !vuoti)
            prefisso += QStringLiteral("oma");
        if (vuoti)
            prefisso += QStringLiteral("vuoti");
        prefisso += QLatin1Char('_');
    }
    const QString cartellaModelli = cartella + QStringLiteral("documento_magazzino/");
    const QString nome = modello.mid(1);
    const QString candidato = cartellaModelli + prefisso + nome;
    // For "@x" in the "moda" family the candidate is "doc_moda_x"; if it is absent the result is
    // "doc_mg_x". That second path is not checked, so the caller may receive the name of a file
    // that does not exist.
    if (!QFileInfo::exists(candidato))
        return cartellaModelli + QStringLiteral("doc_mg_") + nome;
    return candidato;
}
