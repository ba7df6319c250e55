#pragma once
// The card's "Listini Ufficiali" page: VAT rate, commission, the purchase list price with its
// four discounts and the net cost, mark-up and margin, the sale price before and after VAT,
// an imposed price with VAT and its discount, and the four sale discounts of every list. It
// works on the card's article: each typed price goes through the article's setter, which
// owns the arithmetic, and the page shows back what the setter changed. It writes nothing.
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoChildDialog.h"
#include "warehouse/combos/CBeanComboIva.h"

class CDecimalCurrencyEdit;
class CDecimalNumEdit;
class CDecimalPercentageEdit;
class CDomainArticolo;
class CDorvoComboBox;
class QPushButton;

class CChildListinoUfficiale : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildListinoUfficiale)
public:
    CChildListinoUfficiale(QWidget* parent, CDatabase* database);
    ~CChildListinoUfficiale() override;

    void SetArticolo(CDomainArticolo* articolo) { m_pArticolo = articolo; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    // The card writes the article: nothing to store here.
    bool OnEventNew() override { return true; }
    bool OnEventUpdate() override { return true; }

    // Before the card saves the article: the page read back, a VAT rate chosen (not to be
    // overridden), the purchase and sale discounts in use between 0 and 100 and a sale
    // price above 0 (both confirmed by the user or refused with the focus on the field).
    bool CheckFields();

    // The host's requests: the VAT combo focused and dropped down; the purchase list price
    // the article holds applied again as if typed (after another page changed it). 1.
    int ApriSceltaIva();
    int RiapplicaCostoListino();

    // The VAT rate chosen in the combo stored in the article; the price with VAT follows the
    // sale price before VAT.
    void MemorizzaIVA();
    // "...": the VAT list to choose a code, then the combo filled again with the article's code.
    void OnBnClickedIva();

    CDecimalPercentageEdit* m_editProvvigione;
    CDecimalCurrencyEdit* m_editCostoListino;
    CDecimalCurrencyEdit* m_editCostoListinoIvato;
    CDecimalPercentageEdit* m_editSconto[4];
    CDecimalCurrencyEdit* m_editCostoNetto;
    CDecimalCurrencyEdit* m_editCostoNettoIvato;
    CDecimalPercentageEdit* m_editRicarico;
    CDecimalPercentageEdit* m_editMargine;
    CDecimalCurrencyEdit* m_editPrezzo;
    CDecimalCurrencyEdit* m_editPrezzoIvato;
    CDecimalCurrencyEdit* m_editPrezzoImposto;
    CDecimalPercentageEdit* m_editScontoImposto;
    CDecimalPercentageEdit* m_editScontoVendita[4];
    CDorvoComboBox* m_comboIva;
    QPushButton* m_btnIva;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    enum ECampo {
        eCostoListino,
        eCostoListinoIvato,
        eSconto1,
        eSconto2,
        eSconto3,
        eSconto4,
        eCostoNetto,
        eCostoNettoIvato,
        eRicarico,
        eMargine,
        ePrezzo,
        ePrezzoIvato,
        ePrezzoImposto,
        eScontoImposto
    };
    // A typed change of the field: the article's setter, then the fields it changed shown.
    void OnCambio(ECampo campo);
    // Shows the article's current values (and the page's own: list price and net cost with
    // VAT, margin) without taking them as typed; the field being typed in keeps its text.
    void Mostra();
    void Mostra(CDecimalNumEdit* edit, const Decimal& value);
    void CaricaIva();
    // The discount edits in use editable and in the tab order, the others read-only.
    void AbilitaSconti();
    // Asks about a discount outside 0..100; false (focus on the edit) unless confirmed.
    bool ControllaSconto(CDecimalNumEdit* edit, const Decimal& value, const QString& tipo, int numero);

    CDomainArticolo* m_pArticolo = nullptr;
    CBeanComboIva m_beanIva;
    int m_nPrecisionePrezzi = 2;
    int m_nPrecisioneIva = 2;
    int m_nPrecisioneSconti = 2;
    int m_nNumeroSconti = 0;
    Decimal m_costoListinoIvato = Decimal(0);
    Decimal m_costoNettoIvato = Decimal(0);
    Decimal m_margine = Decimal(0);
    bool m_bMostra = false; // values being shown: their change notices are no typing
    CDecimalNumEdit* m_pDigitato = nullptr; // the field typed in, which keeps its text
};
