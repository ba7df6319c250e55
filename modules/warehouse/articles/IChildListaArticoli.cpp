/*
 * Builds a catalogue window's frame (ribbon, content area, status bar) and turns the user's filter
 * choices into SQL conditions with bound values. The ribbon calls back through the OnRibbon hooks:
 * these fill lists from tables read at start-up, store choices and texts in the filter fields, and
 * pass commands on to the OnEvent methods. The GetWhere methods read those same fields when a
 * query is built. In own order mode OnEventPreLoad also creates a partner, a document and a cart;
 * otherwise the host's partner and cart are used. Options must therefore be set before
 * OnEventPreLoad runs.
 */
#include "warehouse/articles/IChildListaArticoli.h"

#include "data/core/CConfigReader.h"
#include "data/core/CDomainAzienda.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "data/warehouse/CDomainDocumento.h"
#include "warehouse/articles/CCatalogoFinestre.h"
#include "warehouse/documents/CChildDlgCarrello.h"
#include "warehouse/documents/CProcessMagazzino.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(IChildListaArticoli, CDorvoChildDialog)

const QString IChildListaArticoli::STR_TUTTI = QStringLiteral("** Tutti **");

namespace catalogue_window {

// The group indices of the collapse levels.
enum { kCliente, kCarica, kClass1, kClass2, kRicerca, kOrdine, kGestione };

// An empty list gives an empty string and a single part comes back without any AND. GetWhereAll
// relies on the empty result to leave out a group that has no condition.
QString joinParts(const QStringList& parts) {
    return parts.join(QStringLiteral(" AND "));
}

} // namespace catalogue_window

using namespace catalogue_window;

// Starts with every option on except own order mode and the customer and order groups (0x17A), and
// with all five permissions (31). The seven collapse levels are indexed by the enum above, so the
// two must keep the same order: kClass1, for example, picks the 6.
IChildListaArticoli::IChildListaArticoli(UINT templateId, QWidget* parent, CDatabase* database, int idModulo)
    : CDorvoChildDialog(templateId, parent, database),
      m_nOpzioni(eRibbon | eGruppoCarica | eGruppoClassificazione1 | eGruppoClassificazione2 |
                 eGruppoRicerca | eGruppoGestione),
      m_nPermessi(ePermessoNuovo | ePermessoModifica | ePermessoMostra | ePermessoElimina | ePermessoStampa),
      m_nCollapsed{10, 0, 6, 5, 5, 5, 10}, m_nIdModulo(idModulo) {
    // The shown texts start at the "all" entry while the matching ids stay empty, which is the
    // state that adds no condition to the WHERE text.
    m_strReparto = m_strCategoria = m_strFamiglia = m_strGruppo = STR_TUTTI;
    m_strTipoArticolo = QStringLiteral("Articolo");
    // Each of these three flags, when not zero, makes a drop-down list show only the children of
    // the level chosen above it. This one ties the categories to the department, the next the
    // families to the category, the last the groups to the family.
    m_bAssociaReparto =
        CConfigReader::GetParamAsInt(database, QStringLiteral("default/categoria/associareparto")) != 0;
    m_bAssociaCategoria =
        CConfigReader::GetParamAsInt(database, QStringLiteral("default/famiglia/associacategoria")) != 0;
    m_bAssociaFamiglia =
        CConfigReader::GetParamAsInt(database, QStringLiteral("default/gruppo/associafamiglia")) != 0;
    m_nPrecisioneQuantita = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/quantita"));
    m_nPrecisionePrezzi = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/prezzi"));
    m_nGestisciFoto = CConfigReader::GetParamAsInt(database, QStringLiteral("default/articolo/foto"));
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    // Without a user the company id keeps its initial 0.
    if (CUserAdministrator* user = app->GetUser())
        m_lIdSocieta = user->GetIDSOCIETA();
    if (CRegistryAdministrator* registry = app->GetRegistry())
        registry->GetApplicationStringValue(QStringLiteral("Foto Dir"), m_strDirFoto);
    // Keeps at most 260 characters; a shorter folder stays as it is.
    m_strDirFoto = m_strDirFoto.left(260);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pRibbon = new CRibbonBar(this);
    // The owner is the object whose OnRibbon hooks the ribbon calls, so it is set before any group
    // is added.
    m_pRibbon->SetOwner(this);
    CDialogItem::SetID(m_pRibbon, IDC_RIBBON);
    layout->addWidget(m_pRibbon);
    m_pContentLayout = new QVBoxLayout;
    m_pContentLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch factor 1 gives the content area the height that the ribbon and, later, the
    // status bar leave free.
    layout->addLayout(m_pContentLayout, 1);
}

// The cart goes before the document because it was created on that document. Both are released in
// the body, while the partner handed to the cart still exists: m_pAzienda is destroyed only after
// the body ends.
IChildListaArticoli::~IChildListaArticoli() {
    if (m_pCarrello)
        CProcessMagazzino::ReleaseChildCarrello(m_pCarrello);
    CProcessMagazzino::ReleaseDocumento(m_pOrdine);
}

