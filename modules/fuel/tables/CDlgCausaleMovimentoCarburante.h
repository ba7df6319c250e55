#pragma once
// The form of a fuel-movement causal (CAUSALE_MOVIMENTO_CARBURANTE): description, kind of
// movement, print model, the quantity it moves (load, unload or none), the four accesses to
// its movements and whether it is an inventory. Its key comes from the identity column.
#include "framework/reftables/CDlgTabella.h"

class QAbstractButton;
class QCheckBox;
class QRadioButton;

class CDlgCausaleMovimentoCarburante : public CDlgTabella {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgCausaleMovimentoCarburante)
public:
    enum {
        IDC_CMC_CARICO = 4854,
        IDC_CMC_SCARICO = 4855,
        IDC_CMC_NESSUN_MOVIMENTO = 4856,
        IDC_CMC_INVENTARIO = 4862,
        IDC_CMC_NUOVO = 4879,
        IDC_CMC_MODIFICA = 4880,
        IDC_CMC_VISUALIZZA = 4881,
        IDC_CMC_ELIMINA = 4882,
    };

    explicit CDlgCausaleMovimentoCarburante(QWidget* parent = nullptr, CDatabase* database = nullptr);

    // 1 load, -1 unload, 0 no quantity movement.
    long GetFQuantita() const { return m_lFQuantita; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void ReadRecord(CRecordset& rs) override;
    void WriteRecord(CRecordset& rs) override;
    void IdentityValues(QStringList& columns, QVariantList& values) override;

private:
    QList<QAbstractButton*> m_radioQuantita; // load, unload, none
    QCheckBox* m_checkAccesso[4];            // new, modify, view, delete
    QCheckBox* m_checkInventario;
    // The radio chosen: 0 load, 1 unload, 2 none.
    int m_nQuantita = 2;
    long m_lFQuantita = 0;
    long m_lAccesso[4] = {1, 1, 1, 1};
    long m_lInventario = 0;
};
