/*
 * Lets the user enter, change or view one account, held in m_conto until it is stored.
 * OnEventPreLoad puts the three selectors into the form, OnEventLoad reads the account and fills
 * the lists, DoDataExchange moves selections and text between controls and m_conto, and
 * OnEventPostLoad derives the prefix of a new account. Choices of nature, side, classification and
 * aggregate skip DoDataExchange: their handlers write to m_conto at once. A chosen parent
 * overwrites these fields and disables their controls. OnEventNew and OnEventUpdate write to the
 * database only after CheckFields has passed.
 */
#include "accounting/ledger/CDlgContoDiMastro.h"

#include "accounting/groupings/CDlgListaRaggruppamentoContoMastro.h"
#include "controls/CExtComboBox.h"
#include "dblib/CODBCRecordset.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgContoDiMastro, CDorvoFormDialog)

namespace {

// Text of row 0 in the two description combos. The "X" buttons and the fallback in
// SelezionaDescrizione select that row by index, so the null item has to stay first.
const QString kNessunaClassificazione = QStringLiteral(" *** Nessuna classificazione *** ");
const QString kNessunAggregato = QStringLiteral(" *** Nessun aggregato *** ");

// Sets both roles because a line edit paints its field with Base, while a combo box may be drawn
// with Button, depending on the style.
void ColoraSfondo(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    widget->setPalette(palette);
}

} // namespace

CDlgContoDiMastro::CDlgContoDiMastro(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database), m_selPianoDeiConti(nullptr, database),
      m_selContoPadre(nullptr, database), m_selRaggruppamento(nullptr, database), m_conto(database),
      m_listenerPiano(this), m_listenerPadre(this), m_listenerRaggruppamento(this) {
    setWindowTitle(QStringLiteral("conto di mastro / sottoconto"));
    m_placeholderPiano = new QLabel(this);
    m_placeholderPadre = new QLabel(this);
    m_placeholderRaggruppamento = new QLabel(this);
    m_editPrefisso = FormFields::NewEdit(this, 255, false, true);
    // The prefix comes from the grouping or the parent and is not typed, so neither Tab nor a
    // click stops here.
    m_editPrefisso->setFocusPolicy(Qt::NoFocus);
    m_editSuffisso = FormFields::NewEdit(this, 255, false);
    m_editDenominazione = FormFields::NewEdit(this, 255, false);
    m_comboClassificazione = new CExtComboBox(this);
    m_comboAggregato = new CExtComboBox(this);
    m_comboNatura = new CExtComboBox(this);
    m_comboEccedenza = new CExtComboBox(this);
    m_btnClassificazione = FormFields::NewPickButton(this);
    m_btnNoClassificazione = new QPushButton(QStringLiteral("X"), this);
    m_btnAggregato = FormFields::NewPickButton(this);
    m_btnNoAggregato = new QPushButton(QStringLiteral("X"), this);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Piano di conti"), m_placeholderPiano);
    form->addRow(QStringLiteral("Conto di mastro genitore"), m_placeholderPadre);
    form->addRow(QStringLiteral("Raggruppamento"), m_placeholderRaggruppamento);
    auto* codice = new QHBoxLayout;
    codice->addWidget(m_editPrefisso);
    codice->addWidget(m_editSuffisso);
    form->addRow(QStringLiteral("Codice"), codice);
    form->addRow(QStringLiteral("Denominazione"), m_editDenominazione);
    form->addRow(QStringLiteral("Natura"), m_comboNatura);
    form->addRow(QStringLiteral("Eccedenza"), m_comboEccedenza);
    auto* classificazione = new QHBoxLayout;
    classificazione->addWidget(m_comboClassificazione, 1);
    classificazione->addWidget(m_btnClassificazione);
    classificazione->addWidget(m_btnNoClassificazione);
    form->addRow(QStringLiteral("Classificazione"), classificazione);
    auto* aggregato = new QHBoxLayout;
    aggregato->addWidget(m_comboAggregato, 1);
    aggregato->addWidget(m_btnAggregato);
    aggregato->addWidget(m_btnNoAggregato);
    form->addRow(QStringLiteral("Aggregato"), aggregato);
    layout->addLayout(form);
    ButtonRows::AddOkCancel(this, layout);

    // The null item carries -1, the same value OnEventLoad sets when the account has no parent;
    // the two must agree for the row to be found.
    m_selContoPadre.EnableNullItem(true, QStringLiteral("*** Nessun conto ***"), -1);
    // The selectors get the addresses of listeners that are members of this dialog, so nothing
    // here is allocated or has to be freed separately.
    m_selPianoDeiConti.m_arrSelectionChangedListener.append(&m_listenerPiano);
    m_selContoPadre.m_arrSelectionChangedListener.append(&m_listenerPadre);
    m_selRaggruppamento.m_arrSelectionChangedListener.append(&m_listenerRaggruppamento);
    // QComboBox::activated is emitted when the user picks a row, not when code sets one. Loading
    // can therefore select rows without writing back to m_conto, but code that wants the write
    // must call the handler itself, as the "X" buttons do.
    connect(m_comboNatura, &QComboBox::activated, this, [this] { OnSelchangeNatura(); });
    connect(m_comboEccedenza, &QComboBox::activated, this, [this] { OnSelchangeEccedenza(); });
    connect(m_comboClassificazione, &QComboBox::activated, this, [this] { OnSelchangeClassificazione(); });
    connect(m_comboAggregato, &QComboBox::activated, this, [this] { OnSelchangeAggregato(); });
    connect(m_btnClassificazione, &QPushButton::clicked, this, [this] { OnSelezionaClassificazione(); });
    connect(m_btnNoClassificazione, &QPushButton::clicked, this, [this] { OnAnnullaClassificazione(); });
    connect(m_btnAggregato, &QPushButton::clicked, this, [this] { OnSelezionaAggregato(); });
    connect(m_btnNoAggregato, &QPushButton::clicked, this, [this] { OnAnnullaAggregato(); });
}

