// The request dispatcher of the application object: every request a window posts arrives
// here, is carried out by the handler of its section and is freed. The modules' windows and
// processes are reached through the creators their libraries register (CDorvoShellRegistry),
// the views through the document templates, the prints through the report launchers.
#include "CDorvoMDIApp.h"
#include "CMainFrame.h"
#include "CViewMain.h"
#include "IDorvoReportLauncher.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/application/CDorvoRequestEvent.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/application/CModuleAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/dialogs/CDorvoWindow.h"
#include "framework/lists/CDorvoParserDialog.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialog.h"
#include "platform/widgets/CWaitCursor.h"
#include "platform/NonDisponibile.h"
#include <QMdiSubWindow>
#include <QtGlobal>

namespace {

const QString kRequestNonDisponibile = TestoFunzioneNonDisponibile();

// The request's 32-bit fields as the signed values the senders put in them (-1 for none).
long asLong(DWORD value) {
    // The step through 32 bits keeps the sign where long has 64 bits: 0xFFFFFFFF becomes -1, while
    // a direct cast would give 4294967295 there.
    return static_cast<long>(static_cast<qint32>(value));
}

CApplicationAdministrator* requestsAdministrator() {
    return CApplicationAdministrator::GetInstance();
}

void nonDisponibile() {
    AfxMessageBox(kRequestNonDisponibile, MB_ICONINFORMATION);
}

// The report-parameter dialogs a report template may name, in the order they are compared.
const char* const kParserNames[] = {
    "parsermagazzino1",     "parsermagazzinomoda",  "parserscadenzario1",          "parserordine",
    "parserordinemoda",     "parserprimanota",      "parsercontatto",              "parserazienda",
    "parserlistino",        "parservuoti",          "parsercampagna",              "parseritinerari",
    "parserlistadocumenti", "parserbanco",          "parserdistributore",          "parsergiornalecassa",
    "parsermovimentodistributore", "parserlotto",   "parserimpianto",              "parsercontabilita",
    "parserexparticoli",
};

} // namespace

// Takes the request over for the whole run of its handler, including any modal window the handler
// opens. The handlers get a reference that ends with this call, so they must not keep it.
void CDorvoMDIApp::OnModuleRequest(std::unique_ptr<CDorvoRequest> request) {
    if (!request)
        return;
    // The request is freed when this returns, also when a handler throws.
    const CDorvoRequest& r = *request;
    // The section alone picks the handler, and the handler then reads the operation. An operation
    // that a handler does not know is dropped without a message.
    switch (static_cast<int>(r.GetSection())) {
    case 1:
        OnRequestAziende(r);
        break;
    case 2:
        OnRequestCassa(r);
        break;
    case 3:
        OnRequestManutenzione(r);
        break;
    case 4:
        OnRequestPartitaDoppia(r);
        break;
    case 5:
        OnRequestContatti(r);
        break;
    case 6:
        OnRequestContratti(r);
        break;
    case 7:
        OnRequestDistributore(r);
        break;
    case 8:
        OnRequestDocumenti(r);
        break;
    case 10:
        // This section has a single operation, so it is served here without a handler of its own.
        if (r.GetOperation() == 37)
            OpenGestioneComande();
        break;
    case 11:
        OnRequestPagamenti(r);
        break;
    case 12:
        OnRequestCollaboratori(r);
        break;
    case 13:
        OnRequestStampe(r);
        break;
    case 14:
        OpenListDialog(&r);
        break;
    case 15:
        OnRequestTrasferimento(r);
        break;
    case 16:
        OnRequestVolantinaggio(r);
        break;
    case 17:
        OnRequestVuoti(r);
        break;
    default: // 9 and anything outside 1-17: no handler
        break;
    }
}

