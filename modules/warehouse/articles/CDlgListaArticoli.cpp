/*
 * Lists the articles that match the filters and lets the user insert, copy, change, view, delete,
 * pick or reclassify them. Four combos, each backed by a bean, hold the classification: Memorizza
 * takes the choice from the combo into the bean and Seleziona goes the other way. A search stores
 * the choices, builds the WHERE in Filtro and reads the rows, which ScriviRiga turns into list
 * cells. Selecting a row fills the panel below with the article's stock and, when enabled, its
 * photo. Later actions take the article from the code column of the selected row.
 */
#include "warehouse/articles/CDlgListaArticoli.h"
#include "warehouse/articles/ArticleCodes.h"

#include "controls/CDorvoListColumnInfo.h"
#include "controls/CExtComboBox.h"
#include "controls/CListReadRow.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "dblib/Decimal.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/CDorvoChildFotoPreview.h"
#include "framework/dialogs/FormFields.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/lists/SearchOnEnter.h"
#include "framework/messages/DbErrorBox.h"
#include "partners/partners/PartnerSearchText.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CWaitCursor.h"
#include "data/warehouse/CDomainArticolo.h"
#include "warehouse/articles/CDlgArticolo.h"
#include "warehouse/articles/IChildListaArticoli.h"
#include "warehouse/articles/SceltaClasse.h"
#include "warehouse/causals/CausaleUi.h"
#include "warehouse/combos/CBeanComboCategoria.h"
#include "warehouse/combos/CBeanComboFamiglia.h"
#include "warehouse/combos/CBeanComboGruppo.h"
#include "warehouse/combos/CBeanComboReparto.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>
#include <tuple>

IMPLEMENT_DYNCREATE(CDlgListaArticoli, CDlgListaArticoliSemplice)

const QString CDlgListaArticoli::STR_TUTTI = QStringLiteral("** Tutti **");

namespace article_search_list {

// Parses a database value in the invariant locale and rounds it to the given number of decimals,
// for the price columns.
Decimal Arrotondato(const QVariant& value, int precision) {
    Decimal d(value.toString().trimmed(), LOCALE_INVARIANT);
    d.Round3(precision);
    return d;
}

// Cell text in the invariant locale, so the numbers in the list don't follow the workstation's
// settings as those in the stock panel do.
QString Testo(const Decimal& value) {
    return value.ToString2(LOCALE_INVARIANT, false);
}

// Codes bound per statement: well inside the engine's limit on the items of an IN list.
constexpr int kCodiciPerUpdate = 500;

} // namespace article_search_list

using namespace article_search_list;

CDlgListaArticoli::CDlgListaArticoli(QWidget* parent, CDatabase* database, int idModulo)
    : CDlgListaArticoliSemplice(IDD, parent, database), m_nIdModulo(idModulo) {
    InitLista();
    CostruisciFinestra(nullptr);
}

// For windows with their own template. It doesn't build the window, so CostruisciFinestra has to
// be called, with extra filters if wanted, before OnEventPreLoad uses the combos and edits.
CDlgListaArticoli::CDlgListaArticoli(UINT templateId, QWidget* parent, CDatabase* database, int idModulo)
    : CDlgListaArticoliSemplice(templateId, parent, database), m_nIdModulo(idModulo) {
    InitLista();
}

// The beans are created in InitLista and owned by this window, so they are unloaded and deleted
// here.
CDlgListaArticoli::~CDlgListaArticoli() {
    for (CBeanCombo* bean :
         std::initializer_list<CBeanCombo*>{m_pReparto, m_pCategoria, m_pFamiglia, m_pGruppo}) {
        bean->Scarica();
        delete bean;
    }
}

// Creates the beans and reads the settings that both constructors need. The three association
// settings decide how far a choice in one combo restricts the next: department to category,
// category to family, family to group.
void CDlgListaArticoli::InitLista() {
    m_pReparto = new CBeanComboReparto(GetDatabase());
    m_pCategoria = new CBeanComboCategoria(GetDatabase());
    m_pFamiglia = new CBeanComboFamiglia(GetDatabase());
    m_pGruppo = new CBeanComboGruppo(GetDatabase());
    m_nPrecisioneSconti = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/sconti"));
    m_nAssociaReparto =
        CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("default/categoria/associareparto"));
    m_nAssociaCategoria =
        CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("default/famiglia/associacategoria"));
    m_nAssociaFamiglia =
        CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("default/gruppo/associafamiglia"));
    m_nPrecisioneQuantita =
        CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/quantita"));
    m_lIdSocieta = CLoggedUser::Current().GetIDSOCIETA();
    m_nGestisciFoto = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("default/articolo/foto"));
    // Without a registry the photo folder simply keeps its value.
    if (CRegistryAdministrator* registry = CApplicationAdministrator::GetInstance()->GetRegistry())
        registry->GetApplicationStringValue(QStringLiteral("Foto Dir"), m_strDirFoto);
    m_strDirFoto = m_strDirFoto.left(260);
    SetLoadOnInitDialog(false);
    m_bCopyEnabled = true;
}

