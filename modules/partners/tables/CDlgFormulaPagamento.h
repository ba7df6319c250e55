#pragma once
// The record form of a payment formula: its header and its instalments, kept in an editable
// list until the form is stored; rows marked deleted stay struck out until then. The
// percentages of the rows kept must add up to exactly 100; the days of the rows are unique.
// Insert and update write the header and rewrite every instalment in one transaction.
#include "controls/CDorvoListOwner.h"
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoFormDialog.h"

class CDecimalCurrencyEdit;
class CDorvoListEditableCtrl;
class CExtComboBox;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CDlgFormulaPagamento : public CDorvoFormDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgFormulaPagamento)
public:
    enum { IDD = 5441 };
    enum EColonna { eColRata = 0, eColGiorni = 1, eColPercentuale = 2, eColFineMese = 3, eColTipo = 4 };
    // The most instalments one generation makes.
    static constexpr long MAX_RATE = 360;

    CDlgFormulaPagamento(QWidget* parent, CDatabase* database);
    ~CDlgFormulaPagamento() override;

    void SetId(long id) { m_lId = id; }
    long GetId() const { return m_lId; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    // The sum of the percentages of the rows that are not struck out.
    Decimal SommaPercentuali() const;
    // "Genera rate" and "Elimina tutte le rate".
    void OnGeneraRate();
    void OnEliminaRate();

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    QLineEdit* m_editDescrizione;
    CDecimalCurrencyEdit* m_editSpese;
    QCheckBox* m_checkSpeseTotale;
    QLineEdit* m_editCodEst;
    QPlainTextEdit* m_editNote;
    QCheckBox* m_checkRiportaNote;
    QLineEdit* m_editNumeroRate;
    CExtComboBox* m_comboOgni;
    CExtComboBox* m_comboPrima;
    QCheckBox* m_checkFineMese;
    CExtComboBox* m_comboTipoPagamento;
    QPushButton* m_btnGenera;
    QPushButton* m_btnElimina;
    CDorvoListEditableCtrl* m_List;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // The sum is exactly 100, else the warning: true when it is.
    bool ControllaSomma();
    // Header and rows in one transaction; false (rolled back, reported) after an error.
    bool Memorizza(bool insert);
    // False when the formula is not stored.
    bool CaricaFormula();
    void CaricaTipiPagamento();
    // The days of the item chosen in a day combo.
    static long GiorniScelti(const CExtComboBox* combo);
    // Whether the days appear in column 1 of a row other than `row`.
    bool GiorniDuplicati(int row, const QString& giorni) const;

    long m_lId = 0;
    QString m_strDescrizione;
    Decimal m_decSpese;
    bool m_bSpeseTotale = false;
    QString m_strNote;
    QString m_strCodEst;
    bool m_bRiportaNote = false;
    long m_lNumeroRate = 1;
    bool m_bFineMese = false;
    int m_nPrecisione = 2;
};
