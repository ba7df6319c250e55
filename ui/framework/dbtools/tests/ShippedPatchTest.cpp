// The patch package the program ships brings a database of the previous version to what a
// new database of this version is: the same tables, columns, keys, indexes, triggers,
// procedures and views, and the same module rows. The previous version's database is made
// from a new one by undoing what this version's script changes.
#include "framework/dbtools/CDbPatcherAdministrator.h"
#include "framework/tests/ToolFixture.h"
#include "prodb/ProgramVersion.h"
#include <QFile>
#include <QSqlError>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// What the 1.0.2.0 script changes, undone (triggers it rewrites are left empty, so that
// the script must write them whole again).
const char* const kUndo = R"SQL(
SET TERM ^ ;
CREATE OR ALTER TRIGGER VOCI_DOCUMENTO_OPER_BI FOR VOCI_DOCUMENTO_OPER ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
END^
CREATE OR ALTER TRIGGER VOCI_DOCUMENTO_MODA_OPER_BI FOR VOCI_DOCUMENTO_MODA_OPER ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
END^
SET TERM ; ^
COMMIT;
DELETE FROM MODULO;
COMMIT;
ALTER TABLE MODULO DROP F_ATTIVO;
ALTER TABLE BANCA ALTER COLUMN ABI DROP NOT NULL;
ALTER TABLE BANCA ALTER COLUMN DESCRIZIONE DROP NOT NULL;
ALTER TABLE BANCA_AGENZIA ALTER COLUMN CAB DROP NOT NULL;
ALTER TABLE BANCA_AGENZIA ALTER COLUMN DESCRIZIONE DROP NOT NULL;
ALTER TABLE BANCA ALTER COLUMN ABI DROP DEFAULT;
ALTER TABLE BANCA ALTER COLUMN DESCRIZIONE DROP DEFAULT;
ALTER TABLE BANCA_AGENZIA ALTER COLUMN CAB DROP DEFAULT;
ALTER TABLE BANCA_AGENZIA ALTER COLUMN DESCRIZIONE DROP DEFAULT;
DROP TRIGGER AZIENDA_INIZIALE_BIU;
DROP INDEX IX_AZIENDA_INIZIALE;
ALTER TABLE EFFETTO ADD CONSTRAINT FK_EFFETTO_ID_TIPO_EFFETTO FOREIGN KEY (ID_TIPO_EFFETTO) REFERENCES TIPO_PAGAMENTO (ID);
DROP VIEW VOCI_DOCUMENTO_CALC;
DROP PROCEDURE P_VOCE_DOCUMENTO_TOTALE;
COMMIT;
UPDATE VERSIONE_DATABASE SET VERSIONE = '1.0.1.0' WHERE ID = 1;
)SQL";

// The schema as lines of text, in a fixed order; sources with their spacing folded.
QStringList fingerprint(const CDatabaseParams& params) {
    // A connection of its own for each call, so each fingerprint reads the schema as committed at
    // that moment.
    CDatabase db;
    db.Open(params);
    // Names are trimmed because the system tables pad them with blanks. NOT NULL constraints are
    // left out, since nullability already comes with the columns. An index named RDB$... is
    // described by that fact, its table and its columns, with an empty name: the engine numbers
    // such names, so a rebuilt index may get another one.
    const QStringList queries = {
        // columns with their type, length, scale, character set, nullability and default
        "SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME), RF.RDB$FIELD_POSITION, F.RDB$FIELD_TYPE, "
        "COALESCE(F.RDB$FIELD_LENGTH, 0), COALESCE(F.RDB$FIELD_SCALE, 0), COALESCE(F.RDB$CHARACTER_SET_ID, 0), "
        "COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), COALESCE(RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE, '') "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 "
        "ORDER BY 1",
        // constraints, with what a foreign key refers to and its rules
        "SELECT TRIM(C.RDB$RELATION_NAME), TRIM(C.RDB$CONSTRAINT_NAME), TRIM(C.RDB$CONSTRAINT_TYPE), "
        "COALESCE(TRIM(R.RDB$CONST_NAME_UQ), ''), COALESCE(TRIM(R.RDB$UPDATE_RULE), ''), "
        "COALESCE(TRIM(R.RDB$DELETE_RULE), '') FROM RDB$RELATION_CONSTRAINTS C "
        "LEFT JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME "
        "WHERE C.RDB$CONSTRAINT_TYPE <> 'NOT NULL' ORDER BY 1, 2",
        // indexes of the user's tables with their columns
        "SELECT TRIM(I.RDB$RELATION_NAME), TRIM(I.RDB$INDEX_NAME) STARTING WITH 'RDB$', COALESCE(I.RDB$UNIQUE_FLAG, 0), "
        "COALESCE(I.RDB$INDEX_TYPE, 0), (SELECT LIST(TRIM(S.RDB$FIELD_NAME)) FROM RDB$INDEX_SEGMENTS S "
        "WHERE S.RDB$INDEX_NAME = I.RDB$INDEX_NAME), "
        "CASE WHEN I.RDB$INDEX_NAME STARTING WITH 'RDB$' THEN '' ELSE TRIM(I.RDB$INDEX_NAME) END "
        "FROM RDB$INDICES I WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1, 5, 6",
        "SELECT TRIM(RDB$TRIGGER_NAME), TRIM(COALESCE(RDB$RELATION_NAME, '')), RDB$TRIGGER_TYPE, "
        "RDB$TRIGGER_SEQUENCE, COALESCE(RDB$TRIGGER_INACTIVE, 0), RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS "
        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1",
        "SELECT TRIM(RDB$PROCEDURE_NAME), COALESCE(RDB$PROCEDURE_TYPE, 0), RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES "
        "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1",
        "SELECT TRIM(P.RDB$PROCEDURE_NAME) || '.' || TRIM(P.RDB$PARAMETER_NAME), P.RDB$PARAMETER_TYPE, "
        "P.RDB$PARAMETER_NUMBER, F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_LENGTH, 0), COALESCE(F.RDB$FIELD_SCALE, 0) "
        "FROM RDB$PROCEDURE_PARAMETERS P JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE "
        "WHERE COALESCE(P.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1",
        "SELECT TRIM(RDB$RELATION_NAME), RDB$VIEW_SOURCE FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
        "ORDER BY 1",
        "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1",
        "SELECT TRIM(RDB$EXCEPTION_NAME), RDB$MESSAGE FROM RDB$EXCEPTIONS ORDER BY 1",
        "SELECT ID, DESCRIZIONE, F_ATTIVO FROM MODULO ORDER BY ID",
        "SELECT VERSIONE FROM VERSIONE_DATABASE",
    };
    QStringList lines;
    for (const QString& sql : queries) {
        QSqlQuery q(db.Connection());
        q.setForwardOnly(true);
        // A failed query becomes one line starting with '<' and the rest still run; the test looks
        // for that mark in the first fingerprint.
        if (!q.exec(sql)) {
            lines << QStringLiteral("<%1>").arg(q.lastError().text());
            continue;
        }
        while (q.next()) {
            // A NULL turns into empty text here, so NULL and '' compare as equal unless the query
            // tells them apart.
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i).toString().simplified();
            lines << row.join(QStringLiteral(" | "));
        }
    }
    return lines;
}

