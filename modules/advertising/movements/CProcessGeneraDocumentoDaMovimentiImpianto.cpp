/*
 * Builds one sales document out of a list of site movements and stores it together with its side
 * effects. Esegui is the entry: it starts a fresh document, checks the default VAT code and runs
 * Scrivi inside one all-or-nothing write. Scrivi has Intestazione fill the head, adds the lines
 * movement by movement, totals and saves the document, then links the movements to it. The steps
 * share m_documento, which Documento() exposes afterwards. A refusal shows its own message and
 * returns false, while database errors travel as CDBException to the catch in Esegui.
 */
#include "advertising/movements/CProcessGeneraDocumentoDaMovimentiImpianto.h"

#include "data/core/CConfigReader.h"
#include "data/core/CDomainAzienda.h"
#include "data/core/CDomainSede.h"
#include "data/core/CLoggedUser.h"
#include "dblib/CAllOrNothingWrite.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/COleDateTime.h"
#include "platform/MessageBox.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"

#include <QDateTime>
#include <QVariant>

namespace genera_documento_impianti {

// " del 15/06/2026" for a set and valid date; empty otherwise.
QString Data(const char* prefisso, const QVariant& valore) {
    // A null or invalid date drops the prefix as well, so Scrivi can chain three calls and get
    // text only for the dates that are set.
    if (valore.isNull())
        return {};
    const QDate data = valore.toDateTime().date();
    return data.isValid() ? QLatin1String(prefisso) + data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace genera_documento_impianti

using namespace genera_documento_impianti;

// An empty document is created at once, so Documento() has an object to refer to even before the
// first run.
CProcessGeneraDocumentoDaMovimentiImpianto::CProcessGeneraDocumentoDaMovimentiImpianto(CDatabase* database)
    : m_db(database), m_documento(std::make_unique<CDomainDocumentoMagazzino>(database)) {}

// Defined here because destroying the unique_ptr needs the complete CDomainDocumentoMagazzino,
// which the header only declares.
CProcessGeneraDocumentoDaMovimentiImpianto::~CProcessGeneraDocumentoDaMovimentiImpianto() = default;

QString CProcessGeneraDocumentoDaMovimentiImpianto::MessaggioErrore(const QString& errore) {
    return QStringLiteral("ATTENZIONE!\n\nNon è stato possibile portare a termine l'operazione.\n"
                          "È stato generato il seguente errore nella base dati:\n") +
           errore;
}

QStringList CProcessGeneraDocumentoDaMovimentiImpianto::MovimentiFatturati(CDatabase* database,
                                                                           const QList<long>& movimenti) {
    QStringList fatturati;
    // The inner join on DOCUMENTO drops movements without a document, so First finds no row for
    // them and they add no text. The left join on CAUSALE keeps a document whose causal is
    // missing; its type is then blank.
    CSqlStatement q(database, QStringLiteral("SELECT M.NUMERO, C.TIPO_DOCUMENTO, D.SERIE, D.NUMERO, D.DATA_DOCUMENTO "
                                             "FROM MOVIMENTO_IMPIANTO M JOIN DOCUMENTO D ON D.ID = M.ID_DOCUMENTO "
                                             "LEFT JOIN CAUSALE C ON C.ID = D.ID_CAUSALE WHERE M.ID = ?"));
    for (long id : movimenti) {
        if (q.First({qlonglong(id)})) {
            const QString serie = q.Value(2).toString().trimmed();
            // The number is padded to five digits, and the series goes before it only when there
            // is one: 3 gives "00003", series "A" with 3 gives "A/00003".
            const QString numero = serie.isEmpty() ? QString::asprintf("%05ld", long(q.Value(3).toLongLong()))
                                                   : QString::asprintf("%s/%05ld", qPrintable(serie),
                                                                       long(q.Value(3).toLongLong()));
            fatturati << QStringLiteral("%1 (%2 n° %3 del %4)")
                             .arg(QString::asprintf("%06ld", long(q.Value(0).toLongLong())),
                                  q.Value(1).toString().trimmed(), numero,
                                  q.Value(4).toDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
        }
    }
    return fatturati;
}

// Runs inside the transaction opened by Esegui and touches only the document in memory, apart from
// what GeneraNumeroDocumento does. Company, causal, year and series are set before the number is
// asked for, because the counter is looked up for a causal, a company and a year.
bool CProcessGeneraDocumentoDaMovimentiImpianto::Intestazione(const Opzioni& opzioni) {
    CDomainDocumentoMagazzino& d = *m_documento;
    CDomainAzienda azienda(m_db);
    azienda.Set_ID(opzioni.idSoggetto);
    if (!azienda.DB_Load()) {
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nIl soggetto %1 non esiste: il documento non è stato generato.")
                .arg(opzioni.idSoggetto),
            MB_ICONEXCLAMATION);
        return false;
    }
    CDomainSede sede(m_db);
    sede.Set_ID(azienda.GetSedePredefinitaId());
    // A customer without a default site is accepted: nothing is loaded and both address rows are
    // set empty below.
    if (sede.Get_ID() > 0)
        sede.DB_Load();

    d.Set_CLI_FAT_ID(opzioni.idSoggetto);
    d.Set_CLI_FAT_RAGIONE_SOCIALE(azienda.Get_RAGIONESOCIALE());
    d.Set_CLI_FAT_PARTITA_IVA(azienda.Get_PARTITAIVA());
    d.Set_CLI_FAT_CODICE_FISCALE(azienda.Get_CODICEFISCALE());
    d.Set_CLI_FAT_INDIRIZZO1(sede.Get_ID() > 0 ? sede.GetIndirizzoRiga1() : QString());
    d.Set_CLI_FAT_INDIRIZZO2(sede.Get_ID() > 0 ? sede.GetIndirizzoRiga2() : QString());
    d.Set_ID_SOCIETA(opzioni.idSocieta);
    d.SetCausale(opzioni.idCausale);
    // The clock is read once, so the year and the two dates agree even when the run crosses
    // midnight on New Year's Eve.
    const COleDateTime adesso(CClock::Now());
    d.Set_ANNO(adesso.GetYear());
    d.Set_DATA_DOCUMENTO(adesso);
    d.Set_DATA_MOVIMENTO(adesso);
    // Without a current user the workstation is simply not set.
    if (CUserAdministrator* user = CApplicationAdministrator::GetInstance()->GetUser())
        d.Set_POSTAZIONE(user->GetIDPOSTAZIONE());
    d.Set_SERIE(QString());
    d.Set_NUMERO(d.GeneraNumeroDocumento());
    if (d.Get_NUMERO() <= 0) {
        // Number 0 would be stored as it is: refused before anything is written.
        QString societa;
        // Caught here because an exception leaving this method would reach Esegui, and the user
        // would see the database error instead of the message about the missing counter.
        try {
            societa = CSqlStatement::Scalar(m_db, QStringLiteral("SELECT NOME FROM SOCIETA WHERE ID = ?"),
                                            {qlonglong(opzioni.idSocieta)})
                          .toString()
                          .trimmed();
        } catch (const CDBException&) {
            // the message goes without the company's name
        }
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nLa causale \"%1\" non ha un progressivo per la società \"%2\" "
                           "nell'anno %3: il documento non è stato generato.")
                .arg(d.Get_CAUSALE().Get_DESCRIZIONE(), societa)
                .arg(d.Get_ANNO()),
            MB_ICONEXCLAMATION);
        return false;
    }
    // The logged user's company seat serves both as the document's seat and as its depot.
    const long sedeSocieta = CLoggedUser::Current().GetIDSEDESOCIETA();
    d.Set_ID_SEDE_SOCIETA(sedeSocieta);
    d.Set_ID_DEPOSITO(sedeSocieta);
    // Payment terms and bank details are copied only when the causal's payment flag is 1;
    // otherwise the document keeps its own initial values.
    if (d.Get_CAUSALE().Get_F_PAGAMENTO() == 1) {
        if (azienda.Get_FORMULA_PAGAMENTO_ID() > 0)
            d.Set_ID_FORMULA_PAGAMENTO(azienda.Get_FORMULA_PAGAMENTO_ID());
        // The bank details go in as one block that depends on the branch, so a customer without a
        // branch does not leave a document with half of them.
        if (azienda.Get_BANCA_AGENZIA_ID() > 0) {
            d.Set_ID_BANCA_AGENZIA(azienda.Get_BANCA_AGENZIA_ID());
            d.Set_ID_BANCA(azienda.Get_BANCA_ID());
            d.Set_CONTO_CORRENTE(azienda.Get_BANCA_CONTO_CORRENTE());
            d.Set_CIN(azienda.Get_BANCA_CIN());
            d.Set_IBAN(azienda.Get_BANCA_IBAN());
        }
    }
    return true;
}

