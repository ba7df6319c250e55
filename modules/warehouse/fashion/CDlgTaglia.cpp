/*
 * Loads, checks and writes one size, whose key is the pair of its code and its scale code. The
 * framework events drive it: OnEventLoad looks the pair up and remembers it when modifying,
 * OnEventCheckFields refuses empty codes, and OnEventNew and OnEventUpdate both end in
 * ScriviTaglia. The scale description is for display: it is read back through GetScalaTaglie
 * whenever the scale code changes and is not written with the size. The text of the scale edit and
 * m_strIdScalaTaglie are kept in step by OnChangeTagliaIdScalataglie, which also runs when code,
 * not the user, sets the text.
 */
#include "warehouse/fashion/CDlgTaglia.h"

#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/CScalaTaglieSet.h"
#include "warehouse/CTagliaCompletaSet.h"
#include "warehouse/CTagliaSet.h"
#include "warehouse/fashion/CDlgListaScaleTaglie.h"
#include "warehouse/fashion/FashionListUi.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgTaglia, CDorvoFormDialog)

CDlgTaglia::CDlgTaglia(QWidget* parent, CDatabase* database) : CDorvoFormDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("taglia"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_editId = FormFields::NewEdit(this, 10, true);
    CDialogItem::SetID(m_editId, IDC_TAGLIA_ID);
    auto* unMezzo = new QPushButton(QStringLiteral("[ ½ ]"), this);
    CDialogItem::SetID(unMezzo, IDC_TAGLIA_AGGIUNGI_UNMEZZO);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(m_editId, 1);
    sizeRow->addWidget(unMezzo);
    form->addRow(QStringLiteral("Taglia"), sizeRow);
    layout->addLayout(form);

    auto* group = new QGroupBox(QStringLiteral("Scala taglie"), this);
    auto* groupForm = new QFormLayout(group);
    m_editIdScala = FormFields::NewEdit(group, 10, true);
    m_editDescrizioneScala = FormFields::NewEdit(group, 0, false, true);
    CDialogItem::SetID(m_editIdScala, IDC_TAGLIA_ID_SCALATAGLIE);
    CDialogItem::SetID(m_editDescrizioneScala, IDC_TAGLIA_DESCRIZIONE_SCALATAGLIE);
    FashionListUi::AddPickedCode(
        group, groupForm, m_editIdScala, m_editDescrizioneScala, IDC_TAGLIA_SELEZ_SCALATAGLIE,
        IDC_TAGLIA_DESELEZ_SCALATAGLIE, [this] { OnTagliaSelezScalataglie(); },
        [this] { OnTagliaDeselezScalataglie(); });
    layout->addWidget(group);
    ButtonRows::AddOkCancel(this, layout);

    connect(unMezzo, &QPushButton::clicked, this, [this] { OnTagliaAggiungiUnmezzo(); });
    connect(m_editIdScala, &QLineEdit::textChanged, this, [this] { OnChangeTagliaIdScalataglie(); });
}

CDlgTaglia::~CDlgTaglia() = default;

void CDlgTaglia::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    FormFields::DDX_UpperCaseCode(pDX, m_editId, m_strId);
    FormFields::DDX_UpperCaseCode(pDX, m_editIdScala, m_strIdScalaTaglie);
    DDX_Text(pDX, m_editDescrizioneScala, m_strDescrizioneScala);
}

bool CDlgTaglia::OnEventLoad() {
    try {
        CTagliaCompletaSet set(GetDatabase());
        // Both parts are needed to find a size, since the same code may stand in several scales:
        // 42 of one scale is not 42 of another.
        set.m_strFilter = QStringLiteral("ID_TAGLIA = ? AND ID_SCALA_TAGLIA = ?");
        set.setFilterParams({m_strId, m_strIdScalaTaglie});
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        const bool found = !set.IsEOF();
        if (found) {
            m_strDescrizioneScala = set.m_DESCRIZIONE_SCALA_TAGLIA;
            // The key as stored is kept apart from the edited fields, because the user may change
            // both of them. If 42 is opened and renamed 44, ScriviTaglia still has to look for 42.
            if (GetOperation() == eOperationModify) {
                m_strIdCaricato = m_strId;
                m_strIdScalaCaricato = m_strIdScalaTaglie;
            }
        }
        set.Close();
        if (found)
            return true;
        // A size to modify or show deleted meanwhile from another workstation never opens.
        if (GetOperation() == eOperationModify || GetOperation() == eOperationView)
            return false;
    } catch (const CDBException& e) {
        // After a database error the form stays closed for modify and view, which need the stored
        // row, but still opens for the other operations, where the fields can be typed in.
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return GetOperation() != eOperationModify && GetOperation() != eOperationView;
    }
    // Reached when the pair is not stored yet, as for a new size: the scale may have been preset
    // through SetIdScalaTaglie, so its description is still looked up.
    return GetScalaTaglie();
}

