/*
 * Shows a partner as a tree and runs the commands its nodes offer: adding, editing and deleting
 * records, and calling, mailing or opening a map. A right click, a button or a double click first
 * records a node with Use, and the command handlers then fetch it with InUse, which returns it
 * only if it still exists and has a type they accept. Forms and deletions work on the database
 * first, and the tree is reloaded or trimmed only once they succeed. Any step that replaces nodes
 * must also drop the recorded one with Use(nullptr).
 */
#include "partners/partners/CChildTreeAzienda.h"

#include "controls/ImageStrip.h"
#include "data/core/CConfigReader.h"
#include "core/CRecapitoSet.h"
#include "core/CTipoRecapitoSet.h"
#include "dblib/CODBCRecordset.h"
#include "framework/application/CPartnerEditorHost.h"
#include "framework/application/CUrlOpener.h"
#include "partners/partners/CDlgRecapito.h"
#include "partners/partners/CDlgSede.h"
#include "partners/partners/CDlgSedeSpedizione.h"
#include "partners/partners/CInfoAziendaTreeCtrl.h"
#include "partners/partners/CodeTableSql.h"
#include "partners/people/CDlgPersona.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDialogItem.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CChildTreeAzienda, CDorvoChildDialog)

const QString CChildTreeAzienda::kChiaveMappa = QStringLiteral("mappe/indirizzo");
// Used when the parameter under kChiaveMappa is blank or can't be read.
const QString CChildTreeAzienda::kMappaPredefinita = QStringLiteral("https://maps.google.com/maps");

namespace {
using T = CInfoAziendaTreeCtrl;

QString NonDisponibile() {
    return QStringLiteral(
        "Funzionalità non disponibile:\n\nattualmente il sistema non è configurato per supportare questa "
        "operazione.");
}

void Informa(const QString& text) {
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

// The strip is cut into 16 by 16 images and the first becomes the icon; if none loads, the button
// keeps just its text.
QPushButton* StripBottone(QWidget* parent, int id, const QString& text, UINT icon) {
    auto* button = new QPushButton(text, parent);
    CDialogItem::SetID(button, id);
    const QList<QPixmap> images = LoadImageStrip(icon, 16, 16);
    if (!images.isEmpty())
        button->setIcon(images.first());
    return button;
}

// The node's model index: it stops being valid once the node is removed, even where a node
// made later takes the removed one's memory.
QModelIndex nodeIndex(const QTreeWidget* tree, HTREEITEM item) {
    // No item gives the invalid index, which Qt's models also take as the root. This ends the
    // recursion below and lets Use(nullptr) store an index that is never valid.
    if (!item)
        return QModelIndex();
    HTREEITEM parent = item->parent();
    const int row = parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
    // Climbs to the root and builds the index on the way back. The second child of the first
    // top-level node becomes index(1, 0, index(0, 0, root)). A row of -1 means that the item isn't
    // in this tree.
    return row < 0 ? QModelIndex() : tree->model()->index(row, 0, nodeIndex(tree, parent));
}
} // namespace

CChildTreeAzienda::CChildTreeAzienda(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(5538, parent, database), m_Tree(new CInfoAziendaTreeCtrl(this)) {
    CDialogItem::SetID(m_Tree, 6344);
    m_Tree->setHeaderHidden(true);
    m_Tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_btnAggiungi = StripBottone(this, 6346, QStringLiteral("Aggiungi"), 11366);
    m_btnModifica = StripBottone(this, 6348, QStringLiteral("Modifica"), 11364);
    m_btnElimina = StripBottone(this, 6350, QStringLiteral("Elimina"), 11360);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnAggiungi);
    buttons->addWidget(m_btnModifica);
    buttons->addWidget(m_btnElimina);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(m_Tree, 1);

    // Exceptions must not escape from a slot into Qt's event loop, so each slot is wrapped. The
    // handlers themselves catch at most CDBException; a new connection here should be wrapped as
    // well.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_Tree, &QWidget::customContextMenuRequested, this,
            guard([this](const QPoint& pos) { OnRclickChtreeazTree(pos); }));
    connect(m_Tree, &QTreeWidget::itemDoubleClicked, this, guard([this] { OnDblclkChtreeazTree(); }));
    connect(m_btnAggiungi, &QPushButton::clicked, this, guard([this] { OnChtreeazAggiungi(); }));
    connect(m_btnModifica, &QPushButton::clicked, this, guard([this] { OnChtreeazModifica(); }));
    connect(m_btnElimina, &QPushButton::clicked, this, guard([this] { OnChtreeazElimina(); }));
}

