// The plug-in entries of the master-data windows, called by the application administrator's
// walks over the program's folder.
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CModuleAdministrator.h"
#include "partners/people/CDlgPostazione.h"
#include "partners/people/CWzdConfigurazioneIniziale.h"

extern "C" void DorvoPluginInitDLL() {
    CModuleAdministrator* module = CApplicationAdministrator::GetInstance()->GetModule();
    const QString sistema = QStringLiteral("sistema");
    module->RegisterAction(sistema, QStringLiteral("postazione"), RUNTIME_CLASS(CDlgPostazione));
    module->RegisterAction(sistema, QStringLiteral("configurazioneiniziale"), RUNTIME_CLASS(CWzdConfigurazioneIniziale));
}

// Nothing to do after the login.
extern "C" void DorvoPluginInitInterfaceDLL() {}
