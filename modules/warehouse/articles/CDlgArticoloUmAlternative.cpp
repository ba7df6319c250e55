/*
 * Edits an article's alternative units as rows of an editable list, one column for the unit and
 * one for its coefficient. The caller supplies the article and its units first; OnEventLoad turns
 * the units into rows, and from then on adding, editing and deleting touch only the rows.
 * OnEventOK rebuilds m_units from them, so the rows are the working copy and m_units is the
 * result. Nothing here stores the units in the database, which is read only to offer the unit
 * codes. Coefficient cells hold invariant number text, and each place that writes or reads them
 * relies on it.
 */
#include "warehouse/articles/CDlgArticoloUmAlternative.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "controls/ListViewTypes.h"
#include "dblib/TypedNumber.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainArticoloUmAlternativa.h"
#include "warehouse/tables/CDlgListaUnitaMisura.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgArticoloUmAlternative, CDorvoDialog)

namespace um_alternative {
// Coefficients are kept to six decimals, as the stock arithmetic reads them.
constexpr int kDecimaliCoefficiente = 6;

// Reads a cell's text back into a number: "1.0000" gives 1, while unreadable text gives 0 and not
// the 1 the variable starts with. Zero is outside what OnListEndLabelEdit accepts, so it cannot be
// confused with a typed coefficient.
Decimal Coefficiente(const QString& text) {
    Decimal value(1);
    if (!value.FromString(text.trimmed(), 127))
        return Decimal(0);
    return value;
}
} // namespace um_alternative

CDlgArticoloUmAlternative::CDlgArticoloUmAlternative(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database), m_units(database) {
    setWindowTitle(QStringLiteral("Unità di misura alternative"));
    auto* layout = new QVBoxLayout(this);
    auto* istruzioni = new QLabel(
        QStringLiteral(
            "Inserire di seguito le unità di misura alternative per questo articolo. Per ciascuna unità "
            "di misura sarà necessario specificare il coefficiente MOLTIPLICATIVO rispetto all'unità di "
            "misura inventariale. Se la misura inventariale è, ad esempio, PEZZI e si vuole inserire una "
            "nuova unità CARTONE, ove il cartone contiene 10 PEZZI, il coefficiente dovrà essere "
            "impostato a 10. Se invece si ha una misura inventariale di KILOGRAMMO e si vuole aggiungere "
            "una nuova misura GRAMMO, il coefficiente dovrà essere 0,001."),
        this);
    istruzioni->setWordWrap(true);
    CDialogItem::SetID(istruzioni, 8455);
    layout->addWidget(istruzioni);

    auto* group = new QGroupBox(QStringLiteral("Articolo"), this);
    CDialogItem::SetID(group, 8456);
    auto* grid = new QGridLayout(group);
    m_editCodice = new QLineEdit(group);
    m_editDescrizione = new QLineEdit(group);
    m_editUm = new QLineEdit(group);
    // Each entry becomes one grid column, with the label in row 0 and its read-only field in row
    // 1. The column advances only after the field is placed, giving code 0, description 1 and unit
    // 2.
    const struct {
        const char* label;
        UINT labelId;
        QLineEdit* edit;
        UINT editId;
    } campi[] = {{"Codice", 8457, m_editCodice, 8448},
                 {"Descrizione", 8458, m_editDescrizione, 8449},
                 {"UM Invent.", 8459, m_editUm, 8450}};
    int col = 0;
    for (const auto& c : campi) {
        auto* label = new QLabel(QString::fromUtf8(c.label), group);
        CDialogItem::SetID(label, c.labelId);
        CDialogItem::SetID(c.edit, c.editId);
        c.edit->setReadOnly(true);
        grid->addWidget(label, 0, col);
        grid->addWidget(c.edit, 1, col++);
    }
    // Column 1 is the description, which takes the spare width; moving the entries above means
    // changing this index too.
    grid->setColumnStretch(1, 1);
    layout->addWidget(group);

    auto* comandi = new QHBoxLayout;
    auto* aggiungi = new QPushButton(QStringLiteral("Aggiungi"), this);
    auto* elimina = new QPushButton(QStringLiteral("Elimina"), this);
    auto* gestione = new QPushButton(QStringLiteral("Gestione unità di misura"), this);
    CDialogItem::SetID(aggiungi, 8451);
    CDialogItem::SetID(elimina, 8452);
    CDialogItem::SetID(gestione, 8454);
    for (QPushButton* b : {aggiungi, elimina, gestione}) {
        // Qt makes push buttons in a dialog auto-default, so without this Enter could press one of
        // these instead of OK.
        b->setAutoDefault(false);
        comandi->addWidget(b);
    }
    comandi->addStretch(1);
    layout->addLayout(comandi);

    m_List = new CDorvoListEditableCtrl(false, false, false, true, true, true, true, this);
    CDialogItem::SetID(m_List, 8447);
    // As owner, this dialog receives the list's edit notifications, handled in
    // OnListBeginLabelEdit and OnListEndLabelEdit.
    m_List->SetOwner(this);
    m_List->setMinimumHeight(140);
    layout->addWidget(m_List, 1);
    auto* riga = new QLabel(this);
    riga->setFrameShape(QFrame::Box);
    riga->setAlignment(Qt::AlignCenter);
    CDialogItem::SetID(riga, 8453);
    layout->addWidget(riga);
    ButtonRows::AddOkCancel(this, layout);

    connect(aggiungi, &QPushButton::clicked, this, [this] { OnAggiungi(); });
    connect(elimina, &QPushButton::clicked, this, [this] { OnElimina(); });
    connect(gestione, &QPushButton::clicked, this, [this] { OnGestioneUnita(); });
}

