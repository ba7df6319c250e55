#pragma once
// The search of the single due dates (form 38): one company, narrowed by subject, schedule,
// direction, state, payment type, due-date and payment-date periods; signed amounts
// totalled. It opens with its search made: the company's open due dates, past and to come
// (no period ticked). Due dates are changed and deleted inside their schedule's editor;
// there is no new due date here.
#include "warehouse/payments/search/CRicercaPagamentoView.h"

class CDateEdit;
class CScadenzaCompletaSet;
class QCheckBox;

class CRicercaScadenzeView : public CRicercaPagamentoView {
    Q_OBJECT
    DECLARE_DYNCREATE(CRicercaScadenzeView)
public:
    enum {
        IDD = 38,
        IDC_TIPO_PAGAMENTO = 193,
        IDC_SOCIETA = 270,
        IDC_ID_SOGGETTO = 271,
        IDC_SOGGETTO = 272,
        IDC_SELEZIONA = 273,
        IDC_DESELEZIONA = 274,
        IDC_STATO = 275,
        IDC_SCADENZA_DAL = 276,
        IDC_SCADENZA_AL = 277,
        IDC_SCADENZARIO = 278,
        IDC_SELEZIONA_SCADENZARIO = 279,
        IDC_DESELEZIONA_SCADENZARIO = 280,
        IDC_TIPO = 281,
        IDC_PAGAMENTO_DAL = 282,
        IDC_PAGAMENTO_AL = 328,
        IDC_TOTALI = 330,
    };
    enum { eColDataReg, eColDataScad, eColDataPag, eColSoggetto, eColImporto, eColEvasa, eColScadenzario,
           eColTipoPagamento };

    CRicercaScadenzeView();
    ~CRicercaScadenzeView() override;

    // The filters as opened, then the search.
    void OnInitialUpdate() override;
    void OnEventInitForm() override;
    void OnEventInitButtons() override;
    void OnEventInitFilters() override;
    void OnEventResetFilters() override;
    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    // The dates by their day in the statement; the other columns sorted by the list.
    QString SqlSortKey(int column, int direction) const override;
    void OnEventNew() override {}
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnSelezionaScadenzario();
    void OnDeselezionaScadenzario();

    long IdScadenzario() const { return m_lIdScadenzario; }

    QComboBox* m_comboStato;
    QComboBox* m_comboTipo;
    QComboBox* m_comboTipoPagamento;
    QLineEdit* m_editScadenzario;
    QPushButton* m_btnScadenzario;
    QPushButton* m_btnScadenzarioX;
    // 0 due from, 1 due until, 2 paid from, 3 paid until.
    CDateEdit* m_date[4];
    QCheckBox* m_check[4];

private:
    void ScriviRiga(const CScadenzaCompletaSet& rs, int row, bool inserisci);
    bool AggiornaRiga(int row, long id, bool inserisci) override;

    long m_lIdScadenzario = -1;
};
