#pragma once
// The combo selector of the table TIPO_CONTRATTO, sorted by description; its "..." opens
// CDlgListaTipoContratto.
#include "framework/autowindows/CDorvoAutoChildComboSelect.h"

class CChildComboSelectTipoContratto : public CDorvoAutoChildComboSelect {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildComboSelectTipoContratto)
public:
    explicit CChildComboSelectTipoContratto(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
