#pragma once
// The footer of the sales and purchase document dialog: the document's totals (goods amount,
// extra discount, discounts, gifts, net goods, taxable amount, VAT, net document, total), the
// extra-discount percentage, the packages, the weight and the three expenses (transport,
// collection, sundry) with their VAT codes, and the places of the transport and
// additional-information panes. The amounts live in the document and the document computes
// them (its Ricalcola_ operations): the footer shows them and writes back what the user types.
// Only what the user types fires a handler, never a value the footer sets itself.
//
// The owner sets the document and the window operation before creating the pane, calls
// AggiornaTotali after loading and after every change of the lines, and ApplicaCausale when it
// brings its panes in line with the document's causal.
#include "framework/dialogs/CDorvoChildDialog.h"
#include <memory>

class CBeanComboIva;
class CDecimalCurrencyEdit;
class CDecimalNumEdit;
class CDecimalPercentageEdit;
class CDomainDocumento;
class CExtComboBox;
class Decimal;
class QFont;
class QLabel;

class CChildDocFondo : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildDocFondo)
public:
    enum { IDD = 8203 };

    explicit CChildDocFondo(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CChildDocFondo() override;

    void SetDocumento(CDomainDocumento* documento) { m_pDocumento = documento; }
    CDomainDocumento* GetDocumento() const { return m_pDocumento; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override { return true; }
    bool OnEventPostLoad() override;
    // The owner stores the document: nothing to write here.
    bool OnEventNew() override { return true; }
    bool OnEventUpdate() override { return true; }

    // In view nothing; otherwise the transport pane (when there is one) writable only when the
    // causal asks for transport data, the expenses and their VAT codes only when it enables
    // expenses.
    void ApplicaCausale();
    // The packages by the packages mode, the extra discount from its edit, every total of the
    // document recomputed and the nine totals shown.
    void AggiornaTotali();
    // VAT, net document, taxable amount and total recomputed and shown; the line totals stay.
    void AggiornaTotaliSpese();
    // The document and the edit take the value, then AggiornaTotali.
    void SetScontoExtra(const Decimal& value);
    // The document takes the value; when the pane's window exists the edit shows it and
    // AggiornaTotali runs.
    void SetSpeseIncasso(const Decimal& value);

    // The handlers of what the user types or chooses.
    void OnChangeScontoExtra();
    void OnChangeNumeroColli();
    void OnChangeSpeseTrasporto();
    void OnChangeSpeseIncasso();
    void OnChangeSpeseVarie();
    void OnSelchangeIvaSpeseTrasporto();
    void OnSelchangeIvaSpeseIncasso();
    void OnSelchangeIvaSpeseVarie();

    CDecimalCurrencyEdit* m_editTotaleImporto;        // 9476
    CDecimalPercentageEdit* m_editScontoExtra;        // 9493
    CDecimalCurrencyEdit* m_editTotaleScontoExtra;    // 9478
    CDecimalNumEdit* m_editNumeroColli;               // 9489
    CDecimalCurrencyEdit* m_editTotaleSconto;         // 9480
    CDecimalNumEdit* m_editPesoKg;                    // 9490
    CDecimalCurrencyEdit* m_editTotaleOmaggio;        // 9482
    CDecimalCurrencyEdit* m_editTotaleImportoNetto;   // 8521
    CDecimalCurrencyEdit* m_editSpeseTrasporto;       // 8558
    CDecimalCurrencyEdit* m_editSpeseIncasso;         // 9471
    CDecimalCurrencyEdit* m_editSpeseVarie;           // 9472
    CDecimalCurrencyEdit* m_editTotaleIva;            // 9485
    CDecimalCurrencyEdit* m_editTotaleImponibile;     // 9501
    CDecimalCurrencyEdit* m_editTotaleNettoDocumento; // 9504
    CDecimalCurrencyEdit* m_editTotale;               // 9487
    QLabel* m_labelTotale;                            // 9486
    CExtComboBox* m_comboIvaSpeseTrasporto;           // 9497
    CExtComboBox* m_comboIvaSpeseIncasso;             // 9499
    CExtComboBox* m_comboIvaSpeseVarie;               // 9581
    std::unique_ptr<CBeanComboIva> m_beanIvaSpeseTrasporto;
    std::unique_ptr<CBeanComboIva> m_beanIvaSpeseIncasso;
    std::unique_ptr<CBeanComboIva> m_beanIvaSpeseVarie;
    // Null until the windows that fill these places are built.
    std::unique_ptr<CDorvoChildDialog> m_pChildTrasporto;
    std::unique_ptr<CDorvoChildDialog> m_pChildInfoAggiuntive;

    int GetPrecisioneTotali() const { return m_nPrecisioneTotali; }
    int GetModoColli() const { return m_nModoColli; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // The expense of `kind` (0 transport, 1 collection, 2 sundry) from its edit, its VAT code
    // and rate from its combo, then AggiornaTotaliSpese.
    void SpesaCambiata(int kind, bool fromEdit);
    void MostraTotali();
    void MostraTotaliSpese();
    void Mostra(CDecimalNumEdit* edit, const Decimal& value);
    // Handlers stay silent while the pane itself fills its controls.
    bool Impostando() const { return m_nImpostazione > 0; }

    CDomainDocumento* m_pDocumento = nullptr;
    int m_nPrecisioneTotali = 0;
    int m_nPrecisioneSconti = 0;
    int m_nModificaSconti = 0;
    int m_nModoColli = 0;
    int m_nImpostazione = 0;
    bool m_bPronto = false; // the edits hold the document's values
    std::unique_ptr<QFont> m_pFontBold;
};
