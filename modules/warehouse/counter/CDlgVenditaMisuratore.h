#pragma once
// The article sales a cash register recorded (read back by the register's control panel into
// VENDITA_MISURATORE, on the panel's connection), filtered by category, family, group and
// department, with their totals. "Salva" turns every recorded sale into one unloading document
// of causal 28 and empties the recorded rows in the same transaction, so that the same sales
// are never unloaded twice. The register sold at prices with VAT: its sales become lines sold
// at their price with VAT, which charge what it did; a sale of quantity 0 with an amount
// becomes an amount line (no stock moved), so that every amount the register took is in the
// document before its record goes.
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoDialog.h"
#include <memory>

class CBeanComboCategoria;
class CBeanComboFamiglia;
class CBeanComboGruppo;
class CBeanComboReparto;
class CDecimalCurrencyEdit;
class CDecimalNumEdit;
class CDorvoListCtrl;
class CExtComboBox;
class QPushButton;

class CDlgVenditaMisuratore : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgVenditaMisuratore)
public:
    enum { IDD = 8193 };
    static constexpr int IDC_LISTA = 9397;
    static constexpr int IDC_CATEGORIA = 9398;
    static constexpr int IDC_FAMIGLIA = 9399;
    static constexpr int IDC_GRUPPO = 9400;
    static constexpr int IDC_REPARTO = 9401;
    static constexpr int IDC_SALVA = 9394;
    static constexpr int IDC_TOTALE_QUANTITA = 9395;
    static constexpr int IDC_TOTALE_IMPORTO = 9396;
    // The causal of the unloading document made from the register's sales.
    static constexpr long kCausaleScarico = 28;

    explicit CDlgVenditaMisuratore(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgVenditaMisuratore() override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventOK() override { return true; }
    void DoDataExchange(CDataExchange* pDX) override;

    // Saves the unloading document; the new document's key, -1 when none was made.
    long OnSalva();

    const Decimal& GetTotaleQuantita() const { return m_decTotaleQuantita; }
    const Decimal& GetTotaleImporto() const { return m_decTotaleImporto; }

    CDorvoListCtrl* m_List;
    CExtComboBox* m_comboCategoria;
    CExtComboBox* m_comboFamiglia;
    CExtComboBox* m_comboGruppo;
    CExtComboBox* m_comboReparto;
    QPushButton* m_btnSalva;
    CDecimalNumEdit* m_editTotaleQuantita;
    CDecimalCurrencyEdit* m_editTotaleImporto;

private:
    void FiltroCambiato();

    std::unique_ptr<CBeanComboCategoria> m_beanCategoria;
    std::unique_ptr<CBeanComboFamiglia> m_beanFamiglia;
    std::unique_ptr<CBeanComboGruppo> m_beanGruppo;
    std::unique_ptr<CBeanComboReparto> m_beanReparto;
    Decimal m_decTotaleQuantita{0};
    Decimal m_decTotaleImporto{0};
    int m_nPrecisioneQuantita = 3;
    int m_nPrecisionePrezzi = 2;
    int m_nPrecisioneTotali = 2;
};
