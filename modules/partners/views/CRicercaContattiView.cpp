/*
 * Turns the choices of a search form into a filter with bound values and lists the contacts that
 * match, filling the list through RiempiRiga. The partner is held in two members that must agree:
 * m_strCodice counts as a choice only while m_strRagioneSociale holds the name found for it, and
 * both CaricaPersone and OnEventLoad test for that. OnEventInitForm has to run before rows are
 * filled, since it fixes where the contact type icons begin. The commands on a row work on the
 * contact id kept in the item data of the description column, and after a save they read that one
 * contact again instead of repeating the search.
 */
#include "partners/views/CRicercaContattiView.h"

#include "controls/ImageStrip.h"
#include "core/CAreaContattoSet.h"
#include "core/CAziendaSet.h"
#include "core/CCollaboratoreCompletoSet.h"
#include "core/CContattoGridSet.h"
#include "core/CContattoSet.h"
#include "core/CPersonaCompletaSet.h"
#include "core/CSocietaSet.h"
#include "core/CTipoContattoSet.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/lists/ListColumns.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "framework/search/SearchViewLayout.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "partners/partners/PartnerFormUi.h"
#include "partners/partners/PartnerSearchText.h"
#include "partners/people/CDlgContatto.h"
#include "partners/people/ContattiDate.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <memory>

// Lets the framework create the view from its class at run time, which is why the constructor
// takes no arguments.
IMPLEMENT_DYNCREATE(CRicercaContattiView, CDorvoSearchListFormView)

namespace contact_search_view {

// Day first, with a 24-hour clock; both date columns of the list are written this way.
const QString kFormato = QStringLiteral("dd/MM/yyyy HH:mm:ss");

// The parent owns the combo, as with the other widgets made here, so nobody deletes it by hand.
QComboBox* Combo(QWidget* parent, int id) {
    auto* combo = new QComboBox(parent);
    CDialogItem::SetID(combo, id);
    PartnerFormUi::PaintOptionalChoice(combo);
    return combo;
}

// Returns the picker and hands its check box back through `check`. The box decides whether the
// date counts in the search; the picker always holds some date, so the date alone can't say
// "none".
QDateEdit* Data(QWidget* parent, int id, QCheckBox*& check) {
    auto* date = new QDateEdit(parent);
    CDialogItem::SetID(date, id);
    date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    date->setCalendarPopup(true);
    PartnerFormUi::PaintOptionalChoice(date);
    check = new QCheckBox(parent);
    // toggled is emitted when the state changes, not for the state at the start, so the first
    // setting of the picker is left to Azzera.
    QObject::connect(check, &QCheckBox::toggled, date, &QWidget::setEnabled);
    return date;
}

// The data of the selected item, -1 when nothing is selected.
long Dato(const QComboBox* combo) {
    // No selection gives -1 and the "all" item gives 0, so a real choice is a value above 0.
    return combo->currentIndex() < 0 ? -1 : long(combo->currentData().toLongLong());
}

// A picker set to today and left without a date.
void Azzera(QDateEdit* date, QCheckBox* check) {
    date->setDate(CClock::Now().date());
    check->setChecked(false);
    // Needed although the box drives the picker: clearing a box that is already clear emits no
    // signal, and the picker would stay enabled.
    date->setEnabled(false);
}

// The blanks are put in even when a part is empty: "A", "B" and no title give "A B " with a blank
// at the end.
QString Nome(const QString& cognome, const QString& nome, const QString& titolo) {
    return cognome + QLatin1Char(' ') + nome + QLatin1Char(' ') + titolo;
}

// Works for both sets of people used here, since they share these three field names.
template <class Set> QString NomeDi(const Set& rs) {
    return Nome(rs.m_COGNOME, rs.m_NOME, rs.m_NOMETITOLO);
}

// The combo anew: the item `tutti` (data 0), then, when `leggi`, an item a row of the set
// that `prepara` filters and sorts, named by `testo`, its data the row's id. A failed read is
// shown; the items read until then stay.
template <class Set, class Prepara, class Testo>
void Elenca(CDorvoSearchListFormView* view, QComboBox* combo, const QString& tutti, bool leggi,
            Prepara prepara, Testo testo) {
    combo->clear();
    // Added before the read, so index 0 exists even when the read fails or is skipped, and callers
    // can select it without a test. Stored as qlonglong, the type that Dato reads back.
    combo->addItem(tutti, qlonglong(0));
    if (!leggi)
        return;
    try {
        Set rs(view->GetDatabase());
        // Filter, parameters and sort are used by Open, so they must be set before it.
        prepara(rs);
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        for (; !rs.IsEOF(); rs.MoveNext())
            combo->addItem(testo(rs), qlonglong(rs.m_ID));
    } catch (const CDBException& e) {
        // Caught here so that one table that can't be read doesn't stop the loading of the other
        // combos.
        CMessageBoxUtility::AfxMessageBox(view, e.m_strError, MB_ICONEXCLAMATION);
    }
}

// Every row of a table of names (NOME), in the order `ordine`.
template <class Set>
void ElencaNomi(CDorvoSearchListFormView* view, QComboBox* combo, const QString& tutti, const QString& ordine) {
    Elenca<Set>(
        view, combo, tutti, true, [&](Set& rs) { rs.m_strSort = ordine; }, [](const Set& rs) { return rs.m_NOME; });
}

// The people (surname, name, title) that `filtro` binds to `id`, by surname and name.
template <class Set>
void ElencaPersone(CDorvoSearchListFormView* view, QComboBox* combo, const QString& tutti, bool leggi,
                   const QString& filtro, long id) {
    // `filtro` must hold exactly one "?", because one value is bound to it.
    Elenca<Set>(
        view, combo, tutti, leggi,
        [&](Set& rs) {
            rs.m_strFilter = filtro;
            rs.addFilterParam(qlonglong(id));
            rs.m_strSort = QStringLiteral("COGNOME, NOME");
        },
        NomeDi<Set>);
}

// A date and time of the list, empty when null.
QString DataOra(bool nulla, const TIMESTAMP_STRUCT& valore) {
    // The null flag is tested first, since the value of a null field means nothing and must not be
    // shown as a date.
    return nulla ? QString() : ToQDateTime(valore).toString(kFormato);
}

} // namespace contact_search_view

