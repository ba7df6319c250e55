/*
 * Lets the user see and set a partner's customer and supplier accounts within a chosen chart,
 * creating them on request. OnEventPreLoad makes the three selectors, OnEventLoad settles the
 * chart and the account ids, and OnEventPostLoad shows them. From then on the ids held by the
 * selectors are the page's state: a real account is above 0, while the negative constants stand
 * for no account, an account to generate and a failed generation. A change of chart arrives
 * through the listener, which resets the accounts or reads them again. OnEventNew and
 * OnEventUpdate both end in Salva.
 */
#include "accounting/ledger/CChildAziendaContabilita.h"

#include "accounting/CAziendaContoPianoContiSet.h"
#include "accounting/CAziendaContoSet.h"
#include "accounting/CContoMagazzinoMastroCompletoSet.h"
#include "data/accounting/CDomainContoDiMastro.h"
#include "core/CAziendaSet.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CChildAziendaContabilita, CChildAziendaCardPane)

CChildAziendaContabilita::CChildAziendaContabilita(QWidget* parent, CDatabase* database)
    : CChildAziendaCardPane(IDD, parent, database), m_selPianoDeiConti(nullptr, database),
      m_selCliente(nullptr, database), m_selFornitore(nullptr, database), m_listenerPiano(this) {
    CreateEditButtons(IDC_MODIFICA, IDC_ANNULLA);
    m_placeholderPiano = new QLabel(this);
    m_placeholderCliente = new QLabel(this);
    m_placeholderFornitore = new QLabel(this);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Piano dei conti"), m_placeholderPiano);
    form->addRow(QStringLiteral("Conto cliente"), m_placeholderCliente);
    form->addRow(QStringLiteral("Conto fornitore"), m_placeholderFornitore);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(NewEditButtonsRow());

    // Both extra items carry negative ids, so the later tests for an id above 0 tell a real
    // account from "none" (-1) and from "generate" (-2).
    for (CChildComboSelectContoDiMastro* conto : {&m_selCliente, &m_selFornitore}) {
        conto->EnableNullItem(true, QStringLiteral("*** Nessun conto ***"), kNessunConto);
        conto->AddAdditionalItem(QStringLiteral("*** GENERA automaticamente il CONTO ***"), kGeneraConto);
    }
    m_selPianoDeiConti.m_arrSelectionChangedListener.append(&m_listenerPiano);
}

CChildAziendaContabilita::~CChildAziendaContabilita() = default;

// The value is a pointer to an int holding the role bits. A null pointer, like any other name,
// goes to the base class.
void CChildAziendaContabilita::SetVirtualProperty(const QString& name, void* value) {
    if (value && name == QLatin1String("clienteFornitore"))
        SetClienteFornitore(*static_cast<int*>(value));
    else
        CChildAziendaCardPane::SetVirtualProperty(name, value);
}

// Before the selectors exist the roles are only remembered, and OnEventLoad applies them.
// Afterwards the selectors follow at once: a page with its own edit buttons opens them only while
// editing, the others whenever the operation is not a view.
void CChildAziendaContabilita::SetClienteFornitore(int ruoli) {
    m_nClienteFornitore = ruoli;
    if (m_bCreato)
        EnableClienteFornitore(IsUpdateEnabled() ? IsEditing() : GetOperation() != eOperationView);
}

bool CChildAziendaContabilita::OnEventPreLoad() {
    struct Selettore {
        CDorvoAutoChildComboSelect* selector;
        QLabel* placeholder;
        int id;
    };
    for (const Selettore& s : {Selettore{&m_selPianoDeiConti, m_placeholderPiano, IDC_PIANO_DEI_CONTI},
                               Selettore{&m_selCliente, m_placeholderCliente, IDC_CONTO_CLIENTE},
                               Selettore{&m_selFornitore, m_placeholderFornitore, IDC_CONTO_FORNITORE}}) {
        // The selectors were constructed without a parent, so operation and database are handed
        // over here, before Create builds each one under this page and it takes the place of its
        // label.
        s.selector->SetOperation(GetOperation());
        s.selector->SetDatabase(GetDatabase());
        s.selector->Create(this);
        AddChildDialogWithPlaceHolder(s.selector, s.placeholder, true);
    }
    // Set after all three selectors are made: DoDataExchange, SetClienteFornitore and
    // OnEditingChanged do not touch them until then.
    m_bCreato = true;
    return true;
}

