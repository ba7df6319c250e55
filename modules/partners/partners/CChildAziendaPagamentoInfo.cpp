/*
 * Shows, edits and stores the payment terms and bank coordinates that sit in the partner's own
 * AZIENDA row. OnEventPreLoad creates the two selectors and fills the formula list, OnEventLoad
 * reads the row into the members, and OnEventPostLoad shows them; that order is needed because a
 * selection can only be made in a list that exists. The values live in m_beanFormula, m_coordinate
 * and the selectors, and DoDataExchange carries them to and from the controls. Only the branch is
 * stored, the bank being derived from it, so the selection handlers keep bank, branch list, ABI
 * and CAB in step. CheckFields and OnEventUpdate work on these members, not on the controls.
 */
#include "partners/partners/CChildAziendaPagamentoInfo.h"

#include "controls/CExtComboBox.h"
#include "core/CAziendaSet.h"
#include "data/core/CConfigReader.h"
#include "core/CContoCompletoSet.h"
#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/dialogs/FormFields.h"
#include "partners/partners/CBeanComboFormulaPagamento.h"
#include "partners/partners/CChildComboSelectBanca.h"
#include "partners/tables/CDlgListaConto.h"
#include "partners/tables/CDlgListaFormulaPagamento.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CChildAziendaPagamentoInfo, CChildAziendaCardPane)

namespace {

// Formula combo backgrounds while the pane is writable: this one when a formula is required, the
// next when it may be left out.
const QColor kSceltaObbligatoria(235, 231, 254);
const QColor kSceltaFacoltativa(230, 247, 179);

// The callers pass 1 for the CIN, a single check letter, 12 for the account number and 34 for the
// IBAN, the greatest length the IBAN standard allows.
QLineEdit* PagamentoEdit(QWidget* parent, int id, int maxLength) {
    return FormFields::NewEditWithId(parent, id, maxLength, true);
}

// Turns NULL into the caller's own mark for none, so a left join without a match gives -1 instead
// of a number that could be taken for an id.
long LongOr(CODBCRecordset& rs, const char* name, long none) {
    CDBField& field = rs.Field(name);
    return field.IsNull() ? none : field.AsLong();
}

} // namespace

