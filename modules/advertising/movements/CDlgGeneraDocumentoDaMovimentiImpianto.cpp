/*
 * Collects and checks the choices for a document made from site movements; generating it is left
 * to the caller. The three beans hold the chosen keys behind the combos, while the plain members
 * carry the customer and the check boxes. The combos are filled in OnEventPreLoad, the preset
 * customer's name is looked up in OnEventLoad and the stored keys are selected in OnEventPostLoad,
 * which needs the items to be there. OnEventOK lets the window close only when every needed choice
 * is made, so the caller can read the getters and members after OK.
 */
#include "advertising/movements/CDlgGeneraDocumentoDaMovimentiImpianto.h"

#include "advertising/combos/CBeanComboStatoMovimentoImpianto.h"
#include "advertising/movements/MovimentiUi.h"
#include "advertising/tables/CDlgListaStatoMovimentoImpianto.h"
#include "controls/CExtComboBox.h"
#include "core/CAziendaSet.h"
#include "data/core/CLoggedUser.h"
#include "framework/autowindows/CBeanCombo.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "warehouse/causals/CDlgListaCausale.h"
#include "warehouse/combos/CBeanComboCausaleMagazzino.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgGeneraDocumentoDaMovimentiImpianto, CDorvoDialog)

CDlgGeneraDocumentoDaMovimentiImpianto::CDlgGeneraDocumentoDaMovimentiImpianto(QWidget* parent,
                                                                               CDatabase* database)
    : CDorvoDialog(IDD, parent, database), m_beanSocieta(std::make_unique<CBeanComboSocieta>(database)),
      m_beanCausale(std::make_unique<CBeanComboCausaleMagazzino>(database)),
      m_beanStato(std::make_unique<CBeanComboStatoMovimentoImpianto>(database)) {
    setWindowTitle(QStringLiteral("Generazione documento"));
    // Proposes the company of the logged-in user; the combo stays enabled, so another one can be
    // picked.
    m_beanSocieta->SetID(CLoggedUser::Current().GetIDSOCIETA());
    // -1 is the key of the "select one" entries added in OnEventPreLoad, so causal and state start
    // unchosen and OnEventOK can tell.
    m_beanCausale->SetID(-1);
    m_beanStato->SetID(-1);

    namespace ui = MovimentiUi;
    m_comboSocieta = ui::ConId(new CExtComboBox(this), IDC_GENDOC_SOCIETA);
    m_editSoggettoCodice = ui::SolaLettura(this, IDC_GENDOC_SOGGETTO_CODICE);
    m_editSoggettoNome = ui::SolaLettura(this, IDC_GENDOC_SOGGETTO_NOME);
    m_btnSoggettoLista = ui::Piccolo(this, IDC_GENDOC_SOGGETTO_LISTA, QStringLiteral("..."));
    m_comboCausale = ui::ConId(new CExtComboBox(this), IDC_GENDOC_CAUSALE);
    m_btnCausaleLista = ui::Piccolo(this, IDC_GENDOC_CAUSALE_LISTA, QStringLiteral("..."));
    m_chkDettaglio =
        ui::ConId(new QCheckBox(QStringLiteral("Aggiungi dettaglio impianti"), this), IDC_GENDOC_DETTAGLIO);
    m_chkBlocca = ui::ConId(new QCheckBox(QStringLiteral("Blocca impianti"), this), IDC_GENDOC_BLOCCA);
    m_chkModificaStato = ui::ConId(new QCheckBox(QStringLiteral("Modifica lo stato dei movimenti"), this),
                                   IDC_GENDOC_MODIFICA_STATO);
    m_comboStato = ui::ConId(new CExtComboBox(this), IDC_GENDOC_STATO);
    m_btnStatoLista = ui::Piccolo(this, IDC_GENDOC_STATO_LISTA, QStringLiteral("..."));

    auto* layout = new QVBoxLayout(this);
    auto* griglia = new QGridLayout;
    griglia->addWidget(new QLabel(QStringLiteral("Società"), this), 0, 0);
    griglia->addWidget(m_comboSocieta, 0, 1, 1, 3);
    griglia->addWidget(new QLabel(QStringLiteral("Soggetto documento"), this), 1, 0);
    griglia->addWidget(m_editSoggettoCodice, 1, 1);
    griglia->addWidget(m_editSoggettoNome, 1, 2);
    griglia->addWidget(m_btnSoggettoLista, 1, 3);
    griglia->addWidget(new QLabel(QStringLiteral("Causale documento da utilizzare"), this), 2, 0);
    griglia->addWidget(m_comboCausale, 2, 1, 1, 2);
    griglia->addWidget(m_btnCausaleLista, 2, 3);
    griglia->addWidget(m_chkDettaglio, 3, 1, 1, 3);
    griglia->addWidget(m_chkBlocca, 4, 1, 1, 3);
    griglia->setColumnStretch(2, 1);
    layout->addLayout(griglia);
    auto* gruppo = new QGroupBox(QStringLiteral("Modifica stato movimenti"), this);
    auto* stato = new QGridLayout(gruppo);
    // The layout belongs to the group box, so Qt moves these controls under it although they were
    // created as children of the window.
    stato->addWidget(m_chkModificaStato, 0, 0, 1, 3);
    stato->addWidget(new QLabel(QStringLiteral("Nuovo stato movimenti"), gruppo), 1, 0);
    stato->addWidget(m_comboStato, 1, 1);
    stato->addWidget(m_btnStatoLista, 1, 2);
    stato->setColumnStretch(1, 1);
    layout->addWidget(gruppo);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));

    // The handlers below are wrapped here, which is why the ones that open other windows carry no
    // try block of their own.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    connect(m_btnSoggettoLista, &QPushButton::clicked, this, guard([this] { OnSoggettoLista(); }));
    connect(m_btnCausaleLista, &QPushButton::clicked, this, guard([this] { OnCausaleLista(); }));
    connect(m_btnStatoLista, &QPushButton::clicked, this, guard([this] { OnStatoLista(); }));
    // clicked comes from the user and not from setChecked, so a box ticked from a preset does not
    // run the handler; OnEventPreLoad sets the enabled state for that case.
    connect(m_chkModificaStato, &QCheckBox::clicked, this, guard([this] { OnModificaStato(); }));
    // activated is likewise raised by the user's pick and not by a selection made in code, so the
    // bean's key follows what the user does.
    connect(m_comboSocieta, &QComboBox::activated, this, guard([this] { m_beanSocieta->Memorizza(); }));
    connect(m_comboCausale, &QComboBox::activated, this, guard([this] { m_beanCausale->Memorizza(); }));
    connect(m_comboStato, &QComboBox::activated, this, guard([this] { m_beanStato->Memorizza(); }));
}

