// The plug-in entries of the cash-register windows: the workstations' list opens the control
// panel through its "Cassa" hook, and the drivers ask the closure kind through the chooser.
#include "devices/CSceltaRapportoChiusura.h"
#include "devices/ui/CDlgControlloCassa.h"
#include "devices/ui/CDlgRapportoChiusura.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "partners/people/CDlgListaPostazioni.h"
#include <QApplication>
#include <QThread>

extern "C" void DorvoPluginInitDLL() {
    // The main program's cash-check request (section 2, operation 9): the workstation's key as
    // the text.
    CDorvoShellRegistry::RegisterRequest(2, 9, [](const CDorvoShellCall& call) -> long {
        CDlgControlloCassa::ControllaPostazione(call.parent, call.database, call.text);
        return 1;
    });
    CDlgListaPostazioni::SetControlloCassa(
        [](QWidget* parent, CDatabase* database, const CDlgListaPostazioni::CControlloCassa& c) {
            CDlgControlloCassa dlg(parent, database);
            dlg.SetType(c.m_strType);
            dlg.SetPostazione(c.m_strPostazione);
            dlg.SetPorta(c.m_lPorta);
            dlg.SetParametri(c.m_strParametri);
            dlg.DoModal();
        });
    CSceltaRapportoChiusura::SetChooser(
        [](const QString& lista, const QList<CSceltaRapportoChiusura::CItem>& items) -> long {
            auto choose = [&]() -> long {
                CDlgRapportoChiusura dlg(CMessageBoxUtility::MainWindow());
                dlg.SetLista(lista);
                for (const auto& item : items)
                    dlg.AddTipoRapportoChiusura(item.description, item.value, item.isDefault);
                return dlg.DoModal();
            };
            // A driver working on the control panel's worker asks the GUI thread and waits.
            if (QThread::currentThread() == qApp->thread())
                return choose();
            long value = -1;
            QMetaObject::invokeMethod(
                qApp, [&] { value = choose(); }, Qt::BlockingQueuedConnection);
            return value;
        });
}

extern "C" void DorvoPluginInitInterfaceDLL() {}
extern "C" void DorvoPluginTerminateInterfaceDLL() {}

extern "C" void DorvoPluginTerminateDLL() {
    CDorvoShellRegistry::RegisterRequest(2, 9, {});
    CDlgListaPostazioni::SetControlloCassa(nullptr);
    CSceltaRapportoChiusura::SetChooser(nullptr);
}
