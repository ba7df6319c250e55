/*
 * Drives a fiscal register through an automation object, calling its members by number with
 * OposInvoke or OposCall. Create makes the object and Open connects it to the port; printing, VAT
 * programming and display messages stop early when IsValid refuses. StampaScontrino reads a
 * document's lines from the database, opens the receipt, prints each line and hands the remaining
 * discount to FiscalClose, which adds the payments and ends the receipt. Settings and display
 * texts go another way, as command strings sent through Command. A result code of 0 means success
 * throughout.
 */
#include "devices/CStampanteFiscaleRCHNucleo.h"
#include "dblib/CODBCRecordset.h"
#include "devices/CScontrinoDocumento.h"
#include "devices/CStampanteFiscaleFactory.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"

namespace {

using Arg = COleDispatchDriver::CArg;

// These numbers select the object's members in OposInvoke and OposCall, so they must match its
// interface exactly; the names on the left are only local.
enum : quint32 {
    apri = 0x60030014,
    chiudi = 0x60030015,
    proprietaApertura = 0x68030004,
    comando = 0x60030032,
    beginReceipt = 0x60030024,
    item = 0x60030028,
    itemAdjustment = 0x60030029,
    subtotal = 0x6003002E,
    subtotalAdjustment = 0x6003002A,
    total = 0x6003002C,
    endReceipt = 0x60030026,
    dopoScontrino1 = 0x60030027,
    dopoScontrino2 = 0x60030037,
    resultExtended = 0x68030008,
    itemAdjustments = 0x6803000B,
    percentDiscounts = 0x6803000A,
};

// A value in cents, as whole currency units.
Arg cents(const Decimal& value) {
    // Multiplying before rounding leaves a whole number: 3.50 is passed as 350. Both the prices
    // and the adjustment amounts of a receipt must go through here, or they would be a hundred
    // times too small.
    Decimal c = value * Decimal(100);
    c.Round3(0);
    return Arg::Cy(c).Ref();
}

Arg ref(Arg arg) { return arg.Ref(); }

IStampanteFiscale* makeRchNucleo(CDatabase* database) { return new CStampanteFiscaleRCHNucleo(database); }
// The comma expression runs RegisterDriver and then yields true, so registration happens during
// static initialization, before the factory is asked for this name.
const bool registeredRchNucleo =
    (CStampanteFiscaleFactory::RegisterDriver(QStringLiteral("CStampanteFiscaleRCHNucleo"), &makeRchNucleo), true);

} // namespace

CStampanteFiscaleRCHNucleo::CStampanteFiscaleRCHNucleo(CDatabase* database) : CStampanteFiscaleAutomazione(database) {
    (void)registeredRchNucleo;
    // Marks the operations this driver offers; one added to the class needs its feature set here
    // too.
    for (EFeature f : {eFeatureProgrammazione, eFeatureSendIVA, eFeaturePrintDocumento, eFeatureScontrino,
                       eFeatureDisplayMessage})
        m_features[std::size_t(f)] = 1;
    SetFileNames(QStringLiteral("NUCLEOERR.TXT"), QStringLiteral("NUCLEOLOG.TXT"), QStringLiteral("NUCLEOOUT.TXT"),
                 QStringLiteral("NUCLEOIN.TXT"));
}

CStampanteFiscaleRCHNucleo::~CStampanteFiscaleRCHNucleo() = default;

bool CStampanteFiscaleRCHNucleo::Create(QObject*) {
    return CreateOposObject(QStringLiteral("RCHNucleo.RchEcrNucleo"));
}

// The port number travels as text. On failure the reason goes to the error file and m_bOpen is
// left as it was.
bool CStampanteFiscaleRCHNucleo::Open() {
    const long code = OposInvoke(apri, {ref(Arg::Bstr(QString::number(m_nPort)))});
    if (code != 0) {
        WriteErrorMessageToFile(NucleoError(code));
        return false;
    }
    OposInvoke(proprietaApertura, {Arg::Bool(false)});
    m_bOpen = true;
    return true;
}

bool CStampanteFiscaleRCHNucleo::Close() {
    OposInvoke(chiudi);
    m_bOpen = false;
    return true;
}

// The command text is the third argument, and the object's result code comes back unchanged, so
// each caller decides how to report a failure.
long CStampanteFiscaleRCHNucleo::Command(const QString& command) {
    return OposInvoke(comando, {Arg::I4(0), ref(Arg::I4(0)), ref(Arg::Bstr(command))});
}

bool CStampanteFiscaleRCHNucleo::Property(quint32 dispid) { return OposInvoke(dispid) != 0; }

