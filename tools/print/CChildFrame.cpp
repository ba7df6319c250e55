/*
 * Wraps one print view in an MDI subwindow that returns to maximised when a visible window loses
 * that state; the correction runs from the event loop, after the state change has been handled.
 */
#include "print/CChildFrame.h"

#include "print/CDorvoPrintView.h"
#include <QEvent>
#include <QMdiArea>
#include <QTimer>

CChildFrame::CChildFrame(CDorvoPrintView* view, QWidget* parent) : QMdiSubWindow(parent), m_pView(view) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(view);
    setWindowTitle(view->windowTitle());
}

CChildFrame::~CChildFrame() = default;

void CChildFrame::ActivateFrame() {
    showMaximized();
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
    m_pView->setFocus();
}

void CChildFrame::changeEvent(QEvent* event) {
    QMdiSubWindow::changeEvent(event);
    // A restored or minimised document window goes back to maximised.
    if (event->type() == QEvent::WindowStateChange && isVisible() && !(windowState() & Qt::WindowMaximized))
        QTimer::singleShot(0, this, [this] {
            // Tested again because the window may have been hidden or maximised between the event
            // and this deferred call.
            if (isVisible() && !(windowState() & Qt::WindowMaximized))
                showMaximized();
        });
}
