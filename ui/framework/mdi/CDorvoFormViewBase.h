#pragma once
// The framework window over the form view: the base of the framework's MDI views. It opens
// in operation 2 (modify); its initial update moves the members to the controls and fits the
// frame to the view.
#include "framework/dialogs/CDorvoWindow.h"
#include "platform/widgets/CFormView.h"

class CDorvoFormViewBase : public CDorvoWindow<CFormView> {
    Q_OBJECT
    DECLARE_DYNCREATE(CDorvoFormViewBase)
public:
    ~CDorvoFormViewBase() override;

    void OnInitialUpdate() override;

protected:
    CDorvoFormViewBase();
    explicit CDorvoFormViewBase(UINT nIDTemplate);
};
