/*
 * Runs the common header of a document form: company, site, depot, agent, state, causal, series,
 * number and the two dates. Loading goes through OnEventPreLoad, which ties each combo to its
 * bean, OnEventLoad, which fills them from the document, and OnEventPostLoad, which settles series
 * and number and lets the date handlers answer. Changes by the user are written at once into the
 * shared m_Documento, and a new company, causal or year reloads the series and numbers the
 * document again. Code that fills the controls itself holds a CImpostazioneInCorso on
 * m_nImpostazione, which keeps the change handlers quiet. Saving copies the controls into the
 * document, checks it, then writes it in one transaction together with an optional further step.
 */
#include "warehouse/documents/CDlgDocumentoBase.h"
#include "warehouse/documents/CImpostazioneInCorso.h"
#include "warehouse/documents/PulsantiOkAnnulla.h"

#include "controls/CExtComboBox.h"
#include "core/CAziendaSet.h"
#include "data/core/CConfigReader.h"
#include "data/core/CSqlValue.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/autowindows/CBeanCombo.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "partners/partners/CBeanComboCollaboratore.h"
#include "partners/partners/CBeanComboSedeSocieta.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "partners/partners/PartnerFormUi.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CExceptionReport.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "warehouse/CCausaleSet.h"
#include "warehouse/CDocumentoSet.h"
#include "data/warehouse/CDomainDocumento.h"
#include "warehouse/CProgressivoCausaleCompletoSet.h"
#include "warehouse/CProgressivoSet.h"
#include "warehouse/CStatoOrdineSet.h"
#include "data/warehouse/DomainRows.h"
#include "warehouse/causals/CDlgListaCausale.h"
#include "warehouse/combos/CBeanComboCausaleMagazzino.h"
#include "warehouse/combos/CBeanComboStatoOrdine.h"
#include "warehouse/documents/CChildDlgCarrello.h"
#include "warehouse/tables/CDlgListaStatoOrdine.h"

#include <QAbstractButton>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgDocumentoBase, CDorvoFormDialog)

