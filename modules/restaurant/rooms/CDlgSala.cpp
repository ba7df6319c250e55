/*
 * Edits a room's description and its tables as rows of one list, and touches the stored data only
 * when the room is saved. OnEventPreLoad builds the columns, OnEventLoad fills them, and
 * OnEventNew and OnEventUpdate both end in Salva, which checks the rows with VerificaTavoli, turns
 * them into STavolo records with Tavoli and hands them to CDomainSala. Each row carries two
 * numbers: the text of the Numero cell is what the user wants now, its item data is the number
 * read from the database, or 0 for a row added here. Comparing the two tells added, renumbered and
 * unchanged tables apart.
 */
#include "restaurant/rooms/CDlgSala.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/ListViewTypes.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CAcceleratorTable.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "restaurant/CSalaSet.h"
#include "restaurant/CTavoloSet.h"
#include "restaurant/rooms/Sale.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgSala, CDorvoFormDialog)

namespace {

constexpr UINT kAcceleratoriSala = 12008;
constexpr UINT kIdAggiungiTavolo = 12180;
constexpr UINT kIdEliminaTavolo = 12181;
// The highest table number VerificaTavoli accepts; the validator of CDlgTavolo stops at the same
// value.
constexpr long kNumeroMassimo = 65535;

// A whole number typed in a cell; false when the text is none.
bool Numero(const QString& text, long& value) {
    bool ok = false;
    // toLong gives 0 when it fails, so an empty cell, "4a" or "2.5" leave value at 0 and return
    // false, while " 12 " gives 12 and true.
    value = text.trimmed().toLong(&ok);
    return ok;
}

} // namespace

CDlgSala::CDlgSala(QWidget* parent, CDatabase* database) : CDorvoFormDialog(12012, parent, database) {
    setWindowTitle(QStringLiteral("sala"));
    // The accelerator table is shared by all instances of the form, so only the first one
    // registers it.
    if (!CAcceleratorTable::Contains(kAcceleratoriSala))
        CAcceleratorTable::Register(kAcceleratoriSala, {{QKeySequence(Qt::Key_F2), kIdAggiungiTavolo},
                                                        {QKeySequence(Qt::Key_F6), kIdEliminaTavolo}});
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_editDescrizione = new QLineEdit(this);
    m_editDescrizione->setMaxLength(150);
    CDialogItem::SetID(m_editDescrizione, 12173);
    form->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    layout->addLayout(form);
    // Editable, in edit mode, deletable, navigable, not addable.
    m_List = new CDorvoListEditableCtrl(false, false, true, true, true, true, true, this);
    // The form is the list's CDorvoListOwner and overrides its two label-edit callbacks.
    m_List->SetOwner(this);
    m_List->setMinimumHeight(160);
    layout->addWidget(m_List, 1);
    auto* buttons = new QHBoxLayout;
    m_btnAggiungi = new QPushButton(QStringLiteral("Aggiungi tavolo [F2]"), this);
    m_btnElimina = new QPushButton(QStringLiteral("Elimina tavolo [F6]"), this);
    // Each button carries the id of its accelerator command, the id OnCommand compares when F2 or
    // F6 is pressed.
    CDialogItem::SetID(m_btnAggiungi, int(kIdAggiungiTavolo));
    CDialogItem::SetID(m_btnElimina, int(kIdEliminaTavolo));
    connect(m_btnAggiungi, &QPushButton::clicked, this, [this] { OnAggiungiTavolo(); });
    connect(m_btnElimina, &QPushButton::clicked, this, [this] { OnEliminaTavolo(); });
    buttons->addWidget(m_btnAggiungi);
    buttons->addWidget(m_btnElimina);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));
}

CDlgSala::~CDlgSala() = default;

// Exchanges only the description; the list cells are read directly at save. Salva tests and stores
// m_strDescrizione, not the text of the widget, so the exchange towards the member must have run
// before it.
void CDlgSala::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
    DDV_MaxChars(pDX, m_strDescrizione, 150);
}

// Turns the two accelerator commands into clicks on their buttons, so key and mouse take the same
// path through the lambdas connected in the constructor.
BOOL CDlgSala::OnCommand(UINT id) {
    if (id == kIdAggiungiTavolo || id == kIdEliminaTavolo) {
        QPushButton* button = id == kIdAggiungiTavolo ? m_btnAggiungi : m_btnElimina;
        if (button->isEnabled())
            button->click();
        // The command counts as handled even when its button is disabled, so it does not go on to
        // the base class.
        return TRUE;
    }
    return CDorvoFormDialog::OnCommand(id);
}

