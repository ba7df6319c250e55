/*
 * Edits one line of a restaurant order: its type, article, description, unit, quantity and prices.
 * A caller passes the line in with FromDomainToDialog and takes it back with FromDialogToDomain.
 * In between the members hold the values: typing moves them from the edits to the members, while
 * MostraValori and Mostra write them back with m_nImpostando raised, so that this does not count
 * as typing. Each of the two prices is recalculated from the other at the current VAT rate. A code
 * typed or picked goes through an article search and a process that generates the line's values.
 */
#include "warehouse/counter/CDlgVoceDocumentoComanda.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CExtComboBox.h"
#include "data/core/CConfigReader.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "partners/partners/PartnerFormUi.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainArticoloMagazzino.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "data/warehouse/DomainRounding.h"
#include "warehouse/combos/CBeanComboIva.h"
#include "warehouse/combos/CBeanComboTipoRigaDocumento.h"
#include "warehouse/combos/CBeanComboUnitaMisura.h"
#include "warehouse/documents/CProcessGeneraVoceDocumentoMagazzinoDaArticolo.h"
#include "warehouse/documents/CProcessRicercaArticoloMagazzino.h"
#include "warehouse/documents/LineEditorSteps.h"
#include "warehouse/tables/CDlgListaIva.h"
#include "warehouse/tables/CDlgListaUnitaMisura.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgVoceDocumentoComanda, CDorvoFormDialog)

using namespace line_editor_steps;

CDlgVoceDocumentoComanda::CDlgVoceDocumentoComanda(QWidget* parent, CDatabase* database)
    : CDlgVoceDocumentoComanda(IDD, parent, database) {}

