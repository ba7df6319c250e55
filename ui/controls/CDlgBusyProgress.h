#pragma once
// "Operazione in corso...": runs a long operation on a worker thread behind a modal waiting
// dialog with a busy bar, a message line and, when the operation may be interrupted, an
// enabled "Annulla". The caller sets the worker procedure and runs the dialog modal; the
// dialog starts the worker (which gets the dialog as its argument) when it opens, and the
// worker ends it with a result code (QuitDialog, WorkDone), which DoModal returns.
//
// The worker may call SetText, StartAnimation, StopAnimation, HideDialog, ShowMessage,
// QuitDialog, WorkDone, SetWorking and IsWorking; everything that touches the window runs
// on the GUI thread. A cancelled worker learns it from IsWorking(). DoModal returns only
// once the worker has returned, so the dialog never goes away under it. An exception
// escaping the worker is shown by the GUI thread and ends the dialog with -1.
#include "platform/MessageBox.h"
#include "platform/widgets/CDialog.h"
#include <QString>
#include <atomic>
#include <exception>
#include <thread>

class QLabel;
class QProgressBar;
class QPushButton;
class QEventLoop;

class CDlgBusyProgress : public CDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgBusyProgress)

public:
    // The worker procedure: takes the dialog, returns its exit code.
    using WorkerProcedure = UINT (*)(void* dialog);

    static constexpr UINT IDD = 3459;
    static constexpr int IDC_BUSY_BAR = 3579;
    static constexpr int IDC_MESSAGE = 3578;

    explicit CDlgBusyProgress(QWidget* parent = nullptr);
    ~CDlgBusyProgress() override;

    // Set before the dialog is shown.
    void SetWorkingThreadFunction(WorkerProcedure procedure) { m_procedure = procedure; }
    void SetInterruptible(bool interruptible) { m_interruptible = interruptible; }
    bool IsInterruptible() const { return m_interruptible; }
    void SetWorking(bool working) { m_working.store(working); }
    bool IsWorking() const { return m_working.load(); }

    void SetText(const QString& text);
    void StartAnimation();
    void StopAnimation();
    void HideDialog();
    // Hides the dialog and shows the message; the answer.
    int ShowMessage(const QString& text, UINT type = MB_OK, UINT helpId = 0);
    // With a text (not null), hides the dialog and shows it; then ends the dialog with the
    // code. Returns code - 1, the worker's usual exit code.
    int QuitDialog(int code, const QString& text = QString(), UINT type = MB_OK, UINT helpId = 0);
    // Ends the dialog with the code.
    void WorkDone(int code);

    int exec() override;
    void done(int r) override;
    BOOL OnInitDialog() override;
    // Only while the operation may be interrupted.
    void OnCancel() override;

    QLabel* m_stcMessage;
    QProgressBar* m_ctrlBusy;
    QPushButton* m_btnCancel;

signals:
    void workerFinished();

protected:
    void BeginWorkingThread();
    // Clears the working flag and waits until the worker has returned, answering meanwhile
    // what it asks of the GUI thread.
    void EndWorkingThread();

private:
    // Runs fn on the GUI thread: at once there, posted from the worker.
    template <class Fn> void OnGuiThread(Fn fn);
    void OnResult(int code);
    void OnWorkerException(const std::exception_ptr& error);

    std::thread m_thread;
    std::atomic<bool> m_working{false};
    std::atomic<bool> m_finished{true};
    bool m_interruptible = false;
    WorkerProcedure m_procedure = nullptr;
    QEventLoop* m_loop = nullptr;
    int m_code = 0;
};
