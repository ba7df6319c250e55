/*
 * Searches partners by master data, type, place and agent, and opens, deletes or prints those
 * found. DoDataExchange moves the fields to members, OnEventLoad turns the filled ones into
 * conditions with bound values, and Statement supplies the select whose rows go into the list. The
 * code column keeps the partner id as item data, and the commands on found partners start from it.
 * The combo beans need their database first, then an exchange to attach them, then a load, and
 * last a selection. The configured info labels serve the filter fields, the list columns and the
 * printed cards alike.
 */
#include "partners/views/CViewRicercaAzienda.h"
#include "platform/CSqlStatement.h"

#include "controls/CExtComboBox.h"
#include "controls/CListReadRow.h"
#include "core/CTipoAziendaSet.h"
#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/application/CDorvoRequestEvent.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "framework/search/CSearchFilter.h"
#include "framework/search/SearchViewLayout.h"
#include "partners/partners/CBeanComboCollaboratore.h"
#include "partners/partners/CBeanComboProvincia.h"
#include "partners/partners/CBeanComboRegione.h"
#include "partners/partners/CDlgEliminaAzienda.h"
#include "partners/partners/PartnerFormUi.h"
#include "partners/partners/PartnerSearchText.h"
#include "platform/CDBException.h"
#include "platform/CDC.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"
#include "reporting/CDorvoReportEx.h"
#include "reporting/ReportPaths.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>
#include <algorithm>

IMPLEMENT_DYNCREATE(CViewRicercaAzienda, CDorvoSearchListFormView)

namespace {

// A label and its field share the index of m_info: entry 0 belongs to INFO1, so both tables must
// keep the same order.
constexpr int kLabelIds[CViewRicercaAzienda::kInfo] = {225, 226, 227, 228, 229, 230};
constexpr int kEditIds[CViewRicercaAzienda::kInfo] = {177, 178, 180, 181, 183, 185};
// Region id given to the province bean while no single region is chosen. It has to stay a number
// no real region uses, or that region's provinces would be offered under "all regions".
constexpr long kNessunaRegione = 10000;

// The result columns.
enum { eColCodice, eColRagioneSociale, eColPartitaIva, eColCodiceFiscale, eColAgente, eColInfo1 };

QLineEdit* Edit(QWidget* parent, int id, int maxLength, bool upper) {
    QLineEdit* edit = FormFields::NewEditWithId(parent, id, maxLength, upper);
    PartnerFormUi::PaintOptional(edit);
    return edit;
}

CExtComboBox* Combo(QWidget* parent, int id) {
    auto* combo = new CExtComboBox(parent);
    CDialogItem::SetID(combo, id);
    PartnerFormUi::PaintOptionalChoice(combo);
    return combo;
}

// The section is fixed at 1. With operation 1 the info is the id of the partner to open, with
// operation 2 the document's module code for a new one.
void Richiesta(int operation, DWORD info) {
    const CDorvoRequest request(static_cast<CDorvoRequest::eSection>(1),
                                static_cast<CDorvoRequest::eOperation>(operation), info, 0, QString());
    CDorvoRequestEvent::Post(&request);
}

} // namespace

