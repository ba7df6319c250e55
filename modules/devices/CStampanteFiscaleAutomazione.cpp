/*
 * Keeps the automation session through which a driver reaches a maker's printer object, and turns
 * the results of its calls into OPOS codes, texts and log entries. CreateDispatch makes the
 * session on first use and attaches the object to it. OposInvoke then carries out one call and
 * reduces link failures to a code, and OposCall adds the reporting. Destroy detaches the object
 * but keeps the session for a later creation; the destructor deletes it. The remaining operations
 * are refusals that a driver overrides as far as its printer supports them.
 */
#include "devices/CStampanteFiscaleAutomazione.h"
#include "dblib/Decimal.h"
#include "devices/CCassaFolder.h"
#include "devices/COleDispatchDriver.h"
#include "platform/MessageBox.h"
#include <QDir>

CStampanteFiscaleAutomazione::CStampanteFiscaleAutomazione(CDatabase* database)
    : IStampanteFiscale(database), m_pDispatch(nullptr) {}

CStampanteFiscaleAutomazione::~CStampanteFiscaleAutomazione() { delete m_pDispatch; }

QString CStampanteFiscaleAutomazione::GetLinkLogFileName() const {
    return QDir(CCassaFolder::Path(m_strPostazione)).filePath(QStringLiteral("LINKLOG.TXT"));
}

bool CStampanteFiscaleAutomazione::CreateDispatch(const QString& progId, long* status, QString* text) {
    // The session is made once and takes the log path of the workstation set at that moment, so
    // m_strPostazione has to be set before the first call. Port and parameters are read again at
    // each call.
    if (!m_pDispatch) {
        Folder();
        m_pDispatch = new COleDispatchDriver(GetLinkLogFileName());
    }
    return m_pDispatch->CreateDispatch(progId, CDeviceLink::Target(m_nPort, m_strParametri), text, status);
}

bool CStampanteFiscaleAutomazione::ReleaseDispatch() {
    // The answer is false both before a session exists and when nothing is attached to it. The
    // session object itself survives, so CreateDispatch can attach again without making a new one.
    if (!m_pDispatch || !m_pDispatch->IsAttached())
        return false;
    m_pDispatch->ReleaseDispatch();
    return true;
}

void CStampanteFiscaleAutomazione::DatabaseError(const QString& text) {
    AfxMessageBox(text, MB_ICONWARNING);
    WriteLogMessageToFile(QStringLiteral("\nERRORE Database: ") + text, true);
}

QString CStampanteFiscaleAutomazione::OposResultText(long code) {
    // The position in this table is the code less 101, so the order must not change, and a new
    // entry also needs the upper bound in the test below: code 112 picks texts[11], the time-out.
    static const char* const texts[] = {
        "Attempt was made to access a closed device.",
        "The device is already claimed by another process.",
        "Attempt was made to access an exclusive-use device that must be claimed before the method or property set "
        "action can be used.",
        "The Control cannot communicate with the Service Object. Most likely, a setup or configuration error must be "
        "corrected.",
        "Cannot perform operation while device is disabled.",
        "Attempt was made to perform an illegal or unsupported operation with the device, or an invalid parameter "
        "value was used.",
        "The device is not connected to the system or is not powered on.",
        "The device is off-line.",
        "The file name (or other specified value) does not exist.",
        "The file name (or other specified value) already exists.",
        "The device cannot perform the requested procedure, even though the device is connected to the system, "
        "powered on, and on-line.",
        "The Service Object timed out waiting for a response from the device, or the Control timed out waiting for a "
        "response from the Service Object.",
        "The current Service Object state does not allow this request. For example, if asynchronous output is in "
        "progress, certain methods may not be allowed.",
        "A class-specific error condition occurred.",
    };
    QString text = code == 0 ? QStringLiteral("Operazione eseguita correttamente.")
                   : code >= 101 && code <= 114 ? QString::fromLatin1(texts[code - 101])
                                                : QStringLiteral("Errore sconosciuto.");
    return QStringLiteral("Codice %1 - ").arg(code) + text;
}

long CStampanteFiscaleAutomazione::OposInvoke(quint32 dispid, QList<COleDispatchDriver::CArg>& args,
                                              int replyTimeoutMs) {
    // Without a session the call answers with a failure code like that of a broken link, so
    // callers have one kind of result to test.
    if (!m_pDispatch)
        return 111;
    const COleDispatchDriver::CResult result = m_pDispatch->Invoke(dispid, args, replyTimeoutMs);
    // A call that reached the object hands back its own code, 0 for success. The three ways of
    // missing a complete answer are kept apart from the other link failures as 112, since the
    // device may still have acted on the command.
    switch (result.outcome) {
    case CDeviceLink::eOk: return result.code;
    case CDeviceLink::eNoAnswer:
    case CDeviceLink::eAckNoReply:
    case CDeviceLink::ePartialReply: return 112;
    default: return 111;
    }
}

void CStampanteFiscaleAutomazione::OposCallFailed(const QString& call, long code) {
    const QString text = call + QStringLiteral(": ") + OposResultText(code);
    WriteErrorMessageToFile(text);
    WriteLogMessageToFile(text, true);
    Log(text);
}

