/*
 * Hands its own dialog number to the base class, which does the rest.
 */
#include "partners/people/CChildListaCollaboratori.h"

IMPLEMENT_DYNCREATE(CChildListaCollaboratori, CDlgListaCollaboratori)

CChildListaCollaboratori::CChildListaCollaboratori(QWidget* parent, CDatabase* database)
    : CDlgListaCollaboratori(IDD, parent, database) {}
