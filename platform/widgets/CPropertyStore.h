#pragma once
// The values of a property grid, in row order; the store owns them.
#include <QList>

class CPropertyValue;

class CPropertyStore {
public:
    CPropertyStore() = default;
    ~CPropertyStore();
    CPropertyStore(const CPropertyStore&) = delete;
    CPropertyStore& operator=(const CPropertyStore&) = delete;

    // Appends the value (the store takes it).
    void ItemInsert(CPropertyValue* value);
    int ItemGetCount() const { return static_cast<int>(m_values.size()); }
    CPropertyValue* ItemGetAt(int index) const;

private:
    QList<CPropertyValue*> m_values;
};
