/*
 * Lists the persons of business partners, all of them or those of one partner, and lets the user
 * edit them or pick one. The partner's code and name are set before the dialog opens;
 * OnEventPreLoad shows them and OnEventLoad filters by the code. Each row carries the person's id
 * as item data, from which the update, view, delete and select handlers work. An insert or a
 * change confirmed in the form reloads the whole list, while a deletion removes just its row.
 */
#include "partners/people/CDlgListaPersona.h"

#include "controls/CDorvoListColumnInfo.h"
#include "core/CPersonaListSet.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/partners/CodeTableSql.h"
#include "partners/people/CDlgPersona.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaPersona, CDorvoListDialog)

CDlgListaPersona::CDlgListaPersona(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(5450, parent, database) {
    SetOperation(eOperationSelect);
    setWindowTitle(QStringLiteral("persona/persone/una"));
    m_checkFiltro = new QCheckBox(QStringLiteral("Selezione per il soggetto"), this);
    CDialogItem::SetID(m_checkFiltro, 5947);
    m_editIdAzienda = FormFields::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editIdAzienda, 5940);
    m_editNomeAzienda = FormFields::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editNomeAzienda, 5948);
    m_btnAzienda = FormFields::NewPickButton(this);
    CDialogItem::SetID(m_btnAzienda, 5950);
    auto* layout = new QVBoxLayout(this);
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(m_checkFiltro);
    filtro->addWidget(m_editIdAzienda);
    filtro->addWidget(m_editNomeAzienda, 1);
    filtro->addWidget(m_btnAzienda);
    layout->addLayout(filtro);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    ButtonRows::AddOkCancel(this, layout);
}

CDlgListaPersona::~CDlgListaPersona() = default;

// Call it before OnEventPreLoad, which copies both texts into the fields. The flag only ticks the
// check box there; what restricts the list is the code text itself.
void CDlgListaPersona::SetFiltroAzienda(const QString& idText, const QString& name) {
    m_strFiltroId = idText;
    m_strFiltroNome = name;
    m_nFiltro = 1;
}

// This order is shared by the rows built in OnEventLoad and the array of targets in OnEventSelect.
// A column moved or added here has to be changed in both, along with their count of 7.
void CDlgListaPersona::OnEventInsertColumns() {
    const struct {
        const char* title;
        int type;
    } columns[] = {
        {"Cognome", CDorvoListColumnInfo::eText},         {"Nome", CDorvoListColumnInfo::eText},
        {"Titolo", CDorvoListColumnInfo::eText},          {"Funzione", CDorvoListColumnInfo::eText},
        {"Cod Soggetto", CDorvoListColumnInfo::eInteger}, {"Nome Soggetto", CDorvoListColumnInfo::eText},
        {"Sede", CDorvoListColumnInfo::eInteger}};
    int c = 0;
    for (const auto& column : columns)
        CDorvoListWindowSupport::InsertColumn(m_List, c++, QString::fromUtf8(column.title), 100, LVCFMT_LEFT,
                                              column.type);
}

void CDlgListaPersona::OnEventPreLoad() {
    m_checkFiltro->setChecked(m_nFiltro != 0);
    m_editIdAzienda->setText(m_strFiltroId);
    m_editNomeAzienda->setText(m_strFiltroNome);
    if (m_nLock)
        m_btnAzienda->setEnabled(false);
}

void CDlgListaPersona::OnEventLoad() {
    CWaitCursor wait;
    // Cleared before the read, so a failing query leaves an empty list and not the old rows.
    m_List.DeleteAllItems();
    try {
        CPersonaListSet rs(GetDatabase());
        // An empty or blank code sets no filter and lists the persons of every partner.
        const QString idText = m_strFiltroId.trimmed();
        if (!idText.isEmpty()) {
            // The partner is a number; a text that is none lists nobody.
            bool ok = false;
            const qlonglong id = idText.toLongLong(&ok);
            rs.m_strFilter = QStringLiteral("IDAZIENDA = ?");
            // The text " 42 " is trimmed and filters by 42; "42a" does not convert as a whole, so
            // -1 is used.
            rs.addFilterParam(ok ? id : qlonglong(-1));
        }
        rs.m_strSort = QStringLiteral("COGNOME, NOME");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // Everything is read before the first row is inserted, so an error halfway through the
        // records shows none of them. Both vectors grow together: ids[r] belongs to rows[r].
        std::vector<std::vector<QString>> rows;
        std::vector<DWORD> ids;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            rows.push_back({rs.m_COGNOME, rs.m_NOME, rs.m_NOMETITOLO, rs.m_NOMEFUNZIONE, rs.m_IDAZIENDA,
                            rs.m_NOMEAZIENDA, rs.m_TIPOSEDE});
            // The set delivers the id as text, while the item data needs a number.
            ids.push_back(DWORD(rs.m_ID.toLong()));
        }
        for (size_t r = 0; r < rows.size(); ++r) {
            const int row = m_List.InsertItem(int(r), rows[r][0]);
            // InsertItem has already written column 0, the surname, so the loop starts at 1.
            for (int c = 1; c < 7; ++c)
                m_List.SetItemText(row, c, rows[r][size_t(c)]);
            m_List.SetItemData(row, 0, ids[r]);
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // A sort already in use survives the reload; otherwise the list is sorted by surname, column
    // 0.
    if (m_List.IsSorted())
        m_List.ReSort();
    else
        m_List.SetSortedColumn(0, 1);
}

void CDlgListaPersona::OnEventNew() {
    CDlgPersona form(this, GetDatabase());
    form.SetOperation(eOperationInsert);
    // The new person starts with the partner of the filter. An empty or non-numeric code gives 0
    // here, as toLong does on failure.
    form.SetAziendaId(m_strFiltroId.trimmed().toLong());
    form.SetAziendaRagioneSociale(m_strFiltroNome);
    // Reading everything again applies filter and sort to the new record, so a person saved under
    // another partner does not appear.
    if (form.DoModal() == IDOK)
        OnEventLoad();
}

void CDlgListaPersona::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CDlgPersona form(this, GetDatabase());
    form.SetOperation(eOperationModify);
    form.SetId(long(m_List.GetItemData(row, 0)));
    if (form.DoModal() == IDOK)
        OnEventLoad();
}

void CDlgListaPersona::OnEventView() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CDlgPersona form(this, GetDatabase());
    form.SetOperation(eOperationView);
    form.SetId(long(m_List.GetItemData(row, 0)));
    form.DoModal();
}

void CDlgListaPersona::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    // No is the default button, so a hasty Enter keeps the person.
    if (AfxMessageBox(QStringLiteral("Eliminare l'elemento selezionato ?"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    try {
        GetDatabase()->ExecuteSQL(QStringLiteral("DELETE FROM PERSONA WHERE ID = ?"),
                                  {qlonglong(m_List.GetItemData(row, 0))});
        // Reached only when the statement succeeded; on a database error the row stays and the
        // message is shown.
        m_List.DeleteItem(row);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

void CDlgListaPersona::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    // One target per column, in column order: entry 4 takes "Cod Soggetto", the partner's code,
    // not the person's.
    QString* texts[] = {&m_strCognome,   &m_strNome,        &m_strTitolo,  &m_strFunzione,
                        &m_strIdAzienda, &m_strNomeAzienda, &m_strTipoSede};
    for (int c = 0; c < 7; ++c)
        *texts[c] = m_List.GetItemText(row, c);
    // The person's id is in no column, so it comes from the item data and is handed over as text
    // like the rest.
    m_strId = QString::number(long(m_List.GetItemData(row, 0)));
}
