#pragma once
// The combo selector of the table STATO_CONTRATTO, sorted by description; its "..." opens
// CDlgListaStatoContratto.
#include "framework/autowindows/CDorvoAutoChildComboSelect.h"

class CChildComboSelectStatoContratto : public CDorvoAutoChildComboSelect {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildComboSelectStatoContratto)
public:
    explicit CChildComboSelectStatoContratto(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
