/*
 * Searches warehouse documents and runs the commands on the rows found. OnEventInitForm gives the
 * beans their database and installs the totals bar, OnEventInitFilters sets the starting filters,
 * and OnEventLoad copies the form into members, has CostruisciFiltro build the condition and fills
 * the list through ScriviRiga. Permissions sit in m_righe and amounts in m_totali, both keyed by
 * document id, so focus and selection need no further query. Context-menu commands travel as
 * numbers from OnPrepareContextMenu to OnCommandContextMenu.
 */
#include "warehouse/search/CViewRicercaDocumento.h"

#include "controls/CDateEdit.h"
#include "controls/CExtComboBox.h"
#include "controls/ImageStrip.h"
#include "data/core/CConfigReader.h"
#include "dblib/CDomainClass.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/application/CDorvoRequestEvent.h"
#include "framework/application/DorvoRequests.h"
#include "framework/lists/ListColumns.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "framework/search/CSearchFilter.h"
#include "framework/search/CSearchTotals.h"
#include "framework/search/SearchViewLayout.h"
#include "framework/search/SearchViewSupport.h"
#include "partners/partners/CBeanComboSedeSocieta.h"
#include "partners/partners/CChildComboSelectCollaboratore.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"
#include "prodb/CInfoStampaSet.h"
#include "warehouse/CCausaleSet.h"
#include "warehouse/CDocumentoSet.h"
#include "data/warehouse/CDomainCausaleMagazzino.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumento.h"
#include "data/warehouse/CDomainDocumentoBase.h"
#include "warehouse/CRicercaDocumentoSet.h"
#include "warehouse/combos/CBeanComboCausaleMagazzino.h"
#include "warehouse/combos/CBeanComboModuloMagazzino.h"
#include "warehouse/combos/CBeanComboStatoOrdine.h"
#include "warehouse/combos/CausaleModulo.h"
#include "warehouse/documents/CChildTotaleDocumenti.h"
#include "warehouse/documents/CProcessGestisciDocumento.h"
#include "warehouse/documents/CProcessMagazzino.h"
#include "warehouse/documents/CProcessStampaListaDocumenti.h"
#include "warehouse/pricing/CDlgValutazioneAcquisti.h"
#include "warehouse/pricing/CProcessAggiornaListini.h"
#include "warehouse/pricing/CProcessAggiornaListiniDaPrezzoVendita.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

// Lets the view be created through its runtime class, which needs a constructor without arguments;
// that is why the beans start without a database and get it in OnEventInitForm.
IMPLEMENT_DYNCREATE(CViewRicercaDocumento, CDorvoSearchTotalsView)

namespace document_search_view {

using EField = SearchViewSupport::EFieldClass;

CExtComboBox* Combo(QWidget* parent, int id, EField kind) {
    auto* combo = new CExtComboBox(parent);
    CDialogItem::SetID(combo, id);
    SearchViewSupport::PaintField(combo, kind);
    return combo;
}

QString Data(const TIMESTAMP_STRUCT& ts) {
    QString text;
    CDomainClass::From_TIMESTAMP_STRUCT_To_StringDate(ts, text);
    return text;
}

// The series is the one text value and stands between quotes, so its own quotes must be doubled
// before it is put in. Reason 5, series A, year 2024 and number 12 give ( ID_CAUSALE = 5 ) AND (
// SERIE = 'A' ) AND ( ANNO = 2024 ) AND ( NUMERO = 12 ).
const char* const kFiltroTrasferimento = " ( ID_CAUSALE = %1 ) AND ( SERIE = '%2' ) AND ( ANNO = %3 ) AND ( NUMERO = %4 ) ";

} // namespace document_search_view

using namespace document_search_view;

