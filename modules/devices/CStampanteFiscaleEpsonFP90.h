#pragma once
// The driver of Epson fiscal printers, through the maker's automation object
// "EpsonFP2.EpsonFPControl" (a session of our own on the device link, COleDispatchDriver):
// receipts, discount vouchers, customer-display messages, VAT and department programming and
// the daily closure. Every result code is judged by IsError.
#include "devices/COleDispatchDriver.h"
#include "devices/CStampanteFiscaleAutomazione.h"

class CStampanteFiscaleEpsonFP90 : public CStampanteFiscaleAutomazione {
public:
    explicit CStampanteFiscaleEpsonFP90(CDatabase* database);
    ~CStampanteFiscaleEpsonFP90() override;

    bool SendReparti() override;
    bool SendIVA() override;
    bool SendChiusura() override;
    bool StampaScontrino(long idDocumento, Decimal pagato) override;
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
    bool Create(QObject* parent) override;
    bool Close() override;
    bool Open() override;

    // The result codes the object gives for the outcomes of the link.
    static short LinkResult(int outcome);

protected:
    // Characters below ',' and beyond 127 become blanks; the length stays.
    static void VerificaDescrizione(QString& text);
    // Whether a result code is an error; an error rewrites the log and error files.
    bool IsError(const QString& command, long code, const QString& text);

private:
    using Args = QList<COleDispatchDriver::CArg>;
    // One member call: its I2 result, or the code of the link's outcome.
    short Member(quint32 dispid, Args args, int replyTimeoutMs = CDeviceLink::LinkReplyTimeout);
    // One member call judged by IsError: true when done.
    bool Call(const QString& command, quint32 dispid, Args args,
              int replyTimeoutMs = CDeviceLink::LinkReplyTimeout);
    void Unverifiable();
    // Voids the receipt that a failed void may have left open; true when none is open now.
    bool VoidLeftover();

    int m_nDecimaliPrezzo = 2;
    int m_nPrecisioneQuantitaEpson = 0;
    int m_nStampaCodice = 0;
    int m_nLead = 1;
    // A failed receipt that could not be voided may still be open on the workstation's
    // printer: a mark in the workstation's folder makes the next receipt void it first,
    // whichever driver object (or run of the program) prints it.
    QString VoidPendingFileName() const;
    bool IsVoidPending() const;
    void SetVoidPending(bool pending);

    bool m_bNonVerificabile = false;  // the call that completes the receipt failed
    bool m_bPagamentoInviato = false; // a payment of the receipt was sent: it may have closed
    bool m_bInScontrino = false;      // within StampaScontrino
};
