/*
 * Edits the price list, discount band, agent and commission kept in one row per partner. The
 * members hold ids, and the combo items carry the same ids as data: the Carica methods fill a box,
 * the Seleziona methods show the member's id and the Memorizza methods read it back. The mode in
 * m_lModalitaFasce governs the bands: 1 gives the partner one band, 2 opens a dialog of bands per
 * category, other values turn them off. OnEventPreLoad fills the boxes, OnEventLoad reads the ids
 * and OnEventPostLoad selects them, in that order. The band's percentages are looked up for
 * display and are not saved with the partner.
 */
#include "partners/partners/CChildAziendaScontoInfo.h"

#include "controls/CDecimalPercentageEdit.h"
#include "core/CAziendaScontoSet.h"
#include "core/CCollaboratoreSet.h"
#include "data/core/CConfigReader.h"
#include "core/CListinoSet.h"
#include "core/CScontoSet.h"
#include "framework/autowindows/DDX_Controls.h"
#include "framework/dialogs/CDorvoWindowSupport.h"
#include "framework/dialogs/FormFields.h"
#include "framework/messages/DbErrorBox.h"
#include "partners/people/CDlgListaCollaboratori.h"
#include "partners/tables/CDlgListaListino.h"
#include "partners/tables/CDlgListaSconti.h"
#include "partners/tables/CDlgScontisticaClienteCategoria.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CChildAziendaScontoInfo, CChildAziendaCardPane)

namespace {

// Texts of the first item in each box. Such an item has an empty string or -1 as its key, so
// choosing it means none and is stored as NULL.
const QString kListinoUfficiale = QStringLiteral("*** UFF - LISTINO UFFICIALE ***");
const QString kNessunaFascia = QStringLiteral("*** Nessuna fascia sconto ***");
const QString kFascePerCategoria = QStringLiteral("Fasce sconto per categoria (clicca)-->");
const QString kFasceDisabilitate = QStringLiteral("*** Fascia sconto disabilitate ***");
const QString kNessunAgente = QStringLiteral("*** Nessun agente assegnato ***");

QComboBox* Combo(QWidget* parent, int id) {
    auto* combo = new QComboBox(parent);
    CDialogItem::SetID(combo, id);
    return combo;
}

QPushButton* Pick(QWidget* parent, int id) {
    QPushButton* button = FormFields::NewPickButton(parent);
    // Keeps Enter in another field of a dialog from opening the pick list.
    button->setAutoDefault(false);
    CDialogItem::SetID(button, id);
    return button;
}

// The first item carrying the key; the first item when none does (-1 for an empty box).
int Trova(const QComboBox* combo, const QVariant& key) {
    // Keys are compared as variants, so callers pass the type the items were added with: a string
    // for price lists and bands, a qlonglong for agents.
    const int found = combo->findData(key);
    // If the key is "B7" and that row has been deleted, the result is 0, the item for none; an
    // empty box gives -1, which selects nothing.
    return found >= 0 ? found : (combo->count() > 0 ? 0 : -1);
}

// Blank text gives 0. The invariant locale matches what OnEventUpdate writes, so "12.5" is read as
// twelve and a half whatever the user's regional settings.
Decimal Numero(const QString& text) {
    Decimal value(0);
    if (!text.trimmed().isEmpty())
        value.FromString(text.trimmed(), LOCALE_INVARIANT);
    return value;
}

// A setting that cannot be read counts as 0. For the band mode that means bands turned off, and
// for the number of discounts it means all four edits disabled.
int ParametroIntero(CDatabase* database, const QString& key) {
    try {
        return CConfigReader::GetParamAsInt(database, key);
    } catch (const CDBException&) {
        return 0;
    }
}

} // namespace

