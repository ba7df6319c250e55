/*
 * Shows the sites as rows and the fortnights as columns, and carries out the commands on a
 * position. CaricaListaQuattordicine rebuilds the grid model from the filters and the period
 * combo. A right click goes through ApriMenu, CreaMenuPosizione and EseguiComando to one method
 * per command. Changes of a position's booking or state pass through ScriviPosizione, which reads
 * the position again inside the transaction before writing. The model, and the bookings list of
 * the pane in m_pRight, are changed only after the write has succeeded.
 */
#include "advertising/planning/CChildPianificazioneImpianti2Left.h"

#include "data/advertising/CDomainImpianto.h"
#include "data/advertising/CDomainPianificazioneImpianto.h"
#include "data/advertising/CDomainQuattordicina.h"
#include "advertising/combos/CBeanComboCategoriaImpianto.h"
#include "advertising/combos/CBeanComboCircuitoImpianto.h"
#include "advertising/movements/MovimentiUi.h"
#include "advertising/planning/CChildPianificazioneImpianti2Right.h"
#include "advertising/sites/CDlgImpianto.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CDlgZoomFoto.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "dblib/CAllOrNothingWrite.h"
#include "dblib/Decimal.h"
#include "framework/autowindows/DDX_Controls.h"
#include "framework/search/CSearchFilter.h"
#include "framework/search/SearchViewSupport.h"
#include "partners/partners/CDlgSelezionaImmagine.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/CExceptionReport.h"
#include "platform/widgets/CDataExchange.h"
#include "prodb/CFileAdministrator.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CChildPianificazioneImpianti2Left, CDorvoChildDialog)

using MovimentiUi::ConId;
using G = CPianificazioneGrigliaModel;
using R = CChildPianificazioneImpianti2Right;

