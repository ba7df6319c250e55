#pragma once
// The search of the fuel movements (form 42), for fuel and for lubricants alike (only the
// document's title differs): company, deposit, causal, year and period. New, modify, show and
// delete run the fuel-movement processes; "Modifica", "Mostra" and "Elimina" follow the
// permissions of the causal of the row last focused, kept with the rows by the search.
#include "framework/search/CDorvoSearchListFormView.h"
#include <QHash>

class CDBException;
class CDateEdit;
class CRicercaMovimentoCarburanteSet;
class QCheckBox;
class QComboBox;
class QLineEdit;

class CViewRicercaMovimentoCarburante : public CDorvoSearchListFormView {
    Q_OBJECT
    DECLARE_DYNCREATE(CViewRicercaMovimentoCarburante)
public:
    enum {
        IDD = 42,
        IDC_SOCIETA = 283,
        IDC_DEPOSITO = 284,
        IDC_CAUSALE = 285,
        IDC_DAL = 286,
        IDC_AL = 287,
        IDC_ANNO = 288,
        ID_STAMPA_LISTA = 1000,
        ID_STAMPA_ELEMENTO = 1001,
    };
    enum { eColCausale, eColData, eColNumero, eColDeposito, eColSocieta };

    CViewRicercaMovimentoCarburante();
    ~CViewRicercaMovimentoCarburante() override;

    void OnEventInitForm() override;
    void OnEventInitFilters() override;
    void OnEventResetFilters() override;
    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    // The date by its day and the number in the statement; the other columns sorted by the list.
    QString SqlSortKey(int column, int direction) const override;
    // The number is the movement's key: sorted by it alone.
    bool SqlSortKeyIsUnique(int column) const override { return column == eColNumero; }
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventPrint() override;
    // A command of the print menu.
    void OnStampa(int command);

    void OnSelchangeSocieta();
    void CaricaDepositi();
    void CaricaCausali();
    // Re-reads one movement into the row (inserted there with `inserisci`).
    void AggiornaRiga(int row, long id, bool inserisci);

    CDorvoListCtrl& GetList() { return m_List; }
    QComboBox* m_comboSocieta;
    QComboBox* m_comboDeposito;
    QComboBox* m_comboCausale;
    QLineEdit* m_editAnno;
    CDateEdit* m_dateDal;
    CDateEdit* m_dateAl;
    QCheckBox* m_checkDal;
    QCheckBox* m_checkAl;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    struct SPermessi {
        bool modifica = false;
        bool visualizza = false;
        bool elimina = false;
    };
    void ScriviRiga(const CRicercaMovimentoCarburanteSet& rs, int row, bool inserisci);
    void OnFocusCambiato(int row);
    long IdRiga(int row) const;
    void SelezionaSolo(int row);

    QString m_strAnno;
    QHash<long, SPermessi> m_permessi;
};
