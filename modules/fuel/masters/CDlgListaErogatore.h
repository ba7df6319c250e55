#pragma once
// The list of the dispensers of one company and depot (EROGATORE_COMPLETO): managed through
// the dispenser form, or one chosen (operation 6, the default) with its code.
#include "fuel/masters/CFuelSiteListDialog.h"

class CErogatoreCompletoSet;

class CDlgListaErogatore : public CFuelSiteListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaErogatore)
public:
    enum { IDD = 4684, IDC_LEROG_SOCIETA = 4901, IDC_LEROG_DEPOSITO = 4902, IDB_EROGATORI = 4700 };

    explicit CDlgListaErogatore(QWidget* parent = nullptr, CDatabase* database = nullptr);

    const QString& GetID() const { return m_strId; }

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;

private:
    void GestisciElementoLista(int row, CErogatoreCompletoSet& rs, bool insert);
    bool GestisciElementoLista(int row, long company, long depot, const QString& code, bool insert) override;

    QString m_strId;
};
