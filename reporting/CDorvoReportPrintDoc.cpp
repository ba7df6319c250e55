/*
 * Passes the views' calls on to the one report it owns and converts page numbers and units on the
 * way. CreateReport has to come before Finalize, which lays out what was loaded; Reload repeats
 * both steps.
 */
#include "reporting/CDorvoReportPrintDoc.h"

#include "platform/CDC.h"
#include "reporting/CPrinterDevice.h"
#include <QPainter>

IMPLEMENT_DYNCREATE(CDorvoReportPrintDoc, CDocument)

CDorvoReportPrintDoc::CDorvoReportPrintDoc() = default;

CDorvoReportPrintDoc::~CDorvoReportPrintDoc() = default;

bool CDorvoReportPrintDoc::CreateReport(const QString& path) {
    return m_report.CreateReport(path);
}

bool CDorvoReportPrintDoc::Finalize() {
    return m_report.Finalize(nullptr, false);
}

void CDorvoReportPrintDoc::Reload(int page) {
    m_report.ReloadReport(nullptr);
    GotoPage(page);
}

void CDorvoReportPrintDoc::SetParam(const QString& name, const QString& value) {
    m_report.SetParam(name, value);
}

void CDorvoReportPrintDoc::SetParams(const QMap<QString, QString>& params) {
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        m_report.SetParam(it.key(), it.value());
}

void CDorvoReportPrintDoc::Draw(CDC* dc) {
    m_report.DrawCurrentPage(dc, 0, 0);
}

// Page 3 is index 2 in the report. The page is read back because the report may have settled on
// another one.
int CDorvoReportPrintDoc::GotoPage(int page) {
    m_report.GotoPage(page - 1);
    return m_report.GetCurPage() + 1;
}

bool CDorvoReportPrintDoc::Export(const QString& path, int method) {
    return m_report.Export(path, method);
}

bool CDorvoReportPrintDoc::OnPreparePrinting(CPrinterDevice& device) {
    return m_report.OnPreparePrinting(device);
}

void CDorvoReportPrintDoc::SetTitle(const QString& title) {
    CDocument::SetTitle(title);
    m_report.SetTitle(title);
}

// Tenths of a millimetre to millimetres: 2100 gives 210.0.
QSizeF CDorvoReportPrintDoc::GetPageSize(int) const {
    return QSizeF(m_report.GetPageWidth() / 10.0, m_report.GetPageHeight() / 10.0);
}

// This page counts from 0, so it goes to the report without the -1 of GotoPage. The painter is the
// caller's and is released before the context ends.
void CDorvoReportPrintDoc::DrawPage(int page, QPainter& painter) {
    CDC dc;
    dc.AttachPainter(&painter);
    m_report.GotoPage(page);
    Draw(&dc);
    dc.ReleasePainter();
}