CViewRicercaDocumento::CViewRicercaDocumento()
    : CDorvoSearchTotalsView(IDD, eImporti, eColNumero),
      m_beanDeposito(std::make_unique<CBeanComboSedeSocieta>()),
      m_beanModulo(std::make_unique<CBeanComboModuloMagazzino>()),
      m_beanCausale(std::make_unique<CBeanComboCausaleMagazzino>()),
      m_beanStato(std::make_unique<CBeanComboStatoOrdine>()) {
    m_strTitle = QStringLiteral("Gestione documenti");
    // A partner number typed filters even when no partner has it.
    m_eSoggettoDigitato = ESoggettoDigitato::Sempre;
    m_comboSocieta = Combo(this, IDC_SOCIETA, EField::MandatorySelection);
    // Stays disabled until OnEventInitForm, when the view has its database.
    m_comboSocieta->setEnabled(false);
    m_comboDeposito = Combo(this, IDC_DEPOSITO, EField::OptionalSelection);
    m_comboModulo = Combo(this, IDC_MODULO, EField::None);
    m_comboCausale = Combo(this, IDC_CAUSALE, EField::OptionalSelection);
    m_comboStato = Combo(this, IDC_STATO, EField::OptionalSelection);
    m_comboAssociazione = new QComboBox(this);
    CDialogItem::SetID(m_comboAssociazione, IDC_ASSOCIAZIONE);
    // The order of the entries is part of the filter: CostruisciFiltro tests the index, 1 for
    // documents not associated and 2 for associated ones, while 0 adds no condition.
    m_comboAssociazione->addItems({QStringLiteral("Visualizza tutti i documenti"),
                                   QStringLiteral("Visualizza solo i documenti NON associati"),
                                   QStringLiteral("Visualizza solo i documenti associati")});
    SearchViewSupport::PaintField(m_comboAssociazione, EField::OptionalSelection);
    // Indexes 0 and 1 are the document period, 2 and 3 the movement period; in each pair the even
    // one is the start and the odd one the end. The period boxes below and CostruisciFiltro both
    // count on this order.
    const int dateIds[4] = {IDC_DOC_DAL, IDC_DOC_AL, IDC_MOV_DAL, IDC_MOV_AL};
    for (int i = 0; i < 4; ++i) {
        m_date[i] = new CDateEdit(this);
        CDialogItem::SetID(m_date[i], dateIds[i]);
        m_date[i]->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        m_date[i]->setCalendarPopup(true);
        m_checkDate[i] = new QCheckBox(this);
        // The date can be edited only while its box is ticked, and CostruisciFiltro reads the box,
        // not the date, to decide whether the limit applies.
        connect(m_checkDate[i], &QCheckBox::toggled, m_date[i], &QWidget::setEnabled);
    }
    m_editAnno = NuovoCampo(IDC_ANNO, 4, true, false, EField::OptionalEdit);
    m_editSerie = NuovoCampo(IDC_SERIE, 1, false, true, EField::OptionalEdit);
    m_editNumero = NuovoCampo(IDC_NUMERO, 0, true, false, EField::OptionalEdit);
    m_editNumero->setAlignment(Qt::AlignRight);
    m_editRighe = NuovoCampo(IDC_RIGHE, 0, false, true, EField::OptionalEdit);
    CreaSoggetto(IDC_ID_SOGGETTO, IDC_SOGGETTO, IDC_SELEZIONA_SOGGETTO, IDC_DESELEZIONA_SOGGETTO,
                 EStileSoggetto::ConSuggerimenti);
    CreaPulsanteTotali(IDC_TOTALI, false);
    // An empty label that only marks the place of the agent selector: DoDataExchange puts the
    // selector there by the id IDC_AGENTE.
    auto* agente = new QLabel(this);
    CDialogItem::SetID(agente, IDC_AGENTE);

    // Created without parent or database, since neither is ready yet. Until the exchange places
    // it, this view alone holds it, and the destructor must delete it.
    m_pAgente = new CChildComboSelectCollaboratore(nullptr, nullptr);
    m_pAgente->EnableNullItem(true, QStringLiteral("*** Tutti ***"), -1);

    QGridLayout* grid = IniziaFiltri();
    const auto labelled = [&](int row, int column, const QString& text, QWidget* field) {
        SearchViewLayout::AddLabelled(this, grid, row, column, text, field);
    };
    labelled(0, 2, QStringLiteral("Deposito"), m_comboDeposito);
    labelled(0, 4, QStringLiteral("Modulo"), m_comboModulo);
    labelled(1, 0, QStringLiteral("Causale"), m_comboCausale);
    labelled(1, 2, QStringLiteral("Stato"), m_comboStato);
    // Takes the index of the start date and uses the next one as the end, so it is called with 0
    // and with 2.
    const auto periodo = [&](const QString& title, int first) {
        auto* box = new QGroupBox(title, this);
        auto* row = new QHBoxLayout(box);
        row->addWidget(new QLabel(QStringLiteral("dal"), box));
        row->addWidget(m_checkDate[first]);
        row->addWidget(m_date[first]);
        row->addWidget(new QLabel(QStringLiteral("al"), box));
        row->addWidget(m_checkDate[first + 1]);
        row->addWidget(m_date[first + 1]);
        return box;
    };
    grid->addWidget(periodo(QStringLiteral("Periodo documento"), 0), 2, 0, 1, 2);
    grid->addWidget(periodo(QStringLiteral("Periodo movimento"), 2), 2, 2, 1, 2);
    labelled(3, 0, QStringLiteral("Anno"), m_editAnno);
    labelled(3, 2, QStringLiteral("Serie"), m_editSerie);
    labelled(3, 4, QStringLiteral("Numero"), m_editNumero);
    labelled(4, 0, QStringLiteral("Cerca nelle righe"), m_editRighe);
    AggiungiSoggetto(grid, 4, 2, 3);
    labelled(5, 0, QStringLiteral("Per agente"), agente);
    // The association's choices are the longest texts of the filters: their own row, across
    // the last columns, keeps the view inside a 1,024-pixel screen.
    grid->addWidget(new QLabel(QStringLiteral("Associazione documento"), this), 5, 2);
    grid->addWidget(m_comboAssociazione, 5, 3, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    ChiudiFiltri(grid);

    // An exception must not travel through Qt's signal delivery. The company and module handlers
    // reload combos from the database and so are wrapped; the other three only store the choice in
    // their bean.
    const auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_comboSocieta, &QComboBox::activated, this, guard([this] { OnSelchangeSocieta(); }));
    connect(m_comboModulo, &QComboBox::activated, this, guard([this] { OnSelchangeModulo(); }));
    connect(m_comboDeposito, &QComboBox::activated, this, [this] { m_beanDeposito->Memorizza(); });
    connect(m_comboCausale, &QComboBox::activated, this, [this] { m_beanCausale->Memorizza(); });
    connect(m_comboStato, &QComboBox::activated, this, [this] { m_beanStato->Memorizza(); });
}

CViewRicercaDocumento::~CViewRicercaDocumento() {
    // A selector never placed in the form is not the form's child.
    if (m_pAgente && !m_pAgente->parentWidget())
        delete m_pAgente;
}

// Moves the filters between the controls and the members, in the direction given by
// m_bSaveAndValidate. CostruisciFiltro reads members such as m_strAnno, so a search must run this
// with TRUE first or it would use the old texts.
void CViewRicercaDocumento::DoDataExchange(CDataExchange* pDX) {
    CDorvoSearchTotalsView::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboDeposito, *m_beanDeposito);
    DDX_BeanComboControl(pDX, m_comboModulo, *m_beanModulo);
    DDX_BeanComboControl(pDX, m_comboCausale, *m_beanCausale);
    DDX_BeanComboControl(pDX, m_comboStato, *m_beanStato);
    DDX_Text(pDX, m_editAnno, m_strAnno);
    DDX_Text(pDX, m_editSerie, m_strSerie);
    DDX_Text(pDX, m_editNumero, m_strNumero);
    DDX_Text(pDX, m_editRighe, m_strRighe);
    // The association has no bean: its position in the combo is the stored value.
    if (pDX->m_bSaveAndValidate)
        m_nAssociazione = m_comboAssociazione->currentIndex();
    else
        m_comboAssociazione->setCurrentIndex(m_nAssociazione);
    // The selector is placed once the view has its database (the class library's first
    // exchange comes before it).
    if (m_bFormInizializzato)
        SearchViewSupport::DDX_ChildSelect(pDX, this, GetDatabase(), IDC_AGENTE, m_pAgente);
}

long CViewRicercaDocumento::GetModulo() const { return m_beanModulo->GetID(); }

