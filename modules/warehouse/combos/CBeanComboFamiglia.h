#pragma once
// The families, by description; all of them, or those of one category.
#include "framework/autowindows/CBeanCombo.h"

class CBeanComboFamiglia : public CBeanComboStringData {
public:
    explicit CBeanComboFamiglia(CDatabase* database = nullptr);
    ~CBeanComboFamiglia() override;

    // Used from the next Carica; empty: no filter.
    void SetCategoria(const QString& id) { m_strCategoria = id; }

protected:
    void CaricaElementi() override;

private:
    QString m_strCategoria;
};
