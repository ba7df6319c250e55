/*
 * Edits one payment type together with its counter-sale settings. OnEventPreLoad prepares the
 * print-kind bean and shows the counter group, OnEventLoad copies the row into the members and the
 * bean, and OnEventPostLoad has the bean select its entry. DoDataExchange links controls and
 * members. Both save events end in Memorizza, which opens the row, fills it through the local
 * Scrivi and updates it. Empty optional values are stored as NULL and come back as empty fields or
 * as -1.
 */
#include "partners/tables/CDlgTipoPagamento.h"

#include "controls/CExtComboBox.h"
#include "framework/autowindows/CBeanCombo.h"
#include "framework/autowindows/CDorvoAutoWindow.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "partners/partners/CBeanComboTipoStampaBanco.h"
#include "partners/tables/CommercialUi.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "warehouse/CTipoPagamentoSet.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgTipoPagamento, CDorvoFormDialog)

namespace {

// Changes only the background role on a copy of the edit's own palette, so its other colours stay
// as they were.
void Tinta(QLineEdit* edit) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, QColor::fromRgba(CDorvoMandatoryFields::OptionalTint));
    edit->setPalette(palette);
}

} // namespace

// The bean is created before any control and lives as long as the dialog, so the combo's slot can
// use it. That slot hangs on activated, which Qt emits for a choice made by the user and not when
// code changes the current entry.
CDlgTipoPagamento::CDlgTipoPagamento(QWidget* parent, CDatabase* database)
    : CDorvoFormDialog(IDD, parent, database), m_beanStampa(std::make_unique<CBeanComboTipoStampaBanco>(database)) {
    setWindowTitle(QStringLiteral("tipo di pagamento"));
    m_editDescrizione = FormFields::NewEdit(this, 150, true);
    m_editDescrizioneRidotta = FormFields::NewEdit(this, 10, true);
    Tinta(m_editDescrizioneRidotta);
    m_editCodiceEsterno = FormFields::NewEdit(this, 12, false);
    m_groupBanco = new QGroupBox(QStringLiteral("Vendita al banco"), this);
    m_checkBanco = new QCheckBox(QStringLiteral("Utilizza nella vendita al banco"), m_groupBanco);
    m_editCodiceCassa = FormFields::NewEdit(m_groupBanco, 9, false);
    // Only digits or an empty field can be entered, which is what the later conversion to a number
    // relies on.
    m_editCodiceCassa->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editCodiceCassa));
    Tinta(m_editCodiceCassa);
    m_comboStampa = new CExtComboBox(m_groupBanco);
    // Hidden until the form has prepared itself.
    m_groupBanco->hide();

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    form->addRow(QStringLiteral("Descrizione ridotta"), m_editDescrizioneRidotta);
    form->addRow(QStringLiteral("Codice esterno"), m_editCodiceEsterno);
    layout->addLayout(form);
    auto* banco = new QFormLayout(m_groupBanco);
    banco->addRow(m_checkBanco);
    banco->addRow(QStringLiteral("Codice CASSA"), m_editCodiceCassa);
    banco->addRow(QStringLiteral("Tipo di stampa predefinito"), m_comboStampa);
    layout->addWidget(m_groupBanco);
    ButtonRows::AddOkCancel(this, layout);

    // The print kind chosen is the combo's value at once.
    connect(m_comboStampa, &QComboBox::activated, this, [this] { m_beanStampa->Memorizza(); });
}

CDlgTipoPagamento::~CDlgTipoPagamento() = default;

void CDlgTipoPagamento::DoDataExchange(CDataExchange* pDX) {
    CDorvoFormDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editDescrizione, m_strDescrizione);
    DDX_Text(pDX, m_editDescrizioneRidotta, m_strDescrizioneRidotta);
    DDX_Text(pDX, m_editCodiceEsterno, m_strCodiceEsterno);
    DDX_Check(pDX, m_checkBanco, m_bBanco);
    DDX_Text(pDX, m_editCodiceCassa, m_strCodiceCassa);
    DDX_BeanComboControl(pDX, m_comboStampa, *m_beanStampa);
}

// The bean is loaded before OnEventLoad gives it an id and OnEventPostLoad calls Seleziona; the
// selection needs both steps done.
bool CDlgTipoPagamento::OnEventPreLoad() {
    m_beanStampa->SetDatabase(GetDatabase());
    m_beanStampa->Carica();
    m_groupBanco->show();
    return true;
}

