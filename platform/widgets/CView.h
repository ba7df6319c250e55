#pragma once
// A view: the widget of an MDI child frame that shows its document.
#include "platform/CObject.h"
#include "platform/WinTypes.h"
#include <QWidget>

class CDocument;

// The standard commands of the File menu that views handle.
constexpr UINT ID_FILE_CLOSE = 0xE102;
constexpr UINT ID_FILE_PRINT = 0xE107;
constexpr UINT ID_FILE_PRINT_DIRECT = 0xE108;
constexpr UINT ID_FILE_PRINT_PREVIEW = 0xE109;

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

    // Runs a command sent to the view (the main window hands its commands to the active
    // view first); true when the view handled it. None by default.
    virtual bool OnCmdMsg(UINT nID);

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};
