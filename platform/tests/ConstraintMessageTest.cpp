// Refusals by unique and foreign keys told in Italian, on the system's own tables: one with
// a generated key (PROVINCIA, REGIONE) and one with a code (UNITA_MISURA, ARTICOLO).
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/CErrorLog.h"
#include "platform/CRecordset.h"
#include "platform/testing/CTestDatabase.h"
#include <QFile>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A few columns of one table: whole numbers (a name starting with '#') and texts.
class CRowSet : public CRecordset {
public:
    // A leading '#' is stripped and remembered as the whole flag, and the name is bracketed: "#ID"
    // becomes [ID] with whole true, "NOME" becomes [NOME] with whole false.
    CRowSet(CDatabase* db, QString table, const QStringList& columns)
        : CRecordset(db), m_table(std::move(table)) {
        for (QString c : columns) {
            const bool whole = c.startsWith(u'#');
            if (whole)
                c.remove(0, 1);
            m_columns.push_back({("[" + c + "]").toUtf8(), whole});
        }
        // Both vectors get one slot for each column, whatever its type, so a single index finds a
        // column's name, flag and value; the slot of the other type stays unused. They are not
        // resized later, so references to their elements passed to the RFX calls stay valid.
        m_longs.resize(m_columns.size());
        m_texts.resize(m_columns.size());
    }
    QString GetDefaultSQL() override { return "[" + m_table + "]"; }
    // Goes through the columns in constructor order and picks the RFX call by the whole flag. The
    // field type has to be set before the first RFX call. Texts are exchanged with a maximum
    // length of 255.
    void DoFieldExchange(CFieldExchange* pFX) override {
        pFX->SetFieldType(CFieldExchange::outputColumn);
        for (size_t i = 0; i < m_columns.size(); ++i)
            if (m_columns[i].whole)
                RFX_Long(pFX, m_columns[i].name.constData(), m_longs[i]);
            else
                RFX_Text(pFX, m_columns[i].name.constData(), m_texts[i], 255);
    }
    // Sets the columns in order (numbers for the whole ones).
    void Set(const QVariantList& values) {
        // With kProvincia, {900, "DOPPIONE", "MI", 3} fills m_longs[0], m_texts[1], m_texts[2] and
        // m_longs[3]. There must be no more values than columns, as the index is not checked; with
        // fewer, the remaining columns keep what they hold.
        for (int i = 0; i < values.size(); ++i)
            if (m_columns[size_t(i)].whole)
                m_longs[size_t(i)] = long(values[i].toLongLong());
            else
                m_texts[size_t(i)] = values[i].toString();
    }
    // Opens the rows the filter selects.
    static std::unique_ptr<CRowSet> Opened(CDatabase& db, const QString& table, const QStringList& columns,
                                           const QString& filter) {
        auto rs = std::make_unique<CRowSet>(&db, table, columns);
        // The filter must be in place before Open, which selects the rows by it. The cases that
        // add a row pass "ID IS NULL", which matches nothing in a key column, so they start from
        // an empty set.
        rs->m_strFilter = filter;
        rs->Open();
        return rs;
    }

private:
    struct Column {
        // Kept as bytes because the RFX calls take a char pointer; the pointer stays valid since
        // m_columns does not change after construction.
        QByteArray name;
        bool whole;
    };
    QString m_table;
    std::vector<Column> m_columns;
    std::vector<long> m_longs;
    std::vector<QString> m_texts;
};

// Returns the first column of the first row as text. A NULL gives an empty string, while no row
// gives "<nessuna riga>", so the two can be told apart. A failed query is reported as a test
// failure and then also ends in "<nessuna riga>". It runs on db's own connection, so it sees what
// db's open transaction sees.
QString scalar(CDatabase& db, const QString& sql) {
    QSqlQuery q(db.Connection());
    q.setForwardOnly(true);
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    return q.next() ? q.value(0).toString() : QStringLiteral("<nessuna riga>");
}

