/*
 * Turns each ".fat" file of the source folder into one stored invoice, with control going from Run
 * to importInvoice and from there to customer and fillLines. The header line is cut by fixed
 * columns into a Testata, which supplies both the customer and the head of the document; the later
 * lines become its rows. Totals are computed after the rows are in place, and saving comes last.
 * Bad fields and failed saves are thrown as exceptions up to Run, which rolls back that one file
 * and goes on with the next. The file is renamed only after its commit, so a file that failed is
 * met again on the next run.
 */
#include "exchange/importers/CDorvoImportVarnelFatture.h"
#include "data/core/CConfigReader.h"
#include "exchange/importers/VarnelPartner.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/COleDateTime.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

IMPLEMENT_DYNCREATE(CDorvoImportVarnelFatture, CDorvoExchangeDocumento)

namespace {
// The invoice look-up in CWriter spells the same 101 inside its SQL text, so the two have to
// change together.
constexpr long kCausaleFattura = 101;
// Upper bound of the suffixes tried by rename, which therefore run from 0 to 999.
constexpr int kRinominaTentativi = 1000;

// A whole number of the file: digits with blanks around; blank is 0.
long wholeNumber(const QString& field, const QString& file, int line, const char* name) {
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    const QString t = field.trimmed();
    if (t.isEmpty())
        return 0;
    // Nine digits are the limit because 999999999 still fits a 32-bit long; without it a longer
    // number would make toLong fail and come back as 0 instead of being reported.
    if (!digits.match(t).hasMatch() || t.size() > 9)
        throw varnel::CFieldError(file, line, QString::fromLatin1(name), field);
    return t.toLong();
}

Decimal decimalOf(const QString& storedText) {
    Decimal d;
    d.FromString(storedText, 127);
    return d;
}
} // namespace

// Header line of one file after cutting. Codes stay text so that leading zeros survive, and
// scontoExtra stays text because it is converted once for the document and again for each row.
struct CDorvoImportVarnelFatture::Testata {
    QString nome, via, localita, cap, provincia, partitaIva, codiceFiscale, codiceCliente;
    long numero = 0;
    // Invalid until a proper date has been read; the check in importInvoice relies on that
    // default.
    QDate data;
    QString scontoExtra;
    long agente = 0;
};

// The statements one invoice needs. Run builds a new one for each file after opening the
// transaction, and it leaves scope before a rollback is made.
class CDorvoImportVarnelFatture::CWriter {
public:
    // Should several invoices share number and year, the look-up takes the one with the lowest ID.
    // The insert of a customer fixes F_TIPO_RAPPORTO at 1.
    explicit CWriter(CDatabase* db)
        : partner(db), info1(db, QStringLiteral("UPDATE AZIENDA SET INFO1 = ? WHERE ID = ?")),
          nuovaAzienda(db,
                       QStringLiteral("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, PARTITAIVA, CODICEFISCALE, "
                                      "F_TIPO_RAPPORTO, INFO1) VALUES (?, ?, ?, ?, 1, ?)")),
          fattura(db, QStringLiteral("SELECT FIRST 1 ID FROM DOCUMENTO WHERE ID_CAUSALE = 101 AND NUMERO = ? "
                                     "AND ANNO = ? ORDER BY ID")),
          unita(db, QStringLiteral("SELECT 1 FROM UNITA_MISURA WHERE ID = ?")),
          collaboratore(db, QStringLiteral("SELECT 1 FROM COLLABORATORE WHERE ID = ?")),
          nuovaUnita(db, QStringLiteral("INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES (?, ?)")) {}

    varnel::CPartnerWriter partner;
    varnel::CLazyStatement info1, nuovaAzienda, fattura, unita, collaboratore, nuovaUnita;
};

CDorvoImportVarnelFatture::CDorvoImportVarnelFatture() = default;
CDorvoImportVarnelFatture::~CDorvoImportVarnelFatture() = default;

// The filter parameter wins over the environment's company; a parameter that is not a number
// becomes 0 and does not fall back.
long CDorvoImportVarnelFatture::company() const {
    const QString v = GetFilterParam(QStringLiteral("exp_id_societa"));
    return v.isEmpty() ? GetEnvironment().m_lIdSocieta : v.toLong();
}

