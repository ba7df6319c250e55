/*
 * Declares a list dialog whose two totals stay 0 until OnEventLoad has run, after which the
 * getters return them.
 */
#pragma once
// The sales a cash register recorded per department (VENDITA_REPARTO_MISURATORE, read back by
// the register's control panel on its connection), with their totals.
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoDialog.h"

class CDecimalCurrencyEdit;
class CDecimalNumEdit;
class CDorvoListCtrl;

class CDlgVenditaRepartoMisuratore : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgVenditaRepartoMisuratore)
public:
    enum { IDD = 8194 };
    static constexpr int IDC_LISTA = 9410;
    static constexpr int IDC_TOTALE_QUANTITA = 9407;
    static constexpr int IDC_TOTALE_IMPORTO = 9409;

    explicit CDlgVenditaRepartoMisuratore(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgVenditaRepartoMisuratore() override;

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    // Nothing can be edited here, so OK has nothing to check or save.
    bool OnEventOK() override { return true; }

    const Decimal& GetTotaleQuantita() const { return m_decTotaleQuantita; }
    const Decimal& GetTotaleImporto() const { return m_decTotaleImporto; }

    // The three widgets are created as children of the dialog, and Qt deletes them with it.
    CDorvoListCtrl* m_List;
    CDecimalNumEdit* m_editTotaleQuantita;
    CDecimalCurrencyEdit* m_editTotaleImporto;

private:
    Decimal m_decTotaleQuantita{0};
    Decimal m_decTotaleImporto{0};
    // Decimals for rounding and display; OnEventPreLoad overwrites both with the configured
    // values.
    int m_nPrecisioneQuantita = 3;
    int m_nPrecisioneTotali = 2;
};
