#pragma once
// The line editor of the fruit-and-vegetable warehouse: goods are weighed with their packaging,
// so the user gives the gross quantity, the packaging and the number of packages, and the line
// is charged for the net quantity (gross less packages times the weight of one package).
#include "warehouse/documents/CDlgVoceDocumentoMagazzino.h"

class CDlgVoceDocumentoMagaFrutta : public CDlgVoceDocumentoMagazzino {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgVoceDocumentoMagaFrutta)
public:
    enum {
        IDD = 7996,
        IDC_VOCEDOC_QUANTITA_LORDA = 8470,
        IDC_VOCEDOC_TIPO_IMBALLO = 9276,
        IDC_VOCEDOC_SELEZ_IMBALLO = 9279,
        IDC_VOCEDOC_NUMERO_IMBALLI = 9274,
    };

    CDlgVoceDocumentoMagaFrutta(QWidget* parent, CDatabase* database);
    ~CDlgVoceDocumentoMagaFrutta() override;

    void Init(CDatabase* database) override;
    bool OnEventPreLoad() override;
    bool OnEventPostLoad() override;
    void AbilitaControlliTipoRiga(char tipo) override;
    void InizializzaControlliTipoRiga(char tipo) override;
    void FromDialogToDomain(CDomainVoceDocumento& voce) override;
    void FromDomainToDialog(const CDomainVoceDocumento& voce) override;
    using CDlgVoceDocumentoFatturazione::FromDomainToDialog;

    void OnChangeQuantitaLordaONumeroImballi();
    void OnSelchangeTipoImballo();
    void OnSelezImballo();
    void CalcolaQuantitaNetta();

    CDecimalNumEdit* m_editQuantitaLorda;
    QComboBox* m_cmbImballo;
    QPushButton* m_btnSelezImballo;
    CDecimalNumEdit* m_editNumeroImballi;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The packagings of IMBALLO after the empty item; the weight is each item's data.
    void CaricaImballi();
    // The selected packaging into id and weight (none: empty id, weight 0).
    void MemorizzaImballo();
    // The item of the stored packaging selected and its weight taken; none: no item
    // selected, the weight as it was.
    void SelezionaImballo();
    // Opened with a packaging; locked and 0 without.
    void AbilitaNumeroImballi(bool aperto);

    Decimal m_quantitaLorda = Decimal(1);
    Decimal m_numeroImballi = Decimal(0);
    QString m_strIdImballo;
    Decimal m_pesoImballo = Decimal(0);

private:
    CDlgVoceDocumentoMagaFrutta(QWidget* parent, CDatabase* database, const CConfigReader::CReadOnce& scope);
    void CostruisciControlliFrutta();
    void InitFrutta();
};
