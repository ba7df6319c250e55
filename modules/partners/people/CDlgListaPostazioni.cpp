/*
 * Fills a list from the workstation view and keeps it in step with the edits made through the
 * form. The text of the first column is the record's key: loading writes it, and modify, view,
 * delete and the cash command read it back to find the record. A full load, an insert and a modify
 * fill their rows through the same method, so a new column has to be handled there once. The cash
 * panel is reached through a handler shared by the whole process, which has to be installed before
 * the command can open it.
 */
#include "CDlgListaPostazioni.h"
#include "controls/CDorvoListColumnInfo.h"
#include "framework/controlpanel/CChildGestioni.h"
#include "framework/dialogs/CDorvoButtons.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/lists/ListColumns.h"
#include "partners/people/CDlgPostazione.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "warehouse/CPostazioneCompletaSet.h"
#include "warehouse/CPostazioneSet.h"
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

IMPLEMENT_DYNCREATE(CDlgListaPostazioni, CDorvoListDialog)

namespace {

// A function-local static is built on first use, so a handler can be installed even during another
// unit's static initialisation. It starts empty, which OnLpostControlla tests for.
CDlgListaPostazioni::ControlloCassaHandler& controlloCassa() {
    static CDlgListaPostazioni::ControlloCassaHandler handler;
    return handler;
}

// The values are column indexes and must keep the order of the table in OnEventInsertColumns.
// OnEventPreLoad also loops over a range of them, so a column added in the middle can fall into
// that range.
enum EColumn {
    eDescrizione,
    eProdotto,
    eCodStampante,
    eStampante,
    ePorta,
    eParametri,
    eStampanteRicevute,
    eParametriRicevute,
    eDisplay,
    eParametriDisplay,
};

} // namespace

// Replaces the handler for all instances of the dialog; passing an empty function uninstalls it.
void CDlgListaPostazioni::SetControlloCassa(ControlloCassaHandler handler) {
    controlloCassa() = std::move(handler);
}

// Dynamic creation needs a constructor without arguments; parent and database are null here.
CDlgListaPostazioni::CDlgListaPostazioni() : CDorvoListDialog(IDD, nullptr, nullptr) { Build(); }

CDlgListaPostazioni::CDlgListaPostazioni(QWidget* parent, CDatabase* database)
    : CDorvoListDialog(IDD, parent, database) {
    Build();
}

CDlgListaPostazioni::~CDlgListaPostazioni() = default;

void CDlgListaPostazioni::Build() {
    setWindowTitle(QStringLiteral("postazione/postazioni/una"));
    auto* layout = new QVBoxLayout(this);
    QHBoxLayout* commands = CDorvoListWindowSupport::NewCommandRow(this);
    // Holds the place of the management panel in the command row; OnEventPreLoad finds it by its
    // id when it adds the panel.
    auto* placeholder = new QWidget(this);
    CDialogItem::SetID(placeholder, IDC_GESTIONI);
    commands->addWidget(placeholder);
    m_btnCassa = new QPushButton(this);
    CDialogItem::SetID(m_btnCassa, IDC_CASSA);
    // Hidden and disabled until OnEventPreLoad gives the button its text and icon and shows it.
    m_btnCassa->setEnabled(false);
    m_btnCassa->hide();
    commands->addWidget(m_btnCassa);
    layout->addLayout(commands);
    layout->addWidget(&m_List);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));
    connect(m_btnCassa, &QPushButton::clicked, this, [this] { OnLpostControlla(); });
}

void CDlgListaPostazioni::OnEventInsertColumns() {
    // One entry for each EColumn value, in the same order. The printer code has width 0 because it
    // is there for the cash command, not for the user.
    const SListColumn columns[] = {
        {"Descrizione", LVCFMT_LEFT, 150, CDorvoListColumnInfo::eText},
        {"Prodotto", LVCFMT_LEFT, 150, CDorvoListColumnInfo::eText},
        {"Cod. Stampante", LVCFMT_LEFT, 0, CDorvoListColumnInfo::eText},
        {"Stampante fiscale", LVCFMT_LEFT, 150, CDorvoListColumnInfo::eText},
        {"Porta", LVCFMT_RIGHT, 70, CDorvoListColumnInfo::eInteger},
        {"Parametri", LVCFMT_LEFT, 150, CDorvoListColumnInfo::eText},
        {"Stampante ricevute", LVCFMT_LEFT, 150, CDorvoListColumnInfo::eText},
        {"Parametri stamp. ricev.", LVCFMT_LEFT, 150, CDorvoListColumnInfo::eText},
        {"Visore cliente", LVCFMT_LEFT, 150, CDorvoListColumnInfo::eText},
        {"Parametri visore cliente", LVCFMT_LEFT, 150, CDorvoListColumnInfo::eText},
    };
    ListColumns::Insert(m_List, columns);
}

