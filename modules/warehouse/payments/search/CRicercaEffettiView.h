#pragma once
// The search of the payments (form 33): one company, narrowed by subject, payment type,
// account, direction, payment period and text in the notes; signed amounts totalled.
#include "warehouse/payments/search/CRicercaPagamentoView.h"

class CDateEdit;
class CEffettoCompletoSet;
class QCheckBox;

class CRicercaEffettiView : public CRicercaPagamentoView {
    Q_OBJECT
    DECLARE_DYNCREATE(CRicercaEffettiView)
public:
    enum {
        IDD = 33,
        IDC_SOCIETA = 317,
        IDC_ID_SOGGETTO = 318,
        IDC_SOGGETTO = 319,
        IDC_SELEZIONA = 320,
        IDC_DESELEZIONA = 321,
        IDC_DAL = 322,
        IDC_AL = 323,
        IDC_ATTIVO = 324,
        IDC_TIPO = 325,
        IDC_CONTO = 326,
        IDC_NOTE = 327,
        IDC_TOTALI = 332,
    };
    enum { eColDataReg, eColDataPag, eColNumScadenze, eColTipo, eColImporto, eColConto, eColSoggetto, eColNote };

    CRicercaEffettiView();
    ~CRicercaEffettiView() override;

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
    void OnSelchangeSocieta();

    QComboBox* m_comboTipo;
    QComboBox* m_comboConto;
    QComboBox* m_comboAttivo;
    QLineEdit* m_editNote;
    CDateEdit* m_dateDal;
    CDateEdit* m_dateAl;
    QCheckBox* m_checkDal;
    QCheckBox* m_checkAl;

private:
    void ScriviRiga(const CEffettoCompletoSet& rs, int row, bool inserisci);
    bool AggiornaRiga(int row, long id, bool inserisci) override;
};
