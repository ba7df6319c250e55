/*
 * Runs the common part of a catalogue editor; a derived class supplies the columns, the available
 * rows, the stored items and the answer on duplicates through virtual methods. The form's events
 * come in order: OnEventPreLoad prepares the lists, OnEventLoad reads a stored catalogue,
 * OnEventPostLoad sets the commands on or off, and OnEventNew or OnEventUpdate saves. In between,
 * the commands change only the rows of m_listCatalogo, which is the working copy. Column 0 of that
 * list is the position and column 1 the code; Salva writes exactly these two, so a command that
 * removes or moves rows must end with Rinumera.
 */
#include "manager/catalogues/CDlgCatalogo.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "dblib/CAllOrNothingWrite.h"
#include "dblib/CProcedureId.h"
#include "framework/dialogs/CDorvoButtons.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/widgets/CDialogItem.h"

#include <QDate>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>

IMPLEMENT_DYNAMIC(CDlgCatalogo, CDorvoFormDialog)

namespace {
constexpr int IDC_DESCRIZIONE = 10336;
constexpr int IDC_LISTA_DISPONIBILI = 10339;
constexpr int IDC_LISTA_CATALOGO = 10340;
constexpr int IDC_INSERISCI = 10341;
constexpr int IDC_RIMUOVI = 10342;
constexpr int IDC_SU = 10343;
constexpr int IDC_GIU = 10344;
constexpr int IDC_POSIZIONE = 10345;
constexpr int IDC_SPOSTA = 10346;
} // namespace

// Keeps a reference to `kind`, not a copy: the SKind passed must outlive the dialog, as a constant
// at namespace scope does. No virtual method is called here because the derived part does not
// exist yet; InsertColumns and CaricaDisponibili wait for OnEventPreLoad.
CDlgCatalogo::CDlgCatalogo(const SKind& kind, UINT idd, QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(idd, parent, database), m_kind(kind) {
    setWindowTitle(QString::fromUtf8(m_kind.titolo));
    auto* layout = new QVBoxLayout(this);
    m_top = layout;
    auto* catalogo = new QGroupBox(QStringLiteral("Catalogo"), this);
    auto* nome = new QHBoxLayout(catalogo);
    nome->addWidget(new QLabel(QStringLiteral("Descrizione"), catalogo));
    m_editDescrizione = new QLineEdit(this);
    m_editDescrizione->setMaxLength(255);
    CDialogItem::SetID(m_editDescrizione, IDC_DESCRIZIONE);
    nome->addWidget(m_editDescrizione, 1);
    layout->addWidget(catalogo);

    auto* liste = new QHBoxLayout;
    auto* disponibili = new QGroupBox(QString::fromUtf8(m_kind.gruppoDisponibili), this);
    auto* sinistra = new QVBoxLayout(disponibili);
    m_listDisponibili = new CDorvoListCtrl(this);
    CDialogItem::SetID(m_listDisponibili, IDC_LISTA_DISPONIBILI);
    sinistra->addWidget(m_listDisponibili, 1);
    liste->addWidget(disponibili, 1);

    auto* comandi = new QVBoxLayout;
    comandi->addStretch();
    // Each command shows its picture; the text stays only where the picture is missing.
    auto button = [this, comandi](const char* text, int id, int tip, UINT icon) {
        auto* b = new QPushButton(this);
        CDialogItem::SetID(b, id);
        CDorvoButtons::SetIcon(b, icon, 24, 24);
        if (b->icon().isNull())
            b->setText(QString::fromUtf8(text));
        b->setToolTip(QString::fromUtf8(m_kind.tooltip[tip]));
        // Without this, Enter in a text field could press one of the commands, since a push button
        // in a QDialog is auto-default from the start.
        b->setAutoDefault(false);
        comandi->addWidget(b);
        return b;
    };
    m_btnInserisci = button(">>", IDC_INSERISCI, 0, 11405);
    m_btnRimuovi = button("<<", IDC_RIMUOVI, 1, 11398);
    m_btnSu = button("Su", IDC_SU, 2, 11381);
    m_btnGiu = button("Giù", IDC_GIU, 3, 11310);
    m_editPosizione = new QLineEdit(this);
    CDialogItem::SetID(m_editPosizione, IDC_POSIZIONE);
    m_editPosizione->setMaximumWidth(60);
    comandi->addWidget(m_editPosizione);
    m_btnPosizione = button("Sposta", IDC_SPOSTA, 4, 11311);
    comandi->addStretch();
    liste->addLayout(comandi);

    auto* presenti = new QGroupBox(QString::fromUtf8(m_kind.gruppoCatalogo), this);
    auto* destra = new QVBoxLayout(presenti);
    m_listCatalogo = new CDorvoListCtrl(this);
    CDialogItem::SetID(m_listCatalogo, IDC_LISTA_CATALOGO);
    destra->addWidget(m_listCatalogo, 1);
    liste->addWidget(presenti, 1);
    layout->addLayout(liste, 1);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));

    for (CDorvoListCtrl* list : {m_listDisponibili, m_listCatalogo}) {
        list->SetOwner(this);
        list->setMinimumSize(320, 200);
    }
    // The catalogue's order is the user's: its list is never sorted by a header click.
    m_listCatalogo->SetSortable(false);
    // The filter sees the list's keys before the list does, which lets Alt+Up and Alt+Down move
    // the row instead of the cursor.
    m_listCatalogo->installEventFilter(this);

    connect(m_btnInserisci, &QPushButton::clicked, this, [this] { OnInserisci(); });
    connect(m_btnRimuovi, &QPushButton::clicked, this, [this] { OnRimuovi(); });
    connect(m_btnSu, &QPushButton::clicked, this, [this] { OnSu(); });
    connect(m_btnGiu, &QPushButton::clicked, this, [this] { OnGiu(); });
    connect(m_btnPosizione, &QPushButton::clicked, this, [this] { OnSpostaInPosizione(); });
    resize(900, 520);
}

