/*
 * Edits a size scale: its code, its description and the list of its sizes, stored together in one
 * transaction. Loading fills the list and ties each row to its stored size through the RN kept as
 * item data. Saving passes through SalvaScala, which writes the scale and then hands the rows to
 * NewTaglie or UpdateTaglie; a struck-out row counts as removed. While the code is empty, clicks
 * and selection changes in the list are refused with a message.
 */
#include "warehouse/fashion/CDlgScalaTaglie.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/CScalaTaglieSet.h"
#include "warehouse/CTagliaSet.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgScalaTaglie, CDorvoFormDialog)

CDlgScalaTaglie::CDlgScalaTaglie(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database) {
    setWindowTitle(QStringLiteral("scala taglie"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_editId = FormFields::NewEdit(this, 10, true);
    m_editDescrizione = FormFields::NewEdit(this, 252, true);
    CDialogItem::SetID(m_editId, IDC_SCALATAGLIE_ID);
    CDialogItem::SetID(m_editDescrizione, IDC_SCALATAGLIE_DESCRIZIONE);
    form->addRow(QStringLiteral("Codice"), m_editId);
    form->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    layout->addLayout(form);
    m_pTaglie = new CDorvoListEditableCtrl(true, true, true, true, false, false, true, this);
    CDialogItem::SetID(m_pTaglie, IDC_SCALATAGLIE_LISTA_TAGLIE);
    m_pTaglie->setMinimumHeight(150);
    // Qt delivers mouse events of a scrolling view to its viewport, so a filter on the list itself
    // would not see the clicks.
    m_pTaglie->viewport()->installEventFilter(this);
    layout->addWidget(new QLabel(QStringLiteral("Taglie"), this));
    layout->addWidget(m_pTaglie, 1);
    m_btnUnMezzo = new QPushButton(QStringLiteral("[ ½ ]"), this);
    CDialogItem::SetID(m_btnUnMezzo, IDC_SCALATAGLIE_AGGIUNGI_UNMEZZO);
    connect(m_btnUnMezzo, &QPushButton::clicked, this, [this] { OnScalataglieAggiungiUnmezzo(); });
    layout->addWidget(m_btnUnMezzo, 0, Qt::AlignLeft);
    ButtonRows::AddOkCancel(this, layout);
}

CDlgScalaTaglie::~CDlgScalaTaglie() = default;

void CDlgScalaTaglie::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    // The code reaches m_strId through this exchange, and the saving methods use the member.
    // CodiceMancante reads the edit instead, because the user may still be typing.
    FormFields::DDX_UpperCaseCode(pDX, m_editId, m_strId);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
}

bool CDlgScalaTaglie::OnEventPreLoad() {
    CDorvoListWindowSupport::InsertColumn(*m_pTaglie, 0, QStringLiteral("Taglia"), 200, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText, 1);
    if (!m_pTaglie->IsEditChecked())
        m_pTaglie->SetEdit(true);
    if (GetOperation() == eOperationModify) {
        // The code is the key by which the stored scale is found and to which its sizes refer, so
        // it must stay as it was loaded.
        m_editId->setReadOnly(true);
        m_editId->setFocusPolicy(Qt::NoFocus);
    } else if (GetOperation() == eOperationView) {
        m_pTaglie->SetEditable(false);
    }
    return true;
}

bool CDlgScalaTaglie::OnEventLoad() {
    if (GetOperation() == eOperationInsert || GetOperation() == eOperationNew)
        return true;
    try {
        CScalaTaglieSet set(GetDatabase());
        set.m_strFilter = QStringLiteral("ID = ?");
        set.setFilterParams({m_strId});
        set.Open(CRecordset::snapshot, nullptr, CRecordset::readOnly);
        // A scale not stored shows its code, no description, no sizes when its code was typed
        // elsewhere; one deleted meanwhile never opens.
        if (set.IsEOF())
            return m_bAllowNotStored;
        m_strId = set.m_ID;
        m_strDescrizione = set.m_DESCRIZIONE;
        set.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONINFORMATION);
        return false;
    }
    return LoadTaglie();
}