CChildAziendaScontoInfo::CChildAziendaScontoInfo(QWidget* parent, CDatabase* database)
    : CChildAziendaCardPane(IDD, parent, database) {
    CreateEditButtons(6289, 5799);
    // A pane created without a database reads the mode from the application's one. The load cycle
    // does not read it again, so a changed setting is seen by panes built afterwards.
    m_lModalitaFasce = ParametroIntero(database ? database : CDorvoWindowSupport::ApplicationDatabase(),
                                       QStringLiteral("magazzino/fascesconto"));

    m_comboListino = Combo(this, 6160);
    m_btnListino = Pick(this, 6162);
    m_comboFascia = Combo(this, 6159);
    m_btnFascia = Pick(this, 6158);
    // Index order is discounts 1 to 4, then the band's commission. The ids are not in sequence, so
    // this array has to stay in step with the labels below and with the columns read in
    // CaricaInfoFasciaSconto.
    const int idFascia[5] = {6153, 6156, 6155, 6161, 6157};
    for (int i = 0; i < 5; ++i) {
        m_editFascia[i] = new CDecimalPercentageEdit(this);
        CDialogItem::SetID(m_editFascia[i], idFascia[i]);
        // The percentages belong to the band, not to the partner, so they are for display only.
        m_editFascia[i]->setReadOnly(true);
    }
    m_comboAgente = Combo(this, 5702);
    m_btnAgente = Pick(this, 5703);
    m_editProvvigione = new CDecimalPercentageEdit(this);
    CDialogItem::SetID(m_editProvvigione, 6163);
    // As in the template: the agent is enabled when the pane loads.
    m_comboAgente->setEnabled(false);
    m_btnAgente->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Listino applicato"), this), 0, 0);
    grid->addWidget(m_comboListino, 0, 1, 1, 5);
    grid->addWidget(m_btnListino, 0, 6);
    grid->addWidget(new QLabel(QStringLiteral("Fascia sconto associata al soggetto"), this), 1, 0);
    grid->addWidget(m_comboFascia, 1, 1, 1, 5);
    grid->addWidget(m_btnFascia, 1, 6);
    const char* const etichette[5] = {"Sconto 1", "Sconto 2", "Sconto 3", "Sconto 4", "Provv."};
    for (int i = 0; i < 5; ++i) {
        // The label at index i heads the edit at index i: both go to column i + 1, one row apart.
        grid->addWidget(new QLabel(QString::fromUtf8(etichette[i]), this), 2, i + 1);
        grid->addWidget(m_editFascia[i], 3, i + 1);
    }
    grid->addWidget(new QLabel(QStringLiteral("Agente di riferimento"), this), 4, 0);
    grid->addWidget(m_comboAgente, 4, 1, 1, 3);
    grid->addWidget(m_btnAgente, 4, 4);
    auto* provvigione = new QHBoxLayout;
    provvigione->addWidget(new QLabel(QStringLiteral("Provv."), this));
    provvigione->addWidget(m_editProvvigione);
    grid->addLayout(provvigione, 4, 5, 1, 2);
    // Columns 1 to 5 share the spare width equally, while the captions and the pick buttons at the
    // right keep their natural size.
    for (int c = 1; c <= 5; ++c)
        grid->setColumnStretch(c, 1);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnModifica);
    buttons->addWidget(m_btnAnnulla);
    layout->addLayout(buttons);
    layout->addStretch();

    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    // The signal is sent for the user's choices only, so the Seleziona methods can set an index
    // without coming back through a Memorizza method.
    connect(m_comboFascia, &QComboBox::activated, this, guard([this] { OnSelchangeAzscontoinfoFascia(); }));
    connect(m_comboListino, &QComboBox::activated, this, guard([this] { OnSelchangeAzscontoinfoListino(); }));
    connect(m_comboAgente, &QComboBox::activated, this, guard([this] { OnSelchangeAzscontoinfoAgente(); }));
    connect(m_btnFascia, &QPushButton::clicked, this, guard([this] { OnAzscontoinfoFasciaLista(); }));
    connect(m_btnListino, &QPushButton::clicked, this, guard([this] { OnAzscontoinfoListinoLista(); }));
    connect(m_btnAgente, &QPushButton::clicked, this, guard([this] { OnAzscontoinfoAgenteLista(); }));
}

CChildAziendaScontoInfo::~CChildAziendaScontoInfo() = default;

// Only stores who the partner is; the row is read at the next OnEventLoad. The name is needed for
// the title data of the per-category dialog.
void CChildAziendaScontoInfo::SetSoggetto(long id, const QString& name) {
    m_lIdAzienda = id;
    m_strRagioneSociale = name;
}

// Both pointers lead to live members, so the caller must know the type behind each name: a long
// for the id, a QString for the name.
void* CChildAziendaScontoInfo::GetVirtualProperty(const QString& name) {
    if (name == QLatin1String("idAzienda"))
        return &m_lIdAzienda;
    if (name == QLatin1String("ragioneSociale"))
        return &m_strRagioneSociale;
    return CChildAziendaCardPane::GetVirtualProperty(name);
}