namespace pianificazione_left {

// The fortnights of the period combo: 27 before the central one and 27 after it.
constexpr int kCentro = 27;
// 27 + 1 + 27, with the central fortnight at index 27. The grid shows at most 4 fortnights on each
// side, so it reads indexes 23 to 31 and stays inside the list.
constexpr int kVoci = 55;
// The widths of the sites' column and of a fortnight's: the grid of one fortnight and the
// bookings beside it fit a screen 1,024 pixels wide; the cells' texts wrap.
constexpr int kColonnaImpianto = 180;
constexpr int kColonnaPeriodo = 180;

// Fortnight starts are bound as midnight of their day. LeggiPosizione compares them with "=", so
// every query has to build the value the same way.
QVariant Giorno(const QDate& date) {
    return QDateTime(date, QTime(0, 0));
}

// OccupaPosizione compares this text with the one in the bookings list, so both must keep the same
// date format.
QString Testo(const QDate& date) {
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

const QString kModificata = QStringLiteral("La posizione è stata modificata da un'altra postazione.");

} // namespace pianificazione_left

using namespace pianificazione_left;

// Only builds, lays out and connects the controls. The combos get their entries in OnEventPreLoad
// and the grid its first rows in OnEventLoad. The photo folder is read once here and kept for the
// life of the pane.
CChildPianificazioneImpianti2Left::CChildPianificazioneImpianti2Left(QWidget* parent, CDatabase* database)
    : CDorvoChildDialog(IDD, parent, database),
      m_beanCategoria(std::make_unique<CBeanComboCategoriaImpianto>(database)),
      m_beanCircuito(std::make_unique<CBeanComboCircuitoImpianto>(database)),
      m_strFotoDir(CDomainImpianto::GetFotoDir()), m_model(new CPianificazioneGrigliaModel(this)) {
    auto* filtri = new QGroupBox(QStringLiteral("Filtra impianti"), this);
    m_comboQuattordicina = ConId(new QComboBox(filtri), IDC_PIA_QUATTORDICINA);
    m_btnPrecedente = MovimentiUi::Piccolo(filtri, IDC_PIA_PRECEDENTE, QString());
    m_btnPrecedente->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    m_btnSuccessiva = MovimentiUi::Piccolo(filtri, IDC_PIA_SUCCESSIVA, QString());
    m_btnSuccessiva->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    m_comboMostra = ConId(new QComboBox(filtri), IDC_PIA_MOSTRA);
    m_comboCategoria = ConId(new CExtComboBox(filtri), IDC_PIA_CATEGORIA);
    m_comboCircuito = ConId(new CExtComboBox(filtri), IDC_PIA_CIRCUITO);
    m_editInpe = ConId(new QLineEdit(filtri), IDC_PIA_INPE);
    m_editCimasa = ConId(new QLineEdit(filtri), IDC_PIA_CIMASA);
    m_editDescrizione = ConId(new QLineEdit(filtri), IDC_PIA_DESCRIZIONE);
    m_editCommerciale = ConId(new QLineEdit(filtri), IDC_PIA_COMMERCIALE);
    auto* prenotante = new QGroupBox(QStringLiteral("Soggetto prenotante"), filtri);
    m_editPrenotante = MovimentiUi::SolaLettura(prenotante, IDC_PIA_PRENOTANTE);
    QPushButton* prenotanteSel =
        MovimentiUi::Piccolo(prenotante, IDC_PIA_PRENOTANTE_SEL, QStringLiteral("..."));
    QPushButton* prenotanteCanc =
        MovimentiUi::Piccolo(prenotante, IDC_PIA_PRENOTANTE_CANC, QStringLiteral("X"));
    auto* rigaPrenotante = new QHBoxLayout(prenotante);
    rigaPrenotante->addWidget(m_editPrenotante, 1);
    rigaPrenotante->addWidget(prenotanteSel);
    rigaPrenotante->addWidget(prenotanteCanc);
    // Buttons as wide as their captions.
    auto* filtra = ConId(new QPushButton(QStringLiteral("Filtra"), filtri), IDC_PIA_FILTRA);
    auto* reimposta = ConId(new QPushButton(QStringLiteral("Reimposta"), filtri), IDC_PIA_REIMPOSTA);
    // Without auto-default these buttons do not take the Enter key, which eventFilter uses in the
    // filter fields to reload the list.
    for (QPushButton* b : {filtra, reimposta})
        b->setAutoDefault(false);
    m_comboOrdina = ConId(new QComboBox(filtri), IDC_PIA_ORDINA);
    m_editNumero = ConId(new CDecimalNumEdit(this), IDC_PIA_NUMERO);
    m_editNumero->setReadOnly(true);
    m_editNumero->setAlignment(Qt::AlignRight);
    m_editNumero->setMaximumWidth(90);

    m_grid = ConId(new QTableView(this), IDC_PIA_LISTA);
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setWordWrap(true);
    m_grid->setTextElideMode(Qt::ElideRight);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(45);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->horizontalHeader()->setDefaultSectionSize(kColonnaPeriodo);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->horizontalHeader()->setSectionsClickable(false);
    m_grid->horizontalHeader()->setFixedHeight(25);
    m_grid->horizontalHeader()->setTextElideMode(Qt::ElideRight);

    // Two columns of filters, each label above its field, so that the pane stays narrow
    // enough to leave the bookings their room on a screen of 1,024 pixels.
    auto* campi = new QGridLayout(filtri);
    auto cella = [&](const char* testo, QLayout* campo, int row, int column) {
        auto* colonna = new QVBoxLayout;
        colonna->setSpacing(2);
        colonna->addWidget(new QLabel(QString::fromUtf8(testo), filtri));
        colonna->addLayout(campo);
        campi->addLayout(colonna, row, column);
    };
    // Wraps a single control in a layout, because cella expects a layout; the period row passes
    // one with three controls.
    auto solo = [](QWidget* campo) {
        auto* riga = new QHBoxLayout;
        riga->addWidget(campo, 1);
        return riga;
    };
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(m_comboQuattordicina, 1);
    periodo->addWidget(m_btnPrecedente);
    periodo->addWidget(m_btnSuccessiva);
    cella("Quattordicina", periodo, 0, 0);
    cella("Mostra n° quattordicine", solo(m_comboMostra), 0, 1);
    cella("Categoria impianto", solo(m_comboCategoria), 1, 0);
    cella("Circuito impianto", solo(m_comboCircuito), 1, 1);
    cella("INPE", solo(m_editInpe), 2, 0);
    cella("CIMASA", solo(m_editCimasa), 2, 1);
    cella("Descrizione", solo(m_editDescrizione), 3, 0);
    cella("Soggetto commerciale", solo(m_editCommerciale), 3, 1);
    campi->addWidget(prenotante, 4, 0, Qt::AlignBottom);
    cella("Ordina per", solo(m_comboOrdina), 4, 1);
    auto* bottoni = new QHBoxLayout;
    bottoni->addWidget(filtra);
    bottoni->addWidget(reimposta);
    bottoni->addStretch(1);
    campi->addLayout(bottoni, 5, 0, 1, 2);
    campi->setColumnStretch(0, 1);
    campi->setColumnStretch(1, 1);

    auto* numero = new QHBoxLayout;
    numero->addStretch(1);
    numero->addWidget(new QLabel(QStringLiteral("N° Impianti"), this));
    numero->addWidget(m_editNumero);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(filtri);
    layout->addWidget(m_grid, 1);
    layout->addLayout(numero);

    // In these fields Enter reloads the list, through eventFilter. The booking subject's field is
    // left out because it never takes the focus.
    for (QWidget* w : {static_cast<QWidget*>(m_editCimasa), static_cast<QWidget*>(m_editInpe),
                       static_cast<QWidget*>(m_editDescrizione), static_cast<QWidget*>(m_editCommerciale),
                       static_cast<QWidget*>(m_comboCategoria), static_cast<QWidget*>(m_comboCircuito)})
        w->installEventFilter(this);

    // An exception must not pass through Qt's signal delivery, so each handler is connected
    // through this wrapper.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    // The activated signal comes only from a choice by the user, not from setCurrentIndex.
    // Refilling the combo in CaricaQuattordicine therefore does not call this handler again, and
    // the arrow buttons have to call it themselves.
    connect(m_comboQuattordicina, &QComboBox::activated, this,
            guard([this] { OnCbnSelchangeQuattordicina(); }));
    connect(m_btnPrecedente, &QPushButton::clicked, this, guard([this] { OnBnClickedPrecedente(); }));
    connect(m_btnSuccessiva, &QPushButton::clicked, this, guard([this] { OnBnClickedSuccessiva(); }));
    connect(m_comboMostra, &QComboBox::activated, this, guard([this] { OnCbnSelchangeMostra(); }));
    // The choice is only stored in the bean; the grid follows at the next reload, for instance
    // with the Filtra button.
    connect(m_comboCategoria, &QComboBox::activated, this, guard([this] { m_beanCategoria->Memorizza(); }));
    connect(m_comboCircuito, &QComboBox::activated, this, guard([this] { m_beanCircuito->Memorizza(); }));
    connect(filtra, &QPushButton::clicked, this, guard([this] { OnBnClickedFiltra(); }));
    connect(reimposta, &QPushButton::clicked, this, guard([this] { OnBnClickedReimposta(); }));
    connect(prenotanteSel, &QPushButton::clicked, this, guard([this] { OnBnClickedPrenotanteSel(); }));
    connect(prenotanteCanc, &QPushButton::clicked, this, guard([this] { OnBnClickedPrenotanteCanc(); }));
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            guard([this](const QPoint& pos) { ApriMenu(pos); }));
}

CChildPianificazioneImpianti2Left::~CChildPianificazioneImpianti2Left() = default;

void CChildPianificazioneImpianti2Left::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboCategoria, *m_beanCategoria);
    DDX_BeanComboControl(pDX, m_comboCircuito, *m_beanCircuito);
}

bool CChildPianificazioneImpianti2Left::OnEventPreLoad() {
    // The text is the number of columns and the data the fortnights on each side: entry "5" holds
    // 2, which means two before, the central one and two after. The entries run from "1" with 0 to
    // "9" with 4.
    for (int i = 0; i < 5; ++i)
        m_comboMostra->addItem(QString::number(2 * i + 1), i);
    m_comboMostra->setCurrentIndex(0);
    for (CBeanComboLongData* bean : {static_cast<CBeanComboLongData*>(m_beanCategoria.get()),
                                     static_cast<CBeanComboLongData*>(m_beanCircuito.get())}) {
        // The entry for all sites has key -1, and CaricaListaQuattordicine applies a category or
        // circuit only when its key is above 0.
        bean->AggiungiElementoNull(true, QStringLiteral("** Tutti gli impianti **"), -1);
        bean->Carica();
        bean->SetID(-1);
    }
    m_comboOrdina->addItem(QStringLiteral("CIMASA"), 1);
    m_comboOrdina->addItem(QStringLiteral("DESCRIZIONE"), 2);
    m_editNumero->Init(Decimal(0), 0, false);
    OnCtlColor();
    return false;
}

