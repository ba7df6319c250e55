/*
 * Edits an account, either generic (type 0) or a bank current account (type 1), with its company,
 * bank coordinates and, when the accounting module is present, its ledger account. Opening runs in
 * three steps: the selectors are created and placed, the row is read into the beans, selectors and
 * coordinates, and then the lists are positioned and the type's rules applied. Bank and branch
 * keep each other aligned through their change handlers. Storing writes the account and its ledger
 * link in one transaction.
 */
#include "partners/tables/CDlgConto.h"

#include "accounting/CCONTO_CONTO_DI_MASTRO.h"
#include "controls/CExtComboBox.h"
#include "core/CContoCompletoSet.h"
#include "core/CContoSet.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CDorvoActionString.h"
#include "framework/autowindows/CBeanCombo.h"
#include "framework/autowindows/CDorvoAutoChildComboSelect.h"
#include "framework/autowindows/CDorvoAutoWindow.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "partners/partners/CBeanComboTipoConto.h"
#include "partners/tables/CommercialUi.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgConto, CDorvoFormDialog)

namespace {

const char* const kAzionePiano = "?module=contabilita&action=ChildComboSelectPianoDeiConti";
const char* const kAzioneMastro = "?module=contabilita&action=ChildComboSelectContoDiMastro";

// The palette is copied, changed and set back, so the edit keeps its other colours.
void TintaFacoltativa(QLineEdit* edit) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, QColor::fromRgba(CDorvoMandatoryFields::OptionalTint));
    edit->setPalette(palette);
}

// The accounting module's code.
constexpr int kModuloContabilita = 32;

// A selector of the accounting module by its action; null when it is not registered.
CDorvoAutoChildComboSelect* SelettoreContabile(const char* action) {
    return CApplicationAdministrator::GetInstance()->GetObjecAsWindow<CDorvoAutoChildComboSelect>(
        CDorvoActionString(QString::fromLatin1(action)));
}

} // namespace

