/*
 * Views start in modify mode; at the initial update CFormView's own step runs first, so the parent
 * is fitted afterwards.
 */
#include "framework/mdi/CDorvoFormViewBase.h"

IMPLEMENT_DYNCREATE(CDorvoFormViewBase, CFormView)

CDorvoFormViewBase::CDorvoFormViewBase() : CDorvoFormViewBase(0) {}

CDorvoFormViewBase::CDorvoFormViewBase(UINT nIDTemplate)
    : CDorvoWindow<CFormView>(nIDTemplate, nullptr, nullptr) {
    m_nOperation = eOperationModify;
}

CDorvoFormViewBase::~CDorvoFormViewBase() = default;

void CDorvoFormViewBase::OnInitialUpdate() {
    CFormView::OnInitialUpdate();
    ResizeParentToFit(FALSE);
}