CDlgVoceDocumentoComanda::CDlgVoceDocumentoComanda(UINT nIDTemplate, QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(nIDTemplate, parent, database),
      m_beanUm(std::make_unique<CBeanComboUnitaMisura>(database)),
      m_beanIva(std::make_unique<CBeanComboIva>(database)),
      m_beanTipoRiga(std::make_unique<CBeanComboTipoRigaDocumento>(database)) {
    setWindowTitle(QStringLiteral("voce documento"));
    // Collega connects the widgets, so they have to be built first. Init comes last and resets the
    // line's values, so a caller sets its own only after construction.
    CostruisciControlli();
    Collega();
    Init(database);
}

CDlgVoceDocumentoComanda::~CDlgVoceDocumentoComanda() {
    // The beans are unloaded in the destructor's body, while the combos still exist: being
    // children of the dialog, they are deleted later by the base destructor.
    m_beanTipoRiga->Scarica();
    m_beanIva->Scarica();
    m_beanUm->Scarica();
}

// --- Controls ------------------------------------------------------------------------------

void CDlgVoceDocumentoComanda::CostruisciControlli() {
    auto conId = [](auto* w, int id) {
        CDialogItem::SetID(w, id);
        return w;
    };
    auto pulsante = [&](int id) {
        return conId(PartnerFormUi::NewSmallButton(QStringLiteral("..."), this), id);
    };
    m_cmbTipoRiga = conId(new CExtComboBox(this), IDC_VOCEDOC_TIPO_RIGA);
    m_editCodiceArticolo = conId(new QLineEdit(this), IDC_VOCEDOC_CODICE_ARTICOLO);
    // This limit and the 253 of the description are checked again in DoDataExchange, so they have
    // to change together.
    m_editCodiceArticolo->setMaxLength(32);
    m_btnSelezCodArticolo = pulsante(IDC_VOCEDOC_SELEZ_COD_ARTICOLO);
    m_editDescrizione = conId(new QLineEdit(this), IDC_VOCEDOC_DESCRIZIONE);
    m_editDescrizione->setMaxLength(253);
    m_editDescrizione->setReadOnly(true);
    m_cmbUm = conId(new CExtComboBox(this), IDC_VOCEDOC_UM);
    m_btnSelezUm = pulsante(IDC_VOCEDOC_SELEZ_UM);
    m_editQuantita = conId(new CDecimalNumEdit(this), IDC_VOCEDOC_QUANTITA);
    m_editPrezzoIvato = conId(new CDecimalCurrencyEdit(this), IDC_VOCEDOC_PREZZO_IVATO);
    m_cmbIva = conId(new CExtComboBox(this), IDC_VOCEDOC_IVA);
    m_btnIvaSeleziona = pulsante(IDC_VOCEDOC_IVA_SELEZIONA);
    m_editPrezzo = conId(new CDecimalCurrencyEdit(this), IDC_VOCEDOC_PREZZO);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int row = 0;
    // Adds one row to the grid, with the button beside the field if there is one, and returns the
    // label so that a caller can hide it along with its field.
    auto riga = [&](const char* etichetta, QWidget* campo, QWidget* bottone = nullptr) {
        auto* label = new QLabel(QString::fromUtf8(etichetta), this);
        grid->addWidget(label, row, 0);
        if (bottone) {
            auto* box = new QHBoxLayout;
            box->setContentsMargins(0, 0, 0, 0);
            box->addWidget(campo, 1);
            box->addWidget(bottone);
            grid->addLayout(box, row, 1);
        } else {
            grid->addWidget(campo, row, 1);
        }
        ++row;
        return label;
    };
    riga("Tipo riga", m_cmbTipoRiga);
    riga("Codice articolo", m_editCodiceArticolo, m_btnSelezCodArticolo);
    riga("Descrizione", m_editDescrizione);
    riga("U.M.", m_cmbUm, m_btnSelezUm);
    riga("Quantità", m_editQuantita);
    riga("Prezzo unit. (i.i.)", m_editPrezzoIvato);
    // VAT and the price without VAT stay behind the price with VAT.
    QLabel* iva = riga("Aliquota IVA", m_cmbIva, m_btnIvaSeleziona);
    QLabel* prezzo = riga("Prezzo unit. (i.e.)", m_editPrezzo);
    // These controls are hidden but stay in use: the VAT combo's bean gives the rate for both
    // price conversions and the VAT code that is saved.
    for (QWidget* w : std::initializer_list<QWidget*>{iva, m_cmbIva, m_btnIvaSeleziona, prezzo, m_editPrezzo,
                                                      m_btnSelezUm})
        w->hide();
    layout->addLayout(grid);
    // An empty layout that takes the spare height between the fields and the buttons.
    m_pCorpo = new QVBoxLayout;
    layout->addLayout(m_pCorpo, 1);
    auto* buttons = new QDialogButtonBox(this);
    CDialogItem::SetID(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), IDOK);
    CDialogItem::SetID(buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole), IDCANCEL);
    layout->addWidget(buttons);
    // Enter in the description never closes the editor.
    m_editDescrizione->installEventFilter(this);
}

