#pragma once
// The form of a price list: code, description, how its article prices are obtained (by hand,
// a mark-up or a margin on the net costs, up to four discounts on the official prices) and
// the bill-of-materials level. Storing writes the row and regenerates the list's prices in
// one transaction.
#include "data/core/CDomainListino.h"
#include "framework/dialogs/CDorvoFormDialog.h"

class CDecimalPercentageEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

class CDlgListino : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgListino)
public:
    CDlgListino(QWidget* parent, CDatabase* database);
    ~CDlgListino() override;

    const QString& GetDescrizione() const { return m_Listino.Get_DESCRIZIONE(); }
    CDomainListino& GetListino() { return m_Listino; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventCheckFields() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    // Checks the fields in their order; false, with the message shown and the focus moved,
    // at the first that fails.
    bool CheckFields();
    // Makes `tipo` the list's kind and enables its percentages.
    void SetTipoListino(long tipo);

    QLineEdit* m_editCodice;
    QLineEdit* m_editDescrizione;
    QRadioButton* m_radioManuale;
    QRadioButton* m_radioRicarico;
    QRadioButton* m_radioSconti;
    QRadioButton* m_radioMargine;
    CDecimalPercentageEdit* m_editRicarico;
    CDecimalPercentageEdit* m_editSconto[4];
    CDecimalPercentageEdit* m_editMargine;
    QLabel* m_labelLivello;
    QSpinBox* m_editLivello;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // The discounts the settings use: 1 to 4, any other value none.
    int NumeroSconti() const;
    void ApplicaAbilitazione();
    bool Store(bool insert);

    CDomainListino m_Listino;
    Decimal m_Sconto[4];
    Decimal m_Ricarico;
    Decimal m_Margine;
    long m_nLivello = 1;
};
