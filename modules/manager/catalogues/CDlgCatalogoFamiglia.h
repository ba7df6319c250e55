/*
 * Declares the family variant of the catalogue editor, which only overrides the hooks of
 * CDlgCatalogo for columns, queries, row cells and duplicates, and keeps no state of its own.
 */
#pragma once
// A catalogue of families (TIPO 3).
#include "manager/catalogues/CDlgCatalogo.h"

class CDlgCatalogoFamiglia : public CDlgCatalogo {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgCatalogoFamiglia)
public:
    static constexpr UINT IDD = 10184;
    explicit CDlgCatalogoFamiglia(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgCatalogoFamiglia() override;

protected:
    void InsertColumns() override;
    void CaricaDisponibili() override;
    QList<QStringList> LeggiVoci(long id) override;
    QStringList CelleDisponibile(int row) const override;
    bool AggiungiDuplicato(const QStringList& celle) override;
};
