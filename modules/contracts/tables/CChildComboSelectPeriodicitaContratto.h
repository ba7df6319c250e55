#pragma once
// The combo selector of the table PERIODICITA_CONTRATTO, sorted by description; its "..." opens
// CDlgListaPeriodicitaContratto.
#include "framework/autowindows/CDorvoAutoChildComboSelect.h"

class CChildComboSelectPeriodicitaContratto : public CDorvoAutoChildComboSelect {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildComboSelectPeriodicitaContratto)
public:
    explicit CChildComboSelectPeriodicitaContratto(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