// Builds the widgets, then the layout, and connects the signals last, so that no handler of this
// view runs while members are still being set.
CRicercaContattiView::CRicercaContattiView() : CDorvoSearchListFormView(IDD) {
    m_comboSocieta = contact_search_view::Combo(this, IDC_SOCIETA);
    // Stays closed until OnEventInitForm opens it.
    m_comboSocieta->setEnabled(false);
    m_comboCollaboratore = contact_search_view::Combo(this, IDC_COLLABORATORE);
    m_editCodice = new QLineEdit(this);
    CDialogItem::SetID(m_editCodice, IDC_CODICE);
    // Digits or nothing: an empty text must pass, as it means no partner.
    m_editCodice->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editCodice));
    PartnerFormUi::PaintOptional(m_editCodice);
    m_editRagioneSociale = FormFields::NewEdit(this, 100, true, true);
    CDialogItem::SetID(m_editRagioneSociale, IDC_RAGIONE_SOCIALE);
    PartnerFormUi::PaintOptionalChoice(m_editRagioneSociale);
    m_btnScegli = new QPushButton(QStringLiteral("..."), this);
    CDialogItem::SetID(m_btnScegli, IDC_SCEGLI);
    m_btnTogli = new QPushButton(QStringLiteral("X"), this);
    CDialogItem::SetID(m_btnTogli, IDC_TOGLI);
    m_comboPersona = contact_search_view::Combo(this, IDC_PERSONA);
    m_comboTipo = contact_search_view::Combo(this, IDC_TIPO);
    m_comboArea = contact_search_view::Combo(this, IDC_AREA);
    m_dateDal = contact_search_view::Data(this, IDC_DAL, m_checkDal);
    m_dateAl = contact_search_view::Data(this, IDC_AL, m_checkAl);

    auto* layout = new QVBoxLayout(this);
    SearchViewLayout::AddTitle(this, layout);
    auto* grid = new QGridLayout;
    const auto labelled = [&](int row, int column, const QString& text, QWidget* field) {
        SearchViewLayout::AddLabelled(this, grid, row, column, text, field);
    };
    labelled(0, 0, QStringLiteral("Società"), m_comboSocieta);
    labelled(0, 2, QStringLiteral("Collaboratore"), m_comboCollaboratore);
    auto* soggetto = new QGroupBox(QStringLiteral("Soggetto"), this);
    // These widgets were created as children of the view. Adding them to a layout that belongs to
    // the group box moves them into the group.
    auto* soggettoRow = new QHBoxLayout(soggetto);
    soggettoRow->addWidget(new QLabel(QStringLiteral("Codice"), soggetto));
    soggettoRow->addWidget(m_editCodice);
    soggettoRow->addWidget(new QLabel(QStringLiteral("Ragione Sociale"), soggetto));
    soggettoRow->addWidget(m_editRagioneSociale, 1);
    soggettoRow->addWidget(m_btnScegli);
    soggettoRow->addWidget(m_btnTogli);
    // Takes the full width of the grid, one row by four columns, under the two pairs of label and
    // field of row 0.
    grid->addWidget(soggetto, 1, 0, 1, 4);
    labelled(2, 0, QStringLiteral("Persona"), m_comboPersona);
    labelled(2, 2, QStringLiteral("Tipo di contatto"), m_comboTipo);
    labelled(3, 0, QStringLiteral("Area del contatto"), m_comboArea);
    auto* periodo = new QGroupBox(QStringLiteral("Periodo contatto"), this);
    auto* periodoRow = new QHBoxLayout(periodo);
    periodoRow->addWidget(new QLabel(QStringLiteral("dal"), periodo));
    periodoRow->addWidget(m_checkDal);
    periodoRow->addWidget(m_dateDal);
    periodoRow->addWidget(new QLabel(QStringLiteral("al"), periodo));
    periodoRow->addWidget(m_checkAl);
    periodoRow->addWidget(m_dateAl);
    grid->addWidget(periodo, 3, 2, 1, 2);
    // The spare width goes to columns 1 and 3, so the columns with the labels keep their size.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
    auto* buttons = SearchViewLayout::NewCommandRow(this);
    SearchViewLayout::AddFound(this, buttons, &m_lblFound);
    layout->addLayout(buttons);
    // The list alone has a stretch, so it takes the height that the form leaves over.
    layout->addWidget(&m_List, 1);

    // Qt doesn't support exceptions that leave a slot, so the handlers are wrapped before they are
    // connected.
    const auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    // textChanged and not textEdited: it also fires when the program sets the text, and
    // OnScegliAzienda relies on that to have the partner looked up.
    connect(m_editCodice, &QLineEdit::textChanged, this, guard([this] { OnChangeCodice(); }));
    connect(m_btnScegli, &QPushButton::clicked, this, guard([this] { OnScegliAzienda(); }));
    connect(m_btnTogli, &QPushButton::clicked, this, guard([this] { OnTogliAzienda(); }));
}

