#pragma once
// The list of the table PERIODICITA_CONTRATTO: description and hidden id; a row opens
// CDlgPeriodicitaContratto.
#include "framework/autowindows/CDorvoAutoListDialog.h"

class CDlgListaPeriodicitaContratto : public CDorvoAutoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaPeriodicitaContratto)
public:
    enum { IDD = 3162 };
    explicit CDlgListaPeriodicitaContratto(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
