/*
 * Runs in-cell editing for a report list: opens the right editor over a cell, asks the owner
 * before and after, and writes accepted values back. EditLabel is the entry for mouse, keyboard
 * and new rows; it publishes an Opening record, calls the view's edit(), and the delegate calls
 * back into createCellEditor, which builds the editor and sends the begin notice. The editor
 * reports its end through FinishCellEdit, which closes it, sends the end notice and stores the
 * value. File, callback and check columns run the same begin, change, end sequence inside one
 * call. The flags m_editable and m_edit gate EditLabel, and m_currentColumn is shared by editing,
 * navigation and mouse handling.
 */
#include "controls/CDorvoListEditableCtrl.h"

#include "controls/CDorvoHeaderEditableCtrl.h"
#include "controls/CDorvoListCtrlEditData.h"
#include "controls/CDorvoListEditableCtrlComboBox.h"
#include "controls/CDorvoListEditableCtrlComboBoxTree.h"
#include "controls/CDorvoListEditableCtrlDateBox.h"
#include "controls/CDorvoListEditableCtrlEditBox.h"
#include "controls/CDorvoListEditableCtrlNumlEditBox.h"
#include "controls/CDorvoListItemDelegate.h"
#include "controls/CDorvoListModel.h"
#include "platform/CExceptionReport.h"
#include "platform/COleDateTime.h"

#include <QFileDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

IMPLEMENT_DYNCREATE(CDorvoListEditableCtrl, CDorvoListCtrl)

