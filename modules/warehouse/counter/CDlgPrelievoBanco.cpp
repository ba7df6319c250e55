/*
 * Lets a user enter, change or view one till withdrawal, held throughout in a single record,
 * m_prelievo. The constructor fills it with defaults for an insert; for the other operations
 * OnEventLoad reads the stored one over them. OnEventPostLoad puts the record's company,
 * workstation and operator into the combos, whose handlers write each choice straight back, while
 * date and amount travel through DoDataExchange. OnEventCheckFields takes the combos once more and
 * refuses an amount that is not positive, and Memorizza saves. The operator list depends on the
 * company, so it is reloaded whenever the company changes.
 */
#include "warehouse/counter/CDlgPrelievoBanco.h"

#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CExtComboBox.h"
#include "data/core/CLoggedUser.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/autowindows/CBeanCombo.h"
#include "framework/dialogs/ButtonRows.h"
#include "partners/partners/CBeanComboCollaboratore.h"
#include "partners/partners/CBeanComboPostazione.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "partners/people/CDlgPezziMoneta.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "warehouse/counter/SalvaInTransazione.h"

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgPrelievoBanco, CDorvoFormDialog)

QString CDlgPrelievoBanco::PostazioneUtente() {
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    return app && app->GetUser() ? app->GetUser()->GetIDPOSTAZIONE() : QString();
}

CDlgPrelievoBanco::CDlgPrelievoBanco(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database), m_prelievo(database),
      m_beanSocieta(std::make_unique<CBeanComboSocieta>(database)),
      m_beanPostazione(std::make_unique<CBeanComboPostazione>(database)),
      m_beanCollaboratore(std::make_unique<CBeanComboCollaboratore>(database)) {
    setWindowTitle(QStringLiteral("prelievo banco"));
    const CLoggedUser& utente = CLoggedUser::Current();
    // These defaults are set before the caller can reach the object, so SetSocieta and
    // SetPostazione, called afterwards, replace them.
    m_prelievo.Set_ID_SOCIETA(utente.GetIDSOCIETA());
    m_prelievo.Set_ID_POSTAZIONE(PostazioneUtente());
    m_prelievo.Set_ID_COLLABORATORE(utente.GetIDREFERENCE());
    m_prelievo.Set_DATA(COleDateTime::GetCurrentTime());

    m_comboSocieta = new CExtComboBox(this);
    m_comboPostazione = new CExtComboBox(this);
    m_comboCollaboratore = new CExtComboBox(this);
    m_ctrlData = new QDateTimeEdit(this);
    m_ctrlData->setCalendarPopup(true);
    m_btnMoneta = new QPushButton(QStringLiteral("MONETA"), this);
    // Qt makes push buttons in a dialog auto-default, so without this Enter in a field could open
    // the piece count instead of confirming the form.
    m_btnMoneta->setAutoDefault(false);
    m_editValore = new CDecimalCurrencyEdit(this);

    auto* layout = new QVBoxLayout(this);
    auto* campi = new QFormLayout;
    campi->addRow(QStringLiteral("Società"), m_comboSocieta);
    campi->addRow(QStringLiteral("Postazione"), m_comboPostazione);
    campi->addRow(QStringLiteral("Operatore"), m_comboCollaboratore);
    campi->addRow(QStringLiteral("Data e ora"), m_ctrlData);
    campi->addRow(QString(), m_btnMoneta);
    campi->addRow(QStringLiteral("Valore"), m_editValore);
    layout->addLayout(campi);
    ButtonRows::AddOkCancel(this, layout);

    auto guarded = [this](auto f) { return CExceptionReport::Guarded(this, f); };
    // QComboBox emits activated only for a choice made by the user, so filling and selecting the
    // combos from code does not run these handlers and cannot reset the operator during loading.
    connect(m_comboSocieta, &QComboBox::activated, this, guarded([this] { OnSelchangeSocieta(); }));
    connect(m_comboPostazione, &QComboBox::activated, this, guarded([this] { OnSelchangePostazione(); }));
    connect(m_comboCollaboratore, &QComboBox::activated, this, guarded([this] { OnSelchangeCollaboratore(); }));
    connect(m_btnMoneta, &QPushButton::clicked, this, guarded([this] { OnMoneta(); }));
}

CDlgPrelievoBanco::~CDlgPrelievoBanco() = default;

void CDlgPrelievoBanco::SetSocieta(long id) {
    m_prelievo.Set_ID_SOCIETA(id);
}

void CDlgPrelievoBanco::SetPostazione(const QString& postazione) {
    m_prelievo.Set_ID_POSTAZIONE(postazione);
}

void CDlgPrelievoBanco::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
    DDX_BeanComboControl(pDX, m_comboPostazione, *m_beanPostazione);
    DDX_BeanComboControl(pDX, m_comboCollaboratore, *m_beanCollaboratore);
    // The record's date is copied first because the exchange works both ways: when showing, the
    // control receives it; when saving, the control's value overwrites m_data and goes back into
    // the record just below.
    m_data = m_prelievo.Get_DATA();
    DDX_DateTimeCtrl(pDX, m_ctrlData, m_data);
    if (pDX->m_bSaveAndValidate) {
        m_prelievo.Set_DATA(m_data);
        m_prelievo.Set_VALORE(m_editValore->Get_Number());
    } else {
        m_editValore->Set_Number(m_prelievo.Get_VALORE());
    }
}

