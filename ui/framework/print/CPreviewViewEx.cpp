/*
 * Both overrides work through the print view from GetOrigView: closing hides its MDI window around
 * the base class's close, while printing only forwards ID_FILE_PRINT.
 */
#include "framework/print/CPreviewViewEx.h"

#include "framework/print/CPrintViewBase.h"
#include <QMdiSubWindow>
#include <QPointer>

IMPLEMENT_DYNCREATE(CPreviewViewEx, CPreviewViewExBase)

CPreviewViewEx::CPreviewViewEx() = default;

CPreviewViewEx::~CPreviewViewEx() = default;

void CPreviewViewEx::OnPreviewClose() {
    CPrintViewBase* view = GetOrigView();
    QPointer<QMdiSubWindow> frame = view ? qobject_cast<QMdiSubWindow*>(view->parentWidget()) : nullptr;
    // Hidden first, so the bare print view does not show while the preview goes.
    if (frame)
        frame->hide();
    CPreviewViewExBase::OnPreviewClose();
    if (frame)
        frame->close();
}

void CPreviewViewEx::OnPreviewPrint() {
    if (CPrintViewBase* view = GetOrigView())
        view->OnCmdMsg(ID_FILE_PRINT);
}
