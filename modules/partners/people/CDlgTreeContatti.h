#pragma once
// The pane of the contact tree of one own company (the logged-in user's, unless
// SetIdSocieta gives another): collaborator ("Persona TP") and working-days filters.
#include "partners/people/CDlgTreeContattiBase.h"

class CContattiTreeCtrl;

class CDlgTreeContatti : public CDlgTreeContattiBase {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgTreeContatti)
public:
    CDlgTreeContatti(QWidget* parent, CDatabase* database);
    ~CDlgTreeContatti() override;

    // The tree's company; a nonzero `reload` reads the tree again.
    void SetIdSocieta(unsigned id, int reload);

    bool OnEventLoad() override;
};