// The register must accept "=C1" before the receipt is begun; if it refuses, BeginFiscalReceipt is
// not attempted.
bool CStampanteFiscaleRCHNucleo::FiscalOpen() {
    if (!IsValid())
        return false;
    const long code = Command(QStringLiteral("=C1"));
    if (code != 0) {
        OposCallFailed(QStringLiteral("=C1"), code);
        return false;
    }
    return OposCall(QStringLiteral("BeginFiscalReceipt"), beginReceipt, {ref(Arg::Bool(true))});
}

// Works in a fixed order: subtotal, discount on it, one total for each payment, end of receipt,
// then two closing calls. The first failure stops the sequence.
bool CStampanteFiscaleRCHNucleo::FiscalClose(long idDocumento, Decimal scontoSubtotale) {
    m_bNonVerificabile = false;
    if (!IsValid())
        return false;
    if (!OposCall(QStringLiteral("PrintRecSubtotal"), subtotal, {cents(Decimal(0))}))
        return false;
    // Rounding comes before the test, so a remainder such as 0.004 becomes 0.00 and prints no
    // adjustment.
    const Decimal discount = Decimal(scontoSubtotale).Round3(2);
    if (discount > Decimal(0) && !OposCall(QStringLiteral("PrintRecSubtotalAdjustment"), subtotalAdjustment,
                                       {ref(Arg::I4(1)), ref(Arg::Bstr(QStringLiteral("SCONTO"))), cents(discount)}))
        return false;
    QList<CScontrinoDocumento::CPagamento> pagamenti;
    try {
        pagamenti = CScontrinoDocumento::Pagamenti(m_pDatabase, idDocumento);
    } catch (const CDBException& e) {
        DatabaseError(e.m_strError);
        return false;
    }
    for (const CScontrinoDocumento::CPagamento& p : pagamenti)
        if (!OposCall(QStringLiteral("PrintRecTotal"), total,
                  {cents(Decimal(0)), cents(p.valore), ref(Arg::Bstr(p.descrizioneRidotta.left(20)))}))
            return false;
    // Uses OposInvoke rather than OposCall because a failure here is reported differently: the
    // receipt may or may not have been closed, so it is flagged and written as unverifiable
    // instead of as a plain error.
    const long code = OposInvoke(endReceipt, {ref(Arg::Bool(true))});
    if (code != 0) {
        m_bNonVerificabile = true;
        WriteUnverifiable(QStringLiteral("EndFiscalReceipt: ") + NucleoError(code));
        return false;
    }
    return OposCall(QStringLiteral("DopoScontrino1"), dopoScontrino1, {}) &&
           OposCall(QStringLiteral("DopoScontrino2"), dopoScontrino2, {});
}

// Returns true without printing when CheckDocumentoEmpty reports the document empty. Otherwise the
// lines are read before FiscalOpen, so a database error while reading them leaves no receipt open.
bool CStampanteFiscaleRCHNucleo::StampaScontrino(long idDocumento, Decimal pagato) {
    m_bNonVerificabile = false;
    // A receipt is closed only by its payment: until that is unanswered, nothing printed.
    SetEsitoScontrino(eEsitoNonStampato);
    if (CheckDocumentoEmpty(idDocumento, true))
        return true;
    try {
        const QMap<QString, long> vat = CScontrinoDocumento::CodiciCassaIva(m_pDatabase, 6);
        if (!CScontrinoDocumento::Esiste(m_pDatabase, idDocumento))
            return false;
        const QList<CScontrinoDocumento::CRiga> righe = CScontrinoDocumento::Righe(m_pDatabase, idDocumento, true);
        if (!FiscalOpen())
            return false;
        Decimal lastPositive;
        Decimal somma;
        for (const CScontrinoDocumento::CRiga& riga : righe) {
            QString description = riga.descrizione.left(20);
            const long vatCode = vat.value(riga.idIva, 0);
            // Turns the net price into one with VAT: 10.00 at 22% gives 12.20.
            const Decimal unit = riga.prezzo * (Decimal(1) + riga.aliquotaIva / Decimal(100));
            Decimal price = unit;
            long quantity = long(riga.quantita.Fixed());
            if (CScontrinoDocumento::Frazionaria(riga.quantita)) {
                // One unit at the line's amount, the quantity in front.
                price = unit * riga.quantita;
                description = CScontrinoDocumento::ConQuantita(riga.quantita, riga.descrizione);
                quantity = 1;
            }
            price = Decimal(price).Round3(2);
            if (!price.IsNegative() || price.IsZero()) {
                if (!OposCall(QStringLiteral("PrintRecItem"), item,
                          {ref(Arg::Bstr(description)), cents(price), ref(Arg::I4(quantity)), ref(Arg::I4(vatCode)),
                           ref(Arg::I4(0)), ref(Arg::Bstr(QString()))}))
                    return false;
                lastPositive = price;
            } else {
                const Decimal amount = price.Absolute();
                if (amount < lastPositive) {
                    if (!OposCall(QStringLiteral("PrintRecSubtotal"), subtotal, {cents(Decimal(0))}) ||
                        !OposCall(QStringLiteral("PrintRecSubtotalAdjustment"), subtotalAdjustment,
                              {ref(Arg::I4(1)), ref(Arg::Bstr(description)), cents(amount)}))
                        return false;
                } else if (Property(itemAdjustments) &&
                           !OposCall(QStringLiteral("PrintRecItemAdjustment"), itemAdjustment,
                                     {ref(Arg::I4(1)), ref(Arg::Bstr(description)), cents(amount),
                                      ref(Arg::I4(vatCode))})) {
                    return false;
                }
                lastPositive = Decimal();
            }
            // Adjustment type 3 takes a percentage where type 1 takes an amount, so the rate is
            // passed as it is, without cents(). A rate that rounds to 0 prints nothing.
            const Decimal percent = Decimal(riga.sconto1).Round3(0);
            if (percent > Decimal(0) && Property(percentDiscounts) &&
                !OposCall(
                    QStringLiteral("PrintRecItemAdjustment"), itemAdjustment,
                    {ref(Arg::I4(3)),
                     ref(Arg::Bstr(QStringLiteral("SCONTO %1%").arg(percent.ToString(LOCALE_INVARIANT)))),
                     ref(Arg::Cy(percent)), ref(Arg::I4(vatCode))}))
                return false;
            // The sum of the line amounts is compared with what was paid after the loop, which
            // gives the subtotal discount for FiscalClose.
            somma += CScontrinoDocumento::Importo(riga);
        }
        return FiscalClose(idDocumento, CScontrinoDocumento::Sconto(somma, pagato));
    } catch (const CDBException& e) {
        DatabaseError(e.m_strError);
        return false;
    }
}

