/*
 * Shows the addresses of one partner in a sortable list and keeps that list in step with the
 * database while rows are added, edited or deleted. The caller sets the partner, its name and the
 * kind before the dialog loads. The search boxes become SQL text in m_strCondizione with its
 * values in m_condizioneParams, and OnEventLoad reads both each time it refills the list. Insert
 * and edit don't reload: they read the one record again and write its row with WriteRow. Each row
 * carries its address ID in the item data of column 0 and its F_SPEDIZIONE flag in column 1, which
 * the commands read back.
 */
#include "partners/partners/CDlgListaSedeSpedizione.h"

#include "controls/CDorvoListColumnInfo.h"
#include "core/CSedeCompletaSet.h"
#include "core/CSedeSet.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/partners/CDlgSedeSpedizione.h"
#include "partners/partners/PartnerFormUi.h"
#include "partners/partners/PartnerSearchText.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgListaSedeSpedizione, CDorvoListDialog)

namespace {

// Main branch first, then branches (F_SPEDIZIONE 0) before shipping addresses (1), the main
// shipping address leading its group. This settles the order in which rows are inserted;
// OnEventLoad then sorts the list by a column.
const QString kOrdineSedi =
    QStringLiteral("F_PRIMARIA DESC, F_SPEDIZIONE, F_PRIMARIA_SPEDIZIONE DESC, INFO, VIA");

} // namespace

CDlgListaSedeSpedizione::CDlgListaSedeSpedizione(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(5551, parent, database) {
    // Select mode is the default; a caller that wants to manage the list sets another operation
    // afterwards.
    SetOperation(eOperationSelect);
    setWindowTitle(QStringLiteral("indirizzo di spedizione o sede/indirizzi di spedizione o sede/un"));
    m_editAzienda = FormFields::NewEdit(this, 0, false, true);
    CDialogItem::SetID(m_editAzienda, 5766);
    m_comboTipo = new QComboBox(this);
    CDialogItem::SetID(m_comboTipo, 5787);
    m_editInfo = FormFields::NewEdit(this, 0, true);
    CDialogItem::SetID(m_editInfo, 5770);
    m_editVia = FormFields::NewEdit(this, 0, true);
    CDialogItem::SetID(m_editVia, 5771);
    m_editZona = FormFields::NewEdit(this, 0, true);
    CDialogItem::SetID(m_editZona, 5772);
    for (QLineEdit* edit : {m_editInfo, m_editVia, m_editZona})
        PartnerFormUi::PaintOptional(edit);
    m_btnAvviaRicerca = new QPushButton(QStringLiteral("Avvia ricerca"), this);
    CDialogItem::SetID(m_btnAvviaRicerca, 5768);
    m_btnCancella = new QPushButton(QStringLiteral("Cancella"), this);
    CDialogItem::SetID(m_btnCancella, 5769);

    auto* layout = new QVBoxLayout(this);
    auto* head = new QFormLayout;
    head->addRow(QStringLiteral("Azienda:"), m_editAzienda);
    head->addRow(QStringLiteral("Tipo indirizzo:"), m_comboTipo);
    layout->addLayout(head);
    auto* search = new QGroupBox(QStringLiteral("Ricerca indirizzo di spedizione o sede"), this);
    auto* searchLayout = new QFormLayout(search);
    searchLayout->addRow(QStringLiteral("Intestazione/presso"), m_editInfo);
    searchLayout->addRow(QStringLiteral("Via"), m_editVia);
    searchLayout->addRow(QStringLiteral("Zona postale"), m_editZona);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnAvviaRicerca);
    buttons->addWidget(m_btnCancella);
    searchLayout->addRow(buttons);
    layout->addWidget(search);
    ButtonRows::AddListCommands(this, layout);
    layout->addWidget(&m_List);
    ButtonRows::AddOkCancel(this, layout);
    connect(m_btnAvviaRicerca, &QPushButton::clicked, this, [this] { OnAvviaRicerca(); });
    connect(m_btnCancella, &QPushButton::clicked, this, [this] { OnCancella(); });
    // The combo box is still empty here. It is filled in OnEventPreLoad with its signals blocked,
    // so this handler runs for later changes of the kind.
    connect(m_comboTipo, &QComboBox::currentIndexChanged, this, [this] { OnTipoChanged(); });
}

