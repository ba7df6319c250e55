#pragma once
// The main program's partner search (form 20): partners of the document's kind (1 customers,
// 2 suppliers, else all; the kind travels as the document's module code) filtered by code,
// name, VAT number, fiscal code, the six customer fields, partner types, region or province
// and agent. New, show and modify ask the program (requests 1/2 and 1/1); delete goes through
// the shared partner deletion; print offers the list and the partners' cards.
#include "framework/application/CConfigAdministrator.h"
#include "framework/search/CDorvoSearchListFormView.h"
#include <memory>

class CBeanComboCollaboratore;
class CBeanComboProvincia;
class CBeanComboRegione;
class CDC;
class CExtComboBox;
class QLineEdit;
class QPrinter;

class CViewRicercaAzienda : public CDorvoSearchListFormView {
    Q_OBJECT
    DECLARE_DYNCREATE(CViewRicercaAzienda)
public:
    static constexpr int kInfo = 6;
    enum { IDD = 20, ID_STAMPA_LISTA = 31, ID_STAMPA_SCHEDE = 32, ID_STAMPA_SCHEDE_CONTRASSEGNATE = 33 };

    CViewRicercaAzienda();
    ~CViewRicercaAzienda() override;

    void OnEventInitForm() override;
    void OnEventInitFilters() override;
    void OnEventResetFilters() override;
    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    // The print menu under the print button.
    void OnEventPrint() override;

    // The print menu's commands.
    void OnStampaLista();
    void OnStampaSchede();
    void OnStampaSchedeContrassegnate();
    void OnSelchangeRegione();
    void OnSelchangeAgente();

    void CaricaTipiSoggetto();
    // One partner's card on the printer's context; false when nothing was printed.
    virtual bool StampaScheda(CDC* dc, long idAzienda);

    // The search statement with its " WHERE ..." text (empty for none).
    static QString Statement(const QString& where);
    // The result list.
    CDorvoListCtrl& GetList() { return m_List; }
    // The partner kind of the document (0 when none).
    long GetTipoAzienda() const;

    QLineEdit* m_editCodice;
    QLineEdit* m_editRagioneSociale;
    QLineEdit* m_editPartitaIva;
    QLineEdit* m_editCodiceFiscale;
    QLineEdit* m_editInfo[kInfo];
    CExtComboBox* m_comboRegione;
    CExtComboBox* m_comboProvincia;
    CExtComboBox* m_comboAgente;
    QWidget* m_lblAgente;
    CDorvoListCtrl m_ListTipi;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // The cards of the rows, in list order (only the checked ones when asked).
    void StampaSchede(bool soloContrassegnate);

    QString m_strCodice;
    QString m_strRagioneSociale;
    QString m_strPartitaIva;
    QString m_strCodiceFiscale;
    CConfigAdministrator::CAdditionalParam m_info[kInfo];
    std::unique_ptr<CBeanComboRegione> m_beanRegione;
    std::unique_ptr<CBeanComboProvincia> m_beanProvincia;
    std::unique_ptr<CBeanComboCollaboratore> m_beanAgente;
};