CDlgContoDiMastro::~CDlgContoDiMastro() = default;

// Modifying forces all three locks whatever the caller set, so an existing account keeps its
// chart, grouping and parent. A selector is enabled when its lock is 0 and the operation is not a
// view; for example, lock 0 in a view still leaves it disabled.
bool CDlgContoDiMastro::OnEventPreLoad() {
    if (GetOperation() == eOperationModify) {
        m_nLockPianoDeiConti = 1;
        m_nLockRaggruppamento = 1;
        m_nLockContoPadre = 1;
    }
    const bool view = GetOperation() == eOperationView;
    struct Selettore {
        CDorvoAutoChildComboSelect* selector;
        QLabel* placeholder;
        int lock;
    };
    for (const Selettore& s :
         {Selettore{&m_selPianoDeiConti, m_placeholderPiano, m_nLockPianoDeiConti},
          Selettore{&m_selContoPadre, m_placeholderPadre, m_nLockContoPadre},
          Selettore{&m_selRaggruppamento, m_placeholderRaggruppamento, m_nLockRaggruppamento}}) {
        // The operation and the database are handed over before Create, and the created selector
        // then takes the place of its label in the form.
        s.selector->SetOperation(GetOperation());
        s.selector->SetDatabase(GetDatabase());
        s.selector->Create(this);
        AddChildDialogWithPlaceHolder(s.selector, s.placeholder, true);
        s.selector->EnableWindow(s.lock == 0 && !view);
    }
    // Has to follow the loop: before Create a selector may have no combo box to colour.
    ApplicaColori();
    return true;
}

