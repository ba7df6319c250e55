#pragma once
// A cash count: the ordered list of its lines. The total is the sum of the lines'
// Get_TOTALE_VALORE, which the callers add up.
#include "data/core/CDomainPezzoMoneta.h"
#include <QList>

class CDomainArrayPezzoMoneta : public CDomainClass {
public:
    explicit CDomainArrayPezzoMoneta(CDatabase* database = nullptr);
    CDomainArrayPezzoMoneta(const CDomainArrayPezzoMoneta& other) = default;
    CDomainArrayPezzoMoneta& operator=(const CDomainArrayPezzoMoneta& other) = default;
    ~CDomainArrayPezzoMoneta() override;

    // Appends a copy; returns its index.
    int Add(const CDomainPezzoMoneta& line);
    // The line at a 0-based index; std::invalid_argument outside 0..GetSize()-1.
    CDomainPezzoMoneta& GetAt(int index);
    const CDomainPezzoMoneta& GetAt(int index) const;
    int GetSize() const { return static_cast<int>(m_lines.size()); }
    void RemoveAll() { m_lines.clear(); }
    // Takes copies of the source's lines in place of its own; onto itself it changes nothing.
    void Copy(const CDomainArrayPezzoMoneta& source);

private:
    void CheckIndex(int index) const;

    QList<CDomainPezzoMoneta> m_lines;
};
