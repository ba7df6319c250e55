/*
 * Loads one article's prices from the price lists and writes them back by deleting and inserting
 * its rows. The article code must be set before either step. Type changes wait in a map until the
 * save, which applies them after the prices in the same all-or-nothing run.
 */
#include "data/warehouse/CDomainListiniArticolo.h"
#include "data/core/CDomainListino.h"
#include "dblib/CAllOrNothingWrite.h"
#include "platform/CSqlStatement.h"

CDomainListiniArticolo::CDomainListiniArticolo(CDatabase* database) : CDomainClass(database) {}

CDomainListiniArticolo::~CDomainListiniArticolo() = default;

bool CDomainListiniArticolo::DB_Load() {
    // Both collections are emptied before the code is checked, so a refused load leaves no data of
    // a previous article behind.
    m_prezzi.clear();
    m_tipi.clear();
    if (m_ID_ARTICOLO.isEmpty())
        return false;
    for (const QVariantList& r : CSqlStatement::Rows(
             GetDatabase(),
             QStringLiteral("SELECT ID_LISTINO, PREZZO, PREZZO_IVATO FROM LISTINO_ARTICOLO WHERE ID_ARTICOLO = ? "
                            "ORDER BY ID_LISTINO"),
             {m_ID_ARTICOLO}))
        m_prezzi.append({r.value(0).toString(), r.value(1).toString(), r.value(2).toString()});
    return true;
}

bool CDomainListiniArticolo::DB_Update(EDB_Operation operation) {
    if ((operation != DB_OP_ADDNEW && operation != DB_OP_EDIT) || m_ID_ARTICOLO.isEmpty())
        return false;
    CDatabase* db = GetDatabase();
    return CAllOrNothingWrite::Run(db, [this, db] {
        CSqlStatement::Exec(db, QStringLiteral("DELETE FROM LISTINO_ARTICOLO WHERE ID_ARTICOLO = ?"), {m_ID_ARTICOLO});
        // One statement prepared for every row.
        CSqlStatement inserisci(db, QStringLiteral("INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO, "
                                                   "PREZZO_IVATO) VALUES (?, ?, ?, ?)"));
        for (const SPrezzo& p : m_prezzi) {
            // The old rows are already deleted here, so skipping an entry removes the article from
            // that list. A price of "10" with an empty PREZZO_IVATO writes no row.
            if (p.idListino.isEmpty() || p.prezzo.isEmpty() || p.prezzoIvato.isEmpty())
                continue;
            inserisci.Run({p.idListino, m_ID_ARTICOLO, p.prezzo, p.prezzoIvato});
        }
        // A list gone meanwhile has nothing to change.
        for (auto it = m_tipi.constBegin(); it != m_tipi.constEnd(); ++it) {
            // The list is loaded before its type is changed so that the edit starts from its
            // stored values rather than from a blank object.
            CDomainListino listino(db);
            listino.Set_ID(it.key());
            if (!listino.DB_Load())
                continue;
            listino.Set_TIPO_LISTINO(it.value());
            listino.DB_Edit();
        }
        return true;
    });
}