void CDlgVoceDocumentoComanda::Collega() {
    // Wraps a handler so that it is skipped while the editor itself is setting controls, and so
    // that its exceptions go through CExceptionReport. The counter is read when the signal
    // arrives, not when it is connected.
    auto guard = [this](auto fn) {
        return CExceptionReport::Guarded(this, [this, fn] {
            if (m_nImpostando == 0)
                fn();
        });
    };
    // Input the edit refuses leaves the member at its last accepted value; the follow-up still
    // runs and calculates from that value.
    auto numero = [this, guard](CDecimalNumEdit* edit, Decimal* value, auto then) {
        connect(edit, &CDecimalNumEdit::changed, this, guard([edit, value, then] {
                    if (edit->Refusal().isEmpty())
                        *value = edit->Get_Number();
                    then();
                }));
    };
    // textEdited fires for each change the user types but not for setText. Typing "AB1" therefore
    // searches "A", "AB" and "AB1", while code that sets the text has to call the handler itself.
    connect(m_editCodiceArticolo, &QLineEdit::textEdited, this,
            guard([this] { ChangeVocedocCodiceArticolo(false, false, true); }));
    connect(m_editDescrizione, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_strDescrizione = t; });
    numero(m_editQuantita, &m_quantita, [] {});
    numero(m_editPrezzo, &m_prezzo, [this] { OnChangeVocedocPrezzoePz(); });
    numero(m_editPrezzoIvato, &m_prezzoIvato, [this] { OnChangeVocedocPrezzoePzIvato(); });
    // activated comes from the user's choice only, so selecting an entry through a bean does not
    // run these handlers.
    connect(m_cmbTipoRiga, &QComboBox::activated, this, guard([this] { OnSelchangeVocedocTipoRiga(); }));
    connect(m_cmbUm, &QComboBox::activated, this, guard([this] { m_beanUm->Memorizza(); }));
    connect(m_cmbIva, &QComboBox::activated, this, guard([this] { OnSelchangeVocedocIvaCodice(); }));
    connect(m_btnSelezCodArticolo, &QPushButton::clicked, this,
            guard([this] { OnVocedocSelezCodArticolo(); }));
    connect(m_btnSelezUm, &QPushButton::clicked, this, guard([this] { OnVocedocSelezUnitaMisura(); }));
    connect(m_btnIvaSeleziona, &QPushButton::clicked, this, guard([this] { OnVocedocIvaSeleziona(); }));
}

bool CDlgVoceDocumentoComanda::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editDescrizione && EInvio(event))
        return true;
    return CDorvoFormDialog::eventFilter(watched, event);
}

// A line edit stays enabled even when the field is closed, so its text can still be focused and
// selected. Buttons and combos keep the state ApriCampo gave them.
void CDlgVoceDocumentoComanda::Apri(QWidget* control, bool open) {
    ApriCampo(control, open);
    if (qobject_cast<QLineEdit*>(control))
        control->setEnabled(true);
}

// m_nImpostando is a count and not a flag, so a nested setting does not let the handlers in again
// before the outer one has finished.
void CDlgVoceDocumentoComanda::Mostra(CDecimalNumEdit* edit, const Decimal& value) {
    ++m_nImpostando;
    edit->Set_Number(value);
    --m_nImpostando;
}

void CDlgVoceDocumentoComanda::MostraValori() {
    ++m_nImpostando;
    m_editQuantita->Set_Number(m_quantita);
    m_editPrezzo->Set_Number(m_prezzo);
    m_editPrezzoIvato->Set_Number(m_prezzoIvato);
    // The text is set only if it differs, because setText moves the cursor to the end. This method
    // runs after each keystroke in the code, and a user correcting its middle would lose the
    // place.
    if (m_editCodiceArticolo->text() != m_strCodice)
        m_editCodiceArticolo->setText(m_strCodice);
    if (m_editDescrizione->text() != m_strDescrizione)
        m_editDescrizione->setText(m_strDescrizione);
    --m_nImpostando;
}

// --- Set-up ----------------------------------------------------------------------------------

