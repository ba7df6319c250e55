/*
 * Collects the filters of the site reports: four drop-downs backed by beans, a booking subject and
 * a list of fortnights built by the user. The pre-load step fills the drop-downs and enables what
 * the mask offers, and the post-load step selects the remembered entries. Choices made afterwards
 * are kept in the beans, in m_lIdSoggetto and in the rows of the list. OnEventOK turns them into
 * named parameters and one condition joined with AND, leaving out a filter that is not enabled or
 * has no choice.
 */
#include "advertising/reports/CDlgParserImpianto.h"

#include "data/advertising/CDomainQuattordicina.h"
#include "advertising/combos/CBeanComboCategoriaImpianto.h"
#include "advertising/combos/CBeanComboCircuitoImpianto.h"
#include "advertising/combos/CBeanComboMezzoPubblicitario.h"
#include "advertising/combos/CBeanComboStatoImpianto.h"
#include "advertising/movements/MovimentiUi.h"
#include "advertising/tables/CDlgListaCategoriaImpianto.h"
#include "advertising/tables/CDlgListaCircuitoImpianto.h"
#include "advertising/tables/CDlgListaMezzoPubblicitario.h"
#include "advertising/tables/CDlgListaStatoImpianto.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "framework/autowindows/CBeanCombo.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "platform/CClock.h"
#include "platform/CExceptionReport.h"
#include "platform/COleDateTime.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgParserImpianto, CDorvoParserDialog)

namespace parser_impianto {

// The bits of the enable and mandatory masks.
enum EBit {
    // These numbers are shared with whoever sets the masks, so a new choice takes the next free
    // bit and the existing ones must not be renumbered.
    bitMezzo = 0,
    bitCategoria = 1,
    bitCircuito = 2,
    bitStato = 3,
    bitQuattordicine = 4,
    bitSoggetto = 5
};

const QString kTutti = QStringLiteral("*** Tutti gli impianti ***");

// The fortnight's first day of a listed text: a date of the user's locale, the time ignored.
QDate Giorno(const QString& testo) {
    // An invalid QDate is the answer for blank text as well as for text that is no date; OnEventOK
    // skips such rows by testing isValid.
    if (testo.trimmed().isEmpty())
        return {};
    CDomainQuattordicina q;
    // The domain object does the parsing, and its status is checked before the conversion because
    // a text it can't read has no date to convert.
    q.Set_DATA_INIZIO(testo);
    if (q.Get_DATA_INIZIO().GetStatus() != COleDateTime::valid)
        return {};
    return q.Get_DATA_INIZIO().ToQDateTime().date();
}

} // namespace parser_impianto

using namespace parser_impianto;

