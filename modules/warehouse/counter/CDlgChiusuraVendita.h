#pragma once
// The closing of a counter sale: the total, an extra discount when allowed, the amounts paid
// per counter payment type (the checked rows), the change and how the sale is printed. On OK
// it hands back the amounts, the print type and the payments; it writes nothing itself.
#include "controls/CDorvoListOwner.h"
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoDialog.h"
#include "data/warehouse/CDomainPagamentoBanco.h"

class CDecimalCurrencyEdit;
class CDecimalPercentageEdit;
class CDorvoListEditableCtrl;
class QPushButton;

class CDlgChiusuraVendita : public CDorvoDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgChiusuraVendita)
public:
    enum { IDD = 8082 };
    static constexpr int IDC_TOTALE = 8657;
    static constexpr int IDC_SCONTO = 8656;
    static constexpr int IDC_TOTALE_PAGARE = 8658;
    static constexpr int IDC_PAGATO = 8653;
    static constexpr int IDC_RESTO = 8655;
    static constexpr int IDC_LISTA_PAGAMENTO = 8851;
    static constexpr int IDC_NON_STAMPARE = 8813;
    static constexpr int IDC_SCONTRINO = 8812;
    static constexpr int IDC_RICEVUTA = 8814;
    static constexpr int IDC_STAMPA = 8815;
    enum EColonna { eColPagamento = 0, eColValore = 1 };

    CDlgChiusuraVendita(QWidget* parent, CDatabase* database);
    ~CDlgChiusuraVendita() override;

    void SetIdTipoPagamento(long id) { m_lIdTipoPagamento = id; }
    void SetTipoStampaDocumento(int tipo) { m_nTipoStampa = tipo; }
    int GetTipoStampaDocumento() const { return m_nTipoStampa; }
    void EnableEmettiScontrino(bool enable) { m_bEmettiScontrino = enable; }
    void EnableStampaRicevuta(bool enable) { m_bStampaRicevuta = enable; }
    void SetTotale(const Decimal& totale);

    const Decimal& GetSconto() const { return m_decSconto; }
    const Decimal& GetResto() const { return m_decResto; }
    const Decimal& GetPagato() const { return m_decPagato; }
    const Decimal& GetTotale() const { return m_decTotale; }
    const Decimal& GetTotalePagare() const { return m_decTotalePagare; }
    CDomainPagamentoBancoDocumento& GetPagamento() { return m_pagamento; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventOK() override;

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    void OnListCheckChanged(CDorvoListCtrl* list, int row, int check) override;

    void OnChangeChiuvendSconto();
    void OnChangeChiuvendTotalePagare();
    void OnChangeChiuvendPagato();
    void OnNMClickChiuvendListaPagamento();
    void OnBnClickedChiuvendNonStampare() { ScegliStampa(0); }
    void OnBnClickedChiuvendScontrino() { ScegliStampa(1); }
    void OnBnClickedChiuvendRicevuta() { ScegliStampa(2); }
    void OnBnClickedChiuvendStampa() { ScegliStampa(3); }

    CDecimalPercentageEdit* m_editSconto;
    CDecimalCurrencyEdit* m_editResto;
    CDecimalCurrencyEdit* m_editPagato;
    CDecimalCurrencyEdit* m_editTotalePagare;
    CDecimalCurrencyEdit* m_editTotale;
    QPushButton* m_btnNonStampare;
    QPushButton* m_btnScontrino;
    QPushButton* m_btnRicevuta;
    QPushButton* m_btnStampa;
    CDorvoListEditableCtrl* m_List;

protected:
    static Decimal CalcolaSconto(const Decimal& totalePagare, const Decimal& totale);
    static Decimal CalcolaTotalePagare(const Decimal& totale, const Decimal& sconto);
    void CalcolaResto();
    // Paid is the sum of the checked rows' values.
    void AggiornaTotalePagamenti();

private:
    void ScegliStampa(int tipo);
    QPushButton* BottoneStampa(int tipo) const;
    // A "Valore" cell as a number (invariant text; 0 when it is none).
    Decimal ValoreRiga(int row) const;
    // Values set by the program do not run the edits' handlers.
    template <class F> void Imposta(F&& set);

    CDomainPagamentoBancoDocumento m_pagamento;
    int m_nTipoStampa = 0;
    Decimal m_decSconto{0};
    Decimal m_decResto{0};
    Decimal m_decPagato{0};
    Decimal m_decTotale{0};
    Decimal m_decTotalePagare{0};
    int m_nScontoExtra = 0;
    bool m_bEmettiScontrino = false;
    bool m_bStampaRicevuta = true;
    long m_lIdTipoPagamento = -1;
    bool m_bCalcolaResto = true;
    int m_nPagatoMinoreDovuto = 0;
    int m_nPrecisioneTotali = 2;
    int m_nPrecisioneSconti = 2;
    bool m_bImpostazione = false;
};
