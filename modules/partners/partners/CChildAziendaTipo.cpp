/*
 * Lists the partner types with check boxes, ticks the ones tied to the current partner, and on
 * saving replaces that partner's ties with the ticks shown. The list control is the working state:
 * each row carries its type's id as item data, and loading, saving and deleting all go through
 * that id and not through the row's position or text. The partner's id has to be set before a load
 * or a save, as it filters the first and keys the second. Deleting a type acts on the shared table
 * at once, apart from the saving of the ticks.
 */
#include "partners/partners/CChildAziendaTipo.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "core/CAziendaTipoSet.h"
#include "core/CTipoAziendaSet.h"
#include "dblib/CODBCRecordset.h"
#include "framework/application/CIconTable.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/partners/CDlgTipoAzienda.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CAcceleratorTable.h"
#include "platform/widgets/CDialogItem.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CChildAziendaTipo, CChildAziendaCardPane)

namespace {

// Auto-default is switched off so that Enter in the dialog does not press one of these buttons.
QPushButton* Bottone(QWidget* parent, int id, const QString& text, UINT icon) {
    auto* button = new QPushButton(CIconTable::GetIcon(icon), text, parent);
    button->setAutoDefault(false);
    CDialogItem::SetID(button, id);
    return button;
}

} // namespace

CChildAziendaTipo::CChildAziendaTipo(QWidget* parent, CDatabase* database)
    : CChildAziendaCardPane(IDD, parent, database) {
    CreateEditButtons(6285, 6286);
    // The table is registered under its id only if absent, so a second pane of this class finds it
    // already there.
    if (!CAcceleratorTable::Contains(IDR_ACCELERATORI))
        CAcceleratorTable::Register(IDR_ACCELERATORI, {{QKeySequence(Qt::Key_F2), ID_AGGIUNGI},
                                                       {QKeySequence(Qt::Key_F6), ID_RIMUOVI}});
    m_list = new CDorvoListCtrl(this);
    CDialogItem::SetID(m_list, 6251);
    m_btnAggiungi = Bottone(this, ID_AGGIUNGI, QStringLiteral("Aggiungi [F2]"), 11366);
    m_btnElimina = Bottone(this, ID_RIMUOVI, QStringLiteral("Elimina [F6]"), 11360);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnModifica);
    buttons->addWidget(m_btnAnnulla);
    buttons->addStretch();
    buttons->addWidget(m_btnAggiungi);
    buttons->addWidget(m_btnElimina);
    layout->addLayout(buttons);

    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnAggiungi, &QPushButton::clicked, this, guard([this] { OnBnClickedChaztipoAggiungi(); }));
    connect(m_btnElimina, &QPushButton::clicked, this, guard([this] { OnBnClickedChaztipoRimuovi(); }));
}

CChildAziendaTipo::~CChildAziendaTipo() = default;

// Hands out the address of the field itself, so a later SetIdAzienda shows through a pointer
// obtained earlier.
void* CChildAziendaTipo::GetVirtualProperty(const QString& name) {
    if (name == QLatin1String("idAzienda"))
        return &m_lIdAzienda;
    return CChildAziendaCardPane::GetVirtualProperty(name);
}

void CChildAziendaTipo::GetTipoAzienda(QList<DWORD>& tipi) const {
    tipi.clear();
    if (!m_list)
        return;
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        if (m_list->GetCheck(row))
            tipi.append(m_list->GetItemData(row, 0));
}

// The keys press the button and do not call the slot directly, so they take the same guarded path
// as the mouse. With the button disabled the command is still reported as handled and does
// nothing.
BOOL CChildAziendaTipo::OnCommand(UINT id) {
    if (id == ID_AGGIUNGI || id == ID_RIMUOVI) {
        QPushButton* button = id == ID_AGGIUNGI ? m_btnAggiungi : m_btnElimina;
        if (button->isEnabled())
            button->click();
        return TRUE;
    }
    return CChildAziendaCardPane::OnCommand(id);
}

bool CChildAziendaTipo::OnEventPreLoad() {
    LoadAcceleratorsA(IDR_ACCELERATORI);
    m_list->SetExtendedStyle(m_list->GetExtendedStyle() | LVS_EX_CHECKBOXES);
    // The column is added only to a list that has none, so a repeated preload does not give a
    // second one.
    if (m_list->GetColumnCount() == 0)
        CDorvoListWindowSupport::InsertColumn(*m_list, 0, QStringLiteral("Tipo soggetto"), 350, LVCFMT_LEFT,
                                              CDorvoListColumnInfo::eText);
    return true;
}

