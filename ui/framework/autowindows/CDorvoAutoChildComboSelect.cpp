/*
 * Joins a combo box, a picker button and a clear button into one selector whose current id is
 * stored in the combo box. A choice in the box arrives through m_selectionListener, while the two
 * buttons change the stored id, select its item and then call the selector's listeners themselves.
 * The picker can edit the table, so the box is reloaded after it closes, whatever its result. The
 * table and columns must be configured before the initialisation loads the items.
 */
#include "framework/autowindows/CDorvoAutoChildComboSelect.h"
#include "framework/autowindows/CDorvoAutoListDialog.h"
#include "platform/CExceptionReport.h"
#include "platform/CObject.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include <QHBoxLayout>
#include <QPushButton>

// Creation by runtime class needs a constructor callable without arguments, which the defaults of
// both parameters provide.
IMPLEMENT_DYNCREATE(CDorvoAutoChildComboSelect, CDorvoAutoChildSelect)

namespace {

// The selection field's background: mandatory and optional selectors.
const QColor kMandatory = QColor::fromRgb(235, 231, 254);
const QColor kOptional = QColor::fromRgb(230, 247, 179);

} // namespace

CDorvoAutoChildComboSelect::CDorvoAutoChildComboSelect(QWidget* parent, CDatabase* database)
    : CDorvoAutoChildSelect(IDD, parent, database), m_selectionListener(this),
      m_combo(new CDorvoAutoComboBox(database, QString(), this)),
      m_btnSelect(new QPushButton(QStringLiteral("..."), this)),
      m_btnClear(new QPushButton(QStringLiteral("X"), this)) {
    CDialogItem::SetID(m_combo, IDC_COMBO);
    CDialogItem::SetID(m_btnSelect, IDC_SELECT);
    CDialogItem::SetID(m_btnClear, IDC_CLEAR);
    m_combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (QPushButton* button : {m_btnSelect, m_btnClear}) {
        // Push buttons inside a dialog are auto-default in Qt, so Enter could otherwise press one
        // of them.
        button->setAutoDefault(false);
        // Both buttons are measured with "...", so "X" gets the same width.
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    }
    // The combo box stretches with the selector; the buttons keep their size at its right.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_combo, 1);
    layout->addWidget(m_btnSelect);
    layout->addWidget(m_btnClear);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // The array holds a pointer to a member of this selector, not a copy.
    m_combo->m_arrSelectionChangedListener.append(&m_selectionListener);
    connect(m_btnSelect, &QPushButton::clicked, this, CExceptionReport::Guarded(this, [this] { OnEventClickSelect(); }));
    connect(m_btnClear, &QPushButton::clicked, this, CExceptionReport::Guarded(this, [this] { OnEventClickClear(); }));
}

CDorvoAutoChildComboSelect::~CDorvoAutoChildComboSelect() = default;

// The combo box keeps its own database pointer for its query, while the picker gets the
// selector's, so both must change together.
void CDorvoAutoChildComboSelect::SetDatabase(CDatabase* database) {
    CDorvoAutoChildSelect::SetDatabase(database);
    m_combo->SetDatabase(database);
}

bool CDorvoAutoChildComboSelect::Create(QWidget* parent) {
    return CDorvoChildDialog::Create(IDD, parent) != FALSE;
}

void CDorvoAutoChildComboSelect::Select() {
    // SetMandatory only stores its flag, so a change made after initialisation becomes visible
    // here.
    ApplyColours();
    m_combo->Select();
}

// Reloading does not select anything; call Select afterwards to show the stored id again.
bool CDorvoAutoChildComboSelect::Load() {
    m_combo->SetTableFilter(OnEventQueryWhere());
    return m_combo->Load();
}

QString CDorvoAutoChildComboSelect::GetLBText(int item, int column) const {
    QString text;
    m_combo->GetLBText(item, text, column);
    return text;
}

QString CDorvoAutoChildComboSelect::GetSelectedLBText(int column) const {
    const int selected = m_combo->GetCurSel();
    return selected < 0 ? QString() : GetLBText(selected, column);
}

int CDorvoAutoChildComboSelect::SetCurSel(int index) {
    if (!IsInitialized())
        return -1;
    const int result = m_combo->SetCurSel(index);
    // Save runs first so that GetID already gives the new id when the listeners hear of it. Firing
    // the combo box's array also reaches the selector's listeners through m_selectionListener.
    if (s_fireSelectionChangeOnSetCurSel && result != -1) {
        m_combo->Save();
        FireSelectionChanged(m_combo->m_arrSelectionChangedListener, m_combo->GetID());
    }
    return result;
}

