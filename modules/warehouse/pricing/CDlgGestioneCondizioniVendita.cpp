/*
 * Shows the sale conditions of customers in a grid and writes each edited cell straight to the
 * database, without waiting for OK. The constructor builds the window, OnEventPreLoad places the
 * two selectors and defines the columns, and OnEventLoad then fills the rows from
 * CONDIZIONE_VENDITA, filtered by the selectors. An edit passes through OnListBeginLabelEdit,
 * which limits the text or fills the combo, and ends in OnListEndLabelEdit, which hands the value
 * to StoreCell. Ids travel as item data of the cells, with 0 for none, so the row itself supplies
 * the keys needed for storing.
 */
#include "warehouse/pricing/CDlgGestioneCondizioniVendita.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CDorvoListEditableCtrlEditBox.h"
#include "controls/CExtComboBox.h"
#include "core/CAziendaScontoSet.h"
#include "core/CAziendaSet.h"
#include "core/CBancaAgenziaSet.h"
#include "core/CBancaSet.h"
#include "core/CCollaboratoreSet.h"
#include "data/core/CConfigReader.h"
#include "dblib/CODBCRecordset.h"
#include "framework/controlpanel/CChildGestioni.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/partners/CChildComboSelectBanca.h"
#include "partners/partners/CChildComboSelectCollaboratore.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CFormulaPagamentoSet.h"
#include "warehouse/pricing/CellNumber.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgGestioneCondizioniVendita, CDorvoDialog)

namespace {

// A labelled box holding a selector or the command panel, with its placeholder id.
QWidget* conditionsPlaceholder(QWidget* parent, QBoxLayout* layout, const QString& caption, int id) {
    auto* box = new QGroupBox(caption, parent);
    // OnEventPreLoad finds the box again by this id, so the number given here and the one searched
    // there must stay equal.
    CDialogItem::SetID(box, id);
    auto* inner = new QHBoxLayout(box);
    inner->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(box);
    return box;
}

// NULL becomes 0, the same value that the blank combo entry carries, so the rest of the code tests
// a single "none" with id > 0.
long conditionsId(CODBCRecordset& rs, const char* name) {
    CDBField& field = rs.Field(name);
    return field.IsNull() ? 0 : field.AsLong();
}

QString conditionsText(CODBCRecordset& rs, const char* name) {
    CDBField& field = rs.Field(name);
    return field.IsNull() ? QString() : field.AsString();
}

// At most `length` characters stay in the cell's text editor.
void conditionsLimit(QWidget* editor, int length) {
    // Editors of another class, such as the combo boxes, are left as they are.
    auto* box = dynamic_cast<CDorvoListEditableCtrlEditBox*>(editor);
    if (!box)
        return;
    // The box is also the context object, so the connection ends with the editor and the lambda
    // never runs on a deleted one.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, length] {
        const QString text = box->toPlainText();
        if (text.size() <= length)
            return;
        // Without the blocker, setPlainText would emit textChanged and enter this lambda again.
        QSignalBlocker blocker(box);
        box->setPlainText(text.left(length));
        // Replacing the text sends the cursor back to the start; it goes to the end so that typing
        // continues where the user expects it.
        box->moveCursor(QTextCursor::End);
    });
    // The signal only reports later changes, so text already in the cell when the editor opens is
    // cut here. An IBAN cell of 36 characters opens with the first 34.
    if (box->toPlainText().size() > length)
        box->setPlainText(box->toPlainText().left(length));
}

// Gives the longest text a column accepts, or -1 where length is not what limits it. Callers test
// for a value above 0. The commission is typed as text too but gets -1, because StoreCell checks
// it as a number.
int conditionsMaxLength(int column) {
    switch (column) {
    case CDlgGestioneCondizioniVendita::eContoCorrente:
        return 20;
    case CDlgGestioneCondizioniVendita::eCin:
        return 1;
    case CDlgGestioneCondizioniVendita::eIban:
        return 34;
    default:
        return -1;
    }
}

} // namespace

