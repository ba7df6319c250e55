/*
 * Keeps a two-level map from module name to action name to run-time class. The inner maps are made
 * on a module's first registration and belong to this object; the run-time classes are only
 * pointed to and must outlive it. Lookups go through value() with a null default, so asking for an
 * unknown module adds no entry.
 */
#include "framework/application/CModuleAdministrator.h"

#include "framework/application/CDorvoActionString.h"

CModuleAdministrator::CModuleAdministrator() = default;

CModuleAdministrator::~CModuleAdministrator() {
    DestroyMap();
}

void CModuleAdministrator::Delete() {
    delete this;
}

void CModuleAdministrator::DestroyMap() {
    qDeleteAll(m_mapModules);
    m_mapModules.clear();
}

void CModuleAdministrator::RegisterAction(const QString& module, const QString& action,
                                          const CRuntimeClass* runtimeClass) {
    if (!runtimeClass)
        return;
    // A reference to the slot: operator[] adds a null entry for a new module, and the map made
    // below is stored straight into it.
    ActionMap*& actions = m_mapModules[module];
    if (!actions)
        actions = new ActionMap;
    actions->insert(action, runtimeClass);
}

void CModuleAdministrator::WithdrawAction(const QString& module, const QString& action) {
    if (ActionMap* actions = m_mapModules.value(module, nullptr))
        actions->remove(action);
}

int CModuleAdministrator::IsActionRegistered(const QString& module, const QString& action) const {
    const ActionMap* actions = m_mapModules.value(module, nullptr);
    return actions && actions->value(action, nullptr) ? 1 : 0;
}

const CRuntimeClass* CModuleAdministrator::GetAction(const CDorvoActionString& action) const {
    const ActionMap* actions = m_mapModules.value(action.GetParam(QStringLiteral("module")), nullptr);
    if (!actions)
        return nullptr;
    return actions->value(action.GetParam(QStringLiteral("action")), nullptr);
}
