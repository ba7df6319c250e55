#pragma once
// The lines of a fuel movement, in order. The list owns its lines: Add keeps a clone of the
// line given, RemoveAll and the destructor destroy them. The movement loads and stores them.
#include "data/fuel/CDomainVoceMovimentoCarburante.h"
#include <memory>
#include <vector>

class CDomainDettaglioMovimentoCarburante : public CDomainClass {
public:
    explicit CDomainDettaglioMovimentoCarburante(CDatabase* database = nullptr);
    CDomainDettaglioMovimentoCarburante(const CDomainDettaglioMovimentoCarburante& other);
    // Takes the other's connection and transaction flag and clones of its lines, in order.
    CDomainDettaglioMovimentoCarburante& operator=(const CDomainDettaglioMovimentoCarburante& other);
    ~CDomainDettaglioMovimentoCarburante() override;

    // A new list with clones of the lines; the caller owns it.
    virtual CDomainDettaglioMovimentoCarburante* Clone() const;
    // Appends a clone of the line (the caller keeps its own) and answers its index.
    virtual int Add(const CDomainVoceMovimentoCarburante* line);
    // Both answer -1, whatever the line.
    virtual int IsArticoloInDettaglio(const CDomainVoceMovimentoCarburante* line) const;
    virtual int IsVoceInDettaglio(const CDomainVoceMovimentoCarburante* line) const;

    int GetSize() const { return static_cast<int>(m_lines.size()); }
    // The line at a 0-based index; std::invalid_argument outside 0..GetSize()-1.
    CDomainVoceMovimentoCarburante* GetAt(int index) const;
    void RemoveAll() { m_lines.clear(); }

    // The sum of the lines' quantities (0 for no line).
    Decimal Get_TOTALE_QUANTITA() const;

private:
    std::vector<std::unique_ptr<CDomainVoceMovimentoCarburante>> m_lines;
};
