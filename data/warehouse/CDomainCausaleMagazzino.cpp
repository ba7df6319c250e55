/*
 * Fills a causal either from its own row or from the causal columns of a joined document row. The
 * first way is complete in one pass; the second copies what the view offers and then runs a query
 * of its own for the rest, through the helper that the first way also uses. DB_Load catches
 * database errors and shows them, while the two FromRecordset methods let them through. Both ways
 * turn a NULL linked causal into -1, so the predicates that test for a positive id answer "no".
 */
#include "data/warehouse/CDomainCausaleMagazzino.h"
#include "platform/CDBException.h"
#include "warehouse/CCausaleSet.h"
#include "warehouse/CDocumentoCausaleSet.h"

namespace {

// A linked causal: NULL (or none) is -1.
long linkedCausal(const CCausaleSet& rs, const long& value) {
    // IsFieldNull recognises a column by the address of its bound member, so value must be a
    // reference to a field of rs itself; a copy of the number would not identify the column.
    return rs.IsFieldNull(&value) ? -1 : value;
}

} // namespace

CDomainCausaleMagazzino::CDomainCausaleMagazzino(CDatabase* database) : CDomainClass(database) {}

CDomainCausaleMagazzino::~CDomainCausaleMagazzino() = default;

// One matching flag is enough, and the return flags count with the opposite sign. A causal with
// F_QUANTITA -1 and F_RESO_QUANTITA -1 is therefore a load. IsScarico is the plain negation, so a
// causal with all these flags at 0 counts as an unload.
bool CDomainCausaleMagazzino::IsCarico() const {
    return m_F_VALORE == 1 || m_F_QUANTITA == 1 || m_F_INVENTARIO_INIZIALE == 1 || m_F_ORDINE_AL_FORNITORE == 1 ||
           m_F_RESO_QUANTITA == -1 || m_F_RESO_VALORE == -1;
}

bool CDomainCausaleMagazzino::DB_Load() {
    try {
        CCausaleSet rs(GetDatabase());
        // The id is bound as a parameter, and filter and parameter must both be set before Open
        // runs the query.
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({qlonglong(m_ID)});
        rs.Open();
        if (rs.IsEOF())
            return false;
        FromRecordset(rs);
        return true;
    } catch (const CDBException& e) {
        AfxMessageBox(e);
        return false;
    }
}

void CDomainCausaleMagazzino::FromRecordset(const CCausaleSet& rs) {
    m_ID = rs.m_ID;
    m_DESCRIZIONE = rs.m_DESCRIZIONE;
    m_TIPO_DOCUMENTO = rs.m_TIPO_DOCUMENTO;
    m_F_VALORE = rs.m_F_VALORE;
    m_F_QUANTITA = rs.m_F_QUANTITA;
    m_F_FORNITORE = rs.m_F_FORNITORE;
    m_F_CLIENTE = rs.m_F_CLIENTE;
    m_F_CLIENTE_SPEDIZIONE = rs.m_F_CLIENTE_SPEDIZIONE;
    m_F_AGENTE = rs.m_F_AGENTE;
    m_F_ESIST_ATTUALE = rs.m_F_ESIST_ATTUALE;
    m_F_INVENTARIO_INIZIALE = rs.m_F_INVENTARIO_INIZIALE;
    m_F_INVESTIMENTO = rs.m_F_INVESTIMENTO;
    m_F_RICAVO = rs.m_F_RICAVO;
    m_F_RESO_QUANTITA = rs.m_F_RESO_QUANTITA;
    m_F_RESO_VALORE = rs.m_F_RESO_VALORE;
    m_F_REPORT = rs.m_F_REPORT;
    m_F_INFO_TRASPORTO = rs.m_F_INFO_TRASPORTO;
    m_F_PAGAMENTO = rs.m_F_PAGAMENTO;
    m_F_ORDINE_DA_CLIENTE = rs.m_F_ORDINE_DA_CLIENTE;
    m_F_ORDINE_AL_FORNITORE = rs.m_F_ORDINE_AL_FORNITORE;
    m_F_VENDITA_BANCO = rs.m_F_VENDITA_BANCO;
    m_F_CLIENTE_OBBLIGATORIO = rs.m_F_CLIENTE_OBBLIGATORIO;
    m_F_FORNITORE_OBBLIGATORIO = rs.m_F_FORNITORE_OBBLIGATORIO;
    m_F_VALUTAZIONE = rs.m_F_VALUTAZIONE;
    m_F_LISTINO = rs.m_F_LISTINO;
    m_F_ULTIMO_PREZZO = rs.m_F_ULTIMO_PREZZO;
    m_F_MODIFICA_LISTINO = rs.m_F_MODIFICA_LISTINO;
    // This causal and the fuel and permission flags below are set only by this overload; the
    // document row overload leaves them as they were.
    m_ID_CAUSALE_MOV_DISTRIBUTORE = linkedCausal(rs, rs.m_ID_CAUSALE_MOV_DISTRIBUTORE);
    m_F_MOVIMENTA_CARBURANTE = rs.m_F_MOVIMENTA_CARBURANTE;
    m_F_NUOVO = rs.m_F_NUOVO;
    m_F_MODIFICA = rs.m_F_MODIFICA;
    m_F_VISUALIZZA = rs.m_F_VISUALIZZA;
    m_F_ELIMINA = rs.m_F_ELIMINA;
    takeCausalOnly(rs);
}

