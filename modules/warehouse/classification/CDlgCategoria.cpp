/*
 * Adds to the classification dialog a list of the discount bands linked to a category, one of them
 * the default. A configuration flag read in the constructor switches the whole section on or off.
 * OnEventPreLoad prepares the columns and the bands the combo offers, LoadExtra fills the rows,
 * and the user's edits stay in the list until StoreExtra writes them. CheckExtra has to run before
 * StoreExtra, which does not itself test that there is a single default. The hidden first column
 * holds each row's band code, and loading, editing and storing all identify a band by it.
 */
#include "warehouse/classification/CDlgCategoria.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "controls/ListViewTypes.h"
#include "data/core/CConfigReader.h"
#include "dblib/CDBField.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/tables/CDlgListaSconti.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CAcceleratorTable.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainFasciaSconto.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgCategoria, CDlgClassificazione)

using namespace ClassificationUi;

namespace categoria_dlg {

constexpr UINT kAcceleratori = 7986;

// Turns a percentage read as text into a Decimal; blank text, as from an empty database field,
// counts as 0.
Decimal Percentuale(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? Decimal(0) : Decimal(t, 127);
}

} // namespace categoria_dlg

CDlgCategoria::CDlgCategoria(QWidget* parent, CDatabase* database)
    : CDlgClassificazione(eCategoria, IDD, parent, database) {
    // Only the value 2 enables the bands; with any other value the section is hidden and the
    // stored links are neither read nor written.
    m_bFasce = CConfigReader::GetParamAsInt(database, QStringLiteral("magazzino/fascesconto")) == 2;
    // The table is registered under a fixed id that outlives this dialog, so a later instance
    // finds it there and skips the registration.
    if (!CAcceleratorTable::Contains(categoria_dlg::kAcceleratori))
        CAcceleratorTable::Register(categoria_dlg::kAcceleratori,
                                    {{QKeySequence(Qt::Key_F2), IDC_CAT_FASCIA_AGGIUNGI},
                                     {QKeySequence(Qt::Key_F4), IDC_CAT_FASCIA_ELIMINA},
                                     {QKeySequence(Qt::Key_F5), IDC_CAT_FASCIA_GESTIONE}});
    m_groupSconti = new QGroupBox(QStringLiteral("Scontistica"), this);
    CDialogItem::SetID(m_groupSconti, IDC_CAT_SCONTISTICA);
    auto* box = new QVBoxLayout(m_groupSconti);
    m_listSconti = new CDorvoListEditableCtrl(false, false, false, true, true, true, true, m_groupSconti);
    CDialogItem::SetID(m_listSconti, IDC_CAT_SCONTI);
    m_listSconti->setMinimumHeight(120);
    box->addWidget(m_listSconti);
    auto* buttons = new QHBoxLayout;
    m_btnAggiungi = new QPushButton(QStringLiteral("Aggiungi [F2]"), m_groupSconti);
    m_btnElimina = new QPushButton(QStringLiteral("Elimina [F4]"), m_groupSconti);
    m_btnGestione = new QPushButton(QStringLiteral("Gestisci fasce sconto [F5]"), m_groupSconti);
    CDialogItem::SetID(m_btnAggiungi, IDC_CAT_FASCIA_AGGIUNGI);
    CDialogItem::SetID(m_btnElimina, IDC_CAT_FASCIA_ELIMINA);
    CDialogItem::SetID(m_btnGestione, IDC_CAT_FASCIA_GESTIONE);
    buttons->addWidget(m_btnAggiungi);
    buttons->addWidget(m_btnElimina);
    buttons->addWidget(m_btnGestione);
    buttons->addStretch(1);
    box->addLayout(buttons);
    // Position 1 puts the group after the first item of the base dialog's layout, which must
    // therefore already exist at this point.
    m_layout->insertWidget(1, m_groupSconti, 1);
    m_listSconti->SetOwner(this);
    connect(m_btnAggiungi, &QPushButton::clicked, this, [this] { OnBnClickedCatFasciaAggiungi(); });
    connect(m_btnElimina, &QPushButton::clicked, this, [this] { OnBnClickedCatFasciaElimina(); });
    connect(m_btnGestione, &QPushButton::clicked, this, [this] { OnBnClickedCatFasciaGestione(); });
}

