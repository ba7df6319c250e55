/*
 * Runs the document operations that start from a row of a list and brings the list back in line
 * with what happened. Each operation builds its process on the stack, gives it the document id and
 * runs it. Modifica and Elimina touch the list only when the process succeeds; Visualizza and
 * Stampa never do. The database is read again for the row only through the caller's callback, so
 * these functions know nothing of the columns.
 */
#include "warehouse/documents/ListaDocumentiUi.h"
#include "dblib/DecimalRounding.h"

#include "controls/CDorvoListCtrl.h"
#include "dblib/Decimal.h"
#include "framework/messages/DbErrorBox.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "data/warehouse/CDomainDocumento.h"
#include "warehouse/combos/ListRowsUi.h"
#include "warehouse/documents/CProcessGestisciDocumento.h"
#include "warehouse/documents/CProcessStampaListaDocumenti.h"

namespace ListaDocumentiUi {

QString ImportoConSegno(const QString& testo, long segno, int precisione) {
    // The text is read and written in the invariant locale, whatever the user's. "12.346" with
    // sign -1 and precision 2 becomes -12.346, then -12.35.
    const Decimal valore = Decimal(testo, LOCALE_INVARIANT) * Decimal(segno);
    return RoundHalfAway(valore, precisione).ToRoundedString(precisione, LOCALE_INVARIANT, false);
}

void ImpostaAzienda(CDomainDocumento& d, long idAzienda) {
    d.Set_CLI_FAT_ID(idAzienda);
    d.Set_FORN_ID(idAzienda);
    // With a real partner the descriptive fields are not emptied here; only ids below 1 go on to
    // the clearing.
    if (idAzienda >= 1)
        return;
    d.Set_CLI_FAT_RAGIONE_SOCIALE(QString());
    d.Set_CLI_FAT_PARTITA_IVA(QString());
    d.Set_CLI_FAT_CODICE_FISCALE(QString());
    d.Set_CLI_FAT_INDIRIZZO1(QString());
    d.Set_CLI_FAT_INDIRIZZO2(QString());
    d.Set_FORN_RAGIONE_SOCIALE(QString());
    d.Set_FORN_PARTITA_IVA(QString());
    d.Set_FORN_CODICE_FISCALE(QString());
    d.Set_FORN_INDIRIZZO1(QString());
    d.Set_FORN_INDIRIZZO2(QString());
}

void Modifica(QWidget* owner, CDatabase* database, int idModulo, CDorvoListCtrl& list, int row,
              long idDocumento, const LeggiRiga& leggiRiga) {
    CProcessModificaDocumento p(owner, database, idModulo);
    p.GetDocumento()->Set_ID(idDocumento);
    if (!p.Run())
        return;
    try {
        // The false says that the row already exists and is to be refreshed in place, not
        // inserted.
        if (!leggiRiga(row, idDocumento, false))
            list.DeleteItem(row);
    } catch (const CDBException& e) {
        DbErrorBox::ShowText(owner, e);
    }
    // Runs after a database error too. If the row was just deleted, the same index now means the
    // row that followed it, or none when it was the last.
    ListRowsUi::SelectOnly(list, row);
}

void Visualizza(QWidget* owner, CDatabase* database, int idModulo, long idDocumento) {
    CProcessVisualizzaDocumento p(owner, database, idModulo);
    p.GetDocumento()->Set_ID(idDocumento);
    p.Run();
}

void Elimina(QWidget* owner, CDatabase* database, int idModulo, CDorvoListCtrl& list, int row,
             long idDocumento, long idSocieta) {
    CProcessEliminaDocumento p(owner, database, idModulo);
    p.GetDocumento()->Set_ID(idDocumento);
    p.GetDocumento()->Set_ID_SOCIETA(idSocieta);
    // A cancelled or refused deletion leaves the row where it is.
    if (p.Run())
        list.DeleteItem(row);
}

void Stampa(QWidget* owner, CDatabase* database, const QList<long>& documenti) {
    CProcessStampaListaDocumenti stampa(owner, database);
    // The order of the ids is the order of printing.
    for (long id : documenti)
        stampa.AddDocumento(id);
    stampa.Run();
}

} // namespace ListaDocumentiUi