// Same rule as company(). importInvoice uses the result twice, as site and as warehouse of the
// document.
long CDorvoImportVarnelFatture::site() const {
    const QString v = GetFilterParam(QStringLiteral("exp_id_sede_societa"));
    return v.isEmpty() ? GetEnvironment().m_lIdSedeSocieta : v.toLong();
}

bool CDorvoImportVarnelFatture::Run() {
    if (!OpenDestDatabase(false)) {
        CloseDestDatabase();
        return false;
    }
    CDatabase* db = GetDestDatabase();
    // The documents and their lines read the settings once for the whole run.
    CConfigReader::CReadOnce impostazioni;
    Log(QStringLiteral("Avvio importazione fatture..."), 0);
    bool ok = true;
    const QStringList files = varnel::FilesEndingWith(GetSrcFolder(), QStringLiteral(".fat"));
    for (const QString& path : files) {
        // Stopping is looked at only between files, so an invoice already begun is finished. A
        // stopped run counts as failed even if each file before it went well.
        if (IsStopped()) {
            ok = false;
            break;
        }
        const QString name = QFileInfo(path).fileName();
        // Taken from the file name and used just for the messages; the number stored on the
        // invoice comes from the header line.
        const long numeroFile = varnel::LeadingInteger(QFileInfo(path).completeBaseName());
        QStringList lines;
        QString error;
        if (!varnel::ReadLines(path, lines, error)) {
            ok = false;
            Log(QStringLiteral("ERRORE: ") + error, 0);
            Log(QStringLiteral(" - Importazione fattura %1 - file %2... ERRORE!").arg(numeroFile).arg(path),
                0);
            // Only an unreadable file asks the user whether to go on. Field and database errors
            // further down move to the next file without a question.
            if (!ContinueOnError(error +
                                     QStringLiteral("\nSi è verificato un errore durante l'importazione.\n\n"
                                                    "Continuare con la fattura successiva?"),
                                 0))
                break;
            continue;
        }
        // A file with no header is skipped without making the run fail, and it keeps its name.
        if (lines.isEmpty() || lines.first().trimmed().isEmpty()) {
            Log(QStringLiteral("Fattura %1 - file %2 errata: file ignorato!").arg(numeroFile).arg(path), 0);
            continue;
        }
        Log(QStringLiteral(" - Importazione fattura %1 - file %2 in corso...").arg(numeroFile).arg(path), 0);
        bool committed = false;
        try {
            // Begun inside the try so that a failure to open the transaction is also logged and
            // counted against this file only.
            db->BeginTrans();
            CWriter writer(db);
            importInvoice(writer, name, lines);
            db->CommitTrans();
            committed = true;
            Log(QStringLiteral(" - Importazione fattura %1 - file %2... OK!").arg(numeroFile).arg(path), 0);
        } catch (const varnel::CFieldError& e) {
            Log(QStringLiteral("ERRORE: ") + e.Text(), 0);
        } catch (const CDBException& e) {
            Log(QStringLiteral("ERRORE database: ") + e.m_strError, 0);
        }
        if (!committed) {
            ok = false;
            // The check is needed because BeginTrans itself may be what threw, leaving nothing to
            // roll back.
            if (db->IsInTransaction())
                db->Rollback();
            continue;
        }
        // Has to follow the commit: a file renamed earlier would no longer be picked up after a
        // rollback. If renaming fails the invoice stays stored, and the next run finds it by
        // number and year and updates it.
        if (!rename(path))
            ok = false;
    }
    Log(ok ? QStringLiteral("Importazione fatture terminata con successo.")
           : QStringLiteral("Importazione fatture fallita."),
        0);
    CloseDestDatabase();
    return ok;
}

bool CDorvoImportVarnelFatture::rename(const QString& path) {
    // Drops the last letter of the extension, so "123.fat" gives the stem "123.fa" and the names
    // "123.fa0", "123.fa1" and so on.
    const QString stem = path.left(path.size() - 1);
    // QFile::rename refuses to overwrite an existing file, so a taken name simply leads to the
    // next number.
    for (int i = 0; i < kRinominaTentativi; ++i)
        if (QFile::rename(path, stem + QString::number(i)))
            return true;
    Log(QStringLiteral(" - Impossibile rinominare il file %1: nessun nome libero fino a %2.")
            .arg(path, stem + QString::number(kRinominaTentativi - 1)),
        0);
    return false;
}

