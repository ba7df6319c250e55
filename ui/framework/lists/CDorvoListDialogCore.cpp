/*
 * Runs the common life of a list window: opening, commands, confirmation and closing, with m_rules
 * switching what differs between kinds of window. Opening prepares buttons, columns and saved
 * layout around the OnEvent hooks, in an order the rules choose. Buttons, command ids, mouse
 * gestures and the Delete key lead to the same command methods, which test whether the command is
 * enabled before they call a hook. The list is attached from outside and may be absent, so the
 * methods check m_pList before using it.
 */
#include "framework/lists/CDorvoListDialogCore.h"

#include "controls/CDorvoListCtrl.h"
#include "dblib/CDBField.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/dialogs/CDorvoButtons.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/application/CStringTable.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWindowFit.h"
#include <QAbstractButton>
#include <QKeyEvent>
#include <QPushButton>

IMPLEMENT_DYNAMIC(CDorvoListDialogCore, CDialog)

namespace {


// The command buttons: caption, icon and tool-tip text.
constexpr CDorvoListWindowSupport::CCommandButton kButtons[] = {
    {CDorvoListDialogCore::IDC_NEW, "Inserisci [F2]", 11366, 11384},
    {CDorvoListDialogCore::IDC_UPDATE, "Modifica [F3]", 11364, 11391},
    {CDorvoListDialogCore::IDC_VIEW, "Mostra [F4]", 11377, 11392},
    {CDorvoListDialogCore::IDC_DELETE, "Elimina [F6]", 11360, 11382},
    {CDorvoListDialogCore::IDC_REFRESH, "Aggiorna [F5]", 11355, 11387},
    {CDorvoListDialogCore::IDC_PRINT, "Stampa [F7]", 11372, 11386},
};

// The texts of the list windows.
const bool kTextsRegistered = [] {
    CStringTable::Register(CDorvoListDialogCore::IDS_SELECT_ROW,
                           QStringLiteral("Selezionare prima un elemento della lista."));
    CStringTable::Register(CDorvoListDialogCore::IDS_SELECT_ROWS_FOR_BULK,
                           QStringLiteral("Selezionare prima almeno un elemento dalla lista."));
    // These are the tool-tip ids named in kButtons; a button added there needs its text registered
    // here as well.
    CStringTable::Register(11382, QStringLiteral("Elimina l'elemento selezionato"));
    CStringTable::Register(11384, QStringLiteral("Inserisce un nuovo elemento"));
    CStringTable::Register(11386, QStringLiteral("Stampa la lista"));
    CStringTable::Register(11387, QStringLiteral("Aggiorna la lista"));
    CStringTable::Register(11391, QStringLiteral("Modifica l'elemento selezionato"));
    CStringTable::Register(11392, QStringLiteral("Mostra l'elemento selezionato"));
    return true;
}();

} // namespace

CDorvoListDialogCore::CDorvoListDialogCore(const CRules& rules, CDatabase* database)
    : CDorvoWindow<CDialog>(database), m_rules(rules) {
    Init(database);
}

CDorvoListDialogCore::CDorvoListDialogCore(const CRules& rules, UINT nIDTemplate, QWidget* parent,
                                           CDatabase* database)
    : CDorvoWindow<CDialog>(nIDTemplate, parent, database), m_rules(rules) {
    Init(database);
}

CDorvoListDialogCore::CDorvoListDialogCore(const CRules& rules, const QString& templateName, QWidget* parent,
                                           CDatabase* database)
    : CDorvoWindow<CDialog>(templateName, parent, database), m_rules(rules) {
    Init(database);
}

// The window owns both the maps in m_arrMultiSelect and the fields inside them. Whoever reads the
// chosen rows must do so before the dialog is destroyed.
CDorvoListDialogCore::~CDorvoListDialogCore() {
    for (CMapStringToField* row : m_arrMultiSelect) {
        qDeleteAll(*row);
        delete row;
    }
}