void CChildAziendaScontoInfo::SetVirtualProperty(const QString& name, void* value) {
    // The text is copied out of the caller's QString. A null value is not read here and goes to
    // the base class, as other names do.
    if (value && name == QLatin1String("ragioneSociale"))
        m_strRagioneSociale = *static_cast<QString*>(value);
    else
        CChildAziendaCardPane::SetVirtualProperty(name, value);
}

// --- Combo boxes ---------------------------------------------------------------------------

void CChildAziendaScontoInfo::Carica(QComboBox* combo, const std::function<void()>& fill) {
    // The box is not cleared here, so callers empty it first; otherwise a second filling would
    // double the items.
    try {
        fill();
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e); // the items added so far stay
    }
    // Qt selects the first item added to an empty box by itself. Index -1 leaves the choice to the
    // Seleziona methods.
    combo->setCurrentIndex(-1);
}

void CChildAziendaScontoInfo::CaricaListino() {
    // Added outside the guarded part, so it is there even when the query fails, and at index 0,
    // where Trova falls back.
    m_comboListino->addItem(kListinoUfficiale, QString());
    Carica(m_comboListino, [this] {
        CListinoSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("ID");
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext())
            m_comboListino->addItem(rs.m_ID + QStringLiteral(" - ") + rs.m_DESCRIZIONE, rs.m_ID);
    });
}

// Only mode 1 reads the band table.
void CChildAziendaScontoInfo::CaricaFasceSconto() {
    if (m_lModalitaFasce == 1) {
        m_comboFascia->addItem(kNessunaFascia, QString());
        Carica(m_comboFascia, [this] {
            CScontoSet rs(GetDatabase());
            rs.m_strSort = QStringLiteral("ID");
            rs.Open();
            for (; !rs.IsEOF(); rs.MoveNext())
                m_comboFascia->addItem(rs.m_ID + QStringLiteral(" - ") + rs.m_DESCRIZIONE, rs.m_ID);
        });
        return;
    }
    // In the other modes the single item is just a message with an empty key, so reading the box
    // gives no band.
    m_comboFascia->addItem(m_lModalitaFasce == 2 ? kFascePerCategoria : kFasceDisabilitate, QString());
    m_comboFascia->setCurrentIndex(0);
}

void CChildAziendaScontoInfo::CaricaAgente() {
    // The key is a qlonglong, as for the agents below, so SelezionaAgente finds this item when the
    // id is -1.
    m_comboAgente->addItem(kNessunAgente, qlonglong(-1));
    Carica(m_comboAgente, [this] {
        CCollaboratoreSet rs(GetDatabase());
        rs.m_strSort = QStringLiteral("NOME, COGNOME");
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext())
            m_comboAgente->addItem(rs.m_NOME + QStringLiteral(" ") + rs.m_COGNOME, qlonglong(rs.m_ID));
    });
}

void CChildAziendaScontoInfo::ScaricaFasceSconto() {
    m_comboFascia->clear();
}

void CChildAziendaScontoInfo::ScaricaListino() {
    m_comboListino->clear();
}

void CChildAziendaScontoInfo::ScaricaAgente() {
    m_comboAgente->clear();
}

// Empties the three boxes before filling them and leaves them without a selection, although the id
// members are untouched. Call the Seleziona methods or UpdateData(FALSE) afterwards to show those
// ids again.
void CChildAziendaScontoInfo::ReloadCombo() {
    ScaricaFasceSconto();
    ScaricaListino();
    ScaricaAgente();
    CaricaFasceSconto();
    CaricaListino();
    CaricaAgente();
    // Outside mode 1 CaricaFasceSconto has just chosen its message item; this brings the box to
    // the same state as the other two.
    m_comboFascia->setCurrentIndex(-1);
}

// An id that is not in the list shows the first item, while the member keeps its value until the
// box is next read back.
void CChildAziendaScontoInfo::SelezionaFasciaSconto() {
    m_comboFascia->setCurrentIndex(Trova(m_comboFascia, m_strIdSconto));
}

void CChildAziendaScontoInfo::SelezionaListino() {
    m_comboListino->setCurrentIndex(Trova(m_comboListino, m_strIdListino));
}

