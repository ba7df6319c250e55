#pragma once
// The document of the control panel: it holds nothing of its own.
#include "platform/widgets/CDocument.h"

class CControlPanelDoc : public CDocument {
    DECLARE_DYNCREATE(CControlPanelDoc)
public:
    CControlPanelDoc();
    ~CControlPanelDoc() override;
};