// The null item goes in before the query, so row 0 exists even when the query fails and the combo
// stays usable. The table name is pasted into the SQL text because a table cannot be a bound
// parameter; pass only literals from the code, as the callers do.
bool CDlgContoDiMastro::CaricaDescrizioni(CExtComboBox* combo, const QString& nullItem, const char* table) {
    combo->ResetContent();
    // Stored as unsigned, -1 becomes 4294967295; the readers cast it back through int to get -1
    // again.
    combo->SetItemData(combo->AddString(nullItem), DWORD(-1));
    try {
        CODBCRecordset rs(GetDatabase());
        const QByteArray sql = QStringLiteral("SELECT ID, DESCRIZIONE FROM %1 ORDER BY DESCRIZIONE")
                                   .arg(QLatin1String(table))
                                   .toLatin1();
        rs.Open(sql.constData(), CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
        for (; !rs.IsEOF(); rs.MoveNext())
            combo->SetItemData(combo->AddString(rs.GetString(1)), DWORD(rs.GetLong(0)));
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}

// Loads the account first, since its chart decides what the grouping and parent lists contain. The
// selectors only receive their IDs here; DoDataExchange makes the rows visible with Select. Errors
// while filling the description combos or finding the company are shown, but loading goes on.
bool CDlgContoDiMastro::OnEventLoad() {
    try {
        // An account to modify or show deleted meanwhile from another workstation never opens.
        const bool stored = GetOperation() == eOperationModify || GetOperation() == eOperationView;
        // An ID of 0 or less skips the read. With a positive ID, a record that is not found stops
        // only modify and view; the other operations go on with what m_conto holds.
        if (m_conto.Get_ID() > 0 && !m_conto.DB_Load() && stored)
            return false;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    const long idPiano = m_conto.Get_PIANO_DEI_CONTI_ID();
    m_selRaggruppamento.SetIdPianoDeiConti(idPiano);
    m_selRaggruppamento.Load();
    m_selContoPadre.SetIdPianoDeiConti(idPiano);
    m_selContoPadre.Load();

    // SelezionaNaturaEccedenza finds rows by these exact texts, so they must match what
    // GetStr_NATURA and GetStr_ECCEDENZA return. The numbers are decoded in OnSelchangeNatura and
    // OnSelchangeEccedenza; change both places together.
    m_comboNatura->ResetContent();
    for (const auto& [text, data] :
         {std::pair{"ECONOMICO", 1}, std::pair{"PATRIMONIALE", 2}, std::pair{"GENERICO", 0}})
        m_comboNatura->SetItemData(m_comboNatura->AddString(QString::fromLatin1(text)), DWORD(data));
    m_comboEccedenza->ResetContent();
    for (const auto& [text, data] : {std::pair{"AVERE", 1}, std::pair{"DARE", 2}, std::pair{"DARE/AVERE", 0}})
        m_comboEccedenza->SetItemData(m_comboEccedenza->AddString(QString::fromLatin1(text)), DWORD(data));
    CaricaDescrizioni(m_comboClassificazione, kNessunaClassificazione, "CLASSIFICAZIONE_CONTO_MASTRO");
    CaricaDescrizioni(m_comboAggregato, kNessunAggregato, "AGGREGATO_CONTO_MASTRO");

    m_selPianoDeiConti.SetIdSocieta(m_conto.Get_PIANO_DEI_CONTI_ID_SOCIETA());
    if (m_conto.Get_PIANO_DEI_CONTI_ID_SOCIETA() <= 0) {
        // A new account: its chart's company.
        try {
            CODBCRecordset rs(GetDatabase());
            rs.setFilterParams({qlonglong(idPiano)});
            rs.Open("SELECT ID_SOCIETA FROM PIANO_DEI_CONTI WHERE ID = ?", CRecordset::forwardOnly,
                    CRecordset::readOnly | CRecordset::executeDirect);
            if (!rs.IsEOF())
                m_selPianoDeiConti.SetIdSocieta(rs.GetLong(0));
        } catch (const CDBException& e) {
            AfxMessageBox(e);
        }
    }
    // Comes after the company has been set, from the account or from the query above, because the
    // chart selector is loaded for that company.
    m_selPianoDeiConti.Load();
    m_selRaggruppamento.SetID(m_conto.Get_RAGGRUPPAMENTO_ID());
    // Any missing parent, 0 as well as a negative ID, becomes -1 so that the null item is
    // selected.
    m_selContoPadre.SetID(m_conto.Get_CONTO_PADRE_ID() > 0 ? m_conto.Get_CONTO_PADRE_ID() : -1);
    SelezionaNaturaEccedenza();
    SelezionaDescrizione(m_comboClassificazione, m_conto.Get_CLASSIFICAZIONE_DESCRIZIONE());
    SelezionaDescrizione(m_comboAggregato, m_conto.Get_AGGREGATO_DESCRIZIONE());
    return true;
}

// With m_bSaveAndValidate false, data goes from m_conto to the controls; with true, it comes back.
// Nature, side, classification and aggregate are absent because their handlers have already
// written them.
void CDlgContoDiMastro::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate) {
        // The code is split before the DDX_Text calls below, which show the two halves.
        m_conto.Get_CODICE(m_strPrefisso, m_strSuffisso);
        m_selPianoDeiConti.SetID(m_conto.Get_PIANO_DEI_CONTI_ID());
        m_selPianoDeiConti.Select();
        m_selRaggruppamento.Select();
        m_selContoPadre.Select();
    } else {
        m_conto.Set_PIANO_DEI_CONTI_ID(m_selPianoDeiConti.Save());
        m_conto.Set_RAGGRUPPAMENTO_ID(m_selRaggruppamento.Save());
        m_conto.Set_CONTO_PADRE_ID(m_selContoPadre.Save());
    }
    DDX_Text(pDX, m_editPrefisso, m_strPrefisso);
    DDX_Text(pDX, m_editSuffisso, m_strSuffisso);
    // The code is put together only after DDX_Text has fetched the typed suffix; done earlier, it
    // would store the previous one.
    if (pDX->m_bSaveAndValidate)
        m_conto.Set_CODICE(m_strPrefisso, m_strSuffisso);
    DDX_Text(pDX, m_editDenominazione, m_conto.Ref_DENOMINAZIONE());
}

// A new account has no code of its own yet, so its prefix is taken from the parent if one is
// preset, otherwise from the grouping. Both handlers read the selectors, which must already be
// loaded. Modify and view keep the stored prefix.
bool CDlgContoDiMastro::OnEventPostLoad() {
    if (GetOperation() == eOperationInsert || GetOperation() == eOperationNew) {
        if (m_selContoPadre.GetID() <= 0)
            OnSelchangeRaggruppamento(m_selRaggruppamento.GetID());
        else
            OnSelchangeContoPadre(m_selContoPadre.GetID());
    }
    AbilitaPerTipo();
    return true;
}

// Natures and the other inherited fields can be edited only when m_conto has no parent. It reads
// m_conto and not the selector, so the parent ID must be stored before the call. A view returns at
// once and enables nothing.
void CDlgContoDiMastro::AbilitaPerTipo() {
    if (GetOperation() == eOperationView)
        return;
    const bool proprio = m_conto.Get_CONTO_PADRE_ID() <= 0;
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_comboNatura, m_comboEccedenza, m_comboClassificazione, m_comboAggregato, m_btnClassificazione,
             m_btnNoClassificazione, m_btnAggregato, m_btnNoAggregato})
        w->setEnabled(proprio);
    // The colour of the parent combo depends on whether a parent is selected, so it is refreshed
    // along with the enabling.
    ApplicaColori();
}