// The id passed in is ignored: OnEventLoad asks both selectors for their current choice, so one
// listener class serves for either of them.
void CDlgGestioneCondizioniVendita::CReload::OnSelectionChanged(long) {
    m_owner->OnEventLoad();
}

CDlgGestioneCondizioniVendita::CDlgGestioneCondizioniVendita(QWidget* parent, CDatabase* database)
    : CDorvoDialog(8195, parent, database), m_reloadAgente(this), m_reloadFormulaPagamento(this) {
    setWindowTitle(QStringLiteral("Gestione condizioni di vendita"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // These three children start without a parent and enter the window only in OnEventPreLoad.
    // Until then nobody else deletes them, which is why the destructor looks at parentWidget().
    m_selAgente = new CChildComboSelectCollaboratore(nullptr, database);
    m_selFormulaPagamento = new CChildComboSelectFormulaPagamento(nullptr, database);
    m_gestioni = new CChildGestioni(nullptr, database);
    conditionsPlaceholder(this, top, QStringLiteral("Agente"), 9416);
    conditionsPlaceholder(this, top, QStringLiteral("Condizioni di pagamento"), 9417);
    auto* gestioni = new QWidget(this);
    CDialogItem::SetID(gestioni, 9420);
    // The layout is attached to the widget by its constructor; OnEventPreLoad later adds the menu
    // through gestioni->layout(), which would be null without this line.
    new QHBoxLayout(gestioni);
    top->addWidget(gestioni);
    top->addStretch();
    layout->addLayout(top);

    auto* cliente = new QGroupBox(QStringLiteral("Cliente"), this);
    auto* clienteLayout = new QHBoxLayout(cliente);
    m_editCodiceCliente = FormFields::NewEdit(cliente, 0, false, true);
    m_editNomeCliente = FormFields::NewEdit(cliente, 0, false, true);
    CDialogItem::SetID(m_editCodiceCliente, 9418);
    CDialogItem::SetID(m_editNomeCliente, 9419);
    clienteLayout->addWidget(m_editCodiceCliente);
    clienteLayout->addWidget(m_editNomeCliente, 1);
    layout->addWidget(cliente);

    // Editable in place; rows are neither added nor deleted.
    m_List = new CDorvoListEditableCtrl(false, false, false, true, false, true, true, this);
    CDialogItem::SetID(m_List, 9404);
    m_List->SetOwner(this);
    layout->addWidget(m_List, 1);
    ButtonRows::AddOkCancel(this, layout);

    // Read here because OnEventPreLoad passes the precision to the commission column and StoreCell
    // rounds with it. A database error is reported and the window is still built, with the
    // precision the member already had.
    try {
        m_nPrecisioneSconti = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/sconti"));
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

CDlgGestioneCondizioniVendita::~CDlgGestioneCondizioniVendita() {
    // Children not yet placed in the window (never prepared) are not the window's.
    for (QWidget* child : std::initializer_list<QWidget*>{m_selAgente, m_selFormulaPagamento, m_gestioni})
        if (!child->parentWidget())
            delete child;
}

// Completes the window before the first load: selectors, menu, columns, and last the link between
// the current row and the customer fields. OnEventLoad relies on the columns and on the selectors
// being in place.
bool CDlgGestioneCondizioniVendita::OnEventPreLoad() {
    QWidget* agente = CDialogItem::Find(this, 9416);
    // The entry for all agents has id -1. OnEventLoad adds a condition only for ids above 0, so
    // this choice leaves the agent out of the query.
    m_selAgente->EnableNullItem(true, QStringLiteral("*** Tutti ***"), -1);
    m_selAgente->m_arrSelectionChangedListener << &m_reloadAgente;
    m_selAgente->Create(agente);
    agente->layout()->addWidget(m_selAgente);
    m_selAgente->EnableWindow(true);
    m_selAgente->SetID(-1);
    m_selAgente->Select();

    QWidget* formula = CDialogItem::Find(this, 9417);
    m_selFormulaPagamento->EnableNullItem(true, QStringLiteral("*** Tutte ***"), -1);
    m_selFormulaPagamento->m_arrSelectionChangedListener << &m_reloadFormulaPagamento;
    m_selFormulaPagamento->Create(formula);
    formula->layout()->addWidget(m_selFormulaPagamento);
    m_selFormulaPagamento->SetID(-1);
    m_selFormulaPagamento->Select();

    const QString list =
        QStringLiteral("?module=sistema&action=actionlistclass&moduleexec=anagrafica&actionexec=%1");
    m_gestioni->AddMenuItem(list.arg(QStringLiteral("listacollaboratori")),
                            QStringLiteral("Gestione collaboratori"));
    m_gestioni->AddMenuItem(list.arg(QStringLiteral("listabanche")), QStringLiteral("Gestione banche"));
    m_gestioni->AddMenuItem(list.arg(QStringLiteral("listaagenzie")), QStringLiteral("Gestione agenzie"));
    m_gestioni->AddMenuItem(list.arg(QStringLiteral("listaformulepagamento")),
                            QStringLiteral("Gestione condizioni di pagamento"));
    QWidget* gestioni = CDialogItem::Find(this, 9420);
    m_gestioni->Create(gestioni);
    gestioni->layout()->addWidget(m_gestioni);

    using T = CDorvoListColumnInfo;
    struct SColumn {
        const char* title;
        int width;
        int format;
        int type;
        int edit;
    };
    // The position in this table is the column number. It has to follow the order of the column
    // enumerators, since the loop compares c with eProvvigione and the other methods address cells
    // by enumerator.
    const SColumn columns[] = {
        {"Cod. Cliente", 100, LVCFMT_RIGHT, T::eInteger, T::eEditNone},
        {"Ragione Sociale", 200, LVCFMT_LEFT, T::eText, T::eEditNone},
        {"Agente", 200, LVCFMT_LEFT, T::eText, T::eEditCombo},
        {"Provv.", 60, LVCFMT_RIGHT, T::ePercent, T::eEditText},
        {"Fascia Sconto", 200, LVCFMT_LEFT, T::eText, T::eEditCombo},
        {"Cond. Pagamento", 200, LVCFMT_LEFT, T::eText, T::eEditCombo},
        {"Banca", 200, LVCFMT_LEFT, T::eText, T::eEditCombo},
        {"Agenzia", 200, LVCFMT_LEFT, T::eText, T::eEditCombo},
        {"Conto Corrente", 150, LVCFMT_LEFT, T::eText, T::eEditText},
        {"CIN", 50, LVCFMT_LEFT, T::eText, T::eEditText},
        {"IBAN", 200, LVCFMT_LEFT, T::eText, T::eEditText},
    };
    // Only the commission receives a number of decimals; -1 goes to the other columns.
    for (int c = 0; c < int(std::size(columns)); ++c)
        CDorvoListWindowSupport::InsertColumn(*m_List, c, QString::fromUtf8(columns[c].title),
                                              columns[c].width, columns[c].format, columns[c].type,
                                              columns[c].edit, c == eProvvigione ? m_nPrecisioneSconti : -1);
    // The band is never shown; the commission only where commissions are kept by customer.
    m_List->SetColumnVisible(eFasciaSconto, FALSE);
    // The column is hidden and not left out, so that the ones after it keep the numbers their
    // enumerators stand for.
    m_List->SetColumnRemovable(eFasciaSconto, FALSE);
    // Starting from 0 means that a failed read hides the commission, exactly as a setting other
    // than 4 does.
    int provvigione = 0;
    try {
        provvigione = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("magazzino/provvigione"));
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    if (provvigione != 4) {
        m_List->SetColumnVisible(eProvvigione, FALSE);
        m_List->SetColumnRemovable(eProvvigione, FALSE);
    }
    // An invalid index, as when no row is current, is passed on as -1, and ShowCliente then
    // empties the two fields.
    connect(m_List->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { ShowCliente(current.isValid() ? current.row() : -1); });
    return true;
}

bool CDlgGestioneCondizioniVendita::OnEventPostLoad() {
    // The state only: the window is shown by whoever shows it (modal or not).
    setWindowState(windowState() | Qt::WindowMaximized);
    return false;
}

void CDlgGestioneCondizioniVendita::OnChangeAgente(long) {
    OnEventLoad();
}

// Rebuilds the whole list from the database. It runs for the load event and again at each change
// of a selector, so it first clears the rows and the customer fields of the previous result.
bool CDlgGestioneCondizioniVendita::OnEventLoad() {
    m_List->DeleteAllItems();
    m_editCodiceCliente->clear();
    m_editNomeCliente->clear();
    QString where =
        QStringLiteral(" ( ( AZIENDA_F_TIPO_RAPPORTO = ? ) OR ( AZIENDA_F_TIPO_RAPPORTO = ? ) ) ");
    // The values must stand in the same order as the question marks. With agent 12 and payment
    // condition 5 chosen the list is 3, 1, 12, 5; with both selectors on "all" it is just 3, 1.
    QVariantList params{3, 1};
    if (m_selAgente->GetID() > 0) {
        where += QStringLiteral(" AND  ( AGENTE_ID = ?) ");
        params << qlonglong(m_selAgente->GetID());
    }
    if (m_selFormulaPagamento->GetID() > 0) {
        where += QStringLiteral(" AND  ( FORMPAG_ID = ?) ");
        params << qlonglong(m_selFormulaPagamento->GetID());
    }
    const QString sql = QStringLiteral("SELECT * FROM CONDIZIONE_VENDITA WHERE ") + where +
                        QStringLiteral(" ORDER BY AZIENDA_ID");
    // Drawing is off while rows are added; both the error path and the normal end have to switch
    // it on again.
    m_List->SetRedraw(false);
    try {
        CODBCRecordset rs(GetDatabase());
        rs.setFilterParams(params);
        rs.Open(sql.toUtf8().constData(), CRecordset::forwardOnly,
                CRecordset::readOnly | CRecordset::executeDirect);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const long id = conditionsId(rs, "AZIENDA_ID");
            // Appending at the current count keeps the rows in the order of the query, by
            // AZIENDA_ID.
            const int row = m_List->InsertItem(m_List->GetItemCount(), id);
            // StoreCell reads this id back to know which record an edited row belongs to.
            m_List->SetItemData(row, eCliente, DWORD(id));
            m_List->SetItemText(row, eRagioneSociale, conditionsText(rs, "AZIENDA_RAGIONE_SOCIALE"));
            const long agente = conditionsId(rs, "AGENTE_ID");
            // The name is built only when there is an agent; otherwise two empty parts would leave
            // a lone space in the cell. Bank and branch below follow the same rule.
            m_List->SetItemText(row, eAgente,
                                agente > 0 ? conditionsText(rs, "AGENTE_COGNOME") + QLatin1Char(' ') +
                                                 conditionsText(rs, "AGENTE_NOME")
                                           : QString());
            // The cell holds an unsigned number, so a negative id is brought to 0, meaning no
            // agent, before the conversion.
            m_List->SetItemData(row, eAgente, DWORD(std::max(agente, 0L)));
            m_List->SetItemText(row, eProvvigione, conditionsText(rs, "AGENTE_PROVVIGIONE"));
            m_List->SetItemText(row, eFasciaSconto, conditionsText(rs, "SCONTO_DESCRIZIONE"));
            m_List->SetItemText(row, eFormulaPagamento, conditionsText(rs, "FORMPAG_DESCRIZIONE"));
            m_List->SetItemData(row, eFormulaPagamento, DWORD(conditionsId(rs, "FORMPAG_ID")));
            const long banca = conditionsId(rs, "BANCA_ID");
            m_List->SetItemText(row, eBanca,
                                banca > 0 ? conditionsText(rs, "BANCA_ABI") + QLatin1Char(' ') +
                                                conditionsText(rs, "BANCA_DESCRIZIONE")
                                          : QString());
            m_List->SetItemData(row, eBanca, DWORD(banca));
            const long agenzia = conditionsId(rs, "BANCA_AGENZIA_ID");
            m_List->SetItemText(row, eAgenzia,
                                agenzia > 0 ? conditionsText(rs, "BANCA_AGENZIA_CAB") + QLatin1Char(' ') +
                                                  conditionsText(rs, "BANCA_AGENZIA_DESCRIZIONE")
                                            : QString());
            m_List->SetItemData(row, eAgenzia, DWORD(agenzia));
            m_List->SetItemText(row, eContoCorrente, conditionsText(rs, "CONTO_CORRENTE"));
            m_List->SetItemText(row, eCin, conditionsText(rs, "CIN"));
            m_List->SetItemText(row, eIban, conditionsText(rs, "IBAN"));
        }
    } catch (const CDBException& e) {
        // Nothing half read stays on screen.
        m_List->DeleteAllItems();
        // Drawing resumes before the message opens, so the emptied list can be repainted while the
        // box waits for an answer.
        m_List->SetRedraw(true);
        AfxMessageBox(e);
        return true;
    }
    m_List->SetRedraw(true);
    return true;
}

// Copies code and name from the cells of the row, with no query. A row the list does not have, -1
// included, empties both fields.
void CDlgGestioneCondizioniVendita::ShowCliente(int row) {
    if (!m_List->CtrlItem(row)) {
        m_editCodiceCliente->clear();
        m_editNomeCliente->clear();
        return;
    }
    m_editCodiceCliente->setText(m_List->GetItemText(row, eCliente));
    m_editNomeCliente->setText(m_List->GetItemText(row, eRagioneSociale));
}

// Decides whether a cell may be edited and prepares its editor: 1 refuses the edit, 0 lets it go
// on. Customer code, name and discount band are read-only here, whatever the column definition
// says.
int CDlgGestioneCondizioniVendita::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    const int column = info.item.iSubItem;
    if (column == eCliente || column == eRagioneSociale || column == eFasciaSconto || column > eIban)
        return 1;
    // Branches are offered for the bank of the row, so with no bank there would be nothing to
    // choose from.
    if (column == eAgenzia && long(m_List->GetItemData(info.item.iItem, eBanca)) <= 0)
        return 1;
    // For this notification lParam carries the editor widget; in OnListEndLabelEdit the same field
    // carries the chosen id.
    auto* editor = reinterpret_cast<QWidget*>(info.item.lParam);
    if (const int length = conditionsMaxLength(column); length > 0) {
        conditionsLimit(editor, length);
        return 0;
    }
    // The commission column arrives here as well: its editor is no combo box, so FillCombo returns
    // false and the edit simply proceeds.
    try {
        if (!FillCombo(info.item.iItem, column, editor))
            return 0;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        // The failure may have come halfway through the entries, so the edit is refused and an
        // incomplete choice is not offered.
        return 1;
    }
    return 0;
}

// Fills the combo with the records that suit the column, each entry carrying its record's ID as
// item data. Returns false, touching nothing, when the editor is not a combo box. Database
// exceptions are left to the caller.
bool CDlgGestioneCondizioniVendita::FillCombo(int row, int column, QWidget* editor) {
    auto* combo = dynamic_cast<CExtComboBox*>(editor);
    if (!combo)
        return false;
    combo->ResetContent();
    // The blank entry with id 0 is how the user removes a value: StoreCell turns an id of 0 into
    // NULL for agent, payment condition and branch.
    combo->SetItemData(combo->AddString(QString()), 0);
    CDatabase* database = GetDatabase();
    switch (column) {
    case eAgente: {
        CCollaboratoreSet rs(database);
        rs.m_strSort = QStringLiteral("COGNOME, NOME");
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const int item = combo->AddString(rs.m_COGNOME);
            // Text 1 is the entry's second column, here the first name beside the surname.
            combo->SetItemText(item, 1, rs.m_NOME);
            combo->SetItemData(item, DWORD(rs.m_ID));
        }
        break;
    }
    case eFormulaPagamento: {
        CFormulaPagamentoSet rs(database);
        rs.m_strSort = QStringLiteral("DESCRIZIONE");
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext())
            combo->SetItemData(combo->AddString(rs.m_DESCRIZIONE), DWORD(rs.m_ID));
        break;
    }
    case eBanca: {
        CBancaSet rs(database);
        rs.m_strSort = QStringLiteral("ABI, DESCRIZIONE");
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const int item = combo->AddString(rs.m_ABI);
            combo->SetItemText(item, 1, rs.m_DESCRIZIONE);
            combo->SetItemData(item, DWORD(rs.m_ID));
        }
        break;
    }
    case eAgenzia: {
        CBancaAgenziaSet rs(database);
        rs.m_strFilter = QStringLiteral("ID_BANCA = ?");
        // The bank is taken from the cell of this row, so only its own branches are listed.
        rs.addFilterParam(qlonglong(m_List->GetItemData(row, eBanca)));
        rs.m_strSort = QStringLiteral("CAB, DESCRIZIONE");
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const int item = combo->AddString(rs.m_CAB);
            combo->SetItemText(item, 1, rs.m_DESCRIZIONE);
            combo->SetItemData(item, DWORD(rs.m_ID));
        }
        break;
    }
    default:
        break;
    }
    return true;
}

