#pragma once
// The list of the table STATO_CONTRATTO: description and hidden id; a row opens CDlgStatoContratto.
#include "framework/autowindows/CDorvoAutoListDialog.h"

class CDlgListaStatoContratto : public CDorvoAutoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaStatoContratto)
public:
    enum { IDD = 3160 };
    explicit CDlgListaStatoContratto(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