void CChildAziendaScontoInfo::SelezionaAgente() {
    m_comboAgente->setCurrentIndex(Trova(m_comboAgente, qlonglong(m_lIdAgente)));
}

void CChildAziendaScontoInfo::MemorizzaFasciaSconto() {
    // Without a selection the index is -1 and the band becomes empty, the same as choosing the
    // first item.
    m_strIdSconto = m_comboFascia->currentIndex() >= 0 ? m_comboFascia->currentData().toString() : QString();
}

void CChildAziendaScontoInfo::MemorizzaListino() {
    m_strIdListino =
        m_comboListino->currentIndex() >= 0 ? m_comboListino->currentData().toString() : QString();
}

void CChildAziendaScontoInfo::MemorizzaAgente() {
    // The agent's mark for none is -1 instead of an empty string, both for no selection and for
    // the first item.
    m_lIdAgente = m_comboAgente->currentIndex() >= 0 ? long(m_comboAgente->currentData().toLongLong()) : -1;
}

void CChildAziendaScontoInfo::CaricaInfoFasciaSconto() {
    // Zeroed before the lookup, so a missing band or a failed read shows zeros and not the
    // percentages of the band shown before.
    for (Decimal& value : m_Fascia)
        value = Decimal(0);
    if (!m_strIdSconto.isEmpty()) {
        try {
            CScontoSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("ID = ?");
            rs.addFilterParam(m_strIdSconto);
            rs.Open();
            if (!rs.IsEOF()) {
                // The order matches m_editFascia: four discounts, then the commission at index 4.
                const QString* values[5] = {&rs.m_SCONTO_1, &rs.m_SCONTO_2, &rs.m_SCONTO_3, &rs.m_SCONTO_4,
                                            &rs.m_PROVVIGIONE};
                for (int i = 0; i < 5; ++i)
                    m_Fascia[i] = Numero(*values[i]);
            }
        } catch (const CDBException& e) {
            DbErrorBox::ShowText(this, e);
        }
    }
    // Done in every case, including an empty id, so the edits follow the member.
    for (int i = 0; i < 5; ++i)
        m_editFascia[i]->Set_Number(m_Fascia[i]);
}

// --- Loading and saving --------------------------------------------------------------------

void CChildAziendaScontoInfo::DoDataExchange(CDataExchange* pDX) {
    CChildAziendaCardPane::DoDataExchange(pDX);
    DDX_DecimalNumEditControl(pDX, m_editProvvigione, m_Provvigione);
    // On saving only the three ids are taken from the boxes; the band's percentages are not read
    // back.
    if (pDX->m_bSaveAndValidate) {
        MemorizzaFasciaSconto();
        MemorizzaListino();
        MemorizzaAgente();
    } else {
        SelezionaFasciaSconto();
        // Uses m_strIdSconto, not the box, so the percentages belong to the stored id.
        CaricaInfoFasciaSconto();
        SelezionaListino();
        SelezionaAgente();
    }
}

bool CChildAziendaScontoInfo::OnEventPreLoad() {
    // The precision has to be known before the edits are initialised and so before a number is
    // shown in them.
    m_nPrecisione = ParametroIntero(GetDatabase(), QStringLiteral("precisione/sconti"));
    for (CDecimalPercentageEdit* edit : m_editFascia)
        edit->Init(Decimal(0), m_nPrecisione, false);
    m_editProvvigione->Init(Decimal(0), m_nPrecisione, false);
    const int n = ParametroIntero(GetDatabase(), QStringLiteral("default/sconti/numero"));
    // With a setting of 2, indexes 2 and 3 are disabled, which are Sconto 3 and Sconto 4. Values
    // outside 0 to 3 disable none, and the commission at index 4 is left alone.
    if (n >= 0 && n <= 3)
        for (int i = n; i < 4; ++i)
            m_editFascia[i]->setEnabled(false);
    ReloadCombo();
    m_comboAgente->setEnabled(true);
    m_btnAgente->setEnabled(true);
    // Only the box is disabled: its button is still the way to the per-category dialog in mode 2.
    if (m_lModalitaFasce != 1)
        m_comboFascia->setEnabled(false);
    return true;
}