// Both ids are cleared first, so a chart with no row for the partner, or a row with a null column,
// ends as "no account" instead of keeping the ids of the chart shown before. A CDBException goes
// to the caller, with the selectors already cleared.
void CChildAziendaContabilita::LeggiConti(long piano) {
    m_selCliente.SetID(kNessunConto);
    m_selFornitore.SetID(kNessunConto);
    CAziendaContoPianoContiSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("(ID_AZIENDA = ?) AND (PIANO_DEI_CONTI_ID = ?)");
    rs.setFilterParams({qlonglong(m_lIdAzienda), qlonglong(piano)});
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    if (!rs.IsEOF()) {
        m_strRagioneSociale = rs.m_RAGIONESOCIALE;
        if (!rs.IsFieldNull(&rs.m_ID_CONTO_CLIENTE))
            m_selCliente.SetID(rs.m_ID_CONTO_CLIENTE);
        if (!rs.IsFieldNull(&rs.m_ID_CONTO_FORNITORE))
            m_selFornitore.SetID(rs.m_ID_CONTO_FORNITORE);
    }
    rs.Close();
}

// Settles the chart first, because both account selectors are bound to it. On insertion a chart
// already set is kept and both accounts start as "generate"; otherwise the current chart is
// selected and LeggiConti replaces the "no account" default with the stored ids. A failed read is
// shown and makes the load return false, but the combos are still filled.
bool CChildAziendaContabilita::OnEventLoad() {
    bool ok = true;
    const bool inserimento = GetOperation() == eOperationInsert || GetOperation() == eOperationNew;
    if (inserimento) {
        if (m_selPianoDeiConti.GetID() <= 0)
            m_selPianoDeiConti.SelectCurrent();
    } else {
        m_selPianoDeiConti.SelectCurrent();
    }
    const long piano = m_selPianoDeiConti.GetID();
    for (CChildComboSelectContoDiMastro* conto : {&m_selCliente, &m_selFornitore}) {
        conto->SetIdPianoDeiConti(piano);
        conto->SetID(inserimento ? kGeneraConto : kNessunConto);
    }
    if (!inserimento) {
        try {
            LeggiConti(piano);
        } catch (const CDBException& e) {
            AfxMessageBox(e);
            ok = false;
        }
    }
    ReloadCombo();
    // A page with its own edit buttons starts locked and is opened by OnEditingChanged; one
    // without them is opened here, as far as the roles and the chart allow.
    EnableClienteFornitore(!IsUpdateEnabled());
    return ok;
}

bool CChildAziendaContabilita::OnEventPostLoad() {
    CChildAziendaCardPane::OnEventPostLoad();
    // Select comes after ReloadCombo has filled the lists in OnEventLoad. Without a chart there
    // are no accounts to choose from, so both selectors are disabled whatever the roles say.
    m_selCliente.Select();
    m_selFornitore.Select();
    if (m_selPianoDeiConti.GetID() <= 0) {
        m_selCliente.EnableWindow(false);
        m_selFornitore.EnableWindow(false);
    }
    return true;
}

void CChildAziendaContabilita::DoDataExchange(CDataExchange* pDX) {
    CChildAziendaCardPane::DoDataExchange(pDX);
    if (!m_bCreato)
        return;
    // The element type is spelled out because the three addresses have different class types, from
    // which the loop could not deduce a common one.
    for (CDorvoAutoChildComboSelect* s : std::initializer_list<CDorvoAutoChildComboSelect*>{
             &m_selPianoDeiConti, &m_selCliente, &m_selFornitore}) {
        if (pDX->m_bSaveAndValidate)
            s->Save();
        else
            s->Select();
    }
}

void CChildAziendaContabilita::ReloadCombo() {
    m_selCliente.Load();
    m_selFornitore.Load();
}

// The chart has the last word: asking to enable has no effect while no chart is selected.
// EnableFornitore keeps the same rule.
void CChildAziendaContabilita::EnableCliente(bool enable) {
    m_selCliente.EnableWindow(enable && m_selPianoDeiConti.GetID() > 0);
}

void CChildAziendaContabilita::EnableFornitore(bool enable) {
    m_selFornitore.EnableWindow(enable && m_selPianoDeiConti.GetID() > 0);
}

// Turns the role bits into the state of the two selectors; a role the partner lacks stays disabled
// even when enable is true. With roles 2 and enable true, the customer is off and the supplier on.
// A value outside 0 to 3 leaves both as they are.
void CChildAziendaContabilita::EnableClienteFornitore(bool enable) {
    switch (m_nClienteFornitore) {
    case 0:
        EnableCliente(false);
        EnableFornitore(false);
        break;
    case 1:
        EnableCliente(enable);
        EnableFornitore(false);
        break;
    case 2:
        EnableCliente(false);
        EnableFornitore(enable);
        break;
    case 3:
        EnableCliente(enable);
        EnableFornitore(enable);
        break;
    default:
        break;
    }
}

