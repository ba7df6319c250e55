#pragma once
// The active document line types, by id: "id - description".
#include "framework/autowindows/CBeanCombo.h"

class CBeanComboTipoRigaDocumento : public CBeanComboStringData {
public:
    explicit CBeanComboTipoRigaDocumento(CDatabase* database = nullptr);
    ~CBeanComboTipoRigaDocumento() override;

protected:
    void CaricaElementi() override;
};