// The read is tried in every operation. A missing row stops modify and view, while other
// operations go on with no print kind chosen.
bool CDlgTipoPagamento::OnEventLoad() {
    try {
        CTipoPagamentoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.addFilterParam(qlonglong(m_lId));
        rs.Open();
        if (!rs.IsEOF()) {
            m_strDescrizione = rs.m_DESCRIZIONE;
            m_strDescrizioneRidotta = rs.m_DESCRIZIONE_RIDOTTA;
            m_strCodiceEsterno = rs.IsFieldNull(&rs.m_CODICE_ESTERNO) ? QString() : rs.m_CODICE_ESTERNO;
            m_bBanco = rs.m_F_BANCO != 0;
            // The till code is a number in the row but text in the form, so NULL becomes an empty
            // field and not "0".
            m_strCodiceCassa = rs.IsFieldNull(&rs.m_CODICE_CASSA) ? QString() : QString::number(rs.m_CODICE_CASSA);
            // -1 stands for no print kind, and Scrivi turns it back into NULL.
            m_beanStampa->SetID(rs.IsFieldNull(&rs.m_F_TIPO_STAMPA_BANCO) ? -1 : rs.m_F_TIPO_STAMPA_BANCO);
        } else if (GetOperation() == eOperationModify || GetOperation() == eOperationView) {
            // Deleted meanwhile from another workstation: the form never opens.
            return false;
        } else {
            m_beanStampa->SetID(-1);
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    return true;
}

bool CDlgTipoPagamento::OnEventPostLoad() {
    m_beanStampa->Seleziona();
    return true;
}

namespace {

// The form's values into the row.
void Scrivi(CTipoPagamentoSet& rs, const QString& descrizione, const QString& ridotta, const QString& esterno,
            bool banco, const QString& cassa, long stampa) {
    // The description and its short form are written as they are, even when empty; NULL is used
    // only for the external code, the till code and the print kind.
    rs.m_DESCRIZIONE = descrizione;
    rs.m_DESCRIZIONE_RIDOTTA = ridotta;
    if (esterno.isEmpty())
        rs.SetFieldNull(&rs.m_CODICE_ESTERNO);
    else
        rs.m_CODICE_ESTERNO = esterno;
    rs.m_F_BANCO = banco ? 1 : 0;
    // An empty field must become NULL, because toLong would make it 0, a code like any other.
    // Leading zeros do not survive: "007" is written as 7 and loads again as "7".
    if (cassa.trimmed().isEmpty())
        rs.SetFieldNull(&rs.m_CODICE_CASSA);
    else
        rs.m_CODICE_CASSA = cassa.trimmed().toLong();
    // Only negative values mean no choice, so a print kind of 0 is stored as 0.
    if (stampa < 0)
        rs.SetFieldNull(&rs.m_F_TIPO_STAMPA_BANCO);
    else
        rs.m_F_TIPO_STAMPA_BANCO = stampa;
}

} // namespace

bool CDlgTipoPagamento::OnEventNew() {
    return Memorizza(true);
}

bool CDlgTipoPagamento::OnEventUpdate() {
    return Memorizza(false);
}

// The recordset is opened on a new or existing row first, then filled, and nothing is written
// until Update. A false result keeps the dialog's values in the members, so the user can try again
// after a message.
bool CDlgTipoPagamento::Memorizza(bool insert) {
    try {
        CTipoPagamentoSet rs(GetDatabase());
        // A new key stays with the form even when the insert fails: the next OK takes another.
        if (!CommercialUi::ApriRigaDaScrivere(rs, insert, QStringLiteral("GET_ID_TIPO_PAGAMENTO"), m_lId)) {
            // Deleted meanwhile: nothing to write over; the user keeps what was typed.
            AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl tipo di pagamento non esiste più: è stato eliminato da "
                                         "un altro utente.\nNessun dato è stato scritto."),
                          MB_ICONEXCLAMATION);
            return false;
        }
        Scrivi(rs, m_strDescrizione, m_strDescrizioneRidotta, m_strCodiceEsterno, m_bBanco, m_strCodiceCassa,
               m_beanStampa->GetID());
        rs.Update();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
    return true;
}