// Cuts the header, settles the customer, then loads or creates the document, fills it and saves
// it. It catches nothing, so an error at any step also undoes the customer, zone or units written
// before it.
void CDorvoImportVarnelFatture::importInvoice(CWriter& w, const QString& name, const QStringList& lines) {
    using varnel::Cut;
    using varnel::TrimRight;
    const QString& h = lines.first();
    Testata t;
    // Columns count from 0 and follow each other without gaps: the name fills 0 to 79, the street
    // starts at 80, the town at 110, up to the customer code at 189 to 194.
    t.nome = TrimRight(Cut(h, 0, 80));
    t.via = TrimRight(Cut(h, 80, 30));
    t.localita = TrimRight(Cut(h, 110, 25));
    t.cap = TrimRight(Cut(h, 135, 5));
    t.provincia = TrimRight(Cut(h, 140, 2));
    t.partitaIva = TrimRight(Cut(h, 142, 11));
    t.codiceFiscale = TrimRight(Cut(h, 153, 16));
    t.numero = wholeNumber(Cut(h, 169, 6), name, 1, "numero fattura");
    const QString data = Cut(h, 175, 6);
    static const QRegularExpression sixDigits(QStringLiteral("^\\d{6}$"));
    // Day, month, two-digit year, always in the 2000s: "050324" becomes QDate(2024, 3, 5).
    if (sixDigits.match(data).hasMatch())
        t.data = QDate(2000 + data.mid(4, 2).toInt(), data.mid(2, 2).toInt(), data.left(2).toInt());
    // Catches both a field that is not six digits, where the date was left unset, and an
    // impossible day such as "310224".
    if (!t.data.isValid())
        throw varnel::CFieldError(name, 1, QStringLiteral("data fattura"), data,
                                  QStringLiteral("una data (GGMMAA)"));
    t.scontoExtra =
        varnel::NumberText(Cut(h, 181, 6), name, 1, QStringLiteral("sconto extra"), QStringLiteral("0"));
    t.agente = wholeNumber(Cut(h, 187, 2), name, 1, "agente");
    t.codiceCliente = Cut(h, 189, 6);

    Log(QStringLiteral(" - Aggiornamento cliente"), 0);
    // Comes before the document because its key goes into CLI_FAT_ID.
    const long idCliente = customer(w, t);

    CDatabase* db = GetDestDatabase();
    CDomainDocumentoMagazzino doc(db);
    const bool esiste = w.fattura.First({qlonglong(t.numero), t.data.year()});
    // The result decides twice: load or set the causal here, edit or add when saving at the end.
    const long idFattura = esiste ? w.fattura.Value(0).toLongLong() : -1;
    if (esiste) {
        Log(QStringLiteral(" - Fattura trovata: aggiornamento fattura"), 0);
        // Loading first lets an existing invoice keep the values that the file does not carry and
        // that are not set below.
        doc.Set_ID(idFattura);
        if (!doc.DB_Load())
            throw CDBException(-1, QStringLiteral("Impossibile leggere la fattura %1.").arg(idFattura));
    } else {
        Log(QStringLiteral(" - Fattura non trovata: inserimento nuova fattura"), 0);
        if (!doc.SetCausale(kCausaleFattura))
            throw CDBException(-1, QStringLiteral("Causale %1 non trovata.").arg(kCausaleFattura));
    }
    doc.Set_SCONTO_EXTRA(decimalOf(t.scontoExtra));
    doc.Set_ID_SOCIETA(company());
    doc.Set_ID_SEDE_SOCIETA(site());
    doc.Set_ID_DEPOSITO(site());
    doc.Set_CLI_FAT_ID(idCliente);
    doc.Set_CLI_FAT_RAGIONE_SOCIALE(t.nome);
    doc.Set_CLI_FAT_INDIRIZZO1(t.via);
    // Postal code, town and province in one line, for example "20100 - Milano (MI)".
    doc.Set_CLI_FAT_INDIRIZZO2(QStringLiteral("%1 - %2 (%3)").arg(t.cap, t.localita, t.provincia));
    // A customer without VAT number gets the fiscal code in this field.
    doc.Set_CLI_FAT_PARTITA_IVA(t.partitaIva.isEmpty() ? t.codiceFiscale : t.partitaIva);
    const COleDateTime giorno(t.data.year(), t.data.month(), t.data.day(), 0, 0, 0);
    doc.Set_DATA_DOCUMENTO(giorno);
    doc.Set_DATA_MOVIMENTO(giorno);
    doc.Set_NUMERO(t.numero);
    doc.Set_ANNO(t.data.year());
    doc.Set_NUMERO_COLLI(Decimal(0));
    // A blank or zero agent leaves the field alone, so an invoice being updated keeps the agent it
    // had.
    if (t.agente > 0) {
        // An agent the collaborators lack would have the whole invoice refused.
        const bool noto = w.collaboratore.First({qlonglong(t.agente)});
        if (noto)
            doc.Set_ID_AGENTE_SEDE_SOCIETA(t.agente);
        else
            Log(QStringLiteral(" - Agente %1 sconosciuto: agente della fattura non modificato").arg(t.agente),
                0);
    }
    doc.Set_INFO1(QString::number(t.numero));
    doc.Set_F_MODIFICATO(1);

    Log(QStringLiteral(" - Aggiornamento dettaglio fattura"), 0);
    // The rows must be in the document before the totals are recalculated, and the totals before
    // it is saved.
    fillLines(w, doc, t, name, lines);
    doc.Ricalcola_TOTALI();
    // A save that returns false is turned into an exception, as Run rolls back only on one.
    if (!(esiste ? doc.DB_Edit() : doc.DB_AddNew()))
        throw CDBException(-1, QStringLiteral("Salvataggio della fattura %1 non riuscito.").arg(t.numero));
}

