/*
 * Copies, extends and resizes the list of accounts of a causal, each account being a clone that
 * the owned list releases.
 */
#include "data/accounting/CDomainDettaglioCausaleContabilita.h"

CDomainDettaglioCausaleContabilita::CDomainDettaglioCausaleContabilita(CDatabase* database)
    : CDomainClass(database) {}

CDomainDettaglioCausaleContabilita::~CDomainDettaglioCausaleContabilita() = default;

CDomainDettaglioCausaleContabilita* CDomainDettaglioCausaleContabilita::Clone() const {
    return new CDomainDettaglioCausaleContabilita(*this);
}

void CDomainDettaglioCausaleContabilita::Add(const CDomainDettaglioCausaleContabilita* altro) {
    if (!altro)
        return;
    // Looping over altro directly would never end when it is this object, since each Add raises
    // its size. With the copy, 2 accounts become 4.
    const ContOwnedList<CDomainCausaleContabilitaContoMastro> copia(altro->m_conti); // safe onto itself
    for (int i = 0; i < copia.GetSize(); ++i)
        m_conti.Add(&copia.GetAt(i));
}

void CDomainDettaglioCausaleContabilita::SetSize(int size) {
    m_conti.SetSize(size, CDomainCausaleContabilitaContoMastro(GetDatabase()));
}
