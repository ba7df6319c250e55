/*
 * Checks how a message box gets its answer with no user present, by each of three ways: console
 * mode, a CMessageBoxResponder and a handler set by the test. Questions enter through
 * AfxMessageBox or CMessageBoxService::Show. Console mode prints them to stderr and takes the
 * default button; the responder records them and takes queued answers first. The mode and the
 * handler are shared by the whole process, so each test puts back what it found. The last test
 * asks from a worker thread, which needs the GUI thread to serve events meanwhile.
 */
#include "platform/MessageBox.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/HangLimit.h"

#include <QCoreApplication>
#include <QTemporaryFile>
#include <QThread>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// What the code under test writes to stderr while `fn` runs.
template <typename Fn> QString captureStderr(Fn fn) {
    // Swaps the descriptor itself, so output is caught whichever library writes it. If no file can
    // be made, `fn` does not run and the returned text says so.
    QTemporaryFile file;
    if (!file.open())
        return QStringLiteral("<no temporary file>");
    // Sends what is already buffered to the real stderr, or it would end up in the file.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(file.handle(), STDERR_FILENO);
    fn();
    // Must come before the descriptor is put back, or text still buffered would miss the file.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    // The writes went through the same open file, so its position is at the end.
    file.seek(0);
    return QString::fromUtf8(file.readAll());
}

// Sets the console mode for one test and puts back what the test program had.
class ConsoleMode {
public:
    // The old mode is read in the initializer, before the body changes it.
    explicit ConsoleMode(bool on = true) : m_previous(CMessageBoxService::ConsoleMode()) {
        CMessageBoxService::SetConsoleMode(on);
    }
    ~ConsoleMode() { CMessageBoxService::SetConsoleMode(m_previous); }
    // A copy would put the mode back a second time, at the wrong moment.
    ConsoleMode(const ConsoleMode&) = delete;
    ConsoleMode& operator=(const ConsoleMode&) = delete;

private:
    bool m_previous;
};

} // namespace

TEST(MessageBoxTest, ConsoleFormPrintsPlainTextAndAnswersTheDefaultButton) {
    ConsoleMode console;
    MessageBoxRequest r;
    r.caption = QStringLiteral("Magazzino");
    r.text = QStringLiteral("<p>Articolo <b>A&amp;B</b> esaurito.<br>Quantità &lt; 0 in <i>deposito</i></p>");
    r.type = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;
    int answer = 0;
    // The caption comes first, then the text with its tags dropped, entities decoded and <br>
    // turned into a line break. The second button of Yes/No is No.
    const QString out = captureStderr([&] { answer = CMessageBoxService::Show(r); });
    EXPECT_EQ(out, QString::fromUtf8("Magazzino: Articolo A&B esaurito.\nQuantità < 0 in deposito\n"));
    EXPECT_EQ(answer, IDNO);

    // A "<" that opens no tag stays.
    EXPECT_EQ(CMessageBoxService::PlainText(QStringLiteral("a < b e c > d<BR/>fine")), "a < b e c > d\nfine");
}

// The default bits count the buttons of the set from the left: Yes, No, Cancel with MB_DEFBUTTON3
// gives Cancel. The icon bits share the same number and must not change the answer.
TEST(MessageBoxTest, DefaultAnswerFollowsTheDefaultButtonBits) {
    const struct {
        UINT type;
        int expected;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OK | MB_ICONERROR, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_ABORTRETRYIGNORE, IDABORT},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
        {MB_YESNOCANCEL | MB_ICONWARNING, IDYES},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNO | MB_DEFBUTTON3, IDYES}, // no third button: the first
        {MB_RETRYCANCEL, IDRETRY},
        {MB_RETRYCANCEL | MB_DEFBUTTON2, IDCANCEL},
    };
    ConsoleMode console;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        int answer = 0;
        // Captured only to keep the questions out of the test's own output.
        captureStderr([&] { answer = AfxMessageBox(QStringLiteral("Domanda"), c.type); });
        EXPECT_EQ(answer, c.expected);
    }
}