// Completes what the constructor could not do without a database. Nothing is loaded here; the
// beans only receive their database and their "all" elements, and OnEventInitFilters fills them.
void CViewRicercaDocumento::OnEventInitForm() {
    m_comboSocieta->setEnabled(true);
    CDatabase* database = GetDatabase();
    // OnEventInsertColumns and OnInitialUpdate depend on this flag, so it has to be set before
    // they run. Without a database it keeps its initial value.
    if (database)
        m_bProvvigione = CConfigReader::GetParamAsInt(database, QStringLiteral("magazzino/provvigione")) != 0;
    ImpostaImmagini(11327);
    // The callback below keeps its own pointer to the bar and may be called after the bar has been
    // destroyed; QPointer then turns null and the call does nothing.
    const QPointer<CChildTotaleDocumenti> barra = new CChildTotaleDocumenti(this, database);
    InstallaTotali(barra, [barra](const CSearchTotals& somme) {
        if (!barra)
            return;
        barra->SetTotaleNettoDocumento(somme.All(eNetto));
        barra->SetTotaleIva(somme.All(eIva));
        barra->SetTotale(somme.All(eTotale));
        barra->SetTotaleProvvigione(somme.All(eProvvigione));
        barra->SetTotaleNettoDocumentoSel(somme.Selected(eNetto));
        barra->SetTotaleIvaSel(somme.Selected(eIva));
        barra->SetTotaleSel(somme.Selected(eTotale));
        barra->SetTotaleProvvigioneSel(somme.Selected(eProvvigione));
    });
    // Selection and focus are followed separately because either can change without the other, as
    // when the keyboard moves the focus. Both lead to OnFocusCambiato, which ignores a document it
    // has already handled.
    connect(m_List.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            CExceptionReport::Guarded(this, [this](const QItemSelection& selected, const QItemSelection& deselected) {
                OnSelezioneCambiata(selected, deselected);
            }));
    connect(m_List.selectionModel(), &QItemSelectionModel::currentChanged, this,
            CExceptionReport::Guarded(this, [this](const QModelIndex& current, const QModelIndex&) {
                if (current.isValid())
                    OnFocusCambiato(current.row());
            }));
    m_beanStato->SetDatabase(database);
    // The "all" elements of state, deposit and reason use -1, a value CostruisciFiltro tests for
    // and turns into no condition.
    m_beanStato->AggiungiElementoNull(true, QStringLiteral("*** Tutti ***"), -1);
    m_beanDeposito->SetDatabase(database);
    m_beanDeposito->AggiungiElementoNull(true, QStringLiteral(" ** Tutti ** "), -1);
    m_beanCausale->SetDatabase(database);
    m_beanCausale->AggiungiElementoNull(true, QStringLiteral(" ** Tutte ** "), -1);
    // The module gets no "all" element, because the search always restricts the reasons to one
    // module.
    m_beanModulo->SetDatabase(database);
    // From now on the exchange may place the agent selector, which needs the database.
    m_bFormInizializzato = true;
}

// Sets the starting filters from the most general to the dependent ones: the company before its
// deposits and the module before its reasons. Each bean gets its filter and key first, then loads
// its rows, then selects.
void CViewRicercaDocumento::OnEventInitFilters() {
    m_strAnno = QString::number(CClock::Now().date().year());
    for (int i = 0; i < 4; ++i) {
        m_date[i]->setDate(CClock::Now().date());
        m_checkDate[i]->setChecked(false);
        // Set by hand because unticking a box that is already unticked raises no toggled signal,
        // and the date would stay enabled.
        m_date[i]->setEnabled(false);
    }
    // The logged-in user's company (filled once the login succeeded).
    RiempiSocieta();
    // The deposits are those of one company, so the company must be known before Carica.
    m_beanDeposito->SetSocieta(IdSocieta());
    m_beanDeposito->SetID(-1);
    m_beanDeposito->Carica();
    m_beanDeposito->Seleziona();
    auto* document = dynamic_cast<CDorvoDocument*>(GetDocument());
    // The module comes from the document the view was opened on; a document of another type gives
    // -1.
    m_beanModulo->SetID(document ? document->GetModulo() : -1);
    m_beanModulo->Carica();
    m_beanModulo->Seleziona();
    m_beanStato->SetID(-1);
    m_beanStato->Carica();
    m_beanStato->Seleziona();
    m_beanCausale->SetID(-1);
    // Must follow the loading and selecting of the module, since the reasons offered depend on it.
    m_beanCausale->SetIdModulo(int(m_beanModulo->GetID()));
    m_beanCausale->Carica();
    m_beanCausale->Seleziona();
    // The selector is placed by the exchange that follows; it loads after it.
    QTimer::singleShot(0, this, [this] {
        // A selector still without a parent was not placed by the exchange, so it has no place in
        // the form and is not loaded.
        if (!m_pAgente->parentWidget())
            return;
        m_pAgente->SetIdSocieta(IdSocieta());
        m_pAgente->Load();
        m_pAgente->SetID(-1);
        m_pAgente->Select();
    });
}

// Puts the filters back without reloading the combos: company and module keep their choice here,
// so the deposits and reasons already loaded still fit and only their selection returns to "all".
void CViewRicercaDocumento::OnEventResetFilters() {
    m_strNumero.clear();
    m_strRighe.clear();
    m_strSerie.clear();
    OnDeselezionaSoggetto();
    m_strAnno = QString::number(CClock::Now().date().year());
    m_beanCausale->SetID(-1);
    m_beanCausale->Seleziona();
    m_beanDeposito->SetID(-1);
    m_beanDeposito->Seleziona();
    m_beanStato->SetID(-1);
    m_beanStato->Seleziona();
    for (QCheckBox* check : m_checkDate)
        check->setChecked(false);
    SearchViewSupport::AbilitaPulsanti(this, true, true, true, true);
    // No document counts as focused any more, so focusing the same one again sets the buttons
    // afresh.
    m_lIdFocalizzato = 0;
    AzzeraSomme();
    if (GetTotali())
        GetTotali()->ResetAll();
    m_pAgente->SetID(-1);
    m_pAgente->Select();
}

// The rows of this table must follow the order of the eCol constants, because ScriviRiga addresses
// columns by those numbers. The four amounts must also stay next to each other, as they are
// written by an offset from eColTotale.
void CViewRicercaDocumento::OnEventInsertColumns() {
    using T = CDorvoListColumnInfo;
    // Without commissions their column is neither shown nor offered.
    const SListColumn colonne[eColonne] = {
        {"Società", LVCFMT_LEFT, 80, T::eText},
        {"Numero", LVCFMT_RIGHT, 70, T::eText},
        {"Causale", LVCFMT_LEFT, 150, T::eText},
        {"Data doc.", LVCFMT_CENTER, 80, T::eDate},
        {"Data mov.", LVCFMT_CENTER, 80, T::eDate},
        {"Stato", LVCFMT_LEFT, 100, T::eText},
        {"Totale", LVCFMT_RIGHT, 80, T::eEuro, true},
        {"Netto documento", LVCFMT_RIGHT, 80, T::eEuro},
        {"Tot. IVA", LVCFMT_RIGHT, 80, T::eEuro},
        {"Tot. Provvigione", LVCFMT_RIGHT, 80, T::eEuro, false, T::eEditNone, m_bProvvigione, m_bProvvigione},
        {"N° Colli", LVCFMT_RIGHT, 80, T::eInteger},
        {"Cliente", LVCFMT_LEFT, 130, T::eText},
        {"Fornitore", LVCFMT_LEFT, 130, T::eText},
        {"Spedizione", LVCFMT_LEFT, 150, T::eText},
        {"Deposito", LVCFMT_LEFT, 130, T::eText},
        {"Sede società", LVCFMT_LEFT, 130, T::eText},
        {"Cond. Pagamento", LVCFMT_LEFT, 130, T::eText},
    };
    ListColumns::Insert(m_List, colonne);
}

