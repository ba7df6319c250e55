#pragma once
// One page of a wizard (CDorvoWizard): a child dialog with the automatic windows' recordset
// binding and mandatory fields, made inside the wizard on its first visit and kept (hidden)
// afterwards. The wizard asks the page through its hooks:
//   - OnCreatePage once, right after the page window was made (FALSE: the page is not shown
//     and counts as not made, so that the next visit makes it again);
//   - OnSetActive after it was shown; OnKillActive before it is left, before Finish and before
//     the wizard closes (FALSE keeps it);
//   - OnWizardNext and OnWizardBack: 0 the next (previous) page, -1 stay, any other value the
//     page with that template id; by default Next reads the controls and checks the mandatory
//     fields (-1 when either fails);
//   - OnWizardFinish and OnQueryCancel, asked of every page that was made (FALSE refuses);
//   - GetPageTitle (after the wizard's title in the window's caption) and GetPageDescription
//     (the wizard's description text, control 106).
#include "framework/autowindows/CDorvoAutoChildDialog.h"

class CDorvoWizard;

// The answer of the page-change hooks.
using LRESULT = long;

class CDorvoWizardPage : public CDorvoAutoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDorvoWizardPage)
public:
    explicit CDorvoWizardPage(CDatabase* database = nullptr);
    CDorvoWizardPage(const QString& templateName, QWidget* parent, CDatabase* database = nullptr);
    CDorvoWizardPage(UINT nIDTemplate, QWidget* parent, CDatabase* database = nullptr);
    ~CDorvoWizardPage() override;

    virtual QString GetPageTitle() const { return QString(); }
    virtual QString GetPageDescription() const { return QString(); }
    virtual BOOL OnCreatePage() { return TRUE; }
    virtual void OnDestroyPage() {}
    virtual BOOL OnKillActive() { return TRUE; }
    virtual BOOL OnSetActive() { return TRUE; }
    virtual BOOL OnQueryCancel() { return TRUE; }
    virtual LRESULT OnWizardBack() { return 0; }
    virtual LRESULT OnWizardNext();
    virtual BOOL OnWizardFinish() { return TRUE; }

    // The wizard the page was made in (null before its first visit).
    CDorvoWizard* GetWizard() const { return m_pWizard; }
    // The page window was made for the wizard (and OnCreatePage agreed).
    BOOL IsCreated() const { return m_bCreated; }
    // The page is the one shown.
    BOOL IsActive() const { return m_bActive; }
    // The template id the wizard finds the page by.
    UINT GetPageTemplateID() const { return m_nIDPageTemplate; }

private:
    friend class CDorvoWizard;
    void InitPage(UINT nIDTemplate);

    CDorvoWizard* m_pWizard = nullptr;
    BOOL m_bCreated = FALSE;
    BOOL m_bActive = FALSE;
    UINT m_nIDPageTemplate = 0;
};