CDlgParserImpianto::CDlgParserImpianto(QWidget* parent, CDatabase* database)
    : CDorvoParserDialog(QStringLiteral("parser impianto"), parent, database),
      m_beanMezzo(std::make_unique<CBeanComboMezzoPubblicitario>(database)),
      m_beanCategoria(std::make_unique<CBeanComboCategoriaImpianto>(database)),
      m_beanCircuito(std::make_unique<CBeanComboCircuitoImpianto>(database)),
      m_beanStato(std::make_unique<CBeanComboStatoImpianto>(database)) {
    setWindowTitle(QStringLiteral("Selezione dati di stampa"));
    auto* layout = new QVBoxLayout(this);
    // The combo and button are taken as references to pointers, so each call fills the two members
    // passed to it as well as building the group box.
    const auto gruppoCombo = [&](const QString& titolo, CExtComboBox*& combo, QPushButton*& lista) {
        auto* gruppo = new QGroupBox(titolo, this);
        auto* riga = new QHBoxLayout(gruppo);
        combo = new CExtComboBox(gruppo);
        lista = MovimentiUi::Piccolo(gruppo, 0, QStringLiteral("..."));
        riga->addWidget(combo, 1);
        riga->addWidget(lista);
        layout->addWidget(gruppo);
    };
    gruppoCombo(QStringLiteral("Selezione per mezzo pubblicitario"), m_comboMezzo, m_btnMezzo);
    gruppoCombo(QStringLiteral("Selezione per categoria impianto"), m_comboCategoria, m_btnCategoria);
    gruppoCombo(QStringLiteral("Selezione per circuito impianto"), m_comboCircuito, m_btnCircuito);
    gruppoCombo(QStringLiteral("Selezione per stato impianto"), m_comboStato, m_btnStato);

    auto* quattordicine = new QGroupBox(QStringLiteral("Quattordicine"), this);
    auto* griglia = new QGridLayout(quattordicine);
    m_comboQuattordicina = new CExtComboBox(quattordicine);
    m_btnAggiungi = new QPushButton(QStringLiteral("Aggiungi"), quattordicine);
    m_btnElimina = new QPushButton(QStringLiteral("Elimina selezionate"), quattordicine);
    // In a dialog Qt makes push buttons auto-default, so Enter could press one of these instead of
    // OK.
    for (QPushButton* b : {m_btnAggiungi, m_btnElimina})
        b->setAutoDefault(false);
    m_listQuattordicine =
        new CDorvoListEditableCtrl(false, false, false, true, true, true, false, quattordicine);
    // The owner receives the list's edit notifications, which OnListBeginLabelEdit and
    // OnListEndLabelEdit answer.
    m_listQuattordicine->SetOwner(this);
    m_listQuattordicine->setMinimumHeight(130);
    griglia->addWidget(m_comboQuattordicina, 0, 0);
    griglia->addWidget(m_btnAggiungi, 0, 1);
    griglia->addWidget(m_btnElimina, 0, 2);
    griglia->addWidget(m_listQuattordicine, 1, 0, 1, 3);
    layout->addWidget(quattordicine);

    auto* soggetto = new QGroupBox(QStringLiteral("Soggetto prenotante"), this);
    auto* riga = new QHBoxLayout(soggetto);
    m_editSoggetto = MovimentiUi::SolaLettura(soggetto, 0);
    m_btnSoggetto = MovimentiUi::Piccolo(soggetto, 0, QStringLiteral("..."));
    m_btnSoggettoCancella = MovimentiUi::Piccolo(soggetto, 0, QStringLiteral("X"));
    riga->addWidget(m_editSoggetto, 1);
    riga->addWidget(m_btnSoggetto);
    riga->addWidget(m_btnSoggettoCancella);
    layout->addWidget(soggetto);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));

    // Each handler is wrapped because Qt does not support exceptions that leave a slot.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnAggiungi, &QPushButton::clicked, this, guard([this] { OnAggiungi(); }));
    connect(m_btnElimina, &QPushButton::clicked, this, guard([this] { OnEliminaSelezionate(); }));
    connect(m_btnSoggetto, &QPushButton::clicked, this, guard([this] { OnSoggettoLista(); }));
    connect(m_btnSoggettoCancella, &QPushButton::clicked, this, guard([this] { OnSoggettoCancella(); }));
    connect(m_btnMezzo, &QPushButton::clicked, this, guard([this] { OnMezzoLista(); }));
    connect(m_btnStato, &QPushButton::clicked, this, guard([this] { OnStatoLista(); }));
    connect(m_btnCategoria, &QPushButton::clicked, this, guard([this] { OnCategoriaLista(); }));
    connect(m_btnCircuito, &QPushButton::clicked, this, guard([this] { OnCircuitoLista(); }));
    // The activated signal is sent for the user's choice only, not when code changes the
    // selection. OnQuattordicinaScelta can therefore rebuild this same drop-down and select an
    // entry without being called again.
    connect(m_comboQuattordicina, &QComboBox::activated, this, guard([this] { OnQuattordicinaScelta(); }));
    // Memorizza is called at each choice so that the bean's GetID, which OnEventOK reads, follows
    // what the user sees.
    connect(m_comboMezzo, &QComboBox::activated, this, guard([this] { m_beanMezzo->Memorizza(); }));
    connect(m_comboCategoria, &QComboBox::activated, this, guard([this] { m_beanCategoria->Memorizza(); }));
    connect(m_comboCircuito, &QComboBox::activated, this, guard([this] { m_beanCircuito->Memorizza(); }));
    connect(m_comboStato, &QComboBox::activated, this, guard([this] { m_beanStato->Memorizza(); }));
}

// Defined here because the header only forward-declares the bean types, and unique_ptr needs the
// complete types to delete them.
CDlgParserImpianto::~CDlgParserImpianto() = default;