// Must run inside the write opened by Esegui, because blocks and states are written before the
// document itself is saved. A false return or an exception at a later step has to undo them.
bool CProcessGeneraDocumentoDaMovimentiImpianto::Scrivi(const QList<long>& movimenti, const Opzioni& opzioni,
                                                        const QString& iva) {
    CDomainDocumentoMagazzino& d = *m_documento;
    if (!Intestazione(opzioni))
        return false;

    CSqlStatement movimento(m_db,
                         QStringLiteral("SELECT SOGGETTO_COMMERCIALE FROM MOVIMENTO_IMPIANTO WHERE ID = ?"));
    CSqlStatement voci(m_db,
                    QStringLiteral("SELECT ID, QUANTITA_EVASA, PREZZO, MEZZO_PUBB_DESCRIZONE, "
                                   "DATA_QUATTORDICINA, DATA_DAL, DATA_AL FROM VOCE_MOVIMENTO_IMPIANTO_COMP "
                                   "WHERE ID_MOVIMENTO_IMPIANTO = ? ORDER BY ID"));
    CSqlStatement blocca(m_db, QStringLiteral("UPDATE PIANIFICAZIONE_IMPIANTO SET F_STATO = 3 "
                                           "WHERE ID_VOCE_MOVIMENTO_IMPIANTO = ?"));
    CSqlStatement impianti(
        m_db, QStringLiteral("SELECT I.DESCRIZIONE_SINTETICA, I.CIMASA FROM PIANIFICAZIONE_IMPIANTO P "
                             "JOIN IMPIANTO I ON P.ID_IMPIANTO = I.ID "
                             "WHERE P.ID_VOCE_MOVIMENTO_IMPIANTO = ? ORDER BY I.CIMASA, P.ID"));
    CSqlStatement stato(m_db,
                     QStringLiteral("UPDATE MOVIMENTO_IMPIANTO SET ID_STATO_MOVIMENTO = ? WHERE ID = ?"));

    // The lines start from two models: the description line, the priced line at the
    // default VAT code and its rate (read once).
    CDomainVoceDocumentoMagazzino descrizione(m_db);
    descrizione.Set_TIPO(QStringLiteral("R"));
    CDomainVoceDocumentoMagazzino prezzata(m_db);
    prezzata.Set_TIPO(QStringLiteral("B"));
    prezzata.Set_ID_IVA(iva, true);

    struct Voce {
        qlonglong id;
        long evasa;
        QString prezzo, descrizione;
    };
    QList<Voce> righe;
    for (long id : movimenti) {
        // A movement deleted since it was chosen stops the whole run. The exception carries this
        // text to the catch in Esegui, which shows it inside MessaggioErrore.
        if (!movimento.First({qlonglong(id)}))
            throw CDBException(-1, QStringLiteral("Il movimento impianti %1 non esiste più.").arg(id));
        descrizione.Set_DESCRIZIONE(movimento.Value(0).toString());
        d.Fwd_DETTAGLIO_Add(&descrizione);

        righe.clear();
        voci.Open({qlonglong(id)});
        // The rows are copied into a list first, so blocca and impianti run only after voci has
        // been read to its end. A description "Poster" with only the from and to dates set becomes
        // "Poster dal 01/06/2026 al 10/06/2026".
        while (voci.Next())
            righe.append({voci.Value(0).toLongLong(), long(voci.Value(1).toLongLong()), voci.Value(2).toString(),
                          voci.Value(3).toString() + Data(" del ", voci.Value(4)) + Data(" dal ", voci.Value(5)) +
                              Data(" al ", voci.Value(6))});
        for (const Voce& r : righe) {
            // The document's quantity is the booking line's fulfilled quantity, and all of it is
            // still to be fulfilled on the document: 4 gives quantity 4, to fulfil 4, fulfilled 0.
            const Decimal quantita(static_cast<qint64>(r.evasa));
            prezzata.Set_DESCRIZIONE(r.descrizione);
            prezzata.Set_QUANTITA(quantita);
            prezzata.Set_QUANTITA_DA_EVADERE(quantita);
            prezzata.Set_QUANTITA_EVASA(Decimal(0));
            // The price goes from column to line as text, so this code never turns it into a
            // floating-point number.
            prezzata.Set_PREZZO_PZ(r.prezzo, true);
            d.Fwd_DETTAGLIO_Add(&prezzata);
            // The update is keyed by booking line, so one run covers all the planning rows of that
            // line.
            if (opzioni.bloccaImpianti)
                blocca.Run({r.id});
            if (opzioni.dettaglioImpianti) {
                impianti.Open({r.id});
                while (impianti.Next()) {
                    // One line per planned site, for example " - CIMASA: 120 Via Roma", ordered by
                    // CIMASA and placed right under the priced line it belongs to.
                    descrizione.Set_DESCRIZIONE(QStringLiteral(" - CIMASA: ") + impianti.Value(1).toString() +
                                                QLatin1Char(' ') + impianti.Value(0).toString());
                    d.Fwd_DETTAGLIO_Add(&descrizione);
                }
            }
        }
        if (opzioni.idNuovoStato > 0)
            stato.Run({qlonglong(opzioni.idNuovoStato), qlonglong(id)});
    }
    // The totals depend on the lines, so they are computed after the last one is added and before
    // the document is saved.
    d.Ricalcola_TOTALI();
    // The document's own save tells the user why it failed.
    if (!d.DB_AddNew())
        return false;
    // The links come last because the document has its key only after DB_AddNew. This is the
    // column MovimentiFatturati reads.
    CSqlStatement collega(m_db, QStringLiteral("UPDATE MOVIMENTO_IMPIANTO SET ID_DOCUMENTO = ? WHERE ID = ?"));
    for (long id : movimenti)
        collega.Run({qlonglong(d.Get_ID()), qlonglong(id)});
    return true;
}

