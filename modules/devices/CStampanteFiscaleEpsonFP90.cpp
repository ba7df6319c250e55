/*
 * Prints fiscal receipts, non-fiscal vouchers, customer display text and closures on an Epson
 * printer by invoking members of a COM control by dispatch id. Create must make the control and
 * Open must open its port before the printing methods are used. Commands pass from Call to Member
 * to the control, and IsError turns a returned code into success or a logged failure.
 * StampaScontrino runs a whole receipt: open, sales, payments, and a void when something fails.
 * Flags for payments sent and doubtful outcomes, plus a marker file for a void still owed, let it
 * decide what to report and what the next receipt must settle first.
 */
#include "devices/CStampanteFiscaleEpsonFP90.h"
#include "data/core/CConfigReader.h"
#include "dblib/CODBCRecordset.h"
#include "devices/CCassaFolder.h"
#include "devices/CScontrinoDocumento.h"
#include "devices/CStampanteFiscaleFactory.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "data/warehouse/CDomainEmissioneBuono.h"
#include <QDir>
#include <QFile>
#include <algorithm>

namespace {

using Arg = COleDispatchDriver::CArg;

// These ids go straight to Invoke with no lookup by name, so a wrong digit would address a
// different member of the control. The prop entries are properties and use the same Invoke: with
// an argument in Open they are written, without one in IsError they are read.
enum : quint32 {
    opSubTot = 0x600300AA,
    opSubTotSconto = 0x600300AB,
    opPaymentLight = 0x6003023E,
    opReparto = 0x6003009B,
    opRepartoQDec = 0x6003009F,
    opRepartoReso = 0x600300A3,
    opRepartoResoQDec = 0x600300A5,
    opRepartoAbbuono = 0x60030100,
    opRepartoPercMinus = 0x6003009D,
    opAddRowDesc = 0x6003029B,
    opVoidTot = 0x600300AF,
    opIniSNoFisc = 0x60030083,
    opDatiSNoFisc = 0x60030080,
    opEndSNoFisc = 0x60030082,
    opProgTassa = 0x6003008C,
    opProgReparto = 0x6003008A,
    opZChiusuraFisc = 0x600300B8,
    opMsgVisoreCortesia = 0x60030084,
    propModoApertura = 0x68030041,
    propPorta = 0x68030042,
    opApriPorta = 0x600300C0,
    opPortaAperta = 0x600300C2,
    opChiudiPorta = 0x600300C1,
    propErrorePrinter = 0x68030040,
};

// The position is the result code, so the order must not change. LinkResult returns numbers from
// this same table, and code 15 is the last that may be used as an index.
const char* const kResultTexts[] = {
    "",
    "Fiscal cash register is not connected to the serial port",
    "Communication port is not OPENED",
    "Expired the timeout to receive the complete reply from the printer (received ACK + STX. ETX is missing)",
    "Received a frame with wrong checksum",
    "The Property  EuroSettings is not correctly set",
    "Graphic file does not found.",
    "In the communication process, the printer didn't reply with ACK.",
    "n the communication process the printer has replied only with the ACK, the complete reply is missing.",
    "it has been request a method before the previous one has been completed. In case of communication error it is "
    "needed to wait the reply from the printer.",
    "The method is not supported by the printer connected.",
    "A parameter of the method is not valid.",
    "If has been required to create a TCP-IP socket but the method has not been completed.",
    "An attempt to get a TCP-IP connection failed",
    "Timeout in receiving procedure",
    "No data has been received",
};

// Indexed by the value read from propErrorePrinter. IsError uses entries 3 to 31; 1 and 2 are
// paper warnings it accepts, and VoidLeftover relies on 11 being the refused sequence.
const char* const kPrinterErrors[] = {
    "",
    "Journal paper close to end.",
    "Receipt paper close to end",
    "Printer ERROR: Paper end OR Cover open OR ...",
    "Not used",
    "Not used",
    "Not used",
    "Slip printer not connected or not working",
    "Pushed a wrong key",
    "The date sent is before the expected value. It is not allowed to set a date before last daily closure.",
    "At least a field of the date sent is out of range.",
    "Command sequence not allowed. (i.e. an attempt to void a receipt already closed).",
    "Tried to read or write not existing data.",
    "Generic error message. A field of the record sent is not allowed",
    "The printer has not been configured with the serial number yet.",
    "Tried to perform an already done operation.",
    "Generic error message. A index parameter not allowed (i.e.: Tax id = 5 when the number of taxes configured is = "
    "4.",
    "Generic error message. The operation required is not allowed now. (i.e. tried to set up date and time without "
    "having performed a closure)",
    "Generic error message. The operation required is not allowed",
    "The frame sent contains the character sequence \"TOTALE\" or other forbidden word inside.",
    "The number of digits of the last input variable (i.e. barcode) is greater than the maximum allowed.",
    "The value sent for a variable is out of the range allowed.",
    "The command requires that some parameters must be previously configured.",
    "The maximum number of rows allowed for a receipt has been reached. The receipt must be closed performing the "
    "payment.",
    "The maximum number of rows allowed for a receipt and the maximum number of partial payments have been reached. "
    "The receipt must be closed performing one global payment.",
    "No operator have been selected while the device has been configured in order to use operators.",
    "The amount in the cash (cash, checks, ...) is not enough for the required operation.",
    "The price field is greater than the maximum allowed.",
    "Locally managed error. Communication time out error",
    "Slip printer is without paper.",
    "Checksum of the fiscal code is wrong",
    "Locally managed error. PC didn't return the required data because they are not existing.",
};

const QString kCreateError = QStringLiteral("Impossibile creare un'interfaccia con il misuratore fiscale");
const QString kOpenError = QStringLiteral("Errore durante l'apertura del dispositivo.");


// Works on a copy, so the caller's value keeps its full precision.
Decimal rounded(const Decimal& value, int decimals) { return Decimal(value).Round3(decimals); }

IStampanteFiscale* makeEpson(CDatabase* database) { return new CStampanteFiscaleEpsonFP90(database); }
// The registration runs as a side effect of initialising this constant, and the comma operator
// then yields true. The constructor mentions the constant so that it does not count as unused.
const bool registeredEpson =
    (CStampanteFiscaleFactory::RegisterDriver(QStringLiteral("CStampanteFiscaleEpsonFP90"), &makeEpson), true);

} // namespace

