#pragma once
// The filter of the order reports (parser "parserordine"): always the company and the year
// (1000 to 3000); by the enable mask customer (0), supplier (1), the period's first (2) and
// last (3) day, article (4), category (5), family (6), group (7) and depot (8); the orders'
// state by the combo (all, open, closed, one state of STATO_ORDINE) or, with "Abilita
// selezioni avanzate", by the five radio groups, a group left unchosen filtering nothing; and
// the outstanding quantity. The condition holds markers; a day covers all of its hours.
#include "framework/lists/CDorvoParserDialog.h"
#include "partners/partners/CBeanComboSocieta.h"

class CDateTimeCtrlVuoto;
class CExtComboBox;
class CParserCampoArticolo;
class CParserCampoScelta;
class CParserCampoSoggetto;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;

class CDlgParserOrdine : public CDorvoParserDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgParserOrdine)
public:
    // The state combo's items other than the rows of STATO_ORDINE.
    enum EStato { eTutti = 0, eAperti = -1, eChiusi = -2, eAvanzate = -3 };
    // The radio groups, in the order of their parameters.
    enum EGruppo { eInvio, eRisposta, eAccettazione, eAvanzamento, eApertoChiuso, eGruppi };

    explicit CDlgParserOrdine(QWidget* parent = nullptr, CDatabase* database = nullptr);
    CDlgParserOrdine(UINT nIDTemplate, QWidget* parent, CDatabase* database);
    ~CDlgParserOrdine() override;

    bool OnEventLoad() override;
    bool OnEventOK() override;

    void OnSocietaChanged();
    void OnStatoChanged();
    bool IsAvanzate() const;

    CExtComboBox* m_comboSocieta;
    QLineEdit* m_editAnno;
    CDateTimeCtrlVuoto* m_dallaData;
    CDateTimeCtrlVuoto* m_allaData;
    CParserCampoArticolo* m_articolo;
    CParserCampoScelta* m_categoria;
    CParserCampoScelta* m_famiglia;
    CParserCampoScelta* m_gruppo;
    CParserCampoSoggetto* m_cliente;
    CParserCampoSoggetto* m_fornitore;
    CParserCampoScelta* m_deposito;
    QComboBox* m_comboStato;
    QCheckBox* m_checkQuantita;
    QButtonGroup* m_gruppi[eGruppi];
    CBeanComboSocieta m_beanSocieta;
    long m_lAnno;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    QFormLayout* Form() const { return m_form; }

private:
    void Costruisci();
    void CaricaStati();

    QFormLayout* m_form = nullptr;
};