namespace document_dialog_base {

CExtComboBox* combo(QWidget* parent, int id) {
    auto* box = new CExtComboBox(parent);
    CDialogItem::SetID(box, id);
    // As wide as its column lets it, never wider for a long name: the header's three columns
    // fit the screen whatever the company, its sites, agents and causals are called.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(12);
    return box;
}

QDateTimeEdit* datePicker(QWidget* parent, int id) {
    auto* picker = new QDateTimeEdit(parent);
    CDialogItem::SetID(picker, id);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

// A value whose status is not valid gives a null QDate instead of a made-up day. The time is
// dropped, because the caller compares whole days.
QDate dateOf(const COleDateTime& value) {
    return value.GetStatus() == COleDateTime::valid
               ? QDate(value.GetYear(), value.GetMonth(), value.GetDay())
               : QDate();
}

// Builds the date at midnight, so the dates taken from the pickers carry no time of day.
COleDateTime fromDate(const QDate& date) {
    return COleDateTime(date.year(), date.month(), date.day(), 0, 0, 0);
}

// The exact text among the items of the box; -1 when none.
int findExact(const CExtComboBox* box, const QString& text) {
    // A plain QString comparison: case and blanks count, so "a" does not find "A", and an empty
    // text does not find the single blank that MemorizzaSerie stores for no series.
    for (int i = 0; i < box->GetCount(); ++i) {
        QString item;
        box->GetLBText(i, item);
        if (item == text)
            return i;
    }
    return -1;
}

} // namespace document_dialog_base

namespace ddb = document_dialog_base;

// Of the two constructors only this one turns on SetFatturazione for the site bean. A dialog that
// passes its own template id starts without it and has to set it when it wants the same list of
// sites.
CDlgDocumentoBase::CDlgDocumentoBase(QWidget* parent, CDatabase* database, CDomainDocumento& documento)
    : CDorvoFormDialog(IDD, parent, database), m_Documento(documento) {
    Initialize(database);
    m_beanSedeSocieta->SetFatturazione(true);
}

CDlgDocumentoBase::CDlgDocumentoBase(UINT templateId, QWidget* parent, CDatabase* database,
                                     CDomainDocumento& documento)
    : CDorvoFormDialog(templateId, parent, database), m_Documento(documento) {
    Initialize(database);
}

CDlgDocumentoBase::~CDlgDocumentoBase() = default;

// The beans are created before the controls but know nothing of them yet: OnEventPreLoad ties the
// two together. Without a database the header is still built, and the default state stays at -1.
void CDlgDocumentoBase::Initialize(CDatabase* database) {
    m_dataDocumento = COleDateTime::GetCurrentTime();
    m_dataMovimento = COleDateTime::GetCurrentTime();
    m_nIdModulo = 5;
    m_bLockCausale = false;
    // -1 stands for no state throughout this class: it is the id of the "Nessuno stato" entry and
    // the value stored when the causal wants no state.
    m_lStatoOrdinePredefinito = -1;

    m_beanSocieta = std::make_unique<CBeanComboSocieta>(database);
    m_beanSedeSocieta = std::make_unique<CBeanComboSedeSocieta>(database);
    m_beanDeposito = std::make_unique<CBeanComboSedeSocieta>(database);
    m_beanAgente = std::make_unique<CBeanComboCollaboratore>(database);
    m_beanStato = std::make_unique<CBeanComboStatoOrdine>(database);
    m_beanCausale = std::make_unique<CBeanComboCausaleMagazzino>(database);
    CostruisciTestata();

    if (!database)
        return;
    // The configured state is kept only if its row still exists. With the parameter at 7 and no
    // state 7 in the table, m_lStatoOrdinePredefinito stays -1; a missing or non-numeric parameter
    // is looked up as 0.
    const long stato = CConfigReader::GetParam(database, QStringLiteral("default/documento/statoordine")).toLong();
    try {
        // Only the result of the read matters here, whether a row was found, so the row callback
        // is empty.
        if (domain_rows::ReadRows<CStatoOrdineSet>(database, QStringLiteral("ID = ?"), {qlonglong(stato)}, {},
                                                   true, [](const CStatoOrdineSet&) {}))
            m_lStatoOrdinePredefinito = stato;
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
}

// Creates the header controls, lays them out and connects them. No data is read here, so it also
// works with a null database.
void CDlgDocumentoBase::CostruisciTestata() {
    setWindowTitle(QStringLiteral("Documento"));
    m_pTestata = new QWidget(this);
    m_comboSocieta = ddb::combo(m_pTestata, 8956);
    m_comboSedeSocieta = ddb::combo(m_pTestata, 8954);
    m_comboDeposito = ddb::combo(m_pTestata, 8944);
    m_comboAgente = ddb::combo(m_pTestata, 8926);
    m_comboStato = ddb::combo(m_pTestata, 8950);
    m_btnStatoSel = PartnerFormUi::NewSmallButton(QStringLiteral("..."), m_pTestata);
    CDialogItem::SetID(m_btnStatoSel, 9384);
    m_comboCausale = ddb::combo(m_pTestata, 8940);
    m_btnCausaleSel = PartnerFormUi::NewSmallButton(QStringLiteral("..."), m_pTestata);
    CDialogItem::SetID(m_btnCausaleSel, 8941);
    m_comboSerie = ddb::combo(m_pTestata, 8955);
    m_editNumero = new QLineEdit(m_pTestata);
    CDialogItem::SetID(m_editNumero, 8949);
    m_editNumero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // At most nine digits can be typed, so the largest number, 999999999, stays below the 32-bit
    // limit of 2147483647 and fits a long on every platform. An empty box passes the validator
    // too.
    m_editNumero->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), m_editNumero));
    m_dateDocumento = ddb::datePicker(m_pTestata, 8942);
    m_dateMovimento = ddb::datePicker(m_pTestata, 8943);

    // Locked to begin with. OnEventPreLoad opens the company on a new document, and the causal too
    // unless m_bLockCausale is set; the state is opened or closed by the causal in OnEventLoad and
    // AggiornaImpostazioni.
    m_comboSocieta->setEnabled(false);
    m_comboStato->setEnabled(false);
    m_btnStatoSel->setEnabled(false);
    m_comboCausale->setEnabled(false);
    m_btnCausaleSel->setEnabled(false);

    auto* grid = new QGridLayout(m_pTestata);
    grid->setContentsMargins(0, 0, 0, 0);
    // Each logical column takes two grid columns, the caption at column * 2 and the field right
    // after it. Logical column 2 therefore uses grid columns 4 and 5. A button, when given, shares
    // the field's cell and the field takes the spare width.
    auto put = [grid, this](int row, int column, const QString& label, QWidget* field, QWidget* button = nullptr) {
        auto* caption = new QLabel(label, m_pTestata);
        caption->setBuddy(field);
        grid->addWidget(caption, row, column * 2);
        if (button) {
            auto* pair = new QHBoxLayout;
            pair->setSpacing(2);
            pair->addWidget(field, 1);
            pair->addWidget(button);
            grid->addLayout(pair, row, column * 2 + 1);
        } else {
            grid->addWidget(field, row, column * 2 + 1);
        }
    };
    put(0, 0, QStringLiteral("Società"), m_comboSocieta);
    put(0, 1, QStringLiteral("Sede"), m_comboSedeSocieta);
    put(0, 2, QStringLiteral("Deposito"), m_comboDeposito);
    put(1, 0, QStringLiteral("Agente"), m_comboAgente);
    put(1, 1, QStringLiteral("Stato"), m_comboStato, m_btnStatoSel);
    put(1, 2, QStringLiteral("Causale"), m_comboCausale, m_btnCausaleSel);
    put(2, 0, QStringLiteral("Serie"), m_comboSerie);
    put(2, 1, QStringLiteral("Numero"), m_editNumero);
    // The two dates one under the other in the third column, so that the header is no wider
    // than its three columns of names.
    put(2, 2, QStringLiteral("Data documento"), m_dateDocumento);
    put(3, 2, QStringLiteral("Data movimento"), m_dateMovimento);
    // Columns 1, 3 and 5 are the ones with the fields; they share the spare width equally while
    // the captions keep their own size.
    for (int c : {1, 3, 5})
        grid->setColumnStretch(c, 1);

    auto* buttons = PulsantiOkAnnulla(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTestata);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // The state combo is missing from this list because its colour depends on the causal;
    // ColoraStato paints it.
    for (QWidget* field : {static_cast<QWidget*>(m_comboCausale), static_cast<QWidget*>(m_dateDocumento),
                           static_cast<QWidget*>(m_dateMovimento), static_cast<QWidget*>(m_comboDeposito),
                           static_cast<QWidget*>(m_comboSedeSocieta), static_cast<QWidget*>(m_comboSerie)})
        PartnerFormUi::PaintMandatoryChoice(field);
    PartnerFormUi::PaintOptionalChoice(m_comboAgente);

    // Qt does not support exceptions that leave a slot, so the handlers, many of which read the
    // database, are all connected through this wrapper.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    // Runs the handler only for a real change of selection made while m_nImpostazione is 0. Code
    // that selects an item under a CImpostazioneInCorso therefore has to store the value in the
    // document itself, as no handler will do it.
    auto onSelchange = [this, guard](CExtComboBox* box, void (CDlgDocumentoBase::*handler)()) {
        connect(box, &CExtComboBox::comboNotify, this, guard([this, handler](int code) {
                    if (code == CBN_SELCHANGE && m_nImpostazione == 0)
                        (this->*handler)();
                }));
    };
    onSelchange(m_comboCausale, &CDlgDocumentoBase::OnSelchangeDocCausale);
    onSelchange(m_comboSerie, &CDlgDocumentoBase::OnSelchangeDocSerie);
    onSelchange(m_comboSedeSocieta, &CDlgDocumentoBase::OnSelchangeDocSedeSocieta);
    onSelchange(m_comboDeposito, &CDlgDocumentoBase::OnSelchangeDocDeposito);
    onSelchange(m_comboAgente, &CDlgDocumentoBase::OnSelchangeDocAgente);
    onSelchange(m_comboSocieta, &CDlgDocumentoBase::OnCbnSelchangeDocSocieta);
    onSelchange(m_comboStato, &CDlgDocumentoBase::OnCbnSelchangeDocStato);
    connect(m_btnCausaleSel, &QPushButton::clicked, this, guard([this] { OnDocCausaleSel(); }));
    connect(m_btnStatoSel, &QPushButton::clicked, this, guard([this] { OnBnClickedDocStatoSel(); }));
    // The dates also wait for m_bCaricato: until OnEventPostLoad has finished, a date set in the
    // picker is the document being loaded, and treating it as a change could renumber the
    // document.
    connect(m_dateDocumento, &QDateTimeEdit::dateChanged, this, guard([this] {
                if (m_bCaricato && m_nImpostazione == 0)
                    OnDtnDatetimechangeDocDataDocumento();
            }));
    connect(m_dateMovimento, &QDateTimeEdit::dateChanged, this, guard([this] {
                if (m_bCaricato && m_nImpostazione == 0)
                    OnDtnDatetimechangeDocDataMovimento();
            }));
}

// ---- public set-up ------------------------------------------------------------------------

void CDlgDocumentoBase::SetIdSocieta(long id) {
    // Only the document changes here, not the combo. The call belongs before loading, when
    // OnEventLoad reads the company from the document and selects it.
    m_Documento.Set_ID_SOCIETA(id);
}

void CDlgDocumentoBase::SetId(long id) {
    m_Documento.Set_ID(id);
}