// Ties each drop-down to its bean. The fortnight drop-down, the list and the subject box have no
// bean and are read or written directly by the handlers.
void CDlgParserImpianto::DoDataExchange(CDataExchange* pDX) {
    CDorvoParserDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboMezzo, *m_beanMezzo);
    DDX_BeanComboControl(pDX, m_comboCategoria, *m_beanCategoria);
    DDX_BeanComboControl(pDX, m_comboCircuito, *m_beanCircuito);
    DDX_BeanComboControl(pDX, m_comboStato, *m_beanStato);
}

// Fills the drop-downs before anything is selected in them; OnEventPostLoad makes the selection
// once the entries exist.
bool CDlgParserImpianto::OnEventPreLoad() {
    for (CBeanComboLongData* bean : {static_cast<CBeanComboLongData*>(m_beanMezzo.get()),
                                     static_cast<CBeanComboLongData*>(m_beanCategoria.get()),
                                     static_cast<CBeanComboLongData*>(m_beanCircuito.get()),
                                     static_cast<CBeanComboLongData*>(m_beanStato.get())}) {
        // The "all sites" entry carries -1, and OnEventOK adds a condition only for ids above 0,
        // so choosing it means no filter.
        bean->AggiungiElementoNull(true, kTutti, -1);
        bean->Carica();
    }
    // The drop-down opens on the fortnight nearest to the present day, taken from the program's
    // clock.
    CaricaQuattordicine(COleDateTime(CClock::Now()));
    // The drop-down of the fortnights and its two buttons are always there.
    m_comboMezzo->setEnabled(ParserHasEnabled(bitMezzo));
    m_btnMezzo->setEnabled(ParserHasEnabled(bitMezzo));
    m_comboCategoria->setEnabled(ParserHasEnabled(bitCategoria));
    m_btnCategoria->setEnabled(ParserHasEnabled(bitCategoria));
    m_comboCircuito->setEnabled(ParserHasEnabled(bitCircuito));
    m_btnCircuito->setEnabled(ParserHasEnabled(bitCircuito));
    m_comboStato->setEnabled(ParserHasEnabled(bitStato));
    m_btnStato->setEnabled(ParserHasEnabled(bitStato));
    m_listQuattordicine->setEnabled(ParserHasEnabled(bitQuattordicine));
    m_btnSoggetto->setEnabled(ParserHasEnabled(bitSoggetto));
    m_btnSoggettoCancella->setEnabled(ParserHasEnabled(bitSoggetto));
    // Only an empty list gets its column, so a repeated load does not add a second one. The cells
    // accept a date or nothing; an emptied cell is skipped later by Giorno.
    if (m_listQuattordicine->GetColumnCount() == 0)
        CDorvoListWindowSupport::InsertColumn(*m_listQuattordicine, 0, QStringLiteral("Quattordicina"), 150,
                                              LVCFMT_LEFT, CDorvoListColumnInfo::eDate,
                                              CDorvoListColumnInfo::eEditDateOrEmpty);
    for (QWidget* combo : {static_cast<QWidget*>(m_comboMezzo), static_cast<QWidget*>(m_comboCategoria),
                           static_cast<QWidget*>(m_comboCircuito), static_cast<QWidget*>(m_comboStato)}) {
        QPalette palette = combo->palette();
        palette.setColor(QPalette::Base, QColor(230, 247, 179));
        palette.setColor(QPalette::Button, QColor(230, 247, 179));
        combo->setPalette(palette);
    }
    return true;
}

bool CDlgParserImpianto::OnEventPostLoad() {
    m_beanMezzo->Seleziona();
    m_beanCategoria->Seleziona();
    m_beanCircuito->Seleziona();
    m_beanStato->Seleziona();
    return true;
}

// Starts kMeta fortnights before the one nearest to the given date and walks forward. With kMeta
// at 27 there are 55 entries: 27 earlier ones at indexes 0 to 26, the wanted one at 27, and 27
// later ones up to 54.
void CDlgParserImpianto::CaricaQuattordicine(const COleDateTime& data) {
    m_comboQuattordicina->ResetContent();
    CDomainQuattordicina q = CDomainQuattordicina::GetNearest(data).GetPreviousN(kMeta);
    for (int i = 0; i < kQuattordicine; ++i) {
        m_comboQuattordicina->AddString(q.ToString());
        q = q.GetNext();
    }
    // The index equals the number of steps taken back, so this is the wanted fortnight. If the
    // walk above starts elsewhere, this index must change with it.
    m_comboQuattordicina->SetCurSel(kMeta);
}

