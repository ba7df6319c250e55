/*
 * Lists towns, optionally filtered by province, and opens the town form on them or hands the
 * chosen one back to the caller. The filter lives in m_strSiglaProvincia: typing, the province
 * picker and SetProvincia all set it, and OnEventLoad reads it. The province name is derived from
 * it by NomeProvincia and is also passed to the form of a new town. View, modify and delete
 * identify a town by the code in column 1, so the column order matters beyond display.
 */
#include "partners/tables/CDlgListaComune.h"

#include "controls/CDorvoListColumnInfo.h"
#include "core/CCFComuneCompletoSet.h"
#include "core/CCFComuneSet.h"
#include "core/CProvinciaSet.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/tables/CDlgComune.h"
#include "partners/tables/CDlgListaProvincia.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgListaComune, CDorvoListDialog)

namespace {

// The name of the province with the abbreviation; empty when none has it.
QString NomeProvincia(CDatabase* database, const QString& sigla) {
    // The abbreviation is passed as a parameter, so typed text cannot alter the SQL. Database
    // errors are not caught here; both callers do so in their own try block.
    CProvinciaSet rs(database);
    rs.m_strFilter = QStringLiteral("SIGLA = ?");
    rs.addFilterParam(sigla);
    rs.Open();
    return rs.IsEOF() ? QString() : rs.m_NOME;
}

} // namespace

