#pragma once
// The base of the list windows whose cells the user edits in place (quick changes of
// articles, label queues). The common list window (CDorvoListDialogCore) around an editable
// list (command band shown, rows addable and deletable, cells editable, edit mode off). It
// differs from the list dialog in that:
//   - initialisation runs OnEventInitButtons, OnEventPreLoad, OnEventInsertColumns, the
//     saved layout, OnEventLoad (always), the title, OnEventPostLoad;
//   - a command whose button the template lacks runs (a disabled button still stops it);
//   - the caption sets the title only in operations 5 to 7 (else the template's stays);
//   - double click and right double click act only while m_bMouseGestures is on (derived
//     dialogs clear it in their constructors);
//   - the Delete key is no command, Cancel always closes, there is no context menu;
//   - a refresh sorts by the class's stored "SortedColumn"/"SortType" when they exist,
//     else by the column and direction the user had;
//   - OK and Cancel get their captions inside another window too.
// F2 and F6 inside the list are the dialog's insert and delete commands.
#include "controls/CDorvoListEditableCtrl.h"
#include "framework/lists/CDorvoListDialogCore.h"

class CDorvoListEditableDialog : public CDorvoListDialogCore {
    Q_OBJECT
    DECLARE_DYNCREATE(CDorvoListEditableDialog)
public:
    explicit CDorvoListEditableDialog(CDatabase* database = nullptr);
    CDorvoListEditableDialog(UINT nIDTemplate, QWidget* parent, CDatabase* database);
    CDorvoListEditableDialog(const QString& templateName, QWidget* parent, CDatabase* database);
    ~CDorvoListEditableDialog() override;

protected:
    CDorvoListEditableCtrl m_List;

private:
    static CRules EditableRules();
    void Init();
};
