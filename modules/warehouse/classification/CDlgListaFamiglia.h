/*
 * Declares the family variant of the shared list; SetCategoriaID only stores a code in the base's
 * m_strPresetParent, and does not itself reload rows.
 */
#pragma once
// The families, filtered by category.
#include "warehouse/classification/CDlgListaClassificazione.h"

class CDlgListaFamiglia : public CDlgListaClassificazione {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaFamiglia)
public:
    enum { IDD = 8111 };
    explicit CDlgListaFamiglia(QWidget* parent = nullptr, CDatabase* database = nullptr);
    void SetCategoriaID(const QString& id) { m_strPresetParent = id; }

protected:
    std::unique_ptr<CDlgClassificazione> NewForm() override;
};
