#include "framework/dbtools/CRestoredCopyCheck.h"
#include "platform/CDBException.h"
#include "platform/CDataFolder.h"
#include "platform/CDatabaseBuilder.h"
#include "prodb/CStringVersion.h"
#include "prodb/CUnzipper.h"
#include "prodb/ProgramVersion.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <ibase.h>
#include <string>
#include <unistd.h>
#include <vector>

// (a namespace of its own: the unity build puts this file beside the tools' helpers)
namespace restoredcopy {
namespace {

// The first version the program shipped: the oldest a patch script brings up.
const CStringVersion kOldestVersion("1.0.0.0");

QString statusMessage(const ISC_STATUS* status) {
    QByteArray text;
    const ISC_STATUS* vector = status;
    char buffer[1024];
    while (fb_interpret(buffer, sizeof(buffer), &vector) > 0) {
        if (!text.isEmpty())
            text += '\n';
        text += buffer;
    }
    return QString::fromUtf8(text);
}

void addItem(std::string& block, char tag, const QByteArray& value) {
    block += tag;
    block += static_cast<char>(value.size());
    block.append(value.constData(), static_cast<size_t>(value.size()));
}

// One attachment to a database not yet trusted: no database trigger of the file runs (on
// connection, transaction or disconnection; the right of the owner or SYSDBA only) and no
// garbage is collected while it is read.
class CUntrustedAttachment {
public:
    CUntrustedAttachment() = default;
    CUntrustedAttachment(const CUntrustedAttachment&) = delete;
    CUntrustedAttachment& operator=(const CUntrustedAttachment&) = delete;
    ~CUntrustedAttachment() {
        ISC_STATUS_ARRAY ignored = {0};
        if (m_read)
            isc_rollback_transaction(ignored, &m_read);
        if (m_db)
            isc_detach_database(ignored, &m_db);
    }

    bool Attach(const QString& connect, const QString& user, const QString& password, QString& error) {
        std::string dpb;
        dpb += static_cast<char>(isc_dpb_version1);
        addItem(dpb, isc_dpb_user_name,
                (user.isEmpty() ? QStringLiteral("SYSDBA") : user).toUtf8().left(255));
        if (!password.isEmpty())
            addItem(dpb, isc_dpb_password, password.toUtf8().left(255));
        addItem(dpb, isc_dpb_lc_ctype, QByteArrayLiteral("UTF8"));
        addItem(dpb, isc_dpb_no_db_triggers, QByteArray(1, '\1'));
        addItem(dpb, isc_dpb_no_garbage_collect, QByteArray(1, '\0'));
        ISC_STATUS_ARRAY status = {0};
        const QByteArray file = QFile::encodeName(connect);
        if (isc_attach_database(status, 0, file.constData(), &m_db, static_cast<short>(dpb.size()),
                                dpb.data())) {
            error = statusMessage(status);
            m_db = 0;
            return false;
        }
        return true;
    }