// Sets or clears one bit and leaves the others alone: turning eRibbon off in 0x17A gives 0x178.
// Once the ribbon has been built, changing a group's bit neither adds nor removes that group.
void IChildListaArticoli::SetOpzione(EOpzione opzione, bool on) {
    m_nOpzioni = on ? (m_nOpzioni | opzione) : (m_nOpzioni & ~opzione);
}

// Takes an int so that several permissions can be changed in one call. Turning off
// ePermessoModifica | ePermessoElimina (10) in 31 leaves 21.
void IChildListaArticoli::SetPermesso(int permessi, bool on) {
    m_nPermessi = on ? (m_nPermessi | permessi) : (m_nPermessi & ~permessi);
}

// Gives the own partner in own order mode and the host's otherwise. It is null in own order mode
// until OnEventPreLoad has run, and outside it until the host has set one. The caller does not own
// the result.
const CDomainAzienda* IChildListaArticoli::GetAzienda() const {
    return HasOpzione(eOrdineProprio) ? m_pAzienda.get() : m_pAziendaEsterna;
}

// Follows the same switch as GetAzienda, so partner and cart come from the same side. The result
// may be null and callers test it.
CChildDlgCarrello* IChildListaArticoli::GetCarrello() const {
    return HasOpzione(eOrdineProprio) ? m_pCarrello : m_pCarrelloEsterno;
}

// Both kinds of slash are refused on every platform. The result is only put together, and the file
// may not exist.
QString IChildListaArticoli::PercorsoFoto(const QString& folder, const QString& fileName) {
    if (folder.isEmpty() || fileName.isEmpty() || fileName.contains(QLatin1Char('/')) ||
        fileName.contains(QLatin1Char('\\')) || fileName == QLatin1String(".") ||
        fileName == QLatin1String(".."))
        return QString();
    QString path = folder;
    // Adds a separator only when the folder has none at its end: "foto" and "foto/" both give
    // "foto/a.jpg" for "a.jpg".
    if (!path.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1Char('\\')))
        path += QLatin1Char('/');
    return path + fileName;
}

// --- WHERE text -----------------------------------------------------------------------------