void CDlgListaPostazioni::OnEventPreLoad() {
    m_List.SetColumnVisible(eCodStampante, FALSE);
    m_List.SetColumnRemovable(eCodStampante, FALSE);
    // Covers columns 3 to 7, from the fiscal printer to the receipt printer's parameters; the two
    // customer display columns are not touched.
    for (int c = eStampante; c <= eParametriRicevute; ++c) {
        m_List.SetColumnVisible(c, TRUE);
        m_List.SetColumnRemovable(c, TRUE);
    }
    // The panel is created and filled only the first time, so a repeated pre-load adds no second
    // panel or duplicate entries; enabling and showing it below happens on each call.
    if (!m_pGestioni) {
        m_pGestioni = new CChildGestioni(this, GetDatabase());
        const QString base = QStringLiteral("?module=sistema&action=%1&moduleexec=magazzino&actionexec=%2");
        const struct {
            const char* text;
            const char* action;
            const char* exec;
        } items[] = {
            {"Modifica rapida articoli...", "actionlisteditableclass", "modificarapidaarticoli"},
            {"Gestione articoli...", "actionlistclass", "listaarticoli"},
            {"Gestione categorie...", "actionlistclass", "listacategorie"},
            {"Gestione famiglie...", "actionlistclass", "listafamiglie"},
            {"Gestione gruppi...", "actionlistclass", "listagruppi"},
            {"Gestione reparti...", "actionlistclass", "listareparti"},
            {"Gestione iva...", "actionlistclass", "listaiva"},
            {"Gestione promozioni...", "actionlistclass", "listapromozioni"},
        };
        // The two-argument arg() replaces %1 and %2 in one pass. The VAT entry, for example,
        // becomes
        // "?module=sistema&action=actionlistclass&moduleexec=magazzino&actionexec=listaiva".
        for (const auto& item : items)
            m_pGestioni->AddMenuItem(base.arg(QLatin1String(item.action), QLatin1String(item.exec)),
                                     QString::fromUtf8(item.text));
        m_pGestioni->Create(this);
        AddChildDialogWithPlaceHolder(m_pGestioni, IDC_GESTIONI, false);
    }
    m_pGestioni->setEnabled(true);
    m_pGestioni->show();
    m_btnCassa->setText(QStringLiteral("Cassa"));
    CDorvoButtons::SetIcon(m_btnCassa, IDI_CASSA, 16, 16);
    m_btnCassa->setFlat(false);
    m_btnCassa->setToolTip(QStringLiteral("Gestione cassa off-line"));
    m_btnCassa->setEnabled(true);
    m_btnCassa->show();
}