CChildAziendaPagamentoInfo::CChildAziendaPagamentoInfo(QWidget* parent, CDatabase* database)
    : CChildAziendaCardPane(IDD, parent, database),
      m_beanFormula(std::make_unique<CBeanComboFormulaPagamento>(database)), m_listenerBanca(this),
      m_listenerAgenzia(this) {
    CreateEditButtons(6287, 6288);
    // The selectors are made without a parent and belong to the pane through its destructor; their
    // windows come later, in OnEventPreLoad.
    m_pSelBanca = new CChildComboSelectBanca(nullptr, database);
    m_pSelBancaAgenzia = new CChildComboSelectBancaAgenzia(nullptr, database);
    // The null item carries -1, the value LeggiCondizioni and SetBancaAgenziaID use for none, so
    // an absent bank is selected in the same way as a real one.
    m_pSelBanca->EnableNullItem(true, QStringLiteral("*** Nessuna banca ***"), -1);
    m_pSelBancaAgenzia->EnableNullItem(true, QStringLiteral("*** Nessuna agenzia ***"), -1);
    // The selectors hold plain pointers to listeners that are members of this pane, so the
    // listeners have to outlive them.
    m_pSelBanca->m_arrSelectionChangedListener.append(&m_listenerBanca);
    m_pSelBancaAgenzia->m_arrSelectionChangedListener.append(&m_listenerAgenzia);
    m_beanFormula->AggiungiElementoNull(true, QStringLiteral("*** Nessuna condizione di pagamento ***"), -1);

    m_comboFormula = new CExtComboBox(this);
    CDialogItem::SetID(m_comboFormula, 6372);
    m_btnFormula = FormFields::NewPickButton(this);
    CDialogItem::SetID(m_btnFormula, 6373);
    auto* group = new QGroupBox(QStringLiteral("Banca di appoggio"), this);
    // Empty labels that only mark the grid cells where OnEventPreLoad puts the selectors.
    m_placeholderBanca = new QLabel(group);
    CDialogItem::SetID(m_placeholderBanca, 5716);
    m_placeholderAgenzia = new QLabel(group);
    CDialogItem::SetID(m_placeholderAgenzia, 5717);
    m_btnAltreBanche = new QPushButton(QStringLiteral("Altre\nBanche"), group);
    CDialogItem::SetID(m_btnAltreBanche, 5849);
    m_editCIN = PagamentoEdit(group, 5833, 1);
    m_editContoCorrente = PagamentoEdit(group, 5834, 12);
    m_btnCalcolaIBAN = new QPushButton(QStringLiteral("Calcola IBAN"), group);
    CDialogItem::SetID(m_btnCalcolaIBAN, 5840);
    // In a dialog an auto-default button reacts to Enter, which would open the account list or
    // replace the IBAN while the user is typing in an edit.
    for (QPushButton* button : {m_btnAltreBanche, m_btnCalcolaIBAN})
        button->setAutoDefault(false);
    m_editIBAN = PagamentoEdit(group, 5835, 34);

    auto* layout = new QVBoxLayout(this);
    auto* formula = new QHBoxLayout;
    formula->addWidget(new QLabel(QStringLiteral("Condizioni di pagamento"), this));
    formula->addWidget(m_comboFormula, 1);
    formula->addWidget(m_btnFormula);
    layout->addLayout(formula);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Banca"), group), 0, 0);
    grid->addWidget(m_placeholderBanca, 0, 1, 1, 3);
    // The button spans the bank and branch rows because the account it picks sets both.
    grid->addWidget(m_btnAltreBanche, 0, 4, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Agenzia"), group), 1, 0);
    grid->addWidget(m_placeholderAgenzia, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("CIN"), group), 2, 0);
    grid->addWidget(m_editCIN, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Conto Corrente"), group), 2, 2);
    grid->addWidget(m_editContoCorrente, 2, 3);
    grid->addWidget(m_btnCalcolaIBAN, 2, 4);
    grid->addWidget(new QLabel(QStringLiteral("IBAN"), group), 3, 0);
    grid->addWidget(m_editIBAN, 3, 1, 1, 4);
    // Column 3 takes the spare width, so the account number grows while the CIN stays at 40 pixels
    // or less.
    grid->setColumnStretch(3, 1);
    m_editCIN->setMaximumWidth(40);
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnModifica);
    buttons->addWidget(m_btnAnnulla);
    layout->addLayout(buttons);
    layout->addStretch();

    // Each handler is wrapped before it is connected, because an exception must not leave a slot
    // and travel through Qt's event loop.
    auto guard = [this](auto fn) { return CExceptionReport::Guarded(this, fn); };
    // The activated signal comes only from a choice by the user, so selecting an item from code
    // during a load does not run the handler.
    connect(m_comboFormula, &QComboBox::activated, this,
            guard([this] { OnSelchangeAzpagamentoinfoFormpagamento(); }));
    connect(m_btnFormula, &QPushButton::clicked, this, guard([this] { OnAzpagamentoinfoSelforpaga(); }));
    connect(m_btnAltreBanche, &QPushButton::clicked, this,
            guard([this] { OnBnClickedAzpagamentoinfoAltreBanche(); }));
    connect(m_btnCalcolaIBAN, &QPushButton::clicked, this,
            guard([this] { OnBnClickedAzpagamentoinfoCalcolaIban(); }));
}

// Deletes the selectors while the listeners they point to still exist, since members are destroyed
// after this body. If something else has destroyed a selector first, its QPointer reads null and
// the delete does nothing.
CChildAziendaPagamentoInfo::~CChildAziendaPagamentoInfo() {
    delete m_pSelBanca.data();
    delete m_pSelBancaAgenzia.data();
}

void CChildAziendaPagamentoInfo::SetFormulaPagamentoID(long id) {
    m_beanFormula->SetID(id);
}

