#pragma once
// The document of a document/frame/view triple: the data behind the views of one MDI
// child window. Created by a document template from its run-time class; deleted when its
// last view goes (auto-delete on), as the class library's documents are.
#include "platform/CObject.h"
#include "platform/WinTypes.h"
#include <QList>
#include <QString>

class CView;
class QWidget;

class CDocument : public CObject {
    DECLARE_DYNCREATE(CDocument)
public:
    CDocument();
    ~CDocument() override;

    // The new-document step: TRUE when the document is ready.
    virtual BOOL OnNewDocument();
    // The open step for a file: TRUE when the file can be read.
    virtual BOOL OnOpenDocument(const QString& path);
    // Closes the document: deletes it when auto-delete is on.
    virtual void OnCloseDocument();
    // Whether the frame showing one of its views may close (asked before a frame closes).
    virtual BOOL CanCloseFrame(QWidget* frame) {
        (void)frame;
        return TRUE;
    }

    // The title, shown by the frames of the document's views.
    virtual void SetTitle(const QString& title);
    const QString& GetTitle() const { return m_strTitle; }
    // The file of the document; its name becomes the title.
    virtual void SetPathName(const QString& path, BOOL addToMRU = TRUE);
    const QString& GetPathName() const { return m_strPathName; }

    void AddView(CView* view);
    // Forgets the view; the last view gone closes the document.
    void RemoveView(CView* view);
    const QList<CView*>& GetViews() const { return m_viewList; }

    BOOL IsEmbedded() const { return m_bEmbedded; }

    BOOL m_bAutoDelete = TRUE;
    BOOL m_bEmbedded = FALSE;

private:
    void UpdateFrameTitles();

    QString m_strTitle;
    QString m_strPathName;
    QList<CView*> m_viewList;
};