CDlgConto::CDlgConto(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database), m_selBanca(nullptr, database), m_selBancaAgenzia(nullptr, database),
      m_beanSocieta(std::make_unique<CBeanComboSocieta>(database)),
      m_beanTipoConto(std::make_unique<CBeanComboTipoConto>(database)), m_listenerBanca(this),
      m_listenerAgenzia(this), m_listenerPiano(this) {
    setWindowTitle(QStringLiteral("conto"));
    // A new account: no company, a bank current account.
    m_beanSocieta->SetID(-1);
    m_beanTipoConto->SetID(1);

    m_comboSocieta = new CExtComboBox(this);
    // Both roles are coloured because a combo may paint its face from Button and its list or edit
    // part from Base, depending on the style.
    QPalette obbligatorio = m_comboSocieta->palette();
    obbligatorio.setColor(QPalette::Base, QColor(235, 231, 254));
    obbligatorio.setColor(QPalette::Button, QColor(235, 231, 254));
    m_comboSocieta->setPalette(obbligatorio);
    m_comboTipoConto = new CExtComboBox(this);
    m_editDescrizione = FormFields::NewEdit(this, 200, true);
    m_placeholderBanca = new QLabel(this);
    m_placeholderAgenzia = new QLabel(this);
    m_editContoCorrente = FormFields::NewEdit(this, 12, true);
    m_editCIN = FormFields::NewEdit(this, 1, true);
    m_editIBAN = FormFields::NewEdit(this, 34, true);
    for (QLineEdit* edit : {m_editContoCorrente, m_editCIN, m_editIBAN})
        TintaFacoltativa(edit);
    m_btnCalcolaIBAN = new QPushButton(QStringLiteral("Calcola IBAN"), this);
    // Push buttons in a Qt dialog are auto-default unless told otherwise; without this, Enter
    // could calculate the IBAN instead of confirming the form.
    m_btnCalcolaIBAN->setAutoDefault(false);
    m_groupContabilita = new QGroupBox(QStringLiteral("Contabilità generale"), this);
    m_placeholderPiano = new QLabel(m_groupContabilita);
    m_placeholderMastro = new QLabel(m_groupContabilita);
    // Stays hidden until OnEventPreLoad has both accounting selectors in place.
    m_groupContabilita->hide();

    // The null item's -1 is the same value OnEventLoad uses for a NULL bank or branch, and
    // OnEventCheckFields refuses it for a current account by testing for a negative ID.
    m_selBanca.EnableNullItem(true, QStringLiteral("*** Nessuna banca ***"), -1);
    m_selBanca.SetMandatory(true);
    m_selBancaAgenzia.EnableNullItem(true, QStringLiteral("*** Nessuna agenzia ***"), -1);
    m_selBancaAgenzia.SetMandatory(true);
    m_selBanca.m_arrSelectionChangedListener.append(&m_listenerBanca);
    m_selBancaAgenzia.m_arrSelectionChangedListener.append(&m_listenerAgenzia);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Società"), m_comboSocieta);
    top->addRow(QStringLiteral("Tipo di conto"), m_comboTipoConto);
    top->addRow(QStringLiteral("Descrizione conto"), m_editDescrizione);
    layout->addLayout(top);
    auto* bban = new QGroupBox(QStringLiteral("BBAN Italiano"), this);
    auto* bbanForm = new QFormLayout(bban);
    bbanForm->addRow(QStringLiteral("Banca"), m_placeholderBanca);
    bbanForm->addRow(QStringLiteral("Agenzia"), m_placeholderAgenzia);
    bbanForm->addRow(QStringLiteral("Conto Corrente"), m_editContoCorrente);
    bbanForm->addRow(QStringLiteral("CIN"), m_editCIN);
    auto* iban = new QHBoxLayout;
    iban->addWidget(m_editIBAN, 1);
    iban->addWidget(m_btnCalcolaIBAN);
    bbanForm->addRow(QStringLiteral("IBAN"), iban);
    layout->addWidget(bban);
    auto* contabilita = new QFormLayout(m_groupContabilita);
    contabilita->addRow(QStringLiteral("Piano dei conti"), m_placeholderPiano);
    contabilita->addRow(QStringLiteral("Conto di mastro/mastrino"), m_placeholderMastro);
    layout->addWidget(m_groupContabilita);
    ButtonRows::AddOkCancel(this, layout);

    // The activated signal comes from the user's choice and not from a selection made by code, so
    // filling and positioning the combos during the load does not run these handlers.
    connect(m_comboTipoConto, &QComboBox::activated, this, [this] { OnSelchangeTipoConto(); });
    connect(m_comboSocieta, &QComboBox::activated, this, [this] { OnSelchangeSocieta(); });
    connect(m_btnCalcolaIBAN, &QPushButton::clicked, this, [this] { OnCalcolaIBAN(); });
}

// The dialog owns the two accounting selectors it got from the application administrator. Without
// the accounting module there is nothing left to delete, and deleting null has no effect.
CDlgConto::~CDlgConto() {
    delete m_pSelPianoDeiConti.data();
    delete m_pSelContoDiMastro.data();
}

// Changes the bean and not the combo, so it is to be called before the form loads; OnEventPostLoad
// then shows the choice. A company stored in the row replaces it.
void CDlgConto::SetSocieta(long id) {
    m_beanSocieta->SetID(id);
}

void CDlgConto::SetTipoConto(long kind) {
    m_beanTipoConto->SetID(kind);
}

void CDlgConto::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
    DDX_BeanComboControl(pDX, m_comboTipoConto, *m_beanTipoConto);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
    // Account number, CIN and IBAN are edited directly inside the coordinates object. ABI and CAB
    // have no edit of their own: they come from the chosen bank and branch.
    DDX_Text(pDX, m_editContoCorrente, m_coordinate.RefContoCorrente());
    DDX_Text(pDX, m_editCIN, m_coordinate.RefCIN());
    DDX_Text(pDX, m_editIBAN, m_coordinate.RefIBAN());
}