// Runs before OnEventLoad, which needs both columns to be there when it writes the cells. In the
// view operation the list's editing is switched off here.
bool CDlgSala::OnEventPreLoad() {
    using T = CDorvoListColumnInfo;
    CDorvoListWindowSupport::InsertColumn(*m_List, eColNumero, QStringLiteral("Numero"), 100, LVCFMT_RIGHT, T::eInteger, T::eEditText);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColCoperti, QStringLiteral("Coperti"), 100, LVCFMT_RIGHT, T::eInteger,
                       T::eEditText);
    LoadAcceleratorsA(kAcceleratoriSala);
    if (GetOperation() == eOperationView) {
        m_List->SetEdit(false);
        m_List->SetEditable(false);
    }
    if (GetOperation() != eOperationView) {
        QPalette palette = m_editDescrizione->palette();
        palette.setColor(QPalette::Base, QColor(255, 255, 255));
        m_editDescrizione->setPalette(palette);
    }
    return true;
}

// Fills the description and the rows for m_lId; false keeps the form from opening. A negative id
// is a room not stored yet: the list is emptied and nothing is queried.
bool CDlgSala::OnEventLoad() {
    m_List->DeleteAllItems();
    if (m_lId < 0)
        return true;
    try {
        CSalaSet sala(GetDatabase());
        sala.m_strFilter = QStringLiteral("ID = ?");
        sala.setFilterParams({qlonglong(m_lId)});
        sala.Open(CRecordset::snapshot);
        // Kept in a variable because the answer is needed after the recordset is closed.
        const bool found = !sala.IsEOF();
        if (found)
            m_strDescrizione = sala.m_DESCRIZIONE;
        sala.Close();
        // A room to modify or show deleted meanwhile from another workstation never opens.
        if (!found && (GetOperation() == eOperationModify || GetOperation() == eOperationView))
            return false;
        CTavoloSet tavoli(GetDatabase());
        tavoli.m_strFilter = QStringLiteral("ID_SALA = ?");
        tavoli.setFilterParams({qlonglong(m_lId)});
        tavoli.m_strSort = QStringLiteral("NUMERO");
        tavoli.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !tavoli.IsEOF(); tavoli.MoveNext()) {
            const int row = m_List->InsertItem(m_List->GetItemCount(), QString::number(tavoli.m_NUMERO));
            // The stored number goes into the item data beside the text. Once the user retypes the
            // cell, this is the only trace of which stored table the row stands for;
            // VerificaTavoli and Tavoli read it as caricato.
            m_List->SetItemData(row, eColNumero, DWORD(tavoli.m_NUMERO));
            m_List->SetItemText(row, eColCoperti, QString::number(tavoli.m_MAX_COPERTI));
        }
        tavoli.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    m_List->SortColumn(eColNumero, 1, TRUE);
    return true;
}

// Appends a row with the next free number and four seats and opens its number for editing. The
// number is one above the highest in the rows not struck out: with 3, 7 and a struck-out 9 it
// proposes 8, and an empty list gives 1. Cells that hold no number are passed over. After 65535 it
// proposes 65536, which VerificaTavoli refuses unless the user changes it.
void CDlgSala::OnAggiungiTavolo() {
    long numero = 0;
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        long n = 0;
        if (!m_List->IsItemStrikeOut(row) && Numero(m_List->GetItemText(row, eColNumero), n))
            numero = std::max(numero, n);
    }
    const int row = m_List->InsertItem(m_List->GetItemCount(), QString::number(numero + 1));
    // 0 marks a row that has no stored table behind it.
    m_List->SetItemData(row, eColNumero, 0);
    m_List->SetItemText(row, eColCoperti, QStringLiteral("4"));
    // Leaves the new row as the only selected one, so that a following F6 does not strike out rows
    // selected earlier.
    m_List->UnselectAllItems();
    m_List->SelectItem(row, true);
    m_List->EnsureVisible(row, false);
    m_List->EditLabel(row, eColNumero);
}

// Only marks the selected rows; they stay in the list, and the save passes them on as tolto.
void CDlgSala::OnEliminaTavolo() {
    if (m_List->GetSelectedCount() == 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare prima gli elementi da eliminare."),
                      MB_ICONINFORMATION);
        return;
    }
    for (int row = 0; row < m_List->GetItemCount(); ++row)
        if (m_List->IsItemSelected(row))
            m_List->SetItemStrikeOut(row, true);
}

int CDlgSala::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO&) {
    // In the Win32 list-view protocol, 0 lets a label edit begin.
    return 0;
}

