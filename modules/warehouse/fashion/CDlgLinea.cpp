/*
 * Edits one product line: its code, description, markup and optional supplier. The supplier is
 * held as text in m_strIdFornitore, and its name is looked up by GetFornitore, which the load, the
 * typing handler and the final check share. Loading copies the stored row into the members, the
 * data exchange moves them to and from the widgets, and Scrivi writes them back for both insert
 * and update. Typing in the supplier field updates the members at once, without waiting for an
 * exchange.
 */
#include "warehouse/fashion/CDlgLinea.h"
#include "warehouse/fashion/FashionListUi.h"

#include "controls/CDecimalPercentageEdit.h"
#include "core/CAziendaSet.h"
#include "data/core/CConfigReader.h"
#include "dblib/Decimal.h"
#include "framework/autowindows/CBeanClass.h"
#include "framework/autowindows/DDX_Controls.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/CLineaCompletaSet.h"
#include "warehouse/CLineaSet.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgLinea, CDorvoFormDialog)

CDlgLinea::CDlgLinea(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database), m_pRicarico(new Decimal) {
    setWindowTitle(QStringLiteral("linea"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_editId = FormFields::NewEdit(this, 10, true);
    m_editDescrizione = FormFields::NewEdit(this, 252, true);
    m_editRicarico = new CDecimalPercentageEdit(this);
    m_editRicarico->setAlignment(Qt::AlignRight);
    CDialogItem::SetID(m_editId, IDC_LINEA_ID);
    CDialogItem::SetID(m_editDescrizione, IDC_LINEA_DESCRIZIONE);
    CDialogItem::SetID(m_editRicarico, IDC_LINEA_RICARICO);
    form->addRow(QStringLiteral("Codice"), m_editId);
    form->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    form->addRow(QStringLiteral("Ricarico"), m_editRicarico);
    layout->addLayout(form);

    auto* group = new QGroupBox(QStringLiteral("Fornitore"), this);
    auto* groupForm = new QFormLayout(group);
    m_editIdFornitore = FormFields::NewEdit(group, 10, false);
    // The pattern admits digits only, and also empty text because the supplier is optional. It
    // sets no range, so a number too large for a long is caught later by toLong.
    m_editIdFornitore->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editIdFornitore));
    // The optional-field colours.
    m_editIdFornitore->setStyleSheet(
        QStringLiteral("QLineEdit:!read-only { background: rgb(193, 253, 157); }"));
    m_editDescFornitore = FormFields::NewEdit(group, 0, false, true);
    CDialogItem::SetID(m_editIdFornitore, IDC_LINEA_ID_FORNITORE);
    CDialogItem::SetID(m_editDescFornitore, IDC_LINEA_DESC_FORNITORE);
    FashionListUi::AddPickedCode(
        group, groupForm, m_editIdFornitore, m_editDescFornitore, IDC_LINEA_SELEZ_FORNITORE,
        IDC_LINEA_DESELEZ_FORNITORE, [this] { OnLineaSelezFornitore(); }, [this] { OnLineaDeselezFornitore(); });
    layout->addWidget(group);
    ButtonRows::AddOkCancel(this, layout);

    // textChanged also fires when code sets the text, so the handler runs after a pick or a clear
    // as well as after typing.
    connect(m_editIdFornitore, &QLineEdit::textChanged, this, [this] { OnChangeLineaIdFornitore(); });
}

CDlgLinea::~CDlgLinea() {
    // The dialog owns the Decimal its constructor allocated.
    delete m_pRicarico;
}

QString CDlgLinea::GetRicarico() const {
    // Rounding is done on a copy, so asking for the text does not alter the value being edited.
    Decimal value(*m_pRicarico);
    value.Round3(Decimal::kStoredDecimals);
    return value.ToString(127);
}

// Gives -1 for empty text and for text that does not fit a long. "0" comes back as 0, so callers
// test for a positive id, not for -1.
long CDlgLinea::GetIdFornitore() const {
    if (m_strIdFornitore.trimmed().isEmpty())
        return -1;
    bool ok = false;
    const long id = m_strIdFornitore.trimmed().toLong(&ok);
    return ok ? id : -1;
}

void CDlgLinea::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editId, m_strId);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
    DDX_DecimalNumEditControl(pDX, m_editRicarico, *m_pRicarico);
    DDX_Text(pDX, m_editIdFornitore, m_strIdFornitore);
    DDX_Text(pDX, m_editDescFornitore, m_strDescFornitore);
}

bool CDlgLinea::OnEventPreLoad() {
    if (GetOperation() == eOperationModify) {
        // The code is the key that Scrivi looks the row up by when updating; if it could be
        // changed here, the update would search for another line.
        m_editId->setReadOnly(true);
        m_editId->setFocusPolicy(Qt::NoFocus);
    }
    // The markup takes one decimal more than the configured price precision: a setting of 2 gives
    // 3.
    m_editRicarico->Init(Decimal(0),
                         CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/prezzi")) + 1,
                         false);
    return true;
}