long CChildAziendaPagamentoInfo::GetFormulaPagamentoID() const {
    return m_beanFormula->GetID();
}

long CChildAziendaPagamentoInfo::GetBancaAgenziaID() const {
    return m_pSelBancaAgenzia->GetID();
}

// The caller knows only the branch, so the bank is looked up. If branch 25 belongs to bank 7, the
// bank selector gets 7, the branch list is restricted to 7 and the branch becomes 25. An id of 0
// or less skips the lookup and gives -1 for both.
void CChildAziendaPagamentoInfo::SetBancaAgenziaID(long id) {
    long banca = -1;
    if (id > 0) {
        try {
            banca = CChildComboSelectBancaAgenzia::BancaDellAgenzia(GetDatabase(), id);
        } catch (const CDBException& e) {
            AfxMessageBox(e);
        }
    }
    // A branch without a known bank cannot be shown, as the branch list is restricted by bank; a
    // failed lookup therefore ends with no branch either.
    if (banca < 0)
        id = -1;
    m_pSelBanca->SetID(banca);
    m_pSelBancaAgenzia->SetIdBanca(banca);
    m_pSelBancaAgenzia->SetID(id);
    // Until OnEventPreLoad has created the selectors there is no list to refresh, so only the ids
    // are kept.
    if (m_bSelettoriCreati) {
        m_pSelBanca->Select();
        m_pSelBancaAgenzia->Load();
        m_pSelBancaAgenzia->Select();
    }
}

// Each load is followed by its selection, so the id already held is shown again in the fresh list.
void CChildAziendaPagamentoInfo::ReloadCombo() {
    m_beanFormula->Carica();
    m_beanFormula->Seleziona();
    m_pSelBanca->Load();
    m_pSelBanca->Select();
    m_pSelBancaAgenzia->Load();
    m_pSelBancaAgenzia->Select();
}

// Hands out the address of the member itself: the caller must treat it as a long, a write through
// it changes the pane's partner, and it is valid only while the pane lives.
void* CChildAziendaPagamentoInfo::GetVirtualProperty(const QString& name) {
    if (name == QLatin1String("idAzienda"))
        return &m_lIdAzienda;
    return CChildAziendaCardPane::GetVirtualProperty(name);
}

void CChildAziendaPagamentoInfo::DoDataExchange(CDataExchange* pDX) {
    CChildAziendaCardPane::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboFormula, *m_beanFormula);
    // ABI and CAB have no edit of their own and are not exchanged here; the selection handlers,
    // LeggiCondizioni and the two bank buttons put them into m_coordinate.
    DDX_Text(pDX, m_editCIN, m_coordinate.RefCIN());
    DDX_Text(pDX, m_editContoCorrente, m_coordinate.RefContoCorrente());
    DDX_Text(pDX, m_editIBAN, m_coordinate.RefIBAN());
    // An exchange that runs before OnEventPreLoad handles the formula and the edits and leaves the
    // selectors alone.
    if (!m_bSelettoriCreati)
        return;
    if (pDX->m_bSaveAndValidate) {
        m_pSelBanca->Save();
        m_pSelBancaAgenzia->Save();
    } else {
        m_pSelBanca->Select();
        m_pSelBancaAgenzia->Select();
    }
}

bool CChildAziendaPagamentoInfo::OnEventPreLoad() {
    CDatabase* db = GetDatabase();
    m_beanFormula->SetDatabase(db);
    // The selectors take the pane's operation and database and live in their placeholders.
    const auto place = [this, db](CDorvoAutoChildSelect& selector, QLabel* placeholder) {
        // Operation and database go in before Create, so the selector's window is built with both
        // in place.
        selector.SetOperation(GetOperation());
        selector.SetDatabase(db);
        selector.Create(this);
        AddChildDialogWithPlaceHolder(&selector, placeholder, true);
    };
    place(*m_pSelBanca, m_placeholderBanca);
    place(*m_pSelBancaAgenzia, m_placeholderAgenzia);
    // From here on DoDataExchange, SetBancaAgenziaID and OnEditingChanged work on the selectors
    // too.
    m_bSelettoriCreati = true;
    m_beanFormula->Carica();
    PaintFields();
    return true;
}

