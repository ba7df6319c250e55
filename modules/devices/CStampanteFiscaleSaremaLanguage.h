#pragma once
// The driver of the printers that speak the Sarema command language ("LOAD, @B, N1, ...;",
// "CLEAR;", "SALE, N1, P250", "CASH;") on a plain serial line (CSaremaSerial). The printer
// says "SYN" when it is ready; a worker thread per open driver polls the port, writes a
// command after a "SYN" and, where one is expected, waits for the reply. The calling thread
// hands the command over through the shared block and waits on its condition variable until
// the worker is idle again.
//
// With port 0 or less (FILE) the programming commands go to SAREMAOUT.TXT, one a line, and
// the read-back reads SAREMAIN.TXT; receipts need the printer.
//
// Parameters (";"-separated, keys exact): baud=<rate>, interval=<ms>, retry=<attempts>.
#include "dblib/Decimal.h"
#include "devices/IStampanteFiscale.h"
#include <QByteArray>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class CStampanteFiscaleSaremaLanguage : public IStampanteFiscale {
public:
    // Worker states.
    enum {
        eStop = -1,
        eIdle = 1,
        eSend = 2,
        eSendReply = 3,
        eReply = 4,
        eAwaitSyn = 5, // after the receipt: the printer's next "SYN" says it printed
    };

    // The block shared with the worker; every field under `mutex`.
    struct SaremaThreadData {
        int nStato = eIdle;
        int nPorta = 1;
        int nIntervallo = 50;
        int nTentativi = 100;
        short nRisultato = 0;
        short nUltimoEsito = 0;
        QByteArray szTx;
        QByteArray szRx;
        QByteArray szRisposta;
        std::mutex mutex;
        std::condition_variable changed;
    };

    explicit CStampanteFiscaleSaremaLanguage(CDatabase* database);
    ~CStampanteFiscaleSaremaLanguage() override;

    bool SendArticoli(bool soloModificati) override;
    bool DeleteArticoli() override;
    bool SendReparti() override;
    bool SendIVA() override;
    bool SendPromozioni() override;
    bool DeletePromozioni() override;
    bool SendCommand(const QString&) override { return false; }
    bool SendChiusura() override { return false; }
    bool ReadVendite() override;
    bool DeleteVendite() override { return false; }
    bool ReadVenditeReparti() override { return false; }
    bool SendMsgHallo(const QStringList&) override { return false; }
    bool SendMsgHead(const QStringList&) override { return false; }
    bool StampaScontrino(long idDocumento, Decimal contante) override;
    bool StampaScontrinoGenerico(long, Decimal, Decimal) override {
        SetEsitoScontrino(eEsitoNonStampato);
        return false;
    }
    bool PrintDocumentoNonFiscale(long, Decimal) override { return false; }
    bool PrintBuonoSconto(const Decimal&, const CDomainEmissioneBuono&) override { return false; }
    bool FiscalOpen() override { return false; }
    bool FiscalClose(long, Decimal) override { return false; }
    bool FiscalSale(const QString&, Decimal, Decimal, Decimal, long, long, const QString&) override { return false; }
    bool FiscalCancel() override { return false; }
    bool NoFiscalOpen() override { return false; }
    bool NoFiscalRow(const QString&) override { return false; }
    bool NoFiscalClose() override { return false; }
    bool DisplayMessage(const QString&, const QString&, bool) override { return false; }
    bool PrelievoCassa(const CDomainPrelievoBanco&) override { return false; }
    bool PrintEcrReport() override { return false; }
    bool Create(QObject* parent) override;
    bool Destroy() override { return true; }
    bool Close() override;
    bool Open() override;

    int GetIntervallo() const { return m_nIntervallo; }
    int GetTentativi() const { return m_nTentativi; }
    int GetBaud() const { return m_nBaud; }
    // Whether the worker runs.
    bool IsWorkerRunning() const { return m_worker.joinable(); }

    // "Codice <code> - " and the code's text.
    static QString SaremaError(short nCodice);
    // The fields of a reply, split at "," and ";" and trimmed; an empty one ends them.
    static void SpacchettaRecord(const QString& record, QStringList& campi);
    // The field that starts with the key's first character, without it.
    static bool RicercaSpecifica(const QStringList& campi, const QString& chiave, QString& valore);
    // Every character other than A-Z, a-z and 0-9 becomes a blank.
    static void BonificaStringa(QString& testo);

protected:
    static unsigned ThreadProcedure(void* pThreadData);
    // Hands a command to the worker and waits until it is idle again; `szRisposta` null when
    // no reply is expected, else the expected reply in and the reply received out.
    short SaremaTX(short nPorta, const QByteArray& szComando, QByteArray* szRisposta, int stato = 0);
    short SaremaLOAD(short nPorta, const QByteArray& szComando);
    short SaremaDUMP(short nPorta, const QByteArray& szComando, QByteArray& szRisposta);

private:
    // One programming command on the channel (worker or output file); false after writing
    // the error. `reply`: "RLOA" expected.
    bool Programma(const QString& comando, bool reply);
    bool BeginProgramma();
    // A programming operation: the channel opened, `corpo` run (a database error shown and
    // false), the channel closed.
    bool Programmazione(const std::function<bool()>& corpo);
    // A clearing command (no reply awaited): true once sent.
    bool Svuota(const QString& comando);
    void EndProgramma();
    bool Fallito(short code);
    static QString Cifre(const Decimal& value);
    void StopWorker();

    SaremaThreadData m_threadData;
    int m_nIntervallo = 100;
    int m_nTentativi = 100;
    int m_nBaud = 9600;
    std::thread m_worker;
};
