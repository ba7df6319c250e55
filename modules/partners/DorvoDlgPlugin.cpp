// The plug-in entries of the master-data windows, called by the application administrator's
// walks over the program's folder.
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CModuleAdministrator.h"
#include "partners/people/CDlgPostazione.h"
#include "partners/people/CWzdConfigurazioneIniziale.h"
#include "partners/tables/CDlgListaFormula.h"
#include "partners/tables/CDlgListaListino.h"
#include "partners/tables/CDlgListaSconti.h"

extern "C" void DorvoPluginInitDLL() {
    CModuleAdministrator* module = CApplicationAdministrator::GetInstance()->GetModule();
    const QString sistema = QStringLiteral("sistema");
    module->RegisterAction(sistema, QStringLiteral("postazione"), RUNTIME_CLASS(CDlgPostazione));
    module->RegisterAction(sistema, QStringLiteral("configurazioneiniziale"), RUNTIME_CLASS(CWzdConfigurazioneIniziale));
    // The pricing tables.
    const QString anagrafica = QStringLiteral("anagrafica");
    module->RegisterAction(anagrafica, QStringLiteral("listalistini"), RUNTIME_CLASS(CDlgListaListino));
    module->RegisterAction(anagrafica, QStringLiteral("listafascesconto"), RUNTIME_CLASS(CDlgListaSconti));
    module->RegisterAction(anagrafica, QStringLiteral("listaformule"), RUNTIME_CLASS(CDlgListaFormula));
}

// Nothing to do after the login.
extern "C" void DorvoPluginInitInterfaceDLL() {}
