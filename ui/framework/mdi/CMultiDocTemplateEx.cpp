#include "framework/mdi/CMultiDocTemplateEx.h"

#include "framework/mdi/CDorvoDocument.h"
#include "platform/CConnectionLoss.h"
#include "platform/widgets/CView.h"
#include "platform/MessageBox.h"
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

IMPLEMENT_DYNAMIC(CMultiDocTemplateEx, CObject)

namespace {

const char* const kFailedToCreateDocument = "Impossibile creare un documento vuoto.";

void reportFailedToCreate() {
    AfxMessageBox(QString::fromUtf8(kFailedToCreateDocument), MB_OK | MB_ICONEXCLAMATION);
}

QMdiArea* mdiAreaOf(QWidget* window) {
    auto* mainWindow = qobject_cast<QMainWindow*>(window);
    return mainWindow ? qobject_cast<QMdiArea*>(mainWindow->centralWidget()) : nullptr;
}

// The wait cursor for as long as a file is opened.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

CMultiDocTemplateEx::CMultiDocTemplateEx(UINT nIDResource, const CRuntimeClass* documentClass,
                                         const CRuntimeClass* frameClass, const CRuntimeClass* viewClass)
    : m_nIDResource(nIDResource), m_pDocClass(documentClass), m_pFrameClass(frameClass),
      m_pViewClass(viewClass) {}

CMultiDocTemplateEx::~CMultiDocTemplateEx() = default;

bool CMultiDocTemplateEx::GetDocString(QString& value, int index) const {
    const QStringList parts = m_strDocStrings.split(QLatin1Char('\n'));
    value = index >= 0 && index < parts.size() ? parts.at(index) : QString();
    return !value.isEmpty();
}

QMdiArea* CMultiDocTemplateEx::MainMdiArea() {
    if (QMdiArea* area = mdiAreaOf(QApplication::activeWindow()))
        return area;
    // No active main window (a test, or the program before it is shown): the one main
    // window with an MDI area, a visible one before hidden ones.
    QMdiArea* visible = nullptr;
    QMdiArea* hidden = nullptr;
    int visibleCount = 0;
    int hiddenCount = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QMdiArea* area = mdiAreaOf(window);
        if (!area)
            continue;
        if (window->isVisible()) {
            visible = area;
            ++visibleCount;
        } else {
            hidden = area;
            ++hiddenCount;
        }
    }
    if (visibleCount == 1)
        return visible;
    if (visibleCount == 0 && hiddenCount == 1)
        return hidden;
    return nullptr;
}

CDocument* CMultiDocTemplateEx::CreateNewDocument() {
    if (!m_pDocClass)
        return nullptr;
    CObject* object = m_pDocClass->CreateObject();
    auto* document = dynamic_cast<CDocument*>(object);
    if (!document)
        delete object;
    return document;
}

QMdiSubWindow* CMultiDocTemplateEx::CreateNewFrame(CDocument* document) {
    QMdiArea* area = MainMdiArea();
    if (!area || !m_pFrameClass || !m_pViewClass)
        return nullptr;
    CObject* frameObject = m_pFrameClass->CreateObject();
    auto* frame = dynamic_cast<QMdiSubWindow*>(frameObject);
    if (!frame) {
        delete frameObject;
        return nullptr;
    }
    CObject* viewObject = m_pViewClass->CreateObject();
    auto* view = dynamic_cast<CView*>(viewObject);
    if (!view) {
        delete viewObject;
        delete frame;
        return nullptr;
    }
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWidget(view);
    document->AddView(view);
    // The tab is the child's title: no title bar of its own over its contents.
    frame->setWindowFlags(frame->windowFlags() | Qt::FramelessWindowHint);
    area->addSubWindow(frame);
    frame->hide();
    return frame;
}

void CMultiDocTemplateEx::SetDefaultTitle(CDocument* document) {
    QString name;
    if (GetDocString(name, 1))
        name += QString::number(m_nUntitledCount + 1);
    else
        name = QStringLiteral("Senza nome");
    document->SetTitle(name);
}

CDocument* CMultiDocTemplateEx::OpenDocumentFile(const QString& path, BOOL makeVisible) {
    m_bVisible = makeVisible;
    m_pDocument = nullptr;
    m_pFrame = nullptr;

    CDocument* document = CreateNewDocument();
    if (!document) {
        reportFailedToCreate();
        return nullptr;
    }
    // The document must survive the frame's failure, so it is deleted here and not by
    // its last view going.
    const BOOL autoDelete = document->m_bAutoDelete;
    document->m_bAutoDelete = FALSE;
    QMdiSubWindow* frame = CreateNewFrame(document);
    document->m_bAutoDelete = autoDelete;
    if (!frame) {
        reportFailedToCreate();
        delete document;
        return nullptr;
    }
    m_pDocument = document;
    m_pFrame = frame;

    if (path.isEmpty()) {
        SetDefaultTitle(document);
        if (!makeVisible)
            document->m_bEmbedded = TRUE;
        if (!document->OnNewDocument()) {
            delete frame; // its view goes, and with the last view the document
            m_pDocument = nullptr;
            return nullptr;
        }
        ++m_nUntitledCount;
    } else {
        WaitCursor wait;
        if (!document->OnOpenDocument(path)) {
            delete frame;
            m_pDocument = nullptr;
            return nullptr;
        }
        document->SetPathName(path);
    }
    return document;
}

CDorvoDocument* CMultiDocTemplateEx::OpenDocumentFile() {
    return dynamic_cast<CDorvoDocument*>(OpenDocumentFile(QString(), TRUE));
}

void CMultiDocTemplateEx::InitialUpdateFrame() {
    QMdiSubWindow* frame = m_pFrame;
    if (!frame)
        return; // the frame of the last open is gone
    const quint64 lossesTold = CConnectionLoss::Messages();
    if (auto* view = qobject_cast<CView*>(frame->widget()))
        view->OnInitialUpdate();
    if (CConnectionLoss::Messages() != lossesTold) {
        // The connection was lost while the view read: it would show what it did not read. The
        // user has been told; the child closes (with its view and document).
        m_pFrame = nullptr;
        m_pDocument = nullptr;
        frame->close();
        return;
    }
    if (m_pDocument)
        frame->setWindowTitle(m_pDocument->GetTitle());
    if (m_bVisible) {
        frame->show();
        if (QMdiArea* area = frame->mdiArea())
            area->setActiveSubWindow(frame);
    }
}
