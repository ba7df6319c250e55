#pragma once
// A view that exists only to show the preview of its pages: opened in an MDI child, it
// maximises the child and goes straight into the preview; closing the preview closes the
// child.
#include "framework/print/CPrintViewBase.h"

class CPrintView : public CPrintViewBase {
    Q_OBJECT
    DECLARE_DYNCREATE(CPrintView)
public:
    CPrintView();
    ~CPrintView() override;

    // Opens the preview and maximises the window.
    void OnInitialUpdate() override;
};
