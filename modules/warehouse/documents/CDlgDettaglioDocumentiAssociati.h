#pragma once
// How chosen documents are associated with the current one: whether their lines are copied
// (and grouped), whether references are written, whether their prices are recomputed and
// whether their extra discount is imported. The caller sets the documents' keys before
// DoModal and reads the options after OK.
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoDialog.h"
#include <QList>

class CDecimalPercentageEdit;
class CDorvoListCtrl;
class QCheckBox;
class QRadioButton;

class CDlgDettaglioDocumentiAssociati : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgDettaglioDocumentiAssociati)
public:
    enum { IDD = 8084 };

    CDlgDettaglioDocumentiAssociati(QWidget* parent, CDatabase* database);
    ~CDlgDettaglioDocumentiAssociati() override;

    void SetIdDocumenti(const QList<long>& ids) { m_arrIdDocumenti = ids; }
    // 0: references only; 1: the lines copied.
    int GetDettaglio() const { return m_nDettaglio; }
    bool GetRiferimenti() const { return m_bRiferimenti; }
    bool GetRaggruppa() const { return m_bRaggruppa; }
    bool GetImportaScontoExtra() const { return m_bImportaScontoExtra; }
    const Decimal& GetScontoExtra() const { return m_ScontoExtra; }
    bool GetRicalcolaPrezzi() const { return m_bRicalcolaPrezzi; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventOK() override { return true; }
    void OnNonInserireDettaglio();
    void OnInserisciDettaglio();
    void OnImportaScontoExtra();

    CDorvoListCtrl* m_List;                    // 8794
    QRadioButton* m_radioNonInserire;          // 8927
    QRadioButton* m_radioInserisci;            // 8928
    QCheckBox* m_checkRiferimenti;             // 8930
    QCheckBox* m_checkRaggruppa;               // 8929
    QCheckBox* m_checkImportaScontoExtra;      // 9823
    CDecimalPercentageEdit* m_editScontoExtra; // 9081
    QCheckBox* m_checkRicalcolaPrezzi;         // 9458

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    QList<long> m_arrIdDocumenti;
    QList<Decimal> m_arrSconti; // the rows' extra discounts
    int m_nDettaglio = 1;
    bool m_bRiferimenti = true;
    bool m_bRaggruppa = false;
    bool m_bImportaScontoExtra = false;
    Decimal m_ScontoExtra;
    bool m_bRicalcolaPrezzi = false;
    int m_nModificaSconti = 0;
    int m_nRicalcoloObbligatorio = 0;
    int m_nPrecisioneSconti = 0;
    int m_nPrecisioneTotali = 0;
};
