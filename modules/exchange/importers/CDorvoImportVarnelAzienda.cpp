/*
 * Imports customers from a fixed-width file as partners, each with its site, discount terms and
 * web user. Run loads the customer lines first, then opens one transaction in which the discount
 * sets and payment formulas are stored before any customer, because importCustomer looks both up
 * in the database. A customer with incomplete data is logged and skipped, whereas a malformed
 * number, a database error or a stop during the customers undoes the whole run. CWriter holds the
 * statements that all customers share.
 */
#include "exchange/importers/CDorvoImportVarnelAzienda.h"
#include "exchange/importers/VarnelPartner.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include <QRegularExpression>
#include <QStringList>

IMPLEMENT_DYNCREATE(CDorvoImportVarnelAzienda, CDorvoImport)

namespace {
const QString kVarnelScontiFile = QStringLiteral("sconti.txt");
const QString kVarnelPagamFile = QStringLiteral("pagam.txt");
// A null with the string type, bound where a text key is to be NULL.
const QVariant kVarnelNull{QMetaType::fromType<QString>()};
} // namespace

// The statements of one run, prepared once on the destination connection.
class CDorvoImportVarnelAzienda::CWriter {
public:
    // The insert and the update of AZIENDA take their parameters in the same order with ID last,
    // so importCustomer can bind one list of values to either. Keep the two in step when adding a
    // column.
    explicit CWriter(CDatabase* db)
        : partner(db), idUtente(db, QStringLiteral("EXECUTE PROCEDURE GET_ID_CC_USER")),
          nuovaAzienda(db,
                       QStringLiteral(
                           "INSERT INTO AZIENDA (RAGIONESOCIALE, PARTITAIVA, CODICEFISCALE, "
                           "F_TIPO_RAPPORTO, ID_FORMULA_PAGAMENTO, INFO1, ID) VALUES (?, ?, ?, ?, ?, ?, ?)")),
          azienda(db,
                  QStringLiteral("UPDATE AZIENDA SET RAGIONESOCIALE = ?, PARTITAIVA = ?, CODICEFISCALE = ?, "
                                 "F_TIPO_RAPPORTO = ?, ID_FORMULA_PAGAMENTO = ?, INFO1 = ? WHERE ID = ?")),
          collaboratore(db, QStringLiteral("SELECT 1 FROM COLLABORATORE WHERE ID = ?")),
          scontoNoto(db, QStringLiteral("SELECT 1 FROM SCONTO WHERE ID = ?")),
          formulaNota(db, QStringLiteral("SELECT 1 FROM FORMULA_PAGAMENTO WHERE ID = ?")),
          condizioni(db,
                     QStringLiteral("UPDATE OR INSERT INTO AZIENDA_SCONTO (ID_AZIENDA, ID_SCONTO, ID_AGENTE) "
                                    "VALUES (?, ?, ?) MATCHING (ID_AZIENDA)")),
          utente(db, QStringLiteral("SELECT ID, USER_TYPE, ID_REFERENCE FROM CC_USER WHERE USERNAME = ?")),
          nuovoUtente(db,
                      QStringLiteral("INSERT INTO CC_USER (ID, USERNAME, USER_TYPE, STATUS, ID_REFERENCE) "
                                     "VALUES (?, ?, 'AZI', 'A', ?)")),
          scriviUtente(db, QStringLiteral("UPDATE CC_USER SET STATUS = 'A' WHERE ID = ?")) {}

    varnel::CPartnerWriter partner;
    varnel::CLazyStatement idUtente, nuovaAzienda, azienda, collaboratore, scontoNoto, formulaNota,
        condizioni, utente, nuovoUtente, scriviUtente;
};

CDorvoImportVarnelAzienda::CDorvoImportVarnelAzienda() = default;
CDorvoImportVarnelAzienda::~CDorvoImportVarnelAzienda() = default;

