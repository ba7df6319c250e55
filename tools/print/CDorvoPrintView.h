#pragma once
// The view of a corvaBizPrint document: the current page of the report, drawn by the report
// itself (DrawCurrentPage) on a canvas of the page's size, scrolled in tenths of a
// millimetre. It carries the page commands (each clamps the new index and repaints only when
// the page changed), the keys that scroll within and across pages, reload, export, print and
// preview (the print dialog's "selection" is the page on screen, and the page on screen is
// the same after printing).
#include "framework/print/CPrintViewBase.h"

class CDorvoPrintDoc;
class QScrollArea;
class QPrinter;

// Commands of corvaBizPrint.
constexpr UINT ID_PAGINA_PRECEDENTE = 32771;
constexpr UINT ID_PAGINA_SUCCESSIVA = 32772;
constexpr UINT ID_RICARICA_DOCUMENTO = 32773;
constexpr UINT ID_PRIMA_PAGINA = 32774;
constexpr UINT ID_ULTIMA_PAGINA = 32775;
constexpr UINT ID_VAI_A_PAGINA = 32776;
constexpr UINT ID_ESPORTA = 32777;

class CDorvoPrintView : public CPrintViewBase {
    Q_OBJECT
    DECLARE_DYNCREATE(CDorvoPrintView)
public:
    CDorvoPrintView();
    ~CDorvoPrintView() override;

    CDorvoPrintDoc* GetPrintDocument() const;

    // The scroll sizes from the page, the document's title as window text.
    void OnInitialUpdate() override;
    bool OnCmdMsg(UINT nID) override;

    // Page commands: the new index clamped and stored; a repaint only when it changed.
    void OnNextPage();
    void OnPrevPage();
    void OnFirstPage();
    void OnLastPage();
    void OnGotoPage();
    void OnReload();
    void OnExport();

    // The scroll position in tenths of a millimetre (x to the right, y upwards: 0 at the top,
    // -(total height) at the bottom) and the scroll limits.
    QPoint GetScrollPosition() const;
    void ScrollToPosition(QPoint logical);
    bool AtTop() const;
    bool AtBottom() const;
    // The key handling of the view (also for keys sent by the frame).
    void OnKeyDown(int key);

    // Paints asked for since the view was made (a page command that changes nothing asks
    // none).
    int GetRepaintCount() const { return m_nRepaints; }
    int GetPaintCount() const { return m_nPaints; }
    // Draws the current page on the painter, whose device is the page.
    void DrawCurrent(QPainter& painter);

signals:
    // The current page or the page count changed.
    void pageStateChanged();

protected:
    // The report's sheet goes into the job's layout, before and after the print dialog.
    BOOL OnPreparePrinting(QPrinter& printer, bool direct) override;
    void OnBeginPrinting(QPrinter& printer, int& first, int& last) override;
    void OnEndPrinting(QPrinter& printer) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class CCanvas;
    void SetPage(int page);
    void Repaint();
    void UpdateScrollSizes();
    double Scale() const;

    QScrollArea* m_pScroll;
    CCanvas* m_pCanvas;
    int m_nRepaints = 0;
    int m_nPaints = 0;
    int m_nPrintedFrom = -1;
};