// The tree is a child widget, which Qt deletes in the base class destructor, so it still exists
// while this body runs.
CChildTreeAzienda::~CChildTreeAzienda() {
    OnDestroy();
}

void CChildTreeAzienda::OnDestroy() {
    // Holds back the tree's signals until the function returns, so that emptying it calls no
    // handler while nodes are going away.
    const QSignalBlocker quiet(m_Tree);
    m_Tree->DeleteAllItems();
    Use(nullptr);
}

bool CChildTreeAzienda::OnEventPreLoad() {
    m_Tree->Init(GetDatabase());
    return true;
}

// Without a valid partner id the tree is not loaded, but the node in use is dropped in either
// case, because a load replaces the nodes.
bool CChildTreeAzienda::OnEventLoad() {
    if (GetDatabase()) {
        m_Tree->SetDatabase(GetDatabase());
        if (m_lIdAzienda > 0)
            m_Tree->LoadAzienda(m_lIdAzienda);
    }
    Use(nullptr);
    return true;
}

// The partner's own node, or null when the tree is empty or its first node is of another type.
// Commands that concern the partner as a whole use it, whatever node is selected.
HTREEITEM CChildTreeAzienda::TopAzienda() const {
    HTREEITEM top = m_Tree->topLevelItemCount() ? m_Tree->topLevelItem(0) : nullptr;
    return top && m_Tree->GetItemType(top) == T::TypeAzienda ? top : nullptr;
}

// Pointer and index must be set together: the index tells whether the pointer may still be
// followed. Assigning m_itemInUse alone would break the check in GetItemInUse.
void CChildTreeAzienda::Use(HTREEITEM item) {
    m_itemInUse = item;
    m_indexInUse = nodeIndex(m_Tree, item);
}

// Tests the index before handing out the pointer, and so never touches the memory of a node that
// may be gone.
HTREEITEM CChildTreeAzienda::GetItemInUse() const {
    return m_indexInUse.isValid() ? m_itemInUse : nullptr;
}

HTREEITEM CChildTreeAzienda::InUse(std::initializer_list<BYTE> types) const {
    // The node may have gone with a reload the pane did not run (its host reloading the tree),
    // and a node of the reload may have taken its memory: only its model index tells.
    if (!GetItemInUse())
        return nullptr;
    // Reading the type follows the pointer, which is allowed only after the check above.
    const BYTE type = m_Tree->GetItemType(m_itemInUse);
    for (BYTE t : types)
        if (t == type)
            return m_itemInUse;
    return nullptr;
}

// --- Menus -------------------------------------------------------------------------------------

