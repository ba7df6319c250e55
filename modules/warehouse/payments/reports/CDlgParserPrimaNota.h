#pragma once
// "Prima nota": the filter of the cash-book reports (parser "parserprimanota"): company,
// partner (bit 0), account (bit 1) and the registration period (bits 2 and 3, each picker
// ticked or not). The condition holds markers; a day covers all of its hours.
#include "framework/lists/CDorvoParserDialog.h"
#include "partners/partners/CBeanComboSocieta.h"

class CDateTimeCtrlVuoto;
class CExtComboBox;
class CParserCampoSoggetto;
class QLineEdit;
class QPushButton;

class CDlgParserPrimaNota : public CDorvoParserDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgParserPrimaNota)
public:
    explicit CDlgParserPrimaNota(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgParserPrimaNota() override;

    bool OnEventLoad() override;
    bool OnEventOK() override;
    // "...": the accounts of the chosen company.
    void OnScegliConto();
    void SetConto(long id, const QString& descrizione);

    CExtComboBox* m_comboSocieta;
    CParserCampoSoggetto* m_soggetto;
    QLineEdit* m_editConto;
    QPushButton* m_buttonConto;
    QPushButton* m_buttonContoX;
    CDateTimeCtrlVuoto* m_dallaData;
    CDateTimeCtrlVuoto* m_allaData;
    CBeanComboSocieta m_beanSocieta;
    long m_lIdConto = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