CDlgGeneraDocumentoDaMovimentiImpianto::~CDlgGeneraDocumentoDaMovimentiImpianto() = default;

long CDlgGeneraDocumentoDaMovimentiImpianto::GetSocietaId() const {
    return m_beanSocieta->GetID();
}
long CDlgGeneraDocumentoDaMovimentiImpianto::GetCausaleId() const {
    return m_beanCausale->GetID();
}
// Counts only together with m_bModificaStato: with the box unticked the caller uses -1 in its
// place.
long CDlgGeneraDocumentoDaMovimentiImpianto::GetStatoId() const {
    return m_beanStato->GetID();
}

// The same calls serve both directions, from members to controls and back. OnEventOK tests
// m_bModificaStato, which this class writes nowhere else.
void CDlgGeneraDocumentoDaMovimentiImpianto::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
    DDX_BeanComboControl(pDX, m_comboCausale, *m_beanCausale);
    DDX_BeanComboControl(pDX, m_comboStato, *m_beanStato);
    DDX_Check(pDX, m_chkDettaglio, m_bDettaglioImpianti);
    DDX_Check(pDX, m_chkBlocca, m_bBloccaImpianti);
    DDX_Check(pDX, m_chkModificaStato, m_bModificaStato);
    DDX_Text(pDX, m_editSoggettoCodice, m_strSoggettoCodice);
    DDX_Text(pDX, m_editSoggettoNome, m_strSoggettoNome);
}

bool CDlgGeneraDocumentoDaMovimentiImpianto::OnEventPreLoad() {
    m_comboSocieta->setEnabled(true);
    m_beanSocieta->Carica();
    // Gives causal and state an entry for "not chosen" with key -1. The company has none, since it
    // starts from the user's own.
    m_beanCausale->AggiungiElementoNull(true, QStringLiteral("*** Selezionare una causale ***"), -1);
    m_beanCausale->Carica();
    m_beanStato->AggiungiElementoNull(true, QStringLiteral("*** Selezionare uno stato ***"), -1);
    m_beanStato->Carica();
    // Taken from the member that the caller may have preset, so a window opened with the change
    // already requested has its state combo ready.
    m_comboStato->setEnabled(m_bModificaStato);
    m_btnStatoLista->setEnabled(m_bModificaStato);
    return true;
}