CDlgCatalogo::~CDlgCatalogo() = default;

// Columns and selection connections are made once, guarded by m_bColonne, as a second pass would
// double them; the available rows are loaded at each call. A database error is shown and the form
// still opens.
bool CDlgCatalogo::OnEventPreLoad() {
    if (!m_bColonne) {
        m_bColonne = true;
        InsertColumns();
        for (CDorvoListCtrl* list : {m_listDisponibili, m_listCatalogo})
            connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                    [this, list] {
                        // OnInserisci changes the selection several times in a row; while its flag
                        // is up these notices are dropped, and it calls SelezioneCambiata itself
                        // at the end.
                        if (!m_bInserendo)
                            SelezioneCambiata(list);
                    });
    }
    try {
        CaricaDisponibili();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return true;
}

// A new catalogue has nothing to read. For the others m_lID must have been set with SetId before
// the form opens. A missing header row returns false, while a database error returns true after
// its message.
bool CDlgCatalogo::OnEventLoad() {
    if (GetOperation() == eOperationInsert || GetOperation() == eOperationNew)
        return true;
    m_listCatalogo->DeleteAllItems();
    try {
        CSqlStatement q(GetDatabase(), QStringLiteral("SELECT NOME FROM CATALOGO_CATEGORIA WHERE ID = ?"));
        if (q.First({qlonglong(m_lID)}))
            m_editDescrizione->setText(q.Value(0).toString());
        else
            return false; // deleted meanwhile from another workstation: the form never opens
        AddRows(m_listCatalogo, LeggiVoci(m_lID));
    } catch (const CDBException& e) {
        // What was read stays.
        AfxMessageBox(e);
    }
    return true;
}

// Turns the commands off in show mode. Double clicks and Alt keys don't pass through the buttons,
// so they depend on the test in ButtonOn.
bool CDlgCatalogo::OnEventPostLoad() {
    const bool edit = GetOperation() != eOperationView;
    for (QWidget* w : std::initializer_list<QWidget*>{m_btnInserisci, m_btnRimuovi, m_btnSu, m_btnGiu,
                                                      m_btnPosizione, m_editPosizione})
        w->setEnabled(edit);
    return true;
}