// Responders nest: the inner one takes the questions until its scope ends, then the outer one is
// back. Answers are used in the order they were queued.
TEST(MessageBoxTest, ResponderRecordsAndAnswersThenRestoresThePrevious) {
    CMessageBoxResponder outer;
    {
        CMessageBoxResponder responder;
        responder.Answer(IDNO);
        responder.Answer(IDCANCEL);
        EXPECT_EQ(AfxMessageBox(QStringLiteral("Eliminare il documento?"), MB_YESNO | MB_ICONQUESTION), IDNO);
        EXPECT_EQ(AfxMessageBox(QStringLiteral("Salvare?"), MB_YESNOCANCEL), IDCANCEL);
        // Queue empty: the default button.
        EXPECT_EQ(AfxMessageBox(QStringLiteral("Riprovare?"), MB_RETRYCANCEL | MB_DEFBUTTON2), IDCANCEL);

        ASSERT_EQ(responder.Count(), 3);
        EXPECT_EQ(responder.Requests().at(0).text, "Eliminare il documento?");
        // The type is recorded whole, icon bits included.
        EXPECT_EQ(responder.Requests().at(0).type, MB_YESNO | MB_ICONQUESTION);
        EXPECT_EQ(responder.Requests().at(0).caption, CMessageBoxService::DefaultCaption());
        EXPECT_EQ(responder.LastText(), "Riprovare?");
        responder.Clear();
        EXPECT_EQ(responder.Count(), 0);
        EXPECT_EQ(responder.LastText(), QString());
    }
    EXPECT_EQ(AfxMessageBox(QStringLiteral("Fatto")), IDOK);
    // The three questions of the inner scope did not reach the outer responder.
    EXPECT_EQ(outer.Count(), 1);
    EXPECT_EQ(outer.LastText(), "Fatto");
}

TEST(MessageBoxTest, CaptionIsTheApplicationName) {
    const QString previous = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("corvaBizPrint"));
    CMessageBoxResponder responder;
    AfxMessageBox(QStringLiteral("Stampa terminata"));
    MessageBoxRequest r;
    r.text = QStringLiteral("Senza titolo");
    // Shown with no caption, so the application's name is filled in before the request is
    // recorded.
    CMessageBoxService::Show(r);
    r.caption = QStringLiteral("Proprio");
    CMessageBoxService::Show(r);
    // Put back before the assertions, since a failed ASSERT leaves the test at once.
    QCoreApplication::setApplicationName(previous);

    ASSERT_EQ(responder.Count(), 3);
    EXPECT_EQ(responder.Requests().at(0).caption, "corvaBizPrint");
    EXPECT_EQ(responder.Requests().at(1).caption, "corvaBizPrint");
    EXPECT_EQ(responder.Requests().at(2).caption, "Proprio");
}

TEST(MessageBoxTest, WorkerThreadIsAnsweredOnTheGuiThread) {
    QThread* handledOn = nullptr;
    // The handler writes to a local of this test, so it must not stay installed after the test
    // ends.
    const MessageBoxHandler previous = CMessageBoxService::SetHandler([&](const MessageBoxRequest& r) {
        handledOn = QThread::currentThread();
        return r.text == "Continuare?" ? IDRETRY : IDOK;
    });
    int answer = 0;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        answer =
            CMessageBoxService::Show([] {
                MessageBoxRequest r;
                r.text = QStringLiteral("Continuare?");
                r.type = MB_RETRYCANCEL;
                return r;
            }());
    }));
    worker->start();
    // The worker's question is answered on this thread, which therefore has to serve events; a
    // plain wait() would leave both threads waiting for each other.
    WaitServingEvents([&] { return worker->isFinished(); }, 10000);
    const bool finished = worker->wait(1000);
    // Removed before the first ASSERT, which could leave the test with the handler still set.
    CMessageBoxService::SetHandler(previous);

    ASSERT_TRUE(finished);
    EXPECT_EQ(handledOn, qApp->thread());
    EXPECT_EQ(answer, IDRETRY);

    // The same through the responder.
    CMessageBoxResponder responder;
    // The default button would be Abort, so Ignore can only come from the queue.
    responder.Answer(IDIGNORE);
    std::unique_ptr<QThread> second(QThread::create(
        [&] { answer = AfxMessageBox(QStringLiteral("Errore di lettura"), MB_ABORTRETRYIGNORE); }));
    second->start();
    WaitServingEvents([&] { return second->isFinished(); }, 10000);
    ASSERT_TRUE(second->wait(1000));
    EXPECT_EQ(answer, IDIGNORE);
    EXPECT_EQ(responder.LastText(), "Errore di lettura");
}

