// Procedures on a real worker thread: what they report reaches the GUI thread in order and
// before the end; questions are asked there; a stop is seen; secrets never show; the
// databases live and die on the worker.
#include "ExchangeFixture.h"
#include "exchange/core/CExchangeChannel.h"
#include "exchange/core/CExchangeErrorHandler.h"
#include "exchange/core/CExchangeLogHandler.h"
#include "exchange/core/CExchangeProgressHandler.h"
#include "exchange/core/CExchangePromptHandler.h"
#include "exchange/core/CExchangeWorker.h"
#include <QApplication>
#include <QMutex>
#include <QThread>
#include <QTimer>

namespace {

// A run of one procedure with the three handlers of the transfer dialog.
class Channels : public ExchangeFixture {
protected:
    void SetUp() override {
        ExchangeFixture::SetUp();
        // The three handlers report through the same channel into one recorder, which is why a
        // test can compare log lines and errors in a single list.
        m_procedure.SetLogHandler(&m_log);
        m_procedure.SetErrorHandler(&m_error);
        m_procedure.SetProgressHandler(&m_progress);
    }
    // Runs the procedure on a worker; true when its end arrived.
    bool run() {
        // The environment is captured on the calling thread, before the worker starts to run the
        // procedure. The result tells only that the end arrived; whether the procedure succeeded
        // is in m_recorder.result.
        m_procedure.CaptureEnvironment();
        CExchangeWorker worker(&m_procedure, &m_channel);
        worker.start();
        const bool ended = waitFor([&] { return m_recorder.ended; });
        if (ended)
            worker.wait();
        return ended;
    }

    // The order of these members matters: the channel takes the recorder's address and the
    // handlers take the channel's. Destruction runs in reverse, so the procedure goes first and
    // nothing outlives what it points to.
    Recorder m_recorder;
    CExchangeChannel m_channel{&m_recorder};
    CExchangeLogHandler m_log{&m_channel};
    CExchangeErrorHandler m_error{&m_channel};
    CExchangeProgressHandler m_progress{&m_channel};
    TestProcedure m_procedure;
};

TEST_F(Channels, TenThousandLinesArriveInOrderBeforeTheEnd) {
    m_procedure.body = [](TestProcedure& p) {
        p.ProgressTotalSetText("Righe");
        p.ProgressTotalSetRange(0, 10000);
        for (int i = 0; i < 10000; ++i) {
            // One line in four has level 2: number 3 is expected as "L2 3" and number 4 as "L0 4".
            // The mixed levels show that lines of different weight keep their common order.
            p.Log(QString::number(i), i % 4 == 3 ? 2 : 0);
            p.ProgressTotalSetPos(i + 1);
        }
        return true;
    };
    ASSERT_TRUE(run());
    EXPECT_TRUE(m_recorder.result);
    ASSERT_EQ(m_recorder.lines.size(), 10000);
    for (int i = 0; i < 10000; ++i)
        ASSERT_EQ(m_recorder.lines.at(i), QStringLiteral("L%1 %2").arg(i % 4 == 3 ? 2 : 0).arg(i));
    EXPECT_EQ(m_recorder.linesAtEnd, 10000);
    // Only the last progress report is compared, not how many arrived, so the test does not depend
    // on each of the 10000 positions being delivered. The last one must carry the final position
    // together with the text and range set at the start.
    ASSERT_FALSE(m_recorder.progress.isEmpty());
    CExchangeProgress last;
    last.totalText = "Righe";
    last.totalUpper = 10000;
    last.totalPos = 10000;
    EXPECT_EQ(m_recorder.progress.last(), last);
}

TEST_F(Channels, ContinueOnErrorAsksTheUserOnTheGuiThread) {
    // Filled by the body on the worker and read after run() has joined it, so the list needs no
    // lock.
    QList<bool> answers;
    m_procedure.body = [&](TestProcedure& p) {
        p.Log("prima", 0);
        answers << p.ContinueOnError("riga 3 scartata", 2);
        answers << p.ContinueOnError("riga 9 scartata", 2);
        p.Error("file mancante", 3);
        return true;
    };
    // The answers are queued before the run and used in order: yes makes the first ContinueOnError
    // return true, no makes the second return false. The body itself goes on after the refusal,
    // which is why the Error line is still expected.
    m_messages.Answer(IDYES);
    m_messages.Answer(IDNO);
    ASSERT_TRUE(run());
    EXPECT_EQ(answers, (QList<bool>{true, false}));
    ASSERT_EQ(m_messages.Count(), 2);
    EXPECT_EQ(m_messages.Requests().at(0).text,
              "Si è verificato un errore durante il trasferimento dati.\nERRORE:\n\nriga 3 scartata\n\n"
              "Si desidera continuare con le operazioni successive?");
    EXPECT_EQ(m_messages.Requests().at(0).type, MB_YESNO | MB_ICONQUESTION);
    // The two questions leave no line in the recorder; the Log and Error calls do, with "L" or "E"
    // and the level in front.
    EXPECT_EQ(m_recorder.lines,
              (QStringList{
                  "L0 prima",
                  "E3 Si è verificato un errore durante il trasferimento dati.\nERRORE:\n\nfile mancante"}));
}

TEST_F(Channels, ParametersAreAskedWithTheStandardDialogOnTheGuiThread) {
    CExchangePromptHandler prompt(&m_channel, nullptr);
    bool asked = false;
    QString description;
    QString value;
    m_procedure.body = [&](TestProcedure& p) {
        p.GetParamDescriptions() << new CDlgStandardParser::CParam("text", "codice", "Codice", false, "A1",
                                                                   true);
        asked = p.AskParameters("Parametri del listino");
        value = p.GetParamDescriptions().first()->GetValue();
        return asked;
    };
    // Without a prompt handler nobody is there to ask.
    EXPECT_FALSE(m_procedure.IsInteractiveMode());
    // The run ends normally although nothing was asked: AskParameters gives false, and so does the
    // body.
    ASSERT_TRUE(run());
    EXPECT_FALSE(asked);

    // The first run left "ended" set, so without a fresh recorder the next wait would be over at
    // once.
    m_recorder = Recorder();
    m_procedure.SetPromptHandler(&prompt);
    EXPECT_TRUE(m_procedure.IsInteractiveMode());
    bool onGuiThread = false;
    QTimer poll;
    // The modal dialog runs its own event loop, in which this timer keeps firing. The moment it
    // opens is not known, so the timer looks every 10 ms and accepts the dialog once it is the
    // active modal widget.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<CDlgStandardParser*>(QApplication::activeModalWidget())) {
            onGuiThread = dialog->thread() == QCoreApplication::instance()->thread();
            description = dialog->windowTitle();
            dialog->accept();
        }
    });
    poll.start(10);
    // The body adds its parameter on each run. The one from the first run has to go, or first()
    // would return it instead of the one just asked for.
    qDeleteAll(m_procedure.GetParamDescriptions());
    m_procedure.GetParamDescriptions().clear();
    ASSERT_TRUE(run());
    EXPECT_TRUE(asked);
    EXPECT_TRUE(onGuiThread);
    // The dialog was accepted untouched, so the value is still the initial "A1".
    EXPECT_EQ(value, "A1");
}

