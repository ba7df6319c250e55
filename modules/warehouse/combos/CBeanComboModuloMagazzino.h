#pragma once
// The warehouse modules, in their fixed order; a new combo selects "Mag. moda" (19).
#include "framework/autowindows/CBeanCombo.h"
#include <QList>

class CBeanComboModuloMagazzino : public CBeanComboLongData {
public:
    explicit CBeanComboModuloMagazzino(CDatabase* database = nullptr);
    ~CBeanComboModuloMagazzino() override;

    // The module codes, in the combo's order.
    static const QList<int>& Moduli();

    void Carica() override;

protected:
    void CaricaElementi() override;
};