bool CDlgConto::OnEventPreLoad() {
    CDatabase* db = GetDatabase();
    m_beanSocieta->SetDatabase(db);
    m_beanSocieta->Carica();
    m_beanTipoConto->SetDatabase(db);
    m_beanTipoConto->Carica();
    m_beanSocieta->EnableWindow(!m_bLockSocieta);
    m_beanTipoConto->EnableWindow(!m_bLockTipoConto);

    // Each selector gets its operation and database before its window is created, and is then put
    // where its label stands. The bank and accounting selectors share these steps.
    const auto place = [this, db](CDorvoAutoChildSelect& selector, QLabel* placeholder) {
        selector.SetOperation(GetOperation());
        selector.SetDatabase(db);
        selector.Create(this);
        AddChildDialogWithPlaceHolder(&selector, placeholder, true);
    };
    place(m_selBanca, m_placeholderBanca);
    place(m_selBancaAgenzia, m_placeholderAgenzia);

    // The accounting module's selectors, when the installation runs it (module 32) and its
    // library is there: only then the chart and the ledger account are asked for.
    m_pSelPianoDeiConti = SelettoreContabile(kAzionePiano);
    // Both selectors are requested before the test below, because HasContabilita() is asked about
    // the result. When the test fails, whichever was obtained is deleted and the group stays
    // hidden; the code after it, here and in the other methods, uses both pointers without further
    // checks.
    m_pSelContoDiMastro = SelettoreContabile(kAzioneMastro);
    if (!CApplicationAdministrator::GetInstance()->IsModuleActive(kModuloContabilita) || !HasContabilita()) {
        delete m_pSelPianoDeiConti.data();
        delete m_pSelContoDiMastro.data();
        return true;
    }
    m_pSelContoDiMastro->EnableNullItem(true, QStringLiteral("*** Nessun conto ***"), -1);
    m_pSelPianoDeiConti->m_arrSelectionChangedListener.append(&m_listenerPiano);
    place(*m_pSelPianoDeiConti, m_placeholderPiano);
    place(*m_pSelContoDiMastro, m_placeholderMastro);
    m_groupContabilita->show();
    bool corrente = true;
    // The order matters: the chart selector first goes to the current chart, then its ID is read
    // and handed to the ledger selector, and only then are the ledger accounts loaded, so that the
    // list belongs to that chart.
    m_pSelPianoDeiConti->SetVirtualProperty(QStringLiteral("pianoDeiContiCorrente"), &corrente);
    m_lIdPianoDeiConti = m_pSelPianoDeiConti->GetID();
    m_pSelContoDiMastro->SetVirtualProperty(QStringLiteral("idPianoDeiConti"), &m_lIdPianoDeiConti);
    m_pSelContoDiMastro->Load();
    return true;
}