// Builds the window from top to bottom: type, the four classification filters, the caller's extra
// filters if there are some, the search texts, the commands, the list with its photo area and the
// stock panel. filtriExtra may be null.
void CDlgListaArticoli::CostruisciFinestra(QLayout* filtriExtra) {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(NuovaRigaTipo());

    auto* griglia = new QGridLayout;
    // One entry per classification level: the control IDs, the tooltips and the address of the
    // member that receives the combo. The loop below builds a combo and three buttons from each
    // entry, so the levels share the same code.
    const struct {
        ELivello livello;
        const char* etichetta;
        int combo, seleziona, ricarica, assegna;
        const char *suggSeleziona, *suggRicarica, *suggAssegna;
        CExtComboBox** box;
    } righe[] = {
        {eReparto, "Reparto", IDC_LA_REPARTO, IDC_LA_REPARTO_SEL, IDC_LA_REPARTO_RELOAD,
         IDC_LA_REPARTO_ASSIGN, "Seleziona un reparto dalla lista", "Ricarica il combo dei reparti",
         "Imposta un reparto agli elementi selezionati", &m_cmbReparto},
        {eCategoria, "Categoria", IDC_LA_CATEGORIA, IDC_LA_CATEGORIA_SEL, IDC_LA_CATEGORIA_RELOAD,
         IDC_LA_CATEGORIA_ASSIGN, "Seleziona la categoria dalla lista", "Ricarica il combo delle categorie",
         "Imposta una categoria agli elementi selezionati", &m_cmbCategoria},
        {eFamiglia, "Famiglia", IDC_LA_FAMIGLIA, IDC_LA_FAMIGLIA_SEL, IDC_LA_FAMIGLIA_RELOAD,
         IDC_LA_FAMIGLIA_ASSIGN, "Seleziona la famiglia dalla lista", "Ricarica il combo delle famiglie",
         "Imposta una famiglia agli elementi selezionati", &m_cmbFamiglia},
        {eGruppo, "Gruppo", IDC_LA_GRUPPO, IDC_LA_GRUPPO_SEL, IDC_LA_GRUPPO_RELOAD, IDC_LA_GRUPPO_ASSIGN,
         "Seleziona il gruppo dalla lista", "Ricarica il combo dei gruppi",
         "Imposta un gruppo agli elementi selezionati", &m_cmbGruppo},
    };
    int r = 0;
    for (const auto& riga : righe) {
        griglia->addWidget(new QLabel(QString::fromUtf8(riga.etichetta), this), r, 0);
        *riga.box = new CExtComboBox(this);
        CDialogItem::SetID(*riga.box, riga.combo);
        griglia->addWidget(*riga.box, r, 1);
        // Copied into a local because the buttons' handlers outlive this function, while the table
        // and the loop's reference don't.
        const ELivello livello = riga.livello;
        const std::tuple<int, const char*, const char*, std::function<void()>> bottoni[] = {
            {riga.seleziona, "...", riga.suggSeleziona, [this, livello] { OnSeleziona(livello); }},
            {riga.ricarica, "R", riga.suggRicarica, [this, livello] { OnRicarica(livello); }},
            {riga.assegna, "->", riga.suggAssegna, [this, livello] { OnAssegna(livello); }},
        };
        int c = 2;
        for (const auto& [id, testo, suggerimento, azione] : bottoni) {
            auto* b = new QPushButton(QString::fromUtf8(testo), this);
            CDialogItem::SetID(b, id);
            b->setToolTip(QString::fromUtf8(suggerimento));
            griglia->addWidget(b, r, c++);
            connect(b, &QPushButton::clicked, this, azione);
        }
        ++r;
    }
    // activated is emitted when the user makes a choice, not when code changes the combo. Code
    // that selects an entry therefore has to call the matching handler itself, as OnSeleziona does
    // through SelectionChange.
    connect(m_cmbReparto, &QComboBox::activated, this, [this] { OnSelchangeReparto(); });
    connect(m_cmbCategoria, &QComboBox::activated, this, [this] { OnSelchangeCategoria(); });
    connect(m_cmbFamiglia, &QComboBox::activated, this, [this] { OnSelchangeFamiglia(); });
    connect(m_cmbGruppo, &QComboBox::activated, this, [this] { m_pGruppo->Memorizza(); });
    layout->addLayout(griglia);
    if (filtriExtra)
        layout->addLayout(filtriExtra);

    auto* ricerca = new QHBoxLayout;
    ricerca->addWidget(new QLabel(QStringLiteral("Codice"), this));
    m_editCodice = FormFields::NewEdit(this, 20, false);
    CDialogItem::SetID(m_editCodice, IDC_LA_RIC_CODICE);
    ricerca->addWidget(m_editCodice);
    ricerca->addWidget(new QLabel(QStringLiteral("Codice EAN"), this));
    m_editEAN = FormFields::NewEdit(this, 13, true);
    CDialogItem::SetID(m_editEAN, IDC_LA_RIC_EAN);
    ricerca->addWidget(m_editEAN);
    ricerca->addWidget(new QLabel(QStringLiteral("Descrizione"), this));
    m_editDescrizione = FormFields::NewEdit(this, 0, false);
    CDialogItem::SetID(m_editDescrizione, IDC_LA_RIC_DESCRIZIONE);
    ricerca->addWidget(m_editDescrizione, 1);
    auto* avvia = new QPushButton(QStringLiteral("Avvia ricerca"), this);
    CDialogItem::SetID(avvia, IDC_LA_RIC_AVVIA);
    avvia->setDefault(true);
    auto* cancella = new QPushButton(QStringLiteral("Cancella"), this);
    CDialogItem::SetID(cancella, IDC_LA_RIC_CANCELLA);
    ricerca->addWidget(avvia);
    ricerca->addWidget(cancella);
    connect(avvia, &QPushButton::clicked, this, [this] { OnLaRicAvviaRicerca(); });
    connect(cancella, &QPushButton::clicked, this, [this] { OnLaRicCancella(); });
    SearchOnEnter({m_editCodice, m_editEAN, m_editDescrizione}, [this] { OnLaRicAvviaRicerca(); });
    layout->addLayout(ricerca);

    ButtonRows::AddListCommands(this, layout);
    // The list with the photo preview at its right, when the window shows photos.
    auto* elenco = new QHBoxLayout;
    elenco->addWidget(&m_List, 1);
    // The photo area stays hidden and takes no room until OnEventPreLoad has created the preview
    // in it.
    m_pFotoHost = new QWidget(this);
    auto* foto = new QVBoxLayout(m_pFotoHost);
    foto->setContentsMargins(0, 0, 0, 0);
    m_pFotoHost->hide();
    elenco->addWidget(m_pFotoHost);
    layout->addLayout(elenco, 1);

    auto* pannello = new QHBoxLayout;
    // The read-only panel under the list. ShowDisponibilitaArticolo fills it; quantities are
    // aligned to the right.
    const struct {
        const char* etichetta;
        QLineEdit** edit;
        bool numero;
    } campi[] = {{"Famiglia", &m_editFamiglia, false},     {"Gruppo", &m_editGruppo, false},
                 {"Esistenza", &m_editEsistenza, true},    {"Qta impegn.", &m_editImpegnata, true},
                 {"Qta in arrivo", &m_editInArrivo, true}, {"Data arrivo", &m_editDataArrivo, false}};
    for (const auto& campo : campi) {
        pannello->addWidget(new QLabel(QString::fromUtf8(campo.etichetta), this));
        *campo.edit = FormFields::NewEdit(this, 0, false, true);
        if (campo.numero)
            (*campo.edit)->setAlignment(Qt::AlignRight);
        pannello->addWidget(*campo.edit);
    }
    layout->addLayout(pannello);
    ButtonRows::AddOkCancel(this, layout);
    // Both signals are needed: the current row can change without the selection and the selection
    // without the current row. One click may emit both, and OnItemchangedLaLista drops the repeat.
    connect(m_List.selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { OnItemchangedLaLista(); });
    connect(m_List.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { OnItemchangedLaLista(); });
}