namespace {

// The background of a new row: light grey.
constexpr COLORREF NewRowColour = 0xE1E1E1;

// The mask drops the format bits that do not concern justification, so a column with LVCFMT_RIGHT
// and further flags set still aligns right. Any other justification value falls to left.
Qt::Alignment alignmentOf(const CDorvoListColumnInfo& info) {
    switch (info.fmt & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT:
        return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// An owner's answer; an exception from the owner is shown and answers `fallback`.
template <class Call> int guarded(QWidget* list, Call call, int fallback) {
    // The assignment inside the guard happens only once the call has returned, so a throwing owner
    // leaves the fallback in place. Callers choose the fallback that means refusal for their
    // notice: 1 for begin and item-changing, 0 for end.
    int answer = fallback;
    CExceptionReport::Guard(list, [&] { answer = call(); });
    return answer;
}

} // namespace

// The view's delegate: it paints as the report list's does and gives the view the list's
// in-place editors. Editors hold no copy of the rows: they read and write the cells.
class CDorvoListEditableCtrl::CellDelegate : public CDorvoListItemDelegate {
public:
    explicit CellDelegate(CDorvoListEditableCtrl* list) : CDorvoListItemDelegate(list), m_list(list) {}

    // The parent the view offers is ignored, because the Draw methods create their editors on
    // viewport() themselves. The answer is null unless EditLabel is opening exactly this cell.
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        return m_list->createCellEditor(index);
    }
    // The editors are initialised when made (before the owner's LVN_BEGINLABELEDIT) and
    // write the cells themselves when the edit ends.
    void setEditorData(QWidget*, const QModelIndex&) const override {}
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override {
        m_list->placeCellEditor(editor, option.rect);
    }
    // Qt's stock delegate filter acts on Tab, Enter, Escape and loss of focus in an editor,
    // committing or closing it. Returning false leaves those events to the editor itself, whose
    // edit ends through FinishCellEdit.
    bool eventFilter(QObject*, QEvent*) override { return false; }

private:
    CDorvoListEditableCtrl* m_list;
};

// --- Construction ---------------------------------------------------------------------------

namespace {

// Returns the base header type so that this function and NewPlainHeader have the same signature
// and the constructor can pass either one to the base class.
CDorvoHeaderCtrl* makeEditableHeader(QWidget* list) {
    return new CDorvoHeaderEditableCtrl(list);
}

} // namespace

// Repeats the default arguments of the other constructor. Edit mode starts off, so EditLabel
// returns null until SetEdit(true) or ToggleEdit() is called.
CDorvoListEditableCtrl::CDorvoListEditableCtrl(QWidget* parent)
    : CDorvoListEditableCtrl(true, true, true, true, false, false, true, parent) {}

// The header kind is handed to the base as a function, since a virtual call made while the base is
// being constructed would not reach this class's overrides.
CDorvoListEditableCtrl::CDorvoListEditableCtrl(bool showEditableHeader, bool addable, bool deletable,
                                               bool editable, bool navigable, bool edit, bool selectedCell,
                                               QWidget* parent)
    : CDorvoListCtrl(parent, showEditableHeader ? &makeEditableHeader : &NewPlainHeader, false),
      m_showEditableHeader(showEditableHeader), m_editable(editable),
      m_addable(addable), m_deletable(deletable), m_navigable(navigable), m_edit(edit) {
    EnableSelectedCellRGB(selectedCell ? 1 : 0);
    // QAbstractItemView::edit() declines a cell whose model flags do not include editable, so the
    // model has to allow it in general. Whether a particular edit may start is decided in
    // EditLabel and by the owner.
    m_model->SetCellsEditable(true);
    m_delegate = new CellDelegate(this);
    setItemDelegate(m_delegate);
}

CDorvoListEditableCtrl::~CDorvoListEditableCtrl() = default;

// Does its work once: when a header is attached it returns, so a later ShowEditableHeader call no
// longer changes the header's kind. A header prepared at construction is reused if it matches the
// flag as it stands now; otherwise a new one is built.
void CDorvoListEditableCtrl::InitializeHeaderCtrl() {
    if (m_header)
        return;
    // The header made at construction when ShowEditableHeader did not change the kind since.
    const QMetaObject& kind =
        m_showEditableHeader ? CDorvoHeaderEditableCtrl::staticMetaObject : CDorvoHeaderCtrl::staticMetaObject;
    if (CDorvoHeaderCtrl* prepared = PreparedHeaderCtrl(kind)) {
        AttachHeaderCtrl(prepared);
        return;
    }
    AttachHeaderCtrl(m_showEditableHeader ? makeEditableHeader(this) : NewPlainHeader(this));
}

void CDorvoListEditableCtrl::repaintHeader() {
    // The setters may run before InitializeHeaderCtrl has attached a header; the flag is stored
    // all the same and there is nothing to repaint.
    if (m_header)
        m_header->viewport()->update();
}

void CDorvoListEditableCtrl::SetEditable(bool editable) {
    m_editable = editable;
    repaintHeader();
}

void CDorvoListEditableCtrl::SetAddable(bool addable) {
    if (m_addable == addable)
        return;
    m_addable = addable;
    repaintHeader();
}

void CDorvoListEditableCtrl::SetDeletable(bool deletable) {
    if (m_deletable == deletable)
        return;
    m_deletable = deletable;
    repaintHeader();
}

// Only the flag and the band change here. An editor that is already open stays open, because
// CanEdit() is read when an edit starts, not while it runs.
void CDorvoListEditableCtrl::SetEdit(bool edit) {
    if (m_edit == edit)
        return;
    m_edit = edit;
    repaintHeader();
}

void CDorvoListEditableCtrl::ToggleEdit() {
    m_edit = !m_edit;
    repaintHeader();
}

// --- Notices --------------------------------------------------------------------------------

NMHDR CDorvoListEditableCtrl::header(int code) {
    NMHDR hdr;
    hdr.hwndFrom = this;
    // The control id is the object name read as a number: "42" gives 42, and a name that is not a
    // number gives 0.
    hdr.idFrom = objectName().toUInt();
    hdr.code = code;
    return hdr;
}

// The record holds the caller's text pointer, not a copy, so the string must outlive the notice. A
// null pointer is how an end notice tells the owner that the edit was cancelled.
NMLVDISPINFO CDorvoListEditableCtrl::dispInfo(int code, int row, int column, const QString* text, int length,
                                              LPARAM param, UINT mask) {
    NMLVDISPINFO info;
    info.hdr = header(code);
    info.item.mask = mask;
    info.item.iItem = row;
    info.item.iSubItem = column;
    info.item.pszText = text;
    info.item.cchTextMax = length;
    info.item.lParam = param;
    return info;
}

// A non-zero answer refuses the edit, so the fallback of 1 makes an owner that throws count as
// refusing.
int CDorvoListEditableCtrl::SendBeginLabelEditMessage(int row, int column, const QString* text, int length,
                                                      LPARAM param, UINT mask) {
    const NMLVDISPINFO info = dispInfo(LVN_BEGINLABELEDIT, row, column, text, length, param, mask);
    return guarded(
        this, [&] { return OnBeginLabelEdit(info); }, 1);
}

// The sense is the reverse of the begin notice: non-zero accepts. The fallback is therefore 0, and
// a value whose check threw is not written to the cell.
int CDorvoListEditableCtrl::SendEndLabelEditMessage(int row, int column, const QString* text, int length,
                                                    LPARAM param, UINT mask) {
    const NMLVDISPINFO info = dispInfo(LVN_ENDLABELEDIT, row, column, text, length, param, mask);
    return guarded(
        this, [&] { return OnEndLabelEdit(info); }, 0);
}

// Sent after the cell has been written, so the owner reads the new value from the list. There is
// no answer, and an exception is shown without undoing the change.
void CDorvoListEditableCtrl::SendItemChangedMessage(int row, int column) {
    NMLISTVIEW info;
    info.hdr = header(LVN_ITEMCHANGED);
    info.iItem = row;
    info.iSubItem = column;
    info.uChanged = LVIF_TEXT | LVIF_PARAM;
    CExceptionReport::Guard(this, [&] { OnItemChanged(info); });
}

// AddNewRow passes the current item count, the index the new row would get. With 5 rows the owner
// is asked about row 5, which does not exist yet.
int CDorvoListEditableCtrl::SendItemChangingMessage(int row) {
    NMLISTVIEW info;
    info.hdr = header(LVN_ITEMCHANGING);
    info.iItem = row;
    return guarded(
        this, [&] { return OnItemChanging(info); }, 1);
}

// --- Editing --------------------------------------------------------------------------------

QWidget* CDorvoListEditableCtrl::EditLabel(int row, int column) {
    if (!CanEdit())
        return nullptr;
    // The current column follows the edited cell only when the highlight is on, and the row is
    // repainted so that the highlight moves with it.
    if (m_selectedCellHighlight && m_currentColumn != column) {
        m_currentColumn = column;
        InvalidateItemRect(row);
    }
    // An open editor ends here.
    setFocus(Qt::OtherFocusReason);

    const int kind = GetColumnEditType(column);
    switch (kind) {
    case CDorvoListColumnInfo::eEditFile:
        editFile(row, column);
        return nullptr;
    case CDorvoListColumnInfo::eEditCallback:
        editCallback(row, column);
        return nullptr;
    case CDorvoListColumnInfo::eEditCheck:
        toggleCheck(row, column);
        return nullptr;
    default:
        break;
    }
    // Relies on the order of the edit kinds: those with an in-place editor lie between eEditText
    // and eEditDateTime. A new kind numbered outside that range needs its own case above, or it
    // never opens.
    if (kind < CDorvoListColumnInfo::eEditText || kind > CDorvoListColumnInfo::eEditDateTime)
        return nullptr;

    // The cell comes into view: the row, at least partly, and the cell's left edge.
    if (!CtrlItem(row) || !CheckColumnOverflow(column) || state() == QAbstractItemView::EditingState ||
        !EnsureVisible(row, true))
        return nullptr;
    const QModelIndex index = m_model->index(row, column);
    // The left edge is relative to the viewport, so adding it to the scroll value moves the cell
    // towards the edge: at scroll value 100 with left at -40, the new value is 60. A cell whose
    // left edge already lies within the viewport does not scroll.
    const int left = visualRect(index).left();
    if (left < 0 || left > viewport()->width())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left);

