#pragma once
// A catalogue of categories (TIPO 1): the categories, or only the published ones (the
// per-user choice "CategorieComplete", kept after a successful OK).
#include "manager/catalogues/CDlgCatalogo.h"

class QCheckBox;

class CDlgCatalogoCategoria : public CDlgCatalogo {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgCatalogoCategoria)
public:
    static constexpr UINT IDD = 10180;
    explicit CDlgCatalogoCategoria(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgCatalogoCategoria() override;

    QCheckBox* m_checkPubblicate;

protected:
    void InsertColumns() override;
    void CaricaDisponibili() override;
    QList<QStringList> LeggiVoci(long id) override;
    QStringList CelleDisponibile(int row) const override;
    bool AggiungiDuplicato(const QStringList& celle) override;
    void DopoSalvataggio() override;

private:
    int m_nSoloPubblicate = 0;
};
