/*
 * Takes the busy dialog through whole modal runs, with plain functions as its worker and a
 * responder or handler answering message boxes for the user. The workers that need the dialog
 * receive it as their untyped argument; what they see comes back through DoModal's result and
 * through global atomics, which the fixture resets before each test. A test that must act while
 * DoModal blocks arms WhenShown first, so that its action runs inside the modal loop.
 */
#include "controls/CDlgBusyProgress.h"
#include "platform/MessageBoxResponder.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

// SetUp puts -100 here, so a worker that never stored its result cannot pass for the expected 0.
std::atomic<int> g_quitReturn;
// Atomic because the worker polls it while the GUI thread sets it.
std::atomic<bool> g_release;
// Set as the cancelled worker's last act, so finding it true right after DoModal proves that
// DoModal waited.
std::atomic<bool> g_returned;

CDlgBusyProgress* Dialog(void* p) {
    return static_cast<CDlgBusyProgress*>(p);
}

UINT QuitWithOne(void* p) {
    g_quitReturn = Dialog(p)->QuitDialog(1);
    return static_cast<UINT>(g_quitReturn.load());
}

UINT QuitWithTwoAndAMessage(void* p) {
    return static_cast<UINT>(Dialog(p)->QuitDialog(2, QStringLiteral("ATTENZIONE!\n\nAggiornamento fallito"), MB_ICONSTOP));
}

UINT SetTextThenQuit(void* p) {
    Dialog(p)->SetText(QStringLiteral("Backup del DATABASE in corso... attendere!"));
    return static_cast<UINT>(Dialog(p)->QuitDialog(1));
}

UINT AskThenQuit(void* p) {
    const int answer = Dialog(p)->ShowMessage(QStringLiteral("Si vuole continuare?"), MB_YESNO | MB_DEFBUTTON2);
    return static_cast<UINT>(Dialog(p)->QuitDialog(answer == IDYES ? 1 : 2));
}

UINT Throws(void*) {
    throw std::runtime_error("Disco pieno");
}

// Works until released or cancelled; a cancelled one goes on setting texts for longer than
// the old 200 ms before it returns.
UINT WorkUntilReleasedOrCancelled(void* p) {
    CDlgBusyProgress* dialog = Dialog(p);
    // Nothing wakes the worker, so it polls every 5 ms; a cancel ends the loop by turning
    // IsWorking false.
    while (!g_release && dialog->IsWorking())
        std::this_thread::sleep_for(5ms);
    if (g_release) {
        // WorkDone's 5 is what DoModal returns; the worker's own 4 differs so that the two cannot
        // be confused.
        dialog->WorkDone(5);
        return 4;
    }
    // Fifteen texts 20 ms apart take at least 300 ms, and the last one is "Annullamento 14", which
    // the cancel test looks for.
    for (int i = 0; i < 15; ++i) {
        dialog->SetText(QStringLiteral("Annullamento %1").arg(i));
        std::this_thread::sleep_for(20ms);
    }
    g_returned = true;
    return 0;
}

// Runs fn once the dialog is showing.
void WhenShown(CDlgBusyProgress* dialog, std::function<void()> fn) {
    // Repeats until the dialog is visible, since the first tick may come too early. The timer has
    // no parent and deletes itself; the dialog must stay alive until then.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [dialog, timer, fn] {
        if (!dialog->isVisible())
            return;
        // Stopped before fn runs: fn may process events itself, as qWait does, and a running timer
        // would call it again.
        timer->stop();
        timer->deleteLater();
        fn();
    });
    timer->start(5);
}

class BusyProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_quitReturn = -100;
        g_release = false;
        g_returned = false;
        dialog = std::make_unique<CDlgBusyProgress>();
    }
    std::unique_ptr<CDlgBusyProgress> dialog;
    CMessageBoxResponder responder;
};

} // namespace

TEST_F(BusyProgressTest, QuitDialogEndsWithTheCodeAndReturnsOneLess) {
    dialog->SetWorkingThreadFunction(&QuitWithOne);
    // DoModal gives the code passed to QuitDialog, 1, and not the 0 that the worker function
    // returns.
    EXPECT_EQ(dialog->DoModal(), 1);
    EXPECT_EQ(g_quitReturn, 0);
    EXPECT_FALSE(dialog->IsWorking());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Operazione in corso..."));
    EXPECT_EQ(dialog->m_stcMessage->text(), QStringLiteral("Operazione in corso... attendere!"));
    EXPECT_EQ(dialog->GetDlgItem(IDCANCEL), dialog->m_btnCancel);
    EXPECT_EQ(dialog->m_btnCancel->text(), QStringLiteral("Annulla"));
    EXPECT_FALSE(dialog->m_btnCancel->isEnabled()) << "not interruptible";
    EXPECT_EQ(responder.Count(), 0);
}

