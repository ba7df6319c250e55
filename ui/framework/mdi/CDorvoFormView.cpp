/*
 * Gives form views a fixed start-up: construction prepares tooltips and the title font, the
 * initial update runs the overridable steps.
 */
#include "framework/mdi/CDorvoFormView.h"

#include "framework/mdi/CDorvoDocument.h"

IMPLEMENT_DYNCREATE(CDorvoFormView, CDorvoFormViewBase)

CDorvoFormView::CDorvoFormView() : CDorvoFormView(0) {}

CDorvoFormView::CDorvoFormView(UINT nIDTemplate) : CDorvoFormViewBase(nIDTemplate), m_bLoad(true) {
    m_hAccel = nullptr;
    ActivateTooltip();
    CreateBigFont();
}

CDorvoFormView::~CDorvoFormView() = default;

void CDorvoFormView::Init() {
    DestroyAcceleratorTable();
    m_bLoad = true;
}

void CDorvoFormView::CreateBigFont() {
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(18);
    font.setWeight(QFont::Black);
    m_fontBig = font;
}

void CDorvoFormView::ActivateTooltip() {
    m_ToolTip.Create(this);
    m_ToolTip.Activate(TRUE);
}

CDorvoDocument* CDorvoFormView::GetDocument() const {
    // The qualified call reaches the base version this method hides; unqualified, it would call
    // itself.
    return dynamic_cast<CDorvoDocument*>(CView::GetDocument());
}

void CDorvoFormView::OnInitialUpdate() {
    CDorvoFormViewBase::OnInitialUpdate();
    OnEventPreInitForm();
    OnEventInitForm();
    // Read only after both initialisation steps, so an override of either can still switch loading
    // off.
    if (m_bLoad)
        OnEventLoad();
}

void CDorvoFormView::OnEventPreInitForm() {
    OnSetResizableLayout();
    // With any other kind of document the view's database stays unchanged.
    if (CDorvoDocument* document = GetDocument())
        SetDatabase(document->GetDatabase());
}