CViewRicercaAzienda::CViewRicercaAzienda()
    : CDorvoSearchListFormView(IDD), m_ListTipi(this), m_beanRegione(std::make_unique<CBeanComboRegione>()),
      m_beanProvincia(std::make_unique<CBeanComboProvincia>()),
      m_beanAgente(std::make_unique<CBeanComboCollaboratore>()) {
    // It opens without searching: until the first search the found row asks for it.
    m_bSearchWaits = true;
    // The configuration counts from 1: m_info[0] takes "info1". Its m_strLabel names the field,
    // and its m_strValue later receives the text typed there. This must come before the layout
    // below, which shows the labels.
    CConfigAdministrator* config = CApplicationAdministrator::GetInstance()->GetConfig();
    for (int i = 0; i < kInfo; ++i)
        m_info[i] =
            config->GetAdditionalParam(QStringLiteral("azienda"), QStringLiteral("info%1").arg(i + 1));

    m_editCodice = Edit(this, 179, 11, false);
    m_editRagioneSociale = Edit(this, 174, 100, true);
    m_editPartitaIva = Edit(this, 175, 11, true);
    m_editCodiceFiscale = Edit(this, 176, 16, true);
    for (int i = 0; i < kInfo; ++i)
        m_editInfo[i] = Edit(this, kEditIds[i], 50, false);
    m_comboRegione = Combo(this, 231);
    m_comboProvincia = Combo(this, 358);
    m_comboAgente = Combo(this, 232);
    CDialogItem::SetID(&m_ListTipi, 224);
    m_ListTipi.setMinimumHeight(90);

    auto* layout = new QVBoxLayout(this);
    SearchViewLayout::AddTitle(this, layout);

    auto* filters = new QHBoxLayout;
    auto* grid = new QGridLayout;
    const auto labelled = [&](int row, int column, const QString& text, QWidget* field, int labelId = 0) {
        return SearchViewLayout::AddLabelled(this, grid, row, column, text, field, labelId);
    };
    labelled(0, 0, QStringLiteral("Codice"), m_editCodice);
    labelled(0, 2, QStringLiteral("Ragione sociale"), m_editRagioneSociale);
    labelled(1, 0, QStringLiteral("Partita IVA"), m_editPartitaIva);
    labelled(1, 2, QStringLiteral("Codice Fiscale"), m_editCodiceFiscale);
    // Two fields to a row, from row 2: i = 3 gives row 3, column 2, and i = 5 gives row 4, column
    // 2. Row 5 belongs to region and province, so a seventh field would land on top of them.
    for (int i = 0; i < kInfo; ++i)
        labelled(2 + i / 2, (i % 2) * 2, m_info[i].m_strLabel, m_editInfo[i], kLabelIds[i]);
    labelled(5, 0, QStringLiteral("Regione"), m_comboRegione);
    labelled(5, 2, QStringLiteral("Provincia"), m_comboProvincia);
    m_lblAgente = labelled(6, 0, QStringLiteral("Agente"), m_comboAgente, 312);
    // The agent filter stays hidden until OnEventInitFilters has loaded its entries and shows it.
    m_lblAgente->hide();
    m_comboAgente->hide();
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    filters->addLayout(grid, 2);
    filters->addWidget(&m_ListTipi, 1);
    layout->addLayout(filters);

    auto* buttons = SearchViewLayout::NewCommandRow(this);
    SearchViewLayout::AddFound(this, buttons, &m_lblFound);
    layout->addLayout(buttons);
    layout->addWidget(&m_List, 1);

    const auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    // The signal comes from the user's choice alone; code that selects a region must call
    // OnSelchangeRegione itself, as OnEventResetFilters does.
    connect(m_comboRegione, &QComboBox::activated, this, guard([this] { OnSelchangeRegione(); }));
    connect(m_comboAgente, &QComboBox::activated, this, guard([this] { OnSelchangeAgente(); }));
}

CViewRicercaAzienda::~CViewRicercaAzienda() = default;

// The document's module code decides which kind of partner is searched. Without a document the
// answer is 0, which sets no restriction on the kind. The cast lets a const method call
// GetDocument.
long CViewRicercaAzienda::GetTipoAzienda() const {
    const CDorvoDocument* document = const_cast<CViewRicercaAzienda*>(this)->GetDocument();
    return document ? document->GetModulo() : 0;
}

void CViewRicercaAzienda::DoDataExchange(CDataExchange* pDX) {
    CDorvoSearchListFormView::DoDataExchange(pDX);
    DDX_Text(pDX, m_editCodice, m_strCodice);
    DDX_Text(pDX, m_editRagioneSociale, m_strRagioneSociale);
    DDX_Text(pDX, m_editPartitaIva, m_strPartitaIva);
    DDX_Text(pDX, m_editCodiceFiscale, m_strCodiceFiscale);
    for (int i = 0; i < kInfo; ++i) {
        DDX_Text(pDX, m_editInfo[i], m_info[i].m_strValue);
    }
    // For the three combos the exchange ties the control to its bean; the user's choice is fetched
    // apart, by Memorizza.
    DDX_BeanComboControl(pDX, m_comboRegione, *m_beanRegione);
    DDX_BeanComboControl(pDX, m_comboProvincia, *m_beanProvincia);
    DDX_BeanComboControl(pDX, m_comboAgente, *m_beanAgente);
}

