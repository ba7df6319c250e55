/*
 * Keeps a copy of the action string and, for derived window actions, turns its "moduleexec" and
 * "actionexec" into a dialog run modally. The class is looked up, created, checked to be a
 * framework dialog, given its operation and database, and only then shown.
 */
#include "framework/application/CDorvoActionClass.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/dialogs/CDorvoWindow.h"
#include "framework/application/CModuleAdministrator.h"
#include "platform/widgets/CDialog.h"
#include <memory>

IMPLEMENT_DYNAMIC(CDorvoActionClass, CObject)

CDorvoActionClass::CDorvoActionClass() = default;

CDorvoActionClass::~CDorvoActionClass() = default;

void CDorvoActionClass::SetActionString(const CDorvoActionString& action) {
    m_ActionString = action;
}

bool CDorvoActionClass::ExecuteRegisteredDialog(EDorvoWindowOperation operation) {
    // The target by its two parameters only; nothing else of the action string is passed on.
    CDorvoActionString target;
    target.SetParam(QStringLiteral("module"), m_ActionString.GetParam(QStringLiteral("moduleexec")));
    target.SetParam(QStringLiteral("action"), m_ActionString.GetParam(QStringLiteral("actionexec")));
    CApplicationAdministrator* application = CApplicationAdministrator::GetInstance();
    const CRuntimeClass* runtimeClass = application->GetModule()->GetAction(target);
    if (!runtimeClass)
        return false;
    CObject* object = runtimeClass->CreateObject();
    if (!object)
        return false;
    using CFrameworkDialog = CDorvoWindow<CDialog>;
    auto* dialog = dynamic_cast<CFrameworkDialog*>(object);
    // Any other object has no Delete of the framework's, so it is freed directly.
    if (!dialog) {
        delete object;
        return false;
    }
    // The dialog is released through its own Delete, also when an exception leaves this method.
    const auto release = [](CFrameworkDialog* d) { d->Delete(); };
    const std::unique_ptr<CFrameworkDialog, decltype(release)> owned(dialog, release);
    dialog->SetOperation(operation);
    dialog->SetDatabase(CDorvoWindowSupport::ApplicationDatabase());
    dialog->DoModal();
    // DoModal's result is not looked at, so a cancelled dialog also gives true.
    return true;
}
