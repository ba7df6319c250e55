/*
 * Opens a new ticket on one table. The constructor collects defaults from the logged user, the
 * clock and the ticket settings; the load events then fill the combos and look up the room name
 * and seat count. Room and table number must be set before loading, as both the lookup and the
 * save use them. OK checks the covers and saves in one all-or-nothing write, which first makes
 * sure no open ticket holds the table. On success m_lIdComanda holds the new ticket's id.
 */
#include "restaurant/tickets/CDlgOccupaTavolo.h"
#include "dblib/DecimalRounding.h"

#include "controls/CDecimalNumEdit.h"
#include "controls/CExtComboBox.h"
#include "data/core/CLoggedUser.h"
#include "dblib/CAllOrNothingWrite.h"
#include "dblib/CODBCRecordset.h"
#include "framework/autowindows/DDX_Controls.h"
#include "framework/lists/CDorvoListWindowSupport.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "partners/partners/CBeanComboCollaboratore.h"
#include "partners/partners/CBeanComboSedeSocieta.h"
#include "partners/partners/CBeanComboSocieta.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "data/restaurant/CDomainComanda.h"
#include "restaurant/CTavoloCompletoSet.h"
#include "restaurant/tickets/CImpostazioniComanda.h"
#include "restaurant/tickets/StatiComanda.h"

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDlgOccupaTavolo, CDorvoDialog)

const QString CDlgOccupaTavolo::kTavoloOccupato =
    QStringLiteral("ATTENZIONE!\n\nIl tavolo è già occupato da un'altra comanda.");

CDlgOccupaTavolo::CDlgOccupaTavolo(QWidget* parent, CDatabase* database)
    : CDorvoDialog(IDD, parent, database), m_beanCameriere(std::make_unique<CBeanComboCollaboratore>(database)),
      m_beanSocieta(std::make_unique<CBeanComboSocieta>(database)),
      m_beanLocale(std::make_unique<CBeanComboSedeSocieta>(database)) {
    setWindowTitle(QStringLiteral("Occupa tavolo"));
    // The start time is the moment the dialog is built, not the moment of OK, unless the user
    // edits the field.
    m_dataInizio = COleDateTime(CClock::Now());
    const CLoggedUser& utente = CLoggedUser::Current();
    // Company and branch come from the logged user, and their combos are disabled at the end of
    // the constructor, so the user cannot pick others here. The selections and filters are set now
    // because OnEventPreLoad loads the combos later.
    m_beanSocieta->SetID(utente.GetIDSOCIETA());
    m_beanLocale->SetSocieta(utente.GetIDSOCIETA());
    m_beanLocale->SetID(utente.GetIDSEDESOCIETA());
    m_beanCameriere->SetSocieta(utente.GetIDSOCIETA());
    m_beanCameriere->SetSedeSocieta(utente.GetIDSEDESOCIETA());
    // The empty entry allows a ticket without a waiter; Salva writes -1 for it.
    m_beanCameriere->AggiungiElementoNull(true, QString(), -1);
    m_beanCameriere->SetID(utente.GetIDREFERENCE());
    const CImpostazioniComanda impostazioni = CImpostazioniComanda::Leggi(database);
    m_nPrecisione = impostazioni.precisione;
    m_nTipoCoperto = impostazioni.tipoCoperto;
    m_nTipoServizio = impostazioni.tipoServizio;
    // The price is rounded once, here, and the rounded value is what Salva stores: with a
    // precision of 2, 2.345 becomes 2.35. The service percentage below is kept as configured.
    m_prezzoCoperto = RoundHalfAway(impostazioni.prezzoCoperto, m_nPrecisione);
    m_percentualeServizio = impostazioni.percentualeServizio;

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    const auto combo = [this](int id) {
        auto* c = new CExtComboBox(this);
        CDialogItem::SetID(c, id);
        return c;
    };
    const auto edit = [this](int id) {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        CDialogItem::SetID(e, id);
        return e;
    };
    m_comboSocieta = combo(12167);
    m_comboLocale = combo(12137);
    m_comboStatoComanda = combo(12155);
    m_comboCameriere = combo(12169);
    m_dateInizio = new QDateTimeEdit(this);
    CDialogItem::SetID(m_dateInizio, 12164);
    m_editSala = edit(12186);
    m_editTavolo = edit(12187);
    m_editPosti = edit(12188);
    m_editCoperti = new CDecimalNumEdit(this);
    CDialogItem::SetID(m_editCoperti, 12163);
    form->addRow(QStringLiteral("Società"), m_comboSocieta);
    form->addRow(QStringLiteral("Locale"), m_comboLocale);
    form->addRow(QStringLiteral("Stato comanda"), m_comboStatoComanda);
    form->addRow(QStringLiteral("Cameriere"), m_comboCameriere);
    form->addRow(QStringLiteral("Ora inizio"), m_dateInizio);
    form->addRow(QStringLiteral("Sala"), m_editSala);
    form->addRow(QStringLiteral("Tavolo"), m_editTavolo);
    form->addRow(QStringLiteral("Posti"), m_editPosti);
    form->addRow(QStringLiteral("Coperti"), m_editCoperti);
    layout->addLayout(form);
    layout->addLayout(CDorvoListWindowSupport::NewOkCancelRow(this));
    for (QWidget* w : {static_cast<QWidget*>(m_comboSocieta), static_cast<QWidget*>(m_comboLocale),
                       static_cast<QWidget*>(m_comboStatoComanda)})
        w->setEnabled(false);
    // Qt emits activated only when the user picks an entry, so filling the combo from code does
    // not trigger this. OnEventOK stores the choice again, which covers a preselected waiter
    // nobody touched.
    connect(m_comboCameriere, &QComboBox::activated, this, [this] { m_beanCameriere->Memorizza(); });
}

