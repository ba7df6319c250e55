/*
 * Reads and writes one CAMPAGNA row in Firebird together with its zone assignments and its
 * itineraries, each with its own ordered zones. Loading starts from m_ID and rebuilds the member
 * lists; saving writes the parent row first, then the two lists, using m_ID as their link. Two
 * smaller writes, for a zone's completed flag and a street's notes, go straight to the database
 * and leave the members alone. Small converters at the top map absent keys, texts and dates to SQL
 * NULL, and their reading counterparts map NULL back.
 */
#include "data/advertising/CDomainCampagna.h"
#include "dblib/CAllOrNothingWrite.h"
#include "dblib/CProcedureId.h"
#include "dblib/DeleteRowsNotKept.h"
#include "platform/CSqlStatement.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include <QDateTime>
#include <QHash>

namespace {

// A NULL key reads as -1, which chiave() turns back into NULL on the way out.
long chiaveLetta(const QVariant& value) {
    return value.isNull() ? -1 : long(value.toLongLong());
}

// Zero and negative ids mean "no reference": chiave(-1) and chiave(0) give a NULL of integer type,
// chiave(7) gives 7.
QVariant chiave(long id) {
    return id > 0 ? QVariant(qlonglong(id)) : QVariant(QMetaType::fromType<qlonglong>());
}

// Empty text is stored as NULL, and a NULL read through toString() comes back empty, so the two
// are one state in memory.
QVariant testo(const QString& text) {
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

// The day alone, or NULL.
QVariant giornoSql(const COleDateTime& data) {
    if (data.GetStatus() != COleDateTime::valid)
        return QVariant(QMetaType::fromType<QDateTime>());
    // The time of day is cut to midnight: 5 March 17:40 is stored as 5 March 00:00.
    return QVariant(QDateTime(data.ToQDateTime().date(), QTime(0, 0)));
}

// Unlike giornoSql, this keeps the time of day, which ORA_PARTENZA needs.
QVariant istanteSql(const COleDateTime& data) {
    if (data.GetStatus() != COleDateTime::valid)
        return QVariant(QMetaType::fromType<QDateTime>());
    return QVariant(data.ToQDateTime());
}

} // namespace

// The "no date" value: its status is not valid, so giornoSql and istanteSql write it as NULL.
COleDateTime CDomainCampagna::Nessuna() {
    COleDateTime data;
    data.SetStatus(COleDateTime::null);
    return data;
}

// A value that cannot be read as a date and time is treated like NULL instead of producing a wrong
// day.
COleDateTime CDomainCampagna::Giorno(const QVariant& value) {
    if (value.isNull() || !value.toDateTime().isValid())
        return Nessuna();
    return COleDateTime(QDateTime(value.toDateTime().date(), QTime(0, 0)));
}

COleDateTime CDomainCampagna::Istante(const QVariant& value) {
    if (value.isNull() || !value.toDateTime().isValid())
        return Nessuna();
    return COleDateTime(value.toDateTime());
}

CDomainCampagna::CDomainCampagna(CDatabase* database)
    : CDomainClass(database), m_DATA_INIZIO(Nessuna()), m_DATA_FINE(Nessuna()) {}

CDomainCampagna::~CDomainCampagna() = default;

// Needs m_ID set beforehand. When no row has that ID it returns false before any member is
// changed.
bool CDomainCampagna::DB_Load() {
    CDatabase* db = GetDatabase();
    const QVariantList chiavi = {qlonglong(m_ID)};
    const QVector<QVariantList> campagna = CSqlStatement::Rows(
        db,
        QStringLiteral(
            "SELECT DESCRIZIONE, ID_SOGGETTO, INFO1, DATA_INIZIO, DATA_FINE FROM CAMPAGNA WHERE ID = ?"),
        chiavi);
    if (campagna.isEmpty())
        return false;
    const QVariantList& c = campagna.first();
    m_DESCRIZIONE = c.value(0).toString();
    m_ID_SOGGETTO = chiaveLetta(c.value(1));
    m_INFO1 = c.value(2).toString();
    m_DATA_INIZIO = Giorno(c.value(3));
    m_DATA_FINE = Giorno(c.value(4));
    m_zone.clear();
    // F_COMPLETA is not read here, so an edit cannot carry it through m_zone; ScriviZone leaves
    // the stored flag alone for that reason.
    for (const QVariantList& r : CSqlStatement::Rows(
             db,
             QStringLiteral("SELECT ID_ZONA, ID_COLLABORATORE, DATA FROM CAMPAGNA_COLLABORATORE_ZONA "
                            "WHERE ID_CAMPAGNA = ? ORDER BY ID_ZONA"),
             chiavi))
        m_zone.append({chiaveLetta(r.value(0)), chiaveLetta(r.value(1)), Giorno(r.value(2))});
    // The zones of all the itineraries in one read, by itinerary and in order.
    QHash<long, QList<SZonaItinerario>> zone;
    for (const QVariantList& r : CSqlStatement::Rows(
             db,
             QStringLiteral(
                 "SELECT Z.ID_ITINERARIO, Z.NUMERO, Z.ID_ZONA, Z.ID_VIA, Z.F_STATO_ZONA, Z.NOTE FROM "
                 "ITINERARIO_ZONA Z JOIN ITINERARIO I ON I.ID = Z.ID_ITINERARIO WHERE I.ID_CAMPAGNA = ? "
                 "ORDER BY Z.ID_ITINERARIO, Z.NUMERO"),
             chiavi))
        zone[long(r.value(0).toLongLong())].append({long(r.value(1).toLongLong()), chiaveLetta(r.value(2)),
                                                    chiaveLetta(r.value(3)), r.value(4).toLongLong() != 0,
                                                    r.value(5).toString()});
    m_itinerari.clear();
    for (const QVariantList& r : CSqlStatement::Rows(
             db,
             QStringLiteral(
                 "SELECT ID, NUMERO, DATA_PARTENZA, ORA_PARTENZA, ID_CAPOSQUADRA, RECAPITO_CAPOSQUADRA, "
                 "ID_VIA_PARTENZA, F_STATO_ITINERARIO FROM ITINERARIO WHERE ID_CAMPAGNA = ? "
                 "ORDER BY NUMERO, ID"),
             chiavi)) {
        SItinerario it;
        it.numero = long(r.value(1).toLongLong());
        it.data = Giorno(r.value(2));
        it.ora = Istante(r.value(3));
        it.idCaposquadra = chiaveLetta(r.value(4));
        it.recapito = r.value(5).toString();
        it.idVia = chiaveLetta(r.value(6));
        it.stato = int(r.value(7).toLongLong());
        // The database ID serves only to find the zones and is not kept in the itinerary. An
        // itinerary without zones has no entry in the hash and gets an empty list.
        it.zone = zone.value(long(r.value(0).toLongLong()));
        m_itinerari.append(it);
    }
    return true;
}

// Any operation other than delete, add or edit returns false without touching the database. A
// delete counts as successful only if a row was removed.
bool CDomainCampagna::DB_Update(EDB_Operation operation) {
    CDatabase* db = GetDatabase();
    // Only the CAMPAGNA row: its zones, itineraries and distribution notes go with it by the
    // schema's cascades.
    if (operation == DB_OP_DELETE)
        return CAllOrNothingWrite::Run(db, [this, db] {
            return CSqlStatement::Exec(db, QStringLiteral("DELETE FROM CAMPAGNA WHERE ID = ?"),
                                         {qlonglong(m_ID)}) > 0;
        });
    if (operation != DB_OP_ADDNEW && operation != DB_OP_EDIT)
        return false;
    const bool nuova = operation == DB_OP_ADDNEW;
    return CAllOrNothingWrite::RunWithKey(db, m_ID, [this, db, nuova] {
        if (nuova) {
            // The new key must be in m_ID before the inserts, because the child rows written below
            // take their ID_CAMPAGNA from it.
            m_ID = CProcedureId::NewId(db, QStringLiteral("GET_ID_CAMPAGNA"));
            CSqlStatement::Exec(db,
                                  QStringLiteral("INSERT INTO CAMPAGNA (ID, DESCRIZIONE, ID_SOGGETTO, INFO1, "
                                                 "DATA_INIZIO, DATA_FINE) VALUES (?, ?, ?, ?, ?, ?)"),
                                  {qlonglong(m_ID), m_DESCRIZIONE, chiave(m_ID_SOGGETTO), testo(m_INFO1),
                                   giornoSql(m_DATA_INIZIO), giornoSql(m_DATA_FINE)});
        } else if (CSqlStatement::Exec(
                       db,
                       QStringLiteral("UPDATE CAMPAGNA SET DESCRIZIONE = ?, ID_SOGGETTO = ?, "
                                      "INFO1 = ?, DATA_INIZIO = ?, DATA_FINE = ? WHERE ID = ?"),
                       {m_DESCRIZIONE, chiave(m_ID_SOGGETTO), testo(m_INFO1), giornoSql(m_DATA_INIZIO),
                        giornoSql(m_DATA_FINE), qlonglong(m_ID)}) != 1) {
            // No row has this ID, so stop before zones or itineraries are written for a campaign
            // that is not there.
            return false;
        }
        ScriviZone();
        ScriviItinerari(nuova);
        return true;
    });
}

// Merges each zone in m_zone, then clears out the rest. With zones 3 and 5 stored and 5 and 8 in
// the list, 5 is updated, 8 is inserted and 3 is left out of the kept keys.
void CDomainCampagna::ScriviZone() {
    // A zone stored already keeps its completed flag; a new one starts not completed.
    QList<long> tenute;
    for (const SZona& zona : m_zone) {
        // RDB$DATABASE holds exactly one row, so the source is a single row of parameters. The
        // casts are needed because Firebird cannot infer the type of a bare parameter in a select
        // list.
        CSqlStatement::Exec(
            GetDatabase(),
            QStringLiteral(
                "MERGE INTO CAMPAGNA_COLLABORATORE_ZONA T "
                "USING (SELECT CAST(? AS INTEGER) AS C, CAST(? AS INTEGER) AS Z, CAST(? AS INTEGER) AS K, "
                "CAST(? AS TIMESTAMP) AS D FROM RDB$DATABASE) S "
                "ON T.ID_CAMPAGNA = S.C AND T.ID_ZONA = S.Z "
                "WHEN MATCHED THEN UPDATE SET ID_COLLABORATORE = S.K, DATA = S.D "
                "WHEN NOT MATCHED THEN INSERT (ID_CAMPAGNA, ID_ZONA, ID_COLLABORATORE, DATA, F_COMPLETA) "
                "VALUES (S.C, S.Z, S.K, S.D, 0)"),
            {qlonglong(m_ID), qlonglong(zona.idZona), chiave(zona.idCollaboratore), giornoSql(zona.data)});
        tenute << zona.idZona;
    }
    // Must follow the loop, since the list of kept keys is complete only then.
    db_rows::DeleteRowsNotKept(GetDatabase(), QStringLiteral("CAMPAGNA_COLLABORATORE_ZONA"),
                               QStringLiteral("ID_ZONA"), QStringLiteral("ID_CAMPAGNA"), m_ID, tenute);
}

// Itineraries are replaced, not merged: an edit deletes the stored ones and inserts m_itinerari
// under new IDs. An itinerary ID from before a save is therefore no longer valid after it, and
// m_itinerari must hold the full list before an edit, or those missing from it are lost.
void CDomainCampagna::ScriviItinerari(bool nuova) {
    CDatabase* db = GetDatabase();
    // Their zones go with them.
    if (!nuova)
        CSqlStatement::Exec(db, QStringLiteral("DELETE FROM ITINERARIO WHERE ID_CAMPAGNA = ?"),
                              {qlonglong(m_ID)});
    for (const SItinerario& it : m_itinerari) {
        const qlonglong id = CProcedureId::NewId(db, QStringLiteral("GET_ID_ITINERARIO"));
        CSqlStatement::Exec(
            db,
            QStringLiteral("INSERT INTO ITINERARIO (ID, NUMERO, DATA_PARTENZA, ORA_PARTENZA, "
                           "ID_CAPOSQUADRA, ID_VIA_PARTENZA, F_STATO_ITINERARIO, "
                           "RECAPITO_CAPOSQUADRA, ID_CAMPAGNA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {id, qlonglong(it.numero), giornoSql(it.data), istanteSql(it.ora), chiave(it.idCaposquadra),
             chiave(it.idVia), qlonglong(it.stato), testo(it.recapito), qlonglong(m_ID)});
        // NUMERO holds the position within the itinerary, the column DB_Load sorts by to restore
        // the order.
        for (const SZonaItinerario& z : it.zone)
            CSqlStatement::Exec(
                db,
                QStringLiteral("INSERT INTO ITINERARIO_ZONA (NUMERO, ID_ITINERARIO, ID_ZONA, ID_VIA, "
                               "F_STATO_ZONA, NOTE) VALUES (?, ?, ?, ?, ?, ?)"),
                {qlonglong(z.posizione), id, qlonglong(z.idZona), chiave(z.idVia),
                 qlonglong(z.completata ? 1 : 0), testo(z.note)});
    }
}

// Returns true only when exactly one row matched, so a zone not yet stored for this campaign gives
// false.
bool CDomainCampagna::ScriviZonaCompletata(long idZona, bool completa) {
    return CAllOrNothingWrite::Run(GetDatabase(), [this, idZona, completa] {
        return CSqlStatement::Exec(GetDatabase(),
                                     QStringLiteral("UPDATE CAMPAGNA_COLLABORATORE_ZONA SET F_COMPLETA = ? "
                                                    "WHERE ID_CAMPAGNA = ? AND ID_ZONA = ?"),
                                     {qlonglong(completa ? 1 : 0), qlonglong(m_ID), qlonglong(idZona)}) == 1;
    });
}

// A DISTRIBUZIONE row exists only while at least one note has text: two empty notes delete it,
// while "x" and an empty note store "x" and NULL.
void CDomainCampagna::ScriviNoteVia(long idZona, long idVia, const QString& note1, const QString& note2) {
    // The order matches the placeholders of both statements, with the notes appended for the
    // second. This local hides the chiave() helper inside the method.
    const QVariantList chiave = {qlonglong(m_ID), qlonglong(idZona), qlonglong(idVia)};
    if (note1.isEmpty() && note2.isEmpty())
        CSqlStatement::Exec(
            GetDatabase(),
            QStringLiteral("DELETE FROM DISTRIBUZIONE WHERE ID_CAMPAGNA = ? AND ID_ZONA = ? AND "
                           "ID_VIA = ?"),
            chiave);
    else
        CSqlStatement::Exec(
            GetDatabase(),
            QStringLiteral("UPDATE OR INSERT INTO DISTRIBUZIONE (ID_CAMPAGNA, ID_ZONA, ID_VIA, NOTE1, "
                           "NOTE2) VALUES (?, ?, ?, ?, ?) MATCHING (ID_CAMPAGNA, ID_ZONA, ID_VIA)"),
            chiave + QVariantList{testo(note1), testo(note2)});
}
