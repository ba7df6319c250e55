/*
 * Runs the form for one restaurant ticket: its header, tables, orders, a merged pre-bill, the
 * bills issued and the totals. The constructor sets the defaults from the logged user and the
 * settings, OnEventPreLoad prepares controls and columns, OnEventLoad reads a stored ticket, and
 * OnEventPostLoad picks the status and works out the first totals. The order list on screen is the
 * working copy: the pre-bill, the totals and the save are built from its rows and the document ids
 * they carry. Any change to an order must therefore be followed by CaricaPreConto and
 * AggiornaTotali. Salva checks the fields and hands header, tables, orders and removed orders to
 * CDomainComanda in one go.
 */
#include "restaurant/tickets/CDlgComanda.h"
#include "dblib/DecimalRounding.h"

#include "controls/CDateTimeCtrlVuoto.h"
#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CExtComboBox.h"
#include "controls/ListViewTypes.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "dblib/RecordsetKey.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CModuleAdministrator.h"
#include "framework/autowindows/DDX_Controls.h"
#include "framework/dialogs/CDorvoButtons.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "partners/partners/CBeanComboCollaboratore.h"
#include "partners/partners/CBeanComboSedeSocieta.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CRecordsetStatement.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "platform/widgets/CDataExchange.h"
#include "restaurant/CCOMANDA_CONTO_COMPLETO.h"
#include "restaurant/CComandaOrdineCompletoSet.h"
#include "restaurant/CComandaSet.h"
#include "restaurant/CTavoloCompletoSet.h"
#include "restaurant/orders/ListaInBlocco.h"
#include "restaurant/tickets/CListaTavoliComanda.h"
#include "restaurant/tickets/CProcessAggiungiOrdine.h"
#include "restaurant/tickets/CProcessModificaOrdine.h"
#include "restaurant/tickets/CProcessVisualizzaOrdine.h"
#include "restaurant/tickets/OrdiniComanda.h"
#include "restaurant/tickets/StatiComanda.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumentoBase.h"
#include "data/warehouse/CDomainDocumentoComanda.h"
#include "data/warehouse/CDomainVoceDocumento.h"
#include "warehouse/counter/CProcessInviaComanda.h"
#include "warehouse/counter/CProcessInviaComandoServerStampa.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

IMPLEMENT_DYNAMIC(CDlgComanda, CDorvoFormDialog)

const QString CDlgComanda::kNonPiuPresente =
    QStringLiteral("ATTENZIONE!\n\nL'elemento che si sta modificando non è più\npresente nella base dati");
const QString CDlgComanda::kSelezionareElemento = QStringLiteral("ATTENZIONE!\n\nSelezionare prima un elemento dalla lista");
const QString CDlgComanda::kDomandaEliminaOrdinazione = QStringLiteral("Eliminare l'ordinazione selezionata?");

namespace {

constexpr UINT kIconaAggiungi = 11366;
constexpr UINT kIconaMostra = 11377;
constexpr UINT kIconaModifica = 11364;
constexpr UINT kIconaElimina = 11360;

// The button belongs to its Qt parent, which deletes it, so callers keep plain pointers.
QPushButton* pulsante(QWidget* parent, const QString& testo, UINT icona) {
    auto* b = new QPushButton(testo, parent);
    CDorvoButtons::SetIcon(b, icona, 16, 16);
    return b;
}

// A group with a row of buttons above its list.
QGroupBox* gruppo(QWidget* parent, const QString& titolo, const QList<QPushButton*>& pulsanti, QWidget* lista) {
    auto* box = new QGroupBox(titolo, parent);
    auto* layout = new QVBoxLayout(box);
    // The pre-bill group passes no buttons and so gets no empty row above its list.
    if (!pulsanti.isEmpty()) {
        auto* riga = new QHBoxLayout;
        for (QPushButton* b : pulsanti)
            riga->addWidget(b);
        // The stretch takes the spare width, so the buttons stay packed at the left.
        riga->addStretch();
        layout->addLayout(riga);
    }
    lista->setMinimumHeight(130);
    layout->addWidget(lista, 1);
    return box;
}

// A document total of a ticket's view, with the causal's sign, rounded, as the lists keep it.
QString totaleConSegno(const QString& totale, long valutazione, int precisione) {
    // A total of 12.5 with a valuation of -1 becomes -12.5. The text is written in the invariant
    // locale because AggiornaTotali later parses the list cells back with that same locale.
    return RoundHalfAway(Decimal(totale, LOCALE_INVARIANT) * Decimal(valutazione), precisione).ToString2(LOCALE_INVARIANT, false);
}

// The reads of one step of the opening in one read-only snapshot of the engine: one
// transaction for them all instead of one each. None where the connection is in a transaction
// or has a snapshot already (its reads go there as they did).
class LettureInsieme {
public:
    explicit LettureInsieme(CDatabase* db) {
        if (!db || !db->IsOpen() || db->InDriverTransaction())
            return;
        try {
            // When the engine refuses the snapshot, m_snapshot stays empty and the reads go ahead
            // without one, since the snapshot saves transactions but is not needed for the form to
            // open.
            m_snapshot = CRecordsetStatement::beginShared(db->Connection());
        } catch (const CDBException&) {
        }
    }
    ~LettureInsieme() { Fine(); }
    LettureInsieme(const LettureInsieme&) = delete;
    LettureInsieme& operator=(const LettureInsieme&) = delete;
    // Can be called early, before a message box waits for the user, and again by the destructor:
    // the reset makes the second call do nothing.
    void Fine() {
        if (m_snapshot)
            CRecordsetStatement::endShared(*m_snapshot);
        m_snapshot.reset();
    }

private:
    // Empty means no snapshot is open through this object, and then Fine has nothing to end.
    std::shared_ptr<CSharedReadTransaction> m_snapshot;
};

} // namespace

