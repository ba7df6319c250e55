#pragma once
// "Scadenzario": the filter of the payment-schedule reports (parser "parserscadenzario1"):
// company, partner (bit 0), movement period (bits 1 and 2), due-date period (bits 6 and 7),
// closed schedules (bit 3), direction (bit 4 alone receivables, bit 5 alone payables, both
// the user's choice), collaborator (bit 8) and payment type (bit 9). The condition holds
// markers; a day covers all of its hours.
#include "framework/lists/CDorvoParserDialog.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "partners/partners/CBeanComboTipoPagamento.h"
#include "warehouse/combos/CBeanComboTipoScadenzario.h"

class CDateTimeCtrlVuoto;
class CExtComboBox;
class CParserCampoCollaboratore;
class CParserCampoSoggetto;
class QCheckBox;
class QPushButton;

class CDlgParserScadenzario1 : public CDorvoParserDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgParserScadenzario1)
public:
    explicit CDlgParserScadenzario1(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgParserScadenzario1() override;

    bool OnEventLoad() override;
    bool OnEventOK() override;
    // The direction the bits fix (1, -1), or the combo's choice with both, 0 with neither.
    long Direzione();

    CExtComboBox* m_comboSocieta;
    CParserCampoSoggetto* m_soggetto;
    CDateTimeCtrlVuoto* m_movimentoDal;
    CDateTimeCtrlVuoto* m_movimentoAl;
    CDateTimeCtrlVuoto* m_scadenzaDal;
    CDateTimeCtrlVuoto* m_scadenzaAl;
    QCheckBox* m_checkChiusi;
    CExtComboBox* m_comboTipo;
    CParserCampoCollaboratore* m_collaboratore;
    CExtComboBox* m_comboTipoPagamento;
    QPushButton* m_buttonTipoPagamento;
    QPushButton* m_buttonTipoPagamentoX;
    CBeanComboSocieta m_beanSocieta;
    CBeanComboTipoScadenzario m_beanTipo;
    CBeanComboTipoPagamento m_beanTipoPagamento;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnSocietaChanged();
    void OnScegliTipoPagamento();
};
