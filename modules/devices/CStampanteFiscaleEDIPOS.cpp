/*
 * Drives a fiscal printer in one of two ways, chosen by FileMode: as slash-separated text records
 * written to an output file, or as calls on an OPOS control. Create and Open prepare the chosen
 * channel, and StampaScontrino then reads a document from the database and runs FiscalOpen, the
 * lines and FiscalClose in that order. In file mode its lines go through FiscalSale; with the
 * control it issues the item calls itself. FiscalClose sends the payment last and records in
 * m_bNonVerificabile whether that final step failed on the control, which separates an unknown
 * outcome from an earlier refusal.
 */
#include "devices/CStampanteFiscaleEDIPOS.h"
#include "dblib/CODBCRecordset.h"
#include "platform/CCp1252.h"
#include "devices/CScontrinoDocumento.h"
#include "devices/CStampanteFiscaleFactory.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include <QFile>

namespace {

using EdiposArg = COleDispatchDriver::CArg;

// These numbers go to OposInvoke as dispatch identifiers, so they must match those of the control.
// Methods and properties share that route: propDeviceEnabled is written by passing a value,
// propCapability is read by passing none.
enum : quint32 {
    opOpen = 37,
    opClaimDevice = 32,
    propDeviceEnabled = 17,
    opClose = 35,
    opDirectIO = 36,
    opBeginFiscalReceipt = 141,
    opPrintRecItem = 167,
    opPrintRecItemAdjustment = 168,
    opPrintRecSubtotal = 172,
    opPrintRecSubtotalAdjustment = 173,
    propCapability = 53,
};

// A ediposField of the language: the separator '/' becomes a blank.
QString ediposField(const QString& text) {
    // A slash left in free text would add a field and shift the ones after it: "Latte 1/2" must
    // travel as "Latte 1 2". The replacement keeps the length, so texts already cut to size stay
    // within it.
    QString safe = text;
    return safe.replace(QLatin1Char('/'), QLatin1Char(' '));
}

// The invariant locale keeps the regional settings of the workstation out of the records.
QString number(const Decimal& value) { return value.ToString2(LOCALE_INVARIANT, false); }

Decimal ediposRounded(const Decimal& value, int decimals) { return Decimal(value).Round3(decimals); }


IStampanteFiscale* makeEdipos(CDatabase* database) { return new CStampanteFiscaleEDIPOS(database); }
// Registration runs during static initialisation, before any driver is asked for by name. The
// comma operator discards the result of RegisterDriver and gives the constant a value to hold; the
// constructor mentions the constant so that it counts as used.
const bool registeredEdipos =
    (CStampanteFiscaleFactory::RegisterDriver(QStringLiteral("CStampanteFiscaleEDIPOS"), &makeEdipos), true);

} // namespace

CStampanteFiscaleEDIPOS::CStampanteFiscaleEDIPOS(CDatabase* database) : CStampanteFiscaleAutomazione(database) {
    (void)registeredEdipos;
    for (EFeature f : {eFeaturePrintDocumento, eFeatureScontrino, eFeatureDisplayMessage})
        m_features[std::size_t(f)] = 1;
    SetFileNames(QStringLiteral("EDIPOSERR.TXT"), QStringLiteral("EDIPOSLOG.TXT"), QStringLiteral("EDIPOSOUT.TX"),
                 QStringLiteral("EDIPOSIN.TX"));
}

CStampanteFiscaleEDIPOS::~CStampanteFiscaleEDIPOS() = default;

bool CStampanteFiscaleEDIPOS::Create(QObject*) {
    // File mode needs no control, so only the created flag is set; Destroy mirrors this by
    // clearing the flag without calling the base class.
    if (FileMode()) {
        m_bCreate = true;
        return true;
    }
    return CreateOposObject(QStringLiteral("OPOS.FiscalPrinter"));
}

bool CStampanteFiscaleEDIPOS::Destroy() {
    if (!FileMode())
        return CStampanteFiscaleAutomazione::Destroy();
    m_bCreate = false;
    return true;
}

