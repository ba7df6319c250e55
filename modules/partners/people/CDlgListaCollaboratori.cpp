/*
 * Lists collaborators in a grid filtered by company and by end date, and either edits them through
 * a form dialog or hands the chosen ones back to the caller. OnEventPreLoad prepares the two
 * drop-downs, which OnEventLoad turns into a database filter before writing one row per record. A
 * row carries the record's id as its item data, and the update, view, delete and select handlers
 * start from it. After an insert or a change only the row concerned is touched, following checks
 * on company and end date. The company in force, m_lIdSocieta, is shared by the filter, the new
 * form and those checks.
 */
#include "partners/people/CDlgListaCollaboratori.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CExtComboBox.h"
#include "core/CCollaboratoreCompletoSet.h"
#include "core/CCollaboratoreSet.h"
#include "dblib/CDBField.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "partners/partners/CodeTableSql.h"
#include "partners/people/CDlgCollaboratore.h"
#include "partners/people/RecordReferences.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaCollaboratori, CDorvoListDialog)

namespace {
constexpr COLORREF kSospeso = RGB(255, 128, 128);
} // namespace

CDlgListaCollaboratori::CDlgListaCollaboratori(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database) {
    Init(true);
}

CDlgListaCollaboratori::CDlgListaCollaboratori(UINT nTemplate, QWidget* parent, CDatabase* database)
    : CDorvoListDialog(nTemplate, parent, database) {
    // The pane's template (5603) has no OK and Cancel.
    Init(nTemplate != 5603);
}

// Defined here and not in the header, because the unique_ptr member needs the complete
// CBeanComboSocieta to destroy it and the header only declares that class.
CDlgListaCollaboratori::~CDlgListaCollaboratori() = default;

void CDlgListaCollaboratori::Init(bool okCancel) {
    SetOperation(eOperationSelect);
    setWindowTitle(QStringLiteral("collaboratore/collaboratori/un"));
    // The member has no initial value in the header, so both constructors rely on this line. A
    // caller's SetIdSocieta replaces the user's own company, provided it comes before
    // OnEventPreLoad selects the entry.
    m_lIdSocieta = CApplicationAdministrator::GetInstance()->GetUser()->GetIDSOCIETA();
    m_beanSocieta = std::make_unique<CBeanComboSocieta>(GetDatabase());
    m_comboTipo = new QComboBox(this);
    CDialogItem::SetID(m_comboTipo, 5725);
    // The entries must be added in the order of TIPO_TUTTI (0) and TIPO_PRESENTI (1), since
    // SoloPresenti compares the bare index.
    m_comboTipo->addItem(QStringLiteral("TUTTI"));
    m_comboTipo->addItem(QStringLiteral("PRESENTI"));
    m_comboSocieta = new CExtComboBox(this);
    CDialogItem::SetID(m_comboSocieta, 5894);
    // Disabled until OnEventPreLoad, which enables it unless the company was locked.
    m_comboSocieta->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    ButtonRows::AddListCommands(this, layout);
    auto* filtri = new QHBoxLayout;
    filtri->addWidget(new QLabel(QStringLiteral("Visualizza"), this));
    filtri->addWidget(m_comboTipo);
    filtri->addWidget(new QLabel(QStringLiteral("Società"), this));
    filtri->addWidget(m_comboSocieta, 1);
    layout->addLayout(filtri);
    layout->addWidget(&m_List, 1);
    if (okCancel)
        ButtonRows::AddOkCancel(this, layout);

    // The activated signal comes from a choice of the user only, so setting the index in
    // OnEventPreLoad does not start a load.
    connect(m_comboTipo, &QComboBox::activated, this, [this] { OnEventLoad(); });
    connect(m_comboSocieta, &QComboBox::activated, this, [this] {
        // Memorizza has to come first: it takes over the combo's current choice, which GetID then
        // returns.
        m_beanSocieta->Memorizza();
        m_lIdSocieta = m_beanSocieta->GetID();
        OnEventLoad();
    });
}

void CDlgListaCollaboratori::DoDataExchange(CDataExchange* pDX) {
    CDorvoListDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
}

bool CDlgListaCollaboratori::SoloPresenti() const {
    return m_comboTipo->currentIndex() == TIPO_PRESENTI;
}

// The column numbers are a contract: GestisciElementoLista writes the cells by these indexes, and
// OnEventSelect and OnEventMultiSelect read columns 1 to 4 back.
void CDlgListaCollaboratori::OnEventInsertColumns() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(m_List, 0, QStringLiteral("Codice"), 60, LVCFMT_RIGHT, T::eInteger);
    CDorvoListWindowSupport::InsertColumn(m_List, 1, QStringLiteral("Cognome"), 142, LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 2, QStringLiteral("Nome"), 142, LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 3, QStringLiteral("Titolo"), 70, LVCFMT_LEFT, T::eText);
    CDorvoListWindowSupport::InsertColumn(m_List, 4, QStringLiteral("Data di nascita"), 100, LVCFMT_CENTER,
                                          T::eDate);
    CDorvoListWindowSupport::InsertColumn(m_List, 5, QStringLiteral("Società"), 130, LVCFMT_LEFT, T::eText);
}

