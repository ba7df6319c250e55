/*
 * Keeps a restaurant ticket in step with its COMANDA row and with the tables, orders and bills
 * linked to it. Two ways of reaching the database live side by side: loading, linking, state and
 * pre-bill calls use recordsets under ReportDBErrors, while the save, the merge and the link
 * updates send their own SQL and let errors out. A save flows from the members to the row first,
 * then to the table links, then to the order links, the links being compared with a snapshot of
 * what was stored. m_ID joins these steps, so it must hold the ticket's key before a link is read
 * or written.
 */
#include "data/restaurant/CDomainComanda.h"
#include "dblib/CAllOrNothingWrite.h"
#include "dblib/CODBCRecordset.h"
#include "dblib/CProcedureId.h"
#include "platform/CSqlStatement.h"
#include "dblib/RecordsetKey.h"
#include "dblib/ReportDBErrors.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/LocaleService.h"
#include "restaurant/CComandaOrdineSet.h"
#include "restaurant/CComandaSet.h"
#include "restaurant/CComandaTavoloSet.h"
#include "restaurant/CTavoloComandaCompletaSet.h"
#include "restaurant/CTavoloSet.h"
#include <algorithm>

namespace {

// The table of a room, its keys bound.
template <typename Set> void filtraTavolo(Set& rs, long idSala, long numero) {
    // Room and number together identify a table; a number alone can occur in several rooms. The
    // question marks are filled in order, so the room must stay first in both lines.
    rs.m_strFilter = QStringLiteral("( ID_SALA = ? ) AND ( NUMERO = ? )");
    // QVariant has no constructor for long, hence the widening to qlonglong here and wherever a
    // key is bound.
    rs.setFilterParams({qlonglong(idSala), qlonglong(numero)});
}

// Adds the link row that the filter looks for, unless it is there already.
template <typename LinkSet, typename Fill>
void addLink(CDatabase* database, const QString& filter, const QVariantList& keys, Fill fill) {
    // The fill function must set the same key columns that the filter tests. Otherwise a second
    // call would not find the row made by the first and would add it again.
    LinkSet link(database);
    link.m_strFilter = filter;
    link.setFilterParams(keys);
    link.Open();
    // An existing link is left exactly as it is; fill does not run for it.
    if (!link.IsEOF())
        return;
    link.AddNew();
    fill(link);
    link.Update();
}

// Sets the state of the table the set stands on, when it stands on one.
void setStato(CTavoloSet& rs, long stato) {
    if (rs.IsEOF())
        return;
    rs.Edit();
    WriteKey(rs, rs.m_ID_STATO_TAVOLO, stato);
    rs.Update();
}

} // namespace

CDomainComanda::CDomainComanda(CDatabase* database) : CDomainClass(database) {}

CDomainComanda::~CDomainComanda() = default;

// The members are assigned after the row is found, so a missing row changes none of them. False
// stands for a missing row as well as for a reported database error. The held tables and orders
// are not read here; CaricaCollegamenti does that.
bool CDomainComanda::DB_Load() {
    return ReportDBErrors([this] {
        CComandaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({qlonglong(m_ID)});
        rs.Open();
        if (rs.IsEOF())
            return false;
        m_DATA_INIZIO = rs.m_DATA_INIZIO;
        m_DATA_FINE = rs.m_DATA_FINE;
        m_NUMERO_COPERTI = rs.m_NUMERO_COPERTI;
        m_F_RICEVUTA = static_cast<int>(rs.m_F_RICEVUTA);
        m_ID_CAMERIERE = ReadKey(rs, rs.m_ID_CAMERIERE);
        m_ID_SOCIETA = ReadKey(rs, rs.m_ID_SOCIETA);
        m_ID_LOCALE = ReadKey(rs, rs.m_ID_LOCALE);
        m_ID_STATO_COMANDA = ReadKey(rs, rs.m_ID_STATO_COMANDA);
        // The amount travels as text and is parsed with the invariant locale, so the decimal
        // separator does not depend on the language of the workstation. ToRecordset writes it back
        // in the same form.
        m_PREZZO_COPERTO = Decimal(rs.m_PREZZO_COPERTO, LOCALE_INVARIANT);
        m_PERCENTUALE_SERVIZIO = Decimal(rs.m_PERCENTUALE_SERVIZIO, LOCALE_INVARIANT);
        m_ID_PRECONTO = ReadKey(rs, rs.m_ID_PRECONTO);
        return true;
    });
}

