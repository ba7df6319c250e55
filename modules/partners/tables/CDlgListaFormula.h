#pragma once
// The list of the price formulas of one type, to manage them or to choose one (operation 6
// unless set). The "Tipo" list above chooses the type; a refresh shows its formulas.
#include "framework/lists/CDorvoListDialog.h"

class QComboBox;

class CDlgListaFormula : public CDorvoListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaFormula)
public:
    CDlgListaFormula();
    CDlgListaFormula(QWidget* parent, CDatabase* database);
    ~CDlgListaFormula() override;

    void SetTipoFormula(long tipo) { m_lTipoFormula = tipo; }
    void LockTipoFormula(bool lock) { m_bLockTipoFormula = lock; }
    long GetId() const { return m_lId; }
    const QString& GetDescrizione() const { return m_strDescrizione; }
    const QString& GetFormula() const { return m_strFormula; }

    void OnEventInsertColumns() override;
    void OnEventPreLoad() override;
    void OnEventPostLoad() override;
    void OnEventLoad() override;
    void OnEventNew() override;
    void OnEventUpdate() override;
    void OnEventCopy() override;
    void OnEventView() override;
    void OnEventDelete() override;
    void OnEventSelect() override;

    // Reads the formula into the row (inserted there first when asked); false when it is gone.
    bool GestisciElementoLista(int row, long id, bool insert);

    QComboBox* m_comboTipo;

private:
    void Build();
    long TipoCorrente() const;
    // Runs the form; the formula's id after OK, -1 otherwise.
    long RunForm(EDorvoWindowOperation operation, long id, long tipo);

    long m_lId = -1;
    QString m_strDescrizione;
    QString m_strFormula;
    long m_lTipoFormula = -1;
    bool m_bLockTipoFormula = true;
};
