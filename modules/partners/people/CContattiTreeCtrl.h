#pragma once
// The partners with a next contact due for one own company (SetSocieta): "Scaduti" and the
// due dates under the root, the collaborators below them, the partners at the bottom with
// the state image of their probability.
#include "partners/people/CContattiTreeBase.h"

class CContattiTreeCtrl : public CContattiTreeBase {
    Q_OBJECT
    DECLARE_DYNAMIC(CContattiTreeCtrl)
public:
    explicit CContattiTreeCtrl(QWidget* parent = nullptr);
    ~CContattiTreeCtrl() override;

protected:
    void LeggiRighe(const QString& filter, const QVariantList& params, std::vector<CRiga>& rows) override;
    bool FiltraSocieta() const override { return true; }
};
