#pragma once
// The units of measure: an article's alternative units followed by its own unit, or every
// unit when no article is set or it has no alternative one.
#include "framework/autowindows/CBeanCombo.h"

class Decimal;

class CBeanComboUnitaMisura : public CBeanComboStringData {
public:
    explicit CBeanComboUnitaMisura(CDatabase* database = nullptr);
    ~CBeanComboUnitaMisura() override;

    // Used from the next Carica.
    void SetArticolo(const QString& idArticolo) { m_strArticolo = idArticolo; }
    const QString& GetArticolo() const { return m_strArticolo; }
    // How many of the article's own unit the selected unit makes (4 decimals); 1 for the own
    // unit, for no article or unit, and after a database error (shown).
    Decimal GetCoefficiente();

protected:
    void CaricaElementi() override;

private:
    QString m_strArticolo;
};
