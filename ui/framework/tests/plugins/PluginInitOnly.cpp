// A plug-in with only the start-up entry, which registers an action of its own.
#include "PluginCalls.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoActionClass.h"
#include "framework/application/CModuleAdministrator.h"

// Start-up records "A:Init" and registers this class under testplugin/saluta; a later run of that
// action records "A:Execute:" followed by its "chi" parameter, and both go into the same
// application property, so their order can be read back from one list.
class CTestPluginGreeting : public CDorvoActionClass {
    DECLARE_DYNCREATE(CTestPluginGreeting)
public:
    bool ExecuteAction() override {
        RecordPluginCall(QStringLiteral("A:Execute:") + m_ActionString.GetParam("chi"));
        return true;
    }
};

IMPLEMENT_DYNCREATE(CTestPluginGreeting, CDorvoActionClass)

extern "C" void DorvoPluginInitDLL() {
    RecordPluginCall(QStringLiteral("A:Init"));
    CApplicationAdministrator::GetInstance()->GetModule()->RegisterAction("testplugin", "saluta",
                                                                          RUNTIME_CLASS(CTestPluginGreeting));
}
