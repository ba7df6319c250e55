/*
 * Lists the stock movements of an article, a fashion article or a lot, and opens the document
 * behind a selected row. The variant given to the constructor decides the view, the object
 * condition and some of the columns; the kind chosen in m_comboTipo decides the rest.
 * OnEventPreLoad fills the combos and the columns, then OnEventLoad turns the filters into a
 * statement through Query and writes the rows. The handlers store a changed filter in its member
 * and call OnEventLoad again. InserisciColonne, the column list in Query and the row writer in
 * OnEventLoad must agree on order and on conditions.
 */
#include "warehouse/articles/CDlgStoriaMovimenti.h"

#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "controls/CListReadRow.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "dblib/Decimal.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoActionString.h"
#include "framework/application/CModuleAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/autowindows/CBeanCombo.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "partners/partners/PartnerFormUi.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CSqlStatement.h"
#include "platform/MessageBox.h"
#include "platform/NonDisponibile.h"
#include "platform/widgets/CAcceleratorTable.h"
#include "platform/widgets/CDialogItem.h"
#include "data/warehouse/CDomainDocumentoBase.h"
#include "data/warehouse/CDomainLotto.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgStoriaMovimenti, CDorvoDialog)

namespace storia_movimenti {

constexpr UINT kAcceleratori = 8037;
// Commands sent by the function keys. OnCommand accepts them beside the ids in m_ids, so the lot
// dialog, whose buttons have other ids, answers the same keys.
constexpr UINT kCmdAggiorna = 9661;
constexpr UINT kCmdVisualizza = 9674;
constexpr UINT kCmdModifica = 9669;
constexpr UINT kCmdStampa = 9672;

// One kind of movement: its combo text and the SQL filter that selects it. The table below is
// indexed by the kind, so its order must match the enum from eCQ to eCII.
struct STipo {
    // Read as UTF-8, because some of the texts have accented letters.
    const char* testo;
    const char* condizione; // with ? for the flag values
    // 1 or -1, the value the flag column must have. CQ and SQ test the same column, C_F_QUANTITA,
    // and differ only in this sign.
    int valore;
    // Must equal the number of question marks in condizione, otherwise the later values are bound
    // to the wrong places: RF has two and binds -1 twice.
    int valori; // how many times the value is bound
};

// Kinds 0-8 in combo order.
const STipo kTipi[] = {
    {"CQ - Carico a quantità", " AND (C_F_QUANTITA = ?) ", 1, 1},
    {"CV - Carico a valore", " AND (C_F_VALORE = ?) ", 1, 1},
    {"OF - Ordine al fornitore", " AND (C_F_ORDINE_AL_FORNITORE = ?) ", 1, 1},
    {"RF - Reso al fornitore", " AND ((C_F_RESO_QUANTITA = ?) OR (C_F_RESO_VALORE = ?)) ", -1, 2},
    {"SQ - Scarico a quantità", " AND (C_F_QUANTITA = ?) ", -1, 1},
    {"SV - Scarico a valore", " AND (C_F_VALORE = ?) ", -1, 1},
    {"OC - Ordine cliente", " AND (C_F_ORDINE_DA_CLIENTE = ?) ", 1, 1},
    {"RC - Reso dal cliente", " AND ((C_F_RESO_QUANTITA = ?) OR (C_F_RESO_VALORE = ?)) ", 1, 2},
    {"CII - Carico Inventario iniziale", " AND (C_F_INVENTARIO_INIZIALE = ?) ", 1, 1},
};

// Asked both when the columns are inserted and when a row is written, so that price and discount
// cells fall under their own headings.
bool ConPrezzo(int tipo) {
    return tipo == CDlgStoriaMovimenti::eCV || tipo == CDlgStoriaMovimenti::eSV ||
           tipo == CDlgStoriaMovimenti::eOC;
}
// The order kinds have the fulfilled and remaining quantities; like ConPrezzo, this decides
// columns and cells together.
bool ConEvasione(int tipo) {
    return tipo == CDlgStoriaMovimenti::eOF || tipo == CDlgStoriaMovimenti::eOC;
}

// The text's digits only (what the id and year edits keep of a paste).
QString SoloCifre(const QString& text) {
    // Compares with ASCII digits, so digits of other scripts are dropped as well: "12a3" becomes
    // "123".
    QString out;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

// A null or blank value gives an empty cell instead of a zero; anything else is rounded to the
// given decimals.
QString Arrotondato(const QVariant& value, int decimals) {
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return QString();
    return Decimal(text, 127).ToRoundedString(decimals, 127, false);
}

// A null date gives an empty cell.
QString Data(const QVariant& value) {
    return value.isNull() ? QString() : value.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace storia_movimenti

// Builds the widgets and connects them, but fills no combo and reads no movement: that waits for
// OnEventPreLoad and OnEventLoad, after the caller has set the article, lot or filters.
CDlgStoriaMovimenti::CDlgStoriaMovimenti(EVariante variante, UINT idd, const SControlli& ids, QWidget* parent,
                                         CDatabase* database)
    : CDorvoDialog(idd, parent, database), m_beanSocieta(std::make_unique<CBeanComboSocieta>(GetDatabase())),
      m_variante(variante), m_ids(ids) {
    // The module number goes into the action that opens a document, and OnEventPreLoad uses it to
    // choose which kinds to offer.
    m_idModulo = variante == eArticoloModa ? 19 : 4;
    // A failed read is shown and the dialog is still built; the settings read before the failure
    // are kept and the later ones stay as they were.
    try {
        CDatabase* db = GetDatabase();
        m_nPrecisioneSconti = CConfigReader::GetParamAsInt(db, QStringLiteral("precisione/sconti"));
        m_nPrecisionePrezzi = CConfigReader::GetParamAsInt(db, QStringLiteral("precisione/prezzi"));
        m_nPrecisioneQuantita = CConfigReader::GetParamAsInt(db, QStringLiteral("precisione/quantita"));
        m_nNumeroSconti = CConfigReader::GetParamAsInt(db, QStringLiteral("default/sconti/numero"));
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    // One table for both templates: its commands are the article template's ids, which
    // OnCommand maps to this dialog's buttons.
    if (!CAcceleratorTable::Contains(storia_movimenti::kAcceleratori))
        CAcceleratorTable::Register(storia_movimenti::kAcceleratori,
                                    {{QKeySequence(Qt::Key_F5), storia_movimenti::kCmdAggiorna},
                                     {QKeySequence(Qt::Key_F4), storia_movimenti::kCmdVisualizza},
                                     {QKeySequence(Qt::Key_F3), storia_movimenti::kCmdModifica},
                                     {QKeySequence(Qt::Key_F7), storia_movimenti::kCmdStampa}});
    setWindowTitle(QStringLiteral("Storia articolo"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    layout->addLayout(top);

    auto* groupSocieta = new QGroupBox(QStringLiteral("Società"), this);
    auto* boxSocieta = new QHBoxLayout(groupSocieta);
    m_comboSocieta = new CExtComboBox(groupSocieta);
    // Stays disabled until OnEventPreLoad, which enables it and fills it.
    m_comboSocieta->setEnabled(false);
    CDialogItem::SetID(m_comboSocieta, ids.societa);
    boxSocieta->addWidget(m_comboSocieta);
    top->addWidget(groupSocieta, 0, 0);

    auto* groupCliFor = new QGroupBox(QStringLiteral("Cliente / Fornitore"), this);
    auto* boxCliFor = new QHBoxLayout(groupCliFor);
    m_editIdCliFor = new QLineEdit(groupCliFor);
    // Nine digits at most, so the number fits even in 32 bits. Text set by the program is not
    // filtered by the validator, which is why the id is also cut with SoloCifre and left(9)
    // wherever it is read.
    m_editIdCliFor->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), m_editIdCliFor));
    m_editIdCliFor->setMaximumWidth(90);
    m_editRagioneSociale = new QLineEdit(groupCliFor);
    m_editRagioneSociale->setReadOnly(true);
    auto* scegli = PartnerFormUi::NewSmallButton(QStringLiteral("..."), groupCliFor);
    auto* togli = PartnerFormUi::NewSmallButton(QStringLiteral("X"), groupCliFor);
    CDialogItem::SetID(m_editIdCliFor, ids.idCliFor);
    CDialogItem::SetID(m_editRagioneSociale, ids.ragioneSociale);
    CDialogItem::SetID(scegli, ids.scegli);
    CDialogItem::SetID(togli, ids.togli);
    boxCliFor->addWidget(m_editIdCliFor);
    boxCliFor->addWidget(m_editRagioneSociale, 1);
    boxCliFor->addWidget(scegli);
    boxCliFor->addWidget(togli);
    top->addWidget(groupCliFor, 0, 1);

    auto* groupArticolo = new QGroupBox(QStringLiteral("Articolo"), this);
    auto* boxArticolo = new QHBoxLayout(groupArticolo);
    // The lot field exists in this variant alone, so OnEventPreLoad tests the pointer before
    // writing to it.
    if (variante == eLotto) {
        boxArticolo->addWidget(new QLabel(QStringLiteral("Codice lotto"), groupArticolo));
        m_editLotto = new QLineEdit(groupArticolo);
        m_editLotto->setReadOnly(true);
        CDialogItem::SetID(m_editLotto, ids.lotto);
        boxArticolo->addWidget(m_editLotto);
    }
    m_editCodice = new QLineEdit(groupArticolo);
    m_editDescrizione = new QLineEdit(groupArticolo);
    m_editCodice->setReadOnly(true);
    m_editDescrizione->setReadOnly(true);
    CDialogItem::SetID(m_editCodice, ids.codice);
    CDialogItem::SetID(m_editDescrizione, ids.descrizione);
    boxArticolo->addWidget(m_editCodice);
    boxArticolo->addWidget(m_editDescrizione, 1);
    top->addWidget(groupArticolo, 1, 0, 1, 2);

    auto* groupTipo = new QGroupBox(QStringLiteral("Tipo di movimento"), this);
    auto* boxTipo = new QHBoxLayout(groupTipo);
    m_comboTipo = new CExtComboBox(groupTipo);
    CDialogItem::SetID(m_comboTipo, ids.tipo);
    boxTipo->addWidget(m_comboTipo);
    top->addWidget(groupTipo, 2, 0);

    auto* groupRighe = new QGroupBox(QStringLiteral("Visualizza gli ultimi..."), this);
    auto* boxRighe = new QHBoxLayout(groupRighe);
    m_comboRighe = new CExtComboBox(groupRighe);
    CDialogItem::SetID(m_comboRighe, ids.righe);
    m_editAnno = new QLineEdit(groupRighe);
    // Empty text is allowed and means that no year filter is applied.
    m_editAnno->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_editAnno));
    m_editAnno->setMaximumWidth(60);
    CDialogItem::SetID(m_editAnno, ids.anno);
    boxRighe->addWidget(m_comboRighe, 1);
    boxRighe->addWidget(new QLabel(QStringLiteral("dell'anno"), groupRighe));
    boxRighe->addWidget(m_editAnno);
    top->addWidget(groupRighe, 2, 1);

    auto* comandi = new QHBoxLayout;
    auto* aggiorna = new QPushButton(QStringLiteral("Aggiorna [F5]"), this);
    auto* visualizza = new QPushButton(QStringLiteral("Visualizza documento [F4]"), this);
    auto* modifica = new QPushButton(QStringLiteral("Modifica documento [F3]"), this);
    auto* stampa = new QPushButton(QStringLiteral("Stampa la lista [F7]"), this);
    CDialogItem::SetID(aggiorna, ids.aggiorna);
    CDialogItem::SetID(visualizza, ids.visualizza);
    CDialogItem::SetID(modifica, ids.modifica);
    CDialogItem::SetID(stampa, ids.stampa);
    // In a dialog Qt lets the Enter key press an auto-default button; turning this off keeps Enter
    // from starting one of these commands.
    for (QPushButton* b : {aggiorna, visualizza, modifica, stampa}) {
        b->setAutoDefault(false);
        comandi->addWidget(b);
    }
    comandi->addStretch(1);
    layout->addLayout(comandi);

    m_List = new CDorvoListCtrl(this);
    CDialogItem::SetID(m_List, ids.lista);
    m_List->setMinimumHeight(160);
    layout->addWidget(m_List, 1);
    ButtonRows::AddOkCancel(this, layout);

    // QComboBox emits activated for a choice of the user and not for a selection made in code, so
    // filling the combos in OnEventPreLoad starts no query.
    connect(m_comboTipo, &QComboBox::activated, this, [this] { OnTipoCambiato(); });
    connect(m_comboRighe, &QComboBox::activated, this, [this] { OnRigheCambiate(); });
    connect(m_comboSocieta, &QComboBox::activated, this, [this] { OnSocietaCambiata(); });
    connect(scegli, &QPushButton::clicked, this, [this] { OnScegliCliFor(); });
    connect(togli, &QPushButton::clicked, this, [this] { OnTogliCliFor(); });
    // Each edit of the id looks up the name and reloads the list. The setText calls in the
    // handlers do not emit textEdited, so CercaCliFor does not call itself.
    connect(m_editIdCliFor, &QLineEdit::textEdited, this, [this] { CercaCliFor(); });
    connect(aggiorna, &QPushButton::clicked, this, [this] { OnAggiorna(); });
    connect(visualizza, &QPushButton::clicked, this, [this] { OnVisualizzaDocumento(); });
    connect(modifica, &QPushButton::clicked, this, [this] { OnModificaDocumento(); });
    connect(stampa, &QPushButton::clicked, this, [this] { m_List->Print(1); });
}

// The column layout is saved only if OnEventPreLoad got as far as giving the list a key and
// columns; a dialog that was never opened leaves the stored layout alone. The list is still alive
// here, because Qt deletes child widgets after this body.
CDlgStoriaMovimenti::~CDlgStoriaMovimenti() {
    if (m_List->GetColumnCount() > 0 && !m_List->GetRegistryKey().isEmpty())
        m_List->SaveState();
}

// Links the company combo to its bean; OnEventPreLoad needs that link before it can fill the
// combo.
void CDlgStoriaMovimenti::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
}

