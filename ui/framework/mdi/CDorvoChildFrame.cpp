#include "framework/mdi/CDorvoChildFrame.h"

#include "framework/mdi/CDorvoMDIFrameWnd.h"
#include "platform/widgets/CDocument.h"
#include "platform/widgets/CView.h"
#include <QCloseEvent>
#include <QEvent>
#include <QMdiArea>
#include <algorithm>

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
    if (auto* view = qobject_cast<CView*>(widget());
        view && view->GetDocument() && !view->GetDocument()->CanCloseFrame(this)) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

void CDorvoChildFrame::showEvent(QShowEvent* event) {
    QMdiSubWindow::showEvent(event);
    QMdiArea* area = mdiArea();
    if (area && m_watchedArea != area->viewport()) {
        m_watchedArea = area->viewport();
        area->viewport()->installEventFilter(this);
    }
    KeepInArea();
}

bool CDorvoChildFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_watchedArea && event->type() == QEvent::Resize)
        KeepInArea();
    return QMdiSubWindow::eventFilter(watched, event);
}

void CDorvoChildFrame::KeepInArea() {
    QMdiArea* area = mdiArea();
    if (!area || !isVisible() || isMaximized() || isMinimized())
        return;
    const QRect room = area->viewport()->rect();
    QRect place = geometry();
    if (room.isEmpty() || room.contains(place))
        return;
    place.setSize(place.size().boundedTo(room.size()).expandedTo(minimumSize()));
    place.moveLeft(
        std::clamp(place.left(), room.left(), std::max(room.left(), room.right() - place.width() + 1)));
    place.moveTop(
        std::clamp(place.top(), room.top(), std::max(room.top(), room.bottom() - place.height() + 1)));
    setGeometry(place);
}