    // The record lives on this stack frame and m_opening points to it while edit() runs. The guard
    // puts back the previous pointer on every return, so nothing is left pointing at a dead frame,
    // and an owner's handler that itself calls EditLabel does not lose the outer record.
    Opening opening;
    opening.row = row;
    opening.column = column;
    opening.kind = kind;
    Opening* outer = m_opening;
    m_opening = &opening;
    const auto restore = qScopeGuard([this, outer] { m_opening = outer; });
    // Text and data are read before edit(), because the owner's begin handler runs inside that
    // call and may alter the cell. The combo selection below uses these earlier values.
    const QString text = GetItemText(row, column);
    const DWORD data = GetItemData(row, column);
    // The view calls the delegate synchronously, so on return opening.editor is either the
    // accepted editor or null when none was made or the owner refused.
    edit(index, QAbstractItemView::AllEditTriggers, nullptr);
    QWidget* editor = opening.editor;
    if (!editor)
        return nullptr;

    // Extent and selection are set only after the begin notice, in which the owner receives the
    // editor's pointer and can fill the list.
    if (auto* combo = dynamic_cast<CExtComboBox*>(editor)) {
        combo->SetHorizontalExtent(ComboBoxCalcHorzExtent(combo));
        combo->ShowDropDown(TRUE);
        selectComboItem(combo, text, data);
    }
    return editor;
}

