#pragma once
// The MDI document template of the framework: makes a document, its MDI child frame and
// the frame's view from three run-time classes. Unlike the usual template, opening leaves
// the frame's initial update to InitialUpdateFrame, so that the opener can first hand the
// new document its database and title:
//     if (CDorvoDocument* doc = tmpl->OpenDocumentFile()) {
//         doc->SetDatabase(db); doc->SetTitle(title); tmpl->InitialUpdateFrame();
//     }
// The frame class must derive from QMdiSubWindow and the view class from CView; the frame
// goes into the MDI area of the application's main window.
#include "platform/CObject.h"
#include "platform/WinTypes.h"
#include <QPointer>
#include <QString>

class CDocument;
class CDorvoDocument;
class QMdiArea;
class QMdiSubWindow;

class CMultiDocTemplateEx : public CObject {
    DECLARE_DYNAMIC(CMultiDocTemplateEx)
public:
    CMultiDocTemplateEx(UINT nIDResource, const CRuntimeClass* documentClass, const CRuntimeClass* frameClass,
                        const CRuntimeClass* viewClass);
    ~CMultiDocTemplateEx() override;

    // Opens a new document (empty path) or the file at `path`, with its frame not yet shown.
    // Null when the document, its frame or its new/open step fails.
    virtual CDocument* OpenDocumentFile(const QString& path, BOOL makeVisible);
    // A new document, visible; null also when the document is not a CDorvoDocument (its
    // frame then stays, as the document and frame were made).
    virtual CDorvoDocument* OpenDocumentFile();
    // The initial update of the frame of the last open: the view fills itself, the frame
    // takes the document's title and is shown when the open asked for it.
    virtual void InitialUpdateFrame();

    // The template's document string, "\n"-separated: window title, document name, new-file
    // name, filter name, filter extension, file type id, file type name. The document name
    // numbers the titles of new documents ("Documento1").
    void SetDocString(const QString& docString) { m_strDocStrings = docString; }
    bool GetDocString(QString& value, int index) const;
    UINT GetResourceID() const { return m_nIDResource; }

    // The MDI area new frames go into: the central widget of the application's main window.
    static QMdiArea* MainMdiArea();

protected:
    CDocument* CreateNewDocument();
    QMdiSubWindow* CreateNewFrame(CDocument* document);
    void SetDefaultTitle(CDocument* document);

private:
    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    QString m_strDocStrings;
    unsigned int m_nUntitledCount = 0;

    // The last open.
    CDocument* m_pDocument = nullptr;
    QPointer<QMdiSubWindow> m_pFrame;
    BOOL m_bVisible = FALSE;
};
