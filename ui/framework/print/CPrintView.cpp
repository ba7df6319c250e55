/*
 * Opens the preview during the initial update and only then maximises the MDI child, so the
 * preview takes part in that resize.
 */
#include "framework/print/CPrintView.h"

#include <QMdiSubWindow>

IMPLEMENT_DYNCREATE(CPrintView, CPrintViewBase)

CPrintView::CPrintView() = default;

CPrintView::~CPrintView() = default;

void CPrintView::OnInitialUpdate() {
    CPrintViewBase::OnInitialUpdate();
    _OnFilePrintPreview();
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->showMaximized();
}