// Returns true only after the commit has succeeded. Every failure after BeginTrans is tried passes
// through the same rollback and closing code below.
bool CDorvoImportVarnelAzienda::Run() {
    if (!OpenDestDatabase(false)) {
        CloseDestDatabase();
        return false;
    }
    // A customer file that cannot be read is told, not failed silently.
    QStringList lines;
    // Read before the transaction is opened, so an unreadable file leaves nothing to roll back.
    if (!varnel::ReadSourceLines(*this, QStringLiteral("clienti.txt"),
                                 QStringLiteral(" - Lettura file clienti fallita."), lines)) {
        CloseDestDatabase();
        return false;
    }
    CDatabase* db = GetDestDatabase();
    bool ok = true;
    try {
        db->BeginTrans();
        Log(QStringLiteral("Avvio importazione clienti ..."), 0);
        // The payment formulas are read even when the discounts failed, so the log can report
        // both; the customers need both to have succeeded.
        if (!GetScontiFromFile())
            ok = false;
        if (!GetFormulaPagamentoFile())
            ok = false;
        if (ok) {
            // Lives only in this block, so its statements are gone before the commit.
            CWriter writer(db);
            for (const QString& line : lines) {
                // A stop here also discards the customers already handled, since `ok` leads to the
                // rollback.
                if (IsStopped()) {
                    ok = false;
                    Log(QStringLiteral("Operazione interrotta dall'utente."), 0);
                    break;
                }
                importCustomer(writer, line);
            }
        }
        if (ok) {
            db->CommitTrans();
            Log(QStringLiteral("Importazione clienti terminata con successo."), 0);
        }
    } catch (const varnel::CFieldError& e) {
        Log(e.Text(), 0);
        ok = false;
    } catch (const CDBException& e) {
        Log(e.m_strError, 0);
        ok = false;
    }
    if (!ok) {
        // BeginTrans itself may have thrown, in which case no transaction is open.
        if (db->IsInTransaction())
            db->Rollback();
        Log(QStringLiteral("Importazione clienti fallita."), 0);
    }
    CloseDestDatabase();
    return ok;
}