CDlgListaSedeSpedizione::~CDlgListaSedeSpedizione() = default;

// The column order here is the cell order in WriteRow, so a column added or moved in one must be
// added or moved in the other.
void CDlgListaSedeSpedizione::OnEventInsertColumns() {
    const struct {
        const char* title;
        int width;
    } columns[] = {
        {"Intestazione/presso", 239}, {"Via", 239}, {"CAP", 47}, {"Zona postale", 192}, {"Provincia", 29}};
    int c = 0;
    for (const auto& column : columns) {
        CDorvoListWindowSupport::InsertColumn(m_List, c, QString::fromUtf8(column.title), column.width,
                                              LVCFMT_LEFT, CDorvoListColumnInfo::eText);
        ++c;
    }
}

// Shows what the caller has set. A kind other than 0, 1 or 2 isn't found by findData, which gives
// -1 and leaves the combo box with nothing selected.
void CDlgListaSedeSpedizione::OnEventPreLoad() {
    m_editAzienda->setText(m_strRagioneSociale);
    // Without the blocker the first addItem would make index 0 current and call OnTipoChanged,
    // which would overwrite the caller's m_lTipoIndirizzo with 0 and start a load too early.
    const QSignalBlocker blocker(m_comboTipo);
    m_comboTipo->clear();
    m_comboTipo->addItem(QStringLiteral("*** Tutti ***"), 0);
    m_comboTipo->addItem(QStringLiteral("Sede"), 1);
    m_comboTipo->addItem(QStringLiteral("Spedizione"), 2);
    m_comboTipo->setCurrentIndex(m_comboTipo->findData(int(m_lTipoIndirizzo)));
}

// Tells whether an address belongs in the list under the current kind. With kind 2 a branch (flag
// 0) fails all three tests and is left out, while with kind 0 any flag passes. OnEventLoad has the
// same rule in its SQL; for a new address in OnEventNew this is the sole test.
bool CDlgListaSedeSpedizione::KindMatches(long fSpedizione) const {
    return m_lTipoIndirizzo == 0 || (m_lTipoIndirizzo == 1 && fSpedizione == 0) ||
           (m_lTipoIndirizzo == 2 && fSpedizione == 1);
}

// Fills the five cells, the colour and the item data of one row. A branch takes kSede, a main
// shipping address kPrimariaSpedizione, any other shipping address CLR_NONE, which is written as
// well so that an edited row doesn't keep its former colour.
void CDlgListaSedeSpedizione::WriteRow(int row, CSedeCompletaSet& rs, bool insert) {
    const COLORREF colour =
        rs.m_F_SPEDIZIONE == 0 ? kSede : (rs.m_F_PRIMARIA_SPEDIZIONE != 0 ? kPrimariaSpedizione : CLR_NONE);
    const QString cells[] = {rs.m_INFO, rs.m_VIA, rs.m_CAP, rs.m_NOMEZONAPOSTALE, rs.m_SIGLAPROVINCIA};
    // The row number returned by InsertItem replaces the one asked for, and the cells and item
    // data below are written to it.
    if (insert)
        row = m_List.InsertItem(row, cells[0]);
    for (int c = 0; c < 5; ++c) {
        m_List.SetItemText(row, c, cells[c]);
        m_List.SetItemBkColor(row, c, colour);
    }
    // OnEventUpdate, OnEventView, OnEventDelete and OnEventSelect find the address through this
    // ID; the flag in column 1 tells the form whether it edits a branch.
    m_List.SetItemData(row, 0, DWORD(rs.m_ID));
    m_List.SetItemData(row, 1, DWORD(rs.m_F_SPEDIZIONE));
}

