/*
 * Keeps a movement's lines in a vector of owning pointers, which a line enters as a clone. Copying
 * the list clones line by line, so a change made through GetAt touches one list only. The pointers
 * GetAt hands out still belong to the list and end with RemoveAll or an assignment to it.
 */
#include "data/fuel/CDomainDettaglioMovimentoCarburante.h"
#include <stdexcept>
#include <string>

CDomainDettaglioMovimentoCarburante::CDomainDettaglioMovimentoCarburante(CDatabase* database)
    : CDomainClass(database) {}

CDomainDettaglioMovimentoCarburante::CDomainDettaglioMovimentoCarburante(const CDomainDettaglioMovimentoCarburante& other)
    : CDomainClass(other) {
    *this = other;
}

CDomainDettaglioMovimentoCarburante&
CDomainDettaglioMovimentoCarburante::operator=(const CDomainDettaglioMovimentoCarburante& other) {
    // Without this check RemoveAll would empty the source before its lines are cloned.
    if (this == &other)
        return *this;
    CDomainClass::operator=(other);
    RemoveAll();
    for (const auto& line : other.m_lines)
        m_lines.emplace_back(line->Clone());
    return *this;
}

CDomainDettaglioMovimentoCarburante::~CDomainDettaglioMovimentoCarburante() = default;

CDomainDettaglioMovimentoCarburante* CDomainDettaglioMovimentoCarburante::Clone() const {
    return new CDomainDettaglioMovimentoCarburante(*this);
}

// The line is dereferenced unchecked, so it must not be null.
int CDomainDettaglioMovimentoCarburante::Add(const CDomainVoceMovimentoCarburante* line) {
    m_lines.emplace_back(line->Clone());
    return GetSize() - 1;
}

int CDomainDettaglioMovimentoCarburante::IsArticoloInDettaglio(const CDomainVoceMovimentoCarburante*) const {
    return -1;
}

int CDomainDettaglioMovimentoCarburante::IsVoceInDettaglio(const CDomainVoceMovimentoCarburante*) const {
    return -1;
}

CDomainVoceMovimentoCarburante* CDomainDettaglioMovimentoCarburante::GetAt(int index) const {
    // The test uses the signed index, before the cast would turn -1 into a huge value. With 3
    // lines, 0 to 2 pass and 3 throws.
    if (index < 0 || index >= GetSize())
        throw std::invalid_argument("Indice " + std::to_string(index) + " fuori dall'elenco delle righe (" +
                                    std::to_string(GetSize()) + " righe).");
    return m_lines[static_cast<std::size_t>(index)].get();
}

Decimal CDomainDettaglioMovimentoCarburante::Get_TOTALE_QUANTITA() const {
    Decimal total(0);
    for (const auto& line : m_lines)
        total += line->Get_QUANTITA();
    return total;
}