CDlgCategoria::~CDlgCategoria() = default;

// The shortcuts act through the buttons, so a disabled button also disables its key. The three ids
// are consumed even when nothing is done, and never reach the base class.
BOOL CDlgCategoria::OnCommand(UINT id) {
    if (id == IDC_CAT_FASCIA_AGGIUNGI || id == IDC_CAT_FASCIA_ELIMINA || id == IDC_CAT_FASCIA_GESTIONE) {
        QPushButton* button = id == IDC_CAT_FASCIA_AGGIUNGI  ? m_btnAggiungi
                              : id == IDC_CAT_FASCIA_ELIMINA ? m_btnElimina
                                                             : m_btnGestione;
        if (m_bFasce && button->isEnabled())
            button->click();
        return TRUE;
    }
    return CDlgClassificazione::OnCommand(id);
}

// Runs the base preparation first and stops if that fails. Columns and bands must be ready before
// rows are loaded or a cell is edited.
bool CDlgCategoria::OnEventPreLoad() {
    if (!CDlgClassificazione::OnEventPreLoad())
        return false;
    // Returning here also leaves the accelerators unloaded, so the function keys do not reach the
    // hidden section.
    if (!m_bFasce) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{m_listSconti, m_btnAggiungi, m_btnElimina, m_btnGestione}) {
            w->setEnabled(false);
            w->setFocusPolicy(Qt::NoFocus);
        }
        m_groupSconti->hide();
        return true;
    }
    LoadAcceleratorsA(categoria_dlg::kAcceleratori);
    InserisciColonneScontistica();
    CaricaArrayFasceSconto();
    // View mode still shows the rows but blocks cell editing; disabling the buttons stops the
    // shortcuts too, since OnCommand checks them.
    if (GetOperation() == eOperationView) {
        m_listSconti->SetEditable(false);
        m_listSconti->SetEdit(false);
        for (QPushButton* b : {m_btnAggiungi, m_btnElimina, m_btnGestione})
            b->setEnabled(false);
    }
    return true;
}

void CDlgCategoria::InserisciColonneScontistica() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_listSconti, 0, QStringLiteral("Fascia Codice"), 0, LVCFMT_LEFT,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_listSconti, 1, QStringLiteral("Fascia sconto"), 350, LVCFMT_LEFT,
                                          T::eText, T::eEditCombo);
    CDorvoListWindowSupport::InsertColumn(*m_listSconti, 2, QStringLiteral("Predefinita"), 80, LVCFMT_CENTER,
                                          T::eInteger, T::eEditCheck);
    // The code column is hidden from the user but must stay at index 0, where the other methods
    // read and write it.
    m_listSconti->SetColumnVisible(0, FALSE);
}

