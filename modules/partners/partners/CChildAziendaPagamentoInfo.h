#pragma once
// The partner card's pane of payment terms and bank coordinates: the payment formula, the bank
// and branch the partner uses, CIN, account number and IBAN. It keeps the coordinates
// consistent while the user picks a bank, a branch or one of the own company's accounts,
// computes the IBAN on request and checks CIN and IBAN before saving. Hosts that do not link
// this library reach it through the card panes' virtual properties and its OnEventCheckFields.
#include "dblib/CCoordinateBancarie.h"
#include "framework/autowindows/CDorvoSelectionChangedListener.h"
#include "partners/partners/CChildAziendaCardPane.h"
#include <QPointer>
#include <memory>

class CBeanComboFormulaPagamento;
class CChildComboSelectBanca;
class CChildComboSelectBancaAgenzia;
class CExtComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CChildAziendaPagamentoInfo : public CChildAziendaCardPane {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildAziendaPagamentoInfo)
public:
    enum { IDD = 5541 };

    class CBancaListener : public CDorvoSelectionChangedListener {
    public:
        explicit CBancaListener(CChildAziendaPagamentoInfo* owner) : m_pOwner(owner) {}
        void OnSelectionChanged(long id) override { m_pOwner->OnBancaSelectionChanged(id); }

    private:
        CChildAziendaPagamentoInfo* m_pOwner;
    };
    class CBancaAgenziaListener : public CDorvoSelectionChangedListener {
    public:
        explicit CBancaAgenziaListener(CChildAziendaPagamentoInfo* owner) : m_pOwner(owner) {}
        void OnSelectionChanged(long id) override { m_pOwner->OnBancaAgenziaSelectionChanged(id); }

    private:
        CChildAziendaPagamentoInfo* m_pOwner;
    };

    explicit CChildAziendaPagamentoInfo(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CChildAziendaPagamentoInfo() override;

    void SetIdAzienda(long id) override { m_lIdAzienda = id; }
    long GetIdAzienda() const { return m_lIdAzienda; }
    void SetFormulaPagamentoID(long id);
    long GetFormulaPagamentoID() const;
    long GetBancaAgenziaID() const;
    // Selects the branch and its bank (none: both -1).
    void SetBancaAgenziaID(long id);
    // Reloads the formula combo's items and both selectors' lists.
    Q_INVOKABLE void ReloadCombo();
    // The terms before saving: formula when the configuration asks for it, coordinates empty
    // or complete, CIN and IBAN right or confirmed.
    bool CheckFields() override;
    bool OnEventCheckFields() override { return CheckFields(); }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventNew() override { return OnEventUpdate(); }
    bool OnEventUpdate() override;

    void* GetVirtualProperty(const QString& name) override;

    void OnBancaSelectionChanged(long id);
    void OnBancaAgenziaSelectionChanged(long id);
    void OnSelchangeAzpagamentoinfoFormpagamento();
    void OnAzpagamentoinfoSelforpaga();
    void OnBnClickedAzpagamentoinfoAltreBanche();
    void OnBnClickedAzpagamentoinfoCalcolaIban();

    const CCoordinateBancarie& GetCoordinate() const { return m_coordinate; }

    CExtComboBox* m_comboFormula;
    QPushButton* m_btnFormula;
    QLabel* m_placeholderBanca;
    QLabel* m_placeholderAgenzia;
    QPushButton* m_btnAltreBanche;
    QLineEdit* m_editCIN;
    QLineEdit* m_editContoCorrente;
    QPushButton* m_btnCalcolaIBAN;
    QLineEdit* m_editIBAN;
    // Owned by the pane from construction to destruction.
    QPointer<CChildComboSelectBanca> m_pSelBanca;
    QPointer<CChildComboSelectBancaAgenzia> m_pSelBancaAgenzia;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The selectors follow the pane: writable only while editing.
    void OnEditingChanged(bool editing) override;
    // Formula, bank, branch and coordinates as stored.
    void OnAnnulla() override;

private:
    // Formula, bank, branch and coordinates back to none, then read from the partner's row.
    void LeggiCondizioni();
    // The bank and its branch list restricted to it, the branch chosen.
    void ImpostaBanca(long idBanca, long idAgenzia);
    void PaintFields();
    bool Conferma(const QString& text, QWidget* field);
    // The configuration's "default/scadenzario/formulapagamentosoggetto" (0 when unreadable).
    int FormulaObbligatoria() const;

    std::unique_ptr<CBeanComboFormulaPagamento> m_beanFormula;
    CCoordinateBancarie m_coordinate;
    CBancaListener m_listenerBanca;
    CBancaAgenziaListener m_listenerAgenzia;
    long m_lIdAzienda = -1;
    bool m_bSelettoriCreati = false;
};
