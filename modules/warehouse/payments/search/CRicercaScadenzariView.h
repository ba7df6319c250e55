#pragma once
// The search of the payment schedules (form 31): one company, narrowed by direction, state,
// description, period and subject; the four signed amounts totalled; the schedules printed
// as forms or receipts through the schedule print.
#include "warehouse/payments/search/CRicercaPagamentoView.h"

class CDateEdit;
class CScadenzarioCompletoSet;
class QCheckBox;

class CRicercaScadenzariView : public CRicercaPagamentoView {
    Q_OBJECT
    DECLARE_DYNCREATE(CRicercaScadenzariView)
public:
    enum {
        IDD = 31,
        IDC_SOGGETTO = 260,
        IDC_DAL = 261,
        IDC_AL = 262,
        IDC_SELEZIONA = 263,
        IDC_DESCRIZIONE = 264,
        IDC_ID_SOGGETTO = 265,
        IDC_TIPO = 266,
        IDC_DESELEZIONA = 267,
        IDC_SOCIETA = 268,
        IDC_STATO = 269,
        IDC_TOTALI = 331,
    };
    enum { eColData, eColSoggetto, eColDescrizione, eColTotale, eColNetto, eColIva, eColResiduo, eColChiuso,
           eColNumScadenze, eColInevase };
    // The amounts kept per row, in the order of the totals.
    enum { eNetto, eIva, eTotale, eResiduo };
    // The print menu's commands.
    enum {
        ID_STAMPA_LISTA = 31,
        ID_STAMPA_TROVATI = 32,
        ID_STAMPA_SELEZIONATI = 33,
        ID_STAMPA_TROVATI_ANTEPRIMA = 34,
        ID_STAMPA_SELEZIONATI_ANTEPRIMA = 35,
        ID_RICEVUTE_TROVATI = 36,
        ID_RICEVUTE_SELEZIONATI = 37,
        ID_RICEVUTE_TROVATI_ANTEPRIMA = 38,
        ID_RICEVUTE_SELEZIONATI_ANTEPRIMA = 39,
    };

    CRicercaScadenzariView();
    ~CRicercaScadenzariView() override;

    void OnEventInitForm() override;
    void OnEventInitFilters() override;
    void OnEventResetFilters() override;
    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    // The dates by their day in the statement; the other columns sorted by the list.
    QString SqlSortKey(int column, int direction) const override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventPrint() override;
    void EseguiStampa(int comando);

    QComboBox* m_comboTipo;
    QComboBox* m_comboStato;
    QLineEdit* m_editDescrizione;
    CDateEdit* m_dateDal;
    CDateEdit* m_dateAl;
    QCheckBox* m_checkDal;
    QCheckBox* m_checkAl;

private:
    void ScriviRiga(const CScadenzarioCompletoSet& rs, int row, bool inserisci);
    bool AggiornaRiga(int row, long id, bool inserisci) override;
};