int CDorvoAutoChildComboSelect::EnableWindow(bool enable) {
    if (!IsInitialized())
        return 0;
    m_combo->setEnabled(enable);
    // Without a list class the picker button stays disabled, as OnEventPreLoad left it.
    if (m_pListRuntimeClass)
        m_btnSelect->setEnabled(enable);
    m_btnClear->setEnabled(enable);
    // This attribute tells whether the selector itself was disabled, not merely a parent, and must
    // be read before setEnabled changes it.
    const bool wasDisabled = testAttribute(Qt::WA_ForceDisabled);
    setEnabled(enable);
    return wasDisabled ? 1 : 0;
}

bool CDorvoAutoChildComboSelect::OnEventPreLoad() {
    // Without a null item there is nothing to clear: "X" goes and the combo box takes its room.
    m_btnClear->setVisible(m_combo->GetEnableNullItem());
    if (!m_pListRuntimeClass)
        m_btnSelect->setEnabled(false);
    ApplyColours();
    return true;
}

bool CDorvoAutoChildComboSelect::OnEventLoad() {
    const QString where = OnEventQueryWhere();
    // An empty condition leaves a filter set through SetTableFilter in place, whereas Load would
    // clear it.
    if (!where.isEmpty())
        m_combo->SetTableFilter(where);
    // The result is not passed on: after a failed query, which shows its own message, the
    // initialisation still goes on.
    if (m_bLoadComboOnInit)
        m_combo->Load();
    return true;
}

// The class is checked before anything is created, so a missing or unrelated list class makes the
// click do nothing.
void CDorvoAutoChildComboSelect::OnEventClickSelect() {
    if (!m_pListRuntimeClass || !m_pListRuntimeClass->IsDerivedFrom(RUNTIME_CLASS(CDorvoAutoListDialog)))
        return;
    CObject* object = m_pListRuntimeClass->CreateObject();
    // CreateObject gives a plain CObject pointer; if it is null or no list dialog, it is deleted,
    // which is harmless for null.
    auto* dialog = dynamic_cast<CDorvoAutoListDialog*>(object);
    if (!dialog) {
        delete object;
        return;
    }
    // The dialog goes through its own Delete whatever happens while it runs.
    struct Deleter {
        CDorvoAutoListDialog* dialog;
        ~Deleter() { dialog->Delete(); }
    } deleter{dialog};
    dialog->SetDatabase(GetDatabase());
    dialog->SetDialogParent(window());
    dialog->SetOperation(eOperationSelect);
    // Null and clear ids such as -1 or 0 name no record to start from, so the picker then gets no
    // current item.
    if (m_combo->GetID() > 0)
        dialog->SetCurrentItemData(DWORD(m_combo->GetID()));
    OnSetupListDialog(dialog);
    // The store takes the selected item's id, so that after a cancel the reload and Select return
    // to the same record.
    m_combo->Save();
    // A pick is a row chosen: an OK that brings none changes nothing.
    const bool picked = dialog->DoModal() == IDOK && dialog->GetSelectionItemCount() > 0;
    // The id is read from the picker's first selected row, under the same column that the combo
    // box uses for its ids.
    if (picked)
        m_combo->SetID(dialog->GetSelectionItemAsLong(m_combo->GetDataColumnName(), 0));
    // The list may have changed meanwhile (the picker inserts, modifies and deletes).
    m_combo->Load();
    m_combo->Select();
    // Listeners are called last, when the store and the shown item already agree.
    if (picked)
        FireSelectionChanged(m_arrSelectionChangedListener, m_combo->GetID());
}

void CDorvoAutoChildComboSelect::OnEventClickClear() {
    // -1 is the default id of the null item, which Select then finds and shows.
    m_combo->SetID(-1);
    m_combo->Select();
    FireSelectionChanged(m_arrSelectionChangedListener, -1);
}

void CDorvoAutoChildComboSelect::OnComboSelectionChanged(long id) {
    FireSelectionChanged(m_arrSelectionChangedListener, id);
}

// Base is the colour that the combo box paints behind its field when enabled and not highlighted;
// a disabled box uses the Button colour, so neither selector colour shows then.
void CDorvoAutoChildComboSelect::ApplyColours() {
    QPalette palette = m_combo->palette();
    palette.setColor(QPalette::Base, IsMandatory() ? kMandatory : kOptional);
    m_combo->setPalette(palette);
}