// Fills the part that all calls share: parent window, database and the request's own values. The
// module code, partner kind, window operation and similar fields keep their defaults until a
// handler sets them, which it must do before RunCreator.
CDorvoShellCall CDorvoMDIApp::MakeCall(const CDorvoRequest& request) const {
    CDorvoShellCall call;
    call.parent = m_pMainWnd;
    call.database = requestsAdministrator()->GetConnection()->GetDatabase();
    call.section = static_cast<int>(request.GetSection());
    call.operation = static_cast<int>(request.GetOperation());
    call.info = asLong(request.GetInfo());
    call.info2 = asLong(request.GetInfo2());
    call.text = request.GetStrInfo();
    return call;
}

// The section and operation are read from the call, not from the request, so a handler can
// redirect the search by changing them. An empty result means that no creator was found and the
// user has been told; a 0 is an answer of the creator itself.
std::optional<long> CDorvoMDIApp::RunCreator(const CDorvoShellCall& call) {
    const CDorvoShellRegistry::RequestCreator* creator = CDorvoShellRegistry::GetRequest(call.section, call.operation);
    if (!creator) {
        nonDisponibile();
        return std::nullopt;
    }
    return (*creator)(call);
}

// The message is shown here, so callers just skip the print on null. They ask for the launcher
// only once the operation is known to be a print.
IDorvoReportLauncher* CDorvoMDIApp::Launcher() {
    if (!m_pReportLauncher)
        nonDisponibile();
    return m_pReportLauncher;
}

void CDorvoMDIApp::OnRequestAziende(const CDorvoRequest& request) {
    CDorvoShellCall call = MakeCall(request);
    // The same number has two readings: a partner's ID for operations 1 and 4, and the partner
    // kind for 2, 3, 5, 6 and 8.
    const long kind = call.info;
    switch (call.operation) {
    case 1:
        OpenSchedaAzienda(call.info);
        break;
    case 2:
        // The creator gets the kind in partnerKind and answers with the partner's ID. A positive
        // ID opens the card at once; 0, a negative number or no creator opens nothing.
        call.partnerKind = static_cast<int>(kind);
        if (const std::optional<long> id = RunCreator(call); id && *id > 0)
            OpenSchedaAzienda(*id);
        break;
    case 3:
        OpenRicercaAzienda(kind);
        break;
    case 4:
        if (IDorvoReportLauncher* launcher = Launcher())
            launcher->StampaSchedaSoggetto(call.info);
        break;
    case 5:
        OpenEsploraAziende(kind);
        break;
    case 6:
        OpenEsploraGeografia(kind);
        break;
    case 7:
        call.windowOperation = eOperationList;
        RunCreator(call);
        break;
    case 8:
        OpenEsploraSettori(kind);
        break;
    default:
        break;
    }
}

void CDorvoMDIApp::OnRequestCassa(const CDorvoRequest& request) {
    // The panel's library reads the workstation (its key bound, never pasted) and shows it.
    if (request.GetOperation() == 9)
        RunCreator(MakeCall(request));
}

