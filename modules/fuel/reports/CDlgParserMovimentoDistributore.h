#pragma once
// "Seleziona dati di stampa" of the daily station-movement reports (parser
// "parsermovimentodistributore"): the company and depot (both mandatory), and by the bits of
// the enable mask 0 one day ("In data"), 1 "Dalla data", 2 "Alla data", 3 a customer by code,
// 4 "Dalle ore", 5 "Alle ore". The condition holds markers; "data", "data_dal", "data_al",
// "ora_dal", "ora_al" and "id_cliente" are always passed, as "NULL" when not used. A customer
// code must be a whole number. The causals list is shown for reference only.
#include "framework/lists/CDorvoParserDialog.h"
#include "partners/partners/CBeanComboSedeSocieta.h"
#include "partners/partners/CBeanComboSocieta.h"

class CDorvoListCtrl;
class CExtComboBox;
class CParserCampoSoggetto;
class QDateEdit;
class QTimeEdit;

class CDlgParserMovimentoDistributore : public CDorvoParserDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgParserMovimentoDistributore)
public:
    enum { IDD = 4692 };

    explicit CDlgParserMovimentoDistributore(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgParserMovimentoDistributore() override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventOK() override;
    bool CheckMandatoryFields() override;

    void OnSocietaChanged();

    CExtComboBox* m_comboSocieta;
    CExtComboBox* m_comboDeposito;
    QDateEdit* m_data;
    QDateEdit* m_dallaData;
    QDateEdit* m_allaData;
    QTimeEdit* m_dalleOre;
    QTimeEdit* m_alleOre;
    CParserCampoSoggetto* m_cliente;
    CDorvoListCtrl* m_causali;
    CBeanComboSocieta m_beanSocieta;
    CBeanComboSedeSocieta m_beanDeposito;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