void CDlgVoceDocumentoComanda::Init(CDatabase* database) {
    m_strCodice.clear();
    m_strDescrizione.clear();
    m_aliquota = Decimal(0);
    m_prezzo = Decimal(0);
    m_prezzoIvato = Decimal(0);
    // A new line starts with one piece; the article search leaves the quantity as it is.
    m_quantita = Decimal(1);
    m_nIdModulo = 29;
    m_pAzienda = nullptr;
    m_pCausale = nullptr;
    m_pArticolo.reset();
    // -1 stands for a line without a key until FromDomainToDialog brings one, and it is what
    // FromDialogToDomain writes for a new line.
    m_lIdVoce = -1;
    m_bLockCodice = false;
    if (CUserAdministrator* user = CApplicationAdministrator::GetInstance()->GetUser())
        m_lIdSocieta = user->GetIDSOCIETA();
    const QHash<QString, QString> v = CConfigReader::GetParams(
        database, {QStringLiteral("default/documento/tipovoce"), QStringLiteral("default/documento/iva"),
                   QStringLiteral("default/documento/unitamisura"), kPrecisioneQuantita, kPrecisionePrezzi,
                   kPrecisioneIva});
    m_strTipoVoceDefault = v.value(QStringLiteral("default/documento/tipovoce")).trimmed();
    m_strIvaDefault = v.value(QStringLiteral("default/documento/iva")).trimmed();
    m_strUmDefault = v.value(QStringLiteral("default/documento/unitamisura")).trimmed();
    m_nPrecisioneQuantita = CConfigReader::ToInt(v.value(kPrecisioneQuantita));
    m_nPrecisionePrezzi = CConfigReader::ToInt(v.value(kPrecisionePrezzi));
    m_nPrecisioneIva = CConfigReader::ToInt(v.value(kPrecisioneIva));
    // Only the IDs are set here. The combos are loaded in OnEventPreLoad and show their selection
    // from OnEventPostLoad, so an ID set by FromDomainToDialog in the meantime replaces these
    // defaults.
    m_beanTipoRiga->SetID(m_strTipoVoceDefault);
    m_beanIva->SetID(m_strIvaDefault);
    m_beanUm->SetID(m_strUmDefault);
}

bool CDlgVoceDocumentoComanda::Inserimento() const {
    return GetOperation() == eOperationInsert || GetOperation() == eOperationNew;
}

const QString& CDlgVoceDocumentoComanda::GetTipoRiga() const {
    return m_beanTipoRiga->GetID();
}

QString CDlgVoceDocumentoComanda::GetIdIva() const {
    return m_beanIva->GetID();
}

bool CDlgVoceDocumentoComanda::OnEventPreLoad() {
    m_bModificabile = GetOperation() != eOperationView;
    // The type of an existing line cannot be changed, only that of a new one.
    if (GetOperation() == eOperationModify)
        m_cmbTipoRiga->setEnabled(false);
    // VAT and unit get an empty entry, since a line may have neither; the line type gets none.
    m_beanIva->AggiungiElementoNull(true, QString(), QString());
    m_beanUm->AggiungiElementoNull(true, QString(), QString());
    CaricaCombo(this, Combo());
    // Init gives the edits their values, and the raised counter keeps that from starting the price
    // calculations.
    ++m_nImpostando;
    m_editQuantita->Init(m_quantita, m_nPrecisioneQuantita, false);
    m_editPrezzo->Init(m_prezzo, m_nPrecisionePrezzi, true);
    m_editPrezzoIvato->Init(m_prezzoIvato, m_nPrecisionePrezzi, true);
    --m_nImpostando;
    return true;
}

bool CDlgVoceDocumentoComanda::OnEventLoad() {
    // A new line may open with a code already set by the caller. ChangeVocedocCodiceArticolo takes
    // the code from the edit and overwrites m_strCodice, so the edit has to be filled before the
    // call.
    if (Inserimento() && !m_strCodice.isEmpty()) {
        ++m_nImpostando;
        m_editCodiceArticolo->setText(m_strCodice);
        --m_nImpostando;
        ChangeVocedocCodiceArticolo(true, false, true);
    }
    MostraValori();
    return true;
}

// The type is selected first because the rest depends on it. On a new "B" or "R" line
// InizializzaControlliTipoRiga sets another VAT code, so the VAT combo is selected again after it,
// and CaricaArticolo looks at the type as well.
bool CDlgVoceDocumentoComanda::OnEventPostLoad() {
    m_beanTipoRiga->Seleziona();
    const QString tipo = m_beanTipoRiga->GetID();
    InizializzaControlliTipoRiga(tipo);
    AbilitaControlliTipoRiga(tipo);
    m_beanIva->Seleziona();
    m_beanUm->Seleziona();
    CaricaArticolo();
    return true;
}

