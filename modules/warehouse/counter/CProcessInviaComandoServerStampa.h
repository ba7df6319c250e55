#pragma once
// Hands one print command to the command-server program corvaBizExe, which sends it to the
// print server of "default/ristorazione/serverstampa/indirizzo" (host:port), and waits for it
// at most 60 seconds behind the busy dialog. True only for exit code 0; every failure has been
// reported.
//
// The program is started from the running program's folder with an argument list (never a
// shell), hidden, with no descriptor of this process but the standard ones, the server's
// address in its environment (CORVABIZ_SERVERSTAMPA).
#include "dblib/CProcessClass.h"
#include <QString>

class CProcessInviaComandoServerStampa : public CProcessClass {
public:
    static constexpr int kAttesaMs = 60000;
    static const char* const kChiaveIndirizzo;

    CProcessInviaComandoServerStampa(QWidget* owner, CDatabase* database);
    CProcessInviaComandoServerStampa(const CProcessInviaComandoServerStampa& other) = default;
    CProcessInviaComandoServerStampa& operator=(const CProcessInviaComandoServerStampa& other) = default;

    // Each appends one command: a caller builds exactly one command per object.
    void StampaComanda(long comanda, long ordine);
    void StampaStornoComanda(long comanda, long ordine);
    void StampaOrdineBanco(long documento);
    void StampaRicevuta(long documento);
    void StampaPreconto(long documento);
    void SalvaStampaPreconto(long comanda);
    const QString& GetComando() const { return m_strComando; }

    bool Run() override;

    // The exit code's text (codes outside 0 to 7 count as 7).
    static QString TestoCodice(int code);

    // For the tests: the program started and the longest wait.
    void SetProgramma(const QString& path) { m_strProgramma = path; }
    void SetAttesaMs(int ms) { m_nAttesaMs = ms; }

protected:
    // The prefix followed by the system's text of the last error.
    static QString GetSystemErrorMessage(const QString& prefix);

private:
    void Aggiungi(const QString& parole);

    QString m_strComando;
    QString m_strProgramma;
    int m_nAttesaMs = kAttesaMs;
};