CRicercaContattiView::~CRicercaContattiView() = default;

void CRicercaContattiView::Errore(const QString& text) {
    CMessageBoxUtility::AfxMessageBox(this, text, MB_ICONEXCLAMATION);
}

// Only the two texts of the partner pass through here. Combos, check boxes and dates are read
// straight from their widgets when a search starts.
void CRicercaContattiView::DoDataExchange(CDataExchange* pDX) {
    CDorvoSearchListFormView::DoDataExchange(pDX);
    DDX_Text(pDX, m_editCodice, m_strCodice);
    DDX_Text(pDX, m_editRagioneSociale, m_strRagioneSociale);
}

// The result serves as an image index without an offset, because the bands are the first images of
// the list.
int CRicercaContattiView::ImmagineProbabilita(bool nulla, long probabilita) {
    return ContattiDate::BandaLista(nulla, probabilita);
}

void CRicercaContattiView::OnEventInitForm() {
    m_comboSocieta->setEnabled(true);
    // The probability bands first, then the contact types' icons.
    m_List.RowImageList() = LoadImageStrip(11323, 16, 16);
    // Must be read between the two loads, when the list holds the bands alone. With 5 bands, for
    // example, the base is 5 and a contact type with icon 2 gets image 7.
    m_nBaseIconeTipo = int(m_List.RowImageList().size());
    m_List.RowImageList() += LoadImageStrip(11330, 16, 16);
}

