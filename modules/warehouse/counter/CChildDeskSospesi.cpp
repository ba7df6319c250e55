// Suspending and resuming a counter sale, and the invoice or credit note made from a closed
// sale.
//
// A suspended receipt is a document of causal 45 with the sale's header and lines. Resuming
// it shows its lines as the sale on the screen; the receipt stays stored until the resumed
// sale is closed or suspended again, and goes in the transaction that saves it, so that a
// program ending in between loses nothing and leaves no double.
#include "warehouse/counter/CChildDesk.h"

#include "controls/CDecimalPercentageEdit.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "data/warehouse/CDomainCausaleMagazzino.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumento.h"
#include "warehouse/counter/CChildClienteDesk.h"
#include "warehouse/counter/CChildPostazioneDesk.h"
#include "warehouse/counter/CDlgListaScontrinoSospeso.h"
#include "warehouse/counter/CounterSql.h"
#include "warehouse/documents/CProcessGestisciDocumento.h"

#include <exception>

namespace desk_sospesi {

// A step refused (its own message shown, or none): the transaction is undone.
struct Interrotto {};

// The document allocated by the screen, released by it whatever happens.
class DocumentoDesk {
public:
    // The document is taken from the screen at construction and handed back at destruction, so an
    // early return, a refused step or a database exception can't skip the release. The screen is
    // held by reference and must outlive this object.
    explicit DocumentoDesk(CChildDesk& desk) : m_desk(desk), m_documento(desk.AllocaDocumento()) {}
    ~DocumentoDesk() { m_desk.RilasciaDocumento(m_documento); }
    // A copy would hand the same document back to the screen twice.
    DocumentoDesk(const DocumentoDesk&) = delete;
    DocumentoDesk& operator=(const DocumentoDesk&) = delete;
    CDomainDocumento* operator->() const { return m_documento; }
    CDomainDocumento* get() const { return m_documento; }

private:
    CChildDesk& m_desk;
    CDomainDocumento* m_documento;
};

} // namespace desk_sospesi

// Removes the stored receipt that the sale on the screen was resumed from. It opens no transaction
// of its own: SospendiScontrino runs it inside the one that saves the new receipt, and a false
// result makes that caller roll everything back.
bool CChildDesk::EliminaScontrinoSospeso() {
    // A sale that was not resumed has nothing to remove, which counts as success; false here would
    // stop an ordinary sale from being suspended.
    if (m_lIdScontrinoSospeso <= 0)
        return true;
    // Gone already (taken back at another workstation, or deleted from its list): nothing left
    // to remove.
    const QVariant presente = counter_sql::Valore(
        GetDatabase(), "SELECT COUNT(*) FROM DOCUMENTO WHERE ID = ? AND ID_CAUSALE = ?",
        {qlonglong(m_lIdScontrinoSospeso), qlonglong(CDlgListaScontrinoSospeso::kCausaleSospeso)});
    // The count also asks for the suspended causal, so an ID that now belongs to a document of
    // another causal is left alone.
    if (presente.toLongLong() == 0)
        return true;
    desk_sospesi::DocumentoDesk sospeso(*this);
    sospeso->Set_ID(m_lIdScontrinoSospeso);
    return sospeso->DB_Delete();
}

// Stores the sale on the screen as a new document: header first, then the causal, then the lines,
// and the totals once the lines are in. It relies on the caller's transaction, and idSospeso is
// written only on success.
bool CChildDesk::SalvaScontrinoSospeso(long& idSospeso) {
    desk_sospesi::DocumentoDesk documento(*this);
    SalvaIntestazioneDocumento(documento.get());
    if (!documento->SetCausale(CDlgListaScontrinoSospeso::kCausaleSospeso))
        return false;
    FromListaToDomain(*documento->Ref_DETTAGLIO());
    documento->Ricalcola_TOTALI();
    if (!SalvaDocumento(documento.get()))
        return false;
    idSospeso = documento->Get_ID();
    return true;
}

// Suspending a resumed sale replaces its stored receipt: the new one is saved and the old one
// removed in a single transaction, so neither a double nor a gap can be left.
void CChildDesk::SospendiScontrino() {
    if (!CheckChiusura()) {
        SetFocusToCodice();
        return;
    }
    CDatabase* db = GetDatabase();
    try {
        db->BeginTrans();
        long nuovo = -1;
        // The order matters: if the save is refused, the short-circuit means the old receipt is
        // not even touched. The refusal is thrown so that it leaves through a rollback, as a
        // database error does.
        if (!SalvaScontrinoSospeso(nuovo) || !EliminaScontrinoSospeso())
            throw desk_sospesi::Interrotto{};
        db->CommitTrans();
    } catch (const desk_sospesi::Interrotto&) {
        // The check covers a transaction that is no longer open, or never was, when the exception
        // arrives.
        if (db->IsInTransaction())
            db->Rollback();
        SetFocusToCodice();
        return;
    } catch (const CDBException& e) {
        if (db->IsInTransaction())
            db->Rollback();
        AfxMessageBox(e);
        SetFocusToCodice();
        return;
    }
    // Reached only after the commit: when suspending fails, the handlers above return first and
    // the cashier keeps the sale on the screen.
    Prepare(true);
    AggiornaTotali();
    SetFocusToCodice();
}

