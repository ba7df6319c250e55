/*
 * Makes a child frame that can be created by its runtime class and carries the control panel icon.
 */
#include "framework/CControlPanelFrame.h"

#include "framework/CIconTable.h"

IMPLEMENT_DYNCREATE(CControlPanelFrame, CDorvoChildFrame)

CControlPanelFrame::CControlPanelFrame(QWidget* parent) : CDorvoChildFrame(parent) {
    setWindowIcon(CIconTable::GetIcon(IDR_CONTROLPANEL));
}

CControlPanelFrame::~CControlPanelFrame() = default;