// Empties the list and reads the partner's addresses again with the stored search condition and
// the current kind. After a database error the message is shown and the rows read so far stay.
void CDlgListaSedeSpedizione::OnEventLoad() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_List.DeleteAllItems();
    try {
        CSedeCompletaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("(IDAZIENDA = ?)");
        // The values must follow the order of the "?" markers: the partner first, then those of
        // the search. The kind is written as a literal and adds no value.
        QVariantList params{qlonglong(m_lIdAzienda)};
        if (!m_strCondizione.isEmpty()) {
            rs.m_strFilter += QStringLiteral(" AND ") + m_strCondizione;
            params += m_condizioneParams;
        }
        if (m_lTipoIndirizzo == 1)
            rs.m_strFilter += QStringLiteral(" AND (F_SPEDIZIONE = 0)");
        else if (m_lTipoIndirizzo == 2)
            rs.m_strFilter += QStringLiteral(" AND (F_SPEDIZIONE = 1)");
        rs.setFilterParams(params);
        rs.m_strSort = kOrdineSedi;
        rs.Open(CRecordset::forwardOnly);
        for (; !rs.IsEOF(); rs.MoveNext())
            if (KindMatches(rs.m_F_SPEDIZIONE))
                WriteRow(m_List.GetItemCount(), rs, true);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // Keeps the column the user has sorted by across reloads; the first load sorts by column 0.
    if (m_List.IsSorted())
        m_List.ReSort();
    else
        m_List.SortColumn(0, 1, TRUE);
    // Pairs with setOverrideCursor at the top. A return added in between would leave the wait
    // cursor on for the whole application.
    QApplication::restoreOverrideCursor();
}

void CDlgListaSedeSpedizione::OnAvviaRicerca() {
    // Each text is found anywhere in its column, whatever its case; '%' and '_' typed stay
    // wildcards, an apostrophe is a letter.
    QStringList conditions;
    // Condition and values are rebuilt together, since each "?" needs its own value. "roma" as
    // street and "nord" as zone give "( UPPER( VIA ) LIKE ? ) AND ( UPPER( NOMEZONAPOSTALE ) LIKE
    // ? )" with two values.
    m_condizioneParams.clear();
    const struct {
        QLineEdit* edit;
        const char* column;
    } fields[] = {{m_editInfo, "INFO"}, {m_editVia, "VIA"}, {m_editZona, "NOMEZONAPOSTALE"}};
    for (const auto& field : fields) {
        const QString text = field.edit->text().toUpper();
        // An empty box adds no condition. With all three empty m_strCondizione is empty too, and
        // OnEventLoad leaves out its " AND ".
        if (text.isEmpty())
            continue;
        conditions << QStringLiteral("( UPPER( %1 ) LIKE ? )").arg(QString::fromLatin1(field.column));
        m_condizioneParams << QStringLiteral("%") + PartnerSearchText::Typed(text) + QStringLiteral("%");
    }
    m_strCondizione = conditions.join(QStringLiteral(" AND "));
    OnEventLoad();
}

// Clears the search and empties the list without reading again; the next search or change of kind
// fills it. The kind itself is kept.
void CDlgListaSedeSpedizione::OnCancella() {
    m_editInfo->clear();
    m_editVia->clear();
    m_editZona->clear();
    m_strCondizione.clear();
    m_condizioneParams.clear();
    m_List.DeleteAllItems();
}

// Takes the kind from the item's data, or 0 when nothing is selected, then goes through
// OnAvviaRicerca, so text typed but not yet searched for counts as well.
void CDlgListaSedeSpedizione::OnTipoChanged() {
    const int index = m_comboTipo->currentIndex();
    m_lTipoIndirizzo = index < 0 ? 0 : m_comboTipo->itemData(index).toInt();
    OnAvviaRicerca();
}