// Points TMPDIR into the fixture's own home for the length of a test, so temporary files made
// under it stay apart from those of other runs.
class ShippedPatch : public ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        // Read before the change below, for TearDown to put back: the environment belongs to the
        // whole process and later tests would inherit the altered value.
        m_oldTmp = qgetenv("TMPDIR");
        QDir().mkpath(home() + "/tmp");
        qputenv("TMPDIR", (home() + "/tmp").toLocal8Bit());
        configure();
    }
    void TearDown() override {
        qputenv("TMPDIR", m_oldTmp);
        ToolFixture::TearDown();
    }
    QByteArray m_oldTmp;
};

TEST_F(ShippedPatch, BringsThePreviousVersionToWhatANewDatabaseIs) {
    // Must be taken before the undo script runs, as every step works on the same embedded database
    // and this is the only record of its new state.
    const QStringList fresh = fingerprint(embedded());
    // Without this check a query that fails the same way on both sides would give equal error
    // lines and pass the comparison unnoticed.
    for (const QString& line : fresh)
        ASSERT_FALSE(line.startsWith('<')) << line.toStdString();
    // kUndo reverses the changes of one version only. With another program version, the undone
    // database would no longer be the one the shipped script starts from.
    ASSERT_EQ(ProgramVersion().GetStrVersion(), "1.0.2.0") << "a new version needs its own undo here";

    const QString undo = home() + "/undo.sql";
    QFile f(undo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kUndo);
    // Closing flushes the script to disk before the patcher opens it by name.
    f.close();
    CDbPatcherAdministrator undoing;
    ASSERT_EQ(undoing.PatchDBFromSql(undo), 1) << undoing.m_strError.toStdString();
    const QStringList previous = fingerprint(embedded());
    // Shows that the undo took effect. If it had changed nothing, the final comparison would pass
    // even with a patch that did nothing.
    ASSERT_NE(previous, fresh);
    EXPECT_TRUE(previous.contains("1.0.1.0"));

    CDbPatcherAdministrator patcher;
    // The target version has to be set before PatchDB, which is given no other argument telling it
    // where to stop.
    patcher.SetDbNextVer(ProgramVersion());
    ASSERT_EQ(patcher.PatchDB(), 1) << patcher.m_strError.toStdString();
    const QStringList patched = fingerprint(embedded());
    // Compared line by line in both directions so that each difference is named. A column left
    // nullable shows up twice: its expected line, with null flag 1, is lacking, and the line with
    // 0 is one too many. Order and repeated lines do not count.
    for (const QString& line : fresh)
        EXPECT_TRUE(patched.contains(line)) << "the patched database lacks: " << line.toStdString();
    for (const QString& line : patched)
        EXPECT_TRUE(fresh.contains(line)) << "the patched database has more: " << line.toStdString();
}

} // namespace