TEST_F(Channels, WithoutHandlersAProcedureRunsSilentlyAndGoesOn) {
    // This procedure gets no handlers, but the worker still has the channel, so the end of the run
    // reaches the recorder while lines, errors and progress do not. ContinueOnError then answers
    // true without a question.
    TestProcedure quiet;
    bool goOn = false;
    quiet.body = [&](TestProcedure& p) {
        p.Log("riga", 0);
        p.Error("errore", 3);
        p.ProgressTotalSetPos(3);
        goOn = p.ContinueOnError("errore", 2);
        return true;
    };
    CExchangeWorker worker(&quiet, &m_channel);
    worker.start();
    ASSERT_TRUE(waitFor([&] { return m_recorder.ended; }));
    EXPECT_TRUE(goOn);
    EXPECT_TRUE(m_recorder.result);
    EXPECT_TRUE(m_recorder.lines.isEmpty());
    EXPECT_TRUE(m_recorder.progress.isEmpty());
    EXPECT_EQ(m_messages.Count(), 0);
}

TEST_F(Channels, AStopSetByTheGuiThreadIsSeenMidRun) {
    m_procedure.body = [](TestProcedure& p) {
        QElapsedTimer clock;
        clock.start();
        p.Log("inizio", 0);
        while (!p.IsStopped()) {
            // After two minutes without a stop the body returns true, so the test fails on the
            // result below instead of looping for ever.
            if (clock.elapsed() > 120000)
                return true;
            QThread::msleep(1);
        }
        p.Log("interrotto", 2);
        return false;
    };
    m_procedure.CaptureEnvironment();
    CExchangeWorker worker(&m_procedure, &m_channel);
    worker.start();
    // Waiting for the first line makes sure the procedure is already running when the stop is set.
    ASSERT_TRUE(waitFor([&] { return !m_recorder.lines.isEmpty(); }));
    m_procedure.SetStopped(true);
    ASSERT_TRUE(waitFor([&] { return m_recorder.ended; }));
    EXPECT_FALSE(m_recorder.result);
    EXPECT_EQ(m_recorder.lines, (QStringList{"L0 inizio", "L2 interrotto"}));
}

