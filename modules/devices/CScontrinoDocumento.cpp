/*
 * Reads the parts of a sales document that a receipt needs and does the small calculations and
 * texts that go with them. Each query binds its values as parameters, copies the rows into plain
 * structs and closes its recordset, so a caller holds a list and no open cursor. Amounts arrive as
 * text and pass through Numero, and nullable register codes become -1. The lists then feed the
 * other helpers: RigheSenzaReparto checks the lines before a receipt begins, Importo prices one
 * line, and Sconto compares the sum of the lines with the total. No state is kept between calls.
 */
#include "devices/CScontrinoDocumento.h"
#include "dblib/CODBCRecordset.h"
#include "platform/LocaleService.h"

namespace {

QVariant id(long value) { return QVariant::fromValue(qlonglong(value)); }

long nullableLong(CDBField& field) { return field.IsNull() ? -1 : field.AsLong(); }

} // namespace

Decimal CScontrinoDocumento::Numero(const QString& text) {
    Decimal value;
    // Text that does not parse also gives 0: the value is reset, whatever the failed parse left in
    // it.
    if (!text.trimmed().isEmpty() && !value.FromString(text.trimmed(), LOCALE_INVARIANT))
        value = Decimal();
    return value;
}

int CScontrinoDocumento::NumeroReparto(const QString& idReparto) {
    int n = 0;
    int digits = 0;
    for (QChar c : idReparto.trimmed()) {
        // Stopping at nine digits keeps n inside a 32-bit int. "12A" gives 12, while "A1" stops at
        // once and ends up as 1.
        if (!c.isDigit() || digits >= 9)
            break;
        n = n * 10 + c.digitValue();
        ++digits;
    }
    return n < 1 ? 1 : n;
}

QString CScontrinoDocumento::SenzaReparto(const QString& descrizione, const QString& articolo,
                                          const QString& aliquota) {
    const QString riga =
        articolo.trimmed().isEmpty()
            ? QStringLiteral("della riga \"%1\"").arg(descrizione.trimmed())
            : QStringLiteral("dell'articolo \"%1\" (%2)").arg(descrizione.trimmed(), articolo.trimmed());
    // "4.00" reads "4", "5.5" reads "5,5".
    QString percentuale = aliquota.trimmed();
    // Zeros are cut only behind a point, so "10" stays "10" while "22.50" becomes "22.5" and then
    // "22,5".
    if (percentuale.contains(QLatin1Char('.'))) {
        while (percentuale.endsWith(QLatin1Char('0')))
            percentuale.chop(1);
        if (percentuale.endsWith(QLatin1Char('.')))
            percentuale.chop(1);
    }
    percentuale.replace(QLatin1Char('.'), QLatin1Char(','));
    // Both places are filled by one arg call, so a "%1" inside a description is not taken for a
    // placeholder.
    return QStringLiteral("Scontrino non stampato: nessun reparto del misuratore fiscale è associato "
                          "all'aliquota IVA %1% %2.\nAssociare un reparto con numero a questa aliquota IVA "
                          "(Reparti) e stampare di nuovo lo scontrino.")
        .arg(percentuale.isEmpty() ? QStringLiteral("?") : percentuale, riga);
}

bool CScontrinoDocumento::RepartoNumerato(const QString& idReparto) {
    // Leading zeros are passed over and the first other character decides: "01" is true at the 1,
    // "0A" is false at the A, and "00" runs out and is false.
    for (QChar c : idReparto.trimmed())
        if (!c.isDigit() || c != QLatin1Char('0'))
            return c.isDigit();
    return false;
}

QString CScontrinoDocumento::RigheSenzaReparto(const QList<CRiga>& righe) {
    for (const CRiga& r : righe) {
        // Lines with a negative price need no department. A price of zero is still checked, even
        // if it carries a minus sign.
        if (r.prezzoIvato.IsNegative() && !r.prezzoIvato.IsZero())
            continue;
        if (!RepartoNumerato(r.idReparto))
            return SenzaReparto(r.descrizione, r.idArticolo, r.aliquotaIva.ToString(LOCALE_INVARIANT));
    }
    return QString();
}

QString CScontrinoDocumento::ConQuantita(const Decimal& quantita, const QString& descrizione) {
    // The quantity stands in front so that the cut takes the end of the description: "0,5x " uses
    // 5 of the 20 characters and leaves 15.
    return (quantita.ToString(LOCALE_INVARIANT).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral("x ") +
            descrizione)
        .left(20);
}

bool CScontrinoDocumento::Esiste(CDatabase* database, long idDocumento) {
    CODBCRecordset set(database);
    set.setFilterParams({id(idDocumento)});
    set.Open("SELECT ID FROM DOCUMENTO WHERE ID = ?", CRecordset::forwardOnly,
             CRecordset::readOnly | CRecordset::executeDirect);
    const bool found = !set.IsEOF();
    set.Close();
    return found;
}

