/*
 * Seeds a test database with the rows a document depends on, saves documents into it and reads
 * values back. Queries share one private routine that prepares, binds and executes, and turns a
 * driver error into an exception; writes go through ExecuteSQL or through the CDocumentoSet
 * recordset. Company and site are looked up first and inserted only when none is found, so the
 * other helpers can ask for them repeatedly. Saving takes a new key and adds a row under it;
 * resaving needs that key to find the row again.
 */
#include "WarehouseFixture.h"
#include "dblib/CProcedureId.h"
#include "platform/CDatabase.h"
#include "platform/TIMESTAMP_STRUCT.h"
#include "warehouse/CDocumentoSet.h"
#include <QSqlError>
#include <QSqlQuery>
#include <cctype>
#include <stdexcept>

namespace warehouse_test {

namespace {

QSqlQuery run(CDatabase& db, const QString& sql, const QVariantList& binds) {
    QSqlQuery q(db.Connection());
    // Has to be set before the statement runs; callers may then step only with next(), never
    // backwards.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
    for (const QVariant& v : binds)
        q.addBindValue(v);
    if (!q.exec())
        throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
    return q;
}

// Call between AddNew or Edit and Update, since it only sets members and leaves the writing to
// Update. An empty series or workstation is stored as NULL, not as empty text, which matches how
// Progressive binds an empty series.
void fill(CDocumentoSet& rs, CDatabase& db, const Doc& doc) {
    rs.m_DATA_MOVIMENTO = ToTimestampStruct(doc.movement);
    rs.m_DATA_DOCUMENTO = ToTimestampStruct(doc.movement);
    rs.m_NUMERO = doc.number;
    rs.m_ANNO = doc.year;
    rs.m_SERIE = doc.series;
    rs.m_ID_CAUSALE = doc.causal;
    rs.m_ID_SOCIETA = Company(db);
    rs.m_ID_SEDE_SOCIETA = Site(db);
    rs.m_ID_DEPOSITO = Site(db);
    rs.m_POSTAZIONE = doc.workstation;
    rs.m_F_MODIFICATO = 1;
    if (doc.series.isEmpty())
        rs.SetFieldNull(&rs.m_SERIE);
    if (doc.workstation.isEmpty())
        rs.SetFieldNull(&rs.m_POSTAZIONE);
    else // the workstation the document names is on file
        db.ExecuteSQL(QStringLiteral("UPDATE OR INSERT INTO POSTAZIONE (ID) VALUES (?) MATCHING (ID)"),
                      {doc.workstation});
}

} // namespace

void Execute(CDatabase& db, std::initializer_list<const char*> statements) {
    for (const char* sql : statements)
        db.ExecuteSQL(QString::fromUtf8(sql));
}

// A missing row gives an invalid QVariant, while a row holding NULL gives a valid one whose
// isNull() is true.
QVariant Scalar(CDatabase& db, const QString& sql, const QVariantList& binds) {
    QSqlQuery q = run(db, sql, binds);
    return q.next() ? q.value(0) : QVariant();
}

int Count(CDatabase& db, const QString& sql, const QVariantList& binds) {
    QSqlQuery q = run(db, sql, binds);
    int n = 0;
    // Counts by fetching, so a SELECT COUNT(*) passed here gives 1, its single row, whatever
    // number that row holds.
    while (q.next())
        ++n;
    return n;
}

long Company(CDatabase& db) {
    // MIN over an empty table still returns one row, holding NULL, so the test below is isNull()
    // and not a check for a row.
    const QVariant id = Scalar(db, "SELECT MIN(ID) FROM SOCIETA");
    if (!id.isNull())
        return id.toInt();
    db.ExecuteSQL("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Negozio', 'Negozio S.r.l.')");
    return 1;
}

long Site(CDatabase& db) {
    const long company = Company(db);
    const QVariant id =
        Scalar(db, "SELECT MIN(ID) FROM SEDE_SOCIETA WHERE IDSOCIETA = ?", {qlonglong(company)});
    if (!id.isNull())
        return id.toInt();
    db.ExecuteSQL("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (1, 'Via Roma 1', ?)",
                  {qlonglong(company)});
    return 1;
}

void Causal(CDatabase& db, long id, bool counterSale, bool customerOrder) {
    db.ExecuteSQL(
        "INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_VENDITA_BANCO, F_ORDINE_DA_CLIENTE, "
        "F_VISUALIZZA) VALUES (?, ?, ?, ?, ?, 1)",
        {qlonglong(id), QStringLiteral("Causale %1").arg(id), QStringLiteral("DOC %1").arg(id),
         counterSale ? 1 : 0, customerOrder ? 1 : 0});
}

void Progressive(CDatabase& db, const QString& code, int year, const QString& series, long next,
                 const QList<long>& causals) {
    const long company = Company(db);
    db.ExecuteSQL(
        "INSERT INTO PROGRESSIVO (ID, NUMERO, ANNO, SERIE, RESET_NEW_YEAR, ID_SOCIETA) VALUES (?, ?, ?, ?, "
        "1, ?)",
        {code, qlonglong(next), year, series.isEmpty() ? QVariant() : QVariant(series), qlonglong(company)});
    for (long causal : causals)
        db.ExecuteSQL(
            "INSERT INTO PROGRESSIVO_CAUSALE (ID_PROGRESSIVO, ANNO_PROGRESSIVO, ID_CAUSALE, ID_SOCIETA) "
            "VALUES (?, ?, ?, ?)",
            {code, year, qlonglong(causal), qlonglong(company)});
}

long NextNumber(CDatabase& db, const QString& code, int year) {
    const QVariant v =
        Scalar(db, "SELECT NUMERO FROM PROGRESSIVO WHERE ID = ? AND ANNO = ? AND ID_SOCIETA = ?",
               {code, year, qlonglong(Company(db))});
    return v.isValid() ? v.toInt() : -1;
}

long SaveDocument(CDatabase& db, const Doc& doc) {
    // Creates the company and site before the recordset opens, so the calls inside fill only look
    // them up while a row is being added.
    Company(db);
    Site(db);
    CProcedureId key(&db);
    key.Open(QStringLiteral("GET_ID_DOCUMENTO"));
    const long id = key.m_ID;
    key.Close();
    CDocumentoSet rs(&db);
    rs.m_strFilter = QStringLiteral("ID = %1").arg(id);
    rs.Open();
    rs.AddNew();
    rs.m_ID = id;
    fill(rs, db, doc);
    rs.Update();
    rs.Close();
    return id;
}

void ResaveDocument(CDatabase& db, long id, const Doc& doc) {
    CDocumentoSet rs(&db);
    rs.m_strFilter = QStringLiteral("ID = %1").arg(id);
    rs.Open();
    if (rs.IsEOF())
        throw std::runtime_error("no such document");
    rs.Edit();
    fill(rs, db, doc);
    rs.m_NOTA = QStringLiteral("salvato di nuovo");
    rs.Update();
    rs.Close();
}

Doc Numbered(long causal, long number) {
    Doc d;
    d.causal = causal;
    d.number = number;
    return d;
}

std::string NameOf(const char* description) {
    std::string out;
    bool up = true;
    for (const char* p = description; *p; ++p) {
        // isalnum and toupper are undefined for negative values, which a plain char may hold for
        // non-ASCII bytes.
        const unsigned char ch = static_cast<unsigned char>(*p);
        if (std::isalnum(ch)) {
            out += up ? static_cast<char>(std::toupper(ch)) : static_cast<char>(ch);
            up = false;
        } else {
            up = true;
        }
    }
    return out;
}

void NumberTextChecks(CDatabase& db, bool on) {
    // The names are collected first, and the inner block destroys the query before the first ALTER
    // TRIGGER, so no cursor on the system table is open while its triggers change.
    QStringList names;
    {
        QSqlQuery q = run(db, "SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME STARTING WITH 'NT_'", {});
        while (q.next())
            names << q.value(0).toString();
    }
    for (const QString& n : names)
        db.ExecuteSQL(QStringLiteral("ALTER TRIGGER \"%1\" %2").arg(n, on ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")));
}

} // namespace warehouse_test
