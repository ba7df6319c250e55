/*
 * Lists the own companies by name and opens the window that fits the requested operation.
 * Inserting leads to the configuration wizard or to the plain company form, depending on a setting
 * read at construction; the other operations open the complete company window. The company's key
 * is stored as item data in each row, and selecting a row reads it from there together with the
 * two names.
 */
#include "partners/people/CDlgListaSocieta.h"

#include "controls/CDorvoListColumnInfo.h"
#include "core/CSocietaSet.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/people/CDlgSocieta.h"
#include "partners/people/CDlgSocietaCompleta.h"
#include "partners/people/CWzdConfigurazioneIniziale.h"
#include "partners/people/SocietaDb.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CWaitCursor.h"

#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaSocieta, CGeographyListDialog)

CDlgListaSocieta::CDlgListaSocieta(QWidget* parent, CDatabase* database)
    : CGeographyListDialog(5486, parent, database) {
    setWindowTitle(QStringLiteral("società/società/una"));
    // Without a configuration the flag keeps its initial value. It is read once for each dialog,
    // so a changed setting shows in the next one opened.
    if (CConfigAdministrator* config = CApplicationAdministrator::GetInstance()->GetConfig())
        m_bInserimentoSemplificato =
            config->GetParamAsInt(QStringLiteral("default/societa/inserimento_semplificato")) != 0;
    auto* layout = new QVBoxLayout(this);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List, 1);
    ButtonRows::AddOkCancel(this, layout);
}

CDlgListaSocieta::~CDlgListaSocieta() = default;

void CDlgListaSocieta::OnEventInsertColumns() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Codice"), 100, LVCFMT_RIGHT,
                                          T::eInteger);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Nome"), 100, LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 2, QStringLiteral("Ragione sociale"), 300, LVCFMT_LEFT,
                                          T::eText);
}

// Serves both the full load, which inserts, and the refresh of a single row, which overwrites the
// given index. The inserted row's index is taken from the list before the other columns are
// written.
void CDlgListaSocieta::GestisciElementoLista(int row, CSocietaSet& rs, bool insert) {
    if (insert)
        row = m_List.InsertItem(row, QString::number(rs.m_ID));
    else
        m_List.SetItemText(row, 0, QString::number(rs.m_ID));
    m_List.SetItemData(row, 0, DWORD(rs.m_ID));
    m_List.SetItemText(row, 1, rs.m_NOME);
    m_List.SetItemData(row, 1, DWORD(rs.m_ID));
    m_List.SetItemText(row, 2, rs.m_RAGIONESOCIALE);
}

// Rereads the company by key and hands the record to the overload above, so a single refreshed row
// has the same contents as a loaded one.
void CDlgListaSocieta::GestisciElementoLista(int row, long id, bool insert) {
    ReadById<CSocietaSet>(QStringLiteral("ID = ?"), id,
                          [&](CSocietaSet& rs) { GestisciElementoLista(row, rs, insert); });
}

// A database error is reported and leaves the rows read up to then; the sort below still runs.
void CDlgListaSocieta::OnEventLoad() {
    CWaitCursor wait;
    m_List.DeleteAllItems();
    try {
        CSocietaSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("NOME");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (int row = 0; !rs.IsEOF(); rs.MoveNext(), ++row)
            GestisciElementoLista(row, rs, true);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // Keeps the sort already in force on a reload and falls back to the name column when there is
    // none.
    if (m_List.IsSorted())
        m_List.ReSort();
    else
        m_List.SetSortedColumn(1, 1);
}

long CDlgListaSocieta::RunForm(EDorvoWindowOperation operation, long id) {
    // Both insert operations ignore the id passed in, as there is no record yet.
    if (operation == eOperationInsert || operation == eOperationNew) {
        if (m_bInserimentoSemplificato) {
            CWzdConfigurazioneIniziale wizard(this, GetDatabase());
            // Only IDCANCEL counts as giving up and returns -1; after another result the wizard's
            // company id is returned.
            if (wizard.DoModal() == IDCANCEL)
                return -1;
            return wizard.GetIdSocieta();
        }
        return RunRecordForm<CDlgSocieta>(operation, -1);
    }
    return RunRecordForm<CDlgSocietaCompleta>(operation, id);
}

bool CDlgListaSocieta::DeleteRecord(long id) {
    // What documents, collaborators, users or other tables keep is not deleted.
    if (!SocietaDb::Eliminabile(QStringLiteral("La società"), SocietaDb::RiferimentiSocieta(GetDatabase(), id)))
        return false;
    return DeleteById<CSocietaSet>(QStringLiteral("ID = ?"), id);
}

// Copies the row's texts as shown in the list, without rereading the record; with no row selected
// the earlier values stay.
void CDlgListaSocieta::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    m_lId = long(m_List.GetItemData(row, 0));
    m_strNome = m_List.GetItemText(row, 1);
    m_strRagioneSociale = m_List.GetItemText(row, 2);
}