// On a database error the message is shown, the rows read so far stay in the list and the sort is
// still applied.
void CDlgListaPostazioni::OnEventLoad() {
    m_List.DeleteAllItems();
    try {
        CPostazioneCompletaSet set(GetDatabase());
        set.m_strSort = QStringLiteral("ID");
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // The current item count is one past the last row, which makes the filling method insert
        // instead of overwrite.
        for (; !set.IsEOF(); set.MoveNext())
            GestisciElementoLista(set, m_List.GetItemCount());
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    m_List.SetSortedColumn(eDescrizione, 1);
}

// Rereads one workstation by key. When the record is no longer found the row stays as it was; a
// database exception goes on to the caller, as OnEventUpdate expects.
void CDlgListaPostazioni::GestisciElementoLista(const QString& name, int row) {
    CPostazioneCompletaSet set(GetDatabase());
    set.m_strFilter = QStringLiteral("( ID = ? )");
    set.setFilterParams({name});
    set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    if (!set.IsEOF())
        GestisciElementoLista(set, row);
}

// With three rows, row 3 is inserted and row 1 is overwritten. After an insert the index returned
// by the list is used for the remaining columns.
void CDlgListaPostazioni::GestisciElementoLista(CPostazioneCompletaSet& set, int row) {
    if (row >= m_List.GetItemCount())
        row = m_List.InsertItem(row, set.m_ID);
    else
        m_List.SetItemText(row, eDescrizione, set.m_ID);
    m_List.SetItemText(row, eProdotto, set.m_PRODOTTO);
    m_List.SetItemText(row, eCodStampante, set.m_STAFIS_ID);
    m_List.SetItemText(row, eStampante, set.m_STAFIS_DESCRIZIONE);
    QString porta;
    // A null port gives empty text and data -1, 0 gives "FILE" and 3 gives "COM3" with data 3. A
    // negative port also shows empty text but keeps its own value as data.
    long data = -1;
    if (!set.IsFieldNull(&set.m_PORTA)) {
        data = set.m_PORTA;
        porta = set.m_PORTA > 0 ? QStringLiteral("COM%1").arg(set.m_PORTA)
                                : (set.m_PORTA == 0 ? QStringLiteral("FILE") : QString());
    }
    m_List.SetItemText(row, ePorta, porta);
    // The cast turns -1 into the largest DWORD; OnLpostControlla reverses it when it reads the
    // port.
    m_List.SetItemData(row, ePorta, static_cast<DWORD>(data));
    m_List.SetItemText(row, eParametri, set.m_PARAMETRI);
    m_List.SetItemText(row, eStampanteRicevute, set.m_STAMPANTE_RICEVUTE);
    m_List.SetItemText(row, eParametriRicevute, set.m_STAMPANTE_RICEVUTE_PARAMETRI);
    m_List.SetItemText(row, eDisplay, set.m_CUSTOMER_DISPLAY);
    m_List.SetItemText(row, eParametriDisplay, set.m_CUSTOMER_DISPLAY_PARAMETRI);
}

// Callers tell a cancelled form from a confirmed one with isNull(), so the null string must not be
// replaced by an empty one.
QString CDlgListaPostazioni::RunForm(EDorvoWindowOperation operation, const QString& name) {
    CDlgPostazione form(this, GetDatabase());
    form.SetOperation(operation);
    form.SetNumero(name);
    if (form.DoModal() != IDOK)
        return QString();
    return form.GetNumero();
}

void CDlgListaPostazioni::OnEventNew() {
    const QString name = RunForm(eOperationInsert, QString());
    if (name.isNull())
        return;
    try {
        m_List.UnselectAllItems();
        // The new record is read back through the view, which also supplies the printer
        // description. If the view does not return it, no row is added.
        CPostazioneCompletaSet set(GetDatabase());
        set.m_strFilter = QStringLiteral("( ID = ? )");
        set.setFilterParams({name});
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (set.IsEOF())
            return;
        // The row has to exist before the filling method is called: with index 0 and a list that
        // is not empty, that method would overwrite the first workstation.
        m_List.InsertItem(0, set.m_ID);
        GestisciElementoLista(set, 0);
        m_List.SelectItem(0, true);
        m_List.EnsureVisible(0, false);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

void CDlgListaPostazioni::OnEventUpdate() {
    const int row = GetListSelectedItem();
    const QString name = RunForm(eOperationModify, row >= 0 ? m_List.GetItemText(row, eDescrizione) : QString());
    if (name.isNull() || row < 0)
        return;
    try {
        // Uses the name returned by the form, not the old cell text, so a workstation whose name
        // changed in the form is looked up by its new key.
        GestisciElementoLista(name, row);
        m_List.UnselectAllItems();
        m_List.SelectItem(row, true);
        m_List.EnsureVisible(row, false);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

void CDlgListaPostazioni::OnEventView() {
    const int row = GetListSelectedItem();
    if (row >= 0)
        RunForm(eOperationView, m_List.GetItemText(row, eDescrizione));
}

void CDlgListaPostazioni::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    if (AfxMessageBox(QStringLiteral("Eliminare la postazione selezionata?"),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    try {
        // Deletion goes through the table's own set, while the list is read from the view.
        CPostazioneSet set(GetDatabase());
        set.m_strFilter = QStringLiteral("ID = ?");
        set.setFilterParams({m_List.GetItemText(row, eDescrizione)});
        set.Open();
        if (!set.IsEOF())
            set.Delete();
        // Reached also when the record was already gone, so a stale row disappears. If the
        // deletion throws, this line is skipped and the row stays.
        m_List.DeleteItem(row);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

void CDlgListaPostazioni::OnLpostControlla() {
    const int row = GetListSelectedItem();
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un elemento dalla lista"), MB_ICONEXCLAMATION);
        return;
    }
    CControlloCassa panel;
    panel.m_strType = m_List.GetItemText(row, eCodStampante);
    if (panel.m_strType.isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nNessuna stampante fiscale definita\nper la postazione selezionata"),
                      MB_ICONEXCLAMATION);
        return;
    }
    panel.m_strPostazione = m_List.GetItemText(row, eDescrizione);
    // Going through int restores the sign: the stored 0xFFFFFFFF becomes -1 again, whereas a
    // direct cast to a 64-bit long would give 4294967295.
    panel.m_lPorta = static_cast<long>(static_cast<int>(m_List.GetItemData(row, ePorta)));
    panel.m_strParametri = m_List.GetItemText(row, eParametri);
    if (!controlloCassa()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl pannello di controllo della cassa non è installato."),
                      MB_ICONEXCLAMATION);
        return;
    }
    // The panel data is a local passed by reference, so a handler that needs it after returning
    // has to copy it.
    controlloCassa()(this, GetDatabase(), panel);
}