bool CChildPianificazioneImpianti2Left::OnEventLoad() {
    // The period combo must be filled first, because CaricaListaQuattordicine takes its columns
    // from it and returns at once when it has no current entry.
    CaricaQuattordicine(COleDateTime(CClock::Now()));
    CaricaListaQuattordicine();
    return true;
}

bool CChildPianificazioneImpianti2Left::OnEventPostLoad() {
    m_beanCategoria->Seleziona();
    m_beanCircuito->Seleziona();
    m_comboOrdina->setCurrentIndex(0);
    // Takes the same path as a choice by the user, so the bookings are loaded too if the right
    // pane is already visible.
    OnCbnSelchangeQuattordicina();
    return false;
}

void CChildPianificazioneImpianti2Left::OnCtlColor() {
    using SearchViewSupport::EFieldClass;
    // In view operation the fields lose their colours; in the others they are painted as optional.
    const bool colori = GetOperation() != eOperationView;
    for (QWidget* w : {static_cast<QWidget*>(m_comboCategoria), static_cast<QWidget*>(m_comboCircuito),
                       static_cast<QWidget*>(m_comboOrdina)})
        SearchViewSupport::PaintField(w, colori ? EFieldClass::OptionalSelection : EFieldClass::None);
    for (QWidget* w : {m_editInpe, m_editCimasa, m_editDescrizione, m_editCommerciale})
        SearchViewSupport::PaintField(w, colori ? EFieldClass::OptionalEdit : EFieldClass::None);
}

// Rebuilds the combo around the fortnight nearest to the date: it steps back 27 and then adds 55
// in sequence. Each entry's data is the fortnight's first day, which the grid uses as the column's
// key.
void CChildPianificazioneImpianti2Left::CaricaQuattordicine(const COleDateTime& date) {
    m_comboQuattordicina->clear();
    CDomainQuattordicina periodo = CDomainQuattordicina::GetNearest(date).GetPreviousN(kCentro);
    for (int i = 0; i < kVoci; ++i) {
        m_comboQuattordicina->addItem(periodo.ToString(), periodo.Get_DATA_INIZIO().ToQDateTime().date());
        periodo = periodo.GetNext();
    }
    m_comboQuattordicina->setCurrentIndex(kCentro);
}

// Column 0 holds the sites, so the fortnights occupy columns 1 to Periodi().size();
// GetUltimoPeriodo relies on the same numbering.
QDate CChildPianificazioneImpianti2Left::GetPrimoPeriodo() const {
    return m_model->Periodo(1);
}

QDate CChildPianificazioneImpianti2Left::GetUltimoPeriodo() const {
    return m_model->Periodo(int(m_model->Periodi().size()));
}

int CChildPianificazioneImpianti2Left::TrovaRigaImpianto(long siteId) const {
    return m_model->TrovaRigaImpianto(siteId);
}

int CChildPianificazioneImpianti2Left::TrovaColonnaQuattordicina(const QDate& date) const {
    return m_model->TrovaColonnaQuattordicina(date);
}