// The view can ask for editors on its own triggers as well. Without a matching Opening the answer
// is null, which keeps EditLabel, with its checks, the only way to open one.
QWidget* CDorvoListEditableCtrl::createCellEditor(const QModelIndex& index) {
    if (!m_opening || index.row() != m_opening->row || index.column() != m_opening->column)
        return nullptr;
    const int row = m_opening->row;
    const int column = m_opening->column;
    QWidget* editor = nullptr;
    switch (m_opening->kind) {
    case CDorvoListColumnInfo::eEditText:
    case CDorvoListColumnInfo::eEditMultiline:
        editor = EditLabelTypeText(row, column, m_opening->kind == CDorvoListColumnInfo::eEditMultiline);
        break;
    case CDorvoListColumnInfo::eEditCombo:
    case CDorvoListColumnInfo::eEditTreeCombo:
        editor = DrawComboBox(row, column, m_opening->kind == CDorvoListColumnInfo::eEditTreeCombo);
        break;
    // EditLabel has already limited the kinds to the in-place range, so what arrives here is one
    // of the date or time kinds.
    default:
        editor = DrawDateBox(row, column, m_opening->kind);
        break;
    }
    if (!editor)
        return nullptr;
    const QString text = GetItemText(row, column);
    // The editor is fully built before the owner hears of it, and its address travels as the
    // notice's parameter so the owner can adjust it. On refusal it is deleted at once, since the
    // view has not been given it and would not clean it up.
    if (SendBeginLabelEditMessage(row, column, &text, static_cast<int>(text.size()),
                                  reinterpret_cast<LPARAM>(editor)) != 0) {
        delete editor;
        setFocus(Qt::OtherFocusReason);
        return nullptr;
    }
    m_opening->editor = editor;
    return editor;
}

// One pixel is left free at the bottom of the cell, and a multi-line box then grows to five times
// that height. A cell 20 pixels high gives a 19 pixel editor, or 95 for a multi-line one, which
// covers the rows below.
void CDorvoListEditableCtrl::placeCellEditor(QWidget* editor, const QRect& cell) const {
    QRect r = cell;
    r.setBottom(r.bottom() - 1);
    if (auto* box = dynamic_cast<CDorvoListEditableCtrlEditBox*>(editor); box && box->IsMultiLine())
        r.setHeight(r.height() * 5);
    editor->setGeometry(r);
}

QSize CDorvoListEditableCtrl::minimumSizeHint() const {
    QSize size = CDorvoListCtrl::minimumSizeHint();
    // With a plain header the base hint stands. For the band, QRect::right() is the last pixel
    // inside, hence the +1: a Delete button at x 100 with width 80 has right 179 and needs 180,
    // before the margin, both frame sides and the scroll bar are added.
    if (const auto* band = dynamic_cast<const CDorvoHeaderEditableCtrl*>(GetHeaderCtrl())) {
        // the band's last button and its margin, the frame and a vertical scroll bar
        const int width = band->GetDeleteRect().right() + 1 + 4 + 2 * frameWidth() +
                          style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        size.setWidth(std::max(size.width(), width));
    }
    return size;
}

// The column's data type decides here, not its edit kind, so multiLine has no effect on numeric
// columns. A type without an editor gives null before the begin notice is sent, and the owner
// hears nothing.
QWidget* CDorvoListEditableCtrl::EditLabelTypeText(int row, int column, bool multiLine) {
    switch (GetColumnType(column)) {
    case CDorvoListColumnInfo::eText:
    case CDorvoListColumnInfo::eTextAlt:
        return DrawEditBox(row, column, multiLine);
    case CDorvoListColumnInfo::eDecimal: {
        CDorvoListColumnInfo info;
        GetColumn(column, info);
        return DrawNumEditBox(row, column, info.m_keepEmpty);
    }
    case CDorvoListColumnInfo::eInteger:
    case CDorvoListColumnInfo::eLire:
    case CDorvoListColumnInfo::eEuro:
    case CDorvoListColumnInfo::ePercent:
        return DrawNumEditBox(row, column, false);
    case CDorvoListColumnInfo::eNumber:
    case CDorvoListColumnInfo::eCurrency:
        return DrawNumEditBox(row, column, true);
    default:
        return nullptr;
    }
}