// Reads all the bands into m_arrFasce, whose positions the combo entries refer to. If the query
// fails the error is shown and the array stays empty, so the combo offers just its blank entry
// while the dialog goes on.
void CDlgCategoria::CaricaArrayFasceSconto() {
    m_arrFasce.clear();
    try {
        const QList<QStringList> rows = Rows(
            GetDatabase(), QStringLiteral("SELECT ID, DESCRIZIONE, SCONTO_1, SCONTO_2, SCONTO_3, SCONTO_4, "
                                          "PROVVIGIONE FROM SCONTO ORDER BY DESCRIZIONE, ID"));
        for (const QStringList& r : rows) {
            CDomainFasciaSconto fascia(GetDatabase());
            fascia.Set_ID(r[0]);
            fascia.Set_DESCRIZIONE(r[1]);
            fascia.Set_SCONTO_1(categoria_dlg::Percentuale(r[2]));
            fascia.Set_SCONTO_2(categoria_dlg::Percentuale(r[3]));
            fascia.Set_SCONTO_3(categoria_dlg::Percentuale(r[4]));
            fascia.Set_SCONTO_4(categoria_dlg::Percentuale(r[5]));
            fascia.Set_PROVVIGIONE(categoria_dlg::Percentuale(r[6]));
            m_arrFasce << fascia;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
}

void CDlgCategoria::ScaricaFasceSconto() {
    m_listSconti->DeleteAllItems();
}

void CDlgCategoria::LoadExtra() {
    if (m_bFasce)
        CaricaFasceSconto();
}

// Rebuilds the rows from the links stored for m_strId. There is no handler here, so a database
// error passes to the caller.
void CDlgCategoria::CaricaFasceSconto() {
    ScaricaFasceSconto();
    // Collects the codes linked at load time; MemorizzaFasceSconto compares them with the final
    // rows to find links that have to go. A leftover from an earlier load would be taken for a
    // link of this category.
    m_setCaricate.clear();
    const QList<QStringList> rows =
        Rows(GetDatabase(),
             QStringLiteral(
                 "SELECT SCONTO_ID, SCONTO_DESCRIZIONE, SCONTO_1, SCONTO_2, SCONTO_3, SCONTO_4, PROVVIGIONE, "
                 "F_PREDEFINITO FROM CATEGORIA_SCONTO_COMPLETO WHERE CATEGORIA_ID = ? "
                 "ORDER BY SCONTO_DESCRIZIONE, SCONTO_ID"),
             {m_strId});
    for (const QStringList& r : rows) {
        CDomainFasciaSconto fascia(GetDatabase());
        fascia.Set_ID(r[0]);
        fascia.Set_DESCRIZIONE(r[1]);
        fascia.Set_SCONTO_1(categoria_dlg::Percentuale(r[2]));
        fascia.Set_SCONTO_2(categoria_dlg::Percentuale(r[3]));
        fascia.Set_SCONTO_3(categoria_dlg::Percentuale(r[4]));
        fascia.Set_SCONTO_4(categoria_dlg::Percentuale(r[5]));
        fascia.Set_PROVVIGIONE(categoria_dlg::Percentuale(r[6]));
        const int row = m_listSconti->InsertItem(m_listSconti->GetItemCount(), r[0]);
        m_listSconti->SetItemText(row, 1, fascia.GetDescrizioneFasciaSconto());
        // Any nonzero flag becomes "1", the form the check column uses.
        m_listSconti->SetItemText(row, 2, r[7].toLong() != 0 ? QStringLiteral("1") : QStringLiteral("0"));
        m_setCaricate.insert(r[0]);
    }
}

// Appends a blank row and opens its band combo at once. The row has no code until
// OnListEndLabelEdit sets one, and a row left without a code is not stored.
void CDlgCategoria::OnBnClickedCatFasciaAggiungi() {
    if (!m_btnAggiungi->isEnabled())
        return;
    const int row = m_listSconti->InsertItem(m_listSconti->GetItemCount(), QString());
    m_listSconti->SetItemText(row, 1, QString());
    // The first row of an empty list becomes the default by itself: row 0 gets "1", while a row
    // added after two others is row 2 and gets "0".
    m_listSconti->SetItemText(row, 2, row == 0 ? QStringLiteral("1") : QStringLiteral("0"));
    // Deselecting the rest leaves the new row as the only selection, so a following delete affects
    // just that row.
    m_listSconti->UnselectAllItems();
    m_listSconti->SelectItem(row, true);
    m_listSconti->EnsureVisible(row, false);
    m_listSconti->EditLabel(row, 1);
}

// Deletes the selected rows in the list only; the database follows in MemorizzaFasceSconto. If the
// default goes while other rows remain active, ControllaFasceSconto asks for a new one.
void CDlgCategoria::OnBnClickedCatFasciaElimina() {
    if (!m_btnElimina->isEnabled())
        return;
    if (m_listSconti->GetSelectedCount() == 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare prima almeno un elemento dalla lista"),
                      MB_ICONEXCLAMATION);
        return;
    }
    for (int row = 0; row < m_listSconti->GetItemCount(); ++row)
        if (m_listSconti->IsItemSelected(row)) {
            // The default flag is cleared along with the deletion, so the deleted row no longer
            // shows as the default.
            m_listSconti->SetItemText(row, 2, QStringLiteral("0"));
            m_listSconti->DelRow(row, true);
        }
}

// Opens the band list for multiple choice and adds the chosen bands that are not listed yet.
void CDlgCategoria::OnBnClickedCatFasciaGestione() {
    if (!m_btnGestione->isEnabled())
        return;
    CDlgListaSconti list(this, GetDatabase());
    list.SetOperation(eOperationMultiSelect);
    list.SetCategoriaID(m_strId);
    const int result = list.DoModal();
    // Reloaded before the result is tested, so the combo offers the current bands even when the
    // dialog is cancelled.
    CaricaArrayFasceSconto();
    if (result != IDOK)
        return;
    const QList<CDorvoListDialogCore::CMapStringToField*>& scelte = list.GetMultiSelect();
    for (int i = 0; i < scelte.size(); ++i) {
        // Reads a field of the chosen row as text. A missing field gives an empty string, which
        // skips the row if it is the code and counts as 0 if it is a percentage.
        auto valore = [&](const QString& name) {
            const CDBField* field = scelte[i]->value(name);
            return field ? field->AsString() : QString();
        };
        const QString codice = valore(CDlgListaSconti::SCONTO_ID);
        bool presente = false;
        // Compares codes, not descriptions, which need not be unique. Rows added by earlier turns
        // of this loop are seen as well.
        for (int row = 0; row < m_listSconti->GetItemCount() && !presente; ++row)
            presente = m_listSconti->GetItemText(row, 0) == codice;
        if (presente || codice.isEmpty())
            continue;
        CDomainFasciaSconto fascia(GetDatabase());
        fascia.Set_ID(codice);
        fascia.Set_DESCRIZIONE(valore(CDlgListaSconti::SCONTO_DESCRIZIONE));
        fascia.Set_SCONTO_1(categoria_dlg::Percentuale(valore(CDlgListaSconti::SCONTO_S1)));
        fascia.Set_SCONTO_2(categoria_dlg::Percentuale(valore(CDlgListaSconti::SCONTO_S2)));
        fascia.Set_SCONTO_3(categoria_dlg::Percentuale(valore(CDlgListaSconti::SCONTO_S3)));
        fascia.Set_SCONTO_4(categoria_dlg::Percentuale(valore(CDlgListaSconti::SCONTO_S4)));
        fascia.Set_PROVVIGIONE(categoria_dlg::Percentuale(valore(CDlgListaSconti::SCONTO_PROVVIGIONE)));
        // A band goes in at its position among the choices, capped at the end of the list: with
        // two rows present, choice 0 goes to the top and choice 5 to row 2.
        const int row = m_listSconti->InsertItem(qMin(i, m_listSconti->GetItemCount()), codice);
        m_listSconti->SetItemText(row, 1, fascia.GetDescrizioneFasciaSconto());
        // Added bands never take over the default. When the list was empty, the user still has to
        // mark one before saving.
        m_listSconti->SetItemText(row, 2, QStringLiteral("0"));
    }
}

// Returning 1 refuses the edit and 0 allows it, so only the band and default columns can be
// edited. For the band column it also fills the combo just before it is used.
int CDlgCategoria::OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) {
    if (list != m_listSconti)
        return 0;
    if (info.item.iSubItem != 1 && info.item.iSubItem != 2)
        return 1;
    // For this column lParam carries the editor widget; the cast skips the filling when it is not
    // a combo.
    if (info.item.iSubItem == 1)
        if (auto* combo = dynamic_cast<CExtComboBox*>(reinterpret_cast<QWidget*>(info.item.lParam))) {
            combo->ResetContent();
            // Item data 0 marks the blank entry, and band i gets i + 1, so that blank and the
            // first band stay distinct. OnListEndLabelEdit undoes the shift.
            combo->SetItemData(combo->AddString(QString()), 0);
            for (int i = 0; i < m_arrFasce.size(); ++i)
                combo->SetItemData(combo->AddString(m_arrFasce[i].GetDescrizioneFasciaSconto()),
                                   DWORD(i + 1));
        }
    return 0;
}