// The mirror of DB_Load, field by field: a column added to one belongs in the other. Unlike
// ScriviRiga it also carries the receipt flag and the pre-bill key. It fills the fields only; the
// caller puts the set into add or edit mode before and calls Update after.
void CDomainComanda::ToRecordset(CComandaSet& rs) const {
    rs.m_ID = m_ID;
    rs.m_DATA_INIZIO = m_DATA_INIZIO;
    rs.m_DATA_FINE = m_DATA_FINE;
    rs.m_NUMERO_COPERTI = m_NUMERO_COPERTI;
    rs.m_F_RICEVUTA = m_F_RICEVUTA;
    WriteKey(rs, rs.m_ID_CAMERIERE, m_ID_CAMERIERE);
    WriteKey(rs, rs.m_ID_SOCIETA, m_ID_SOCIETA);
    WriteKey(rs, rs.m_ID_LOCALE, m_ID_LOCALE);
    WriteKey(rs, rs.m_ID_STATO_COMANDA, m_ID_STATO_COMANDA);
    rs.m_PREZZO_COPERTO = m_PREZZO_COPERTO.ToString2(LOCALE_INVARIANT, false);
    rs.m_PERCENTUALE_SERVIZIO = m_PERCENTUALE_SERVIZIO.ToString2(LOCALE_INVARIANT, false);
    WriteKey(rs, rs.m_ID_PRECONTO, m_ID_PRECONTO);
}

bool CDomainComanda::DB_Update(EDB_Operation operation) {
    // Any other operation is refused before the database is touched and without a message.
    if (operation != DB_OP_ADDNEW && operation != DB_OP_EDIT && operation != DB_OP_DELETE)
        return false;
    return ReportDBErrors([this, operation] {
        if (operation == DB_OP_ADDNEW)
            m_ID = CProcedureId::NewId(GetDatabase(), QStringLiteral("GET_ID_COMANDA"));
        // For an addition the filter holds the key just generated, so the set normally opens empty
        // and serves only to append. That is why the add case is tested before IsEOF below: an
        // empty set is normal there, but means a lost row for an edit or a delete.
        CComandaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({qlonglong(m_ID)});
        rs.Open();
        if (operation == DB_OP_ADDNEW) {
            rs.AddNew();
            rs.m_ID = m_ID;
        } else if (rs.IsEOF()) {
            // The row has gone meanwhile: nothing is written.
            throw CDBException(-1, QStringLiteral("La comanda %1 non esiste più.").arg(m_ID));
        } else if (operation == DB_OP_DELETE) {
            // A deletion ends here, since there are no fields to fill and no Update to send.
            rs.Delete();
            return true;
        } else {
            rs.Edit();
        }
        ToRecordset(rs);
        rs.Update();
        return true;
    });
}

bool CDomainComanda::DB_LoadFromTavolo(long idSala, long numeroTavolo) {
    // The key is cleared first, so a failed query or a table without an open ticket cannot leave
    // the previous ticket's key behind.
    m_ID = -1;
    const bool found = ReportDBErrors([&] {
        CTavoloComandaCompletaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral(" ( ID_SALA = ? ) AND ( NUMERO_TAVOLO = ? ) AND ( STATO_COMANDA_ID = ? )");
        rs.setFilterParams({qlonglong(idSala), qlonglong(numeroTavolo), qlonglong(STATO_APERTA)});
        // Of two tickets opened at the same time, the later made.
        rs.m_strSort = QStringLiteral("DATA_INIZIO DESC, ID DESC");
        rs.Open();
        if (!rs.IsEOF())
            m_ID = rs.m_ID;
        // True means that the query ran, not that a ticket was found; the key tells the two apart
        // below.
        return true;
    });
    if (!found)
        return false;
    // With no open ticket the remaining members keep what they held before, so the caller has to
    // look at IsValid before using them.
    if (m_ID < 1)
        return true;
    return DB_Load();
}

bool CDomainComanda::DB_LoadTavoli() {
    return true;
}

