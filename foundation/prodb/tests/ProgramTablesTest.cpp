// The program's own tables through their recordsets, on a private copy of the template.
#include "platform/CDBException.h"
#include "platform/testing/CTestDatabase.h"
#include "prodb/CCCRealUserSet.h"
#include "prodb/CCCUserSet.h"
#include "prodb/CConfigurazioneSet.h"
#include "prodb/CInfoStampaSet.h"
#include "prodb/CPasswordHash.h"
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so every test has its own m_test and rows added
// by one are not seen by another.
class ProgramTables : public ::testing::Test {
protected:
    CDatabase& db() { return m_test.db(); }
    // A negative attiva leaves the field alone, so the row is stored with the recordset's own
    // default; 0 or 1 is written as given. The assertion ends only this helper, and the calling
    // test goes on.
    void addModel(long numero, const QString& categoria, const QString& percorso, long attiva) {
        CInfoStampaSet rs(&db());
        // Numbered models do not match this filter, so the set opens for adding without loading
        // them.
        rs.m_strFilter = "NUMERO IS NULL";
        rs.Open();
        rs.AddNew();
        rs.m_NUMERO = numero;
        rs.m_CATEGORIA = categoria;
        rs.m_PERCORSO = percorso;
        if (attiva >= 0)
            rs.m_F_ATTIVA = attiva;
        ASSERT_TRUE(rs.Update());
    }
    CTestDatabase m_test;
};

// No set is opened here: the values come from the constructors alone, before any row is read.
TEST_F(ProgramTables, FreshSetsHoldTheirDefaults) {
    CInfoStampaSet models(&db());
    EXPECT_EQ(models.m_F_ATTIVA, 1);
    EXPECT_EQ(models.m_NUMERO, 0);
    EXPECT_EQ(models.m_PARSER_FLAG2, 0);
    EXPECT_TRUE(models.m_DESCRIZIONE.isEmpty());
    EXPECT_EQ(models.GetDefaultSQL(), QString("[INFO_STAMPA]"));
    EXPECT_EQ(models.m_nFields, 9u);
    CCCUserSet users(&db());
    EXPECT_EQ(users.m_ID, 0);
    EXPECT_EQ(users.m_ID_REFERENCE, 0);
    EXPECT_EQ(users.GetDefaultConnect(), QString("ODBC;DSN="));
    EXPECT_EQ(CCCRealUserSet(&db()).m_nFields, 9u);
    EXPECT_EQ(CConfigurazioneSet(&db()).GetDefaultSQL(), QString("[CONFIGURAZIONE]"));
}

// Numbers and insertion order both differ from the order of the paths, so the expected list proves
// the sort. Of the four models, 2 is left out as inactive and 4 for its category, though active; 1
// and 3 remain.
TEST_F(ProgramTables, PrintModelsAreActiveByDefaultAndListedByLaunchers) {
    addModel(3, "documenti", "b/fattura.xml", -1);
    addModel(1, "documenti", "a/ddt.xml", -1);
    addModel(2, "documenti", "c/spento.xml", 0);
    addModel(4, "etichette", "a/etichetta.xml", 1);

    CInfoStampaSet rs(&db());
    rs.m_strFilter = "( CATEGORIA = 'documenti' ) AND ( F_ATTIVA = 1 )";
    rs.m_strSort = "PERCORSO";
    rs.Open();
    QStringList paths;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        EXPECT_EQ(rs.m_F_ATTIVA, 1);
        paths << rs.m_PERCORSO;
    }
    EXPECT_EQ(paths, QStringList({"a/ddt.xml", "b/fattura.xml"}));
}

// The limit counts characters, not bytes: 1999 accented letters and an X take 3999 bytes in UTF-8
// and are kept, while 2001 plain letters, fewer bytes, are refused.
TEST_F(ProgramTables, DescriptionUpTo2000CharactersIsKeptWhole) {
    CInfoStampaSet rs(&db());
    rs.m_strFilter = "NUMERO IS NULL";
    rs.Open();
    rs.AddNew();
    rs.m_NUMERO = 1;
    rs.m_DESCRIZIONE = QString(1999, QChar(0x00E8)) + "X"; // 2000 characters, not all ASCII
    ASSERT_TRUE(rs.Update());
    rs.AddNew();
    rs.m_NUMERO = 2;
    rs.m_DESCRIZIONE = QString(2001, 'a');
    EXPECT_THROW(rs.Update(), CDBException);
    // The refused row is still pending in the set; it is dropped before the set is queried again.
    rs.CancelUpdate();

    rs.m_strFilter = "NUMERO IN (1, 2)"; // the database ships rows of its own
    rs.Requery();
    // One row for the two numbers shows that the refused description left nothing behind, not even
    // a shortened one.
    ASSERT_EQ(rs.GetRecordCount(), 1);
    EXPECT_EQ(rs.m_DESCRIZIONE.size(), 2000);
    EXPECT_TRUE(rs.m_DESCRIZIONE.endsWith("X"));
}

