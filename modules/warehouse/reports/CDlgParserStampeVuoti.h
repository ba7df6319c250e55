#pragma once
// The filter of the returnable-container reports (parser "parservuoti"): the company, and by
// the enable mask supplier (0), customer (1), depot (2), the period's days (3, 4) or months
// (5, 6, the same pickers shown as months) and the year (7), which is needed whenever it is
// offered. Mandatory bit 1 requires the customer. The condition holds markers; a day covers
// all of its hours.
#include "framework/lists/CDorvoParserDialog.h"
#include "partners/partners/CBeanComboSocieta.h"

class CDateTimeCtrlVuoto;
class CExtComboBox;
class CParserCampoScelta;
class CParserCampoSoggetto;
class QLineEdit;

class CDlgParserStampeVuoti : public CDorvoParserDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgParserStampeVuoti)
public:
    explicit CDlgParserStampeVuoti(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgParserStampeVuoti() override;

    bool OnEventLoad() override;
    bool CheckMandatoryFields() override;
    bool OnEventOK() override;

    CExtComboBox* m_comboSocieta;
    QLineEdit* m_editAnno;
    CDateTimeCtrlVuoto* m_dallaData;
    CDateTimeCtrlVuoto* m_allaData;
    CParserCampoSoggetto* m_cliente;
    CParserCampoSoggetto* m_fornitore;
    CParserCampoScelta* m_deposito;
    CBeanComboSocieta m_beanSocieta;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