// Reloads the whole grid from the current filters: columns first, then one query for the sites
// with their plans. It changes neither the period combo nor the bookings list, so callers that
// change the period reload the bookings themselves.
void CChildPianificazioneImpianti2Left::CaricaListaQuattordicine() {
    const int mostra = m_comboMostra->currentIndex();
    const int centro = m_comboQuattordicina->currentIndex();
    if (mostra < 0 || centro < 0)
        return;
    const int n = m_comboMostra->itemData(mostra).toInt();
    m_nMezzaAmpiezza = n;
    QList<QDate> periodi;
    for (int i = -n; i <= n; ++i) {
        // The middle column is the combo's current entry and the others are counted from kCentro.
        // They are consecutive because every change of entry goes through
        // OnCbnSelchangeQuattordicina, which centres the list again. With n = 2 the indexes are 25
        // to 29.
        const int voce = i == 0 ? centro : kCentro + i;
        periodi << m_comboQuattordicina->itemData(voce).toDate();
    }
    m_model->Reimposta(periodi);
    // The widths are set after the model is reset, since the number of columns changes with the
    // combo's choice.
    m_grid->setColumnWidth(0, kColonnaImpianto);
    for (int c = 1; c <= periodi.size(); ++c)
        m_grid->setColumnWidth(c, kColonnaPeriodo);

    // The sites that pass the filters, each with its plans of the fortnights shown. The
    // subjects choose the sites (a matching plan in the fortnights shown); every plan of a
    // listed site is placed, so that no taken position looks free.
    CSearchFilter filtro;
    // These two conditions hold for every search. A site whose state is not flagged as available
    // is not listed, even if it has plans in the fortnights shown.
    filtro.Add(QStringLiteral("MP.F_QUATTORDICINA = 1"));
    filtro.Add(QStringLiteral("SPI.F_DISPONIBILE = 1"));
    const QString inpe = m_editInpe->text();
    const QString cimasa = m_editCimasa->text();
    if (!inpe.isEmpty())
        filtro.AddEquals(QStringLiteral("I.INPE"), inpe);
    if (!cimasa.isEmpty())
        filtro.AddEquals(QStringLiteral("I.CIMASA"), cimasa);
    // The description is searched as a part of the text, with both sides in upper case, whereas
    // INPE and CIMASA must match as typed.
    filtro.AddContains(QStringLiteral("UPPER(I.DESCRIZIONE_SINTETICA)"), m_editDescrizione->text().toUpper());
    if (m_beanCategoria->GetID() > 0)
        filtro.AddEquals(QStringLiteral("I.ID_CATEGORIA_IMPIANTO"), qlonglong(m_beanCategoria->GetID()));
    if (m_beanCircuito->GetID() > 0)
        filtro.AddEquals(QStringLiteral("I.ID_CIRCUITO_IMPIANTO"), qlonglong(m_beanCircuito->GetID()));
    const QString commerciale = m_editCommerciale->text().toUpper();
    // The subquery is added only when one of the two subjects is set; otherwise it would hide the
    // sites without plans.
    if (!commerciale.isEmpty() || m_lIdPrenotante > 0) {
        CSearchFilter soggetti;
        soggetti.Add(QStringLiteral("P2.ID_IMPIANTO = I.ID"));
        soggetti.Add(QStringLiteral("P2.DATA_INIZIO_QUATTORDICINA >= ?"), {Giorno(periodi.first())});
        soggetti.Add(QStringLiteral("P2.DATA_INIZIO_QUATTORDICINA <= ?"), {Giorno(periodi.last())});
        soggetti.AddContains(QStringLiteral("UPPER(M2.SOGGETTO_COMMERCIALE)"), commerciale);
        if (m_lIdPrenotante > 0)
            soggetti.AddEquals(QStringLiteral("M2.ID_SOGGETTO_PRENOTANTE"), qlonglong(m_lIdPrenotante));
        filtro.AddExists(
            QStringLiteral("SELECT 1 FROM PIANIFICAZIONE_IMPIANTO P2 "
                           "JOIN VOCE_MOVIMENTO_IMPIANTO V2 ON V2.ID = P2.ID_VOCE_MOVIMENTO_IMPIANTO "
                           "JOIN MOVIMENTO_IMPIANTO M2 ON M2.ID = V2.ID_MOVIMENTO_IMPIANTO WHERE ") +
                soggetti.Condition(),
            soggetti.Values());
    }
    // I.ID as second key gives sites with the same CIMASA or description a fixed order from one
    // reload to the next.
    const int ordine = m_comboOrdina->currentIndex();
    const QString ordina = ordine >= 0 && m_comboOrdina->itemData(ordine).toInt() == 2
                               ? QStringLiteral("I.DESCRIZIONE_SINTETICA, I.ID")
                               : QStringLiteral("I.CIMASA, I.ID");
    // The period limits stand in the join and not in the WHERE, so a site without plans in those
    // fortnights still returns one row, with a null PI.ID. In the WHERE they would remove the free
    // sites.
    const QString sql =
        QStringLiteral(
            "SELECT I.ID, I.CIMASA, I.DESCRIZIONE_SINTETICA, PI.ID, PI.DATA_INIZIO_QUATTORDICINA, PI.FOTO, "
            "PI.F_STATO, M.SOGGETTO_COMMERCIALE, SP.RAGIONESOCIALE "
            "FROM IMPIANTO I "
            "JOIN MEZZO_PUBBLICITARIO MP ON I.ID_MEZZO_PUBBLICITARIO = MP.ID "
            "JOIN STATO_IMPIANTO SPI ON I.ID_STATO_IMPIANTO = SPI.ID "
            "LEFT JOIN PIANIFICAZIONE_IMPIANTO PI ON PI.ID_IMPIANTO = I.ID "
            "AND PI.DATA_INIZIO_QUATTORDICINA >= ? AND PI.DATA_INIZIO_QUATTORDICINA <= ? "
            "LEFT JOIN VOCE_MOVIMENTO_IMPIANTO V ON PI.ID_VOCE_MOVIMENTO_IMPIANTO = V.ID "
            "LEFT JOIN MOVIMENTO_IMPIANTO M ON V.ID_MOVIMENTO_IMPIANTO = M.ID "
            "LEFT JOIN AZIENDA SP ON M.ID_SOGGETTO_PRENOTANTE = SP.ID") +
        filtro.Where() + QStringLiteral(" ORDER BY ") + ordina;
    // The values follow the order of the markers in the statement: the two dates of the join come
    // first, then those of the filters.
    QVariantList valori{Giorno(periodi.first()), Giorno(periodi.last())};
    valori << filtro.Values();

    // Opens a loading phase that FineCaricamento has to close; the catch below closes it as well
    // before showing the error.
    m_model->IniziaCaricamento();
    try {
        CSqlStatement q(GetDatabase(), sql);
        q.Open(valori);
        while (q.Next()) {
            const long impianto = long(q.Value(0).toLongLong());
            // The query gives one row per plan, so a site planned in three of the fortnights shown
            // comes back three times. Only the first of those rows adds it to the grid.
            int riga = m_model->TrovaRigaImpianto(impianto);
            if (riga < 0)
                riga = m_model->AggiungiImpianto(
                    impianto, q.Value(2).toString() + QStringLiteral("\nCIMASA: ") + q.Value(1).toString());
            // The site has no plan in these fortnights: its row is in the grid and its cells stay
            // free.
            if (q.Value(3).isNull())
                continue;
            const int colonna = m_model->TrovaColonnaQuattordicina(q.Value(4).toDateTime().date());
            // A plan whose start date is not the start of a column has no cell. Column 0 is
            // excluded because it shows the site.
            if (colonna < 1)
                continue;
            Cella cella;
            cella.testo = G::ComponiTestoCella(q.Value(7).toString(), q.Value(8).toString());
            cella.pianificazione = long(q.Value(3).toLongLong());
            cella.stato = long(q.Value(6).toLongLong());
            // The cell keeps only whether there is a photo; MostraFoto and EliminaFoto read its
            // name when they need it.
            cella.foto = !q.Value(5).isNull();
            m_model->SetCella(riga, colonna, cella);
        }
    } catch (const CDBException& e) {
        m_model->FineCaricamento();
        AfxMessageBox(e);
        return;
    }
    m_model->FineCaricamento();
    m_editNumero->Set_Number(Decimal(long(m_model->NumeroImpianti())));
}

// Makes the chosen fortnight the centre of a new list, then reloads the grid and, last, the
// visible bookings. Choosing index 30 gives a list in which that fortnight is at 27, so 27 remain
// on each side however far the user moves.
void CChildPianificazioneImpianti2Left::OnCbnSelchangeQuattordicina() {
    const int voce = m_comboQuattordicina->currentIndex();
    if (voce >= 0) {
        // The date is taken out before CaricaQuattordicine clears the combo that holds it.
        const QDate inizio = m_comboQuattordicina->itemData(voce).toDate();
        CaricaQuattordicine(
            CDomainQuattordicina::GetNearest(COleDateTime(QDateTime(inizio, QTime(0, 0)))).Get_DATA_INIZIO());
    }
    CaricaListaQuattordicine();
    if (m_pRight && m_pRight->isVisible())
        m_pRight->CaricaListaPrenotazioni();
}