// Matters only for a page with its own edit buttons; elsewhere the selectors were opened by the
// load and do not follow the editing state.
void CChildAziendaContabilita::OnEditingChanged(bool editing) {
    if (!IsUpdateEnabled() || !m_bCreato)
        return;
    m_selPianoDeiConti.EnableWindow(editing);
    EnableClienteFornitore(editing);
}

void CChildAziendaContabilita::OnSelchangePainoDeiConti(long id) {
    // The accounts shown are those of the partner in the chart now chosen.
    const bool inserimento = GetOperation() == eOperationInsert || GetOperation() == eOperationNew;
    // On insertion an account picked in the previous chart has no meaning in the new one and is
    // dropped, while a request to generate holds for any chart. So id 57 becomes -1, and -2 stays
    // -2. Outside insertion LeggiConti sets both ids from the new chart's row.
    for (CChildComboSelectContoDiMastro* conto : {&m_selCliente, &m_selFornitore}) {
        conto->SetIdPianoDeiConti(id);
        if (inserimento && conto->GetID() != kGeneraConto)
            conto->SetID(kNessunConto);
    }
    if (!inserimento) {
        try {
            LeggiConti(id);
        } catch (const CDBException& e) {
            AfxMessageBox(e);
        }
    }
    ReloadCombo();
    m_selCliente.Select();
    m_selFornitore.Select();
}

void CChildAziendaContabilita::ImpostaContiClienteFornitore() {
    if (!(m_nClienteFornitore & 1))
        m_selCliente.SetID(kNessunConto);
    if (!(m_nClienteFornitore & 2))
        m_selFornitore.SetID(kNessunConto);
}

// Creates a sub-account for the partner under the ledger account that the chart assigns to the
// given warehouse account. It returns the new id, kNessunConto when the chart has no such parent,
// or kGenerazioneFallita when the insertion fails. Salva treats the last two differently: it goes
// on after the first and rolls back after the second.
long CChildAziendaContabilita::GeneraConto(int contoMagazzino, const QString& ruolo) {
    CDatabase* db = GetDatabase();
    const long piano = m_selPianoDeiConti.GetID();
    long padre = -1;
    {
        CContoMagazzinoMastroCompletoSet rs(db);
        rs.m_strFilter = QStringLiteral("(ID = ?) AND (ID_PIANO_DEI_CONTI = ?)");
        rs.setFilterParams({qlonglong(contoMagazzino), qlonglong(piano)});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!rs.IsEOF() && !rs.IsFieldNull(&rs.m_ID_CONTO_DI_MASTRO))
            padre = rs.m_ID_CONTO_DI_MASTRO;
        rs.Close();
    }
    CDomainContoDiMastro conto(db);
    conto.Set_ID(padre);
    if (padre <= 0 || !conto.DB_Load()) {
        // The arg with two strings fills every %1 and %2 in one pass, and the number then goes to
        // the lowest marker left, %3. For warehouse account 3 the text names "cliente", "clienti"
        // and 3.
        AfxMessageBox(
            QStringLiteral("ATTENZIONE!\n\nIl conto %1 non è stato generato: nella configurazione dei "
                           "conti di magazzino del piano dei conti manca il conto %2 (conto di magazzino "
                           "%3).\n\nIl soggetto viene salvato senza il conto %1.")
                .arg(ruolo, contoMagazzino == 3 ? QStringLiteral("clienti") : QStringLiteral("fornitori"))
                .arg(contoMagazzino),
            MB_ICONEXCLAMATION);
        return kNessunConto;
    }
    // The partner's name as it is stored now (the editor has just written it).
    {
        // If the partner's row is not found, the name already held by the page is used.
        CAziendaSet azienda(db);
        azienda.m_strFilter = QStringLiteral("ID = ?");
        azienda.setFilterParams({qlonglong(m_lIdAzienda)});
        azienda.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (!azienda.IsEOF())
            m_strRagioneSociale = azienda.m_RAGIONESOCIALE;
        azienda.Close();
    }
    // The parent's code is read before the object is turned into the child. The loaded parent then
    // serves as the template: clearing the id makes it a new account, and only name, code and
    // parent are replaced. With parent code "20" and partner 57 the new code is "20.57", which
    // keeps partners apart under one parent.
    const QString codicePadre = conto.Get_CODICE();
    conto.Set_ID(-1);
    conto.Set_DENOMINAZIONE(m_strRagioneSociale);
    conto.Set_CODICE(codicePadre + QLatin1Char('.') + QString::number(m_lIdAzienda));
    conto.Set_CONTO_PADRE_ID(padre);
    // A failed insertion has shown its error.
    return conto.DB_AddNew() ? conto.Get_ID() : kGenerazioneFallita;
}

