#pragma once
// One amount over all rows and over the selected ones, under a search view (instalments,
// bills, cash journal: the same bar with its own dialog id). Values are kept unrounded and
// shown at the totals' precision; before the window exists the bar only accumulates.
#include "framework/dialogs/CDorvoDialog.h"
#include "dblib/Decimal.h"

class CDecimalCurrencyEdit;

class CChildTotaleImporto : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildTotaleImporto)
public:
    CChildTotaleImporto(UINT idd, QWidget* parent, CDatabase* database);
    ~CChildTotaleImporto() override;

    bool OnEventLoad() override;

    void SetImporto(const Decimal& v) { Imposta(0, v); }
    void AddToImporto(const Decimal& v) { Imposta(0, m_valori[0] + v); }
    void SubToImporto(const Decimal& v) { Imposta(0, m_valori[0] - v); }
    void SetImportoSel(const Decimal& v) { Imposta(1, v); }
    void AddToImportoSel(const Decimal& v) { Imposta(1, m_valori[1] + v); }
    void SubToImportoSel(const Decimal& v) { Imposta(1, m_valori[1] - v); }
    void ResetAll();

    const Decimal& GetImporto() const { return m_valori[0]; }
    const Decimal& GetImportoSel() const { return m_valori[1]; }
    // The edits (all rows, selected rows); null before the window exists.
    CDecimalCurrencyEdit* Edit(int sel) const { return m_edit[sel ? 1 : 0]; }

private:
    void Imposta(int indice, const Decimal& valore);

    Decimal m_valori[2];
    CDecimalCurrencyEdit* m_edit[2] = {nullptr, nullptr};
    int m_nPrecisione = 2;
};
