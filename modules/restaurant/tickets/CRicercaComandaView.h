#pragma once
// The search of the order tickets (form 46): one company, narrowed by branch, year, ticket
// number and a period of the ticket's start. New, modify, show and delete run the ticket
// processes.
#include "framework/search/CDorvoSearchListFormView.h"
#include <memory>

class CBeanComboSedeSocieta;
class CBeanComboSocieta;
class CDBException;
class CDateEdit;
class CExtComboBox;
class CRicercaComandaSet;
class QCheckBox;
class QLineEdit;

class CRicercaComandaView : public CDorvoSearchListFormView {
    Q_OBJECT
    DECLARE_DYNCREATE(CRicercaComandaView)
public:
    enum {
        IDD = 46,
        IDC_SOCIETA = 340,
        IDC_LOCALE = 341,
        IDC_DAL = 342,
        IDC_AL = 343,
        IDC_ANNO = 344,
        IDC_NUMERO = 345,
    };
    enum { eColNumero, eColData, eColCoperti, eColStato, eColPreconto, eColConto, eColLocale, eColSocieta };

    CRicercaComandaView();
    ~CRicercaComandaView() override;

    void OnEventInitForm() override;
    void OnEventInitFilters() override;
    void OnEventResetFilters() override;
    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;

    void OnSelchangeSocieta();
    void OnSelchangeLocale();
    // Re-reads one ticket into the row (inserted there with `inserisci`).
    void AggiornaRiga(int row, long id, bool inserisci);

    CDorvoListCtrl& GetList() { return m_List; }
    CExtComboBox* m_comboSocieta;
    CExtComboBox* m_comboLocale;
    QLineEdit* m_editAnno;
    QLineEdit* m_editNumero;
    CDateEdit* m_dateDal;
    CDateEdit* m_dateAl;
    QCheckBox* m_checkDal;
    QCheckBox* m_checkAl;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void ScriviRiga(const CRicercaComandaSet& rs, int row, bool inserisci);
    long IdRiga(int row) const;
    void SelezionaSolo(int row);
    // Refuses a typed value that is no number, naming the field.
    void Rifiuta(const QString& message, QLineEdit* edit);

    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
    std::unique_ptr<CBeanComboSedeSocieta> m_beanLocale;
    QString m_strAnno;
    QString m_strNumero;
};