void CDlgContoDiMastro::SelezionaNaturaEccedenza() {
    m_comboNatura->SetCurSel(m_comboNatura->FindStringExact(-1, m_conto.GetStr_NATURA()));
    m_comboEccedenza->SetCurSel(m_comboEccedenza->FindStringExact(-1, m_conto.GetStr_ECCEDENZA()));
}

// An empty text, or one no longer in the list, selects row 0, the null item. Only the combo
// changes; m_conto is left alone.
void CDlgContoDiMastro::SelezionaDescrizione(CExtComboBox* combo, const QString& text) {
    const int index = text.isEmpty() ? CB_ERR : combo->FindStringExact(-1, text);
    combo->SetCurSel(index == CB_ERR ? 0 : index);
}

// Copies the ID and the texts of the selected row, column 0 being the code and column 1 the name,
// then makes the code the prefix. A grouping with code 10 thus gives the prefix 10 for whatever
// suffix is typed.
void CDlgContoDiMastro::OnSelchangeRaggruppamento(long id) {
    m_conto.Set_RAGGRUPPAMENTO_ID(id);
    m_conto.Set_RAGGRUPPAMENTO_CODICE(m_selRaggruppamento.GetSelectedLBText(0));
    m_conto.Set_RAGGRUPPAMENTO_DENOMINAZIONE(m_selRaggruppamento.GetSelectedLBText(1));
    m_strPrefisso = m_conto.Get_RAGGRUPPAMENTO_CODICE();
    m_editPrefisso->setText(m_strPrefisso);
}

