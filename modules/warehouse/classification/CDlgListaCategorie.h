#pragma once
// The categories, filtered by department; a category is also copied into a new one.
#include "warehouse/classification/CDlgListaClassificazione.h"

class CDlgListaCategorie : public CDlgListaClassificazione {
    Q_OBJECT
    DECLARE_DYNCREATE(CDlgListaCategorie)
public:
    enum { IDD = 8101 };
    explicit CDlgListaCategorie(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CDlgListaCategorie() override;
    void OnEventCopy() override;

protected:
    std::unique_ptr<CDlgClassificazione> NewForm() override;
    void CaricaParent() override;
    QString ParentCode() const override;

private:
    std::unique_ptr<class CBeanComboReparto> m_beanReparto;
};