// Relies on the order of the kinds: 0 to 3 concern a supplier, 4 to 7 a customer. The initial
// inventory and no selection give an empty title, which means no partner column.
QString CDlgStoriaMovimenti::TitoloCliFor(int tipo) {
    if (tipo >= eCQ && tipo <= eRF)
        return QStringLiteral("Fornitore");
    if (tipo >= eSQ && tipo <= eRC)
        return QStringLiteral("Cliente");
    return QString();
}

// The buttons and the function keys may send different ids for one command, so each test accepts
// both. Anything else goes to the base class.
BOOL CDlgStoriaMovimenti::OnCommand(UINT nID) {
    if (nID == m_ids.aggiorna || nID == storia_movimenti::kCmdAggiorna) {
        OnAggiorna();
        return TRUE;
    }
    if (nID == m_ids.visualizza || nID == storia_movimenti::kCmdVisualizza) {
        OnVisualizzaDocumento();
        return TRUE;
    }
    if (nID == m_ids.modifica || nID == storia_movimenti::kCmdModifica) {
        OnModificaDocumento();
        return TRUE;
    }
    if (nID == m_ids.stampa || nID == storia_movimenti::kCmdStampa) {
        m_List->Print(1);
        return TRUE;
    }
    return CDorvoDialog::OnCommand(nID);
}

