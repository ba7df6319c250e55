#pragma once
// A view: the widget of an MDI child frame that shows its document.
#include "platform/CObject.h"
#include <QWidget>

class CDocument;

class CView : public QWidget, public CObject {
    Q_OBJECT
    DECLARE_DYNAMIC(CView)
public:
    explicit CView(QWidget* parent = nullptr);
    // Leaves its document, which closes when this was its last view.
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    // Called once the frame, the document and the view exist, before the frame is shown:
    // the view fills itself from its document.
    virtual void OnInitialUpdate();

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};
