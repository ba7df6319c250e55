#pragma once
// "Seleziona dati di stampa": the filter of the cash-journal reports (parser
// "parsergiornalecassa"): company, account (bit 0), period (bits 1 and 2, whole days),
// partner (bit 3; mandatory bit 3 requires one) and movement type (bit 4). Every parameter
// but the company is "NULL" until its field gives a value; the condition holds markers.
#include "framework/lists/CDorvoParserDialog.h"
#include "partners/partners/CBeanComboSocieta.h"

class CExtComboBox;
class CParserCampoSoggetto;
class QComboBox;
class QDateTimeEdit;

class CDlgParserGiornaleCassa : public CDorvoParserDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgParserGiornaleCassa)
public:
    explicit CDlgParserGiornaleCassa(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgParserGiornaleCassa() override;

    bool OnEventLoad() override;
    bool CheckMandatoryFields() override;
    bool OnEventOK() override;
    // The accounts of the chosen company after " **** Tutti **** " (-1); false when they could
    // not be read (the error shown).
    bool LoadComboConto();

    CExtComboBox* m_comboSocieta;
    QComboBox* m_comboConto;
    QDateTimeEdit* m_dallaData;
    QDateTimeEdit* m_allaData;
    CParserCampoSoggetto* m_soggetto;
    QComboBox* m_comboTipo;
    CBeanComboSocieta m_beanSocieta;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnSocietaChanged();
};