    // The rows of a SELECT in one read-only transaction kept across reads; each value as text
    // (a NULL as a null QString, OCTETS and blobs as hex, a text blob as its text).
    bool Read(const QString& sql, QList<QStringList>& rows, QString& error) {
        rows.clear();
        ISC_STATUS_ARRAY status = {0};
        if (!m_read) {
            static char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_nowait};
            if (isc_start_transaction(status, &m_read, 1, &m_db, static_cast<unsigned short>(sizeof(tpb)),
                                      tpb)) {
                error = statusMessage(status);
                m_read = 0;
                return false;
            }
        }
        isc_stmt_handle stmt = 0;
        bool ok = isc_dsql_allocate_statement(status, &m_db, &stmt) == 0;
        std::vector<char> out(XSQLDA_LENGTH(1));
        auto* sqlda = reinterpret_cast<XSQLDA*>(out.data());
        sqlda->version = SQLDA_VERSION1;
        sqlda->sqln = 1;
        const QByteArray text = sql.toUtf8();
        ok = ok && isc_dsql_prepare(status, &m_read, &stmt, 0, text.constData(), SQL_DIALECT_V6, sqlda) == 0;
        if (ok && sqlda->sqld > sqlda->sqln) {
            const short n = sqlda->sqld;
            out.assign(XSQLDA_LENGTH(n), 0);
            sqlda = reinterpret_cast<XSQLDA*>(out.data());
            sqlda->version = SQLDA_VERSION1;
            sqlda->sqln = n;
            ok = isc_dsql_describe(status, &stmt, SQL_DIALECT_V6, sqlda) == 0;
        }
        std::vector<std::vector<char>> data;
        std::vector<short> indicators(ok ? static_cast<size_t>(sqlda->sqld) : 0);
        for (int i = 0; ok && i < sqlda->sqld; ++i) {
            XSQLVAR& v = sqlda->sqlvar[i];
            data.emplace_back(static_cast<size_t>(v.sqllen) + 2, 0);
            v.sqldata = data.back().data();
            v.sqlind = &indicators[static_cast<size_t>(i)];
        }
        ok = ok && isc_dsql_execute(status, &m_read, &stmt, SQL_DIALECT_V6, nullptr) == 0;
        while (ok) {
            const ISC_STATUS fetched = isc_dsql_fetch(status, &stmt, SQL_DIALECT_V6, sqlda);
            if (fetched == 100)
                break;
            if (fetched != 0) {
                ok = false;
                break;
            }
            QStringList row;
            for (int i = 0; ok && i < sqlda->sqld; ++i) {
                QString value;
                ok = Value(sqlda->sqlvar[i], value, status);
                row << value;
            }
            rows << row;
        }
        if (!ok)
            error = statusMessage(status);
        ISC_STATUS_ARRAY ignored = {0};
        if (stmt)
            isc_dsql_free_statement(ignored, &stmt, DSQL_drop);
        if (!ok)
            rows.clear();
        return ok;
    }

    // The statements in one read-write transaction, committed at the end (the reads' snapshot
    // ended first: no older transaction stays open while the engine builds indices).
    bool Execute(const QStringList& statements, QString& error) {
        ISC_STATUS_ARRAY status = {0};
        if (m_read) {
            ISC_STATUS_ARRAY ignored = {0};
            isc_rollback_transaction(ignored, &m_read);
            m_read = 0;
        }
        isc_tr_handle tr = 0;
        static char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_nowait};
        if (isc_start_transaction(status, &tr, 1, &m_db, static_cast<unsigned short>(sizeof(tpb)), tpb)) {
            error = statusMessage(status);
            return false;
        }
        for (const QString& statement : statements) {
            const QByteArray text = statement.toUtf8();
            if (isc_dsql_execute_immediate(status, &m_db, &tr, 0, text.constData(), SQL_DIALECT_V6,
                                           nullptr)) {
                error = statusMessage(status);
                ISC_STATUS_ARRAY ignored = {0};
                isc_rollback_transaction(ignored, &tr);
                return false;
            }
        }
        if (isc_commit_transaction(status, &tr)) {
            error = statusMessage(status);
            ISC_STATUS_ARRAY ignored = {0};
            isc_rollback_transaction(ignored, &tr);
            return false;
        }
        return true;
    }

private:
    bool Value(const XSQLVAR& v, QString& value, ISC_STATUS* status) {
        if ((v.sqltype & 1) && v.sqlind && *v.sqlind < 0)
            return true;
        const int type = v.sqltype & ~1;
        qint64 number = 0;
        switch (type) {
        case SQL_TEXT:
        case SQL_VARYING: {
            QByteArray bytes;
            if (type == SQL_TEXT) {
                bytes = QByteArray(v.sqldata, v.sqllen);
            } else {
                const auto length = static_cast<unsigned short>(isc_vax_integer(v.sqldata, 2));
                bytes = QByteArray(v.sqldata + 2, qMin<int>(length, v.sqllen));
            }
            if (v.sqlsubtype == 1) {
                value = QString::fromLatin1(bytes.toHex());
                return true;
            }
            value = QString::fromUtf8(bytes);
            if (type == SQL_TEXT) // a CHAR comes padded to its width
                while (value.endsWith(QLatin1Char(' ')))
                    value.chop(1);
            return true;
        }
        case SQL_BLOB: {
            QByteArray bytes;
            if (!Blob(*reinterpret_cast<ISC_QUAD*>(v.sqldata), bytes, status))
                return false;
            value = v.sqlsubtype == 1 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes.toHex());
            return true;
        }
        case SQL_SHORT:
            number = *reinterpret_cast<const short*>(v.sqldata);
            break;
        case SQL_LONG:
            number = *reinterpret_cast<const ISC_LONG*>(v.sqldata);
            break;
        case SQL_INT64:
            number = *reinterpret_cast<const ISC_INT64*>(v.sqldata);
            break;
        case SQL_BOOLEAN:
            number = *reinterpret_cast<const unsigned char*>(v.sqldata);
            break;
        default:
            value = QStringLiteral("<tipo %1>").arg(type);
            return true;
        }
        value = QString::number(number);
        if (v.sqlscale < 0)
            value += QStringLiteral("e%1").arg(v.sqlscale);
        return true;
    }

    bool Blob(ISC_QUAD id, QByteArray& bytes, ISC_STATUS* status) {
        isc_blob_handle blob = 0;
        if (isc_open_blob2(status, &m_db, &m_read, &blob, &id, 0, nullptr))
            return false;
        char buffer[16384];
        bool ok = true;
        for (;;) {
            unsigned short length = 0;
            const ISC_STATUS got = isc_get_segment(status, &blob, &length, sizeof(buffer), buffer);
            if (got == 0 || got == isc_segment) {
                bytes.append(buffer, length);
                continue;
            }
            ok = got == isc_segstr_eof;
            break;
        }
        ISC_STATUS_ARRAY ignored = {0};
        isc_close_blob(ignored, &blob);
        return ok;
    }

    isc_db_handle m_db = 0;
    isc_tr_handle m_read = 0;
};