// Handles one customer: check the fields, find or create the partner, then its site, its discount
// terms and its web user. The partner comes first because the others need its key. A plain return
// skips just this customer; an exception ends the import in Run.
void CDorvoImportVarnelAzienda::importCustomer(CWriter& w, const QString& line) {
    using varnel::Cut;
    using varnel::TrimRight;
    // The fields adjoin, each starting where the one before ends: 0 + 6 = 6, 6 + 80 = 86, and so
    // on to 179. A changed width shifts all the later ones. Code, agent and payment stay untrimmed
    // here; each is parsed or trimmed where it is used.
    const QString codice = Cut(line, 0, 6);
    const QString ragioneSociale = TrimRight(Cut(line, 6, 80));
    const QString via = TrimRight(Cut(line, 86, 30));
    const QString localita = TrimRight(Cut(line, 116, 25));
    const QString cap = TrimRight(Cut(line, 141, 5));
    const QString provincia = TrimRight(Cut(line, 146, 2));
    const QString partitaIva = TrimRight(Cut(line, 148, 11));
    const QString codiceFiscale = TrimRight(Cut(line, 159, 16));
    const QString sconto = TrimRight(Cut(line, 175, 2));
    const QString agente = Cut(line, 177, 2);
    const QString pagamento = Cut(line, 179, 2);

    Log(QStringLiteral(" ---------------------------------------------------"), 0);
    Log(QStringLiteral(" - Controllo coerenza dati: %1 - PIVA: %2 - CF: %3")
            .arg(ragioneSociale, partitaIva, codiceFiscale),
        0);
    // Only the first failed check is logged. Either the VAT number or the tax code is enough; the
    // customer is refused when both are empty.
    const struct {
        bool empty;
        const char* message;
    } checks[] = {
        {ragioneSociale.isEmpty(), " - Dati non coerenti: la ragione sociale è vuota - cliente scartato"},
        {via.isEmpty(), " - Dati non coerenti: l'indirizzo è vuoto - cliente scartato"},
        {localita.isEmpty(), " - Dati non coerenti: la località è vuota - cliente scartato"},
        {cap.isEmpty(), " - Dati non coerenti: il CAP è vuoto - cliente scartato"},
        {provincia.isEmpty(), " - Dati non coerenti: la provincia è vuota - cliente scartato"},
        {partitaIva.isEmpty() && codiceFiscale.isEmpty(),
         " - Dati non coerenti: partita iva e codice fiscale vuoti - cliente scartato"},
    };
    for (const auto& check : checks)
        if (check.empty) {
            Log(QString::fromUtf8(check.message), 0);
            return;
        }
    Log(QStringLiteral(" - Dati coerenti: cliente elaborato"), 0);

    // Partner: an empty key takes no part in the look-up.
    long idAzienda = 0;
    QString nomeTrovato;
    // The result chooses between insert and update. On a match, idAzienda identifies the row to
    // rewrite and nomeTrovato serves only the log line.
    const bool found = w.partner.Find(partitaIva, codiceFiscale, idAzienda, nomeTrovato);
    // A payment formula or discount set the tables lack is left out (its key would refuse the
    // whole import), with a line.
    const long formula = varnel::LeadingInteger(pagamento);
    bool formulaNota = false;
    // Zero or less means no formula: nothing is looked up or logged, and the column becomes null.
    if (formula > 0) {
        formulaNota = w.formulaNota.First({qlonglong(formula)});
        if (!formulaNota)
            Log(QStringLiteral(" - Formula di pagamento %1 sconosciuta: non assegnata").arg(formula), 0);
    }
    // In the order of the first six parameters of both AZIENDA statements; the key is appended as
    // the seventh. A formula that is not known goes in as a null of integer type, which on an
    // update also clears the one stored before.
    const QVariantList valori{ragioneSociale,
                              partitaIva,
                              codiceFiscale,
                              1,
                              formulaNota ? QVariant(qlonglong(formula))
                                          : QVariant(QMetaType::fromType<qlonglong>()),
                              codice};
    if (!found) {
        Log(QStringLiteral(" - Cliente non trovato. Inserimento nuovo cliente..."), 0);
        // The key is fetched before the insert because the site, the terms and the web user below
        // refer to it.
        idAzienda = w.partner.NewPartnerKey();
        w.nuovaAzienda.Run(valori + QVariantList{qlonglong(idAzienda)});
    } else {
        Log(QStringLiteral(" - Cliente trovato. Aggiornamento dati cliente %1 - %2...")
                .arg(idAzienda)
                .arg(nomeTrovato),
            0);
        w.azienda.Run(valori + QVariantList{qlonglong(idAzienda)});
    }
    Log(QStringLiteral(" - Operazione effettuata"), 0);

    // Postal zone, found again whatever the case of the town; made when the province is known.
    long idZona = w.partner.FindZone(cap, localita);
    // NewZone may still give no positive key. Then the customer is imported without a site, and
    // the rest goes on as usual.
    if (idZona <= 0)
        idZona = w.partner.NewZone(cap, localita, provincia);
    if (idZona > 0)
        w.partner.Site(idAzienda, idZona, via, false);

    // Discount terms.
    const long idAgente = varnel::LeadingInteger(agente);
    bool agenteNoto = false;
    // An agent that COLLABORATORE lacks is left null like an unknown discount, but without a log
    // line.
    if (idAgente > 0) {
        agenteNoto = w.collaboratore.First({qlonglong(idAgente)});
    }
    bool scontoNoto = false;
    if (!sconto.isEmpty()) {
        scontoNoto = w.scontoNoto.First({sconto});
        if (!scontoNoto)
            Log(QStringLiteral(" - Sconto %1 sconosciuto: non assegnato").arg(sconto), 0);
    }
    // MATCHING on ID_AZIENDA alone updates the partner's existing terms instead of adding a second
    // row. Both columns are rewritten each time, so a discount or agent missing from the line, or
    // unknown, clears the earlier one.
    w.condizioni.Run(
        {qlonglong(idAzienda), scontoNoto ? QVariant(sconto) : kVarnelNull,
         agenteNoto ? QVariant(qlonglong(idAgente)) : QVariant(QMetaType::fromType<qlonglong>())});

    // Web user: no password from the import; someone else's login is left alone.
    Log(QStringLiteral(" - Aggiornamento utente web ..."), 0);
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    const QString numero = codice.trimmed();
    // A code that is not all digits costs the customer only the web user; what was written above
    // stays.
    if (!digits.match(numero).hasMatch() || numero.size() > 6) {
        Log(QStringLiteral(" - Codice cliente \"%1\" non numerico: utente web non aggiornato").arg(numero),
            0);
    } else {
        // Padded with zeros to six digits: code "42" gives the user name "000042", and "001234"
        // stays as it is.
        const QString username = QString::asprintf("%06ld", numero.toLong());
        if (!w.utente.First({username})) {
            w.nuovoUtente.Run({qlonglong(varnel::NextKey(w.idUtente)), username, qlonglong(idAzienda)});
        } else {
            // The columns come in the order of the SELECT: ID, USER_TYPE, ID_REFERENCE. The login
            // counts as this customer's only if it is of type AZI and refers to this very partner;
            // then just its status is set back to 'A'.
            const qlonglong idUtente = w.utente.Value(0).toLongLong();
            const bool suo = w.utente.Value(1).toString().trimmed() == QLatin1String("AZI") &&
                             w.utente.Value(2).toLongLong() == idAzienda;
            if (suo)
                w.scriviUtente.Run({idUtente});
            else
                Log(QStringLiteral(" - Utente web %1 già in uso da un altro utente: non modificato")
                        .arg(username),
                    0);
        }
    }
    Log(found ? QStringLiteral(" - Aggiornamento dati cliente effettuato con successo.")
              : QStringLiteral(" - Inserimento nuovo cliente effettuato con successo."),
        0);
}