// An unknown document gives an empty list, just like one without lines; Esiste tells the two
// apart.
QList<CScontrinoDocumento::CRiga> CScontrinoDocumento::Righe(CDatabase* database, long idDocumento, bool discendente) {
    CODBCRecordset set(database);
    set.setFilterParams({id(idDocumento)});
    // The statement is held in a variable because constData points into it and must stay valid
    // during Open.
    const QByteArray sql =
        QByteArray(
            "SELECT ID, ID_ARTICOLO, DESCRIZIONE, ID_IVA, ID_REPARTO, UM, CODICE_EAN, PREZZO, PREZZO_IVATO, "
            "QUANTITA, SCONTO_1, ALIQUOTA_IVA, CODICE_CASSA_IVA_REPARTO, "
            "CODICE_CASSA_IVA_ARTICOLO FROM VOCI_DOCUMENTO_SCONTRINO WHERE ID_DOCUMENTO = ? "
            "ORDER BY ID") +
        (discendente ? " DESC" : "");
    set.Open(sql.constData(), CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    QList<CRiga> righe;
    while (!set.IsEOF()) {
        CRiga r;
        r.id = set.GetLong("ID");
        r.idArticolo = set.GetString("ID_ARTICOLO");
        r.descrizione = set.GetString("DESCRIZIONE");
        r.idIva = set.GetString("ID_IVA");
        r.idReparto = set.GetString("ID_REPARTO");
        r.um = set.GetString("UM");
        r.codiceEan = set.GetString("CODICE_EAN");
        r.prezzo = Numero(set.GetString("PREZZO"));
        r.prezzoIvato = Numero(set.GetString("PREZZO_IVATO"));
        r.quantita = Numero(set.GetString("QUANTITA"));
        r.sconto1 = Numero(set.GetString("SCONTO_1"));
        r.aliquotaIva = Numero(set.GetString("ALIQUOTA_IVA"));
        r.ivaReparto = nullableLong(set.Field("CODICE_CASSA_IVA_REPARTO"));
        r.ivaArticolo = nullableLong(set.Field("CODICE_CASSA_IVA_ARTICOLO"));
        righe << r;
        set.MoveNext();
    }
    set.Close();
    return righe;
}

QList<CScontrinoDocumento::CPagamento> CScontrinoDocumento::Pagamenti(CDatabase* database, long idDocumento) {
    CODBCRecordset set(database);
    set.setFilterParams({id(idDocumento)});
    // The cast makes the comparison numeric whatever type the column has. Rows with a null VALORE
    // fail it and are left out too.
    set.Open("SELECT VALORE, DESCRIZIONE_RIDOTTA, CODICE_CASSA FROM PAGAMENTO_BANCO_COMPLETO "
             "WHERE ID_DOCUMENTO = ? AND CAST(VALORE AS NUMERIC(18,6)) >= 0 ORDER BY ID_TIPO_PAGAMENTO DESC",
             CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    QList<CPagamento> pagamenti;
    while (!set.IsEOF()) {
        CPagamento p;
        p.valore = Numero(set.GetString("VALORE"));
        p.descrizioneRidotta = set.GetString("DESCRIZIONE_RIDOTTA");
        p.codiceCassa = nullableLong(set.Field("CODICE_CASSA"));
        pagamenti << p;
        set.MoveNext();
    }
    set.Close();
    return pagamenti;
}

QMap<QString, long> CScontrinoDocumento::CodiciCassaIva(CDatabase* database, int massimo) {
    CODBCRecordset set(database);
    set.setFilterParams({QVariant(massimo)});
    set.Open("SELECT CODICE, CODICE_CASSA FROM IVA WHERE CODICE_CASSA IS NOT NULL AND CODICE_CASSA > 0 "
             "AND CODICE_CASSA <= ?",
             CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    QMap<QString, long> codici;
    while (!set.IsEOF()) {
        // If a CODICE comes twice, the row read last replaces the earlier one.
        codici.insert(set.GetString("CODICE"), set.GetLong("CODICE_CASSA"));
        set.MoveNext();
    }
    set.Close();
    return codici;
}

Decimal CScontrinoDocumento::Importo(const CRiga& riga) {
    // For example 3 x 1.99 less 10 % is 5.373, which gives 5.37. The rounding comes once, at the
    // end.
    Decimal importo = riga.prezzoIvato * riga.quantita * (Decimal(1) - riga.sconto1 / Decimal(100));
    return importo.Round3(2);
}

Decimal CScontrinoDocumento::Sconto(const Decimal& somma, const Decimal& totale) {
    // Round3 changes the object it is called on, hence the copy of the constant sum.
    Decimal sconto = Decimal(somma).Round3(2) - totale;
    sconto.Round3(2);
    return sconto.IsNegative() ? Decimal() : sconto;
}