// Moves one entry back and runs the combo's handler by hand, since setCurrentIndex does not emit
// activated. The handler centres the list again: index 27 becomes 26 and then 27 of the new list.
void CChildPianificazioneImpianti2Left::OnBnClickedPrecedente() {
    const int voce = m_comboQuattordicina->currentIndex();
    if (voce < 1)
        return;
    m_comboQuattordicina->setCurrentIndex(voce - 1);
    OnCbnSelchangeQuattordicina();
}

void CChildPianificazioneImpianti2Left::OnBnClickedSuccessiva() {
    const int voce = m_comboQuattordicina->currentIndex();
    // Also stops on an empty combo, where the current index is -1.
    if (voce < 0 || voce + 1 >= m_comboQuattordicina->count())
        return;
    m_comboQuattordicina->setCurrentIndex(voce + 1);
    OnCbnSelchangeQuattordicina();
}

// Only the number of columns changes; the central fortnight and the combo's entries stay as they
// are.
void CChildPianificazioneImpianti2Left::OnCbnSelchangeMostra() {
    CaricaListaQuattordicine();
    if (m_pRight && m_pRight->isVisible())
        m_pRight->CaricaListaPrenotazioni();
}

void CChildPianificazioneImpianti2Left::OnBnClickedFiltra() {
    CaricaListaQuattordicine();
}

// Clears the site and subject filters only. The period, the number of fortnights and the sort
// order keep their choice.
void CChildPianificazioneImpianti2Left::OnBnClickedReimposta() {
    m_beanCircuito->SetID(-1);
    m_beanCircuito->Seleziona();
    m_beanCategoria->SetID(-1);
    m_beanCategoria->Seleziona();
    // The key has to be cleared together with the text, because the query looks at the key and not
    // at the field.
    m_lIdPrenotante = -1;
    for (QLineEdit* edit : {m_editInpe, m_editCimasa, m_editDescrizione, m_editCommerciale, m_editPrenotante})
        edit->clear();
    CaricaListaQuattordicine();
}

void CChildPianificazioneImpianti2Left::OnBnClickedPrenotanteSel() {
    long id = -1;
    QString ragioneSociale;
    // A cancelled selection keeps the previous subject. A new one takes effect at the next reload.
    if (!MovimentiUi::ScegliCliente(this, GetDatabase(), &id, &ragioneSociale))
        return;
    m_lIdPrenotante = id;
    m_editPrenotante->setText(ragioneSociale);
}

void CChildPianificazioneImpianti2Left::OnBnClickedPrenotanteCanc() {
    m_lIdPrenotante = -1;
    m_editPrenotante->clear();
}

// Return and the keypad's Enter reload the list. The key is then reported as handled, so that
// neither the field nor the dialog acts on it too.
bool CChildPianificazioneImpianti2Left::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Guarded here because this call does not pass through the wrapper used for the
            // signals.
            CExceptionReport::Guard(this, [this] { CaricaListaQuattordicine(); });
            return true;
        }
    }
    return CDorvoChildDialog::eventFilter(watched, event);
}

// --- Positions -----------------------------------------------------------------------------

void CChildPianificazioneImpianti2Left::ApriMenu(const QPoint& pos) {
    // For a scrolling view Qt gives this point in the viewport's coordinates, which is what
    // indexAt expects; the menu below is placed through the viewport for the same reason.
    const QModelIndex indice = m_grid->indexAt(pos);
    if (!indice.isValid())
        return;
    // The menu has this pane as parent, but is deleted here at the end of each use, so menus do
    // not pile up until the pane closes.
    std::unique_ptr<QMenu> menu(CreaMenuPosizione(indice.row(), indice.column(), this));
    if (!menu)
        return;
    // Null when the menu is closed without a choice.
    QAction* scelta = menu->exec(m_grid->viewport()->mapToGlobal(pos));
    if (scelta)
        EseguiComando(scelta->data().toInt(), indice.row(), indice.column());
}

// Returns a menu the caller must delete, or null outside the grid. All commands are always listed;
// what the position's state does not allow is disabled. The command methods repeat only part of
// these checks, so the rules about states live here.
QMenu* CChildPianificazioneImpianti2Left::CreaMenuPosizione(int row, int col, QWidget* parent) {
    if (col < 0 || row < 0 || row >= m_model->NumeroImpianti())
        return nullptr;
    const int prenotazione = m_pRight ? m_pRight->GetSelezionata() : -1;
    const Cella& cella = m_model->GetCella(row, col);
    // The key is -1 in the sites' column and 0 in a free cell, so tests with "> 0" accept only a
    // stored plan.
    const long pianificazione = col > 0 ? cella.pianificazione : -1;
    const int immagine = col > 0 && cella.foto ? 1 : -1;
    const bool opzionata = col > 0 && cella.stato == G::Opzionata;
    const bool bloccata = col > 0 && cella.stato == G::Bloccata;
    const bool periodo = col > 0;
    auto* menu = new QMenu(parent);
    auto voce = [menu](const char* testo, int comando, bool abilitata) {
        QAction* a = menu->addAction(QString::fromUtf8(testo));
        a->setData(comando);
        a->setEnabled(abilitata);
    };
    // An optioned position may be occupied by another booking, which replaces the option. A new
    // option needs a free position, and both need an entry selected in the bookings list.
    voce("Occupa posizione", ID_OCCUPA,
         periodo && prenotazione >= 0 && !bloccata && (pianificazione <= 0 || opzionata));
    voce("Opziona posizione", ID_OPZIONA, periodo && prenotazione >= 0 && !bloccata && pianificazione <= 0);
    voce("Conferma posizione", ID_CONFERMA, periodo && !bloccata && pianificazione > 0 && opzionata);
    // Release is offered for a blocked position too, and is the only command here that leads out
    // of that state.
    voce("Libera posizione", ID_LIBERA, periodo && pianificazione > 0);
    // An option cannot be blocked directly: it has to be confirmed first.
    voce("Blocca posizione", ID_BLOCCA, periodo && pianificazione > 0 && !opzionata);
    menu->addSeparator();
    voce("Dettagli impianto", ID_DETTAGLI, true);
    menu->addSeparator();
    // A position holds one photo, so adding is offered only without one, and removing or showing
    // only with one.
    voce("Associa foto", ID_ASSOCIA_FOTO, pianificazione > 0 && immagine < 0);
    voce("Elimina foto", ID_ELIMINA_FOTO, pianificazione >= 0 && immagine >= 0);
    voce("Mostra foto", ID_MOSTRA_FOTO, pianificazione >= 0 && immagine >= 0);
    menu->addSeparator();
    voce("Chiudi menù", ID_CHIUDI, true);
    return menu;
}

