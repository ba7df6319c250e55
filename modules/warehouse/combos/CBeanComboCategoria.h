#pragma once
// The categories, by description: all, or those of one department, or only the complete ones.
#include "framework/autowindows/CBeanCombo.h"

class CBeanComboCategoria : public CBeanComboStringData {
public:
    explicit CBeanComboCategoria(CDatabase* database = nullptr);
    ~CBeanComboCategoria() override;

    // Used from the next Carica.
    void SetSoloComplete(bool soloComplete) { m_bSoloComplete = soloComplete; }
    void SetReparto(const QString& idReparto) { m_strReparto = idReparto; }

protected:
    void CaricaElementi() override;

private:
    bool m_bSoloComplete = false;
    QString m_strReparto;
};