bool CStampanteFiscaleEDIPOS::Open() {
    if (FileMode()) {
        if (!OpenOutputFile())
            return false;
        m_bOpen = true;
        return true;
    }
    // OPOS requires this order: the device is opened, then claimed for exclusive use, then
    // enabled. The first non-zero code stops the sequence, and m_bOpen is set only after all three
    // succeed.
    for (const auto& [dispid, arg] : {std::pair{opOpen, EdiposArg::Bstr(QStringLiteral("EDIPOS"))},
                                      std::pair{opClaimDevice, EdiposArg::I4(5000)},
                                      std::pair{propDeviceEnabled, EdiposArg::Bool(true)}}) {
        const long code = OposInvoke(dispid, {arg});
        if (code != 0) {
            WriteErrorMessageToFile(EDIPOSError(code));
            return false;
        }
    }
    m_bOpen = true;
    return true;
}

bool CStampanteFiscaleEDIPOS::Close() {
    // The result of the control's close is not examined: the driver counts as closed and the
    // method returns true either way.
    if (!FileMode())
        OposInvoke(opClose);
    else if (IsFileOpen(*m_pOutputFile))
        CloseOutputFile();
    m_bOpen = false;
    return true;
}

bool CStampanteFiscaleEDIPOS::WriteLine(const QString& line) {
    if (!IsFileOpen(*m_pOutputFile) && !OpenOutputFile())
        return false;
    // The comparison below is made on encoded bytes, not on characters of the QString. The flush
    // hands each record to the system at once, so a failure is reported for the line that caused
    // it.
    const QByteArray bytes = CCp1252::Encode(line);
    const bool ok = m_pOutputFile->write(bytes) == bytes.size() && m_pOutputFile->flush();
    if (!ok)
        WriteErrorMessageToFile(QStringLiteral("Impossibile scrivere il file %1: %2")
                                    .arg(GetOutputFileName(), m_pOutputFile->errorString()));
    return ok;
}

bool CStampanteFiscaleEDIPOS::SendLine(const QString& line) {
    if (FileMode())
        return WriteLine(line);
    // DirectIO takes its data and string arguments by reference, hence the Ref calls. A failure is
    // both recorded and shown to the operator, and the caller must stop on the false result.
    const long code = OposInvoke(opDirectIO, {EdiposArg::I4(0), EdiposArg::I4(0).Ref(), EdiposArg::Bstr(line).Ref()});
    if (code == 0)
        return true;
    OposCallFailed(QStringLiteral("DirectIO ") + line.trimmed(), code);
    AfxMessageBox(QStringLiteral("Errore di trasmissione\nRiga: %1\nCodice errore %2\nErrore: %3")
                      .arg(line)
                      .arg(code)
                      .arg(EDIPOSError(code)),
                  MB_ICONWARNING);
    return false;
}

void CStampanteFiscaleEDIPOS::RefuseReturn() {
    // The refusal goes to the error file, the log and the screen. Callers still have to return
    // false themselves.
    WriteErrorMessageToFile(RefusedReturnText());
    WriteLogMessageToFile(RefusedReturnText(), true);
    AfxMessageBox(RefusedReturnText(), MB_ICONWARNING);
}

bool CStampanteFiscaleEDIPOS::FiscalOpen() {
    if (!IsValid())
        return false;
    if (FileMode())
        return true;
    return OposCall(QStringLiteral("BeginFiscalReceipt"), opBeginFiscalReceipt, {EdiposArg::Bool(true)});
}