// Fills the members without touching the boxes; OnEventPostLoad or UpdateData(FALSE) shows them.
// An error is reported, but the result stays true and the pane opens.
bool CChildAziendaScontoInfo::OnEventLoad() {
    m_strIdSconto.clear();
    m_strIdListino.clear();
    try {
        CAziendaScontoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID_AZIENDA = ?");
        rs.addFilterParam(qlonglong(m_lIdAzienda));
        rs.Open();
        // A partner whose discounts were never saved has no row. That is no error: price list and
        // band stay empty and the first save adds the row.
        if (!rs.IsEOF()) {
            m_strIdSconto = rs.m_ID_SCONTO;
            m_strIdListino = rs.m_ID_LISTINO;
            if (!rs.IsFieldNull(&rs.m_ID_AGENTE))
                m_lIdAgente = rs.m_ID_AGENTE;
            if (!rs.IsFieldNull(&rs.m_PROVVIGIONE))
                m_Provvigione = Numero(rs.m_PROVVIGIONE);
        }
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(this, e);
    }
    return true;
}

// ReloadCombo left the boxes at -1. Without these selections the next UpdateData(TRUE) would read
// none from them, and a save would clear the stored ids.
bool CChildAziendaScontoInfo::OnEventPostLoad() {
    CChildAziendaCardPane::OnEventPostLoad();
    SelezionaFasciaSconto();
    SelezionaListino();
    SelezionaAgente();
    return true;
}

bool CChildAziendaScontoInfo::OnEventUpdate() {
    // One row per partner: added when missing, else changed, in one transaction.
    BeginControlledTrans(true);
    // Opening, updating and committing all lie inside the try, so a database exception in one of
    // them leads to the rollback.
    try {
        CAziendaScontoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID_AZIENDA = ?");
        rs.addFilterParam(qlonglong(m_lIdAzienda));
        rs.Open();
        if (rs.IsEOF())
            rs.AddNew();
        else
            rs.Edit();
        // Set for both cases: a new row needs the partner's id, and in an existing row it is the
        // value already there.
        rs.m_ID_AZIENDA = m_lIdAzienda;
        // A band is stored only in mode 1; a save in another mode sets the column to NULL.
        if (!m_strIdSconto.isEmpty() && m_lModalitaFasce == 1)
            rs.m_ID_SCONTO = m_strIdSconto;
        else
            rs.SetFieldNull(&rs.m_ID_SCONTO);
        // An empty id stands for the official price list, which is stored as NULL and comes back
        // as the first item.
        if (m_strIdListino.isEmpty())
            rs.SetFieldNull(&rs.m_ID_LISTINO);
        else
            rs.m_ID_LISTINO = m_strIdListino;
        // Only positive ids are agents, so the -1 of the first item becomes NULL.
        if (m_lIdAgente > 0)
            rs.m_ID_AGENTE = m_lIdAgente;
        else
            rs.SetFieldNull(&rs.m_ID_AGENTE);
        // Stored as every other rate column: '.' as the decimal separator.
        rs.m_PROVVIGIONE = m_Provvigione.ToString(LOCALE_INVARIANT);
        rs.Update();
        CommitControlledTrans(true);
    } catch (const CDBException& e) {
        // Rolled back before the message is shown, so the transaction is not held open while the
        // user reads it.
        RollbackControlledTrans(true);
        DbErrorBox::ShowText(this, e);
        return false;
    }
    return true;
}

// --- Editing -------------------------------------------------------------------------------

void CChildAziendaScontoInfo::ApplicaModifica() {
    // The read-only switch gives every control back; these stay as the configuration wants.
    for (CDecimalPercentageEdit* edit : m_editFascia)
        edit->setReadOnly(true);
    const int n = ParametroIntero(GetDatabase(), QStringLiteral("default/sconti/numero"));
    // With a setting of 2, indexes 0 and 1 are enabled and 2 and 3 disabled; a negative value or
    // one above 3 enables all four. Unlike the loop in OnEventPreLoad, this one also switches
    // edits back on.
    for (int i = 0; i < 4; ++i)
        m_editFascia[i]->setEnabled(n < 0 || n > 3 || i < n);
    // Outside mode 1 the box has nothing to choose from. In mode 1 a second setting decides
    // whether the band may be changed, and 0, also the result of an unreadable setting, forbids
    // it.
    if (m_lModalitaFasce != 1)
        m_comboFascia->setEnabled(false);
    else if (ParametroIntero(GetDatabase(), QStringLiteral("magazzino/modificafascesconto")) == 0) {
        m_comboFascia->setEnabled(false);
        // The button goes too, since in mode 1 its list would change the band just as the box
        // does.
        m_btnFascia->setEnabled(false);
    }
}