// The base call comes first: the column can be hidden only once the columns exist and the saved
// layout has been applied.
void CViewRicercaDocumento::OnInitialUpdate() {
    CDorvoSearchListFormView::OnInitialUpdate();
    // A layout saved while commissions were in use does not show their column.
    if (!m_bProvvigione) {
        m_List.SetColumnVisible(eColProvvigione, FALSE);
        m_List.SetColumnRemovable(eColProvvigione, FALSE);
    }
}

// Builds the search condition from the members and the combo beans, values passed apart from the
// text. It returns false when a typed number cannot be used, after telling the user and moving the
// cursor to that field; the caller must then leave the list as it is.
bool CViewRicercaDocumento::CostruisciFiltro(CSearchFilter& filter) {
    filter.Add(CausaleModuloCondition(QStringLiteral("RICERCA_DOCUMENTO.ID_CAUSALE")), {qlonglong(m_beanModulo->GetID())});
    filter.AddEquals(QStringLiteral("ID_SOCIETA"), qlonglong(IdSocieta()));
    // Documents the user may not view are left out by the query itself, so they appear neither in
    // the rows nor in the totals.
    filter.Add(QStringLiteral("F_VISUALIZZA = 1"));
    // Adds the condition for a numeric field, or shows the filter's own error text and puts the
    // cursor in the field. Year and number share it.
    const auto numero = [&](const char* column, const QString& typed, const char* field, QLineEdit* edit) {
        if (filter.AddNumber(QString::fromLatin1(column), typed, QString::fromLatin1(field)))
            return true;
        CMessageBoxUtility::AfxMessageBox(this, filter.Error(), MB_ICONEXCLAMATION);
        edit->setFocus();
        return false;
    };
    if (!numero("ANNO", m_strAnno, "Anno", m_editAnno))
        return false;
    // Both tests are needed: the choice may be the null element or a plain -1, and either means no
    // restriction.
    if (!m_beanCausale->IsNullID() && m_beanCausale->GetID() != -1)
        filter.AddEquals(QStringLiteral("ID_CAUSALE"), qlonglong(m_beanCausale->GetID()));
    if (!m_beanDeposito->IsNullID() && m_beanDeposito->GetID() != -1)
        filter.AddEquals(QStringLiteral("ID_DEPOSITO"), qlonglong(m_beanDeposito->GetID()));
    if (!m_beanStato->IsNullID() && m_beanStato->GetID() != -1)
        filter.AddEquals(QStringLiteral("STATO_ORDINE_ID"), qlonglong(m_beanStato->GetID()));
    // The columns follow the order of m_date. For example, with only the third box ticked, i is 2:
    // the column is DATA_MOVIMENTO and, 2 being even, the date becomes the start of the period.
    const char* colonneDate[4] = {"DATA_DOCUMENTO", "DATA_DOCUMENTO", "DATA_MOVIMENTO", "DATA_MOVIMENTO"};
    for (int i = 0; i < 4; ++i) {
        if (!m_checkDate[i]->isChecked())
            continue;
        if (i % 2 == 0)
            filter.AddDayFrom(QString::fromLatin1(colonneDate[i]), m_date[i]->date());
        else
            filter.AddDayUntil(QString::fromLatin1(colonneDate[i]), m_date[i]->date());
    }
    // Both partner columns are passed because the form has one partner field for customers and
    // suppliers alike.
    if (!FiltroSoggetto(filter, QStringList{QStringLiteral("FORN_ID"), QStringLiteral("CLI_FAT_ID")})) {
        m_editIdSoggetto->setFocus();
        return false;
    }
    filter.AddEquals(QStringLiteral("SERIE"), m_strSerie);
    if (!numero("NUMERO", m_strNumero, "Numero", m_editNumero))
        return false;
    // The selector keeps its choice to itself until Save, so the id must be read after it. Its
    // "all" element is -1 and adds nothing.
    m_pAgente->Save();
    if (m_pAgente->GetID() > 0)
        filter.AddEquals(QStringLiteral("ID_AGENTE_SEDE_SOCIETA"), qlonglong(m_pAgente->GetID()));
    // A document counts as associated when some row of DOC_REFERENZIA_DOCS points to it as
    // ID_DOCUMENTO_REF. A subquery is used instead of a join, so several references do not repeat
    // the document in the list.
    if (m_nAssociazione == 1)
        filter.Add(QStringLiteral("NOT EXISTS (SELECT 1 FROM DOC_REFERENZIA_DOCS R WHERE R.ID_DOCUMENTO_REF = "
                                  "RICERCA_DOCUMENTO.ID_DOCUMENTO)"));
    else if (m_nAssociazione == 2)
        filter.AddExists(QStringLiteral("SELECT 1 FROM DOC_REFERENZIA_DOCS R WHERE R.ID_DOCUMENTO_REF = "
                                        "RICERCA_DOCUMENTO.ID_DOCUMENTO"));
    // The typed text is sought in the descriptions of the document's lines, upper case on both
    // sides so that case does not matter. EXISTS lists a document once however many lines match,
    // and the ESCAPE clause lets the pattern hold a literal % or _.
    if (!m_strRighe.isEmpty()) {
        filter.AddExists(QStringLiteral("SELECT 1 FROM VOCI_DOCUMENTO V WHERE V.ID_DOCUMENTO = "
                                        "RICERCA_DOCUMENTO.ID_DOCUMENTO AND UPPER(V.DESCRIZIONE) LIKE ? ESCAPE '\\'"),
                         {CSearchFilter::ContainsPattern(m_strRighe.toUpper())});
    }
    return true;
}

// The columns the search reads. A field newly used in ScriviRiga must be added here too, or it
// would be used without having been read.
QStringList CViewRicercaDocumento::ColonneLette() {
    // What the rows show, total and keep: the ids of the partners and the deposit, the extra
    // discount, the taxable total and the document's type are neither read nor sent.
    return {QStringLiteral("ID_DOCUMENTO"), QStringLiteral("DATA_MOVIMENTO"),
            QStringLiteral("DATA_DOCUMENTO"), QStringLiteral("NUMERO"), QStringLiteral("SERIE"),
            QStringLiteral("ID_CAUSALE"), QStringLiteral("DESC_CAUSALE"), QStringLiteral("ID_SOCIETA"),
            QStringLiteral("SEDE_SOCIETA"), QStringLiteral("FOR_RAGIONESOCIALE"),
            QStringLiteral("CLI_FAT_RAGIONESOCIALE"), QStringLiteral("VIA_DEPOSITO"),
            QStringLiteral("F_ELIMINA"), QStringLiteral("F_MODIFICA"), QStringLiteral("F_VISUALIZZA"),
            QStringLiteral("F_VALUTAZIONE"), QStringLiteral("SOC_NOME"),
            QStringLiteral("TOTALE_PROVVIGIONE"), QStringLiteral("TOTALE_IVA"),
            QStringLiteral("TOTALE_NETTO_DOCUMENTO"), QStringLiteral("TOTALE"),
            QStringLiteral("CLI_SPEDIZIONE"), QStringLiteral("NUMERO_COLLI"),
            QStringLiteral("STATO_ORDINE_ID"), QStringLiteral("STATO_ORDINE_NOME"),
            QStringLiteral("STATO_ORDINE_ICONA"), QStringLiteral("FORMULA_PAGAMENTO_DESCRIZIONE")};
}