void CDorvoImportVarnelFatture::fillLines(CWriter& w, CDomainDocumentoMagazzino& doc, const Testata& t,
                                          const QString& name, const QStringList& lines) {
    using varnel::Cut;
    CDomainDettaglioDocumento* dettaglio = doc.Ref_DETTAGLIO();
    // Rows loaded with an existing invoice go first; otherwise importing it again would add the
    // new rows to the old ones.
    dettaglio->RemoveAll();
    // Units already checked in this file, so that each one costs a single look-up however many
    // rows use it.
    QSet<QString> unita;
    static const QRegularExpression rateDigits(QStringLiteral("^\\d{5}$"));
    for (int i = 1; i < lines.size(); ++i) {
        const QString& l = lines.at(i);
        const int n = i + 1;
        auto numero = [&](int start, int length, const char* field) {
            return varnel::NumberText(Cut(l, start, length), name, n, QString::fromLatin1(field),
                                      QStringLiteral("0"));
        };
        const QString articolo = varnel::TrimRight(Cut(l, 0, 13));
        QString descrizione = varnel::TrimRight(Cut(l, 13, 30));
        const QString pezzi = numero(43, 10, "pezzi per confezione");
        const QString quantita = numero(53, 10, "quantità");
        const QString prezzo = numero(63, 15, "prezzo");
        const QString sconto1 = numero(78, 6, "sconto 1");
        const QString sconto2 = numero(84, 6, "sconto 2");
        const QString provvigione = numero(90, 6, "provvigione");
        // Columns 96 to 107, between the commission and the VAT code, are not read.
        const QString codiceIva = Cut(l, 108, 2).trimmed();
        const QString aliquotaCampo = Cut(l, 110, 5);
        QString aliquota = QStringLiteral("0");
        if (!aliquotaCampo.trimmed().isEmpty()) {
            // The rate must fill all five columns with digits, the last two being decimals:
            // "02200" becomes "022.00", that is 22. A field of blanks stays 0, while a partly
            // blank one is refused.
            if (!rateDigits.match(aliquotaCampo).hasMatch())
                throw varnel::CFieldError(name, n, QStringLiteral("aliquota IVA"), aliquotaCampo);
            aliquota = aliquotaCampo.left(3) + u'.' + aliquotaCampo.mid(3);
        }
        const QString um = l.mid(115).trimmed();
        if (!um.isEmpty() && !unita.contains(um)) {
            const bool nota = w.unita.First({um});
            // An unknown unit is created with its code as description, inside the invoice's
            // transaction, before the row that names it.
            if (!nota)
                w.nuovaUnita.Run({um, um});
            unita.insert(um);
        }
        if (descrizione.isEmpty())
            descrizione = QStringLiteral(" ARTICOLO ") + articolo;

        CDomainVoceDocumentoMagazzino voce(GetDestDatabase());
        // Without an article code, or with "ZZZ", the row becomes type "B" and gets no article
        // key; just its description and figures are kept.
        if (!articolo.isEmpty() && articolo != QLatin1String("ZZZ")) {
            voce.Set_TIPO(QStringLiteral("A"));
            voce.Set_ID_ARTICOLO(articolo);
        } else {
            voce.Set_TIPO(QStringLiteral("B"));
        }
        voce.Set_DESCRIZIONE(descrizione);
        // Only the whole part is kept, so "12.50" pieces per pack are stored as "12".
        voce.Set_PZ_X_CONF(QString::number(pezzi.section(u'.', 0, 0).toLong()));
        // The invoiced quantity counts as fully delivered: the same figure goes into both fields
        // and nothing is left to deliver.
        voce.Set_QUANTITA(decimalOf(quantita));
        voce.Set_QUANTITA_EVASA(decimalOf(quantita));
        voce.Set_QUANTITA_DA_EVADERE(Decimal(0));
        voce.Set_PREZZO_PZ(decimalOf(prezzo));
        voce.Set_PREZZO_ACQUISTO(Decimal(0));
        voce.Set_SCONTO1(decimalOf(sconto1));
        voce.Set_SCONTO2(decimalOf(sconto2));
        voce.Set_SCONTO3(Decimal(0));
        voce.Set_SCONTO4(Decimal(0));
        voce.Set_SCONTO_EXTRA(decimalOf(t.scontoExtra));
        voce.Set_PROVVIGIONE(decimalOf(provvigione));
        voce.Set_MOLTIPLICATORE_QTA(1);
        voce.Set_ID_IVA(codiceIva);
        voce.Set_ALIQUOTA_IVA(decimalOf(aliquota));
        voce.Set_UM(um);
        doc.Fwd_DETTAGLIO_Add(&voce);
    }
}