long CDlgDocumentoBase::GetId() const {
    return m_Documento.Get_ID();
}

void CDlgDocumentoBase::SetIdCausale(long id) {
    m_Documento.SetCausale(id);
}

bool CDlgDocumentoBase::IsCarrelloCreato() const {
    // A cart that has been allocated but has no parent widget yet does not count as created. Its
    // controls are not to be filled or read, so the callers test this and not just the pointer.
    return m_pCarrello && m_pCarrello->parentWidget();
}

// ---- loading ------------------------------------------------------------------------------

bool CDlgDocumentoBase::OnEventPreLoad() {
    // While this object lives, the change handlers ignore what the code does to the controls. Such
    // guards are nested freely, as when OnCbnSelchangeDocSocieta calls CaricaSerie, and end with
    // their scope, also on an early return.
    CImpostazioneInCorso impostazione(m_nImpostazione);
    // The cart comes first because the settings below are passed on to it. A false result stops
    // the loading before any combo is tied to its bean.
    if (!AllocaCarrello())
        return false;
    const EDorvoWindowOperation operation = GetOperation();
    if (operation == eOperationInsert || operation == eOperationNew) {
        m_comboSocieta->setEnabled(true);
        if (!m_bLockCausale) {
            m_comboCausale->setEnabled(true);
            m_btnCausaleSel->setEnabled(true);
        }
    }
    if (m_pCarrello) {
        m_pCarrello->SetIdModulo(m_nIdModulo);
        // Insert, modify and view reach the cart as they are; every other operation, eOperationNew
        // included, is passed as eOperationNone.
        m_pCarrello->SetOperation(operation == eOperationInsert || operation == eOperationModify ||
                                          operation == eOperationView
                                      ? operation
                                      : eOperationNone);
        m_pCarrello->SetIdSocieta(m_Documento.Get_ID_SOCIETA());
    }
    // The extra entries give agent and state a choice that means none. Their id is -1, the value
    // that then goes into the document.
    m_beanAgente->AggiungiElementoNull(true, QStringLiteral("*** Nessun agente ***"), -1);
    m_beanStato->AggiungiElementoNull(true, QStringLiteral("*** Nessuno stato ***"), -1);
    const std::pair<CExtComboBox*, CBeanCombo*> beans[] = {
        {m_comboSocieta, m_beanSocieta.get()},  {m_comboSedeSocieta, m_beanSedeSocieta.get()},
        {m_comboDeposito, m_beanDeposito.get()}, {m_comboAgente, m_beanAgente.get()},
        {m_comboStato, m_beanStato.get()},       {m_comboCausale, m_beanCausale.get()},
    };
    // Ties each bean to its combo. This has to happen before OnEventLoad, which fills and selects
    // only through the beans and never names the boxes again when it does so.
    for (const auto& [box, bean] : beans)
        CDataExchange::Run(this, false, [box, bean](CDataExchange* pDX) { DDX_BeanComboControl(pDX, box, *bean); });
    return true;
}

bool CDlgDocumentoBase::OnEventLoad() {
    CImpostazioneInCorso impostazione(m_nImpostazione);
    const EDorvoWindowOperation operation = GetOperation();
    const bool insert = operation == eOperationInsert || operation == eOperationNew;
    CDomainDocumento& d = m_Documento;
    // A new document without a causal gets one here, before anything else is loaded, because
    // state, series and number all depend on it. The configured default comes first; when it gives
    // no valid id, the causal list is loaded and its first entry taken.
    if (insert && d.Get_CAUSALE().Get_ID() < 1) {
        long id = GetIdCausaleDocumentoPredefinita();
        if (id < 1) {
            m_beanCausale->SetCheckFNuovo(true);
            m_beanCausale->SetIdModulo(m_nIdModulo);
            m_beanCausale->Carica();
            if (m_comboCausale->GetCount() > 0) {
                m_comboCausale->SetCurSel(0);
                // Memorizza takes the combo's selection into the bean; without it GetID below
                // would not see the entry just selected.
                m_beanCausale->Memorizza();
            }
            id = m_beanCausale->GetID();
        }
        d.SetCausale(id);
    }
    // The default state is given only to new documents whose causal uses one. An existing document
    // keeps the state it was stored with.
    if (insert && d.Get_CAUSALE().Get_ID() > 0 && d.Get_CAUSALE().WantStatoDocumento())
        d.Set_ID_STATO_ORDINE(m_lStatoOrdinePredefinito);

    m_beanSocieta->SetID(d.Get_ID_SOCIETA());
    m_beanSocieta->Carica();
    m_beanSocieta->Seleziona();
    // The lists of sites and depots depend on the company, so the company is set before Carica.
    // The id is set before Seleziona, which picks the document's own entry in the loaded list.
    for (auto [bean, id] : {std::pair{m_beanSedeSocieta.get(), d.Get_ID_SEDE_SOCIETA()},
                            std::pair{m_beanDeposito.get(), d.Get_ID_DEPOSITO()}}) {
        bean->SetSocieta(d.Get_ID_SOCIETA());
        bean->SetID(id);
        bean->Carica();
        bean->Seleziona();
    }
    // Needs the causal, company and year already in the document. It only fills the list; the
    // series is selected later, in OnEventPostLoad.
    CaricaSerie();
    m_beanAgente->SetSocieta(d.Get_ID_SOCIETA());
    m_beanAgente->SetID(d.Get_ID_AGENTE_SEDE_SOCIETA());
    m_beanAgente->Carica();
    m_beanAgente->Seleziona();

    // The list is loaded again even if the default causal was just taken from it, this time with
    // the document's causal as the id to select.
    m_beanCausale->SetCheckFNuovo(insert);
    m_beanCausale->SetIdModulo(m_nIdModulo);
    m_beanCausale->SetID(d.Get_CAUSALE().Get_ID());
    m_beanCausale->Carica();
    m_beanCausale->Seleziona();

    const bool stato = d.Get_CAUSALE().WantStatoDocumento();
    m_comboStato->setEnabled(stato);
    m_btnStatoSel->setEnabled(stato);
    m_beanStato->SetID(d.Get_ID_STATO_ORDINE());
    m_beanStato->Carica();
    m_beanStato->Seleziona();
    ColoraStato();

    // The dates go to the two members, not to the pickers, because DoDataExchange moves the
    // members to and from the controls.
    d.Get_DATA_DOCUMENTO(m_dataDocumento);
    d.Get_DATA_MOVIMENTO(m_dataMovimento);
    if (IsCarrelloCreato())
        m_pCarrello->FromDomainToDialog();
    return true;
}