// The bank restriction is set before Load, which reads the branches for it, and the branch id
// follows. Nothing is selected here: the callers show the result through OnEventPostLoad or
// UpdateData(FALSE).
void CChildAziendaPagamentoInfo::ImpostaBanca(long idBanca, long idAgenzia) {
    m_pSelBanca->SetID(idBanca);
    m_pSelBancaAgenzia->SetIdBanca(idBanca);
    m_pSelBancaAgenzia->Load();
    m_pSelBancaAgenzia->SetID(idAgenzia);
}

// Lets CDBException pass to its callers, which report it. As the reset comes before the query, a
// failed query or a missing row leaves everything at none.
void CChildAziendaPagamentoInfo::LeggiCondizioni() {
    // A pane reloaded for another partner shows nothing of the previous one.
    m_beanFormula->SetID(-1);
    m_coordinate.Reset();
    ImpostaBanca(-1, -1);
    CODBCRecordset rs(GetDatabase());
    rs.setFilterParams({qlonglong(m_lIdAzienda)});
    // The left joins keep the partner's row even without a branch; the bank and branch columns are
    // then NULL. The bank is reached through the branch, as the query takes no bank id from
    // AZIENDA.
    rs.Open(
        "SELECT A.ID AS ID_AZIENDA, B.ID AS ID_BANCA, B.ABI AS ABI, BA.ID AS ID_BANCA_AGENZIA, BA.CAB AS "
        "CAB, "
        "A.CIN, A.CONTO_CORRENTE, A.IBAN, A.ID_FORMULA_PAGAMENTO FROM AZIENDA A "
        "LEFT JOIN BANCA_AGENZIA BA ON A.ID_BANCA_AGENZIA = BA.ID LEFT JOIN BANCA B ON BA.ID_BANCA = B.ID "
        "WHERE A.ID = ?",
        CRecordset::forwardOnly, CRecordset::readOnly | CRecordset::executeDirect);
    if (rs.IsEOF())
        return;
    m_beanFormula->SetID(LongOr(rs, "ID_FORMULA_PAGAMENTO", -1));
    const long agenzia = LongOr(rs, "ID_BANCA_AGENZIA", -1);
    if (agenzia > 0) {
        ImpostaBanca(LongOr(rs, "ID_BANCA", -1), agenzia);
        m_coordinate.SetABI(rs.GetString("ABI"));
        m_coordinate.SetCAB(rs.GetString("CAB"));
    }
    // Read outside the branch test, because a partner can have an IBAN stored and no branch.
    m_coordinate.SetCIN(rs.GetString("CIN"));
    m_coordinate.SetContoCorrente(rs.GetString("CONTO_CORRENTE"));
    m_coordinate.SetIBAN(rs.GetString("IBAN"));
}

