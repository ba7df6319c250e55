/*
 * Joins the header, causal and lines of a movement into one document, loaded and stored as a unit.
 * The header leads: its causal key picks the causal to read, and its own key is handed to the
 * lines before they are loaded or written. DB_Update runs Store as one write and restores header
 * and lines when it does not succeed.
 */
#include "data/advertising/CDomainDocumentoMovimentoImpianto.h"
#include "dblib/CAllOrNothingWrite.h"

CDomainDocumentoMovimentoImpianto::CDomainDocumentoMovimentoImpianto(CDatabase* database)
    : CDomainClass(database), m_testata(database), m_causale(database), m_dettaglio(database) {}

CDomainDocumentoMovimentoImpianto::~CDomainDocumentoMovimentoImpianto() = default;

void CDomainDocumentoMovimentoImpianto::Set_CAUSALE_ID(long id) {
    // The header's copy of the key is the one that gets stored; the causal's copy only selects the
    // row to read.
    m_testata.Set_CAUSALE_MOVIMENTO_IMPIANTO_ID(id);
    m_causale.Set_ID(id);
    m_causale.DB_Load();
}

bool CDomainDocumentoMovimentoImpianto::DB_Load() {
    if (!m_testata.DB_Load())
        return false;
    m_causale.Set_ID(m_testata.Get_CAUSALE_MOVIMENTO_IMPIANTO_ID());
    if (!m_causale.DB_Load())
        return false;
    m_dettaglio.Set_ID_MOVIMENTO_IMPIANTO(m_testata.Get_ID());
    return m_dettaglio.DB_Load();
}

bool CDomainDocumentoMovimentoImpianto::Store(EDB_Operation operation) {
    switch (operation) {
    case DB_OP_ADDNEW:
        if (!m_testata.DB_AddNew())
            return false;
        break;
    case DB_OP_EDIT:
        if (!m_testata.DB_Edit())
            return false;
        break;
    case DB_OP_DELETE:
        if (!m_testata.DB_Delete())
            return false;
        break;
    default:
        return false;
    }
    // On an add the header has its key only now, so the lines cannot be written before it.
    m_dettaglio.Set_ID_MOVIMENTO_IMPIANTO(m_testata.Get_ID());
    switch (operation) {
    case DB_OP_ADDNEW:
        return m_dettaglio.DB_AddNew();
    case DB_OP_EDIT:
        return m_dettaglio.DB_Edit();
    default:
        // The lines may already have gone with the header; deleting none still answers true, so
        // the document's delete succeeds.
        return m_dettaglio.DB_Delete();
    }
}

bool CDomainDocumentoMovimentoImpianto::DB_Update(EDB_Operation operation) {
    if (operation != DB_OP_ADDNEW && operation != DB_OP_EDIT && operation != DB_OP_DELETE)
        return false;
    // What the objects were before, given back when the store is undone.
    const CDomainMovimentoImpianto testata(m_testata);
    // The causal needs no copy, because Store does not touch it.
    const CDomainDettaglioMovimentoImpianto dettaglio(m_dettaglio);
    bool stored = false;
    try {
        // The lines' own store opens another CAllOrNothingWrite inside this one.
        stored = CAllOrNothingWrite::Run(GetDatabase(), [&] { return Store(operation); });
    } catch (...) {
        m_testata = testata;
        m_dettaglio = dettaglio;
        throw;
    }
    if (!stored) {
        m_testata = testata;
        m_dettaglio = dettaglio;
    }
    return stored;
}