// Reads the whole log, so the callers look for a text within it and earlier entries do no harm. A
// log that cannot be opened reads as empty, which makes a search for any nonempty text fail.
QString errorLog() {
    QFile f(CErrorLog::File());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The order here is the order in which Set takes its values. IDREGIONE is the reference to REGIONE
// that the foreign key cases break.
const QStringList kProvincia{"#ID", "NOME", "SIGLA", "#IDREGIONE"};
const QStringList kUnita{"ID", "DESCRIZIONE"};
// UM holds the code of a UNITA_MISURA row, so this reference is a text where PROVINCIA's is a
// number.
const QStringList kArticolo{"ID", "UM", "DESCRIZIONE"};

// One write that a key must refuse, with what the exception has to carry and a query to prove the
// data is unchanged. The refused function must let a CDBException out; if it opens a transaction
// it must also undo it, because the check query runs on the same connection afterwards.
struct RefusalCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // characters GoogleTest accepts there.
    const char* name;
    QStringList setup;                       // statements run and committed first
    std::function<void(CDatabase&)> refused; // the write the engine refuses
    CDBException::Kind kind;
    // The name as the engine writes it: the test expects it in m_strConstraint and also inside the
    // engine's own text.
    QString constraint;
    QString message;
    QString check;    // a query whose answer shows that nothing was written
    // Compared as text, so a count is written as "0" or "1".
    QString expected; // its answer
};

// GoogleTest finds this by argument lookup and prints the case's name; otherwise it would dump the
// bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class ConstraintMessageTest : public ::testing::TestWithParam<RefusalCase> {};

// Runs the setup, then the refused write, checks the exception and finally asks the check query.
// Each case makes its own CTestDatabase: two of them insert the same article A1 and so rely on not
// seeing each other's rows.
TEST_P(ConstraintMessageTest, ItalianMessageNothingWrittenEngineTextLogged) {
    const RefusalCase& c = GetParam();
    CTestDatabase t;
    CDatabase& db = t.db();
    // Outside the try block, so a setup statement that fails ends the test as an error and is not
    // taken for the expected refusal.
    for (const QString& sql : c.setup)
        db.ExecuteSQL(sql);
    try {
        c.refused(db);
        // FAIL returns from the test at once, so the check query is not reached when the write
        // went through.
        FAIL() << "the write was not refused";
    } catch (const CDBException& e) {
        EXPECT_EQ(e.m_strError.toStdString(), c.message.toStdString()) << e.m_strEngineError.toStdString();
        EXPECT_EQ(e.m_kind, c.kind);
        EXPECT_EQ(e.m_strConstraint.toStdString(), c.constraint.toStdString());
        // The engine's own text is kept and logged, never shown.
        EXPECT_TRUE(e.m_strEngineError.contains(c.constraint)) << e.m_strEngineError.toStdString();
        EXPECT_TRUE(errorLog().contains(e.m_strEngineError)) << CErrorLog::File().toStdString();
    }
    // Asked after the exception on the same connection, which also shows that the connection still
    // answers after a refusal.
    EXPECT_EQ(scalar(db, c.check).toStdString(), c.expected.toStdString());
}

