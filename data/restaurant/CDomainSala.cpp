/*
 * Reads and writes one SALA row together with the TAVOLO rows that carry its ID. Loading notes for
 * each table the number it is stored under, and saving uses that noted number to find the row
 * again even when the table has been renumbered. An add or edit writes the room first and then
 * calls AggiornaTavoli, which relies on m_ID being set by then. A delete issues only the removal
 * of the room's row.
 */
#include "data/restaurant/CDomainSala.h"
#include "dblib/CAllOrNothingWrite.h"
#include "dblib/CProcedureId.h"
#include "platform/CDBException.h"
#include "restaurant/CSalaSet.h"
#include "restaurant/CTavoloSet.h"

CDomainSala::CDomainSala(CDatabase* database) : CDomainClass(database) {}

CDomainSala::~CDomainSala() = default;

bool CDomainSala::DB_Load() {
    CSalaSet sala(GetDatabase());
    sala.m_strFilter = QStringLiteral("ID = ?");
    sala.setFilterParams({qlonglong(m_ID)});
    sala.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    if (sala.IsEOF())
        return false;
    m_DESCRIZIONE = sala.m_DESCRIZIONE;
    sala.Close();
    // The old list is dropped only once the room has been found, so a missing room leaves
    // description and tables as they were.
    m_tavoli.clear();
    CTavoloSet rs(GetDatabase());
    rs.m_strFilter = QStringLiteral("ID_SALA = ?");
    rs.setFilterParams({qlonglong(m_ID)});
    rs.m_strSort = QStringLiteral("NUMERO");
    rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
    // A stored table 5 with 4 seats becomes {5, 5, 4, false}; the two numbers differ only after
    // the caller renumbers it. Null seats load as 0, and the next save stores that 0.
    for (; !rs.IsEOF(); rs.MoveNext())
        m_tavoli.append(
            {rs.m_NUMERO, rs.m_NUMERO, rs.IsFieldNull(&rs.m_MAX_COPERTI) ? 0 : rs.m_MAX_COPERTI, false});
    return true;
}

bool CDomainSala::DB_Update(EDB_Operation operation) {
    CDatabase* db = GetDatabase();
    if (operation == DB_OP_DELETE) {
        CSalaSet rs(db);
        rs.m_strFilter = QStringLiteral("ID = ?");
        rs.setFilterParams({qlonglong(m_ID)});
        rs.Open(CRecordset::snapshot);
        if (!rs.IsEOF())
            rs.Delete();
        rs.Close();
        return true;
    }
    if (operation != DB_OP_ADDNEW && operation != DB_OP_EDIT)
        return false;
    return CAllOrNothingWrite::RunWithKey(db, m_ID, [this, db, operation] {
        CSalaSet sala(db);
        if (operation == DB_OP_ADDNEW) {
            // The key goes into the member, not a local, because AggiornaTavoli reads m_ID for the
            // tables' ID_SALA.
            m_ID = CProcedureId::NewId(db, QStringLiteral("GET_ID_SALA"));
            sala.m_strFilter = QStringLiteral("ID IS NULL");
            sala.Open(CRecordset::snapshot);
            sala.AddNew();
            sala.m_ID = m_ID;
            sala.SetFieldNull(&sala.m_ID, FALSE);
            sala.m_DESCRIZIONE = m_DESCRIZIONE;
            sala.Update();
        } else {
            sala.m_strFilter = QStringLiteral("ID = ?");
            sala.setFilterParams({qlonglong(m_ID)});
            sala.Open(CRecordset::snapshot);
            if (!sala.IsEOF()) {
                sala.Edit();
                sala.m_DESCRIZIONE = m_DESCRIZIONE;
                sala.Update();
            }
        }
        sala.Close();
        AggiornaTavoli();
        return true;
    });
}

void CDomainSala::AggiornaTavoli() {
    CTavoloSet rs(GetDatabase());
    // Points the one shared set at a single table of this room. The set is closed first because
    // the new filter and parameters take effect on opening.
    const auto apri = [this, &rs](long numero) {
        if (rs.IsOpen())
            rs.Close();
        rs.m_strFilter = QStringLiteral("( ID_SALA = ? ) AND ( NUMERO = ? )");
        rs.setFilterParams({qlonglong(m_ID), qlonglong(numero)});
        rs.Open(CRecordset::snapshot);
    };
    // The tables struck out go first, so that a number they free can be given to another row.
    for (const STavolo& t : m_tavoli) {
        // A table struck out before it was ever stored has caricato -1 and no row to delete.
        if (!t.tolto || t.caricato < 1)
            continue;
        apri(t.caricato);
        if (!rs.IsEOF())
            rs.Delete();
    }
    for (const STavolo& t : m_tavoli) {
        if (t.tolto)
            continue;
        // With {2, 1, 8, false} the row numbered 2 is opened, then rewritten as number 1 with 8
        // seats.
        apri(t.caricato > 0 ? t.caricato : t.numero);
        if (t.caricato < 1 || rs.IsEOF()) {
            // A new row, or a stored one gone meanwhile: added anew in the free state (the
            // database refuses a number the room already has).
            rs.AddNew();
            rs.m_ID_STATO_TAVOLO = 1;
            rs.SetFieldNull(&rs.m_ID_STATO_TAVOLO, FALSE);
        } else {
            // An edit does not assign the state or PARAMETRI, so saving a room keeps its occupied
            // tables occupied.
            rs.Edit();
        }
        rs.m_ID_SALA = m_ID;
        rs.m_NUMERO = t.numero;
        rs.m_MAX_COPERTI = t.coperti;
        rs.SetFieldNull(&rs.m_ID_SALA, FALSE);
        rs.SetFieldNull(&rs.m_NUMERO, FALSE);
        rs.SetFieldNull(&rs.m_MAX_COPERTI, FALSE);
        rs.Update();
    }
    if (rs.IsOpen())
        rs.Close();
}
