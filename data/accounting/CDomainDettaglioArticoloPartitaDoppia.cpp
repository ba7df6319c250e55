/*
 * Adds up the debit and credit amounts of a registration's lines and compares the two totals. The
 * lines are clones kept by an owned list, and blank ones are made on this object's connection.
 */
#include "data/accounting/CDomainDettaglioArticoloPartitaDoppia.h"

CDomainDettaglioArticoloPartitaDoppia::CDomainDettaglioArticoloPartitaDoppia(CDatabase* database)
    : CDomainClass(database) {}

CDomainDettaglioArticoloPartitaDoppia::~CDomainDettaglioArticoloPartitaDoppia() = default;

CDomainDettaglioArticoloPartitaDoppia* CDomainDettaglioArticoloPartitaDoppia::Clone() const {
    return new CDomainDettaglioArticoloPartitaDoppia(*this);
}

void CDomainDettaglioArticoloPartitaDoppia::SetSize(int size) {
    // The line built here is only a pattern that the list clones for each added place. A negative
    // size empties the list.
    m_lines.SetSize(size, CDomainArticoloPartitaDoppiaMastro(GetDatabase()));
}

Decimal CDomainDettaglioArticoloPartitaDoppia::GetTotaleDare() const {
    Decimal total(0);
    for (int i = 0; i < GetSize(); ++i)
        total += GetAt(i).Get_IMPORTO_DARE();
    return total;
}

Decimal CDomainDettaglioArticoloPartitaDoppia::GetTotaleAvere() const {
    Decimal total(0);
    for (int i = 0; i < GetSize(); ++i)
        total += GetAt(i).Get_IMPORTO_AVERE();
    return total;
}

bool CDomainDettaglioArticoloPartitaDoppia::IsBalanced() const {
    // There is no tolerance: 10.00 against 9.99 is not balanced. Without lines both totals are 0,
    // which counts as balanced.
    return GetTotaleDare() == GetTotaleAvere();
}