void CViewRicercaAzienda::OnEventInitForm() {
    CDorvoListWindowSupport::InsertColumn(m_ListTipi, 0, QStringLiteral("Tipo soggetto"), 350, LVCFMT_LEFT,
                                          CDorvoListColumnInfo::eText);
    // The new style is added to those already set. Checks in this list choose the types to search;
    // checks in the result list mark the cards to print.
    m_ListTipi.SetExtendedStyle(m_ListTipi.GetExtendedStyle() | LVS_EX_CHECKBOXES);
    m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_CHECKBOXES);
    CDatabase* db = GetDatabase();
    m_beanRegione->SetDatabase(db);
    // The "all" entries carry the id -1, and OnEventLoad adds a condition for ids above 0 alone,
    // so choosing one of them leaves that filter out.
    m_beanRegione->AggiungiElementoNull(true, QStringLiteral("*** Tutte le regioni ***"), -1);
    m_beanProvincia->SetDatabase(db);
    m_beanProvincia->AggiungiElementoNull(true, QStringLiteral("*** Tutte le province ***"), -1);
    m_beanAgente->SetDatabase(db);
    m_beanAgente->AggiungiElementoNull(true, QStringLiteral("*** Tutti gli agenti ***"), -1);
    // The company is set before OnEventInitFilters loads the agents; without a user the bean gets
    // none.
    if (CUserAdministrator* user = CApplicationAdministrator::GetInstance()->GetUser())
        m_beanAgente->SetSocieta(user->GetIDSOCIETA());
}