// The plan's key and the selected booking are read now, after the choice, and not taken from the
// moment the menu was built. ID_CHIUDI falls to the default and does nothing.
void CChildPianificazioneImpianti2Left::EseguiComando(int command, int row, int col) {
    const long pianificazione = col > 0 ? m_model->GetCella(row, col).pianificazione : -1;
    const int prenotazione = m_pRight ? m_pRight->GetSelezionata() : -1;
    switch (command) {
    case ID_OCCUPA:
        OccupaPosizione(row, col, prenotazione, false);
        break;
    case ID_OPZIONA:
        OccupaPosizione(row, col, prenotazione, true);
        break;
    case ID_CONFERMA:
        ConfermaPosizione(row, col);
        break;
    case ID_LIBERA:
        LiberaPosizione(row, col);
        break;
    case ID_BLOCCA:
        BloccaPosizione(row, col);
        break;
    case ID_DETTAGLI:
        DettagliImpianto(row, col);
        break;
    case ID_ASSOCIA_FOTO:
        AssociaFoto(row, col, pianificazione);
        break;
    case ID_ELIMINA_FOTO:
        EliminaFoto(row, col, pianificazione);
        break;
    case ID_MOSTRA_FOTO:
        MostraFoto(row, col, pianificazione);
        break;
    default:
        break;
    }
}

// Reads one position as the database has it now. Without a row it returns a default Cella, the
// same value LiberaPosizione uses for a free cell. The text is composed as in the full load, so a
// cell read again looks like its neighbours.
CChildPianificazioneImpianti2Left::Cella
CChildPianificazioneImpianti2Left::LeggiPosizione(long site, const QDate& period) {
    CSqlStatement q(GetDatabase(),
               QStringLiteral("SELECT PI.ID, PI.F_STATO, PI.FOTO, M.SOGGETTO_COMMERCIALE, SP.RAGIONESOCIALE "
                              "FROM PIANIFICAZIONE_IMPIANTO PI "
                              "LEFT JOIN VOCE_MOVIMENTO_IMPIANTO V ON PI.ID_VOCE_MOVIMENTO_IMPIANTO = V.ID "
                              "LEFT JOIN MOVIMENTO_IMPIANTO M ON V.ID_MOVIMENTO_IMPIANTO = M.ID "
                              "LEFT JOIN AZIENDA SP ON M.ID_SOGGETTO_PRENOTANTE = SP.ID "
                              "WHERE PI.ID_IMPIANTO = ? AND PI.DATA_INIZIO_QUATTORDICINA = ?"));
    q.Open({qlonglong(site), Giorno(period)});
    Cella cella;
    if (q.Next()) {
        cella.pianificazione = long(q.Value(0).toLongLong());
        cella.stato = long(q.Value(1).toLongLong());
        cella.foto = !q.Value(2).isNull();
        cella.testo = G::ComponiTestoCella(q.Value(3).toString(), q.Value(4).toString());
    }
    return cella;
}

// Compares the key, and for a taken position the state as well. A cell shown free (0) that now has
// plan 57 has changed, and so has an option confirmed elsewhere under the same key. Text and photo
// are not compared.
bool CChildPianificazioneImpianti2Left::PosizioneInvariata(int row, int col, const Cella& posizione) const {
    const Cella& cella = m_model->GetCella(row, col);
    return posizione.pianificazione == cella.pianificazione &&
           (cella.pianificazione == 0 || posizione.stato == cella.stato);
}

// Tells a clash over the position from other database errors. Two workstations can both find a
// position free and both insert it; the unique index on positions then refuses the second. The
// code -913 is handled in the same way.
bool CChildPianificazioneImpianti2Left::PosizioneContesa(const CDBException& e) {
    return (e.m_kind == CDBException::Kind::DuplicateKey &&
            e.m_strConstraint.compare(QStringLiteral("UX_PIANIFICAZIONE_IMPIANTO_Q"), Qt::CaseInsensitive) ==
                0) ||
           e.m_nRetCode == -913;
}