void CRicercaContattiView::OnEventInitFilters() {
    contact_search_view::Azzera(m_dateDal, m_checkDal);
    contact_search_view::Azzera(m_dateAl, m_checkAl);
    // Comes before the collaborators, whose list depends on the company selected here.
    CaricaSocieta();
    CaricaCollaboratori();
    CaricaTipi();
    CaricaAree();
    CaricaPersone();
}

void CRicercaContattiView::CaricaSocieta() {
    // Sorted by ID and not by name, so that the item after "all" is the company with the lowest
    // id.
    contact_search_view::ElencaNomi<CSocietaSet>(this, m_comboSocieta, QStringLiteral(" ** Tutte le società ** "),
                                                 QStringLiteral("ID"));
    // More than one item means that at least one company was read, and the first is selected. With
    // "all" alone, nothing is selected and Dato gives -1, so the search isn't limited to a
    // company.
    m_comboSocieta->setCurrentIndex(m_comboSocieta->count() > 1 ? 1 : -1);
}

void CRicercaContattiView::CaricaCollaboratori() {
    // The company is read from the combo at the moment of the call and bound as the filter value.
    contact_search_view::ElencaPersone<CCollaboratoreCompletoSet>(
        this, m_comboCollaboratore, QStringLiteral(" ** Tutti i collaboratori ** "), true,
        QStringLiteral("IDSOCIETA = ?"), contact_search_view::Dato(m_comboSocieta));
    m_comboCollaboratore->setCurrentIndex(0);
}

void CRicercaContattiView::CaricaPersone() {
    long id = 0;
    // A code alone isn't enough: it may be a number that belongs to no partner, and then the name
    // is empty. In that case the id isn't used, because the read is skipped and the combo offers
    // "all" alone.
    const bool scelta = !m_strRagioneSociale.isEmpty() && PartnerSearchText::ParseCode(m_strCodice, id);
    contact_search_view::ElencaPersone<CPersonaCompletaSet>(
        this, m_comboPersona, QStringLiteral(" ** Tutte le persone ** "), scelta, QStringLiteral("IDAZIENDA = ?"), id);
    m_comboPersona->setCurrentIndex(0);
}

void CRicercaContattiView::CaricaTipi() {
    contact_search_view::ElencaNomi<CTipoContattoSet>(this, m_comboTipo, QStringLiteral(" ** Tutte i tipi ** "),
                                                      QStringLiteral("NOME"));
    m_comboTipo->setCurrentIndex(0);
}

void CRicercaContattiView::CaricaAree() {
    contact_search_view::ElencaNomi<CAreaContattoSet>(this, m_comboArea, QStringLiteral(" ** Tutte le aree ** "),
                                                      QStringLiteral("NOME"));
    m_comboArea->setCurrentIndex(0);
}

void CRicercaContattiView::OnEventInsertColumns() {
    using C = CDorvoListColumnInfo;
    // The order gives the columns their numbers, so it must agree with the eCol constants used by
    // RiempiRiga. "Prob." is just wide enough for an icon, and "Descrizione" has no width, yet its
    // item data carries the contact's id.
    const SListColumn colonne[] = {
        {"Soggetto", LVCFMT_LEFT, 180, C::eText},
        {"Data", LVCFMT_CENTER, 128, C::eDateTime},
        {"Coll 1", LVCFMT_LEFT, 110, C::eText},
        {"Prob.", LVCFMT_LEFT, 22, C::eText},
        {"Data prossimo contatto", LVCFMT_CENTER, 128, C::eDateTime},
        {"Coll 2", LVCFMT_LEFT, 110, C::eText},
        {"Preventivo", LVCFMT_RIGHT, 100, C::eEuro},
        {"Descrizione", LVCFMT_LEFT, 0, C::eText},
    };
    ListColumns::Insert(m_List, colonne);
}

