/*
 * Drives a fiscal printer that speaks a text command language, over a serial port or, when the
 * port number is zero or less, by writing the commands to a file and reading sales back from one.
 * On the serial line a single worker thread does the reading and writing: the caller leaves a
 * command and a state in m_threadData under its mutex and sleeps until the worker puts the state
 * back to eIdle with a result. Programming methods turn database rows into commands and hand them
 * to Programma, which picks file or line; receipts call SaremaTX directly. Create and Open must
 * come first, and Close joins the worker before it closes the port.
 */
#include "devices/CStampanteFiscaleSaremaLanguage.h"
#include "dblib/DecimalRounding.h"
#include "data/core/CConfigReader.h"
#include "dblib/Decimal.h"
#include "devices/CSaremaSerial.h"
#include "devices/CStampanteFiscaleFactory.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "warehouse/CArticoloCompletoSet.h"
#include "warehouse/CArticoloPromozioneListSet.h"
#include "warehouse/CDocumentoSet.h"
#include "data/warehouse/CDomainArticolo.h"
#include "data/warehouse/CDomainArticoloMagazzino.h"
#include "data/warehouse/CDomainPromozione.h"
#include "devices/CScontrinoDocumento.h"
#include "warehouse/CIvaSet.h"
#include "warehouse/CPromozioneCompletaSet.h"
#include "warehouse/CRepartoCompletoSet.h"
#include "warehouse/CVenditaMisuratoreSet.h"
#include "warehouse/CVociDocumentoScontrinoSet.h"
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// The caller of the factory function gets a plain new object and has to delete it.
IStampanteFiscale* makeSarema(CDatabase* database) { return new CStampanteFiscaleSaremaLanguage(database); }
// Registration happens as a side effect of initializing this constant, while static objects are
// set up; the value itself is not used. The quoted name is the key the driver is registered under.
const bool registeredSarema = [] {
    CStampanteFiscaleFactory::RegisterDriver(QStringLiteral("CStampanteFiscaleSaremaLanguage"), &makeSarema);
    return true;
}();

using Data = CStampanteFiscaleSaremaLanguage::SaremaThreadData;

// A code or key that goes into a command as it is: no separator of the language in it.
bool plainValue(const QString& value) {
    // Comma and semicolon separate fields and a line break ends a command, so a value such as
    // "12,5" would be read as two fields. An empty value passes.
    return !value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('\r')) &&
           !value.contains(QLatin1Char('\n'));
}

// The complete lines of what arrived.
QList<QByteArray> lines(const QByteArray& data) {
    // Splitting also yields a last piece that has no '\r' after it yet, so the caller has to cut
    // its data at the last '\r' beforehand, as the eReply state does. Blank pieces are dropped.
    QList<QByteArray> out;
    for (const QByteArray& l : data.split('\r'))
        if (!l.trimmed().isEmpty())
            out << l.trimmed();
    return out;
}

} // namespace

// The base class gets the four file names before anything can be opened; the features are then
// switched on one by one in m_features.
CStampanteFiscaleSaremaLanguage::CStampanteFiscaleSaremaLanguage(CDatabase* database) : IStampanteFiscale(database) {
    SetFileNames(QStringLiteral("SAREMAERR.TXT"), QStringLiteral("SAREMALOG.TXT"), QStringLiteral("SAREMAOUT.TXT"),
                 QStringLiteral("SAREMAIN.TXT"));
    // The loop relies on the enum values from eFeatureProgrammazione to eFeatureDeletePromozioni
    // being contiguous: a value inserted between them is switched on here too.
    for (int f = eFeatureProgrammazione; f <= eFeatureDeletePromozioni; ++f)
        m_features[size_t(f)] = 1;
    m_features[eFeatureReadVendite] = 1;
    m_features[eFeaturePrintDocumento] = 1;
    m_features[eFeatureScontrino] = 1;
}

// Close joins the worker thread. Without that, destroying a std::thread that is still joinable
// would terminate the program.
CStampanteFiscaleSaremaLanguage::~CStampanteFiscaleSaremaLanguage() {
    // Never a worker left running on a freed block.
    Close();
}

bool CStampanteFiscaleSaremaLanguage::Create(QObject*) {
    // The serial library is part of the program: always there.
    m_bCreate = true;
    return true;
}

// Reads the parameter string, sets up and opens the port, fills the shared block and only then
// starts the worker. With no port it just marks the driver open, and the files are opened later by
// the methods that need them. When a library call fails, m_bOpen stays false and no worker exists.
bool CStampanteFiscaleSaremaLanguage::Open() {
    if (m_worker.joinable()) {
        // One worker per driver: a second Open while it runs is refused.
        WriteErrorMessageToFile(SaremaError(-3));
        return false;
    }
    m_bOpen = false;
    if (m_nPort <= 0) {
        m_bOpen = true;
        return true;
    }
    // Parameters look like "baud=9600;interval=200;retry=5". Items without '=' or with a value
    // that is not an integer are skipped, and the members keep the value they had.
    for (const QString& raw : m_strParametri.split(QLatin1Char(';'))) {
        const QString item = raw.trimmed();
        // An empty item ends the list: in "baud=9600;;retry=5" the retry is not read. A trailing
        // semicolon does no harm.
        if (item.isEmpty())
            break;
        const int eq = item.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = item.left(eq).trimmed();
        bool ok = false;
        const int value = item.mid(eq + 1).trimmed().toInt(&ok);
        if (!ok)
            continue;
        // Interval and retry must be positive, because the worker multiplies them into its time
        // limit and sleeps by the interval. The baud rate goes on to the port library as given.
        if (key == QLatin1String("baud"))
            m_nBaud = value;
        else if (key == QLatin1String("interval") && value > 0)
            m_nIntervallo = value;
        else if (key == QLatin1String("retry") && value > 0)
            m_nTentativi = value;
    }
    // The port is opened only if its setup succeeded, so the code reported below is that of the
    // first call that failed.
    short code = CSaremaSerial::SLW32InitCom(short(m_nPort), m_nBaud, 78, 8, 1);
    if (code == 0)
        code = CSaremaSerial::SLW32Open(short(m_nPort));
    if (code != 0) {
        WriteErrorMessageToFile(SaremaError(code));
        return false;
    }
    {
        // The worker reads its settings from this block, not from the driver's members, so later
        // changes to the members do not reach a running worker. The state must be eIdle before the
        // thread starts, or a value left over would be taken for a command.
        std::lock_guard<std::mutex> lock(m_threadData.mutex);
        m_threadData.nPorta = m_nPort;
        m_threadData.nIntervallo = m_nIntervallo;
        m_threadData.nTentativi = m_nTentativi;
        m_threadData.nStato = eIdle;
    }
    m_worker = std::thread([this] { ThreadProcedure(&m_threadData); });
    m_bOpen = true;
    return true;
}

