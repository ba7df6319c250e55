/*
 * Declares the dialog that fills its list from payment type records and keeps the ID of the row
 * chosen, which the caller reads through GetId.
 */
#pragma once
// The list of the payment types, to manage them or to choose one (operation 6 unless set).
#include "partners/tables/CGeographyListDialog.h"

class CTipoPagamentoSet;

class CDlgListaTipoPagamento : public CGeographyListDialog {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaTipoPagamento)
public:
    // DECLARE_DYNCREATE needs a constructor without arguments; this one sets neither parent nor
    // database.
    CDlgListaTipoPagamento();
    CDlgListaTipoPagamento(QWidget* parent, CDatabase* database);

    long GetId() const { return m_lId; }

    void OnEventPreLoad() override;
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
    void Scrivi(int row, CTipoPagamentoSet& rs, bool insert);

    // Stays -1 until OnEventSelect finds a selected row.
    long m_lId = -1;
};
