#pragma once
// Accessors of a domain object's field m_<Name>: Get_<Name> and Set_<Name>. Texts, dates
// and decimals are handed out by constant reference, numbers by value; setters copy.
#define CORVA_DOMAIN_REF(Type, Name)                                                                                \
    const Type& Get_##Name() const { return m_##Name; }                                                             \
    void Set_##Name(const Type& value) { m_##Name = value; }

#define CORVA_DOMAIN_VALUE(Type, Name)                                                                              \
    Type Get_##Name() const { return m_##Name; }                                                                    \
    void Set_##Name(Type value) { m_##Name = value; }

// The same with Ref_<Name> besides, a modifiable reference to the field.
#define CORVA_DOMAIN_REF_RW(Type, Name)                                                                             \
    CORVA_DOMAIN_REF(Type, Name)                                                                                    \
    Type& Ref_##Name() { return m_##Name; }

#define CORVA_DOMAIN_VALUE_RW(Type, Name)                                                                           \
    CORVA_DOMAIN_VALUE(Type, Name)                                                                                  \
    Type& Ref_##Name() { return m_##Name; }

// Get_<Name> and Ref_<Name> of a field whose class writes its own Set_<Name>.
#define CORVA_DOMAIN_REF_GET(Type, Name)                                                                            \
    const Type& Get_##Name() const { return m_##Name; }                                                             \
    Type& Ref_##Name() { return m_##Name; }

#define CORVA_DOMAIN_VALUE_GET(Type, Name)                                                                          \
    Type Get_##Name() const { return m_##Name; }                                                                    \
    Type& Ref_##Name() { return m_##Name; }
