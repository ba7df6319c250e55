#pragma once
// What the windows of the modules, which cannot link one another, ask of the program's main
// window: the partner dialogs insert and modify a partner through the partner editor, the
// restaurant room plan has a table's bill issued by the counter desk of the control panel.
// The main window of the program implements it; the partner editor registers its processes
// here. Everything runs on the GUI thread.
//
//     if (IDorvoMainFrameBroker* broker = IDorvoMainFrameBroker::Get())
//         id = broker->InserisciAzienda(this, 1);
#include "platform/WinTypes.h"
#include <functional>

class CDatabase;
class QWidget;

class IDorvoMainFrameBroker {
public:
    virtual ~IDorvoMainFrameBroker() = default;

    // The bill of a table: its room id and number and the order id (negative: the table's
    // active order), each whole. Posted: handled after the caller returns, by the control
    // panel's restaurant desk; dropped without one.
    virtual void PostEmettiContoTavolo(long sala, long tavolo, long comanda) = 0;
    // A new partner of the relation kind (0 partner, 1 customer, 2 supplier, 3 both) through
    // the partner editor, owned by `owner`: the new partner's id, -1 when cancelled, failed
    // or no editor is registered.
    virtual long InserisciAzienda(QWidget* owner, long relation) = 0;
    // The partner modified through the partner editor: 1 when confirmed, else 0.
    virtual long ModificaAzienda(QWidget* owner, long idAzienda) = 0;

    // The application's main window when it is a broker; null otherwise.
    static IDorvoMainFrameBroker* Get();

    // The partner editor's processes. Insert: the new id, or -1. Modify: true when confirmed.
    using InsertProcess = std::function<long(QWidget* owner, CDatabase* database, long relation)>;
    using ModifyProcess = std::function<bool(QWidget* owner, CDatabase* database, long idAzienda)>;
    // Empty functions unregister.
    static void SetPartnerEditor(InsertProcess insert, ModifyProcess modify);
    static const InsertProcess& GetInsertProcess();
    static const ModifyProcess& GetModifyProcess();
};