bool CDlgPrelievoBanco::OnEventPreLoad() {
    CDatabase* db = GetDatabase();
    m_editValore->Init(m_prelievo.Get_VALORE(), 2, false);
    m_beanSocieta->SetDatabase(db);
    m_beanSocieta->Carica();
    m_beanPostazione->SetDatabase(db);
    m_beanPostazione->Carica();
    m_beanCollaboratore->SetDatabase(db);
    // The stored record is read only in OnEventLoad, so this is the company from the constructor
    // or SetSocieta. OnEventPostLoad filters the operators again by the company of the loaded
    // record.
    m_beanCollaboratore->SetSocieta(m_prelievo.Get_ID_SOCIETA());
    m_beanCollaboratore->AggiungiElementoNull(true, QStringLiteral(" *** Nessun operatore *** "), -1);
    m_beanCollaboratore->Carica();
    // The three beans have different types and a braced list needs a single one, hence the casts
    // to the common base.
    for (CBeanCombo* bean : {static_cast<CBeanCombo*>(m_beanSocieta.get()),
                             static_cast<CBeanCombo*>(m_beanPostazione.get()),
                             static_cast<CBeanCombo*>(m_beanCollaboratore.get())})
        bean->EnableWindow(TRUE);
    m_ctrlData->setDisplayFormat(QStringLiteral("dddd dd MMMM yyyy  -  HH:mm"));
    return true;
}

bool CDlgPrelievoBanco::OnEventLoad() {
    // An insert has nothing to read: the record keeps the defaults and whatever the caller set.
    if (GetOperation() == eOperationInsert)
        return true;
    try {
        m_prelievo.SetDatabase(GetDatabase());
        // Deleted meanwhile from another workstation: the form never opens.
        if (!m_prelievo.DB_Load() && (GetOperation() == eOperationModify || GetOperation() == eOperationView))
            return false;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return true;
}

bool CDlgPrelievoBanco::OnEventPostLoad() {
    m_beanSocieta->SetID(m_prelievo.Get_ID_SOCIETA());
    m_beanPostazione->SetID(m_prelievo.Get_ID_POSTAZIONE());
    // The company has to be set before the operators are loaded, otherwise the saved operator
    // would be looked for among those of another company.
    m_beanCollaboratore->SetSocieta(m_prelievo.Get_ID_SOCIETA());
    m_beanCollaboratore->CaricaESeleziona(1, m_prelievo.Get_ID_COLLABORATORE());
    m_beanSocieta->Seleziona();
    m_beanPostazione->Seleziona();
    return true;
}

void CDlgPrelievoBanco::OnSelchangeSocieta() {
    m_beanSocieta->Memorizza();
    const long societa = m_beanSocieta->GetID();
    m_beanCollaboratore->SetSocieta(societa);
    // Operators belong to a company, so the previous choice is dropped. The -1 is the ID given to
    // the "Nessun operatore" row in OnEventPreLoad, and the record gets the same value below.
    m_beanCollaboratore->CaricaESeleziona(1, -1);
    m_prelievo.Set_ID_SOCIETA(societa);
    m_prelievo.Set_ID_COLLABORATORE(-1);
}

void CDlgPrelievoBanco::OnSelchangePostazione() {
    m_beanPostazione->Memorizza();
    m_prelievo.Set_ID_POSTAZIONE(m_beanPostazione->GetID());
}

void CDlgPrelievoBanco::OnSelchangeCollaboratore() {
    m_beanCollaboratore->Memorizza();
    m_prelievo.Set_ID_COLLABORATORE(m_beanCollaboratore->GetID());
}

void CDlgPrelievoBanco::OnMoneta() {
    CDlgPezziMoneta dialogo(this, GetDatabase());
    dialogo.SetEntry(m_prelievo.GetArrayPezzoMoneta());
    if (dialogo.DoModal() != IDOK)
        return;
    // Pieces and total are taken together and only after OK; cancelling leaves both the record and
    // the field as they were.
    m_prelievo.SetArrayPezzoMoneta(dialogo.GetEntry());
    m_prelievo.Set_VALORE(dialogo.GetTotale());
    // The field must show the new total too: on saving, DoDataExchange copies the field into the
    // record, and an old number left there would replace the counted one.
    m_editValore->Set_Number(m_prelievo.Get_VALORE());
}

bool CDlgPrelievoBanco::OnEventCheckFields() {
    if (GetOperation() == eOperationView)
        return true;
    m_beanSocieta->Memorizza();
    m_beanPostazione->Memorizza();
    m_beanCollaboratore->Memorizza();
    m_prelievo.Set_ID_SOCIETA(m_beanSocieta->GetID());
    m_prelievo.Set_ID_POSTAZIONE(m_beanPostazione->GetID());
    m_prelievo.Set_ID_COLLABORATORE(m_beanCollaboratore->GetID());
    // The amount tested is the record's, filled by DoDataExchange or OnMoneta. Zero and negative
    // amounts are refused with the focus put back on the field; 0.01 already passes.
    if (m_prelievo.Get_VALORE() <= Decimal(0)) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nL'importo deve essere un numero maggiore di zero."),
                      MB_ICONEXCLAMATION);
        m_editValore->setFocus();
        return false;
    }
    return true;
}

bool CDlgPrelievoBanco::OnEventNew() {
    return Memorizza(CDomainClass::DB_OP_ADDNEW);
}

bool CDlgPrelievoBanco::OnEventUpdate() {
    return Memorizza(CDomainClass::DB_OP_EDIT);
}

bool CDlgPrelievoBanco::Memorizza(CDomainClass::EDB_Operation operation) {
    // An insert leaves OnEventLoad before its SetDatabase, so the record is given the dialog's
    // current database here. The operation, add or edit, is the only difference between the two
    // callers.
    m_prelievo.SetDatabase(GetDatabase());
    return counter_save::SalvaInTransazione(*this, m_prelievo, [&] { return m_prelievo.DB_Update(operation); });
}