// Takes the current row if it is selected, otherwise the one GetListSelectedItem gives. With no
// selection the code is empty, which clears the panel. The comparison with the code shown last
// avoids running the queries again for the same article.
void CDlgListaArticoli::OnItemchangedLaLista() {
    const QModelIndex corrente = m_List.currentIndex();
    int row = corrente.isValid() ? corrente.row() : -1;
    if (row < 0 || !m_List.IsItemSelected(row))
        row = GetListSelectedItem();
    const QString codice = row >= 0 ? m_List.GetItemText(row, COL_CODICE) : QString();
    if (codice != m_strUltimoMostrato)
        ShowDisponibilitaArticolo(codice);
}

// Sets both palette roles because edits paint their background with Base and combos, depending on
// the style, with Button. A null widget is ignored, so a control missing from a window needs no
// test by the caller.
void CDlgListaArticoli::ColoraFiltro(QWidget* widget, const QColor& colore) {
    if (!widget)
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, colore);
    palette.setColor(QPalette::Button, colore);
    widget->setPalette(palette);
}

// Does nothing when the window has no preview. With an empty code, or after a failed read, the
// file name stays empty and the preview is still updated, so the former article's photo doesn't
// remain.
void CDlgListaArticoli::MostraFoto(const QString& articleId) {
    if (!m_pPreview)
        return;
    QString file;
    if (!articleId.isEmpty()) {
        try {
            file = CDomainArticolo::CalcolaFoto(GetDatabase(), articleId);
        } catch (const CDBException& e) {
            DbErrorBox::ShowText(this, e);
        }
    }
    // A stored name that leaves the photo folder shows nothing.
    m_strPercorsoFoto = IChildListaArticoli::PercorsoFoto(m_strDirFoto, file);
    m_pPreview->SetFotoPath(m_strPercorsoFoto);
}

// Qt passes through here on accept as well as on reject, so the preview setting is stored however
// the dialog is closed. OnEventPreLoad reads it back under the same name.
void CDlgListaArticoli::done(int r) {
    if (m_pPreview)
        StoreRegistryValueForClass(QStringLiteral("ArticoloMostraFoto"),
                                   QString::number(m_pPreview->GetMostraAnteprima()));
    CDlgListaArticoliSemplice::done(r);
}

// Fills the panel and the photo for one article; an empty code clears them. The values start empty
// or at zero and are written to the edits at the end, so an article without a stock row, or a
// failed query, shows zeros and not the figures of the article before it.
void CDlgListaArticoli::ShowDisponibilitaArticolo(const QString& articleId) {
    // Recorded before the queries, so the second signal of the same click is dropped, and an
    // article whose read fails isn't tried again at each signal.
    m_strUltimoMostrato = articleId;
    MostraFoto(articleId);
    QString famiglia, gruppo, data;
    Decimal esistenza(0), impegnata(0), inArrivo(0);
    if (!articleId.isEmpty()) {
        try {
            CSqlStatement q(GetDatabase(), QStringLiteral("SELECT FAMIGLIA, GRUPPO FROM ARTICOLO_COMPLETO WHERE ID = ?"));
            q.Open({articleId});
            if (q.Next()) {
                famiglia = q.Value(0).toString();
                gruppo = q.Value(1).toString();
            }
            CSqlStatement g(GetDatabase(), QStringLiteral("SELECT ESISTENZA, QUANTITA_IMPEGNATA, QUANTITA_IN_ARRIVO, "
                                   "DATA_PREVISTO_ARRIVO FROM ARTICOLO_ESISTENZA WHERE ID_ARTICOLO = ? AND "
                                   "ID_SOCIETA = ? AND ANNO = ?"));
            // Stock is kept per company and year: the row taken is that of the logged user's
            // company and of the current year, which is bound as text.
            g.Open({articleId, qlonglong(m_lIdSocieta), QString::number(CClock::Now().date().year())});
            if (g.Next()) {
                esistenza = Decimal(g.Value(0).toString().trimmed(), LOCALE_INVARIANT);
                impegnata = Decimal(g.Value(1).toString().trimmed(), LOCALE_INVARIANT);
                inArrivo = Decimal(g.Value(2).toString().trimmed(), LOCALE_INVARIANT);
                // A null arrival date leaves the field blank.
                if (!g.Value(3).isNull())
                    data = g.Value(3).toDate().toString(QStringLiteral("dd/MM/yyyy"));
            }
        } catch (const CDBException& e) {
            DbErrorBox::ShowText(this, e);
        }
    }
    m_editFamiglia->setText(famiglia);
    m_editGruppo->setText(gruppo);
    m_editEsistenza->setText(esistenza.ToRoundedString(m_nPrecisioneQuantita, LOCALE_SYSTEM, true));
    m_editImpegnata->setText(impegnata.ToRoundedString(m_nPrecisioneQuantita, LOCALE_SYSTEM, true));
    m_editInArrivo->setText(inArrivo.ToRoundedString(m_nPrecisioneQuantita, LOCALE_SYSTEM, true));
    m_editDataArrivo->setText(data);
}

