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
    FillArea();
    KeepInArea();
}

void CDorvoChildFrame::FillArea() {
    QMdiArea* area = mdiArea();
    if (!area || !isMaximized() || geometry() == area->viewport()->rect())
        return;
    // Marked maximised before it joined its area (as the frame is made), the frame never took
    // the area's size: the mark is cleared and the area maximises it now, from the area's
    // size (the size the area gives back to it when another window comes forward, behind it).
    overrideWindowState(windowState() & ~Qt::WindowMaximized);
    setGeometry(area->viewport()->rect());
    showMaximized();
}

void CDorvoChildFrame::resizeEvent(QResizeEvent* event) {
    QMdiSubWindow::resizeEvent(event);
    // Restored to no size (the size it had before the area first maximised it), as the area
    // does to the window behind another that comes forward: it takes the area's size, so that
    // it is whole behind the other and when it comes back.
    QMdiArea* area = mdiArea();
    if (area && !isMaximized() && !isMinimized() && (width() <= 0 || height() <= 0))
        QMetaObject::invokeMethod(
            this,
            [this] {
                QMdiArea* now = mdiArea();
                if (now && !isMaximized() && !isMinimized() && (width() <= 0 || height() <= 0))
                    setGeometry(now->viewport()->rect());
            },
            Qt::QueuedConnection);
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