bool CDlgDocumentoBase::OnEventPostLoad() {
    {
        CImpostazioneInCorso impostazione(m_nImpostazione);
        // If the document's series is not in the list, this takes the first one and writes it into
        // the document, so it has to run before the number is generated.
        SelezionaSerie();
        m_beanAgente->Seleziona();
        const EDorvoWindowOperation operation = GetOperation();
        // Only a new document is numbered on opening. One opened for change or view keeps its
        // stored number.
        if (operation == eOperationInsert || operation == eOperationNew)
            AggiornaNumeroDocumento();
        AggiornaImpostazioniCarrello();
    }
    // Set last, after the guarded block: from here on a date changed in a picker counts as the
    // user's own change.
    m_bCaricato = true;
    return true;
}

// The number is exchanged directly with the document, while the dates stop in m_dataDocumento and
// m_dataMovimento until FromDialogToDomain or a date handler copies them on. The guard is needed
// because filling the pickers fires dateChanged.
void CDlgDocumentoBase::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    CImpostazioneInCorso impostazione(m_nImpostazione);
    DDX_Text(pDX, m_editNumero, m_Documento.Ref_NUMERO());
    DDX_DateTimeCtrl(pDX, m_dateDocumento, m_dataDocumento);
    DDX_DateTimeCtrl(pDX, m_dateMovimento, m_dataMovimento);
}

// Chooses the configured causal by the partner: the customer's by default, the supplier's when the
// document has a partner whose m_F_TIPO_RAPPORTO is 2. Returns -1 when there is none to use.
long CDlgDocumentoBase::GetIdCausaleDocumentoPredefinita() {
    CDatabase* db = GetDatabase();
    long chiave = CConfigReader::GetParam(db, QStringLiteral("default/documento/cliente/causale")).toLong();
    try {
        if (m_Documento.Get_FORN_ID() > 0) {
            long rapporto = 0;
            const bool trovata = domain_rows::ReadRows<CAziendaSet>(
                db, QStringLiteral("ID = ?"), {qlonglong(m_Documento.Get_FORN_ID())}, {}, true,
                [&](const CAziendaSet& rs) { rapporto = rs.m_F_TIPO_RAPPORTO; });
            if (trovata && rapporto == 2)
                chiave = CConfigReader::GetParam(db, QStringLiteral("default/documento/fornitore/causale")).toLong();
        }
        long id = -1;
        // The configured id is looked up in the causal table, and id is filled only from a row
        // found. A parameter that points to a deleted causal thus gives -1 and not a dead key.
        domain_rows::ReadRows<CCausaleSet>(db, QStringLiteral("ID = ?"), {qlonglong(chiave)}, {}, true,
                                           [&](const CCausaleSet& rs) { id = rs.m_ID; });
        return id;
    } catch (const CDBException&) {
        // A database error is not shown: -1 sends OnEventLoad to its other way, the first causal
        // of the list.
        return -1;
    }
}

// ---- series and number --------------------------------------------------------------------