// Stores the discount sets inside Run's transaction. Returns 0 on a read, number or database
// error, or when the user stops and declines to go on; Run then rolls back.
int CDorvoImportVarnelAzienda::GetScontiFromFile() {
    Log(QStringLiteral(" - Lettura file Sconti..."), 0);
    QStringList lines;
    if (!varnel::ReadSourceLines(*this, kVarnelScontiFile, QStringLiteral(" - Lettura file Sconti fallita."),
                                 lines))
        return 0;
    bool interrotto = false;
    try {
        // SCONTO_3 and SCONTO_4 are constants, so a set already in the table has them reset to
        // '0.0' at each import.
        CSqlStatement scrivi(
            GetDestDatabase(),
            QStringLiteral("UPDATE OR INSERT INTO SCONTO (ID, DESCRIZIONE, SCONTO_1, SCONTO_2, "
                           "SCONTO_3, SCONTO_4, PROVVIGIONE) VALUES (?, ?, ?, ?, '0.0', '0.0', ?) "
                           "MATCHING (ID)"));
        for (int i = 0; i < lines.size(); ++i) {
            if (IsStopped()) {
                // Only noted here; the question to the user comes after the loop, outside the try.
                interrotto = true;
                break;
            }
            const QString riga = lines.at(i).trimmed();
            if (riga.isEmpty())
                continue;
            const QString codice = varnel::TrimRight(varnel::Cut(riga, 0, 2));
            if (codice.isEmpty()) {
                Log(QStringLiteral("Linea %1 ignorata: %2").arg(i + 1).arg(riga), 0);
                continue;
            }
            // Fields lie at 2-6, 7-11 and 12-16 of the trimmed line. The number given for errors
            // is i + 1, which counts blank lines too and so matches the line in the file.
            auto numero = [&](int start, int length, const char* name) {
                return varnel::NumberText(varnel::Cut(riga, start, length), kVarnelScontiFile, i + 1,
                                          QString::fromLatin1(name), QStringLiteral("0"));
            };
            const QString sconto1 = numero(2, 5, "SCONTO_1");
            const QString sconto2 = numero(7, 5, "SCONTO_2");
            const QString provvigione = numero(12, 5, "PROVVIGIONE");
            scrivi.Run({codice, QStringLiteral("SCONTO ") + codice, sconto1, sconto2, provvigione});
        }
    } catch (const varnel::CFieldError& e) {
        Log(e.Text(), 0);
        Log(QStringLiteral(" - Lettura file Sconti fallita."), 0);
        return 0;
    } catch (const CDBException& e) {
        Log(e.m_strError, 0);
        Log(QStringLiteral(" - Lettura file Sconti fallita."), 0);
        return 0;
    }
    if (!interrotto) {
        Log(QStringLiteral(" - Lettura file Sconti terminata con successo."), 0);
        return 1;
    }
    // Going on keeps the sets already stored and leaves the remaining lines unread. With the flag
    // still set, the payment and customer loops would end at their first line.
    if (ContinueOnError(QStringLiteral("Continuare l'importazione clienti?"), 0)) {
        // The user chose to go on: the stop request is withdrawn.
        SetStopped(false);
        return 1;
    }
    Log(QStringLiteral(" - Lettura file Sconti interrotta dall'utente."), 0);
    return 0;
}