// Gathers the combos with their beans for the shared line editor functions. The result holds
// references to the beans, so it must not outlive the dialog.
line_editor_steps::ComboRiga CDlgVoceDocumentoComanda::Combo() const {
    return {m_cmbIva, *m_beanIva, m_cmbUm, *m_beanUm, m_cmbTipoRiga, *m_beanTipoRiga};
}

void CDlgVoceDocumentoComanda::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    ScambiaCombo(pDX, Combo());
    // Towards the screen the members are simply shown; the exchange below runs only when the
    // dialog is read.
    if (!pDX->m_bSaveAndValidate) {
        MostraValori();
        return;
    }
    DDX_Text(pDX, m_editCodiceArticolo, m_strCodice);
    DDV_MaxChars(pDX, m_strCodice, 32);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
    DDV_MaxChars(pDX, m_strDescrizione, 253);
    // A value the user typed replaces the editor's; one the editor set stays unrounded.
    LeggiNumeri(pDX, {{m_editQuantita, &m_quantita}, {m_editPrezzo, &m_prezzo}, {m_editPrezzoIvato, &m_prezzoIvato}});
}

// --- The cart's side -------------------------------------------------------------------------

void CDlgVoceDocumentoComanda::FromDialogToDomain(CDomainVoceDocumento& voce) {
    voce.Set_ID(m_lIdVoce);
    voce.Set_ID_IVA(m_beanIva->GetID(), false);
    // Rate, prices and quantity are rounded here, on the way out, so the price calculations before
    // this work on the members as they are.
    voce.Set_ALIQUOTA_IVA(Rounded(m_aliquota, m_nPrecisioneIva));
    voce.Set_ID_ARTICOLO(m_strCodice.trimmed());
    voce.Set_DESCRIZIONE(m_strDescrizione);
    voce.Set_PREZZO_PZ(Rounded(m_prezzo, m_nPrecisionePrezzi), false);
    voce.Set_PREZZO_PZ_IVATO(Rounded(m_prezzoIvato, m_nPrecisionePrezzi), false);
    // An order is charged at the price with VAT the restaurant sells at.
    voce.Set_SCONTA_IVA(CDomainVoceDocumento::kPrezzoIvaInclusa);
    voce.Set_PROVVIGIONE(Decimal(0));
    voce.Set_PZ_X_CONF(QStringLiteral("1"));
    const Decimal quantita = Rounded(m_quantita, m_nPrecisioneQuantita);
    voce.Set_QUANTITA(quantita);
    // The line is written as not yet delivered: a quantity of 3 gives 3 to deliver and 0
    // delivered, whatever the line held before.
    voce.Set_QUANTITA_DA_EVADERE(quantita);
    voce.Set_QUANTITA_EVASA(Decimal(0));
    // The editor has no discount fields, so all four are written as 0, even on a line that came in
    // with some.
    voce.Set_SCONTO1(Decimal(0));
    voce.Set_SCONTO2(Decimal(0));
    voce.Set_SCONTO3(Decimal(0));
    voce.Set_SCONTO4(Decimal(0));
    // A line with an article is an article line, whatever type the settings preselect (a new
    // database leaves "default/documento/tipovoce" empty): the pre-bill, the bill and a move
    // or reversal take it by its type.
    QString tipo = m_beanTipoRiga->GetID();
    if (tipo.trimmed().isEmpty() && !m_strCodice.trimmed().isEmpty())
        tipo = QStringLiteral("A");
    voce.Set_TIPO(tipo);
    voce.Set_UM(m_beanUm->GetID());
    voce.Set_MOLTIPLICATORE_QTA(1);
}

