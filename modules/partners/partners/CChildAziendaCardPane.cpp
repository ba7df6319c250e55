/*
 * Runs the switch between viewing and editing for the partner card's panes and supplies the save
 * they share. One button starts editing and, on its second click, reads, checks and saves through
 * the virtual methods of the derived pane; the other restores the data and returns to viewing.
 * Whether the buttons appear depends on the flag set by EnableUpdate, which takes effect at the
 * next load. Derived panes write their columns through AggiornaAzienda, which finds the row, lets
 * a callback fill it and commits or rolls back.
 */
#include "partners/partners/CChildAziendaCardPane.h"

#include "core/CAziendaSet.h"
#include "framework/application/CIconTable.h"
#include "framework/messages/DbErrorBox.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

IMPLEMENT_DYNAMIC(CChildAziendaCardPane, CDorvoChildDialog)

namespace {

constexpr UINT kIconModifica = 11364;
constexpr UINT kIconSalva = 11358;
constexpr UINT kIconAnnulla = 11401;

// The program's picture of the icon, or the style's nearest one where the program has none.
QIcon Icona(UINT id, QStyle::StandardPixmap fallback) {
    const QIcon icon = CIconTable::GetIcon(id);
    return icon.isNull() ? QApplication::style()->standardIcon(fallback) : icon;
}

// Changes only the Base colour on a copy of the field's palette. When off, the field takes the
// application's window colour and blends into the pane; a null field is ignored.
void Paint(QWidget* field, const QColor& colour, bool on) {
    if (!field)
        return;
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, on ? colour : QPalette().color(QPalette::Window));
    field->setPalette(palette);
}

} // namespace

CChildAziendaCardPane::CChildAziendaCardPane(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(nIDTemplate, parent, database) {
    // Starts in view mode, matching m_bEditing, which starts false.
    SetOperation(eOperationView);
}

CChildAziendaCardPane::~CChildAziendaCardPane() = default;

QString CChildAziendaCardPane::SoggettoNonPresente() {
    return QStringLiteral(
        "ATTENZIONE!\n\nIl soggetto che si sta tentando di modificare non \nè più presente nella base dati");
}

void CChildAziendaCardPane::CreateEditButtons(int idModifica, int idAnnulla) {
    m_btnModifica = new QPushButton(Icona(kIconModifica, QStyle::SP_FileDialogDetailedView),
                                    QStringLiteral("Modifica"), this);
    m_btnAnnulla =
        new QPushButton(Icona(kIconAnnulla, QStyle::SP_DialogCancelButton), QStringLiteral("Annulla"), this);
    CDialogItem::SetID(m_btnModifica, idModifica);
    CDialogItem::SetID(m_btnAnnulla, idAnnulla);
    for (QPushButton* button : {m_btnModifica, m_btnAnnulla}) {
        // Without this, a QPushButton inside a QDialog can become the default button and be
        // clicked by Enter in a field.
        button->setAutoDefault(false);
        button->hide();
    }
    connect(m_btnModifica, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnBnClickedModifica(); }));
    connect(m_btnAnnulla, &QPushButton::clicked, this,
            CExceptionReport::Guarded(this, [this] { OnBnClickedAnnulla(); }));
}

// Call after CreateEditButtons, since the row takes the buttons from the members. The row has no
// parent yet; the layout it is added to takes ownership.
QHBoxLayout* CChildAziendaCardPane::NewEditButtonsRow() {
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_btnModifica);
    row->addWidget(m_btnAnnulla);
    return row;
}

void CChildAziendaCardPane::ShowEditButtons() {
    // A pane that created no buttons has nothing to show. Testing one pointer is enough because
    // CreateEditButtons sets both.
    if (!m_btnModifica)
        return;
    m_btnModifica->setVisible(m_bUpdateEnabled);
    m_btnAnnulla->setVisible(m_bUpdateEnabled);
    m_btnModifica->setEnabled(m_bUpdateEnabled);
    m_btnAnnulla->setEnabled(m_bUpdateEnabled && m_bEditing);
}

bool CChildAziendaCardPane::OnEventPostLoad() {
    ShowEditButtons();
    OnEditingChanged(m_bEditing);
    return true;
}