// The order of the steps matters: the kind must be selected before InserisciColonne, whose columns
// depend on it, and the registry key and the columns must be in place before the saved layout is
// restored. The company, year and row count must be ready before the first OnEventLoad.
bool CDlgStoriaMovimenti::OnEventPreLoad() {
    LoadAcceleratorsA(storia_movimenti::kAcceleratori);
    m_comboSocieta->setEnabled(true);
    PartnerFormUi::PaintOptional(m_editAnno);
    PartnerFormUi::PaintOptionalChoice(m_editIdCliFor);
    for (QWidget* combo : {static_cast<QWidget*>(m_comboTipo), static_cast<QWidget*>(m_comboRighe),
                           static_cast<QWidget*>(m_comboSocieta)})
        PartnerFormUi::PaintMandatoryChoice(combo);
    // The caller supplies code and description before opening; neither is looked up here.
    m_editCodice->setText(m_strCodiceArticolo);
    m_editDescrizione->setText(m_strDescrizioneArticolo);
    if (m_editLotto)
        m_editLotto->setText(m_strCodiceLotto);

    // An id preset by the caller gets the same cleaning as typed text, so the conversion to a
    // number below cannot overflow.
    m_strIdCliFor = storia_movimenti::SoloCifre(m_strIdCliFor).left(9);
    m_editIdCliFor->setText(m_strIdCliFor);
    if (!m_strIdCliFor.isEmpty()) {
        // The name only: the first list is loaded by the framework right after.
        m_strRagioneSociale.clear();
        try {
            CSqlStatement q(GetDatabase(), QStringLiteral("SELECT RAGIONESOCIALE FROM AZIENDA WHERE ID = ?"));
            // An id without a partner leaves the name empty but still filters the list.
            q.Open({m_strIdCliFor.toLongLong()});
            if (q.Next())
                m_strRagioneSociale = q.Value(0).toString();
        } catch (const CDBException& e) {
            AfxMessageBox(e);
        }
        m_editRagioneSociale->setText(m_strRagioneSociale);
    }

    // Modules that are offered every kind, with one exception: for the lot variant module 22 does
    // not count. The others get only the customer orders.
    static const int kTutti[] = {4, 19, 20, 21, 22, 24, 27, 31};
    bool tutti = false;
    for (int modulo : kTutti)
        if (modulo == m_idModulo && !(m_variante == eLotto && modulo == 22))
            tutti = true;
    m_comboTipo->ResetContent();
    for (int tipo = eCQ; tipo <= eCII; ++tipo) {
        if (!tutti && tipo != eOC)
            continue;
        // The kind is kept as item data because the position may differ: when only OC is offered,
        // it stands at position 0 while its kind is 6.
        m_comboTipo->SetItemData(
            m_comboTipo->AddString(QString::fromUtf8(storia_movimenti::kTipi[tipo].testo)), DWORD(tipo));
    }
    // Module 5 starts on customer orders; the others start on CV when m_bCarico is set and on SV
    // when it is zero.
    const int predefinito = m_idModulo == 5 ? eOC : (m_bCarico != 0 ? eCV : eSV);
    // If the default kind is not among the entries, the selection stays empty and OnEventLoad
    // shows an empty list until the user chooses.
    m_comboTipo->SetCurSel(-1);
    for (int i = 0; i < m_comboTipo->GetCount(); ++i)
        if (int(m_comboTipo->GetItemData(i)) == predefinito)
            m_comboTipo->SetCurSel(i);

    // The bean gets its combo from DoDataExchange, so an exchange is run here if none has linked
    // it yet.
    if (!m_beanSocieta->GetComboBox())
        UpdateData(FALSE);
    m_beanSocieta->SetDatabase(GetDatabase());
    m_beanSocieta->Carica();
    // Starts on the company of the logged user. The id is remembered below so that
    // OnSocietaCambiata reloads only for a real change.
    m_beanSocieta->SetID(CLoggedUser::Current().GetIDSOCIETA());
    m_beanSocieta->Seleziona();
    m_lSocietaCaricata = m_beanSocieta->GetID();

    // The current year is the starting filter; clearing the field and refreshing lists all years.
    m_strAnno = CClock::Now().toString(QStringLiteral("yyyy"));
    m_editAnno->setText(m_strAnno);

    // The key ends in the class name, which keeps the column layouts of different dialogs apart.
    // Without the application or its registry no key is set, and the layout is neither restored
    // nor saved.
    if (CApplicationAdministrator* app = CApplicationAdministrator::GetInstance())
        if (CRegistryAdministrator* registry = app->GetRegistry())
            m_List->SetRegistryKey(registry->GetUserRoot() + QLatin1Char('\\') + GetClassNameA());
    InserisciColonne();
    if (!m_List->GetRegistryKey().isEmpty())
        m_List->RestoreState();

    m_comboRighe->ResetContent();
    // Entries go in steps of ten: up to 100 movements for a lot and up to 200 for the other
    // variants.
    const int voci = m_variante == eLotto ? 10 : 20;
    for (int i = 1; i <= voci; ++i)
        m_comboRighe->AddString(QStringLiteral("%1 movimenti").arg(i * 10));
    // m_nMovimenti is the position in the combo, not a row count. Values out of range are brought
    // back inside: 25 among 20 entries becomes 19, which means 200 rows.
    m_nMovimenti = qBound(0, m_nMovimenti, voci - 1);
    m_comboRighe->SetCurSel(m_nMovimenti);
    return true;
}