bool CDomainComanda::AssociaTavolo(long idSala, long numeroTavolo, long idStatoTavolo) {
    return ReportDBErrors([&] {
        // The stored link ends addLink early but not this method: the state below is written even
        // when the table was linked before.
        addLink<CComandaTavoloSet>(GetDatabase(),
                                   QStringLiteral("( ID_COMANDA = ? ) AND ( ID_SALA = ? ) AND ( NUMERO_TAVOLO = ? ) "),
                                   {qlonglong(m_ID), qlonglong(idSala), qlonglong(numeroTavolo)},
                                   [&](CComandaTavoloSet& link) {
                                       link.m_ID_COMANDA = m_ID;
                                       link.m_ID_SALA = idSala;
                                       link.m_NUMERO_TAVOLO = numeroTavolo;
                                   });
        if (idStatoTavolo > 0) {
            CTavoloSet tavolo(GetDatabase());
            filtraTavolo(tavolo, idSala, numeroTavolo);
            tavolo.Open();
            setStato(tavolo, idStatoTavolo);
        }
        return true;
    });
}

bool CDomainComanda::AssociaDocumento(long idOrdine) {
    return ReportDBErrors([&] {
        addLink<CComandaOrdineSet>(GetDatabase(),
                                   QStringLiteral("( ID_COMANDA = ? ) AND ( ID_ORDINE = ? )"),
                                   {qlonglong(m_ID), qlonglong(idOrdine)},
                                   [&](CComandaOrdineSet& link) {
                                       link.m_ID_COMANDA = m_ID;
                                       link.m_ID_ORDINE = idOrdine;
                                   });
        return true;
    });
}

// Works from the links stored in the database, not from the held m_tavoli, so tables set on the
// object but not yet saved are not reached.
bool CDomainComanda::ImpostaStatoTavoli(CDomainTavolo::EStato stato) {
    return ReportDBErrors([&] {
        CComandaTavoloSet links(GetDatabase());
        links.m_strFilter = QStringLiteral("ID_COMANDA = ?");
        links.setFilterParams({qlonglong(m_ID)});
        links.Open();
        CTavoloSet tavolo(GetDatabase());
        for (; !links.IsEOF(); links.MoveNext()) {
            // One table set serves the whole loop. The first link opens it; later ones change the
            // bound room and number and run the query again.
            filtraTavolo(tavolo, links.m_ID_SALA, links.m_NUMERO_TAVOLO);
            if (tavolo.IsOpen())
                tavolo.Requery();
            else
                tavolo.Open();
            setStato(tavolo, stato);
        }
        return true;
    });
}

bool CDomainComanda::AggiornaPreconto(long idPreconto) {
    return ReportDBErrors([&] {
        CComandaSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({qlonglong(m_ID)});
        rs.Open();
        if (rs.IsEOF())
            return false;
        // The old key has to be read before WriteKey overwrites the field, or there would be
        // nothing left to tell which document was replaced.
        const long precedente = ReadKey(rs, rs.m_ID_PRECONTO);
        rs.Edit();
        WriteKey(rs, rs.m_ID_PRECONTO, idPreconto);
        // The row is updated before the old document is deleted, so the ticket no longer refers to
        // it by then. With 40 stored, a new key 41 deletes document 40; saving 41 again deletes
        // nothing; a key of -1 empties the link and deletes 40.
        rs.Update();
        rs.Close();
        // The replaced pre-bill goes, never the one now linked.
        if (precedente > 0 && precedente != idPreconto)
            GetDatabase()->ExecuteSQL(QStringLiteral("{call ELIMINA_DOCUMENTO( ? )}"),
                                      {QVariant::fromValue(precedente)});
        return true;
    });
}

CDomainComanda::STotali CDomainComanda::CalcolaTotali(const Decimal& totaleOrdinazioni, long coperti,
                                                      const Decimal& prezzoCoperto,
                                                      const Decimal& percentualeServizio) {
    STotali totali;
    totali.ordinazioni = totaleOrdinazioni;
    totali.coperti = Decimal(coperti) * prezzoCoperto;
    totali.servizio = totaleOrdinazioni / Decimal(100) * percentualeServizio;
    totali.comanda = totali.ordinazioni + totali.coperti + totali.servizio;
    return totali;
}