bool CChildAziendaTipo::OnEventLoad() {
    // Starting from an empty list keeps a repeated load from doubling the rows.
    m_list->DeleteAllItems();
    try {
        CTipoAziendaSet tipi(GetDatabase());
        tipi.m_strSort = QStringLiteral("DESCRIZIONE");
        tipi.Open();
        for (; !tipi.IsEOF(); tipi.MoveNext()) {
            const int row = m_list->InsertItem(m_list->GetItemCount(), tipi.m_DESCRIZIONE);
            m_list->SetItemData(row, 0, DWORD(tipi.m_ID));
        }
        // Sorting before the ticks are set does no harm to the match, which goes by the id stored
        // in each row.
        m_list->SortColumn(0, 1, FALSE);
        // An id of 0 is the field's starting value and means no partner yet: the types are listed,
        // all without a tick.
        if (m_lIdAzienda != 0) {
            CAziendaTipoSet scelti(GetDatabase());
            scelti.m_strFilter = QStringLiteral("ID_AZIENDA = ?");
            scelti.addFilterParam(qlonglong(m_lIdAzienda));
            scelti.Open();
            // Each tie looks through all rows for its type. A tie to type 7 ticks the row whose
            // item data is 7; with no such row it ticks nothing.
            for (; !scelti.IsEOF(); scelti.MoveNext())
                for (int row = 0; row < m_list->GetItemCount(); ++row)
                    if (long(m_list->GetItemData(row, 0)) == scelti.m_ID_TIPO_AZIENDA)
                        m_list->SetCheck(row, 1);
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return true;
}

bool CChildAziendaTipo::OnEventPostLoad() {
    CChildAziendaCardPane::OnEventPostLoad();
    return true;
}

void CChildAziendaTipo::OnEditingChanged(bool) {
    // Outside editing the ticks cannot change.
    m_list->setEnabled(GetOperation() != eOperationView);
}

// Saves by deleting all the partner's ties and inserting the ticked ones. For partner 12 tied to 3
// and 5, with 5 and 8 ticked, both old rows go and (12, 5) and (12, 8) are written. No ticks
// leaves the partner without ties. OnEventNew takes this same path.
bool CChildAziendaTipo::OnEventUpdate() {
    QList<DWORD> tipi;
    GetTipoAzienda(tipi);
    CDatabase* db = GetDatabase();
    // The ticks are replaced together or not at all.
    BeginControlledTrans(true);
    try {
        db->ExecuteSQL(QStringLiteral("DELETE FROM AZIENDA_TIPO WHERE ID_AZIENDA = ?"),
                       {qlonglong(m_lIdAzienda)});
        for (DWORD tipo : tipi)
            db->ExecuteSQL(
                QStringLiteral("INSERT INTO AZIENDA_TIPO (ID_AZIENDA, ID_TIPO_AZIENDA) VALUES (?, ?)"),
                {qlonglong(m_lIdAzienda), qlonglong(tipo)});
        CommitControlledTrans(true);
    } catch (const CDBException& e) {
        // The rollback comes before the message, so the transaction is not held open while the box
        // waits for an answer.
        RollbackControlledTrans(true);
        AfxMessageBox(e);
        return false;
    }
    return true;
}

void CChildAziendaTipo::OnBnClickedChaztipoAggiungi() {
    CDlgTipoAzienda form(this, GetDatabase());
    form.SetOperation(eOperationInsert);
    // Only a form closed with OK reloads the pane; a cancelled one leaves rows and ticks as they
    // are.
    if (form.DoModal() == IDOK)
        Load();
}

void CChildAziendaTipo::OnBnClickedChaztipoRimuovi() {
    // The highlighted row counts here, not the ticked ones.
    const int row = m_list->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
        return;
    const long id = long(m_list->GetItemData(row, 0));
    CDatabase* db = GetDatabase();
    try {
        CODBCRecordset rs(db);
        rs.setFilterParams({qlonglong(id)});
        rs.Open("SELECT COUNT(*) FROM AZIENDA_TIPO WHERE ID_TIPO_AZIENDA = ?", CRecordset::forwardOnly,
                CRecordset::readOnly | CRecordset::executeDirect);
        // The count comes from the saved ties, so a tick not yet saved is not in it. A count of 1
        // gives the singular, everything else the plural, 0 included ("0 soggetti").
        const long soggetti = rs.IsEOF() ? 0 : rs.GetLong(0);
        rs.Close();
        // The type goes for every partner, not only its tick here: the question says so.
        const QString uso =
            soggetti == 1 ? QStringLiteral("1 soggetto") : QStringLiteral("%1 soggetti").arg(soggetti);
        // Both values go in with one arg call, which replaces them in a single pass: a type whose
        // name contains "%2" is shown as it is.
        const QString domanda =
            QStringLiteral(
                "Il tipo \"%1\" è usato da %2: eliminandolo lo si toglie a tutti i soggetti, non solo a "
                "questo.\n\nEliminare l'elemento selezionato ?")
                .arg(m_list->GetItemText(row, 0), uso);
        // "No" is the default button, so a stray Enter does not delete.
        if (AfxMessageBox(domanda, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return;
        db->ExecuteSQL(QStringLiteral("DELETE FROM TIPO_AZIENDA WHERE ID = ?"), {qlonglong(id)});
        // Reached only when the DELETE has not thrown, so a type the database refuses to delete
        // keeps its row.
        m_list->DeleteItem(row);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}