void CViewRicercaAzienda::CaricaTipiSoggetto() {
    // The rows are built anew, so all checks are gone afterwards; OnEventResetFilters relies on
    // this to clear the type filter.
    m_ListTipi.DeleteAllItems();
    try {
        CTipoAziendaSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("DESCRIZIONE");
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (int row = 0; !rs.IsEOF(); rs.MoveNext(), ++row) {
            m_ListTipi.InsertItem(row, rs.m_DESCRIZIONE);
            // The type id travels with the row, so OnEventLoad can collect the checked types
            // without looking at their descriptions.
            m_ListTipi.SetItemData(row, 0, DWORD(rs.m_ID));
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    m_ListTipi.SetSortedColumn(0, 1);
}

void CViewRicercaAzienda::OnEventInitFilters() {
    CaricaTipiSoggetto();
    // The combos attach to their boxes at the first exchange.
    UpdateData(FALSE);
    m_beanRegione->Carica();
    m_beanRegione->SetID(-1);
    m_beanRegione->Seleziona();
    m_beanProvincia->SetID(-1);
    // The region has to be known before Carica reads the provinces, and the selection follows the
    // load, when the entry with id -1 is there to be found.
    m_beanProvincia->SetIdRegione(kNessunaRegione);
    m_beanProvincia->Carica();
    m_beanProvincia->Seleziona();
    m_beanAgente->Carica();
    m_lblAgente->show();
    m_comboAgente->show();
    m_beanAgente->SetID(-1);
    m_beanAgente->Seleziona();
}

void CViewRicercaAzienda::OnEventResetFilters() {
    m_List.DeleteAllItems();
    CaricaTipiSoggetto();
    m_beanRegione->SetID(-1);
    m_beanRegione->Seleziona();
    // Selecting a region by code raises no signal, so the handler is called directly to bring the
    // provinces back in line with "all regions".
    OnSelchangeRegione();
    m_beanAgente->SetID(-1);
    m_beanAgente->Seleziona();
    m_strCodice.clear();
    m_strRagioneSociale.clear();
    m_strPartitaIva.clear();
    m_strCodiceFiscale.clear();
    for (auto& info : m_info)
        info.m_strValue.clear();
    // Up to here the texts are cleared in the members alone; this writes them to the fields.
    // Without it the next search would read the old texts back.
    UpdateData(FALSE);
}

void CViewRicercaAzienda::OnSelchangeRegione() {
    // Memorizza takes the choice from the combo into the bean, so it must come before GetID.
    // Region 7 then loads the provinces of region 7, while "all regions" (-1) passes
    // kNessunaRegione. The province goes back to -1 because the earlier one may belong to another
    // region.
    m_beanRegione->Memorizza();
    const long regione = m_beanRegione->GetID();
    m_beanProvincia->SetIdRegione(regione > 0 ? regione : kNessunaRegione);
    m_beanProvincia->Carica();
    m_beanProvincia->SetID(-1);
    m_beanProvincia->Seleziona();
}

void CViewRicercaAzienda::OnSelchangeAgente() {
    m_beanAgente->Memorizza();
}

void CViewRicercaAzienda::OnEventInsertColumns() {
    struct SColonna {
        QString title;
        int width;
        int format;
        int type;
    };
    QList<SColonna> colonne = {
        {QStringLiteral("Cod."), 55, LVCFMT_RIGHT, CDorvoListColumnInfo::eInteger},
        {QStringLiteral("Rag. Sociale"), 240, LVCFMT_LEFT, CDorvoListColumnInfo::eText},
        // Wide enough for the eleven digits of an Italian VAT number in the list's font.
        {QStringLiteral("P.IVA"), std::max(85, m_List.fontMetrics().horizontalAdvance(QStringLiteral("00000000000")) + 16),
         LVCFMT_LEFT, CDorvoListColumnInfo::eText},
        {QStringLiteral("Cod. Fiscale"), 130, LVCFMT_LEFT, CDorvoListColumnInfo::eText},
        {QStringLiteral("Agente"), 130, LVCFMT_LEFT, CDorvoListColumnInfo::eText},
    };
    // The five fixed columns take the places 0 to 4, so INFO1 lands on 5, which is eColInfo1. Four
    // info columns are shown, as many as Statement selects; the remaining info fields can be
    // searched but have no column. A column added before them needs its place in the enum too.
    for (int i = 0; i < 4; ++i)
        colonne.append({m_info[i].m_strLabel, 130, LVCFMT_LEFT, CDorvoListColumnInfo::eText});
    for (int c = 0; c < colonne.size(); ++c)
        CDorvoListWindowSupport::InsertColumn(m_List, c, colonne[c].title, colonne[c].width,
                                              colonne[c].format, colonne[c].type);
}

void CViewRicercaAzienda::OnEventLoad() {
    if (!GetDocument())
        return;
    const CWaitCursor wait;
    // Emptied before the input is checked, so after a refused code the list does not show the rows
    // of an earlier search.
    m_List.DeleteAllItems();
    if (!UpdateData(TRUE))
        return;
    CSearchFilter filter;
    // A code made of blanks counts as no filter. One that ParseCode refuses ends the search with
    // the cursor back in the field.
    if (!m_strCodice.trimmed().isEmpty()) {
        long id = 0;
        if (!PartnerSearchText::ParseCode(m_strCodice, id)) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl codice del soggetto deve essere un numero."),
                          MB_ICONEXCLAMATION);
            m_editCodice->setFocus();
            return;
        }
        filter.Add(QStringLiteral("A.ID = ?"), {qlonglong(id)});
    }
    const long tipo = GetTipoAzienda();
    // Kinds 1 and 2 also take in the partners marked 3: module 1 gives "IN (1, 3)". The number may
    // be written straight into the text because it can be nothing but 1 or 2 here; with other
    // modules the kind is not tested.
    if (tipo == 1 || tipo == 2)
        filter.Add(QStringLiteral("A.F_TIPO_RAPPORTO IN (%1, 3)").arg(tipo));
    // LikeEscaped and Contains belong together: the first writes the condition, the second
    // prepares the text bound to it. The name may match in part, while VAT number and tax code
    // below must equal the whole column.
    if (!m_strRagioneSociale.isEmpty())
        filter.Add(PartnerSearchText::LikeEscaped(QStringLiteral("A.RAGIONESOCIALE")),
                   {PartnerSearchText::Contains(m_strRagioneSociale)});
    if (!m_strPartitaIva.isEmpty())
        filter.Add(QStringLiteral("A.PARTITAIVA = ?"), {m_strPartitaIva});
    if (!m_strCodiceFiscale.isEmpty())
        filter.Add(QStringLiteral("A.CODICEFISCALE = ?"), {m_strCodiceFiscale});
    for (int i = 0; i < kInfo; ++i) {
        if (!m_info[i].m_strValue.isEmpty())
            filter.Add(PartnerSearchText::LikeEscaped(QStringLiteral("A.INFO%1").arg(i + 1)),
                       {PartnerSearchText::Contains(m_info[i].m_strValue)});
    }
    // The ids are bound, with one marker for each. Checking types 4 and 9 gives two values, and a
    // partner having either of them is found; with nothing checked the type plays no part.
    QVariantList tipi;
    for (int row = 0; row < m_ListTipi.GetItemCount(); ++row) {
        if (m_ListTipi.GetCheck(row))
            tipi << qlonglong(m_ListTipi.GetItemData(row, 0));
    }
    // Types and places as EXISTS: a partner with two of them is still one row.
    if (!tipi.isEmpty())
        filter.Add(QStringLiteral("EXISTS (SELECT 1 FROM AZIENDA_TIPO AZT WHERE AZT.ID_AZIENDA = A.ID AND "
                                  "AZT.ID_TIPO_AZIENDA IN (%1))")
                       .arg(CSqlStatement::Markers(int(tipi.size()))),
                   tipi);
    // Both choices are fetched from the combos first, otherwise GetID would answer with what the
    // beans stored earlier.
    m_beanRegione->Memorizza();
    m_beanProvincia->Memorizza();
    const long regione = m_beanRegione->GetID();
    const long provincia = m_beanProvincia->GetID();
    if (regione > 0) {
        // A province lies within its region, so the narrower test replaces the region test. The
        // province counts only when a region is chosen. A partner is found when at least one of
        // its SEDE rows has a postal zone in the chosen place.
        if (provincia > 0)
            filter.Add(
                QStringLiteral("EXISTS (SELECT 1 FROM SEDE S JOIN ZONA_POSTALE Z ON S.IDZONAPOSTALE = Z.ID "
                               "WHERE S.IDAZIENDA = A.ID AND Z.IDPROVINCIA = ?)"),
                {qlonglong(provincia)});
        else
            filter.Add(
                QStringLiteral("EXISTS (SELECT 1 FROM SEDE S JOIN ZONA_POSTALE Z ON S.IDZONAPOSTALE = Z.ID "
                               "JOIN PROVINCIA P ON Z.IDPROVINCIA = P.ID WHERE S.IDAZIENDA = A.ID AND "
                               "P.IDREGIONE = ?)"),
                {qlonglong(regione)});
    }
    m_beanAgente->Memorizza();
    const long agente = m_beanAgente->GetID();
    // The agent sits in the joined AZIENDA_SCONTO row, whose alias must stay the one used in
    // Statement. The condition leaves out partners without such a row, although the join itself
    // keeps them.
    if (agente > 0)
        filter.Add(QStringLiteral("AZS.ID_AGENTE = ?"), {qlonglong(agente)});

    // The conditions name the aliases A and AZS, so they fit this select alone, and the values
    // passed below must follow the order of their markers.
    const QString sql = Statement(filter.Where());
    // By name: the first screenful now, the rest while the view is in use; the count once the
    // last row is in.
    m_List.SetSortedColumn(eColRagioneSociale, 1);
    try {
        m_List.ReadRows(
            *GetDatabase(), sql, filter.Values(),
            [this](const CListReadRow& r) {
                // New rows go at the end, so the present count is the next index and the order of
                // the query is kept. The result is read by position: a column added in the middle
                // of Statement's select shifts all the numbers used here.
                const int row = m_List.GetItemCount();
                const long id = long(r.number(0));
                m_List.InsertItem(row, id);
                // The id as item data is what opening, deleting and printing read back later.
                m_List.SetItemData(row, eColCodice, DWORD(id));
                m_List.SetItemText(row, eColRagioneSociale, r.text(1));
                m_List.SetItemText(row, eColPartitaIva, r.text(2));
                m_List.SetItemText(row, eColCodiceFiscale, r.text(3));
                // Positions 10 and 9 are NOME and COGNOME, so the first name comes first. A
                // partner without agent has neither, and trimming turns the lone blank between
                // them into an empty text.
                m_List.SetItemText(row, eColAgente, (r.text(10) + QLatin1Char(' ') + r.text(9)).trimmed());
                for (int i = 0; i < 4; ++i)
                    m_List.SetItemText(row, eColInfo1 + i, r.text(4 + i));
            },
            eColRagioneSociale, 1);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_ICONEXCLAMATION);
    }
    // Reached after a database error too, once the message has been closed.
    ShowFoundWhenRead();
}