bool CDlgScalaTaglie::LoadTaglie() {
    try {
        CTagliaSet set(GetDatabase());
        set.m_strFilter = QStringLiteral("ID_SCALA_TAGLIA = ?");
        set.setFilterParams({m_strId});
        set.m_strSort = QStringLiteral("ID");
        set.Open(CRecordset::snapshot, nullptr, CRecordset::readOnly);
        for (int i = 0; !set.IsEOF(); set.MoveNext(), ++i) {
            m_pTaglie->InsertItem(i, set.m_ID);
            // RN lets UpdateTaglie find the stored size even after its text changes: with RN 7
            // renamed from 42 to 44, that record is rewritten instead of a second one being added.
            m_pTaglie->SetItemData(i, 0, DWORD(set.m_RN));
        }
        set.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    m_pTaglie->SetSortedColumn(0, 1);
    return true;
}

bool CDlgScalaTaglie::InserisciScala() {
    return SalvaScala(true);
}

bool CDlgScalaTaglie::OnEventNew() {
    if (m_strId.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire prima la scala taglie."), MB_ICONEXCLAMATION);
        m_editId->setFocus();
        return false;
    }
    return InserisciScala();
}

// Throws CDBException; the caller's transaction is rolled back.
bool CDlgScalaTaglie::NewTaglie() {
    CTagliaSet set(GetDatabase());
    // The set serves only to append, so the filter asks for records without a code and the stored
    // sizes are not fetched.
    set.m_strFilter = QStringLiteral("ID IS NULL");
    set.Open();
    for (int i = 0; i < m_pTaglie->GetItemCount(); ++i) {
        const QString text = m_pTaglie->GetItemText(i, 0);
        // Struck-out and empty rows are not stored: S, a struck-out M and an empty row leave just
        // S.
        if (m_pTaglie->IsItemStrikeOut(i) || text.isEmpty())
            continue;
        set.AddNew();
        set.m_ID = text;
        set.m_ID_SCALA_TAGLIA = m_strId;
        set.Update();
    }
    set.Close();
    return true;
}

bool CDlgScalaTaglie::OnEventUpdate() {
    return SalvaScala(false);
}

// Adds the scale with its sizes, or rewrites the stored one and its sizes, in one transaction.
bool CDlgScalaTaglie::SalvaScala(bool insert) {
    CDatabase* db = GetDatabase();
    // Each way out ends the transaction: commit after the sizes, or rollback on an exception or
    // when the scale is not found.
    db->BeginTrans();
    try {
        CScalaTaglieSet set(db);
        if (insert) {
            set.m_strFilter = QStringLiteral("ID IS NULL");
        } else {
            set.m_strFilter = QStringLiteral("ID = ?");
            set.setFilterParams({m_strId});
        }
        set.Open();
        if (insert) {
            set.AddNew();
        } else if (set.IsEOF()) {
            set.Close();
            // Rolled back before the question, so no transaction stays open while the user decides
            // and InserisciScala can begin its own. That second call inserts and never reaches
            // this branch, so the question is not repeated.
            db->Rollback();
            // A code typed elsewhere names no stored scale: it can be inserted now.
            if (AfxMessageBox(
                    QStringLiteral("La scala taglie %1 non è memorizzata.\nInserirla con le sue taglie?")
                        .arg(m_strId),
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
                return false;
            return InserisciScala();
        } else {
            set.Edit();
        }
        set.m_ID = m_strId;
        set.m_DESCRIZIONE = m_strDescrizione;
        set.Update();
        set.Close();
        // The sizes carry the scale's code, so the scale is written first. An exception in either
        // method lands in the catch below and undoes the scale as well.
        if (insert)
            NewTaglie();
        else
            UpdateTaglie();
        db->CommitTrans();
    } catch (const CDBException& e) {
        db->Rollback();
        AfxMessageBox(e.m_strError, MB_ICONINFORMATION);
        return false;
    }
    return true;
}

// Throws CDBException; the caller's transaction is rolled back.
bool CDlgScalaTaglie::UpdateTaglie() {
    CTagliaSet set(GetDatabase());
    // One recordset serves all the rows: the first one opens it, the following ones requery with
    // their own RN, and it is closed only if some row opened it.
    bool open = false;
    for (int i = 0; i < m_pTaglie->GetItemCount(); ++i) {
        const QString text = m_pTaglie->GetItemText(i, 0);
        if (text.isEmpty())
            continue;
        const bool struck = m_pTaglie->IsItemStrikeOut(i);
        set.m_strFilter = QStringLiteral("RN = ?");
        set.setFilterParams({qlonglong(long(m_pTaglie->GetItemData(i, 0)))});
        if (open) {
            set.Requery();
        } else {
            set.Open();
            open = true;
        }
        // The stored record and the strike-out decide together. Found and struck is deleted, found
        // and not struck is rewritten, not found and struck was never stored and is skipped, and
        // not found and not struck is added.
        if (!set.IsEOF()) {
            if (struck) {
                set.Delete();
                continue;
            }
            set.Edit();
        } else {
            if (struck)
                continue;
            set.AddNew();
        }
        set.m_ID = text;
        set.m_ID_SCALA_TAGLIA = m_strId;
        set.Update();
    }
    if (open)
        set.Close();
    return true;
}

bool CDlgScalaTaglie::CodiceMancante() {
    if (!m_editId->text().trimmed().isEmpty())
        return false;
    AfxMessageBox(QStringLiteral("Inserire prima la scala taglie."), MB_ICONEXCLAMATION);
    m_editId->setFocus();
    return true;
}

bool CDlgScalaTaglie::eventFilter(QObject* watched, QEvent* event) {
    // CodiceMancante shows a message and moves the focus, so it is tested last, after the cheap
    // conditions. Returning true swallows the click before the list can select or edit a row.
    if (watched == m_pTaglie->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
        m_pTaglie->isEnabled() && CodiceMancante())
        return true;
    return CDorvoFormDialog::eventFilter(watched, event);
}

int CDlgScalaTaglie::OnListItemChanging(CDorvoListCtrl*, const NMLISTVIEW&) {
    // In this list view notification a non-zero result refuses the change, so no row can be
    // selected while the code is missing.
    return CodiceMancante() ? 1 : 0;
}

int CDlgScalaTaglie::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    // Here 1 cancels the edit, so only the first column can be typed in.
    return info.item.iSubItem == 0 ? 0 : 1;
}

int CDlgScalaTaglie::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    // The meaning is reversed at the end of an edit: 1 accepts the text. A cancelled edit has no
    // text pointer, and an emptied cell is refused, so the row keeps its former size.
    return info.item.pszText && !info.item.pszText->isEmpty() ? 1 : 0;
}

void CDlgScalaTaglie::OnScalataglieAggiungiUnmezzo() {
    const int row = m_pTaglie->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Per aggiungere il carattere 'un mezzo'\nselezionare prima una taglia."),
                      MB_ICONINFORMATION);
        return;
    }
    // U+00BD is the one-half sign, added at the end of the first selected row: 42 becomes 42½.
    // Only the list changes here; the size is stored when the form is saved.
    m_pTaglie->SetItemText(row, 0, m_pTaglie->GetItemText(row, 0) + QChar(0x00BD));
}
