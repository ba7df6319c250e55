/*
 * Edits which collaborators belong to one company, shown as two lists whose queries are both bound
 * to m_lIdSocieta. OnEventPreLoad chooses the starting company and has to run before OnEventLoad,
 * which fills the lists for it. A move changes just the lists in memory and raises m_bModificato,
 * which governs the save button, the write and the question asked on a change of company.
 * OnEventUpdate then rewrites the association from the right-hand list, taking the collaborator
 * from the ID that Riempi stored in the item's UserRole.
 */
#include "partners/people/CDlgCollaboratoriSocieta.h"

#include "controls/CExtComboBox.h"
#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CIconTable.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/dialogs/ButtonRows.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

IMPLEMENT_DYNCREATE(CDlgCollaboratoriSocieta, CDorvoFormDialog)

namespace {

// The collaborators without an end date that the company does not have yet.
const char* const kDisponibili =
    "SELECT C.ID, C.ID||'  '||C.COGNOME||' '||C.NOME AS COLLAB FROM COLLABORATORE C "
    "WHERE C.DATASOSPENSIONERAPPORTO IS NULL AND C.ID NOT IN (SELECT SC.ID_COLLABORATORE "
    "FROM SOCIETA_COLLABORATORE SC WHERE SC.ID_SOCIETA = ?) ORDER BY C.COGNOME, C.NOME";
// The company's collaborators, suspended ones included.
const char* const kAssociati =
    "SELECT C.ID, C.ID||'  '||C.COGNOME||' '||C.NOME AS COLLAB FROM SOCIETA_COLLABORATORE SC "
    "JOIN COLLABORATORE C ON SC.ID_COLLABORATORE = C.ID WHERE SC.ID_SOCIETA = ? ORDER BY C.COGNOME, C.NOME";

QPushButton* IconButton(QWidget* parent, int id, UINT icon, const QString& fallback, const QString& tip) {
    auto* button = new QPushButton(parent);
    CDialogItem::SetID(button, id);
    const QIcon picture = CIconTable::GetIcon(icon);
    if (picture.isNull())
        button->setText(fallback);
    else
        button->setIcon(picture);
    button->setIconSize(QSize(16, 16));
    button->setToolTip(tip);
    return button;
}

// Sorting stays off so that the rows keep the order of the query and Sposta can append moved rows
// at the end.
QListWidget* List(QWidget* parent, int id) {
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSortingEnabled(false);
    CDialogItem::SetID(list, id);
    return list;
}

} // namespace

CDlgCollaboratoriSocieta::CDlgCollaboratoriSocieta(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database), m_beanSocieta(std::make_unique<CBeanComboSocieta>(database)) {
    setWindowTitle(QStringLiteral("associazione collaboratori / società"));
    setSizeGripEnabled(true);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    m_comboSocieta = new CExtComboBox(this);
    CDialogItem::SetID(m_comboSocieta, 6404);
    m_listDisponibili = List(this, 6403);
    m_listAssociati = List(this, 6398);
    m_btnAggiungi = IconButton(this, 6399, 11405, QStringLiteral(">>"), QStringLiteral("Aggiungi"));
    m_btnRimuovi = IconButton(this, 6400, 11398, QStringLiteral("<<"), QStringLiteral("Rimuovi"));
    m_btnSalva = IconButton(this, 6405, 11358, QStringLiteral("Salva"), QStringLiteral("Salva"));

    // The lists share the width the window gains; the buttons stay between them.
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Società"), this), 0, 0);
    grid->addWidget(m_comboSocieta, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Collaboratori disponibili"), this), 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Collaboratori associati"), this), 1, 3);
    grid->addWidget(m_listDisponibili, 2, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_btnAggiungi);
    buttons->addWidget(m_btnRimuovi);
    buttons->addWidget(m_btnSalva);
    buttons->addStretch(1);
    grid->addLayout(buttons, 2, 2);
    grid->addWidget(m_listAssociati, 2, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(2, 1);
    layout->addLayout(grid, 1);
    ButtonRows::AddOkCancel(this, layout);

    connect(m_btnAggiungi, &QPushButton::clicked, this, [this] { OnBnClickedLcolsocAdd(); });
    connect(m_btnRimuovi, &QPushButton::clicked, this, [this] { OnBnClickedLcolsocRemove(); });
    connect(m_btnSalva, &QPushButton::clicked, this, [this] { OnBnClickedLcolsocSave(); });
    // activated is emitted for a choice made by the user, not for a selection set by code, so
    // putting the old company back in OnSelchangeLcolsocSocieta does not call the handler again.
    connect(m_comboSocieta, &QComboBox::activated, this, [this] { OnSelchangeLcolsocSocieta(); });
}

// Defined here because the unique_ptr needs the complete CBeanComboSocieta to delete it, and the
// header just declares that class.
CDlgCollaboratoriSocieta::~CDlgCollaboratoriSocieta() = default;

void CDlgCollaboratoriSocieta::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
}

// Flag and button change together, so that saving is offered exactly while there are moves to
// save.
void CDlgCollaboratoriSocieta::SetModificato(bool modificato) {
    m_bModificato = modificato;
    m_btnSalva->setEnabled(m_bModificato);
}

