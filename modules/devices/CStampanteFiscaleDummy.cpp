/*
 * Answers the fiscal printer calls with fixed success, so code that sells, sends data or prints
 * can run the same path with or without a device. The constructor is the one place that sets
 * anything: it fills the inherited feature table. The other methods ignore their arguments and
 * hold no state between calls, so they work in any order; a FiscalSale succeeds without a
 * FiscalOpen before it.
 */
#include "devices/CStampanteFiscaleDummy.h"
#include "dblib/Decimal.h"

CStampanteFiscaleDummy::CStampanteFiscaleDummy(CDatabase* database) : IStampanteFiscale(database) {
    // The order matters: the fill sets each entry to 1, and the next line then clears the single
    // exception. Swapped, the fill would switch that feature back on.
    m_features.fill(1);
    m_features[eFeaturePrintDocumentoGenerico] = 0;
}

CStampanteFiscaleDummy::~CStampanteFiscaleDummy() = default;

bool CStampanteFiscaleDummy::SendArticoli(bool) { return true; }
bool CStampanteFiscaleDummy::DeleteArticoli() { return true; }
bool CStampanteFiscaleDummy::SendReparti() { return true; }
bool CStampanteFiscaleDummy::SendIVA() { return true; }
bool CStampanteFiscaleDummy::SendPromozioni() { return true; }
bool CStampanteFiscaleDummy::DeletePromozioni() { return true; }
bool CStampanteFiscaleDummy::SendCommand(const QString&) { return true; }
bool CStampanteFiscaleDummy::SendChiusura() { return true; }
// True here means only that nothing failed. No sales are fetched, so a caller must not take it as
// proof of new data.
bool CStampanteFiscaleDummy::ReadVendite() { return true; }
bool CStampanteFiscaleDummy::DeleteVendite() { return true; }
bool CStampanteFiscaleDummy::ReadVenditeReparti() { return true; }
bool CStampanteFiscaleDummy::SendMsgHallo(const QStringList&) { return true; }
bool CStampanteFiscaleDummy::SendMsgHead(const QStringList&) { return true; }
// The document id and the amounts are not looked at, so an unknown document or a zero payment also
// gives true.
bool CStampanteFiscaleDummy::StampaScontrino(long, Decimal) { return true; }
bool CStampanteFiscaleDummy::StampaScontrinoGenerico(long, Decimal, Decimal) { return true; }
bool CStampanteFiscaleDummy::PrintDocumentoNonFiscale(long, Decimal) { return true; }
bool CStampanteFiscaleDummy::PrintBuonoSconto(const Decimal&, const CDomainEmissioneBuono&) { return true; }
bool CStampanteFiscaleDummy::FiscalOpen() { return true; }
bool CStampanteFiscaleDummy::FiscalClose(long, Decimal) { return true; }
bool CStampanteFiscaleDummy::FiscalSale(const QString&, Decimal, Decimal, Decimal, long, long, const QString&) {
    return true;
}
bool CStampanteFiscaleDummy::FiscalCancel() { return true; }
bool CStampanteFiscaleDummy::NoFiscalOpen() { return true; }
bool CStampanteFiscaleDummy::NoFiscalRow(const QString&) { return true; }
bool CStampanteFiscaleDummy::NoFiscalClose() { return true; }
bool CStampanteFiscaleDummy::DisplayMessage(const QString&, const QString&, bool) { return true; }
bool CStampanteFiscaleDummy::PrelievoCassa(const CDomainPrelievoBanco&) { return true; }
bool CStampanteFiscaleDummy::PrintEcrReport() { return true; }
bool CStampanteFiscaleDummy::Create(QObject*) { return true; }
bool CStampanteFiscaleDummy::Destroy() { return true; }
bool CStampanteFiscaleDummy::Close() { return true; }
bool CStampanteFiscaleDummy::Open() { return true; }