void CDlgDocumentoBase::CaricaSerie() {
    CImpostazioneInCorso impostazione(m_nImpostazione);
    m_comboSerie->ResetContent();
    try {
        // One entry for each counter row of this causal, company and year, sorted by series. A
        // change to any of the three makes the list out of date, which is why their handlers call
        // this method again.
        domain_rows::ReadRows<CProgressivoCausaleCompletoSet>(
            GetDatabase(), QStringLiteral("(ID_CAUSALE = ?) AND (ID_SOCIETA = ?) AND (ANNO_PROG = ?)"),
            {qlonglong(m_Documento.Get_CAUSALE().Get_ID()), qlonglong(m_Documento.Get_ID_SOCIETA()),
             qlonglong(m_Documento.Get_ANNO())},
            QStringLiteral("SERIE_PROG"), false,
            [this](const CProgressivoCausaleCompletoSet& rs) { m_comboSerie->AddString(rs.m_SERIE_PROG); });
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    const EDorvoWindowOperation operation = GetOperation();
    const QString& serie = m_Documento.Get_SERIE();
    // An existing document may have a series that no longer has a counter. With "B" stored and
    // only "A" and "C" in the list, SelezionaSerie would fall back to "A" and change the document;
    // adding "B" keeps it. A new document gets only series that have a counter.
    if (operation != eOperationInsert && operation != eOperationNew && !serie.isEmpty() &&
        ddb::findExact(m_comboSerie, serie) < 0)
        m_comboSerie->AddString(serie);
}

void CDlgDocumentoBase::MemorizzaSerie() {
    const int selected = m_comboSerie->GetCurSel();
    QString serie;
    if (selected >= 0)
        m_comboSerie->GetLBText(selected, serie);
    // With nothing selected the series becomes a single blank, not an empty text. Code that shows
    // the series has to trim it, as ProgressivoMancante does.
    m_Documento.Set_SERIE(selected >= 0 ? serie : QStringLiteral(" "));
}

// Selects the document's series in the loaded list, so CaricaSerie has to come first. Only an
// exact match leaves the document alone.
void CDlgDocumentoBase::SelezionaSerie() {
    CImpostazioneInCorso impostazione(m_nImpostazione);
    const int found = ddb::findExact(m_comboSerie, m_Documento.Get_SERIE());
    if (found >= 0) {
        m_comboSerie->SetCurSel(found);
        return;
    }
    // No match: the first series is taken, or none if the list is empty, and written back so that
    // combo and document agree. The number generated next is then for the series on show.
    m_comboSerie->SetCurSel(m_comboSerie->GetCount() > 0 ? 0 : -1);
    MemorizzaSerie();
}

void CDlgDocumentoBase::AggiornaNumeroDocumento() {
    // Replaces the number in the document, also one typed by hand. Callers first settle company,
    // causal, year and series in the document.
    m_Documento.Set_NUMERO(m_Documento.GeneraNumeroDocumento());
    MostraNumero();
}

void CDlgDocumentoBase::MostraNumero() {
    CImpostazioneInCorso impostazione(m_nImpostazione);
    m_editNumero->setText(QString::number(m_Documento.Get_NUMERO()));
}

// The caller reads annoPrima before it sets the new date. Going from 2023 to 2024 reloads the
// series and numbers the document again; a move within 2024 returns at once and keeps a number
// typed by hand.
void CDlgDocumentoBase::CambioAnno(long annoPrima) {
    if (m_Documento.Get_ANNO() == annoPrima)
        return;
    CaricaSerie();
    SelezionaSerie();
    AggiornaNumeroDocumento();
}

bool CDlgDocumentoBase::LeggiProgressivo(QString& idProgressivo, long& numeroProgressivo) {
    // Looks up the counter by company, causal, series and year, all taken from the document. When
    // no row matches it returns false and leaves both output values as the caller set them.
    return domain_rows::ReadRows<CProgressivoCausaleCompletoSet>(
        GetDatabase(),
        QStringLiteral("(ID_SOCIETA = ?) AND (ID_CAUSALE = ?) AND (SERIE_PROG = ?) AND (ANNO_PROG = ?)"),
        {qlonglong(m_Documento.Get_ID_SOCIETA()), qlonglong(m_Documento.Get_CAUSALE().Get_ID()),
         m_Documento.Get_SERIE(), qlonglong(m_Documento.Get_ANNO())},
        {}, true, [&](const CProgressivoCausaleCompletoSet& rs) {
            idProgressivo = rs.m_ID_PROGRESSIVO;
            numeroProgressivo = rs.m_NUMERO_PROG;
        });
}

// Returns the message to show when the document has no counter to take its number from, or an
// empty text when nothing is missing. It only reads; CheckFields decides what to do with the
// message.
QString CDlgDocumentoBase::ProgressivoMancante() {
    const CDomainDocumento& d = m_Documento;
    // The counter sale numbers by workstation; the system's own causals are not numbered by a
    // counter.
    if (d.Get_CAUSALE().Get_F_VENDITA_BANCO() == 1 || d.Get_CAUSALE().Get_F_SISTEMA() == 1)
        return {};
    QString idProgressivo;
    long numeroProgressivo = 0;
    if (LeggiProgressivo(idProgressivo, numeroProgressivo))
        return {};
    // The counter the causal numbers from in another year or company, else the one a new
    // company's causal gets.
    const qlonglong causale = d.Get_CAUSALE().Get_ID();
    // Rows of real years carry ORDINE 0 and come before the template's, which carry 1; among them
    // the latest year wins. With counters in 2022 and 2023 and one in the template, the one of
    // 2023 is named. An empty result means that the causal has no counter at all.
    const QString nome =
        CSqlValue::First(GetDatabase(),
                         QStringLiteral("SELECT FIRST 1 ID_PROGRESSIVO FROM (SELECT ID_PROGRESSIVO, 0 AS ORDINE, "
                                        "ANNO_PROGRESSIVO FROM PROGRESSIVO_CAUSALE WHERE ID_CAUSALE = ? UNION ALL "
                                        "SELECT ID_PROGRESSIVO, 1, 0 FROM PROGRESSIVO_CAUSALE_TMPL WHERE ID_CAUSALE = ?) "
                                        "ORDER BY ORDINE, ANNO_PROGRESSIVO DESC"),
                         {causale, causale})
            .toString()
            .trimmed();
    const QString serie = d.Get_SERIE().trimmed();
    // For year 2024 and series "A" this gives: l'anno 2024 e la serie "A". For the blank series it
    // stops after the year.
    const QString dove = QStringLiteral("l'anno %1%2").arg(d.Get_ANNO()).arg(
        serie.isEmpty() ? QString() : QStringLiteral(" e la serie \"%1\"").arg(serie));
    // The texts are passed in a single arg call, which fills all places in one pass. A description
    // that contains something like "%3" is therefore not taken for a place to fill.
    if (!nome.isEmpty())
        return QStringLiteral("ATTENZIONE!!!\nManca il progressivo \"%1\" della causale \"%2\" per la società e %3:\n"
                              "il documento non può essere numerato.\n"
                              "Creare il progressivo (Tabelle, \"Progressivo\") oppure inserire il numero del documento.")
            .arg(nome, d.Get_CAUSALE().Get_DESCRIZIONE(), dove);
    return QStringLiteral("ATTENZIONE!!!\nLa causale \"%1\" non ha un progressivo per la società e %2:\n"
                          "il documento non può essere numerato.\n"
                          "Associare un progressivo alla causale (Tabelle, \"Causale\") oppure inserire il numero "
                          "del documento.")
        .arg(d.Get_CAUSALE().Get_DESCRIZIONE(), dove);
}

// Returns true when the number is free. When it is taken, the document gets another number and the
// result is still false, so the user sees the new number and has to save again. A database error
// also gives false.
bool CDlgDocumentoBase::VerificaNumeroProgressivoDocumento() {
    CDatabase* db = GetDatabase();
    const CDomainDocumento& d = m_Documento;
    try {
        QString idProgressivo;
        long numeroProgressivo = 0;
        // Without a counter there is no numbering to clash with: a number typed by hand is
        // accepted as it is.
        if (!LeggiProgressivo(idProgressivo, numeroProgressivo))
            return true;
        // Several causals can share one counter, and a number has to be unique among all of them.
        // If causals 3 and 8 use the same counter, number 15 taken by a document of causal 8 is
        // also taken for causal 3.
        QStringList causali;
        domain_rows::ReadRows<CProgressivoCausaleCompletoSet>(
            db, QStringLiteral("(ID_SOCIETA = ?) AND (ID_PROGRESSIVO = ?) AND (ANNO_PROG = ?)"),
            {qlonglong(d.Get_ID_SOCIETA()), idProgressivo, qlonglong(d.Get_ANNO())}, {}, false,
            [&](const CProgressivoCausaleCompletoSet& rs) { causali << QString::number(rs.m_ID_CAUSALE); });
        if (causali.isEmpty())
            return true;

        // The causal keys come from the database as numbers; the other values are bound.
        QString filtro = QStringLiteral("(ID_SOCIETA = ?) AND (SERIE = ?) AND (ANNO = ?) AND (NUMERO = ?) AND "
                                        "(ID_CAUSALE IN (%1))")
                             .arg(causali.join(u','));
        QVariantList valori{qlonglong(d.Get_ID_SOCIETA()), d.Get_SERIE(), qlonglong(d.Get_ANNO()),
                            qlonglong(d.Get_NUMERO())};
        // Counter-sale numbers repeat each day and at each workstation, as the numbering
        // counts them.
        if (d.Get_CAUSALE().Get_F_VENDITA_BANCO() == 1) {
            COleDateTime movimento;
            d.Get_DATA_MOVIMENTO(movimento);
            // The cast drops a time stored with the movement date, so that it compares with the
            // bare day from dateOf. POSTAZIONE is filled in by FromDialogToDomain, which has to
            // run before this check.
            filtro += QStringLiteral(" AND (CAST(DATA_MOVIMENTO AS DATE) = ?) AND (POSTAZIONE = ?)");
            valori << ddb::dateOf(movimento) << d.Get_POSTAZIONE();
        }
        const EDorvoWindowOperation operation = GetOperation();
        // A document already stored would find itself and its own number, so its id is left out of
        // the search. A new one has no row of its own yet.
        if (operation != eOperationInsert && operation != eOperationNew) {
            filtro += QStringLiteral(" AND (ID <> ?)");
            valori << qlonglong(d.Get_ID());
        }
        if (!domain_rows::ReadRows<CDocumentoSet>(db, filtro, valori, {}, true, [](const CDocumentoSet&) {}))
            return true;
        NumeroGiaPresente(idProgressivo, numeroProgressivo);
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    return false;
}

void CDlgDocumentoBase::NumeroGiaPresente(const QString& idProgressivo, long numeroProgressivo) {
    // The message names the button by its caption, without the & that marks the shortcut key:
    // "&Registra" is shown as "Registra".
    QString pulsante = m_btnOK ? m_btnOK->text() : QStringLiteral("OK");
    pulsante.remove(u'&');
    CMessageBoxUtility::AfxMessageBox(
        this,
        QStringLiteral("ATTENZIONE!\n\nIl numero inserito (%1) per il documento è già presente.\n"
                       "Il campo NUMERO verrà modificato con il prossimo disponibile.\n\n"
                       "Ripetere l'operazione di registrazione/modifica cliccando di nuovo\n"
                       "sul pulsante %2 della maschera del documento.")
            .arg(m_Documento.Get_SERIE_E_NUMERO(), pulsante),
        MB_OK);
    CDatabase* db = GetDatabase();
    // Salva gets here either before its transaction starts or after it was rolled back, so what
    // this procedure does to the counter is not undone with the failed save.
    db->ExecuteSQL(QStringLiteral("EXECUTE PROCEDURE REIMPOSTA_PROGRESSIVO(?, ?, ?)"),
                   {qlonglong(m_Documento.Get_ID_SOCIETA()), idProgressivo, qlonglong(m_Documento.Get_ANNO())});
    // The counter is read again because the procedure may have moved it. If its row is not found,
    // the number passed by the caller is used.
    long numero = numeroProgressivo;
    domain_rows::ReadRows<CProgressivoSet>(
        db, QStringLiteral("(ID_SOCIETA = ?) AND (ID = ?) AND (ANNO = ?)"),
        {qlonglong(m_Documento.Get_ID_SOCIETA()), idProgressivo, qlonglong(m_Documento.Get_ANNO())}, {}, true,
        [&](const CProgressivoSet& rs) { numero = rs.m_NUMERO; });
    // The new number goes into the document and the box but is not saved; that takes another press
    // of the button.
    m_Documento.Set_NUMERO(numero);
    MostraNumero();
}

// ---- changes ------------------------------------------------------------------------------

void CDlgDocumentoBase::OnCbnSelchangeDocSocieta() {
    CImpostazioneInCorso impostazione(m_nImpostazione);
    CDomainDocumento& d = m_Documento;
    m_beanSocieta->Memorizza();
    d.Set_ID_SOCIETA(m_beanSocieta->GetID());
    // The old site or depot may not belong to the new company. When Seleziona finds no match, the
    // first entry is taken, and Memorizza brings it into the bean so that the ids stored below
    // match what the combos show.
    for (auto [bean, box] : {std::pair{m_beanSedeSocieta.get(), m_comboSedeSocieta},
                             std::pair{m_beanDeposito.get(), m_comboDeposito}}) {
        bean->SetSocieta(d.Get_ID_SOCIETA());
        bean->Carica();
        bean->Seleziona();
        if (box->GetCurSel() < 0 && box->GetCount() > 0)
            box->SetCurSel(0);
        bean->Memorizza();
    }
    d.Set_ID_SEDE_SOCIETA(m_beanSedeSocieta->GetID());
    d.Set_ID_DEPOSITO(m_beanDeposito->GetID());
    m_beanAgente->SetSocieta(d.Get_ID_SOCIETA());
    m_beanAgente->Carica();
    m_beanAgente->Seleziona();
    m_beanAgente->Memorizza();
    d.Set_ID_AGENTE_SEDE_SOCIETA(m_beanAgente->GetID());
    // The order matters: the series depend on the company just stored, the number on the series,
    // and the cart gets the company last.
    CaricaSerie();
    SelezionaSerie();
    MemorizzaSerie();
    AggiornaNumeroDocumento();
    AggiornaImpostazioniCarrello();
}

void CDlgDocumentoBase::OnSelchangeDocCausale() {
    {
        CImpostazioneInCorso impostazione(m_nImpostazione);
        m_beanCausale->Memorizza();
        // The causal goes into the document first, because the series, the number and the state
        // settings that follow are all worked out from it.
        m_Documento.SetCausale(m_beanCausale->GetID());
        CaricaSerie();
        SelezionaSerie();
        MemorizzaSerie();
        AggiornaNumeroDocumento();
        AggiornaImpostazioni();
    }
    // Asked after the guarded block, when the header already agrees with the new causal, and only
    // if there are lines. Answering no keeps the lines with the prices they have.
    if (IsCarrelloCreato() && !IsCarrelloEmpty() &&
        CMessageBoxUtility::AfxMessageBox(this,
                                          QStringLiteral("ATTENZIONE!!!\n\nLa causale è cambiata.\nI prezzi applicati "
                                                         "potrebbero non essere corretti.\n\nEliminare l'intero "
                                                         "dettaglio del documento?"),
                                          MB_ICONEXCLAMATION | MB_YESNO) == IDYES)
        DeleteCarrello();
}

void CDlgDocumentoBase::OnDocCausaleSel() {
    CDlgListaCausale lista(this, GetDatabase());
    lista.SetOperation(eOperationSelect);
    lista.SetIdModulo(m_nIdModulo);
    const bool ok = lista.DoModal() == IDOK;
    {
        // The guard ends before the handler is called. Selecting through the bean under it raises
        // no change, so OnSelchangeDocCausale is called directly below.
        CImpostazioneInCorso impostazione(m_nImpostazione);
        m_beanCausale->CaricaESeleziona(ok ? 1 : 0, lista.GetId());
    }
    OnSelchangeDocCausale();
}

void CDlgDocumentoBase::OnSelchangeDocSerie() {
    MemorizzaSerie();
    const EDorvoWindowOperation operation = GetOperation();
    // A new document always takes the number of the chosen series. For an existing one the user
    // decides, since its number may already be in use elsewhere; the series itself is changed in
    // either case.
    if (operation == eOperationInsert || operation == eOperationNew) {
        AggiornaNumeroDocumento();
        return;
    }
    if (CMessageBoxUtility::AfxMessageBox(
            this,
            QStringLiteral("ATTENZIONE!\n\nLa serie del documento è stata modificata.\n\nSi vuole aggiornare il "
                           "numero di documento\ncon il progressivo della serie selezionata?"),
            MB_ICONEXCLAMATION | MB_YESNO) == IDYES)
        AggiornaNumeroDocumento();
}

void CDlgDocumentoBase::OnDtnDatetimechangeDocDataDocumento() {
    CImpostazioneInCorso impostazione(m_nImpostazione);
    // The year has to be read before the date is set: CambioAnno compares it with the one the
    // document has afterwards.
    const long annoPrima = m_Documento.Get_ANNO();
    m_dataDocumento = ddb::fromDate(m_dateDocumento->date());
    m_Documento.Set_DATA_DOCUMENTO(m_dataDocumento);
    CambioAnno(annoPrima);
    // The movement date follows the document date. The setDate at the end fires dateChanged, and
    // the guard is what keeps the movement handler from running a second time through the same
    // change.
    m_dataMovimento = m_dataDocumento;
    m_Documento.Set_DATA_MOVIMENTO(m_dataMovimento);
    m_dateMovimento->setDate(m_dateDocumento->date());
}

// The counter's year is the movement date's (the year a save stores): a movement date moved
// to another year alone takes that year's series and number.
void CDlgDocumentoBase::OnDtnDatetimechangeDocDataMovimento() {
    CImpostazioneInCorso impostazione(m_nImpostazione);
    const long annoPrima = m_Documento.Get_ANNO();
    m_dataMovimento = ddb::fromDate(m_dateMovimento->date());
    m_Documento.Set_DATA_MOVIMENTO(m_dataMovimento);
    // For a document of 30/12/2023, moving only the movement date to 02/01/2024 makes the year
    // 2024 and takes a series and number of 2024. The document date stays as it was, and
    // CheckFields later asks about the differing years.
    m_Documento.Set_ANNO(m_dataMovimento.GetYear());
    CambioAnno(annoPrima);
}

void CDlgDocumentoBase::OnSelchangeDocSedeSocieta() {
    // Memorizza first, then GetID: the bean gives back the new id only after it has taken the
    // combo's selection. The handlers below work the same way.
    m_beanSedeSocieta->Memorizza();
    m_Documento.Set_ID_SEDE_SOCIETA(m_beanSedeSocieta->GetID());
}

void CDlgDocumentoBase::OnSelchangeDocDeposito() {
    m_beanDeposito->Memorizza();
    m_Documento.Set_ID_DEPOSITO(m_beanDeposito->GetID());
}

void CDlgDocumentoBase::OnSelchangeDocAgente() {
    m_beanAgente->Memorizza();
    m_Documento.Set_ID_AGENTE_SEDE_SOCIETA(m_beanAgente->GetID());
}

void CDlgDocumentoBase::OnCbnSelchangeDocStato() {
    m_beanStato->Memorizza();
    m_Documento.Set_ID_STATO_ORDINE(m_beanStato->GetID());
}

void CDlgDocumentoBase::OnBnClickedDocStatoSel() {
    CDlgListaStatoOrdine lista(this, GetDatabase());
    lista.SetOperation(eOperationSelect);
    const bool ok = lista.DoModal() == IDOK;
    // The guard keeps OnCbnSelchangeDocStato quiet while the list is filled and selected, so the
    // state is stored in the document here.
    CImpostazioneInCorso impostazione(m_nImpostazione);
    m_beanStato->CaricaESeleziona(ok ? 1 : 0, lista.GetId());
    m_beanStato->Memorizza();
    m_Documento.Set_ID_STATO_ORDINE(m_beanStato->GetID());
}

void CDlgDocumentoBase::AggiornaImpostazioni() {
    CImpostazioneInCorso impostazione(m_nImpostazione);
    const bool stato = m_Documento.Get_CAUSALE().WantStatoDocumento();
    m_comboStato->setEnabled(stato);
    m_btnStatoSel->setEnabled(stato);
    // A change of causal discards the state chosen before: the document gets the default state, or
    // -1 when the causal uses none. The list does not depend on the causal, so it is only selected
    // again and not reloaded.
    m_Documento.Set_ID_STATO_ORDINE(stato ? m_lStatoOrdinePredefinito : -1);
    m_beanStato->SetID(m_Documento.Get_ID_STATO_ORDINE());
    m_beanStato->Seleziona();
    ColoraStato();
    AggiornaImpostazioniCarrello();
}

void CDlgDocumentoBase::ColoraStato() {
    const CDomainCausaleMagazzino& causale = m_Documento.Get_CAUSALE();
    PartnerFormUi::PaintMandatoryChoice(m_comboStato, causale.WantStatoDocumentoObbligatorio());
    // The optional colour is applied only when the state is not mandatory; otherwise this second
    // call would paint over the first.
    if (!causale.WantStatoDocumentoObbligatorio())
        PartnerFormUi::PaintOptionalChoice(m_comboStato, causale.WantStatoDocumento());
}

// ---- the cart -----------------------------------------------------------------------------

void CDlgDocumentoBase::AggiornaImpostazioniCarrello() {
    // Only the company is passed on here. Derived dialogs override this method to hand more
    // settings to their cart.
    if (m_pCarrello)
        m_pCarrello->SetIdSocieta(m_Documento.Get_ID_SOCIETA());
}

void CDlgDocumentoBase::DeleteCarrello() {
    if (m_pCarrello)
        m_pCarrello->DeleteDettaglio();
}

bool CDlgDocumentoBase::IsCarrelloEmpty() {
    // A cart not yet placed in the dialog counts as empty, so its lines are never asked for before
    // it exists as a pane.
    return !m_pCarrello || !m_pCarrello->parentWidget() || m_pCarrello->IsDettaglioEmpty();
}

// ---- saving -------------------------------------------------------------------------------

void CDlgDocumentoBase::FromDialogToDomain() {
    CDomainDocumento& d = m_Documento;
    m_beanSocieta->Memorizza();
    d.Set_ID_SOCIETA(m_beanSocieta->GetID());
    d.Set_DATA_DOCUMENTO(m_dataDocumento);
    d.Set_DATA_MOVIMENTO(m_dataMovimento);
    // The year is that of the movement date, not of the document date: 30/12/2023 with a movement
    // on 02/01/2024 is stored under 2024. An invalid movement date gives -1.
    d.Set_ANNO(m_dataMovimento.GetStatus() == COleDateTime::valid ? m_dataMovimento.GetYear() : -1);
    MemorizzaSerie();
    m_beanSedeSocieta->Memorizza();
    m_beanDeposito->Memorizza();
    m_beanAgente->Memorizza();
    d.Set_ID_SEDE_SOCIETA(m_beanSedeSocieta->GetID());
    d.Set_ID_DEPOSITO(m_beanDeposito->GetID());
    d.Set_ID_AGENTE_SEDE_SOCIETA(m_beanAgente->GetID());
    if (d.Get_CAUSALE().WantStatoDocumento()) {
        m_beanStato->Memorizza();
        d.Set_ID_STATO_ORDINE(m_beanStato->GetID());
    } else {
        d.Set_ID_STATO_ORDINE(-1);
    }
    if (IsCarrelloCreato()) {
        // UpdateData first moves the cart's controls into its members, and only then can
        // FromDialogToDomain carry them into the document. The other way round an edit still in a
        // control would be lost.
        m_pCarrello->UpdateData(TRUE);
        m_pCarrello->FromDialogToDomain();
    }
    // The workstation is part of what makes a counter-sale number unique, so it is set before
    // CheckFields. Without an application or a user the document keeps the value it had.
    if (CApplicationAdministrator* application = CApplicationAdministrator::GetInstance())
        if (CUserAdministrator* user = application->GetUser())
            d.Set_POSTAZIONE(user->GetIDPOSTAZIONE());
}

// Tests the document, not the controls, so FromDialogToDomain has to run first. The first failure
// ends the checks, with the focus on the field to correct.
bool CDlgDocumentoBase::CheckFields() {
    const CDomainDocumento& d = m_Documento;
    // dropDown may be true only when focus is a CExtComboBox, since the cast is not checked. The
    // number box is therefore passed with false. It returns false so that a check can end with one
    // statement.
    const auto refuse = [this](const QString& text, QWidget* focus, bool dropDown) {
        CMessageBoxUtility::AfxMessageBox(this, text, MB_ICONEXCLAMATION | MB_OK);
        focus->setFocus();
        if (dropDown)
            static_cast<CExtComboBox*>(focus)->ShowDropDown(TRUE);
        return false;
    };
    if (d.Get_ID_SOCIETA() <= 0)
        return refuse(QStringLiteral("ATTENZIONE!!!\nPer il documento corrente non è stata impostata una società.\n"
                                     "E' necessario impostare tale campo prima di salvare il documento."),
                      m_comboSocieta, false);
    if (d.Get_ID_SEDE_SOCIETA() <= 0)
        return refuse(QStringLiteral("ATTENZIONE!!!\nPer il documento corrente non è stata impostata la sede "
                                     "della società.\nE' necessario impostare tale campo prima di salvare il "
                                     "documento."),
                      m_comboSedeSocieta, true);
    if (d.Get_ID_DEPOSITO() <= 0)
        return refuse(QStringLiteral("ATTENZIONE!!!\nPer il documento corrente non è stato impostato il deposito.\n"
                                     "E' necessario impostare tale campo prima di salvare il documento."),
                      m_comboDeposito, true);
    if (d.Get_CAUSALE().WantStatoDocumentoObbligatorio() && d.Get_ID_STATO_ORDINE() <= 0)
        return refuse(QStringLiteral("ATTENZIONE!!!\nPer il documento corrente non è stato impostato lo stato.\n"
                                     "E' necessario impostare tale campo prima di salvare."),
                      m_comboStato, true);
    // A document of a causal without a counter for its company, year and series is never
    // numbered 0: the user learns which counter is missing, or types the number.
    if (d.Get_NUMERO() <= 0) {
        const QString mancante = ProgressivoMancante();
        if (!mancante.isEmpty())
            return refuse(mancante, m_editNumero, false);
    }
    // Reached with a number of 0 or less only if no counter is reported missing, as for a counter
    // sale. The user may then keep it, but MB_DEFBUTTON2 makes No the answer to a plain Enter.
    if (d.Get_NUMERO() <= 0 &&
        CMessageBoxUtility::AfxMessageBox(
            this,
            QStringLiteral("ATTENZIONE!!!\nPer il documento corrente è stato specificato un numero non valido.\n"
                           "Molto probabilmente il valore inserito non è corretto.\n"
                           "Si consiglia di modificarlo per rendere più agevole una successiva\n"
                           "ricerca del documento corrente utilizzando il valore inserito\n\n"
                           "Si desidera salvare il documento con il numero corrente?"),
            MB_ICONEXCLAMATION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return false;
    const int annoDocumento = m_dataDocumento.GetYear();
    const int annoMovimento = m_dataMovimento.GetYear();
    const int annoCorrente = COleDateTime::GetCurrentTime().GetYear();
    // Two comparisons cover the three years: if the document's year equals both the others, those
    // are equal too. With both dates in 2023 and today in 2024 the question is still asked.
    if ((annoDocumento != annoMovimento || annoDocumento != annoCorrente) &&
        CMessageBoxUtility::AfxMessageBox(
            this,
            QStringLiteral("ATTENZIONE!!!\nL'anno del documento (%1), l'anno del movimento (%2) e l'anno corrente "
                           "(%3) sono diversi tra loro.\n\nSi desidera salvare il documento con le date inserite?")
                .arg(annoDocumento)
                .arg(annoMovimento)
                .arg(annoCorrente),
            MB_ICONEXCLAMATION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return false;
    // Comes last because it can replace the number; the earlier checks and questions have then
    // already been passed with the values the user entered.
    return VerificaNumeroProgressivoDocumento();
}

bool CDlgDocumentoBase::OnEventNew() {
    return Salva(true);
}

bool CDlgDocumentoBase::OnEventUpdate() {
    return Salva(false);
}

// Shared by insert and update. Returns true only after the commit; otherwise the dialog can stay
// open and the user try again.
bool CDlgDocumentoBase::Salva(bool nuovo) {
    CDatabase* db = GetDatabase();
    // Kept because storing a new document can give it an id that a rollback makes worthless.
    const long idPrima = m_Documento.Get_ID();
    try {
        // Copying and checking come before BeginTrans, so no transaction is held open while the
        // user answers a message.
        FromDialogToDomain();
        if (!CheckFields())
            return false;
        db->BeginTrans();
        // A number taken meanwhile is answered here, never moved on silently.
        m_Documento.SetRifiutoNumeroAlChiamante(true);
        const bool ok = nuovo ? m_Documento.DB_AddNew() : m_Documento.DB_Edit();
        m_Documento.SetRifiutoNumeroAlChiamante(false);
        // The optional step runs inside the same transaction and only after the document has been
        // written. If it returns false, the document is rolled back with it.
        if (ok && (!m_passoNelSalvataggio || m_passoNelSalvataggio())) {
            db->CommitTrans();
            return true;
        }
        db->Rollback();
        if (ok) {
            // The step after the document refused: nothing of the save stays, the document is
            // new again when it was.
            m_Documento.Set_ID(idPrima);
            return false;
        }
        // Another document took the number after the check (another workstation saving at
        // the same time): the same answer as the check's.
        if (m_Documento.NumeroRifiutato()) {
            QString idProgressivo;
            long numeroProgressivo = 0;
            if (LeggiProgressivo(idProgressivo, numeroProgressivo))
                NumeroGiaPresente(idProgressivo, numeroProgressivo);
        }
        return false;
    } catch (const CDBException& e) {
        // The exception may have skipped the reset after the write, so the flag is cleared here as
        // well; otherwise it would stay on for later uses of the document.
        m_Documento.SetRifiutoNumeroAlChiamante(false);
        m_Documento.Set_ID(idPrima);
        // The error may come from before BeginTrans, when there is nothing to roll back. A second
        // error from the rollback is swallowed so that the user sees the first one, which tells
        // the cause.
        if (db && db->IsInTransaction()) {
            try {
                db->Rollback();
            } catch (const CDBException&) {
            }
        }
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
}