bool CStampanteFiscaleEDIPOS::FiscalSale(const QString& descrizione, Decimal quantita, Decimal prezzo, Decimal sconto,
                                         long idIva, long idReparto, const QString& messaggio) {
    if (!IsValid())
        return false;
    Decimal price = ediposRounded(prezzo, m_nPrecisionePrezzi);
    // Quantities carry at most three decimals, whatever the configured precision: a setting of 4
    // is cut to 3, a setting of 2 stays 2.
    Decimal quantity = ediposRounded(quantita, std::min(m_nPrecisioneQuantita, 3));
    const QString description = ediposField(descrizione.left(20));
    // Zero is tested as well as the sign, so a zero price takes the sale branch even if it carries
    // a minus.
    if (!price.IsNegative() || price.IsZero()) {
        // The sign must be read before MakeAbsolute removes it. In file mode a quantity of -2
        // becomes an R record with quantity 2; with the control it is refused.
        const bool reso = quantity.IsNegative() && !quantity.IsZero();
        quantity.MakeAbsolute();
        if (FileMode()) {
            const QString line = QStringLiteral("3/") + (reso ? QStringLiteral("R/") : QStringLiteral("S/")) +
                                 description + QLatin1Char('/') + ediposField(messaggio.left(30)) + QLatin1Char('/') +
                                 number(quantity) + QLatin1Char('/') + number(ediposRounded(price, 2)) + QLatin1Char('/') +
                                 QStringLiteral("%1/%2/\n").arg(idReparto).arg(idIva);
            if (!WriteLine(line))
                return false;
        } else {
            if (reso) {
                RefuseReturn();
                return false;
            }
            QString text = description;
            long whole = long(quantity.Fixed());
            Decimal amount = price;
            // The control receives the quantity as a whole number, so a fractional one is sold as
            // a single piece with the quantity written in its description. For 0.5 at 3.00 the
            // amount is 1.50 and whole is 1.
            if (CScontrinoDocumento::Frazionaria(quantity)) {
                text = ediposField(CScontrinoDocumento::ConQuantita(quantity, descrizione));
                amount = ediposRounded(price * quantity, 2);
                whole = 1;
            }
            if (!OposCall(QStringLiteral("PrintRecItem"), opPrintRecItem,
                      {EdiposArg::Bstr(text), EdiposArg::Cy(amount), EdiposArg::I4(whole), EdiposArg::I4(idIva), EdiposArg::Cy(amount),
                       EdiposArg::Bstr(QStringLiteral("pz"))}))
                return false;
        }
    } else {
        // A negative price is sent as a reduction record holding the absolute amount, in both
        // modes, because SendLine picks the channel.
        price.MakeAbsolute();
        if (!SendLine(QStringLiteral("4/%1//%2/0/1/1/\n").arg(number(ediposRounded(price, 2)), description)))
            return false;
    }
    const Decimal discount = ediposRounded(sconto, 2);
    if (discount > Decimal(0) && !SendLine(QStringLiteral("4/%1///0/0/0/\n").arg(number(discount))))
        return false;
    return true;
}

bool CStampanteFiscaleEDIPOS::FiscalClose(long idDocumento, Decimal scontoSubtotale) {
    // The flag is cleared before the first exit, so a failure ahead of the payment cannot inherit
    // the state of an earlier receipt.
    m_bNonVerificabile = false;
    if (!IsValid())
        return false;
    if (!SendLine(QStringLiteral("U/\n")))
        return false;
    // Rounding comes before the test, so a difference of 0.004 becomes zero and sends no discount
    // record.
    const Decimal discount = ediposRounded(scontoSubtotale, 2);
    if (discount > Decimal(0)) {
        if (FileMode()) {
            if (!WriteLine(QStringLiteral("4/%1///0/1/1/\n").arg(number(discount))))
                return false;
        } else if (!OposCall(QStringLiteral("PrintRecSubtotalAdjustment"), opPrintRecSubtotalAdjustment,
                         {EdiposArg::I4(1), EdiposArg::Bstr(QStringLiteral("SCONTO")), EdiposArg::Cy(discount)})) {
            return false;
        }
    }
    // All payments of the document are merged into one record: 10.00 and 5.50 are sent as a single
    // payment of 15.50.
    Decimal sum;
    try {
        for (const CScontrinoDocumento::CPagamento& p : CScontrinoDocumento::Pagamenti(m_pDatabase, idDocumento))
            sum += p.valore;
    } catch (const CDBException& e) {
        DatabaseError(e.m_strError);
        return false;
    }
    const QString line = QStringLiteral("5/1/%1//1.000000//\n").arg(number(ediposRounded(sum, 2)));
    if (FileMode())
        return WriteLine(line);
    // The payment completes the receipt.
    const long code = OposInvoke(opDirectIO, {EdiposArg::I4(0), EdiposArg::I4(0).Ref(), EdiposArg::Bstr(line).Ref()});
    // SendLine is bypassed here because a failure at this point has another meaning: the printer
    // may have completed the receipt before the error came back. The flag tells the caller that
    // the outcome is unknown.
    if (code != 0) {
        m_bNonVerificabile = true;
        WriteUnverifiable(QStringLiteral("DirectIO ") + line.trimmed() + QStringLiteral(": ") + EDIPOSError(code));
        return false;
    }
    return true;
}

