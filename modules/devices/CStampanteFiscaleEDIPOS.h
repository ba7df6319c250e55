#pragma once
// The driver of printers reached through an OPOS fiscal-printer control ("OPOS.FiscalPrinter"
// on the logical device "EDIPOS"; a session of our own on the device link) or, with a port
// below 1, through the text lines of the output file "EDIPOSOUT.TX" in the workstation's
// folder (Windows-1252, each line as the printer's language writes it). Lines of the
// language are slash-separated; in control mode they go through DirectIO.
#include "devices/CStampanteFiscaleAutomazione.h"

class CStampanteFiscaleEDIPOS : public CStampanteFiscaleAutomazione {
public:
    explicit CStampanteFiscaleEDIPOS(CDatabase* database);
    ~CStampanteFiscaleEDIPOS() override;

    bool SendIVA() override;
    bool StampaScontrino(long idDocumento, Decimal pagato) override;
    bool FiscalOpen() override;
    bool FiscalClose(long idDocumento, Decimal scontoSubtotale) override;
    bool FiscalSale(const QString& descrizione, Decimal quantita, Decimal prezzo, Decimal sconto, long idIva,
                    long idReparto, const QString& messaggio) override;
    bool DisplayMessage(const QString& riga1, const QString& riga2, bool beep) override;
    bool Create(QObject* parent) override;
    bool Destroy() override;
    bool Close() override;
    bool Open() override;

    static QString RefusedReturnText() { return QStringLiteral("Reso non gestito dal misuratore"); }

protected:
    static QString EDIPOSError(long code) { return OposResultText(code); }

private:
    bool FileMode() const { return m_nPort < 1; }
    // One line of the language: to the output file, or through DirectIO (a refusal is shown).
    bool SendLine(const QString& line);
    bool WriteLine(const QString& line);
    void RefuseReturn();

    bool m_bNonVerificabile = false;
};