TEST_F(ProgramTables, ConfigurationKeysAreEditedByKey) {
    CConfigurazioneSet rs(&db());
    rs.m_strFilter = "CHIAVE IS NULL";
    rs.Open();
    // Both keys start with the same value, so the later edit of one shows whether the other was
    // touched.
    for (const char* key : {"prova/prezzi", "prova/totali"}) {
        rs.AddNew();
        rs.m_CHIAVE = key;
        rs.m_VALORE = "2";
        ASSERT_TRUE(rs.Update());
    }
    rs.m_strFilter = "CHIAVE = ?";
    // The value is bound to the question mark of the filter and takes effect with the Requery.
    rs.setFilterParams({QString("prova/prezzi")});
    rs.Requery();
    ASSERT_FALSE(rs.IsEOF());
    rs.Edit();
    rs.m_VALORE = "4";
    ASSERT_TRUE(rs.Update());

    // Besides the keys a new database carries.
    rs.m_strFilter = "CHIAVE STARTING WITH 'prova/'";
    // The new filter has no question mark, so the value bound for the previous one has to go
    // before the Requery.
    rs.setFilterParams({});
    rs.m_strSort = "CHIAVE";
    rs.Requery();
    ASSERT_EQ(rs.GetRecordCount(), 2);
    // Sorted by key, prova/prezzi comes first with the edited 4 and prova/totali follows with its
    // original 2.
    EXPECT_EQ(rs.m_VALORE, QString("4"));
    rs.MoveNext();
    EXPECT_EQ(rs.m_VALORE, QString("2"));
}

TEST_F(ProgramTables, UsersStoreAHashAndTheViewAddsThePerson) {
    // The rows go in from the company down, each naming the one before: company 1, its site 1,
    // then collaborator 7 at that site. User 1 points to collaborator 7 below.
    db().ExecuteSQL("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Bottega', 'Bottega Rossi S.r.l.')");
    db().ExecuteSQL("INSERT INTO SEDE_SOCIETA (ID, IDSOCIETA, SEDEFATTURAZIONE) VALUES (1, 1, 1)");
    db().ExecuteSQL("INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (7, 'Rossi', 'Anna', 1)");

    const QString stored = CPasswordHash::Make("segreta", 1000);
    CCCUserSet users(&db());
    users.m_strFilter = "ID IS NULL";
    users.Open();
    users.AddNew();
    users.m_ID = 1;
    users.m_USERNAME = "anna";
    users.m_PASSWD = stored;
    users.m_ID_REFERENCE = 7;
    users.m_USER_TYPE = "admin";
    ASSERT_TRUE(users.Update());
    // This user gets only an id and a login name, with no person to refer to; the view must list
    // it all the same.
    users.AddNew();
    users.m_ID = 2;
    users.m_USERNAME = "ospite";
    ASSERT_TRUE(users.Update());
    users.AddNew();
    users.m_ID = 3;
    users.m_USERNAME = "anna"; // the login name is unique
    EXPECT_THROW(users.Update(), CDBException);
    users.CancelUpdate();

    CCCRealUserSet real(&db());
    real.m_strSort = "ID";
    real.Open();
    // Two rows: the user without a person is kept, and the refused duplicate was not stored.
    ASSERT_EQ(real.GetRecordCount(), 2);
    EXPECT_EQ(real.m_USERNAME, QString("anna"));
    EXPECT_EQ(real.m_SURNAME, QString("Rossi"));
    EXPECT_EQ(real.m_NAME, QString("Anna"));
    // A collaborator is named by its person, not by the company it works for.
    EXPECT_TRUE(real.IsFieldNull(&real.m_COMPANY));
    EXPECT_NE(real.m_PASSWD, QString("segreta"));
    EXPECT_TRUE(CPasswordHash::Verify("segreta", real.m_PASSWD));
    EXPECT_FALSE(CPasswordHash::Verify("Segreta", real.m_PASSWD));
    real.MoveNext();
    EXPECT_EQ(real.m_USERNAME, QString("ospite"));
    // The null check takes the address of the bound member. The value alone cannot tell: the
    // reference below reads 0 though none was given.
    EXPECT_TRUE(real.IsFieldNull(&real.m_SURNAME));
    EXPECT_EQ(real.m_ID_REFERENCE, 0);
}

// The same password gives two different texts because each Make draws its own salt; both verify
// because the salt is read back from the stored text.
TEST(PasswordHash, SaltedAndVerifiable) {
    const QString a = CPasswordHash::Make("parola", 1000);
    const QString b = CPasswordHash::Make("parola", 1000);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.startsWith("pbkdf2-sha256$1000$"));
    EXPECT_TRUE(CPasswordHash::Verify("parola", a));
    EXPECT_TRUE(CPasswordHash::Verify("parola", b));
    EXPECT_FALSE(CPasswordHash::Verify("parola ", a));
    // An empty text, a bare password, zero iterations and an unknown scheme are answered with
    // false, not with an exception.
    for (const char* bad : {"", "parola", "pbkdf2-sha256$0$x$y", "md5$1$a$b"})
        EXPECT_FALSE(CPasswordHash::Verify("parola", bad)) << bad;
    // Without an explicit count Make uses 600000 iterations and writes the number into the text.
    EXPECT_TRUE(CPasswordHash::Make("x").startsWith("pbkdf2-sha256$600000$"));
}

} // namespace