// A read error is shown but does not stop the load: the result is true and the pane opens with
// what LeggiCondizioni left.
bool CChildAziendaPagamentoInfo::OnEventLoad() {
    try {
        LeggiCondizioni();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return true;
}

bool CChildAziendaPagamentoInfo::OnEventPostLoad() {
    CChildAziendaCardPane::OnEventPostLoad();
    m_beanFormula->Seleziona();
    m_pSelBanca->Select();
    m_pSelBancaAgenzia->Select();
    return true;
}

// Serves OnEventNew as well. The terms are columns of the partner's row, so that row must exist
// and m_lIdAzienda must be set before a new partner's terms can be stored; without the row nothing
// is written and the result is false.
bool CChildAziendaPagamentoInfo::OnEventUpdate() {
    try {
        CAziendaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(m_lIdAzienda));
        rs.Open();
        if (rs.IsEOF()) {
            AfxMessageBox(
                QStringLiteral("ATTENZIONE!\n\nIl soggetto che si sta tentando di modificare\nnon è più "
                               "presente nella base dati"),
                MB_ICONINFORMATION);
            return false;
        }
        rs.Edit();
        // The id -1 is only the in-memory mark for none. The column gets NULL, which LongOr turns
        // back into -1 at the next load.
        if (m_beanFormula->IsNullID())
            rs.SetFieldNull(&rs.m_ID_FORMULA_PAGAMENTO);
        else
            rs.m_ID_FORMULA_PAGAMENTO = m_beanFormula->GetID();
        const long agenzia = m_pSelBancaAgenzia->GetID();
        // CIN and account number are stored only together with a branch; without one all three
        // columns are cleared.
        if (agenzia <= 0) {
            rs.SetFieldNull(&rs.m_ID_BANCA_AGENZIA);
            rs.SetFieldNull(&rs.m_CIN);
            rs.SetFieldNull(&rs.m_CONTO_CORRENTE);
        } else {
            rs.m_ID_BANCA_AGENZIA = agenzia;
            // Takes the record's member by reference because SetFieldNull identifies the column by
            // the member's address, which a copy would not have.
            const auto text = [&rs](QString& member, const QString& value) {
                if (value.isEmpty())
                    rs.SetFieldNull(&member);
                else
                    member = value;
            };
            text(rs.m_CIN, m_coordinate.GetCIN());
            text(rs.m_CONTO_CORRENTE, m_coordinate.GetContoCorrente());
        }
        // Kept apart from the branch test, so a partner known only by IBAN does not lose it when
        // the branch is empty.
        if (m_coordinate.GetIBAN().isEmpty())
            rs.SetFieldNull(&rs.m_IBAN);
        else
            rs.m_IBAN = m_coordinate.GetIBAN();
        rs.Update();
    } catch (const CDBException& e) {
        // The terms were not stored: the pane stays in editing with what was typed.
        AfxMessageBox(e);
        return false;
    }
    return true;
}

int CChildAziendaPagamentoInfo::FormulaObbligatoria() const {
    try {
        return CConfigReader::GetParamAsInt(GetDatabase(),
                                            QStringLiteral("default/scadenzario/formulapagamentosoggetto"));
    } catch (const CDBException&) {
        // An unreadable setting counts as not required, so a configuration error does not block
        // saving.
        return 0;
    }
}

// No is the default button, so pressing Enter refuses. Any answer but Yes puts the focus on the
// field to correct.
bool CChildAziendaPagamentoInfo::Conferma(const QString& text, QWidget* field) {
    if (AfxMessageBox(text, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES)
        return true;
    field->setFocus();
    return false;
}

// A missing required formula and incomplete coordinates stop the save, while a doubtful CIN or
// IBAN only asks and can be accepted.
bool CChildAziendaPagamentoInfo::CheckFields() {
    if (FormulaObbligatoria() != 0 && m_beanFormula->IsNullID()) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nInserire le condizioni di pagamento per il soggetto."),
                      MB_ICONEXCLAMATION);
        m_comboFormula->setFocus();
        return false;
    }
    const QString cin = m_coordinate.GetCIN();
    const QString conto = m_coordinate.GetContoCorrente();
    // Two states pass: CIN and account both empty, or both filled and a branch chosen. A branch
    // alone therefore passes as empty, while an account number without a CIN is refused.
    const bool vuote = cin.isEmpty() && conto.isEmpty();
    const bool complete = m_pSelBancaAgenzia->GetID() > 0 && !cin.isEmpty() && !conto.isEmpty();
    if (!vuote && !complete) {
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nCoordinate bancarie incomplete!\nInserire l'agenzia bancaria,\nil "
                           "CIN ed il C/C per il soggetto."),
            MB_ICONEXCLAMATION);
        m_pSelBancaAgenzia->GetComboBox()->setFocus();
        return false;
    }
    // A CIN that gets this far comes with a branch and an account, as the test above refused the
    // rest. The expected letter is computed from the selectors' ABI and CAB and the typed account.
    if (!cin.isEmpty()) {
        const QString atteso = CCoordinateBancarie::GetCIN(
            CCoordinateBancarie::Calcola_BBANIta(m_pSelBanca->GetABI(), m_pSelBancaAgenzia->GetCAB(), conto));
        if (atteso != cin &&
            !Conferma(QStringLiteral(
                          "ATTENZIONE!\n\nÈ stato inserito un <b>CIN NON VALIDO</b>: per ABI, CAB e conto "
                          "corrente il CIN è \"%1\".\nSi desidera continuare?")
                          .arg(atteso),
                      m_editCIN))
            return false;
    }
    const QString iban = m_coordinate.GetIBAN();
    if (!iban.isEmpty()) {
        // An empty reason means the IBAN passed; otherwise the text becomes part of the question.
        const QString motivo = CCoordinateBancarie::MotivoIBANNonValido(iban);
        if (!motivo.isEmpty() &&
            !Conferma(
                QStringLiteral("ATTENZIONE!\n\nÈ stato inserito un <b>IBAN NON VALIDO</b>: %1.\nSi desidera "
                               "continuare?")
                    .arg(motivo),
                m_editIBAN))
            return false;
    }
    return true;
}

