#pragma once
// The lines of a double-entry registration, in order, with their debit and credit totals.
#include "data/accounting/CDomainArticoloPartitaDoppiaMastro.h"
#include "data/accounting/ContOwnedList.h"
#include "dblib/CDomainClass.h"
#include "dblib/Decimal.h"

class CDomainDettaglioArticoloPartitaDoppia : public CDomainClass {
public:
    explicit CDomainDettaglioArticoloPartitaDoppia(CDatabase* database = nullptr);
    CDomainDettaglioArticoloPartitaDoppia(const CDomainDettaglioArticoloPartitaDoppia& other) = default;
    CDomainDettaglioArticoloPartitaDoppia&
    operator=(const CDomainDettaglioArticoloPartitaDoppia& other) = default;
    ~CDomainDettaglioArticoloPartitaDoppia() override;

    virtual CDomainDettaglioArticoloPartitaDoppia* Clone() const;

    // Appends a clone of the line; its index, or -1 for a null line.
    int Add(const CDomainArticoloPartitaDoppiaMastro* line) { return m_lines.Add(line); }
    // std::invalid_argument for an index outside the list.
    const CDomainArticoloPartitaDoppiaMastro& GetAt(int index) const { return m_lines.GetAt(index); }
    CDomainArticoloPartitaDoppiaMastro& RefAt(int index) { return m_lines.RefAt(index); }
    int GetSize() const { return m_lines.GetSize(); }
    // Growing appends empty lines on the detail's connection.
    void SetSize(int size);
    void RemoveAll() { m_lines.RemoveAll(); }

    // Sums of the lines' amounts, not rounded again; 0 without lines.
    Decimal GetTotaleDare() const;
    Decimal GetTotaleAvere() const;
    // The two totals compare equal.
    bool IsBalanced() const;

private:
    ContOwnedList<CDomainArticoloPartitaDoppiaMastro> m_lines;
};
