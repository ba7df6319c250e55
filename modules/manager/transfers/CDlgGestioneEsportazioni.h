#pragma once
// "trasferimenti dati": every data-transfer definition with a check box that switches it on
// (ATTIVA 1) or off. OK writes every row's state in one transaction: all or nothing. The
// control panel's pages offer the active ones the next time they are built.
#include "controls/CDorvoListOwner.h"
#include "framework/dialogs/CDorvoFormDialog.h"

class CDorvoListCtrl;

class CDlgGestioneEsportazioni : public CDorvoFormDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgGestioneEsportazioni)
public:
    enum { IDD = 10185 };

    explicit CDlgGestioneEsportazioni(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgGestioneEsportazioni() override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventUpdate() override;

    CDorvoListCtrl* m_List;

private:
    bool m_columns = false;
};