// The steps run from the least to the most binding: choose a receipt, confirm the loss of an open
// sale, then prepare the screen and load. Until Prepare runs, backing out leaves the current sale
// as it is.
void CChildDesk::RiprendiScontrino() {
    long idSospeso = -1;
    {
        CDlgListaScontrinoSospeso lista(this, GetDatabase());
        lista.SetOperation(eOperationSelect);
        lista.SetIdModulo(GetIdModulo());
        lista.SetPostazione(m_pChildPostazione->GetPostazione());
        // A confirmed list without a valid ID is treated like a cancelled one.
        if (lista.DoModal() != IDOK || lista.GetId() <= 0)
            return;
        idSospeso = lista.GetId();
    }
    // An open sale with lines would be lost: the cashier decides.
    if (m_eStato != eStatusChiuso && m_List->GetItemCount() > 0 &&
        AfxMessageBox(QStringLiteral("ATTENZIONE!\n\nLa vendita in corso verrà annullata.\n"
                                     "Sicuri di voler riprendere lo scontrino sospeso?"),
                      MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
        SetFocusToCodice();
        return;
    }
    Prepare(true);
    {
        desk_sospesi::DocumentoDesk documento(*this);
        try {
            documento->Set_ID(idSospeso);
            if (documento->DB_Load() && documento->Ref_DETTAGLIO()) {
                FromDomainToLista(*documento->Ref_DETTAGLIO());
                // Remembered only once the lines are on the list. If loading fails before this,
                // the receipt is not tied to the screen, and EliminaScontrinoSospeso won't later
                // delete a receipt whose lines were never shown.
                m_lIdScontrinoSospeso = idSospeso;
            }
        } catch (const CDBException& e) {
            AfxMessageBox(e);
        }
    }
    AggiornaTotali();
    SetFocusToCodice();
}

// Picks the causal for the document to be made from a closed sale, or -1 when the sale's causal
// allows none. The configured ID wins if it still exists in CAUSALE; otherwise the lowest ID whose
// description fits the pattern is taken.
long CChildDesk::CausaleFattura(CDatabase* database, const CDomainCausaleMagazzino& causaleVendita) {
    const char* chiave = nullptr;
    const char* descrizione = nullptr;
    // A causal that lowers both quantity and value (-1 and -1) is a sale and leads to an invoice;
    // a return leads to a credit note.
    if (causaleVendita.Get_F_QUANTITA() == -1 && causaleVendita.Get_F_VALORE() == -1) {
        chiave = "default/banco/causale_fattura";
        descrizione = "%FATTURA%SCONTRINO%";
    } else if (causaleVendita.IsReso()) {
        chiave = "default/banco/causale_notacredito";
        descrizione = "%NOTA%CREDITO";
    } else {
        return -1;
    }
    const long configurata = CConfigReader::GetParamAsInt(database, QString::fromLatin1(chiave));
    if (configurata > 0 &&
        counter_sql::Valore(database, "SELECT COUNT(*) FROM CAUSALE WHERE ID = ?", {qlonglong(configurata)})
                .toLongLong() > 0)
        return configurata;
    // For a sale, a description such as "FATTURA DA SCONTRINO" fits, since the pattern wants both
    // words in that order with anything around them.
    const QVariant trovata =
        counter_sql::Valore(database, "SELECT FIRST 1 ID FROM CAUSALE WHERE DESCRIZIONE LIKE ? ORDER BY ID",
                            {QString::fromLatin1(descrizione)});
    return trovata.isNull() ? -1 : long(trovata.toLongLong());
}

// Works from the last closed document, not from the rows on the screen, hence the demand for a
// closed sale. A document is built in memory, then handed to the insertion process.
void CChildDesk::OnDeskEmettiFattura() {
    if (m_eStato != eStatusChiuso) {
        AfxMessageBox(QStringLiteral("Impossibile emettere fattura:\nvendita non chiusa."), MB_ICONWARNING);
        SetFocusToCodice();
        return;
    }
    CDatabase* db = GetDatabase();
    try {
        const long causale = CausaleFattura(db, m_pChildPostazione->GetCausale());
        if (causale <= 0) {
            AfxMessageBox(
                QStringLiteral("ATTENZIONE!!\nLa causale utilizzata non permette l'emissione di fattura "
                               "o nota di credito."),
                MB_ICONINFORMATION);
            SetFocusToCodice();
            return;
        }
        desk_sospesi::DocumentoDesk documento(*this);
        documento->AssociaDocumento(m_lUltimoDocumento, true, false, false);
        documento->Set_ID_SOCIETA(CLoggedUser::Current().GetIDSOCIETA());
        // Without a customer on the screen the invoice holder is set to -1, which also replaces
        // any holder brought in by AssociaDocumento.
        const long cliente = m_pChildCliente->GetCliente().Get_ID();
        documento->Set_CLI_FAT_ID(cliente > 0 ? cliente : -1);
        documento->SetCausale(causale);
        // Set before the totals are recalculated, so that they take the cash discount into
        // account.
        documento->Set_SCONTO_EXTRA(m_editScontoCassa->Get_Number());
        documento->Ricalcola_TOTALI();
        CProcessInserisciDocumento processo(this, db, GetIdModulo());
        // The process works on its own document, so the prepared one is copied into it before Run.
        // The local document goes back to the screen when this block ends.
        if (CDomainDocumento* nuovo = processo.GetDocumento())
            *nuovo = *documento.get();
        processo.Run();
    } catch (const CDBException& e) {
        AfxMessageBox(e);
    }
    SetFocusToCodice();
}
