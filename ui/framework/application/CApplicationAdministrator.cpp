/*
 * Creates the shared services on demand, runs plug-in entry points and turns action strings into
 * objects. The getters build on each other: asking for the application's database creates the
 * connection administrator, which in turn creates the registry administrator and keeps using it,
 * and this decides the order of deletion and what Set may delete. The four plug-in phases share
 * one walk over the folder and differ only in the entry name. Interface modules, panels and
 * commands are addressed by the indexes that the add calls return, and AddReportCommands builds
 * further commands from database rows.
 */
#include "framework/application/CApplicationAdministrator.h"

#include "framework/application/CConfigAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CDorvoActionClass.h"
#include "framework/application/CInterfaceModuleInfo.h"
#include "framework/application/CModuleAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "prodb/CInfoStampaSet.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <dlfcn.h>
#include <link.h>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>

CApplicationAdministrator* CApplicationAdministrator::s_instance = nullptr;

namespace {

// An empty string means that no override is set. Being local to the function, the string is built
// on first use, whatever the order of static initialisation.
QString& pluginFolderForTesting() {
    static QString folder;
    return folder;
}

// True when `symbol` lies in the library of `handle` itself: a look-up by handle also
// searches the libraries it depends on, and a library must not answer with the entry
// point of another (a module linking the framework library would otherwise run the
// framework's entries once more).
bool symbolBelongsTo(void* handle, void* symbol) {
    // The loader keeps one link_map for each loaded library, so comparing the handle's map with
    // that of the library containing the symbol's address is enough. If either look-up fails the
    // answer is false and the entry is not called.
    link_map* own = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &own) != 0 || !own)
        return false;
    Dl_info info;
    link_map* where = nullptr;
    if (!dladdr1(symbol, &info, reinterpret_cast<void**>(&where), RTLD_DL_LINKMAP) || !where)
        return false;
    return where == own;
}

} // namespace

CApplicationAdministrator::CApplicationAdministrator() = default;

CApplicationAdministrator::~CApplicationAdministrator() {
    // The connection goes first because it holds a reference to the registry administrator it was
    // made with, be it the current one or a retired one; both kinds are deleted further down.
    delete m_pConnectionAdministrator;
    delete m_pConfigAdministrator;
    delete m_pModuleAdministrator;
    delete m_pRegistryAdministrator;
    delete m_pUserAdministrator;
    qDeleteAll(m_arrRetiredRegistries);
    qDeleteAll(m_arrInterfaceModules);
    m_arrInterfaceModules.clear();
    m_arrHTMLPanels.clear();
    // Without this reset GetInstance would return a dangling pointer; with it, a later call makes
    // a new administrator.
    if (s_instance == this)
        s_instance = nullptr;
}

void CApplicationAdministrator::Delete() {
    // The object must come from new, as in GetInstance, and must not be touched after this call.
    delete this;
}

CApplicationAdministrator* CApplicationAdministrator::GetInstance() {
    if (!s_instance)
        s_instance = new CApplicationAdministrator;
    return s_instance;
}

CModuleAdministrator* CApplicationAdministrator::GetModule() {
    if (!m_pModuleAdministrator)
        m_pModuleAdministrator = new CModuleAdministrator;
    return m_pModuleAdministrator;
}

CConnectionAdministrator* CApplicationAdministrator::GetConnection() {
    // This creates the registry administrator too when there is none yet. The connection keeps
    // using that object, which is why Set may not simply delete it.
    if (!m_pConnectionAdministrator)
        m_pConnectionAdministrator = new CConnectionAdministrator(*GetRegistry());
    return m_pConnectionAdministrator;
}

CConfigAdministrator* CApplicationAdministrator::GetConfig() {
    // The connection is tested through its member, not through GetConnection, so asking for the
    // configuration never creates a connection.
    if (!m_pConfigAdministrator) {
        m_pConfigAdministrator = new CConfigAdministrator;
        // Only on creation: a configuration made before the connection stays empty.
        if (m_pConnectionAdministrator && m_pConnectionAdministrator->GetDatabase()->IsOpen())
            m_pConfigAdministrator->Initialize(m_pConnectionAdministrator->GetDatabase());
    }
    return m_pConfigAdministrator;
}