// Shared by the three constructors. A window chooses a single row and loads on opening unless the
// operation or the flag is changed before OnInitDialog runs.
void CDorvoListDialogCore::Init(CDatabase* database) {
    (void)kTextsRegistered;
    m_nOperation = eOperationSelect;
    SetDatabase(database);
    m_hAccel = nullptr;
    m_bLoadOnInitDialog = true;
    m_bMouseGestures = true;
}

void CDorvoListDialogCore::AttachList(CDorvoListCtrl* list) {
    m_pList = list;
    if (!list)
        return;
    CDialogItem::SetID(list, IDC_LIST);
    list->SetOwner(this);
    list->EnableColumnMenu(true);
    // The filter lets eventFilter see the list's key presses before the list does; the Delete key
    // depends on it.
    list->installEventFilter(this);
}

// ---------------------------------------------------------------------------------------
// Opening

BOOL CDorvoListDialogCore::OnInitDialog() {
    // Every list window works on the application's connection when it was given none.
    InitFrameworkWindow();
    CDialog::OnInitDialog();
    // A dialog inside another window has no frame of its own, so the maximise button and the size
    // grip are given only to a top-level one.
    if (isWindow())
        setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(m_rules.sizeGrip && isWindow());
    if (m_pList) {
        // The key is made of the user's root and the class name, so each user has one layout per
        // dialog class, shared by all windows of that class. It must be set before RestoreState
        // reads from it.
        const QString root = CApplicationAdministrator::GetInstance()->GetRegistry()->GetUserRoot();
        m_pList->SetRegistryKey(root + QLatin1Char('\\') + GetClassNameA());
    }
    LoadAcceleratorsA(CAcceleratorTable::IDR_LIST_ACCELERATORS);
    ConnectCommandButtons();
    SplitCaption();

    OnEventInitButtons();
    // In the editable order OnEventPreLoad runs before the columns exist, so they can depend on
    // what it prepares, and the load always happens. In the other order the columns come first and
    // the load follows m_bLoadOnInitDialog. Both restore the saved layout after the columns are
    // inserted and before any row is loaded.
    if (m_rules.editableInitOrder) {
        OnEventPreLoad();
        SetResizableLayout();
        OnEventInsertColumns();
        if (m_pList)
            m_pList->RestoreState();
        LoadList(true);
    } else {
        OnEventInsertColumns();
        if (m_pList)
            m_pList->RestoreState();
        OnEventPreLoad();
        SetResizableLayout();
        LoadList(m_bLoadOnInitDialog);
    }
    // The title comes before OnEventPostLoad, so a derived dialog can still replace it in that
    // hook.
    ApplyOperationTitle();
    UpdateData(FALSE);
    OnEventPostLoad();
    // While rows are still arriving, the wanted row may yet come, so the first row is not selected
    // in its place.
    PreselectRow(!HasAllRows());
    return TRUE;
}

// Compares the data stored in column 0 and returns the first match, or -1 when there is no match
// or no list.
int CDorvoListDialogCore::FindCurrentRow(DWORD data) const {
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        if (m_pList->GetItemData(row, 0) == data)
            return row;
    return -1;
}

// Acts only when one row is to be chosen and none is selected yet. Suppose the current data is 42
// and no loaded row has it: with whenFound true nothing is selected, with false row 0 is. Without
// current data row 0 is selected in both cases.
void CDorvoListDialogCore::PreselectRow(bool whenFound) {
    if (!m_pList || GetOperation() != eOperationSelect || m_pList->GetItemCount() == 0 ||
        GetListSelectedItem() >= 0)
        return;
    int row = m_bHasCurrentData ? FindCurrentRow(m_dwCurrentData) : -1;
    if (row < 0 && whenFound && m_bHasCurrentData)
        return;
    if (row < 0)
        row = 0;
    m_pList->SelectItem(row, true);
    m_pList->EnsureVisible(row, false);
}