QWidget* CDorvoListEditableCtrl::DrawEditBox(int row, int column, bool multiLine) {
    CDorvoListColumnInfo info;
    GetColumn(column, info);
    auto* box =
        new CDorvoListEditableCtrlEditBox(viewport(), this, row, column, multiLine, alignmentOf(info));
    box->setPlainText(GetItemText(row, column));
    box->selectAll();
    box->ensureCursorVisible();
    return box;
}

// Alignment and decimals come from the column's definition, so the box follows the column's own
// format. The text is taken from the cell as it stands and handed to InitFromCell for conversion.
QWidget* CDorvoListEditableCtrl::DrawNumEditBox(int row, int column, bool keepEmpty) {
    CDorvoListColumnInfo info;
    GetColumn(column, info);
    auto* box = new CDorvoListEditableCtrlNumlEditBox(viewport(), this, row, column, keepEmpty);
    box->setAlignment(alignmentOf(info));
    box->InitFromCell(GetItemText(row, column), info.TypedDecimals());
    return box;
}

// Four settings are derived from the kind. For eEditTimeOrEmpty, timeFormat and allowNone are
// true, keepsTime is false and only the time part is parsed; for eEditDateTime only keepsTime is
// true and parse is 0, which reads both date and time.
QWidget* CDorvoListEditableCtrl::DrawDateBox(int row, int column, int editKind) {
    using T = CDorvoListColumnInfo;
    const bool timeFormat = editKind == T::eEditTimeOrEmpty || editKind == T::eEditTime;
    const bool allowNone = editKind == T::eEditDateOrEmpty || editKind == T::eEditTimeOrEmpty ||
                           editKind == T::eEditDateTimeOrEmpty;
    const bool keepsTime = editKind == T::eEditDateTimeOrEmpty || editKind == T::eEditDateTime;
    const DWORD parse = editKind == T::eEditDateOrEmpty || editKind == T::eEditDate ? VAR_DATEVALUEONLY
                        : timeFormat                                                ? VAR_TIMEVALUEONLY
                                                                                    : 0;
    auto* box =
        new CDorvoListEditableCtrlDateBox(viewport(), this, row, column, timeFormat, allowNone, keepsTime);
    // Today first, so that an empty cell opens the calendar on it.
    box->SetTime(COleDateTime::GetCurrentTime());
    const QString text = GetItemText(row, column);
    COleDateTime value;
    // Three outcomes: text that parses sets the box, empty text sets it to null, and text that is
    // neither leaves the current time set above.
    if (value.ParseDateTime(text, parse, LOCALE_USER_DEFAULT))
        box->SetTime(value);
    else if (text.isEmpty())
        box->SetNull();
    return box;
}

QWidget* CDorvoListEditableCtrl::DrawComboBox(int row, int column, bool tree) {
    if (tree)
        return new CDorvoListEditableCtrlComboBoxTree(viewport(), this, row, column);
    return new CDorvoListEditableCtrlComboBox(viewport(), this, row, column);
}

unsigned int CDorvoListEditableCtrl::ComboBoxCalcHorzExtent(CExtComboBox* combo) const {
    // Clamped before the cast, because a negative extent would turn into a huge unsigned one: -1
    // would become 4294967295 with a 32-bit unsigned int.
    return static_cast<unsigned int>(std::max(0, CDorvoListCtrl::ComboBoxCalcHorzExtent(combo)));
}

// Item data wins over text, since two entries may show the same text. Data 0 counts as no data,
// and then, or when no entry carries the value, the text is searched instead. With duplicate data
// in a plain combo the first entry is taken.
void CDorvoListEditableCtrl::selectComboItem(CExtComboBox* combo, const QString& text, DWORD data) {
    if (auto* tree = dynamic_cast<CExtComboBoxTree*>(combo)) {
        if (data == 0 || tree->SelectItemData(data) == 0)
            tree->SelectString(-1, text);
        return;
    }
    if (data != 0) {
        for (int i = 0; i < combo->GetCount(); ++i) {
            if (combo->GetItemData(i) == data) {
                combo->SetCurSel(i);
                return;
            }
        }
    }
    combo->SelectString(-1, text);
}