// Writes the current record of the set into a row. With `insert` the row is created first; without
// it, the cells of the existing row are overwritten. Both the search and the reading of a single
// contact come through here, so they give equal rows.
void CRicercaContattiView::RiempiRiga(int row, CContattoGridSet& rs, bool insert) {
    if (insert) {
        // The blank is a placeholder that the partner's name replaces below. The count changes for
        // new rows alone, as a rewritten one adds nothing.
        m_List.InsertItem(row, QStringLiteral(" "));
        UpdateFound(1, false);
    }
    m_List.SetItemText(row, eColSoggetto, rs.m_RAGIONESOCIALE);
    m_List.SetItemData(row, eColSoggetto, DWORD(rs.m_IDAZIENDA));
    m_List.SetItemText(row, eColData,
                       contact_search_view::DataOra(rs.IsFieldNull(&rs.m_DATACONTATTO), rs.m_DATACONTATTO));
    m_List.SetItemText(row, eColColl1,
                       rs.m_COGNOMECOLLABORATORE1 + QLatin1Char(' ') + rs.m_NOMECOLLABORATORE1);
    // No id is kept for the first collaborator, unlike the second, whose cell holds one when there
    // is one.
    m_List.SetItemData(row, eColColl1, DWORD(-1));
    // The contact type appears as an icon in this cell. A type without one gives -1, no image, and
    // the test comes before the base is added, which would turn a missing value into some valid
    // index.
    m_List.SetItemImage(row, eColColl1,
                        rs.IsFieldNull(&rs.m_ICONATIPOCONTATTO) ? -1
                                                                : m_nBaseIconeTipo + rs.m_ICONATIPOCONTATTO);
    // The cell shows its band as an image, with no text beside it.
    m_List.SetItemText(row, eColProb, QStringLiteral(" "));
    m_List.SetItemImage(row, eColProb,
                        ImmagineProbabilita(rs.IsFieldNull(&rs.m_PROBABILITA), rs.m_PROBABILITA));
    m_List.SetItemText(
        row, eColProssimo,
        contact_search_view::DataOra(rs.IsFieldNull(&rs.m_DATAPROSSIMOCONTATTO), rs.m_DATAPROSSIMOCONTATTO));
    // Without this test the joined names of a missing collaborator would still leave a blank in
    // the cell.
    const bool senzaColl2 = rs.IsFieldNull(&rs.m_IDCOLLABORATORE2);
    m_List.SetItemText(row, eColColl2,
                       senzaColl2 ? QString()
                                  : rs.m_COGNOMECOLLABORATORE2 + QLatin1Char(' ') + rs.m_NOMECOLLABORATORE2);
    m_List.SetItemData(row, eColColl2, senzaColl2 ? DWORD(-1) : DWORD(rs.m_IDCOLLABORATORE2));
    // Two ways to have no icon: no type was set for the next contact, or the type has none.
    const bool senzaIcona =
        rs.IsFieldNull(&rs.m_IDTIPOPROSSIMOCONTATTO) || rs.IsFieldNull(&rs.m_ICONATIPOPROSSIMOCONTATTO);
    m_List.SetItemImage(row, eColColl2, senzaIcona ? -1 : m_nBaseIconeTipo + rs.m_ICONATIPOPROSSIMOCONTATTO);
    // A missing estimate is left empty, so it differs from one of 0.00. asprintf writes a point
    // whatever the locale: 12.5 gives "12.50".
    m_List.SetItemText(row, eColPreventivo,
                       rs.IsFieldNull(&rs.m_PREVENTIVO) ? QString()
                                                        : QString::asprintf("%.2f", rs.m_PREVENTIVO));
    m_List.SetItemText(row, eColDescrizione, rs.m_DESCRIZIONE);
    // The key that the modify, view and delete commands read back. It must be set on every row, or
    // they would act on the wrong contact.
    m_List.SetItemData(row, eColDescrizione, DWORD(rs.m_ID));
}

