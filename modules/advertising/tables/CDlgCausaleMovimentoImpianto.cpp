/*
 * Edits one causal held in m_causale, carrying it between its database row and the form's fields.
 * On load the window's connection and key go into m_causale, its row is read and the fields are
 * filled from it. On an insert or an update the fields go back into m_causale first, the check
 * then looks at that object, and only then is it written. The base form keeps a key of its own, so
 * the setters and the insert keep both keys equal. The matching list, also defined here, creates
 * this form in NewForm.
 */
#include "advertising/tables/CDlgCausaleMovimentoImpianto.h"
#include "advertising/tables/CDlgListaCausaleMovimentoImpianto.h"
#include "advertising/tables/SiteTables.h"

#include "framework/reftables/RefTableData.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"

#include <QLineEdit>

IMPLEMENT_DYNCREATE(CDlgListaCausaleMovimentoImpianto, CDlgListaTabella)

CDlgListaCausaleMovimentoImpianto::CDlgListaCausaleMovimentoImpianto(QWidget* parent, CDatabase* database)
    : CDlgListaTabella(SiteTables::CausaleMovimentoImpianto(), parent, database) {}

CDlgTabella* CDlgListaCausaleMovimentoImpianto::NewForm() {
    return new CDlgCausaleMovimentoImpianto(this, GetDatabase());
}

IMPLEMENT_DYNCREATE(CDlgCausaleMovimentoImpianto, CDlgTabella)

namespace {

const QString kCausaleDescrizione = QStringLiteral("DESCRIZIONE");
const QString kCausaleModello = QStringLiteral("MODELLO");

} // namespace

CDlgCausaleMovimentoImpianto::CDlgCausaleMovimentoImpianto(QWidget* parent, CDatabase* database)
    : CDlgTabella(SiteTables::CausaleMovimentoImpianto(), parent, database), m_causale(GetDatabase()) {}

CDlgCausaleMovimentoImpianto::~CDlgCausaleMovimentoImpianto() = default;

// The key goes to the base form as well because OnEventLoad takes it back from GetNumericId; with
// m_causale alone set, the load would look for another row.
void CDlgCausaleMovimentoImpianto::SetCausale(const CDomainCausaleMovimentoImpianto& causale) {
    m_causale = causale;
    CDlgTabella::SetId(causale.Get_ID());
}

void CDlgCausaleMovimentoImpianto::SetId(const long& id) {
    m_causale.Set_ID(id);
    CDlgTabella::SetId(id);
}

void CDlgCausaleMovimentoImpianto::FromDomainToDialog() {
    SetValue(kCausaleDescrizione, m_causale.Get_DESCRIZIONE());
    SetValue(kCausaleModello, m_causale.Get_MODELLO());
    SetFlag(QStringLiteral("F_QUANTITA_EVASA"), int(m_causale.Get_F_QUANTITA_EVASA()));
    SetFlag(QStringLiteral("F_QUANTITA_DA_EVADERE"), int(m_causale.Get_F_QUANTITA_DA_EVADERE()));
    SetFlag(QStringLiteral("F_PREZZO"), int(m_causale.Get_F_PREZZO()));
    SetFlag(QStringLiteral("F_STATO"), int(m_causale.Get_F_STATO()));
    SetFlag(QStringLiteral("F_MOVIMENTA_PRENOTAZIONI"), int(m_causale.Get_F_MOVIMENTA_PRENOTAZIONI()));
}

void CDlgCausaleMovimentoImpianto::FromDialogToDomain() {
    m_causale.Set_DESCRIZIONE(Value(kCausaleDescrizione));
    m_causale.Set_MODELLO(Value(kCausaleModello));
    m_causale.Set_F_QUANTITA_EVASA(Flag(QStringLiteral("F_QUANTITA_EVASA")));
    m_causale.Set_F_QUANTITA_DA_EVADERE(Flag(QStringLiteral("F_QUANTITA_DA_EVADERE")));
    m_causale.Set_F_PREZZO(Flag(QStringLiteral("F_PREZZO")));
    m_causale.Set_F_STATO(Flag(QStringLiteral("F_STATO")));
    m_causale.Set_F_MOVIMENTA_PRENOTAZIONI(Flag(QStringLiteral("F_MOVIMENTA_PRENOTAZIONI")));
}

// Reads m_causale, not the edit, so FromDialogToDomain must have run before it. A description of
// three blanks trims to empty and is refused like a missing one; the stored text itself is not
// trimmed here.
bool CDlgCausaleMovimentoImpianto::CheckFields() {
    if (!m_causale.Get_DESCRIZIONE().trimmed().isEmpty())
        return true;
    AfxMessageBox(QStringLiteral("ATTENZIONE\nSpecificare la descrizione."), MB_ICONEXCLAMATION);
    if (QLineEdit* edit = Edit(kCausaleDescrizione))
        edit->setFocus();
    return false;
}

bool CDlgCausaleMovimentoImpianto::OnEventLoad() {
    // The window's connection (given late to a form made by its class) and the key the list
    // handed over are the causal's.
    m_causale.SetDatabase(GetDatabase());
    m_causale.Set_ID(GetNumericId());
    // False for an insert, which opens even when no row is found or the read fails, with the
    // fields showing what m_causale then holds. DB_Load stands left of the && below so that it
    // runs for an insert too.
    const bool stored = GetOperation() == eOperationModify || GetOperation() == eOperationView;
    try {
        // A causal to modify or show deleted meanwhile from another workstation never opens.
        if (!m_causale.DB_Load() && stored)
            return false;
    } catch (const CDBException& e) {
        ShowError(e);
        if (stored)
            return false;
    }
    FromDomainToDialog();
    return true;
}

bool CDlgCausaleMovimentoImpianto::OnEventNew() {
    FromDialogToDomain();
    if (!CheckFields())
        return false;
    try {
        // False is taken as a key already in use: nothing is reported as saved and the form stays
        // open for another OK.
        if (!m_causale.DB_AddNew()) {
            AfxMessageBox(QStringLiteral("ATTENZIONE!!\n\nIl codice %1 dato alla nuova causale è già usato: "
                                         "premere di nuovo OK.")
                              .arg(m_causale.Get_ID()),
                          MB_ICONEXCLAMATION);
            return false;
        }
    } catch (const CDBException& e) {
        ShowError(e);
        return false;
    }
    // Done after the insert has succeeded, so the base form holds the key under which the new row
    // can be found.
    CDlgTabella::SetId(m_causale.Get_ID());
    return true;
}

bool CDlgCausaleMovimentoImpianto::OnEventUpdate() {
    FromDialogToDomain();
    if (!CheckFields())
        return false;
    try {
        // A causal deleted meanwhile is not saved as done: the form stays open with a word.
        if (!m_causale.DB_Edit()) {
            AfxMessageBox(RefTableData::GoneOnUpdateMessage(), MB_ICONEXCLAMATION);
            return false;
        }
    } catch (const CDBException& e) {
        ShowError(e);
        return false;
    }
    return true;
}