// Returns the kind stored in the item data, not the position, or eNessuno when nothing is
// selected.
int CDlgStoriaMovimenti::TipoSelezionato() const {
    const int sel = m_comboTipo->GetCurSel();
    return sel < 0 ? eNessuno : int(m_comboTipo->GetItemData(sel));
}

// Rebuilds the columns for the selected kind and variant. The sequence and the conditions must be
// the same as in the row writer of OnEventLoad, which counts its cells in the same way.
void CDlgStoriaMovimenti::InserisciColonne() {
    using T = CDorvoListColumnInfo;
    m_List->DeleteAllItems();
    m_List->DeleteAllColumns();
    const int tipo = TipoSelezionato();
    int col = 0;
    CDorvoListWindowSupport::InsertColumn(*m_List, col++, QStringLiteral("Data mov."), 80, LVCFMT_CENTER,
                                          T::eDate);
    CDorvoListWindowSupport::InsertColumn(*m_List, col++, QStringLiteral("Data doc."), 80, LVCFMT_CENTER,
                                          T::eDate);
    CDorvoListWindowSupport::InsertColumn(*m_List, col++, QStringLiteral("N° doc"), 80, LVCFMT_CENTER,
                                          T::eText);
    CDorvoListWindowSupport::InsertColumn(*m_List, col++, QStringLiteral("Causale"), 150, LVCFMT_LEFT,
                                          T::eText);
    // An empty title leaves the column out, and the row writer skips the name for the same kinds.
    const QString cliFor = TitoloCliFor(tipo);
    if (!cliFor.isEmpty())
        CDorvoListWindowSupport::InsertColumn(*m_List, col++, cliFor, 150, LVCFMT_LEFT, T::eText);
    if (m_variante == eArticoloModa) {
        CDorvoListWindowSupport::InsertColumn(*m_List, col++, QStringLiteral("Taglia"), 70, LVCFMT_LEFT,
                                              T::eText);
        CDorvoListWindowSupport::InsertColumn(*m_List, col++, QStringLiteral("Colore"), 70, LVCFMT_LEFT,
                                              T::eText);
    }
    CDorvoListWindowSupport::InsertColumn(*m_List, col++, QStringLiteral("Qta."), 70, LVCFMT_RIGHT,
                                          T::eDecimal);
    if (storia_movimenti::ConEvasione(tipo)) {
        CDorvoListWindowSupport::InsertColumn(*m_List, col++, QStringLiteral("Qta evasa"), 70, LVCFMT_RIGHT,
                                              T::eDecimal);
        CDorvoListWindowSupport::InsertColumn(*m_List, col++, QStringLiteral("Qta da ev"), 70, LVCFMT_RIGHT,
                                              T::eDecimal);
    }
    if (m_variante == eArticolo)
        CDorvoListWindowSupport::InsertColumn(*m_List, col++, QStringLiteral("U.M."), 50, LVCFMT_LEFT,
                                              T::eText);
    if (storia_movimenti::ConPrezzo(tipo)) {
        CDorvoListWindowSupport::InsertColumn(*m_List, col++, QStringLiteral("Prezzo"), 80, LVCFMT_RIGHT,
                                              T::eEuro);
        // Four discount columns are inserted whatever the setting, so that the cell positions do
        // not depend on it. With two discounts configured, Sc1 and Sc2 are 60 wide and Sc3 and Sc4
        // have no width and are hidden.
        for (int i = 1; i <= 4; ++i) {
            const bool visibile = m_nNumeroSconti >= i;
            // Keeps the position for the hiding below, since col has already moved on.
            const int c = col++;
            CDorvoListWindowSupport::InsertColumn(*m_List, c, QStringLiteral("Sc%1").arg(i),
                                                  visibile ? 60 : 0, LVCFMT_RIGHT, T::ePercent);
            if (!visibile)
                m_List->SetColumnVisible(c, FALSE);
        }
    }
}

