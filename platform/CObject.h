#pragma once
// Run-time classes: a class name, its base, an optional factory, and a registry
// from class name to class that is filled when the classes' libraries are loaded.

class CObject;
class QString;

struct CRuntimeClass {
    const char* m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;
    CObject* (*m_pfnCreateObject)();

    // A new object of this class; nullptr when the class is not creatable.
    CObject* CreateObject() const;
    // True when this class is `base` or derives from it.
    bool IsDerivedFrom(const CRuntimeClass* base) const;

    // The registered class with exactly this name; nullptr when none.
    static const CRuntimeClass* FromName(const QString& name);
    // A new object of the registered class with this name; nullptr when unknown or not creatable.
    static CObject* CreateObject(const QString& name);
};

// Puts a class in the registry for as long as its library is loaded.
class CRuntimeClassRegistration {
public:
    explicit CRuntimeClassRegistration(const CRuntimeClass* c);
    ~CRuntimeClassRegistration();
    CRuntimeClassRegistration(const CRuntimeClassRegistration&) = delete;
    CRuntimeClassRegistration& operator=(const CRuntimeClassRegistration&) = delete;

private:
    const CRuntimeClass* m_class;
};

class CObject {
public:
    CObject() = default;
    virtual ~CObject();
    virtual const CRuntimeClass* GetRuntimeClass() const;
    bool IsKindOf(const CRuntimeClass* c) const;

    static const CRuntimeClass classCObject;
    static const CRuntimeClass* GetThisClass();
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                                                          \
public:                                                                                                      \
    static const CRuntimeClass class##class_name;                                                            \
    static const CRuntimeClass* GetThisClass();                                                              \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                                        \
    DECLARE_DYNAMIC(class_name)                                                                              \
    static CObject* CreateObject();

#define CORVA_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, pfnNew)                                    \
    const CRuntimeClass class_name::class##class_name = {#class_name, RUNTIME_CLASS(base_class_name),        \
                                                         pfnNew};                                            \
    const CRuntimeClass* class_name::GetThisClass() {                                                        \
        return RUNTIME_CLASS(class_name);                                                                    \
    }                                                                                                        \
    const CRuntimeClass* class_name::GetRuntimeClass() const {                                               \
        return RUNTIME_CLASS(class_name);                                                                    \
    }                                                                                                        \
    static const CRuntimeClassRegistration corvaRegistration_##class_name(RUNTIME_CLASS(class_name));

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                       \
    CORVA_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                     \
    CObject* class_name::CreateObject() {                                                                    \
        return new class_name;                                                                               \
    }                                                                                                        \
    CORVA_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, &class_name::CreateObject)