// The other ticket must not be this one, because its links and row are deleted at the end; the
// query in AggiornaTavoli excludes m_ID for that reason. Changes go to the database alone: the
// held covers, tables and orders stay as they were, so writing the held covers afterwards would
// replace the sum made here.
void CDomainComanda::AssorbiComanda(long idAltra) {
    CDatabase* database = GetDatabase();
    long coperti = 0;
    long preconto = -1;
    {
        CComandaSet altra(database);
        altra.m_strFilter = QStringLiteral("ID = ?");
        altra.setFilterParams({qlonglong(idAltra)});
        altra.Open();
        // A ticket that has gone meanwhile leaves nothing to take over, and this ticket stays
        // unchanged.
        if (altra.IsEOF())
            return;
        // The covers and pre-bill key are copied out now because the row is deleted below. The
        // block ends the recordset's life before that happens.
        coperti = altra.IsFieldNull(&altra.m_NUMERO_COPERTI) ? 0 : altra.m_NUMERO_COPERTI;
        preconto = ReadKey(altra, altra.m_ID_PRECONTO);
    }
    // The three placeholders of each UPDATE take the new owner, the old owner, then this ticket
    // again for the duplicate test. If ticket 10 has orders 1 and 2 and ticket 11 has 2 and 3,
    // order 3 moves to 10, while the link of 11 to order 2 stays behind for the DELETE.
    const QVariantList chiavi = {qlonglong(m_ID), qlonglong(idAltra)};
    // Each link moves unless this ticket has it already; what is left of the other's goes.
    database->ExecuteSQL(QStringLiteral("UPDATE COMANDA_ORDINE O SET O.ID_COMANDA = ? WHERE O.ID_COMANDA = ? AND NOT "
                                        "EXISTS (SELECT 1 FROM COMANDA_ORDINE X WHERE X.ID_COMANDA = ? AND "
                                        "X.ID_ORDINE = O.ID_ORDINE)"),
                         chiavi + QVariantList{qlonglong(m_ID)});
    database->ExecuteSQL(QStringLiteral("UPDATE COMANDA_CONTO O SET O.ID_COMANDA = ? WHERE O.ID_COMANDA = ? AND NOT "
                                        "EXISTS (SELECT 1 FROM COMANDA_CONTO X WHERE X.ID_COMANDA = ? AND "
                                        "X.ID_CONTO = O.ID_CONTO)"),
                         chiavi + QVariantList{qlonglong(m_ID)});
    database->ExecuteSQL(QStringLiteral("UPDATE COMANDA_TAVOLO O SET O.ID_COMANDA = ? WHERE O.ID_COMANDA = ? AND NOT "
                                        "EXISTS (SELECT 1 FROM COMANDA_TAVOLO X WHERE X.ID_COMANDA = ? AND "
                                        "X.ID_SALA = O.ID_SALA AND X.NUMERO_TAVOLO = O.NUMERO_TAVOLO)"),
                         chiavi + QVariantList{qlonglong(m_ID)});
    // Runs after the three moves; earlier it would remove links that still have to change owner.
    for (const char* tabella : {"COMANDA_ORDINE", "COMANDA_CONTO", "COMANDA_TAVOLO"})
        database->ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE ID_COMANDA = ?").arg(QLatin1String(tabella)),
                             {qlonglong(idAltra)});
    // COALESCE is needed because NULL plus a number is NULL in SQL: an empty count plus 3 must
    // become 3.
    database->ExecuteSQL(
        QStringLiteral("UPDATE COMANDA SET NUMERO_COPERTI = COALESCE(NUMERO_COPERTI, 0) + ? WHERE ID = ?"),
        {qlonglong(coperti), qlonglong(m_ID)});
    if (preconto > 0) {
        // The reference is emptied before the document is deleted, so the other ticket's row does
        // not point at it while the procedure runs.
        database->ExecuteSQL(QStringLiteral("UPDATE COMANDA SET ID_PRECONTO = NULL WHERE ID = ?"),
                             {qlonglong(idAltra)});
        database->ExecuteSQL(QStringLiteral("{call ELIMINA_DOCUMENTO( ? )}"), {qlonglong(preconto)});
    }
    // The row goes last, when its links have been moved or deleted.
    database->ExecuteSQL(QStringLiteral("DELETE FROM COMANDA WHERE ID = ?"), {qlonglong(idAltra)});
}

namespace {

// Turns a key of 0 or less into an empty QVariant, which is bound as NULL: -1 is stored as NULL, 7
// as 7. The SQL written by hand needs this for optional references.
QVariant chiave(long id) {
    return id > 0 ? QVariant(qlonglong(id)) : QVariant();
}

} // namespace