// Each row holds the cells in column order, the first one included; an empty row would still add a
// line, with an empty first cell. Redrawing stays off until `off` leaves its scope.
void CDlgCatalogo::AddRows(CDorvoListCtrl* list, const QList<QStringList>& rows) {
    CListRedrawOff off(list);
    for (const QStringList& cells : rows) {
        const int row = list->InsertItem(list->GetItemCount(), cells.value(0));
        for (int c = 1; c < cells.size(); ++c)
            list->SetItemText(row, c, cells.at(c));
    }
}

// The commands are also called from OnListDblClick and eventFilter, where Qt doesn't check the
// button's state, so each command asks here first.
bool CDlgCatalogo::ButtonOn(QPushButton* button) const {
    return button->isEnabled() && GetOperation() != eOperationView;
}

// `celle` starts from the code, so cell c goes to column c + 1. With 4 rows in the list, the new
// one gets row index 4 and position "5".
void CDlgCatalogo::AppendiVoce(const QStringList& celle, bool seleziona) {
    const int row = m_listCatalogo->InsertItem(m_listCatalogo->GetItemCount(),
                                               QString::number(m_listCatalogo->GetItemCount() + 1));
    for (int c = 0; c < celle.size(); ++c)
        m_listCatalogo->SetItemText(row, c + 1, celle.at(c));
    if (!seleziona)
        return;
    m_listCatalogo->SelectItem(row, false);
    m_listCatalogo->EnsureVisible(row, false);
}

// Salva stores the text of column 0 as NUMERO, so after a removal or a move the positions must be
// rewritten as 1..n without gaps.
void CDlgCatalogo::Rinumera() {
    for (int row = 0; row < m_listCatalogo->GetItemCount(); ++row)
        m_listCatalogo->SetItemText(row, 0, QString::number(row + 1));
}