void CDlgListaCollaboratori::OnEventPreLoad() {
    // The bean gets its combo box through DoDataExchange. If no exchange has run yet, one is
    // forced here, because the calls below work on that combo.
    if (!m_beanSocieta->GetComboBox())
        UpdateData(FALSE);
    if (!m_bLockSocieta)
        m_comboSocieta->setEnabled(true);
    m_comboTipo->setCurrentIndex(TIPO_PRESENTI);
    m_beanSocieta->SetDatabase(GetDatabase());
    m_beanSocieta->AggiungiElementoNull(true, QStringLiteral("** Tutte **"), -1);
    m_beanSocieta->Carica();
    // Any company not above 0 becomes -1, the id of the "** Tutte **" entry, so 0 and -1 both
    // select it. The selection follows Carica because the entries must exist first.
    m_beanSocieta->SetID(m_lIdSocieta > 0 ? m_lIdSocieta : -1);
    m_beanSocieta->Seleziona();
}

void CDlgListaCollaboratori::OnEventLoad() {
    CWaitCursor wait;
    QString filter;
    QVariantList params;
    // Conditions and parameters grow in step, since each "?" takes its value by position: the date
    // first, then the company. With "PRESENTI" and company 3 the filter has two conditions joined
    // by AND and the parameters are today and 3. With "TUTTI" and every company both stay empty
    // and no record is left out.
    if (SoloPresenti()) {
        // Still working today: no end date, or one after today (dates compared as dates).
        filter =
            QStringLiteral("(DATASOSPENSIONERAPPORTO IS NULL OR CAST(DATASOSPENSIONERAPPORTO AS DATE) > ?)");
        params << CClock::Now().date();
    }
    // With nothing selected in the combo the company already set stays in force.
    if (m_comboSocieta->currentIndex() >= 0) {
        m_beanSocieta->Memorizza();
        m_lIdSocieta = m_beanSocieta->GetID();
    }
    if (m_lIdSocieta > 0) {
        if (!filter.isEmpty())
            filter += QStringLiteral(" AND ");
        filter += QStringLiteral("(IDSOCIETA = ?)");
        params << qlonglong(m_lIdSocieta);
    }
    if (m_List.GetItemCount() > 0)
        m_List.DeleteAllItems();
    try {
        CCollaboratoreCompletoSet rs(GetDatabase());
        rs.m_strFilter = filter;
        rs.setFilterParams(params);
        rs.m_strSort = QStringLiteral("COGNOME, NOME");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // The current item count as row number appends each record after the last one.
        for (; !rs.IsEOF(); rs.MoveNext())
            GestisciElementoLista(m_List.GetItemCount(), rs, true);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // A reload keeps the sort already in use on the list. The first load sorts by surname, column
    // 1.
    if (m_List.IsSorted())
        m_List.ReSort();
    else
        m_List.SetSortedColumn(1, 1);
}

void CDlgListaCollaboratori::GestisciElementoLista(int row, CCollaboratoreCompletoSet& rs, bool insert) {
    // Any end date counts here, even one after today, so a row listed under "PRESENTI" can be red
    // too.
    const bool sospeso = !rs.IsFieldNull(&rs.m_DATASOSPENSIONERAPPORTO);
    // The cells below go to the row InsertItem returns, not to the one asked for.
    if (insert)
        row = m_List.InsertItem(row, QString::number(rs.m_ID));
    else
        m_List.SetItemText(row, 0, QString::number(rs.m_ID));
    m_List.SetItemText(row, 1, rs.m_COGNOME);
    m_List.SetItemText(row, 2, rs.m_NOME);
    m_List.SetItemText(row, 3, rs.m_NOMETITOLO);
    QString nascita;
    if (!rs.IsFieldNull(&rs.m_DATANASCITA)) {
        const TIMESTAMP_STRUCT& d = rs.m_DATANASCITA;
        // Day and month are padded to two digits: 5 March 1980 gives "05/03/1980". A null birth
        // date leaves the cell empty.
        nascita = QString::asprintf("%02d/%02d/%04d", int(d.day), int(d.month), int(d.year));
    }
    m_List.SetItemText(row, 4, nascita);
    m_List.SetItemText(row, 5, rs.m_NOMESOCIETA);
    // CLR_NONE is set explicitly so that a rewritten row loses its red once the end date has been
    // removed.
    m_List.SetItemBkColor(row, 0, sospeso ? kSospeso : CLR_NONE);
    // This id is what the other handlers use to find the record again, so a row must not exist
    // without it.
    m_List.SetItemData(row, 0, DWORD(rs.m_ID));
}

// Reads the record afresh from the database, so the row also shows the joined title and company
// names. An id that is not found leaves the list as it was, without a message.
void CDlgListaCollaboratori::GestisciElementoLista(int row, long id, bool insert) {
    CCollaboratoreCompletoSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("ID = ?");
    rs.addFilterParam(qlonglong(id));
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    if (!rs.IsEOF())
        GestisciElementoLista(row, rs, insert);
}

void CDlgListaCollaboratori::SelectOnly(int row) {
    // The list may hold several selected rows, so the old selection is cleared before the one row
    // is selected.
    m_List.UnselectAllItems();
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
}

void CDlgListaCollaboratori::OnEventNew() {
    CDlgCollaboratore form(this, GetDatabase());
    form.SetOperation(eOperationInsert);
    form.SetIdSocieta(m_lIdSocieta);
    if (form.DoModal() != IDOK)
        return;
    // Shown only where it belongs: its company, and still working under "PRESENTI".
    const bool visibile = !SoloPresenti() || CDlgCollaboratore::IsPresente(form.GetDataSospensioneRapporto(),
                                                                           CClock::Now().date());
    if (!visibile || form.GetIdSocieta() != m_lIdSocieta)
        return;
    try {
        // The insert adds nothing when the record is not found. Comparing the counts keeps row 0,
        // then somebody else's, from being selected in its place.
        const int before = m_List.GetItemCount();
        GestisciElementoLista(0, form.GetId(), true);
        if (m_List.GetItemCount() > before)
            SelectOnly(0);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

void CDlgListaCollaboratori::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CDlgCollaboratore form(this, GetDatabase());
    form.SetOperation(eOperationModify);
    form.SetId(long(m_List.GetItemData(row, 0)));
    if (form.DoModal() != IDOK)
        return;
    // The same test as the list's filter: an end date after today keeps the row.
    const bool altraSocieta = m_lIdSocieta > 0 && m_lIdSocieta != form.GetIdSocieta();
    const bool uscito = SoloPresenti() && !CDlgCollaboratore::IsPresente(form.GetDataSospensioneRapporto(),
                                                                         CClock::Now().date());
    // A record that no longer fits the filter leaves the list but stays in the database. With
    // company 3 in force, a collaborator moved to company 5 loses the row; with every company
    // shown (-1) the move alone keeps it.
    if (altraSocieta || uscito) {
        m_List.DeleteItem(row);
        return;
    }
    try {
        GestisciElementoLista(row, form.GetId(), false);
        SelectOnly(row);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

void CDlgListaCollaboratori::OnEventView() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CDlgCollaboratore form(this, GetDatabase());
    form.SetOperation(eOperationView);
    form.SetId(long(m_List.GetItemData(row, 0)));
    form.DoModal();
}

void CDlgListaCollaboratori::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    // The second button, No, is the default, so pressing Enter at once deletes nothing.
    if (AfxMessageBox(QStringLiteral("Eliminare l'elemento selezionato?"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    const long id = long(m_List.GetItemData(row, 0));
    try {
        CCollaboratoreSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(id));
        rs.Open();
        // The record may have been deleted elsewhere since the list was loaded.
        if (rs.IsEOF()) {
            AfxMessageBox(QStringLiteral("Impossibile eseguire l'eliminazione: elemento non trovato"),
                          MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        // Documents, users and other records that name the collaborator keep it.
        const QString usedBy = RecordReferences::UsedBy(GetDatabase(), QStringLiteral("COLLABORATORE"), id);
        if (!usedBy.isEmpty()) {
            AfxMessageBox(CodeTableSql::InUseMessage(usedBy), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        // The record goes first and the row second: if the database refuses, the exception skips
        // DeleteItem and the row stays visible.
        rs.Delete();
        m_List.DeleteItem(row);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

// Copies the cells as displayed, without another database read, so the birth date is "dd/MM/yyyy"
// text or empty. The company is not handed over.
void CDlgListaCollaboratori::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0) {
        m_lId = -1;
        m_strCognome.clear();
        m_strNome.clear();
        m_strTitolo.clear();
        m_strDataNascita.clear();
        return;
    }
    m_strCognome = m_List.GetItemText(row, 1);
    m_strNome = m_List.GetItemText(row, 2);
    m_strTitolo = m_List.GetItemText(row, 3);
    m_strDataNascita = m_List.GetItemText(row, 4);
    m_lId = long(m_List.GetItemData(row, 0));
}

void CDlgListaCollaboratori::OnEventMultiSelect() {
    // In the order of columns 1 to 4, so that column c has the key c - 1: column 4, the birth
    // date, goes under "datanascita".
    const char* keys[] = {"cognome", "nome", "titolo", "datanascita"};
    // Walks from the first selected row to the next until a negative row ends it; with no
    // selection nothing is appended.
    for (int row = GetListSelectedItem(); row >= 0; row = GetListNextSelectedItem(row)) {
        // Map and fields are created on the heap and m_arrMultiSelect keeps the pointer, so they
        // outlive this method. The id is stored as a number, the other four as displayed text.
        auto* record = new CMapStringToField;
        auto* id = new CDBField;
        *id = long(m_List.GetItemData(row, 0));
        record->insert(QStringLiteral("id"), id);
        for (int column = 1; column <= 4; ++column) {
            auto* field = new CDBField;
            *field = m_List.GetItemText(row, column);
            record->insert(QString::fromLatin1(keys[column - 1]), field);
        }
        m_arrMultiSelect.append(record);
    }
}