// SetContoPadre brings the inherited fields into m_conto, and the rest of the method shows them in
// the controls. On a database error the message is shown and the controls stay as they were.
void CDlgContoDiMastro::OnSelchangeContoPadre(long id) {
    try {
        m_conto.SetContoPadre(id);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return;
    }
    // Keeps the selector's ID in m_conto when SetContoPadre has left no positive parent, so that
    // AbilitaPerTipo below decides on the current choice.
    if (m_conto.Get_CONTO_PADRE_ID() <= 0)
        m_conto.Set_CONTO_PADRE_ID(id);
    m_selRaggruppamento.SetID(m_conto.Get_RAGGRUPPAMENTO_ID());
    m_selRaggruppamento.Select();
    m_comboNatura->SetCurSel(m_comboNatura->FindStringExact(-1, m_conto.GetStr_NATURA()));
    m_comboEccedenza->SetCurSel(m_comboEccedenza->FindStringExact(-1, m_conto.GetStr_ECCEDENZA()));
    SelezionaDescrizione(m_comboClassificazione, m_conto.Get_CLASSIFICAZIONE_DESCRIZIONE());
    SelezionaDescrizione(m_comboAggregato, m_conto.Get_AGGREGATO_DESCRIZIONE());
    AbilitaPerTipo();
    // Written last, after the grouping has been reselected, so the parent's code is the prefix
    // that stands.
    m_strPrefisso = m_conto.Get_CONTO_PADRE_CODICE();
    m_editPrefisso->setText(m_strPrefisso);
}

void CDlgContoDiMastro::OnSelchangePianoDeiConti(long id) {
    m_conto.Set_PIANO_DEI_CONTI_ID(id);
}

// Turns the row's number into the stored letter: PATRIMONIALE carries 2 and becomes "P", ECONOMICO
// carries 1 and becomes "E", and GENERICO carries 0 and becomes one blank. With no row selected
// the old value stays.
void CDlgContoDiMastro::OnSelchangeNatura() {
    const int index = m_comboNatura->GetCurSel();
    if (index == CB_ERR)
        return;
    const DWORD data = m_comboNatura->GetItemData(index);
    m_conto.Set_NATURA(data == 1   ? QStringLiteral("E")
                       : data == 2 ? QStringLiteral("P")
                                   : QStringLiteral(" "));
}

// Same scheme as the nature: AVERE, 1, is stored as "A", DARE, 2, as "D", and DARE/AVERE, 0, as
// "DA".
void CDlgContoDiMastro::OnSelchangeEccedenza() {
    const int index = m_comboEccedenza->GetCurSel();
    if (index == CB_ERR)
        return;
    const DWORD data = m_comboEccedenza->GetItemData(index);
    m_conto.Set_ECCEDENZA(data == 1   ? QStringLiteral("A")
                          : data == 2 ? QStringLiteral("D")
                                      : QStringLiteral("DA"));
}

void CDlgContoDiMastro::OnSelchangeClassificazione() {
    const int index = m_comboClassificazione->GetCurSel();
    QString text;
    if (index != CB_ERR)
        m_comboClassificazione->GetLBText(index, text);
    m_conto.Set_CLASSIFICAZIONE_DESCRIZIONE(text);
    // The cast through int restores the sign: the null item's 4294967295 becomes -1, whereas a
    // direct cast to a 64-bit long would give a large positive ID.
    m_conto.Set_CLASSIFICAZIONE_ID(index == CB_ERR ? -1
                                                   : long(int(m_comboClassificazione->GetItemData(index))));
}

void CDlgContoDiMastro::OnSelchangeAggregato() {
    const int index = m_comboAggregato->GetCurSel();
    QString text;
    if (index != CB_ERR)
        m_comboAggregato->GetLBText(index, text);
    m_conto.Set_AGGREGATO_DESCRIZIONE(text);
    m_conto.Set_AGGREGATO_ID(index == CB_ERR ? -1 : long(int(m_comboAggregato->GetItemData(index))));
}

// Remembers the selection by its text, because the combo is emptied and refilled and row numbers
// may shift. The refill happens after a cancel too, since the list dialog may have changed the
// table. If the remembered text is gone, SelezionaDescrizione falls back to the null item.
template <class TList>
void CDlgContoDiMastro::Seleziona(CExtComboBox* combo, const QString& nullItem, const char* table) {
    QString text;
    if (combo->GetCurSel() != CB_ERR)
        combo->GetLBText(combo->GetCurSel(), text);
    TList list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    if (list.DoModal() == IDOK)
        text = list.GetDescrizione();
    CaricaDescrizioni(combo, nullItem, table);
    SelezionaDescrizione(combo, text);
}