void CChildTreeAzienda::OnRclickChtreeazTree(const QPoint& pos) {
    // The position is relative to the viewport, as itemAt expects; the same viewport converts it
    // to screen coordinates further down. A click on empty space opens no menu and leaves the node
    // in use as it was.
    HTREEITEM item = m_Tree->itemAt(pos);
    if (!item)
        return;
    Use(item);
    const int type = m_Tree->GetItemType(item);
    QMenu* menu = m_popup.CreateSubMenu(0);
    // Everything is switched off first and then enabled by type, so an entry that no rule mentions
    // stays disabled.
    m_popup.DisableAll(menu);
    m_popup.EnableContextMenuTreeAziendaInfo(menu, type);
    if (type == T::TypeRecapito) {
        // The channel's type says which ways of reaching it exist.
        try {
            // Remains -1 when the channel's row is gone or has no type. If the second query then
            // finds no row, found is false and all the ways of reaching the channel passed below
            // are off.
            long idTipo = -1;
            {
                // The inner block closes this recordset before the one for the type is opened.
                CRecapitoSet rs(GetDatabase());
                rs.m_strFilter = QStringLiteral("ID = ?");
                rs.addFilterParam(qlonglong(m_Tree->GetItemId(item)));
                rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
                if (!rs.IsEOF() && !rs.IsFieldNull(&rs.m_IdTipoRecapito))
                    idTipo = rs.m_IdTipoRecapito;
            }
            CTipoRecapitoSet tipo(GetDatabase());
            tipo.m_strFilter = QStringLiteral("ID = ?");
            tipo.addFilterParam(qlonglong(idTipo));
            tipo.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            const bool found = !tipo.IsEOF();
            m_popup.EnableSubMenuComunicazione(menu, found && tipo.m_CHIAMATATELEFONICA,
                                               found && tipo.m_CHIAMATAFAX, found && tipo.m_INVIOMAIL,
                                               found && tipo.m_VAIURL, found && tipo.m_SCRIVILETTERA, false);
        } catch (const CDBException& e) {
            m_popup.CreateSubMenu(-1);
            AfxMessageBox(e);
            // Leaves before TrackSubMenu, so a menu whose entries could not be determined is not
            // shown.
            return;
        }
    }
    const QPoint at = m_Tree->viewport()->mapToGlobal(pos);
    m_popup.TrackSubMenu(this, &at);
}

// Unlike a right click, the buttons act on the selected node. With no selection the type is 0, and
// the menu still opens, at the button's lower left corner.
void CChildTreeAzienda::TrackButtonMenu(QPushButton* button, int subMenu) {
    Use(m_Tree->GetSelectedItem());
    const int type = m_itemInUse ? m_Tree->GetItemType(m_itemInUse) : 0;
    const QPoint at = button->mapToGlobal(QPoint(0, button->height()));
    m_popup.Track(this, type, subMenu, &at);
}

void CChildTreeAzienda::OnChtreeazAggiungi() {
    TrackButtonMenu(m_btnAggiungi, 1);
}

void CChildTreeAzienda::OnChtreeazModifica() {
    TrackButtonMenu(m_btnModifica, 2);
}

void CChildTreeAzienda::OnChtreeazElimina() {
    TrackButtonMenu(m_btnElimina, 3);
}