// The rows come in no fixed order, as the query has no ORDER BY, and the list is empty for a
// ticket without tables.
QList<QPair<long, long>> CDomainComanda::LeggiTavoliCollegati() const {
    QList<QPair<long, long>> tavoli;
    for (const QVariantList& riga : CSqlStatement::Rows(
             GetDatabase(),
             QStringLiteral("SELECT ID_SALA, NUMERO_TAVOLO FROM COMANDA_TAVOLO WHERE ID_COMANDA = ?"),
             {qlonglong(m_ID)}))
        tavoli.append({long(riga.value(0).toLongLong()), long(riga.value(1).toLongLong())});
    return tavoli;
}

QList<long> CDomainComanda::LeggiOrdiniCollegati() const {
    QList<long> ordini;
    for (const QVariantList& riga : CSqlStatement::Rows(
             GetDatabase(), QStringLiteral("SELECT ID_ORDINE FROM COMANDA_ORDINE WHERE ID_COMANDA = ?"),
             {qlonglong(m_ID)}))
        ordini.append(long(riga.value(0).toLongLong()));
    return ordini;
}

CDomainComanda::SCollegamenti CDomainComanda::LeggiCollegamenti() const {
    // The braces fill SCollegamenti by position, so the order here must follow the order of its
    // fields.
    return {LeggiTavoliCollegati(), LeggiOrdiniCollegati()};
}

// The orders taken off are forgotten too, since a fresh copy of the stored links has no pending
// removals. The lists are cleared before the queries, so an error on the way leaves them empty or
// partly filled.
void CDomainComanda::CaricaCollegamenti() {
    m_tavoli.clear();
    m_ordini.clear();
    m_ordiniTolti.clear();
    // The LEFT JOIN keeps a link whose table row no longer exists. Its state then reads as NULL
    // and is held as -1, which chiave turns back into NULL on saving.
    for (const QVariantList& riga : CSqlStatement::Rows(
             GetDatabase(),
             QStringLiteral(
                 "SELECT CT.ID_SALA, CT.NUMERO_TAVOLO, T.ID_STATO_TAVOLO FROM COMANDA_TAVOLO CT LEFT JOIN "
                 "TAVOLO T ON T.ID_SALA = CT.ID_SALA AND T.NUMERO = CT.NUMERO_TAVOLO WHERE CT.ID_COMANDA = ? "
                 "ORDER BY CT.ID_SALA, CT.NUMERO_TAVOLO"),
             {qlonglong(m_ID)}))
        m_tavoli.append({long(riga.value(0).toLongLong()), long(riga.value(1).toLongLong()),
                         riga.value(2).isNull() ? -1 : long(riga.value(2).toLongLong())});
    for (const QVariantList& riga : CSqlStatement::Rows(
             GetDatabase(),
             QStringLiteral("SELECT ID_ORDINE FROM COMANDA_ORDINE WHERE ID_COMANDA = ? ORDER BY ID_ORDINE"),
             {qlonglong(m_ID)}))
        m_ordini.append(long(riga.value(0).toLongLong()));
}

bool CDomainComanda::Salva(bool nuova) {
    // A new ticket has no stored links, so the two queries are spared. For a saved one the links
    // are read before the write starts, unlike in SalvaOrdini.
    return Salva(nuova, nuova ? SCollegamenti() : LeggiCollegamenti());
}

bool CDomainComanda::Salva(bool nuova, const SCollegamenti& collegati) {
    return CAllOrNothingWrite::RunWithKey(GetDatabase(), m_ID, [this, nuova, &collegati] {
        // The key is set before ScriviRiga, which binds m_ID, and before the link rows that carry
        // it.
        if (nuova)
            m_ID = CProcedureId::NewId(GetDatabase(), QStringLiteral("GET_ID_COMANDA"));
        // The row comes first: no row touched means the ticket has gone, and returning false here
        // stops the save before any link is changed.
        if (ScriviRiga(nuova) == 0)
            return false;
        AggiornaTavoli(false, collegati.tavoli);
        AggiornaOrdini(collegati.ordini);
        return true;
    });
}

