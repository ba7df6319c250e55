#pragma once
// The till withdrawals of one day at one workstation of a company, of one operator or of all
// (" *** Tutti gli operatori *** "); new, modify, view and delete through CDlgPrelievoBanco.
// A filter change takes effect at "Aggiorna"; the rows follow inserts, edits and deletes in
// place. Every filter value is bound; a day runs from its midnight to the next.
#include "framework/lists/CDorvoListDialog.h"
#include "platform/COleDateTime.h"
#include <memory>

class CBeanComboCollaboratore;
class CBeanComboPostazione;
class CBeanComboSocieta;
class CDomainPrelievoBanco;
class CExtComboBox;
class QDateEdit;

class CDlgListaPrelievoBanco : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgListaPrelievoBanco)
public:
    enum { IDD = 8024 };
    enum EColonna { eColPostazione = 0, eColData = 1, eColValore = 2 };

    CDlgListaPrelievoBanco(QWidget* parent, CDatabase* database);
    ~CDlgListaPrelievoBanco() override;

    void SetSocieta(long id);
    void SetPostazione(const QString& postazione);
    void SetData(const COleDateTime& data) { m_data = data; }
    void SetCollaboratore(long id);
    // The withdrawal last selected; -1 when none.
    long GetId() const { return m_lId; }

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventPostLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;

    void OnSelchangeSocieta();
    void OnSelchangePostazione();
    void OnSelchangeCollaboratore();
    void OnDataChanged();

    CDorvoListCtrl& List() { return m_List; }

    CExtComboBox* m_comboSocieta;
    CExtComboBox* m_comboPostazione;
    QDateEdit* m_ctrlData;
    CExtComboBox* m_comboCollaboratore;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void ScriviRiga(int row, const CDomainPrelievoBanco& prelievo, bool insert);
    // The key of the selected row; -1 without a selection.
    long IdSelezionato(int& row) const;

    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
    std::unique_ptr<CBeanComboPostazione> m_beanPostazione;
    std::unique_ptr<CBeanComboCollaboratore> m_beanCollaboratore;
    COleDateTime m_data;
    long m_lId = -1;
};