QString IChildListaArticoli::PatternContiene(const QString& text) {
    // The text "a_1%" becomes "%A\_1\%%", so the user's own wildcards match only themselves. An
    // empty text would give "%%", which matches any non-null value; GetWhereSearch therefore skips
    // empty texts.
    QString escaped;
    for (QChar c : text.toUpper()) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

QString IChildListaArticoli::WhereEan(const QString& ean, QVariantList& valori) {
    // The article's own EAN code as well: an article without garments has no CAPO row.
    const QString p = PatternContiene(ean);
    // One pattern for each of the three placeholders below. Adding or removing a placeholder means
    // changing this line too, or the values that follow would be bound to the wrong conditions.
    valori << p << p << p;
    return QStringLiteral(
        "((UPPER(CODICE_EAN) LIKE ? ESCAPE '\\')"
        " OR (ID IN (SELECT ID_ARTICOLO FROM CAPO WHERE UPPER(CODICE_EAN) LIKE ? ESCAPE '\\'))"
        " OR (ID IN (SELECT ID_ARTICOLO FROM CODICE_ALTERNATIVO_ARTICOLO"
        " WHERE UPPER(CODICE) LIKE ? ESCAPE '\\' AND TIPO <> 0)))");
}

// Looks at the article's ID and at the alternative codes whose TIPO is 0, while WhereEan takes
// those whose TIPO is not 0, so no alternative code is found by both searches.
QString IChildListaArticoli::WhereCodice(const QString& codice, QVariantList& valori) {
    const QString p = PatternContiene(codice);
    valori << p << p;
    return QStringLiteral("((UPPER(ID) LIKE ? ESCAPE '\\')"
                          " OR (ID IN (SELECT ID_ARTICOLO FROM CODICE_ALTERNATIVO_ARTICOLO"
                          " WHERE UPPER(CODICE) LIKE ? ESCAPE '\\' AND TIPO = 0)))");
}

QString IChildListaArticoli::WhereDescrizione(const QString& descrizione, QVariantList& valori) {
    valori << PatternContiene(descrizione);
    return QStringLiteral("(UPPER(DESCRIZIONE) LIKE ? ESCAPE '\\')");
}

// Appends its values in the order of its placeholders, which every method of this family must do
// because binding goes by position. Values already in the list are kept.
QString IChildListaArticoli::GetWhereClass1(QVariantList& valori) const {
    QStringList parts;
    // A negative type id means no condition on the type; the initial value 1 does filter.
    if (m_lIdTipoArticolo >= 0) {
        // A handful of types over every article: their index would only slow the plan down.
        parts << QStringLiteral("(ID_TIPO_ARTICOLO + 0 = ?)");
        valori << qlonglong(m_lIdTipoArticolo);
    }
    if (!m_strIdReparto.isEmpty()) {
        parts << QStringLiteral("(ID_REPARTO = ?)");
        valori << m_strIdReparto;
    }
    return joinParts(parts);
}

// The three levels are tested separately: a group can be filtered without a family or category
// being set. With only category "C1" and group "G1" the text is "(ID_CATEGORIA = ?) AND (ID_GRUPPO
// = ?)" with the values C1, G1.
QString IChildListaArticoli::GetWhereClass2(QVariantList& valori) const {
    QStringList parts;
    const std::pair<const char*, const QString*> levels[] = {{"(ID_CATEGORIA = ?)", &m_strIdCategoria},
                                                             {"(ID_FAMIGLIA = ?)", &m_strIdFamiglia},
                                                             {"(ID_GRUPPO = ?)", &m_strIdGruppo}};
    for (const auto& [condition, id] : levels)
        if (!id->isEmpty()) {
            parts << QString::fromLatin1(condition);
            valori << *id;
        }
    return joinParts(parts);
}

// Search texts that are filled in narrow each other, since they are joined with AND. With all
// three present the method adds six values: three for the EAN code, two for the code, one for the
// description.
QString IChildListaArticoli::GetWhereSearch(QVariantList& valori) const {
    QStringList parts;
    if (!m_strSearchEAN.isEmpty())
        parts << WhereEan(m_strSearchEAN, valori);
    if (!m_strSearchCodice.isEmpty())
        parts << WhereCodice(m_strSearchCodice, valori);
    if (!m_strSearchDescrizione.isEmpty())
        parts << WhereDescrizione(m_strSearchDescrizione, valori);
    return joinParts(parts);
}

// Wraps each non-empty group in parentheses and joins them. In the initial state only the type
// counts, so the text is " ((ID_TIPO_ARTICOLO + 0 = ?)) " with the single value 1. The result is
// empty when nothing is filtered, so a caller must not put WHERE in front of it unchecked.
QString IChildListaArticoli::GetWhereAll(QVariantList& valori) const {
    QStringList parts;
    // A braced list is evaluated from left to right, so the values are appended in the order in
    // which the parts appear in the text. Passing the three calls as ordinary function arguments
    // would not guarantee that.
    for (const QString& part : {GetWhereClass1(valori), GetWhereClass2(valori), GetWhereSearch(valori)})
        if (!part.isEmpty())
            parts << QStringLiteral(" (") + part + QStringLiteral(") ");
    return joinParts(parts);
}

// --- Tables ---------------------------------------------------------------------------------

void IChildListaArticoli::AllocateArrayTipoArticolo() {
    // Clearing first lets the method run again without doubling the rows. The position in this
    // array is what the type list stores as item data.
    m_arrTipoArticolo.clear();
    CSqlStatement q(GetDatabase(), QStringLiteral("SELECT ID, DESCRIZIONE FROM TIPO_ARTICOLO ORDER BY ID"));
    q.Open();
    while (q.Next())
        m_arrTipoArticolo.push_back({long(q.Value(0).toLongLong()), q.Value(1).toString()});
}

// Reads one classification level, with the parent's id as third column. Table and column names are
// pasted into the statement because names cannot be bound, so they must be constants of the code
// and never user input.
void IChildListaArticoli::AllocateArrayClassificazione(const QString& table, const QString& parentColumn,
                                                       std::vector<CInfoClassificazione>& array) {
    array.clear();
    // A level without a parent selects a typed NULL instead, so the query has three columns for
    // each level and the loop below serves them all.
    const QString parent = parentColumn.isEmpty() ? QStringLiteral("CAST(NULL AS VARCHAR(1))") : parentColumn;
    CSqlStatement q(GetDatabase(), QStringLiteral("SELECT ID, DESCRIZIONE, %1 FROM %2 ORDER BY DESCRIZIONE").arg(parent, table));
    q.Open();
    while (q.Next())
        array.push_back({q.Value(0).toString(), q.Value(1).toString(), q.Value(2).toString()});
}

// --- Start-up -------------------------------------------------------------------------------

bool IChildListaArticoli::OnEventPreLoad() {
    // Own order mode is decided here, once: turning the option on later would leave partner,
    // document and cart null.
    if (HasOpzione(eOrdineProprio)) {
        m_pAzienda = std::make_unique<CDomainAzienda>(GetDatabase());
        m_pOrdine = CProcessMagazzino::GetDocumento(GetDatabase(), m_nIdModulo);
        // The reason is set on the document before the cart is created on it.
        m_pOrdine->SetCausale(s_idCausaleOrdine);
        m_pCarrello = CProcessMagazzino::GetChildCarrello(this, GetDatabase(), m_pOrdine, m_nIdModulo);
        // The factory may return no cart; the methods that use it therefore test the pointer
        // again.
        if (m_pCarrello) {
            m_pCarrello->SetIdSocieta(m_lIdSocieta);
            m_pCarrello->SetAzienda(m_pAzienda.get());
            m_pCarrello->SetModalitaCarrello(true);
            m_pCarrello->SetSaveListState(false);
            m_pCarrello->SetOperation(eOperationInsert);
            // Kept hidden until the cart dialog shows it.
            m_pCarrello->Create(this);
            m_pCarrello->hide();
        }
        // The two groups must be switched on before OnEventInitRibbonBar runs at the end of this
        // method, because it adds only the groups whose option is set.
        SetOpzione(eGruppoCliente, true);
        SetOpzione(eGruppoOrdine, true);
    }
    // A database error is reported but does not stop the window from opening. The tables are read
    // in sequence, so those after the failing one stay unread and their lists offer no rows from
    // the database.
    try {
        AllocateArrayTipoArticolo();
        AllocateArrayClassificazione(QStringLiteral("REPARTO"), QString(), m_arrReparti);
        AllocateArrayClassificazione(QStringLiteral("CATEGORIA"), QStringLiteral("ID_REPARTO"),
                                     m_arrCategorie);
        AllocateArrayClassificazione(QStringLiteral("FAMIGLIA"), QStringLiteral("ID_CATEGORIA"),
                                     m_arrFamiglie);
        AllocateArrayClassificazione(QStringLiteral("GRUPPO"), QStringLiteral("ID_FAMIGLIA"), m_arrGruppi);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // A false from either step is passed on to the caller as a failed load. The ribbon is not
    // built when the status bar step fails.
    if (!OnEventInitStatusBar())
        return false;
    return OnEventInitRibbonBar();
}

// Without the ribbon option the bar exists but has no groups, so it is hidden here. The pointer
// stays valid, and code such as OnChlaCancella can use it without a test.
bool IChildListaArticoli::OnEventPostLoad() {
    m_pRibbon->setVisible(HasOpzione(eRibbon));
    m_pRibbon->UpdateItems();
    return true;
}

bool IChildListaArticoli::OnEventInitStatusBar() {
    m_pStatusBar = new QStatusBar(this);
    m_pStatusBar->setSizeGripEnabled(false);
    // Pane 0 takes the free width on the left; panes 1 and 2 are permanent widgets, which Qt keeps
    // at the right and does not cover with temporary messages.
    for (int i = 0; i < 3; ++i) {
        m_pStatusPane[i] = new QLabel(i == 0 ? QString() : QStringLiteral(" "), m_pStatusBar);
        if (i == 0)
            m_pStatusBar->addWidget(m_pStatusPane[i], 1);
        else
            m_pStatusBar->addPermanentWidget(m_pStatusPane[i]);
    }
    // The cast relies on the constructor having installed a QVBoxLayout. Adding the bar last puts
    // it below the ribbon and the content area.
    static_cast<QVBoxLayout*>(layout())->addWidget(m_pStatusBar);
    return true;
}

// An index outside 0 to 2, or a call before the status bar exists, gives an empty string.
QString IChildListaArticoli::GetStatusText(int pane) const {
    return pane >= 0 && pane < 3 && m_pStatusPane[pane] ? m_pStatusPane[pane]->text() : QString();
}

void IChildListaArticoli::SetStatusText(int pane, const QString& text) {
    // The same test as in GetStatusText, so a text set before the status bar exists is dropped and
    // not kept for later.
    if (pane >= 0 && pane < 3 && m_pStatusPane[pane])
        m_pStatusPane[pane]->setText(text);
}

QIcon IChildListaArticoli::Immagine(const char*) {
    return QIcon();
}

bool IChildListaArticoli::OnEventInitRibbonBar() {
    // Having no ribbon is not an error, so the load goes on.
    if (!HasOpzione(eRibbon))
        return true;
    // The groups are added in the order of these tests. Customer and order depend on options that
    // OnEventPreLoad turns on in own order mode.
    if (HasOpzione(eGruppoCliente))
        InitRibbonCustomer();
    if (HasOpzione(eGruppoCarica))
        InitRibbonLoad();
    if (HasOpzione(eGruppoClassificazione1))
        InitRibbonClass1();
    if (HasOpzione(eGruppoClassificazione2))
        InitRibbonClass2();
    if (HasOpzione(eGruppoRicerca))
        InitRibbonSearch();
    if (HasOpzione(eGruppoOrdine))
        InitRibbonOrder();
    if (HasOpzione(eGruppoGestione))
        InitRibbonManage();
    return true;
}

void IChildListaArticoli::InitRibbonCustomer() {
    CRibbonBar::CGroup* g =
        m_pRibbon->AddGroup(QStringLiteral("Cliente"), Immagine("cliente"), m_nCollapsed[kCliente]);
    g->AddRow();
    // The customer fields hold no text of their own: OnRibbonTextGet supplies it from the partner
    // whenever the ribbon asks.
    g->AddReadOnlyField(ID_CHLA_CUSTOMER, 200);
    g->AddSmallButton(ID_CHLA_CUSTOMER_SELECT, QStringLiteral("..."));
    g->AddSmallButton(ID_CHLA_CUSTOMER_UNSELECT, QStringLiteral(" X "));
    g->AddRow();
    g->AddLabel(QStringLiteral("P.IVA"));
    g->AddReadOnlyField(ID_CHLA_CUSTOMER_PIVA, 178);
    g->AddRow();
    g->AddLabel(QStringLiteral("C.F. "));
    g->AddReadOnlyField(ID_CHLA_CUSTOMER_CF, 178);
}

void IChildListaArticoli::InitRibbonLoad() {
    CRibbonBar::CGroup* g =
        m_pRibbon->AddGroup(QStringLiteral("Carica"), Immagine("carica"), m_nCollapsed[kCarica]);
    g->AddLargeButton(ID_CHLA_AVVIA_RICERCA, QStringLiteral("Ricerca"), Immagine("ricerca"));
    g->AddLargeButton(ID_CHLA_CANCELLA, QStringLiteral("Cancella"), Immagine("cancella"));
}

void IChildListaArticoli::InitRibbonClass1() {
    CRibbonBar::CGroup* g = m_pRibbon->AddGroup(QStringLiteral("Classificazione"),
                                                Immagine("classificazione"), m_nCollapsed[kClass1]);
    g->AddRow();
    g->AddLabel(QStringLiteral("Tipo "));
    g->AddDropDownField(ID_CHLA_TIPO, 180, 150, 180);
    g->AddRow();
    g->AddLabel(QStringLiteral("Reparto"));
    g->AddDropDownField(ID_CHLA_REPARTO, 180, 150, 180);
}

void IChildListaArticoli::InitRibbonClass2() {
    CRibbonBar::CGroup* g = m_pRibbon->AddGroup(QStringLiteral("Classificazione"),
                                                Immagine("classificazione"), m_nCollapsed[kClass2]);
    g->AddRow();
    g->AddLabel(QStringLiteral("Categoria"));
    g->AddDropDownField(ID_CHLA_CATEGORIA, 180, 150, 180);
    g->AddRow();
    g->AddLabel(QStringLiteral("Famiglia "));
    g->AddDropDownField(ID_CHLA_FAMIGLIA, 180, 150, 180);
    g->AddRow();
    g->AddLabel(QStringLiteral("Gruppo "));
    g->AddDropDownField(ID_CHLA_GRUPPO, 180, 150, 180);
}

void IChildListaArticoli::InitRibbonSearch() {
    CRibbonBar::CGroup* g =
        m_pRibbon->AddGroup(QStringLiteral("Ricerca"), Immagine("ricerca"), m_nCollapsed[kRicerca]);
    g->AddRow();
    g->AddLabel(QStringLiteral("Codice "));
    g->AddTextField(ID_CHLA_SEARCH_CODICE, 100);
    g->AddRow();
    g->AddLabel(QStringLiteral("Codice EAN"));
    g->AddTextField(ID_CHLA_SEARCH_EAN, 100);
    g->AddRow();
    g->AddLabel(QStringLiteral("Descrizione"));
    g->AddTextField(ID_CHLA_SEARCH_DESCRIZIONE, 100);
}

void IChildListaArticoli::InitRibbonOrder() {
    CRibbonBar::CGroup* g =
        m_pRibbon->AddGroup(QStringLiteral("Ordine"), Immagine("ordine"), m_nCollapsed[kOrdine]);
    g->AddLargeButton(ID_CHLA_ORDER_VIEW, QStringLiteral("Mostra\nOrdine"), Immagine("mostra"));
    g->AddLargeButton(ID_CHLA_ORDER_CLEAR, QStringLiteral("Svuota\nOrdine"), Immagine("svuota"));
    g->AddLargeButton(ID_CHLA_ORDER_SAVE, QStringLiteral("Salva\nOrdine"), Immagine("salva"));
}

void IChildListaArticoli::InitRibbonManage() {
    CRibbonBar::CGroup* g =
        m_pRibbon->AddGroup(QStringLiteral("Gestione"), Immagine("gestione"), m_nCollapsed[kGestione]);
    // The keys named in these captions are handled in PreTranslateMessage, so a caption and its
    // key must be changed together.
    g->AddLargeButton(ID_BUTTON_NEW, QStringLiteral("Inserisci\n[F2]"), Immagine("nuovo"));
    g->AddLargeButton(ID_BUTTON_UPDATE, QStringLiteral("Modifica\n[F3]"), Immagine("modifica"));
    g->AddLargeButton(ID_BUTTON_VIEW, QStringLiteral("Mostra\n[F4]"), Immagine("mostra"));
    g->AddLargeButton(ID_BUTTON_DELETE, QStringLiteral("Elimina\n[F6]"), Immagine("elimina"));
    g->AddLargeButton(ID_BUTTON_PRINT, QStringLiteral("Stampa\n[F7]"), Immagine("stampa"));
}

// --- Ribbon hooks ---------------------------------------------------------------------------

void IChildListaArticoli::OnRibbonCommand(int id) {
    // Exceptions thrown by a command end here as a message box, so they do not travel through the
    // ribbon and Qt's event handling.
    try {
        switch (id) {
        // The search button and a command from the code field both start the same load.
        case ID_CHLA_AVVIA_RICERCA:
        case ID_CHLA_SEARCH_CODICE:
            OnEventLoad();
            break;
        case ID_CHLA_CANCELLA:
            OnChlaCancella();
            break;
        case ID_CHLA_ORDER_VIEW:
            OnChlaOrderView();
            break;
        case ID_CHLA_ORDER_CLEAR:
            OnChlaOrderClear();
            break;
        case ID_CHLA_ORDER_SAVE:
            OnChlaOrderSave();
            break;
        case ID_BUTTON_NEW:
            OnEventNew();
            break;
        case ID_BUTTON_UPDATE:
            OnEventUpdate();
            break;
        case ID_BUTTON_VIEW:
            OnEventView();
            break;
        case ID_BUTTON_DELETE:
            OnEventDelete();
            break;
        case ID_BUTTON_PRINT:
            OnEventPrint();
            break;
        case ID_CHLA_CUSTOMER_SELECT:
            OnChlaCustomerSelect();
            break;
        case ID_CHLA_CUSTOMER_UNSELECT:
            OnChlaCustomerUnSelect();
            break;
        // Ids without a case are ignored, which leaves a derived pane free to handle its own
        // before or after calling this method.
        default:
            break;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    } catch (const std::exception& e) {
        AfxMessageBox(QString::fromLocal8Bit(e.what()), MB_ICONEXCLAMATION);
    }
}

// Enables the five management buttons by permission. PreTranslateMessage makes the same tests for
// the function keys, so a new permission has to be added in both places.
void IChildListaArticoli::OnRibbonUpdate(int id, bool& enabled, bool&) {
    switch (id) {
    case ID_BUTTON_NEW:
        enabled = HasPermesso(ePermessoNuovo);
        break;
    case ID_BUTTON_UPDATE:
        enabled = HasPermesso(ePermessoModifica);
        break;
    case ID_BUTTON_VIEW:
        enabled = HasPermesso(ePermessoMostra);
        break;
    case ID_BUTTON_DELETE:
        enabled = HasPermesso(ePermessoElimina);
        break;
    case ID_BUTTON_PRINT:
        enabled = HasPermesso(ePermessoStampa);
        break;
    default:
        // Everything else, such as searching, clearing and the order commands, does not depend on
        // permissions.
        enabled = true;
        break;
    }
}

// Supplies the text that the ribbon shows for a field, straight from the filter state. For an id
// without a case the caller's text is left as it was.
void IChildListaArticoli::OnRibbonTextGet(int id, QString& text) {
    switch (id) {
    case ID_CHLA_SEARCH_CODICE:
        text = m_strSearchCodice;
        break;
    case ID_CHLA_SEARCH_EAN:
        text = m_strSearchEAN;
        break;
    case ID_CHLA_SEARCH_DESCRIZIONE:
        text = m_strSearchDescrizione;
        break;
    case ID_CHLA_TIPO:
        text = m_strTipoArticolo;
        break;
    case ID_CHLA_REPARTO:
        text = m_strReparto;
        break;
    case ID_CHLA_CATEGORIA:
        text = m_strCategoria;
        break;
    case ID_CHLA_FAMIGLIA:
        text = m_strFamiglia;
        break;
    case ID_CHLA_GRUPPO:
        text = m_strGruppo;
        break;
    case ID_CHLA_CUSTOMER:
        // Only the own partner is shown; without one the three customer fields are empty.
        text = m_pAzienda ? m_pAzienda->Get_RAGIONESOCIALE() : QString();
        break;
    case ID_CHLA_CUSTOMER_PIVA:
        text = m_pAzienda ? m_pAzienda->Get_PARTITAIVA() : QString();
        break;
    case ID_CHLA_CUSTOMER_CF:
        text = m_pAzienda ? m_pAzienda->Get_CODICEFISCALE() : QString();
        break;
    default:
        break;
    }
}

// Stores the typed text and accepts whatever was typed. OnRibbonTextSet ignores its text argument
// and loads from the stored fields, so this method has to come first for the load to see the new
// text.
bool IChildListaArticoli::OnRibbonTextVerify(int id, const QString&, const QString& newText) {
    if (id == ID_CHLA_SEARCH_CODICE)
        m_strSearchCodice = newText;
    else if (id == ID_CHLA_SEARCH_EAN)
        m_strSearchEAN = newText;
    else if (id == ID_CHLA_SEARCH_DESCRIZIONE)
        m_strSearchDescrizione = newText;
    return true;
}

// Reloads only for the three search fields. Choosing a classification does not come through here
// and starts no load in this class.
void IChildListaArticoli::OnRibbonTextSet(int id, const QString&) {
    if (id == ID_CHLA_SEARCH_CODICE || id == ID_CHLA_SEARCH_EAN || id == ID_CHLA_SEARCH_DESCRIZIONE) {
        try {
            OnEventLoad();
        } catch (const CDBException& e) {
            AfxMessageBox(e);
        }
    }
}

bool IChildListaArticoli::OnRibbonListFill(int id, QListWidget& list) {
    // The number stored with an item is its position in the source array, or -1 for the "all"
    // entry; OnRibbonListChoice reads it back.
    const auto add = [&list](const QString& text, int data) {
        auto* item = new QListWidgetItem(text, &list);
        item->setData(Qt::UserRole, data);
    };
    const auto level = [&](const std::vector<CInfoClassificazione>& array, bool associa,
                           const QString& parent) {
        add(STR_TUTTI, -1);
        // The stored index is the position in the full array, not in the filtered list. If only
        // rows 0 and 3 belong to the parent, their items carry 0 and 3, and the choice still finds
        // the right row.
        for (int i = 0; i < int(array.size()); ++i)
            if (!associa || array[i].idPadre == parent)
                add(array[i].descrizione, i);
    };
    QString current;
    switch (id) {
    case ID_CHLA_TIPO:
        // The type list has no "all" entry, so picking from it always leaves a type filter in
        // place.
        for (int i = 0; i < int(m_arrTipoArticolo.size()); ++i)
            add(m_arrTipoArticolo[i].descrizione, i);
        current = m_strTipoArticolo;
        break;
    case ID_CHLA_REPARTO:
        level(m_arrReparti, false, QString());
        current = m_strReparto;
        break;
    case ID_CHLA_CATEGORIA:
        level(m_arrCategorie, m_bAssociaReparto, m_strIdReparto);
        current = m_strCategoria;
        break;
    case ID_CHLA_FAMIGLIA:
        level(m_arrFamiglie, m_bAssociaCategoria, m_strIdCategoria);
        current = m_strFamiglia;
        break;
    case ID_CHLA_GRUPPO:
        level(m_arrGruppi, m_bAssociaFamiglia, m_strIdFamiglia);
        current = m_strGruppo;
        break;
    // False tells the ribbon that this class has no list for the id.
    default:
        return false;
    }
    // The current entry is found by its text. When two rows share a description the first one is
    // selected; when none matches the selection is left alone.
    if (!current.isEmpty()) {
        const QList<QListWidgetItem*> found = list.findItems(current, Qt::MatchExactly);
        if (!found.isEmpty())
            list.setCurrentItem(found.first());
    }
    return true;
}

void IChildListaArticoli::OnRibbonListChoice(int id, QListWidget& list) {
    // No selected item counts as -1, the same as the "all" entry.
    const int data = list.currentItem() ? list.currentItem()->data(Qt::UserRole).toInt() : -1;
    const auto level = [data](const std::vector<CInfoClassificazione>& array, QString& idLevel,
                              QString& text) {
        // Id and text are reset before the index is checked, so -1 or an index beyond the array
        // ends in the unfiltered state instead of keeping the previous choice.
        idLevel.clear();
        text = STR_TUTTI;
        if (data >= 0 && data < int(array.size())) {
            idLevel = array[data].id;
            text = array[data].descrizione;
        }
    };
    switch (id) {
    case ID_CHLA_TIPO:
        // Type 1, the field's initial value, is the fallback when no valid row is selected.
        m_lIdTipoArticolo = 1;
        m_strTipoArticolo.clear();
        if (data >= 0 && data < int(m_arrTipoArticolo.size())) {
            m_lIdTipoArticolo = m_arrTipoArticolo[data].id;
            m_strTipoArticolo = m_arrTipoArticolo[data].descrizione;
        }
        break;
    case ID_CHLA_REPARTO:
        level(m_arrReparti, m_strIdReparto, m_strReparto);
        break;
    case ID_CHLA_CATEGORIA:
        level(m_arrCategorie, m_strIdCategoria, m_strCategoria);
        break;
    case ID_CHLA_FAMIGLIA:
        level(m_arrFamiglie, m_strIdFamiglia, m_strFamiglia);
        break;
    case ID_CHLA_GRUPPO:
        level(m_arrGruppi, m_strIdGruppo, m_strGruppo);
        break;
    default:
        break;
    }
}

// --- Commands -------------------------------------------------------------------------------

bool IChildListaArticoli::OnEventClear() {
    m_strSearchCodice.clear();
    m_strSearchEAN.clear();
    m_strSearchDescrizione.clear();
    // Each pair ties an id to its shown text. The WHERE methods read the id and the ribbon reads
    // the text, so resetting only one would show a filter that is not applied, or hide one that
    // is.
    for (auto [id, text] : {std::pair{&m_strIdReparto, &m_strReparto},
                            {&m_strIdCategoria, &m_strCategoria},
                            {&m_strIdFamiglia, &m_strFamiglia},
                            {&m_strIdGruppo, &m_strGruppo}}) {
        id->clear();
        *text = STR_TUTTI;
    }
    return true;
}

// Resets the filters through the virtual OnEventClear, so a pane's override takes part, then
// refreshes the ribbon. It does not start a load itself.
void IChildListaArticoli::OnChlaCancella() {
    OnEventClear();
    m_pRibbon->UpdateItems();
    m_pRibbon->repaint();
}

void IChildListaArticoli::OnChlaCustomerSelect() {
    // The partner object exists only in own order mode after OnEventPreLoad; otherwise the host
    // decides the customer and the command does nothing.
    if (!m_pAzienda)
        return;
    CDlgSelezioneAzienda dlg(this, GetDatabase());
    dlg.SetClienteFornitore(1);
    if (dlg.DoModal() != IDOK)
        return;
    // The record is loaded into a separate object, so a failed load leaves the present customer
    // untouched.
    auto azienda = std::make_unique<CDomainAzienda>(GetDatabase());
    azienda->Set_ID(dlg.GetId());
    if (!azienda->DB_Load())
        return;
    *m_pAzienda = *azienda;
    // Assigning into the existing object keeps its address, so pointers obtained from GetAzienda
    // stay valid. The cart is still told, so that it can take in the new data.
    if (CChildDlgCarrello* carrello = GetCarrello())
        carrello->SetAzienda(GetAzienda());
    m_pRibbon->UpdateItems();
}

// Overwrites the partner with a blank one instead of deleting it. The pointer stays non-null, and
// a customer can be selected again afterwards.
void IChildListaArticoli::OnChlaCustomerUnSelect() {
    if (!m_pAzienda)
        return;
    *m_pAzienda = CDomainAzienda(GetDatabase());
    if (CChildDlgCarrello* carrello = GetCarrello())
        carrello->SetAzienda(GetAzienda());
    m_pRibbon->UpdateItems();
}

void IChildListaArticoli::OnChlaOrderView() {
    // Outside own order mode the host's order, when it has one.
    if (!m_pCarrello) {
        if (m_fnMostraOrdine)
            m_fnMostraOrdine();
        return;
    }
    // The order window is reached through a registered function. When none is registered the user
    // gets a message.
    const CCatalogoFinestre::MostraOrdine* mostra = CCatalogoFinestre::GetMostraOrdine();
    if (!mostra) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return;
    }
    (*mostra)(this, GetDatabase(), m_pCarrello);
}

// Works on the own cart or the host's, whichever GetCarrello gives, and empties it only after the
// user has answered yes.
void IChildListaArticoli::OnChlaOrderClear() {
    CChildDlgCarrello* carrello = GetCarrello();
    if (!carrello)
        return;
    if (AfxMessageBox(QStringLiteral("Eliminare gli articoli presenti nel carrello?"),
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    carrello->DeleteDettaglio();
    AfxMessageBox(QStringLiteral("Articoli eliminati dal carrello!"), MB_ICONINFORMATION);
}

void IChildListaArticoli::OnChlaOrderSave() {
    // Outside own order mode the host's order, when it has one.
    if (!m_pOrdine || !m_pCarrello) {
        if (m_fnSalvaOrdine)
            m_fnSalvaOrdine();
        return;
    }
    const CCatalogoFinestre::SalvaOrdine* salva = CCatalogoFinestre::GetSalvaOrdine();
    if (!salva) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return;
    }
    // Brings what is in the cart dialog into the document before it is copied; done later, the
    // copy would lack the latest entries.
    m_pCarrello->FromDialogToDomain();
    // The customer data is changed on a copy, so the open order keeps its own whatever the save
    // function does. The copy is freed when this method ends, so that function must not keep a
    // reference to it.
    std::unique_ptr<CDomainDocumento> copia(m_pOrdine->Clone());
    CDomainDocumento& ordine = *copia;
    const long id = GetAzienda() ? GetAzienda()->Get_ID() : 0;
    ordine.Set_CLI_FAT_ID(id);
    // Without a selected customer the name, tax codes and address lines are emptied as well, so
    // the saved order does not carry details that belong to no partner id.
    if (id <= 0) {
        ordine.Ref_CLI_FAT_RAGIONE_SOCIALE().clear();
        ordine.Ref_CLI_FAT_CODICE_FISCALE().clear();
        ordine.Ref_CLI_FAT_PARTITA_IVA().clear();
        ordine.Ref_CLI_FAT_INDIRIZZO1().clear();
        ordine.Ref_CLI_FAT_INDIRIZZO2().clear();
    }
    (*salva)(this, GetDatabase(), m_nIdModulo, ordine);
}

// --- Keys -----------------------------------------------------------------------------------

bool IChildListaArticoli::PreTranslateMessage(QKeyEvent* event) {
    // Keys with Ctrl or Alt are left to others, so Alt+F4 does not run the F4 command. Shift is
    // not tested: Shift+F2 acts like F2.
    if (event->type() != QEvent::KeyPress || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    try {
        switch (event->key()) {
        case Qt::Key_F2:
            // Without the permission the key counts as not taken and goes on to the normal
            // handling, here and in the cases below.
            if (!HasPermesso(ePermessoNuovo))
                return false;
            OnEventNew();
            return true;
        case Qt::Key_F3:
            if (!HasPermesso(ePermessoModifica))
                return false;
            OnEventUpdate();
            return true;
        case Qt::Key_F4:
            if (!HasPermesso(ePermessoMostra))
                return false;
            OnEventView();
            return true;
        case Qt::Key_F6:
            if (!HasPermesso(ePermessoElimina))
                return false;
            OnEventDelete();
            return true;
        case Qt::Key_F7:
            if (!HasPermesso(ePermessoStampa))
                return false;
            OnEventPrint();
            return true;
        default:
            return false;
        }
    } catch (const CDBException& e) {
        // The key was taken even though its command failed; returning true keeps it from being
        // handled a second time elsewhere.
        AfxMessageBox(e);
        return true;
    }
}

// Needed because key presses go first to the widget that has the focus, and a list may use them up
// before they reach this window.
void IChildListaArticoli::FiltraTasti(QWidget* child) {
    child->installEventFilter(this);
}

bool IChildListaArticoli::eventFilter(QObject* watched, QEvent* event) {
    // Returning true stops the event before the child sees it. Keys that are not taken go to the
    // base class and then, unless it stops them, to the child.
    if (event->type() == QEvent::KeyPress && PreTranslateMessage(static_cast<QKeyEvent*>(event)))
        return true;
    return CDorvoChildDialog::eventFilter(watched, event);
}

// Covers key presses that reach the window itself, with the same rules as the filter; whatever is
// not taken keeps the base dialog's behaviour.
void IChildListaArticoli::keyPressEvent(QKeyEvent* event) {
    if (PreTranslateMessage(event))
        return;
    CDorvoChildDialog::keyPressEvent(event);
}