// A catalogue: each object of the schema under its kind and name ("P:NAME"), with the text
// that defines it, read from system tables alone.
//   T table (kind, columns), V view (columns, compiled form), P procedure, F function,
//   R trigger of a table, C the constraint triggers of a table (named by the engine, so
//   compared as a set), S the triggers of a system table, I index (no expression may be
//   there), G sequence, E exception, K package, X computed column.
struct CatalogueObject {
    QString relation; // the table of an index or trigger
    QString partner;  // the key a foreign key's index refers to
    QString definition;
};
using Catalogue = QMap<QString, CatalogueObject>;

struct CatalogueQuery {
    char kind;
    const char* sql; // name, relation, then the definition's columns; rows of one object together
};

const CatalogueQuery kCatalogueQueries[] = {
    {'r', // tables and views: their kind and, for views, the compiled form
     "SELECT TRIM(R.RDB$RELATION_NAME), '', IIF(R.RDB$VIEW_BLR IS NULL, 'T', 'V'), "
     "COALESCE(R.RDB$RELATION_TYPE, 0), "
     "IIF(R.RDB$EXTERNAL_FILE IS NULL, 0, 1), R.RDB$VIEW_BLR FROM RDB$RELATIONS R "
     "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"},
    {'c', // their columns: a table's by name (a patch adds at the end), a view's in order
     "SELECT TRIM(RF.RDB$RELATION_NAME), '', IIF(R.RDB$VIEW_BLR IS NULL, 0, RF.RDB$FIELD_POSITION), "
     "TRIM(RF.RDB$FIELD_NAME), IIF(R.RDB$VIEW_BLR IS NULL, F.RDB$FIELD_TYPE, 0), "
     "IIF(R.RDB$VIEW_BLR IS NULL, COALESCE(F.RDB$FIELD_SUB_TYPE, 0), 0), IIF(R.RDB$VIEW_BLR IS NULL, "
     "F.RDB$FIELD_LENGTH, 0), IIF(R.RDB$VIEW_BLR IS NULL, COALESCE(F.RDB$FIELD_SCALE, 0), 0), "
     "IIF(R.RDB$VIEW_BLR IS NULL, COALESCE(F.RDB$CHARACTER_LENGTH, 0), 0), IIF(R.RDB$VIEW_BLR IS NULL, "
     "COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID, 0), 0), IIF(R.RDB$VIEW_BLR IS NULL, "
     "COALESCE(F.RDB$CHARACTER_SET_ID, 0), 0), IIF(R.RDB$VIEW_BLR IS NULL, COALESCE(RF.RDB$NULL_FLAG, "
     "F.RDB$NULL_FLAG, 0), 0), IIF(F.RDB$COMPUTED_BLR IS NULL, 0, 1) "
     "FROM RDB$RELATION_FIELDS RF JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
     "LEFT JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) "
     "= 0 "
     "ORDER BY 1, 3, 4"},
    {'X', // computed columns of any table, the system's included
     "SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME), TRIM(RF.RDB$RELATION_NAME), "
     "F.RDB$COMPUTED_BLR FROM RDB$RELATION_FIELDS RF JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = "
     "RF.RDB$RELATION_NAME JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
     "WHERE F.RDB$COMPUTED_BLR IS NOT NULL AND R.RDB$VIEW_BLR IS NULL ORDER BY 1"},
    {'P', "SELECT TRIM(P.RDB$PROCEDURE_NAME), '', COALESCE(P.RDB$PROCEDURE_TYPE, 0), "
          "TRIM(COALESCE(P.RDB$ENGINE_NAME, "
          "'')), TRIM(COALESCE(P.RDB$PACKAGE_NAME, '')), TRIM(COALESCE(P.RDB$ENTRYPOINT, '')), "
          "P.RDB$PROCEDURE_BLR "
          "FROM RDB$PROCEDURES P ORDER BY 1"},
    {'p',
     "SELECT TRIM(PP.RDB$PROCEDURE_NAME), '', PP.RDB$PARAMETER_TYPE, PP.RDB$PARAMETER_NUMBER, "
     "TRIM(PP.RDB$PARAMETER_NAME), F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SUB_TYPE, 0), F.RDB$FIELD_LENGTH, "
     "COALESCE(F.RDB$FIELD_SCALE, 0), COALESCE(F.RDB$CHARACTER_SET_ID, 0), "
     "TRIM(COALESCE(PP.RDB$PACKAGE_NAME, "
     "'')) FROM RDB$PROCEDURE_PARAMETERS PP LEFT JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = PP.RDB$FIELD_SOURCE "
     "ORDER BY 1, 3, 4"},
    {'F', "SELECT TRIM(F.RDB$FUNCTION_NAME), '', TRIM(COALESCE(F.RDB$MODULE_NAME, '')), "
          "TRIM(COALESCE(F.RDB$ENTRYPOINT, "
          "'')), COALESCE(F.RDB$LEGACY_FLAG, 0), COALESCE(F.RDB$RETURN_ARGUMENT, 0), "
          "TRIM(COALESCE(F.RDB$ENGINE_NAME, "
          "'')), TRIM(COALESCE(F.RDB$PACKAGE_NAME, '')), F.RDB$FUNCTION_BLR FROM RDB$FUNCTIONS F ORDER BY 1"},
    {'f', "SELECT TRIM(A.RDB$FUNCTION_NAME), '', A.RDB$ARGUMENT_POSITION, COALESCE(A.RDB$MECHANISM, 0), "
          "A.RDB$FIELD_TYPE, COALESCE(A.RDB$FIELD_SUB_TYPE, 0), A.RDB$FIELD_LENGTH, "
          "COALESCE(A.RDB$FIELD_SCALE, 0), "
          "COALESCE(A.RDB$CHARACTER_SET_ID, 0), TRIM(COALESCE(A.RDB$FIELD_SOURCE, '')) "
          "FROM RDB$FUNCTION_ARGUMENTS A ORDER BY 1, 3"},
    {'K', "SELECT TRIM(RDB$PACKAGE_NAME), '', RDB$PACKAGE_HEADER_SOURCE FROM RDB$PACKAGES ORDER BY 1"},
    {'R', // the triggers of the program's tables
     "SELECT TRIM(T.RDB$TRIGGER_NAME), TRIM(T.RDB$RELATION_NAME), T.RDB$TRIGGER_TYPE, "
     "COALESCE(T.RDB$TRIGGER_SEQUENCE, 0), COALESCE(T.RDB$TRIGGER_INACTIVE, 0), "
     "TRIM(COALESCE(T.RDB$ENGINE_NAME, "
     "'')), T.RDB$TRIGGER_BLR FROM RDB$TRIGGERS T JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = "
     "T.RDB$RELATION_NAME WHERE COALESCE(T.RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 "
     "ORDER BY 1"},
    {'C', // the engine's triggers of a table (checks, foreign-key actions, views' checks)
     "SELECT TRIM(T.RDB$RELATION_NAME), TRIM(T.RDB$RELATION_NAME), T.RDB$SYSTEM_FLAG, T.RDB$TRIGGER_TYPE, "
     "COALESCE(T.RDB$TRIGGER_INACTIVE, 0), T.RDB$TRIGGER_BLR FROM RDB$TRIGGERS T JOIN RDB$RELATIONS R ON "
     "R.RDB$RELATION_NAME = T.RDB$RELATION_NAME WHERE COALESCE(T.RDB$SYSTEM_FLAG, 0) <> 0 AND "
     "COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"},
    {'S', // any trigger of a system table
     "SELECT TRIM(T.RDB$RELATION_NAME), TRIM(T.RDB$RELATION_NAME), COALESCE(T.RDB$SYSTEM_FLAG, 0), "
     "T.RDB$TRIGGER_TYPE, COALESCE(T.RDB$TRIGGER_INACTIVE, 0), T.RDB$TRIGGER_BLR FROM RDB$TRIGGERS T JOIN "
     "RDB$RELATIONS R ON R.RDB$RELATION_NAME = T.RDB$RELATION_NAME WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) <> 0 "
     "ORDER BY 1"},
    {'I', // the indices (whether active is left out: a copy's are not yet)
     "SELECT TRIM(I.RDB$INDEX_NAME), TRIM(I.RDB$RELATION_NAME), COALESCE(I.RDB$UNIQUE_FLAG, 0), "
     "COALESCE(I.RDB$INDEX_TYPE, 0), TRIM(COALESCE(I.RDB$FOREIGN_KEY, '')), IIF(I.RDB$EXPRESSION_BLR IS "
     "NULL, 0, "
     "1), S.RDB$FIELD_POSITION, TRIM(S.RDB$FIELD_NAME) FROM RDB$INDICES I LEFT JOIN RDB$INDEX_SEGMENTS S ON "
     "S.RDB$INDEX_NAME = I.RDB$INDEX_NAME WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1, 7"},
    {'G', "SELECT TRIM(RDB$GENERATOR_NAME), '' FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
          "ORDER BY 1"},
    {'E', "SELECT TRIM(RDB$EXCEPTION_NAME), '', RDB$MESSAGE FROM RDB$EXCEPTIONS WHERE "
          "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
          "ORDER BY 1"},
};

