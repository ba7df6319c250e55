#include "framework/mdi/CDorvoChildFrame.h"

#include <QMdiArea>

IMPLEMENT_DYNCREATE(CDorvoChildFrame, CObject)

CDorvoChildFrame::CDorvoChildFrame(QWidget* parent) : QMdiSubWindow(parent) {
    setWindowState(windowState() | Qt::WindowMaximized);
}

CDorvoChildFrame::~CDorvoChildFrame() = default;

void CDorvoChildFrame::ActivateFrame(int) {
    showMaximized();
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
}
