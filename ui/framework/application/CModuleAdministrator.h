#pragma once
// The action registry: module name -> action name -> run-time class. The plug-in entries
// of the libraries fill it at start-up; action strings are looked up in it.
#include <QMap>
#include <QString>

struct CRuntimeClass;
class CDorvoActionString;

class CModuleAdministrator {
    friend class CApplicationAdministrator;

public:
    virtual ~CModuleAdministrator();

    // A null class is ignored; a later registration of the same pair replaces the earlier one.
    void RegisterAction(const QString& module, const QString& action, const CRuntimeClass* runtimeClass);
    // The pair's class taken out of the registry (nothing when it has none).
    void WithdrawAction(const QString& module, const QString& action);
    // Non-zero when the pair has a class.
    int IsActionRegistered(const QString& module, const QString& action) const;
    // The class registered for the "module" and "action" parameters; null when none.
    const CRuntimeClass* GetAction(const CDorvoActionString& action) const;

    virtual void Delete();

protected:
    CModuleAdministrator();
    void DestroyMap();

private:
    using ActionMap = QMap<QString, const CRuntimeClass*>;
    QMap<QString, ActionMap*> m_mapModules;
};