CStampanteFiscaleEpsonFP90::CStampanteFiscaleEpsonFP90(CDatabase* database) : CStampanteFiscaleAutomazione(database) {
    (void)registeredEpson;
    // The configured number of quantity decimals is capped at 3 when FiscalSale uses it.
    m_nPrecisioneQuantitaEpson = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/quantita"));
    // A value other than zero makes StampaScontrino send the article's EAN code as an extra row
    // under each sale.
    m_nStampaCodice = CConfigReader::GetParamAsInt(database, QStringLiteral("default/banco/stampacodice"));
    // Port 1 is the starting value; Open refuses ports below 1.
    m_nPort = 1;
    for (EFeature f : {eFeatureProgrammazione, eFeatureSendReparti, eFeatureSendIVA, eFeatureSendChiusura,
                       eFeaturePrintDocumento, eFeatureScontrino, eFeaturePrintBuonoSconto, eFeatureDisplayMessage,
                       eFeatureFiscalCancel})
        m_features[std::size_t(f)] = 1;
}

CStampanteFiscaleEpsonFP90::~CStampanteFiscaleEpsonFP90() = default;

// Translates a failure of the link into the control's own result codes, so that callers and
// kResultTexts deal with one set of numbers. For example, a reply with a bad checksum becomes 4,
// the position of the checksum text.
short CStampanteFiscaleEpsonFP90::LinkResult(int outcome) {
    switch (CDeviceLink::EOutcome(outcome)) {
    case CDeviceLink::eOk: return 0;
    case CDeviceLink::eNotOpen: return 2;
    case CDeviceLink::eRefused: return 7;
    case CDeviceLink::eAckNoReply: return 8;
    case CDeviceLink::ePartialReply: return 3;
    case CDeviceLink::eBadChecksum: return 4;
    case CDeviceLink::eNoAnswer: return 15;
    case CDeviceLink::eHangup:
    case CDeviceLink::eDeviceError: return 14;
    case CDeviceLink::eBadPayload:
    case CDeviceLink::eWriteFailed: return 1;
    }
    // Reached when the integer matches no enumerator. The result still has to be a failure and a
    // valid index into kResultTexts.
    return 1;
}

// Returns the control's code when the call went through, otherwise the translated link failure.
// Zero therefore means that the link worked and the control accepted the command. Without a
// control the result is 2, so callers need no null check of their own.
short CStampanteFiscaleEpsonFP90::Member(quint32 dispid, Args args, int replyTimeoutMs) {
    if (!m_pDispatch)
        return LinkResult(CDeviceLink::eNotOpen);
    const COleDispatchDriver::CResult result = m_pDispatch->Invoke(dispid, args, replyTimeoutMs);
    return result.Ok() ? short(result.code) : LinkResult(result.outcome);
}

