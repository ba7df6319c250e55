/*
 * Turns the visible nodes of a tree control into A4 pages for the framework's printing and
 * preview, acting as its own page source. GetPageCount and DrawPage both have the tree divide
 * itself through MakePaging, on a painter scaled from screen to device resolution. A print job
 * holds the tree's DIB arrays from OnBeginPrinting to OnEndPrinting, recorded in m_bDibs; outside
 * a job DrawPage creates and frees them around each page.
 */
#include "partners/views/CTreePrintView.h"

#include "controls/CBaseTreeCtrl.h"
#include "controls/CPrintInfo.h"
#include "framework/print/CPreviewViewExBase.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

namespace tree_print_view {

// A4 portrait, 10 mm margins.
constexpr double kPageWidthMm = 210.0;
constexpr double kPageHeightMm = 297.0;
constexpr double kMarginMm = 10.0;
// The resolution the page count is reckoned at; the count does not depend on it.
constexpr int kReferenceDpi = 300;

} // namespace tree_print_view

CTreePrintView::CTreePrintView(CBaseTreeCtrl* tree) : m_pTree(tree) {
    SetPageSource(this);
    hide();
}

// A job may still hold the arrays here, so the tree must outlive this object.
CTreePrintView::~CTreePrintView() {
    if (m_bDibs)
        m_pTree->DeleteDibArrays();
}

bool CTreePrintView::OnCmdMsg(UINT nID) {
    if (nID == ID_FILE_PRINT_PREVIEW && GetPreview()) {
        if (!GetPreview()->isVisible()) {
            // Falls through after ending the closed preview, so the base class handles the command
            // afresh.
            EndPrintPreview();
        } else {
            GetPreview()->raise();
            GetPreview()->activateWindow();
            return true;
        }
    }
    return CPrintViewBase::OnCmdMsg(nID);
}

QRect CTreePrintView::DrawRect(const QSize& size, int dpiX, int dpiY) {
    // Millimetres to device pixels: at 300 dpi 10 mm gives 118, so a 2480 by 3508 page leaves 2244
    // by 3272 to draw on.
    const int mx = qRound(tree_print_view::kMarginMm / 25.4 * dpiX);
    const int my = qRound(tree_print_view::kMarginMm / 25.4 * dpiY);
    return QRect(mx, my, qMax(1, size.width() - 2 * mx), qMax(1, size.height() - 2 * my));
}

int CTreePrintView::GetPageCount() const {
    // The paging on a page of the reference resolution, scaled as the printer will be.
    const QSize size(qRound(tree_print_view::kPageWidthMm / 25.4 * tree_print_view::kReferenceDpi),
                     qRound(tree_print_view::kPageHeightMm / 25.4 * tree_print_view::kReferenceDpi));
    // The one-pixel image only supplies an active painter to measure with.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    painter.scale(double(tree_print_view::kReferenceDpi) / m_pTree->logicalDpiX(),
                  double(tree_print_view::kReferenceDpi) / m_pTree->logicalDpiY());
    CPrintInfo info;
    info.m_rectDraw = DrawRect(size, tree_print_view::kReferenceDpi, tree_print_view::kReferenceDpi);
    m_pTree->MakePaging(&painter, &info);
    return int(m_pTree->GetPages().size());
}

QSizeF CTreePrintView::GetPageSize(int) const {
    return QSizeF(tree_print_view::kPageWidthMm, tree_print_view::kPageHeightMm);
}

void CTreePrintView::DrawPage(int page, QPainter& painter) {
    QPaintDevice* device = painter.device();
    const bool ownDibs = !m_bDibs;
    if (ownDibs)
        m_pTree->CreateDibArrays();
    CPrintInfo info;
    const QRect draw =
        DrawRect(QSize(device->width(), device->height()), device->logicalDpiX(), device->logicalDpiY());
    // The tree at its screen size: screen pixels to the device's, from the drawing rectangle's
    // left edge.
    painter.translate(draw.left(), draw.top());
    painter.scale(double(device->logicalDpiX()) / m_pTree->logicalDpiX(),
                  double(device->logicalDpiY()) / m_pTree->logicalDpiY());
    info.m_rectDraw = QRect(0, 0, draw.width(), draw.height());
    m_pTree->MakePaging(&painter, &info);
    // The framework counts pages from 0 and the tree from 1: page 0 asks for 1. Paging has to
    // precede the drawing.
    info.m_nCurPage = unsigned(page + 1);
    m_pTree->DrawTreeCtrl(&painter, &info);
    if (ownDibs)
        m_pTree->DeleteDibArrays();
}

void CTreePrintView::OnBeginPrinting(QPrinter&, int&, int&) {
    m_pTree->CreateDibArrays();
    m_bDibs = true;
}

void CTreePrintView::OnEndPrinting(QPrinter&) {
    m_pTree->DeleteDibArrays();
    m_bDibs = false;
}