// The position is read from the child first, then the editor is closed, then the owner is asked,
// and only then is the cell written. Closing does not wait for the answer, so a rejected value
// leaves the old cell text and no open editor.
void CDorvoListEditableCtrl::FinishCellEdit(CDorvoListEditableChildCtrl* child, const QString* text,
                                            DWORD data, bool writesData) {
    const int row = child->GetRow();
    const int column = child->GetColumn();
    // The view closes the editor and deletes it later, unless it is closing it already.
    QPointer<QWidget> editor = child->GetWindow();
    if (state() == QAbstractItemView::EditingState) {
        if (editor->isVisible()) {
            emit m_delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
        } else {
            // A hidden editor is not closed on the spot but on the next turn of the event loop. By
            // then it may be gone or the view may have left editing state, so both are checked
            // again; the QPointer becomes null if the widget was deleted.
            QTimer::singleShot(0, this, [this, editor] {
                if (editor && state() == QAbstractItemView::EditingState)
                    emit m_delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
            });
        }
    }
    const QString copy = text ? *text : QString();
    // The length passed is a fixed 255 whenever there is text, not the text's own size. The data
    // is passed only when the editor writes data; otherwise the parameter is 0.
    const int answer = SendEndLabelEditMessage(row, column, text ? &copy : nullptr, text ? 255 : 0,
                                               writesData ? static_cast<LPARAM>(data) : 0);
    if (answer != 0 && text) {
        SetItemText(row, column, copy);
        if (writesData)
            SetItemData(row, column, data);
        SendItemChangedMessage(row, column);
    }
}

// The end notice goes out even when the dialog is cancelled, with null text and length 0, so the
// owner can match each accepted begin with an end. In that case its answer has no effect on the
// cell.
void CDorvoListEditableCtrl::editFile(int row, int column) {
    const QString text = GetItemText(row, column);
    if (SendBeginLabelEditMessage(row, column, &text, static_cast<int>(text.size()), 0) != 0) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    QFileDialog dialog(parentWidget() ? parentWidget() : window());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    const QString path = chosen ? dialog.selectedFiles().first() : QString();
    const int answer = SendEndLabelEditMessage(row, column, chosen ? &path : nullptr,
                                               chosen ? static_cast<int>(path.size()) : 0, 0);
    if (answer != 0 && chosen) {
        SetItemText(row, column, path);
        SendItemChangedMessage(row, column);
    }
}

// The record's address is the parameter of both notices: the owner can fill it at the begin, the
// column's callback then edits it, and the owner sees the result at the end. A callback returning
// 0 means cancelled.
void CDorvoListEditableCtrl::editCallback(int row, int column) {
    CDorvoListCtrlEditData record;
    const QString text = GetItemText(row, column);
    if (SendBeginLabelEditMessage(row, column, &text, static_cast<int>(text.size()),
                                  reinterpret_cast<LPARAM>(&record)) != 0) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    CDorvoListColumnInfo info;
    if (!GetColumn(column, info) || !info.m_editCallback)
        return;
    const int chosen = info.m_editCallback(record);
    const QString result = record.m_text;
    const int answer = SendEndLabelEditMessage(row, column, chosen ? &result : nullptr,
                                               chosen ? static_cast<int>(result.size()) : 0,
                                               reinterpret_cast<LPARAM>(&record));
    if (answer != 0 && chosen) {
        // Text and data are taken from the record, not from the copy sent as text, so changes the
        // owner makes to the record during the end notice reach the cell.
        SetItemText(row, column, record.m_text);
        SetItemData(row, column, record.m_data);
        SendItemChangedMessage(row, column);
    }
}

// The new value is worked out first and applied only if the owner accepts. A cell reading "1" is
// checked, so "0" is proposed; on acceptance both the check state and the text are set, which
// keeps the two in step.
void CDorvoListEditableCtrl::toggleCheck(int row, int column) {
    const QString text = GetItemText(row, column);
    if (SendBeginLabelEditMessage(row, column, &text, static_cast<int>(text.size()), 0) != 0) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    // The state is the one drawn: the cell's text read as an integer.
    const bool checked = GetItemLong(row, column) != 0;
    const QString toggled = checked ? QStringLiteral("0") : QStringLiteral("1");
    if (SendEndLabelEditMessage(row, column, &toggled, 1, 0) != 0) {
        SetItemCheck(row, column, checked ? 0 : 1);
        SetItemText(row, column, toggled);
        SendItemChangedMessage(row, column);
    }
}