void CDlgListaSedeSpedizione::SelectOnly(int row) {
    m_List.UnselectAllItems();
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
}

// Opens the menu under the "new" button, or at the mouse when there is no button. The button is
// held down while exec waits and released afterwards. Closing the menu without a choice gives a
// null action and so 0, the same as "Chiudi menù".
int CDlgListaSedeSpedizione::ChooseInsertKind() {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Nuova sede"))->setData(1);
    menu.addAction(QStringLiteral("Nuovo indirizzo di spedizione"))->setData(2);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Chiudi menù"))->setData(0);
    QWidget* button = m_btnNew;
    if (button && qobject_cast<QPushButton*>(button))
        static_cast<QPushButton*>(button)->setDown(true);
    const QPoint at = button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos();
    QAction* chosen = menu.exec(at);
    if (button && qobject_cast<QPushButton*>(button))
        static_cast<QPushButton*>(button)->setDown(false);
    return chosen ? chosen->data().toInt() : 0;
}

// Opens the form for the chosen kind and, after OK, adds the new address on top without reloading.
// No row is added if the form ended with another partner or the address doesn't fit the current
// kind.
void CDlgListaSedeSpedizione::OnEventNew() {
    const int kind = ChooseInsertKind();
    if (kind != 1 && kind != 2)
        return;
    CDlgSedeSpedizione form(this, GetDatabase());
    form.SetOperation(eOperationInsert);
    form.SetAzienda(m_lIdAzienda);
    form.SetIndirizzoSede(kind == 1);
    if (form.DoModal() != IDOK || form.GetIdAzienda() != m_lIdAzienda)
        return;
    try {
        // The record is read back through the same set as the list, so the row gets the zone name
        // and province in the same way as a loaded one.
        CSedeCompletaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(form.GetId()));
        rs.Open();
        if (!rs.IsEOF() && KindMatches(rs.m_F_SPEDIZIONE)) {
            WriteRow(0, rs, true);
            SelectOnly(0);
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

// Edits the selected address, then reads it again to refresh its row in place.
void CDlgListaSedeSpedizione::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    const long id = long(m_List.GetItemData(row, 0));
    CDlgSedeSpedizione form(this, GetDatabase());
    form.SetOperation(eOperationModify);
    form.SetId(id);
    form.SetIndirizzoSede(m_List.GetItemData(row, 1) != 1);
    if (form.DoModal() != IDOK)
        return;
    try {
        CSedeCompletaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(id));
        rs.Open();
        // The address is gone or now belongs to another partner, so its row leaves this list.
        if (rs.IsEOF() || rs.m_IDAZIENDA != m_lIdAzienda) {
            m_List.DeleteItem(row);
            return;
        }
        WriteRow(row, rs, false);
        SelectOnly(row);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

void CDlgListaSedeSpedizione::OnEventView() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CDlgSedeSpedizione form(this, GetDatabase());
    form.SetOperation(eOperationView);
    form.SetId(long(m_List.GetItemData(row, 0)));
    form.SetIndirizzoSede(m_List.GetItemData(row, 1) != 1);
    form.DoModal();
}

void CDlgListaSedeSpedizione::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    // "No" is the default button, so pressing Enter at once deletes nothing.
    if (AfxMessageBox(QStringLiteral("Eliminare l'elemento selezionato ?"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    try {
        // The record is deleted through CSedeSet, not through the CSedeCompletaSet that the list
        // is read with.
        CSedeSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(long(m_List.GetItemData(row, 0))));
        rs.Open();
        // A record that no longer exists isn't an error: its row is still removed below. If Delete
        // throws, the row stays.
        if (!rs.IsEOF())
            rs.Delete();
        m_List.DeleteItem(row);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

// Stores the ID that GetId returns; with no row selected m_lId keeps its value, -1 at the start.
void CDlgListaSedeSpedizione::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row >= 0)
        m_lId = long(m_List.GetItemData(row, 0));
}