CDlgListaComune::CDlgListaComune(QWidget* parent, CDatabase* database) : CDorvoListDialog(5581, parent, database) {
    setWindowTitle(QStringLiteral("comune/comuni/un"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Provincia"), this);
    auto* row = new QHBoxLayout(group);
    m_editSigla = FormFields::NewEdit(group, 2, true);
    m_editNomeProvincia = FormFields::NewEdit(group, 0, false, true);
    m_btnProvincia = FormFields::NewPickButton(group);
    CDialogItem::SetID(m_editSigla, 5809);
    CDialogItem::SetID(m_editNomeProvincia, 5810);
    CDialogItem::SetID(m_btnProvincia, 5811);
    row->addWidget(new QLabel(QStringLiteral("Sigla"), group));
    row->addWidget(m_editSigla);
    row->addWidget(m_btnProvincia);
    row->addWidget(new QLabel(QStringLiteral("Nome"), group));
    row->addWidget(m_editNomeProvincia);
    layout->addWidget(group);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    ButtonRows::AddOkCancel(this, layout);
    // Selection is the default operation; a caller that wants to manage the towns sets another one
    // after construction.
    SetOperation(eOperationSelect);
    // textChanged is also emitted when the program calls setText with a different text, so the
    // name is looked up for a preset or picked province too, not just for a typed one.
    connect(m_editSigla, &QLineEdit::textChanged, this, [this] { OnChangeLccfSiglaProvincia(); });
    connect(m_btnProvincia, &QPushButton::clicked, this, [this] { OnLccfListaProvincia(); });
}

void CDlgListaComune::OnEventInsertColumns() {
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Comune"), 250, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Codice"), 80, LVCFMT_RIGHT,
                                          CDorvoListColumnInfo::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 2, QStringLiteral("Sigla provincia"), 50, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 3, QStringLiteral("Provincia"), 80, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
}

void CDlgListaComune::OnEventPreLoad() {
    // The lock stops both ways the user has to change the province, the field and the button. A
    // read-only QLineEdit still accepts setText, so the preset below is shown all the same.
    if (m_nLockProvincia) {
        m_editSigla->setReadOnly(true);
        m_btnProvincia->setEnabled(false);
    }
    if (!m_strSiglaProvincia.isEmpty())
        m_editSigla->setText(m_strSiglaProvincia);
}

void CDlgListaComune::OnChangeLccfSiglaProvincia() {
    // The name is cleared before the lookup, so an unknown abbreviation or a failed query leaves
    // it empty instead of showing the previous province. Only the name follows the typing: the
    // towns are not reloaded here. Typing "RM" runs two lookups, for "R" and for "RM".
    m_strSiglaProvincia = m_editSigla->text().trimmed();
    m_strNomeProvincia.clear();
    if (!m_strSiglaProvincia.isEmpty()) {
        try {
            m_strNomeProvincia = NomeProvincia(GetDatabase(), m_strSiglaProvincia);
        } catch (const CDBException& e) {
            AfxMessageBox(e);
        }
    }
    m_editNomeProvincia->setText(m_strNomeProvincia);
}

void CDlgListaComune::OnLccfListaProvincia() {
    CDlgListaProvincia list(this, GetDatabase());
    if (list.DoModal() != IDOK)
        return;
    // setText sets the filter through OnChangeLccfSiglaProvincia, so it must come before
    // OnEventLoad. The name is then taken from the chosen row, and the list is reloaded at once,
    // unlike after typing.
    m_editSigla->setText(list.GetSiglaProvincia());
    m_strNomeProvincia = list.GetNomeProvincia();
    m_editNomeProvincia->setText(m_strNomeProvincia);
    OnEventLoad();
}

void CDlgListaComune::OnEventLoad() {
    CWaitCursor wait;
    // The rows are removed before the query, so after a database error the list holds only what
    // was read up to then.
    m_List.DeleteAllItems();
    try {
        // The name is looked up again because SetProvincia stores just the abbreviation, and
        // OpenForm needs both for a new town.
        if (!m_strSiglaProvincia.isEmpty())
            m_strNomeProvincia = NomeProvincia(GetDatabase(), m_strSiglaProvincia);
        CCFComuneCompletoSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("CODICE");
        // Without an abbreviation no filter is set and the towns of all provinces are read.
        if (!m_strSiglaProvincia.isEmpty()) {
            rs.m_strFilter = QStringLiteral("SIGLA_PROVINCIA = ?");
            rs.addFilterParam(m_strSiglaProvincia);
        }
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const int row = m_List.InsertItem(m_List.GetItemCount(), rs.m_NOME);
            m_List.SetItemText(row, 1, rs.m_CODICE);
            m_List.SetItemText(row, 2, rs.m_SIGLA_PROVINCIA);
            m_List.SetItemText(row, 3, rs.m_NOME_PROVINCIA);
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // A sort already in force is applied again to the new rows, so a reload keeps the user's
    // choice; otherwise the town name, column 0, becomes the sorted column.
    if (m_List.IsSorted())
        m_List.ReSort();
    else
        m_List.SetSortedColumn(0, 1);
}

// For anything but an insert the town is taken from the selected row, so the caller must make sure
// there is one, as OnEventUpdate and OnEventView do. An insert needs no selection and starts on
// the province of the filter.
void CDlgListaComune::OpenForm(EDorvoWindowOperation operation) {
    CDlgComune form(this, GetDatabase());
    form.SetOperation(operation);
    if (operation == eOperationInsert)
        form.SetProvincia(m_strSiglaProvincia, m_strNomeProvincia);
    else
        form.SetCodice(m_List.GetItemText(GetListSelectedItem(), 1));
    // The whole list is read again after OK, since the form may have added a town or changed
    // values shown in the row.
    if (form.DoModal() == IDOK)
        OnEventLoad();
}

void CDlgListaComune::OnEventNew() {
    OpenForm(eOperationInsert);
}

void CDlgListaComune::OnEventUpdate() {
    if (GetListSelectedItem() >= 0)
        OpenForm(eOperationModify);
}

void CDlgListaComune::OnEventView() {
    if (GetListSelectedItem() >= 0)
        OpenForm(eOperationView);
}

void CDlgListaComune::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    if (AfxMessageBox(QStringLiteral("Eliminare il comune <%1>?").arg(m_List.GetItemText(row, 0)),
                      MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    try {
        CCFComuneSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("CODICE = ?");
        rs.addFilterParam(m_List.GetItemText(row, 1));
        rs.Open();
        // The record is looked up by its code; if it no longer exists, nothing is deleted and no
        // error is raised.
        if (!rs.IsEOF())
            rs.Delete();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

void CDlgListaComune::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    // The values are copied from the row because the getters are read after the dialog has closed.
    // The province comes from the row, not from the filter, whose name is empty when all provinces
    // are listed. Without a selected row the earlier values stay.
    m_strNome = m_List.GetItemText(row, 0);
    m_strCodice = m_List.GetItemText(row, 1);
    m_strNomeProvinciaScelta = m_List.GetItemText(row, 3);
}