// Asks the worker to end and waits until it has. An idle worker is woken by the notification; one
// that is waiting on the port sees the new state on its next pass. Does nothing when no worker
// runs.
void CStampanteFiscaleSaremaLanguage::StopWorker() {
    if (!m_worker.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_threadData.mutex);
        m_threadData.nStato = eStop;
    }
    m_threadData.changed.notify_all();
    m_worker.join();
}

bool CStampanteFiscaleSaremaLanguage::Close() {
    // With no port and no worker there is nothing to release. If a worker is still running, the
    // code below is reached even when m_nPort has since been set to zero.
    if (m_nPort <= 0 && !m_worker.joinable()) {
        m_bOpen = false;
        return true;
    }
    // The port is closed only once the worker has ended.
    const bool running = m_worker.joinable();
    // The join makes joinable() false, which is why the flag was taken beforehand. The port to
    // close is the one stored for the worker, not the present m_nPort.
    StopWorker();
    if (running)
        CSaremaSerial::SLW32Close(short(m_threadData.nPorta));
    m_bOpen = false;
    return true;
}

// The worker's state machine. It holds the mutex except during library calls and waits, so the
// caller can change the state only at those points. A plain command goes eSend to eIdle, one with
// an answer eSendReply to eReply to eIdle, and eAwaitSyn sends nothing.
unsigned CStampanteFiscaleSaremaLanguage::ThreadProcedure(void* pThreadData) {
    // One pass per interval, as the printer's library wants it polled; a pass that waits for
    // the printer wakes as soon as something arrives, and an idle one as soon as the caller
    // hands a command over. A command that waits gives up after (attempts - 1) intervals.
    Data& d = *static_cast<Data*>(pThreadData);
    std::unique_lock<std::mutex> lock(d.mutex);
    using Clock = std::chrono::steady_clock;
    Clock::time_point deadline;
    // The state handled in the last pass; a difference from the present one marks a newly given
    // command, which starts a new time limit.
    int lastState = eIdle;
    // True from the moment a command is written until the first read that succeeds after it; a
    // "SYN" in that read is not taken as an answer.
    bool firstReplyRead = false;
    QByteArray pending; // what arrived while a reply is awaited
    const short port = short(d.nPorta);
    // With 5 attempts and an interval of 200 ms the limit is 4 * 200 = 800 ms from now. The max
    // keeps the span from going negative.
    auto limit = [&] { return Clock::now() + std::chrono::milliseconds(std::max(0, d.nTentativi - 1) * d.nIntervallo); };
    // The wait is over once its time is, unless a simulated printer is behind with the line.
    auto expired = [&] { return Clock::now() >= deadline && !CSaremaSerial::IsPeerBusy(); };
    // The library call runs without the lock, into a local buffer, so the shared block is touched
    // only once the lock is held again. The state may have changed in the meantime.
    auto read = [&](QByteArray& into) {
        lock.unlock();
        QByteArray data;
        const short r = CSaremaSerial::SLW32Read(port, data);
        lock.lock();
        into = data;
        return r;
    };
    // Ends a command. Result and idle state are set under the same lock, so a caller that sees
    // eIdle also sees the result that belongs to it.
    auto done = [&](short result) {
        d.nRisultato = result;
        d.nStato = eIdle;
        d.changed.notify_all();
    };
    for (;;) {
        const int state = d.nStato;
        bool entered = false;
        // The time limit runs from the first pass in a state and is not renewed by later passes in
        // the same state. A stop needs no limit.
        if (state != lastState && state != eStop) {
            deadline = limit();
            lastState = state;
            entered = true;
        }
        switch (state) {
        case eStop:
            d.nStato = eIdle;
            d.changed.notify_all();
            return 0;
        // Reading while idle keeps old "SYN" lines from piling up in the port until the next
        // command; each read replaces the one before.
        case eIdle:
            d.nUltimoEsito = read(d.szRx);
            break;
        case eSend:
        case eSendReply: {
            // The limit is checked before the read, using the code left by the pass before. Code
            // -10 means nothing came and 0 means data without a usable "SYN"; both end as -1000,
            // whereas a code such as -14 is handed on unchanged.
            if (expired()) {
                // No "SYN" in time (a failed library call says its own code).
                done(d.nUltimoEsito != 0 && d.nUltimoEsito != -10 ? d.nUltimoEsito : short(-1000));
                break;
            }
            // Until the command is written the result stands at the "no synchronism" code.
            d.nRisultato = -1000;
            d.nUltimoEsito = -1;
            d.szRx.clear();
            d.nUltimoEsito = read(d.szRx);
            // What was waiting when the command came is dropped: a "SYN" that has waited may
            // be followed at once by the printer's next one, which would then seem to answer
            // the command. The command goes right after a "SYN" that has just come.
            if (entered || d.nUltimoEsito != 0 || !d.szRx.contains("SYN"))
                break;
            // A copy, because the lock is released during the write and the shared buffer must not
            // be read without it.
            const QByteArray tx = d.szTx;
            lock.unlock();
            const short w = CSaremaSerial::SLW32Write(port, tx);
            lock.lock();
            d.nUltimoEsito = w;
            // A failed write leaves the state as it is, so the next passes wait for another "SYN"
            // and try again until the time limit.
            if (w != 0)
                break;
            if (state == eSendReply) {
                // Setting lastState as well keeps the next pass from treating eReply as newly
                // entered. The deadline is therefore renewed here by hand: the answer gets a full
                // limit of its own, on top of the one spent waiting for the "SYN".
                d.nStato = lastState = eReply;
                deadline = limit();
                // Bytes left from an earlier command must not be joined to this answer.
                pending.clear();
                firstReplyRead = true;
            } else {
                done(0);
            }
            break;
        }
        case eReply: {
            // If the last read did bring data, the caller gets -11, data received but too late;
            // otherwise the code of that read.
            if (expired()) {
                // Nothing answered; data without the reply is a time-out, never a success.
                done(d.nUltimoEsito == 0 ? short(-11) : d.nUltimoEsito);
                break;
            }
            QByteArray data;
            d.nUltimoEsito = read(data);
            if (d.nUltimoEsito != 0)
                break;
            d.szRx = data;
            // An answer may arrive in pieces, so the reads are joined. After "RLO" there is no
            // complete line yet; once "A, N1\r" follows, the line "RLOA, N1" is found.
            pending += data;
            // Whole lines only: the reply (or "ERRO") wins over a "SYN" read with it; a "SYN"
            // in the first read after the command may have been sent before the command
            // arrived and ends nothing.
            QByteArray found;
            bool syn = false;
            // When there is no '\r', lastIndexOf gives -1 and left(0) an empty array, so nothing
            // is examined before a line is complete.
            for (const QByteArray& l : lines(pending.left(pending.lastIndexOf('\r') + 1))) {
                // The first line that matches wins. Here szRisposta still holds the text the
                // caller expects, such as "RLOA"; if it is empty, only an "ERRO" line matches.
                if (found.isEmpty() && (l.contains("ERRO") || (!d.szRisposta.isEmpty() && l.contains(d.szRisposta))))
                    found = l;
                else if (l.contains("SYN"))
                    syn = true;
            }
            // A later "SYN" with no answer line ends the wait with result 0 and the text "SYN", so
            // result 0 alone does not prove that the expected answer came.
            if (found.isEmpty() && syn && !firstReplyRead)
                found = "SYN";
            firstReplyRead = false;
            if (!found.isEmpty()) {
                // The field changes its role here: the expected text is overwritten by the line
                // found, which SaremaTX hands back to its caller.
                d.szRisposta = found.left(1023);
                done(0);
            }
            break;
        }
        // Waits for the printer to be ready without sending anything. The first pass reads but
        // does not judge, since a "SYN" already waiting in the port may be older than the command
        // before this wait.
        case eAwaitSyn: {
            if (expired()) {
                done(-1000);
                break;
            }
            QByteArray data;
            d.nUltimoEsito = read(data);
            if (!entered && d.nUltimoEsito == 0 && data.contains("SYN"))
                done(0);
            break;
        }
        default:
            break;
        }
        // A stop that came in while the lock was released is served at once, without waiting
        // another interval.
        if (d.nStato == eStop)
            continue;
        if (d.nStato == eIdle) {
            // Resetting lastState here lets the next command count as new even when it has the
            // same state as the previous one; otherwise it would inherit an old deadline.
            lastState = eIdle;
            // The predicate is tested before sleeping, so a command given earlier is not missed.
            // After one interval without a command the loop goes round and reads the port again.
            d.changed.wait_for(lock, std::chrono::milliseconds(d.nIntervallo),
                               [&] { return d.nStato != eIdle; });
        } else {
            // The interval is copied under the lock; the wait itself runs without it, so the
            // caller can still reach the shared block.
            const int interval = d.nIntervallo;
            lock.unlock();
            CSaremaSerial::SLW32Wait(port, interval);
            lock.lock();
        }
    }
}

