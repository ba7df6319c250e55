/*
 * A view's destructor unregisters it from its document, if any; the virtual hooks default to doing
 * nothing.
 */
#include "platform/widgets/CView.h"

#include "platform/widgets/CDocument.h"

IMPLEMENT_DYNAMIC(CView, CObject)

CView::CView(QWidget* parent) : QWidget(parent) {}

CView::~CView() {
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

void CView::OnInitialUpdate() {}

bool CView::OnCmdMsg(UINT) {
    return false;
}
