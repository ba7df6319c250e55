#pragma once
// The driver of RCH printers through the maker's automation object "RCHNucleo.RchEcrNucleo"
// (a session of our own on the device link): whole receipts of sales documents, the VAT table
// and customer-display messages. Its result codes are OPOS codes. Every call of a receipt is
// checked: the first failure stops the receipt.
#include "devices/CStampanteFiscaleAutomazione.h"

class CStampanteFiscaleRCHNucleo : public CStampanteFiscaleAutomazione {
public:
    explicit CStampanteFiscaleRCHNucleo(CDatabase* database);
    ~CStampanteFiscaleRCHNucleo() override;

    bool SendIVA() override;
    bool StampaScontrino(long idDocumento, Decimal pagato) override;
    bool FiscalOpen() override;
    bool FiscalClose(long idDocumento, Decimal scontoSubtotale) override;
    bool DisplayMessage(const QString& riga1, const QString& riga2, bool beep) override;
    bool Create(QObject* parent) override;
    bool Close() override;
    bool Open() override;

protected:
    static QString NucleoError(long code) { return OposResultText(code); }

private:
    // One raw printer command: its result.
    long Command(const QString& command);
    bool Property(quint32 dispid);

    bool m_bNonVerificabile = false;
};