// Maps a menu command to its handler. Handlers that need a node or the partner check for it again
// through InUse or TopAzienda, so a command arriving after the node has gone does nothing. A new
// command needs a case here, since unknown ids are ignored.
void CChildTreeAzienda::OnPopupMenuCommand(UINT nID) {
    switch (nID) {
    case CPopupMenu::ID_AGGIUNGI_SEDE:
        OnNuovoSede();
        break;
    case CPopupMenu::ID_AGGIUNGI_SPEDIZIONE:
        OnNuovoSedeSpedizione();
        break;
    case CPopupMenu::ID_AGGIUNGI_RECAPITO:
        OnNuovoRecapito();
        break;
    case CPopupMenu::ID_AGGIUNGI_PERSONA:
        OnNuovoPersona();
        break;
    case CPopupMenu::ID_MODIFICA_SOGGETTO:
        OnModificaAzienda();
        break;
    case CPopupMenu::ID_MODIFICA_SEDE:
        OnModificaSede();
        break;
    case CPopupMenu::ID_MODIFICA_SPEDIZIONE:
        OnModificaSedeSpedizione();
        break;
    case CPopupMenu::ID_MODIFICA_RECAPITO:
        OnModificaRecapito();
        break;
    case CPopupMenu::ID_MODIFICA_PERSONA:
        OnModificaPersona();
        break;
    case CPopupMenu::ID_ELIMINA_SEDE:
        OnEliminaSede();
        break;
    case CPopupMenu::ID_ELIMINA_SPEDIZIONE:
        OnEliminaSedeSpedizione();
        break;
    case CPopupMenu::ID_ELIMINA_RECAPITO:
        OnEliminaRecapito();
        break;
    case CPopupMenu::ID_ELIMINA_PERSONA:
        OnEliminaPersona();
        break;
    case CPopupMenu::ID_RICARICA_TUTTO:
    case CPopupMenu::ID_RICARICA_ELEMENTO:
        // Both reload commands read the whole partner again, so the recorded node has to be
        // forgotten even when just one element was meant.
        m_Tree->ReloadAzienda();
        Use(nullptr);
        break;
    case CPopupMenu::ID_TELEFONA:
        OnPopupComunicazioniTelefona();
        break;
    case CPopupMenu::ID_INVIA_EMAIL:
        OnPopupComunicazioniInviaEmail();
        break;
    case CPopupMenu::ID_VAI_URL:
        OnPopupComunicazioniVaiAUrl();
        break;
    case CPopupMenu::ID_CERCA_MAPPA:
        OnPopupComunicazioniCercaConGoogleMaps();
        break;
    case CPopupMenu::ID_INVIA_FAX:
    case CPopupMenu::ID_SCRIVI_LETTERA:
        OnPopupComunicazioniNonDisponibile();
        break;
    default:
        break;
    }
}

// --- Forms -------------------------------------------------------------------------------------

template <class Form, class Setup>
void CChildTreeAzienda::RunForm(EDorvoWindowOperation operation, Setup setup) {
    // Runs a modal form in three steps: operation, then setup, which hands over the record's key,
    // then DoModal. The callers' setup functions capture the tree node by reference and use it
    // only before the dialog opens, so a reload during the dialog doesn't affect them. Anything
    // but OK leaves the tree and the node in use alone.
    Form form(this, GetDatabase());
    form.SetOperation(operation);
    setup(form);
    if (form.DoModal() != IDOK)
        return;
    Use(nullptr);
    m_Tree->ReloadAzienda();
}

// A new branch belongs to the partner, so its key comes from the top node and no particular node
// need be in use.
void CChildTreeAzienda::OnNuovoSede() {
    if (HTREEITEM top = TopAzienda())
        RunForm<CDlgSede>(eOperationInsert, [&](CDlgSede& f) { f.SetAzienda(long(m_Tree->GetItemId(top))); });
}

void CChildTreeAzienda::OnNuovoSedeSpedizione() {
    if (HTREEITEM top = TopAzienda())
        RunForm<CDlgSedeSpedizione>(
            eOperationInsert, [&](CDlgSedeSpedizione& f) { f.SetAzienda(long(m_Tree->GetItemId(top))); });
}

void CChildTreeAzienda::OnNuovoRecapito() {
    // A branch, its address and its group of people are interchangeable here: the id of any of
    // them is passed as the branch's key. The tree must go on storing the branch id on all three,
    // which OnNuovoPersona and OnModificaSede also depend on.
    if (HTREEITEM item = InUse({T::TypeSede, T::TypeIndirizzoSede, T::TypeGruppoPersone}))
        RunForm<CDlgRecapito>(eOperationInsert,
                              [&](CDlgRecapito& f) { f.SetSede(int(m_Tree->GetItemId(item))); });
}

void CChildTreeAzienda::OnNuovoPersona() {
    if (HTREEITEM item = InUse({T::TypeSede, T::TypeIndirizzoSede, T::TypeGruppoPersone}))
        RunForm<CDlgPersona>(eOperationInsert,
                             [&](CDlgPersona& f) { f.SetSede(long(m_Tree->GetItemId(item))); });
}