// The conditions go between the joins and the order. The select ends without a blank, so a
// non-empty text must bring its own blank and the word WHERE; an empty one lists all partners. The
// left joins keep partners that have no agent. The id as second sort key gives partners of the
// same name a fixed order.
QString CViewRicercaAzienda::Statement(const QString& where) {
    return QStringLiteral(
               "SELECT A.ID, A.RAGIONESOCIALE, A.PARTITAIVA, A.CODICEFISCALE, A.INFO1, A.INFO2, A.INFO3, "
               "A.INFO4, AZS.ID_AGENTE, C.COGNOME AS COGNOME_AGENTE, C.NOME AS NOME_AGENTE FROM AZIENDA A "
               "LEFT JOIN AZIENDA_SCONTO AZS ON A.ID = AZS.ID_AZIENDA LEFT JOIN COLLABORATORE C ON "
               "AZS.ID_AGENTE = C.ID") +
           where + QStringLiteral(" ORDER BY A.RAGIONESOCIALE, A.ID");
}

void CViewRicercaAzienda::OnEventNew() {
    if (!GetDocument())
        return;
    // The module code goes along as info, so the request carries the kind of partner this search
    // was opened for.
    Richiesta(2, DWORD(GetTipoAzienda()));
}

void CViewRicercaAzienda::OnEventUpdate() {
    OnEventView();
}