CDlgOccupaTavolo::~CDlgOccupaTavolo() = default;

void CDlgOccupaTavolo::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
    DDX_BeanComboControl(pDX, m_comboSocieta, *m_beanSocieta);
    DDX_BeanComboControl(pDX, m_comboLocale, *m_beanLocale);
    DDX_BeanComboControl(pDX, m_comboCameriere, *m_beanCameriere);
    DDX_DateTimeCtrl(pDX, m_dateInizio, m_dataInizio);
    DDX_Text(pDX, m_editSala, m_strSala);
    // Table number and seats only travel towards the screen and are not read back. A number that
    // is zero or negative shows as blank.
    if (!pDX->m_bSaveAndValidate) {
        m_editTavolo->setText(m_lNumeroTavolo > 0 ? QString::number(m_lNumeroTavolo) : QString());
        m_editPosti->setText(QString::number(m_lPosti));
    }
    DDX_DecimalNumEditControl(pDX, m_editCoperti, m_coperti);
}

bool CDlgOccupaTavolo::OnEventPreLoad() {
    m_dateInizio->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    QFont grassetto = font();
    grassetto.setPointSize(grassetto.pointSize() + 1);
    grassetto.setWeight(QFont::Bold);
    m_editCoperti->setFont(grassetto);
    QPalette bianco = m_editCoperti->palette();
    bianco.setColor(QPalette::Base, Qt::white);
    m_editCoperti->setPalette(bianco);
    m_editCoperti->Init(m_coperti, 0, false);
    // One try covers all four loads, so the first failure skips those after it. The dialog still
    // goes on, with the message shown.
    try {
        m_beanSocieta->Carica();
        m_beanLocale->Carica();
        m_beanCameriere->Carica();
        StatiComanda::Carica(m_comboStatoComanda, GetDatabase());
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    return true;
}

bool CDlgOccupaTavolo::OnEventLoad() {
    try {
        CTavoloCompletoSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("( SALA_ID = ? ) AND ( TAVOLO_NUMERO = ? )");
        rs.setFilterParams({qlonglong(m_lIdSala), qlonglong(m_lNumeroTavolo)});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        // When the table is not found, room name and seat count keep their earlier values, and
        // CheckFields compares the covers with that count.
        if (!rs.IsEOF()) {
            m_strSala = rs.m_SALA_DESCRIZIONE;
            m_lPosti = rs.m_TAVOLO_MAX_COPERTI;
        }
    } catch (const CDBException& e) {
        CMessageBoxUtility::AfxMessageBox(this, e);
    }
    return true;
}

bool CDlgOccupaTavolo::OnEventPostLoad() {
    // The state can be selected only now that OnEventPreLoad has filled the combo.
    StatiComanda::Seleziona(m_comboStatoComanda, m_lStatoComanda);
    m_editCoperti->setFocus();
    return true;
}

// Tests the member, not the control, so the data exchange must have run before. With 4 seats, 0
// covers is refused, 4 passes, and 5 asks for confirmation; any answer but Yes returns to the
// field.
bool CDlgOccupaTavolo::CheckFields() {
    if (m_coperti < Decimal(1)) {
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nSpecificare il numero di coperti."), MB_ICONEXCLAMATION);
        m_editCoperti->setFocus();
        return false;
    }
    if (m_coperti > Decimal(m_lPosti) &&
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nIl numero dei coperti specificato\nè maggiore del numero dei posti "
                                     "disponibili.\n\nContinuare comunque con l'operazione?"),
                      MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
        m_editCoperti->setFocus();
        return false;
    }
    return true;
}

