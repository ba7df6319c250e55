#pragma once
// The base of the system's list windows: the rows of one table or view in a report list
// with the command buttons, managing the table (operation 5) or choosing one row (6) or
// several (7), modal or inside another window (see CDorvoListDialogCore for the common
// behaviour). Besides the common window it has:
//   - load on init (SetLoadOnInitDialog(false): the list stays empty until a refresh);
//   - the Delete key on the list deletes the selected row;
//   - a context menu on the list (insert, modify, show, delete, copy; in operation 7 select
//     all, invert, unselect all; the derived dialog's own items; "Chiudi menù");
//   - Cancel closes only when OnEventCancel agrees;
//   - inside another window OK and Cancel keep the captions of the template.
// Initialisation: OnEventInitButtons, OnEventInsertColumns, the saved layout,
// OnEventPreLoad, OnEventLoad (when load on init), the title, OnEventPostLoad.
#include "controls/CDorvoListCtrl.h"
#include "framework/lists/CDorvoListDialogCore.h"

class QMenu;

class CDorvoListDialog : public CDorvoListDialogCore {
    Q_OBJECT
    DECLARE_DYNCREATE(CDorvoListDialog)
public:
    // The context menu's commands of operation 7 (those of every list window:
    // CDorvoListWindowSupport::EContextCommand); a derived dialog's own items use ids above 9.
    enum EContextCommand {
        eMenuSelectAll = 7,
        eMenuUnselectAll = 8,
        eMenuInvert = 9,
    };

    explicit CDorvoListDialog(CDatabase* database = nullptr);
    CDorvoListDialog(UINT nIDTemplate, QWidget* parent, CDatabase* database);
    CDorvoListDialog(const QString& templateName, QWidget* parent, CDatabase* database);
    ~CDorvoListDialog() override;

    virtual void OnEventCopy() {}
    virtual bool OnEventCancel() { return true; }
    // Adds the derived dialog's items (QAction data: the command id) to the context menu.
    virtual void OnPrepareContextMenu(QMenu* menu) {}
    // A context-menu command the dialog does not handle itself (0: the menu was dismissed).
    virtual void OnCommandContextMenu(int command) {}

    void OnCancel() override;
    void SetLoadOnInitDialog(bool load) { m_bLoadOnInitDialog = load; }

    int OnListContextMenu(CDorvoListCtrl* list, int row, const QPoint& globalPos) override;

protected:
    // Copies the selected row (context menu only).
    void OnCopy();
    // The context menu at the position; runs the chosen command.
    void OnRClickList(const QPoint& globalPos);
    void RunContextCommand(int command);

    CDorvoListCtrl m_List;
    // A derived dialog sets it to offer "Copia l'elemento".
    bool m_bCopyEnabled = false;

private:
    static CRules ListRules();
    void Init();
};
