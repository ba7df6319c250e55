#include "CMainFrame.h"
#include <QMdiArea>
#include <QStatusBar>

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent), m_mdi(new QMdiArea(this)) {
    setWindowTitle(QStringLiteral("corvaBiz"));
    setObjectName(QStringLiteral("corvaBizMainFrame"));
    m_mdi->setViewMode(QMdiArea::TabbedView);
    m_mdi->setTabsClosable(true);
    setCentralWidget(m_mdi);
    statusBar();
    resize(1024, 768);
}
