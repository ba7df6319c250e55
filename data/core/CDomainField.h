#pragma once
// Accessors of a domain object's field m_<Name>: Get_<Name> and Set_<Name>. Texts, dates
// and decimals are handed out by constant reference, numbers by value; setters copy.
#define CORVA_DOMAIN_REF(Type, Name)                                                                                \
    const Type& Get_##Name() const { return m_##Name; }                                                             \
    void Set_##Name(const Type& value) { m_##Name = value; }

#define CORVA_DOMAIN_VALUE(Type, Name)                                                                              \
    Type Get_##Name() const { return m_##Name; }                                                                    \
    void Set_##Name(Type value) { m_##Name = value; }
