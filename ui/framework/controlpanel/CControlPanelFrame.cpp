/*
 * Gives the control panel's frame its window icon on construction and otherwise leaves everything
 * to the base frame.
 */
#include "framework/controlpanel/CControlPanelFrame.h"

#include "framework/application/CIconTable.h"

IMPLEMENT_DYNCREATE(CControlPanelFrame, CDorvoChildFrame)

CControlPanelFrame::CControlPanelFrame(QWidget* parent) : CDorvoChildFrame(parent) {
    setWindowIcon(CIconTable::GetIcon(IDR_CONTROLPANEL));
}

CControlPanelFrame::~CControlPanelFrame() = default;
