#pragma once
// The contract search ("Gestione contratti", form 3161): company (always), year (the current
// one at first), period of the start date, partner, series, number, state, type and words of
// the description, every typed value bound; newest first. New, modify and show open the
// contract form; delete asks (No preset) and removes the contract, and a failed delete keeps
// its row. The "Totali" button floats the totals pane: the amounts of all rows and of the
// selected ones, kept row by row as rows come, go and are selected.
// The contract's ID travels in the "Numero" cell, the company's in the "Società" cell.
#include "framework/search/CDorvoSearchTotalsView.h"

class CCONTRATTO_COMPLETO;
class CChildComboSelectStatoContratto;
class CChildComboSelectTipoContratto;
class CChildTotaleContratti;
class CDateEdit;
class QCheckBox;

class CViewRicercaContratto : public CDorvoSearchTotalsView {
    Q_OBJECT
    DECLARE_DYNCREATE(CViewRicercaContratto)
public:
    enum {
        IDD = 3161,
        IDC_NOME_SOGGETTO = 3261,
        IDC_DAL = 3262,
        IDC_AL = 3263,
        IDC_ANNO = 3264,
        IDC_SELEZIONA_SOGGETTO = 3265,
        IDC_SERIE = 3266,
        IDC_NUMERO = 3267,
        IDC_ID_SOGGETTO = 3268,
        IDC_SOCIETA = 3269,
        IDC_CANCELLA_SOGGETTO = 3270,
        IDC_TOTALI = 3271,
        IDC_DESCRIZIONE = 3272,
        IDC_STATO = 3273,
        IDC_TIPO = 3274,
    };
    enum {
        eColSocieta,
        eColSerie,
        eColNumero,
        eColCausale,
        eColData,
        eColTipo,
        eColStato,
        eColImporto,
        eColCliente
    };

    CViewRicercaContratto();
    ~CViewRicercaContratto() override;

    void OnEventInitForm() override;
    void OnEventInitFilters() override;
    void OnEventResetFilters() override;
    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;

    // The partner chosen in the partners' selection fills the subject filter.
    void OnSelezionaSoggetto() override;

    CChildTotaleContratti* GetTotali() const;

    QLineEdit* m_editAnno;
    QLineEdit* m_editNumero;
    QLineEdit* m_editSerie;
    QLineEdit* m_editDescrizione;
    // The subject's name (the framework's m_editSoggetto).
    QLineEdit* m_editNomeSoggetto;
    CDateEdit* m_dateDal;
    CDateEdit* m_dateAl;
    QCheckBox* m_checkDal;
    QCheckBox* m_checkAl;
    CChildComboSelectStatoContratto* m_pStato;
    CChildComboSelectTipoContratto* m_pTipo;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void ScriviRiga(const CCONTRATTO_COMPLETO& rs, int row, bool inserisci);
    bool AggiornaRiga(int row, long id, bool inserisci) override;
    // The form on the contract `id`; true on OK, with the contract's id in `salvato`.
    bool Dialogo(int operation, long id, long* salvato = nullptr);

    bool m_bFormInizializzato = false;
    QString m_strAnno;
    QDate m_dal;
    QDate m_al;
    bool m_bDal = false;
    bool m_bAl = false;
};