// Accepts an edit by returning 1. A null text means the edit was cancelled, and the row is left
// alone.
int CDlgCategoria::OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) {
    if (list != m_listSconti || !info.item.pszText)
        return 0;
    if (info.item.iSubItem == 2)
        return 1;
    if (info.item.iSubItem != 1)
        return 0;
    // lParam is now the chosen entry's item data: the third band has 3 and gives index 2, the
    // blank entry has 0 and gives -1.
    const int index = int(info.item.lParam) - 1;
    // Keeps the hidden code in step with the description the user sees. Without this the row would
    // be stored under its former band; the blank entry or an index out of range empties the code.
    m_listSconti->SetItemText(
        info.item.iItem, 0, index >= 0 && index < m_arrFasce.size() ? m_arrFasce[index].Get_ID() : QString());
    return 1;
}

bool CDlgCategoria::CheckExtra() {
    return !m_bFasce || ControllaFasceSconto();
}

// Accepts a list with no active rows, or one with exactly one default among them. On a refusal the
// user is told why.
bool CDlgCategoria::ControllaFasceSconto() {
    int predefinite = 0;
    bool attive = false;
    for (int row = 0; row < m_listSconti->GetItemCount(); ++row) {
        // Struck-out rows are about to be removed, so they neither count as active nor supply the
        // default.
        if (m_listSconti->IsItemStrikeOut(row))
            continue;
        attive = true;
        if (m_listSconti->GetItemText(row, 2).toInt() == 0)
            continue;
        // Stops at the second default: with rows flagged 1, 0, 1 the third row raises the count to
        // 2 and is the one selected and scrolled into view.
        if (++predefinite == 2) {
            AfxMessageBox(
                QStringLiteral("ATTENZIONE!\n\nSolo una fascia sconto può essere quella predefinita.\n"),
                MB_ICONEXCLAMATION);
            m_listSconti->UnselectAllItems();
            m_listSconti->EnsureVisible(row, false);
            m_listSconti->SelectItem(row, true);
            return false;
        }
    }
    // The default is required only when some row is active, so a category may have no bands at
    // all.
    if (attive && predefinite == 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIndicare la fascia sconto predefinita.\n"),
                      MB_ICONEXCLAMATION);
        m_listSconti->UnselectAllItems();
        return false;
    }
    return true;
}

