/*
 * Keeps property values in insertion order and deletes them with the store.
 */
#include "platform/widgets/CPropertyStore.h"

#include "platform/widgets/CPropertyValue.h"

CPropertyStore::~CPropertyStore() {
    qDeleteAll(m_values);
}

void CPropertyStore::ItemInsert(CPropertyValue* value) {
    // A value inserted twice would be deleted twice by the destructor, so a duplicate is ignored,
    // as is null.
    if (value && !m_values.contains(value))
        m_values.append(value);
}

CPropertyValue* CPropertyStore::ItemGetAt(int index) const {
    return index >= 0 && index < m_values.size() ? m_values.at(index) : nullptr;
}
