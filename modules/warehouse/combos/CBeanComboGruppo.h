#pragma once
// The groups, by description; all of them, or those of one family.
#include "framework/autowindows/CBeanCombo.h"

class CBeanComboGruppo : public CBeanComboStringData {
public:
    explicit CBeanComboGruppo(CDatabase* database = nullptr);
    ~CBeanComboGruppo() override;

    // Used from the next Carica; empty: no filter.
    void SetFamiglia(const QString& id) { m_strFamiglia = id; }

protected:
    void CaricaElementi() override;

private:
    QString m_strFamiglia;
};
