// The Ditron driver: the channel, the receipt primitives and the receipts of stored documents.
#include "devices/CStampanteFiscaleDitronZip.h"
#include "devices/CStampanteFiscaleFactory.h"
#include "data/core/CConfigReader.h"
#include "dblib/CDomainClass.h"
#include "dblib/CODBCRecordset.h"
#include "devices/CCassaFolder.h"
#include "devices/CDeviceLink.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "data/warehouse/CDomainEmissioneBuono.h"
#include "data/warehouse/CDomainPrelievoBanco.h"
#include "devices/CScontrinoDocumento.h"
#include <QDir>
#include <QLocale>
#include <QThread>
#include <atomic>

namespace {

const char* const kErrScontrino = "Errore durante la stampa dello scontrino";
const char* const kErrAnnullo = "Errore durante l'annullamento dello scontrino";
const char* const kAnnullato = "\nA causa dell'errore precedente, lo scontrino \u00e8 stato ANNULLATO!";

// The number at the start of a text; 0 when it does not start with a digit.
long leadingNumber(const QString& text) {
    // Parsing stops at the first character that is not a digit: "12 A" gives 12. A leading blank
    // gives 0, so callers trim first where blanks can occur. A number too large for long also
    // gives 0, as toLong does on overflow.
    int n = 0;
    while (n < text.size() && text[n].isDigit())
        ++n;
    return n ? text.left(n).toLong() : 0;
}

// A null column counts as 0, so a line without a discount value is simply sold without a discount.
Decimal ditronField(CODBCRecordset& set, const char* name) {
    CDBField& f = set.Field(name);
    return f.IsNull() ? Decimal(0) : Decimal(f.AsString().trimmed(), 127);
}

// Column TOTALE of the first row of `sql`; 0 without a row or a value.
Decimal totale(CDatabase* db, const char* sql, const QVariantList& params) {
    // The statement must name its result TOTALE, with an alias if it is computed. A SUM over no
    // rows is null and therefore becomes 0.
    CODBCRecordset set(db);
    set.setFilterParams(params);
    set.Open(sql, CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    const Decimal value = set.IsEOF() ? Decimal(0) : ditronField(set, "TOTALE");
    set.Close();
    return value;
}

IStampanteFiscale* makeDitronZip(CDatabase* database) { return new CStampanteFiscaleDitronZip(database); }
// The initialiser runs when the program loads and registers the driver under its class name. The
// comma expression gives the registration call a value, so that a constant can carry it.
const bool registeredDitronZip =
    (CStampanteFiscaleFactory::RegisterDriver(QStringLiteral("CStampanteFiscaleDitronZip"), &makeDitronZip), true);

} // namespace

// One fiscal line of a receipt document, read before the receipt begins.
struct CStampanteFiscaleDitronZip::CRiga {
    QString descrizione;
    Decimal quantita, prezzo, sconto;
    // The generic receipt sets neither of these and relies on the defaults of 1.
    long iva = 1, reparto = 1;
    // The EAN code printed below the line when m_nStampaCodice is on; empty means that no message
    // is sent.
    QString messaggio;
};

CStampanteFiscaleDitronZip::CStampanteFiscaleDitronZip(CDatabase* database) : IStampanteFiscale(database) {
    (void)registeredDitronZip;
    // The three features set to 0 are those whose methods below do nothing but answer false.
    // Giving one of them a body means changing this test too.
    for (int f = eFeatureProgrammazione; f <= eFeaturePrintEcrReport; ++f)
        m_features[std::size_t(f)] =
            (f == eFeatureSendMsgHallo || f == eFeatureSendMsgHead || f == eFeatureSendCommand) ? 0 : 1;
    m_nPort = 1;
    // At most three decimals are used for quantities, whatever the configuration says: a setting
    // of 5 gives 3.
    m_nQuantitaPrecisione =
        std::min(CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/quantita")), 3);
    m_nStampaCodice = CConfigReader::GetParamAsInt(database, QStringLiteral("default/banco/stampacodice"));
    m_strDescrizioneGenerico =
        CConfigReader::GetParam(database, QStringLiteral("default/banco/scontrinogenerico/descrizionevoce"));
    if (m_strDescrizioneGenerico.isEmpty())
        m_strDescrizioneGenerico = QStringLiteral("REP. 01");
}

CStampanteFiscaleDitronZip::~CStampanteFiscaleDitronZip() {
    delete m_pLink;
}

// ---- channel --------------------------------------------------------------------------

long CStampanteFiscaleDitronZip::Send(const QString& command, QString& reply, int timeoutMs) {
    // Gives 0 when the register accepted the command, its own code when it refused, 99 when the
    // code cannot be read and -1 when no usable reply came. The reply then holds the register's
    // text or the link's description of the failure. m_bLastSilent and m_bLinkLost describe the
    // latest Send only, so they must be read before the next one.
    m_bLastSilent = false;
    reply.clear();
    if (!m_pLink || !m_pLink->IsOpen()) {
        reply = CDeviceLink::OutcomeText(CDeviceLink::eNotOpen);
        m_bLinkLost = true;
        return -1;
    }
    m_bLinkLost = false;
    const CDeviceLink::CReply r = m_pLink->Exchange(command, timeoutMs);
    if (r.outcome == CDeviceLink::eOk || r.outcome == CDeviceLink::eDeviceError) {
        // "<code>|<text>"; the link splits off the first character as the status.
        const QString all = (r.status ? QString(QLatin1Char(r.status)) : QString()) + r.text;
        // With status '0' and text "|OK" the whole is "0|OK", which gives code 0 and reply "OK".
        // Without a bar the first character alone is the code: "5ERR" gives 5 and "ERR". A code
        // that is not a number becomes 99, so it cannot pass for success.
        const int bar = int(all.indexOf(QLatin1Char('|')));
        bool ok = false;
        const long code = (bar < 0 ? all.left(1) : all.left(bar)).toLong(&ok);
        reply = bar < 0 ? all.mid(1) : all.mid(bar + 1);
        return ok ? code : 99;
    }
    reply = CDeviceLink::OutcomeText(r.outcome);
    // NAK to every sending: the register never took the command.
    m_bLastSilent = r.outcome != CDeviceLink::eRefused && r.outcome != CDeviceLink::eBadPayload;
    // These outcomes mean that the line itself is gone. VerificaChiusura looks at the flag to
    // decide whether it must reopen the link before asking again.
    m_bLinkLost = r.outcome == CDeviceLink::eHangup || r.outcome == CDeviceLink::eNotOpen;
    return -1;
}

// Any code other than 0 counts as a failure and is reported here, so callers that chain these
// calls with && need no reporting of their own.
bool CStampanteFiscaleDitronZip::SendChecked(const QString& command, const QString& message) {
    QString reply;
    if (Send(command, reply) == 0)
        return true;
    RiportaErrore(message, command, reply);
    return false;
}

// The answer is -1 when the query fails and also when the reply does not begin with a digit. Since
// 0 is a valid count, callers must test for below 0. Nothing is reported here: the reply is handed
// out even on failure so that the caller can report it.
long CStampanteFiscaleDitronZip::ReadCounter(QString* replyOut) {
    QString reply;
    const QString command = QStringLiteral("INFO CODICE=10");
    if (Send(command, reply) != 0) {
        if (replyOut)
            *replyOut = reply;
        return -1;
    }
    if (replyOut)
        *replyOut = reply;
    if (reply.isEmpty() || !reply[0].isDigit())
        return -1;
    return leadingNumber(reply);
}

void CStampanteFiscaleDitronZip::RiportaErrore(const QString& message, const QString& command,
                                               const QString& reply) {
    // The error file gets the message alone. The command and the reply, which help to trace the
    // fault, go to the logs.
    Log(message);
    Log(QStringLiteral("Comando inviato: ") + command);
    Log(QStringLiteral("Risposta ricevuta: ") + reply);
    WriteErrorMessageToFile(message);
    WriteLogMessageToFile(QStringLiteral("Comando inviato: \n") + command +
                              QStringLiteral("\nRisposta ricevuta: \n") + reply + QStringLiteral("\n"),
                          false);
}

// The text ends up between apostrophes in a command whose fields are separated by commas. A comma
// therefore becomes a point, and an apostrophe, being below 0x2C, becomes a blank and cannot end
// the field early: "PANE D'ORO, 1KG" goes as "PANE D ORO. 1KG". The length does not change, so
// cutting before or after gives the same text.
void CStampanteFiscaleDitronZip::VerificaDescrizione(QString& text) {
    // On characters: an accented letter or the euro sign is one blank.
    for (QChar& c : text) {
        if (c == QLatin1Char(','))
            c = QLatin1Char('.');
        else if (c.unicode() < 0x2C || c.unicode() > 0x7F)
            c = QLatin1Char(' ');
    }
}

void CStampanteFiscaleDitronZip::LogAppend(const QString& text) {
    Log(text.trimmed());
    WriteLogMessageToFile(text, true);
}

void CStampanteFiscaleDitronZip::ErroreDatabase(const QString& text) {
    AfxMessageBox(text, MB_ICONWARNING);
    WriteLogMessageToFile(QStringLiteral("\nERRORE Database: ") + text, true);
}

// ---- connection -----------------------------------------------------------------------

bool CStampanteFiscaleDitronZip::Create(QObject*) {
    // A second call keeps the existing link. Only the link object is made here, with its log in
    // the workstation's folder; the line itself is opened by Open.
    if (!m_pLink) {
        const QString folder = Folder();
        if (folder.isEmpty()) {
            WriteErrorMessageToFile(
                QStringLiteral("Impossibile creare un'interfaccia con il misuratore fiscale"));
            return false;
        }
        m_pLink = new CDeviceLink(QDir(folder).filePath(QStringLiteral("DITRON.LOG")));
    }
    m_bCreate = true;
    return true;
}

bool CStampanteFiscaleDitronZip::Destroy() {
    if (!m_pLink)
        return false;
    // The pointer is cleared after the deletion because Send, ApriLink and Close test it, and
    // because Create makes a new link only when it is null.
    delete m_pLink;
    m_pLink = nullptr;
    m_bCreate = false;
    m_bOpen = false;
    return true;
}

// Opens the line without reporting a failure, as its two callers treat one differently: Open
// writes the error file, while VerificaChiusura logs it and tries again.
bool CStampanteFiscaleDitronZip::ApriLink(QString* error) {
    // The register's default line is the first serial port.
    return m_pLink && m_pLink->Open(CDeviceLink::Target(m_nPort > 0 ? m_nPort : 1, m_strParametri), error);
}

bool CStampanteFiscaleDitronZip::Open() {
    QString error;
    if (!ApriLink(&error)) {
        WriteErrorMessageToFile(QStringLiteral("Errore durante l'apertura del dispositivo."));
        WriteLogMessageToFile(QStringLiteral("Open: impossibile aprire il dispositivo\n") + error, false);
        return false;
    }
    m_bOpen = true;
    QString message;
    // A clock that differs only brings up a warning; the device stays open and the answer is still
    // true.
    if (!CheckDatetimeMF(message))
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nLe date del PC e del Misurafore Fiscale\nsono "
                                     "differenti (almeno 10 min).\n\n") +
                          message,
                      MB_OK);
    return true;
}

