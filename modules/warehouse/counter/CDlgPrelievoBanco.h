#pragma once
// One till withdrawal: inserted (operation 1), modified (2) or shown (3). The company,
// workstation and operator start on the logged-in user's; "MONETA" counts the pieces and makes
// their total the amount, which can still be typed over. After IDOK on insert or modify the
// withdrawal is written and committed and GetPrelievo() holds what was saved.
#include "framework/dialogs/CDorvoFormDialog.h"
#include "data/warehouse/CDomainPrelievoBanco.h"
#include <memory>

class CBeanComboCollaboratore;
class CBeanComboPostazione;
class CBeanComboSocieta;
class CDecimalCurrencyEdit;
class CExtComboBox;
class QDateTimeEdit;
class QPushButton;

class CDlgPrelievoBanco : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgPrelievoBanco)
public:
    enum { IDD = 8023 };

    CDlgPrelievoBanco(QWidget* parent, CDatabase* database);
    ~CDlgPrelievoBanco() override;

    void SetId(long id) { m_prelievo.Set_ID(id); }
    long GetId() const { return m_prelievo.Get_ID(); }
    // Before showing an insert.
    void SetSocieta(long id);
    void SetPostazione(const QString& postazione);
    CDomainPrelievoBanco& GetPrelievo() { return m_prelievo; }
    // The logged-in user's workstation; empty when nobody is logged in.
    static QString PostazioneUtente();

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventCheckFields() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    void OnSelchangeSocieta();
    void OnSelchangePostazione();
    void OnSelchangeCollaboratore();
    void OnMoneta();

    CExtComboBox* m_comboSocieta;
    CExtComboBox* m_comboPostazione;
    CExtComboBox* m_comboCollaboratore;
    QDateTimeEdit* m_ctrlData;
    QPushButton* m_btnMoneta;
    CDecimalCurrencyEdit* m_editValore;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    bool Memorizza(CDomainClass::EDB_Operation operation);

    CDomainPrelievoBanco m_prelievo;
    COleDateTime m_data;
    std::unique_ptr<CBeanComboSocieta> m_beanSocieta;
    std::unique_ptr<CBeanComboPostazione> m_beanPostazione;
    std::unique_ptr<CBeanComboCollaboratore> m_beanCollaboratore;
};