// Recentres the drop-down on the entry just chosen, which lets the user move on without limit.
// Choosing entry 30 rebuilds the list three fortnights later, and the same fortnight then stands
// at index 27.
void CDlgParserImpianto::OnQuattordicinaScelta() {
    QString testo;
    const int scelta = m_comboQuattordicina->GetCurSel();
    if (scelta < 0)
        return;
    // The text is read before the rebuild, since CaricaQuattordicine empties the drop-down and the
    // old index would then mean another entry.
    m_comboQuattordicina->GetLBText(scelta, testo);
    CaricaQuattordicine(CDomainQuattordicina::GetNearest(testo).Get_DATA_INIZIO());
}

void CDlgParserImpianto::OnAggiungi() {
    const int scelta = m_comboQuattordicina->GetCurSel();
    if (scelta < 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare prima una quattordicina."),
                      MB_ICONEXCLAMATION);
        return;
    }
    QString testo;
    m_comboQuattordicina->GetLBText(scelta, testo);
    // The row is appended without looking for the same fortnight among the others. A repeated one
    // only puts the same date twice into the IN list, which does not change what it matches.
    const int row = m_listQuattordicine->InsertItem(m_listQuattordicine->GetItemCount(), testo);
    // The earlier selection is dropped so that the new row alone is selected; otherwise a
    // following delete would take the old rows too.
    m_listQuattordicine->UnselectAllItems();
    m_listQuattordicine->SelectItem(row, true);
    m_listQuattordicine->EnsureVisible(row, false);
}

void CDlgParserImpianto::OnEliminaSelezionate() {
    if (m_listQuattordicine->GetSelectedCount() == 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare prima gli elementi da eliminare."),
                      MB_ICONEXCLAMATION);
        return;
    }
    // Runs from the last row up because deleting a row shifts those below it. Going down with rows
    // 1 and 2 selected, deleting 1 would move 2 into its place and the loop would step over it.
    for (int row = m_listQuattordicine->GetItemCount() - 1; row >= 0; --row)
        if (m_listQuattordicine->IsItemSelected(row))
            m_listQuattordicine->DeleteItem(row);
}

int CDlgParserImpianto::OnListBeginLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    // As in the Win32 list notifications, 0 lets the edit begin and a nonzero value forbids it, so
    // only the first column can be edited.
    return info.item.iSubItem == 0 ? 0 : 1;
}

int CDlgParserImpianto::OnListEndLabelEdit(CDorvoListCtrl*, const NMLVDISPINFO& info) {
    // Here the meaning is reversed: nonzero accepts the new text. A null text is how Win32 reports
    // a cancelled edit, and then the cell keeps its content.
    return info.item.iSubItem == 0 && info.item.pszText ? 1 : 0;
}

void CDlgParserImpianto::OnSoggettoLista() {
    long id = -1;
    QString nome;
    // If no subject is picked, the id and the name shown stay as they were. Otherwise both change
    // together, as the box is only a display and the report uses the id.
    if (!MovimentiUi::ScegliCliente(this, GetDatabase(), &id, &nome))
        return;
    m_lIdSoggetto = id;
    m_editSoggetto->setText(nome);
}

void CDlgParserImpianto::OnSoggettoCancella() {
    // The value -1 fails the "above 0" test in OnEventOK, so a cleared subject adds no condition.
    m_lIdSoggetto = -1;
    m_editSoggetto->clear();
}

void CDlgParserImpianto::OnMezzoLista() {
    CDlgListaMezzoPubblicitario dlg(this, GetDatabase());
    const int esito = dlg.DoModal();
    m_beanMezzo->CaricaESeleziona(esito, dlg.GetId());
}

void CDlgParserImpianto::OnStatoLista() {
    CDlgListaStatoImpianto dlg(this, GetDatabase());
    const int esito = dlg.DoModal();
    m_beanStato->CaricaESeleziona(esito, dlg.GetId());
}

void CDlgParserImpianto::OnCategoriaLista() {
    CDlgListaCategoriaImpianto dlg(this, GetDatabase());
    const int esito = dlg.DoModal();
    m_beanCategoria->CaricaESeleziona(esito, dlg.GetId());
}