void CDlgContoDiMastro::OnSelezionaClassificazione() {
    Seleziona<CDlgListaClassificazioneContoMastro>(m_comboClassificazione, kNessunaClassificazione,
                                                   "CLASSIFICAZIONE_CONTO_MASTRO");
    // Selecting from code does not emit activated, so the handler is called here to bring the ID
    // and description into m_conto.
    OnSelchangeClassificazione();
}

void CDlgContoDiMastro::OnAnnullaClassificazione() {
    m_comboClassificazione->SetCurSel(0);
    OnSelchangeClassificazione();
}

void CDlgContoDiMastro::OnSelezionaAggregato() {
    Seleziona<CDlgListaAggregatoContoMastro>(m_comboAggregato, kNessunAggregato, "AGGREGATO_CONTO_MASTRO");
    OnSelchangeAggregato();
}

void CDlgContoDiMastro::OnAnnullaAggregato() {
    m_comboAggregato->SetCurSel(0);
    OnSelchangeAggregato();
}

// Stops at the first missing field, shows one message and, except for the grouping, takes the user
// to the control. It tests m_strSuffisso and m_conto, not the widgets, so DoDataExchange must have
// saved the form before.
bool CDlgContoDiMastro::CheckFields() {
    if (m_conto.Get_RAGGRUPPAMENTO_ID() <= 0) {
        AfxMessageBox(QStringLiteral("Selezionare il raggruppamento."), MB_ICONEXCLAMATION);
        return false;
    }
    if (m_strSuffisso.isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire il codice."), MB_ICONEXCLAMATION);
        m_editSuffisso->setFocus();
        return false;
    }
    // "GENERICO" is one blank: emptiness, not blankness, is refused.
    if (m_conto.Get_NATURA().isEmpty()) {
        AfxMessageBox(QStringLiteral("Selezionare la natura."), MB_ICONEXCLAMATION);
        m_comboNatura->ShowDropDown(TRUE);
        return false;
    }
    if (m_conto.Get_ECCEDENZA().isEmpty()) {
        AfxMessageBox(QStringLiteral("Selezionare l'eccedenza."), MB_ICONEXCLAMATION);
        m_comboEccedenza->ShowDropDown(TRUE);
        return false;
    }
    if (m_conto.Get_DENOMINAZIONE().isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire la denominazione."), MB_ICONEXCLAMATION);
        m_editDenominazione->setFocus();
        return false;
    }
    return true;
}

// The && keeps DB_AddNew from running when a field is missing; a false result means that nothing
// was added or that the check failed.
bool CDlgContoDiMastro::OnEventNew() {
    return CheckFields() && m_conto.DB_AddNew();
}

bool CDlgContoDiMastro::OnEventUpdate() {
    return CheckFields() && m_conto.DB_Edit();
}

// White marks edits that must be filled, one tint the mandatory choices and another the optional
// ones. The parent combo changes from optional to mandatory tint once a parent is selected.
// OnEventPreLoad and AbilitaPerTipo both call this.
void CDlgContoDiMastro::ApplicaColori() {
    const QColor obbligatorioEdit(Qt::white);
    const QColor obbligatorioSelez(235, 231, 254);
    const QColor facoltativoSelez(230, 247, 179);
    ColoraSfondo(m_editSuffisso, obbligatorioEdit);
    ColoraSfondo(m_editDenominazione, obbligatorioEdit);
    for (QWidget* w : std::initializer_list<QWidget*>{m_comboNatura, m_comboEccedenza})
        ColoraSfondo(w, obbligatorioSelez);
    if (m_selRaggruppamento.GetComboBox())
        ColoraSfondo(m_selRaggruppamento.GetComboBox(), obbligatorioSelez);
    ColoraSfondo(m_comboClassificazione, facoltativoSelez);
    ColoraSfondo(m_comboAggregato, facoltativoSelez);
    if (m_selContoPadre.GetComboBox())
        ColoraSfondo(m_selContoPadre.GetComboBox(),
                     IsModoSottoconto() ? obbligatorioSelez : facoltativoSelez);
}
