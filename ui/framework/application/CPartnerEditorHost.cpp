/*
 * Forwards the windows' requests for the partner editor to one installed host, or warns the user
 * when there is none. Install must come before the first request.
 */
#include "framework/application/CPartnerEditorHost.h"

#include "framework/messages/CMessageBoxUtility.h"
#include "platform/MessageBox.h"

#include <QString>

namespace {

// Not owned and never deleted here: a host that goes away must first be replaced through Install,
// or later calls reach a dead object.
CPartnerEditorHost* g_host = nullptr;

void NotAvailable(QWidget* asking) {
    CMessageBoxUtility::AfxMessageBox(asking, QStringLiteral("L'editor dei soggetti non è disponibile."),
                                      MB_ICONWARNING);
}

} // namespace

void CPartnerEditorHost::Install(CPartnerEditorHost* host) {
    g_host = host;
}

CPartnerEditorHost* CPartnerEditorHost::Get() {
    return g_host;
}

long CPartnerEditorHost::Insert(QWidget* asking, int relation) {
    if (!g_host) {
        NotAvailable(asking);
        return -1;
    }
    return g_host->InsertAzienda(asking, relation);
}

bool CPartnerEditorHost::Modify(QWidget* asking, long id) {
    if (!g_host) {
        NotAvailable(asking);
        return false;
    }
    return g_host->ModificaAzienda(asking, id);
}