// True means that the receipt or job may go on, which includes the low-paper warnings that IsError
// lets pass. The command name serves the log alone.
bool CStampanteFiscaleEpsonFP90::Call(const QString& command, quint32 dispid, Args args, int replyTimeoutMs) {
    return !IsError(command, Member(dispid, std::move(args), replyTimeoutMs), QString());
}

// Blanks, in place, each character below the comma or above 127, so the length stays the same and
// limits applied earlier still hold. "Caffè 10%" becomes "Caff  10 ": the accented letter and the
// percent sign turn into blanks, while commas, hyphens, dots and slashes are kept.
void CStampanteFiscaleEpsonFP90::VerificaDescrizione(QString& text) {
    for (QChar& c : text)
        if (c.unicode() < ',' || c.unicode() > 127)
            c = QLatin1Char(' ');
}

// Decides whether a code is a failure and, if so, writes the detail to the log file and a short
// text to the error file. Codes 1 to 15 are explained from kResultTexts; -1 means the printer
// itself complained, and the reason has to be fetched with a second call.
bool CStampanteFiscaleEpsonFP90::IsError(const QString& command, long code, const QString& text) {
    if (code == 0)
        return false;
    QString detail;
    if (code == -1) {
        // A start value outside the table: if the property cannot be read, the text falls back to
        // the unspecified error instead of indexing the array.
        long printer = -1000;
        if (m_pDispatch) {
            const COleDispatchDriver::CResult result = m_pDispatch->Invoke(propErrorePrinter);
            if (result.Ok())
                printer = result.code;
        }
        // Paper running low does not stop the command, so the receipt continues.
        if (printer == 1 || printer == 2)
            return false;
        detail = printer >= 3 && printer <= 31 ? QString::fromLatin1(kPrinterErrors[printer])
                                               : QStringLiteral("Errore non specificato.");
    } else if (code >= 1 && code <= 15) {
        detail = QStringLiteral("%1 - %2").arg(code).arg(QString::fromLatin1(kResultTexts[code]));
    } else {
        detail = QStringLiteral("%1 - Errore non specificato").arg(code);
    }
    WriteLogMessageToFile(QStringLiteral("Comando inviato: \n") + command + QStringLiteral("\nRisposta ricevuta: \n") +
                              detail + QLatin1Char('\n'),
                          false);
    WriteErrorMessageToFile(text.isEmpty() ? QStringLiteral("Errore di comunicazione.") : text);
    return true;
}

// Sets the flag as well as writing the files, because StampaScontrino tests the flag after its
// attempt to void.
void CStampanteFiscaleEpsonFP90::Unverifiable() {
    m_bNonVerificabile = true;
    WriteUnverifiable(QString());
}

// The marker lives in the workstation's folder, so a void still owed is remembered after the
// program restarts and each workstation keeps its own.
QString CStampanteFiscaleEpsonFP90::VoidPendingFileName() const {
    return QDir(CCassaFolder::Path(m_strPostazione)).filePath(QStringLiteral("EPSONVOID.TXT"));
}

bool CStampanteFiscaleEpsonFP90::IsVoidPending() const {
    return QFile::exists(VoidPendingFileName());
}

// The existence of the file is the whole signal; the text in it is for a person who opens it and
// is not read back.
void CStampanteFiscaleEpsonFP90::SetVoidPending(bool pending) {
    if (!pending) {
        QFile::remove(VoidPendingFileName());
        return;
    }
    if (Folder().isEmpty())
        return;
    QFile mark(VoidPendingFileName());
    if (mark.open(QIODevice::WriteOnly | QIODevice::Truncate))
        mark.write("Scontrino non annullato: da annullare prima del prossimo\r\n");
}

// Makes the control object alone and does not touch the port. On failure the reason goes to the
// error file with the control's text cut to 1024 characters.
bool CStampanteFiscaleEpsonFP90::Create(QObject*) {
    long status = 0;
    QString text;
    if (!CreateDispatch(QStringLiteral("EpsonFP2.EpsonFPControl"), &status, &text)) {
        m_bCreate = false;
        WriteErrorMessageToFile(
            QStringLiteral("%1\nERRORE: %2 - %3").arg(kCreateError).arg(status).arg(text.left(1024)));
        return false;
    }
    m_bCreate = true;
    return true;
}