// Runs the search in two stages: everything that can fail on the user's input comes first, and the
// old rows are dropped only when the new condition is ready.
void CViewRicercaDocumento::OnEventLoad() {
    SearchViewSupport::AbilitaPulsanti(this, true, true, true, true);
    m_lIdFocalizzato = 0;
    const CWaitCursor wait;
    if (!UpdateData(TRUE))
        return;
    CSearchFilter filter;
    if (!CostruisciFiltro(filter)) {
        // The rows stay, and so does their count.
        UpdateFound(m_List.GetItemCount(), true);
        return;
    }
    // Emptied before the list, so that a focus change raised while the rows go away finds no
    // permissions and OnFocusCambiato returns without touching the buttons.
    m_righe.clear();
    Svuota();
    if (GetTotali())
        GetTotali()->ResetAll();
    m_lIdFocalizzato = 0;
    // The first screenful now, the rest while the view is in use; the count and the totals
    // once the last row is in.
    try {
        // Shared ownership keeps the recordset alive after this method returns, since the
        // remaining rows are read later.
        auto rs = std::make_shared<CRicercaDocumentoSet>(GetDatabase());
        rs->m_strFilter = filter.Condition();
        // The values fill the placeholders of the condition by position, so both must come from
        // the same filter object.
        rs->setFilterParams(filter.Values());
        // Newest first: year, then series, then number, all descending; the document date only
        // settles equal numbers.
        rs->m_strSort = QStringLiteral("ANNO DESC, SERIE DESC, NUMERO DESC, DATA_DOCUMENTO DESC");
        m_List.SetSortedColumn(eColNumero, 2);
        rs->SetReadColumns(ColonneLette());
        ReadFoundRows(rs, [this](auto& set, int row) { ScriviRiga(row, set, true); }, eColNumero, 2);
    } catch (const CDBException& e) {
        // The old rows are already gone at this point, so the count is brought up to date before
        // the error is shown.
        ShowFoundWhenRead();
        ShowDbError(e);
        return;
    }
    ShowFoundWhenRead();
    // The totals of the whole list wait for its last row.
    m_List.WhenAllRows([this] { m_totali.Push(); });
}

// Writes one document into a list row, for the search and for a single row read again. With
// `inserisci` true the row is created first; otherwise its cells are overwritten, which is why
// each cell is set even when its value is empty.
void CViewRicercaDocumento::ScriviRiga(int row, const CRicercaDocumentoSet& rs, bool inserisci) {
    if (inserisci)
        m_List.InsertItem(row, QStringLiteral(" "), -1);
    const long id = rs.m_ID_DOCUMENTO;
    // The permissions and amounts the row keeps (a rewritten row moves the totals by the
    // difference and stays selected or not).
    SRiga riga;
    // Exactly 1 grants a permission; any other value refuses it.
    riga.modifica = rs.m_F_MODIFICA == 1;
    riga.visualizza = rs.m_F_VISUALIZZA == 1;
    riga.elimina = rs.m_F_ELIMINA == 1;
    // Inserting under an id already present replaces its entry, so a row read again takes its new
    // permissions.
    m_righe.insert(id, riga);
    // A missing F_VALUTAZIONE counts as 1. The factor goes into all four amounts, and the same
    // results are shown in the cells and added to the totals, so the two cannot disagree.
    const long segno = rs.IsFieldNull(&rs.m_F_VALUTAZIONE) ? 1 : rs.m_F_VALUTAZIONE;
    CSearchTotals::Amounts importi(eImporti);
    importi[eTotale] = m_totali.Signed(rs.m_TOTALE, segno);
    importi[eNetto] = m_totali.Signed(rs.m_TOTALE_NETTO_DOCUMENTO, segno);
    importi[eIva] = m_totali.Signed(rs.m_TOTALE_IVA, segno);
    importi[eProvvigione] = m_totali.Signed(rs.m_TOTALE_PROVVIGIONE, segno);
    m_totali.SetRow(id, importi);

    m_List.SetItemText(row, eColSocieta, rs.m_SOC_NOME);
    m_List.SetItemData(row, eColSocieta, DWORD(rs.m_ID_SOCIETA));
    m_List.SetItemText(row, eColNumero, CDomainDocumentoBase::Trasforma_SERIE_E_NUMERO(rs.m_SERIE, rs.m_NUMERO));
    // The cell shows series and number together, while its data holds the document id. The
    // constructor names this column to the base class, so the id must stay here.
    m_List.SetItemData(row, eColNumero, DWORD(id));
    m_List.SetItemText(row, eColCausale, rs.m_DESC_CAUSALE);
    // The context menu takes the reason id from here to decide which commands to offer.
    m_List.SetItemData(row, eColCausale, DWORD(rs.m_ID_CAUSALE));
    m_List.SetItemText(row, eColDataDoc, Data(rs.m_DATA_DOCUMENTO));
    m_List.SetItemText(row, eColDataMov, Data(rs.m_DATA_MOVIMENTO));
    // The amount constants must run in the order of the columns that start at eColTotale: total,
    // net, VAT, commission. An amount added in the middle needs its column in the same place.
    for (int i = 0; i < eImporti; ++i)
        m_List.SetItemText(row, eColTotale + i, CSearchTotals::Text(importi[size_t(i)]));
    m_List.SetItemText(row, eColColli, QString::number(rs.IsFieldNull(&rs.m_NUMERO_COLLI) ? 0 : rs.m_NUMERO_COLLI));
    m_List.SetItemText(row, eColCliente, rs.m_CLI_FAT_RAGIONESOCIALE);
    m_List.SetItemText(row, eColFornitore, rs.m_FOR_RAGIONESOCIALE);
    QString spedizione = rs.m_CLI_SPEDIZIONE;
    // An address of several lines is joined with blanks to fit the single line of a row.
    spedizione.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    m_List.SetItemText(row, eColSpedizione, spedizione);
    m_List.SetItemText(row, eColDeposito, rs.m_VIA_DEPOSITO);
    m_List.SetItemText(row, eColSedeSocieta, rs.m_SEDE_SOCIETA);
    m_List.SetItemText(row, eColPagamento, rs.m_FORMULA_PAGAMENTO_DESCRIZIONE);
    // A row read again may have lost its state, so text, data and icon are all reset; -1 means no
    // image.
    if (rs.IsFieldNull(&rs.m_STATO_ORDINE_ID)) {
        m_List.SetItemText(row, eColStato, QString());
        m_List.SetItemData(row, eColStato, 0);
        m_List.SetItemImage(row, eColStato, -1);
    } else {
        m_List.SetItemText(row, eColStato, rs.m_STATO_ORDINE_NOME);
        m_List.SetItemData(row, eColStato, DWORD(rs.m_STATO_ORDINE_ID));
        m_List.SetItemImage(row, eColStato, rs.IsFieldNull(&rs.m_STATO_ORDINE_ICONA) ? -1 : rs.m_STATO_ORDINE_ICONA);
    }
}

