/*
 * Finds the broker by cross-casting the application's main window and keeps the partner editor's
 * two processes in function-local statics. A registration replaces both; before the first one both
 * are empty, so a caller tests a process before calling it.
 */
#include "framework/mdi/IDorvoMainFrameBroker.h"

#include "framework/application/CWinApp.h"
#include <QWidget>

namespace {

// Built on first use, so even a registration during static initialisation finds it ready.
IDorvoMainFrameBroker::InsertProcess& insertProcess() {
    static IDorvoMainFrameBroker::InsertProcess process;
    return process;
}

IDorvoMainFrameBroker::ModifyProcess& modifyProcess() {
    static IDorvoMainFrameBroker::ModifyProcess process;
    return process;
}

} // namespace

IDorvoMainFrameBroker* IDorvoMainFrameBroker::Get() {
    CWinApp* app = AfxGetApp();
    return app ? dynamic_cast<IDorvoMainFrameBroker*>(app->m_pMainWnd) : nullptr;
}

void IDorvoMainFrameBroker::SetPartnerEditor(InsertProcess insert, ModifyProcess modify) {
    insertProcess() = std::move(insert);
    modifyProcess() = std::move(modify);
}

const IDorvoMainFrameBroker::InsertProcess& IDorvoMainFrameBroker::GetInsertProcess() { return insertProcess(); }

const IDorvoMainFrameBroker::ModifyProcess& IDorvoMainFrameBroker::GetModifyProcess() { return modifyProcess(); }