// Hands one command to the worker and blocks until it is done. A non-null szRisposta carries the
// expected text in and the line received out; without it, stato picks the state and 0 means a
// plain send. The port argument is not used, as the worker keeps its own. Returns -2 when no
// worker runs.
short CStampanteFiscaleSaremaLanguage::SaremaTX(short, const QByteArray& szComando, QByteArray* szRisposta, int stato) {
    if (!m_worker.joinable())
        return -2;
    // The shared block has room for one command and the state is not checked before it is
    // overwritten, so callers must come one at a time.
    std::unique_lock<std::mutex> lock(m_threadData.mutex);
    m_threadData.szTx = szComando.left(1023);
    if (szRisposta) {
        m_threadData.szRisposta = szRisposta->left(1023);
        m_threadData.nStato = eSendReply;
    } else {
        m_threadData.szRisposta.clear();
        m_threadData.nStato = stato ? stato : eSend;
    }
    // Wakes an idle worker at once instead of after the rest of its interval.
    m_threadData.changed.notify_all();
    // The worker publishes the result under the lock before it goes back to idle.
    m_threadData.changed.wait(lock, [this] { return m_threadData.nStato == eIdle; });
    if (szRisposta)
        *szRisposta = m_threadData.szRisposta;
    return m_threadData.nRisultato;
}

// Sends a programming command and waits for a line containing "RLOA". A line with "ERRO" also ends
// the wait with code 0, so the text has to be looked at here.
short CStampanteFiscaleSaremaLanguage::SaremaLOAD(short nPorta, const QByteArray& szComando) {
    QByteArray reply("RLOA");
    const short code = SaremaTX(nPorta, szComando, &reply);
    // A refused command is a failure, not a load.
    if (code == 0 && reply.contains("ERRO"))
        return -1;
    return code;
}

