#pragma once
// The driver of the Ditron cash registers: their text command language, one command at a time
// over the device link (payload the command text; reply the result code in decimal, "|" and
// the reply text; 0 = done).
//
// Where the register is: the workstation's port (a serial line at 9600 8N1 unless the
// parameters say "baud=N") or the parameters' "tcp=HOST:PORT"; a port below 1 is the
// register's default line, COM1 (this driver has no file mode: the port only decides which
// operations send).
//
// A receipt is never lost and never doubled: the register's receipt counter is read before
// the receipt and asked again when the closing goes unanswered, and a receipt whose closing
// was taken is never cancelled.
#include "dblib/Decimal.h"
#include "devices/CDeviceLink.h"
#include "devices/CSceltaRapportoChiusura.h"
#include "devices/IStampanteFiscale.h"

class CStampanteFiscaleDitronZip : public IStampanteFiscale {
public:
    explicit CStampanteFiscaleDitronZip(CDatabase* database);
    ~CStampanteFiscaleDitronZip() override;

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
    bool StampaScontrino(long idDocumento, Decimal totale) override;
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
    bool Destroy() override;
    bool Close() override;
    bool Open() override;
    bool HasContatoreScontrini() const override { return true; }
    long LeggiContatoreScontrini() override;

    // How long the outcome of a closing is asked for when the register went silent.
    static constexpr int VerifyTries = 3;
    static constexpr int VerifyBudgetMs = 30000;
    // The pause before the second ask (the third waits three times as long): time for a
    // register that lost its power or its line to come back. A setting of the process,
    // DefaultVerifyPauseMs unless set; a value below 0 sets the default again. (Tests whose
    // register stays off through the asks shorten it: there it changes no outcome.)
    static constexpr int DefaultVerifyPauseMs = 1000;
    static int VerifyPauseMs();
    static void SetVerifyPauseMs(int ms);

protected:
    void RiportaErrore(const QString& message, const QString& command, const QString& reply);
    static void VerificaDescrizione(QString& text);
    static QString FixInRow(const QString& label, const Decimal& value);
    bool CheckDatetimeMF(QString& message);
    bool StartProgrammazioneOffLine();
    bool EndProgrammazioneOffLine();

    // One command: the result code (0 done, the register's code, or -1 when the register did
    // not answer it: see LastSilent) and its reply text.
    long Send(const QString& command, QString& reply, int timeoutMs = CDeviceLink::LinkReplyTimeout);
    // The last Send got no answer (as opposed to a refusal): its outcome is unknown.
    bool LastSilent() const { return m_bLastSilent; }
    // Sends one command; a refusal is reported with `message`.
    bool SendChecked(const QString& command, const QString& message);
    // The register's receipt counter (INFO CODICE=10); -1 when it cannot be read.
    long ReadCounter(QString* reply = nullptr);

    // A text as the register takes it, numbers with '.' and exactly the value's decimals.
    static QString Num(const Decimal& value) { return value.ToString2(127, false); }
    static Decimal Round(const Decimal& value, int decimals) { return Decimal(value).Round3(decimals); }
    static QString NormalizzaCodice(const QString& ean);

    int m_nPrezzoDecimali = 2;
    int m_nQuantitaPrecisione = 3;
    int m_nStampaCodice = 0;
    QString m_strDescrizioneGenerico;

private:
    enum EChiusura { eNonChiuso, eStampato, eNonStampato, eEsitoIgnoto };
    struct CRiga;
    bool PrintScontrino(long idDocumento, const QList<CRiga>& righe, const Decimal& sconto);
    EChiusura ChiudiScontrino(long idDocumento, Decimal sconto, long contatorePrima, long& numero);
    // Asks the counter a few times, calling the register again first whenever the line was
    // dropped.
    EChiusura VerificaChiusura(long contatorePrima, long& numero);
    // Opens the link to the workstation's register (again after a drop).
    bool ApriLink(QString* error);
    bool Annulla();
    void LogAppend(const QString& text);
    void ErroreDatabase(const QString& text);
    bool ProgRecord(long record, const QString& command, bool send = true);
    bool RunProgrammazione(const std::function<void(QStringList&, QList<long>&)>& build, bool send);
    bool ReadBack(const QString& fileName, const QString& command, bool reparti);
    bool ReceiveFile(const QString& command, const QString& path, QString& reply);
    bool Rapporto(const QString& lista, const QList<CSceltaRapportoChiusura::CItem>& items,
                  const QString& formato, const QString& message);

    CDeviceLink* m_pLink = nullptr;
    bool m_bLastSilent = false;
    bool m_bLinkLost = false; // the last Send found the line dropped or closed
};