// Sets the first part of the condition and appends its values in the order of the question marks;
// Query adds the other filters after it.
void CDlgStoriaMovimenti::CondizioneOggetto(QString& where, QVariantList& binds) const {
    if (m_variante == eLotto) {
        where = QStringLiteral("(D_ID_SOCIETA = ?) AND (VC_LOTTO_ANNO = ?) AND (VC_LOTTO_NUMERO = ?) ");
        // The view is filtered by year and number, so both are taken out of the lot code. An empty
        // code is not decoded and binds -1 for each.
        const QString codice = m_strCodiceLotto.trimmed();
        binds << qlonglong(m_beanSocieta->GetID())
              << qlonglong(codice.isEmpty() ? -1 : CDomainLotto::GetAnnoFromCodice(codice))
              << qlonglong(codice.isEmpty() ? -1 : CDomainLotto::GetNumeroFromCodice(codice));
        return;
    }
    where = QStringLiteral("(D_ID_SOCIETA = ?) AND (VC_ID_ARTICOLO = ?) ");
    binds << qlonglong(m_beanSocieta->GetID()) << m_strCodiceArticolo;
}

// Builds text and values side by side: the values are bound by position, so each added condition
// must append its own values at once, in the same order.
CDlgStoriaMovimenti::SQuery CDlgStoriaMovimenti::Query() const {
    SQuery query;
    const int tipo = TipoSelezionato();
    QString where;
    CondizioneOggetto(where, query.binds);
    const QString idCliFor = storia_movimenti::SoloCifre(m_strIdCliFor).left(9);
    // The partner may appear as supplier or as invoiced customer, so the one id is bound twice.
    if (!idCliFor.isEmpty()) {
        where += QStringLiteral(" AND ((D_FORN_ID = ?) OR (D_CLI_FAT_ID = ?)) ");
        query.binds << idCliFor.toLongLong() << idCliFor.toLongLong();
    }
    // Also protects the table index: eNessuno adds no condition here.
    if (tipo >= eCQ && tipo <= eCII) {
        where += QString::fromLatin1(storia_movimenti::kTipi[tipo].condizione);
        for (int i = 0; i < storia_movimenti::kTipi[tipo].valori; ++i)
            query.binds << storia_movimenti::kTipi[tipo].valore;
    }
    // Cleaned like the partner id; an empty year adds no condition.
    const QString anno = storia_movimenti::SoloCifre(m_strAnno).left(4);
    if (!anno.isEmpty()) {
        where += QStringLiteral(" AND (D_ANNO = ?) ");
        query.binds << anno.toLongLong();
    }
    const char* vista = m_variante == eLotto          ? "STORIA_LOTTO"
                        : m_variante == eArticoloModa ? "STORIA_ARTICOLO_MODA"
                                                      : "STORIA_ARTICOLO";
    // These columns come last and are read from position 16: the unit of measure, or size and
    // colour at 16 and 17. The article id of the lot variant is selected but not shown.
    const QString extra = m_variante == eArticolo       ? QStringLiteral("VC_UM")
                          : m_variante == eArticoloModa ? QStringLiteral("VC_ID_TAGLIA, VC_ID_COLORE")
                                                        : QStringLiteral("VC_ID_ARTICOLO");
    // The row writer reads the columns by position, so a new one must not be put before the
    // existing ones. Descending order makes FIRST keep the newest movements, with the document id
    // deciding between equal dates. Position 2 in the row combo asks for 30 rows. The last arg
    // call fills its three places in one pass, so a percent sign inside an inserted text is not
    // taken for a placeholder.
    query.sql =
        QStringLiteral("SELECT FIRST %1 D_ID, D_DATA_MOVIMENTO, D_DATA_DOCUMENTO, D_SERIE, D_NUMERO, "
                       "C_DESCRIZIONE, D_FORN_RAGIONE_SOCIALE, D_CLI_FAT_RAGIONE_SOCIALE, VC_QUANTITA, "
                       "VC_QUANTITA_EVASA, VC_QUANTITA_DA_EVADERE, VC_PREZZO, VC_SCONTO_1, VC_SCONTO_2, "
                       "VC_SCONTO_3, VC_SCONTO_4, %2 FROM %3 WHERE %4 ORDER BY D_DATA_MOVIMENTO DESC, "
                       "D_DATA_DOCUMENTO DESC, D_ID DESC")
            .arg((m_nMovimenti + 1) * 10)
            .arg(extra, QLatin1String(vista), where);
    return query;
}