bool CStampanteFiscaleEDIPOS::StampaScontrino(long idDocumento, Decimal pagato) {
    m_bNonVerificabile = false;
    // A receipt is closed only by its payment: until that is unanswered, nothing printed.
    SetEsitoScontrino(eEsitoNonStampato);
    if (CheckDocumentoEmpty(idDocumento, true))
        return true;
    try {
        const QMap<QString, long> vat = CScontrinoDocumento::CodiciCassaIva(m_pDatabase, 6);
        if (!CScontrinoDocumento::Esiste(m_pDatabase, idDocumento))
            return false;
        const QList<CScontrinoDocumento::CRiga> righe =
            CScontrinoDocumento::Righe(m_pDatabase, idDocumento, true);
        // The file names each sale line's department: one bound to the line's VAT rate.
        if (FileMode()) {
            if (const QString senzaReparto = CScontrinoDocumento::RigheSenzaReparto(righe);
                !senzaReparto.isEmpty()) {
                WriteErrorMessageToFile(senzaReparto);
                WriteLogMessageToFile(senzaReparto, true);
                return false;
            }
        }
        // The whole document is checked before FiscalOpen, so a return on a later line is refused
        // before any receipt has begun.
        if (!FileMode()) {
            for (const CScontrinoDocumento::CRiga& riga : righe) {
                if (riga.quantita.IsNegative() && !riga.quantita.IsZero()) {
                    RefuseReturn();
                    return false;
                }
            }
        }
        if (!FiscalOpen())
            return false;
        // Used only with the control: the VAT-inclusive unit price of the latest sale line, set
        // back to zero after a negative line.
        Decimal lastPositive;
        Decimal somma;
        for (const CScontrinoDocumento::CRiga& riga : righe) {
            const long vatCode = vat.value(riga.idIva, 0);
            // Stored prices exclude VAT, and the rate is a percentage: 2.00 at 22 gives 2.00 *
            // 1.22 = 2.44.
            const Decimal unit = ediposRounded(riga.prezzo * (Decimal(1) + riga.aliquotaIva / Decimal(100)), 2);
            if (FileMode()) {
                if (!FiscalSale(riga.descrizione, riga.quantita, unit, riga.sconto1, vatCode,
                                CScontrinoDocumento::NumeroReparto(riga.idReparto), QString()))
                    return false;
            } else if (!unit.IsNegative() || unit.IsZero()) {
                QString description = ediposField(riga.descrizione.left(20));
                long quantity = long(riga.quantita.Fixed());
                Decimal amount = ediposRounded(unit * Decimal(quantity), 2);
                Decimal each = unit;
                // For a whole quantity of 3 at 2.44, amount is 7.32, quantity 3 and each 2.44. A
                // fractional 0.5 at 3.00 is sent as one piece, with amount and each both 1.50 and
                // the real quantity moved into the text.
                if (CScontrinoDocumento::Frazionaria(riga.quantita)) {
                    description = ediposField(CScontrinoDocumento::ConQuantita(riga.quantita, riga.descrizione));
                    amount = ediposRounded(unit * riga.quantita, 2);
                    each = amount;
                    quantity = 1;
                }
                if (!OposCall(QStringLiteral("PrintRecItem"), opPrintRecItem,
                          {EdiposArg::Bstr(description), EdiposArg::Cy(amount), EdiposArg::I4(quantity), EdiposArg::I4(vatCode), EdiposArg::Cy(each),
                           EdiposArg::Bstr(riga.um)}))
                    return false;
                lastPositive = unit;
            } else {
                const Decimal amount = unit.Absolute();
                const QString description = ediposField(riga.descrizione.left(20));
                if (amount < lastPositive) {
                    // The subtotal has to be printed first, since the adjustment applies to it; if
                    // it fails, the adjustment is not attempted.
                    if (!OposCall(QStringLiteral("PrintRecSubtotal"), opPrintRecSubtotal, {EdiposArg::Cy(Decimal(0))}) ||
                        !OposCall(QStringLiteral("PrintRecSubtotalAdjustment"), opPrintRecSubtotalAdjustment,
                              {EdiposArg::I4(1), EdiposArg::Bstr(description), EdiposArg::Cy(amount)}))
                        return false;
                } else if (OposInvoke(propCapability) != 0 &&
                           !OposCall(QStringLiteral("PrintRecItemAdjustment"), opPrintRecItemAdjustment,
                                 {EdiposArg::I4(1), EdiposArg::Bstr(description), EdiposArg::Cy(amount), EdiposArg::I4(vatCode)})) {
                    return false;
                }
                lastPositive = Decimal();
            }
            somma += CScontrinoDocumento::Importo(riga);
        }
        // The subtotal discount is worked out by Sconto from the sum of the line amounts and the
        // amount paid.
        return FiscalClose(idDocumento, CScontrinoDocumento::Sconto(somma, pagato));
    } catch (const CDBException& e) {
        DatabaseError(e.m_strError);
        return false;
    }
}

