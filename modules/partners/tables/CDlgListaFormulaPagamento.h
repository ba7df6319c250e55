/*
 * Declares a dialog that fills in the hooks of CGeographyListDialog for the form, the delete and
 * the row refresh, and keeps the chosen row's id and description for the caller.
 */
#pragma once
// The list of the payment formulas, to manage them or to choose one (operation 6 unless set).
#include "partners/tables/CGeographyListDialog.h"

class CFormulaPagamentoSet;

class CDlgListaFormulaPagamento : public CGeographyListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaFormulaPagamento)
public:
    CDlgListaFormulaPagamento();
    CDlgListaFormulaPagamento(QWidget* parent, CDatabase* database);

    // Sets what GetId returns until OnEventSelect finds a selected row and takes its ID instead.
    void SetId(long id) { m_lId = id; }
    long GetId() const { return m_lId; }
    const QString& GetDescrizione() const { return m_strDescrizione; }

    void OnEventInsertColumns() override;
    void OnEventLoad() override;
    void OnEventDelete() override;
    void OnEventSelect() override;

    void GestisciElementoLista(int row, long id, bool insert) override;

protected:
    long RunForm(EDorvoWindowOperation operation, long id) override;
    bool DeleteRecord(long id) override;

private:
    void Build();
    void Scrivi(int row, CFormulaPagamentoSet& rs, bool insert);

    long m_lId = -1;
    QString m_strDescrizione;
};