TEST_F(Channels, PasswordsShowAsStarsAndRefusalsBecomeLogLines) {
    // The two names are written in different case, and both values must be masked. The mask is
    // four stars for the nine characters of one and the seven of the other, so it does not give
    // away the length.
    m_procedure.SetFilterParam("ftppassword", "Segreta!9");
    m_procedure.SetFilterParam("HttpPassword", "Altra.7");
    int refusal = 0, question = 0;
    m_procedure.body = [&](TestProcedure& p) {
        p.Log("accesso con Segreta!9 e Altra.7", 0);
        p.Error("rifiutata Segreta!9", 3);
        // What a domain object would show the user: a refusal, and a question.
        refusal = AfxMessageBox("ATTENZIONE!<br><br>Codice <b>già</b> presente", MB_ICONWARNING);
        question = AfxMessageBox("Proseguire?", MB_YESNO | MB_ICONQUESTION);
        return true;
    };
    m_messages.Answer(IDNO);
    ASSERT_TRUE(run());
    // The warning box became a level 2 line: each "<br>" turned into a line break, the "<b>" tags
    // were dropped, and the call returned IDOK without using the queued answer.
    EXPECT_EQ(
        m_recorder.lines,
        (QStringList{"L0 accesso con **** e ****",
                     "E3 Si è verificato un errore durante il trasferimento dati.\nERRORE:\n\nrifiutata ****",
                     "L2 ATTENZIONE!\n\nCodice già presente"}));
    EXPECT_EQ(refusal, IDOK);
    // The question still reaches the user.
    EXPECT_EQ(question, IDNO);
    ASSERT_EQ(m_messages.Count(), 1);
    EXPECT_EQ(m_messages.LastText(), "Proseguire?");
    // After the run the worker's messages are boxes again.
    EXPECT_EQ(AfxMessageBox("dopo", MB_OK), IDOK);
    EXPECT_EQ(m_messages.Count(), 2);
}

// Qt calls the message handler on the thread that issues the message, so the worker and the GUI
// thread can both reach the list.
QMutex g_warningsMutex;
QStringList g_warnings;
void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    QMutexLocker lock(&g_warningsMutex);
    g_warnings << text;
}

TEST_F(Channels, TheDatabasesAreOpenedUsedAndClosedOnTheWorker) {
    m_procedure.SetFilterParam("srcdsn", "prova");
    m_procedure.SetFilterParam("destdsn", "Magazzino");
    QString read;
    m_procedure.body = [&](TestProcedure& p) {
        if (!p.OpenSrcDatabase(false) || !p.OpenDestDatabase(false))
            return false;
        // The row is written through the destination connection and read back through the source
        // one, so the test expects both names to lead to the same data and the update to be
        // visible at once.
        p.GetDestDatabase()->ExecuteSQL("UPDATE ESPORTAZIONE SET DESCRIZIONE = 'Scritta' WHERE NUMERO = 5");
        read = scalar(*p.GetSrcDatabase(), "SELECT DESCRIZIONE FROM ESPORTAZIONE WHERE NUMERO = 5");
        return true;
    };
    g_warnings.clear();
    QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
    const bool ended = run();
    // The previous handler is restored before the first assertion, because a failing ASSERT leaves
    // the test at once and would keep this one installed.
    qInstallMessageHandler(previous);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(m_recorder.result) << m_recorder.lines.join('\n').toStdString();
    EXPECT_EQ(read, "Scritta");
    EXPECT_EQ(m_recorder.lines,
              (QStringList{"L0 Database sorgente aperto.", "L0 Database destinazione aperto."}));
    EXPECT_FALSE(m_procedure.GetSrcDatabase()->IsOpen());
    EXPECT_FALSE(m_procedure.GetDestDatabase()->IsOpen());
    QMutexLocker lock(&g_warningsMutex);
    // Qt reports the use of an object from the wrong thread as a warning, so an empty list
    // supports the claim that the worker did all the database work.
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join('\n').toStdString();
}

// An exception of the procedure ends the run as a failure, on the worker, not the program.
TEST_F(Channels, AnExceptionOfTheProcedureEndsTheRunAsAFailure) {
    // The return type is spelled out because the body has no return statement and would otherwise
    // be deduced as void.
    m_procedure.body = [](TestProcedure& p) -> bool {
        p.Log("prima", 0);
        throw std::runtime_error("formato non valido");
    };
    ASSERT_TRUE(run());
    EXPECT_FALSE(m_recorder.result);
    // The exception's text arrives as a log line of level 3, "L3", and not as an "E" line of the
    // error handler.
    EXPECT_EQ(m_recorder.lines, (QStringList{"L0 prima", "L3 - Errore: formato non valido"}));
}

} // namespace
