#include "CShellPartnerEditor.h"

#include "framework/mdi/IDorvoMainFrameBroker.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"

#include <QString>

namespace {

// The broker when the editor's processes are there; else the user is told.
IDorvoMainFrameBroker* Broker(QWidget* asking, bool available) {
    IDorvoMainFrameBroker* broker = IDorvoMainFrameBroker::Get();
    if (!broker || !available) {
        CMessageBoxUtility::AfxMessageBox(
            asking, TestoFunzioneNonDisponibile(),
            MB_ICONINFORMATION);
        return nullptr;
    }
    return broker;
}

} // namespace

long CShellPartnerEditor::InsertAzienda(QWidget* asking, int relation) {
    IDorvoMainFrameBroker* broker = Broker(asking, bool(IDorvoMainFrameBroker::GetInsertProcess()));
    return broker ? broker->InserisciAzienda(asking, relation) : -1;
}

bool CShellPartnerEditor::ModificaAzienda(QWidget* asking, long id) {
    IDorvoMainFrameBroker* broker = Broker(asking, bool(IDorvoMainFrameBroker::GetModifyProcess()));
    return broker && broker->ModificaAzienda(asking, id) != 0;
}