void CDlgParserImpianto::OnCircuitoLista() {
    CDlgListaCircuitoImpianto dlg(this, GetDatabase());
    const int esito = dlg.DoModal();
    m_beanCircuito->CaricaESeleziona(esito, dlg.GetId());
}

bool CDlgParserImpianto::CheckMandatoryFields() {
    // Only the fortnights can be demanded here; the mandatory bits of the other choices are not
    // looked at.
    if (ParserHasMandatory(bitQuattordicine) && m_listQuattordicine->GetItemCount() == 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSelezionare almeno una quattordicina!"),
                      MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

// Adds the filters in a fixed order: medium, state, category, circuit, subject, fortnights. Each
// value is handed over together with its fragment, which keeps the bound values in the order of
// the question marks.
bool CDlgParserImpianto::OnEventOK() {
    const auto id = [this](const QString& param, long value, const char* fragment) {
        // The AND goes in front of a fragment only when the condition already has text. With a
        // medium and a state chosen, the first adds no AND and the second adds one between them.
        if (!GetSQLWhere().isEmpty())
            AddToSQLWhere(QStringLiteral(" AND "));
        AddConditionNumber(param, qlonglong(value), QString::fromLatin1(fragment));
    };
    // Both tests are needed: a disabled drop-down may still have an entry selected, and the "all"
    // entry has the id -1.
    if (ParserHasEnabled(bitMezzo) && m_beanMezzo->GetID() > 0)
        id(QStringLiteral("id_mezzo_pubblicitario"), m_beanMezzo->GetID(), " ( MEZZO_PUBB_ID = ? ) ");
    if (ParserHasEnabled(bitStato) && m_beanStato->GetID() > 0)
        id(QStringLiteral("id_stato_impianto"), m_beanStato->GetID(), " ( STATO_IMPIANTO_ID = ?) ");
    if (ParserHasEnabled(bitCategoria) && m_beanCategoria->GetID() > 0)
        id(QStringLiteral("id_categoria_impianto"), m_beanCategoria->GetID(),
           " ( CATEGORIA_IMPIANTO_ID = ? ) ");
    if (ParserHasEnabled(bitCircuito) && m_beanCircuito->GetID() > 0)
        id(QStringLiteral("id_circuito_impianto"), m_beanCircuito->GetID(), " ( CIRCUITO_IMPIANTO_ID = ? ) ");
    if (ParserHasEnabled(bitSoggetto) && m_lIdSoggetto > 0)
        id(QStringLiteral("id_soggetto_prenotante"), m_lIdSoggetto, " ( SOGG_PRENOTANTE_ID = ? ) ");
    if (ParserHasEnabled(bitQuattordicine)) {
        // Struck-out rows and texts that are no date are left out; with none left, no
        // condition and no parameter (an empty IN list would break the report's query).
        QStringList date;
        QStringList segnaposti;
        QVariantList valori;
        for (int row = 0; row < m_listQuattordicine->GetItemCount(); ++row) {
            if (m_listQuattordicine->IsItemStrikeOut(row))
                continue;
            const QDate giorno = Giorno(m_listQuattordicine->GetItemText(row, 0));
            if (!giorno.isValid())
                continue;
            // Three lists grow together: the quoted date for the named parameters, a question mark
            // for the condition and the date itself to be bound. Each accepted row must add to all
            // three, or the marks and the values would no longer match.
            date << QLatin1Char('\'') + giorno.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
            segnaposti << QStringLiteral("?");
            valori << giorno;
        }
        if (!date.isEmpty()) {
            const QString elenco = date.join(QLatin1Char(','));
            // The named parameter holds the dates in quotes, separated by commas. The second one
            // has each quote doubled, the SQL way of writing a quote inside a quoted string, so
            // 'd' becomes ''d''.
            AddParam(QStringLiteral("data_quattordicina"), elenco);
            AddParam(QStringLiteral("data_quattordicina_param"),
                     QString(elenco).replace(QLatin1Char('\''), QStringLiteral("''")));
            if (!GetSQLWhere().isEmpty())
                AddToSQLWhere(QStringLiteral(" AND "));
            // Two accepted rows give " ( DATA_QUATTORDICINA IN (?,?) ) " with two dates bound to
            // it.
            AddToSQLWhere(
                QStringLiteral(" ( DATA_QUATTORDICINA IN (%1) ) ").arg(segnaposti.join(QLatin1Char(','))),
                valori);
        }
    }
    return true;
}