bool CDlgConto::OnEventLoad() {
    try {
        CContoCompletoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(m_lId));
        rs.Open();
        // An empty result is accepted when inserting, where the values set beforehand stay as they
        // are; it stops the form only for modify and view.
        if (!rs.IsEOF()) {
            m_strDescrizione = rs.m_DESCRIZIONE;
            m_coordinate = CCoordinateBancarie(rs.m_CIN, rs.m_ABI, rs.m_CAB, rs.m_CONTO_CORRENTE);
            // The stored IBAN is set on its own and not calculated from the other parts, since the
            // user may have confirmed one that differs from them.
            m_coordinate.SetIBAN(rs.m_IBAN);
            const long banca = rs.IsFieldNull(&rs.m_ID_BANCA) ? -1 : rs.m_ID_BANCA;
            m_selBanca.SetID(banca);
            // The branch selector needs the bank as well as its own ID: OnEventPostLoad loads the
            // branch list for this bank and then selects the branch.
            m_selBancaAgenzia.SetIdBanca(banca);
            m_selBancaAgenzia.SetID(rs.IsFieldNull(&rs.m_ID_BANCA_AGENZIA) ? -1 : rs.m_ID_BANCA_AGENZIA);
            // A NULL company leaves the bean as it was, with the -1 of the constructor or the
            // company given to SetSocieta.
            if (!rs.IsFieldNull(&rs.m_ID_SOCIETA))
                m_beanSocieta->SetID(rs.m_ID_SOCIETA);
            m_beanTipoConto->SetID(rs.m_F_TIPO);
        } else if (GetOperation() == eOperationModify || GetOperation() == eOperationView) {
            // Deleted meanwhile from another workstation: the form never opens.
            return false;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    if (HasContabilita()) {
        // The ledger account is looked up for the chart now selected, as an account can have a
        // different one in each chart. With none stored the ID is -1, the null item.
        m_pSelContoDiMastro->SetID(ContoDiMastroMemorizzato(m_pSelPianoDeiConti->GetID()));
        m_pSelPianoDeiConti->Select();
        m_pSelContoDiMastro->Select();
    }
    return true;
}

bool CDlgConto::OnEventPostLoad() {
    // The branches are loaded before the selection, because the list must hold the branch for
    // Select() to find it.
    m_selBancaAgenzia.Load();
    m_selBancaAgenzia.Select();
    m_selBanca.Select();
    m_beanSocieta->Seleziona();
    m_beanTipoConto->Seleziona();
    // Skipped for a locked type or a form that only shows, since applying the type enables fields
    // and, for a generic account, clears the coordinates.
    if (!m_bLockTipoConto && GetOperation() != eOperationView)
        ApplicaTipo();
    return true;
}

void CDlgConto::AbilitaBanca(bool enable) {
    m_selBanca.EnableWindow(enable);
    m_selBancaAgenzia.EnableWindow(enable);
    for (QWidget* w : std::initializer_list<QWidget*>{m_editCIN, m_editContoCorrente, m_editIBAN, m_btnCalcolaIBAN})
        w->setEnabled(enable);
}

// Type 1 opens the bank fields; type 0 empties and closes them, so going from 1 to 0 and back to 1
// does not bring the old coordinates back. With another value the bank fields stay as they are.
// The first UpdateData saves the typed description before the second one rewrites the edits.
void CDlgConto::ApplicaTipo() {
    UpdateData(TRUE);
    const long tipo = m_beanTipoConto->GetID();
    if (tipo == 1) {
        AbilitaBanca(true);
    } else if (tipo == 0) {
        m_selBanca.SetID(-1);
        m_selBanca.Select();
        // The bank is removed from the branch selector before the reload, otherwise the list would
        // still be the one of the previous bank.
        m_selBancaAgenzia.SetIdBanca(-1);
        m_selBancaAgenzia.SetID(-1);
        m_selBancaAgenzia.Load();
        m_selBancaAgenzia.Select();
        m_coordinate.Reset();
        UpdateData(FALSE);
        AbilitaBanca(false);
    }
    m_editDescrizione->setEnabled(true);
    update();
}

void CDlgConto::OnSelchangeTipoConto() {
    ApplicaTipo();
}

void CDlgConto::OnSelchangeSocieta() {
    m_beanSocieta->Memorizza();
}

void CDlgConto::OnCalcolaIBAN() {
    // Takes the account number as typed now; when the exchange fails nothing is calculated and the
    // old IBAN stays.
    if (!UpdateData(TRUE))
        return;
    // Refreshed from the two selectors right before the calculation, so that the IBAN matches the
    // bank and branch on screen.
    m_coordinate.SetABI(m_selBanca.GetABI());
    m_coordinate.SetCAB(m_selBancaAgenzia.GetCAB());
    m_coordinate.SetIBAN(m_coordinate.Calcola_IBANIta());
    UpdateData(FALSE);
}

// The branch goes back to -1 because the one chosen before may belong to another bank. The new
// bank must be set before Load(), which fills the list from it.
void CDlgConto::OnBancaChanged(long) {
    m_coordinate.SetABI(m_selBanca.GetABI());
    m_selBancaAgenzia.SetIdBanca(m_selBanca.GetID());
    m_selBancaAgenzia.SetID(-1);
    m_selBancaAgenzia.Load();
    m_selBancaAgenzia.Select();
}

// Works from branch to bank. With no bank chosen (-1) and a branch of bank 7 picked, the lookup
// gives 7, the bank selector moves to 7, and the branch list is reloaded for it. When the bank
// already matches, just the CAB changes. An ID below 1 is the null item and has no bank to follow.
void CDlgConto::OnBancaAgenziaChanged(long id) {
    if (id < 1)
        return;
    long banca = -1;
    try {
        banca = CChildComboSelectBancaAgenzia::BancaDellAgenzia(GetDatabase(), id);
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return;
    }
    m_coordinate.SetCAB(m_selBancaAgenzia.GetCAB());
    if (banca == m_selBanca.GetID())
        return;
    // The branch's bank may be absent from the list as loaded; it is read again so that the
    // selection below can find it.
    if (m_selBanca.FindItem(banca) < 0)
        m_selBanca.Load();
    m_selBanca.SetID(banca);
    m_selBanca.Select();
    // The coordinates and the branch list follow the bank the branch belongs to.
    m_coordinate.SetABI(m_selBanca.GetABI());
    // Unlike OnBancaChanged, this does not reset the branch's ID, so the reload comes back to the
    // branch the user picked.
    m_selBancaAgenzia.SetIdBanca(banca);
    m_selBancaAgenzia.Load();
    m_selBancaAgenzia.Select();
}

void CDlgConto::OnPianoDeiContiChanged(long id) {
    if (!HasContabilita())
        return;
    // The chart is kept in a member because the property takes an address. The list is loaded for
    // the new chart first, then positioned on the account stored for it, if there is one.
    m_lIdPianoDeiConti = id;
    m_pSelContoDiMastro->SetVirtualProperty(QStringLiteral("idPianoDeiConti"), &m_lIdPianoDeiConti);
    m_pSelContoDiMastro->Load();
    m_pSelContoDiMastro->SetID(ContoDiMastroMemorizzato(id));
    m_pSelContoDiMastro->Select();
}

// Answers -1 both when the pair of account and chart has no row and after a database error, which
// is shown here; callers can pass the result straight to SetID.
long CDlgConto::ContoDiMastroMemorizzato(long idPiano) {
    try {
        CCONTO_CONTO_DI_MASTRO rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("( ID_CONTO = ? ) AND ( ID_PIANO_DEI_CONTI = ? )");
        rs.setFilterParams({qlonglong(m_lId), qlonglong(idPiano)});
        rs.Open();
        return rs.IsEOF() ? -1 : rs.m_ID_CONTO_DI_MASTRO;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return -1;
    }
}

// Returns false in every case, so a check can show the message and refuse the form in one
// statement. For a selector the list is also opened, ready for the choice.
bool CDlgConto::Richiedi(const QString& text, QWidget* field) {
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    field->setFocus();
    if (auto* selector = qobject_cast<CDorvoAutoChildComboSelect*>(field))
        selector->ShowDropDown(true);
    return false;
}

// No is the default button, so pressing Enter by habit returns to the field instead of accepting
// the doubtful value.
bool CDlgConto::Conferma(const QString& text, QWidget* field) {
    if (AfxMessageBox(text, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES)
        return true;
    field->setFocus();
    return false;
}

// Missing data refuses the form, while a CIN or IBAN that does not check out can be accepted by
// the user. The checks stop at the first refusal, and the bank ones apply to type 1 alone.
bool CDlgConto::OnEventCheckFields() {
    // A form that only shows stores nothing and asks nothing.
    if (GetOperation() == eOperationView)
        return true;
    if (m_strDescrizione.trimmed().isEmpty())
        return Richiedi(QStringLiteral("ATTENZIONE!\n\nSpecificare la <b>descrizione</b>."), m_editDescrizione);
    const long tipo = m_beanTipoConto->GetID();
    if (tipo == 1) {
        if (m_selBanca.GetID() < 0)
            return Richiedi(QStringLiteral("ATTENZIONE!\n\nSpecificare la <b>Banca</b>"), &m_selBanca);
        if (m_selBancaAgenzia.GetID() < 0)
            return Richiedi(QStringLiteral("ATTENZIONE!\n\nSpecificare l'<b>Agenzia</b>"), &m_selBancaAgenzia);
        const QString cin = m_coordinate.GetCIN().trimmed();
        if (!cin.isEmpty()) {
            // The expected CIN is worked out from the selected bank and branch and the typed
            // account number, not from the ABI and CAB held in the coordinates. An empty CIN is
            // not compared.
            const QString atteso = CCoordinateBancarie::GetCIN(CCoordinateBancarie::Calcola_BBANIta(
                m_selBanca.GetABI(), m_selBancaAgenzia.GetCAB(), m_coordinate.GetContoCorrente()));
            if (atteso != cin &&
                !Conferma(QStringLiteral("ATTENZIONE!\n\nIl <b>CIN</b> inserito <b>NON</b> è <b>VALIDO</b>: per ABI, CAB "
                                         "e conto corrente il CIN è \"%1\".\nSi desidera continuare?")
                              .arg(atteso),
                          m_editCIN))
                return false;
        }
        const QString iban = m_coordinate.GetIBAN().trimmed();
        if (!iban.isEmpty()) {
            // An empty reason means that the IBAN is valid; otherwise the reason becomes part of
            // the question.
            const QString motivo = CCoordinateBancarie::MotivoIBANNonValido(iban);
            if (!motivo.isEmpty() &&
                !Conferma(QStringLiteral("ATTENZIONE!\n\nL'<b>IBAN</b> inserito <b>NON</b> è <b>VALIDO</b>: %1.\n"
                                         "Si desidera continuare?")
                              .arg(motivo),
                          m_editIBAN))
                return false;
        }
    } else if (tipo != 0) {
        return Richiedi(QStringLiteral("ATTENZIONE!\n\nSpecificare il <b>tipo di conto</b>: conto generico o conto "
                                       "corrente bancario."),
                        m_comboTipoConto);
    }
    if (HasContabilita()) {
        if (m_pSelPianoDeiConti->GetID() <= 0)
            return Richiedi(QStringLiteral("Specificare il piano dei conti"), m_pSelPianoDeiConti);
        if (m_pSelContoDiMastro->GetID() <= 0)
            return Richiedi(QStringLiteral("Specificare il conto di mastro"), m_pSelContoDiMastro);
    }
    return true;
}

bool CDlgConto::OnEventNew() {
    return Memorizza(true);
}

bool CDlgConto::OnEventUpdate() {
    return Memorizza(false);
}

// Updates the link of this account and chart, or adds it when there is none; links with other
// charts are not touched. It must run after the account's key is known and inside the transaction
// of Memorizza. Database errors are not caught here, so that they reach the rollback there.
void CDlgConto::MemorizzaContoDiMastro() {
    if (!HasContabilita())
        return;
    CCONTO_CONTO_DI_MASTRO rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("( ID_CONTO = ? ) AND ( ID_PIANO_DEI_CONTI = ? )");
    rs.setFilterParams({qlonglong(m_lId), qlonglong(m_pSelPianoDeiConti->GetID())});
    rs.Open();
    if (rs.IsEOF())
        rs.AddNew();
    else
        rs.Edit();
    rs.m_ID_CONTO = m_lId;
    rs.m_ID_PIANO_DEI_CONTI = m_pSelPianoDeiConti->GetID();
    rs.m_ID_CONTO_DI_MASTRO = m_pSelContoDiMastro->GetID();
    rs.Update();
}

bool CDlgConto::Memorizza(bool insert) {
    // Opening the row for an insert gives m_lId the new key. The old value is kept to be put back
    // if the store fails, so the form does not go on with the key of a row that was rolled back.
    const long idPrima = m_lId;
    try {
        BeginControlledTrans(true);
        CContoSet rs(GetDatabase());
        if (!CommercialUi::ApriRigaDaScrivere(rs, insert, QStringLiteral("GET_ID_CONTO"), m_lId)) {
            RollbackControlledTrans(true);
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl conto non esiste più: è stato eliminato da un altro "
                                         "utente.\nNessun dato è stato scritto."),
                          MB_ICONEXCLAMATION);
            return false;
        }
        const long tipo = m_beanTipoConto->GetID();
        const bool bancario = tipo == 1;
        rs.m_DESCRIZIONE = m_strDescrizione;
        // A generic account keeps no bank coordinates.
        rs.m_CIN = bancario ? m_coordinate.GetCIN() : QString();
        rs.m_ID_BANCA_AGENZIA = bancario ? m_selBancaAgenzia.GetID() : -1;
        // An empty account number is stored empty and is not passed to the normalisation.
        rs.m_CONTO_CORRENTE = bancario && !m_coordinate.GetContoCorrente().isEmpty()
                                  ? m_coordinate.NormalizzaContoCorrente()
                                  : QString();
        rs.m_IBAN = bancario ? m_coordinate.GetIBAN() : QString();
        const long societa = m_beanSocieta->GetID();
        // Zero or a negative ID, such as the -1 of "no company", is stored as NULL, which
        // OnEventLoad recognises when it reads the row back.
        if (societa > 0)
            rs.m_ID_SOCIETA = societa;
        else
            rs.SetFieldNull(&rs.m_ID_SOCIETA);
        rs.m_F_TIPO = tipo;
        rs.Update();
        rs.Close();
        // Done before the commit, so the account and its ledger link are stored together or not at
        // all.
        MemorizzaContoDiMastro();
        CommitControlledTrans(true);
        return true;
    } catch (const CDBException& e) {
        // A rollback that fails as well is ignored, so that the user is shown the error that
        // stopped the store.
        try {
            RollbackControlledTrans(true);
        } catch (const CDBException&) {
        }
        if (insert)
            m_lId = idPrima;
        AfxMessageBox(e);
        return false;
    }
}