void CChildTreeAzienda::OnModificaAzienda() {
    HTREEITEM top = TopAzienda();
    if (!top)
        return;
    // The id is copied before the editor runs, so the load afterwards needs no node that might
    // have been replaced meanwhile.
    const long id = long(m_Tree->GetItemId(top));
    if (!CPartnerEditorHost::Modify(this, id))
        return;
    Use(nullptr);
    m_Tree->LoadAzienda(id);
    // Tells connected listeners that the partner's own data changed; the forms started by RunForm
    // don't send this.
    Q_EMIT AggiornaScheda(0, 0);
}

void CChildTreeAzienda::OnModificaSede() {
    if (HTREEITEM item = InUse({T::TypeSede, T::TypeIndirizzoSede, T::TypeGruppoPersone}))
        RunForm<CDlgSede>(eOperationModify, [&](CDlgSede& f) { f.SetId(long(m_Tree->GetItemId(item))); });
}

void CChildTreeAzienda::OnModificaSedeSpedizione() {
    if (HTREEITEM item = InUse({T::TypeSedeSpedizione}))
        RunForm<CDlgSedeSpedizione>(eOperationModify,
                                    [&](CDlgSedeSpedizione& f) { f.SetId(long(m_Tree->GetItemId(item))); });
}

void CChildTreeAzienda::OnModificaRecapito() {
    if (HTREEITEM item = InUse({T::TypeRecapito}))
        RunForm<CDlgRecapito>(eOperationModify,
                              [&](CDlgRecapito& f) { f.SetId(int(m_Tree->GetItemId(item))); });
}

void CChildTreeAzienda::OnModificaPersona() {
    if (HTREEITEM item = InUse({T::TypePersona}))
        RunForm<CDlgPersona>(eOperationModify,
                             [&](CDlgPersona& f) { f.SetId(long(m_Tree->GetItemId(item))); });
}

// --- Deletions ---------------------------------------------------------------------------------

void CChildTreeAzienda::Elimina(BYTE type, const QString& question, const QString& table) {
    // The type must match exactly: with a branch's address node in use, asking to delete the
    // branch does nothing.
    HTREEITEM item = InUse({type});
    if (!item)
        return;
    // The second button, No, is the default, so pressing Enter by habit deletes nothing.
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    const qlonglong id = m_Tree->GetItemId(item);
    CDatabase* db = GetDatabase();
    try {
        // Branches and shipping addresses share the table SEDE, and a document can refer to such a
        // row in either of two columns, hence the same id bound twice. One row found is enough to
        // refuse, before any delete is tried.
        if (type == T::TypeSede || type == T::TypeSedeSpedizione) {
            // Documents keep the branches they were made out and shipped to.
            CODBCRecordset rs(db);
            rs.setFilterParams({id, id});
            rs.Open("SELECT FIRST 1 1 FROM DOCUMENTO WHERE ID_SEDE_AZIENDA_INTESTAZIONE = ? OR "
                    "ID_SEDE_AZIENDA_SPEDIZIONE = ?",
                    CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
            if (!rs.IsEOF()) {
                AfxMessageBox(CodeTableSql::InUseMessage(QStringLiteral("DOCUMENTO")),
                              MB_OK | MB_ICONWARNING);
                return;
            }
        }
        // A table name can't be a bound parameter, so it is put into the text; the callers pass
        // fixed names. Keep it that way and never build it from input. The id is bound.
        db->ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(table), {id});
    } catch (const CDBException& e) {
        // A reference the engine enforces: the row and the node stay.
        if (e.m_kind == CDBException::Kind::ReferenceInUse)
            AfxMessageBox(
                QStringLiteral("ATTENZIONE!\n\nL'elemento selezionato non può essere eliminato perché è "
                               "usato da altri dati."),
                MB_OK | MB_ICONWARNING);
        else
            AfxMessageBox(e);
        return;
    }
    // The recorded node is cleared before its removal, so the pane holds no pointer to a deleted
    // node. Only this node is removed, and the rest of the tree keeps its state without a reload.
    Use(nullptr);
    m_Tree->DeleteItem(item);
}

