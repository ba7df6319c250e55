#pragma once
// The list of the tanks of one company and depot (CISTERNA_COMPLETA): managed through the tank
// form, or one chosen (operation 6, the default) with its code and description.
#include "fuel/masters/CFuelSiteListDialog.h"

class CCisternaCompletaSet;

class CDlgListaCisterna : public CFuelSiteListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaCisterna)
public:
    enum { IDD = 4691, IDC_LCIST_SOCIETA = 4903, IDC_LCIST_DEPOSITO = 4904, IDB_CISTERNE = 4700 };

    explicit CDlgListaCisterna(QWidget* parent = nullptr, CDatabase* database = nullptr);

    const QString& GetID() const { return m_strId; }
    const QString& GetDescrizione() const { return m_strDescrizione; }

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;

private:
    void GestisciElementoLista(int row, CCisternaCompletaSet& rs, bool insert);
    bool GestisciElementoLista(int row, long company, long depot, const QString& code, bool insert) override;

    QString m_strId;
    QString m_strDescrizione;
};