// Completes a customer preset by the caller, who needs to give just the code. It returns true on
// every path: a missing name does not keep the window from opening.
bool CDlgGeneraDocumentoDaMovimentiImpianto::OnEventLoad() {
    bool numero = false;
    const qlonglong codice = m_strSoggettoCodice.trimmed().toLongLong(&numero);
    // An empty code, a text that is not a number, zero and negatives all mean no preset: " 42 " is
    // looked up as 42, "" is not looked up.
    if (!numero || codice <= 0)
        return true;
    try {
        CAziendaSet set(GetDatabase());
        set.m_strFilter = QStringLiteral("ID = ?");
        set.setFilterParams({codice});
        set.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // When no row has this ID, the name keeps the value the caller gave it.
        if (!set.IsEOF())
            m_strSoggettoNome = set.m_RAGIONESOCIALE;
        set.Close();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return true;
}

// Runs Seleziona on lists that are already filled; before Carica there would be no item to match
// the stored keys.
bool CDlgGeneraDocumentoDaMovimentiImpianto::OnEventPostLoad() {
    m_beanSocieta->Seleziona();
    m_beanCausale->Seleziona();
    m_beanStato->Seleziona();
    return true;
}

// A cancelled choice returns early and keeps the customer shown before.
void CDlgGeneraDocumentoDaMovimentiImpianto::OnSoggettoLista() {
    long id = -1;
    QString nome;
    if (!MovimentiUi::ScegliCliente(this, GetDatabase(), &id, &nome))
        return;
    m_strSoggettoCodice = QString::asprintf("%ld", id);
    m_strSoggettoNome = nome;
    // The boxes are updated along with the members, because the exchange on saving copies the
    // boxes' text back and would otherwise restore the old customer.
    m_editSoggettoCodice->setText(m_strSoggettoCodice);
    m_editSoggettoNome->setText(m_strSoggettoNome);
}

void CDlgGeneraDocumentoDaMovimentiImpianto::OnCausaleLista() {
    CDlgListaCausale dlg(this, GetDatabase());
    const int esito = dlg.DoModal();
    // The outcome is not tested here: it is handed over with the key, so a cancelled list reaches
    // CaricaESeleziona too.
    m_beanCausale->CaricaESeleziona(esito, dlg.GetId());
}

void CDlgGeneraDocumentoDaMovimentiImpianto::OnStatoLista() {
    CDlgListaStatoMovimentoImpianto dlg(this, GetDatabase());
    const int esito = dlg.DoModal();
    m_beanStato->CaricaESeleziona(esito, dlg.GetId());
}

// Unticking also drops the state already picked, so ticking again starts from "select one" and not
// from a choice the user no longer sees as active.
void CDlgGeneraDocumentoDaMovimentiImpianto::OnModificaStato() {
    const bool attivo = m_chkModificaStato->isChecked();
    m_comboStato->setEnabled(attivo);
    m_btnStatoLista->setEnabled(attivo);
    if (!attivo) {
        m_beanStato->SetID(-1);
        m_beanStato->Seleziona();
    }
}

// Stops at the first missing choice, tells the user and takes the focus to the control that fills
// it; false keeps the window open.
bool CDlgGeneraDocumentoDaMovimentiImpianto::OnEventOK() {
    const auto avviso = [this](const char* testo) {
        // The texts are UTF-8: the accented letter of "società" takes two bytes and would come out
        // as two characters if read as Latin-1.
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\n") + QString::fromUtf8(testo), MB_ICONEXCLAMATION);
    };
    if (m_beanSocieta->GetID() <= 0) {
        avviso("Selezionare la società per la generazione del documento.");
        m_comboSocieta->setFocus();
        m_comboSocieta->showPopup();
        return false;
    }
    if (m_strSoggettoCodice.trimmed().isEmpty()) {
        avviso("Selezionare il soggetto per la generazione del documento.");
        // Focus goes to the list button and not to the code box, as the customer is picked from
        // the list.
        m_btnSoggettoLista->setFocus();
        return false;
    }
    if (m_beanCausale->GetID() <= 0) {
        avviso("Selezionare la causale per la generazione del documento.");
        m_comboCausale->setFocus();
        m_comboCausale->showPopup();
        return false;
    }
    // The state is required only when the change is requested; with the box unticked a key of -1
    // passes.
    if (m_bModificaStato && m_beanStato->GetID() <= 0) {
        avviso("Selezionare il nuovo stato da assegnare ai movimenti.");
        m_comboStato->setFocus();
        m_comboStato->showPopup();
        return false;
    }
    return true;
}