bool CDlgLinea::OnEventLoad() {
    try {
        CLineaCompletaSet set(GetDatabase());
        // The read is made for every operation, so an insert opened with the code of a stored line
        // starts from that line's data.
        set.m_strFilter = QStringLiteral("ID = ?");
        set.setFilterParams({m_strId});
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        const bool found = !set.IsEOF();
        if (found) {
            m_strDescrizione = set.m_DESCRIZIONE;
            *m_pRicarico = Decimal(set.m_RICARICO.trimmed(), 127);
            m_editRicarico->Set_Number(*m_pRicarico);
            // A null supplier must become empty text, not a number: empty text is what the check
            // accepts and what Scrivi stores as null again.
            m_strIdFornitore =
                set.IsFieldNull(&set.m_ID_FORNITORE) ? QString() : QString::number(set.m_ID_FORNITORE);
            m_strDescFornitore = set.m_DESCRIZIONE_FORNITORE;
        }
        set.Close();
        if (found)
            return true;
        // A line to modify or show deleted meanwhile from another workstation never opens.
        if (GetOperation() == eOperationModify || GetOperation() == eOperationView)
            return false;
    } catch (const CDBException& e) {
        CBeanClass::AfxMessageBox(e);
        return true;
    }
    // Reached when no stored line was found and the operation is neither modify nor view; it
    // completes the name of a supplier code set beforehand, and does nothing when there is none.
    GetFornitore();
    return true;
}

// True only when the code names a stored partner. The name is overwritten only in that case, so a
// caller that must not show an old name has to clear it first.
bool CDlgLinea::GetFornitore() {
    bool ok = false;
    const long id = m_strIdFornitore.trimmed().toLong(&ok);
    // Empty or unreadable text ends here, before the wait cursor and the database read.
    if (!ok)
        return false;
    bool found = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        CAziendaSet set(GetDatabase());
        set.m_strFilter = QStringLiteral("ID = ?");
        set.setFilterParams({qlonglong(id)});
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!set.IsEOF()) {
            m_strDescFornitore = set.m_RAGIONESOCIALE;
            found = true;
        }
        set.Close();
    } catch (const CDBException& e) {
        CBeanClass::AfxMessageBox(e);
    }
    // Placed after the catch so that the cursor is restored after a database error too.
    QApplication::restoreOverrideCursor();
    return found;
}

bool CDlgLinea::OnEventCheckFields() {
    // No supplier is a valid choice. For a typed one, the id is tested before GetFornitore, so "0"
    // is refused without a database read.
    if (m_strIdFornitore.trimmed().isEmpty())
        return true;
    // A typed supplier code must be a number naming a partner.
    if (GetIdFornitore() <= 0 || !GetFornitore()) {
        AfxMessageBox(
            QStringLiteral("Il fornitore con codice %1 non esiste.").arg(m_strIdFornitore.trimmed()),
            MB_ICONEXCLAMATION);
        m_editIdFornitore->setFocus();
        return false;
    }
    return true;
}

bool CDlgLinea::Scrivi(bool insert) {
    try {
        CLineaSet set(GetDatabase());
        // An insert needs no existing row, only an open set to add to, so its filter asks for
        // lines without a code.
        set.m_strFilter = insert ? QStringLiteral("ID IS NULL") : QStringLiteral("ID = ?");
        if (!insert)
            set.setFilterParams({m_strId});
        set.Open();
        if (insert) {
            set.AddNew();
        } else {
            // The line may have been deleted since it was loaded; nothing is written then.
            if (set.IsEOF())
                return false;
            set.Edit();
        }
        // The fields are assigned after AddNew or Edit, because the recordset takes its starting
        // state there and Update stores what was set since.
        set.m_ID = m_strId;
        set.m_DESCRIZIONE = m_strDescrizione;
        set.m_RICARICO = GetRicarico();
        // Only a positive id is stored; -1 and 0 both end as a null supplier.
        const long fornitore = GetIdFornitore();
        if (fornitore > 0)
            set.m_ID_FORNITORE = fornitore;
        else
            set.SetFieldNull(&set.m_ID_FORNITORE);
        set.Update();
        set.Close();
    } catch (const CDBException& e) {
        CBeanClass::AfxMessageBox(e);
        return false;
    }
    return true;
}

bool CDlgLinea::OnEventNew() {
    return Scrivi(true);
}

bool CDlgLinea::OnEventUpdate() {
    return Scrivi(false);
}

void CDlgLinea::OnLineaSelezFornitore() {
    CDlgSelezioneAzienda dialog(this, GetDatabase());
    dialog.SetClienteFornitore(2);
    if (dialog.DoModal() != IDOK)
        return;
    m_strIdFornitore = QString::number(dialog.GetId());
    // Setting the text runs OnChangeLineaIdFornitore, which clears the name and looks it up again.
    // The name from the selection dialog is therefore assigned after it, and is the one that
    // stays.
    m_editIdFornitore->setText(m_strIdFornitore);
    m_strDescFornitore = dialog.GetRagioneSociale();
    m_editDescFornitore->setText(m_strDescFornitore);
}

void CDlgLinea::OnLineaDeselezFornitore() {
    m_strIdFornitore.clear();
    m_strDescFornitore.clear();
    // This also runs the change handler when there was text, but with an empty code it makes no
    // lookup.
    m_editIdFornitore->clear();
    m_editDescFornitore->clear();
}

void CDlgLinea::OnChangeLineaIdFornitore() {
    m_strIdFornitore = m_editIdFornitore->text();
    // Cleared before the lookup, so a code that matches nothing shows no name. The lookup runs at
    // every change: typing 125 searches for 1, then 12, then 125.
    m_strDescFornitore.clear();
    if (!m_strIdFornitore.isEmpty())
        GetFornitore();
    m_editDescFornitore->setText(m_strDescFornitore);
}
