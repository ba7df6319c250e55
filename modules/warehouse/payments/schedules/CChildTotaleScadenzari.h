#pragma once
// The totals under the schedule search: net, VAT, total and residual, over all rows and over
// the selected ones. The view resets it, adds each row while loading and adds or subtracts a
// row when the selection changes; the values are kept whole (unrounded) and shown at the
// totals' precision. Before its window exists it only accumulates, and shows the values when
// it is created.
#include "framework/dialogs/CDorvoDialog.h"
#include "dblib/Decimal.h"
#include <array>

class CDecimalCurrencyEdit;

class CChildTotaleScadenzari : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildTotaleScadenzari)
public:
    enum { IDD = 7976 };
    enum EImporto { eNetto, eNettoSel, eIva, eIvaSel, eTotale, eTotaleSel, eResiduo, eResiduoSel, eImporti };

    CChildTotaleScadenzari(QWidget* parent, CDatabase* database);
    ~CChildTotaleScadenzari() override;

    bool OnEventLoad() override;

    void SetImportoNetto(const Decimal& v) { Imposta(eNetto, v); }
    void AddToImportoNetto(const Decimal& v) { Imposta(eNetto, m_valori[eNetto] + v); }
    void SubToImportoNetto(const Decimal& v) { Imposta(eNetto, m_valori[eNetto] - v); }
    void SetImportoNettoSel(const Decimal& v) { Imposta(eNettoSel, v); }
    void AddToImportoNettoSel(const Decimal& v) { Imposta(eNettoSel, m_valori[eNettoSel] + v); }
    void SubToImportoNettoSel(const Decimal& v) { Imposta(eNettoSel, m_valori[eNettoSel] - v); }
    void SetImportoIva(const Decimal& v) { Imposta(eIva, v); }
    void AddToImportoIva(const Decimal& v) { Imposta(eIva, m_valori[eIva] + v); }
    void SubToImportoIva(const Decimal& v) { Imposta(eIva, m_valori[eIva] - v); }
    void SetImportoIvaSel(const Decimal& v) { Imposta(eIvaSel, v); }
    void AddToImportoIvaSel(const Decimal& v) { Imposta(eIvaSel, m_valori[eIvaSel] + v); }
    void SubToImportoIvaSel(const Decimal& v) { Imposta(eIvaSel, m_valori[eIvaSel] - v); }
    void SetImportoTotale(const Decimal& v) { Imposta(eTotale, v); }
    void AddToImportoTotale(const Decimal& v) { Imposta(eTotale, m_valori[eTotale] + v); }
    void SubToImportoTotale(const Decimal& v) { Imposta(eTotale, m_valori[eTotale] - v); }
    void SetImportoTotaleSel(const Decimal& v) { Imposta(eTotaleSel, v); }
    void AddToImportoTotaleSel(const Decimal& v) { Imposta(eTotaleSel, m_valori[eTotaleSel] + v); }
    void SubToImportoTotaleSel(const Decimal& v) { Imposta(eTotaleSel, m_valori[eTotaleSel] - v); }
    void SetImportoResiduo(const Decimal& v) { Imposta(eResiduo, v); }
    void AddToImportoResiduo(const Decimal& v) { Imposta(eResiduo, m_valori[eResiduo] + v); }
    void SubToImportoResiduo(const Decimal& v) { Imposta(eResiduo, m_valori[eResiduo] - v); }
    void SetImportoResiduoSel(const Decimal& v) { Imposta(eResiduoSel, v); }
    void AddToImportoResiduoSel(const Decimal& v) { Imposta(eResiduoSel, m_valori[eResiduoSel] + v); }
    void SubToImportoResiduoSel(const Decimal& v) { Imposta(eResiduoSel, m_valori[eResiduoSel] - v); }
    void ResetAll();

    const Decimal& Valore(EImporto importo) const { return m_valori[importo]; }
    // The edit of the amount; null before the window exists.
    CDecimalCurrencyEdit* Edit(EImporto importo) const { return m_edit[importo]; }

private:
    void Imposta(EImporto importo, const Decimal& valore);

    std::array<Decimal, eImporti> m_valori;
    std::array<CDecimalCurrencyEdit*, eImporti> m_edit{};
    int m_nPrecisione = 2;
};