void CDorvoMDIApp::OnRequestManutenzione(const CDorvoRequest& request) {
    CDorvoShellCall call = MakeCall(request);
    switch (call.operation) {
    case 10: {
        // Tested before the run, because RunCreator's empty result would otherwise add the "NON
        // ESEGUITA" warning to the message about the missing function.
        if (!CDorvoShellRegistry::GetRequest(call.section, call.operation)) {
            nonDisponibile();
            break;
        }
        const int anno = m_nAnnoCorrente;
        // The year and the company replace whatever the request carried. With 2025 as the current
        // year, the call proposes closing 2024 for the logged-in user's company.
        call.info = anno - 1;
        call.info2 = requestsAdministrator()->GetUser()->GetIDSOCIETA();
        std::optional<long> done;
        // Cleared before each run, so that the year of an earlier close cannot end up in this
        // one's message.
        m_nUltimaChiusura = 0;
        {
            // The inner block ends the wait cursor before the result message appears.
            CWaitCursor wait;
            done = RunCreator(call);
        }
        // The year the close used (the dialog may have changed it), else the one proposed.
        const int chiuso = m_nUltimaChiusura > 0 ? m_nUltimaChiusura : anno - 1;
        // Only a positive result counts as done. If 2024 was proposed but the close recorded 2022,
        // the message names 2022 as closed and 2023 as opened; with nothing recorded it names 2024
        // and 2025.
        if (done && *done > 0)
            AfxMessageBox(QStringLiteral("Chiusura anno %1 ed apertura anno %2 eseguite con successo").arg(chiuso).arg(chiuso + 1),
                          MB_ICONINFORMATION);
        else
            AfxMessageBox(QStringLiteral("Chiusura anno %1 ed apertura anno %2 NON ESEGUITA").arg(chiuso).arg(chiuso + 1),
                          MB_ICONWARNING);
        break;
    }
    case 11: {
        // Tested before the question, so the user is not asked to confirm something that cannot
        // run.
        if (!CDorvoShellRegistry::GetRequest(call.section, call.operation)) {
            nonDisponibile();
            break;
        }
        // Any answer but yes leaves the operation here, without a result message.
        if (AfxMessageBox(QStringLiteral("Si vuole generare i codici EAN per i prodotti cui non è stato impostato tale campo?"),
                          MB_YESNO | MB_ICONQUESTION) != IDYES)
            break;
        // The creator finds the request's number both as the module code and, unchanged, in info.
        call.moduleCode = static_cast<int>(call.info);
        std::optional<long> done;
        {
            CWaitCursor wait;
            done = RunCreator(call);
        }
        if (done && *done > 0)
            AfxMessageBox(QStringLiteral("Generazione codici EAN prodotti eseguita con successo"), MB_ICONINFORMATION);
        else
            AfxMessageBox(QStringLiteral("Generazione codici EAN prodotti NON ESEGUITA"), MB_ICONWARNING);
        break;
    }
    case 12:
        call.moduleCode = static_cast<int>(call.info);
        RunCreator(call);
        break;
    default:
        break;
    }
}

void CDorvoMDIApp::OnRequestPartitaDoppia(const CDorvoRequest& request) {
    CDorvoShellCall call = MakeCall(request);
    switch (call.operation) {
    case 13:
        OpenGestionePartitaDoppia();
        break;
    case 14: // the accounting causal in info, -1 for none
        call.windowOperation = eOperationInsert;
        RunCreator(call);
        break;
    case 15:
        if (IDorvoReportLauncher* launcher = Launcher())
            launcher->StampaPianoDeiConti(call.info);
        break;
    default:
        break;
    }
}

void CDorvoMDIApp::OnRequestContatti(const CDorvoRequest& request) {
    CDorvoShellCall call = MakeCall(request);
    switch (call.operation) {
    case 16: // the partner is not locked
        call.windowOperation = eOperationInsert;
        RunCreator(call);
        break;
    case 17:
        OpenRicercaContatti();
        break;
    case 18:
        if (IDorvoReportLauncher* launcher = Launcher())
            launcher->StampaSchedaContatti(call.info);
        break;
    case 19:
        OpenAlberoContatti();
        break;
    default:
        break;
    }
}

void CDorvoMDIApp::OnRequestContratti(const CDorvoRequest& request) {
    // Tested before anything else, so another operation of this section does not bring up the
    // message about the missing function.
    if (request.GetOperation() != 20)
        return;
    const QString module = QStringLiteral("contratti");
    const QString action = QStringLiteral("ricerca");
    // This section does not use the shell registry: the search is a registered action of a module,
    // run through the text "?module=contratti&action=ricerca". The test comes first so that an
    // unregistered action ends in the usual message.
    if (!requestsAdministrator()->GetModule()->IsActionRegistered(module, action)) {
        nonDisponibile();
        return;
    }
    requestsAdministrator()->ExecuteAction(QStringLiteral("?module=%1&action=%2").arg(module, action));
}