// Does not ask CanEdit(), so code can change a cell while edit mode is off. The result says
// whether the edit began: 0 for a bad row or column or a refusal at the begin, but 1 even if the
// end notice rejects the text.
int CDorvoListEditableCtrl::EditItemText(int row, int column, const QString& text) {
    if (!CtrlItem(row) || !CheckColumnOverflow(column))
        return 0;
    EnsureVisible(row, false);
    m_currentColumn = column;
    InvalidateItemRect(row);
    const QString old = GetItemText(row, column);
    if (SendBeginLabelEditMessage(row, column, &old, static_cast<int>(old.size()), 0, LVIF_TEXT) != 0)
        return 0;
    // A null string is replaced by an empty one that is not null, so the owner sees an emptied
    // cell and not a missing value.
    const QString typed = text.isNull() ? QStringLiteral("") : text;
    if (SendEndLabelEditMessage(row, column, &typed, static_cast<int>(typed.size()), 0, LVIF_TEXT) != 0)
        SetItemText(row, column, typed);
    return 1;
}

// --- Rows -----------------------------------------------------------------------------------

void CDorvoListEditableCtrl::AddNewRow() {
    repaintHeader();
    if (!GetOwner())
        return;
    SetRedraw(false);
    // Redrawing comes back on at whichever return is taken, including a veto or a failed insert.
    const auto redraw = qScopeGuard([this] { SetRedraw(true); });
    int row = -1;
    // A row that was added but never set is used again before another is inserted, so repeated
    // calls do not pile up empty rows. If row 2 of 5 is still unset, it is chosen and the owner
    // gets no item-changing notice.
    for (int r = 0; r < GetItemCount() && row < 0; ++r)
        if (IsItemNull(r))
            row = r;
    if (row < 0) {
        if (SendItemChangingMessage(GetItemCount()) != 0)
            return;
        row = InsertItem(GetItemCount(), QString(), -1, NewRowColour);
        if (row < 0)
            return;
        SetItemNull(row, true);
    }
    setFocus(Qt::OtherFocusReason);
    UnselectAllItems();
    SelectItem(row, true);
    if (m_newRowEditColumn >= 0 && m_currentColumn < GetColumnCount())
        m_currentColumn = m_newRowEditColumn;
    // Falls back to column 0 when the current column is not a valid one, for example before any
    // cell has been chosen.
    EditLabel(row, CheckColumnOverflow(m_currentColumn) ? m_currentColumn : 0);
}

// Nothing is removed: the row's strike-out is toggled, so a second call restores it unless
// onlyMark is set. Rows never set are skipped, as is the call when no row is selected.
void CDorvoListEditableCtrl::DelRow(int row, bool onlyMark) {
    repaintHeader();
    if (row < 0)
        row = GetNextItem(-1, LVNI_SELECTED);
    if (!CtrlItem(row) || IsItemNull(row))
        return;
    if (onlyMark && IsItemStrikeOut(row))
        return;
    SetItemStrikeOut(row, !IsItemStrikeOut(row));
}

// --- Navigation -----------------------------------------------------------------------------

bool CDorvoListEditableCtrl::moveToOrderedField(int row, int column, bool next, bool wrapRows,
                                                bool startEdit) {
    if (!m_header || !CtrlItem(row))
        return false;
    const int visible = m_header->GetVisibleColumnCount();
    // Movement follows the order on screen, not the column index, so it stays right after the user
    // drags columns. Positions run from 0 to visible - 1.
    int position = IndexToOrder(column);
    if (next && position >= 0 && position < visible - 1) {
        ++position;
    } else if (!next && position > 0) {
        // At the edge of a row the move continues on the neighbour. With 4 visible columns, going
        // next from position 3 of row 2 lands on position 0 of row 3; going back from position 0
        // lands on position 3 of row 1. On the last or first row nothing moves and the answer is
        // false.
        --position;
    } else if (wrapRows && (next ? row < GetItemCount() - 1 : row > 0)) {
        UnselectItem(row, true);
        row += next ? 1 : -1;
        position = next ? 0 : visible - 1;
        m_currentColumn = m_header->logicalIndex(position);
        SelectItem(row, true);
    } else {
        return false;
    }
    m_currentColumn = m_header->logicalIndex(position);
    // NoUpdate moves the view's current index without touching the selection, which the wrap
    // branch has already transferred to the new row.
    selectionModel()->setCurrentIndex(m_model->index(row, m_currentColumn), QItemSelectionModel::NoUpdate);
    if (startEdit)
        EditLabel(row, m_currentColumn);
    else
        InvalidateItemRect(row);
    return true;
}

