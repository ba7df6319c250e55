#pragma once
// The list of the table TIPO_CONTRATTO: description and hidden id; a row opens CDlgTipoContratto.
#include "framework/autowindows/CDorvoAutoListDialog.h"

class CDlgListaTipoContratto : public CDorvoAutoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaTipoContratto)
public:
    enum { IDD = 3158 };
    explicit CDlgListaTipoContratto(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
