#pragma once
// The MDI child frame of the control panel, with the panel's icon (6629).
#include "framework/mdi/CDorvoChildFrame.h"
#include "platform/WinTypes.h"

class CControlPanelFrame : public CDorvoChildFrame {
    Q_OBJECT
    DECLARE_DYNCREATE(CControlPanelFrame)
public:
    static constexpr UINT IDR_CONTROLPANEL = 6629;

    explicit CControlPanelFrame(QWidget* parent = nullptr);
    ~CControlPanelFrame() override;
};