// The buttons are refreshed whatever the base load returned, so a change made with EnableUpdate
// shows here.
bool CChildAziendaCardPane::Load() {
    const bool result = CDorvoChildDialog::Load();
    ShowEditButtons();
    return result;
}

// The caller must pass a pointer of exactly the expected type, as the cast cannot check it: long
// for "idAzienda", bool for "enableUpdate". A null pointer or another name changes nothing. The
// value is read at once, so the pointer need not outlive the call.
void CChildAziendaCardPane::SetVirtualProperty(const QString& name, void* value) {
    if (!value)
        return;
    if (name == QLatin1String("idAzienda"))
        SetIdAzienda(*static_cast<long*>(value));
    else if (name == QLatin1String("enableUpdate"))
        EnableUpdate(*static_cast<bool*>(value));
}

void CChildAziendaCardPane::OnBnClickedModifica() {
    if (!m_bEditing) {
        EnableEditing(true);
        return;
    }
    // The order matters: the checks and the save work on members that UpdateData has just filled,
    // and the first step to fail keeps the later ones from running. If CheckFields refuses, no
    // transaction is opened.
    if (!UpdateData(TRUE) || !CheckFields() || !OnEventUpdate())
        return; // still editing, with what was typed
    // Viewing is restored before OnSaved, so whoever reacts to the save finds the pane no longer
    // editing.
    EnableEditing(false);
    OnSaved();
}

void CChildAziendaCardPane::OnBnClickedAnnulla() {
    // With the default OnAnnulla the reload happens while m_bEditing is still true, so the buttons
    // are first set as for editing; EnableEditing(false) then puts them and the fields right.
    OnAnnulla();
    EnableEditing(false);
}

// The operation is set first because the paint helpers read it, and OnEditingChanged comes last
// because SetReadOnly has just treated the whole pane alike: a pane that keeps some fields locked
// must lock them again afterwards.
void CChildAziendaCardPane::EnableEditing(bool enable) {
    m_bEditing = enable;
    SetOperation(enable ? eOperationModify : eOperationView);
    SetReadOnly(!enable);
    if (m_btnModifica) {
        m_btnModifica->setEnabled(m_bUpdateEnabled);
        m_btnModifica->setText(enable ? QStringLiteral("Salva") : QStringLiteral("Modifica"));
        m_btnModifica->setIcon(enable ? Icona(kIconSalva, QStyle::SP_DialogSaveButton)
                                      : Icona(kIconModifica, QStyle::SP_FileDialogDetailedView));
        m_btnAnnulla->setEnabled(enable);
    }
    OnEditingChanged(enable);
}

void CChildAziendaCardPane::PaintOptionalEdit(QWidget* field) const {
    // Depends on the operation and not on m_bEditing, so a pane put into another mode through
    // SetOperation alone is coloured too.
    Paint(field, QColor(193, 253, 157), GetOperation() != eOperationView);
}

void CChildAziendaCardPane::PaintOptionalChoice(QWidget* field) const {
    Paint(field, QColor(230, 247, 179), GetOperation() != eOperationView);
}

bool CChildAziendaCardPane::AggiornaAzienda(long id, const std::function<void(CAziendaSet&)>& fill,
                                            EErrore errore, const QString& nonPresente) {
    // Opened before the row is read, so that finding it and writing it belong to the same
    // transaction.
    BeginControlledTrans(true);
    try {
        CAziendaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(id));
        rs.Open();
        if (rs.IsEOF()) {
            rs.Close();
            // Rolled back before the message, so the transaction does not stay open while the user
            // reads it.
            RollbackControlledTrans(true);
            AfxMessageBox(nonPresente, MB_ICONINFORMATION);
            return false;
        }
        // The record must be in edit mode before the callback assigns its columns, and Update
        // sends them; columns the callback leaves alone keep what was read.
        rs.Edit();
        fill(rs);
        rs.Update();
        rs.Close();
        CommitControlledTrans(true);
    } catch (const CDBException& e) {
        // Reached from a database error in opening, updating or committing. Here too the rollback
        // comes before the message.
        RollbackControlledTrans(true);
        if (errore == EErrore::Spiegato)
            AfxMessageBox(e);
        else
            DbErrorBox::ShowText(this, e);
        return false;
    }
    return true;
}