// Returns 1 when StoreCell accepted the value and 0 when the edit is cancelled, refused or failed.
// Database exceptions from StoreCell stop here and become a message.
int CDlgGestioneCondizioniVendita::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    if (!info.item.pszText)
        return 0; // cancelled
    const int row = info.item.iItem;
    const int column = info.item.iSubItem;
    // Checked again because conditionsLimit does nothing for an editor of an unexpected class.
    if (const int length = conditionsMaxLength(column); length > 0 && info.item.pszText->size() > length)
        return 0;
    try {
        return StoreCell(row, column, *info.item.pszText, long(info.item.lParam), info) ? 1 : 0;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return 0;
    }
}

// The list may be older than the database, so StoreCell asks this before writing for a customer
// removed in the meantime.
bool CDlgGestioneCondizioniVendita::AziendaExists(long idAzienda) {
    CAziendaSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("ID = ?");
    rs.addFilterParam(qlonglong(idAzienda));
    rs.Open();
    return !rs.IsEOF();
}

// Writes the agent or the commission of a customer, the column telling which. The other of the two
// is left alone in an existing record, and the argument that does not belong to the column is
// ignored.
void CDlgGestioneCondizioniVendita::StoreAziendaSconto(long idAzienda, int column, long idAgente,
                                                       const QString& provvigione) {
    CAziendaScontoSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("ID_AZIENDA = ?");
    rs.addFilterParam(qlonglong(idAzienda));
    rs.Open();
    // A customer may have no such record yet; the first agent or commission entered creates it,
    // later ones edit it.
    if (rs.IsEOF()) {
        rs.AddNew();
        rs.m_ID_AZIENDA = idAzienda;
        rs.SetFieldNull(&rs.m_ID_AGENTE); // no agent until one is chosen
    } else {
        rs.Edit();
    }
    if (column == eAgente) {
        if (idAgente > 0) {
            // The null mark comes off before the value is assigned, so that an agent can take the
            // place of a missing one.
            rs.SetFieldNull(&rs.m_ID_AGENTE, FALSE);
            rs.m_ID_AGENTE = idAgente;
        } else
            rs.SetFieldNull(&rs.m_ID_AGENTE);
    } else {
        // StoreCell calls this method for two columns only, so what is not the agent is the
        // commission.
        rs.m_PROVVIGIONE = provvigione;
    }
    rs.Update();
}