bool CStampanteFiscaleEpsonFP90::Open() {
    if (m_nPort < 1) {
        WriteErrorMessageToFile(kOpenError);
        WriteLogMessageToFile(QStringLiteral("Open: la porta specificata non è valida\n"), false);
        return false;
    }
    if (!m_pDispatch)
        return false;
    // The order matters: mode and port are set before the port is opened, and the last entry asks
    // whether it really is open. Its answer is the one tested after the loop, so a new call must
    // not be added at the end.
    const struct {
        quint32 dispid;
        Args args;
    } calls[] = {
        {propModoApertura, {Arg::I4(2)}},
        {propPorta, {Arg::I2(m_nPort)}},
        {opApriPorta, {}},
        {opPortaAperta, {}},
    };
    COleDispatchDriver::CResult result;
    for (const auto& call : calls) {
        // The table is const, so each call gets its own copy of the arguments.
        Args args = call.args;
        result = m_pDispatch->Invoke(call.dispid, args);
        // Stops on a failed link. The outcome is not eOk here, so LinkResult gives a code between
        // 1 and 15, which is a valid index for the text.
        if (!result.Ok()) {
            const short code = LinkResult(result.outcome);
            WriteErrorMessageToFile(QStringLiteral("%1\nERRORE: %2 - %3")
                                        .arg(kCreateError)
                                        .arg(code)
                                        .arg(QString::fromLatin1(kResultTexts[code])));
            return false;
        }
    }
    // The variable still holds the reply to opPortaAperta, where zero means the port is closed.
    if (result.code == 0) {
        WriteErrorMessageToFile(kOpenError);
        WriteLogMessageToFile(QStringLiteral("Open: impossibile aprire il dispositivo\n"), false);
        return false;
    }
    m_bOpen = true;
    return true;
}

// The result of the command is ignored and the state is cleared anyway. It may be called without a
// control, since Member then just returns a code.
bool CStampanteFiscaleEpsonFP90::Close() {
    Member(opChiudiPorta, {});
    m_bOpen = false;
    return true;
}

// Sends no opening command of its own; it checks that the device is usable and settles a void
// still owed. The first line sent afterwards is a sale.
bool CStampanteFiscaleEpsonFP90::FiscalOpen() {
    // No sale goes into a receipt that an earlier failure left open on the printer.
    return IsValid() && (!IsVoidPending() || VoidLeftover());
}

// Voids what an earlier receipt left behind and clears the marker once nothing is open. It uses
// Member rather than Call because one refusal is good news here and must not be written as an
// error. On any other failure the marker stays, so the next FiscalOpen tries again.
bool CStampanteFiscaleEpsonFP90::VoidLeftover() {
    const short code = Member(opVoidTot, {Arg::I2(m_nLead)});
    bool none = code == 0;
    if (code == -1 && m_pDispatch) {
        // Printer error 11, a sequence not allowed: the receipt had been closed, nothing is open.
        const COleDispatchDriver::CResult printer = m_pDispatch->Invoke(propErrorePrinter);
        // The reading itself must succeed: a property that could not be read does not prove that
        // nothing is open.
        none = printer.Ok() && printer.code == 11;
    }
    if (!none) {
        IsError(QStringLiteral("opVoidTot"), code, QString());
        return false;
    }
    SetVoidPending(false);
    return true;
}

