#include "framework/mdi/CDorvoChildFrame.h"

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
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
}
