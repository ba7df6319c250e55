/*
 * Ties the wizard page class to the automatic window template: the constructors only forward their
 * arguments, and field registration and checking come from the template's instantiation for
 * CDorvoWizardPage.
 */
#include "framework/autowindows/CDorvoAutoWizardPage.h"

IMPLEMENT_DYNAMIC(CDorvoAutoWizardPage, CDorvoWizardPage)

CDorvoAutoWizardPage::CDorvoAutoWizardPage(CDatabase* database)
    : CDorvoAutoWindow<CDorvoWizardPage>(database) {}

CDorvoAutoWizardPage::CDorvoAutoWizardPage(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CDorvoAutoWindow<CDorvoWizardPage>(nIDTemplate, parent, database) {}

CDorvoAutoWizardPage::CDorvoAutoWizardPage(const QString& templateName, QWidget* parent, CDatabase* database)
    : CDorvoAutoWindow<CDorvoWizardPage>(templateName, parent, database) {}
