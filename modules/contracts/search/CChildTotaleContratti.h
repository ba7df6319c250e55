#pragma once
// The totals pane of the contract search: the amount of the selected rows and of all rows,
// read-only and in bold, at the totals' precision. Values set before the window exists are
// kept and shown when it is made.
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoDialog.h"

class CDecimalCurrencyEdit;

class CChildTotaleContratti : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildTotaleContratti)
public:
    enum { IDD = 3165, IDC_TOTALE_SEL = 3275, IDC_TOTALE = 3276, IDC_LABEL_SEL = 3277, IDC_LABEL = 3278 };

    CChildTotaleContratti(QWidget* parent, CDatabase* database);
    ~CChildTotaleContratti() override;

    bool OnEventLoad() override;

    void SetTotale(const Decimal& value) { Imposta(0, value); }
    void SetTotaleSel(const Decimal& value) { Imposta(1, value); }
    void ResetAll();

    const Decimal& GetTotale() const { return m_valori[0]; }
    const Decimal& GetTotaleSel() const { return m_valori[1]; }
    // The edit of all rows (0) or of the selected ones (1); null before the window exists.
    CDecimalCurrencyEdit* Edit(int sel) const { return m_edit[sel ? 1 : 0]; }

private:
    void Imposta(int index, const Decimal& value);

    Decimal m_valori[2];
    CDecimalCurrencyEdit* m_edit[2] = {nullptr, nullptr};
    int m_nPrecisione = 2;
};
