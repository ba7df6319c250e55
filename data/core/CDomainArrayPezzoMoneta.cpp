/*
 * Keeps the lines of a cash count in the order they were added, handing them out by reference
 * after a check of the index.
 */
#include "data/core/CDomainArrayPezzoMoneta.h"
#include <stdexcept>
#include <string>

CDomainArrayPezzoMoneta::CDomainArrayPezzoMoneta(CDatabase* database) : CDomainClass(database) {}

CDomainArrayPezzoMoneta::~CDomainArrayPezzoMoneta() = default;

int CDomainArrayPezzoMoneta::Add(const CDomainPezzoMoneta& line) {
    m_lines.append(line);
    return GetSize() - 1;
}

// With three lines the valid indexes are 0 to 2; both forms of GetAt call this first, so a wrong
// index throws before the list is touched.
void CDomainArrayPezzoMoneta::CheckIndex(int index) const {
    if (index < 0 || index >= GetSize())
        throw std::invalid_argument("Indice " + std::to_string(index) + " fuori dall'elenco dei pezzi (" +
                                    std::to_string(GetSize()) + " elementi).");
}

CDomainPezzoMoneta& CDomainArrayPezzoMoneta::GetAt(int index) {
    CheckIndex(index);
    return m_lines[index];
}

const CDomainPezzoMoneta& CDomainArrayPezzoMoneta::GetAt(int index) const {
    CheckIndex(index);
    return m_lines[index];
}

void CDomainArrayPezzoMoneta::Copy(const CDomainArrayPezzoMoneta& source) {
    if (&source != this)
        m_lines = source.m_lines;
}