void CDorvoListDialogCore::ConnectCommandButtons() {
    const struct {
        int id;
        void (CDorvoListDialogCore::*command)();
    } commands[] = {{IDC_NEW, &CDorvoListDialogCore::OnNew},         {IDC_UPDATE, &CDorvoListDialogCore::OnUpdate},
                    {IDC_VIEW, &CDorvoListDialogCore::OnView},       {IDC_DELETE, &CDorvoListDialogCore::OnDelete},
                    {IDC_REFRESH, &CDorvoListDialogCore::OnRefresh}, {IDC_PRINT, &CDorvoListDialogCore::OnPrint}};
    for (const auto& c : commands) {
        if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(c.id))) {
            // The pointer is copied because the lambda outlives the commands table, which is local
            // to this method.
            const auto command = c.command;
            connect(button, &QAbstractButton::clicked, this,
                    CExceptionReport::Guarded(this, [this, command] { (this->*command)(); }));
        }
    }
}

// "singular/plural/article": the three nouns, and the title empties; a caption without a
// "/" after its first character stays the title.
void CDorvoListDialogCore::SplitCaption() {
    const QString caption = windowTitle();
    const qsizetype first = caption.indexOf(QLatin1Char('/'));
    if (first <= 0)
        return;
    m_strSingular = caption.left(first);
    const QString rest = caption.mid(first + 1);
    // For "fattura/fatture/una" the first slash is at 7, giving the singular "fattura" and the
    // rest "fatture/una"; the second is at 7 of that rest, giving "fatture" and "una". With a
    // single slash the plural and the article keep their earlier values, yet the caption still
    // counts as split.
    const qsizetype second = rest.indexOf(QLatin1Char('/'));
    if (second > 0) {
        m_strPlural = rest.left(second);
        m_strArticle = rest.mid(second + 1);
    }
    // The caption's nouns are the dialog's; the title is made from the operation.
    m_bCaptionSplit = true;
}

// Also sets the list's selection mode, not just the title. With the nouns "fattura", "fatture" and
// "una" the titles are "Gestione fatture", "Selezionare una fattura" and "Selezionare almeno una
// fattura". A caption that was not split and is not empty is kept.
void CDorvoListDialogCore::ApplyOperationTitle() {
    QString title = m_bCaptionSplit ? QString() : windowTitle();
    const int operation = GetOperation();
    const bool listOperation = operation == eOperationList || operation == eOperationSelect ||
                               operation == eOperationMultiSelect;
    if (title.isEmpty()) {
        if (operation == eOperationList)
            title = QStringLiteral("Gestione %1").arg(m_strPlural);
        else if (operation == eOperationSelect)
            title = QStringLiteral("Selezionare %1 %2").arg(m_strArticle, m_strSingular);
        else if (operation == eOperationMultiSelect)
            title = QStringLiteral("Selezionare almeno %1 %2").arg(m_strArticle, m_strSingular);
    }
    // Leaving here skips the selection mode as well as the title, so a window with this rule off
    // has to set both itself.
    if (operation == eOperationMultiSelect && !m_rules.multiSelectTitle)
        return;
    if (m_pList) {
        if (operation == eOperationSelect)
            m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
        else if (operation == eOperationMultiSelect)
            m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    if (listOperation || !m_rules.titleOnlyInListOperations)
        setWindowTitle(title);
}

void CDorvoListDialogCore::LoadList(bool load) {
    // This object lives until the method returns, so it covers the whole of OnEventLoad.
    CListRedrawOff redraw(m_pList);
    if (load)
        OnEventLoad();
}

// A button absent from the template is skipped and its member is not assigned, so code using these
// members must allow for that.
void CDorvoListDialogCore::OnEventInitButtons() {
    for (const CDorvoListWindowSupport::CCommandButton& b : kButtons) {
        auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(b.id));
        if (!button)
            continue;
        CDorvoListWindowSupport::SetupCommandButton(button, b, m_ToolTip);
        switch (b.id) {
        case IDC_NEW:
            m_btnNew = button;
            break;
        case IDC_UPDATE:
            m_btnUpdate = button;
            break;
        case IDC_VIEW:
            m_btnView = button;
            break;
        case IDC_DELETE:
            m_btnDelete = button;
            break;
        case IDC_REFRESH:
            m_btnRefresh = button;
            break;
        // Only IDC_PRINT is left for this branch. A new entry in kButtons needs its own case, or
        // it would replace m_btnPrint.
        default:
            m_btnPrint = button;
            break;
        }
    }
    // Inside another window the list dialog keeps the captions its template gave OK and Cancel.
    if (isWindow() || m_rules.okCancelWhenChild) {
        // The caption depends on the operation, which must therefore be set before the window
        // opens.
        m_btnOK = CDorvoButtons::SetupOK(this, IsSelectOperation() ? QStringLiteral("Conferma")
                                                                   : QStringLiteral("Chiudi"));
        m_btnCancel = CDorvoButtons::SetupCancel(this);
    }
}

