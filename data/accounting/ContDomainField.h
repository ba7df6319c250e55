/*
 * Two macros write the repeated accessors of a domain class, so that the class lists a field once
 * as an accessor and once as a data member. The class must declare m_<Name> itself with the same
 * type, and the accessors take the access level in force where the macro stands. Neither setter
 * checks its value, and a change through Ref_<Name> does not pass through Set_<Name>.
 */
#pragma once
// Accessors of an accounting domain object's field m_<Name>: Get_<Name>, Set_<Name> and
// Ref_<Name> (a reference the caller may change in place). Texts, dates and decimals are
// handed out by constant reference, numbers by value.
#define CONT_DOMAIN_REF(Type, Name)                                                                          \
    const Type& Get_##Name() const {                                                                         \
        return m_##Name;                                                                                     \
    }                                                                                                        \
    void Set_##Name(const Type& value) {                                                                     \
        m_##Name = value;                                                                                    \
    }                                                                                                        \
    Type& Ref_##Name() {                                                                                     \
        return m_##Name;                                                                                     \
    }

// CONT_DOMAIN_VALUE(long, ID) gives Get_ID, Set_ID and Ref_ID over m_ID. The getter's result is a
// copy, so it keeps its value when the field changes later, unlike the reference of
// CONT_DOMAIN_REF.
#define CONT_DOMAIN_VALUE(Type, Name)                                                                        \
    Type Get_##Name() const {                                                                                \
        return m_##Name;                                                                                     \
    }                                                                                                        \
    void Set_##Name(Type value) {                                                                            \
        m_##Name = value;                                                                                    \
    }                                                                                                        \
    Type& Ref_##Name() {                                                                                     \
        return m_##Name;                                                                                     \
    }