CRegistryAdministrator* CApplicationAdministrator::GetRegistry() {
    if (!m_pRegistryAdministrator)
        m_pRegistryAdministrator = new CRegistryAdministrator;
    return m_pRegistryAdministrator;
}

CUserAdministrator* CApplicationAdministrator::GetUser() {
    if (!m_pUserAdministrator)
        m_pUserAdministrator = new CUserAdministrator;
    return m_pUserAdministrator;
}

void CApplicationAdministrator::Set(CRegistryAdministrator* registry) {
    // Passing the current administrator again must do nothing; otherwise it would be deleted and
    // then stored as a dangling pointer.
    if (registry == m_pRegistryAdministrator)
        return;
    // The connection administrator reads its configuration through the registry
    // administrator it was made with: that one stays alive as long as the connection does.
    if (m_pConnectionAdministrator && m_pRegistryAdministrator)
        m_arrRetiredRegistries.append(m_pRegistryAdministrator);
    else
        delete m_pRegistryAdministrator;
    // An existing connection goes on using the earlier administrator; only later GetRegistry calls
    // see the new one. After a null, the next GetRegistry makes a default one.
    m_pRegistryAdministrator = registry;
}

CDatabase* CApplicationAdministrator::GetApplicationDatabase() {
    return GetConnection()->GetDatabase();
}

// ---------------------------------------------------------------------------------------
// Plug-ins

void CApplicationAdministrator::SetPluginFolderForTesting(const QString& folder) {
    // The path is made absolute here because WalkPlugins refuses a relative one.
    pluginFolderForTesting() = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
}

QString CApplicationAdministrator::GetPluginFolder() {
    if (!pluginFolderForTesting().isEmpty())
        return pluginFolderForTesting();
    // Never the current folder: without a program path there is nothing to walk.
    if (!QCoreApplication::instance())
        return QString();
    return QCoreApplication::applicationDirPath();
}

