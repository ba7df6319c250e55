#pragma once
// Prints and previews a database tree as it is expanded on screen, through the framework's
// print view and preview: each page is the tree's paging of the visible nodes, drawn at the
// tree's screen size (the painter scaled by the printer's resolution over the screen's). The
// pages are computed again for every job and every preview. Owned by the window of the tree;
// the preview opens in a window of its own.
#include "framework/print/CPrintPageSource.h"
#include "framework/print/CPrintViewBase.h"

class CBaseTreeCtrl;

class CTreePrintView : public CPrintViewBase, public CPrintPageSource {
    Q_OBJECT
public:
    explicit CTreePrintView(CBaseTreeCtrl* tree);
    ~CTreePrintView() override;

    // The preview: one closed by its window's own button makes way for a new one; one still
    // open comes forward.
    bool OnCmdMsg(UINT nID) override;

    // A4 portrait.
    int GetPageCount() const override;
    QSizeF GetPageSize(int page) const override;
    void DrawPage(int page, QPainter& painter) override;

protected:
    void OnBeginPrinting(QPrinter& printer, int& first, int& last) override;
    void OnEndPrinting(QPrinter& printer) override;

private:
    // The page's drawing rectangle on a device of that size and resolution, in device units.
    static QRect DrawRect(const QSize& size, int dpiX, int dpiY);

    CBaseTreeCtrl* m_pTree;
    bool m_bDibs = false;
};