void CDorvoMDIApp::OnRequestDistributore(const CDorvoRequest& request) {
    CDorvoShellCall call = MakeCall(request);
    switch (call.operation) {
    case 21: // the fuel causal in info
    case 23: // the station-movement causal in info
        // Both operations leave the window operation at its default, unlike 22, which asks for an
        // insert, and 24, which asks for a modify.
        RunCreator(call);
        break;
    case 22:
        call.windowOperation = eOperationInsert;
        RunCreator(call);
        break;
    case 24:
        call.windowOperation = eOperationModify;
        RunCreator(call);
        break;
    case 25:
        OpenGestioneGiornaleErogatori();
        break;
    case 26:
        // Info is the kind of movement here, and it selects the window's title: 4 for fuel, 5 for
        // lubricants.
        OpenGestioneMovimentiCarburante(call.info);
        break;
    case 27:
        if (IDorvoReportLauncher* launcher = Launcher())
            launcher->StampaGiornaleErogatori(call.info);
        break;
    case 28:
        if (IDorvoReportLauncher* launcher = Launcher())
            launcher->StampaMovimentoCarburante(call.info);
        break;
    default:
        break;
    }
}

void CDorvoMDIApp::OnRequestDocumenti(const CDorvoRequest& request) {
    CDorvoShellCall call = MakeCall(request);
    switch (call.operation) {
    case 29: // the module code in info, the causal whole in info2 (DorvoRequests::NuovoDocumento)
        // The values move one place down, and the order matters: the module code must be taken
        // before info is overwritten. Info 19 with info2 7 becomes module code 19, info 7 and
        // info2 0.
        call.moduleCode = static_cast<int>(call.info);
        call.info = call.info2;
        call.info2 = 0;
        RunCreator(call);
        break;
    case 30:
        OpenGestioneDocumenti(call.info);
        break;
    case 31: // the model's name in the text (DorvoRequests::StampaDocumento); none: the causal's own
        // The text goes along even when it is empty; info tells which document to print.
        if (IDorvoReportLauncher* launcher = Launcher())
            launcher->StampaDocumentoMagazzino(call.text, call.info);
        break;
    default:
        break;
    }
}

void CDorvoMDIApp::OnRequestPagamenti(const CDorvoRequest& request) {
    CDorvoShellCall call = MakeCall(request);
    switch (call.operation) {
    case 39:
    case 40:
        // One creator call serves both directions, told apart by the sign: 39 gives 1 and 40 gives
        // -1.
        call.attivo = call.operation == 39 ? 1 : -1;
        RunCreator(call);
        break;
    case 41:
        OpenGestionePagamenti();
        break;
    case 42:
    case 43:
        call.windowOperation = eOperationInsert;
        // The same signs as for 39 and 40, here on an insert window: 42 gives 1 and 43 gives -1.
        call.attivo = call.operation == 42 ? 1 : -1;
        RunCreator(call);
        break;
    case 44:
        OpenGestioneGiornaleCassa();
        break;
    case 46:
        OpenGestioneScadenze();
        break;
    case 47: // the configured default ("default/scadenzario/passivoattivo")
    case 48:
    case 49:
        // Here 0 is a third value that leaves the direction to the configuration: 47 gives 0, 48
        // gives 1 and 49 gives -1.
        call.attivo = call.operation == 47 ? 0 : (call.operation == 48 ? 1 : -1);
        RunCreator(call);
        break;
    case 50:
        OpenGestioneScadenzari();
        break;
    case 51:
    case 52:
        // The print numbers its two directions differently from the windows above: 51 passes 1 and
        // 52 passes 2, with no negative value.
        if (IDorvoReportLauncher* launcher = Launcher())
            launcher->StampaScadenzario(call.info, call.operation == 51 ? 1 : 2);
        break;
    case 45: // one cash-journal entry
        if (IDorvoReportLauncher* launcher = Launcher())
            launcher->StampaVoceGiornaleCassa(call.info);
        break;
    default:
        break;
    }
}

void CDorvoMDIApp::OnRequestCollaboratori(const CDorvoRequest& request) {
    if (request.GetOperation() != 53)
        return;
    CDorvoShellCall call = MakeCall(request);
    // The window opens on an existing entry, so the operation is modify and not insert.
    call.windowOperation = eOperationModify;
    RunCreator(call);
}

