#pragma once
// Splits an amount into net and VAT, or builds the total from the net: typing the net amount
// or the rate gives VAT and total, typing the total gives net and VAT. Only what the user types
// recomputes. The caller sets the net amount before running it and, after OK, reads the
// amounts and the transfer choice ("IVA" 1, "IMP" 2, "IMP e IVA" 3; OK itself leaves 1).
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoDialog.h"

class CDecimalCurrencyEdit;
class CDecimalPercentageEdit;
class QPushButton;

class CDlgCalcolaIVA : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgCalcolaIVA)
public:
    enum { IDD = 8053 };
    enum { eRiportaIva = 1, eRiportaImponibile = 2, eRiportaEntrambi = 3 };

    CDlgCalcolaIVA(QWidget* parent, CDatabase* database);
    ~CDlgCalcolaIVA() override;

    void SetImportoNetto(const Decimal& value) { m_importoNetto = value; }
    const Decimal& GetImportoNetto() const { return m_importoNetto; }
    const Decimal& GetAliquotaIva() const { return m_aliquotaIva; }
    const Decimal& GetImportoIva() const { return m_importoIva; }
    const Decimal& GetTotale() const { return m_totale; }
    int GetRiporta() const { return m_nRiporta; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventOK() override { return true; }

    void OnChangeImportoNetto();
    void OnChangeAliquotaIva();
    void OnChangeTotale();
    void OnRiporta(int scelta);

    CDecimalCurrencyEdit* m_editImportoNetto; // 8562
    CDecimalPercentageEdit* m_editAliquota;   // 8565
    CDecimalCurrencyEdit* m_editImportoIva;   // 8563
    CDecimalCurrencyEdit* m_editTotale;       // 8564
    QPushButton* m_btnImponibile;             // 8566 "IMP"
    QPushButton* m_btnIva;                    // 8567 "IVA"
    QPushButton* m_btnEntrambi;               // 8568 "IMP e IVA"

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // VAT and total from the net amount and the rate, shown.
    void CalcolaDaNetto();
    void Mostra();

    Decimal m_importoNetto;
    Decimal m_aliquotaIva;
    Decimal m_importoIva;
    Decimal m_totale;
    int m_nRiporta = eRiportaIva;
    int m_nPrecisioneTotali = 0;
    int m_nPrecisioneIva = 0;
    QString m_strCodiceIva;
    int m_nImpostazione = 0;
};