// An "ERRO" line or a bare "SYN" comes back with code 0 too; unlike SaremaLOAD this method does
// not tell them apart, so the caller must examine szRisposta.
short CStampanteFiscaleSaremaLanguage::SaremaDUMP(short nPorta, const QByteArray& szComando, QByteArray& szRisposta) {
    szRisposta = "RDUM";
    return SaremaTX(nPorta, szComando, &szRisposta);
}

// Gives the message for a result code, with the number in front. Codes from the port library and
// those set by this class share the table; one that is not listed gives "Errore sconosciuto.".
QString CStampanteFiscaleSaremaLanguage::SaremaError(short nCodice) {
    static const QMap<int, const char*> texts = {
        {0, "Operazione eseguita correttamente."},
        {-1, "Errore generico."},
        {-2, "Porta non ancora aperta."},
        {-3, "Porta gia' aperta"},
        {-4, "Baud Rate non valido."},
        {-5, "Byte Size non valido."},
        {-6, "Parity non valida."},
        {-7, "Valore Stop Bits non valido."},
        {-8, "Dati trasmessi fuori sincronismo."},
        {-9, "Buffer di trasmissione pieno"},
        {-10, "Nessun pacchetto dati ricevuto dall'Ecr."},
        {-11, "Pacchetto dati ricevuto, ma interattivita' scaduta."},
        {-12, "Buffer di comunicazione di dimensione insufficiente."},
        {-13, "Buffer di ricezione pieno."},
        {-14, "Identificativo della porta non valido."},
        {-15, "Problemi di memoria."},
        {-201, "Caratteri non ammessi nel lessico degli OPCODE."},
        {-202, "Opcode con meno di 4 caratteri."},
        {-203, "Un  carattere non numerico è stato incontrato  nel  campo valore della specifica corrente."},
        {-204, "Una specifica deve cominciare con un carattere di  identificazione valido."},
        {-205, "Carattere non previsto nello stato corrente."},
        {-206, "Il comando contiene un numero di specifiche superiore  a quello consentito."},
        {-207, "Superata la dimensione del campo valore per la specifica corrente."},
        {-208, "Il comando contiene una direttiva non corretta."},
        {-211, "L'opcode non risulta tra quelli previsti."},
        {-212, "Campo valore di una specifica, inesistente o errato."},
        {-213, "Manca il valore dell'indirizzo o del tipo di device."},
        {-214, "Il  valore per l'indirizzo e tipo di device, deve essere  intero."},
        {-215, "Valore eccessivo di indirizzo o tipo di device."},
        {-216, "Manca almeno una specifica tra quelle obbligatorie."},
        {-217, "Specifica non prevista per l'opcode corrente."},
        {-221, "La maschera rilevata non è attualmente abilitata."},
        {-222, "Reparto non compreso tra i limiti impostati."},
        {-223, "Prezzo di vendita non compreso tra i limiti impostati."},
        {-224, "Quantità non compresa nei limiti imposti."},
        {-225, "Percentuale non compresa nei limiti imposti."},
        {-226, "Valore non compreso nei limiti imposti."},
        {-227, "Restore / Store non implementato."},
        {-228, "Restore file non presente nel direttorio corrente."},
        {-229, "Direttiva non esistente."},
        {-1000, "Scrittura non eseguita per mancanza di sincronismo."},
    };
    return QStringLiteral("Codice %1 - ").arg(nCodice) + QString::fromUtf8(texts.value(nCodice, "Errore sconosciuto."));
}

// Splits a record at commas and semicolons and stops at the first empty field. "RDUM, @B, N1,
// C8001, P250, Q3;" gives RDUM, @B, N1, C8001, P250 and Q3; the empty piece after the semicolon
// ends the list.
void CStampanteFiscaleSaremaLanguage::SpacchettaRecord(const QString& record, QStringList& campi) {
    campi.clear();
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    for (const QString& raw : record.split(separators)) {
        const QString field = raw.trimmed();
        if (field.isEmpty())
            break;
        campi << field;
    }
}

// Finds the first field whose first character is that of the key and returns the rest: key "C"
// gives "8001" from "C8001". The command word is in the list as well, so key "R" would match
// "RDUM". When nothing is found, valore is left as it was.
bool CStampanteFiscaleSaremaLanguage::RicercaSpecifica(const QStringList& campi, const QString& chiave, QString& valore) {
    if (chiave.isEmpty())
        return false;
    for (const QString& campo : campi)
        if (!campo.isEmpty() && campo.at(0) == chiave.at(0)) {
            valore = campo.mid(1);
            return true;
        }
    return false;
}