// Copies the selected available rows to the end of the catalogue, asking AggiungiDuplicato about
// each code already there. With A and B in the catalogue and B and C selected, a refusal for B
// leaves A, B, C; an acceptance gives A, B, B, C.
void CDlgCatalogo::OnInserisci() {
    if (!ButtonOn(m_btnInserisci))
        return;
    if (m_listDisponibili->GetSelectedCount() == 0) {
        AfxMessageBox(QString::fromUtf8(m_kind.noSelDisponibili), MB_ICONWARNING);
        return;
    }
    // The selected rows in ascending order, read before the catalogue's selection changes
    // (once from the selection: asking each row would scan every selected range).
    const QList<int> righe = m_listDisponibili->GetSelectedRows();
    QList<QStringList> scelte;
    for (int row : righe)
        scelte << CelleDisponibile(row);
    // The photo follows the catalogue's selection once the rows are in.
    m_bInserendo = true;
    m_listCatalogo->UnselectAllItems();
    // The codes are gathered once, so each chosen row costs one lookup instead of a walk over the
    // catalogue. Codes appended below join the set, so a code chosen twice is asked about too.
    QSet<QString> presenti;
    for (int row = 0; row < m_listCatalogo->GetItemCount(); ++row)
        presenti.insert(m_listCatalogo->GetItemText(row, 1));
    const int primo = m_listCatalogo->GetItemCount();
    {
        CListRedrawOff off(m_listCatalogo);
        for (const QStringList& celle : scelte) {
            if (presenti.contains(celle.value(0)) && !AggiungiDuplicato(celle))
                continue;
            presenti.insert(celle.value(0));
            AppendiVoce(celle, false);
        }
    }
    // The rows appended become the selection, in one range, and the last one is shown.
    const int ultimo = m_listCatalogo->GetItemCount() - 1;
    // With 3 rows before and 2 appended, primo is 3 and ultimo 4. When every row was refused,
    // ultimo is primo - 1 and the selection stays empty.
    if (ultimo >= primo) {
        QAbstractItemModel* model = m_listCatalogo->model();
        // The range names column 0 only; the Rows flag widens it to whole rows.
        m_listCatalogo->selectionModel()->select(
            QItemSelection(model->index(primo, 0), model->index(ultimo, 0)),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        m_listCatalogo->EnsureVisible(ultimo, false);
    }
    // Lowered only after the new selection is made, so that the single call below is the one
    // notice the derived class gets.
    m_bInserendo = false;
    Rinumera();
    SelezioneCambiata(m_listCatalogo);
}

// Removes rows from the list only; the stored items go when Salva rewrites them. The question
// starts on "No", so a hasty Enter removes nothing.
void CDlgCatalogo::OnRimuovi() {
    if (!ButtonOn(m_btnRimuovi))
        return;
    if (m_listCatalogo->GetSelectedCount() == 0) {
        AfxMessageBox(QString::fromUtf8(m_kind.noSelCatalogo), MB_ICONWARNING);
        return;
    }
    if (AfxMessageBox(QStringLiteral("Eliminare gli elementi selezionati dal catalogo?"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    {
        CListRedrawOff off(m_listCatalogo);
        const QList<int> righe = m_listCatalogo->GetSelectedRows();
        // From the last row to the first: with rows 1 and 3 selected, deleting 1 first would turn
        // 3 into 2 and the wrong row would go.
        for (auto row = righe.crbegin(); row != righe.crend(); ++row)
            m_listCatalogo->DeleteItem(*row);
    }
    Rinumera();
}

// Moves one row and leaves it as the only selected one, so repeated presses of up or down carry
// the same item along. The selection uses the row MoveItem returns.
void CDlgCatalogo::SpostaRiga(int from, int to) {
    const int row = m_listCatalogo->MoveItem(from, to);
    Rinumera();
    m_listCatalogo->UnselectAllItems();
    m_listCatalogo->SelectItem(row, true);
    m_listCatalogo->EnsureVisible(row, false);
}

// Moves exactly one selected row; several or none give a warning. On the last row, index 4 of 5,
// it does nothing and says nothing.
void CDlgCatalogo::OnGiu() {
    if (!ButtonOn(m_btnGiu))
        return;
    const int selected = m_listCatalogo->GetSelectedCount();
    if (selected > 1) {
        AfxMessageBox(QString::fromUtf8(m_kind.piuDiUnoGiu), MB_ICONWARNING);
        return;
    }
    if (selected == 0) {
        AfxMessageBox(QString::fromUtf8(m_kind.noSelCatalogo), MB_ICONWARNING);
        return;
    }
    const int row = m_listCatalogo->GetNextItem(-1, LVNI_SELECTED);
    if (row >= m_listCatalogo->GetItemCount() - 1)
        return;
    SpostaRiga(row, row + 1);
}

// The mirror of OnGiu, with its own texts: row 0 is already at the top and stays there silently.
void CDlgCatalogo::OnSu() {
    if (!ButtonOn(m_btnSu))
        return;
    const int selected = m_listCatalogo->GetSelectedCount();
    if (selected > 1) {
        AfxMessageBox(QString::fromUtf8(m_kind.piuDiUnoSu), MB_ICONWARNING);
        return;
    }
    if (selected == 0) {
        AfxMessageBox(QString::fromUtf8(m_kind.noSelSu), MB_ICONWARNING);
        return;
    }
    const int row = m_listCatalogo->GetNextItem(-1, LVNI_SELECTED);
    if (row <= 0)
        return;
    SpostaRiga(row, row - 1);
}

// Takes the first selected row and a position counted from 1. With the fifth row selected (index
// 4) and "2" typed, it calls SpostaRiga(4, 1).
void CDlgCatalogo::OnSpostaInPosizione() {
    if (!ButtonOn(m_btnPosizione))
        return;
    const int row = m_listCatalogo->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        AfxMessageBox(QString::fromUtf8(m_kind.noSelCatalogo), MB_ICONWARNING);
        return;
    }
    bool ok = false;
    int posizione = m_editPosizione->text().trimmed().toInt(&ok);
    // Text that is no number becomes 0, which the range test below refuses with the same message
    // as a position too low or too high.
    if (!ok)
        posizione = 0;
    const int count = m_listCatalogo->GetItemCount();
    if (posizione < 1 || posizione > count) {
        AfxMessageBox(QStringLiteral("La nuova posizione deve essere compresa tra 1 e %1").arg(count),
                      MB_ICONWARNING);
        return;
    }
    if (posizione - 1 == row) {
        AfxMessageBox(QStringLiteral("Impossibile spostare un elemento nella sua posizione originaria!"),
                      MB_ICONWARNING);
        return;
    }
    SpostaRiga(row, posizione - 1);
}

// A double click does what the button beside the list does: insert from the available list, remove
// from the catalogue. A negative row means no row was hit.
void CDlgCatalogo::OnListDblClick(CDorvoListCtrl* list, int row, int column) {
    if (row < 0)
        return;
    if (list == m_listDisponibili)
        OnInserisci();
    else if (list == m_listCatalogo)
        OnRimuovi();
}

bool CDlgCatalogo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_listCatalogo && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers must be Alt alone; other combinations go on to the list. Returning true
        // keeps the list from handling the key a second time.
        if (key->modifiers() == Qt::AltModifier && key->key() == Qt::Key_Up) {
            OnSu();
            return true;
        }
        if (key->modifiers() == Qt::AltModifier && key->key() == Qt::Key_Down) {
            OnGiu();
            return true;
        }
    }
    return CDorvoFormDialog::eventFilter(watched, event);
}

bool CDlgCatalogo::OnEventNew() {
    return Salva(true);
}

bool CDlgCatalogo::OnEventUpdate() {
    return Salva(false);
}

// Writes header and items and returns false when the form must stay open. The new key stays in the
// local `id` until the write succeeds, so a failed insert leaves m_lID as it was.
bool CDlgCatalogo::Salva(bool nuovo) {
    const QString nome = m_editDescrizione->text();
    if (nome.isEmpty()) {
        AfxMessageBox(QString::fromUtf8(m_kind.descrizioneVuota), MB_ICONWARNING);
        m_editDescrizione->setFocus();
        return false;
    }
    CDatabase* db = GetDatabase();
    long id = m_lID;
    try {
        CAllOrNothingWrite::Run(db, [&] {
            if (nuovo) {
                id = CProcedureId::NewId(db, QStringLiteral("GET_ID_CATALOGO_CATEGORIA"));
                CSqlStatement::Exec(
                    db, QStringLiteral("INSERT INTO CATALOGO_CATEGORIA (ID, TIPO, NOME, DATA_CREAZIONE) VALUES (?, ?, ?, ?)"),
                    {qlonglong(id), qlonglong(m_kind.tipo), nome, QDateTime(CClock::Now().date(), QTime(0, 0))});
            } else {
                CSqlStatement::Exec(db, QStringLiteral("UPDATE CATALOGO_CATEGORIA SET NOME = ? WHERE ID = ?"),
                                    {nome, qlonglong(id)});
                // The old items all go and the list is written again, which covers removed, moved,
                // added and repeated codes without comparing the two.
                CSqlStatement::Exec(db,
                                    QStringLiteral("DELETE FROM %1 WHERE ID_CATALOGO_CATEGORIA = ?")
                                        .arg(QLatin1String(m_kind.tabellaVoci)),
                                    {qlonglong(id)});
            }
            // Table and column names can't be bound as parameters, so they come from the constants
            // in SKind; the values are bound. One statement serves all rows.
            CSqlStatement voce(db, QStringLiteral("INSERT INTO %1 (NUMERO, ID_CATALOGO_CATEGORIA, %2) VALUES (?, ?, ?)")
                                       .arg(QLatin1String(m_kind.tabellaVoci), QLatin1String(m_kind.colonnaVoce)));
            // The third row with code "A12" writes NUMERO 3, the catalogue's key and "A12".
            for (int row = 0; row < m_listCatalogo->GetItemCount(); ++row)
                voce.Run({m_listCatalogo->GetItemText(row, 0).toInt(), qlonglong(id), m_listCatalogo->GetItemText(row, 1)});
            return true;
        });
    } catch (CDBException& e) {
        // Nothing stored: the dialog stays with the user's lists.
        db->ExplainConstraint(e);
        AfxMessageBox(e);
        return false;
    }
    // Set before DopoSalvataggio, so that an override can already read the key of a new catalogue.
    m_lID = id;
    DopoSalvataggio();
    return true;
}