// The kinds whose objects are code: one the program does not define is refused.
bool isCode(QChar kind) {
    return kind == 'P' || kind == 'F' || kind == 'K' || kind == 'R' || kind == 'C' || kind == 'S' ||
           kind == 'X';
}

bool readCatalogue(CUntrustedAttachment& db, Catalogue& catalogue, QString& error) {
    catalogue.clear();
    for (const CatalogueQuery& q : kCatalogueQueries) {
        QList<QStringList> rows;
        if (!db.Read(QString::fromLatin1(q.sql), rows, error))
            return false;
        for (const QStringList& row : rows) {
            const QString name = row.value(0);
            QString key;
            switch (q.kind) {
            case 'r': // the relations come first: the columns find their kind
                key = row.value(2) + QLatin1Char(':') + name;
                break;
            case 'c':
                key = (catalogue.contains(QStringLiteral("V:") + name) ? QStringLiteral("V:")
                                                                       : QStringLiteral("T:")) +
                      name;
                break;
            case 'p':
                key = QStringLiteral("P:") + name;
                break;
            case 'f':
                key = QStringLiteral("F:") + name;
                break;
            default:
                key = QString(QLatin1Char(q.kind)) + QLatin1Char(':') + name;
            }
            CatalogueObject& object = catalogue[key];
            if (!row.value(1).isEmpty())
                object.relation = row.value(1);
            if (q.kind == 'I')
                object.partner = row.value(4);
            object.definition += QLatin1Char('\n') + row.mid(2).join(QLatin1Char('|'));
        }
    }
    // The engine's triggers of a table have no name of their own to be ordered by: a set.
    for (auto it = catalogue.begin(); it != catalogue.end(); ++it)
        if (it.key().startsWith(QLatin1String("C:")) || it.key().startsWith(QLatin1String("S:"))) {
            QStringList lines = it->definition.split(QLatin1Char('\n'));
            lines.sort();
            it->definition = lines.join(QLatin1Char('\n'));
        }
    return true;
}

