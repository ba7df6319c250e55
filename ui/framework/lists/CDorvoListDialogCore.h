#pragma once
// What the framework's list windows share: the list dialog (CDorvoListDialog) and the
// editable list dialog (CDorvoListEditableDialog) are this one window with different rules.
//
// The derived dialog lays out its controls in its constructor: the list (control 106,
// attached with AttachList), the command buttons 100 insert, 101 modify, 102 show, 103 delete,
// 104 refresh, 105 print (each may be left out) and IDOK/IDCANCEL, and gives the window the
// caption of its table: "singular/plural/article" ("articolo/articoli/un") is split into the
// three nouns and the title is made from the operation; any other caption stays the title.
// It supplies columns, rows and what each command means through the OnEvent hooks.
//
//   - F2 insert, F3 modify, F4 show, F6 delete, F5 refresh, F7 print (accelerator table 107)
//     and the buttons run the same commands; a command runs only while its button allows it
//     (the rules say whether a missing button allows it); modify, show and delete need a
//     selected row (message 11385 otherwise).
//   - Operation 6 opens with a row selected: the one whose data word is the caller's current
//     value (SetCurrentItemData), else the first; so Enter chooses at once.
//   - OK: operation 6 needs a selected row and calls OnEventSelect, operation 7 one and calls
//     OnEventMultiSelect, operation 5 needs nothing; then OnEventOK and the dialog closes with
//     IDOK. In any other operation OK does nothing.
//   - Double click (while mouse gestures are on): operation 5 shows the selected row,
//     operations 6 and 7 confirm it; with no selected row, insert. Right double click,
//     operations 5 to 7: modify the selected row, or insert.
//   - Refresh re-sorts the list afterwards by the column and direction it had (the editable
//     dialog prefers the class's stored "SortedColumn"/"SortType"), and widens the columns
//     that the new rows' texts do not fit.
//   - The list keeps its column layout per user under "<user root>\<class name>".
#include "controls/CDorvoListOwner.h"
#include "framework/dialogs/CDorvoWindow.h"
#include "platform/widgets/CDialog.h"
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class CDBField;
class CDorvoListCtrl;
class QAbstractButton;

class CDorvoListDialogCore : public CDorvoWindow<CDialog>, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDorvoListDialogCore)
public:
    // One chosen row of operation 7: column name to value, owned by the dialog.
    using CMapStringToField = QMap<QString, CDBField*>;

    static constexpr int IDC_NEW = 100;
    static constexpr int IDC_UPDATE = 101;
    static constexpr int IDC_VIEW = 102;
    static constexpr int IDC_DELETE = 103;
    static constexpr int IDC_REFRESH = 104;
    static constexpr int IDC_PRINT = 105;
    static constexpr int IDC_LIST = 106;
    // "Select a row first."
    static constexpr UINT IDS_SELECT_ROW = 11385;
    // "Select at least one row first": a bulk operation without a selected row.
    static constexpr UINT IDS_SELECT_ROWS_FOR_BULK = 11406;

    ~CDorvoListDialogCore() override;

    // The hooks a list window reacts to; every default does nothing but where stated.
    // Buttons 100-105 get captions, icons and tool tips; OK and Cancel theirs.
    virtual void OnEventInitButtons();
    // Prints the list (the print dialog first).
    virtual void OnEventPrint();
    virtual void OnEventInsertColumns() {}
    virtual void OnEventPreLoad() {}
    virtual void OnEventLoad() {}
    virtual void OnEventPostLoad() {}
    virtual void OnEventNew() {}
    virtual void OnEventUpdate() {}
    virtual void OnEventView() {}
    virtual void OnEventDelete() {}
    // Loads the list again (OnEventLoad).
    virtual void OnEventRefresh() { OnEventLoad(); }
    virtual void OnEventOK() {}
    virtual void OnEventMultiSelect() {}
    virtual void OnEventSelect() {}

    BOOL OnInitDialog() override;
    void OnOK() override;
    // Commands 100-105 (buttons and function keys) run here; others as the dialog's.
    BOOL OnCommand(UINT nID) override;
    // Closing saves the list's column layout.
    void done(int r) override;

    // The first selected row, -1 when none; the next selected row after `after`.
    int GetListSelectedItem() const;
    int GetListNextSelectedItem(int after) const;
    const QList<CMapStringToField*>& GetMultiSelect() const { return m_arrMultiSelect; }
    // Operations 6 and 7.
    bool IsSelectOperation() const;
    // The value the caller holds now: in operation 6 the row whose data word (column 0) it is
    // opens selected.
    void SetCurrentItemData(DWORD data) {
        m_dwCurrentData = data;
        m_bHasCurrentData = true;
    }

    // A form opened by the running command found its row deleted meanwhile (it said so): the
    // row the command ran on leaves the list when the command ends.
    void FormRecordGone() { m_bFormRecordGone = true; }

    // The list's notices.
    void OnListDblClick(CDorvoListCtrl* list, int row, int column) override;
    void OnListRDblClick(CDorvoListCtrl* list, int row, int column) override;