// Sends one line as a reduction, sale or return, then its optional extra row and its percentage
// discount. A false result can come after the sale itself was accepted, so the caller has to void
// the receipt and not simply repeat the line.
bool CStampanteFiscaleEpsonFP90::FiscalSale(const QString& descrizione, Decimal quantita, Decimal prezzo,
                                            Decimal sconto, long, long idReparto, const QString& messaggio) {
    if (!IsValid())
        return false;
    const Decimal price = rounded(prezzo, m_nDecimaliPrezzo);
    // Rounding comes before the comparisons with zero and one below, so they see the value that
    // would be sent. With three decimals, 1.0004 counts as exactly 1.
    Decimal quantity = rounded(quantita, std::min(m_nPrecisioneQuantitaEpson, 3));
    QString description = descrizione.left(20);
    VerificaDescrizione(description);
    const Arg lead = Arg::I2(m_nLead);
    const Arg none = Arg::Bstr(QString());
    // A negative price is sent as a reduction by its absolute amount: -1.50 goes out as
    // opRepartoAbbuono with 1.50. The zero test keeps a price that rounds to nothing out of this
    // branch.
    if (price.IsNegative() && !price.IsZero()) {
        if (!Call(QStringLiteral("opRepartoAbbuono"), opRepartoAbbuono, {lead, Arg::Cy(price.Absolute())}))
            return false;
    } else {
        const Arg dept = Arg::I2(int(idReparto));
        // The sign is remembered before it is removed, because it selects the command while the
        // command carries a positive quantity. For -2.5 the flag is true, the quantity becomes 2.5
        // and opRepartoResoQDec is used.
        const bool reso = quantity.IsNegative() && !quantity.IsZero();
        quantity.MakeAbsolute();
        bool ok;
        // A quantity of exactly one takes the command without a quantity argument, for sales and
        // returns alike. The return with a quantity differs from the others in passing the
        // department by reference, hence the Ref on a copy of the argument.
        if (!reso && quantity == Decimal(1))
            ok = Call(QStringLiteral("opReparto"), opReparto,
                      {lead, Arg::Bstr(description), Arg::Cy(price), dept, Arg::I2(1), none});
        else if (!reso)
            ok = Call(QStringLiteral("opRepartoQDec"), opRepartoQDec,
                      {lead, Arg::Bstr(description), Arg::R4(float(quantity)), Arg::Cy(price), dept, Arg::I2(1), none});
        else if (quantity == Decimal(1))
            ok = Call(QStringLiteral("opRepartoReso"), opRepartoReso,
                      {lead, Arg::Bstr(description), Arg::Cy(price), dept, Arg::I2(1), none});
        else
            ok = Call(QStringLiteral("opRepartoResoQDec"), opRepartoResoQDec,
                      {lead, Arg::Bstr(description), Arg::R4(float(quantity)), Arg::Cy(price), Arg(dept).Ref(),
                       Arg::I2(1), none});
        if (!ok)
            return false;
        // The extra row follows the sale it belongs to and may hold 40 characters, twice the
        // length of the description.
        if (!messaggio.isEmpty()) {
            QString text = messaggio.left(40);
            VerificaDescrizione(text);
            if (!Call(QStringLiteral("opAddRowDesc"), opAddRowDesc,
                      {lead, Arg::I2(4), Arg::I2(1), Arg::I2(1), Arg::Bstr(text), none}))
                return false;
        }
    }
    // The discount is sent after the sale because it names no line of its own. It is rounded
    // first, so 0.004 becomes zero and no command goes out.
    const Decimal discount = rounded(sconto, 2);
    if (discount > Decimal(0) &&
        !Call(QStringLiteral("opRepartoPercMinus"), opRepartoPercMinus, {lead, Arg::R4(float(discount))}))
        return false;
    return true;
}

// Closes the receipt in a fixed order: subtotal, discount on it, then the payments. The return
// value alone does not tell whether a receipt was printed; m_bPagamentoInviato and
// m_bNonVerificabile carry that to StampaScontrino.
bool CStampanteFiscaleEpsonFP90::FiscalClose(long idDocumento, Decimal scontoSubtotale) {
    m_bNonVerificabile = false;
    if (!IsValid())
        return false;
    const Arg lead = Arg::I2(m_nLead);
    if (!Call(QStringLiteral("opSubTot"), opSubTot, {lead}))
        return false;
    // Unlike the discount of a line, this one is an amount of money and not a percentage.
    const Decimal discount = rounded(scontoSubtotale, 2);
    if (discount > Decimal(0) && !Call(QStringLiteral("opSubTot"), opSubTotSconto, {lead, Arg::Cy(discount)}))
        return false;
    QList<CScontrinoDocumento::CPagamento> pagamenti;
    // All payments are read before the first is sent. A database error here therefore leaves
    // m_bPagamentoInviato false, which tells StampaScontrino that the printer cannot have closed
    // the receipt.
    try {
        pagamenti = CScontrinoDocumento::Pagamenti(m_pDatabase, idDocumento);
        if (pagamenti.isEmpty()) {
            // Never left open: the receipt's total is paid in cash.
            Decimal somma;
            for (const CScontrinoDocumento::CRiga& riga : CScontrinoDocumento::Righe(m_pDatabase, idDocumento, true))
                somma += CScontrinoDocumento::Importo(riga);
            CScontrinoDocumento::CPagamento contanti;
            // The discount was already taken off on the printer, so it must come off here too.
            // Lines worth 12.50 with a discount of 0.50 give a cash payment of 12.00.
            contanti.valore = rounded(somma, 2) - discount;
            contanti.descrizioneRidotta = QStringLiteral("CONTANTI");
            contanti.codiceCassa = 0;
            pagamenti << contanti;
        }
    } catch (const CDBException& e) {
        DatabaseError(e.m_strError);
        return false;
    }
    // From the first payment on, the printer may close the receipt.
    m_bPagamentoInviato = true;
    for (qsizetype i = 0; i < pagamenti.size(); ++i) {
        const CScontrinoDocumento::CPagamento& p = pagamenti.at(i);
        // Codes outside 0 to 3 fall back to 0, the code also used for the cash payment above: 3
        // stays 3, while 7 or -1 becomes 0.
        const long code = p.codiceCassa < 0 || p.codiceCassa > 3 ? 0 : p.codiceCassa;
        QString description = p.descrizioneRidotta.left(20);
        VerificaDescrizione(description);
        if (!Call(QStringLiteral("opPaymentLight"), opPaymentLight,
                  {lead, Arg::Bstr(description), Arg::Cy(rounded(p.valore, 2)), Arg::I4(code), Arg::I2(1),
                   Arg::I2(1)})) {
            // The last payment completes the receipt: whether it was printed cannot be told.
            // Within a receipt of a document that is said once the void has been tried.
            if (i == pagamenti.size() - 1) {
                if (m_bInScontrino)
                    m_bNonVerificabile = true;
                else
                    Unverifiable();
            }
            return false;
        }
    }
    return true;
}