void CChildAziendaPagamentoInfo::OnBancaSelectionChanged(long) {
    m_coordinate.SetABI(m_pSelBanca->GetABI());
    m_pSelBancaAgenzia->SetIdBanca(m_pSelBanca->GetID());
    // The branch chosen so far belongs to the former bank, so it is dropped before the new bank's
    // list is loaded.
    m_pSelBancaAgenzia->SetID(-1);
    m_pSelBancaAgenzia->Load();
    m_pSelBancaAgenzia->Select();
}

// Works in the opposite direction to OnBancaSelectionChanged: the branch is given and the bank has
// to follow it.
void CChildAziendaPagamentoInfo::OnBancaAgenziaSelectionChanged(long id) {
    m_coordinate.SetCAB(m_pSelBancaAgenzia->GetCAB());
    // Clearing the branch leaves the bank as it is.
    if (id <= 0)
        return;
    long banca = -1;
    try {
        banca = CChildComboSelectBancaAgenzia::BancaDellAgenzia(GetDatabase(), id);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return;
    }
    // For a branch of the bank already shown, neither list needs reloading.
    if (banca == m_pSelBanca->GetID())
        return;
    // The bank may be missing from a list filled earlier, for instance when it was added since;
    // only then is the list read again, so that Select can find it.
    if (m_pSelBanca->FindItem(banca) < 0)
        m_pSelBanca->Load();
    m_pSelBanca->SetID(banca);
    m_pSelBanca->Select();
    // The branch list still belongs to the former bank. After the reload, Select looks for the
    // branch id the selector holds.
    m_pSelBancaAgenzia->SetIdBanca(banca);
    m_pSelBancaAgenzia->Load();
    m_pSelBancaAgenzia->Select();
    // Read again once both selectors have settled, so ABI and CAB describe the same bank and
    // branch.
    m_coordinate.SetABI(m_pSelBanca->GetABI());
    m_coordinate.SetCAB(m_pSelBancaAgenzia->GetCAB());
}

void CChildAziendaPagamentoInfo::OnSelchangeAzpagamentoinfoFormpagamento() {
    m_beanFormula->Memorizza();
}

void CChildAziendaPagamentoInfo::OnAzpagamentoinfoSelforpaga() {
    CDlgListaFormulaPagamento list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    const int result = list.DoModal();
    // Called whatever the dialog returned, with the result passed along; the id set below is taken
    // only on IDOK.
    m_beanFormula->CaricaESeleziona(result, list.GetId());
    if (result == IDOK)
        m_beanFormula->SetID(list.GetId());
}

