/*
 * Runs a procedure on a std::thread while a modal loop keeps the GUI alive. The worker never
 * touches the widgets directly: its calls are posted to the dialog's thread, and its result or
 * exception arrives the same way. An atomic flag tells the worker to stop, another tells the GUI
 * thread that it has returned. The loop pointer is set only while the dialog is waiting for an
 * outcome, so the first outcome closes the dialog and later ones leave its code alone.
 */
#include "controls/CDlgBusyProgress.h"

#include "platform/CExceptionReport.h"
#include "platform/widgets/CDialogItem.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgBusyProgress, CDialog)

CDlgBusyProgress::CDlgBusyProgress(QWidget* parent) : CDialog(IDD, parent) {
    setWindowTitle(QStringLiteral("Operazione in corso..."));
    m_ctrlBusy = new QProgressBar(this);
    m_ctrlBusy->setTextVisible(false);
    // A range of 0 to 1 gives a still bar; 0 to 0, set by StartAnimation, is Qt's busy indicator.
    m_ctrlBusy->setRange(0, 1);
    CDialogItem::SetID(m_ctrlBusy, IDC_BUSY_BAR);
    m_stcMessage = new QLabel(this);
    m_stcMessage->setAlignment(Qt::AlignCenter);
    m_stcMessage->setWordWrap(true);
    CDialogItem::SetID(m_stcMessage, IDC_MESSAGE);
    m_btnCancel = new QPushButton(QStringLiteral("Annulla"), this);
    m_btnCancel->setDefault(true);
    CDialogItem::SetID(m_btnCancel, IDCANCEL);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_ctrlBusy);
    layout->addWidget(m_stcMessage);
    layout->addWidget(m_btnCancel, 0, Qt::AlignHCenter);
    setMinimumWidth(360);
}

CDlgBusyProgress::~CDlgBusyProgress() {
    // Destroying a std::thread that is still joinable terminates the program, so the worker is
    // joined first.
    EndWorkingThread();
}

// From the worker, fn runs after the caller has gone on, so it must capture its arguments by
// value.
template <class Fn> void CDlgBusyProgress::OnGuiThread(Fn fn) {
    if (QThread::currentThread() == thread())
        fn();
    else
        QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
}

BOOL CDlgBusyProgress::OnInitDialog() {
    if (!CDialog::OnInitDialog())
        return FALSE;
    // Read once here for the button, whereas OnCancel reads the flag at each attempt.
    m_btnCancel->setEnabled(m_interruptible);
    m_stcMessage->setText(QStringLiteral("Operazione in corso... attendere!"));
    StartAnimation();
    BeginWorkingThread();
    return TRUE;
}

void CDlgBusyProgress::BeginWorkingThread() {
    EndWorkingThread(); // a previous worker first returns
    if (!m_procedure)
        return;
    // Both flags are set before the thread starts; set afterwards, they could overwrite the
    // worker's own "finished" and leave EndWorkingThread waiting for good.
    m_working.store(true);
    m_finished.store(false);
    m_thread = std::thread([this, procedure = m_procedure] {
        try {
            procedure(this);
        } catch (...) {
            // An exception leaving a std::thread would terminate the program. The pointer keeps it
            // alive until the GUI thread shows it, and it is posted before the finished flag so
            // that EndWorkingThread still delivers it.
            const std::exception_ptr error = std::current_exception();
            QMetaObject::invokeMethod(this, [this, error] { OnWorkerException(error); }, Qt::QueuedConnection);
        }
        m_finished.store(true);
        emit workerFinished();
    });
}

// Only asks the worker to stop: a procedure that never looks at IsWorking keeps this waiting until
// it ends by itself.
void CDlgBusyProgress::EndWorkingThread() {
    m_working.store(false);
    if (!m_thread.joinable())
        return;
    // The worker may be waiting for the GUI thread (a message to answer): serve it meanwhile.
    while (!m_finished.load()) {
        QEventLoop wait;
        connect(this, &CDlgBusyProgress::workerFinished, &wait, &QEventLoop::quit, Qt::QueuedConnection);
        // Tested again after connecting, since the worker may have finished in between and its
        // signal would be missed. A signal sent after the connection is queued and ends the loop
        // once it runs.
        if (!m_finished.load())
            wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    m_thread.join();
    // What the worker posted last (its result, an exception to show) is handled now, while
    // the dialog still exists.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

int CDlgBusyProgress::exec() {
    // A modal loop of its own: hiding the window (HideDialog) does not end it.
    if (!InitDialog())
        return result();
    setResult(0);
    m_code = 0;
    if (!isModal() && windowModality() == Qt::NonModal)
        setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    m_loop = &loop;
    show();
    // done() clears the pointer, so a dialog already ended while being shown does not enter a loop
    // that nobody would leave.
    if (m_loop)
        loop.exec(QEventLoop::DialogExec);
    // Cleared before the wait, so that a result delivered during it cannot end the dialog a second
    // time.
    m_loop = nullptr;
    EndWorkingThread();
    return m_code;
}

// Clearing the working flag is how a cancelled worker learns of it; exec then still waits for the
// worker to return.
void CDlgBusyProgress::done(int r) {
    m_code = r;
    m_working.store(false);
    CDialog::done(r);
    if (m_loop) {
        m_loop->exit(r);
        m_loop = nullptr;
    }
}

void CDlgBusyProgress::OnCancel() {
    if (m_interruptible)
        CDialog::OnCancel();
}

// Without a loop the dialog has already ended: after a cancel, a late code from the worker is
// dropped and exec returns the cancel code.
void CDlgBusyProgress::OnResult(int code) {
    m_working.store(false);
    if (m_loop)
        EndDialog(code);
}

void CDlgBusyProgress::OnWorkerException(const std::exception_ptr& error) {
    m_working.store(false);
    // The error is shown even when the dialog has already ended; a hidden dialog cannot serve as
    // the owner, so its parent does.
    CExceptionReport::Show(isVisible() ? this : parentWidget(), error);
    if (m_loop)
        EndDialog(-1);
}

void CDlgBusyProgress::SetText(const QString& text) {
    OnGuiThread([this, text] { m_stcMessage->setText(text); });
}

void CDlgBusyProgress::StartAnimation() {
    OnGuiThread([this] { m_ctrlBusy->setRange(0, 0); });
}

void CDlgBusyProgress::StopAnimation() {
    OnGuiThread([this] {
        m_ctrlBusy->setRange(0, 1);
        m_ctrlBusy->setValue(0);
    });
}

void CDlgBusyProgress::HideDialog() {
    OnGuiThread([this] { hide(); });
}

int CDlgBusyProgress::ShowMessage(const QString& text, UINT type, UINT helpId) {
    HideDialog();
    MessageBoxRequest request;
    request.text = text;
    request.type = type;
    request.parent = parentWidget();
    return CMessageBoxService::Show(request);
}

int CDlgBusyProgress::QuitDialog(int code, const QString& text, UINT type, UINT helpId) {
    // An empty but non-null text still brings up a message box; only a null one skips it.
    if (!text.isNull())
        ShowMessage(text, type, helpId);
    WorkDone(code);
    return code - 1;
}

// The flag drops at once, but the dialog ends later, when the GUI thread handles the posted call.
// The worker can therefore go on to return normally.
void CDlgBusyProgress::WorkDone(int code) {
    m_working.store(false);
    QMetaObject::invokeMethod(this, [this, code] { OnResult(code); }, Qt::QueuedConnection);
}