// Reads one document again by its id and passes it to ScriviRiga, so a row that was edited or
// added looks just like one found by a search.
bool CViewRicercaDocumento::AggiornaRiga(int row, long idDocumento, bool inserisci) {
    return RileggiRiga<CRicercaDocumentoSet>(row, idDocumento, inserisci, "ID_DOCUMENTO",
                                             [this](auto& rs, int r, bool nuova) { ScriviRiga(r, rs, nuova); });
}

// Permissions and amounts are keyed by the same ids and are dropped together; an id left in only
// one of them would describe a row that is no longer there.
void CViewRicercaDocumento::AzzeraSomme() {
    m_righe.clear();
    m_totali.Clear();
}

CChildTotaleDocumenti* CViewRicercaDocumento::GetTotali() const {
    // The cast holds because InstallaTotali is given a bar of this type in OnEventInitForm. Before
    // that there may be no bar, hence the null tests of the callers.
    return static_cast<CChildTotaleDocumenti*>(Barra());
}

// Sets the edit, view and delete buttons from the permissions kept for the row, without a query.
void CViewRicercaDocumento::OnFocusCambiato(int row) {
    const long id = IdRiga(row);
    auto riga = m_righe.constFind(id);
    // A row without kept permissions changes nothing, and neither does the document already
    // handled: one click can raise both the selection and the focus signal.
    if (riga == m_righe.constEnd() || id == m_lIdFocalizzato)
        return;
    m_lIdFocalizzato = id;
    SearchViewSupport::AbilitaPulsanti(this, true, riga->modifica, riga->visualizza, riga->elimina);
}

void CViewRicercaDocumento::OnSelezioneCambiata(const QItemSelection& selected, const QItemSelection&) {
    // The totals follow the selection by themselves; a single row newly selected sets the
    // row commands.
    // (A range covers the columns of its rows: one row may come in several ranges.)
    int sola = -1;
    for (const QItemSelectionRange& range : selected) {
        // Stops as soon as more than one row is involved. Two ranges that both cover row 4 give
        // the single row 4; a range from 4 to 6, or one on row 4 and another on row 7, leaves the
        // buttons alone.
        if (range.top() != range.bottom() || (sola >= 0 && sola != range.top()))
            return;
        sola = range.top();
    }
    if (sola >= 0)
        OnFocusCambiato(sola);
}

// Opens a new document already filled with what the filters say: company, partner and reason. The
// process may have no document, in which case nothing is prepared and no row is added.
void CViewRicercaDocumento::OnEventNew() {
    CProcessInserisciDocumento process(this, GetDatabase(), int(GetModulo()));
    if (CDomainDocumento* documento = process.GetDocumento()) {
        if (IdSocieta() > 0)
            documento->Set_ID_SOCIETA(IdSocieta());
        qlonglong partner = 0;
        if (CSearchFilter::ParseNumber(m_editIdSoggetto->text(), partner)) {
            // The filter does not tell whether the partner is a customer or a supplier, so the
            // number goes into both fields.
            documento->Set_CLI_FAT_ID(long(partner));
            documento->Set_FORN_ID(long(partner));
        }
        m_beanCausale->Memorizza();
        // The reason is loaded through its id, with -1 when the filter stands on "all".
        documento->Fwd_CAUSALE_Load(m_beanCausale->IsNullID() ? -1 : m_beanCausale->GetID());
    }
    if (!process.Run() || !process.GetDocumento())
        return;
    // The id is read after Run and while the process still exists, since the document is reached
    // through it.
    MostraNuovo(process.GetDocumento()->Get_ID());
}

// Hands only the id to the process, then refreshes the row if the process succeeded. Row and id
// are taken before Run, so the refresh does not depend on what is selected afterwards.
void CViewRicercaDocumento::OnEventUpdate() {
    const int row = GetListSelectedItem();
    const long id = IdRiga(row);
    CProcessModificaDocumento process(this, GetDatabase(), int(GetModulo()));
    if (!process.GetDocumento())
        return;
    process.GetDocumento()->Set_ID(id);
    if (!process.Run())
        return;
    MostraModificato(row, id);
}

void CViewRicercaDocumento::OnEventView() {
    const long id = IdRiga(GetListSelectedItem());
    CProcessVisualizzaDocumento process(this, GetDatabase(), int(GetModulo()));
    if (!process.GetDocumento())
        return;
    process.GetDocumento()->Set_ID(id);
    const CWaitCursor wait;
    process.Run();
}

void CViewRicercaDocumento::OnEventDelete() {
    const int row = GetListSelectedItem();
    const long id = IdRiga(row);
    CProcessEliminaDocumento process(this, GetDatabase(), int(GetModulo()));
    if (!process.GetDocumento())
        return;
    process.GetDocumento()->Set_ID(id);
    if (!process.Run())
        return;
    // The permissions leave together with the row, so m_righe keeps describing listed documents
    // only. Nothing is removed when the process was refused or failed.
    m_righe.remove(id);
    TogliRiga(row);
}

// With rows selected, prints those documents, taken from top to bottom whatever the order in which
// they were selected. Without a selection the list itself is printed, and an empty list prints
// nothing.
void CViewRicercaDocumento::OnEventPrint() {
    if (m_List.GetSelectedCount() > 0) {
        CProcessStampaListaDocumenti process(this, GetDatabase());
        for (int row = 0; row < m_List.GetItemCount(); ++row)
            if (m_List.IsItemSelected(row))
                process.AddDocumento(IdRiga(row));
        process.Run();
    } else if (m_List.GetItemCount() > 0) {
        m_List.Print(1);
    }
}

void CViewRicercaDocumento::OnSelezionaSoggetto() {
    CDlgSelezioneAzienda dlg(this, GetDatabase());
    // Only the number is written into the field; a cancelled dialog leaves the one already there.
    if (dlg.DoModal() == IDOK)
        m_editIdSoggetto->setText(QString::number(dlg.GetId()));
}

