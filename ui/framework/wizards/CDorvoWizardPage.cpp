/*
 * Gives a page its unattached starting state, whichever constructor runs, and the default answer
 * to Next, which is -1 unless the controls can be read and the mandatory fields pass their check.
 */
#include "framework/wizards/CDorvoWizardPage.h"

IMPLEMENT_DYNAMIC(CDorvoWizardPage, CDorvoAutoChildDialog)

CDorvoWizardPage::CDorvoWizardPage(CDatabase* database) : CDorvoAutoChildDialog(database) {
    InitPage(0);
}

CDorvoWizardPage::CDorvoWizardPage(const QString& templateName, QWidget* parent, CDatabase* database)
    : CDorvoAutoChildDialog(templateName, parent, database) {
    InitPage(0);
}

CDorvoWizardPage::CDorvoWizardPage(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CDorvoAutoChildDialog(nIDTemplate, parent, database) {
    InitPage(nIDTemplate);
}

CDorvoWizardPage::~CDorvoWizardPage() = default;

void CDorvoWizardPage::InitPage(UINT nIDTemplate) {
    m_pWizard = nullptr;
    m_bCreated = FALSE;
    m_bActive = FALSE;
    m_nIDPageTemplate = nIDTemplate;
}

LRESULT CDorvoWizardPage::OnWizardNext() {
    // The check runs after the read, and not at all when the read fails.
    if (!UpdateData(TRUE) || !OnEventAutoCheckField())
        return -1;
    return 0;
}
