#pragma once
// The filter of the document-list reports (parser "parserlistadocumenti", and the print
// action "magazzino"/"parserlistadocumenti"): company, series, a single date or a period,
// customer and supplier (codes typed or chosen), agent, depot, province, category and the
// ticked causals. Bits of the enable mask: 4 customer, 5 supplier, 6 agent, 7 depot, 8
// province, 9 category. A single date and a period never hold together. The condition holds
// markers; codes are read as numbers (a code that is no number is refused), and a day covers
// all of its hours.
#include "controls/CDorvoListCtrl.h"
#include "framework/lists/CDorvoParserDialog.h"
#include "partners/partners/CBeanComboProvincia.h"
#include "partners/partners/CBeanComboSedeSocieta.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "warehouse/combos/CBeanComboCategoria.h"

#include <QHash>

class CDateTimeCtrlVuoto;
class CExtComboBox;
class CParserCampoCollaboratore;
class CParserCampoSoggetto;
class QCheckBox;
class QLineEdit;

class CDlgParserListaDocumenti : public CDorvoParserDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgParserListaDocumenti)
public:
    explicit CDlgParserListaDocumenti(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgParserListaDocumenti() override;

    bool OnEventLoad() override;
    bool CheckMandatoryFields() override;
    bool OnEventOK() override;

    // The causals (all, or those of customers or suppliers as the partner bits say).
    void RiempiListaCausali();
    // The boxes: all rows; the rows that move quantity; the rows that move value.
    void OnSelezionaTutte();
    void OnSelezionaQuantita();
    void OnSelezionaValore();

    CExtComboBox* m_comboSocieta;
    QLineEdit* m_editSerie;
    CDateTimeCtrlVuoto* m_data;
    CDateTimeCtrlVuoto* m_dallaData;
    CDateTimeCtrlVuoto* m_allaData;
    CParserCampoSoggetto* m_cliente;
    CParserCampoSoggetto* m_fornitore;
    CParserCampoCollaboratore* m_agente;
    CExtComboBox* m_comboDeposito;
    CExtComboBox* m_comboProvincia;
    CExtComboBox* m_comboCategoria;
    CDorvoListCtrl m_listCausali;
    QCheckBox* m_checkTutte;
    QCheckBox* m_checkQuantita;
    QCheckBox* m_checkValore;
    CBeanComboSocieta m_beanSocieta;
    CBeanComboSedeSocieta m_beanDeposito;
    CBeanComboProvincia m_beanProvincia;
    CBeanComboCategoria m_beanCategoria;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // What a causal's row stands for.
    struct SCausale {
        bool quantita = false;
        bool valore = false;
    };
    void OnSocietaChanged();
    void OnDataSingola();
    void OnPeriodo();
    void Spunta(bool SCausale::*flag, bool check);

    QHash<long, SCausale> m_causali;
    int m_nAggiornamento = 0;
};
