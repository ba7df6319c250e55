#pragma once
// The form view of the class library: a view whose controls are laid out like a dialog's
// (the derived class builds them in its constructor and binds them in DoDataExchange). The
// initial update moves the members to the controls. Shown, the view fits the room it has.
#include "platform/WinTypes.h"
#include "platform/widgets/CView.h"
#include "platform/widgets/CWndTimers.h"
#include <QString>

class CDataExchange;

class CFormView : public CView {
    Q_OBJECT
    DECLARE_DYNAMIC(CFormView)
public:
    explicit CFormView(UINT nIDTemplate = 0, QWidget* parent = nullptr);
    CFormView(const QString& templateName, QWidget* parent);
    ~CFormView() override;

    void OnInitialUpdate() override;

    // See CDialog::UpdateData.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    QWidget* GetDlgItem(int id) const;
    UINT GetTemplateID() const { return m_nIDTemplate; }
    const QString& GetTemplateName() const { return m_strTemplateName; }

    // A command sent to the view by a key: clicks the enabled button with that id; FALSE when
    // there is none.
    virtual BOOL OnCommand(UINT nID);

    // Window timers, as CDialog's (OnTimer runs guarded).
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse);
    BOOL KillTimer(UINT_PTR nIDEvent);
    virtual void OnTimer(UINT_PTR nIDEvent);

    // Sizes the view's MDI frame so that the view shows at its preferred size; with
    // bShrinkOnly the frame only gets smaller. A maximised frame stays as it is.
    void ResizeParentToFit(BOOL bShrinkOnly = TRUE);

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    void timerEvent(QTimerEvent* event) override;
    // The first show fits the view to the room it has (CWindowFit): its MDI area, else the
    // screen; contents that cannot shrink enough scroll.
    void showEvent(QShowEvent* event) override;

private:
    bool m_bFitted = false;
    UINT m_nIDTemplate = 0;
    QString m_strTemplateName;
    CWndTimers m_timers;
};