bool CStampanteFiscaleDitronZip::CheckDatetimeMF(QString& message) {
    if (!IsValid())
        return false;
    QString reply;
    const QString command = QStringLiteral("INFO CODICE=7");
    const long code = Send(command, reply);
    // The PC's time is taken as soon as the reply is in, so that the work on the reply does not
    // add to the difference.
    const QDateTime pc = CClock::Now();
    if (code != 0) {
        // A refused query is reported in the files; there is nothing to compare, so no warning.
        RiportaErrore(QStringLiteral("Errore durante la programmazione del misuratore fiscale"), command,
                      reply);
        return true;
    }
    reply.remove(QLatin1Char('\''));
    const QDateTime mf = QDateTime::fromString(reply.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // The message is filled before the comparison, for the caller to show. If the register's date
    // cannot be parsed, its raw reply stands in its place and the answer is false.
    message = QStringLiteral("Data PC: %1\nData MF: %2\n")
                  .arg(pc.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                       mf.isValid() ? mf.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : reply);
    if (!mf.isValid())
        return false;
    // The difference counts in both directions and the limit itself still passes: with the
    // register at 10:00:00, a PC time of exactly 10:10:00 is accepted and anything later is not.
    const qint64 diff = mf.msecsTo(pc);
    return diff >= -600000 && diff <= 600000;
}

bool CStampanteFiscaleDitronZip::Close() {
    // The link object is kept, so Open can use it again. Closing without a link also answers true.
    if (m_pLink)
        m_pLink->Close();
    m_bOpen = false;
    return true;
}

// ---- receipt primitives ---------------------------------------------------------------

bool CStampanteFiscaleDitronZip::FiscalOpen() {
    if (!IsValid())
        return false;
    // The chain stops at the first refusal, so CHIAVE REG is sent only after CLEAR was accepted.
    return SendChecked(QStringLiteral("CLEAR"), kErrScontrino) &&
           SendChecked(QStringLiteral("CHIAVE REG"), kErrScontrino);
}

// Sends one line as up to three commands: the sale, its message and its discount. The VAT argument
// is not used, because the department decides the rate. A false answer can come after the sale
// itself was accepted, so the caller has to void the receipt.
bool CStampanteFiscaleDitronZip::FiscalSale(const QString& descrizione, Decimal quantita, Decimal prezzo,
                                            Decimal sconto, long, long idReparto, const QString& messaggio) {
    if (!IsValid())
        return false;
    // Rounding comes first, so that the amounts compared below are worked out from the same
    // figures the register receives.
    prezzo = Round(prezzo, m_nPrezzoDecimali);
    quantita = Round(quantita, m_nQuantitaPrecisione);
    sconto = Round(sconto, 2);
    QString des = descrizione.left(20);
    VerificaDescrizione(des);
    // A negative price is sent as a discount with its sign turned: -2.50 becomes a discount of
    // 2.50. Department, quantity and message play no part in that command.
    if (prezzo < Decimal(0)) {
        if (!SendChecked(
                QStringLiteral("SCONTO VALORE=%1,SUBT=SI,DESCR='%2'").arg(Num(prezzo.Negative()), des),
                kErrScontrino))
            return false;
        return sconto <= Decimal(0) || SendChecked(QStringLiteral("PERCA ALI=") + Num(sconto), kErrScontrino);
    }
    // The register rounds the percentage's amount, the sale the discounted line (7 x 1.15 less
    // 10 %: 8.05 - 0.81 on the register, 7.25 in the sale; a return of 1 x 1.15 less 10 %: -1.15 +
    // 0.12 on the register, -1.04 in the sale). Where the two differ a sale's discount goes by its
    // amount, and a return goes at the amount the sale gives back, so that the receipt charges
    // what the sale does.
    const bool reso = quantita < Decimal(0);
    // For 2 x 5.00 less 10 % both ways agree (10.00 - 1.00 and 9.00), so the percentage itself is
    // sent. For 7 x 1.15 less 10 % they give 7.24 and 7.25, and perImporto becomes true.
    const Decimal lordo = Round(quantita * prezzo, 2);
    const Decimal netto = Round(quantita * prezzo * (Decimal(1) - sconto / Decimal(100)), 2);
    const bool perImporto = sconto > Decimal(0) && lordo - Round(lordo * sconto / Decimal(100), 2) != netto;
    QString command = QStringLiteral("VEND REP=%1").arg(idReparto);
    if (reso) {
        command += QStringLiteral(",RESO");
        // RESO already says that the goods come back, so the quantity goes as a positive number.
        // It is above 0 from here on, which also makes the division below valid.
        quantita = quantita.Negative();
        if (perImporto) {
            // At its quantity when a price in cents makes the amount, else as one piece.
            const Decimal importo = netto.Negative();
            // A return of 3 x 1.15 less 10 % gives back 3.11. A third of that rounds to 1.04, but
            // 3 x 1.04 is 3.12, so the line goes as one piece at 3.11.
            const Decimal unitario = Round(importo / quantita, 2);
            if (Round(unitario * quantita, 2) == importo) {
                prezzo = unitario;
            } else {
                prezzo = importo;
                quantita = Decimal(1);
            }
        }
    }
    // A quantity of 1 is left out of the command.
    if (quantita != Decimal(1))
        command += QStringLiteral(",QTY=") + Num(quantita);
    command += QStringLiteral(",PREZZO=") + Num(prezzo) + QStringLiteral(",DES='") + des + QLatin1Char('\'');
    if (!SendChecked(command, kErrScontrino))
        return false;
    if (!messaggio.isEmpty()) {
        // The message line is a text field like any other.
        QString riga = messaggio.left(30);
        VerificaDescrizione(riga);
        if (!SendChecked(QStringLiteral("PRMSG RIGA='%1'").arg(riga), kErrScontrino))
            return false;
    }
    // A return sent by its amount already carries the net price; a further discount would be taken
    // twice.
    if (sconto <= Decimal(0) || (perImporto && reso))
        return true;
    // For 7 x 1.15 less 10 % this sends 8.05 - 7.25 = 0.80, where the register's own percentage
    // would take off 0.81.
    if (perImporto)
        return SendChecked(QStringLiteral("SCONTO VALORE=%1,SUBT=SI,DESCR='%2'").arg(Num(lordo - netto), des),
                           kErrScontrino);
    return SendChecked(QStringLiteral("PERCA ALI=") + Num(sconto), kErrScontrino);
}

bool CStampanteFiscaleDitronZip::FiscalClose(long idDocumento, Decimal scontoSubtotale) {
    if (!IsValid())
        return false;
    long numero = 0;
    // The -1 says that no counter was read before the receipt. A tender that fails then cannot be
    // checked against the counter and counts as not closed.
    return ChiudiScontrino(idDocumento, scontoSubtotale, -1, numero) == eStampato;
}

CStampanteFiscaleDitronZip::EChiusura CStampanteFiscaleDitronZip::ChiudiScontrino(long idDocumento,
                                                                                  Decimal sconto,
                                                                                  long contatorePrima,
                                                                                  long& numero) {
    // Closes the receipt in a fixed order: subtotal with or without discount, attachment on,
    // tenders, counter, then the note on the document. A contatorePrima below 0 means that there
    // is nothing to compare the counter with. The result separates a receipt known to be printed
    // from one known not to be and from one whose fate is unknown, because the caller voids in the
    // second case but not in the third. numero receives the counter when it can be read.
    sconto = Round(sconto, 2);
    if (!(sconto > Decimal(0)
              ? SendChecked(QStringLiteral("SCONTO VALORE=%1,SUBTOT").arg(Num(sconto)), kErrScontrino)
              : SendChecked(QStringLiteral("SUBT"), kErrScontrino)))
        return eNonChiuso;
    // The attachment is switched on before the tenders, for the lines that PrintScontrino sends
    // once the receipt has closed.
    if (!SendChecked(QStringLiteral("ALLEG ON"), kErrScontrino))
        return eNonChiuso;
    // The tenders, read before the first is sent.
    QStringList tenders;
    try {
        const bool conImporto = CheckDocumentoEmpty(idDocumento, false);
        CODBCRecordset set(m_pDatabase);
        set.setFilterParams({QVariant::fromValue(qlonglong(idDocumento))});
        set.Open("SELECT CODICE_CASSA, VALORE FROM PAGAMENTO_BANCO_COMPLETO WHERE ID_DOCUMENTO = ? "
                 "ORDER BY ID_TIPO_PAGAMENTO DESC",
                 CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        for (; !set.IsEOF(); set.MoveNext()) {
            const Decimal valore = ditronField(set, "VALORE");
            // Negative payments are not sent as tenders. A null value counts as 0 and remains a
            // tender without an amount.
            if (valore < Decimal(0))
                continue;
            CDBField& codice = set.Field("CODICE_CASSA");
            // A payment type without a register code goes as tender 1, the one also used for cash
            // below.
            QString command = QStringLiteral("CHIUS TEND=%1").arg(codice.IsNull() ? 1L : codice.AsLong());
            // Without IMPORTO the tender goes by its code alone. This happens when the check above
            // gave false or when the amount is 0.
            if (conImporto && valore > Decimal(0))
                command += QStringLiteral(",IMPORTO=") + Num(Round(valore, 2));
            tenders << command;
        }
        set.Close();
    } catch (const CDBException& e) {
        ErroreDatabase(e.m_strError);
        return eNonChiuso;
    }
    if (tenders.isEmpty()) {
        // Never left open on the register: the whole amount in cash.
        tenders << QStringLiteral("CHIUS TEND=1");
        LogAppend(QStringLiteral("Documento %1 senza pagamenti: scontrino chiuso in contanti (CHIUS TEND=1)")
                      .arg(idDocumento));
    }
    bool verificato = false; // the counter already said the receipt is printed
    for (const QString& tender : tenders) {
        QString reply;
        if (Send(tender, reply) == 0)
            continue;
        // Read at once because it belongs to the tender just sent; the counter query would
        // overwrite it.
        const bool silent = LastSilent();
        RiportaErrore(kErrScontrino, tender, reply);
        if (contatorePrima < 0)
            return eNonChiuso;
        // The register may have closed the receipt without saying so: its counter tells.
        const long now = silent ? -1 : ReadCounter();
        // A register that answered with a refusal is asked for its counter directly. One that
        // stayed silent, or whose counter cannot be read, goes through the slower checks of
        // VerificaChiusura. With 41 before the receipt, 42 now means printed and 41 means not
        // printed.
        EChiusura esito = eEsitoIgnoto;
        if (now >= 0) {
            numero = now;
            esito = now > contatorePrima ? eStampato : eNonStampato;
        } else {
            esito = VerificaChiusura(contatorePrima, numero);
        }
        if (esito != eStampato)
            return esito;
        // The receipt is closed already, so the remaining tenders are not sent and the counter is
        // not read again.
        verificato = true;
        break;
    }
    if (!verificato) {
        // The tenders were taken: the counter says whether they covered the receipt.
        QString reply10;
        numero = ReadCounter(&reply10);
        // With no earlier count, a readable counter is enough for the receipt to be taken as
        // printed, and an unreadable one means not closed. With an earlier count, an unreadable
        // counter is asked for again by VerificaChiusura.
        if (numero < 0) {
            if (contatorePrima < 0) {
                RiportaErrore(kErrScontrino, QStringLiteral("INFO CODICE=10"), reply10);
                return eNonChiuso;
            }
            const EChiusura esito = VerificaChiusura(contatorePrima, numero);
            if (esito != eStampato)
                return esito;
        } else if (contatorePrima >= 0 && numero <= contatorePrima) {
            // The register took the tenders but its counter did not move, so the receipt is still
            // open and the caller voids it.
            WriteErrorMessageToFile(
                QStringLiteral("I pagamenti non coprono il totale: lo scontrino non \u00e8 stato chiuso"));
            return eNonStampato;
        }
    }
    // Printed. What follows is reported, never undone.
    QString reply8;
    const QString info8 = QStringLiteral("INFO CODICE=8");
    if (Send(info8, reply8) != 0) {
        RiportaErrore(kErrScontrino, info8, reply8);
        reply8.clear();
    }
    // The text wanted stands between the first and the last apostrophe: "'ABC'" gives ABC. With
    // one apostrophe or none, as after a failed query, it is empty.
    const int first = int(reply8.indexOf(QLatin1Char('\'')));
    const int last = int(reply8.lastIndexOf(QLatin1Char('\'')));
    const QString matricola =
        first >= 0 && last > first ? reply8.mid(first + 1, last - first - 1) : QString();
    // A failure to write the note must not change the result: any other answer could make the
    // caller void a receipt that is already printed.
    try {
        AnnotaScontrino(m_pDatabase, idDocumento, numero, matricola);
    } catch (const CDBException& e) {
        ErroreDatabase(e.m_strError);
        Log(QStringLiteral("Scontrino %1 stampato; nota del documento %2 non aggiornata")
                .arg(numero)
                .arg(idDocumento));
    }
    return eStampato;
}

namespace {
// One value for the whole process, shared by the driver's instances; being atomic, it can be
// changed while another thread is verifying.
std::atomic<int> g_verifyPauseMs{CStampanteFiscaleDitronZip::DefaultVerifyPauseMs};
} // namespace

int CStampanteFiscaleDitronZip::VerifyPauseMs() {
    return g_verifyPauseMs.load();
}

void CStampanteFiscaleDitronZip::SetVerifyPauseMs(int ms) {
    // A negative value brings back the default, and 0 switches the waiting off.
    g_verifyPauseMs.store(ms >= 0 ? ms : DefaultVerifyPauseMs);
}

CStampanteFiscaleDitronZip::EChiusura CStampanteFiscaleDitronZip::VerificaChiusura(long contatorePrima,
                                                                                   long& numero) {
    // Asks a register whose answer was lost for its counter, several times within one time budget,
    // and reopens the line if needed. It is meant for the moment after a tender, when
    // contatorePrima is known.
    const qint64 start = CClock::TickCount();
    const int pause = VerifyPauseMs();
    // The waits grow to give a restarting register time: with a pause of 1000 ms the tries come
    // after 0, 1000 and 3000 ms. Should VerifyTries be raised, the entries not listed here would
    // be 0.
    const int pauses[VerifyTries] = {0, pause, 3 * pause};
    for (int i = 0; i < VerifyTries; ++i) {
        if (pauses[i] > 0)
            QThread::msleep(pauses[i]);
        // What is left is worked out after the pause and also limits the wait for the reply, so a
        // late try does not get a full timeout of its own.
        const qint64 left = VerifyBudgetMs - (CClock::TickCount() - start);
        if (left <= 0)
            break;
        // A register that dropped the line (a network register that restarted) is called again.
        if (m_bLinkLost || !m_pLink || !m_pLink->IsOpen()) {
            QString error;
            if (!ApriLink(&error)) {
                Log(QStringLiteral("Verifica dello scontrino: riconnessione non riuscita: ") + error);
                // A failed reconnection uses up one try; the next one comes after its own pause.
                continue;
            }
        }
        QString reply;
        // A reply that does not begin with a digit is treated like no reply, and the loop goes on
        // to the next try.
        if (Send(QStringLiteral("INFO CODICE=10"), reply,
                 int(std::min<qint64>(left, CDeviceLink::ReplyTimeoutMs()))) == 0 &&
            !reply.isEmpty() && reply[0].isDigit()) {
            numero = leadingNumber(reply);
            Log(QStringLiteral("Contatore scontrini: prima %1, ora %2").arg(contatorePrima).arg(numero));
            return numero > contatorePrima ? eStampato : eNonStampato;
        }
    }
    // Neither printed nor unprinted could be shown. The caller must not void or repeat the receipt
    // on this answer.
    return eEsitoIgnoto;
}

long CStampanteFiscaleDitronZip::LeggiContatoreScontrini() {
    if (!IsValid())
        return -1;
    QString reply;
    const long contatore = ReadCounter(&reply);
    // ReadCounter leaves the reporting to its callers; here the reply it handed out goes into the
    // files.
    if (contatore < 0)
        RiportaErrore(QStringLiteral("Errore durante la lettura del contatore degli scontrini"),
                      QStringLiteral("INFO CODICE=10"), reply);
    return contatore;
}

bool CStampanteFiscaleDitronZip::FiscalCancel() {
    if (!IsValid())
        return false;
    QString reply;
    // The answer to this CLEAR is ignored on purpose of going on: the void has to be tried even
    // when the register refuses it.
    Send(QStringLiteral("CLEAR"), reply);
    return SendChecked(QStringLiteral("INP TERM=TSTVOID"), kErrAnnullo) &&
           SendChecked(QStringLiteral("CHIUS"), kErrAnnullo);
}

bool CStampanteFiscaleDitronZip::Annulla() {
    // The text saying that the receipt was voided is written only after the register accepted the
    // whole sequence. Its leading line break sets it apart from the error logged before it and is
    // trimmed for the running log.
    if (FiscalCancel()) {
        WriteLogMessageToFile(QString::fromUtf8(kAnnullato), true);
        Log(QString::fromUtf8(kAnnullato).trimmed());
        return true;
    }
    Log(QStringLiteral("Annullamento dello scontrino non riuscito"));
    return false;
}

bool CStampanteFiscaleDitronZip::NoFiscalOpen() {
    if (!IsValid())
        return false;
    // The first two commands are those of FiscalOpen; the third opens a non-fiscal document in
    // place of a receipt.
    return SendChecked(QStringLiteral("CLEAR"), kErrScontrino) &&
           SendChecked(QStringLiteral("CHIAVE REG"), kErrScontrino) &&
           SendChecked(QStringLiteral("NOFIS APRI"), kErrScontrino);
}

bool CStampanteFiscaleDitronZip::NoFiscalRow(const QString& row) {
    if (!IsValid())
        return false;
    QString text = row;
    // Because of this step a comma anywhere in the row, also in an amount, is printed as a point.
    VerificaDescrizione(text);
    return SendChecked(QStringLiteral("NOFIS RIGA='%1'").arg(text), kErrScontrino);
}

bool CStampanteFiscaleDitronZip::NoFiscalClose() {
    if (!IsValid())
        return false;
    return SendChecked(QStringLiteral("NOFIS CHIUDI"), kErrScontrino);
}

bool CStampanteFiscaleDitronZip::DisplayMessage(const QString& riga1, const QString& riga2, bool beep) {
    if (m_nPort < 1)
        return false;
    QString a = riga1, b = riga2;
    VerificaDescrizione(a);
    VerificaDescrizione(b);
    if (!IsValid())
        return false;
    // The two rows are cut to 16 characters each, after the clean-up, which does not change their
    // length.
    return SendChecked(QStringLiteral("VIS CLI1='%1',CLI2='%2'%3")
                           .arg(a.left(16), b.left(16), beep ? QStringLiteral(",BEEP") : QString()),
                       QStringLiteral("Errore durante la visualizzazione del messaggio."));
}

bool CStampanteFiscaleDitronZip::PrelievoCassa(const CDomainPrelievoBanco& prelievo) {
    if (m_nPort < 1 || !IsValid())
        return false;
    if (!FiscalOpen())
        return false;
    const QString message = QStringLiteral("Errore durante l'operazione di prelievo.");
    // The amount is keyed in cents without a separator: 12.50 goes as 1250.
    const QString cents = Num(Round(prelievo.Get_VALORE() * Decimal(100), 0));
    // The commands follow one another like keys pressed on the register, so their order matters.
    // The first refusal ends the sequence with false, and the commands already accepted are not
    // taken back.
    for (const QString& command :
         {QStringLiteral("INP TERM=TSMOV"), QStringLiteral("INP NUM=4,TERM=TSSCEL"),
          QStringLiteral("INP TERM=TSCONF"), QStringLiteral("INP NUM=%1,TERM=TSCA").arg(cents),
          QStringLiteral("INP TERM=TSSTDS"), QStringLiteral("INP TERM=TSCA")})
        if (!SendChecked(command, message))
            return false;
    return true;
}

// This and the next two operations are the ones the constructor marks as unavailable in
// m_features.
bool CStampanteFiscaleDitronZip::SendCommand(const QString&) {
    return false;
}
bool CStampanteFiscaleDitronZip::SendMsgHallo(const QStringList&) {
    return false;
}
bool CStampanteFiscaleDitronZip::SendMsgHead(const QStringList&) {
    return false;
}

// ---- receipts of stored documents -----------------------------------------------------

bool CStampanteFiscaleDitronZip::StampaScontrino(long idDocumento, Decimal totale) {
    // A receipt that failed is voided, or its counter says it did not close: not printed,
    // unless PrintScontrino says otherwise.
    SetEsitoScontrino(eEsitoNonStampato);
    // When this check holds, there is nothing to print: the call succeeds while the outcome stays
    // at not printed.
    if (CheckDocumentoEmpty(idDocumento, true))
        return true;
    // Everything is read before the receipt begins: a database error cancels nothing.
    QList<CRiga> righe;
    Decimal totaleRighe(0);
    QString senzaReparto;
    try {
        CODBCRecordset set(m_pDatabase);
        set.setFilterParams({QVariant::fromValue(qlonglong(idDocumento))});
        set.Open(
            "SELECT ID_ARTICOLO, DESCRIZIONE, QUANTITA, PREZZO_IVATO, SCONTO_1, ALIQUOTA_IVA, ID_REPARTO, "
            "CODICE_CASSA_IVA_REPARTO, CODICE_CASSA_IVA_ARTICOLO, CODICE_EAN FROM VOCI_DOCUMENTO_SCONTRINO "
            "WHERE ID_DOCUMENTO = ? "
            "ORDER BY ID DESC",
            CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        for (; !set.IsEOF(); set.MoveNext()) {
            CRiga r;
            r.descrizione = set.Field("DESCRIZIONE").AsString();
            r.quantita = ditronField(set, "QUANTITA");
            r.prezzo = ditronField(set, "PREZZO_IVATO");
            r.sconto = ditronField(set, "SCONTO_1");
            // The department of the line's VAT rate: the register books the line at that rate. A
            // sale line without one is not sent to department 1 at whatever rate that has: the
            // receipt is refused before it begins, naming the article.
            CDBField& rep = set.Field("ID_REPARTO");
            // "01" gives 1; a null code or one that does not begin with a digit gives 0 and falls
            // into the test below. Lines with a negative price are let through because FiscalSale
            // sends them as discounts, without a department.
            r.reparto = rep.IsNull() ? 0 : leadingNumber(rep.AsString().trimmed());
            if (r.reparto < 1 && r.prezzo >= Decimal(0)) {
                CDBField& aliquota = set.Field("ALIQUOTA_IVA");
                senzaReparto =
                    CScontrinoDocumento::SenzaReparto(r.descrizione, set.Field("ID_ARTICOLO").AsString(),
                                                      aliquota.IsNull() ? QString() : aliquota.AsString());
                // One line is enough to refuse the receipt. The loop ends here so that the
                // recordset is still closed, and the message is reported after the try block.
                break;
            }
            CDBField& ivaR = set.Field("CODICE_CASSA_IVA_REPARTO");
            CDBField& ivaA = set.Field("CODICE_CASSA_IVA_ARTICOLO");
            // The department's VAT code goes before the article's, and 1 stands in when both are
            // null. Codes outside 0 to 4 also become 1.
            r.iva = !ivaR.IsNull() ? ivaR.AsLong() : !ivaA.IsNull() ? ivaA.AsLong() : 1;
            if (r.iva < 0 || r.iva > 4)
                r.iva = 1;
            if (m_nStampaCodice)
                r.messaggio = set.Field("CODICE_EAN").AsString().trimmed();
            // Each line is rounded before it is added, as on the receipt: two lines of 1.004 make
            // 2.00 and not 2.01.
            totaleRighe += Round(r.quantita * r.prezzo * (Decimal(1) - r.sconto / Decimal(100)), 2);
            righe << r;
        }
        set.Close();
    } catch (const CDBException& e) {
        ErroreDatabase(e.m_strError);
        return false;
    }
    if (!senzaReparto.isEmpty()) {
        WriteErrorMessageToFile(senzaReparto);
        LogAppend(senzaReparto);
        return false;
    }
    // What the lines exceed the total by becomes a discount on the subtotal: lines of 20.35
    // against a total of 20.00 give 0.35. A total above the lines gives 0, not a surcharge.
    Decimal sconto = Round(Round(totaleRighe, 2) - totale, 2);
    if (sconto < Decimal(0))
        sconto = Decimal(0);
    return PrintScontrino(idDocumento, righe, sconto);
}

bool CStampanteFiscaleDitronZip::StampaScontrinoGenerico(long idDocumento, Decimal dovuto, Decimal lordo) {
    SetEsitoScontrino(eEsitoNonStampato);
    if (CheckDocumentoEmpty(idDocumento, true))
        return true;
    // The whole document goes as one line at the gross amount, in department 1 by the defaults of
    // CRiga. The difference to the amount due becomes the discount: 50.00 gross and 45.00 due give
    // 5.00.
    CRiga r;
    r.descrizione = m_strDescrizioneGenerico;
    r.quantita = Decimal(1);
    r.prezzo = lordo;
    r.sconto = Decimal(0);
    Decimal sconto = Round(Round(lordo, 2) - dovuto, 2);
    if (sconto < Decimal(0))
        sconto = Decimal(0);
    return PrintScontrino(idDocumento, {r}, sconto);
}

bool CStampanteFiscaleDitronZip::PrintScontrino(long idDocumento, const QList<CRiga>& righe,
                                                const Decimal& sconto) {
    // Runs a whole receipt: document data, counter, opening, lines, closing and attachment. The
    // database comes first so that an error there leaves the register untouched. Both callers set
    // the outcome to not printed beforehand, and it is changed here when the outcome cannot be
    // told.
    QString serie, data;
    long numeroDoc = 0;
    try {
        CODBCRecordset set(m_pDatabase);
        set.setFilterParams({QVariant::fromValue(qlonglong(idDocumento))});
        set.Open("SELECT NUMERO, SERIE, DATA_DOCUMENTO FROM DOCUMENTO WHERE ID = ?", CRecordset::forwardOnly,
                 CRecordset::readOnly | CRecordset::executeDirect);
        if (set.IsEOF())
            return false;
        serie = set.Field("SERIE").AsString();
        numeroDoc = set.Field("NUMERO").IsNull() ? 0 : set.Field("NUMERO").AsLong();
        CDBField& d = set.Field("DATA_DOCUMENTO");
        if (!d.IsNull()) {
            // Day and month are padded with zeros to two digits: 5 March 2024 reads 05/03/2024. A
            // null date leaves the text empty.
            const COleDateTime dt = d.AsDate();
            data = QStringLiteral("%1/%2/%3")
                       .arg(dt.GetDay(), 2, 10, QLatin1Char('0'))
                       .arg(dt.GetMonth(), 2, 10, QLatin1Char('0'))
                       .arg(dt.GetYear(), 4, 10, QLatin1Char('0'));
        }
        set.Close();
    } catch (const CDBException& e) {
        ErroreDatabase(e.m_strError);
        return false;
    }
    if (!IsValid())
        return false;
    // The counter before the receipt: what tells a printed receipt from one that is not.
    QString reply;
    const long contatorePrima = ReadCounter(&reply);
    // Without this reading a lost answer at the end could not be resolved, so no receipt is begun.
    if (contatorePrima < 0) {
        RiportaErrore(kErrScontrino, QStringLiteral("INFO CODICE=10"), reply);
        return false;
    }
    SetContatorePrimaScontrino(contatorePrima);
    if (!FiscalOpen())
        return false;
    for (const CRiga& r : righe)
        if (!FiscalSale(r.descrizione, r.quantita, r.prezzo, r.sconto, r.iva, r.reparto, r.messaggio)) {
            // The receipt is open on the register by now and may hold earlier lines, so it is
            // voided before leaving.
            Annulla();
            return false;
        }
    long numero = 0;
    switch (ChiudiScontrino(idDocumento, sconto, contatorePrima, numero)) {
    case eNonChiuso:
    case eNonStampato:
        // In both cases the receipt did not close, so it is voided and the outcome set by the
        // caller stands.
        Annulla();
        return false;
    case eEsitoIgnoto: {
        // No void here: the receipt may be on paper already. The user is told to look at the
        // register before printing it again.
        SetEsitoScontrino(IStampanteFiscale::eEsitoIgnoto);
        const QString text = QStringLiteral("Esito dello scontrino non verificabile: controllare il "
                                            "misuratore prima di ristamparlo (documento %1)")
                                 .arg(idDocumento);
        WriteErrorMessageToFile(text);
        LogAppend(text);
        return false;
    }
    case eStampato:
        break;
    }
    // The attachment: reported when refused, the receipt stays printed.
    QString postazione = m_strPostazione.left(30);
    VerificaDescrizione(postazione);
    // The clean-up also turns a percent sign into a blank, so the series cannot bring in a
    // placeholder that the later arg calls would fill.
    VerificaDescrizione(serie);
    const QString doc = QStringLiteral("Doc. #%1%2 - %3").arg(serie).arg(numeroDoc).arg(data);
    bool allegato = SendChecked(QStringLiteral("ALLEG RIGA='%1'").arg(postazione), kErrScontrino) &&
                    SendChecked(QStringLiteral("ALLEG RIGA='%1'").arg(doc), kErrScontrino);
    if (allegato) {
        // The answer to this blank line is not looked at; the two lines before it and ALLEG FINE
        // after it decide whether the attachment counts as printed.
        Send(QStringLiteral("ALLEG RIGA=' '"), reply);
        allegato = SendChecked(QStringLiteral("ALLEG FINE"), kErrScontrino);
    }
    if (!allegato)
        LogAppend(QStringLiteral("Scontrino %1 stampato: righe di allegato non stampate").arg(numero));
    return true;
}

bool CStampanteFiscaleDitronZip::PrintDocumentoNonFiscale(long idDocumento, Decimal pagato) {
    if (CheckDocumentoEmpty(idDocumento, false))
        return true;
    Decimal totaleDoc(0), totaleFiscale(0);
    QList<QPair<QString, Decimal>> righe;
    try {
        const QVariantList id{QVariant::fromValue(qlonglong(idDocumento))};
        totaleDoc = totale(m_pDatabase, "SELECT TOTALE FROM DOCUMENTO WHERE ID = ?", id);
        // The alias is needed because the helper reads a column named TOTALE. A document without
        // such lines gives a null sum, hence 0.
        totaleFiscale = totale(m_pDatabase,
                               "SELECT SUM(QUANTITA * PREZZO_IVATO) AS TOTALE FROM VOCI_DOCUMENTO_SCONTRINO "
                               "WHERE ID_DOCUMENTO = ?",
                               id);
        CODBCRecordset set(m_pDatabase);
        set.setFilterParams(id);
        set.Open("SELECT DESCRIZIONE, QUANTITA, PREZZO_IVATO FROM VOCI_DOCUMENTO_SCONTRINO_NOFISC WHERE "
                 "ID_DOCUMENTO = ? "
                 "ORDER BY ID DESC",
                 CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        for (; !set.IsEOF(); set.MoveNext())
            righe << qMakePair(set.Field("DESCRIZIONE").AsString(),
                               ditronField(set, "QUANTITA") * ditronField(set, "PREZZO_IVATO"));
        set.Close();
    } catch (const CDBException& e) {
        ErroreDatabase(e.m_strError);
        return false;
    }
    // Without non-fiscal lines nothing is opened on the register, and the answer is false.
    if (righe.isEmpty())
        return false;
    if (!NoFiscalOpen())
        return false;
    // In the rows that follow, the call stands before "&& ok", so a refused row does not keep the
    // later ones from being sent. The 20 blanks and "EURO" fill the same 24 columns that FixInRow
    // uses.
    bool ok = NoFiscalRow(QString(20, QLatin1Char(' ')) + QStringLiteral("EURO"));
    ok = NoFiscalRow(FixInRow(QStringLiteral("Tot. FISCALE"), totaleFiscale)) && ok;
    for (const auto& r : righe)
        ok = NoFiscalRow(FixInRow(r.first, r.second)) && ok;
    ok = NoFiscalRow(FixInRow(QStringLiteral("TOTALE"), totaleDoc)) && ok;
    if (pagato > Decimal(0)) {
        ok = NoFiscalRow(FixInRow(QStringLiteral("PAGATO"), pagato)) && ok;
        // The change is the paid amount less the document's total: 50.00 paid on 42.30 gives 7.70.
        ok = NoFiscalRow(FixInRow(QStringLiteral("RESTO"), pagato - totaleDoc)) && ok;
    }
    // The closing comes first in the expression, so the document is closed even when a row was
    // refused.
    return NoFiscalClose() && ok;
}

bool CStampanteFiscaleDitronZip::PrintBuonoSconto(const Decimal& importo,
                                                  const CDomainEmissioneBuono& buono) {
    if (!NoFiscalOpen())
        return false;
    bool ok = NoFiscalRow(buono.Get_TESTO1());
    ok = NoFiscalRow(buono.Get_TESTO2()) && ok;
    QString terza;
    // The kind of voucher decides the third row: type 2 prints its text alone, type 3 adds the
    // points earned on the amount, and the others add the voucher's value. The euro sign in the
    // last case turns into a blank in NoFiscalRow.
    switch (buono.Get_F_TIPO()) {
    case 2:
        terza = buono.Get_TESTO3();
        break;
    case 3:
        terza = QStringLiteral("%1 %2").arg(buono.Get_TESTO3()).arg(buono.GetPuntiBuonoSconto(importo));
        break;
    default: {
        const Decimal valore = buono.GetValoreBuonoSconto(importo);
        terza = buono.Get_TESTO3() + QStringLiteral(" \u20ac ") + valore.ToString2(-1, true);
        break;
    }
    }
    ok = NoFiscalRow(terza) && ok;
    return NoFiscalClose() && ok;
}

QString CStampanteFiscaleDitronZip::FixInRow(const QString& label, const Decimal& value) {
    const QString amount = QLatin1Char(' ') + value.ToRoundedString(2, -1, true);
    // The amount is kept whole and the label gets the columns left of 24: an amount text of 6
    // characters, its leading blank included, leaves 18. The lower limit of 0 covers an amount
    // wider than the row.
    const int room = std::max(0, 24 - int(amount.size()));
    return IStampanteFiscale::StrSpan(label, room) + amount;
}
