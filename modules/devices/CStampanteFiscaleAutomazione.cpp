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
    if (!m_pDispatch) {
        Folder();
        m_pDispatch = new COleDispatchDriver(GetLinkLogFileName());
    }
    return m_pDispatch->CreateDispatch(progId, CDeviceLink::Target(m_nPort, m_strParametri), text, status);
}

bool CStampanteFiscaleAutomazione::ReleaseDispatch() {
    if (!m_pDispatch || !m_pDispatch->IsAttached())
        return false;
    m_pDispatch->ReleaseDispatch();
    return true;
}

void CStampanteFiscaleAutomazione::DatabaseError(const QString& text) {
    AfxMessageBox(text, MB_ICONWARNING);
    WriteLogMessageToFile(QStringLiteral("\nERRORE Database: ") + text, true);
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
bool CStampanteFiscaleAutomazione::PrintDocumento(long, Decimal) { return false; }
bool CStampanteFiscaleAutomazione::PrintDocumentoGenerico(long, Decimal, Decimal) { return false; }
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
bool CStampanteFiscaleAutomazione::Destroy() { return false; }
bool CStampanteFiscaleAutomazione::Close() { return false; }
bool CStampanteFiscaleAutomazione::Open() { return false; }