// The order of the steps matters: the settings are read before the cover price and the service
// percentage take their defaults from them, and the table list control exists before
// CListaTavoliComanda is built on it.
CDlgComanda::CDlgComanda(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database), m_beanCameriere(std::make_unique<CBeanComboCollaboratore>(database)),
      m_beanSocieta(std::make_unique<CBeanComboSocieta>(database)),
      m_beanLocale(std::make_unique<CBeanComboSedeSocieta>(database)) {
    setWindowTitle(QStringLiteral("comanda"));
    const CLoggedUser& utente = CLoggedUser::Current();
    // Company and location are set on the waiter bean first, then the logged user's own reference
    // is preselected as the waiter.
    m_beanCameriere->SetSocieta(utente.GetIDSOCIETA());
    m_beanCameriere->SetSedeSocieta(utente.GetIDSEDESOCIETA());
    // Gives the waiter combo an empty choice keyed -1. Salva writes the same -1 when that choice
    // is selected, so a ticket may have no waiter.
    m_beanCameriere->AggiungiElementoNull(true, QString(), -1);
    m_beanCameriere->SetID(utente.GetIDREFERENCE());
    m_beanSocieta->SetID(utente.GetIDSOCIETA());
    m_beanLocale->SetSocieta(utente.GetIDSOCIETA());
    m_beanLocale->SetID(utente.GetIDSEDESOCIETA());
    m_impostazioni = CImpostazioniComanda::Leggi(database);
    m_dataInizio = COleDateTime(CClock::Now());
    // A null status stands for a ticket that has no end time yet, and CheckFields compares the two
    // times only when this one is valid.
    m_dataFine.SetStatus(COleDateTime::null);
    // These defaults serve a new ticket. For a stored one OnEventLoad replaces them with the price
    // and percentage saved on it, so later changes to the settings do not alter old tickets.
    m_prezzoCoperto = m_impostazioni.prezzoCoperto;
    m_percentualeServizio = m_impostazioni.percentualeServizio;

    m_comboSocieta = new CExtComboBox(this);
    m_comboLocale = new CExtComboBox(this);
    m_comboStatoComanda = new CExtComboBox(this);
    m_comboCameriere = new CExtComboBox(this);
    m_editCoperti = new CDecimalNumEdit(this);
    m_dateInizio = new QDateTimeEdit(this);
    m_dateFine = new CDateTimeCtrlVuoto(this);
    m_listTavoli = new CDorvoListEditableCtrl(this);
    m_listOrdinazioni = new CDorvoListCtrl(this);
    m_listPreConto = new CDorvoListCtrl(this);
    m_listConti = new CDorvoListCtrl(this);
    m_btnTavoliAdd = pulsante(this, QStringLiteral("Aggiungi"), kIconaAggiungi);
    m_btnTavoliDel = pulsante(this, QStringLiteral("Elimina"), kIconaElimina);
    m_btnOrdinazioniAdd = pulsante(this, QStringLiteral("Aggiungi"), kIconaAggiungi);
    m_btnOrdinazioniView = pulsante(this, QStringLiteral("Mostra"), kIconaMostra);
    m_btnOrdinazioniUpdate = pulsante(this, QStringLiteral("Modifica"), kIconaModifica);
    m_btnOrdinazioniDel = pulsante(this, QStringLiteral("Elimina"), kIconaElimina);
    m_btnContiAdd = pulsante(this, QStringLiteral("Aggiungi"), kIconaAggiungi);
    m_btnContiView = pulsante(this, QStringLiteral("Mostra"), kIconaMostra);
    m_btnContiUpdate = pulsante(this, QStringLiteral("Modifica"), kIconaModifica);
    m_btnContiDel = pulsante(this, QStringLiteral("Elimina"), kIconaElimina);
    m_editTotaleOrdinazioni = new CDecimalCurrencyEdit(this);
    m_editCoperto = new CDecimalCurrencyEdit(this);
    m_editTotaleCoperti = new CDecimalCurrencyEdit(this);
    m_editServizio = new CDecimalPercentageEdit(this);
    m_editTotaleServizio = new CDecimalCurrencyEdit(this);
    m_editTotaleComanda = new CDecimalCurrencyEdit(this);
    m_editTotaleConti = new CDecimalCurrencyEdit(this);
    // The four bill buttons start disabled, and OnEventPostLoad enables just the one that shows a
    // bill, for tickets that are not new.
    for (QPushButton* b : {m_btnContiAdd, m_btnContiUpdate, m_btnContiDel, m_btnContiView})
        b->setEnabled(false);
    // Works directly on the list control handed to it, so the control has to be created first.
    m_tavoli = std::make_unique<CListaTavoliComanda>(*m_listTavoli, database);
    // The list allows editing in place, but OnListBeginLabelEdit narrows it to the state column.
    // Tables are added and removed with the two buttons above the list.
    m_listTavoli->SetEditable(true);
    m_listTavoli->SetEdit(true);
    m_listTavoli->SetAddable(false);
    m_listTavoli->SetDeletable(false);
    m_listTavoli->SetNavigable(true);
    for (CDorvoListCtrl* l : {static_cast<CDorvoListCtrl*>(m_listTavoli), m_listOrdinazioni, m_listPreConto, m_listConti})
        l->SetOwner(this);

    auto* layout = new QVBoxLayout(this);
    auto* testa = new QGridLayout;
    // Each field takes two grid columns, the label and then its control: logical column 2 puts the
    // label in grid column 4 and the control in 5.
    const auto campo = [this, testa](int riga, int colonna, const QString& etichetta, QWidget* w) {
        testa->addWidget(new QLabel(etichetta, this), riga, colonna * 2);
        testa->addWidget(w, riga, colonna * 2 + 1);
    };
    campo(0, 0, QStringLiteral("Società"), m_comboSocieta);
    campo(0, 1, QStringLiteral("Locale"), m_comboLocale);
    campo(0, 2, QStringLiteral("Stato comanda"), m_comboStatoComanda);
    campo(1, 0, QStringLiteral("Cameriere"), m_comboCameriere);
    campo(1, 1, QStringLiteral("Coperti"), m_editCoperti);
    campo(2, 0, QStringLiteral("Ora inizio"), m_dateInizio);
    campo(2, 1, QStringLiteral("Ora fine"), m_dateFine);
    // The odd grid columns hold the controls, so these take the spare width and the labels keep
    // their natural size.
    for (int c : {1, 3, 5})
        testa->setColumnStretch(c, 1);
    layout->addLayout(testa);

    auto* gruppi = new QGridLayout;
    gruppi->addWidget(gruppo(this, QStringLiteral("Tavoli"), {m_btnTavoliAdd, m_btnTavoliDel}, m_listTavoli), 0, 0);
    gruppi->addWidget(gruppo(this, QStringLiteral("Ordinazioni"),
                             {m_btnOrdinazioniAdd, m_btnOrdinazioniView, m_btnOrdinazioniUpdate, m_btnOrdinazioniDel},
                             m_listOrdinazioni),
                      0, 1);
    gruppi->addWidget(gruppo(this, QStringLiteral("PRECONTO"), {}, m_listPreConto), 1, 0);
    QGroupBox* conti = gruppo(this, QStringLiteral("CONTI"), {m_btnContiAdd, m_btnContiView, m_btnContiUpdate, m_btnContiDel},
                              m_listConti);
    auto* totaleConti = new QHBoxLayout;
    totaleConti->addStretch();
    totaleConti->addWidget(new QLabel(QStringLiteral("Totale"), conti));
    totaleConti->addWidget(m_editTotaleConti);
    // The cast relies on gruppo having given the box a QVBoxLayout. If gruppo ever builds another
    // kind of layout, this line must change with it.
    static_cast<QVBoxLayout*>(conti->layout())->addLayout(totaleConti);
    gruppi->addWidget(conti, 1, 1);
    layout->addLayout(gruppi, 1);

    auto* totali = new QGridLayout;
    const auto totale = [this, totali](int riga, int colonna, const QString& etichetta, QWidget* w) {
        totali->addWidget(new QLabel(etichetta, this), riga, colonna * 2);
        totali->addWidget(w, riga, colonna * 2 + 1);
    };
    totale(0, 0, QStringLiteral("Totale Ordinazioni"), m_editTotaleOrdinazioni);
    totale(0, 1, QStringLiteral("Coperto"), m_editCoperto);
    totale(0, 2, QStringLiteral("Totale Coperti"), m_editTotaleCoperti);
    totale(1, 0, QStringLiteral("Servizio"), m_editServizio);
    totale(1, 1, QStringLiteral("Totale Servizio"), m_editTotaleServizio);
    totale(1, 2, QStringLiteral("Totale comanda"), m_editTotaleComanda);
    layout->addLayout(totali);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));

    // Wraps a handler so that a database error ends in a message box. Qt does not support
    // exceptions leaving a slot, so a handler that touches the database should be connected
    // through this wrapper.
    const auto guarded = [this](void (CDlgComanda::*handler)()) {
        return [this, handler] {
            try {
                (this->*handler)();
            } catch (const CDBException& e) {
                CMessageBoxUtility::AfxMessageBox(this, e);
            }
        };
    };
    connect(m_btnTavoliAdd, &QPushButton::clicked, this, guarded(&CDlgComanda::OnBnClickedComandaTavoliAdd));
    connect(m_btnTavoliDel, &QPushButton::clicked, this, guarded(&CDlgComanda::OnBnClickedComandaTavoliDel));
    connect(m_btnOrdinazioniAdd, &QPushButton::clicked, this, guarded(&CDlgComanda::OnBnClickedComandaOrdinazioniAdd));
    connect(m_btnOrdinazioniUpdate, &QPushButton::clicked, this,
            guarded(&CDlgComanda::OnBnClickedComandaOrdinazioniUpdate));
    connect(m_btnOrdinazioniView, &QPushButton::clicked, this, guarded(&CDlgComanda::OnBnClickedComandaOrdinazioniView));
    connect(m_btnOrdinazioniDel, &QPushButton::clicked, this, guarded(&CDlgComanda::OnBnClickedComandaOrdinazioniDel));
    connect(m_btnContiView, &QPushButton::clicked, this, guarded(&CDlgComanda::OnBnClickedComandaContiView));
    // QLineEdit emits textChanged for changes made by code as well as for typing, so the handler
    // may run while the form is still loading and must cope with lists that are empty.
    for (CDecimalNumEdit* e : {m_editCoperti, static_cast<CDecimalNumEdit*>(m_editCoperto),
                               static_cast<CDecimalNumEdit*>(m_editServizio)})
        connect(e, &QLineEdit::textChanged, this, [this] { OnEnChangeComandaCoperti(); });
    // The activated signal comes from a user's choice and not from a selection made by code, so
    // filling the combos does not overwrite the id held by the bean.
    connect(m_comboCameriere, &QComboBox::activated, this, [this] { m_beanCameriere->Memorizza(); });
    connect(m_comboLocale, &QComboBox::activated, this, [this] { m_beanLocale->Memorizza(); });
}