// Leaves m_strDescrizioneScala as it was when the code is unknown or the query fails, so a caller
// that wants an empty description in those cases must clear it first.
bool CDlgTaglia::GetScalaTaglie() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        CScalaTaglieSet set(GetDatabase());
        set.m_strFilter = QStringLiteral("ID = ?");
        set.setFilterParams({m_strIdScalaTaglie});
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!set.IsEOF())
            m_strDescrizioneScala = set.m_DESCRIZIONE;
        set.Close();
    } catch (const CDBException& e) {
        // The exception ends here, so the wait cursor set above is taken off on the failing path
        // too.
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    QApplication::restoreOverrideCursor();
    return true;
}

// Codes made of blanks alone count as missing. The size is tested before the scale, and the focus
// goes to the first field that fails.
bool CDlgTaglia::OnEventCheckFields() {
    // A size is known by its code within its scale: neither may be missing.
    if (m_strId.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire prima la taglia."), MB_ICONEXCLAMATION);
        m_editId->setFocus();
        return false;
    }
    if (m_strIdScalaTaglie.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire prima la scala taglie."), MB_ICONEXCLAMATION);
        m_editIdScala->setFocus();
        return false;
    }
    return true;
}

bool CDlgTaglia::OnEventNew() {
    return ScriviTaglia(true);
}

bool CDlgTaglia::OnEventUpdate() {
    return ScriviTaglia(false);
}

// Adds the size, or rewrites the loaded one; false on error or when the loaded one is gone.
bool CDlgTaglia::ScriviTaglia(bool insert) {
    try {
        CTagliaSet set(GetDatabase());
        if (insert) {
            // Sizes written by this form have a code, so the filter keeps existing rows out of a
            // recordset that is opened just to receive the new one.
            set.m_strFilter = QStringLiteral("ID IS NULL");
        } else {
            set.m_strFilter = QStringLiteral("ID = ? AND ID_SCALA_TAGLIA = ?");
            // Searches by the key remembered at load, not by the fields on screen, which may
            // already hold the new one.
            set.setFilterParams({m_strIdCaricato, m_strIdScalaCaricato});
        }
        set.Open();
        if (insert) {
            set.AddNew();
        } else {
            if (set.IsEOF())
                return false;
            set.Edit();
        }
        // Both key fields are rewritten, so an update can rename the size or move it to another
        // scale.
        set.m_ID = m_strId;
        set.m_ID_SCALA_TAGLIA = m_strIdScalaTaglie;
        set.Update();
        set.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void CDlgTaglia::OnTagliaSelezScalataglie() {
    CDlgListaScaleTaglie list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    if (list.DoModal() != IDOK)
        return;
    // The member is set before the edit: setText fires textChanged, and the handler then finds the
    // code already in place.
    m_strIdScalaTaglie = list.GetId();
    m_editIdScala->setText(m_strIdScalaTaglie);
    // Assigned after setText, because the change handler clears the description and reads it
    // again.
    m_strDescrizioneScala = list.GetDescrizione();
    m_editDescrizioneScala->setText(m_strDescrizioneScala);
}

void CDlgTaglia::OnTagliaDeselezScalataglie() {
    m_strIdScalaTaglie.clear();
    m_strDescrizioneScala.clear();
    // Clearing the edit also runs the change handler; the code is empty by then, so no query is
    // made.
    m_editIdScala->clear();
    m_editDescrizioneScala->clear();
}

// Runs at each change of the text, so also for half-typed codes. The old description is dropped
// before the lookup, and a code that matches no scale therefore shows none instead of the previous
// one.
void CDlgTaglia::OnChangeTagliaIdScalataglie() {
    if (!FormFields::IsCodeShown(m_editIdScala->text(), m_strIdScalaTaglie))
        m_strIdScalaTaglie = m_editIdScala->text();
    m_strDescrizioneScala.clear();
    if (!m_strIdScalaTaglie.isEmpty())
        GetScalaTaglie();
    m_editDescrizioneScala->setText(m_strDescrizioneScala);
}

void CDlgTaglia::OnTagliaAggiungiUnmezzo() {
    // Puts the ½ character at the end of the text, wherever the cursor is: 42 becomes 42½.
    m_editId->setText(m_editId->text() + QChar(0x00BD));
}