// Each phase opens the libraries again. For one already loaded, dlopen returns the same handle,
// and as nothing calls dlclose, code and objects that a plug-in registered stay valid between the
// phases.
void CApplicationAdministrator::WalkPlugins(const char* entry) {
    const QString folder = GetPluginFolder();
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return;
    const QDir dir(folder);
    // Sorting by name fixes the call order, and it is the same order for the terminate entries,
    // not the reverse. The match is case-sensitive, so "A.SO" is passed over.
    const QStringList files =
        dir.entryList({QStringLiteral("*.so")}, QDir::Files | QDir::CaseSensitive, QDir::Name);
    for (const QString& name : files) {
        const QByteArray path = QFile::encodeName(dir.absoluteFilePath(name));
        struct stat status;
        // stat follows symbolic links, so a link is judged by the type and mode of the file it
        // points to.
        if (stat(path.constData(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        // A loaded library runs with the rights of this process, so one that its group or others
        // can write to is left out: mode 0664 is skipped, 0644 passes.
        if (status.st_mode & (S_IWGRP | S_IWOTH)) {
            std::fprintf(stderr, "corvaBiz: libreria ignorata perché modificabile da altri utenti: %s\n",
                         path.constData());
            continue;
        }
        // RTLD_NOW makes a library with unresolved functions fail here rather than in the middle
        // of a later call. RTLD_LOCAL keeps its symbols, such as the equally named entries, out of
        // the look-ups of libraries loaded later.
        void* handle = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            continue;
        void* symbol = dlsym(handle, entry);
        // A library need not export each entry; one without this phase's entry is passed over
        // silently.
        if (!symbol || !symbolBelongsTo(handle, symbol))
            continue;
        // The cast assumes a function without arguments or result, and nothing checks that. The
        // entry runs on each walk, so an entry that must act once has to remember that itself.
        reinterpret_cast<void (*)()>(symbol)();
    }
}

void CApplicationAdministrator::LoadPlugins() {
    WalkPlugins("DorvoPluginInitDLL");
}

void CApplicationAdministrator::LoadInterfacePlugins() {
    WalkPlugins("DorvoPluginInitInterfaceDLL");
}

void CApplicationAdministrator::UnloadInterfacePlugins() {
    WalkPlugins("DorvoPluginTerminateInterfaceDLL");
}

void CApplicationAdministrator::UnloadPlugins() {
    WalkPlugins("DorvoPluginTerminateDLL");
}

// ---------------------------------------------------------------------------------------
// Actions

CObject* CApplicationAdministrator::GetObjectA(const CDorvoActionString& action) {
    const CRuntimeClass* runtimeClass = GetModule()->GetAction(action);
    return runtimeClass ? runtimeClass->CreateObject() : nullptr;
}

bool CApplicationAdministrator::ExecuteAction(const QString& text) {
    const CDorvoActionString action(text);
    CObject* object = GetObjectA(action);
    if (!object)
        return false;
    // When the cast fails the smart pointer is empty and owns nothing, so the object has to be
    // deleted by hand below.
    std::unique_ptr<CDorvoActionClass> actionObject(dynamic_cast<CDorvoActionClass*>(object));
    if (!actionObject) {
        delete object;
        return false;
    }
    // The action string has to be set before the run, as CreateObject has given the object none of
    // its parameters. The object is deleted on return, so nothing may keep a pointer to it.
    actionObject->SetActionString(action);
    return actionObject->ExecuteAction();
}

// ---------------------------------------------------------------------------------------
// Interface modules and HTML panels

int CApplicationAdministrator::AddInterfaceModule(const QString& first, const QString& second,
                                                  unsigned int number) {
    // Modules are only appended, so an index stays valid as long as the administrator lives: the
    // first call returns 0, the second 1.
    m_arrInterfaceModules.append(new CInterfaceModuleInfo(first, second, number));
    return static_cast<int>(m_arrInterfaceModules.size()) - 1;
}

int CApplicationAdministrator::AddInterfacePanel(int module, const QString& text, int number) {
    CInterfaceModuleInfo* info = GetInterfaceModule(module);
    if (!info)
        return -1;
    info->m_arrPanels.append(new CInterfaceModuleInfo::CInterfacePanelInfo(text, number));
    return static_cast<int>(info->m_arrPanels.size()) - 1;
}

int CApplicationAdministrator::AddInterfaceCommand(int module, int panel, const QString& action,
                                                   const QString& text, int number) {
    CInterfaceModuleInfo* info = GetInterfaceModule(module);
    // The panel index counts within its module, so panel 0 of module 1 is not panel 0 of module 0.
    if (!info || panel < 0 || panel >= info->m_arrPanels.size())
        return -1;
    // The members are filled in the order text, number, action, which differs from the order of
    // the parameters; swapping the two strings would still compile.
    auto* command =
        new CInterfaceModuleInfo::CInterfacePanelInfo::CInterfaceCommandInfo{text, number, action};
    QList<CInterfaceModuleInfo::CInterfacePanelInfo::CInterfaceCommandInfo*>& commands =
        info->m_arrPanels.at(panel)->m_arrCommands;
    commands.append(command);
    return static_cast<int>(commands.size()) - 1;
}

CInterfaceModuleInfo* CApplicationAdministrator::GetInterfaceModule(int index) const {
    // Returns null for an index outside the list, which the add calls turn into -1.
    return index >= 0 && index < m_arrInterfaceModules.size() ? m_arrInterfaceModules.at(index) : nullptr;
}

int CApplicationAdministrator::GetInterfaceModuleCount() const {
    return static_cast<int>(m_arrInterfaceModules.size());
}

int CApplicationAdministrator::AddHTMLPanel(const QString& title, const QString& url) {
    m_arrHTMLPanels.append(CInterfaceHTMLPanel(title, url));
    return static_cast<int>(m_arrHTMLPanels.size()) - 1;
}

const CInterfaceHTMLPanel& CApplicationAdministrator::GetHTMLPanel(int index) const {
    if (index < 0 || index >= m_arrHTMLPanels.size())
        throw std::invalid_argument("HTML panel index out of range");
    // The reference points into the list, so it should not be kept across a later AddHTMLPanel.
    return m_arrHTMLPanels.at(index);
}

int CApplicationAdministrator::GetHTMLPanelCount() const {
    return static_cast<int>(m_arrHTMLPanels.size());
}

bool CApplicationAdministrator::LoadActiveModules() {
    // Cleared before the query, so that a failed read leaves no module active instead of the
    // previous set.
    m_activeModules.clear();
    CDatabase* database = GetApplicationDatabase();
    QList<int> codes;
    QString error;
    {
        // The inner block destroys the query before the message box opens, so no statement stays
        // open while the user reads the error.
        QSqlQuery query(database->Connection());
        query.setForwardOnly(true);
        // A row whose F_ATTIVO is NULL is not selected either, because NULL <> 0 is not true in
        // SQL.
        if (query.exec(QStringLiteral("SELECT \"ID\" FROM \"MODULO\" WHERE \"F_ATTIVO\" <> 0 ORDER BY \"ID\""))) {
            while (query.next())
                codes.append(query.value(0).toInt());
        }
        // Checked after the loop as well as after exec, so an error in the middle of fetching
        // counts too; the codes read until then are dropped.
        if (query.lastError().isValid())
            error = query.lastError().text();
    }
    if (!error.isEmpty()) {
        AfxMessageBox(QStringLiteral("Impossibile leggere i moduli attivi.\n\nErrore: ") + error, MB_ICONSTOP);
        return false;
    }
    m_activeModules = codes;
    return true;
}

void CApplicationAdministrator::AddReportCommands(int module, int panel, const QString& category) {
    // Only the module is checked before the query. With a panel index outside the list the rows
    // are still read, but AddInterfaceCommand returns -1 for each and adds nothing.
    if (!GetInterfaceModule(module))
        return;
    CInfoStampaSet models(GetApplicationDatabase());
    try {
        // The category is bound, not pasted into the SQL.
        models.m_strFilter = QStringLiteral("CATEGORIA = ?");
        // The value fills the single "?" of the filter, so it has to be added before Open runs the
        // statement.
        models.addFilterParam(category);
        models.m_strSort = QStringLiteral("PERCORSO");
        models.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly | CRecordset::executeDirect);
        while (!models.IsEOF()) {
            // A model with number 12 gives "?module=sistema&action=actionprintclass&idReport=12".
            QString action = QStringLiteral("?module=sistema&action=actionprintclass&idReport=") +
                             QString::number(models.m_NUMERO);
            if (!models.m_PARSER.isEmpty()) {
                const CDorvoActionString parser(models.m_PARSER);
                const QString parserModule = parser.GetParam(QStringLiteral("module"));
                const QString parserAction = parser.GetParam(QStringLiteral("action"));
                // Both parts are needed. A parser string with module "m1" and action "a1" and
                // flags 1 and 0 adds
                // "&moduleparser=m1&actionparser=a1&parserflag=1&parserflag2=0"; if either is
                // missing, the command is added without a parser.
                if (!parserModule.isEmpty() && !parserAction.isEmpty())
                    action += QStringLiteral("&moduleparser=") + parserModule +
                              QStringLiteral("&actionparser=") + parserAction +
                              QStringLiteral("&parserflag=") + QString::number(models.m_PARSER_FLAG) +
                              QStringLiteral("&parserflag2=") + QString::number(models.m_PARSER_FLAG2);
            }
            // A PERCORSO of "Elenchi/Clienti" becomes the text "Stampe/Elenchi/Clienti".
            AddInterfaceCommand(module, panel, action, QStringLiteral("Stampe/") + models.m_PERCORSO, 4);
            models.MoveNext();
        }
        models.Close();
    } catch (const CDBException& e) {
        // Rows handled before the error have already become commands and are not taken back.
        AfxMessageBox(e.m_strError, MB_ICONSTOP);
    }
}
