#pragma once
// The order line editor with the article's variants: the variants the waiter ticks become
// "B" lines that follow the article's line, priced at the edited line's VAT rate and with
// its quantity. Reopened on a dish and its variant lines, it ticks the variants whose
// descriptions match those lines.
#include "data/warehouse/CDomainArticoloVariante.h"
#include "warehouse/counter/CDlgVoceDocumentoComanda.h"
#include <vector>

class CDorvoListCtrl;

class CDlgVoceDocumentoComandaVarianti : public CDlgVoceDocumentoComanda {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgVoceDocumentoComandaVarianti)
public:
    enum { IDD = 8031, IDC_VOCEDOC_LISTA_VARIANTI = 9648 };

    CDlgVoceDocumentoComandaVarianti(QWidget* parent, CDatabase* database);
    ~CDlgVoceDocumentoComandaVarianti() override;

    bool SetRighe(const CDomainDettaglioDocumento* righe) override;
    void GetRighe(CDomainDettaglioDocumento& righe) override;
    void ChangeVocedocCodiceArticolo(bool forza, bool, bool) override;

    bool OnEventPreLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override { return OnOkVarianti(); }
    bool OnEventUpdate() override { return OnOkVarianti(); }

    // The variants ticked (after OK) or to be ticked (after SetRighe).
    const std::vector<CDomainArticoloVariante>& GetVarianti() const { return m_arrVarianti; }

    CDorvoListCtrl* m_listVarianti = nullptr;

protected:
    // The variants of the article into the list, nothing ticked.
    void CaricaVarianti();
    bool OnOkVarianti();

    std::vector<CDomainArticoloVariante> m_arrVarianti;
};