void CChildAziendaPagamentoInfo::OnBnClickedAzpagamentoinfoAltreBanche() {
    CDlgListaConto list(this, GetDatabase());
    list.SetOperation(eOperationSelect);
    // Company and account type are preset and locked, which keeps the choice to accounts of the
    // user's own company.
    list.SetSocieta(CApplicationAdministrator::GetInstance()->GetUser()->GetIDSOCIETA());
    list.SetLockSocieta(true);
    list.SetTipoConto(1);
    list.SetLockTipoConto(true);
    if (list.DoModal() != IDOK)
        return;
    try {
        CContoCompletoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(list.GetId()));
        rs.Open();
        if (rs.IsEOF())
            return;
        // Takes in what is on screen first; otherwise UpdateData(FALSE) below would put older
        // member values over input not yet read, such as the formula. The account's data then
        // replace the bank fields.
        UpdateData(TRUE);
        ImpostaBanca(rs.IsFieldNull(&rs.m_ID_BANCA) ? -1 : rs.m_ID_BANCA,
                     rs.IsFieldNull(&rs.m_ID_BANCA_AGENZIA) ? -1 : rs.m_ID_BANCA_AGENZIA);
        m_coordinate.SetABI(rs.m_ABI);
        m_coordinate.SetCAB(rs.m_CAB);
        m_coordinate.SetCIN(rs.m_CIN);
        m_coordinate.SetContoCorrente(rs.m_CONTO_CORRENTE);
        m_coordinate.SetIBAN(rs.m_IBAN);
        UpdateData(FALSE);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
}

void CChildAziendaPagamentoInfo::OnBnClickedAzpagamentoinfoCalcolaIban() {
    if (!UpdateData(TRUE))
        return;
    // ABI and CAB are taken from the selectors at this moment, so the computation uses the bank
    // and branch on screen. The result replaces any IBAN typed before.
    m_coordinate.SetABI(m_pSelBanca->GetABI());
    m_coordinate.SetCAB(m_pSelBancaAgenzia->GetCAB());
    m_coordinate.SetIBAN(m_coordinate.Calcola_IBANIta());
    UpdateData(FALSE);
}

void CChildAziendaPagamentoInfo::PaintFields() {
    // The CIN edit's read-only state stands for that of the whole pane, and a view operation rules
    // out writing in any case.
    const bool writable = GetOperation() != eOperationView && !m_editCIN->isReadOnly();
    for (QWidget* edit : std::initializer_list<QWidget*>{m_editCIN, m_editContoCorrente, m_editIBAN})
        PaintOptionalChoice(edit);
    // The configuration is read only when the pane is writable, as the answer would not change the
    // colour otherwise.
    const bool obbligatoria = writable && FormulaObbligatoria() == 1;
    QPalette palette = m_comboFormula->palette();
    // The neutral colour comes from a fresh palette, because the combo's own palette may still
    // hold the colour painted last time.
    const QColor colour = !writable      ? QPalette().color(QPalette::Button)
                          : obbligatoria ? kSceltaObbligatoria
                                         : kSceltaFacoltativa;
    // Both roles are set because a style may draw the combo with either of them.
    palette.setColor(QPalette::Button, colour);
    palette.setColor(QPalette::Base, colour);
    m_comboFormula->setPalette(palette);
}

void CChildAziendaPagamentoInfo::OnEditingChanged(bool) {
    if (!m_bSelettoriCreati)
        return;
    // A host that opens the pane writable without the edit cycle (the partner editor) keeps
    // the selectors writable too.
    const bool editing = GetOperation() != eOperationView;
    for (CDorvoAutoChildComboSelect* selector :
         {static_cast<CDorvoAutoChildComboSelect*>(m_pSelBanca.data()),
          static_cast<CDorvoAutoChildComboSelect*>(m_pSelBancaAgenzia.data())}) {
        selector->SetReadOnly(!editing);
        selector->EnableWindow(editing);
    }
    // Comes last, as the colours depend on the editing state.
    PaintFields();
}

// Reads the row again instead of keeping a copy of the old values. The controls are refreshed even
// after an error, so they agree with the members.
void CChildAziendaPagamentoInfo::OnAnnulla() {
    try {
        LeggiCondizioni();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    UpdateData(FALSE);
}