// The six texts of the panel in the order shown on screen. An edit that hasn't been built gives an
// empty text, so the positions don't shift.
QStringList CDlgListaArticoli::TestiDisponibilita() const {
    QStringList out;
    for (const QLineEdit* e :
         {m_editFamiglia, m_editGruppo, m_editEsistenza, m_editImpegnata, m_editInArrivo, m_editDataArrivo})
        out << (e ? e->text() : QString());
    return out;
}

void CDlgListaArticoli::OnEventInsertColumns() {
    const struct {
        const char* titolo;
        int formato;
        int larghezza;
        int tipo;
    } colonne[] = {
        {"Cod. Articolo", LVCFMT_LEFT, 100, 1},       {"Descrizione", LVCFMT_LEFT, 300, 1},
        {"Pr. vendita (i.e.)", LVCFMT_RIGHT, 80, 11}, {"Pr. vendita (i.i.)", LVCFMT_RIGHT, 80, 11},
        {"Codice EAN", LVCFMT_LEFT, 100, 1},          {"Costo netto (i.e.)", LVCFMT_RIGHT, 80, 11},
        {"Costo netto (i.i.)", LVCFMT_RIGHT, 80, 11}, {"Margine", LVCFMT_RIGHT, 80, 12},
        {"Codice interno", LVCFMT_LEFT, 100, 1},
    };
    int i = 0;
    for (const auto& c : colonne) {
        // The EAN column shows a whole EAN-13.
        const int larghezza = i == COL_EAN ? ArticleCodes::EANColumnWidth(m_List, c.larghezza) : c.larghezza;
        CDorvoListWindowSupport::InsertColumn(m_List, i, QString::fromUtf8(c.titolo), larghezza, c.formato,
                                              c.tipo, i == 0 ? 0 : 1);
        ++i;
    }
}

// Connects the beans to their combos, loads them and prepares the search fields. The order
// matters: a bean has to know its combo and its "all" entry before Carica fills it. The stored
// choices are selected later, in OnEventPostLoad.
void CDlgListaArticoli::OnEventPreLoad() {
    CDlgListaArticoliSemplice::OnEventPreLoad();
    CDataExchange::Run(this, false, [this](CDataExchange* pDX) {
        DDX_BeanComboControl(pDX, m_cmbReparto, *m_pReparto);
        DDX_BeanComboControl(pDX, m_cmbCategoria, *m_pCategoria);
        DDX_BeanComboControl(pDX, m_cmbFamiglia, *m_pFamiglia);
        DDX_BeanComboControl(pDX, m_cmbGruppo, *m_pGruppo);
    });
    for (CBeanComboStringData* bean :
         std::initializer_list<CBeanComboStringData*>{m_pReparto, m_pCategoria, m_pFamiglia, m_pGruppo}) {
        // The "all" entry carries an empty key, which Filtro reads as no condition on that level.
        bean->AggiungiElementoNull(true, STR_TUTTI, QString());
        bean->Carica();
    }
    m_editCodice->setText(GetRicercaCodiceArticolo());
    m_editEAN->setText(GetRicercaCodiceEAN().toUpper());
    m_editDescrizione->setText(GetRicercaDescrizione());
    // Optional filters: the choices in one colour, the typed texts in another.
    for (QWidget* combo :
         std::initializer_list<QWidget*>{m_cmbTipo, m_cmbReparto, m_cmbCategoria, m_cmbFamiglia, m_cmbGruppo})
        ColoraFiltro(combo, CausaleUi::FacoltativoSelez());
    for (QWidget* edit : std::initializer_list<QWidget*>{m_editCodice, m_editEAN, m_editDescrizione})
        ColoraFiltro(edit, CausaleUi::FacoltativoEdit());
    // Created when photos are enabled, and once: the test on m_pPreview keeps a second call from
    // adding another preview.
    if (m_nGestisciFoto != 0 && !m_pPreview && m_pFotoHost) {
        m_pPreview = new CDorvoChildFotoPreview(m_pFotoHost);
        QString mostra;
        LoadRegistryValueForClass(QStringLiteral("ArticoloMostraFoto"), mostra);
        // Text that isn't a number converts to 0.
        m_pPreview->SetMostraAnteprima(mostra.toInt());
        m_pPreview->SetDatabase(GetDatabase());
        m_pPreview->SetOperation(GetOperation());
        // The area becomes visible once the preview has really been created; on failure the list
        // keeps the full width.
        if (m_pPreview->Create(CDorvoChildFotoPreview::IDD, m_pFotoHost)) {
            m_pFotoHost->layout()->addWidget(m_pPreview);
            m_pFotoHost->show();
        }
    }
}

void CDlgListaArticoli::OnEventPostLoad() {
    m_pReparto->Seleziona();
    m_pCategoria->Seleziona();
    m_pFamiglia->Seleziona();
    m_pGruppo->Seleziona();
}