// Has to be called before OnEventPreLoad, which fills the combos: nothing is reloaded here, and
// the company combo is disabled for the user. A zero or negative id is ignored.
void CDlgComanda::SetIdSocieta(long id) {
    // An unchanged company must leave early too, or the location already chosen would be reset to
    // -1 below.
    if (id <= 0 || id == m_beanSocieta->GetID())
        return;
    m_beanSocieta->SetID(id);
    m_beanLocale->SetSocieta(id);
    // The location held so far belonged to the former company, so the choice is emptied.
    m_beanLocale->SetID(-1);
}

// Defined in this file because the headers of the types held by the unique_ptr members are
// included here, and deleting them needs complete types.
CDlgComanda::~CDlgComanda() = default;

// Carries the header values between members and controls. The ticket status is left out because
// Salva reads it through StatiComanda, and so are the totals, which AggiornaTotali derives and
// writes itself.
void CDlgComanda::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
    DDX_BeanComboControl(pDX, m_comboLocale, *m_beanLocale);
    DDX_BeanComboControl(pDX, m_comboCameriere, *m_beanCameriere);
    DDX_DecimalNumEditControl(pDX, m_editCoperti, m_coperti);
    DDX_DateTimeCtrl(pDX, m_dateInizio, m_dataInizio);
    DDX_DateTimeCtrl(pDX, m_dateFine, m_dataFine);
    DDX_DecimalNumEditControl(pDX, m_editCoperto, m_prezzoCoperto);
    DDX_DecimalNumEditControl(pDX, m_editServizio, m_percentualeServizio);
}