// Validates one edited cell and writes it where it belongs: agent and commission through
// StoreAziendaSconto, the remaining columns into the partner's record. The bank has no field of
// its own and only affects the branch. False means the value was not accepted; id counts for combo
// columns, text for the free ones.
bool CDlgGestioneCondizioniVendita::StoreCell(int row, int column, const QString& text, long id,
                                              const NMLVDISPINFO& info) {
    const long idAzienda = long(m_List->GetItemData(row, eCliente));
    QString provvigione;
    // The number is checked before any query, so a mistyped commission costs a message and nothing
    // else.
    if (column == eProvvigione) {
        Decimal value;
        QString message;
        if (!PricingCells::ReadCellNumber(info, m_nPrecisioneSconti, &value, &message)) {
            AfxMessageBox(message, MB_ICONEXCLAMATION);
            return false;
        }
        // The invariant locale keeps the stored text independent of the user's decimal separator.
        // With two decimals, 12.347 is stored as 12.35.
        provvigione = value.ToRoundedString(m_nPrecisioneSconti, LOCALE_INVARIANT, false);
    }
    if (!AziendaExists(idAzienda)) {
        AfxMessageBox(QStringLiteral("Soggetto non trovato!"), MB_ICONEXCLAMATION);
        return false;
    }
    CDatabase* database = GetDatabase();
    switch (column) {
    case eAgente:
        StoreAziendaSconto(idAzienda, column, id, QString());
        return true;
    case eProvvigione:
        StoreAziendaSconto(idAzienda, column, 0, provvigione);
        // The cell shows what was stored, whatever form the text was typed in.
        m_List->SetItemText(row, eProvvigione, provvigione);
        return info.item.mask & LVIF_PARAM;
    // No bank id is written. The choice narrows the branches FillCombo offers afterwards, and the
    // branch is what the partner's record keeps.
    case eBanca: {
        // The bank is not the partner's: only a branch of another bank goes.
        const long agenzia = long(m_List->GetItemData(row, eAgenzia));
        if (agenzia <= 0)
            return true;
        CBancaAgenziaSet rs(database);
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(agenzia));
        rs.Open();
        // Say the row has branch 40 of bank 7: choosing bank 7 again keeps it, while bank 9 or the
        // blank entry with id 0 removes it. A branch no longer in the table is removed too.
        if (rs.IsEOF() || rs.m_ID_BANCA != id) {
            const QVariantList params{qlonglong(idAzienda)};
            database->ExecuteSQL(QStringLiteral("UPDATE AZIENDA SET ID_BANCA_AGENZIA = NULL WHERE ID = ?"),
                                 params);
            // The cell is emptied only after the update went through; if that throws, the row
            // still shows the branch the database holds.
            m_List->SetItemText(row, eAgenzia, QString());
            m_List->SetItemData(row, eAgenzia, 0);
        }
        return true;
    }
    default:
        break;
    }
    // Payment condition, branch, account, CIN and IBAN are all fields of the partner's record, so
    // one Edit and one Update serve them all.
    CAziendaSet rs(database);
    rs.m_strFilter = QStringLiteral("ID = ?");
    rs.addFilterParam(qlonglong(idAzienda));
    rs.Open();
    if (rs.IsEOF())
        return false;
    // Edit has to come before the assignments; Update then writes the field changed in between.
    rs.Edit();
    switch (column) {
    case eFormulaPagamento:
        if (id > 0) {
            rs.SetFieldNull(&rs.m_ID_FORMULA_PAGAMENTO, FALSE);
            rs.m_ID_FORMULA_PAGAMENTO = id;
        } else
            rs.SetFieldNull(&rs.m_ID_FORMULA_PAGAMENTO);
        break;
    case eAgenzia:
        if (id > 0) {
            rs.SetFieldNull(&rs.m_ID_BANCA_AGENZIA, FALSE);
            rs.m_ID_BANCA_AGENZIA = id;
        } else
            rs.SetFieldNull(&rs.m_ID_BANCA_AGENZIA);
        break;
    case eContoCorrente:
        // Texts are stored as typed, and an emptied cell gives an empty string, whereas the ids
        // above become NULL.
        rs.m_CONTO_CORRENTE = text;
        break;
    case eCin:
        rs.m_CIN = text;
        break;
    case eIban:
        rs.m_IBAN = text;
        break;
    default:
        // A column with no field here leaves before Update, so nothing is written.
        return false;
    }
    rs.Update();
    return true;
}