bool CStampanteFiscaleEDIPOS::SendIVA() {
    // Old output, error and log files are removed first. A file that cannot be deleted only raises
    // a warning, and the transmission goes on.
    for (const QString& name : {GetOutputFileName(), GetErrorFileName(), GetLogFileName()})
        if (QFile::exists(name) && !QFile::remove(name))
            AfxMessageBox(QStringLiteral("Impossibile eliminare il file %1").arg(name), MB_ICONWARNING);
    if (!IsValid())
        return false;
    QString line = QStringLiteral("b");
    try {
        CODBCRecordset set(m_pDatabase);
        set.Open("SELECT ALIQUOTA FROM IVA WHERE CODICE_CASSA IS NOT NULL AND CODICE_CASSA >= 1 AND "
                 "CODICE_CASSA <= 5 ORDER BY CODICE_CASSA",
                 CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        // The record has five rate positions, so the separator is added even when the rows run
        // out: two rates give b/first/second///. The decimal point is stripped from each rate.
        for (int position = 0; position < 5; ++position) {
            line += QLatin1Char('/');
            if (!set.IsEOF()) {
                line += ediposRounded(CScontrinoDocumento::Numero(set.GetString("ALIQUOTA")), 2)
                            .ToString2(LOCALE_INVARIANT, false)
                            .remove(QLatin1Char('.'));
                set.MoveNext();
            }
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONWARNING);
        return false;
    }
    if (FileMode())
        return OpenOutputFile() && WriteLine(line + QLatin1Char('\n'));
    const long code = OposInvoke(opDirectIO, {EdiposArg::I4(0), EdiposArg::I4(0).Ref(), EdiposArg::Bstr(line).Ref()});
    if (code != 0) {
        AfxMessageBox(QStringLiteral("Errore di trasmissione\nRiga: %1\nCodice errore %2").arg(line).arg(code),
                      MB_ICONWARNING);
        return false;
    }
    return true;
}

// Messages are accepted and dropped, in both modes.
bool CStampanteFiscaleEDIPOS::DisplayMessage(const QString&, const QString&, bool) { return true; }