void CDorvoListDialogCore::SetResizableLayout() {
    CDorvoListWindowSupport::StretchList(this, m_pList);
}

// ---------------------------------------------------------------------------------------
// Commands

bool CDorvoListDialogCore::IsCommandEnabled(int buttonId) const {
    const QWidget* button = GetDlgItem(buttonId);
    if (!button)
        return m_rules.missingButtonRuns;
    return button->isEnabled();
}

// Leads each id to the same method as its button. TRUE means that the id was recognised, even if
// the command then did nothing because it is disabled.
BOOL CDorvoListDialogCore::OnCommand(UINT nID) {
    switch (static_cast<int>(nID)) {
    case IDC_NEW:
        OnNew();
        return TRUE;
    case IDC_UPDATE:
        OnUpdate();
        return TRUE;
    case IDC_VIEW:
        OnView();
        return TRUE;
    case IDC_DELETE:
        OnDelete();
        return TRUE;
    case IDC_REFRESH:
        OnRefresh();
        return TRUE;
    case IDC_PRINT:
        OnPrint();
        return TRUE;
    default:
        return CDorvoWindow<CDialog>::OnCommand(nID);
    }
}

void CDorvoListDialogCore::ShowSelectRowMessage() {
    AfxMessageBox(IDS_SELECT_ROW, MB_ICONINFORMATION);
}

void CDorvoListDialogCore::OnNew() {
    // The enabled test comes first, so a disabled command does not cause the remaining rows to be
    // read. If that reading fails, the hook is not called.
    if (IsCommandEnabled(IDC_NEW) && ReadRestBeforeWriting())
        OnEventNew();
}

bool CDorvoListDialogCore::ReadRestBeforeWriting() {
    // The rows of a running read come from a snapshot taken when it began: read through
    // before the window saves, so that no row older than the save arrives after it.
    return !m_pList || m_pList->EnsureAllRows();
}

// Calls one of the virtual hooks for the selected row and afterwards removes the row if its record
// turned out to be gone. When the rules do not require a row, the hook also runs with none
// selected; the texts are then empty and DropRow does nothing.
void CDorvoListDialogCore::RunOnSelectedRow(void (CDorvoListDialogCore::*hook)()) {
    if (m_rules.commandsNeedRow && GetListSelectedItem() < 0) {
        ShowSelectRowMessage();
        return;
    }
    // The row as the command found it: a form that finds it deleted meanwhile has it dropped.
    const int row = GetListSelectedItem();
    // The texts must be taken before the hook runs, because the hook may reload or reorder the
    // list and leave the row number pointing at another record.
    const QStringList texts = RowTexts(row);
    // Cleared first, so that a flag left over from an earlier command cannot remove this row.
    m_bFormRecordGone = false;
    (this->*hook)();
    if (m_bFormRecordGone)
        DropRow(row, texts);
    m_bFormRecordGone = false;
}

