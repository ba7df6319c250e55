/*
 * Drives the progress dialog through real modal runs and checks the result, texts, buttons and
 * cancel flag it is left with. A test puts its worker's body in a Task; except where the dialog
 * closes by itself, runDialog then polls from inside the modal loop and presses the close button
 * once the task has ended. The task body runs beside the GUI loop, so flags that both sides touch
 * are atomics. GUI actions have to be queued before DoModal, which blocks until the dialog is
 * gone.
 */
#include "framework/dbtools/CDorvoProgressDialog.h"
#include "platform/MessageBoxResponder.h"
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>

namespace {

// `run` must be set before a dialog may call Run: an empty std::function throws
// std::bad_function_call.
class Task : public CDorvoProgressDialog::CProgressTask {
public:
    std::function<int(Task&)> run;
    // When false, Run is not reached; the "init refused" case expects the dialog itself to supply
    // result 2.
    bool init = true;
    std::atomic<bool> ran{false};
    int Run() override {
        ran = true;
        return run(*this);
    }
    bool InitInstance() override { return init; }
};

// Runs the dialog; `whenEnded` acts on it once the task has ended, then "Chiudi" is pressed.
int runDialog(CDorvoProgressDialog& dialog, const std::function<void()>& whenEnded = {}) {
    // Held in a named function so that the lambda can queue itself again; the capture by reference
    // holds because DoModal returns before this frame ends.
    std::function<void()> poll;
    poll = [&] {
        // Queues another look instead of looping, so the event loop stays free to process the
        // task's end.
        if (!dialog.IsEnded()) {
            QTimer::singleShot(10, &dialog, poll);
            return;
        }
        if (whenEnded)
            whenEnded();
        QTest::mouseClick(dialog.CloseButton(), Qt::LeftButton);
    };
    QTimer::singleShot(0, &dialog, poll);
    return dialog.DoModal();
}

TEST(ProgressDialog, EndShowsTheResultAndTheDetailsOfAnError) {
    struct Case {
        const char* name;
        bool init;
        int result;
        QString error;
        QString text;
        bool details;
    };
    // Only 1 counts as success: 3 gives the same failure text as 0. The details button depends on
    // an error text having been set, not on the failure itself.
    const std::vector<Case> cases = {
        {"success", true, 1, {}, "Operazione terminata correttamente.", false},
        {"failure with details", true, 0, "Tabella mancante", "Operazione fallita!!!", true},
        {"other result", true, 3, {}, "Operazione fallita!!!", false},
        {"init refused", false, 2, {}, "Operazione fallita!!!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Task task;
        task.init = c.init;
        task.run = [&](Task& t) {
            t.SetTitle("Copia");
            t.SetText("Quasi fatto");
            if (!c.error.isEmpty())
                t.SetErrorText(c.error);
            return c.result;
        };
        CDorvoProgressDialog dialog(&task, false);
        CMessageBoxResponder messages;
        bool closeWasDisabled = !dialog.CloseButton()->isEnabled();
        const int rc = runDialog(dialog, [&] {
            EXPECT_EQ(dialog.DetailsButton()->isVisible(), c.details);
            if (c.details)
                QTest::mouseClick(dialog.DetailsButton(), Qt::LeftButton);
        });
        // DoModal gives 1 for failed tasks too, so the outcome has to be read from GetResult.
        EXPECT_EQ(rc, 1);
        EXPECT_TRUE(closeWasDisabled);
        EXPECT_EQ(task.ran.load(), c.init);
        EXPECT_EQ(dialog.GetResult(), c.result);
        EXPECT_EQ(dialog.ResultLabel()->text(), c.text);
        EXPECT_FALSE(dialog.StopButton()->isEnabled());
        if (c.init) {
            EXPECT_EQ(dialog.windowTitle(), "Copia");
            EXPECT_EQ(dialog.TextLabel()->text(), "Quasi fatto");
        }
        EXPECT_EQ(messages.Count(), c.details ? 1 : 0);
        if (c.details) {
            EXPECT_EQ(messages.LastText(), c.error);
        }
    }
}

// An early Exit ends the dialog's wait; the end of Run is a second end, ignored; "Chiudi"
// waits for Run to return.
TEST(ProgressDialog, EarlyExitGivesOneEndAndClosingWaitsForTheWorker) {
    std::atomic<bool> release{false};
    std::atomic<bool> finished{false};
    Task task;
    // Exit reports 1 while Run later returns 0, so a second end wrongly taken would show as a
    // changed result.
    task.run = [&](Task& t) {
        t.Exit(1);
        while (!release.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        finished = true;
        return 0;
    };
    CDorvoProgressDialog dialog(&task, false);
    int resultAtEnd = -1;
    runDialog(dialog, [&] {
        resultAtEnd = dialog.GetResult();
        EXPECT_FALSE(finished.load());
        // Queued, not set here, so that the click on "Chiudi" comes while Run is still blocked.
        // The closing wait must keep timers firing, or `release` would stay false and the test
        // would hang.
        QTimer::singleShot(50, [&] { release = true; });
    });
    EXPECT_TRUE(finished.load());
    EXPECT_EQ(resultAtEnd, 1);
    // Delivers an end notice still queued from Run's return before the result is read again.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.GetResult(), 1);
    EXPECT_EQ(dialog.ResultLabel()->text(), "Operazione terminata correttamente.");
}

// "Interrompi" and Escape set the cancelled flag once and keep the dialog open; a task that
// cannot be cancelled ignores both.
TEST(ProgressDialog, StopAndEscapeOnlyAskTheTaskToStop) {
    for (const bool cancellable : {true, false}) {
        SCOPED_TRACE(cancellable ? "cancellable" : "not cancellable");
        // The way out for the task that cannot be cancelled, which would otherwise loop for ever.
        std::atomic<bool> stop{false};
        Task task;
        task.run = [&](Task& t) {
            while (!t.IsActionCancelled() && !stop.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return t.IsActionCancelled() ? 0 : 1;
        };
        CDorvoProgressDialog dialog(&task, cancellable);
        // The second Escape finds the flag already set. The stop button is disabled in both cases:
        // already used, or not offered.
        QTimer::singleShot(30, &dialog, [&] {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            QTest::keyClick(&dialog, Qt::Key_Escape);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_FALSE(dialog.StopButton()->isEnabled());
            EXPECT_EQ(dialog.IsCancelled(), cancellable);
            stop = true;
        });
        runDialog(dialog);
        EXPECT_EQ(dialog.GetResult(), cancellable ? 0 : 1);
    }
}

// A caller that reports the outcome itself: the dialog goes by itself once the task has
// ended, after the task's thread has returned, without "Chiudi".
TEST(ProgressDialog, CloseWhenEndedNeedsNoChiudi) {
    for (const int result : {1, 0}) {
        std::atomic<bool> finished{false};
        Task task;
        task.run = [&](Task& t) {
            t.Exit(result); // an early end: the dialog still waits for Run
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            finished = true;
            return result;
        };
        CDorvoProgressDialog dialog(&task, true);
        dialog.SetCloseWhenEnded(true);
        // Called directly, not through runDialog: nothing presses "Chiudi" here, so a dialog that
        // waited for it would hang the test.
        EXPECT_EQ(dialog.DoModal(), 1);
        EXPECT_TRUE(finished.load());
        EXPECT_EQ(dialog.GetResult(), result);
    }
}

} // namespace