void CChildPianificazioneImpianti2Left::RileggiCella(int row, int col) {
    try {
        // If this read fails, the error is shown and the cell keeps what it had.
        m_model->SetCella(row, col, LeggiPosizione(m_model->Impianto(row), m_model->Periodo(col)));
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

void CChildPianificazioneImpianti2Left::PosizioneModificata(int row, int col) {
    AfxMessageBox(kModificata, MB_ICONWARNING);
    RileggiCella(row, col);
}

// The common path for writes that depend on a position's state. Inside one transaction it compares
// the stored position with the cell and runs scrivi only if they agree. It returns true only when
// the change is stored. On false the user has already been told, except when scrivi itself
// returned false: then the caller has to explain.
bool CChildPianificazioneImpianti2Left::ScriviPosizione(int row, int col,
                                                        const std::function<bool()>& scrivi) {
    bool modificata = false;
    bool scritta = false;
    try {
        scritta = CAllOrNothingWrite::Run(GetDatabase(), [&] {
            // The position as it stands now: another workstation may have changed it.
            if (!PosizioneInvariata(row, col,
                                    LeggiPosizione(m_model->Impianto(row), m_model->Periodo(col)))) {
                // The flag separates this refusal from a false returned by scrivi, since both end
                // the transaction in the same way.
                modificata = true;
                return false;
            }
            return scrivi();
        });
    } catch (const CDBException& e) {
        if (PosizioneContesa(e))
            PosizioneModificata(row, col);
        else
            AfxMessageBox(e);
        return false;
    }
    // The message waits until the transaction is over, so no lock is held while the box is open.
    if (modificata)
        PosizioneModificata(row, col);
    return scritta && !modificata;
}

// Gives the position to the selected booking entry, as an option or as occupied, and replaces an
// earlier option if there is one. The database part runs in ScriviPosizione; afterwards the cell
// is filled, the used entry leaves the bookings list and the replaced booking gets its entry back.
void CChildPianificazioneImpianti2Left::OccupaPosizione(int row, int col, int bookingEntry, bool option) {
    if (!m_pRight || bookingEntry < 0 || col < 1 || row < 0 || row >= m_model->NumeroImpianti())
        return;
    CDorvoListCtrl& lista = m_pRight->Lista();
    // The fortnight column of the bookings list shows the date as text and keeps the booking
    // line's key as item data.
    const long line = long(lista.GetItemData(bookingEntry, R::COL_QUATTORDICINA));
    const QString periodoPrenotazione = lista.GetItemText(bookingEntry, R::COL_QUATTORDICINA);
    const QDate periodo = m_model->Periodo(col);
    const QString periodoCella = Testo(periodo);
    // A booking for 01/06/2026 may be placed on 15/06/2026 once the user agrees. The plan is
    // stored with the cell's fortnight, not with the booking's.
    if (periodoPrenotazione != periodoCella &&
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nSi sta occupando una posizione corrispondente ad una\n"
                           "quattordicina (%1) diversa da quella specificata\nnella prenotazione (%2).\n"
                           "Continuare comunque con l'operazione?")
                .arg(periodoCella, periodoPrenotazione),
            MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const long impianto = m_model->Impianto(row);
    const long vecchia = m_model->GetCella(row, col).pianificazione;
    long vecchiaVoce = -1;
    long id = -1;
    bool esaurita = false;
    const bool scritta = ScriviPosizione(row, col, [&] {
        // The old option goes first, because a second plan for the same site and fortnight would
        // break the unique index. The deletion is in the same transaction, so it is undone if the
        // new plan is refused.
        if (vecchia > 0) {
            CDomainPianificazioneImpianto liberata(GetDatabase());
            liberata.Set_ID(vecchia);
            liberata.DB_Delete();
            // Only the key was set on this object, so the line it belonged to is read after
            // DB_Delete; it is needed below to give the booking its entry back.
            vecchiaVoce = liberata.Get_ID_VOCE_MOVIMENTO_IMPIANTO();
        }
        CDomainPianificazioneImpianto posizione(GetDatabase());
        posizione.Set_ID_IMPIANTO(impianto);
        posizione.Set_DATA_INIZIO_QUATTORDICINA(periodo);
        posizione.Set_ID_VOCE_MOVIMENTO_IMPIANTO(line);
        posizione.Set_F_STATO(option ? CDomainPianificazioneImpianto::eOpzionata
                                     : CDomainPianificazioneImpianto::eOccupata);
        // False means that the line has no positions left to plan, for instance because another
        // workstation used the last one.
        if (!posizione.DB_AddNew()) {
            esaurita = true;
            return false;
        }
        id = posizione.Get_ID();
        return true;
    });
    // Tested before scritta, because this refusal comes from the lambda and ScriviPosizione has
    // shown nothing for it. The list was out of date, so it is reloaded.
    if (esaurita) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nLa prenotazione selezionata non ha più posizioni da "
                                     "pianificare.\nL'elenco delle prenotazioni è stato aggiornato."),
                      MB_ICONWARNING);
        m_pRight->CaricaListaPrenotazioni();
        return;
    }
    if (!scritta)
        return;
    // Stored: the cell and the bookings list follow.
    Cella cella;
    // The texts are taken from the list entry, so this must happen before the entry is deleted;
    // the same holds for its number.
    cella.testo = G::ComponiTestoCella(lista.GetItemText(bookingEntry, R::COL_COMMERCIALE),
                                       lista.GetItemText(bookingEntry, R::COL_PRENOTANTE));
    cella.pianificazione = id;
    cella.stato = option ? G::Opzionata : G::Occupata;
    m_model->SetCella(row, col, cella);
    const int numero = int(lista.GetItemData(bookingEntry, R::COL_NUMERO));
    lista.DeleteItem(bookingEntry);
    m_pRight->DecrementaNumeriPrenotazione(numero, line);
    if (lista.GetItemCount() > 0) {
        lista.UnselectAllItems();
        // After the deletion the next entry has the same index, so the user can go on placing
        // bookings. If the last one was removed, for example index 4 with 4 entries left, the
        // selection returns to 0.
        const int riga = bookingEntry >= lista.GetItemCount() ? 0 : bookingEntry;
        lista.EnsureVisible(riga, false);
        lista.SelectItem(riga, true);
    }
    // The replaced booking has a position to plan again. Its entries are renumbered first, and
    // then the returned one is added as number 1.
    if (vecchiaVoce > 0) {
        m_pRight->IncrementaNumeriPrenotazione(1, vecchiaVoce);
        // The change is already stored at this point, so an error here concerns only the list and
        // is just shown.
        try {
            m_pRight->AggiungiPrenotazioneImpianto(1, vecchiaVoce);
        } catch (const CDBException& e) {
            AfxMessageBox(e);
        }
    }
}

// Turns an option into an occupied position by changing the state alone; the plan keeps its key
// and its booking.
void CChildPianificazioneImpianti2Left::ConfermaPosizione(int row, int col) {
    const long pianificazione = m_model->GetCella(row, col).pianificazione;
    if (pianificazione < 1)
        return;
    if (!ScriviPosizione(row, col, [&] {
            CDomainPianificazioneImpianto posizione(GetDatabase());
            posizione.Set_ID(pianificazione);
            posizione.ScriviStato(CDomainPianificazioneImpianto::eOccupata);
            return true;
        }))
        return;
    // Works on a copy of the cell, so text, key and photo mark stay and only the state changes.
    Cella cella = m_model->GetCella(row, col);
    cella.stato = G::Occupata;
    m_model->SetCella(row, col, cella);
}

