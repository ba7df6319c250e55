#pragma once
// The filter of the warehouse stock and movement reports (parser "parsermagazzino1"): each
// report switches on the fields it needs through the enable mask. Bits: 0 article, 1
// category, 2 family, 3 group, 4 supplier, 5 customer, 6 depot, 7 and 8 the period's days,
// 9 and 10 the period's months (the same two pickers shown as months), 11 year, 12 operator,
// 13 article type, 14 only articles in stock. Mandatory bits: 1, 5, 7, 8; the year is needed
// whenever it is offered. An offered field left on "all" gives its parameter the text "null"
// and no condition. The condition holds markers; a day covers all of its hours.
#include "framework/lists/CDorvoParserDialog.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "warehouse/combos/CBeanComboTipoArticolo.h"

class CDateTimeCtrlVuoto;
class CExtComboBox;
class CParserCampoArticolo;
class CParserCampoCollaboratore;
class CParserCampoSede;
class CParserCampoSoggetto;
class CParserClassificazione;
class QCheckBox;
class QFormLayout;
class QLineEdit;

class CDlgParserMagazzino1 : public CDorvoParserDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgParserMagazzino1)
public:
    explicit CDlgParserMagazzino1(QWidget* parent = nullptr, CDatabase* database = nullptr);
    CDlgParserMagazzino1(UINT nIDTemplate, QWidget* parent, CDatabase* database);
    ~CDlgParserMagazzino1() override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool CheckMandatoryFields() override;
    bool OnEventOK() override;

    void OnSocietaChanged();
    void OnDepositoChanged();

    CExtComboBox* m_comboSocieta;
    QLineEdit* m_editAnno;
    CDateTimeCtrlVuoto* m_dallaData;
    CDateTimeCtrlVuoto* m_allaData;
    CParserCampoSede* m_deposito;
    CParserCampoCollaboratore* m_operatore;
    CExtComboBox* m_comboTipoArticolo;
    QCheckBox* m_checkEsistenza;
    CParserCampoSoggetto* m_fornitore;
    CParserCampoSoggetto* m_cliente;
    CParserCampoArticolo* m_articolo;
    CParserClassificazione* m_classificazione;
    CBeanComboSocieta m_beanSocieta;
    CBeanComboTipoArticolo m_beanTipoArticolo;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The form the subclasses add their rows to.
    QFormLayout* Form() const { return m_form; }

private:
    void Costruisci();

    QFormLayout* m_form = nullptr;
};