// Prepares the controls before any row or stored value is put in them: OnEventLoad fills lists
// whose columns are created here, and the numeric edits get their format and precision here.
bool CDlgComanda::OnEventPreLoad() {
    m_dateInizio->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    m_dateFine->SetFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    m_comboSocieta->setEnabled(false);
    // A new order is started with the ticket's id, and m_lId takes the id of a new ticket only
    // once Salva has succeeded, so the order commands stay off until then.
    if (GetOperation() == eOperationInsert || GetOperation() == eOperationNew) {
        for (QPushButton* b : {m_btnOrdinazioniAdd, m_btnOrdinazioniView, m_btnOrdinazioniUpdate, m_btnOrdinazioniDel})
            b->setEnabled(false);
    } else if (GetOperation() == eOperationView) {
        m_listTavoli->SetEdit(false);
        m_listTavoli->SetEditable(false);
    }
    // A failed read is reported and the form still opens, with whatever the combos received before
    // the error. The snapshot lives inside the try block, so unwinding ends it before the message
    // waits for the user.
    try {
        LettureInsieme letture(GetDatabase());
        m_beanSocieta->Carica();
        m_beanLocale->Carica();
        m_beanCameriere->Carica();
        StatiComanda::Carica(m_comboStatoComanda, GetDatabase());
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    const int tavoli[4] = {100, 50, 40, 110};
    // Each list's columns in one go: its header measured once, not after every column.
    ImpostaColonneInBlocco(*m_listTavoli, [&] { m_tavoli->InserisciColonne(tavoli); });
    using T = CDorvoListColumnInfo;
    // The document id of an order is kept as item data on the eColNumero column, and the order
    // handlers read it from there. Moving that column means checking each of those reads.
    ImpostaColonneInBlocco(*m_listOrdinazioni, [&] {
        CDorvoListWindowSupport::InsertColumn(*m_listOrdinazioni, eColNumero, QStringLiteral("Numero"), 80,
                                              LVCFMT_RIGHT, T::eInteger);
        CDorvoListWindowSupport::InsertColumn(*m_listOrdinazioni, eColData, QStringLiteral("Data"), 140, LVCFMT_CENTER,
                                              T::eDate);
        CDorvoListWindowSupport::InsertColumn(*m_listOrdinazioni, eColTotale, QStringLiteral("Totale"), 80,
                                              LVCFMT_RIGHT, T::eEuro);
        CDorvoListWindowSupport::InsertColumn(*m_listOrdinazioni, eColCameriere, QStringLiteral("Cameriere"), 200,
                                              LVCFMT_LEFT, T::eText);
    });
    ImpostaColonneInBlocco(*m_listPreConto, [&] {
        CDorvoListWindowSupport::InsertColumn(*m_listPreConto, 0, QStringLiteral("Articolo"), 200, LVCFMT_LEFT,
                                              T::eText);
        CDorvoListWindowSupport::InsertColumn(*m_listPreConto, 1, QStringLiteral("Quantità"), 100, LVCFMT_RIGHT,
                                              T::eDecimal);
    });
    ImpostaColonneInBlocco(*m_listConti, [&] {
        CDorvoListWindowSupport::InsertColumn(*m_listConti, 0, QStringLiteral("Numero"), 80, LVCFMT_RIGHT,
                                              T::eInteger);
        CDorvoListWindowSupport::InsertColumn(*m_listConti, 1, QStringLiteral("Data"), 130, LVCFMT_CENTER, T::eDate);
        CDorvoListWindowSupport::InsertColumn(*m_listConti, 2, QStringLiteral("Totale"), 100, LVCFMT_RIGHT, T::eEuro);
    });
    // A type of 0 in the settings locks the field, so the user cannot change the cover price or,
    // on the next line, the service percentage.
    m_editCoperto->setReadOnly(m_impostazioni.tipoCoperto == 0);
    m_editServizio->setReadOnly(m_impostazioni.tipoServizio == 0);
    m_editCoperti->Init(m_coperti, 0, false);
    m_editServizio->Init(m_percentualeServizio, 0, false);
    const int p = m_impostazioni.precisione;
    // The currency fields use the precision from the settings, the same one used to round the
    // totals written in the lists.
    m_editCoperto->Init(m_prezzoCoperto, p, false);
    // These five are results of AggiornaTotali, so they accept no typing and are skipped by the
    // Tab key.
    for (CDecimalCurrencyEdit* e : {m_editTotaleOrdinazioni, m_editTotaleCoperti, m_editTotaleServizio,
                                    m_editTotaleComanda, m_editTotaleConti}) {
        e->Init(Decimal(0), p, false);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    QFont grassetto = font();
    grassetto.setPointSize(grassetto.pointSize() + 1);
    grassetto.setWeight(QFont::Bold);
    for (QWidget* w : {static_cast<QWidget*>(m_editTotaleOrdinazioni), static_cast<QWidget*>(m_editCoperti),
                       static_cast<QWidget*>(m_editCoperto), static_cast<QWidget*>(m_editTotaleCoperti),
                       static_cast<QWidget*>(m_editTotaleComanda), static_cast<QWidget*>(m_editTotaleConti)})
        w->setFont(grassetto);
    QPalette bianco = m_editCoperti->palette();
    bianco.setColor(QPalette::Base, Qt::white);
    m_editCoperti->setPalette(bianco);
    return true;
}

// Returns false when the ticket cannot be read or is no longer there. A failure in one of the
// lists further down is only reported, and the form opens all the same.
bool CDlgComanda::OnEventLoad() {
    LettureInsieme letture(GetDatabase());
    try {
        if (GetOperation() == eOperationInsert || GetOperation() == eOperationNew) {
            // A new ticket starts with the table it was opened from. The search comes first so
            // that the same table is not listed twice.
            if (!m_tavoli->Cerca(m_lSalaInizio, m_lTavoloInizio))
                m_tavoli->GestisciElemento(m_listTavoli->GetItemCount(), m_lSalaInizio, m_lTavoloInizio, true);
            return true;
        }
        CComandaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({qlonglong(m_lId)});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF()) {
            // From here on the stored values replace the defaults that the constructor took from
            // the logged user and the settings.
            m_beanLocale->SetID(ReadKey(rs, rs.m_ID_LOCALE));
            m_beanSocieta->SetID(ReadKey(rs, rs.m_ID_SOCIETA));
            m_beanCameriere->SetID(ReadKey(rs, rs.m_ID_CAMERIERE));
            m_lStatoComanda = ReadKey(rs, rs.m_ID_STATO_COMANDA);
            // A missing number of covers is read as 0, which CheckFields refuses, so the user has
            // to enter one before saving.
            m_coperti = Decimal(rs.IsFieldNull(&rs.m_NUMERO_COPERTI) ? 0L : rs.m_NUMERO_COPERTI);
            // The amount arrives as text: it is trimmed and parsed in the invariant locale, so the
            // result does not depend on the regional settings of the workstation.
            m_prezzoCoperto = Decimal(rs.m_PREZZO_COPERTO.trimmed(), LOCALE_INVARIANT);
            m_percentualeServizio = Decimal(rs.m_PERCENTUALE_SERVIZIO.trimmed(), LOCALE_INVARIANT);
            m_lRicevuta = rs.IsFieldNull(&rs.m_F_RICEVUTA) ? 0 : rs.m_F_RICEVUTA;
            m_dataInizio = rs.m_DATA_INIZIO;
            m_dataFine = rs.m_DATA_FINE;
            // A null or unusable end time is turned into the null status, so the ticket counts as
            // one without an end time.
            if (rs.IsFieldNull(&rs.m_DATA_FINE) || m_dataFine.GetStatus() != COleDateTime::valid)
                m_dataFine.SetStatus(COleDateTime::null);
            // OnEventPreLoad initialised these controls with the defaults, so they must be updated
            // now: AggiornaTotali reads the controls, not the members.
            m_editCoperti->Set_Number(m_coperti);
            m_editCoperto->Set_Number(m_prezzoCoperto);
            m_editServizio->Set_Number(m_percentualeServizio);
        } else {
            // Deleted meanwhile from another workstation: the form never opens.
            return false;
        }
    } catch (const CDBException& e) {
        // The snapshot object is declared outside the try block and would still be open here, so
        // it is ended by hand before the message box holds the form up.
        letture.Fine();
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
    // (a message waits for the user: the snapshot ends first, the lists after read on their own)
    const auto mostra = [this, &letture](auto carica) {
        // Each list has its own error handling: if the bills fail to load, the tables and orders
        // already read stay on screen.
        try {
            carica();
        } catch (const CDBException& e) {
            letture.Fine();
            CMessageBoxUtility::AfxMessageBox(this, e);
        }
    };
    mostra([this] { m_tavoli->Carica(m_lId); });
    // Must come before CaricaPreConto, which takes the order ids from the rows loaded here.
    mostra([this] { CaricaOrdinazioni(); });
    mostra([this] { CaricaPreConto(); });
    mostra([this] { CaricaConti(); });
    return true;
}

// Runs once the combos are filled and the ticket is read, because the status to select and the
// rows to add up come from those two steps.
bool CDlgComanda::OnEventPostLoad() {
    StatiComanda::Seleziona(m_comboStatoComanda, m_lStatoComanda);
    if (GetOperation() == eOperationInsert || GetOperation() == eOperationNew) {
        try {
            // The tables of a new ticket are put in state 5. Adding an order later moves them to
            // state 2.
            m_tavoli->ImpostaStato(5);
        } catch (const CDBException& e) {
            CMessageBoxUtility::AfxMessageBox(this, e);
        }
    } else {
        // Looking at an order or a bill changes nothing on the ticket, so both commands are
        // available when the ticket is opened only for viewing.
        m_btnOrdinazioniView->setEnabled(true);
        m_btnContiView->setEnabled(true);
    }
    // Needed even when no field has changed, since the totals were initialised to zero.
    AggiornaTotali();
    if (GetOperation() != eOperationView)
        m_editCoperti->setFocus();
    return true;
}

// Reads the orders linked to the ticket in the database and makes them the working list. Orders
// added or removed on screen but not saved are lost by calling it again.
void CDlgComanda::CaricaOrdinazioni() {
    m_listOrdinazioni->DeleteAllItems();
    // The removed orders refer to the former list. If they were kept after a reload, the next save
    // would still treat them as taken off.
    m_ordiniTolti.clear();
    CComandaOrdineCompletoSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("( COMANDA_ID = ? )");
    rs.setFilterParams({qlonglong(m_lId)});
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    for (; !rs.IsEOF(); rs.MoveNext())
        GestisciElementoListaOrdini(m_listOrdinazioni->GetItemCount(), rs, true);
}

// Writes a row from the record the caller is positioned on, which avoids one more query for each
// order while the list loads.
void CDlgComanda::GestisciElementoListaOrdini(int row, CComandaOrdineCompletoSet& rs, bool inserisci) {
    OrdiniComanda::ScriviRigaOrdine(*m_listOrdinazioni, row, rs, inserisci, m_impostazioni.precisione);
}

// Writes a row for a single document known by its id, reading it from the database. The caller
// uses the result to learn whether there is a row to select.
bool CDlgComanda::GestisciElementoListaOrdini(int row, long idDocumento, bool inserisci) {
    return OrdiniComanda::ScriviRigaOrdine(GetDatabase(), *m_listOrdinazioni, row, idDocumento, inserisci, m_impostazioni.precisione);
}

void CDlgComanda::CaricaConti() {
    m_listConti->DeleteAllItems();
    CCOMANDA_CONTO_COMPLETO rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("( COMANDA_ID = ? )");
    rs.setFilterParams({qlonglong(m_lId)});
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    for (; !rs.IsEOF(); rs.MoveNext())
        GestisciElementoListaConti(m_listConti->GetItemCount(), rs, true);
}

// Inserts a new row or rewrites an existing one, depending on the flag. Column 2 must hold a plain
// invariant number, because AggiornaTotali adds up the bills from that text.
void CDlgComanda::GestisciElementoListaConti(int row, CCOMANDA_CONTO_COMPLETO& rs, bool inserisci) {
    const QString numero = CDomainDocumentoBase::Trasforma_SERIE_E_NUMERO(rs.m_CONTO_SERIE, rs.m_CONTO_NUMERO);
    if (inserisci)
        row = m_listConti->InsertItem(row, numero);
    else
        m_listConti->SetItemText(row, 0, numero);
    // The bill's id travels with the row, and OnBnClickedComandaContiView reads it to open the
    // document.
    m_listConti->SetItemData(row, 0, DWORD(rs.m_CONTO_ID));
    QString data;
    CDomainClass::From_COleDateTime_To_StringDateTime(rs.m_CONTO_DATA_INSERIMENTO, data);
    m_listConti->SetItemText(row, 1, data);
    // A missing valuation counts as 1, which leaves the total with its own sign.
    m_listConti->SetItemText(row, 2,
                             totaleConSegno(rs.m_TOTALE, rs.IsFieldNull(&rs.m_F_VALUTAZIONE) ? 1 : rs.m_F_VALUTAZIONE,
                                            m_impostazioni.precisione));
}

void CDlgComanda::CaricaPreConto() {
    // Every order and every merged line reads the same precisions: once for the whole merge.
    const CConfigReader::CReadOnce settingsOnce;
    m_listPreConto->DeleteAllItems();
    // The orders of the list (an order not linked yet included, one taken off the list left
    // out), merged as every reader of a ticket's orders merges them: what was ordered less what
    // left the table.
    QList<long> ordini;
    for (int r = 0; r < m_listOrdinazioni->GetItemCount(); ++r)
        ordini.append(long(m_listOrdinazioni->GetItemData(r, eColNumero)));
    // The document is a temporary object used to merge the orders, and this method makes no call
    // to save it.
    CDomainDocumentoComanda documento(GetDatabase());
    documento.ImportaOrdini(ordini, false);
    // This refers to data inside the temporary document, which must stay alive until the rows are
    // written.
    const CDomainDettaglioDocumento& preconto = *documento.Get_DETTAGLIO();
    RiempiInBlocco(*m_listPreConto, [&] {
        for (int i = 0; i < preconto.GetSize(); ++i) {
            const auto* voce = preconto.GetAt(i);
            const int row = m_listPreConto->InsertItem(m_listPreConto->GetItemCount(), voce->Get_DESCRIZIONE());
            m_listPreConto->SetItemText(row, 1, voce->Get_QUANTITA().ToString2(LOCALE_INVARIANT, false));
        }
    });
}

// Works from what is on screen, not from the database, so orders and covers that are not saved yet
// are counted. The three edits that trigger it are only read here and the five it writes have no
// handler connected, so it cannot call itself again.
void CDlgComanda::AggiornaTotali() {
    Decimal ordini(0);
    // Rows showing 30 and 12.5 give 42.5. Parsing relies on the invariant text that the row
    // writers put in the column.
    for (int r = 0; r < m_listOrdinazioni->GetItemCount(); ++r)
        ordini += Decimal(m_listOrdinazioni->GetItemText(r, eColTotale), LOCALE_INVARIANT);
    // Only the whole part of the number of covers is used, as in Salva, so the total shown and the
    // ticket saved agree.
    const long coperti = long(m_editCoperti->Get_Number().Integer().ToString2(LOCALE_INVARIANT, false).toLong());
    m_totali = CDomainComanda::CalcolaTotali(ordini, coperti, m_editCoperto->Get_Number(), m_editServizio->Get_Number());
    m_totaleConti = Decimal(0);
    // The bills already carry their sign, so rows of 50 and -10 add up to 40.
    for (int r = 0; r < m_listConti->GetItemCount(); ++r)
        m_totaleConti += Decimal(m_listConti->GetItemText(r, 2), LOCALE_INVARIANT);
    m_editTotaleOrdinazioni->Set_Number(m_totali.ordinazioni);
    m_editTotaleCoperti->Set_Number(m_totali.coperti);
    m_editTotaleServizio->Set_Number(m_totali.servizio);
    m_editTotaleComanda->Set_Number(m_totali.comanda);
    m_editTotaleConti->Set_Number(m_totaleConti);
}

// Serves the cover price and the service percentage as well as the number of covers, since all
// three enter the same calculation.
void CDlgComanda::OnEnChangeComandaCoperti() {
    AggiornaTotali();
}

void CDlgComanda::OnBnClickedComandaTavoliAdd() {
    m_tavoli->Aggiungi(this, m_lSalaInizio, false);
}

void CDlgComanda::OnBnClickedComandaTavoliDel() {
    m_tavoli->Elimina(this);
}

// Returns the first selected row, or a negative number after telling the user to select one, so
// callers just leave without a second message.
int CDlgComanda::OrdineSelezionato() {
    const int row = m_listOrdinazioni->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
        AfxMessageBox(kSelezionareElemento, MB_ICONINFORMATION);
    return row;
}

// Sends an order by one route only: through the print server when the settings name one, otherwise
// directly. The early return keeps the order from being sent twice.
void CDlgComanda::InviaInCucina(long idDocumento) {
    if (m_impostazioni.serverStampa != 0) {
        CProcessInviaComandoServerStampa server(this, GetDatabase());
        server.StampaComanda(m_lId, idDocumento);
        server.Run();
        return;
    }
    CProcessInviaComanda cucina(this, GetDatabase());
    cucina.SetDocumento(idDocumento);
    cucina.SetComanda(m_lId);
    cucina.Run();
}

// The row has to be in the list before the pre-bill and the totals are rebuilt, since both read
// the list. If the order process does not complete, nothing here changes.
void CDlgComanda::OnBnClickedComandaOrdinazioniAdd() {
    CProcessAggiungiOrdine ordine(this, GetDatabase());
    ordine.m_lIdComanda = m_lId;
    if (!ordine.Run())
        return;
    InviaInCucina(ordine.m_lIdDocumento);
    m_tavoli->ImpostaStato(2);
    if (GestisciElementoListaOrdini(m_listOrdinazioni->GetItemCount(), ordine.m_lIdDocumento, true)) {
        const int row = m_listOrdinazioni->GetItemCount() - 1;
        // The earlier selection is cleared because OrdineSelezionato takes the first selected row.
        // Otherwise the next command could act on an older order instead of the new one.
        m_listOrdinazioni->UnselectAllItems();
        m_listOrdinazioni->SelectItem(row, true);
        m_listOrdinazioni->EnsureVisible(row, false);
    }
    CaricaPreConto();
    AggiornaTotali();
}

void CDlgComanda::OnBnClickedComandaOrdinazioniUpdate() {
    const int row = OrdineSelezionato();
    if (row < 0)
        return;
    CProcessModificaOrdine ordine(this, GetDatabase());
    ordine.m_lIdDocumento = long(m_listOrdinazioni->GetItemData(row, eColNumero));
    if (!ordine.Run())
        return;
    // The row is rewritten in place from the database, so it keeps its position, and the new total
    // is there for AggiornaTotali to add up.
    GestisciElementoListaOrdini(row, ordine.m_lIdDocumento, false);
    m_listOrdinazioni->SelectItem(row, true);
    CaricaPreConto();
    AggiornaTotali();
}

void CDlgComanda::OnBnClickedComandaOrdinazioniView() {
    const int row = OrdineSelezionato();
    if (row < 0)
        return;
    CProcessVisualizzaOrdine ordine(this, GetDatabase());
    ordine.m_lIdDocumento = long(m_listOrdinazioni->GetItemData(row, eColNumero));
    // The result is ignored and nothing is refreshed, as viewing leaves the list as it was.
    ordine.Run();
}

void CDlgComanda::OnBnClickedComandaOrdinazioniDel() {
    const int row = OrdineSelezionato();
    if (row < 0)
        return;
    // The kitchen may have the order already: the row goes only when the user says so, and its
    // document only when the ticket is saved.
    if (AfxMessageBox(kDomandaEliminaOrdinazione, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // The id must be taken before the row is deleted, since it is stored in the row. Salva passes
    // these ids on so that the removals take effect with the rest of the ticket.
    m_ordiniTolti.insert(long(m_listOrdinazioni->GetItemData(row, eColNumero)));
    m_listOrdinazioni->DeleteItem(row);
    CaricaPreConto();
    AggiornaTotali();
}

// Opens the bill through a textual action of the warehouse module instead of a dialog of its own.
// For a bill with id 15 the action contains idDocumento=15.
void CDlgComanda::OnBnClickedComandaContiView() {
    const int row = m_listConti->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        AfxMessageBox(kSelezionareElemento, MB_ICONINFORMATION);
        return;
    }
    const QString action = QStringLiteral("?module=magazzino&action=visualizzadocumento&idDocumento=%1&idModulo=%2")
                               .arg(qulonglong(m_listConti->GetItemData(row, 0)))
                               .arg(OrdiniComanda::kModuloRistorazione);
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    // The checks run from left to right, so the action is looked up only when both the application
    // and its module exist. If one of them is missing, the user is told that the function is not
    // available.
    if (!app || !app->GetModule() || !app->GetModule()->GetAction(CDorvoActionString(action))) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return;
    }
    app->ExecuteAction(action);
}

// Follows the Windows list convention: returning 1 refuses the edit and 0 lets it start. Only the
// state column of the table list can be edited.
int CDlgComanda::OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) {
    if (list != m_listTavoli || info.item.iSubItem != CListaTavoliComanda::eColStato)
        return 1;
    try {
        // The item's lParam carries the pointer to the editor widget here, which is filled with
        // the states before it is shown. If they cannot be read the edit is refused, so no empty
        // editor appears.
        m_tavoli->RiempiStati(reinterpret_cast<QWidget*>(info.item.lParam), false);
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return 1;
    }
    return 0;
}

int CDlgComanda::OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) {
    // A null text means the edit was cancelled, so the row keeps both its old text and its old
    // state.
    if (list != m_listTavoli || !info.item.pszText)
        return 0;
    // At this point lParam carries the key of the chosen state. It is stored beside the text, so
    // the cell holds the state itself and not just its description.
    m_listTavoli->SetItemData(info.item.iItem, CListaTavoliComanda::eColStato, DWORD(info.item.lParam));
    return 1;
}

