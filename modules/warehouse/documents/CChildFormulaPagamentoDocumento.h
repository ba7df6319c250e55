#pragma once
// The payment terms of a document: payment formula, bank and branch, CIN, account number and
// IBAN, and the second note. The pane writes into the document it is given, proposes the terms
// of the chosen partner (or the company account the settings name), offers the partner's or a
// company account's bank data ("Altre Banche") and tells its listeners whenever the payment
// formula changes.
#include "framework/autowindows/CDorvoSelectionChangedListener.h"
#include "framework/dialogs/CDorvoChildDialog.h"
#include <QList>
#include <QString>
#include <memory>

class CChildComboSelectBanca;
class CChildComboSelectBancaAgenzia;
class CChildComboSelectFormulaPagamento;
class CDomainAzienda;
class CDomainDocumento;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

class CChildFormulaPagamentoDocumento : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildFormulaPagamentoDocumento)
public:
    enum { IDD = 8068 };
    // The commands of the "Altre Banche" menu.
    enum { eBancaSoggetto = 1, eBancaSocieta = 2, eChiudiMenu = 3 };

    explicit CChildFormulaPagamentoDocumento(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CChildFormulaPagamentoDocumento() override;

    void SetDocumento(CDomainDocumento* documento) { m_pDocumento = documento; }
    CDomainDocumento* GetDocumento() const { return m_pDocumento; }

    // The terms of the partner (or the defaults when it has none) into the document and the pane.
    void OnChangeSoggetto(const CDomainAzienda* soggetto);
    void SetReadOnly(bool readOnly) override;
    void FireSelectionChanged(long id);

    void OnBancaSelectionChanged(long id);
    void OnBancaAgenziaSelectionChanged(long id);
    void OnFormulaPagamentoSelectionChanged(long id);
    void OnBnClickedDocPagamentoAltreBanche();

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;

    CDorvoSelectionChangedListenerArray m_arrListener;

    std::unique_ptr<CChildComboSelectFormulaPagamento> m_pFormulaPagamento;
    std::unique_ptr<CChildComboSelectBanca> m_pBanca;
    std::unique_ptr<CChildComboSelectBancaAgenzia> m_pBancaAgenzia;
    QPushButton* m_btnAltreBanche; // 9356
    QLineEdit* m_editCin;          // 9349
    QLineEdit* m_editConto;        // 9350
    QLineEdit* m_editIban;         // 9351
    QLabel* m_labelNota2;          // 8386
    QPlainTextEdit* m_editNota2;   // 9430
    // The menu of "Altre Banche" while it is open (tests choose in it).
    QMenu* m_pMenuAperto = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    template <class Owner> class CListener : public CDorvoSelectionChangedListener {
    public:
        CListener(Owner* owner, void (Owner::*handler)(long)) : m_pOwner(owner), m_handler(handler) {}
        void OnSelectionChanged(long id) override { (m_pOwner->*m_handler)(id); }

    private:
        Owner* m_pOwner;
        void (Owner::*m_handler)(long);
    };
    using Listener = CListener<CChildFormulaPagamentoDocumento>;
    // The bank and its branches, the branch selected.
    void MostraBanca(long idBanca, long idAgenzia);
    // CIN, account and IBAN of the document shown.
    void MostraCoordinate();

    Listener m_listenerFormula;
    Listener m_listenerBanca;
    Listener m_listenerAgenzia;
    QFrame* m_placeBanca;
    QFrame* m_placeAgenzia;
    QFrame* m_placeFormula;
    CDomainDocumento* m_pDocumento = nullptr;
    QString m_strNota2Label;
};
