/*
 * Declares a database-backed combo with numeric keys; the CaricaElementi override supplies its
 * rows.
 */
#pragma once
// The article types, by id.
#include "framework/autowindows/CBeanCombo.h"

class CBeanComboTipoArticolo : public CBeanComboLongData {
public:
    explicit CBeanComboTipoArticolo(CDatabase* database = nullptr);
    ~CBeanComboTipoArticolo() override;

protected:
    void CaricaElementi() override;
};