// Stops at the first problem, moves the focus to the field concerned and returns false, which
// keeps Salva from writing anything. It tests the exchanged members, not the text of the controls.
bool CDlgComanda::CheckFields() {
    if (m_listTavoli->GetItemCount() == 0) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nInserire almeno un tavolo da occupare."), MB_ICONEXCLAMATION);
        m_btnTavoliAdd->setFocus();
        return false;
    }
    if (m_coperti <= Decimal(0)) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSpecificare il numero di coperti."), MB_ICONEXCLAMATION);
        m_editCoperti->setFocus();
        return false;
    }
    // Having more covers than seats is a question, not an error: 6 covers on tables with 4 seats
    // can be saved if the user confirms. With 4 covers or fewer the question is not asked.
    if (m_coperti > Decimal(m_tavoli->Posti()) &&
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl numero dei coperti specificato\nè maggiore del numero dei posti "
                                     "disponibili.\n\nContinuare comunque con l'operazione?"),
                      MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
        m_editCoperti->setFocus();
        return false;
    }
    // The times are compared only when an end time is present. Equal times are accepted.
    if (m_dataFine.GetStatus() == COleDateTime::valid && m_dataFine < m_dataInizio) {
        AfxMessageBox(QStringLiteral("L'ora di fine precede l'ora di inizio."), MB_ICONEXCLAMATION);
        m_dateFine->setFocus();
        return false;
    }
    return true;
}

