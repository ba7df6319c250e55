#pragma once
// "Seleziona dati per ...": the filter of the counter-sale reports (parser "parserbanco"): the
// company, a single day or a period of movements, the workstation and the operator. Bits of
// the enable mask: 0 workstation, 1 operator, 2 the single day (which then beats the period),
// 3 "Alla data", 4 "Dalla data"; a mandatory workstation (bit 0) or operator (bit 1) is locked
// on the logged-in user's own. The condition holds markers; its values and the named
// parameters ("id_societa", "data_movimento" or "dalla_data"/"alla_data" as "yyyy-MM-dd",
// "postazione", "operatore_id") are plain values. A day covers all of its hours.
#include "framework/lists/CDorvoParserDialog.h"
#include "partners/partners/CBeanComboPostazione.h"
#include "partners/partners/CBeanComboSocieta.h"

class CExtComboBox;
class CParserCampoCollaboratore;
class QDateEdit;

class CDlgParserBanco : public CDorvoParserDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgParserBanco)
public:
    explicit CDlgParserBanco(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgParserBanco() override;

    bool OnEventLoad() override;
    bool OnEventOK() override;

    CExtComboBox* m_comboSocieta;
    CExtComboBox* m_comboPostazione;
    CParserCampoCollaboratore* m_operatore;
    QDateEdit* m_data;
    QDateEdit* m_dallaData;
    QDateEdit* m_allaData;
    CBeanComboSocieta m_beanSocieta;
    CBeanComboPostazione m_beanPostazione;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnSocietaChanged();
};
