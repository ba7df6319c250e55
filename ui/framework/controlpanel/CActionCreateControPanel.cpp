/*
 * Opens a control-panel window through a document template that is shared by all runs. Each run
 * asks the template for a new document, gives it the panel's title, lets the frame do its initial
 * update and then maximises the current window of the main area.
 */
#include "framework/controlpanel/CActionCreateControPanel.h"

#include "framework/controlpanel/CControlPanelDoc.h"
#include "framework/controlpanel/CControlPanelFrame.h"
#include "framework/controlpanel/CControlPanelView.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

IMPLEMENT_DYNCREATE(CActionCreateControPanel, CDorvoActionClass)

CActionCreateControPanel::CActionCreateControPanel() = default;

CActionCreateControPanel::~CActionCreateControPanel() = default;

CMultiDocTemplateEx* CActionCreateControPanel::GetDocTemplate() {
    // A local static is initialised on the first call only, so later runs get the same template.
    // The pointer handed out stays owned here.
    static const std::unique_ptr<CMultiDocTemplateEx> docTemplate = [] {
        auto made = std::make_unique<CMultiDocTemplateEx>(
            CControlPanelFrame::IDR_CONTROLPANEL, RUNTIME_CLASS(CControlPanelDoc), RUNTIME_CLASS(CControlPanelFrame),
            RUNTIME_CLASS(CControlPanelView));
        made->SetDocString(QStringLiteral("\nQuillUI\nQuillUI\n\n\nQuillUI.Document\nQuillUI.Document"));
        return made;
    }();
    return docTemplate.get();
}

bool CActionCreateControPanel::ExecuteAction() {
    CMultiDocTemplateEx* docTemplate = GetDocTemplate();
    // An empty path asks for a new document instead of opening a file. Title and initial update
    // need that document, so they are skipped when none is returned.
    if (CDocument* document = docTemplate->OpenDocumentFile(QString(), TRUE)) {
        document->SetTitle(QString::fromUtf8(g_strControlPanelTitle));
        docTemplate->InitialUpdateFrame();
    }
    if (QMdiArea* area = CMultiDocTemplateEx::MainMdiArea()) {
        if (QMdiSubWindow* active = area->currentSubWindow())
            active->showMaximized();
    }
    return true;
}
