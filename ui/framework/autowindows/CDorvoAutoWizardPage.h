#pragma once
// A wizard page whose controls are bound to a table recordset with the automatic windows'
// mandatory fields: its own exchange functions register them, and the default Next refuses
// while one of them is empty (the field is named in the message).
#include "framework/autowindows/CDorvoAutoWindow.h"
#include "framework/wizards/CDorvoWizardPage.h"

class CDorvoAutoWizardPage : public CDorvoAutoWindow<CDorvoWizardPage> {
    DECLARE_DYNAMIC(CDorvoAutoWizardPage)
public:
    explicit CDorvoAutoWizardPage(CDatabase* database = nullptr);
    CDorvoAutoWizardPage(UINT nIDTemplate, QWidget* parent, CDatabase* database = nullptr);
    CDorvoAutoWizardPage(const QString& templateName, QWidget* parent, CDatabase* database = nullptr);
};