void CRicercaContattiView::OnEventLoad() {
    // Brings the texts of the partner into their members. If the exchange fails, the list keeps
    // its rows.
    if (!UpdateData(TRUE))
        return;
    if (m_List.GetItemCount() > 0)
        m_List.DeleteAllItems();
    // The two lists grow side by side: the values must follow the order of the question marks in
    // the joined text, so a condition and its value are added together.
    QStringList parts;
    QVariantList params;
    // The column equal to the chosen item; "all" (0) and no choice filter nothing.
    const auto scelto = [&](const QComboBox* combo, const char* colonna) {
        if (const long dato = contact_search_view::Dato(combo); dato > 0) {
            // The column name goes into the text because a name can't be bound; it comes from the
            // literals passed below. The chosen value is bound.
            parts << QStringLiteral(" ( %1 = ? ) ").arg(QLatin1String(colonna));
            params << qlonglong(dato);
        }
    };
    scelto(m_comboSocieta, "IDSOCIETA");
    long idAzienda = 0;
    // The same test that fills the combo of people. A person is looked at only together with the
    // partner, since that is where the combo's items come from.
    if (!m_strRagioneSociale.isEmpty() && PartnerSearchText::ParseCode(m_strCodice, idAzienda)) {
        parts << QStringLiteral(" ( IDAZIENDA = ? ) ");
        params << qlonglong(idAzienda);
        scelto(m_comboPersona, "IDPERSONA");
    }
    scelto(m_comboTipo, "IDTIPOCONTATTO");
    scelto(m_comboArea, "IDAREACONTATTO");
    if (const long collaboratore = contact_search_view::Dato(m_comboCollaboratore); collaboratore > 0) {
        // The collaborator may stand in either place, so the value is bound twice. The outer
        // brackets keep the OR together when the parts are joined with AND.
        parts << QStringLiteral(" ( ( IDCOLLABORATORE1 = ? ) OR ( IDCOLLABORATORE2 = ? ) )");
        params << qlonglong(collaboratore) << qlonglong(collaboratore);
    }
    if (m_checkDal->isChecked()) {
        parts << QStringLiteral(" ( DATACONTATTO >= ? ) ");
        // From midnight, so contacts early on the first day are included.
        params << QDateTime(m_dateDal->date(), QTime(0, 0));
    }
    if (m_checkAl->isChecked()) {
        // The whole upper day, to its last instant: before the next day begins.
        parts << QStringLiteral(" ( DATACONTATTO < ? ) ");
        // With the same day in both pickers the search covers exactly that day, from its midnight
        // to the next.
        params << QDateTime(m_dateAl->date().addDays(1), QTime(0, 0));
    }
    // The first screenful now, the rest while the view is in use.
    try {
        // Shared, because rows are still read from the set after this method has returned; a local
        // one would be gone by then.
        auto rs = std::make_shared<CContattoGridSet>(GetDatabase());
        // With no parts the filter is empty and the contacts are not restricted.
        rs->m_strFilter = parts.join(QStringLiteral(" AND "));
        rs->setFilterParams(params);
        rs->m_strSort = QStringLiteral("RAGIONESOCIALE");
        m_List.SetSortedColumn(eColData, 1);
        // Rows coming from the search are new ones, hence the `true`.
        ReadFoundRows(rs, [this](auto& set, int row) { RiempiRiga(row, set, true); });
    } catch (const CDBException& e) {
        Errore(e.m_strError);
    }
}

// Reads one contact by its id into the given row. False means that the row wasn't written, either
// because the contact no longer exists or because the read failed, which has then been shown.
bool CRicercaContattiView::LeggiContatto(long id, int row, bool insert) {
    try {
        CContattoGridSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(id));
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // Tested before RiempiRiga, so a contact that isn't there adds no blank row.
        if (rs.IsEOF())
            return false;
        RiempiRiga(row, rs, insert);
        return true;
    } catch (const CDBException& e) {
        Errore(e.m_strError);
        return false;
    }
}

void CRicercaContattiView::SelezionaRiga(int row) {
    // SelectItem adds to the selection, so the old one is cleared first; otherwise the commands
    // could act on another row.
    m_List.UnselectAllItems();
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
}

// Gives -1 without a selection, which callers must test before using it as an id.
long CRicercaContattiView::ContattoSelezionato() const {
    const int row = GetListSelectedItem();
    return row < 0 ? -1 : long(m_List.GetItemData(row, eColDescrizione));
}

void CRicercaContattiView::OnEventNew() {
    CDlgContatto dialog(this, GetDatabase());
    dialog.SetLockAzienda(0);
    dialog.SetOperation(eOperationInsert);
    if (dialog.DoModal() != IDOK)
        return;
    // The contact goes to the top whatever the sort and the filters in use, so the user sees what
    // was just saved even if the search wouldn't find it. It is selected only if it could be read.
    if (LeggiContatto(dialog.GetId(), 0, true))
        SelezionaRiga(0);
}