TEST_F(BusyProgressTest, QuitDialogWithATextHidesTheDialogAndShowsIt) {
    // Starts as true, so the last check fails if the handler is never called.
    bool visibleAtMessage = true;
    MessageBoxRequest asked;
    const MessageBoxHandler previous = CMessageBoxService::SetHandler([&](const MessageBoxRequest& r) {
        visibleAtMessage = dialog->isVisible();
        asked = r;
        return IDOK;
    });
    dialog->SetWorkingThreadFunction(&QuitWithTwoAndAMessage);
    const int result = dialog->DoModal();
    // Put back before the locals it captured by reference go out of scope.
    CMessageBoxService::SetHandler(previous);
    EXPECT_EQ(result, 2);
    EXPECT_EQ(asked.text, QStringLiteral("ATTENZIONE!\n\nAggiornamento fallito"));
    EXPECT_EQ(asked.type & MB_ICONMASK, MB_ICONSTOP);
    EXPECT_FALSE(visibleAtMessage) << "hidden while the message shows";
}

TEST_F(BusyProgressTest, TheWorkerAsksAndTheGuiThreadAnswers) {
    // IDNO makes the worker quit with 2, where IDYES would give 1, so the 2 below proves that the
    // answer reached the worker.
    responder.Answer(IDNO);
    dialog->SetWorkingThreadFunction(&AskThenQuit);
    EXPECT_EQ(dialog->DoModal(), 2);
    EXPECT_EQ(responder.LastText(), QStringLiteral("Si vuole continuare?"));
}

TEST_F(BusyProgressTest, SetTextFromTheWorkerReachesTheLabel) {
    dialog->SetWorkingThreadFunction(&SetTextThenQuit);
    EXPECT_EQ(dialog->DoModal(), 1);
    EXPECT_EQ(dialog->m_stcMessage->text(), QStringLiteral("Backup del DATABASE in corso... attendere!"));
}

TEST_F(BusyProgressTest, EscapeDoesNothingUnlessInterruptible) {
    dialog->SetWorkingThreadFunction(&WorkUntilReleasedOrCancelled);
    bool stillOpen = false;
    // Tries all three ways out, then handles events for 30 ms so that anything they queued takes
    // effect before the state is read. The release comes last, or the worker could end the dialog
    // first.
    WhenShown(dialog.get(), [&] {
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        dialog->m_btnCancel->click();
        dialog->close();
        QTest::qWait(30);
        stillOpen = dialog->isVisible() && dialog->IsWorking();
        g_release = true;
    });
    EXPECT_EQ(dialog->DoModal(), 5);
    EXPECT_TRUE(stillOpen);
}

TEST_F(BusyProgressTest, ACancelledDialogWaitsForItsWorker) {
    dialog->SetInterruptible(true);
    dialog->SetWorkingThreadFunction(&WorkUntilReleasedOrCancelled);
    WhenShown(dialog.get(), [&] {
        EXPECT_TRUE(dialog->m_btnCancel->isEnabled());
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    });
    // The result stays IDCANCEL although the worker goes on for some 300 ms and then returns 0.
    EXPECT_EQ(dialog->DoModal(), IDCANCEL);
    EXPECT_TRUE(g_returned) << "DoModal returns only after the worker";
    EXPECT_FALSE(dialog->IsWorking());
    EXPECT_EQ(dialog->m_stcMessage->text(), QStringLiteral("Annullamento 14")) << "its last text still arrived";
    dialog.reset();

    // The cancel button does the same.
    g_returned = false;
    dialog = std::make_unique<CDlgBusyProgress>();
    dialog->SetInterruptible(true);
    dialog->SetWorkingThreadFunction(&WorkUntilReleasedOrCancelled);
    WhenShown(dialog.get(), [&] { dialog->m_btnCancel->click(); });
    EXPECT_EQ(dialog->DoModal(), IDCANCEL);
    EXPECT_TRUE(g_returned);
}

TEST_F(BusyProgressTest, AThrowingWorkerEndsTheDialogWithMinusOne) {
    dialog->SetWorkingThreadFunction(&Throws);
    EXPECT_EQ(dialog->DoModal(), -1);
    ASSERT_EQ(responder.Count(), 1);
    EXPECT_TRUE(responder.LastText().contains(QStringLiteral("Disco pieno")));
    EXPECT_EQ(responder.Requests().front().type & MB_ICONMASK, MB_ICONSTOP);
}

TEST_F(BusyProgressTest, WithoutAWorkerOnlyCancelEnds) {
    dialog->SetInterruptible(true);
    WhenShown(dialog.get(), [&] {
        QTest::qWait(20);
        EXPECT_TRUE(dialog->isVisible());
        dialog->m_btnCancel->click();
    });
    EXPECT_EQ(dialog->DoModal(), IDCANCEL);
    auto* created = RUNTIME_CLASS(CDlgBusyProgress)->CreateObject();
    // CreateObject gives a new object that the caller owns, hence the delete after the type check.
    EXPECT_NE(dynamic_cast<CDlgBusyProgress*>(created), nullptr);
    delete created;
}