// Leaves the marker file alone; StampaScontrino updates it from the result.
bool CStampanteFiscaleEpsonFP90::FiscalCancel() {
    return IsValid() && Call(QStringLiteral("opVoidTot"), opVoidTot, {Arg::I2(m_nLead)});
}

// Prints the receipt of a document and records the outcome separately from the return value. False
// means that this call did not finish the receipt, while SetEsitoScontrino tells whether it is
// surely unprinted or unknown. The outcome starts as not printed, becomes unknown once FiscalOpen
// succeeds, and is settled again after the void.
bool CStampanteFiscaleEpsonFP90::StampaScontrino(long idDocumento, Decimal pagato) {
    m_bNonVerificabile = false;
    m_bPagamentoInviato = false;
    SetEsitoScontrino(eEsitoNonStampato);
    // Clears the flag on every way out, including the early returns and an exception. FiscalClose
    // reads it to leave the report of a doubtful last payment to this method.
    struct InScontrino {
        bool& flag;
        explicit InScontrino(bool& f) : flag(f) { flag = true; }
        ~InScontrino() { flag = false; }
    } inScontrino(m_bInScontrino);
    // A document found empty counts as done, before its lines are read or the printer is opened.
    if (CheckDocumentoEmpty(idDocumento, true))
        return true;
    // The lines are read, and each sale line's department found, before the receipt begins.
    QList<CScontrinoDocumento::CRiga> righe;
    try {
        if (!CScontrinoDocumento::Esiste(m_pDatabase, idDocumento))
            return false;
        righe = CScontrinoDocumento::Righe(m_pDatabase, idDocumento, true);
    } catch (const CDBException& e) {
        DatabaseError(e.m_strError);
        return false;
    }
    if (const QString senzaReparto = CScontrinoDocumento::RigheSenzaReparto(righe); !senzaReparto.isEmpty()) {
        WriteErrorMessageToFile(senzaReparto);
        WriteLogMessageToFile(senzaReparto, true);
        return false;
    }
    // Nothing of this document has been sent yet, so the outcome stays not printed and no void is
    // needed.
    if (!FiscalOpen())
        return false;
    // From here a failure is known only after the void.
    SetEsitoScontrino(eEsitoIgnoto);
    try {
        Decimal somma;
        bool ok = true;
        for (const CScontrinoDocumento::CRiga& riga : righe) {
            long iva = riga.ivaReparto >= 0 ? riga.ivaReparto : riga.ivaArticolo >= 0 ? riga.ivaArticolo : 1;
            if (iva < 1 || iva > 4)
                iva = 1;
            // With the option off the text is empty, and FiscalSale then sends no extra row.
            const QString text = m_nStampaCodice ? riga.codiceEan : QString();
            if (!FiscalSale(riga.descrizione, riga.quantita, riga.prezzoIvato, riga.sconto1, iva,
                            CScontrinoDocumento::NumeroReparto(riga.idReparto), text)) {
                ok = false;
                break;
            }
            // Added once the line is accepted. When the loop ends without a failure the sum covers
            // the whole document, and the subtotal discount is worked out from it and the amount
            // paid.
            somma += CScontrinoDocumento::Importo(riga);
        }
        if (ok && FiscalClose(idDocumento, CScontrinoDocumento::Sconto(somma, pagato)))
            return true;
    } catch (const CDBException& e) {
        // Control goes on to the void below, because sales may already be on the printer.
        DatabaseError(e.m_strError);
    }
    // A failed receipt is voided before the failure is reported, also when its last payment
    // went unanswered: left open, it would take the lines of the next receipt. The printer
    // refuses the void of a receipt that did close, and nothing changes.
    // Only the outcome that holds is told: voided, or not verifiable.
    const bool annullato = FiscalCancel();
    // The marker is set after any failed void, even if the receipt had in fact closed. In that
    // case the next FiscalOpen gets printer error 11 from its own void, takes it as nothing open
    // and removes the marker.
    SetVoidPending(!annullato);
    if (annullato) {
        SetEsitoScontrino(eEsitoNonStampato);
        // A void that succeeded proves the last payment did not close the receipt, so the doubt is
        // withdrawn and the error file gets a plain communication error.
        if (m_bNonVerificabile) {
            // The receipt was still open: certainly not printed.
            m_bNonVerificabile = false;
            WriteErrorMessageToFile(QStringLiteral("Errore di comunicazione."));
        }
        WriteLogMessageToFile(
            QStringLiteral("\nA causa dell'errore precedente, lo scontrino è stato ANNULLATO!"), true);
    } else if (!m_bPagamentoInviato) {
        // No payment reached the printer: it closed no receipt. The one left open is voided
        // before the next receipt begins.
        SetEsitoScontrino(eEsitoNonStampato);
    } else if (m_bNonVerificabile) {
        // The void's failure rewrote the files: the outcome is still not known.
        Unverifiable();
    }
    return false;
}