// An invalid row gives an empty list, while a blank row in a list of three columns gives three
// empty strings. DropRow relies on this difference.
QStringList CDorvoListDialogCore::RowTexts(int row) const {
    QStringList texts;
    if (m_pList && row >= 0 && row < m_pList->GetItemCount())
        for (int column = 0; column < m_pList->GetColumnCount(); ++column)
            texts << m_pList->GetItemText(row, column);
    return texts;
}

void CDorvoListDialogCore::DropRow(int row, const QStringList& texts) {
    if (!m_pList || texts.isEmpty())
        return;
    // Where it was, else (the command moved the rows) the row that reads the same; a list the
    // command loaded again no longer holds it.
    int found = RowTexts(row) == texts ? row : -1;
    // Runs only when the old position no longer matches. If the row was at 4 and now stands at 9,
    // the search finds it at 9; if several rows read the same, the topmost is taken.
    for (int r = 0; found < 0 && r < m_pList->GetItemCount(); ++r)
        if (RowTexts(r) == texts)
            found = r;
    if (found >= 0)
        m_pList->DeleteItem(found);
}

void CDorvoListDialogCore::OnUpdate() {
    if (IsCommandEnabled(IDC_UPDATE) && ReadRestBeforeWriting())
        RunOnSelectedRow(&CDorvoListDialogCore::OnEventUpdate);
}

void CDorvoListDialogCore::OnView() {
    // Showing a row is not treated as a write, so a running read is not completed first, unlike in
    // OnUpdate and OnDelete.
    if (IsCommandEnabled(IDC_VIEW))
        RunOnSelectedRow(&CDorvoListDialogCore::OnEventView);
}

void CDorvoListDialogCore::OnDelete() {
    if (IsCommandEnabled(IDC_DELETE) && ReadRestBeforeWriting())
        RunOnSelectedRow(&CDorvoListDialogCore::OnEventDelete);
}

void CDorvoListDialogCore::OnPrint() {
    if (IsCommandEnabled(IDC_PRINT))
        OnEventPrint();
}

void CDorvoListDialogCore::OnEventPrint() {
    if (m_pList)
        m_pList->Print(1);
}

void CDorvoListDialogCore::OnRefresh() {
    if (!IsCommandEnabled(IDC_REFRESH))
        return;
    // The sort the user had, or (editable dialog) the class's stored one when there is one.
    int column = m_pList ? m_pList->GetSortedColumn() : -1;
    int type = m_pList ? m_pList->GetSortType() : 0;
    if (m_rules.storedSortFirst) {
        int storedColumn = -1;
        int storedType = -1;
        GetSortedColumn(storedColumn, storedType);
        // A stored column 2 with type 7 becomes column 2, type 1. A stored column of -1 means
        // there is none, and the sort read from the list stays.
        if (storedColumn >= 0) {
            column = storedColumn;
            // A stored column without a valid direction sorts ascending.
            type = storedType == 1 || storedType == 2 ? storedType : 1;
        }
    }
    CDorvoListWindowSupport::ReloadKeepingSort(m_pList, column, type, [this] { OnEventRefresh(); });
    // The new rows' texts show whole, as the first ones did when the window opened.
    if (m_pList)
        CWindowFit::FitColumns(m_pList, CWindowFit::AvailableArea(this).width());
}

void CDorvoListDialogCore::GetSortedColumn(int& column, int& type) const {
    CDorvoListWindowSupport::GetStoredSort(GetClassNameA(), column, type);
}

// ---------------------------------------------------------------------------------------
// Confirmation and closing

