/*
 * Links a document and its views in both directions: adding a view sets the view's back pointer,
 * and removing it clears that pointer again. A new title is pushed to the MDI frames of the
 * attached views.
 */
#include "platform/widgets/CDocument.h"

#include "platform/widgets/CView.h"
#include <QFileInfo>
#include <QMdiSubWindow>

IMPLEMENT_DYNCREATE(CDocument, CObject)

CDocument::CDocument() = default;

CDocument::~CDocument() {
    // Clears the back pointers so that views outliving the document do not keep a dangling one.
    for (CView* view : std::as_const(m_viewList))
        view->m_pDocument = nullptr;
}

BOOL CDocument::OnNewDocument() {
    m_strPathName.clear();
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isReadable() ? TRUE : FALSE;
}

void CDocument::OnCloseDocument() {
    if (m_bAutoDelete)
        delete this;
}

void CDocument::SetTitle(const QString& title) {
    m_strTitle = title;
    UpdateFrameTitles();
}

void CDocument::SetPathName(const QString& path, BOOL addToMRU) {
    m_strPathName = QFileInfo(path).absoluteFilePath();
    SetTitle(QFileInfo(path).fileName());
}

void CDocument::AddView(CView* view) {
    if (!view || m_viewList.contains(view))
        return;
    m_viewList.append(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
    if (!m_viewList.removeOne(view))
        return;
    view->m_pDocument = nullptr;
    // With auto-delete on this deletes the document, so no member may be touched after it, here or
    // in the caller.
    if (m_viewList.isEmpty())
        OnCloseDocument();
}

void CDocument::UpdateFrameTitles() {
    for (CView* view : std::as_const(m_viewList)) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(view->parentWidget()))
            frame->setWindowTitle(m_strTitle);
    }
}