bool CStampanteFiscaleEpsonFP90::NoFiscalOpen() {
    return IsValid() && Call(QStringLiteral("opIniSNoFisc"), opIniSNoFisc, {Arg::I2(m_nLead)});
}

// Prints one row of a non-fiscal document, cut to 40 characters; it needs NoFiscalOpen before it
// and NoFiscalClose after the last row.
bool CStampanteFiscaleEpsonFP90::NoFiscalRow(const QString& row) {
    if (!IsValid())
        return false;
    // The euro sign of a voucher's value is printed; every other character is checked.
    QString text = row.left(40);
    const QString euro(QChar(0x20AC));
    // The euro sign lies above 127 and would be blanked, so the text is cleaned piece by piece
    // around it. "Valore € 5,00" splits into "Valore " and " 5,00", and joining them puts the sign
    // back.
    QStringList pieces = text.split(euro);
    for (QString& piece : pieces)
        VerificaDescrizione(piece);
    text = pieces.join(euro);
    return Call(QStringLiteral("opDatiSNoFisc"), opDatiSNoFisc, {Arg::I2(m_nLead), Arg::I2(1), Arg::Bstr(text)});
}

bool CStampanteFiscaleEpsonFP90::NoFiscalClose() {
    return IsValid() && Call(QStringLiteral("opEndSNoFisc"), opEndSNoFisc, {Arg::I2(m_nLead)});
}

// Prints a voucher of three rows. After a row fails the others are still sent and the close is
// still tried, so that the non-fiscal document is not left open; the failure shows in the final
// result.
bool CStampanteFiscaleEpsonFP90::PrintBuonoSconto(const Decimal& importo, const CDomainEmissioneBuono& buono) {
    if (!NoFiscalOpen())
        return false;
    const bool first = NoFiscalRow(buono.Get_TESTO1());
    const bool second = NoFiscalRow(buono.Get_TESTO2());
    QString third;
    // The type selects the third row: the text alone for 2, the text and the points earned on the
    // amount for 3, and otherwise the text and the voucher's value in euro.
    switch (buono.Get_F_TIPO()) {
    case 2:
        third = buono.Get_TESTO3();
        break;
    case 3:
        third = QStringLiteral("%1 %2").arg(buono.Get_TESTO3()).arg(buono.GetPuntiBuonoSconto(importo));
        break;
    default:
        third = buono.Get_TESTO3() + QStringLiteral(" ") + QChar(0x20AC) + QStringLiteral(" ") +
                buono.GetValoreBuonoSconto(importo).ToString2(LOCALE_SYSTEM_DEFAULT, true);
        break;
    }
    const bool last = NoFiscalRow(third);
    if (!NoFiscalClose())
        return false;
    return first && second && last;
}

