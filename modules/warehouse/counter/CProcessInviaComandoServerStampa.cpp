/*
 * Builds a print command as a line of words, runs the command program with it as a separate
 * process and turns the outcome into reported messages. The print methods only append text. Run
 * splits that text into arguments, fills a CAttesa on its own stack and shows it; the worker
 * starts the process, waits and leaves the outcome in the dialog's fields, which Run reads once
 * DoModal has returned. The command must therefore be appended before Run is called.
 */
#include "warehouse/counter/CProcessInviaComandoServerStampa.h"

#include "controls/CDlgBusyProgress.h"
#include "data/core/CConfigReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

const char* const CProcessInviaComandoServerStampa::kChiaveIndirizzo = "default/ristorazione/serverstampa/indirizzo";

namespace server_stampa {

// The wait for the command server on the busy dialog's worker.
class CAttesa : public CDlgBusyProgress {
public:
    using CDlgBusyProgress::CDlgBusyProgress;
    // Run sets the program, arguments, environment and wait before DoModal; the worker only reads
    // them.
    QString programma;
    QStringList argomenti;
    QProcessEnvironment ambiente;
    int attesaMs = 0;
    // What happened: the exit code, or the failure of the start or of the wait.
    int codice = -1;
    // Empty unless the start or the wait failed; codice then keeps its -1.
    QString errore;

    // WorkDone gets IDOK after a failure too: the outcome travels in codice and errore, not in the
    // dialog's result.
    static UINT Lavora(void* dialog) {
        auto* self = static_cast<CAttesa*>(dialog);
        self->Esegui();
        self->WorkDone(IDOK);
        return 0;
    }

private:
    // The QProcess is created, waited on and destroyed within this call, so it stays on one
    // thread. attesaMs limits the start and the finish separately.
    void Esegui() {
        QProcess process;
        process.setProgram(programma);
        process.setArguments(argomenti);
        process.setProcessEnvironment(ambiente);
        // With the null device on all three, the program has no input to wait for and its output
        // is dropped; the exit code is its only answer.
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        // Nothing of this process reaches the program but the three standard descriptors.
        process.setChildProcessModifier([] {
            // This runs in the child between fork and exec. Descriptors from 3 up are marked
            // close-on-exec rather than closed, so they stay usable until the exec itself.
            if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
                // Where close_range fails, each descriptor is marked in turn, up to 1024 when the
                // system gives no limit.
                const long massimo = ::sysconf(_SC_OPEN_MAX);
                for (long fd = 3; fd < (massimo > 0 ? massimo : 1024); ++fd)
                    ::fcntl(int(fd), F_SETFD, FD_CLOEXEC);
            }
        });
        process.start();
        if (!process.waitForStarted(attesaMs)) {
            errore = QStringLiteral("ERRORE cp: ") + process.errorString();
            return;
        }
        if (!process.waitForFinished(attesaMs)) {
            errore = QStringLiteral("ERRORE wfso: ") +
                     (process.error() == QProcess::Timedout ? QStringLiteral("tempo di attesa scaduto")
                                                            : process.errorString());
            // The second wait gives the killed process up to five seconds to end before the
            // QProcess is destroyed.
            process.kill();
            process.waitForFinished(5000);
            return;
        }
        // A crash has no exit code of its own, so it counts as 7, the unknown error.
        codice = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : 7;
    }
};

} // namespace server_stampa

CProcessInviaComandoServerStampa::CProcessInviaComandoServerStampa(QWidget* owner, CDatabase* database)
    : CProcessClass(owner, database) {}

void CProcessInviaComandoServerStampa::Aggiungi(const QString& parole) {
    if (!m_strComando.isEmpty())
        m_strComando += QLatin1Char(' ');
    m_strComando += parole;
}

void CProcessInviaComandoServerStampa::StampaComanda(long comanda, long ordine) {
    Aggiungi(QStringLiteral("stampacomanda /c %1 /o %2").arg(comanda).arg(ordine));
}

void CProcessInviaComandoServerStampa::StampaStornoComanda(long comanda, long ordine) {
    Aggiungi(QStringLiteral("stampastornocomanda /c %1 /o %2").arg(comanda).arg(ordine));
}

void CProcessInviaComandoServerStampa::StampaOrdineBanco(long documento) {
    Aggiungi(QStringLiteral("stampaordinebanco /d %1").arg(documento));
}

void CProcessInviaComandoServerStampa::StampaRicevuta(long documento) {
    Aggiungi(QStringLiteral("stamparicevuta /d %1").arg(documento));
}

void CProcessInviaComandoServerStampa::StampaPreconto(long documento) {
    Aggiungi(QStringLiteral("stampapreconto /d %1").arg(documento));
}

void CProcessInviaComandoServerStampa::SalvaStampaPreconto(long comanda) {
    Aggiungi(QStringLiteral("salvastampapreconto /c %1").arg(comanda));
}

// The code is the index into the table, so the order of the texts matters; -1 or 12 gives the last
// one.
QString CProcessInviaComandoServerStampa::TestoCodice(int code) {
    static const char* const kTesti[] = {
        "CorvaExe: nessun errore",
        "CorvaExe: problemi durante l'avvio",
        "CorvaExe: comando non trovato",
        "CorvaExe: argomento comando non trovato",
        "CorvaExe: cartella di lavoro non trovata",
        "CorvaExe: connessione al server fallita",
        "CorvaExe: invio comando al server fallito",
        "CorvaExe: errore sconosciuto",
    };
    if (code < 0 || code > 7)
        code = 7;
    return QString::fromUtf8(kTesti[code]);
}

// Reads errno, so it must be called before another library call can change it.
QString CProcessInviaComandoServerStampa::GetSystemErrorMessage(const QString& prefix) {
    return prefix + QString::fromLocal8Bit(std::strerror(errno));
}

bool CProcessInviaComandoServerStampa::Run() {
    QString programma = m_strProgramma;
    if (programma.isEmpty()) {
        const QString cartella = QCoreApplication::applicationDirPath();
        if (cartella.isEmpty()) {
            ReportError(QStringLiteral("Impossibile determinare la cartella di lavoro!"));
            return false;
        }
        programma = QDir(cartella).filePath(QStringLiteral("corvaBizExe"));
    }
    server_stampa::CAttesa attesa(GetWnd());
    attesa.programma = programma;
    // "stampacomanda /c 12 /o 34" becomes five arguments. The split is safe for these commands
    // because their values are numbers and hold no spaces.
    attesa.argomenti = m_strComando.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    attesa.ambiente = QProcessEnvironment::systemEnvironment();
    // The address is read here, before the worker starts, and replaces a value inherited from this
    // process's environment.
    attesa.ambiente.insert(QStringLiteral("CORVABIZ_SERVERSTAMPA"),
                           CConfigReader::GetParam(GetDatabase(), QString::fromLatin1(kChiaveIndirizzo)).trimmed());
    attesa.attesaMs = m_nAttesaMs;
    attesa.SetWorkingThreadFunction(&server_stampa::CAttesa::Lavora);
    attesa.DoModal();
    // Checked before the code, because codice is still -1 here and its text alone would hide the
    // cause.
    if (!attesa.errore.isEmpty()) {
        ReportError(attesa.errore);
        ReportError(TestoCodice(7));
        return false;
    }
    if (attesa.codice != 0) {
        ReportError(TestoCodice(attesa.codice));
        return false;
    }
    return true;
}
