#pragma once
// The process-wide administrator through which every library reaches the shared services:
// the action registry, the database connection, the configuration parameters, the
// registry and ini settings and the logged-in user, each made on first use and owned
// until the process ends. It also walks the plug-ins of the program's folder, creates the
// objects registered for action strings (windows for the caller to show, action classes
// that it runs) and keeps the interface modules and HTML panels of the plug-ins.
//
// Plug-ins: every "*.so" of the running program's folder is loaded and its entry points,
// `extern "C" void DorvoPluginInitDLL()` (start-up, before any connection),
// `DorvoPluginInitInterfaceDLL()` (after login), `DorvoPluginTerminateInterfaceDLL()` and
// `DorvoPluginTerminateDLL()` (exit, in this order), are called when the library itself
// exports them. Libraries stay loaded until the process ends.
#include "framework/application/CDorvoActionString.h"
#include "framework/controlpanel/CInterfaceHTMLPanel.h"
#include "platform/CObject.h"
#include <QList>
#include <QString>

class CConfigAdministrator;
class CConnectionAdministrator;
class CDatabase;
class CInterfaceModuleInfo;
class CModuleAdministrator;
class CRegistryAdministrator;
class CUserAdministrator;

class CDorvoAutoChildComboSelect;
class CDorvoAutoFormDialog;
class CDorvoAutoListDialog;
class CDorvoDialog;
class CDorvoFormDialog;
class CDorvoListDialog;
class CDorvoParserDialog;
class CDorvoWizard;

class CApplicationAdministrator {
public:
    virtual ~CApplicationAdministrator();
    virtual void Delete();

    static CApplicationAdministrator* GetInstance();

    CModuleAdministrator* GetModule();
    CConnectionAdministrator* GetConnection();
    // Made on the first call; its parameters are read then when the connection is open.
    CConfigAdministrator* GetConfig();
    CRegistryAdministrator* GetRegistry();
    CUserAdministrator* GetUser();
    // Replaces the registry administrator (deleting the current one) and owns the new one.
    void Set(CRegistryAdministrator* registry);

    // The module codes the installation runs (table MODULO, F_ATTIVO not 0), read after the
    // login and again when the configuration is reloaded. A database error is shown and
    // leaves no module running; false then.
    bool LoadActiveModules();
    bool IsModuleActive(int code) const { return m_activeModules.contains(code); }
    const QList<int>& GetActiveModules() const { return m_activeModules; }
    // The module codes running, for a test without the application's connection.
    void SetActiveModulesForTesting(const QList<int>& codes) { m_activeModules = codes; }

    void LoadPlugins();
    void LoadInterfacePlugins();
    void UnloadInterfacePlugins();
    void UnloadPlugins();
    // The folder the plug-in walks read: the running program's own folder. Tests point the
    // walks at a folder of test libraries; an empty folder restores the program's.
    static void SetPluginFolderForTesting(const QString& folder);
    static QString GetPluginFolder();

    // A new object of the class registered for the action string's "module" and "action",
    // not initialised further (the caller owns it); null when none.
    CObject* GetObjectA(const CDorvoActionString& action);

    // A new window of the class registered for the action string, given the action string
    // and the application's database; the caller shows and deletes it. Null when nothing
    // is registered, the class cannot be created or it is not a TWindow (the object made is
    // deleted then). TWindow needs SetActionString and SetDatabase. The named getters below
    // default to the framework's window classes, which must be complete where they are called.
    template <class TWindow> TWindow* GetObjecAsWindow(const CDorvoActionString& action);
    template <class T = CDorvoDialog> T* GetObjecAsDorvoDialog(const CDorvoActionString& action) {
        return GetObjecAsWindow<T>(action);
    }
    template <class T = CDorvoAutoChildComboSelect>
    T* GetObjecAsDorvoAutoChildComboSelect(const CDorvoActionString& action) {
        return GetObjecAsWindow<T>(action);
    }
    template <class T = CDorvoAutoFormDialog>
    T* GetObjecAsDorvoAutoFormDialog(const CDorvoActionString& action) {
        return GetObjecAsWindow<T>(action);
    }
    template <class T = CDorvoAutoListDialog>
    T* GetObjecAsDorvoAutoListDialog(const CDorvoActionString& action) {
        return GetObjecAsWindow<T>(action);
    }
    template <class T = CDorvoFormDialog> T* GetObjecAsDorvoFormDialog(const CDorvoActionString& action) {
        return GetObjecAsWindow<T>(action);
    }
    template <class T = CDorvoListDialog> T* GetObjecAsDorvoListDialog(const CDorvoActionString& action) {
        return GetObjecAsWindow<T>(action);
    }
    template <class T = CDorvoParserDialog> T* GetObjecAsDorvoParserDialog(const CDorvoActionString& action) {
        return GetObjecAsWindow<T>(action);
    }
    template <class T = CDorvoWizard> T* GetObjecAsDorvoWizard(const CDorvoActionString& action) {
        return GetObjecAsWindow<T>(action);
    }

    // Runs the action class registered for the action string; false when nothing is
    // registered, the class cannot be created or is not an action class, else the
    // action's own result. The action object is deleted afterwards.
    bool ExecuteAction(const QString& action);

    // Interface modules, their panels and commands; HTML panels. The add calls return the
    // new entry's index, -1 when an index given is outside its list.
    int AddInterfaceModule(const QString& first, const QString& second, unsigned int number);
    int AddInterfacePanel(int module, const QString& text, int number);
    int AddInterfaceCommand(int module, int panel, const QString& action, const QString& text, int number);
    CInterfaceModuleInfo* GetInterfaceModule(int index) const;
    int GetInterfaceModuleCount() const;
    int AddHTMLPanel(const QString& title, const QString& url);
    // Throws std::invalid_argument for an index outside the list.
    const CInterfaceHTMLPanel& GetHTMLPanel(int index) const;
    int GetHTMLPanelCount() const;
    // Adds to the panel one "Stampe/..." command per print model of the category (table
    // INFO_STAMPA, by PERCORSO). Database errors are shown; commands added before stay.
    void AddReportCommands(int module, int panel, const QString& category);

protected:
    CApplicationAdministrator();

private:
    CDatabase* GetApplicationDatabase();
    void WalkPlugins(const char* entry);

    QList<CInterfaceModuleInfo*> m_arrInterfaceModules; // owned
    QList<CInterfaceHTMLPanel> m_arrHTMLPanels;
    CModuleAdministrator* m_pModuleAdministrator = nullptr;
    CConnectionAdministrator* m_pConnectionAdministrator = nullptr;
    CConfigAdministrator* m_pConfigAdministrator = nullptr;
    CRegistryAdministrator* m_pRegistryAdministrator = nullptr;
    CUserAdministrator* m_pUserAdministrator = nullptr;
    QList<CRegistryAdministrator*> m_arrRetiredRegistries; // replaced while the connection used them
    QList<int> m_activeModules;

    static CApplicationAdministrator* s_instance;
};

template <class TWindow>
TWindow* CApplicationAdministrator::GetObjecAsWindow(const CDorvoActionString& action) {
    CObject* object = GetObjectA(action);
    if (!object)
        return nullptr;
    TWindow* window = dynamic_cast<TWindow*>(object);
    if (!window) {
        delete object;
        return nullptr;
    }
    window->SetActionString(action);
    window->SetDatabase(GetApplicationDatabase());
    return window;
}