// The configured limits are applied only on entering editing, but the fields are painted in both
// directions, after the limits, so that the colours match the final state.
void CChildAziendaScontoInfo::OnEditingChanged(bool editing) {
    if (editing)
        ApplicaModifica();
    for (QWidget* field :
         std::initializer_list<QWidget*>{m_comboAgente, m_comboFascia, m_comboListino, m_editProvvigione})
        PaintOptionalChoice(field);
}

void CChildAziendaScontoInfo::OnAnnulla() {
    // Reads the stored row again, then refreshes the controls, which also looks up the band's
    // percentages.
    OnEventLoad();
    UpdateData(FALSE);
}

// --- User actions --------------------------------------------------------------------------

void CChildAziendaScontoInfo::OnSelchangeAzscontoinfoFascia() {
    // The order counts: the percentages are looked up by the id stored here.
    MemorizzaFasciaSconto();
    CaricaInfoFasciaSconto();
}

void CChildAziendaScontoInfo::OnSelchangeAzscontoinfoListino() {
    MemorizzaListino();
}

void CChildAziendaScontoInfo::OnSelchangeAzscontoinfoAgente() {
    MemorizzaAgente();
}

void CChildAziendaScontoInfo::OnAzscontoinfoListinoLista() {
    CDlgListaListino list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    if (list.DoModal() != IDOK)
        return;
    // Refilled before the chosen id is looked up, because a price list created since the last
    // filling would not be found and Trova would show the official one instead.
    ScaricaListino();
    CaricaListino();
    m_strIdListino = list.GetId();
    SelezionaListino();
}

void CChildAziendaScontoInfo::OnAzscontoinfoFasciaLista() {
    // What the button does depends on the mode: pick one band, edit the bands per category, or
    // explain that bands are turned off.
    if (m_lModalitaFasce == 1) {
        CDlgListaSconti list(this, GetDatabase());
        list.SetOperation(eOperationSelect);
        if (list.DoModal() != IDOK)
            return;
        ScaricaFasceSconto();
        CaricaFasceSconto();
        // Set after the refill and before the two calls that depend on it, one for the box and one
        // for the percentages.
        m_strIdSconto = list.GetID();
        SelezionaFasciaSconto();
        CaricaInfoFasciaSconto();
    } else if (m_lModalitaFasce == 2) {
        // The per-category dialog works on the partner's id, so the partner has to be inserted
        // first.
        if (GetOperation() == eOperationInsert) {
            AfxMessageBox(
                QStringLiteral(
                    "ATTENZIONE\n\nLa gestione delle fasce sconto è impostata in\nfasce sconto per catagoria "
                    "articolo.\nIn questa modalità non è possibile inserire lascontistica per un soggetto "
                    "durante il suo inserimento.\nSarà quindi necessario, dopo aver effettuato "
                    "l'inserimento,\nmodificare il soggetto ed impostare le fasce sconto per\ncategoria di "
                    "articoli che si desidera utilizzare.\n"),
                MB_ICONINFORMATION);
            return;
        }
        CDlgScontisticaClienteCategoria dialog(this, GetDatabase());
        dialog.SetIdSoggetto(m_lIdAzienda);
        dialog.SetNomeSoggetto(m_strRagioneSociale);
        // The result is not used, since the dialog's work changes none of the values this pane
        // holds.
        dialog.DoModal();
    } else {
        AfxMessageBox(
            QStringLiteral("ATTENZIONE\n\nLa gestione delle fasce sconto è disabilitata.\nSe si desidera "
                           "gestire le fasce sconto specificare\nall'interno delle opzioni di configurazione "
                           "il tipo\ndi scontistica che si desidera utlizzare."),
            MB_ICONINFORMATION);
    }
}

void CChildAziendaScontoInfo::OnAzscontoinfoAgenteLista() {
    CDlgListaCollaboratori list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    if (list.DoModal() != IDOK)
        return;
    // The same order as for the price lists: refill, take the id, select, so an agent added since
    // the last filling is found.
    ScaricaAgente();
    CaricaAgente();
    m_lIdAgente = list.GetId();
    SelezionaAgente();
}
