/*
 * Builds the contract form in code and moves its values between the widgets and the CCONTRATTO row
 * held by the automatic form. The constructor makes the widgets and puts plain labels where the
 * five selectors will stand. OnEventPreLoad readies the amount field, OnEventOtherLoad writes the
 * defaults of a new contract into the row, and DoDataExchange copies row to widgets or widgets to
 * row, as m_bSaveAndValidate tells. Defaults go into the row and not into the widgets, since the
 * exchange would overwrite the widgets from the row.
 */
#include "contracts/search/CDlgContratto.h"

#include "contracts/CCONTRATTO.h"
#include "controls/CDateEdit.h"
#include "controls/CDecimalCurrencyEdit.h"
#include "data/core/CConfigReader.h"
#include "dblib/TypedNumber.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/dialogs/ButtonRows.h"
#include "framework/dialogs/FormFields.h"
#include "platform/CClock.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgContratto, CDorvoAutoFormDialog)

CDlgContratto::CDlgContratto(QWidget* parent, CDatabase* database)
    : CDorvoAutoFormDialog(IDD, parent, database, RUNTIME_CLASS(CCONTRATTO)), m_selSocieta(nullptr, database),
      m_selSoggetto(nullptr, database), m_selTipo(nullptr, database), m_selStato(nullptr, database),
      m_selPeriodicita(nullptr, database) {
    setWindowTitle(QStringLiteral("contratto"));
    m_editSerie = FormFields::NewEdit(this, 1, true);
    CDialogItem::SetID(m_editSerie, IDC_SERIE);
    m_editNumero = FormFields::NewEdit(this, 10, false);
    CDialogItem::SetID(m_editNumero, IDC_NUMERO);
    m_editDescrizione = FormFields::NewEdit(this, 253, false);
    CDialogItem::SetID(m_editDescrizione, IDC_DESCRIZIONE);
    m_dateInizio = new CDateEdit(this);
    m_dateInizio->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_dateInizio->setCalendarPopup(true);
    CDialogItem::SetID(m_dateInizio, IDC_DATA_INIZIO);
    m_editImporto = new CDecimalCurrencyEdit(this);
    CDialogItem::SetID(m_editImporto, IDC_IMPORTO);
    m_editNote = new QPlainTextEdit(this);
    CDialogItem::SetID(m_editNote, IDC_NOTE);
    // One order holds for ids, m_placeholders, m_labels and the selector list in DoDataExchange: 0
    // company, 1 partner, 2 type, 3 state, 4 periodicity. Change one and the others must follow,
    // or a caption ends up on the wrong selector.
    const int ids[5] = {IDC_SOCIETA, IDC_SOGGETTO, IDC_TIPO, IDC_STATO, IDC_PERIODICITA};
    for (int i = 0; i < 5; ++i) {
        m_placeholders[i] = new QLabel(this);
        CDialogItem::SetID(m_placeholders[i], ids[i]);
    }
    // The only selector here that is given an empty choice; picking it yields the id -1.
    m_selPeriodicita.EnableNullItem(true, QStringLiteral("*** Nessuna ***"), -1);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const char* captions[5] = {"Società", "Soggetto", "Tipo contratto", "Stato contratto",
                               "Periodicità contratto"};
    // fromUtf8 is needed because captions such as "Società" hold accented letters.
    for (int i = 0; i < 5; ++i)
        m_labels[i] = new QLabel(QString::fromUtf8(captions[i]), this);
    form->addRow(m_labels[0], m_placeholders[0]);
    form->addRow(m_labels[1], m_placeholders[1]);
    form->addRow(QStringLiteral("Serie"), m_editSerie);
    form->addRow(QStringLiteral("Numero"), m_editNumero);
    form->addRow(QStringLiteral("Descrizione"), m_editDescrizione);
    form->addRow(QStringLiteral("Data inizio"), m_dateInizio);
    form->addRow(QStringLiteral("Importo"), m_editImporto);
    form->addRow(m_labels[2], m_placeholders[2]);
    form->addRow(m_labels[3], m_placeholders[3]);
    form->addRow(m_labels[4], m_placeholders[4]);
    form->addRow(QStringLiteral("Note"), m_editNote);
    layout->addLayout(form);
    ButtonRows::AddOkCancel(this, layout);
}

CDlgContratto::~CDlgContratto() = default;

// The cast is unchecked: it holds because the constructor passes RUNTIME_CLASS(CCONTRATTO) to the
// base. The recordset must exist before this is called, as the pointer is dereferenced at once.
CCONTRATTO& CDlgContratto::Set() {
    return *static_cast<CCONTRATTO*>(GetRecordset());
}