void CDorvoListDialogCore::OnOK() {
    // When the controls' data cannot be taken over, the window stays open and no hook runs.
    if (!UpdateData(TRUE))
        return;
    switch (GetOperation()) {
    case eOperationSelect:
        if (GetListSelectedItem() < 0) {
            ShowSelectRowMessage();
            return;
        }
        // The selection hook runs before OnEventOK, which can therefore rely on what it stored.
        // The window closes only after both.
        OnEventSelect();
        break;
    case eOperationMultiSelect:
        if (GetListSelectedItem() < 0) {
            ShowSelectRowMessage();
            return;
        }
        OnEventMultiSelect();
        break;
    case eOperationList:
        break;
    // For an operation outside the three list operations OK does nothing, and the window stays
    // open.
    default:
        return;
    }
    OnEventOK();
    EndDialog(IDOK);
}

// Qt's accept and reject both pass through done, so the reading stops and the layout is saved
// whatever the result.
void CDorvoListDialogCore::done(int r) {
    // A closed window reads no more rows (its statement and transaction end now).
    if (m_pList)
        m_pList->StopReading();
    SaveLayout();
    CDorvoWindow<CDialog>::done(r);
}

void CDorvoListDialogCore::SaveLayout() {
    // A window that never opened has not restored its layout, and saving it would overwrite the
    // user's stored one. This can run twice for one window, from done and from a destructor.
    if (m_pList && IsInitialized())
        m_pList->SaveState();
}

// ---------------------------------------------------------------------------------------
// Selection and gestures

int CDorvoListDialogCore::GetListSelectedItem() const {
    // Starting at -1 makes the search include row 0, so this gives the first selected row or -1.
    return m_pList ? m_pList->GetNextItem(-1, LVNI_SELECTED) : -1;
}

// Passing each result back in walks through the selection: with rows 2 and 5 selected, -1 gives 2,
// 2 gives 5 and 5 gives -1.
int CDorvoListDialogCore::GetListNextSelectedItem(int after) const {
    return m_pList ? m_pList->GetNextItem(after, LVNI_SELECTED) : -1;
}

bool CDorvoListDialogCore::IsSelectOperation() const {
    return GetOperation() == eOperationSelect || GetOperation() == eOperationMultiSelect;
}

// The selection decides, not the clicked position, whose arguments are ignored. With a row
// selected the gesture shows it or, in a choosing window, confirms it; with none it starts an
// insertion, which still needs the command enabled.
void CDorvoListDialogCore::OnListDblClick(CDorvoListCtrl*, int, int) {
    if (!m_bMouseGestures)
        return;
    const bool selected = GetListSelectedItem() >= 0;
    switch (GetOperation()) {
    case eOperationList:
        if (selected)
            OnView();
        else
            OnNew();
        break;
    case eOperationSelect:
    case eOperationMultiSelect:
        if (selected)
            OnOK();
        else
            OnNew();
        break;
    default:
        break;
    }
}

void CDorvoListDialogCore::OnListRDblClick(CDorvoListCtrl*, int, int) {
    if (!m_bMouseGestures)
        return;
    const int operation = GetOperation();
    // The range test relies on the three list operations having consecutive values, 5 to 7.
    if (operation < eOperationList || operation > eOperationMultiSelect)
        return;
    if (GetListSelectedItem() >= 0)
        OnUpdate();
    else
        OnNew();
}

bool CDorvoListDialogCore::eventFilter(QObject* watched, QEvent* event) {
    // The Delete key on the list deletes the selected rows (only the list dialog's rule).
    if (m_rules.deleteKey && watched == m_pList && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only the plain key counts: Shift+Delete, or Delete with nothing selected, goes on to the
        // base class.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier && m_pList->hasFocus() &&
            GetListSelectedItem() >= 0) {
            // Qt does not support exceptions thrown out of an event handler, so the command runs
            // inside the guard. Returning true keeps the list from handling the same key again.
            CExceptionReport::Guard(this, [this] { OnDelete(); });
            return true;
        }
    }
    return CDorvoWindow<CDialog>::eventFilter(watched, event);
}