void CViewRicercaDocumento::OnSelchangeSocieta() {
    m_beanDeposito->SetSocieta(IdSocieta());
    // The old deposit may not belong to the new company, so the choice returns to "all" before the
    // deposits are loaded again.
    m_beanDeposito->SetID(-1);
    m_beanDeposito->Carica();
    m_beanDeposito->Seleziona();
}

void CViewRicercaDocumento::OnSelchangeModulo() {
    // The bean must take the new module from the combo before its id is used to filter the
    // reasons; the chosen reason then falls back to "all", as it may not exist in the other
    // module.
    m_beanModulo->Memorizza();
    m_beanCausale->SetIdModulo(int(m_beanModulo->GetID()));
    m_beanCausale->SetID(-1);
    m_beanCausale->Carica();
    m_beanCausale->Seleziona();
}

void CViewRicercaDocumento::OnActivateView(bool active) {
    if (Pannello())
        Pannello()->OnActivateView(active);
}

// Adds the commands that fit the selected document's reason, then one entry for each reason it can
// be transformed into. The number stored in an action is what OnCommandContextMenu later receives.
// Without a selected row only the export entry is added.
void CViewRicercaDocumento::OnPrepareContextMenu(QMenu* menu) {
    menu->addSeparator();
    QAction* esporta = menu->addAction(QStringLiteral("Esporta documento"));
    esporta->setData(int(ID_ESPORTA));
    esporta->setEnabled(m_List.GetItemCount() > 0);
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    const long idCausale = long(m_List.GetItemData(row, eColCausale));
    // The reason is loaded in full each time the menu opens, because the list row keeps only its
    // id.
    CDomainCausaleMagazzino causale(GetDatabase());
    bool caricata = false;
    if (idCausale > 0) {
        try {
            causale.Set_ID(idCausale);
            caricata = causale.DB_Load();
        } catch (const CDBException&) {
            // A failed read only leaves out the commands that depend on the reason; the rest of
            // the menu is still built and no message interrupts it.
            caricata = false;
        }
    }
    if (caricata) {
        const auto voce = [](QMenu* m, const QString& text, int command) {
            QAction* action = m->addAction(text);
            action->setData(command);
            return action;
        };
        // F_LISTINO separates the two commands: -1 offers the change of costs, 1 the change of
        // sale prices, any other value neither. Both also need F_MODIFICA_LISTINO other than zero,
        // so F_LISTINO 1 with F_MODIFICA_LISTINO 0 adds nothing.
        if (causale.Get_F_LISTINO() == -1 && causale.Get_F_MODIFICA_LISTINO() != 0)
            voce(menu, QStringLiteral("Variazione costi listino"), ID_VARIAZIONE_COSTI);
        if (causale.Get_F_LISTINO() == 1 && causale.Get_F_MODIFICA_LISTINO() != 0)
            voce(menu, QStringLiteral("Variazione prezzi di vendita"), ID_VARIAZIONE_PREZZI);
        const bool rivalutazione =
            CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("default/documento/abilitarivalutazione")) != 0;
        // The setting must be on and at least one of the four flags must be 1.
        if (rivalutazione && (causale.Get_F_ORDINE_AL_FORNITORE() == 1 || causale.Get_F_QUANTITA() == 1 ||
                              causale.Get_F_INVENTARIO_INIZIALE() == 1 || causale.Get_F_VALORE() == 1)) {
            QMenu* sub = menu->addMenu(QStringLiteral("Rivalutazione acquisti"));
            voce(sub, QStringLiteral("Rivalutazione documento"), ID_RIVALUTAZIONE);
            voce(sub, QStringLiteral("Stampa rivalutazione documento"), ID_STAMPA_RIVALUTAZIONE);
        }
    }
    QMenu* trasforma = menu->addMenu(QStringLiteral("Trasforma in..."));
    // The groups are not exclusive: a reason with both F_CLIENTE and F_FORNITORE at 1 is listed
    // under customers and under suppliers. The generic group takes the reasons that have both at
    // 0.
    const struct {
        int heading;
        const char* title;
        const char* condition;
    } gruppi[] = {
        {ID_DOCUMENTI_CLIENTE, "DOCUMENTI CLIENTE", "( F_NUOVO = 1 ) AND ( F_CLIENTE = 1 ) "},
        {ID_DOCUMENTI_FORNITORE, "DOCUMENTI FORNITORE", "( F_NUOVO = 1 ) AND ( F_FORNITORE = 1 ) "},
        {ID_DOCUMENTI_GENERICI, "DOCUMENTI GENERICI",
         "( F_NUOVO = 1 ) AND ( F_CLIENTE = 0 ) AND ( F_FORNITORE = 0 ) "},
    };
    for (const auto& gruppo : gruppi) {
        QAction* heading = trasforma->addAction(QString::fromLatin1(gruppo.title));
        heading->setData(gruppo.heading);
        // A disabled entry serves as a title and cannot be chosen.
        heading->setEnabled(false);
        try {
            CCausaleSet rs(GetDatabase());
            rs.m_strFilter = QString::fromLatin1(gruppo.condition);
            rs.m_strSort = QStringLiteral("DESCRIZIONE");
            rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            // The reason id travels inside the command number: reason 7 becomes ID_TRASFORMA_BASE
            // + 7, and the default branch of OnCommandContextMenu subtracts the base again.
            for (; !rs.IsEOF(); rs.MoveNext())
                trasforma->addAction(rs.m_DESCRIZIONE)->setData(int(ID_TRASFORMA_BASE + rs.m_ID));
            rs.Close();
        } catch (const CDBException& e) {
            // An error in one group is shown and the next group is still read, so the menu opens
            // with what could be loaded.
            ShowDbError(e);
        }
        trasforma->addSeparator();
    }
    // Meant only to close the menu: 1 must stay different from the command ids and must not exceed
    // ID_TRASFORMA_BASE.
    trasforma->addAction(QStringLiteral("Chiudi menù"))->setData(1);
}

// Makes a new document of another reason out of an existing one. The source is loaded as a
// template, gets the new reason, loses its own lines and links, and is then associated with the
// original. The result goes to the insertion process, where the user completes it.
void CViewRicercaDocumento::Trasforma(long idDocumento, long idCausale) {
    if (idDocumento <= 0)
        return;
    const int modulo = int(GetModulo());
    CDomainDocumento* documento = CProcessMagazzino::GetDocumento(GetDatabase(), modulo);
    if (!documento)
        return;
    documento->Set_ID(idDocumento);
    if (!documento->DB_Load()) {
        // Whatever GetDocumento returned must go back through ReleaseDocumento on each way out
        // from here on.
        CProcessMagazzino::ReleaseDocumento(documento);
        return;
    }
    documento->Fwd_CAUSALE_Load(idCausale);
    // The template starts without lines and without associated documents, so that after
    // AssociaDocumento it does not also carry those loaded from the source. The detail may be
    // null, hence the test.
    if (documento->Ref_DETTAGLIO())
        documento->Ref_DETTAGLIO()->RemoveAll();
    documento->Ref_LISTA_DOCUMENTI_ASSOCIATI().RemoveAll();
    // Grouping applies only when the setting is exactly 1.
    const bool raggruppa =
        CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("default/documento/raggruppavoci")) == 1;
    documento->AssociaDocumento(idDocumento, true, raggruppa, true);
    {
        // The inner block ends the process before the template is released. The process works on
        // its own document, which receives the template's contents by assignment.
        CProcessInserisciDocumento process(this, GetDatabase(), modulo);
        if (process.GetDocumento())
            *process.GetDocumento() = *documento;
        process.Run();
    }
    CProcessMagazzino::ReleaseDocumento(documento);
}

