/*
 * Keeps a table of run-time classes by name, so that an object can be made from a class name
 * alone. A registration object enters its class when it is constructed and takes it out when it is
 * destroyed; lookups read the same table, and one mutex guards both. Type tests do not touch the
 * table: they follow the base pointers from the object's own class.
 */
#include "platform/CObject.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>

namespace {

struct Registry {
    QMutex mutex;
    QHash<QString, const CRuntimeClass*> byName;
    // The live registrations of each name, oldest first: the newest answers, and when it goes
    // the one it shadowed (a stand-in over a library's class) answers again.
    QHash<QString, QList<const CRuntimeClass*>> live;
};

// Built on first use, because registrations are static objects and may run before the statics
// here. It is complete before the first registration is, so it is destroyed after the last of
// them.
Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    if (!base)
        return false;
    // Classes are compared by address, so two definitions with the same name are different classes
    // here.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
        if (c == base)
            return true;
    }
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(const QString& name) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    return r.byName.value(name, nullptr);
}

CObject* CRuntimeClass::CreateObject(const QString& name) {
    const CRuntimeClass* c = FromName(name);
    return c ? c->CreateObject() : nullptr;
}

CRuntimeClassRegistration::CRuntimeClassRegistration(const CRuntimeClass* c) : m_class(c) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    const QString name = QString::fromLatin1(c->m_lpszClassName);
    if (const CRuntimeClass* other = r.byName.value(name, nullptr); other && other != c)
        qWarning("Run-time class %s is defined twice: the later definition is used", c->m_lpszClassName);
    r.byName.insert(name, c);
    r.live[name].append(c);
}

CRuntimeClassRegistration::~CRuntimeClassRegistration() {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    const QString name = QString::fromLatin1(m_class->m_lpszClassName);
    QList<const CRuntimeClass*>& live = r.live[name];
    if (const qsizetype i = live.lastIndexOf(m_class); i >= 0)
        live.removeAt(i);
    if (live.isEmpty()) {
        // Nothing may use `live` after this: removing the entry ends the list it refers to.
        r.live.remove(name);
        r.byName.remove(name);
    } else {
        r.byName.insert(name, live.last());
    }
}

const CRuntimeClass CObject::classCObject = {"CObject", nullptr, nullptr};
static const CRuntimeClassRegistration corvaRegistration_CObject(&CObject::classCObject);

CObject::~CObject() = default;

const CRuntimeClass* CObject::GetRuntimeClass() const {
    return &classCObject;
}

const CRuntimeClass* CObject::GetThisClass() {
    return &classCObject;
}

bool CObject::IsKindOf(const CRuntimeClass* c) const {
    return GetRuntimeClass()->IsDerivedFrom(c);
}