void CDorvoMDIApp::OnRequestStampe(const CDorvoRequest& request) {
    const int operation = static_cast<int>(request.GetOperation());
    // The range is tested before the launcher is asked for, so an unknown operation stays silent
    // even when no launcher is set.
    if (operation < 54 || operation > 56)
        return;
    IDorvoReportLauncher* launcher = Launcher();
    if (!launcher)
        return;
    const long info = asLong(request.GetInfo());
    // Operation 54 needs info alone; 55 and 56 also pass info2.
    if (operation == 54)
        launcher->StampaReport(info);
    else if (operation == 55)
        launcher->StampaModello(info, asLong(request.GetInfo2()));
    else
        launcher->StampaModelloClienteAnno(info, asLong(request.GetInfo2()));
}

void CDorvoMDIApp::OnRequestTrasferimento(const CDorvoRequest& request) {
    // Whatever the operation: the transfer procedure's NUMERO in info. The library registers
    // it under the senders' operation.
    CDorvoShellCall call = MakeCall(request);
    // RunCreator searches by the call's operation, so it has to be replaced before the search.
    // Otherwise a request posted under another number would find no creator.
    call.operation = CDorvoRequest::eOperationTrasferimento;
    RunCreator(call);
}

void CDorvoMDIApp::OnRequestVolantinaggio(const CDorvoRequest& request) {
    CDorvoShellCall call = MakeCall(request);
    switch (call.operation) {
    case 150:
    case 151:
        // The two operations share this call; the registry tells them apart by their number.
        RunCreator(call);
        break;
    case 152:
        OpenGestioneCampagne();
        break;
    case 153:
        // This print takes both numbers of the request, where most of the others take only info.
        if (IDorvoReportLauncher* launcher = Launcher())
            launcher->StampaReportCampagna(call.info, call.info2);
        break;
    default:
        break;
    }
}

void CDorvoMDIApp::OnRequestVuoti(const CDorvoRequest& request) {
    CDorvoShellCall call = MakeCall(request);
    switch (call.operation) {
    case 155: // the empties causal in info
        RunCreator(call);
        break;
    case 156:
        OpenGestioneMovimentiVuoti();
        break;
    case 157:
        if (IDorvoReportLauncher* launcher = Launcher())
            launcher->StampaMovimentoVuoti(call.info);
        break;
    default:
        break;
    }
}

// Runs one list from start to end: check the operation, set the arguments, build the window, show
// it modally, delete it, then refresh the control panel. The call returns only after the user has
// closed the list.
void CDorvoMDIApp::OpenListDialog(const CDorvoRequest* request) {
    if (!request)
        return;
    CDorvoShellCall call = MakeCall(*request);
    // Operations outside 57 to 149 are dropped without a message. One inside the range that has no
    // registered list gets the message further down.
    if (call.operation < 57 || call.operation > 149) // 149: the workstations
        return;
    switch (call.operation) {
    case 59: // the article list of the module: fashion for 19 and 21, warehouse for the others
    case 70:
    case 86:
    case 88:
    case 111:
        // Info keeps its value beside the module code, as only the default branch clears it.
        call.moduleCode = static_cast<int>(call.info);
        break;
    case 66: // the fuel station's articles of one type, the type locked
        // The module is fixed here, so info is free to carry the article type.
        call.moduleCode = 22;
        call.articleType = static_cast<int>(call.info);
        break;
    case 90: // article labels: 19 and 21 the fashion queue; a negative module code means the warehouse's
    case 91: // batch labels: a negative module code means the warehouse's
        // A negative code is replaced by 4, so -1 gives 4 while 19 stays 19. Only moduleCode is
        // corrected; info still holds the negative number.
        call.moduleCode = call.info < 0 ? 4 : static_cast<int>(call.info);
        break;
    default: // the other lists take no argument
        // Cleared so that a number left in the request is not taken for an argument by a list that
        // expects none.
        call.info = 0;
        break;
    }
    call.windowOperation = eOperationList;
    // Lists are registered by operation alone, so the section plays no part in this search, unlike
    // in RunCreator.
    const CDorvoShellRegistry::ListCreator* creator = CDorvoShellRegistry::GetList(call.operation);
    if (!creator) {
        nonDisponibile();
        return;
    }
    // The creator hands over a new window, owned here from this point and deleted even if DoModal
    // throws. A null window ends the request without a message.
    std::unique_ptr<CDorvoListWindow> dialog((*creator)(call));
    if (!dialog)
        return;
    dialog->SetOperation(eOperationList);
    dialog->DoModal();
    // The list is deleted before the trees are rebuilt, so it no longer exists while they read the
    // data again.
    dialog.reset();
    // What the list changed (a causal, a workstation) shows in the control panel's trees.
    if (m_pFrame)
        if (QMdiSubWindow* panel = m_pFrame->FindControlPanel())
            if (auto* view = qobject_cast<CViewMain*>(panel->widget()))
                view->RefreshCommandTrees();
}

