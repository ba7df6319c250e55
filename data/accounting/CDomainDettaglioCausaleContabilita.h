#pragma once
// The ledger accounts an accounting causal proposes, in order.
#include "data/accounting/CDomainCausaleContabilitaContoMastro.h"
#include "data/accounting/ContOwnedList.h"
#include "dblib/CDomainClass.h"

class CDomainDettaglioCausaleContabilita : public CDomainClass {
public:
    explicit CDomainDettaglioCausaleContabilita(CDatabase* database = nullptr);
    CDomainDettaglioCausaleContabilita(const CDomainDettaglioCausaleContabilita& other) = default;
    CDomainDettaglioCausaleContabilita& operator=(const CDomainDettaglioCausaleContabilita& other) = default;
    ~CDomainDettaglioCausaleContabilita() override;

    virtual CDomainDettaglioCausaleContabilita* Clone() const;

    // Appends a clone of the account; its index, or -1 for a null account.
    int Add(const CDomainCausaleContabilitaContoMastro* conto) { return m_conti.Add(conto); }
    // Appends clones of all the accounts of another list (nothing for null).
    void Add(const CDomainDettaglioCausaleContabilita* altro);
    // std::invalid_argument for an index outside the list.
    const CDomainCausaleContabilitaContoMastro& GetAt(int index) const { return m_conti.GetAt(index); }
    CDomainCausaleContabilitaContoMastro& RefAt(int index) { return m_conti.RefAt(index); }
    int GetSize() const { return m_conti.GetSize(); }
    // Growing appends empty accounts.
    void SetSize(int size);
    void RemoveAll() { m_conti.RemoveAll(); }

private:
    ContOwnedList<CDomainCausaleContabilitaContoMastro> m_conti;
};