// Runs the command chosen in the context menu. The row may be -1 when nothing is selected, so each
// command checks it before using the id: some tell the user, others simply return.
void CViewRicercaDocumento::OnCommandContextMenu(int command) {
    const int row = GetListSelectedItem();
    const long id = IdRiga(row);
    switch (command) {
    case ID_ESPORTA: {
        if (row < 0) {
            CMessageBoxUtility::AfxMessageBox(
                this, QStringLiteral("ATTENZIONE!!\nSelezionare prima un elemento dalla lista."), MB_ICONEXCLAMATION);
            return;
        }
        QString parametro;
        try {
            // The document is read again because the transfer needs year, series and number as
            // separate values, while the row shows series and number joined. It may also have been
            // deleted since the search.
            CDocumentoSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("ID = ?");
            rs.setFilterParams({qlonglong(id)});
            rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            if (rs.IsEOF()) {
                CMessageBoxUtility::AfxMessageBox(
                    this, QStringLiteral("ATTENZIONE!!\nIl documento selezionato non esiste."), MB_ICONEXCLAMATION);
                return;
            }
            // The stored series goes into the transfer's filter text: its quotes doubled.
            QString serie = rs.m_SERIE;
            serie.replace(QLatin1Char('\''), QStringLiteral("''"));
            parametro = QString::fromLatin1(kFiltroTrasferimento)
                            .arg(rs.m_ID_CAUSALE)
                            .arg(serie)
                            .arg(rs.m_ANNO)
                            .arg(rs.m_NUMERO);
            rs.Close();
        } catch (const CDBException& e) {
            ShowDbError(e);
            return;
        }
        m_strParametroEsportazione = parametro;
        // The transfer dialog comes with the data-exchange library: procedure 1015, the
        // choice locked, no parameter dialog, the document's filter as "parametro".
        CObject* object = CRuntimeClass::CreateObject(QStringLiteral("CDlgAvviaTrasferimentoDati"));
        // The class is known here by name only. A null result means that no such class is
        // registered or that it is not a dialog; deleting a null object is harmless.
        auto* dialog = dynamic_cast<QDialog*>(object);
        if (!dialog) {
            delete object;
            CMessageBoxUtility::AfxMessageBox(
                this, QStringLiteral("Funzione non ancora disponibile in questa versione."), MB_ICONINFORMATION);
            return;
        }
        // setParent with a parent alone would clear the window flags and embed the dialog in the
        // view; passing them again with Qt::Dialog keeps it a window of its own.
        dialog->setParent(this, dialog->windowFlags() | Qt::Dialog);
        // Values go in as Qt properties because the dialog's type is not available here. A
        // misspelt name would not be an error: Qt would just add a dynamic property the dialog
        // never reads.
        dialog->setProperty("ID", 1015);
        dialog->setProperty("LockSceltaTrasferimento", true);
        dialog->setProperty("ExecuteParser", false);
        dialog->setProperty("parametro", parametro);
        dialog->exec();
        delete dialog;
        return;
    }
    case ID_STAMPA_RIVALUTAZIONE: {
        if (row < 0)
            return;
        try {
            CInfoStampaSet rs(GetDatabase());
            // The print model is found by its number and supplies only the report name; the
            // document to print is given by id in the request.
            rs.m_strFilter = QStringLiteral("NUMERO = 827");
            rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            if (rs.IsEOF()) {
                CMessageBoxUtility::AfxMessageBox(
                    this, QStringLiteral("ATTENZIONE!!\n\nIl modello di stampa richiesto non esiste"),
                    MB_ICONEXCLAMATION);
                return;
            }
            // Built before the recordset is closed, since it takes the report name from the
            // current row.
            const CDorvoRequest request = DorvoRequests::StampaDocumento(id, rs.m_REPORT);
            rs.Close();
            CDorvoRequestEvent::Post(&request);
        } catch (const CDBException& e) {
            ShowDbError(e);
        }
        return;
    }
    case ID_VARIAZIONE_COSTI:
    case ID_VARIAZIONE_PREZZI: {
        if (row < 0)
            return;
        // The two commands use different process classes, each living only in its own branch, so
        // the number of changed articles is carried out in this variable.
        int modificati = 0;
        if (command == ID_VARIAZIONE_COSTI) {
            CProcessAggiornaListini process(this, GetDatabase());
            process.SetDocumento(id);
            process.SetTransController(true);
            process.SetForceInteractive(true);
            process.Run();
            modificati = process.GetNumeroArticoliModificati();
        } else {
            CProcessAggiornaListiniDaPrezzoVendita process(this, GetDatabase());
            process.SetDocumento(id);
            process.SetTransController(true);
            process.SetForceInteractive(true);
            process.Run();
            modificati = process.GetNumeroArticoliModificati();
        }
        // A count of zero means that the run changed no article, and the user is told so instead
        // of seeing nothing happen.
        if (modificati <= 0)
            CMessageBoxUtility::AfxMessageBox(
                this,
                QStringLiteral("ATTENZIONE\n\nIl documento non contiene alcun articolo con prezzi\ndifferenti da "
                               "quelli presenti in anagrafica."),
                MB_ICONEXCLAMATION);
        return;
    }
    case ID_RIVALUTAZIONE: {
        if (row < 0) {
            CMessageBoxUtility::AfxMessageBox(
                this, QStringLiteral("ATTENZIONE!!\nSelezionare prima un elemento dalla lista."), MB_ICONEXCLAMATION);
            return;
        }
        CDlgValutazioneAcquisti dlg(this, GetDatabase());
        // The dialog has to know its document before DoModal starts it.
        dlg.m_lIdDocumento = id;
        dlg.DoModal();
        return;
    }
    default:
        // Numbers above the base are transformations: ID_TRASFORMA_BASE + 7 calls Trasforma with
        // reason 7. Any other unknown number, or a missing row, does nothing.
        if (command > ID_TRASFORMA_BASE && row >= 0)
            Trasforma(id, command - ID_TRASFORMA_BASE);
        return;
    }
}
