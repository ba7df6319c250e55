#pragma once
// The preview the print views open: closing it closes the print view's window with it, and
// printing from it leaves it open.
#include "framework/print/CPreviewViewExBase.h"

class CPreviewViewEx : public CPreviewViewExBase {
    Q_OBJECT
    DECLARE_DYNCREATE(CPreviewViewEx)
public:
    CPreviewViewEx();
    ~CPreviewViewEx() override;

protected:
    void OnPreviewClose() override;
    void OnPreviewPrint() override;
};