int CDlgSala::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO&) {
    // In the same protocol a nonzero result keeps the typed text. Nothing is checked here, so a
    // wrong number stays in the cell until VerificaTavoli refuses it at save.
    return 1;
}

// Goes through the rows once and stops at the first one refused, after its message. The ticket
// query is the last test of a row and runs only for a stored table that was struck out or
// renumbered, in a room that already has an id. It can throw CDBException, which Salva catches.
bool CDlgSala::VerificaTavoli() {
    QSet<long> numeri;
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        const bool cancellata = m_List->IsItemStrikeOut(row);
        const long caricato = long(m_List->GetItemData(row, eColNumero));
        // A row added and struck out before any save has nothing stored to protect and nothing to
        // write.
        if (cancellata && caricato < 1)
            continue;
        // Both stay 0 for a struck-out row, whose cells are not parsed; its old text may be
        // invalid without blocking the save.
        long numero = 0;
        long coperti = 0;
        const QString testo = m_List->GetItemText(row, eColNumero).trimmed();
        if (!cancellata) {
            if (!Numero(testo, numero) || numero < 1 || numero > kNumeroMassimo) {
                AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl numero del tavolo \"%1\" non è valido: deve essere "
                                             "compreso tra 1 e %2.")
                                  .arg(testo)
                                  .arg(kNumeroMassimo),
                              MB_ICONEXCLAMATION);
                return false;
            }
            if (!Numero(m_List->GetItemText(row, eColCoperti), coperti) || coperti < 0) {
                AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl numero di coperti del tavolo %1 non è valido.")
                                  .arg(numero),
                              MB_ICONEXCLAMATION);
                return false;
            }
            // Struck-out rows never enter the set, so their numbers can be used again. Swapping
            // tables 3 and 4 also passes, because only the new numbers are compared with each
            // other.
            if (numeri.contains(numero)) {
                AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl tavolo %1 è presente più volte.").arg(numero),
                              MB_ICONEXCLAMATION);
                return false;
            }
            numeri.insert(numero);
        }
        // A stored table struck out or renumbered while an open ticket holds it would take the
        // ticket's link with it.
        if (caricato > 0 && m_lId > 0 && (cancellata || numero != caricato) &&
            Sale::TavoloConComandaAperta(GetDatabase(), m_lId, caricato)) {
            // The message names caricato, the number the ticket knows: a table loaded as 5 and
            // retyped as 7 is reported as 5.
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl tavolo %1 ha una comanda aperta: non può essere %2.")
                              .arg(caricato)
                              .arg(cancellata ? QStringLiteral("eliminato") : QStringLiteral("rinumerato")),
                          MB_ICONEXCLAMATION);
            return false;
        }
    }
    return true;
}

// Makes one STavolo for each row, struck-out ones included. A table loaded as 5 and retyped as 7
// gives caricato 5 and numero 7; a new table 8 gives caricato 0 and numero 8. The results of
// Numero are ignored, so VerificaTavoli must have accepted the rows first.
QList<CDomainSala::STavolo> CDlgSala::Tavoli() const {
    QList<CDomainSala::STavolo> tavoli;
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        CDomainSala::STavolo t;
        t.caricato = long(m_List->GetItemData(row, eColNumero));
        t.tolto = m_List->IsItemStrikeOut(row);
        if (!t.tolto) {
            Numero(m_List->GetItemText(row, eColNumero), t.numero);
            Numero(m_List->GetItemText(row, eColCoperti), t.coperti);
        }
        tavoli.append(t);
    }
    return tavoli;
}

// Shared by the new and the update operation; false means nothing more is done and the message has
// been shown.
bool CDlgSala::Salva(bool nuova) {
    if (m_strDescrizione.isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl campo descrizione non può essere vuoto."), MB_ICONEXCLAMATION);
        m_editDescrizione->setFocus();
        return false;
    }
    // The check of the rows stands inside the try because it queries the open tickets too.
    try {
        if (!VerificaTavoli())
            return false;
        CDomainSala sala(GetDatabase());
        sala.Set_ID(m_lId);
        sala.Set_DESCRIZIONE(m_strDescrizione);
        sala.Set_TAVOLI(Tavoli());
        if (nuova)
            sala.DB_AddNew();
        else
            sala.DB_Edit();
        // Reached only when the write raised no exception; after a failed one m_lId keeps its old
        // value and the save can be tried again.
        m_lId = sala.Get_ID();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

bool CDlgSala::OnEventNew() {
    return Salva(true);
}

bool CDlgSala::OnEventUpdate() {
    return Salva(false);
}
