#pragma once
// The totals bar under the document search list: total, net document total, VAT and commission
// of all the listed documents and of the selected ones, in bold. The commission fields show
// only when commissions are in use ("magazzino/provvigione").
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoDialog.h"
#include <memory>

class CDecimalCurrencyEdit;
class QFont;
class QLabel;

class CChildTotaleDocumenti : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildTotaleDocumenti)
public:
    enum { IDD = 7974 };

    CChildTotaleDocumenti(QWidget* parent, CDatabase* database);
    ~CChildTotaleDocumenti() override;

    // The eight values 0, shown.
    void ResetAll();
    void SetTotale(const Decimal& value);
    void SetTotaleNettoDocumento(const Decimal& value);
    void SetTotaleIva(const Decimal& value);
    void SetTotaleProvvigione(const Decimal& value);
    void SetTotaleSel(const Decimal& value);
    void SetTotaleNettoDocumentoSel(const Decimal& value);
    void SetTotaleIvaSel(const Decimal& value);
    void SetTotaleProvvigioneSel(const Decimal& value);

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;

    // All rows, then the selected ones: total, net document, VAT, commission.
    CDecimalCurrencyEdit* m_edit[8];
    QLabel* m_label[8];

private:
    void Imposta(int index, const Decimal& value);

    Decimal m_valori[8];
    int m_nPrecisione = 0;
    bool m_bProvvigione = false;
    std::unique_ptr<QFont> m_pFontBold;
};
