/*
 * Makes the control panel's document class creatable at run time, nothing more.
 */
#include "framework/controlpanel/CControlPanelDoc.h"

IMPLEMENT_DYNCREATE(CControlPanelDoc, CDocument)

CControlPanelDoc::CControlPanelDoc() = default;

CControlPanelDoc::~CControlPanelDoc() = default;
