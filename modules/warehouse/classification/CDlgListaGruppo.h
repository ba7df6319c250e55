/*
 * Declares the group variant of the shared list; SetFamiglia only stores a code in the base's
 * m_strPresetParent, without itself reloading rows.
 */
#pragma once
// The groups, filtered by family.
#include "warehouse/classification/CDlgListaClassificazione.h"

class CDlgListaGruppo : public CDlgListaClassificazione {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaGruppo)
public:
    enum { IDD = 8112 };
    explicit CDlgListaGruppo(QWidget* parent = nullptr, CDatabase* database = nullptr);
    void SetFamiglia(const QString& id) { m_strPresetParent = id; }

protected:
    std::unique_ptr<CDlgClassificazione> NewForm() override;
};
