#include "platform/widgets/CDialog.h"

#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWindowFit.h"
#include "platform/CConnectionLoss.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include <QAbstractButton>
#include <QKeyEvent>

IMPLEMENT_DYNAMIC(CDialog, CObject)

CDialog::CDialog(QWidget* parent) : QDialog(parent) {}

CDialog::CDialog(UINT nIDTemplate, QWidget* parent)
    : QDialog(parent), m_nIDTemplate(nIDTemplate), m_strTemplateName(QString::number(nIDTemplate)) {}

CDialog::CDialog(const QString& templateName, QWidget* parent)
    : QDialog(parent), m_strTemplateName(templateName) {
    bool ok = false;
    const UINT id = templateName.toUInt(&ok);
    if (ok)
        m_nIDTemplate = id;
}

CDialog::~CDialog() = default;

void CDialog::ConnectCommandButton(int id) {
    if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id)))
        connect(button, &QAbstractButton::clicked, this,
                CExceptionReport::Guarded(this, [this, id] { OnCommand(static_cast<UINT>(id)); }));
}

bool CDialog::InitDialog() {
    if (m_bInitialized)
        return true;
    m_bInitialized = true;
    if (!m_bCommandsConnected) {
        m_bCommandsConnected = true;
        ConnectCommandButton(IDOK);
        ConnectCommandButton(IDCANCEL);
    }
    m_bClosedInInit = false;
    m_bInInit = true;
    const quint64 lossesTold = CConnectionLoss::Messages();
    // An initialisation that fails is told; the dialog shows what it got so far.
    CExceptionReport::Guard(this, [this] { OnInitDialog(); });
    // Unless the connection was lost while it read: what it would show are not the stored
    // values (defaults, empty lists), and its OK would offer them as such. The user has been
    // told of the loss; the window closes.
    if (isWindow() && !m_bClosedInInit && CConnectionLoss::Messages() != lossesTold)
        done(IDCANCEL);
    m_bInInit = false;
    return !m_bClosedInInit;
}

int CDialog::DoModal() {
    return exec();
}

int CDialog::exec() {
    // Each run modal starts the dialog's life again: its initialisation runs, as the first
    // time (a dialog already on screen goes on as it is).
    if (!isVisible())
        m_bInitialized = false;
    if (!InitDialog())
        return result();
    return QDialog::exec();
}

void CDialog::EndDialog(int nResult) {
    done(nResult);
}

void CDialog::done(int r) {
    if (m_bInInit)
        m_bClosedInInit = true;
    QDialog::done(r);
}

void CDialog::setVisible(bool visible) {
    if (visible && !m_bInitialized && !InitDialog())
        return; // closed by its own initialisation
    // A window that opens fits the screen: sized before it shows, kept inside once its frame
    // is known.
    const bool opening = visible && isWindow() && !isVisible();
    if (opening)
        CWindowFit::FitWindow(this);
    QDialog::setVisible(visible);
    if (opening)
        CWindowFit::KeepOnScreen(this);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    return CDataExchange::Run(this, bSaveAndValidate != FALSE,
                              [this](CDataExchange* pDX) { DoDataExchange(pDX); })
               ? TRUE
               : FALSE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

QWidget* CDialog::GetDlgItem(int id) const {
    return CDialogItem::Find(this, id);
}

BOOL CDialog::OnInitDialog() {
    // The members go to the controls before the derived initialisation.
    if (!UpdateData(FALSE)) {
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::OnCommand(UINT nID) {
    if (nID == static_cast<UINT>(IDOK)) {
        OnOK();
        return TRUE;
    }
    if (nID == static_cast<UINT>(IDCANCEL)) {
        OnCancel();
        return TRUE;
    }
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(static_cast<int>(nID)));
    if (!button || !button->isEnabled())
        return FALSE;
    button->click();
    return TRUE;
}

void CDialog::accept() {
    CExceptionReport::Guard(this, [this] { OnOK(); });
}

void CDialog::reject() {
    CExceptionReport::Guard(this, [this] { OnCancel(); });
}

UINT_PTR CDialog::SetTimer(UINT_PTR nIDEvent, UINT nElapse) {
    return m_timers.Set(this, nIDEvent, nElapse);
}

BOOL CDialog::KillTimer(UINT_PTR nIDEvent) {
    return m_timers.Kill(this, nIDEvent) ? TRUE : FALSE;
}

void CDialog::OnTimer(UINT_PTR) {}

void CDialog::timerEvent(QTimerEvent* event) {
    if (!m_timers.Dispatch(this, event, [this](UINT_PTR id) { OnTimer(id); }))
        QDialog::timerEvent(event);
}

void CDialog::keyPressEvent(QKeyEvent* event) {
    if (!isWindow()) {
        // A dialog inside another window: its keys are the window's.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