// Both FromRecordset overloads end here, so a new CAUSALE column that the document view lacks
// belongs in this method, with its default also set in the document overload.
void CDomainCausaleMagazzino::takeCausalOnly(const CCausaleSet& rs) {
    m_F_SISTEMA = rs.m_F_SISTEMA;
    m_F_SCADENZARIO = rs.m_F_SCADENZARIO;
    m_F_SCAD_ATTIVO = rs.m_F_SCAD_ATTIVO;
    m_F_SCAD_SOGGETTO = rs.m_F_SCAD_SOGGETTO;
    m_F_DESCRIZIONE_RIDOTTA = rs.m_F_DESCRIZIONE_RIDOTTA;
    m_F_TIPO_STAMPA_BANCO = rs.m_F_TIPO_STAMPA_BANCO;
    m_F_STATO = rs.m_F_STATO;
    m_F_STATO_OBBLIGATORIO = rs.m_F_STATO_OBBLIGATORIO;
    m_F_CLI_SPEDIZIONE_OBBLIGATORIO = rs.m_F_CLI_SPEDIZIONE_OBBLIGATORIO;
    m_F_MOVIMENTA_CONTABILITA = rs.m_F_MOVIMENTA_CONTABILITA;
    m_F_ABILITA_SPESE = rs.m_F_ABILITA_SPESE;
    m_ID_CAUSALE_VUOTO = linkedCausal(rs, rs.m_ID_CAUSALE_VUOTO);
    m_ID_CAUSALE_DISTINTA = linkedCausal(rs, rs.m_ID_CAUSALE_DISTINTA);
    m_ID_CAUSALE_DISTINTA_AUTO = linkedCausal(rs, rs.m_ID_CAUSALE_DISTINTA_AUTO);
}

void CDomainCausaleMagazzino::FromRecordset(const CDocumentoCausaleSet& rs) {
    // A document row without a causal gives NULL here; -1 makes IsValid false and stops the lookup
    // further down.
    m_ID = rs.IsFieldNull(&rs.m_C_ID) ? -1 : rs.m_C_ID;
    m_DESCRIZIONE = rs.m_C_DESCRIZIONE;
    m_TIPO_DOCUMENTO = rs.m_C_TIPO_DOCUMENTO;
    m_F_VALORE = rs.m_C_F_VALORE;
    m_F_QUANTITA = rs.m_C_F_QUANTITA;
    m_F_FORNITORE = rs.m_C_F_FORNITORE;
    m_F_CLIENTE = rs.m_C_F_CLIENTE;
    m_F_CLIENTE_SPEDIZIONE = rs.m_C_F_CLIENTE_SPEDIZIONE;
    m_F_AGENTE = rs.m_C_F_AGENTE;
    m_F_ESIST_ATTUALE = rs.m_C_F_ESIST_ATTUALE;
    m_F_INVENTARIO_INIZIALE = rs.m_C_F_INVENTARIO_INIZIALE;
    m_F_INVESTIMENTO = rs.m_C_F_INVESTIMENTO;
    m_F_RICAVO = rs.m_C_F_RICAVO;
    m_F_RESO_QUANTITA = rs.m_C_F_RESO_QUANTITA;
    m_F_RESO_VALORE = rs.m_C_F_RESO_VALORE;
    m_F_REPORT = rs.m_C_F_REPORT;
    m_F_INFO_TRASPORTO = rs.m_C_F_INFO_TRASPORTO;
    m_F_PAGAMENTO = rs.m_C_F_PAGAMENTO;
    m_F_ORDINE_DA_CLIENTE = rs.m_C_F_ORDINE_DA_CLIENTE;
    m_F_ORDINE_AL_FORNITORE = rs.m_C_F_ORDINE_AL_FORNITORE;
    m_F_VENDITA_BANCO = rs.m_C_F_VENDITA_BANCO;
    m_F_CLIENTE_OBBLIGATORIO = rs.m_C_F_CLIENTE_OBBLIGATORIO;
    m_F_FORNITORE_OBBLIGATORIO = rs.m_C_F_FORNITORE_OBBLIGATORIO;
    m_F_VALUTAZIONE = rs.m_C_F_VALUTAZIONE;
    m_F_LISTINO = rs.m_C_F_LISTINO;
    m_F_ULTIMO_PREZZO = rs.m_C_F_ULTIMO_PREZZO;
    m_F_MODIFICA_LISTINO = rs.m_C_F_MODIFICA_LISTINO;

    // The view lacks these: read them from the causal's row.
    m_F_SISTEMA = m_F_SCADENZARIO = m_F_SCAD_ATTIVO = m_F_SCAD_SOGGETTO = 0;
    // The defaults are set before the lookup so that an object used for several rows does not keep
    // the flags of the previous causal when this one has no id or no row.
    m_F_DESCRIZIONE_RIDOTTA = m_F_TIPO_STAMPA_BANCO = m_F_STATO = m_F_STATO_OBBLIGATORIO = 0;
    m_F_CLI_SPEDIZIONE_OBBLIGATORIO = m_F_MOVIMENTA_CONTABILITA = m_F_ABILITA_SPESE = 0;
    m_ID_CAUSALE_VUOTO = m_ID_CAUSALE_DISTINTA = m_ID_CAUSALE_DISTINTA_AUTO = -1;
    if (m_ID <= 0)
        return;
    // This costs one more query for each document row with a causal. If it throws, the view's
    // columns are already copied and the other flags stand at their defaults.
    CCausaleSet causale(GetDatabase());
    causale.m_strFilter = QStringLiteral("ID = ?");
    causale.setFilterParams({qlonglong(m_ID)});
    causale.Open();
    if (!causale.IsEOF())
        takeCausalOnly(causale);
}
