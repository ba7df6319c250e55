#pragma once
// The dialog of the class library, on QDialog. The derived class lays its controls out in
// its constructor (naming the confirming and cancelling buttons IDOK and IDCANCEL through
// CDialogItem), binds them in DoDataExchange, and initialises them in OnInitDialog, which
// runs when the dialog is first shown and each time it is run modal.
//
//   - The buttons with the ids IDOK and IDCANCEL, Enter and Escape and the window's close
//     button run OnOK and OnCancel; by default OnOK reads the controls (UpdateData(TRUE)) and
//     closes with IDOK, OnCancel closes with IDCANCEL. EndDialog(code) closes with a code,
//     which DoModal returns.
//   - A dialog placed inside another window (a child dialog) is a control of that window:
//     Enter and Escape go on to the window.
//   - A window that opens fits the screen's available area (CWindowFit): its lists show at
//     least five rows, its columns and read-only fields their texts, and contents that cannot
//     shrink enough scroll.
//   - No exception leaves the dialog towards Qt: one raised by OnInitDialog, OnOK, OnCancel,
//     a command button's OnCommand or OnTimer is shown (CExceptionReport) and the dialog stays
//     open and usable.
#include "platform/CObject.h"
#include "platform/WinTypes.h"
#include "platform/widgets/CWndTimers.h"
#include <QDialog>
#include <QString>

class CDataExchange;

class CDialog : public QDialog, public CObject {
    Q_OBJECT
    DECLARE_DYNAMIC(CDialog)
public:
    explicit CDialog(QWidget* parent = nullptr);
    CDialog(UINT nIDTemplate, QWidget* parent);
    CDialog(const QString& templateName, QWidget* parent);
    ~CDialog() override;

    // Initialises the dialog when it has not been, then runs it modal; the code it was closed
    // with (IDOK, IDCANCEL, the code given to EndDialog).
    virtual int DoModal();
    int exec() override;
    void EndDialog(int nResult);

    // Moves the members to the controls (FALSE) or the controls to the members with their
    // checks (TRUE); FALSE when a control failed (its message was shown, it has the focus).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // The control with this id (see CDialogItem); null when none.
    QWidget* GetDlgItem(int id) const;
    UINT GetTemplateID() const { return m_nIDTemplate; }
    const QString& GetTemplateName() const { return m_strTemplateName; }
    // Whether OnInitDialog has run.
    bool IsInitialized() const { return m_bInitialized; }

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // A command sent to the dialog by a button or a key: IDOK runs OnOK, IDCANCEL OnCancel, any
    // other id clicks the enabled button with that id. FALSE when nothing handled it.
    virtual BOOL OnCommand(UINT nID);

    // A timer that calls OnTimer(nIDEvent) every nElapse milliseconds (a second call with the
    // same id restarts it); returns nIDEvent. KillTimer stops it; FALSE when it did not run.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse);
    BOOL KillTimer(UINT_PTR nIDEvent);
    virtual void OnTimer(UINT_PTR nIDEvent);

    void accept() override;
    void reject() override;
    void done(int r) override;
    void setVisible(bool visible) override;

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    // Runs OnInitDialog when it has not run. False when the dialog was closed meanwhile.
    bool InitDialog();
    void keyPressEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void ConnectCommandButton(int id);

    UINT m_nIDTemplate = 0;
    QString m_strTemplateName;
    bool m_bInitialized = false;
    bool m_bInInit = false;
    bool m_bClosedInInit = false;
    bool m_bCommandsConnected = false;
    CWndTimers m_timers;
};