// Also the reload used by the filter handlers. Returns false only after a database error; with no
// kind selected it clears the list and succeeds.
bool CDlgStoriaMovimenti::OnEventLoad() {
    m_List->DeleteAllItems();
    const int tipo = TipoSelezionato();
    if (tipo == eNessuno)
        return true;
    const SQuery query = Query();
    // The rows come newest first: the first screenful now, the rest while the window is in use.
    const auto scrivi = [this, tipo](const CListReadRow& q) {
        const int row = m_List->GetItemCount();
        int col = 0;
        m_List->InsertItem(row, storia_movimenti::Data(q.value(1)));
        // The document id travels with the row, so that ApriDocumento finds it without another
        // query, even after sorting.
        m_List->SetItemData(row, 0, DWORD(q.value(0).toLongLong()));
        ++col;
        m_List->SetItemText(row, col++, storia_movimenti::Data(q.value(2)));
        m_List->SetItemText(row, col++,
                            CDomainDocumentoBase::Trasforma_SERIE_E_NUMERO(
                                q.value(3).toString().trimmed(), long(q.value(4).toLongLong())));
        m_List->SetItemText(row, col++, q.value(5).toString());
        // Position 6 is the supplier's name and 7 the customer's. The ranges are those of
        // TitoloCliFor, so a kind without that column writes no cell.
        if (tipo >= eCQ && tipo <= eRF)
            m_List->SetItemText(row, col++, q.value(6).toString());
        else if (tipo >= eSQ && tipo <= eRC)
            m_List->SetItemText(row, col++, q.value(7).toString());
        // From here on col depends on variant and kind, so each optional cell must be written
        // under the same test that inserted its column.
        if (m_variante == eArticoloModa) {
            m_List->SetItemText(row, col++, q.value(16).toString());
            m_List->SetItemText(row, col++, q.value(17).toString());
        }
        m_List->SetItemText(row, col++, storia_movimenti::Arrotondato(q.value(8), m_nPrecisioneQuantita));
        if (storia_movimenti::ConEvasione(tipo)) {
            m_List->SetItemText(row, col++,
                                storia_movimenti::Arrotondato(q.value(9), m_nPrecisioneQuantita));
            m_List->SetItemText(row, col++,
                                storia_movimenti::Arrotondato(q.value(10), m_nPrecisioneQuantita));
        }
        if (m_variante == eArticolo)
            m_List->SetItemText(row, col++, q.value(16).toString());
        if (storia_movimenti::ConPrezzo(tipo)) {
            m_List->SetItemText(row, col++,
                                storia_movimenti::Arrotondato(q.value(11), m_nPrecisionePrezzi));
            // All four cells are written, hidden columns included, to match the fixed set made by
            // InserisciColonne.
            for (int i = 0; i < 4; ++i)
                m_List->SetItemText(row, col++,
                                    storia_movimenti::Arrotondato(q.value(12 + i), m_nPrecisioneSconti));
        }
    };
    try {
        m_List->ReadRows(*GetDatabase(), query.sql, query.binds, scrivi);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    // A list that already has a sort order keeps it across reloads; otherwise the default order is
    // set.
    if (m_List->IsSorted())
        m_List->ReSort();
    else
        m_List->SetSortedColumn(1, 2);
    return true;
}

// The columns depend on the kind, so they are rebuilt before the new rows are written.
void CDlgStoriaMovimenti::OnTipoCambiato() {
    InserisciColonne();
    OnEventLoad();
}

// Choosing the present count again does nothing for an article, but reloads the list for a lot.
void CDlgStoriaMovimenti::OnRigheCambiate() {
    const int sel = m_comboRighe->GetCurSel();
    if (sel < 0 || (m_variante != eLotto && sel == m_nMovimenti))
        return;
    m_nMovimenti = sel;
    OnEventLoad();
}

void CDlgStoriaMovimenti::OnSocietaCambiata() {
    // The combo's choice must be stored in the bean first, because GetID and the query read it
    // from there.
    m_beanSocieta->Memorizza();
    if (m_beanSocieta->GetID() != m_lSocietaCaricata) {
        m_lSocietaCaricata = m_beanSocieta->GetID();
        OnEventLoad();
    }
}

// Applies the id in the field: cleans it, looks up the name and reloads. An empty id removes the
// filter, and an unknown one leaves the name empty.
void CDlgStoriaMovimenti::CercaCliFor() {
    const QString typed = storia_movimenti::SoloCifre(m_editIdCliFor->text()).left(9);
    // Written back only when something was removed, since setText moves the cursor to the end of
    // the text.
    if (typed != m_editIdCliFor->text())
        m_editIdCliFor->setText(typed);
    m_strIdCliFor = typed;
    m_strRagioneSociale.clear();
    if (!m_strIdCliFor.isEmpty()) {
        try {
            CSqlStatement q(GetDatabase(), QStringLiteral("SELECT RAGIONESOCIALE FROM AZIENDA WHERE ID = ?"));
            q.Open({m_strIdCliFor.toLongLong()});
            if (q.Next())
                m_strRagioneSociale = q.Value(0).toString();
        } catch (const CDBException& e) {
            // After an error the name stays empty and the list is still reloaded with the id.
            AfxMessageBox(e);
        }
    }
    m_editRagioneSociale->setText(m_strRagioneSociale);
    OnEventLoad();
}

void CDlgStoriaMovimenti::OnScegliCliFor() {
    CDlgSelezioneAzienda dlg(this, GetDatabase());
    if (dlg.DoModal() != IDOK)
        return;
    // setText does not emit textEdited, so the lookup is called by hand. Cancelling the dialog
    // leaves the filter as it was.
    m_editIdCliFor->setText(QString::number(dlg.GetId()));
    CercaCliFor();
}

void CDlgStoriaMovimenti::OnTogliCliFor() {
    m_strIdCliFor.clear();
    m_strRagioneSociale.clear();
    m_editIdCliFor->clear();
    m_editRagioneSociale->clear();
    // Finds the field empty and so reloads the list without the partner condition.
    CercaCliFor();
}

// The year typed by the user is taken over here and not while typing; until then the other reloads
// use the last year applied. The id is read again too, while its name was already looked up by
// CercaCliFor.
void CDlgStoriaMovimenti::OnAggiorna() {
    m_strIdCliFor = storia_movimenti::SoloCifre(m_editIdCliFor->text()).left(9);
    m_strAnno = storia_movimenti::SoloCifre(m_editAnno->text()).left(4);
    OnEventLoad();
}

// Opens the document of the first selected row through an application action; modifica chooses
// between editing and viewing.
void CDlgStoriaMovimenti::ApriDocumento(bool modifica) {
    const int row = m_List->GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Selezionare prima un elemento dalla lista"), MB_ICONINFORMATION);
        return;
    }
    const QString action =
        QStringLiteral("?module=magazzino&action=%1&idDocumento=%2&idModulo=%3")
            .arg(modifica ? QStringLiteral("modificadocumento") : QStringLiteral("visualizzadocumento"))
            .arg(qulonglong(m_List->GetItemData(row, 0)))
            .arg(m_idModulo);
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    // Tests the application, its module and the action in turn, so that a missing one gives a
    // message instead of a null access or a command that cannot run.
    if (!app || !app->GetModule() || !app->GetModule()->GetAction(CDorvoActionString(action))) {
        AfxMessageBox(TestoFunzioneNonDisponibile(), MB_ICONINFORMATION);
        return;
    }
    app->ExecuteAction(action);
}
