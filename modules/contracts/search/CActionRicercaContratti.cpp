/*
 * Opens a contract search window at each execution. ExecuteAction takes the shared template from
 * Template, which ties document, frame and view classes together, and has it create a new document
 * to set up.
 */
#include "contracts/search/CActionRicercaContratti.h"

#include "contracts/search/CViewRicercaContratto.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CWinApp.h"
#include "framework/mdi/CDorvoChildFrame.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include "platform/widgets/CWaitCursor.h"

#include <memory>

IMPLEMENT_DYNCREATE(CActionRicercaContratti, CDorvoActionClass)

CMultiDocTemplateEx* CActionRicercaContratti::Template() {
    static std::unique_ptr<CMultiDocTemplateEx> docTemplate;
    // Creation and registration happen together on the first call, so the template is added to the
    // application at most once. The static pointer keeps ownership and the application receives a
    // plain pointer.
    if (!docTemplate) {
        docTemplate = std::make_unique<CMultiDocTemplateEx>(3164, RUNTIME_CLASS(CDorvoDocument),
                                                            RUNTIME_CLASS(CDorvoChildFrame),
                                                            RUNTIME_CLASS(CViewRicercaContratto));
        docTemplate->SetDocString(QStringLiteral("\nRicercaContratti"));
        if (CWinApp* app = AfxGetApp())
            app->AddDocTemplate(docTemplate.get());
    }
    return docTemplate.get();
}

bool CActionRicercaContratti::ExecuteAction() {
    const CWaitCursor wait;
    CMultiDocTemplateEx* docTemplate = Template();
    CDorvoDocument* document = docTemplate->OpenDocumentFile();
    if (!document)
        return false;
    document->SetDatabase(CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase());
    document->SetTitle(QStringLiteral("Gestione contratti"));
    // Comes last so that the first update of the view finds the document with its database and
    // title already set.
    docTemplate->InitialUpdateFrame();
    return true;
}
