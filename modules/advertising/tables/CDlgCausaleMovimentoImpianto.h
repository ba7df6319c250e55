#pragma once
// The form of a causal of the site movements: its description (typed in capitals), its
// document model (kept as typed) and five flags, read and written through the causal's domain
// object. A causal needs a description.
#include "data/advertising/CDomainCausaleMovimentoImpianto.h"
#include "framework/reftables/CDlgTabella.h"

class CDlgCausaleMovimentoImpianto : public CDlgTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgCausaleMovimentoImpianto)
public:
    explicit CDlgCausaleMovimentoImpianto(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgCausaleMovimentoImpianto() override;

    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    const CDomainCausaleMovimentoImpianto& GetCausale() const { return m_causale; }
    void SetCausale(const CDomainCausaleMovimentoImpianto& causale);
    long GetId() const { return m_causale.Get_ID(); }
    void SetId(const long& id);

protected:
    void FromDomainToDialog();
    void FromDialogToDomain();
    // "ATTENZIONE\nSpecificare la descrizione." with the focus on the description when the
    // causal has none.
    bool CheckFields() override;

private:
    CDomainCausaleMovimentoImpianto m_causale;
};