int CDomainComanda::ScriviRiga(bool nuova) {
    // One list serves both statements, so its order must match the column order in each. ID stands
    // last because the WHERE of the UPDATE is its last placeholder, and the INSERT names it last
    // to match. A new column has to take the same position in the list and in both texts.
    const QVariantList valori = {
        chiave(m_ID_SOCIETA),
        chiave(m_ID_LOCALE),
        chiave(m_ID_CAMERIERE),
        chiave(m_ID_STATO_COMANDA),
        qlonglong(m_NUMERO_COPERTI),
        m_DATA_INIZIO.ToQDateTime(),
        m_DATA_FINE.GetStatus() == COleDateTime::valid ? QVariant(m_DATA_FINE.ToQDateTime()) : QVariant(),
        m_PREZZO_COPERTO.ToString2(LOCALE_INVARIANT, false),
        m_PERCENTUALE_SERVIZIO.ToString2(LOCALE_INVARIANT, false),
        qlonglong(m_ID),
    };
    if (nuova)
        return CSqlStatement::Exec(
            GetDatabase(),
            QStringLiteral("INSERT INTO COMANDA (ID_SOCIETA, ID_LOCALE, ID_CAMERIERE, "
                           "ID_STATO_COMANDA, NUMERO_COPERTI, DATA_INIZIO, DATA_FINE, "
                           "PREZZO_COPERTO, PERCENTUALE_SERVIZIO, ID) VALUES (?, ?, ?, ?, ?, "
                           "?, ?, ?, ?, ?)"),
            valori);
    // The row is written again as it is now; a row gone meanwhile is not made again.
    return CSqlStatement::Exec(
        GetDatabase(),
        QStringLiteral("UPDATE COMANDA SET ID_SOCIETA = ?, ID_LOCALE = ?, ID_CAMERIERE = ?, "
                       "ID_STATO_COMANDA = ?, NUMERO_COPERTI = ?, DATA_INIZIO = ?, "
                       "DATA_FINE = ?, PREZZO_COPERTO = ?, PERCENTUALE_SERVIZIO = ? "
                       "WHERE ID = ?"),
        valori);
}

// With tables 4 and 5 of room 1 linked and 5 and 6 held, 4 is released and returned, 5 keeps its
// link and 6 is linked; then the states of 5 and 6 are written. With unisci set, other open
// tickets are first looked for on 5 as well as on 6.
QList<QPair<long, long>> CDomainComanda::AggiornaTavoli(bool unisci,
                                                        const QList<QPair<long, long>>& tavoliCollegati) {
    CDatabase* database = GetDatabase();
    // Compares room and number only. The equality of STavolo also includes the state, so using it
    // would treat a change of state as a table given up.
    const auto tenuto = [this](long sala, long numero) {
        return std::any_of(m_tavoli.cbegin(), m_tavoli.cend(),
                           [&](const STavolo& t) { return t.idSala == sala && t.numero == numero; });
    };
    QList<QPair<long, long>> liberati;
    QSet<QPair<long, long>> collegati;
    for (const QPair<long, long>& tavolo : tavoliCollegati) {
        collegati.insert(tavolo);
        if (!tenuto(tavolo.first, tavolo.second))
            liberati.append(tavolo);
    }
    for (const auto& [sala, numero] : liberati)
        database->ExecuteSQL(QStringLiteral("{call P_COMANDA_LIBERA_TAVOLO( ?, ?, ? )}"),
                             {qlonglong(m_ID), qlonglong(sala), qlonglong(numero)});
    // When merging, a table linked already is not skipped, because another open ticket may be
    // linked to it too.
    for (const STavolo& tavolo : m_tavoli) {
        if (unisci) {
            QList<long> altre;
            {
                // The keys are collected first and the block closes the cursor before
                // AssorbiComanda changes and deletes the very rows this query reads.
                CODBCRecordset rs(database);
                rs.setFilterParams({qlonglong(STATO_APERTA), qlonglong(m_ID), qlonglong(tavolo.idSala),
                                    qlonglong(tavolo.numero)});
                rs.Open(
                    "SELECT C.ID FROM COMANDA_TAVOLO CT JOIN COMANDA C ON CT.ID_COMANDA = C.ID "
                    "WHERE C.ID_STATO_COMANDA = ? AND C.ID <> ? AND CT.ID_SALA = ? AND CT.NUMERO_TAVOLO = ?",
                    CRecordset::forwardOnly, CRecordset::executeDirect);
                for (; !rs.IsEOF(); rs.MoveNext())
                    altre.append(rs.Field(0).AsLong());
            }
            for (long altra : altre)
                AssorbiComanda(altra);
        } else if (collegati.contains({tavolo.idSala, tavolo.numero})) {
            continue; // linked already
        }
        // AssorbiComanda may just have moved this link here, or it may have existed before a
        // merge, so the insert tests for it again. RDB$DATABASE is Firebird's one-row system
        // table: the SELECT gives one row to insert, or none when the link is there.
        CSqlStatement::Exec(
            database,
            QStringLiteral("INSERT INTO COMANDA_TAVOLO (ID_COMANDA, ID_SALA, NUMERO_TAVOLO) SELECT ?, "
                           "?, ? FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM COMANDA_TAVOLO WHERE "
                           "ID_COMANDA = ? AND ID_SALA = ? AND NUMERO_TAVOLO = ?)"),
            {qlonglong(m_ID), qlonglong(tavolo.idSala), qlonglong(tavolo.numero), qlonglong(m_ID),
             qlonglong(tavolo.idSala), qlonglong(tavolo.numero)});
    }
    // A loop of its own, because the one above skips tables linked already and their state may
    // have changed all the same.
    for (const STavolo& tavolo : m_tavoli)
        CSqlStatement::Exec(
            database,
            QStringLiteral("UPDATE TAVOLO SET ID_STATO_TAVOLO = ? WHERE ID_SALA = ? AND NUMERO = ?"),
            {chiave(tavolo.idStato), qlonglong(tavolo.idSala), qlonglong(tavolo.numero)});
    return liberati;
}

