#pragma once
// The partners with a next contact due for the own companies: a level per company, under it
// its "Scaduti" and the due dates, then the collaborators and the partners. A company set
// (SetSocieta above 0) limits the tree to that company; 0 shows them all.
#include "partners/people/CContattiTreeBase.h"

class CContattiSocietaTreeCtrl : public CContattiTreeBase {
    Q_OBJECT
    DECLARE_DYNAMIC(CContattiSocietaTreeCtrl)
public:
    explicit CContattiSocietaTreeCtrl(QWidget* parent = nullptr);
    ~CContattiSocietaTreeCtrl() override;

protected:
    void LeggiRighe(const QString& filter, const QVariantList& params, std::vector<CRiga>& rows) override;
    bool FiltraSocieta() const override { return GetSocieta() > 0; }
};