CDlgArticoloUmAlternative::~CDlgArticoloUmAlternative() = default;

// To be called before the dialog opens: OnEventPreLoad copies the three texts into the fields, and
// OnEventOK writes the code into every unit it builds.
void CDlgArticoloUmAlternative::SetArticolo(const QString& codice, const QString& descrizione,
                                            const QString& um) {
    m_strCodice = codice;
    m_strDescrizione = descrizione;
    m_strUm = um;
}

bool CDlgArticoloUmAlternative::OnEventPreLoad() {
    using T = CDorvoListColumnInfo;
    // The unit has to stay the first column, because InsertItem puts its text there. It is edited
    // through a combo, the coefficient as plain text.
    CDorvoListWindowSupport::InsertColumn(*m_List, eColUm, QStringLiteral("Unità di misura"), 150,
                                          LVCFMT_LEFT, T::eText, T::eEditCombo);
    CDorvoListWindowSupport::InsertColumn(*m_List, eColCoefficiente, QStringLiteral("Coefficiente"), 150,
                                          LVCFMT_RIGHT, T::eDecimal, T::eEditText);
    m_editCodice->setText(m_strCodice);
    m_editDescrizione->setText(m_strDescrizione);
    m_editUm->setText(m_strUm);
    return true;
}

// Rows follow the order of m_units, and the coefficient is written in the same invariant form that
// OnListEndLabelEdit leaves in the cell.
bool CDlgArticoloUmAlternative::OnEventLoad() {
    m_List->DeleteAllItems();
    for (int i = 0; i < m_units.GetCount(); ++i) {
        const CDomainArticoloUmAlternativa& unit = m_units.GetAt(i);
        const int row = m_List->InsertItem(i, unit.Get_ID_UNITA_MISURA());
        m_List->SetItemText(row, eColCoefficiente, unit.Get_COEFFICIENTE().ToString2(127, false));
    }
    return true;
}

int CDlgArticoloUmAlternative::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    if (info.item.iSubItem != eColUm)
        return 0;
    // For the unit column lParam carries the editing widget. The cast gives null when it is not a
    // combo, and the edit then starts without a filled list.
    auto* combo = dynamic_cast<CExtComboBox*>(reinterpret_cast<QWidget*>(info.item.lParam));
    if (!combo)
        return 0;
    try {
        CSqlStatement q(GetDatabase(), QStringLiteral("SELECT ID FROM UNITA_MISURA ORDER BY ID"));
        // The units are read at the start of each edit, so one just added through OnGestioneUnita
        // is offered at once. The query is opened before the combo is emptied: if opening fails,
        // the earlier entries remain and the edit still goes on.
        q.Open();
        combo->ResetContent();
        while (q.Next())
            combo->AddString(q.Value(0).toString());
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return 0;
}

