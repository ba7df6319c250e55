/*
 * Edits one price list through the domain object m_Listino, which carries the values between the
 * controls and the database. On load the stored kind selects a radio button, and the kind decides
 * which percentage edits are enabled; a click on a radio takes the same route through
 * SetTipoListino. CheckFields takes the values from m_Listino rather than from the edits, so the
 * data exchange must have run before it. New and update both end in Store, which writes the row
 * first and then has the list generate its prices.
 */
#include "partners/tables/CDlgListino.h"

#include "controls/CDecimalPercentageEdit.h"
#include "data/core/CConfigReader.h"
#include "framework/autowindows/DDX_Controls.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "partners/tables/PricingUi.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

IMPLEMENT_DYNAMIC(CDlgListino, CDorvoFormDialog)

namespace {

const QString kNumeroSconti = QStringLiteral("default/sconti/numero");

} // namespace

CDlgListino::CDlgListino(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(5480, parent, database), m_Listino(database) {
    setWindowTitle(QStringLiteral("listino"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_editCodice = FormFields::NewEdit(this, 10, true);
    m_editDescrizione = FormFields::NewEdit(this, 100, true);
    form->addRow(QStringLiteral("Codice"), m_editCodice);
    form->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    layout->addLayout(form);

    auto* group = new QGroupBox(QStringLiteral("Calcola i prezzi utilizzando:"), this);
    auto* grid = new QGridLayout(group);
    m_radioManuale = new QRadioButton(QStringLiteral("impostazione manuale per ogni articolo"), group);
    m_radioRicarico = new QRadioButton(QStringLiteral("ricarico sui costi netti"), group);
    m_radioSconti = new QRadioButton(QStringLiteral("sconti sui prezzi di listino UFFICIALE"), group);
    m_radioMargine = new QRadioButton(QStringLiteral("margine sui costi netti"), group);
    m_editRicarico = new CDecimalPercentageEdit(group);
    m_editMargine = new CDecimalPercentageEdit(group);
    // Spans five columns because the discounts row needs them: column 0 for its radio and columns
    // 1 to 4 for its four edits.
    grid->addWidget(m_radioManuale, 0, 0, 1, 5);
    grid->addWidget(m_radioRicarico, 1, 0);
    grid->addWidget(m_editRicarico, 1, 1);
    grid->addWidget(m_radioSconti, 2, 0);
    for (int i = 0; i < 4; ++i) {
        m_editSconto[i] = new CDecimalPercentageEdit(group);
        grid->addWidget(m_editSconto[i], 2, 1 + i);
    }
    grid->addWidget(m_radioMargine, 3, 0);
    grid->addWidget(m_editMargine, 3, 1);
    layout->addWidget(group);

    auto* livello = new QFormLayout;
    m_labelLivello = new QLabel(QStringLiteral("Livello distinta"), this);
    m_editLivello = new QSpinBox(this);
    m_editLivello->setRange(1, 99);
    livello->addRow(m_labelLivello, m_editLivello);
    layout->addLayout(livello);
    // Hidden in the template: the form shows them while it prepares itself.
    m_labelLivello->hide();
    m_editLivello->hide();
    ButtonRows::AddOkCancel(this, layout);

    const std::pair<QRadioButton*, long> radios[] = {
        {m_radioManuale, 0},
        {m_radioRicarico, CDomainListino::TIPO_RICARICO},
        {m_radioSconti, CDomainListino::TIPO_SCONTI},
        {m_radioMargine, CDomainListino::TIPO_MARGINE},
    };
    for (const auto& [radio, tipo] : radios) {
        // A plain copy for the lambda: before C++20 a structured binding cannot be captured.
        const long kind = tipo;
        // clicked is emitted for the user's clicks and not for setChecked, so SetTipoListino can
        // check a radio without being called again from here.
        connect(radio, &QRadioButton::clicked, this, [this, kind] { SetTipoListino(kind); });
    }
}

CDlgListino::~CDlgListino() = default;

int CDlgListino::NumeroSconti() const {
    const int n = CConfigReader::GetParamAsInt(GetDatabase(), kNumeroSconti);
    // The upper bound matches the four elements of m_editSconto and of the array in CheckFields,
    // which are indexed with this number. A setting of 3 gives 3, while a setting of 5 gives 0 and
    // not 4, so no discount is enabled or checked.
    return n >= 1 && n <= 4 ? n : 0;
}

bool CDlgListino::OnEventPreLoad() {
    // The code is bound to the ID of the list, so it stays fixed once the row exists; NoFocus also
    // takes the edit out of the tab order.
    if (GetOperation() == eOperationModify) {
        m_editCodice->setReadOnly(true);
        m_editCodice->setFocusPolicy(Qt::NoFocus);
    }
    m_labelLivello->show();
    m_editLivello->show();
    const int sconti = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/sconti"));
    const int prezzi = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/prezzi"));
    // The mark-up follows the precision of prices and the margin that of discounts, each with one
    // more than the setting: with precisione/prezzi at 2, this Init receives 3. The discounts take
    // their setting unchanged.
    m_editRicarico->Init(Decimal(0), prezzi + 1, false);
    for (CDecimalPercentageEdit* edit : m_editSconto)
        edit->Init(Decimal(0), sconti, false);
    m_editMargine->Init(Decimal(0), sconti + 1, false);
    return true;
}

// A missing row stops the form only for modify and view; for a new list it is normal, and the load
// goes on to select a kind.
bool CDlgListino::OnEventLoad() {
    try {
        // Deleted meanwhile from another workstation: the form never opens.
        if (!m_Listino.DB_Load() && (GetOperation() == eOperationModify || GetOperation() == eOperationView))
            return false;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    const long tipo = m_Listino.Get_TIPO_LISTINO();
    // A stored kind outside 1 to 3 is treated as manual: 7 becomes 0, which selects m_radioManuale
    // and disables all the percentages.
    SetTipoListino(tipo >= 1 && tipo <= 3 ? tipo : 0);
    return true;
}

void CDlgListino::SetTipoListino(long tipo) {
    m_Listino.Set_TIPO_LISTINO(tipo);
    // Indexed by the kind itself, so the order must stay in step with the TIPO_ constants, with
    // manual at 0.
    QRadioButton* radios[] = {m_radioManuale, m_radioRicarico, m_radioSconti, m_radioMargine};
    if (tipo >= 0 && tipo <= 3)
        radios[tipo]->setChecked(true);
    // Must follow Set_TIPO_LISTINO, because the enabling reads the kind back from m_Listino and
    // not from the radios.
    ApplicaAbilitazione();
}

void CDlgListino::ApplicaAbilitazione() {
    const long tipo = m_Listino.Get_TIPO_LISTINO();
    m_editRicarico->setEnabled(tipo == CDomainListino::TIPO_RICARICO);
    // The setting is consulted only for the discounts kind; for the others n is 0 and the loop
    // disables all four edits. With that kind and a setting of 2, edits 0 and 1 are enabled and
    // edits 2 and 3 are not.
    const int n = tipo == CDomainListino::TIPO_SCONTI ? NumeroSconti() : 0;
    for (int i = 0; i < 4; ++i)
        m_editSconto[i]->setEnabled(i < n);
    m_editMargine->setEnabled(tipo == CDomainListino::TIPO_MARGINE);
}

void CDlgListino::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    // The Ref_ accessors hand over the members themselves, so the exchange writes past the
    // setters. Store later passes the percentages through their setters before anything reaches
    // the database.
    DDX_Text(pDX, m_editCodice, m_Listino.Ref_ID());
    DDX_Text(pDX, m_editDescrizione, m_Listino.Ref_DESCRIZIONE());
    DDX_DecimalNumEditControl(pDX, m_editRicarico, m_Listino.Ref_RICARICO());
    DDX_DecimalNumEditControl(pDX, m_editSconto[0], m_Listino.Ref_SCONTO1());
    DDX_DecimalNumEditControl(pDX, m_editSconto[1], m_Listino.Ref_SCONTO2());
    DDX_DecimalNumEditControl(pDX, m_editSconto[2], m_Listino.Ref_SCONTO3());
    DDX_DecimalNumEditControl(pDX, m_editSconto[3], m_Listino.Ref_SCONTO4());
    DDX_DecimalNumEditControl(pDX, m_editMargine, m_Listino.Ref_MARGINE());
    // The spin box is exchanged by hand in both directions. QSpinBox limits setValue to its range
    // of 1 to 99, so a stored level of 0 is shown as 1 and becomes 1 at the next save.
    if (pDX->m_bSaveAndValidate)
        m_Listino.Set_LIVELLO_DISTINTA(m_editLivello->value());
    else
        m_editLivello->setValue(int(m_Listino.Get_LIVELLO_DISTINTA()));
}

bool CDlgListino::OnEventCheckFields() {
    return CheckFields();
}

bool CDlgListino::CheckFields() {
    if (m_Listino.Get_ID().isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire un codice"), MB_ICONEXCLAMATION);
        m_editCodice->setFocus();
        return false;
    }
    if (m_Listino.Get_DESCRIZIONE().isEmpty()) {
        AfxMessageBox(QStringLiteral("Inserire una descrizione"), MB_ICONEXCLAMATION);
        m_editDescrizione->setFocus();
        return false;
    }
    if (m_radioSconti->isChecked()) {
        const Decimal* sconti[] = {&m_Listino.Get_SCONTO1(), &m_Listino.Get_SCONTO2(),
                                   &m_Listino.Get_SCONTO3(), &m_Listino.Get_SCONTO4()};
        const int decimals = CConfigReader::GetParamAsInt(GetDatabase(), QStringLiteral("precisione/sconti"));
        // Runs from the last discount in use to the first: with three in use, the questions come
        // for 3, 2 and 1. Discounts beyond the configured number are not looked at.
        for (int i = NumeroSconti() - 1; i >= 0; --i) {
            const Decimal& sconto = *sconti[i];
            if (sconto >= Decimal(0) && sconto <= Decimal(100))
                continue;
            // A copy is rounded for the message, so that asking the question does not alter the
            // value that will be stored.
            Decimal shown(sconto);
            shown.Round3(std::clamp(decimals, 0, 28));
            const QString question =
                QStringLiteral("ATTENZIONE!\n\nLo sconto %1 (%2%) non ha un valore compreso tra 0% "
                               "e 100%.\n\nSicuri di voler continuare?")
                    .arg(i + 1)
                    .arg(shown.ToString2(LOCALE_SYSTEM, true));
            // An unusual discount is a warning and not an error: the user may keep -5 or 120 by
            // answering yes. No is the default button, so pressing Enter goes back to the field.
            if (AfxMessageBox(question, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES) {
                m_editSconto[i]->setFocus();
                return false;
            }
        }
    }
    // Stricter than the discounts: there is no way to confirm, and 100 itself is excluded. 99.99
    // passes where 100 is refused, although a discount of 100 is accepted without a question.
    if (m_radioMargine->isChecked() &&
        (m_Listino.Get_MARGINE() < Decimal(0) || m_Listino.Get_MARGINE() >= Decimal(100))) {
        AfxMessageBox(QStringLiteral("Margine non valido!"), MB_ICONEXCLAMATION);
        m_editMargine->setFocus();
        return false;
    }
    return true;
}

bool CDlgListino::OnEventNew() {
    return Store(true);
}

bool CDlgListino::OnEventUpdate() {
    return Store(false);
}

bool CDlgListino::Store(bool insert) {
    PricingUi::CBusyCursor busy;
    CDatabase* database = GetDatabase();
    // The form's values as the domain object keeps them: rounded to their precisions.
    m_Listino.Set_RICARICO(m_Listino.Get_RICARICO());
    m_Listino.Set_SCONTO1(m_Listino.Get_SCONTO1());
    m_Listino.Set_SCONTO2(m_Listino.Get_SCONTO2());
    m_Listino.Set_SCONTO3(m_Listino.Get_SCONTO3());
    m_Listino.Set_SCONTO4(m_Listino.Get_SCONTO4());
    m_Listino.Set_MARGINE(m_Listino.Get_MARGINE());
    // Tells the two failures apart once the transaction is over: false when the row was not
    // written, which gets the message at the end, and still true when only GeneraListino failed,
    // so that the user does not see a second message.
    bool written = true;
    try {
        // A list that cannot be regenerated says why itself.
        if (PricingUi::InTransaction(database, [&] {
                // The order matters: prices are generated only after the row has been written, and
                // a failed write skips the generation through the short-circuit below.
                written = insert ? m_Listino.DB_AddNew() : m_Listino.DB_Edit();
                return written && m_Listino.GeneraListino();
            }))
            return true;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    if (!written)
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl listino non è stato salvato."), MB_ICONEXCLAMATION);
    return false;
}