void CChildTreeAzienda::OnEliminaSede() {
    Elimina(T::TypeSede, QStringLiteral("Eliminare la sede selezionata?"), QStringLiteral("SEDE"));
}

void CChildTreeAzienda::OnEliminaSedeSpedizione() {
    Elimina(T::TypeSedeSpedizione, QStringLiteral("Eliminare l'indirizzo di spedizione selezionato?"),
            QStringLiteral("SEDE"));
}

void CChildTreeAzienda::OnEliminaRecapito() {
    Elimina(T::TypeRecapito, QStringLiteral("Eliminare il recapito selezionato?"),
            QStringLiteral("RECAPITO"));
}

void CChildTreeAzienda::OnEliminaPersona() {
    Elimina(T::TypePersona, QStringLiteral("Eliminare la persona selezionata?"), QStringLiteral("PERSONA"));
}

// --- Communication -----------------------------------------------------------------------------

QString CChildTreeAzienda::RicercaRecapito(long id) {
    // Reads the channel's value from the database instead of the node's label. A missing row and a
    // failed read both give an empty string, the latter after showing the error.
    try {
        CRecapitoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("Id = ?");
        rs.addFilterParam(qlonglong(id));
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        return rs.IsEOF() ? QString() : rs.m_Recapito;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return {};
    }
}

// Takes what follows the last colon of a label: "Tel: 0612" gives " 0612", blank included, and
// "A:B:C" gives "C". A label with no colon, or with nothing after it, gives an empty string.
QString CChildTreeAzienda::DopoDuePunti(const QString& text) {
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    return colon >= 0 && colon + 1 < text.size() ? text.mid(colon + 1) : QString();
}

// An empty address stands for a value that could not be turned into a link; the user is told and
// nothing is opened.
void CChildTreeAzienda::Apri(const QString& url) {
    if (url.isEmpty()) {
        Informa(QStringLiteral("Recapito non valido"));
        return;
    }
    CUrlOpener::Open(url, this);
}

void CChildTreeAzienda::OnPopupComunicazioniTelefona() {
    HTREEITEM item = InUse({T::TypeRecapito, T::TypeTelefono});
    if (!item)
        return;
    // A channel node has its value looked up by id, while a plain phone node carries it in its
    // label, after the colon. OnPopupComunicazioniInviaEmail makes the same distinction.
    const QString value = m_Tree->GetItemType(item) == T::TypeRecapito
                              ? RicercaRecapito(long(m_Tree->GetItemId(item)))
                              : DopoDuePunti(item->text(0));
    Apri(CUrlOpener::TelUrl(value));
}

void CChildTreeAzienda::OnPopupComunicazioniInviaEmail() {
    HTREEITEM item = InUse({T::TypeRecapito, T::TypeEmail});
    if (!item)
        return;
    const QString value = m_Tree->GetItemType(item) == T::TypeRecapito
                              ? RicercaRecapito(long(m_Tree->GetItemId(item)))
                              : DopoDuePunti(item->text(0));
    Apri(CUrlOpener::MailUrl(value));
}

void CChildTreeAzienda::OnPopupComunicazioniVaiAUrl() {
    if (HTREEITEM item = InUse({T::TypeRecapito}))
        Apri(CUrlOpener::WebUrl(RicercaRecapito(long(m_Tree->GetItemId(item)))));
}