int CDlgArticoloUmAlternative::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    // An edit without text, or one in the unit column, is left to the list by returning 1. Every
    // later path returns 0, so the list does not store the typed text itself: a refused entry
    // keeps the old cell, an accepted one is written below.
    if (!info.item.pszText || info.item.iSubItem != eColCoefficiente)
        return 1;
    const QString typed = info.item.pszText->trimmed();
    Decimal value;
    QString message;
    if (!TypedNumber(um_alternative::kDecimaliCoefficiente, true).Read(typed, &value, &message)) {
        AfxMessageBox(message, MB_ICONEXCLAMATION);
        return 0;
    }
    // Zero and negative numbers are refused, since the coefficient multiplies: a carton of 10
    // pieces has 10, and a 0 would make it worth nothing.
    if (value <= Decimal(0)) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl coefficiente deve essere maggiore di 0"),
                      MB_ICONEXCLAMATION);
        return 0;
    }
    // The cell keeps the invariant text of the value read, not the typed text.
    m_List->SetItemText(info.item.iItem, eColCoefficiente, value.ToString2(127, false));
    return 0;
}

void CDlgArticoloUmAlternative::OnAggiungi() {
    const int row = m_List->InsertItem(m_List->GetItemCount(), QString());
    // A new row starts at 1, written with a point as Coefficiente reads it, and opens straight on
    // its empty unit cell. If no unit is chosen, OnEventOK skips the row.
    m_List->SetItemText(row, eColCoefficiente, QStringLiteral("1.0000"));
    m_List->UnselectAllItems();
    m_List->SelectItem(row, true);
    m_List->EnsureVisible(row, false);
    m_List->EditLabel(row, eColUm);
}

void CDlgArticoloUmAlternative::OnElimina() {
    if (m_List->GetSelectedCount() == 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare prima un elemento dalla lista"),
                      MB_ICONINFORMATION);
        return;
    }
    if (AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nEliminare gli elementi selezionati?"),
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Runs from the last row up, because deleting a row shifts those after it. With rows 1 and 2
    // selected, 2 goes first and 1 keeps its place; going down, old row 2 would become row 1 and
    // be passed over.
    for (int row = m_List->GetItemCount() - 1; row >= 0; --row)
        if (m_List->IsItemSelected(row))
            m_List->DeleteItem(row);
}

// The outcome is not needed: existing rows keep their text, and the next edit of a unit cell reads
// the units again.
void CDlgArticoloUmAlternative::OnGestioneUnita() {
    CDlgListaUnitaMisura dlg(this, GetDatabase());
    dlg.SetOperation(eOperationList);
    dlg.DoModal();
}

bool CDlgArticoloUmAlternative::OnEventOK() {
    // The result is rebuilt from nothing, so that units whose rows were deleted drop out of it.
    m_units.RemoveAll();
    // Clearing the selection first leaves a duplicate row as the only one selected when the loop
    // stops on it.
    m_List->UnselectAllItems();
    for (int row = 0; row < m_List->GetItemCount(); ++row) {
        const QString um = m_List->GetItemText(row, eColUm).trimmed();
        if (um.isEmpty())
            continue;
        CDomainArticoloUmAlternativa unit(GetDatabase());
        unit.Set_ID_ARTICOLO(m_strCodice);
        unit.Set_ID_UNITA_MISURA(um);
        unit.Set_COEFFICIENTE(um_alternative::Coefficiente(m_List->GetItemText(row, eColCoefficiente)));
        // A negative result is taken as a unit already present. With rows CT, PZ, CT the third is
        // refused, m_units is emptied so that no partial result remains, and row 2 is selected.
        // The rows themselves are untouched, so the user can correct them and press OK again.
        if (m_units.Add(unit) < 0) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nL'unità di misura %1 è già presente.").arg(um),
                          MB_ICONEXCLAMATION);
            m_units.RemoveAll();
            m_List->SelectItem(row, true);
            m_List->EnsureVisible(row, false);
            return false;
        }
    }
    return true;
}
