#pragma once
// The VAT codes, by code, in three columns: the code, the rate at the configured precision
// (padded on the left, red while the combo is enabled) and the description.
#include "framework/autowindows/CBeanCombo.h"

class Decimal;

class CBeanComboIva : public CBeanComboStringData {
public:
    explicit CBeanComboIva(CDatabase* database = nullptr);
    ~CBeanComboIva() override;

    // The rate of the selected code; zero when nothing is selected.
    Decimal GetAliquota() const;
    // The width of a column of the drop-down list (30, ten times the rate's width, 60).
    int GetColumnWidth(int column) const;
    // How many characters the rate cell is padded to.
    int GetRateWidth() const { return m_nRateWidth; }

protected:
    void CaricaElementi() override;

private:
    int m_nPrecisione;
    int m_nRateWidth;
};