bool CProcessGeneraDocumentoDaMovimentiImpianto::Esegui(const QList<long>& movimenti,
                                                        const Opzioni& opzioni) {
    // A new document for each run, so that lines left by a failed run cannot enter the next one. A
    // reference taken earlier from Documento() is no longer valid after this.
    m_documento = std::make_unique<CDomainDocumentoMagazzino>(m_db);
    bool generato = false;
    try {
        // Lines without VAT would be stored otherwise: refused before anything is written.
        const QString iva = CConfigReader::GetParam(m_db, QStringLiteral("default/documento/iva")).trimmed();
        bool ivaNota = false;
        // An empty setting counts as no valid code without asking the database; any other value
        // must exist in the IVA table.
        if (!iva.isEmpty()) {
            ivaNota = CSqlStatement(m_db, QStringLiteral("SELECT 1 FROM IVA WHERE CODICE = ?")).First({iva});
        }
        if (!ivaNota) {
            AfxMessageBox(
                QStringLiteral("ATTENZIONE!\n\nNon è impostato un codice IVA predefinito valido per i "
                               "documenti: il documento non è stato generato."),
                MB_ICONEXCLAMATION);
            return false;
        }
        // When this gives false, Scrivi or one of its steps has already told the user why, so
        // nothing more is shown here.
        generato = CAllOrNothingWrite::Run(m_db, [&] { return Scrivi(movimenti, opzioni, iva); });
    } catch (const CDBException& e) {
        AfxMessageBox(MessaggioErrore(e.m_strError));
        return false;
    }
    // Reached only after the write has ended, so the success text cannot appear for a document
    // that was then rolled back.
    if (generato)
        AfxMessageBox(QStringLiteral("Il ") + m_documento->Get_CAUSALE().Get_TIPO_DOCUMENTO() +
                          QStringLiteral(" n° ") + m_documento->Get_SERIE_E_NUMERO() +
                          QStringLiteral(" è stato generato correttamente."),
                      MB_ICONINFORMATION);
    return generato;
}