// Deletes the plan and returns its position to the booking line. The line's key comes out of the
// transaction through voce, since the cell does not hold it.
void CChildPianificazioneImpianti2Left::LiberaPosizione(int row, int col) {
    const long pianificazione = m_model->GetCella(row, col).pianificazione;
    if (pianificazione < 1)
        return;
    long voce = -1;
    if (!ScriviPosizione(row, col, [&] {
            CDomainPianificazioneImpianto posizione(GetDatabase());
            posizione.Set_ID(pianificazione);
            posizione.DB_Delete();
            voce = posizione.Get_ID_VOCE_MOVIMENTO_IMPIANTO();
            return true;
        }))
        return;
    // Stored: the cell is free and the line's entry comes back.
    m_model->SetCella(row, col, Cella());
    if (voce > 0 && m_pRight) {
        m_pRight->IncrementaNumeriPrenotazione(1, voce);
        try {
            // A negative index means that no entry was added. The numbers raised from 1 just
            // before then start at 2, and lowering them from 2 takes that step back.
            const int indice = m_pRight->AggiungiPrenotazioneImpianto(1, voce);
            if (indice >= 0) {
                CDorvoListCtrl& lista = m_pRight->Lista();
                lista.UnselectAllItems();
                lista.EnsureVisible(indice, false);
                lista.SelectItem(indice, true);
            } else {
                // The line is no longer in progress: no entry to renumber.
                m_pRight->DecrementaNumeriPrenotazione(2, voce);
            }
        } catch (const CDBException& e) {
            AfxMessageBox(e);
        }
    }
}

// Works like ConfermaPosizione, but asks first. Once the state is stored, the menu no longer
// offers to occupy, option or confirm the position.
void CChildPianificazioneImpianti2Left::BloccaPosizione(int row, int col) {
    if (AfxMessageBox(QStringLiteral("Bloccare la posizione selezionata?"), MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return;
    const long pianificazione = m_model->GetCella(row, col).pianificazione;
    if (pianificazione < 1)
        return;
    if (!ScriviPosizione(row, col, [&] {
            CDomainPianificazioneImpianto posizione(GetDatabase());
            posizione.Set_ID(pianificazione);
            posizione.ScriviStato(CDomainPianificazioneImpianto::eBloccata);
            return true;
        }))
        return;
    Cella cella = m_model->GetCella(row, col);
    cella.stato = G::Bloccata;
    m_model->SetCella(row, col, cella);
}

// Opens the site for viewing only. It needs just the row, so it also works from the sites' column.
void CChildPianificazioneImpianti2Left::DettagliImpianto(int row, int col) {
    const long impianto = m_model->Impianto(row);
    if (impianto <= 0)
        return;
    CDlgImpianto dlg(this, GetDatabase());
    dlg.SetOperation(eOperationView);
    dlg.SetId(impianto);
    dlg.DoModal();
}

// Copies the image into the photo folder first and then writes its name on the plan, so the row
// never names a file that was not copied. If the row cannot be written, the copy is removed again.
void CChildPianificazioneImpianti2Left::AssociaFoto(int row, int col, long planningId) {
    if (planningId < 1)
        return;
    CDlgSelezionaImmagine dlg(this, QStringLiteral(".jpg;.bmp;.gif;.png"));
    if (dlg.DoModal() != IDOK)
        return;
    const QString fallito = QStringLiteral("ATTENZIONE!\n\nCaricamento immagine fallito!");
    QString nome;
    // The plan's key is passed padded to six digits, 57 as "000057", and a longer key is kept
    // whole. ArchiveFile returns in nome the name that is then stored.
    if (m_strFotoDir.isEmpty() ||
        !CFileAdministrator::ArchiveFile(m_strFotoDir, QStringLiteral("pia"),
                                         QStringLiteral("%1").arg(planningId, 6, 10, QLatin1Char('0')),
                                         dlg.GetPath(), nome, false)) {
        AfxMessageBox(fallito, MB_ICONWARNING);
        return;
    }
    // A copy whose row cannot take it leaves the folder again.
    bool scritta = false;
    try {
        CDomainPianificazioneImpianto posizione(GetDatabase());
        posizione.Set_ID(planningId);
        scritta = posizione.ScriviFoto(nome);
    } catch (const CDBException& e) {
        CFileAdministrator::RemoveFile(m_strFotoDir, nome);
        AfxMessageBox(e);
        return;
    }
    // Without an exception, false still means that the name was not stored, so the copy is removed
    // here too.
    if (!scritta) {
        CFileAdministrator::RemoveFile(m_strFotoDir, nome);
        AfxMessageBox(fallito, MB_ICONWARNING);
        return;
    }
    m_model->SetFoto(row, col, true);
}

// Reads the name from the database each time, because the cell knows only that a photo exists.
void CChildPianificazioneImpianti2Left::MostraFoto(int row, int col, long planningId) {
    Q_UNUSED(row);
    Q_UNUSED(col);
    QString foto;
    try {
        CSqlStatement q(GetDatabase(), QStringLiteral("SELECT FOTO FROM PIANIFICAZIONE_IMPIANTO WHERE ID = ?"));
        q.Open({qlonglong(planningId)});
        if (q.Next())
            foto = q.Value(0).toString();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return;
    }
    // Only a plain file name is accepted, so a stored path cannot lead outside the photo folder.
    // Folder and name are joined below without a separator, so m_strFotoDir has to end with one.
    if (!CDomainImpianto::IsBareFileName(foto) || m_strFotoDir.isEmpty()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nImpossibile visualizzare l'immagine!"), MB_ICONWARNING);
        return;
    }
    CDlgZoomFoto dlg(this);
    dlg.SetPathFoto(m_strFotoDir + foto);
    dlg.SetThumbnailSize(800, 600);
    dlg.SetZoomScale(1.0f, 1);
    dlg.DoModal();
}

// Clears the name on the plan first and deletes the file afterwards, the reverse of AssociaFoto.
// If the database refuses, the file is still there for the row that names it. "No" is the default
// answer.
void CChildPianificazioneImpianti2Left::EliminaFoto(int row, int col, long planningId) {
    if (AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nEliminare l'immagine associata alla posizione selezionata?"),
            MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    QString foto;
    try {
        CDomainPianificazioneImpianto posizione(GetDatabase());
        posizione.Set_ID(planningId);
        if (!posizione.DB_Load()) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nImpossibile eliminare l'immagine!"), MB_ICONWARNING);
            return;
        }
        // The name is kept before ScriviFoto clears it, as the file is deleted only after that.
        foto = posizione.Get_FOTO();
        posizione.ScriviFoto(QString());
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return;
    }
    // Only a file of the photo folder goes; a name that reaches outside it is left alone.
    if (CDomainImpianto::IsBareFileName(foto) && !m_strFotoDir.isEmpty())
        CFileAdministrator::RemoveFile(m_strFotoDir, foto);
    // With the mark cleared, the menu offers to add a photo to this position again.
    m_model->SetFoto(row, col, false);
}
