#pragma once
// The form of a price formula: its type, description and expression (typed in capitals).
// Operation 4 stores the formula loaded as a new one.
#include "framework/dialogs/CDorvoFormDialog.h"

class QComboBox;
class QLineEdit;

class CDlgFormula : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgFormula)
public:
    CDlgFormula(QWidget* parent, CDatabase* database);
    ~CDlgFormula() override;

    void SetId(long id) { m_lId = id; }
    long GetId() const { return m_lId; }
    void SetTipoFormula(long tipo) { m_lTipoFormula = tipo; }
    long GetTipoFormula() const { return m_lTipoFormula; }
    void LockTipoFormula(bool lock) { m_bLockTipoFormula = lock; }
    void SetFormula(const QString& formula) { m_strFormula = formula; }
    const QString& GetFormula() const { return m_strFormula; }
    const QString& GetDescrizione() const { return m_strDescrizione; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventPostLoad() override;
    bool OnEventCheckFields() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;

    // Fills a type list: "* Selezionare un tipo di formula *" (data 0), then every type by name.
    static void FillTipiFormula(QComboBox* combo, CDatabase* database);
    // Selects the item whose data is the type, the first item when none is.
    static void SelectTipoFormula(QComboBox* combo, long tipo);

    QComboBox* m_comboTipo;
    QLineEdit* m_editDescrizione;
    QLineEdit* m_editFormula;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    long m_lId = -1;
    long m_lTipoFormula = -1;
    bool m_bLockTipoFormula = true;
    QString m_strDescrizione;
    QString m_strFormula;
};