// With the bands switched off the stored links stay untouched, because the hidden list is empty
// and says nothing about them.
void CDlgCategoria::StoreExtra() {
    if (m_bFasce)
        MemorizzaFasceSconto();
}

// Brings the stored links in line with the rows: collects what stays, works out what goes, then
// deletes and writes. m_strId must already hold the category's id, since each statement binds it.
// Errors are not caught, so the caller decides what happens to the statements already run.
void CDlgCategoria::MemorizzaFasceSconto() {
    CDatabase* db = GetDatabase();
    // What the rows keep: each band once, with the flag of its last row not struck out.
    QStringList ordine;
    QHash<QString, long> flags;
    for (int row = 0; row < m_listSconti->GetItemCount(); ++row) {
        const QString codice = m_listSconti->GetItemText(row, 0);
        if (codice.isEmpty() || m_listSconti->IsItemStrikeOut(row))
            continue;
        // The order follows a band's first row, the flag its last: rows A/0, B/0, A/1 give the
        // order A, B with A flagged 1.
        if (!flags.contains(codice))
            ordine << codice;
        flags[codice] = m_listSconti->GetItemText(row, 2).toLong();
    }
    // A link read with the category that no row keeps (struck out, or its row given another
    // band) goes; in a copy the source's links are not this category's, so nothing goes.
    QStringList eliminate;
    // Finds the bands still named by a row but kept by none, that is, those whose rows are all
    // struck out.
    for (int row = 0; row < m_listSconti->GetItemCount(); ++row) {
        const QString codice = m_listSconti->GetItemText(row, 0);
        if (!codice.isEmpty() && !flags.contains(codice) && !eliminate.contains(codice))
            eliminate << codice;
    }
    // Finds the bands no row names any more: if a row loaded as A was changed to C, only
    // m_setCaricate still knows about A.
    for (const QString& codice : QStringList(m_setCaricate.values()))
        if (!flags.contains(codice) && !eliminate.contains(codice))
            eliminate << codice;
    for (const QString& codice : eliminate)
        db->ExecuteSQL(
            QStringLiteral("DELETE FROM CATEGORIA_SCONTO WHERE ID_CATEGORIA = ? AND ID_SCONTO = ?"),
            {m_strId, codice});
    // Matching on category and band updates a link that exists and inserts one that does not, so
    // saving again creates no duplicates and a changed default flag overwrites the old one.
    for (const QString& codice : ordine)
        db->ExecuteSQL(
            QStringLiteral("UPDATE OR INSERT INTO CATEGORIA_SCONTO (ID_CATEGORIA, ID_SCONTO, F_PREDEFINITO) "
                           "VALUES (?, ?, ?) MATCHING (ID_CATEGORIA, ID_SCONTO)"),
            {m_strId, codice, qlonglong(flags.value(codice))});
}