// Sends one command for each rate with a register code from 1 to 6. A refusal or a cancel stops
// the loop, and the rates already sent stay programmed.
bool CStampanteFiscaleRCHNucleo::SendIVA() {
    if (!IsValid())
        return false;
    try {
        CODBCRecordset set(m_pDatabase);
        set.Open("SELECT CODICE_CASSA, ALIQUOTA FROM IVA WHERE CODICE_CASSA IS NOT NULL AND CODICE_CASSA >= 1 AND "
                 "CODICE_CASSA <= 6 ORDER BY CODICE_CASSA",
                 CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        for (; !set.IsEOF(); set.MoveNext()) {
            if (CheckCancel())
                return false;
            const QString rate = CScontrinoDocumento::Numero(set.GetString("ALIQUOTA"))
                                     .ToRoundedString(2, LOCALE_INVARIANT, false)
                                     .remove(QLatin1Char('.'));
            const QString command = QStringLiteral(">>/?V/$%1/*%2").arg(set.GetLong("CODICE_CASSA")).arg(rate);
            const long code = Command(command);
            if (code != 0) {
                AfxMessageBox(QStringLiteral("Errore di trasmissione\nRiga: %1\nCodice errore %2")
                                  .arg(command)
                                  .arg(code),
                              MB_ICONWARNING);
                return false;
            }
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONWARNING);
        return false;
    }
    return true;
}

bool CStampanteFiscaleRCHNucleo::DisplayMessage(const QString& riga1, const QString& riga2, bool) {
    if (!IsValid())
        return false;
    // The display's language closes a line at ')': brackets of the text become blanks.
    auto line = [](const QString& text) {
        // The cut to 20 characters comes first; replacing one character with one blank keeps that
        // length.
        QString safe = text.left(20);
        safe.replace(QLatin1Char('('), QLatin1Char(' ')).replace(QLatin1Char(')'), QLatin1Char(' '));
        return safe;
    };
    const QString commands[] = {QStringLiteral("=K"), QStringLiteral("=D1/(%1)").arg(line(riga1)),
                                QStringLiteral("=D2/(%1)").arg(line(riga2))};
    for (const QString& command : commands) {
        const long code = Command(command);
        if (code == 0)
            continue;
        // The extended code is read only for result 114; for other errors the message shows 0.
        const long extended = code == 114 ? OposInvoke(resultExtended) : 0;
        AfxMessageBox(QStringLiteral("Errore di trasmissione\nComando: %1\n%2 (Ext.: %3)")
                          .arg(command, NucleoError(code))
                          .arg(extended),
                      MB_ICONWARNING);
        return false;
    }
    return true;
}