// The cases lean on rows the test database already has: region 3 is LOMBARDIA with 12 provinces,
// and province 15 is MILANO with sigla MI. If that data changes, the ids and counts here must
// follow. In the expected messages a text value stands between « and », a number stands bare, and
// article and participle agree with the noun.
INSTANTIATE_TEST_SUITE_P(
    Refusals, ConstraintMessageTest,
    ::testing::Values(
        // ---- generated key ----
        RefusalCase{"DuplicateByUniqueIndex",
                    {},
                    [](CDatabase& db) {
                        auto rs = CRowSet::Opened(db, "PROVINCIA", kProvincia, "ID IS NULL");
                        rs->AddNew();
                        // Only the sigla clashes: MI belongs to province 15, while id 900 is new
                        // and region 3 exists. The unique index therefore refuses the row, and the
                        // message must name the sigla and not the id.
                        rs->Set({900, "DOPPIONE", "MI", 3});
                        rs->Update();
                    },
                    CDBException::Kind::DuplicateKey,
                    "IX_PROVINCIA_SIGLA",
                    QString::fromUtf8("Esiste già una provincia con sigla «MI»."),
                    "SELECT COUNT(*) FROM PROVINCIA WHERE ID = 900 OR NOME = 'DOPPIONE'",
                    "0"},
        RefusalCase{"DuplicateGeneratedKey",
                    {},
                    [](CDatabase& db) {
                        // Here the id clashes and the sigla XX does not, so the primary key is
                        // what refuses. The values are bound to placeholders, so the 15 in the
                        // message cannot come from the text of the statement.
                        db.ExecuteSQL(
                            "INSERT INTO PROVINCIA (ID, NOME, SIGLA, IDREGIONE) VALUES (?, ?, ?, ?)",
                            {15, "DOPPIONE", "XX", 3});
                    },
                    CDBException::Kind::DuplicateKey,
                    "PK_PROVINCIA",
                    QString::fromUtf8("Esiste già una provincia con id 15."),
                    "SELECT COUNT(*) FROM PROVINCIA WHERE NOME = 'DOPPIONE'",
                    "0"},
        RefusalCase{"MissingReferenceOnInsert",
                    {},
                    [](CDatabase& db) {
                        auto rs = CRowSet::Opened(db, "PROVINCIA", kProvincia, "ID IS NULL");
                        rs->AddNew();
                        // Region 99 does not exist; id and sigla are new, so that no unique key
                        // refuses the row first.
                        rs->Set({901, "NUOVA", "NW", 99});
                        rs->Update();
                    },
                    CDBException::Kind::MissingReference,
                    "FK_PROVINCIA_IDREGIONE",
                    "Il riferimento a regione 99 non esiste.",
                    "SELECT COUNT(*) FROM PROVINCIA WHERE ID = 901",
                    "0"},
        RefusalCase{"MissingReferenceOnUpdate",
                    {},
                    [](CDatabase& db) {
                        auto rs = CRowSet::Opened(db, "PROVINCIA", kProvincia, "ID = 15");
                        rs->Edit();
                        // Id, name and sigla repeat what the row holds and only the region moves,
                        // from 3 to 98. The check must still find 3.
                        rs->Set({15, "MILANO", "MI", 98});
                        rs->Update();
                    },
                    CDBException::Kind::MissingReference,
                    "FK_PROVINCIA_IDREGIONE",
                    "Il riferimento a regione 98 non esiste.",
                    "SELECT IDREGIONE FROM PROVINCIA WHERE ID = 15",
                    "3"},
        RefusalCase{"ReferenceInUseOnDelete",
                    {},
                    [](CDatabase& db) {
                        // The refusal comes from the rows of another table: the constraint belongs
                        // to PROVINCIA, but the message speaks of the region and counts the
                        // provinces that use it.
                        auto rs = CRowSet::Opened(db, "REGIONE", {"#ID", "NOME"}, "ID = 3");
                        rs->Delete();
                    },
                    CDBException::Kind::ReferenceInUse,
                    "FK_PROVINCIA_IDREGIONE",
                    QString::fromUtf8("La regione è usata da 12 province: non può essere eliminata."),
                    "SELECT NOME FROM REGIONE WHERE ID = 3",
                    "LOMBARDIA"},
        RefusalCase{"ReferenceInUseOnKeyUpdate",
                    {},
                    [](CDatabase& db) { db.ExecuteSQL("UPDATE REGIONE SET ID = 77 WHERE ID = ?", {3}); },
                    CDBException::Kind::ReferenceInUse,
                    "FK_PROVINCIA_IDREGIONE",
                    QString::fromUtf8("La regione è usata da 12 province: non può essere modificata."),
                    "SELECT COUNT(*) FROM REGIONE WHERE ID IN (3, 77)",
                    "1"},
        // The rows written in the caller's transaction are counted too; a table of two words
        // counts its rows.
        RefusalCase{
            "ReferenceInUseInsideTransaction",
            {},
            [](CDatabase& db) {
                // The new postal zone is uncommitted when the delete is refused, so a count of 1
                // is possible only if the counting runs inside this same transaction.
                db.BeginTrans();
                db.ExecuteSQL("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (9001, 'A', "
                              "'20100', 15)");
                try {
                    db.ExecuteSQL("DELETE FROM PROVINCIA WHERE ID = 15");
                } catch (const CDBException&) {
                    // The transaction is undone before the exception goes on, so that the check
                    // query sees the final state: province 15 still there and zone 9001 gone. The
                    // bare throw passes on the same exception, with its message already made.
                    db.Rollback();
                    throw;
                }
            },
            CDBException::Kind::ReferenceInUse,
            "FK_ZONA_POSTALE_IDPROVINCIA",
            QString::fromUtf8("La provincia è usata da 1 riga di zona postale: non può essere eliminata."),
            "SELECT COUNT(*) FROM PROVINCIA P WHERE P.ID = 15 AND NOT EXISTS "
            "(SELECT 1 FROM ZONA_POSTALE Z WHERE Z.ID = 9001)",
            "1"},
        // A key of two columns names both.
        RefusalCase{"DuplicateKeyOfTwoColumns",
                    {"INSERT INTO SOCIETA (ID, NOME) VALUES (1, 'PRIMA')",
                     "INSERT INTO APERTURA_ANNUALE (ID_SOCIETA, ANNO, CONTEGGIO) VALUES (1, 2024, 1)"},
                    [](CDatabase& db) {
                        // Company and year repeat the setup row, but the count is 5 instead of 1.
                        // LIST would give "1,5" if a second row had been added and "5" if the
                        // first had been overwritten, so "1" rules out both.
                        db.ExecuteSQL(
                            "INSERT INTO APERTURA_ANNUALE (ID_SOCIETA, ANNO, CONTEGGIO) VALUES (?, ?, ?)",
                            {1, 2024, 5});
                    },
                    CDBException::Kind::DuplicateKey,
                    "PK_APERTURA_ANNUALE",
                    QString::fromUtf8("Esiste già un'apertura annuale con id societa 1 e anno 2024."),
                    "SELECT LIST(CONTEGGIO) FROM APERTURA_ANNUALE",
                    "1"},
        // ---- code key ----
        RefusalCase{"DuplicateCode",
                    {"UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('PZ', 'Pezzi')"},
                    [](CDatabase& db) {
                        auto rs = CRowSet::Opened(db, "UNITA_MISURA", kUnita, "ID IS NULL");
                        rs->AddNew();
                        // The setup writes PZ whether or not the table already has it. The
                        // description differs from the one stored, so the check would notice an
                        // overwrite.
                        rs->Set({"PZ", "Pezzi doppi"});
                        rs->Update();
                    },
                    CDBException::Kind::DuplicateKey,
                    "PK_UNITA_MISURA",
                    QString::fromUtf8("Esiste già un'unita misura con id «PZ»."),
                    "SELECT DESCRIZIONE FROM UNITA_MISURA WHERE ID = 'PZ'",
                    "Pezzi"},
        RefusalCase{"MissingCodeOnInsert",
                    {},
                    [](CDatabase& db) {
                        auto rs = CRowSet::Opened(db, "ARTICOLO", kArticolo, "ID IS NULL");
                        rs->AddNew();
                        // The apostrophe would close a quoted SQL literal too early; the message
                        // must still bring back the whole value Q'Q.
                        rs->Set({"A1", "Q'Q", "Articolo"});
                        rs->Update();
                    },
                    CDBException::Kind::MissingReference,
                    "FK_ARTICOLO_UM",
                    QString::fromUtf8("Il riferimento a unita misura «Q'Q» non esiste."),
                    "SELECT COUNT(*) FROM ARTICOLO WHERE ID = 'A1'",
                    "0"},
        RefusalCase{"MissingCodeOnUpdate",
                    {"UPDATE OR INSERT INTO UNITA_MISURA (ID) VALUES ('PZ')",
                     "INSERT INTO ARTICOLO (ID, UM, DESCRIZIONE) VALUES ('A1', 'PZ', 'Articolo')"},
                    [](CDatabase& db) {
                        auto rs = CRowSet::Opened(db, "ARTICOLO", kArticolo, "ID = 'A1'");
                        rs->Edit();
                        // Code and description both change, and the check joins the two columns:
                        // "PZ Articolo" shows that neither part of the refused update was kept.
                        rs->Set({"A1", "XX", "Cambiato"});
                        rs->Update();
                    },
                    CDBException::Kind::MissingReference,
                    "FK_ARTICOLO_UM",
                    QString::fromUtf8("Il riferimento a unita misura «XX» non esiste."),
                    "SELECT UM || ' ' || DESCRIZIONE FROM ARTICOLO WHERE ID = 'A1'",
                    "PZ Articolo"},
        RefusalCase{"CodeInUseOnDelete",
                    {"UPDATE OR INSERT INTO UNITA_MISURA (ID) VALUES ('PZ')",
                     "INSERT INTO ARTICOLO (ID, UM) VALUES ('A1', 'PZ')",
                     "INSERT INTO ARTICOLO (ID, UM) VALUES ('A2', 'PZ')"},
                    [](CDatabase& db) {
                        auto rs = CRowSet::Opened(db, "UNITA_MISURA", kUnita, "ID = 'PZ'");
                        // Two articles use PZ, so the message takes the plural "2 articoli",
                        // against "1 riga di zona postale" for the single row in the transaction
                        // case.
                        rs->Delete();
                    },
                    CDBException::Kind::ReferenceInUse,
                    "FK_ARTICOLO_UM",
                    QString::fromUtf8("L'unita misura è usata da 2 articoli: non può essere eliminata."),
                    "SELECT COUNT(*) FROM UNITA_MISURA WHERE ID = 'PZ'",
                    "1"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Where the metadata cannot be read the message is a general Italian one, and the engine's
// text is still logged; any other error is left as it is.
TEST(ConstraintMessage, GeneralMessageWhereMetadataIsMissing) {
    // Each engine text is first made into an exception and sorted by kind, then explained against
    // a database. The kind comes without any database, since EngineException is given only a code
    // and a text; the tables are needed just for the detailed wording.
    CTestDatabase t;
    struct Case {
        long code;
        const char* engine;
        // True explains the error against a CDatabase that was never opened.
        // FK_PROVINCIA_IDREGIONE does exist in the test database, so this is what makes its
        // metadata unreachable.
        bool closed;
        CDBException::Kind kind;
        QString message;
    } cases[] = {
        {-803, "violation of PRIMARY or UNIQUE KEY constraint \"PK_NESSUNA\" on table \"NESSUNA\"", false,
         CDBException::Kind::DuplicateKey,
         QString::fromUtf8("Il dato non può essere salvato: esiste già un dato con gli stessi valori.")},
        {-530,
         "violation of FOREIGN KEY constraint \"FK_PROVINCIA_IDREGIONE\" on table \"PROVINCIA\" - Foreign "
         "key "
         "reference target does not exist - Problematic key value is (\"IDREGIONE\" = 99)",
         true, CDBException::Kind::MissingReference,
         QString::fromUtf8("Il dato non può essere salvato: fa riferimento a un dato che non esiste.")},
        {-530,
         "violation of FOREIGN KEY constraint \"PK_PROVINCIA\" on table \"PROVINCIA\" - Foreign key "
         "references "
         "are present for the record",
         false, CDBException::Kind::ReferenceInUse,
         QString::fromUtf8("Il dato non può essere salvato: è usato da altri dati.")},
        {-836, "exception 12 - E_NUMERO_DOCUMENTO - violation of PRIMARY or UNIQUE KEY constraint", false,
         CDBException::Kind::DocumentNumberTaken,
         "exception 12 - E_NUMERO_DOCUMENTO - violation of PRIMARY or UNIQUE KEY constraint"},
        {-204, "Table unknown - NESSUNA", false, CDBException::Kind::Other, "Table unknown - NESSUNA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engine);
        CDatabase closed;
        CDatabase& db = c.closed ? closed : t.db();
        CDBException e = CDatabase::EngineException(c.code, c.engine);
        // Checked before ExplainConstraint, so the kind must be right from the text alone. The
        // -836 case contains the unique key phrase and must still be a taken document number, not
        // a duplicate key.
        EXPECT_EQ(e.m_kind, c.kind);
        db.ExplainConstraint(e);
        EXPECT_EQ(e.m_strError.toStdString(), c.message.toStdString());
        if (c.kind == CDBException::Kind::Other || c.kind == CDBException::Kind::DocumentNumberTaken) {
            // An empty m_strEngineError goes with an untouched message: m_strError still holds the
            // engine's text, so there is no second text to keep.
            EXPECT_TRUE(e.m_strEngineError.isEmpty());
        } else {
            EXPECT_EQ(e.m_strEngineError.toStdString(), c.engine);
            EXPECT_TRUE(errorLog().contains(c.engine));
        }
    }
}

} // namespace

// Two connections writing one row: the one whose snapshot is older than the other's commit is
// told in Italian, once, with the engine's text kept and logged; the other's change stays.
TEST(ConstraintMessage, AnUpdateConflictIsToldInItalian) {
    CTestDatabase t;
    CDatabase& db = t.db();
    // Written before any BeginTrans, so the row is committed and the second connection can find it
    // to update.
    db.ExecuteSQL("INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('ZZ', 'Pezzi')");
    CDatabase other;
    other.Open(t.Params());
    db.BeginTrans();
    // Reading the old value here shows that db's transaction started before the other connection's
    // change, which the conflict depends on.
    EXPECT_EQ(scalar(db, "SELECT DESCRIZIONE FROM UNITA_MISURA WHERE ID = 'ZZ'"), "Pezzi");
    other.BeginTrans();
    other.ExecuteSQL("UPDATE UNITA_MISURA SET DESCRIZIONE = 'Pezzo' WHERE ID = 'ZZ'");
    // Committed before db writes, so db meets a newer committed version of the row and not a lock
    // it might have to wait for.
    other.CommitTrans();
    try {
        db.ExecuteSQL("UPDATE UNITA_MISURA SET DESCRIZIONE = 'Numero' WHERE ID = 'ZZ'");
        FAIL() << "the write was not refused";
    } catch (const CDBException& e) {
        EXPECT_EQ(e.m_strError.toStdString(), "Un altro utente sta modificando gli stessi dati. Riprovare.");
        EXPECT_TRUE(e.m_strEngineError.contains("update conflicts with concurrent update"))
            << e.m_strEngineError.toStdString();
        EXPECT_TRUE(errorLog().contains(e.m_strEngineError));
        // Told once: explaining it again changes nothing.
        CDBException again = e;
        db.ExplainConstraint(again);
        CConstraintExplainer::Classify(again);
        EXPECT_EQ(again.m_strError, e.m_strError);
    }
    // Ends the transaction with the old snapshot; without this the last query would still read
    // 'Pezzi' instead of the other connection's 'Pezzo'.
    db.Rollback();
    other.Close();
    EXPECT_EQ(scalar(db, "SELECT DESCRIZIONE FROM UNITA_MISURA WHERE ID = 'ZZ'"), "Pezzo");
    // A text made bare from the engine's message is told the same way.
    CDBException bare = CDatabase::EngineException(-913, "deadlock - update conflicts with concurrent update - "
                                                          "concurrent transaction number is 42");
    // The Italian text is there without a call to ExplainConstraint: a conflict message names no
    // table or value, so no lookup is needed.
    EXPECT_EQ(bare.m_strError.toStdString(), "Un altro utente sta modificando gli stessi dati. Riprovare.");
}