bool CStampanteFiscaleAutomazione::CreateOposObject(const QString& progId) {
    long status = 0;
    QString text;
    // The flag takes the result either way, so a failed attempt also clears the mark of an earlier
    // successful one.
    m_bCreate = CreateDispatch(progId, &status, &text);
    if (!m_bCreate)
        WriteCreateError(status, text);
    return m_bCreate;
}

bool CStampanteFiscaleAutomazione::OposCall(const QString& call, quint32 dispid,
                                            QList<COleDispatchDriver::CArg> args) {
    // The arguments are this function's own copy, so anything the call writes into them is lost
    // here. A caller that needs such values has to use OposInvoke with its own list.
    const long code = OposInvoke(dispid, args);
    if (code == 0)
        return true;
    OposCallFailed(call, code);
    return false;
}

void CStampanteFiscaleAutomazione::WriteCreateError(long status, const QString& text) {
    // The cast to 32 bits without sign makes a negative status readable as the usual hexadecimal
    // code: -2147221005 appears as 800401f3. The text is cut to 1024 characters.
    WriteErrorMessageToFile(QStringLiteral("Codice %1 - Eccezione OLE\n").arg(quint32(status), 0, 16) +
                            text.left(1024));
}

void CStampanteFiscaleAutomazione::WriteUnverifiable(const QString& detail) {
    // The receipt may have closed on the printer.
    SetEsitoScontrino(eEsitoIgnoto);
    const QString text = QStringLiteral("Esito dello scontrino non verificabile");
    // The detail goes into the error file alone; the log file and the running log get the plain
    // sentence.
    WriteErrorMessageToFile(detail.isEmpty() ? text : text + QLatin1Char('\n') + detail);
    WriteLogMessageToFile(text, true);
    Log(text);
}

bool CStampanteFiscaleAutomazione::SendArticoli(bool) { return false; }
bool CStampanteFiscaleAutomazione::DeleteArticoli() { return false; }
bool CStampanteFiscaleAutomazione::SendReparti() { return false; }
bool CStampanteFiscaleAutomazione::SendIVA() { return false; }
bool CStampanteFiscaleAutomazione::SendPromozioni() { return false; }
bool CStampanteFiscaleAutomazione::DeletePromozioni() { return false; }
bool CStampanteFiscaleAutomazione::SendCommand(const QString&) { return false; }
bool CStampanteFiscaleAutomazione::SendChiusura() { return false; }
bool CStampanteFiscaleAutomazione::ReadVendite() { return false; }
bool CStampanteFiscaleAutomazione::DeleteVendite() { return false; }
bool CStampanteFiscaleAutomazione::ReadVenditeReparti() { return false; }
bool CStampanteFiscaleAutomazione::SendMsgHallo(const QStringList&) { return false; }
bool CStampanteFiscaleAutomazione::SendMsgHead(const QStringList&) { return false; }
bool CStampanteFiscaleAutomazione::StampaScontrino(long, Decimal) {
    // Nothing is sent, so the outcome is settled as not printed and does not stay at that of an
    // earlier receipt.
    SetEsitoScontrino(eEsitoNonStampato);
    return false;
}
bool CStampanteFiscaleAutomazione::StampaScontrinoGenerico(long, Decimal, Decimal) {
    SetEsitoScontrino(eEsitoNonStampato);
    return false;
}
bool CStampanteFiscaleAutomazione::PrintDocumentoNonFiscale(long, Decimal) { return false; }
bool CStampanteFiscaleAutomazione::PrintBuonoSconto(const Decimal&, const CDomainEmissioneBuono&) { return false; }
bool CStampanteFiscaleAutomazione::FiscalOpen() { return false; }
bool CStampanteFiscaleAutomazione::FiscalClose(long, Decimal) { return false; }
bool CStampanteFiscaleAutomazione::FiscalSale(const QString&, Decimal, Decimal, Decimal, long, long, const QString&) {
    return false;
}
bool CStampanteFiscaleAutomazione::FiscalCancel() { return false; }
bool CStampanteFiscaleAutomazione::NoFiscalOpen() { return false; }
bool CStampanteFiscaleAutomazione::NoFiscalRow(const QString&) { return false; }
bool CStampanteFiscaleAutomazione::NoFiscalClose() { return false; }
bool CStampanteFiscaleAutomazione::DisplayMessage(const QString&, const QString&, bool) { return false; }
bool CStampanteFiscaleAutomazione::PrelievoCassa(const CDomainPrelievoBanco&) { return false; }
bool CStampanteFiscaleAutomazione::PrintEcrReport() { return false; }
bool CStampanteFiscaleAutomazione::Create(QObject*) { return false; }
bool CStampanteFiscaleAutomazione::Destroy() {
    // The answer goes by the session, not by the attached object: a second call still gives true,
    // because the result of ReleaseDispatch is not looked at.
    if (!m_pDispatch)
        return false;
    ReleaseDispatch();
    m_bCreate = false;
    return true;
}
bool CStampanteFiscaleAutomazione::Close() { return false; }
bool CStampanteFiscaleAutomazione::Open() { return false; }