bool CDlgContratto::OnEventPreLoad() {
    if (!CDorvoAutoFormDialog::OnEventPreLoad())
        return false;
    // Without a database the precision stays at its initial 2.
    if (CDatabase* database = GetDatabase())
        m_nPrecisione = CConfigReader::GetParamAsInt(database, QStringLiteral("precisione/totali"));
    m_editImporto->Init(Decimal(), m_nPrecisione, true);
    return true;
}

bool CDlgContratto::OnEventOtherLoad() {
    // A new contract: the user's company and today.
    if (GetOperation() == eOperationInsert || GetOperation() == eOperationNew) {
        CCONTRATTO& set = Set();
        // Only a missing company (0 or less) is filled in, so one already set in the row is kept;
        // the date below follows the same rule, with year 0 meaning unset.
        if (set.m_ID_SOCIETA <= 0)
            set.m_ID_SOCIETA = CApplicationAdministrator::GetInstance()->GetUser()->GetIDSOCIETA();
        if (set.m_DATA_INIZIO.year == 0)
            set.m_DATA_INIZIO = ToTimestampStruct(QDateTime(CClock::Now().date(), QTime(0, 0)));
    }
    return true;
}

void CDlgContratto::DoDataExchange(CDataExchange* pDX) {
    CDorvoAutoFormDialog::DoDataExchange(pDX);
    CCONTRATTO& set = Set();
    // The key is exchanged before m_lIdSalvato is taken from it, so that after an insert
    // GetIdSalvato gives the generated key.
    DDX_DatabaseGenerator(pDX, QStringLiteral("GET_ID_CONTRATTO"), QStringLiteral("ID"), set.m_ID);
    if (pDX->m_bSaveAndValidate)
        m_lIdSalvato = set.m_ID;
    DDX_DorvoAutoChildSelect(pDX, m_selSocieta, set.m_ID_SOCIETA, m_placeholders[0]);
    DDX_DorvoAutoChildSelect(pDX, m_selSoggetto, set.m_ID_AZIENDA, m_placeholders[1]);
    DDX_Text(pDX, m_editSerie, set.m_SERIE);
    // The number may be missing; typed, it is a whole number.
    if (!m_mandatory.m_bRegisterOnly) {
        pDX->PrepareEditCtrl(m_editNumero);
        if (!pDX->m_bSaveAndValidate) {
            // A NULL number shows as an empty field, so it can't be mistaken for a contract
            // numbered 0; when saving, blank text goes back to NULL.
            m_editNumero->setText(set.IsFieldNull(&set.m_NUMERO) ? QString() : QString::number(set.m_NUMERO));
        } else if (m_editNumero->text().trimmed().isEmpty()) {
            set.SetFieldNull(&set.m_NUMERO);
        } else {
            Decimal value;
            QString message;
            if (!TypedNumber(0, false).Read(m_editNumero->text().trimmed(), &value, &message))
                pDX->Fail(message);
            // The NULL mark is lifted before the value is stored: " 12 " is trimmed, read as 12
            // with no decimals, and written as a non-NULL 12.
            set.SetFieldNull(&set.m_NUMERO, FALSE);
            set.m_NUMERO = value.ToString2(127, false).toLong();
        }
    }
    DDX_Text(pDX, m_editDescrizione, set.m_DESCRIZIONE);
    // The date widget is handled by hand, so it needs its own check for the register-only pass.
    // The time is stored as midnight, like the default of a new contract.
    if (!m_mandatory.m_bRegisterOnly) {
        if (pDX->m_bSaveAndValidate)
            set.m_DATA_INIZIO = ToTimestampStruct(QDateTime(m_dateInizio->date(), QTime(0, 0)));
        else
            m_dateInizio->setDate(ToQDateTime(set.m_DATA_INIZIO).date());
    }
    DDX_DecimalNumEditControl(pDX, m_editImporto, set.m_IMPORTO);
    DDX_DorvoAutoChildSelect(pDX, m_selTipo, set.m_ID_TIPO_CONTRATTO, m_placeholders[2]);
    DDX_DorvoAutoChildSelect(pDX, m_selStato, set.m_ID_STATO_CONTRATTO, m_placeholders[3]);
    DDX_DorvoAutoChildSelect(pDX, m_selPeriodicita, set.m_ID_PERIODICITA_CONTRATTO, m_placeholders[4]);
    if (!m_mandatory.m_bRegisterOnly)
        ::DDX_Text(pDX, m_editNote, set.m_NOTE);
    // The placed selectors take their captions (their placeholders are gone).
    CDorvoAutoChildSelect* selectors[5] = {&m_selSocieta, &m_selSoggetto, &m_selTipo, &m_selStato,
                                           &m_selPeriodicita};
    // Selectors not yet initialized are skipped; a later exchange gives them their caption.
    for (int i = 0; i < 5; ++i)
        if (selectors[i]->IsInitialized())
            m_labels[i]->setBuddy(selectors[i]);
}