// Fills members and bean IDs but touches no control. Call it before the dialog loads: OnEventLoad
// then shows the values and OnEventPostLoad selects the combo entries.
void CDlgVoceDocumentoComanda::FromDomainToDialog(const CDomainVoceDocumento& voce) {
    m_lIdVoce = voce.Get_ID();
    m_beanIva->SetID(voce.Get_ID_IVA());
    m_aliquota = voce.Get_ALIQUOTA_IVA();
    m_strCodice = voce.Get_ID_ARTICOLO();
    m_strDescrizione = voce.Get_DESCRIZIONE();
    m_prezzo = voce.Get_PREZZO_PZ();
    m_prezzoIvato = voce.Get_PREZZO_PZ_IVATO();
    m_quantita = voce.Get_QUANTITA();
    m_beanTipoRiga->SetID(voce.Get_TIPO());
    m_beanUm->SetID(voce.Get_UM());
}

// --- Line types ----------------------------------------------------------------------------

void CDlgVoceDocumentoComanda::AbilitaControlliTipoRiga(const QString& tipo) {
    const bool m = m_bModificabile;
    // Only the first letter of the type counts. An empty or other type matches none of the three,
    // and the controls keep the state they had.
    const QChar t = tipo.isEmpty() ? QChar() : tipo.at(0);
    if (t == u'A' || t == u'B' || t == u'R') {
        // An article line opens its code, the other lines their description; a description line
        // ("R") nothing more.
        const bool articolo = t == u'A';
        Apri(m_editCodiceArticolo, articolo && m && !m_bLockCodice);
        Apri(m_btnSelezCodArticolo, articolo && m && !m_bLockCodice);
        Apri(m_editDescrizione, !articolo && m);
        // On an "R" line the condition is false for each of these, so quantity, unit, prices and
        // VAT are all closed.
        for (QWidget* w : std::initializer_list<QWidget*>{m_cmbUm, m_btnSelezUm, m_editQuantita, m_editPrezzo,
                                                          m_editPrezzoIvato, m_cmbIva, m_btnIvaSeleziona})
            Apri(w, t != u'R' && m);
    }
    AggiornaColori();
}

// Prepares the values of a line without an article. Other types return at once, since an article
// line takes its values from the article search.
void CDlgVoceDocumentoComanda::InizializzaControlliTipoRiga(const QString& tipo) {
    const QChar t = tipo.isEmpty() ? QChar() : tipo.at(0);
    if (t != u'B' && t != u'R')
        return;
    // A new line loses its code and description and goes back to quantity 1, also at opening, when
    // OnEventPostLoad calls this. An existing line keeps what it was loaded with. The price is
    // kept in both cases.
    if (Inserimento()) {
        m_strCodice.clear();
        m_strDescrizione.clear();
        m_quantita = Decimal(1);
        if (t == u'B') {
            m_beanIva->SetID(m_strIvaDefault);
            m_beanIva->Seleziona();
            // The rate is read after SetID and Seleziona, so that it belongs to the default VAT
            // code and not to the one chosen before.
            m_aliquota = m_beanIva->GetAliquota();
        } else {
            m_aliquota = Decimal(0);
            m_beanIva->SetID(QString());
        }
    }
    m_beanIva->Seleziona();
    // The price with VAT follows from the one without: 10.00 at 22% gives 12.20, and at the 0 of a
    // new "R" line it stays 10.00.
    m_prezzoIvato = ConIva(m_prezzo, m_aliquota);
    MostraValori();
}

void CDlgVoceDocumentoComanda::OnSelchangeVocedocTipoRiga() {
    // The bean has to take over the combo's choice first, because the type is read from the bean
    // and not from the combo.
    m_beanTipoRiga->Memorizza();
    const QString tipo = m_beanTipoRiga->GetID();
    if (tipo.isEmpty())
        return;
    AbilitaControlliTipoRiga(tipo);
    InizializzaControlliTipoRiga(tipo);
}

void CDlgVoceDocumentoComanda::AggiornaColori() {
    // Only enabled combos are painted, so this has to run after the controls have been opened or
    // closed.
    if (m_cmbTipoRiga->isEnabled())
        PartnerFormUi::PaintMandatoryChoice(m_cmbTipoRiga);
    if (m_cmbUm->isEnabled())
        PartnerFormUi::PaintOptionalChoice(m_cmbUm, !m_beanTipoRiga->GetID().startsWith(u'R'));
}