// Builds the conditions joined by AND, without the word WHERE, and appends their values to valori.
// Placeholders and values are matched by position, so a condition and its values have to be added
// together and in the same order. With no filter set the result is empty and the caller has to
// leave WHERE out. The levels are read from the beans, the texts straight from the edits.
QString CDlgListaArticoli::Filtro(QVariantList& valori) const {
    using PartnerSearchText::Contains;
    using PartnerSearchText::LikeEscaped;
    QStringList parti;
    // Type 0 is a real filter here; a negative number, such as the -1 set by OnLaRicCancella,
    // means no type.
    if (m_lTipoArticolo >= 0) {
        parti << QStringLiteral("(ID_TIPO_ARTICOLO = ?)");
        valori << qlonglong(m_lTipoArticolo);
    }
    const std::pair<const char*, const QString*> livelli[] = {{"(ID_REPARTO = ?)", &m_pReparto->GetID()},
                                                              {"(ID_CATEGORIA = ?)", &m_pCategoria->GetID()},
                                                              {"(ID_FAMIGLIA = ?)", &m_pFamiglia->GetID()},
                                                              {"(ID_GRUPPO = ?)", &m_pGruppo->GetID()}};
    // Column names come from the fixed table above and the keys are bound as parameters, so the
    // text of a key doesn't become part of the statement.
    for (const auto& [condizione, chiave] : livelli)
        if (!chiave->isEmpty()) {
            parti << QString::fromLatin1(condizione);
            valori << *chiave;
        }
    const QString ean = m_editEAN ? m_editEAN->text().trimmed().toUpper() : QString();
    if (!ean.isEmpty()) {
        // An EAN matches on the article itself or on one of its alternative codes whose TIPO isn't
        // 0; the code filter below does the same with TIPO 0. Both sides are in upper case, so the
        // case typed doesn't matter.
        parti << QStringLiteral(
                     "((%1) OR (ID IN (SELECT ID_ARTICOLO FROM CODICE_ALTERNATIVO_ARTICOLO WHERE %2 "
                     "AND TIPO <> 0)))")
                     .arg(LikeEscaped(QStringLiteral("UPPER(CODICE_EAN)")),
                          LikeEscaped(QStringLiteral("UPPER(CODICE)")));
        // Bound twice because the condition has two placeholders, one for the article and one for
        // the alternative codes.
        valori << Contains(ean) << Contains(ean);
    }
    const QString codice = m_editCodice ? m_editCodice->text().trimmed().toUpper() : QString();
    if (!codice.isEmpty()) {
        parti << QStringLiteral(
                     "((%1) OR (ID IN (SELECT ID_ARTICOLO FROM CODICE_ALTERNATIVO_ARTICOLO WHERE %2 "
                     "AND TIPO = 0)))")
                     .arg(LikeEscaped(QStringLiteral("UPPER(ID)")),
                          LikeEscaped(QStringLiteral("UPPER(CODICE)")));
        valori << Contains(codice) << Contains(codice);
    }
    const QString descrizione = m_editDescrizione ? m_editDescrizione->text().trimmed().toUpper() : QString();
    if (!descrizione.isEmpty()) {
        parti << QStringLiteral("(%1)").arg(LikeEscaped(QStringLiteral("UPPER(DESCRIZIONE)")));
        valori << Contains(descrizione);
    }
    return parti.join(QStringLiteral(" AND "));
}

// The one SELECT behind the whole list and the refresh of a single row. ScriviRiga reads the
// columns by position, from 0 for ID to 8 for CODICE_INTERNO, so a new column belongs at the end.
// Callers add their own WHERE and ORDER BY.
QString CDlgListaArticoli::SqlRighe() const {
    return QStringLiteral(
        "SELECT ID, DESCRIZIONE, CODICE_EAN, PREZZO_PZ_EURO, PREZZO_ACQ_PZ_EURO, F_PUBBLICA, "
        "PREZZO_PZ_EURO_IVATO, ALIQUOTA_IVA, CODICE_INTERNO FROM ARTICOLO_LIST");
}

// Writes one record into the list, in a new row or over an existing one. Prices and costs are
// rounded for display, and the margin is worked out from the rounded price and cost, so it agrees
// with the figures beside it.
void CDlgListaArticoli::ScriviRiga(int row, const CListReadRow& q, bool insert) {
    const QString codice = q.value(0).toString();
    if (insert)
        row = m_List.InsertItem(row, codice);
    else
        m_List.SetItemText(row, COL_CODICE, codice);
    const Decimal prezzo = Arrotondato(q.value(3), m_nPrecisionePrezzi);
    const Decimal prezzoIvato = Arrotondato(q.value(6), m_nPrecisionePrezzi);
    const Decimal costo = Arrotondato(q.value(4), m_nPrecisionePrezzi);
    // The article's rule for a VAT-inclusive price (cost * (1 + rate / 100)), with the
    // precision read once for the list rather than once a row.
    Decimal costoIvato =
        Decimal(q.value(4).toString().trimmed(), LOCALE_INVARIANT) *
        (Decimal(1) + Decimal(q.value(7).toString().trimmed(), LOCALE_INVARIANT) / Decimal(100));
    costoIvato.Round3(m_nPrecisionePrezzi);
    Decimal margine(0);
    // Margin as a percentage of the selling price before VAT: price 10 and cost 7 give (10 - 7) *
    // 100 / 10 = 30. A cost above the price gives a negative margin. With a price of zero or less
    // it stays 0, which also avoids the division by zero.
    if (prezzo > Decimal(0)) {
        margine = prezzo;
        margine -= costo;
        margine *= Decimal(100);
        margine /= prezzo;
        margine.Round3(m_nPrecisioneSconti + 1);
    }
    // Articles whose F_PUBBLICA is 0 get a coloured code cell. CLR_NONE is written for the others,
    // so a row rewritten after a change loses the colour when it no longer applies.
    m_List.SetItemBkColor(row, COL_CODICE, q.value(5).toLongLong() == 0 ? NOT_PUBBLICA_COLOR : CLR_NONE);
    m_List.SetItemText(row, COL_DESCRIZIONE, q.value(1).toString());
    m_List.SetItemText(row, COL_PREZZO, Testo(prezzo));
    m_List.SetItemText(row, COL_PREZZO_IVATO, Testo(prezzoIvato));
    m_List.SetItemText(row, COL_EAN, q.value(2).toString());
    m_List.SetItemText(row, COL_COSTO, Testo(costo));
    m_List.SetItemText(row, COL_COSTO_IVATO, Testo(costoIvato));
    m_List.SetItemText(row, COL_MARGINE, Testo(margine));
    m_List.SetItemText(row, COL_CODICE_INTERNO, q.value(8).toString());
}