// Opens the partner of the selected row and does nothing without a selection. OnEventUpdate ends
// here too, so viewing and editing send the same request.
void CViewRicercaAzienda::OnEventView() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    Richiesta(1, m_List.GetItemData(row, eColCodice));
}

void CViewRicercaAzienda::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0 || !GetDocument())
        return;
    // Id and name are taken from the row before the question, so the partner named in the box is
    // the one handed to the deletion.
    const long id = long(m_List.GetItemData(row, eColCodice));
    const QString nome = m_List.GetItemText(row, eColRagioneSociale);
    // "No" is the default button, and any answer other than "Yes" ends here. The name is filled in
    // last, so a "%1" inside it stays plain text.
    if (AfxMessageBox(QStringLiteral("Eliminare il soggetto\n\nCodice: %1\nRagione sociale: %2\n\n"
                                     "definitivamente dalla base dati?")
                          .arg(id)
                          .arg(nome),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // The row leaves the list only when the partner was really deleted; with another outcome it
    // stays. The search is not run again.
    if (CDlgEliminaAzienda::EliminaAziendaConfermata(this, GetDatabase(), id, QString()) ==
        CDlgEliminaAzienda::EEsito::Eliminato)
        m_List.DeleteItem(row);
}

void CViewRicercaAzienda::OnEventPrint() {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Stampa la lista come visualizzata"))->setData(int(ID_STAMPA_LISTA));
    // The actions carry their command number as data, and the switch below works on that number,
    // not on the text shown.
    menu.addAction(QStringLiteral("Stampa tutte le schede della lista"))->setData(int(ID_STAMPA_SCHEDE));
    menu.addAction(QStringLiteral("Stampa le schede contrassegnate"))
        ->setData(int(ID_STAMPA_SCHEDE_CONTRASSEGNATE));
    menu.addSeparator();
    menu.addAction(QStringLiteral("Chiudi menù"))->setData(0);
    // Right-aligned under the print button.
    QPoint at = mapToGlobal(QPoint(0, 0));
    // Without a print button the menu opens at the view's top left corner. Otherwise its width is
    // subtracted from the button's right edge: an edge at 900 and a menu 260 wide give 640. The
    // size hint is used because the menu has not been shown yet.
    if (m_btnPrint) {
        const QPoint corner = m_btnPrint->mapToGlobal(QPoint(m_btnPrint->width(), m_btnPrint->height()));
        at = QPoint(corner.x() - menu.sizeHint().width(), corner.y());
    }
    const QAction* chosen = menu.exec(at);
    // Closing the menu without a choice gives a null action, which becomes 0 like the "Chiudi
    // menù" entry, and nothing is printed.
    switch (chosen ? chosen->data().toInt() : 0) {
    case ID_STAMPA_LISTA:
        OnStampaLista();
        break;
    case ID_STAMPA_SCHEDE:
        OnStampaSchede();
        break;
    case ID_STAMPA_SCHEDE_CONTRASSEGNATE:
        OnStampaSchedeContrassegnate();
        break;
    default:
        break;
    }
}

void CViewRicercaAzienda::OnStampaLista() {
    m_List.Print(1);
}

void CViewRicercaAzienda::OnStampaSchede() {
    // Every card of the list: a running read is read through first.
    if (!m_List.EnsureAllRows())
        return;
    if (m_List.GetItemCount() == 0) {
        AfxMessageBox(QStringLiteral("Nessun elemento selezionato"), MB_ICONINFORMATION);
        return;
    }
    StampaSchede(false);
}

void CViewRicercaAzienda::OnStampaSchedeContrassegnate() {
    // No reading to the end is needed here, since a row must already be in the list to be marked.
    StampaSchede(true);
}

void CViewRicercaAzienda::StampaSchede(bool soloContrassegnate) {
    // The ids are gathered before the dialog opens, so rows arriving while it is on screen do not
    // change what will be printed. With no row marked the method ends without asking for a
    // printer.
    QList<long> ids;
    for (int row = 0; row < m_List.GetItemCount(); ++row) {
        if (!soloContrassegnate || m_List.GetCheck(row))
            ids << long(m_List.GetItemData(row, eColCodice));
    }
    if (ids.isEmpty())
        return;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The dialog writes the user's settings into the printer, so it has to run before the printer
    // is handed over to the device context; after the move the local pointer must not be used.
    QPrintDialog dialog(printer.get(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::unique_ptr<CDC> dc = CDorvoReportEx::CreatePrinterDC(std::move(printer));
    const CWaitCursor wait;
    // All cards go to the one printer chosen above, in the order of the list. The answer of
    // StampaScheda is not looked at, so a card that fails does not stop those after it.
    for (long id : ids)
        StampaScheda(dc.get(), id);
}

// Builds a fresh report for the partner, so no parameter is carried over from the card before. The
// parameters are set before CreateReport loads the layout. False means that the layout could not
// be created or finalized, or that printing failed.
bool CViewRicercaAzienda::StampaScheda(CDC* dc, long idAzienda) {
    CDorvoReportEx report;
    report.SetParam(QStringLiteral("param_codice_azienda"), QString::number(idAzienda));
    report.SetParam(
        QStringLiteral("p_dsn"),
        CApplicationAdministrator::GetInstance()->GetConnection()->GetDefaultDSNString(QString()));
    // The names count from 1 as in the configuration: m_info[0] fills "param_label_info1", so the
    // card shows the same labels as the search form.
    for (int i = 0; i < kInfo; ++i)
        report.SetParam(QStringLiteral("param_label_info%1").arg(i + 1), m_info[i].m_strLabel);
    const QString path = ReportPaths::ReportFolder() + QStringLiteral("/soggetto/scheda_azienda.xml");
    // Finalize runs only if the report was created; after a failure of either one nothing is sent
    // to the printer for this partner.
    if (!report.CreateReport(path) || !report.Finalize(dc, true))
        return false;
    report.SetTitle(QStringLiteral("Scheda soggetto - Codice %1").arg(idAzienda));
    return report.PrintDirect(dc, true);
}