void CChildTreeAzienda::OnPopupComunicazioniCercaConGoogleMaps() {
    HTREEITEM item = InUse({T::TypeIndirizzoSede, T::TypeSedeSpedizione});
    if (!item)
        return;
    QString address = item->text(0);
    if (address.isEmpty()) {
        Informa(QStringLiteral("Indirizzo non valido"));
        return;
    }
    // A shipping address's label may have other text before the separator, which must not reach
    // the map search. With a separator of 3 characters found at position 5, the address starts at
    // 8. Without a separator the whole label is used.
    if (m_Tree->GetItemType(item) == T::TypeSedeSpedizione) {
        const int separator = address.indexOf(T::szSeparatoreIndirizzo2);
        address = separator >= 0 ? address.mid(separator + T::szSeparatoreIndirizzo2.size()) : address;
    }
    QString base;
    try {
        // A failed read is deliberately silent: the map can still open with the default address,
        // so the error is not worth stopping for.
        base = CConfigReader::GetParam(GetDatabase(), kChiaveMappa).trimmed();
    } catch (const CDBException&) {
        base.clear();
    }
    if (base.isEmpty())
        base = kMappaPredefinita;
    const QString url = CUrlOpener::MapUrl(base, address);
    if (url.isEmpty()) {
        Informa(QStringLiteral("Indirizzo non valido"));
        return;
    }
    CUrlOpener::Open(url, this);
}

void CChildTreeAzienda::OnPopupComunicazioniNonDisponibile() {
    Informa(NonDisponibile());
}

void CChildTreeAzienda::OnDblclkChtreeazTree() {
    // Works on the selection, and records it because the handlers called below fetch their node
    // through InUse. Node types without a case, such as a branch or a person, do nothing here.
    Use(m_Tree->GetSelectedItem());
    if (!m_itemInUse)
        return;
    switch (m_Tree->GetItemType(m_itemInUse)) {
    case T::TypeTelefono:
        OnPopupComunicazioniTelefona();
        break;
    case T::TypeEmail:
        OnPopupComunicazioniInviaEmail();
        break;
    case T::TypeFax:
        OnPopupComunicazioniNonDisponibile();
        break;
    case T::TypeIndirizzoSede:
    case T::TypeSedeSpedizione:
        OnPopupComunicazioniCercaConGoogleMaps();
        break;
    case T::TypeRecapito: {
        // Stays -1 when the join finds no channel with a type, which ends in the "Operazione non
        // supportata" message. Otherwise the channel's type chooses the action, so its behaviour
        // is changed in the table TIPO_RECAPITO and not here.
        long azione = -1;
        try {
            CODBCRecordset rs(GetDatabase());
            rs.setFilterParams({qlonglong(m_Tree->GetItemId(m_itemInUse))});
            rs.Open("SELECT T.DOPPIOCLICK FROM RECAPITO R JOIN TIPO_RECAPITO T ON T.ID = R.IDTIPORECAPITO "
                    "WHERE R.ID = ?",
                    CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
            if (!rs.IsEOF())
                azione = rs.GetLong("DOPPIOCLICK");
        } catch (const CDBException& e) {
            AfxMessageBox(e);
            return;
        }
        switch (azione) {
        case 1:
            OnPopupComunicazioniTelefona();
            break;
        case 2:
        case 5:
            OnPopupComunicazioniNonDisponibile();
            break;
        case 3:
            OnPopupComunicazioniInviaEmail();
            break;
        case 4:
            OnPopupComunicazioniVaiAUrl();
            break;
        case 6:
            OnPopupComunicazioniCercaConGoogleMaps(); // nothing on a channel
            break;
        default:
            Informa(QStringLiteral("Operazione non supportata"));
            break;
        }
        break;
    }
    default:
        break;
    }
}

// Lets a caller set the partner by property name. The pointer is cast without any check, so under
// "idAzienda" it must point to a long; a null value or another name is ignored.
void CChildTreeAzienda::SetVirtualProperty(const QString& name, void* value) {
    if (value && name == QLatin1String("idAzienda"))
        SetAziendaID(*static_cast<long*>(value));
}
