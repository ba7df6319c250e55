#pragma once
// The collaborator list as a pane inside another window (dialog 5603: the list, its commands,
// the type and company filters, no OK and Cancel). The owner sets the company and locks it.
#include "partners/people/CDlgListaCollaboratori.h"

class CChildListaCollaboratori : public CDlgListaCollaboratori {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildListaCollaboratori)
public:
    static constexpr UINT IDD = 5603;

    explicit CChildListaCollaboratori(QWidget* parent = nullptr, CDatabase* database = nullptr);
};
