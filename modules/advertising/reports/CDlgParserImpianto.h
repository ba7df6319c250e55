#pragma once
// "parserimpianto": the parameters of the reports on the advertising sites and their bookings,
// narrowed by medium, site state, category, circuit, booking subject and a list of fortnights.
// A choice is offered when its bit of the enable mask is set (medium 0, category 1, circuit
// 2, state 3, fortnights 4, subject 5); only the fortnights may be mandatory (bit 4). Every
// value of the condition ("parametro") is bound: the ids as numbers, the fortnights as dates.
#include "controls/CDorvoListOwner.h"
#include "framework/lists/CDorvoParserDialog.h"

#include <memory>

class CBeanComboCategoriaImpianto;
class CBeanComboCircuitoImpianto;
class CBeanComboMezzoPubblicitario;
class CBeanComboStatoImpianto;
class CDorvoListEditableCtrl;
class CExtComboBox;
class COleDateTime;
class QLineEdit;
class QPushButton;

class CDlgParserImpianto : public CDorvoParserDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgParserImpianto)
public:
    // The fortnights offered: the chosen one with this many before and after it.
    static constexpr int kMeta = 27;
    static constexpr int kQuattordicine = 2 * kMeta + 1;

    explicit CDlgParserImpianto(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgParserImpianto() override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override { return true; }
    bool OnEventPostLoad() override;
    bool OnEventOK() override;
    bool CheckMandatoryFields() override;

    // The fortnight drop-down around the fortnight of `data`, that one selected in the middle.
    void CaricaQuattordicine(const COleDateTime& data);

    void OnQuattordicinaScelta();
    void OnAggiungi();
    void OnEliminaSelezionate();
    void OnSoggettoLista();
    void OnSoggettoCancella();
    void OnMezzoLista();
    void OnStatoLista();
    void OnCategoriaLista();
    void OnCircuitoLista();

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    CExtComboBox* m_comboMezzo;
    CExtComboBox* m_comboCategoria;
    CExtComboBox* m_comboCircuito;
    CExtComboBox* m_comboStato;
    QPushButton* m_btnMezzo;
    QPushButton* m_btnCategoria;
    QPushButton* m_btnCircuito;
    QPushButton* m_btnStato;
    CExtComboBox* m_comboQuattordicina;
    QPushButton* m_btnAggiungi;
    QPushButton* m_btnElimina;
    CDorvoListEditableCtrl* m_listQuattordicine;
    QLineEdit* m_editSoggetto;
    QPushButton* m_btnSoggetto;
    QPushButton* m_btnSoggettoCancella;
    long m_lIdSoggetto = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    std::unique_ptr<CBeanComboMezzoPubblicitario> m_beanMezzo;
    std::unique_ptr<CBeanComboCategoriaImpianto> m_beanCategoria;
    std::unique_ptr<CBeanComboCircuitoImpianto> m_beanCircuito;
    std::unique_ptr<CBeanComboStatoImpianto> m_beanStato;
};
