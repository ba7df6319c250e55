#pragma once
// The search of the cash journal (form 51): one company, narrowed by account, subject,
// collaborator, period, description and direction; signed amounts totalled. Entries are
// made and changed in the entry dialog; an entry a payment made is deleted with its payment.
#include "warehouse/payments/search/CRicercaPagamentoView.h"

class CDateEdit;
class CVoceGiornaleCassaCompletaSet;
class QCheckBox;

class CRicercaGiornaleCassaView : public CRicercaPagamentoView {
    Q_OBJECT
    DECLARE_DYNCREATE(CRicercaGiornaleCassaView)
public:
    enum {
        IDD = 51,
        IDC_SOCIETA = 289,
        IDC_ID_SOGGETTO = 290,
        IDC_SOGGETTO = 291,
        IDC_DAL = 292,
        IDC_AL = 293,
        IDC_DESCRIZIONE = 294,
        IDC_TIPO = 295,
        IDC_SELEZIONA = 296,
        IDC_DESELEZIONA = 297,
        IDC_CONTO = 298,
        IDC_COLLABORATORE = 299,
        IDC_TOTALI = 333,
    };
    enum { eColSocieta, eColData, eColConto, eColDescrizione, eColImporto, eColTipoPagamento, eColSoggetto,
           eColCollaboratore };
    // The print menu's commands.
    enum { ID_STAMPA_ELEMENTO = 1, ID_STAMPA_LISTA = 2 };
    // The request that prints one entry.
    static constexpr int kSezioneStampa = 11;
    static constexpr int kOperazioneStampa = 45;

    CRicercaGiornaleCassaView();
    ~CRicercaGiornaleCassaView() override;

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
    void OnSelchangeSocieta();
    // The menu's command (the menu itself in OnEventPrint).
    void EseguiStampa(int comando);

    QComboBox* m_comboConto;
    QComboBox* m_comboCollaboratore;
    QComboBox* m_comboTipo;
    QLineEdit* m_editDescrizione;
    CDateEdit* m_dateDal;
    CDateEdit* m_dateAl;
    QCheckBox* m_checkDal;
    QCheckBox* m_checkAl;

private:
    void ScriviRiga(const CVoceGiornaleCassaCompletaSet& rs, int row, bool inserisci);
    bool AggiornaRiga(int row, long id, bool inserisci) override;
};
