#pragma once
// The pane of the contact tree of the own companies: company ("TUTTE" or one), collaborator
// and working-days filters. The tree collection and the main program embed it.
#include "partners/people/CDlgTreeContattiBase.h"

class CContattiSocietaTreeCtrl;

class CDlgTreeContattiSocieta : public CDlgTreeContattiBase {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgTreeContattiSocieta)
public:
    CDlgTreeContattiSocieta(QWidget* parent, CDatabase* database);
    ~CDlgTreeContattiSocieta() override;

    // 0 (the default) opens a partner when it is selected, nonzero only on a double click.
    void SetSelectOnDblClick(int flag) { m_nSelectOnDblClick = flag; }
};
