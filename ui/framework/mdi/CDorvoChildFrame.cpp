#include "framework/mdi/CDorvoChildFrame.h"

#include "framework/mdi/CDorvoMDIFrameWnd.h"
#include "platform/widgets/CDocument.h"
#include "platform/widgets/CView.h"
#include <QCloseEvent>
#include <QMdiArea>

IMPLEMENT_DYNCREATE(CDorvoChildFrame, CObject)

CDorvoChildFrame::CDorvoChildFrame(QWidget* parent) : QMdiSubWindow(parent) {
    // The tab of the tabbed area is the child's title: a title bar of its own would be drawn
    // over its contents.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setWindowState(windowState() | Qt::WindowMaximized);
}

CDorvoChildFrame::~CDorvoChildFrame() = default;

void CDorvoChildFrame::ActivateFrame(int) {
    showMaximized();
    CDorvoMDIFrameWnd::SetActiveChild(this);
}

void CDorvoChildFrame::closeEvent(QCloseEvent* event) {
    if (auto* view = qobject_cast<CView*>(widget()); view && view->GetDocument() &&
                                                     !view->GetDocument()->CanCloseFrame(this)) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}