// Stores the payment formulas that importCustomer later looks up by number. Returns 0 on a read,
// format or database error.
int CDorvoImportVarnelAzienda::GetFormulaPagamentoFile() {
    Log(QStringLiteral(" - Lettura file formula pagamento..."), 0);
    QStringList lines;
    if (!varnel::ReadSourceLines(*this, kVarnelPagamFile,
                                 QStringLiteral(" - Lettura file formula pagamento fallita."), lines))
        return 0;
    bool interrotto = false;
    try {
        CSqlStatement scrivi(GetDestDatabase(),
                                  QStringLiteral("UPDATE OR INSERT INTO FORMULA_PAGAMENTO (ID, DESCRIZIONE) "
                                                 "VALUES (?, ?) MATCHING (ID)"));
        static const QRegularExpression digits(QStringLiteral("^\\d{1,2}$"));
        for (int i = 0; i < lines.size(); ++i) {
            if (IsStopped()) {
                interrotto = true;
                break;
            }
            const QString riga = lines.at(i).trimmed();
            if (riga.isEmpty())
                continue;
            const QString numero = varnel::TrimRight(varnel::Cut(riga, 0, 2));
            const QString descrizione = varnel::Cut(riga, 2, 30).trimmed();
            // A line without a number or description is logged and skipped, while a number that is
            // not one or two digits fails the file.
            if (numero.isEmpty() || descrizione.isEmpty()) {
                Log(QStringLiteral("Linea %1 ignorata: %2").arg(i + 1).arg(riga), 0);
                continue;
            }
            if (!digits.match(numero).hasMatch())
                throw varnel::CFieldError(kVarnelPagamFile, i + 1, QStringLiteral("numero"), numero);
            // Line "01Rimessa diretta" is stored with ID 1 and the description "Rimessa
            // diretta[01]": the key loses the leading zero, the text keeps the number as written.
            scrivi.Run({qlonglong(numero.toLong()), descrizione + u'[' + numero + u']'});
        }
    } catch (const varnel::CFieldError& e) {
        Log(e.Text(), 0);
        Log(QStringLiteral(" - Lettura file formula pagamento fallita."), 0);
        return 0;
    } catch (const CDBException& e) {
        Log(e.m_strError, 0);
        Log(QStringLiteral(" - Lettura file formula pagamento fallita."), 0);
        return 0;
    }
    Log(interrotto ? QStringLiteral(" - Lettura file formula pagamento interrotta.")
                   : QStringLiteral(" - Lettura file formula pagamento terminata con successo."),
        0);
    // Returns 1 after a stop as well. The flag is not withdrawn here, so Run's customer loop meets
    // it before its first customer and fails the run there.
    return 1;
}