long CChildAziendaContabilita::GeneraContoCliente() {
    return GeneraConto(3, QStringLiteral("cliente"));
}

long CChildAziendaContabilita::GeneraContoFornitore() {
    return GeneraConto(4, QStringLiteral("fornitore"));
}

// Updates the row for this partner and chart if there is one, else adds it, so saving twice does
// not create a second row. The key fields are written in both cases. Salva calls it after
// generation, when the selectors hold final ids.
void CChildAziendaContabilita::StoreAziendaConto() {
    const long piano = m_selPianoDeiConti.GetID();
    CAziendaContoSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("(ID_AZIENDA = ?) AND (ID_PIANO_DEI_CONTI = ?)");
    rs.setFilterParams({qlonglong(m_lIdAzienda), qlonglong(piano)});
    rs.Open();
    if (rs.IsEOF())
        rs.AddNew();
    else
        rs.Edit();
    rs.m_ID_AZIENDA = m_lIdAzienda;
    rs.m_ID_PIANO_DEI_CONTI = piano;
    const long cliente = m_selCliente.GetID();
    const long fornitore = m_selFornitore.GetID();
    // Any id not above 0, so also an unused request to generate, is stored as null. For a real id
    // the null mark is cleared explicitly, since the row being edited may have held null in that
    // column.
    if (cliente > 0) {
        rs.m_ID_CONTO_CLIENTE = cliente;
        rs.SetFieldNull(&rs.m_ID_CONTO_CLIENTE, FALSE);
    } else {
        rs.SetFieldNull(&rs.m_ID_CONTO_CLIENTE);
    }
    if (fornitore > 0) {
        rs.m_ID_CONTO_FORNITORE = fornitore;
        rs.SetFieldNull(&rs.m_ID_CONTO_FORNITORE, FALSE);
    } else {
        rs.SetFieldNull(&rs.m_ID_CONTO_FORNITORE);
    }
    rs.Update();
    rs.Close();
}

// Returns true without storing anything when no chart is selected, because the row is keyed by the
// chart; the partner can then be saved without accounts.
bool CChildAziendaContabilita::Salva() {
    if (m_selPianoDeiConti.GetID() < 1)
        return true;
    const long clientePrima = m_selCliente.GetID();
    const long fornitorePrima = m_selFornitore.GetID();
    // An error during the rollback is swallowed, so the ids are still put back and the caller can
    // still show the error that caused it.
    auto annulla = [&] {
        try {
            RollbackControlledTrans();
        } catch (const CDBException&) {
        }
        // Nothing was generated after all: the choice stays as it was.
        m_selCliente.SetID(clientePrima);
        m_selFornitore.SetID(fornitorePrima);
        return false;
    };
    BeginControlledTrans();
    try {
        // A disabled selector generates nothing, even if it is still set to "generate": the
        // partner lacks that role, and the column is stored as null.
        if (m_selCliente.isEnabled() && m_selCliente.GetID() == kGeneraConto)
            m_selCliente.SetID(GeneraContoCliente());
        if (m_selFornitore.isEnabled() && m_selFornitore.GetID() == kGeneraConto)
            m_selFornitore.SetID(GeneraContoFornitore());
        // One failed insertion undoes both generations. If the customer account was created as 91
        // and the supplier one failed with -3, the rollback removes 91 too and both selectors
        // return to -2, ready for another attempt. A missing parent gives -1 instead and the
        // saving goes on.
        if (m_selCliente.GetID() == kGenerazioneFallita || m_selFornitore.GetID() == kGenerazioneFallita)
            return annulla();
        StoreAziendaConto();
        CommitControlledTrans();
    } catch (const CDBException& e) {
        // Rolled back before the message is shown, so the transaction does not stay open while the
        // user reads it.
        annulla();
        AfxMessageBox(e);
        return false;
    }
    // Accounts just generated are not in the lists yet; they are loaded again so that Select can
    // find them.
    ReloadCombo();
    m_selCliente.Select();
    m_selFornitore.Select();
    return true;
}

bool CChildAziendaContabilita::OnEventNew() {
    return Salva();
}

bool CChildAziendaContabilita::OnEventUpdate() {
    // Generation is offered while modifying too: it generates there as well.
    return Salva();
}