bool CDorvoListEditableCtrl::MoveToNextOrderedField(int row, int column, bool wrapRows, bool startEdit) {
    return moveToOrderedField(row, column, true, wrapRows, startEdit);
}

bool CDorvoListEditableCtrl::MoveToPrevOrderedField(int row, int column, bool wrapRows, bool startEdit) {
    return moveToOrderedField(row, column, false, wrapRows, startEdit);
}

// Tab has to be caught here, because QWidget::event() uses it to move the focus before
// keyPressEvent is reached. When no move is possible, as with Tab on the last cell, the key passes
// to the base class.
bool CDorvoListEditableCtrl::event(QEvent* event) {
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (key && m_navigable && hasFocus()) {
        const int row = GetNextItem(-1, LVNI_SELECTED);
        const int pressed = static_cast<QKeyEvent*>(event)->key();
        const bool enter = pressed == Qt::Key_Return || pressed == Qt::Key_Enter;
        if (row >= 0 && event->type() == QEvent::ShortcutOverride && enter) {
            // Accepting the ShortcutOverride makes Qt deliver Enter to this widget as a normal key
            // press instead of firing a shortcut bound to it; the press then reaches the switch
            // below.
            event->accept();
            return true;
        }
        if (row >= 0 && event->type() == QEvent::KeyPress) {
            bool handled = false;
            switch (pressed) {
            case Qt::Key_Tab:
            case Qt::Key_Right:
                handled = MoveToNextOrderedField(row, m_currentColumn, true, false);
                break;
            case Qt::Key_Backtab:
            case Qt::Key_Left:
                handled = MoveToPrevOrderedField(row, m_currentColumn, true, false);
                break;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (CheckColumnOverflow(m_currentColumn)) {
                    EditLabel(row, m_currentColumn);
                    handled = true;
                }
                break;
            default:
                break;
            }
            if (handled) {
                event->accept();
                return true;
            }
        }
    }
    return CDorvoListCtrl::event(event);
}

// --- Mouse and keys -------------------------------------------------------------------------

void CDorvoListEditableCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        CDorvoListCtrl::mousePressEvent(event);
        return;
    }
    const QModelIndex hit = indexAt(event->position().toPoint());
    // Taken before the base handler runs, since that handler may change the selection and the
    // current column. A first click on a cell therefore only selects it, and a second one on the
    // same cell starts editing.
    const bool wasCurrent =
        hit.isValid() && IsItemSelected(hit.row()) && selectionModel()->currentIndex().row() == hit.row();
    const int columnBefore = m_currentColumn;
    CDorvoListCtrl::mousePressEvent(event);
    // A click on the current cell of the current row edits it.
    if (hit.isValid() && m_currentColumn == columnBefore && wasCurrent && IsEditable() && CanEdit() &&
        !IsItemStrikeOut(hit.row()))
        EditLabel(hit.row(), hit.column());
}

void CDorvoListEditableCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QModelIndex hit = indexAt(event->position().toPoint());
        // With no row selected a double click asks for a new row, if adding is allowed and edit
        // mode is on. With a selection it edits the cell under the pointer, except in a row marked
        // deleted.
        if (GetNextItem(-1, LVNI_SELECTED) < 0) {
            if (IsAddable() && IsEditable() && IsEditChecked()) {
                AddNewRow();
                event->accept();
                return;
            }
        } else if (IsEditable() && IsEditChecked() && hit.isValid() && !IsItemStrikeOut(hit.row())) {
            EditLabel(hit.row(), hit.column());
            event->accept();
            return;
        }
    }
    CDorvoListCtrl::mouseDoubleClickEvent(event);
}

// F2 and F6 work only when the list is set to show the command band, and under the same flags as
// adding and deleting. The key goes on to the base handler in every case, also after it has been
// acted on.
void CDorvoListEditableCtrl::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F2 && m_showEditableHeader && IsAddable() && IsEditable() && IsEditChecked())
        AddNewRow();
    else if (event->key() == Qt::Key_F6 && m_showEditableHeader && IsDeletable() && CanEdit())
        DelRow(-1, false);
    CDorvoListCtrl::keyPressEvent(event);
}