// Replaces everything but unaccented letters and digits with a space, separators included, and
// keeps the length: "Caffè 1/2" becomes "Caff  1 2".
void CStampanteFiscaleSaremaLanguage::BonificaStringa(QString& testo) {
    for (QChar& ch : testo) {
        const char16_t u = ch.unicode();
        if (!((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')))
            ch = QLatin1Char(' ');
    }
}

// Writes a value as hundredths without a decimal point, the form used for prices and VAT rates:
// 12.50 becomes "1250". Dropping the point works only because the number of decimals is fixed at
// two.
QString CStampanteFiscaleSaremaLanguage::Cifre(const Decimal& value) {
    return value.ToRoundedString(2, 127, false).remove(QLatin1Char('.'));
}

// Reports a failure code in the error file, the log file and the log. The result is always false,
// so that callers can write "code == 0 || Fallito(code)".
bool CStampanteFiscaleSaremaLanguage::Fallito(short code) {
    WriteErrorMessageToFile(SaremaError(code));
    WriteLogMessageToFile(SaremaError(code), true);
    Log(SaremaError(code));
    return false;
}

// Opens a run of programming commands; in file mode this opens the output file. After true,
// EndProgramma must follow; after false there is nothing to end.
bool CStampanteFiscaleSaremaLanguage::BeginProgramma() {
    if (!IsCreate() || !IsOpen())
        return false;
    if (m_nPort <= 0 && !OpenOutputFile())
        return false;
    return true;
}

void CStampanteFiscaleSaremaLanguage::EndProgramma() {
    if (m_nPort <= 0)
        CloseOutputFile();
}

// Sends one command, or appends it as a line to the output file in file mode. With reply set, the
// printer has to answer; without it, true means only that the command was written. Failures are
// already reported when this returns false.
bool CStampanteFiscaleSaremaLanguage::Programma(const QString& comando, bool reply) {
    Log(comando);
    if (m_nPort <= 0)
        return WriteText(*m_pOutputFile, comando + QLatin1Char('\n'));
    const QByteArray bytes = comando.toLatin1();
    const short code = reply ? SaremaLOAD(short(m_nPort), bytes) : SaremaTX(short(m_nPort), bytes, nullptr);
    return code == 0 || Fallito(code);
}

bool CStampanteFiscaleSaremaLanguage::SendArticoli(bool soloModificati) {
    return Programmazione([&] {
        bool ok = true;
        CArticoloCompletoSet set(m_pDatabase);
        // Only articles that can be sold by code are sent. The VAT code range 0 to 7 is the one
        // SendIVA loads, so an article does not refer to a rate outside that table.
        set.m_strFilter = QStringLiteral(
            "( CODICE_EAN IS NOT NULL ) AND ( CODICE_EAN <> '' ) AND ( CODICE_CASSA_IVA IS NOT NULL ) AND "
            "( CODICE_CASSA_IVA >= 0 ) AND ( CODICE_CASSA_IVA <= 7 ) AND ( ID_REPARTO IS NOT NULL )");
        if (soloModificati)
            set.m_strFilter += QStringLiteral(" AND ( F_MODIFICATO = 1 )");
        set.m_strSort = QStringLiteral("CODICE_EAN");
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // The first failure or a cancel ends the loop; the articles sent before it stay in the
        // printer.
        for (; ok && !set.IsEOF(); set.MoveNext()) {
            if (CheckCancel()) {
                ok = false;
                break;
            }
            CDomainArticolo articolo(m_pDatabase);
            articolo.FromRecordset(set);
            QString descrizione = articolo.Get_DESCRIZIONE_RIDOTTA();
            BonificaStringa(descrizione);
            // Descriptions may be cleaned, but a code may not: with characters removed it would no
            // longer be the article's code. The send therefore stops and names the article.
            if (!plainValue(articolo.Get_CODICE_EAN()) || !plainValue(articolo.Get_ID_REPARTO())) {
                ok = false;
                WriteErrorMessageToFile(
                    QStringLiteral("Codice EAN o reparto non ammesso dal misuratore nell'articolo %1").arg(articolo.Get_ID()));
                break;
            }
            // An article at 2.50 in department 3 gives "LOAD, @B, N1, C8001, :Pane, P250, R3;".
            ok = Programma(QStringLiteral("LOAD, @B, N1, C%1, :%2, P%3, R%4;")
                               .arg(articolo.Get_CODICE_EAN(), descrizione, Cifre(articolo.Get_PREZZO_PZ_EURO_IVATO()),
                                    articolo.Get_ID_REPARTO()),
                           true);
        }
        set.Close();
        return ok;
    });
}

// Runs a programming body between BeginProgramma and EndProgramma. A database error is shown and
// caught here, so the output file is still closed and the result is false.
bool CStampanteFiscaleSaremaLanguage::Programmazione(const std::function<bool()>& corpo) {
    if (!BeginProgramma())
        return false;
    bool ok = false;
    try {
        ok = corpo();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONWARNING);
    }
    EndProgramma();
    return ok;
}

// True means only that the run could begin. A failed send is still reported by Programma, but does
// not change the result.
bool CStampanteFiscaleSaremaLanguage::Svuota(const QString& comando) {
    if (!BeginProgramma())
        return false;
    // The printer's answer is not awaited and its result not checked.
    Programma(comando, false);
    EndProgramma();
    return true;
}

bool CStampanteFiscaleSaremaLanguage::DeleteArticoli() { return Svuota(QStringLiteral("BLKC, @B;")); }

bool CStampanteFiscaleSaremaLanguage::DeletePromozioni() { return Svuota(QStringLiteral("BLKC, @E;")); }

bool CStampanteFiscaleSaremaLanguage::SendReparti() {
    return Programmazione([&] {
        // The group record goes first, and the departments are sent only if the printer accepted
        // it.
        bool ok = Programma(QStringLiteral("LOAD, @7, N1, :GRUPPO1;"), true);
        CRepartoCompletoSet set(m_pDatabase);
        set.m_strSort = QStringLiteral("REP_ID");
        if (ok)
            set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // The set is left unopened when the group record failed, hence the IsOpen test before
        // IsEOF and before Close.
        for (; ok && set.IsOpen() && !set.IsEOF(); set.MoveNext()) {
            if (CheckCancel()) {
                ok = false;
                break;
            }
            if (!plainValue(set.m_REP_ID)) {
                WriteErrorMessageToFile(QStringLiteral("Codice reparto non ammesso dal misuratore: %1").arg(set.m_REP_ID));
                ok = false;
                break;
            }
            QString descrizione = set.m_REP_DESCRIZIONE;
            BonificaStringa(descrizione);
            // V carries the VAT code, the number that SendIVA turns into a letter. M and P are the
            // maximum price and the first price in hundredths.
            ok = Programma(QStringLiteral("LOAD, @R, N%1, :%2, V%3, B1, M%4, P%5;")
                               .arg(set.m_REP_ID, descrizione)
                               .arg(set.m_REP_IVA_CODICE_CASSA)
                               .arg(Cifre(Decimal(set.m_REP_PREZZO_MASSIMO, 127)), Cifre(Decimal(set.m_REP_PREZZO_UNO, 127))),
                           true);
        }
        if (set.IsOpen())
            set.Close();
        return ok;
    });
}

bool CStampanteFiscaleSaremaLanguage::SendIVA() {
    return Programmazione([&] {
        // One command with every rate; nothing is sent when the rates cannot be read.
        QString comando = QStringLiteral("LOAD, @6 ,N1");
        CIvaSet set(m_pDatabase);
        set.m_strFilter = QStringLiteral("( CODICE_CASSA IS NOT NULL ) AND ( CODICE_CASSA >= 0 ) AND ( CODICE_CASSA <= 7 )");
        set.m_strSort = QStringLiteral("CODICE_CASSA");
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // The VAT code picks the letter, 0 giving H and 7 giving O: code 1 at 22 percent adds ",
        // I2200". A code outside 0 to 7 would give a letter beyond that range, which is why the
        // filter bounds it.
        for (; !set.IsEOF(); set.MoveNext())
            comando += QStringLiteral(", %1%2").arg(QChar(char16_t('H' + set.m_CODICE_CASSA)), Cifre(Decimal(set.m_ALIQUOTA, 127)));
        set.Close();
        return Programma(comando, true);
    });
}

bool CStampanteFiscaleSaremaLanguage::SendPromozioni() {
    return Programmazione([&] {
        // The promotions in the printer are cleared first, so expired ones do not remain. A cancel
        // or a failure further on therefore leaves only those sent so far.
        Programma(QStringLiteral("BLKC, @E;"), false);
        bool ok = true;
        const QDate today = CClock::Now().date();
        const QString day = QStringLiteral("{d '%1'}").arg(today.toString(QStringLiteral("yyyy-MM-dd")));
        CPromozioneCompletaSet set(m_pDatabase);
        // The single arg call fills both places of %1 with the same day. A promotion counts on its
        // first and last day, and one without an end date does not expire.
        set.m_strFilter = QStringLiteral("( ID_SOCIETA = ? ) AND ( DATA_INIZIO <= %1 ) AND ( ( DATA_FINE >= %1 ) OR ( DATA_FINE IS NULL ) )")
                              .arg(day);
        set.setFilterParams({QVariant::fromValue(qlonglong(m_lIdSocieta))});
        // In the order they were made: the mix & match numbers do not change from one send to
        // the next.
        set.m_strSort = QStringLiteral("ID");
        set.Open(CRecordset::snapshot, nullptr, CRecordset::readOnly);
        // Number shared by the articles of one M x N promotion on the subtotal: the first such
        // promotion sends P1 with its articles, the second P2. M x N promotions that are not on
        // the subtotal send P0.
        long mixMatch = 0;
        const QString warning = QStringLiteral(
            "ATTENZIONE!!\n\nIl protocollo SAREMA non supporta promozioni si tipo %1\ncon variante di tipo MIX MATCH.\n"
            "Pertanto la promozione %2 (codice %3)\nnon sarà trasmessa al misuratore fiscale");
        for (; ok && !set.IsEOF(); set.MoveNext()) {
            if (CheckCancel()) {
                ok = false;
                break;
            }
            CDomainPromozione promozione(m_pDatabase);
            promozione.FromRecordset(set);
            const bool subtotale = promozione.Get_F_SUBTOTALE() != 0;
            const int tipo = promozione.Get_TIPO_PROMOZIONE();
            // Unknown types are passed over without a message, which leaves only type 3 for the
            // default branch of the switch below.
            if (tipo < 0 || tipo > 3)
                continue;
            // On the subtotal only M x N can be sent. Other types are reported to the user and
            // skipped, and the rest of the promotions still go out.
            if (subtotale && tipo != CDomainPromozione::TIPO_M_X_N) {
                const char* kind = tipo == 0 ? "prezzo fisso" : tipo == 1 ? "sconto" : "sconto a valore";
                AfxMessageBox(warning.arg(QString::fromUtf8(kind), promozione.Get_DESCRIZIONE()).arg(promozione.Get_ID()),
                              MB_ICONWARNING);
                continue;
            }
            // Counted before the articles are read, so a promotion without articles uses up a
            // number too.
            if (tipo == CDomainPromozione::TIPO_M_X_N && subtotale)
                ++mixMatch;
            CArticoloPromozioneListSet articoli(m_pDatabase);
            articoli.m_strFilter = QStringLiteral("ID_PROMOZIONE = ?");
            articoli.setFilterParams({QVariant::fromValue(qlonglong(promozione.Get_ID()))});
            articoli.m_strSort = QStringLiteral("ID_ARTICOLO");
            articoli.Open(CRecordset::snapshot, nullptr, CRecordset::readOnly);
            for (; ok && !articoli.IsEOF(); articoli.MoveNext()) {
                const QString ean = articoli.m_ARTICOLO_CODICE_EAN;
                if (!plainValue(ean)) {
                    WriteErrorMessageToFile(QStringLiteral("Codice EAN non ammesso dal misuratore: %1").arg(ean));
                    ok = false;
                    break;
                }
                QString comando;
                switch (tipo) {
                case CDomainPromozione::TIPO_PREZZO_FISSO:
                    // Fixed price and value discount share the M3 form, with V in hundredths: 1.50
                    // goes as V150. Here the amount is worked out for each article, so V can
                    // differ within one promotion.
                    comando = QStringLiteral("LOAD, @E, N1, M3, V%1, C%2;")
                                  .arg((promozione.CalcolaImportoSconto(articoli.m_ARTICOLO_ID, true) * Decimal(100))
                                           .ToRoundedString(0, 127, false),
                                       ean);
                    break;
                case CDomainPromozione::TIPO_SCONTO_PERCENTUALE:
                    // The percentage goes as a whole number, not in hundredths: 10 percent is V10.
                    comando = QStringLiteral("LOAD, @E, N1, M2, V%1, C%2;")
                                  .arg(promozione.Get_SCONTO_1_PROMOZIONE().ToRoundedString(0, 127, false), ean);
                    break;
                case CDomainPromozione::TIPO_M_X_N:
                    comando = QStringLiteral("LOAD, @E,N1, M1, P%1, X%2, Y%3, C%4;")
                                  .arg(subtotale ? mixMatch : 0L)
                                  .arg(promozione.Get_MXN_PARTE_M().ToRoundedString(0, 127, false),
                                       promozione.Get_MXN_PARTE_N().ToRoundedString(0, 127, false), ean);
                    break;
                default:
                    comando = QStringLiteral("LOAD, @E, N1, M3, V%1, C%2;")
                                  .arg((promozione.Get_SCONTO_EURO() * Decimal(100)).ToRoundedString(0, 127, false), ean);
                    break;
                }
                ok = Programma(comando, true);
            }
            articoli.Close();
        }
        set.Close();
        return ok;
    });
}

// Reads the sales records from the printer, or from the input file, and replaces the table
// VENDITA_MISURATORE with them. A cancel or a failed read returns before the database is touched.
bool CStampanteFiscaleSaremaLanguage::ReadVendite() {
    if (!IsCreate() || !IsOpen())
        return false;
    if (m_nPort <= 0 && (!OpenInputFile() || !OpenOutputFile()))
        return false;
    // The whole read-back first; the table is replaced only once it is complete.
    QList<QStringList> records;
    bool ok = true;
    // Records are asked for by number, from 1 upwards. There is no count beforehand: the first
    // reply that is not an "RDUM" record ends the loop.
    for (long n = 1;; ++n) {
        if (CheckCancel()) {
            ok = false;
            break;
        }
        QByteArray reply;
        if (m_nPort > 0) {
            const short code = SaremaDUMP(short(m_nPort), QStringLiteral("DUMP, @B, N%1;").arg(n).toLatin1(), reply);
            if (code != 0) {
                ok = Fallito(code);
                break;
            }
        } else {
            if (m_pInputFile->atEnd())
                break;
            reply = m_pInputFile->readLine();
        }
        QStringList campi;
        SpacchettaRecord(QString::fromLatin1(reply), campi);
        // A bare "SYN" or an empty line ends the data normally, with ok still true.
        if (campi.isEmpty() || campi.at(0) != QLatin1String("RDUM"))
            break;
        records << campi;
    }
    if (m_nPort <= 0) {
        CloseInputFile();
        CloseOutputFile();
    }
    if (!ok)
        return false;
    try {
        m_pDatabase->BeginTrans();
        try {
            // Deleting inside the transaction means that a rollback brings the former rows back.
            m_pDatabase->ExecuteSQL(QStringLiteral("DELETE FROM VENDITA_MISURATORE"));
            CVenditaMisuratoreSet set(m_pDatabase);
            set.Open(CRecordset::dynaset, nullptr, CRecordset::appendOnly);
            for (const QStringList& campi : records) {
                QString codice, prezzo, quantita;
                if (!RicercaSpecifica(campi, QStringLiteral("C"), codice))
                    continue;
                CDomainArticoloMagazzino articolo(m_pDatabase);
                // Only the last 13 characters are the code looked up: an 18-character field loses
                // its first 5.
                articolo.Set_CODICE_EAN(codice.right(13));
                // A record whose article is not in the database, or that has no price or quantity,
                // is skipped without a message.
                if (!articolo.DB_Load() || !RicercaSpecifica(campi, QStringLiteral("P"), prezzo) ||
                    !RicercaSpecifica(campi, QStringLiteral("Q"), quantita))
                    continue;
                // The price comes in hundredths, the quantity as it is: P250 and Q3 give 2.50 * 3
                // = 7.50. The price is rounded before it is multiplied.
                const Decimal q = RoundHalfAway(Decimal(quantita, 127), m_nPrecisioneQuantita);
                const Decimal unitario = RoundHalfAway(Decimal(prezzo, 127) / Decimal(100), m_nPrecisionePrezzi);
                const Decimal totale = unitario * q;
                // A row that cannot be written is reported and left out; the loop goes on and the
                // other rows are committed.
                try {
                    set.AddNew();
                    set.m_ID_ARTICOLO = articolo.Get_ID();
                    set.m_QUANTITA = q.ToString(127);
                    set.m_TOTALE_IVATO = totale.ToRoundedString(m_nPrecisioneTotali, 127, false);
                    set.Update();
                } catch (const CDBException& e) {
                    AfxMessageBox(e.m_strError, MB_ICONWARNING);
                }
            }
            set.Close();
            m_pDatabase->CommitTrans();
        } catch (...) {
            // Undo first, then pass the exception on: the outer handler shows database errors and
            // returns false.
            m_pDatabase->Rollback();
            throw;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONWARNING);
        return false;
    }
    return true;
}

// Prints a sales document as a receipt. The document is read and checked in full, then the
// commands go out in order: CLEAR, the lines, the subtotal and the payment. The first failure
// stops the sequence. The outcome set along the way tells the caller whether paper may have come
// out.
bool CStampanteFiscaleSaremaLanguage::StampaScontrino(long idDocumento, Decimal contante) {
    SetEsitoScontrino(eEsitoNonStampato);
    // An empty document counts as success although nothing is sent.
    if (CheckDocumentoEmpty(idDocumento, true))
        return true;
    if (m_nPort <= 0 || !m_worker.joinable()) {
        // Receipts need the printer: there is no file form, and no worker to wait for.
        const QString text = m_nPort <= 0 ? QStringLiteral("Lo scontrino non si stampa con la porta FILE")
                                          : SaremaError(-2);
        WriteErrorMessageToFile(text);
        WriteLogMessageToFile(text, true);
        return false;
    }
    const short port = short(m_nPort);
    // Sends one command without an answer: code 0 means it was written after a "SYN", not that the
    // printer accepted it.
    auto send = [&](const QString& comando, int stato = 0) {
        Log(comando);
        const short code = SaremaTX(port, comando.toLatin1(), nullptr, stato);
        return code == 0 || Fallito(code);
    };
    try {
        CDocumentoSet documento(m_pDatabase);
        documento.m_strFilter = QStringLiteral("ID = ?");
        documento.setFilterParams({QVariant::fromValue(qlonglong(idDocumento))});
        documento.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (documento.IsEOF())
            return false;
        const int precisioneSconti = CConfigReader::GetParamAsInt(m_pDatabase, QStringLiteral("precisione/sconti"));
        const Decimal extra = RoundHalfAway(Decimal(documento.m_SCONTO_EXTRA, 127), precisioneSconti);
        documento.Close();

        // The lines first: a return cannot be said in the language, so nothing is sent.
        struct Line {
            QString descrizione;
            // Price with VAT in hundredths. The sign matters: a negative value makes the line a
            // COUP instead of a SALE.
            double cents;
            Decimal quantita;
            Decimal sconto;
            // The default of 1 survives only on negative lines, as a sale without a department is
            // refused below; COUP carries no department.
            int reparto = 1;
        };
        QList<Line> righe;
        CVociDocumentoScontrinoSet voci(m_pDatabase);
        voci.m_strFilter = QStringLiteral("ID_DOCUMENTO = ?");
        voci.setFilterParams({QVariant::fromValue(qlonglong(idDocumento))});
        voci.m_strSort = QStringLiteral("ID DESC");
        voci.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !voci.IsEOF(); voci.MoveNext()) {
            Line l;
            // The stored price is without VAT: 10.00 at 22 percent becomes 10 * 1.22 = 12.20, and
            // 1220 after rounding and conversion to hundredths.
            const double prezzo = voci.m_PREZZO.toDouble() * (voci.m_ALIQUOTA_IVA.toDouble() * 0.01 + 1);
            l.cents = double(RoundHalfAway(Decimal(prezzo), m_nPrecisionePrezzi) * Decimal(100));
            // Cutting to 20 characters before cleaning is enough, because BonificaStringa does not
            // change the length.
            l.descrizione = voci.m_DESCRIZIONE.left(20);
            BonificaStringa(l.descrizione);
            l.quantita = Decimal(voci.m_QUANTITA, 127);
            l.sconto = RoundHalfAway(Decimal(voci.m_SCONTO_1, 127), m_nPrecisioneSconti);
            // Returning here leaves the outcome at "not printed", which holds because no command
            // has gone out yet.
            if (l.quantita < Decimal(0)) {
                const QString text = QStringLiteral("Reso non gestito dal misuratore");
                WriteErrorMessageToFile(text);
                WriteLogMessageToFile(text, true);
                return false;
            }
            // The department of the line's VAT rate, so that the printer books the line at that
            // rate; a sale line without one refuses the receipt, naming the article.
            if (CScontrinoDocumento::RepartoNumerato(voci.m_ID_REPARTO)) {
                l.reparto = CScontrinoDocumento::NumeroReparto(voci.m_ID_REPARTO);
            } else if (l.cents >= 0) {
                const QString text = CScontrinoDocumento::SenzaReparto(voci.m_DESCRIZIONE, voci.m_ID_ARTICOLO,
                                                                       voci.m_ALIQUOTA_IVA);
                WriteErrorMessageToFile(text);
                WriteLogMessageToFile(text, true);
                return false;
            }
            righe << l;
        }
        voci.Close();

        if (!send(QStringLiteral("CLEAR;")))
            return false;
        // The order within a line matters: description, then the sale, then its discount, which
        // follows the sale it applies to.
        for (const Line& l : righe) {
            if (!send(QStringLiteral("DISP, :%1;").arg(l.descrizione)))
                return false;
            QString vendita;
            // The sign is expressed by the command, so the value goes without it: -500 gives
            // "COUP, V500".
            if (l.cents < 0) {
                vendita = QString::asprintf("COUP, V%.0f", std::fabs(l.cents));
            } else {
                vendita = QString::asprintf("SALE, N%d, P%.0f", l.reparto, l.cents);
                // Any quantity but one is said: half a kilo is not one unit at full price.
                if (l.quantita != Decimal(1))
                    vendita += QStringLiteral(", Q ") + l.quantita.ToRoundedString(m_nPrecisioneQuantita, 127, false);
            }
            if (!send(vendita))
                return false;
            // The percentage with the decimals of its precision: "DISC, %10.00;".
            if (l.sconto > Decimal(0) &&
                !send(QStringLiteral("DISC, %%1;")
                          .arg(l.sconto.ToRoundedString(m_nPrecisioneSconti, 127, false))))
                return false;
        }
        // In "%%1" the first percent sign stays as text and %1 is replaced, so an extra discount
        // of 5 with two decimals gives "DOST, %5.00;". Without one, a plain subtotal is asked for.
        if (!send(extra > Decimal(0)
                      ? QStringLiteral("DOST, %%1;").arg(extra.ToRoundedString(precisioneSconti, 127, false))
                      : QStringLiteral("SUBT;")))
            return false;
        // An amount paid of 20.00 gives "CASH,V 2000;"; zero gives "CASH;" with no amount.
        QString cash = QStringLiteral("CASH");
        if (contante > Decimal(0))
            cash += QStringLiteral(",V ") + (contante * Decimal(100)).ToRoundedString(0, 127, false);
        cash += QLatin1Char(';');
        // The payment closes the receipt: from here a failure may follow a printed one.
        SetEsitoScontrino(eEsitoIgnoto);
        if (!send(cash))
            return false;
        // Printed only when the printer is ready again afterwards.
        const short code = SaremaTX(port, QByteArray(), nullptr, eAwaitSyn);
        // The outcome stays unknown here, since the payment has already been sent and the receipt
        // may be on paper.
        if (code != 0) {
            const QString text = QStringLiteral("Scontrino non verificabile: il misuratore non ha confermato la stampa. ") +
                                 SaremaError(code);
            WriteErrorMessageToFile(text);
            WriteLogMessageToFile(text, true);
            Log(text);
            return false;
        }
        return true;
    } catch (const CDBException& e) {
        // The database is read before the first command goes out, so an error from those reads
        // leaves the outcome at "not printed".
        AfxMessageBox(e.m_strError, MB_ICONWARNING);
        return false;
    }
}