// The name must be in the table above, with the same case, before the registry is asked. A dialog
// that a library registers under a new name is therefore not reached until the name is added
// there. No message is shown on null, so the caller has to deal with it.
CDorvoParserDialog* CDorvoMDIApp::RunParserDialog(const QString& name) {
    for (const char* parser : kParserNames) {
        if (name != QLatin1String(parser))
            continue;
        const CDorvoShellRegistry::ParserCreator* creator = CDorvoShellRegistry::GetParser(name);
        if (!creator)
            return nullptr;
        // The function is static and has no object to take the window from, so the parent comes
        // from the running application. Without one the dialog is made with no parent.
        QWidget* parent = AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr;
        return (*creator)(parent, requestsAdministrator()->GetConnection()->GetDatabase());
    }
    return nullptr;
}

namespace {

// The application's end of the posted requests: hands each to the dispatcher, which owns it
// from then on. An exception of a handler is told to the user here, once; the request is
// freed by then.
class CRequestReceiver : public QObject {
public:
    // The application owns this receiver through m_requestReceiver, so the plain pointer stays
    // valid as long as the receiver exists.
    explicit CRequestReceiver(CDorvoMDIApp* app) : m_app(app) {}

    bool event(QEvent* e) override {
        // The receiver is an ordinary Qt object too, so events of other types go on to the base
        // class.
        if (e->type() != CDorvoRequestEvent::kType)
            return QObject::event(e);
        // The request is taken out of the event because Qt deletes a posted event after its
        // delivery. From here the local pointer owns it.
        std::unique_ptr<CDorvoRequest> request = static_cast<CDorvoRequestEvent*>(e)->TakeRequest();
        // The guard keeps a handler's exception inside this function, since Qt does not support
        // exceptions passing through its event delivery. Moving the request in the call makes the
        // dispatcher its last owner.
        CExceptionReport::Guard(m_app->m_pMainWnd, [&] { m_app->OnModuleRequest(std::move(request)); });
        return true;
    }

private:
    CDorvoMDIApp* m_app;
};

} // namespace

// Can be called again: an existing receiver is kept and only set once more as the target of the
// posted requests.
void CDorvoMDIApp::InstallRequestReceiver() {
    if (!m_requestReceiver)
        m_requestReceiver = std::make_unique<CRequestReceiver>(this);
    CDorvoRequestEvent::SetReceiver(m_requestReceiver.get());
}

void CDorvoMDIApp::RemoveRequestReceiver() {
    // The shared target is cleared only if it is still this receiver, so one set by somebody else
    // stays. This must come before the deletion below, or the target would point to a deleted
    // object.
    if (m_requestReceiver && CDorvoRequestEvent::GetReceiver() == m_requestReceiver.get())
        CDorvoRequestEvent::SetReceiver(nullptr);
    // Qt discards the events still waiting for an object when that object is destroyed, so
    // requests posted but not yet delivered are not carried out.
    m_requestReceiver.reset();
}