protected:
    // How a kind of list window differs.
    struct CRules {
        // Initialisation order: InitButtons, PreLoad, InsertColumns, saved layout, Load
        // (always) instead of InitButtons, InsertColumns, saved layout, PreLoad, Load (when
        // load on init is on).
        bool editableInitOrder = false;
        // A command whose button the template lacks runs (else only an enabled button runs it).
        bool missingButtonRuns = false;
        // The title is set only in operations 5 to 7 (else in every operation, possibly empty).
        bool titleOnlyInListOperations = false;
        // OK and Cancel get their captions also inside another window.
        bool okCancelWhenChild = false;
        // Refresh sorts by the class's stored sort first.
        bool storedSortFirst = false;
        // The size grip is shown.
        bool sizeGrip = true;
        // The Delete key deletes while the list has the focus.
        bool deleteKey = true;
        // Modify, show and delete need a selected row (else the derived window finds its own).
        bool commandsNeedRow = true;
        // Operation 7 gets a title of its own (else it keeps its caption).
        bool multiSelectTitle = true;
    };

    CDorvoListDialogCore(const CRules& rules, CDatabase* database);
    CDorvoListDialogCore(const CRules& rules, UINT nIDTemplate, QWidget* parent, CDatabase* database);
    CDorvoListDialogCore(const CRules& rules, const QString& templateName, QWidget* parent, CDatabase* database);

    // The derived dialog's list becomes control 106, owned by the dialog's notices.
    void AttachList(CDorvoListCtrl* list);
    CDorvoListCtrl* GetListCtrl() const { return m_pList; }

    // Whether the command of the button may run now.
    bool IsCommandEnabled(int buttonId) const;
    // Whether modify, show and delete need a selected row (no: the window finds its own rows).
    void SetCommandsNeedRow(bool need) { m_rules.commandsNeedRow = need; }
    // The commands, each checking its button (and the selected row where one is needed).
    void OnNew();
    void OnUpdate();
    void OnView();
    void OnDelete();
    void OnRefresh();
    void OnPrint();
    // Reads the rest of the list's running read (before a command that saves); false when
    // that failed (the error was shown).
    bool ReadRestBeforeWriting();
    // Message 11385: a row must be selected first.
    void ShowSelectRowMessage();
    // The hook when a row is selected, else message 11385; the row leaves the list when a
    // form the hook opened found it deleted meanwhile.
    void RunOnSelectedRow(void (CDorvoListDialogCore::*hook)());

    // The class's stored sort ("SortedColumn", "SortType"); -1 for a value not stored.
    void GetSortedColumn(int& column, int& type) const;
    // The list takes the room the window gains; OK and Cancel stay at the bottom.
    void SetResizableLayout();

    // Saves the list's column layout (a dialog that closes or goes does).
    void SaveLayout();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Operation 6 without a selected row: the current value's row, else the first. With
    // `whenFound` only the current value's row (a list still loading may not hold it yet).
    void PreselectRow(bool whenFound = false);
    // The row of the caller's current value, -1 when none: by default the row whose data word
    // (column 0) it is.
    virtual int FindCurrentRow(DWORD data) const;
    // Whether every row is in once the list is loaded (a list that loads in the background
    // preselects when it ends, PreselectRow).
    virtual bool HasAllRows() const { return true; }

    bool m_bLoadOnInitDialog = true;
    // Double click and right double click act.
    bool m_bMouseGestures = true;
    QString m_strSingular;
    QString m_strPlural;
    QString m_strArticle;
    QList<CMapStringToField*> m_arrMultiSelect;

    // The buttons OnEventInitButtons found (null when the template lacks them).
    QAbstractButton* m_btnNew = nullptr;
    QAbstractButton* m_btnUpdate = nullptr;
    QAbstractButton* m_btnView = nullptr;
    QAbstractButton* m_btnDelete = nullptr;
    QAbstractButton* m_btnRefresh = nullptr;
    QAbstractButton* m_btnPrint = nullptr;
    QAbstractButton* m_btnOK = nullptr;
    QAbstractButton* m_btnCancel = nullptr;

private:
    void Init(CDatabase* database);
    // The texts of a row's cells (none for no row); the row reading `texts` dropped.
    QStringList RowTexts(int row) const;
    void DropRow(int row, const QStringList& texts);
    void ConnectCommandButtons();
    void SplitCaption();
    void ApplyOperationTitle();
    void LoadList(bool load);

    CRules m_rules;
    DWORD m_dwCurrentData = 0;
    bool m_bHasCurrentData = false;
    CDorvoListCtrl* m_pList = nullptr;
    bool m_bCaptionSplit = false;
    bool m_bFormRecordGone = false;
};
