/*
 * Runs a form inside a view: data moves both ways by handing DoDataExchange to CDataExchange::Run,
 * while commands become button clicks and timer events reach OnTimer through m_timers. Sizing
 * works in two directions: the first show fits the view to its surroundings, and ResizeParentToFit
 * fits the MDI frame to the view.
 */
#include "platform/widgets/CFormView.h"

#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWindowFit.h"
#include <QAbstractButton>
#include <QMdiArea>
#include <QMdiSubWindow>

IMPLEMENT_DYNAMIC(CFormView, CView)

CFormView::CFormView(UINT nIDTemplate, QWidget* parent)
    : CView(parent), m_nIDTemplate(nIDTemplate), m_strTemplateName(QString::number(nIDTemplate)) {}

CFormView::CFormView(const QString& templateName, QWidget* parent)
    : CView(parent), m_strTemplateName(templateName) {
    // A numeric name such as "130" also sets the template id; any other name leaves it 0.
    bool ok = false;
    const UINT id = templateName.toUInt(&ok);
    if (ok)
        m_nIDTemplate = id;
}

CFormView::~CFormView() = default;

void CFormView::OnInitialUpdate() {
    UpdateData(FALSE);
    CView::OnInitialUpdate();
}

BOOL CFormView::UpdateData(BOOL bSaveAndValidate) {
    return CDataExchange::Run(this, bSaveAndValidate != FALSE,
                              [this](CDataExchange* pDX) { DoDataExchange(pDX); })
               ? TRUE
               : FALSE;
}

void CFormView::DoDataExchange(CDataExchange*) {}

QWidget* CFormView::GetDlgItem(int id) const {
    return CDialogItem::Find(this, id);
}

BOOL CFormView::OnCommand(UINT nID) {
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(static_cast<int>(nID)));
    // A disabled button ignores click(), so it is reported as not handled.
    if (!button || !button->isEnabled())
        return FALSE;
    button->click();
    return TRUE;
}

UINT_PTR CFormView::SetTimer(UINT_PTR nIDEvent, UINT nElapse) {
    return m_timers.Set(this, nIDEvent, nElapse);
}

BOOL CFormView::KillTimer(UINT_PTR nIDEvent) {
    return m_timers.Kill(this, nIDEvent) ? TRUE : FALSE;
}

void CFormView::OnTimer(UINT_PTR) {}

void CFormView::timerEvent(QTimerEvent* event) {
    if (!m_timers.Dispatch(this, event, [this](UINT_PTR id) { OnTimer(id); }))
        CView::timerEvent(event);
}

void CFormView::ResizeParentToFit(BOOL bShrinkOnly) {
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!frame || frame->isMaximized() || frame->isMinimized())
        return;
    const QSize wanted = sizeHint();
    if (!wanted.isValid())
        return;
    QSize viewSize = size();
    if (bShrinkOnly)
        viewSize = viewSize.boundedTo(wanted);
    else
        viewSize = wanted;
    // Adding the difference keeps the frame's border and title bar: a 420x340 frame around a
    // 400x300 view with a 350x320 hint, shrinking only, gives a 350x300 view and a 370x340 frame.
    frame->resize(frame->size() - size() + viewSize);
}

void CFormView::showEvent(QShowEvent* event) {
    CView::showEvent(event);
    if (m_bFitted)
        return;
    // Set before the fitting, so a show event arriving during it, or any later one, does not fit
    // again.
    m_bFitted = true;
    if (isWindow()) {
        CWindowFit::FitWindow(this);
        return;
    }
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = frame ? frame->mdiArea() : nullptr;
    const QRect screen = CWindowFit::AvailableArea(this);
    // A viewport with no width yet gives no usable room, so the screen's size is used instead.
    CWindowFit::FitContents(this,
                            area && area->viewport()->width() > 0 ? area->viewport()->size() : screen.size());
    // A maximised frame sized before its view could shrink fills its area again.
    if (area && frame->isMaximized())
        frame->setGeometry(area->viewport()->rect());
}