// Programs the rates with cash register codes 1 to 4. Each row is a command of its own, so a
// cancel or failure halfway leaves the rates already sent in place.
bool CStampanteFiscaleEpsonFP90::SendIVA() {
    if (!IsValid())
        return false;
    try {
        CODBCRecordset set(m_pDatabase);
        set.Open("SELECT CODICE_CASSA, ALIQUOTA FROM IVA WHERE CODICE_CASSA IS NOT NULL AND CODICE_CASSA >= 1 AND "
                 "CODICE_CASSA <= 4 ORDER BY CODICE_CASSA",
                 CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        for (; !set.IsEOF(); set.MoveNext()) {
            if (CheckCancel())
                return false;
            const Decimal rate = rounded(CScontrinoDocumento::Numero(set.GetString("ALIQUOTA")), 2);
            if (!Call(QStringLiteral("opProgTassa"), opProgTassa,
                      {Arg::I2(set.GetInt("CODICE_CASSA")), Arg::R4(float(rate))}))
                return false;
        }
    } catch (const CDBException& e) {
        // Errors of the database appear in a message box here, whereas the receipt methods hand
        // them to DatabaseError.
        AfxMessageBox(e.m_strError, MB_ICONWARNING);
        return false;
    }
    return true;
}

// Programs the departments whose VAT code is 1 to 4, one command each; as with the rates, those
// sent before a cancel or failure remain.
bool CStampanteFiscaleEpsonFP90::SendReparti() {
    if (!IsValid())
        return false;
    try {
        CODBCRecordset set(m_pDatabase);
        set.Open("SELECT REP_ID, REP_DESCRIZIONE, REP_PREZZO_UNO, REP_PREZZO_DUE, REP_PREZZO_MASSIMO, "
                 "REP_IVA_CODICE_CASSA FROM REPARTO_COMPLETO WHERE REP_IVA_CODICE_CASSA >= 1 AND "
                 "REP_IVA_CODICE_CASSA <= 4 ORDER BY REP_ID",
                 CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        for (; !set.IsEOF(); set.MoveNext()) {
            if (CheckCancel())
                return false;
            QString description = set.GetString("REP_DESCRIZIONE").left(20);
            VerificaDescrizione(description);
            // Reads a price column of the current row, so it has to be called before MoveNext.
            auto price = [&](const char* column) {
                return Arg::Cy(rounded(CScontrinoDocumento::Numero(set.GetString(column)), 2));
            };
            // The department number comes from the same NumeroReparto that StampaScontrino uses
            // for sales. Both must keep using it, or sales would go to departments other than
            // those programmed here.
            if (!Call(QStringLiteral("opProgReparto"), opProgReparto,
                      {Arg::I2(CScontrinoDocumento::NumeroReparto(set.GetString("REP_ID"))), Arg::Bstr(description),
                       price("REP_PREZZO_UNO"), price("REP_PREZZO_DUE"), Arg::Cy(Decimal(0)), Arg::I2(1),
                       Arg::I2(set.GetInt("REP_IVA_CODICE_CASSA")), price("REP_PREZZO_MASSIMO"), Arg::I2(1),
                       Arg::I2(1), Arg::Bstr(QStringLiteral("PZ"))}))
                return false;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONWARNING);
        return false;
    }
    return true;
}

// The closure is given the long reply timeout, since the usual one could expire while the printer
// is still working and report a failure for a closure that goes through.
bool CStampanteFiscaleEpsonFP90::SendChiusura() {
    if (m_nPort < 1 || !IsValid())
        return false;
    return Call(QStringLiteral("opZChiusuraFisc"), opZChiusuraFisc, {Arg::I2(m_nLead)},
                CDeviceLink::LongReplyTimeoutMs);
}

// Sends both lines of the display as one text of exactly 40 characters. The first is padded on the
// right and the second on the left: "Pane" and "1,50" each get 16 blanks, which puts the name at
// the left edge and the price at the right. Without the padding a short first line would pull the
// second one up.
bool CStampanteFiscaleEpsonFP90::DisplayMessage(const QString& riga1, const QString& riga2, bool) {
    if (m_nPort < 1)
        return false;
    QString line1 = riga1.left(20);
    QString line2 = riga2.left(20);
    VerificaDescrizione(line1);
    VerificaDescrizione(line2);
    line1 = line1.leftJustified(20, QLatin1Char(' '));
    line2 = line2.rightJustified(20, QLatin1Char(' '));
    if (!IsValid())
        return false;
    return Call(QStringLiteral("opMsgVisoreCortesia"), opMsgVisoreCortesia,
                {Arg::I2(m_nLead), Arg::Bstr(line1 + line2), Arg::I2(0), Arg::I2(0)});
}