// --- Article -----------------------------------------------------------------------------------

void CDlgVoceDocumentoComanda::CaricaArticolo() {
    // Only an existing article line needs its article loaded; on a new line the search provides
    // it. Description and prices stay as saved, since just m_pArticolo is filled here.
    if (GetOperation() != eOperationModify || !m_beanTipoRiga->GetID().startsWith(u'A'))
        return;
    if (!m_pArticolo)
        m_pArticolo = std::make_unique<CDomainArticoloMagazzino>(GetDatabase());
    m_pArticolo->Set_ID(m_strCodice.trimmed());
    try {
        m_pArticolo->DB_Load();
    } catch (const CDBException& e) {
        // A failed load is reported and the editor stays open, with m_pArticolo holding the code
        // it was given.
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
}

// Rebuilds the line from the code in the edit: it clears the old values, searches the article, has
// a line generated from it and copies the result into the members and beans.
void CDlgVoceDocumentoComanda::ChangeVocedocCodiceArticolo(bool forza, bool, bool) {
    // Unforced calls come only from what the user typed in the code edit.
    (void)forza;
    m_strCodice = m_editCodiceArticolo->text();
    // Cleared before the search, so a code that is not found does not keep the description, prices
    // and unit of the previous article.
    m_strDescrizione.clear();
    m_prezzo = Decimal(0);
    m_prezzoIvato = Decimal(0);
    m_beanUm->SetID(QString());
    const QString codice = m_strCodice.trimmed();
    // The search process is created at first use and kept, as this method runs at each change
    // typed; m_genera below works the same way.
    if (!m_ricerca)
        m_ricerca = std::make_unique<CProcessRicercaArticoloMagazzino>(this, GetDatabase());
    m_ricerca->m_strIdArticolo = codice;
    m_ricerca->m_strCodiceEAN.clear();
    const bool trovato =
        !codice.isEmpty() && m_ricerca->Run() && m_ricerca->m_pArticolo && m_ricerca->m_pArticolo->IsValid();
    m_pArticolo.reset();
    if (trovato) {
        // The dialog keeps its own copy, which does not depend on what the next search does with
        // its article. If the search found a plain CDomainArticolo, only that base part is copied
        // into a new warehouse article.
        if (auto* magazzino = dynamic_cast<const CDomainArticoloMagazzino*>(m_ricerca->m_pArticolo)) {
            m_pArticolo = std::make_unique<CDomainArticoloMagazzino>(*magazzino);
        } else {
            m_pArticolo = std::make_unique<CDomainArticoloMagazzino>(GetDatabase());
            static_cast<CDomainArticolo&>(*m_pArticolo) = *m_ricerca->m_pArticolo;
        }
    }
    if (!m_genera)
        m_genera = std::make_unique<CProcessGeneraVoceDocumentoMagazzinoDaArticolo>(this, GetDatabase());
    // The process gets a plain pointer, and the article it had before was destroyed by the reset
    // above, so it has to be set again before each Run. When no article was found it is null.
    m_genera->SetArticolo(m_pArticolo.get());
    m_genera->SetCausale(m_pCausale);
    m_genera->SetIDSocieta(m_lIdSocieta);
    m_genera->SetSoggetto(m_pAzienda);
    // Without a generated line the cleared values stay, and so do the VAT code and rate of before.
    if (m_genera->Run() && m_genera->GetVoceDocumento()) {
        const CDomainVoceDocumento& voce = *m_genera->GetVoceDocumento();
        m_beanIva->SetID(voce.Get_ID_IVA());
        m_aliquota = voce.Get_ALIQUOTA_IVA();
        m_prezzo = voce.Get_PREZZO_PZ();
        m_beanUm->SetID(voce.Get_UM());
        m_prezzoIvato = voce.Get_PREZZO_PZ_IVATO();
        m_strDescrizione = voce.Get_DESCRIZIONE();
    }
    m_beanIva->Seleziona();
    m_beanUm->Seleziona();
    MostraValori();
}

void CDlgVoceDocumentoComanda::OnVocedocSelezCodArticolo() {
    QString codice;
    if (!ScegliArticolo(this, GetDatabase(), -1, codice))
        return;
    ++m_nImpostando;
    // setText does not emit textEdited, so the search is started by the explicit call below.
    m_editCodiceArticolo->setText(codice);
    --m_nImpostando;
    ChangeVocedocCodiceArticolo(true, false, true);
    // The focus moves on to the quantity only if the chosen code produced a description.
    if (!m_strCodice.isEmpty() && !m_strDescrizione.isEmpty())
        m_editQuantita->setFocus();
}

// --- Prices and VAT ----------------------------------------------------------------------------

void CDlgVoceDocumentoComanda::OnChangeVocedocPrezzoePz() {
    // The rate is taken from the VAT bean again, so the calculation uses the code now selected and
    // not an earlier m_aliquota.
    m_aliquota = m_beanIva->GetAliquota();
    m_prezzoIvato = ConIva(m_prezzo, m_aliquota);
    Mostra(m_editPrezzoIvato, m_prezzoIvato);
}

void CDlgVoceDocumentoComanda::OnChangeVocedocPrezzoePzIvato() {
    m_aliquota = m_beanIva->GetAliquota();
    m_prezzo = SenzaIva(m_prezzoIvato, m_aliquota);
    Mostra(m_editPrezzo, m_prezzo);
}

// A new VAT code keeps the price without VAT and moves the one with VAT: 10.00 shown as 12.20 at
// 22% becomes 11.00 at 10%.
void CDlgVoceDocumentoComanda::OnSelchangeVocedocIvaCodice() {
    m_beanIva->Memorizza();
    m_aliquota = m_beanIva->GetAliquota();
    m_prezzoIvato = ConIva(m_prezzo, m_aliquota);
    Mostra(m_editPrezzoIvato, m_prezzoIvato);
}

void CDlgVoceDocumentoComanda::OnVocedocIvaSeleziona() {
    const QString id = SceltoDaLista<CDlgListaIva>(this, GetDatabase());
    if (id.isEmpty())
        return;
    // Selecting through the bean emits no activated signal, so the handler is called directly to
    // bring rate and price up to date.
    m_beanIva->CaricaESeleziona(1, id);
    OnSelchangeVocedocIvaCodice();
}

void CDlgVoceDocumentoComanda::OnVocedocSelezUnitaMisura() {
    const QString id = SceltoDaLista<CDlgListaUnitaMisura>(this, GetDatabase());
    if (id.isEmpty())
        return;
    // Prices do not depend on the unit, so nothing is recalculated here.
    m_beanUm->CaricaESeleziona(1, id);
}

// --- Checks ------------------------------------------------------------------------------------

bool CDlgVoceDocumentoComanda::ControllaCampiInseriti() {
    const QString& tipo = m_beanTipoRiga->GetID();
    // The checks run in order and stop at the first one that fails.
    if (tipo.startsWith(u'A') && m_strCodice.trimmed().isEmpty())
        return Rifiuta("Inserire codice articolo", m_editCodiceArticolo);
    // The description of an article line is closed to typing and comes from the search, so a code
    // that produced none is stopped here.
    if (m_strDescrizione.trimmed().isEmpty())
        return Rifiuta("Inserire la descrizione", m_editDescrizione);
    // A description line needs no VAT code or quantity, so it passes at this point.
    if (tipo.startsWith(u'R'))
        return true;
    if (m_beanIva->GetID().isEmpty())
        return RifiutaSenzaIva(m_cmbIva, *m_beanIva);
    // Only a negative quantity is refused; 0 is accepted.
    if (m_quantita < Decimal(0))
        return Rifiuta("Quantità minore di zero", m_editQuantita);
    return true;
}
