/*
 * Connects code that needs a document process, pane, container line editor or document chooser
 * with the code that supplies it, through creators held in one shared store. A creator has to be
 * registered before it is asked for; until then the lookup gives null. Running a process also
 * turns the action's text parameters into numbers and passes them to the creator with the main
 * window and the current database.
 */
#include "warehouse/documents/CDocumentWindowRegistry.h"

#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CDorvoActionString.h"
#include "framework/dialogs/CDorvoChildDialog.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"

#include <map>
#include <utility>

namespace document_window_registry {

struct SCreators {
    std::map<int, CDocumentWindowRegistry::ProcessCreator> processes;
    std::map<int, CDocumentWindowRegistry::PaneCreator> panes;
    CDocumentWindowRegistry::ContainerLineEditor containerLine;
    CDocumentWindowRegistry::DocumentChooser documentChooser;
};

SCreators& creators() {
    static SCreators instance;
    return instance;
}

// An empty creator removes its key, so an entry found in the map can be called without testing it
// first.
template <class Creator> void store(std::map<int, Creator>& map, int key, Creator creator) {
    if (creator)
        map[key] = std::move(creator);
    else
        map.erase(key);
}

// The digits of a whole number of at most `digits` digits, with an optional sign when `sign`;
// nothing else, not even blanks.
bool allDigits(const QString& text, bool sign, int digits) {
    int start = 0;
    if (sign && !text.isEmpty() && (text.at(0) == u'-' || text.at(0) == u'+'))
        start = 1;
    // At least one digit must follow the sign, so "" and "-" fail. The sign is outside the limit:
    // "-123456789" passes with 9.
    if (text.size() <= start || text.size() - start > digits)
        return false;
    for (int i = start; i < text.size(); ++i)
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return false;
    return true;
}

} // namespace document_window_registry

namespace dwr = document_window_registry;

void CDocumentWindowRegistry::RegisterProcess(EProcesso process, ProcessCreator creator) {
    dwr::store(dwr::creators().processes, int(process), std::move(creator));
}

// The pointer leads into the map itself: registering other processes leaves it valid, removing
// this one makes it dangle.
const CDocumentWindowRegistry::ProcessCreator* CDocumentWindowRegistry::GetProcess(EProcesso process) {
    const auto it = dwr::creators().processes.find(int(process));
    return it == dwr::creators().processes.end() ? nullptr : &it->second;
}

// Gives 0 for signs, blanks or more than 18 digits, and also when the number does not fit a long,
// since toLong returns 0 on overflow.
long CDocumentWindowRegistry::IdDocumentoDaTesto(const QString& text) {
    // "12abc" is no id: read by its leading digits it would open another document.
    return dwr::allDigits(text, false, 18) ? text.toLong() : 0;
}

int CDocumentWindowRegistry::CodiceModuloDaTesto(const QString& text) {
    // Nine digits fit a 32-bit int. "-5" gives -5, "5a" gives 0.
    return dwr::allDigits(text, true, 9) ? text.toInt() : 0;
}

bool CDocumentWindowRegistry::EseguiProcesso(EProcesso process, const CDorvoActionString& action) {
    const ProcessCreator* creator = GetProcess(process);
    if (!creator) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return false;
    }
    SProcessoCall call;
    call.parent = CMessageBoxUtility::MainWindow();
    call.database = CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase();
    // Malformed text does not stop the call: the creator receives 0.
    call.moduleCode = CodiceModuloDaTesto(action.GetParam(QStringLiteral("idModulo")));
    call.idDocumento = IdDocumentoDaTesto(action.GetParam(QStringLiteral("idDocumento")));
    return (*creator)(call);
}

void CDocumentWindowRegistry::RegisterPane(EPannello pane, PaneCreator creator) {
    dwr::store(dwr::creators().panes, int(pane), std::move(creator));
}

// Unlike EseguiProcesso, a missing creator shows no message here; the caller has to handle the
// null.
CDorvoChildDialog* CDocumentWindowRegistry::NewPane(EPannello pane, const SPannelloCall& call) {
    const auto it = dwr::creators().panes.find(int(pane));
    return it == dwr::creators().panes.end() ? nullptr : it->second(call);
}

void CDocumentWindowRegistry::RegisterContainerLineEditor(ContainerLineEditor editor) {
    dwr::creators().containerLine = std::move(editor);
}

const CDocumentWindowRegistry::ContainerLineEditor* CDocumentWindowRegistry::GetContainerLineEditor() {
    // Registering an empty function undoes an earlier registration, because it tests false here.
    return dwr::creators().containerLine ? &dwr::creators().containerLine : nullptr;
}

void CDocumentWindowRegistry::RegisterDocumentChooser(DocumentChooser chooser) {
    dwr::creators().documentChooser = std::move(chooser);
}

const CDocumentWindowRegistry::DocumentChooser* CDocumentWindowRegistry::GetDocumentChooser() {
    return dwr::creators().documentChooser ? &dwr::creators().documentChooser : nullptr;
}