// Common path of a new ticket and of an update. It returns false after a failed check, a ticket
// that is gone or a database error, each already shown to the user.
bool CDlgComanda::Salva(bool nuova) {
    // The current choices are stored in the beans once more before the checks, so the ids written
    // below match what the combos show.
    m_beanCameriere->Memorizza();
    m_beanLocale->Memorizza();
    m_lStatoComanda = StatiComanda::Selezionato(m_comboStatoComanda);
    if (!CheckFields())
        return false;
    CDomainComanda comanda(GetDatabase());
    comanda.Set_ID(m_lId);
    comanda.Set_ID_SOCIETA(m_beanSocieta->GetID());
    comanda.Set_ID_LOCALE(m_beanLocale->GetID());
    comanda.Set_ID_CAMERIERE(m_beanCameriere->IsNullID() ? -1 : m_beanCameriere->GetID());
    comanda.Set_ID_STATO_COMANDA(m_lStatoComanda);
    comanda.Set_NUMERO_COPERTI(m_coperti.Integer().ToString2(LOCALE_INVARIANT, false).toLong());
    comanda.Set_DATA_INIZIO(m_dataInizio);
    comanda.Set_DATA_FINE(m_dataFine);
    comanda.Set_PREZZO_COPERTO(m_prezzoCoperto);
    comanda.Set_PERCENTUALE_SERVIZIO(m_percentualeServizio);
    comanda.Set_TAVOLI(m_tavoli->Tavoli());
    // The ids come from the rows on screen, so orders added since the ticket was opened are
    // included and removed ones are not. The removed ones go separately, because absence from this
    // list does not tell which documents were taken off.
    QList<long> ordini;
    for (int r = 0; r < m_listOrdinazioni->GetItemCount(); ++r)
        ordini.append(long(m_listOrdinazioni->GetItemData(r, eColNumero)));
    comanda.Set_ORDINI(ordini);
    comanda.Set_ORDINI_TOLTI(m_ordiniTolti);
    try {
        // The links of a ticket saved before are read just ahead of the transaction by
        // statements the connection keeps prepared from one save to the next (its writes are
        // prepared in each transaction); a new ticket has none.
        if (!comanda.Salva(nuova)) {
            AfxMessageBox(kNonPiuPresente, MB_ICONEXCLAMATION);
            return false;
        }
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
    // The id is taken over only after a successful save, so a failed attempt leaves the form on
    // the ticket it had.
    m_lId = comanda.Get_ID();
    return true;
}

// Differs from OnEventUpdate only in the flag, which tells the domain object to create the ticket
// instead of rewriting an existing one.
bool CDlgComanda::OnEventNew() {
    return Salva(true);
}

bool CDlgComanda::OnEventUpdate() {
    return Salva(false);
}