bool CDlgCollaboratoriSocieta::OnEventPreLoad() {
    // UpdateData(FALSE) runs DoDataExchange, which ties the combo to the bean; without that tie
    // the bean would have no combo to load and select in below.
    if (!m_beanSocieta->GetComboBox())
        UpdateData(FALSE);
    m_beanSocieta->SetDatabase(GetDatabase());
    m_lIdSocieta = CApplicationAdministrator::GetInstance()->GetUser()->GetIDSOCIETA();
    m_beanSocieta->CaricaESeleziona(1, m_lIdSocieta);
    return true;
}

void CDlgCollaboratoriSocieta::Riempi(QListWidget* list, const char* sql) {
    CODBCRecordset rs(GetDatabase());
    // Both queries have a single placeholder, the company, so one parameter serves either of them.
    rs.setFilterParams({qlonglong(m_lIdSocieta)});
    rs.Open(sql, CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        auto* item = new QListWidgetItem(rs.GetString("COLLAB"), list);
        // The ID travels with the item because the text is for display; Sposta copies it and
        // OnEventUpdate writes it.
        item->setData(Qt::UserRole, qlonglong(rs.GetLong("ID")));
    }
}

bool CDlgCollaboratoriSocieta::OnEventLoad() {
    m_btnSalva->setEnabled(m_bModificato);
    m_listDisponibili->clear();
    m_listAssociati->clear();
    try {
        Riempi(m_listDisponibili, kDisponibili);
        Riempi(m_listAssociati, kAssociati);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return true;
}

// Copies the selected rows first and removes the originals afterwards, so the row numbers
// collected at the start stay valid while copying. With nothing selected it returns before the
// modified flag is touched.
void CDlgCollaboratoriSocieta::Sposta(QListWidget* from, QListWidget* to) {
    std::vector<int> rows;
    for (int row = 0; row < from->count(); ++row) {
        if (from->item(row)->isSelected())
            rows.push_back(row);
    }
    if (rows.empty())
        return;
    // The copies arrive unselected, so after a move the target list has no selection and the
    // opposite button does nothing until the user picks rows there.
    to->clearSelection();
    for (int row : rows) {
        QListWidgetItem* item = from->item(row);
        auto* copy = new QListWidgetItem(item->text(), to);
        copy->setData(Qt::UserRole, item->data(Qt::UserRole));
    }
    // Removal runs from the bottom up because taking a row shifts those below it. With rows 1 and
    // 3 selected, 3 goes first and 1 is still in place; the other way round, row 3 would by then
    // be the former row 4. takeItem hands over ownership, hence the delete.
    std::reverse(rows.begin(), rows.end());
    for (int row : rows)
        delete from->takeItem(row);
    SetModificato(true);
}

void CDlgCollaboratoriSocieta::OnBnClickedLcolsocAdd() {
    Sposta(m_listDisponibili, m_listAssociati);
}

void CDlgCollaboratoriSocieta::OnBnClickedLcolsocRemove() {
    Sposta(m_listAssociati, m_listDisponibili);
}

void CDlgCollaboratoriSocieta::OnBnClickedLcolsocSave() {
    if (m_bModificato)
        OnEventUpdate();
}

// Deletes the company's rows and inserts the list again in one transaction, so no comparison with
// the old state is needed: with 4 and 7 stored and 7 and 9 listed, both rows go and 7 and 9 are
// written. Without moves it succeeds and leaves the database alone.
bool CDlgCollaboratoriSocieta::OnEventUpdate() {
    if (!m_bModificato)
        return true;
    CDatabase* db = GetDatabase();
    bool ok = true;
    try {
        db->BeginTrans();
        db->ExecuteSQL(QStringLiteral("DELETE FROM SOCIETA_COLLABORATORE WHERE ID_SOCIETA = ?"),
                       {qlonglong(m_lIdSocieta)});
        for (int row = 0; row < m_listAssociati->count(); ++row)
            db->ExecuteSQL(QStringLiteral("INSERT INTO SOCIETA_COLLABORATORE (ID_SOCIETA, ID_COLLABORATORE) "
                                          "VALUES (?, ?)"),
                           {qlonglong(m_lIdSocieta), m_listAssociati->item(row)->data(Qt::UserRole)});
        db->CommitTrans();
        // Cleared after the commit, so a failed write leaves the flag set and the save button
        // enabled for another try.
        m_bModificato = false;
    } catch (const CDBException& e) {
        // The company's association stays as it was; the window keeps the moves.
        db->Rollback();
        AfxMessageBox(e);
        ok = false;
    }
    m_btnSalva->setEnabled(m_bModificato);
    return ok;
}

void CDlgCollaboratoriSocieta::OnSelchangeLcolsocSocieta() {
    if (m_bModificato &&
        AfxMessageBox(
            QStringLiteral("Attenzione!\n\nLe modifiche apportate non sono state salvate.\n\nSicuri di voler "
                           "continuare?"),
            MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES) {
        // m_lIdSocieta still names the company whose lists are on screen, as it is reassigned
        // further down; it serves to turn the combo back. Any answer other than Yes ends here.
        m_beanSocieta->SetID(m_lIdSocieta);
        m_beanSocieta->Seleziona();
        return;
    }
    m_beanSocieta->Memorizza();
    m_lIdSocieta = m_beanSocieta->GetID();
    // Has to precede OnEventLoad, which sets the save button from this flag.
    m_bModificato = false;
    OnEventLoad();
}
