#pragma once
// The search of the dispenser journals (form 40): company, depot and period (the last 60
// days at first). New, modify and show open the journal's form; delete removes the journal
// with the fuel movements and the warehouse documents made from it, all in one transaction.
// The journal's ID travels in the "Società" cell.
#include "framework/search/CDorvoSearchListFormView.h"

class CDBException;
class CDateEdit;
class CGiornaleErogatoriCompletoSet;
class QCheckBox;
class QComboBox;

class CRicercaGiornaleErogatoriView : public CDorvoSearchListFormView {
    Q_OBJECT
    DECLARE_DYNCREATE(CRicercaGiornaleErogatoriView)
public:
    enum {
        IDD = 40,
        IDC_SOCIETA = 300,
        IDC_DEPOSITO = 301,
        IDC_DAL = 302,
        IDC_AL = 303,
        ID_STAMPA_LISTA = 1000,
        ID_STAMPA_ELEMENTO = 1001,
    };
    enum { eColData, eColSocieta, eColDeposito };

    CRicercaGiornaleErogatoriView();
    ~CRicercaGiornaleErogatoriView() override;

    void OnEventInitForm() override;
    void OnEventInitFilters() override;
    void OnEventResetFilters() override;
    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventPrint() override;
    void OnStampa(int command);

    void OnSelchangeSocieta();
    // Re-reads one journal into the row (inserted there with `inserisci`).
    void AggiornaRiga(int row, long id, bool inserisci);

    CDorvoListCtrl& GetList() { return m_List; }
    QComboBox* m_comboSocieta;
    QComboBox* m_comboDeposito;
    CDateEdit* m_dateDal;
    CDateEdit* m_dateAl;
    QCheckBox* m_checkDal;
    QCheckBox* m_checkAl;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void ScriviRiga(const CGiornaleErogatoriCompletoSet& rs, int row, bool inserisci);
    void PeriodoIniziale();
    long IdRiga(int row) const;
    void SelezionaSolo(int row);
    // The journal form on the journal, with the operation; true on OK.
    bool Dialogo(int operation, long& id);

    QDate m_dal;
    QDate m_al;
    bool m_bDal = true;
    bool m_bAl = true;
};
