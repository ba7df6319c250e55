#pragma once
// The window template of the framework: every dialog (over CDialog) and every form view
// (over CFormView) of the system is a CDorvoWindow. It adds what all of them share:
//   - the database the window works on (not owned; normally the application's connection);
//   - the operation it was opened for (EDorvoWindowOperation), set by the opener before the
//     window is shown;
//   - the action string that opened it;
//   - controlled transactions: only the window that is the transaction controller, or a
//     forced call, begins, commits or rolls back;
//   - named virtual properties through which other modules read and write its values (a
//     QString* for texts, a long* for numbers, a bool* for flags);
//   - a read-only mode, child dialogs placed at coordinates or in placeholder controls, the
//     window's own message boxes, switches for its controls, per-class registry values, an
//     accelerator table and a tool-tip control.
#include "dblib/CControlledTrans.h"
#include "framework/application/CDorvoActionString.h"
#include "framework/dialogs/CDorvoWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "framework/dialogs/EDorvoWindowOperation.h"
#include "platform/WinTypes.h"
#include "platform/widgets/CAcceleratorTable.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CToolTipCtrl.h"
#include <QDialog>
#include <QString>
#include <QWidget>
#include <type_traits>

class CDatabase;
class CDBException;

template <class TBase> class CDorvoWindow : public TBase {
public:
    explicit CDorvoWindow(CDatabase* database = nullptr) : TBase() { InitDorvoWindow(database); }
    CDorvoWindow(UINT nIDTemplate, QWidget* parent, CDatabase* database) : TBase(nIDTemplate, parent) {
        InitDorvoWindow(database);
    }
    CDorvoWindow(const QString& templateName, QWidget* parent, CDatabase* database)
        : TBase(templateName, parent) {
        InitDorvoWindow(database);
    }
    ~CDorvoWindow() override = default;

    // The address of the named property's value, null when the window has no such property.
    virtual void* GetVirtualProperty(const QString& name) { return nullptr; }
    // Stores the named property from the value at the address.
    virtual void SetVirtualProperty(const QString& name, void* value) {}
    // Deletes the window object.
    virtual void Delete() { delete this; }
    virtual void SetReadOnly(bool readOnly) { CDorvoWindowSupport::SetReadOnly(this, readOnly); }
    virtual CDatabase* GetDatabase() const { return m_pDatabase; }
    virtual void SetDatabase(CDatabase* database) { m_pDatabase = database; }

    // The text property, empty when the window does not answer it.
    QString GetVirtualPropertyAsString(const QString& name) {
        const void* value = GetVirtualProperty(name);
        return value ? *static_cast<const QString*>(value) : QString();
    }
    // The numeric property, -1 when the window does not answer it.
    long GetVirtualPropertyAsLong(const QString& name) {
        const void* value = GetVirtualProperty(name);
        return value ? *static_cast<const long*>(value) : -1;
    }

    const CDorvoActionString& GetActionString() const { return m_ActionString; }
    // The window's action string becomes a copy of `action`: its parameters replace the
    // window's old ones.
    void SetActionString(const CDorvoActionString& action) { m_ActionString = action; }

    EDorvoWindowOperation GetOperation() const { return m_nOperation; }
    void SetOperation(EDorvoWindowOperation operation) { m_nOperation = operation; }

    void SetTransController(bool controller) { m_bTransController = controller; }
    bool IsTransController() const { return m_bTransController; }
    // The controlled transactions (dblib/CControlledTrans.h): a forced begin inside an open
    // transaction joins it.
    void BeginControlledTrans(bool force = false) { m_trans.Begin(GetDatabase(), m_bTransController || force); }
    void CommitControlledTrans(bool force = false) { m_trans.Commit(GetDatabase(), m_bTransController || force); }
    void RollbackControlledTrans(bool force = false) {
        m_trans.Rollback(GetDatabase(), m_bTransController || force);
    }

    // Loads the accelerator table `id` as the window's (replacing the one it had): its keys
    // send their commands to the window (OnCommand); a command OnCommand does not handle goes
    // to the window's host (see CAcceleratorTable). Null when the table is not known.
    HACCEL LoadAcceleratorsA(UINT id) {
        DestroyAcceleratorTable();
        m_hAccel = CAcceleratorTable::Load(id, this, [this](UINT cmd) { return this->OnCommand(cmd) != FALSE; });
        return m_hAccel;
    }
    void DestroyAcceleratorTable() {
        delete m_hAccel;
        m_hAccel = nullptr;
    }
    HACCEL GetAcceleratorTable() const { return m_hAccel; }

    void AddChildDialog(QWidget* child, int x, int y, int cx, int cy, QWidget* insertAfter) {
        CDorvoWindowSupport::AddChildDialog(this, child, x, y, cx, cy, insertAfter);
    }
    void AddChildDialog(QWidget* child, int x, int y, int cx, int cy, int nIDInsertAfter) {
        CDorvoWindowSupport::AddChildDialog(this, child, x, y, cx, cy, this->GetDlgItem(nIDInsertAfter));
    }
    void AddChildDialogWithPlaceHolder(QWidget* child, QWidget* placeholder, bool takeID) {
        CDorvoWindowSupport::AddChildDialogWithPlaceHolder(this, child, placeholder, takeID);
    }
    void AddChildDialogWithPlaceHolder(QWidget* child, UINT nIDPlaceHolder, bool takeID) {
        if (!child)
            return;
        if (QWidget* placeholder = this->GetDlgItem(static_cast<int>(nIDPlaceHolder)))
            CDorvoWindowSupport::AddChildDialogWithPlaceHolder(this, child, placeholder, takeID);
    }

    // Message boxes owned by the window; each returns the button pressed.
    int AfxMessageBox(const CDBException& e) { return CMessageBoxUtility::AfxMessageBox(this, e); }
    int AfxMessageBox(const QString& text, UINT type = 0, UINT helpId = 0) {
        return CMessageBoxUtility::AfxMessageBox(this, text, type, helpId);
    }
    int AfxMessageBox(UINT stringId, UINT type = 0, UINT helpId = 0) {
        return CMessageBoxUtility::AfxMessageBox(this, stringId, type, helpId);
    }
    // The caption is not used: the box has the framework's.
    int MessageBoxA(const QString& text, const QString& caption = QString(), UINT type = 0) {
        return CMessageBoxUtility::AfxMessageBox(this, text, type, 0);
    }

protected:
    // The first step of every framework window's initialisation: the application's database
    // when the window has none, its tool tips on, and for a dialog no size grip.
    void InitFrameworkWindow() {
        if (!GetDatabase())
            SetDatabase(CDorvoWindowSupport::ApplicationDatabase());
        m_ToolTip.Create(this);
        m_ToolTip.Activate(TRUE);
        if constexpr (std::is_base_of_v<QDialog, TBase>)
            this->setSizeGripEnabled(false);
    }

    // Control switches; each does nothing when the control is missing.
    void DISABLE_EDITCTRL(int id) { DISABLE_EDITCTRL(this->GetDlgItem(id)); }
    void DISABLE_EDITCTRL(QWidget* edit) { CDorvoWindowSupport::SetEditReadOnly(edit, true, false); }
    void ENABLE_EDITCTRL(int id, int enable) { ENABLE_EDITCTRL(this->GetDlgItem(id), enable); }
    void ENABLE_EDITCTRL(QWidget* edit, int enable) {
        CDorvoWindowSupport::SetEditReadOnly(edit, enable == 0, true);
    }
    void DISABLE_WINDOW(int id) { DISABLE_WINDOW(this->GetDlgItem(id)); }
    void DISABLE_WINDOW(QWidget* control) {
        if (control)
            control->setEnabled(false);
    }
    void ENABLE_WINDOW(int id, int enable) { ENABLE_WINDOW(this->GetDlgItem(id), enable); }
    void ENABLE_WINDOW(QWidget* control, int enable) {
        if (control)
            control->setEnabled(enable != 0);
    }
    void VISIBLE_WINDOW(int id, int visible) { VISIBLE_WINDOW(this->GetDlgItem(id), visible); }
    void VISIBLE_WINDOW(QWidget* control, int visible) {
        if (control)
            control->setVisible(visible != 0);
    }

    // The name of the window's run-time class.
    QString GetClassNameA() const { return QString::fromLatin1(this->GetRuntimeClass()->m_lpszClassName); }
    // The per-user registry value "<run-time class name>\<name>" (the name may hold keys).
    bool LoadRegistryValueForClass(const QString& name, QString& value) const {
        return CDorvoWindowSupport::LoadRegistryValueForClass(GetClassNameA(), name, value);
    }
    bool StoreRegistryValueForClass(const QString& name, const QString& value) const {
        return CDorvoWindowSupport::StoreRegistryValueForClass(GetClassNameA(), name, value);
    }

    CDatabase* m_pDatabase;
    EDorvoWindowOperation m_nOperation;
    bool m_bTransController;
    // What the framework dialogs' OnInitDialog returns: TRUE lets the first control take the
    // focus; a window that moves the focus itself sets FALSE.
    BOOL m_bInitDialogResult;
    HACCEL m_hAccel;
    CToolTipCtrl m_ToolTip;
    CDorvoActionString m_ActionString;
    CControlledTrans m_trans;

private:
    void InitDorvoWindow(CDatabase* database) {
        m_ActionString.SetURL(QString());
        m_nOperation = eOperationNone;
        m_bTransController = false;
        m_hAccel = nullptr;
        m_bInitDialogResult = TRUE;
        m_pDatabase = database;
    }
};