// Runs the search with the filters as they are now. The choices are first taken from the combos
// into the beans, because Filtro looks at the beans; without that a choice not yet stored would be
// ignored.
void CDlgListaArticoli::OnEventLoad() {
    MemorizzaTipo();
    m_pReparto->Memorizza();
    m_pCategoria->Memorizza();
    m_pFamiglia->Memorizza();
    m_pGruppo->Memorizza();
    CWaitCursor wait;
    m_List.DeleteAllItems();
    QVariantList valori;
    const QString filtro = Filtro(valori);
    const QString sql = SqlRighe() + (filtro.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filtro) +
                        QStringLiteral(" ORDER BY ID ASC");
    // The rows come by code: the first screenful now, the rest while the window is in use.
    m_List.SetSortedColumn(COL_CODICE, 1);
    try {
        m_List.ReadRows(
            *GetDatabase(), sql, valori,
            [this](const CListReadRow& riga) { ScriviRiga(m_List.GetItemCount(), riga, true); }, COL_CODICE, 1);
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
}

// Reads one article again and inserts or rewrites its row, so that after a change the list doesn't
// need a new search. The current filters aren't applied: an article just saved is shown even if it
// doesn't match them. If the query finds nothing, the list is left as it is.
void CDlgListaArticoli::GestisciElementoLista(int row, const QString& articleId, bool insert) {
    try {
        const QVector<QVariantList> righe =
            CSqlStatement::Rows(GetDatabase(), SqlRighe() + QStringLiteral(" WHERE ID = ?"), {articleId});
        if (!righe.isEmpty())
            ScriviRiga(row, CListReadRow(righe.first()), insert);
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
}

// Started by the button or by Enter in one of the three search texts. It loads the rows, sorts
// them on the column the list reports as sorted, and empties the stock panel, whose article may no
// longer be listed.
void CDlgListaArticoli::OnLaRicAvviaRicerca() {
    OnEventLoad();
    const int colonna = m_List.GetSortedColumn();
    if (colonna < 0)
        m_List.SortColumn(COL_DESCRIZIONE, 1, TRUE);
    else
        m_List.SortColumn(colonna, m_List.GetSortType(), TRUE);
    ShowDisponibilitaArticolo(QString());
}

void CDlgListaArticoli::OnLaRicCancella() {
    m_editCodice->clear();
    m_editEAN->clear();
    m_editDescrizione->clear();
    // A type locked by the caller survives the reset; otherwise it goes back to -1, no type.
    if (!m_bLockTipoArticolo) {
        SetTipoArticolo(-1);
        m_pTipo->Seleziona();
    }
    for (CBeanComboStringData* bean :
         std::initializer_list<CBeanComboStringData*>{m_pCategoria, m_pFamiglia, m_pGruppo}) {
        bean->SetID(QString());
        bean->Seleziona();
    }
    m_List.DeleteAllItems();
}

// A new department restricts the categories, if the setting asks for it. The category list is
// loaded again for that department with no category chosen, since the former one may not belong to
// it, and the change is passed on to the level below.
void CDlgListaArticoli::OnSelchangeReparto() {
    m_pReparto->Memorizza();
    if (!m_nAssociaReparto)
        return;
    m_pCategoria->SetReparto(m_pReparto->GetID());
    m_pCategoria->SetID(QString());
    m_pCategoria->Carica();
    m_pCategoria->Seleziona();
    // The cascade goes on from level to level and stops at the first one whose association is
    // switched off; the combos below that point keep their lists and choices.
    OnSelchangeCategoria();
}

void CDlgListaArticoli::OnSelchangeCategoria() {
    m_pCategoria->Memorizza();
    if (!m_nAssociaCategoria)
        return;
    m_pFamiglia->SetCategoria(m_pCategoria->GetID());
    m_pFamiglia->SetID(QString());
    m_pFamiglia->Carica();
    m_pFamiglia->Seleziona();
    OnSelchangeFamiglia();
}

void CDlgListaArticoli::OnSelchangeFamiglia() {
    m_pFamiglia->Memorizza();
    if (!m_nAssociaFamiglia)
        return;
    m_pGruppo->SetFamiglia(m_pFamiglia->GetID());
    m_pGruppo->SetID(QString());
    m_pGruppo->Carica();
    m_pGruppo->Seleziona();
    // The group is the last level, so its new choice is stored here and not by a further handler.
    m_pGruppo->Memorizza();
}

// The level is used as an index, so this order has to match the values of ELivello. The same holds
// for the tables of questions and columns in AssegnaClassificazione.
CBeanComboStringData& CDlgListaArticoli::Bean(ELivello livello) {
    CBeanComboStringData* beans[] = {m_pReparto, m_pCategoria, m_pFamiglia, m_pGruppo};
    return *beans[livello];
}

// Does for a choice made by code what the combo's activated signal does for one made by the user.
void CDlgListaArticoli::SelectionChange(ELivello livello) {
    switch (livello) {
    case eReparto:
        OnSelchangeReparto();
        break;
    case eCategoria:
        OnSelchangeCategoria();
        break;
    case eFamiglia:
        OnSelchangeFamiglia();
        break;
    case eGruppo:
        m_pGruppo->Memorizza();
        break;
    }
}

// Loads the list again from the database and keeps the choice: it is stored before Carica and
// selected again afterwards.
void CDlgListaArticoli::OnRicarica(ELivello livello) {
    CBeanComboStringData& bean = Bean(livello);
    bean.Memorizza();
    bean.Carica();
    bean.Seleziona();
}

// Lets the user choose from the full list of a level instead of the combo. The cast requires
// ELivello and EClasse to number the levels alike.
void CDlgListaArticoli::OnSeleziona(ELivello livello) {
    QString codice;
    const auto classe = scelta_classe::EClasse(livello);
    // The families limited to the chosen category, the groups to the chosen family, when so set.
    const bool perCategoria = classe == scelta_classe::eFamiglia && m_nAssociaCategoria;
    const bool perFamiglia = classe == scelta_classe::eGruppo && m_nAssociaFamiglia;
    const QString categoria = perCategoria ? m_pCategoria->GetID() : QString();
    const QString famiglia = perFamiglia ? m_pFamiglia->GetID() : QString();
    // A null pointer means no restriction. When the association is on, an address is passed even
    // if the key behind it is empty.
    const bool scelto = scelta_classe::Scegli(this, GetDatabase(), classe, codice, nullptr,
                                              perCategoria ? &categoria : nullptr, perFamiglia ? &famiglia : nullptr);
    Bean(livello).CaricaESeleziona(scelto ? 1 : 0, codice);
    // Selecting by code doesn't emit activated, so the levels below are brought up to date here.
    // After a cancelled choice nothing is passed on.
    if (scelto)
        SelectionChange(livello);
}

// Unlike OnSeleziona, the choice isn't limited by the filters, because it is meant for the
// selected articles and not for the search.
void CDlgListaArticoli::OnAssegna(ELivello livello) {
    if (GetListSelectedItem() < 0) {
        ShowSelectRowMessage();
        return;
    }
    QString codice, descrizione;
    const bool scelto =
        scelta_classe::Scegli(this, GetDatabase(), scelta_classe::EClasse(livello), codice, &descrizione);
    if (scelto)
        AssegnaClassificazione(livello, codice, descrizione);
}

// The common part of the bulk changes: collects the selected rows and their codes, asks for
// confirmation and runs scrivi inside one transaction, so either all the articles change or none
// does. The row indexes in righe are meant to be used when the result is true. scrivi should
// report failure by throwing CDBException, because its other results aren't looked at.
bool CDlgListaArticoli::AssegnaASelezionati(const QString& domanda, const QString& codice,
                                            const QString& descrizione,
                                            const std::function<void(CDatabase*, const QStringList&)>& scrivi,
                                            QList<int>& righe) {
    QStringList codici;
    righe.clear();
    for (int row = GetListSelectedItem(); row >= 0; row = GetListNextSelectedItem(row)) {
        righe << row;
        codici << m_List.GetItemText(row, COL_CODICE);
    }
    if (righe.isEmpty()) {
        ShowSelectRowMessage();
        return false;
    }
    // Both texts are replaced in a single pass, so a description containing "%2" isn't expanded in
    // turn. The question receives the description as %1 and the code as %2. No is the default
    // button, since the change may touch many articles.
    if (AfxMessageBox(domanda.arg(descrizione, codice), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    CDatabase* db = GetDatabase();
    try {
        db->BeginTrans();
        scrivi(db, codici);
        db->CommitTrans();
    } catch (const CDBException& e) {
        // BeginTrans may be the call that failed, in which case there is no transaction to undo.
        if (db->IsInTransaction())
            db->Rollback();
        DbErrorBox::ShowText(this, e);
        return false;
    }
    return true;
}

void CDlgListaArticoli::ConcludiAssegnazione(const QList<int>& righe, const QString& filtro,
                                             const QString& codice) {
    // With a filter on this level, articles moved to another value no longer match and leave the
    // list; with no filter, or with the same value, they stay. Rows are deleted from the last to
    // the first because each deletion shifts those below it: for rows 2, 5 and 7 the order is 7,
    // 5, 2. This relies on righe being in ascending order.
    if (!filtro.isEmpty() && filtro != codice)
        for (int i = righe.size() - 1; i >= 0; --i)
            m_List.DeleteItem(righe.at(i));
    AfxMessageBox(QStringLiteral("Modifica effettuata"), MB_ICONINFORMATION);
}

bool CDlgListaArticoli::AssegnaClassificazione(ELivello livello, const QString& codice,
                                               const QString& descrizione) {
    // Indexed by level, like the column names below. The column name is inserted in the SQL text
    // and comes from this fixed table; code and article IDs are bound as values.
    static const char* const domande[] = {
        "Impostare il reparto %1(%2) agli articoli selezionati?",
        "Impostare la categoria %1 (%2) agli articoli selezionati?",
        "Impostare la famiglia %1 (%2) agli articoli selezionati?",
        "Impostare il gruppo %1 (%2) agli articoli selezionati?",
    };
    static const char* const colonne[] = {"ID_REPARTO", "ID_CATEGORIA", "ID_FAMIGLIA", "ID_GRUPPO"};
    const QString colonna = QString::fromLatin1(colonne[livello]);
    QList<int> righe;
    const bool fatto = AssegnaASelezionati(
        QString::fromUtf8(domande[livello]), codice, descrizione,
        [&](CDatabase* db, const QStringList& codici) {
            if (livello == eCategoria) {
                // Categories are written in groups: 1200 selected articles take three statements,
                // of 500, 500 and 200 codes. They share the transaction opened by
                // AssegnaASelezionati, so a failure in the last group also undoes the first two.
                for (int i = 0; i < codici.size(); i += kCodiciPerUpdate) {
                    const QStringList parte = codici.mid(i, kCodiciPerUpdate);
                    // The new category comes first because its placeholder, in the SET, precedes
                    // those of the IN list.
                    QVariantList valori{codice};
                    QStringList segnaposti;
                    for (const QString& c : parte) {
                        valori << c;
                        segnaposti << QStringLiteral("?");
                    }
                    db->ExecuteSQL(
                        QStringLiteral("UPDATE ARTICOLO SET %1 = ?, F_MODIFICATO = 1 WHERE ID IN (%2)")
                            .arg(colonna, segnaposti.join(QLatin1Char(','))),
                        valori);
                }
            } else {
                // A code that no longer exists simply matches no row.
                for (const QString& c : codici)
                    db->ExecuteSQL(QStringLiteral("UPDATE ARTICOLO SET %1 = ?, F_MODIFICATO = 1 WHERE ID = ?")
                                       .arg(colonna),
                                   {codice, c});
            }
        },
        righe);
    if (!fatto)
        return false;
    CBeanComboStringData* bean = &Bean(livello);
    // Takes the combo's present choice, which ConcludiAssegnazione compares with the assigned code
    // to decide whether the rows still belong in the list.
    bean->Memorizza();
    ConcludiAssegnazione(righe, bean->GetID(), codice);
    return true;
}

// Opens the article card for an operation and returns true when it is closed with OK. codice works
// both ways: it names the article to open, may be empty for a new one, and on OK receives the code
// from the card. On cancel it is left unchanged.
bool CDlgListaArticoli::ApriScheda(int operazione, QString& codice) {
    CDlgArticolo scheda(this, GetDatabase(), m_nIdModulo);
    scheda.SetOperation(EDorvoWindowOperation(operazione));
    if (!codice.isEmpty())
        scheda.SetCodiceArticolo(codice);
    // A new article starts from the filters in use, taken from the beans; levels without a choice
    // are left to the card. A copy opens with eOperationNew and skips this, as it has a source
    // article.
    if (operazione == eOperationInsert) {
        if (m_lTipoArticolo > 0)
            scheda.SetTipoArticolo(m_lTipoArticolo);
        if (!m_pReparto->GetID().isEmpty())
            scheda.SetRepartoCodice(m_pReparto->GetID());
        if (!m_pCategoria->GetID().isEmpty())
            scheda.SetCategoriaCodice(m_pCategoria->GetID());
        if (!m_pFamiglia->GetID().isEmpty())
            scheda.SetFamigliaCodice(m_pFamiglia->GetID());
        if (!m_pGruppo->GetID().isEmpty())
            scheda.SetGruppoCodice(m_pGruppo->GetID());
    }
    if (scheda.DoModal() != IDOK)
        return false;
    codice = scheda.GetCodiceArticolo();
    return true;
}

// Makes one row the sole selection and scrolls to it. The range check comes after the unselect, so
// an index outside the list, such as 0 when the list is empty, leaves nothing selected.
void CDlgListaArticoli::MostraRiga(int row) {
    m_List.UnselectAllItems();
    if (row < 0 || row >= m_List.GetItemCount())
        return;
    m_List.SelectItem(row, true);
    m_List.EnsureVisible(row, false);
}

void CDlgListaArticoli::OnEventNew() {
    QString codice;
    if (!ApriScheda(eOperationInsert, codice))
        return;
    // The new article goes to the top, whatever the sort order, so the user sees it at once; a new
    // search puts it in its place.
    GestisciElementoLista(0, codice, true);
    MostraRiga(0);
}

void CDlgListaArticoli::OnEventCopy() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    QString codice = m_List.GetItemText(row, COL_CODICE);
    // The card gets the code of the source article and gives back that of the copy in the same
    // variable, so the row added below is the copy's.
    if (!ApriScheda(eOperationNew, codice))
        return;
    GestisciElementoLista(0, codice, true);
    MostraRiga(0);
}

void CDlgListaArticoli::OnEventUpdate() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    QString codice = m_List.GetItemText(row, COL_CODICE);
    if (!ApriScheda(eOperationModify, codice))
        return;
    // Rewrites the same row with the code returned by the card, so the list shows the values now
    // in the database without losing its position.
    GestisciElementoLista(row, codice, false);
    MostraRiga(row);
}

void CDlgListaArticoli::OnEventView() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    QString codice = m_List.GetItemText(row, COL_CODICE);
    // The result isn't needed: viewing changes nothing, so the row isn't read again.
    ApriScheda(eOperationView, codice);
}

void CDlgListaArticoli::OnEventDelete() {
    const int row = GetListSelectedItem();
    if (row >= 0)
        EliminaArticolo(row,
                        QStringLiteral("Eliminare l'articolo: %1?").arg(m_List.GetItemText(row, COL_CODICE)));
}

// Keeps the chosen article in the members for whoever opened the list. The values come from the
// cells, so no query is needed. Without a selected row the members keep what they had.
void CDlgListaArticoli::OnEventSelect() {
    const int row = GetListSelectedItem();
    if (row < 0)
        return;
    m_strID = m_List.GetItemText(row, COL_CODICE);
    m_strDescrizione = m_List.GetItemText(row, COL_DESCRIZIONE);
    m_strCodiceEAN = m_List.GetItemText(row, COL_EAN);
}
