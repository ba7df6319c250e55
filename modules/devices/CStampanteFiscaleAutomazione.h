#pragma once
// The base of the drivers that reach their printer through a maker's object (Epson, OPOS,
// RCH Nucleo, Suprema): every operation of the interface answers false and does nothing until
// a driver provides it, and the automation session (COleDispatchDriver) on the workstation's
// device, with its byte log "LINKLOG.TXT" in the workstation's folder, is kept here.
#include "devices/COleDispatchDriver.h"
#include "devices/IStampanteFiscale.h"

class CStampanteFiscaleAutomazione : public IStampanteFiscale {
public:
    explicit CStampanteFiscaleAutomazione(CDatabase* database);
    ~CStampanteFiscaleAutomazione() override;

    bool SendArticoli(bool soloModificati) override;
    bool DeleteArticoli() override;
    bool SendReparti() override;
    bool SendIVA() override;
    bool SendPromozioni() override;
    bool DeletePromozioni() override;
    bool SendCommand(const QString& command) override;
    bool SendChiusura() override;
    bool ReadVendite() override;
    bool DeleteVendite() override;
    bool ReadVenditeReparti() override;
    bool SendMsgHallo(const QStringList& rows) override;
    bool SendMsgHead(const QStringList& rows) override;
    bool StampaScontrino(long idDocumento, Decimal pagato) override;
    bool StampaScontrinoGenerico(long idDocumento, Decimal dovuto, Decimal lordo) override;
    bool PrintDocumentoNonFiscale(long idDocumento, Decimal pagato) override;
    bool PrintBuonoSconto(const Decimal& importo, const CDomainEmissioneBuono& buono) override;
    bool FiscalOpen() override;
    bool FiscalClose(long idDocumento, Decimal scontoSubtotale) override;
    bool FiscalSale(const QString& descrizione, Decimal quantita, Decimal prezzo, Decimal sconto, long idIva,
                    long idReparto, const QString& messaggio) override;
    bool FiscalCancel() override;
    bool NoFiscalOpen() override;
    bool NoFiscalRow(const QString& row) override;
    bool NoFiscalClose() override;
    bool DisplayMessage(const QString& riga1, const QString& riga2, bool beep) override;
    bool PrelievoCassa(const CDomainPrelievoBanco& prelievo) override;
    bool PrintEcrReport() override;
    bool Create(QObject* parent) override;
    // Releases the maker's object: false when there is none.
    bool Destroy() override;
    bool Close() override;
    bool Open() override;

    // The byte log of the device link.
    QString GetLinkLogFileName() const;

protected:
    // Attaches the maker's object `progId` on the workstation's device; false with the status
    // code and the text of the failure.
    bool CreateDispatch(const QString& progId, long* status, QString* text);
    // Releases the object; false when there was none.
    bool ReleaseDispatch();
    // Create of the objects whose result codes are OPOS codes: the created flag, or the
    // failure in the error file.
    bool CreateOposObject(const QString& progId);
    // Appends a database error to the log file after showing it.
    void DatabaseError(const QString& text);

    // The objects whose result codes are OPOS codes (OPOS, RCH Nucleo):
    // "Codice %d - " followed by the code's text.
    static QString OposResultText(long code);
    // One member call: its result, 112 when the device did not answer in time, 111 for any
    // other failure of the link.
    long OposInvoke(quint32 dispid, QList<COleDispatchDriver::CArg>& args,
                    int replyTimeoutMs = CDeviceLink::LinkReplyTimeout);
    long OposInvoke(quint32 dispid, QList<COleDispatchDriver::CArg>&& args = {}) { return OposInvoke(dispid, args); }
    // A receipt call that failed: the call and the code's text in the error file and the log.
    void OposCallFailed(const QString& call, long code);
    // One call, checked: false (with the call in the error file) when it failed.
    bool OposCall(const QString& call, quint32 dispid, QList<COleDispatchDriver::CArg> args);
    // The creation failure of an OPOS-like object in the error file.
    void WriteCreateError(long status, const QString& text);
    // The receipt's completing call failed: whether it was printed cannot be told.
    void WriteUnverifiable(const QString& detail);

    COleDispatchDriver* m_pDispatch;
};