// With orders 5, 6 and 7 linked, 5 and 8 held and 6 taken off, order 6 is deleted with its
// document, 8 is linked and 5 stays. Order 7, in neither list, is left alone.
void CDomainComanda::AggiornaOrdini(const QList<long>& ordiniCollegati) {
    CDatabase* database = GetDatabase();
    QSet<long> collegati(ordiniCollegati.cbegin(), ordiniCollegati.cend());
    QList<long> rimossi;
    // Being absent from the held list is not enough to delete an order; it must have been taken
    // off explicitly. Holding it again cancels the removal.
    for (long id : ordiniCollegati)
        if (m_ordiniTolti.contains(id) && !m_ordini.contains(id))
            rimossi.append(id);
    for (long id : rimossi) {
        database->ExecuteSQL(QStringLiteral("{call ELIMINA_DOCUMENTO( ? )}"), {qlonglong(id)});
        CSqlStatement::Exec(
            database, QStringLiteral("DELETE FROM COMANDA_ORDINE WHERE ID_COMANDA = ? AND ID_ORDINE = ?"),
            {qlonglong(m_ID), qlonglong(id)});
        collegati.remove(id);
    }
    for (long id : m_ordini) {
        if (id < 1 || collegati.contains(id))
            continue;
        // Noted as linked at once, so a key that occurs twice in the held list is inserted once.
        collegati.insert(id);
        CSqlStatement::Exec(
            database, QStringLiteral("INSERT INTO COMANDA_ORDINE (ID_COMANDA, ID_ORDINE) VALUES (?, ?)"),
            {qlonglong(m_ID), qlonglong(id)});
    }
}

// Reads the stored links inside the transaction and leaves the ticket's row and tables alone. The
// ticket must have been saved before, as the links are written under the m_ID it has now.
bool CDomainComanda::SalvaOrdini() {
    return CAllOrNothingWrite::Run(GetDatabase(), [this] {
        AggiornaOrdini(LeggiOrdiniCollegati());
        return true;
    });
}

// The number of rows touched is not looked at: when the ticket's row has gone, the UPDATE matches
// nothing and the caller is not told.
void CDomainComanda::ScriviCopertiEServizio() {
    GetDatabase()->ExecuteSQL(QStringLiteral("UPDATE COMANDA SET NUMERO_COPERTI = ?, PREZZO_COPERTO = ?, "
                                             "PERCENTUALE_SERVIZIO = ? WHERE ID = ?"),
                              {qlonglong(m_NUMERO_COPERTI),
                               m_PREZZO_COPERTO.ToString2(LOCALE_INVARIANT, false),
                               m_PERCENTUALE_SERVIZIO.ToString2(LOCALE_INVARIANT, false), qlonglong(m_ID)});
}