bool CDlgOccupaTavolo::OnEventOK() {
    // Waiter and state are taken from the combos before the check, because Salva reads them from
    // the bean and the member.
    m_beanCameriere->Memorizza();
    m_lStatoComanda = StatiComanda::Selezionato(m_comboStatoComanda);
    if (!CheckFields())
        return false;
    try {
        return CAllOrNothingWrite::Run(GetDatabase(), [this] { return Salva(); });
    } catch (const CDBException& e) {
        // Salva sets the id before the write is completed, so an error after that point would
        // leave the id of a ticket that was not kept.
        m_lIdComanda = -1;
        CMessageBoxUtility::AfxMessageBox(this, e);
        return false;
    }
}

bool CDlgOccupaTavolo::Salva() {
    CDatabase* database = GetDatabase();
    // The table as it is now, locked until the end of the transaction: a ticket another
    // station opened on it since the plan was drawn wins.
    {
        // The selected state is not used; the query is there for its lock, which outlasts this
        // recordset.
        CODBCRecordset tavolo(database);
        tavolo.setFilterParams({qlonglong(m_lIdSala), qlonglong(m_lNumeroTavolo)});
        tavolo.Open("SELECT ID_STATO_TAVOLO FROM TAVOLO WHERE ID_SALA = ? AND NUMERO = ? WITH LOCK",
                    CRecordset::forwardOnly, CRecordset::executeDirect);
    }
    {
        // This check has to follow the lock: if two stations checked first, both could find the
        // table free and each open a ticket. Only tickets in the open state count, so closed ones
        // on the same table do not block it. The parameters follow the order of the question
        // marks: state, room, table.
        CODBCRecordset aperta(database);
        aperta.setFilterParams({qlonglong(CDomainComanda::STATO_APERTA), qlonglong(m_lIdSala), qlonglong(m_lNumeroTavolo)});
        aperta.Open("SELECT FIRST 1 C.ID FROM COMANDA_TAVOLO CT JOIN COMANDA C ON C.ID = CT.ID_COMANDA "
                    "WHERE C.ID_STATO_COMANDA = ? AND CT.ID_SALA = ? AND CT.NUMERO_TAVOLO = ?",
                    CRecordset::forwardOnly, CRecordset::executeDirect);
        if (!aperta.IsEOF()) {
            AfxMessageBox(kTavoloOccupato, MB_ICONEXCLAMATION);
            return false;
        }
    }
    // The ticket, linked to the table, which it occupies.
    CDomainComanda comanda(database);
    comanda.Set_ID_SOCIETA(m_beanSocieta->GetID());
    comanda.Set_ID_LOCALE(m_beanLocale->GetID());
    comanda.Set_ID_CAMERIERE(m_beanCameriere->IsNullID() ? -1 : m_beanCameriere->GetID());
    // Only the whole part is stored, so 4.7 covers become 4; CheckFields has already refused
    // anything below 1. The text uses the invariant locale because QString::toLong gives 0 for
    // text it cannot parse, such as a number with local group separators.
    comanda.Set_NUMERO_COPERTI(long(m_coperti.Integer().ToString2(LOCALE_INVARIANT, false).toLong()));
    comanda.Set_ID_STATO_COMANDA(m_lStatoComanda);
    comanda.Set_DATA_INIZIO(m_dataInizio);
    COleDateTime nessuna;
    // The null status marks the end time as not set, since the ticket is only starting.
    nessuna.SetStatus(COleDateTime::null);
    comanda.Set_DATA_FINE(nessuna);
    comanda.Set_PREZZO_COPERTO(m_prezzoCoperto);
    comanda.Set_PERCENTUALE_SERVIZIO(m_percentualeServizio);
    comanda.Set_TAVOLI({{m_lIdSala, m_lNumeroTavolo, 5}});
    if (!comanda.Salva(true))
        return false;
    // The id is read only after a successful save. When the table is taken or the save returns
    // false, m_lIdComanda is left as it was.
    const long id = comanda.Get_ID();
    m_lIdComanda = id;
    return true;
}