// Returns the partner's key. For a partner already known only INFO1 is updated; its name, address
// and site stay as stored, even when the header differs.
long CDorvoImportVarnelFatture::customer(CWriter& w, const Testata& t) {
    // An empty key takes no part in the look-up; both empty: a new customer.
    long id = 0;
    QString nome;
    if (w.partner.Find(t.partitaIva, t.codiceFiscale, id, nome)) {
        Log(QStringLiteral(" - Cliente trovato %1 - P.IVA: %2 - C.F.: %3.")
                .arg(t.nome, t.partitaIva, t.codiceFiscale),
            0);
        w.info1.Run({QString::number(varnel::LeadingInteger(t.codiceCliente)), qlonglong(id)});
        return id;
    }
    Log(QStringLiteral(" - Cliente non trovato. Inserimento nuovo cliente %1 - P.IVA: %2 - C.F.: %3 ...")
            .arg(t.nome, t.partitaIva, t.codiceFiscale),
        0);
    id = w.partner.NewPartnerKey();
    w.nuovaAzienda.Run({qlonglong(id), t.nome, t.partitaIva, t.codiceFiscale, t.codiceCliente});
    Log(QStringLiteral(" - Operazione effettuata"), 0);

    Log(QStringLiteral(" - Ricerca località: CAP %1 - località %2").arg(t.cap, t.localita), 0);
    // The zone is looked up with the postal code as read; "00000" stands in for an empty one only
    // when a zone is created.
    long idZona = w.partner.FindZone(t.cap, t.localita);
    if (idZona > 0) {
        Log(QStringLiteral(" - Località trovata"), 0);
    } else {
        idZona =
            w.partner.NewZone(t.cap.isEmpty() ? QStringLiteral("00000") : t.cap, t.localita, t.provincia);
        if (idZona > 0)
            Log(QStringLiteral(" - Località non trovata: inserimento nuova località"), 0);
    }
    Log(QStringLiteral(" - Operazione effettuata"), 0);
    // No zone could be found or made: the customer is kept without a site and the invoice still
    // goes on.
    if (idZona <= 0)
        Log(QStringLiteral(" - Provincia errata: sede saltata"), 0);
    else if (w.partner.Site(id, idZona, t.via, true))
        Log(QStringLiteral(" - Sede trovata"), 0);
    else
        Log(QStringLiteral(" - Sede non trovata: inserimento nuova sede ..."), 0);
    Log(QStringLiteral(" - Cliente inserito con successo."), 0);
    return id;
}