// What the patch scripts newer than a version change: the names they create, alter or drop
// (objects and constraints), and the tables they create.
struct PatchChanges {
    CStringVersion version;
    QSet<QString> touched;
    QSet<QString> createdTables;
};

QString bareName(const QString& word) {
    return word.startsWith('"') ? word.mid(1, word.size() - 2) : word.toUpper();
}

PatchChanges changesOf(const CStringVersion& version, const QString& script) {
    PatchChanges changes;
    changes.version = version;
    static const QRegularExpression object(
        QStringLiteral(
            "\\b(CREATE\\s+OR\\s+ALTER|RECREATE|CREATE|ALTER|DROP)\\s+(?:(?:UNIQUE|ASC|ASCENDING|DESC|"
            "DESCENDING)\\s+)*(TABLE|VIEW|PROCEDURE|TRIGGER|FUNCTION|SEQUENCE|GENERATOR|EXCEPTION|INDEX|"
            "PACKAGE)\\s+(\"[^\"]+\"|[A-Za-z_][\\w$]*)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression other(
        QStringLiteral("\\b(?:CONSTRAINT|EXTERNAL\\s+FUNCTION)\\s+(\"[^\"]+\"|[A-Za-z_][\\w$]*)"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = object.globalMatch(script); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = bareName(m.captured(3));
        changes.touched.insert(name);
        const QString verb = m.captured(1).toUpper();
        if (m.captured(2).toUpper() == QLatin1String("TABLE") &&
            (verb == QLatin1String("CREATE") || verb == QLatin1String("RECREATE")))
            changes.createdTables.insert(name);
    }
    for (auto it = other.globalMatch(script); it.hasNext();)
        changes.touched.insert(bareName(it.next().captured(1)));
    return changes;
}

struct Reference {
    Catalogue catalogue;
    QList<PatchChanges> patches;
    QString error;
};

// The reference: the catalogue of the empty database the program ships (else one made from
// the schema scripts), read in a copy of it, and what each shipped patch script changes.
Reference buildReference(const QString& schemaFolder) {
    Reference ref;
    const QString temp = QDir::tempPath().isEmpty() ? CDataFolder::Path() : QDir::tempPath();
    QTemporaryDir folder(temp + QStringLiteral("/corvaBiz-schema-%1-XXXXXX").arg(::getpid()));
    if (!folder.isValid()) {
        ref.error = QStringLiteral("cartella temporanea non disponibile: %1").arg(temp);
        return ref;
    }
    CDatabaseParams p;
    p.path = folder.filePath(QStringLiteral("schema.fdb"));
    // The program's own file, made at its build: read as its owner.
    p.user = QStringLiteral("SYSDBA");
    const QString shipped = QDir::cleanPath(schemaFolder + QStringLiteral("/../corvaBiz-vuoto.fdb"));
    if (QFileInfo(shipped).isFile() && QFile::copy(shipped, p.path)) {
        QFile::setPermissions(p.path, QFile::ReadOwner | QFile::WriteOwner);
    } else {
        QString error;
        if (!CDatabaseBuilder::Create(p, schemaFolder, &error)) {
            ref.error = QStringLiteral("schema del programma non applicabile: %1").arg(error);
            return ref;
        }
    }
    {
        CUntrustedAttachment db;
        QString error;
        if (!db.Attach(p.path, p.user, QString(), error) || !readCatalogue(db, ref.catalogue, error)) {
            ref.error = QStringLiteral("schema del programma non leggibile: %1").arg(error);
            return ref;
        }
    }
    CUnzipper zip;
    QList<CUnzipper::Member> members;
    const QString package = QDir::cleanPath(schemaFolder + QStringLiteral("/../pch"));
    if (!zip.OpenZip(package) || !zip.Members(members)) {
        ref.error = QStringLiteral("file di patch del programma non leggibili: %1").arg(package);
        return ref;
    }
    static const QRegularExpression name(QStringLiteral("^(\\d+(?:\\.\\d+)*)\\.sql$"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (int i = 0; i < members.size(); ++i) {
        const QRegularExpressionMatch m = name.match(members[i].name);
        if (!m.hasMatch())
            continue;
        QByteArray script;
        if (!zip.ReadMember(i, [&](const char* data, qint64 n) {
                script.append(data, n);
                return true;
            })) {
            ref.error = QStringLiteral("file di patch del programma non leggibile: %1").arg(members[i].name);
            return ref;
        }
        ref.patches << changesOf(CStringVersion(m.captured(1)), QString::fromUtf8(script));
    }
    return ref;
}

// Made once per process and schema folder.
const Reference& reference() {
    static QMutex mutex;
    static QHash<QString, Reference> made;
    QMutexLocker lock(&mutex);
    const QString folder = CDataFolder::SchemaFolder();
    auto it = made.find(folder);
    if (it == made.end() || !it->error.isEmpty())
        it = made.insert(folder, buildReference(folder));
    return *it;
}

QString listed(QStringList names) {
    names.sort();
    names.removeDuplicates();
    constexpr int kShown = 12;
    if (names.size() > kShown)
        return names.mid(0, kShown).join(QStringLiteral(", ")) +
               QStringLiteral(" e altri %1").arg(names.size() - kShown);
    return names.join(QStringLiteral(", "));
}

QString notOurs(const QString& what) {
    return QStringLiteral("la base dati ripristinata non è una base dati di questo programma (%1)").arg(what);
}

} // namespace
} // namespace restoredcopy

QString CRestoredCopyCheck::ForeignReason(const QString& connect, const QString& user,
                                          const QString& password) {
    restoredcopy::CUntrustedAttachment db;
    QString error;
    if (!db.Attach(connect, user, password, error))
        return QStringLiteral("la base dati ripristinata non si apre: %1").arg(error);
    const auto unreadable = [&] {
        return QStringLiteral("la base dati ripristinata non si legge: %1").arg(error);
    };
    QList<QStringList> rows;
    if (!db.Read(QStringLiteral("SELECT MON$READ_ONLY FROM MON$DATABASE"), rows, error))
        return unreadable();
    if (rows.size() != 1 || rows.first().value(0) != QLatin1String("0"))
        return QStringLiteral("la base dati ripristinata è in sola lettura");
    // The schema defines no database-level trigger (on connection, on transaction, on
    // disconnection, on a change of the schema): any such trigger comes from elsewhere and
    // would run at every start.
    if (!db.Read(
            QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME IS NULL "
                           "ORDER BY 1"),
            rows, error))
        return unreadable();
    if (!rows.isEmpty()) {
        QStringList names;
        for (const QStringList& row : rows)
            names << row.value(0);
        return QStringLiteral(
                   "la base dati ripristinata ha trigger di base dati che il programma non prevede: %1")
            .arg(names.join(QStringLiteral(", ")));
    }
    // Building an index on an expression evaluates it for every row, routines it calls
    // included: the schema has no such index, so none is ever built.
    if (!db.Read(QStringLiteral(
                     "SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$EXPRESSION_BLR IS NOT NULL "
                     "ORDER BY 1"),
                 rows, error))
        return unreadable();
    if (!rows.isEmpty()) {
        QStringList names;
        for (const QStringList& row : rows)
            names << row.value(0);
        return QStringLiteral(
                   "la base dati ripristinata ha indici su espressioni che il programma non prevede: %1")
            .arg(restoredcopy::listed(names));
    }
    const restoredcopy::Reference& ref = restoredcopy::reference();
    if (!ref.error.isEmpty())
        return ref.error;
    restoredcopy::Catalogue copy;
    if (!restoredcopy::readCatalogue(db, copy, error))
        return unreadable();

    // The version, from the table itself once it is the program's plain table.
    const QString versionTable = QStringLiteral("T:VERSIONE_DATABASE");
    if (!copy.contains(versionTable) ||
        copy.value(versionTable).definition != ref.catalogue.value(versionTable).definition)
        return restoredcopy::notOurs(
            QStringLiteral("manca o è diversa dallo schema del programma: VERSIONE_DATABASE"));
    if (!db.Read(QStringLiteral("SELECT ID, VERSIONE FROM VERSIONE_DATABASE"), rows, error))
        return unreadable();
    const CStringVersion version(rows.size() == 1 && rows.first().value(0) == QLatin1String("1")
                                     ? rows.first().value(1).trimmed()
                                     : QString());
    const CStringVersion program = ProgramVersion();
    if (!version.IsValid() || version < restoredcopy::kOldestVersion)
        return restoredcopy::notOurs(QStringLiteral("versione non leggibile"));
    if (version > program)
        return QStringLiteral(
                   "la versione della base dati ripristinata (%1) è successiva a quella del programma (%2)")
            .arg(version.GetStrVersion(), program.GetStrVersion());

    // What the patches newer than the copy change it need not have as this version has it.
    QSet<QString> touched;
    QSet<QString> created;
    for (const restoredcopy::PatchChanges& patch : ref.patches)
        if (patch.version > version) {
            touched.unite(patch.touched);
            created.unite(patch.createdTables);
        }
    // The engine's triggers of a table change with the foreign keys that refer to it, which
    // are changed on the tables they belong to.
    QSet<QString> referredByChanged;
    for (const restoredcopy::Catalogue* catalogue :
         {&ref.catalogue, static_cast<const restoredcopy::Catalogue*>(&copy)})
        for (auto it = catalogue->cbegin(); it != catalogue->cend(); ++it)
            if (it.key().startsWith(QLatin1String("I:")) && !it->partner.isEmpty() &&
                (touched.contains(it->relation) || touched.contains(it.key().mid(2))))
                referredByChanged.insert(catalogue->value(QStringLiteral("I:") + it->partner).relation);
    const auto changedLater = [&](const QString& key, const restoredcopy::CatalogueObject& object) {
        if (key.startsWith(QLatin1String("X:")))
            return false; // the schema never had a computed column
        const QString name = key.mid(2);
        if (key.startsWith(QLatin1String("C:")) && referredByChanged.contains(name))
            return true;
        return touched.contains(name) || (!object.relation.isEmpty() && touched.contains(object.relation));
    };
    QStringList missing;
    for (auto it = ref.catalogue.cbegin(); it != ref.catalogue.cend(); ++it) {
        const QString name = it.key().mid(2);
        if (changedLater(it.key(), it.value())) {
            // A table a later patch only alters is there all the same.
            if (it.key().startsWith(QLatin1String("T:")) && !created.contains(name) &&
                !copy.contains(it.key()))
                missing << name;
            continue;
        }
        const auto found = copy.constFind(it.key());
        if (found == copy.cend() || found->definition != it->definition || found->relation != it->relation)
            missing << name;
    }
    QStringList foreign;
    for (auto it = copy.cbegin(); it != copy.cend(); ++it)
        if (restoredcopy::isCode(it.key().at(0)) && !ref.catalogue.contains(it.key()) &&
            !changedLater(it.key(), it.value()))
            foreign << it.key().mid(2);
    if (!foreign.isEmpty())
        return QStringLiteral(
                   "la base dati ripristinata ha procedure, funzioni, trigger o colonne calcolate che il "
                   "programma non prevede: %1")
            .arg(restoredcopy::listed(foreign));
    if (!missing.isEmpty())
        return restoredcopy::notOurs(QStringLiteral("mancano o sono diversi dallo schema del programma: %1")
                                         .arg(restoredcopy::listed(missing)));
    return QString();
}

void CRestoredCopyCheck::PrepareReference() {
    restoredcopy::reference();
}

QString CRestoredCopyCheck::ActivateIndices(const QString& connect, const QString& user,
                                            const QString& password) {
    restoredcopy::CUntrustedAttachment db;
    QString error;
    QList<QStringList> rows;
    if (!db.Attach(connect, user, password, error) ||
        !db.Read(
            QStringLiteral("SELECT TRIM(RDB$INDEX_NAME), IIF(RDB$FOREIGN_KEY IS NULL, 0, 1) FROM RDB$INDICES "
                           "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$INDEX_INACTIVE = 1 "
                           "AND RDB$EXPRESSION_BLR IS NULL ORDER BY 2, 1"),
            rows, error))
        return error;
    QStringList keys, foreignKeys;
    for (const QStringList& row : rows) {
        const QString statement = QStringLiteral("ALTER INDEX \"%1\" ACTIVE")
                                      .arg(QString(row.value(0)).replace('"', QStringLiteral("\"\"")));
        (row.value(1) == QLatin1String("1") ? foreignKeys : keys) << statement;
    }
    // A foreign key's index needs its partner's active: keys and plain indices first.
    if (!keys.isEmpty() && !db.Execute(keys, error))
        return error;
    if (!foreignKeys.isEmpty() && !db.Execute(foreignKeys, error))
        return error;
    return QString();
}