void CRicercaContattiView::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    CDlgContatto dialog(this, GetDatabase());
    dialog.SetLockAzienda(0);
    dialog.SetOperation(eOperationModify);
    dialog.SetId(int(m_List.GetItemData(row, eColDescrizione)));
    if (dialog.DoModal() != IDOK)
        return;
    // Read again from the database and not taken from the dialog, so the row shows what was
    // stored, with the names and icons of the joined fields. The row keeps its place.
    LeggiContatto(long(m_List.GetItemData(row, eColDescrizione)), row, false);
    SelezionaRiga(row);
}

void CRicercaContattiView::OnEventView() {
    const long id = ContattoSelezionato();
    if (id < 0)
        return;
    CDlgContatto dialog(this, GetDatabase());
    dialog.SetLockAzienda(0);
    dialog.SetOperation(eOperationView);
    dialog.SetId(int(id));
    // The result is ignored: viewing changes nothing, so the row needs no reading.
    dialog.DoModal();
}

void CRicercaContattiView::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    const long id = long(m_List.GetItemData(row, eColDescrizione));
    // The second button, No, is the default, so pressing Enter by habit deletes nothing.
    if (CMessageBoxUtility::AfxMessageBox(this, QStringLiteral("Eliminare l'elemento selezionato ?"),
                                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    try {
        CContattoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(id));
        // Opened as a dynaset because Delete needs a set that can be updated; the read-only,
        // forward-only mode of the other reads wouldn't do.
        rs.Open(CRecordset::dynaset);
        // A contact already deleted elsewhere is no error: there is nothing to delete, and its row
        // is still taken off the list below.
        if (!rs.IsEOF())
            rs.Delete();
        rs.Close();
    } catch (const CDBException& e) {
        // The row stays: nothing was deleted.
        Errore(e.m_strError);
        return;
    }
    m_List.DeleteItem(row);
}

void CRicercaContattiView::OnEventResetFilters() {
    contact_search_view::Azzera(m_dateDal, m_checkDal);
    contact_search_view::Azzera(m_dateAl, m_checkAl);
    // Also brings the combo of people back to "all", which is why that combo isn't in the loop
    // below. The company isn't touched, so its choice survives a reset.
    OnTogliAzienda();
    for (QComboBox* combo : {m_comboArea, m_comboTipo, m_comboCollaboratore})
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

void CRicercaContattiView::OnChangeCodice() {
    // Copied by hand because no UpdateData has run at this point and CaricaPersone reads the
    // member.
    m_strCodice = m_editCodice->text();
    // Emptied before the lookup, so that an unknown code, a text that can't be parsed or a failed
    // read leaves no name from the partner before. The rest of the view takes the empty name as
    // "no partner".
    m_strRagioneSociale.clear();
    long id = 0;
    // A code that is no number (pasted letters) finds no partner and reaches no statement.
    if (PartnerSearchText::ParseCode(m_strCodice, id)) {
        try {
            CAziendaSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("ID = ?");
            rs.addFilterParam(qlonglong(id));
            rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
            if (!rs.IsEOF())
                m_strRagioneSociale = rs.m_RAGIONESOCIALE;
        } catch (const CDBException& e) {
            Errore(e.m_strError);
        }
    }
    m_editRagioneSociale->setText(m_strRagioneSociale);
    // Must come after the name is settled, because it decides on it whether people are read. When
    // no partner was found it drops those of the old one.
    CaricaPersone();
}

void CRicercaContattiView::OnScegliAzienda() {
    CDlgSelezioneAzienda dialog(this, GetDatabase());
    dialog.SetClienteFornitore(0);
    if (dialog.DoModal() != IDOK)
        return;
    // Setting the text fires OnChangeCodice, which finds the name and the people. If the code is
    // the one already there, no signal comes and none is needed.
    m_editCodice->setText(QString::number(dialog.GetId()));
}

void CRicercaContattiView::OnTogliAzienda() {
    m_strCodice.clear();
    m_strRagioneSociale.clear();
    {
        // Keeps OnChangeCodice from running when the field is cleared, which would load the people
        // once more. For that reason the members and the name are cleared here directly. The block
        // ends with the braces, so later typing is noticed again.
        const QSignalBlocker quiet(m_editCodice);
        m_editCodice->clear();
    }
    m_editRagioneSociale->clear();
    CaricaPersone();
}
