// The automatic record form over a table of the test's own with a key procedure: insert with
// the generated key, load and update of that row, failed writes that leave nothing behind.
#include "dblib/CDorvoRecordset.h"
#include "dblib/CODBCRecordset.h"
#include "framework/autowindows/CDorvoAutoFormDialog.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"
#include "platform/widgets/CDialogItem.h"
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

// Outside the unnamed namespace: its run-time class is registered by name.
class AutoBancaSet : public CDorvoRecordset {
    DECLARE_DYNCREATE(AutoBancaSet)
public:
    // The run-time class creates the set without arguments, so no database can be handed over
    // here.
    AutoBancaSet() : CDorvoRecordset(nullptr) {}
    long m_ID = 0;
    QString m_NOME, m_NOTE;
    QString GetDefaultSQL() override { return "[AUTO_BANCA]"; }
    void DoFieldExchange(CFieldExchange* pFX) override {
        pFX->SetFieldType(CFieldExchange::outputColumn);
        RFX_Long(pFX, "[ID]", m_ID);
        RFX_Text(pFX, "[NOME]", m_NOME, 40);
        // The length 10 matches the NOTE column created in SetUp; change the two together.
        RFX_Text(pFX, "[NOTE]", m_NOTE, 10);
    }
};
IMPLEMENT_DYNCREATE(AutoBancaSet, CDorvoRecordset)

namespace {

// A form on AUTO_BANCA with its own edits and OK button. The widgets are made by the member
// initialisers, which run before the constructor's body, so the layout can take them there; the
// dialog then owns and deletes them.
class BancaForm : public CDorvoAutoFormDialog {
public:
    BancaForm(CDatabase* db, int operation) : CDorvoAutoFormDialog(db, RUNTIME_CLASS(AutoBancaSet)) {
        auto* form = new QFormLayout(this);
        form->addRow("Nome", nome);
        form->addRow("Note", note);
        form->addRow(ok);
        // The button has no signal connected here; the id IDOK is what marks it as the form's OK.
        CDialogItem::SetID(ok, IDOK);
        // The tests pass 1 for an insert and 2 for a change to an existing row.
        SetOperation(EDorvoWindowOperation(operation));
    }
    // The cast holds because the constructor gave the base class the run-time class of
    // AutoBancaSet.
    AutoBancaSet& Set() { return *static_cast<AutoBancaSet*>(GetRecordset()); }
    void DoDataExchange(CDataExchange* pDX) override {
        // Names the key procedure, its output column and the member for the new key. ID has no
        // edit, so the user cannot type one.
        DDX_DatabaseGenerator(pDX, "GET_ID_AUTO_BANCA", "ID", Set().m_ID);
        DDX_Text(pDX, nome, Set().m_NOME);
        DDX_Text(pDX, note, Set().m_NOTE);
    }
    QLineEdit* nome = new QLineEdit;
    QLineEdit* note = new QLineEdit;
    QPushButton* ok = new QPushButton("OK");
};

// SetUp builds a new database for each test, so rows and the key sequence start from the same
// state and the tests may run in any order.
class AutoFormDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<CTestDatabase>();
        CDatabase& d = db->db();
        d.ExecuteSQL("CREATE TABLE AUTO_BANCA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40) NOT NULL, "
                     "NOTE VARCHAR(10))");
        d.ExecuteSQL("CREATE TABLE AUTO_CONTO (ID INTEGER NOT NULL PRIMARY KEY, "
                     "ID_BANCA INTEGER REFERENCES AUTO_BANCA (ID))");
        d.ExecuteSQL("CREATE SEQUENCE GEN_AUTO_BANCA");
        // The procedure adds 1 to the 40 set here, so the first key is 41. That differs from the
        // row count, so a key made by counting rows would not pass for it.
        d.ExecuteSQL("ALTER SEQUENCE GEN_AUTO_BANCA RESTART WITH 40");
        // SUSPEND hands the value back as a row, which lets the procedure be read with a SELECT.
        d.ExecuteSQL("CREATE PROCEDURE GET_ID_AUTO_BANCA RETURNS (ID INTEGER) AS "
                     "BEGIN ID = GEN_ID(GEN_AUTO_BANCA, 1); SUSPEND; END");
    }
    long Rows() {
        CODBCRecordset set(&db->db());
        set.Open("SELECT COUNT(*) FROM AUTO_BANCA", CRecordset::forwardOnly, CRecordset::readOnly);
        return set.GetString(0).toLong();
    }
    // Gives a null string when the row does not exist, so a missing row fails a comparison with a
    // name. The SQL bytes stay in a local variable because constData only points into them.
    QString Nome(long id) {
        CODBCRecordset set(&db->db());
        const QByteArray sql = QStringLiteral("SELECT NOME FROM AUTO_BANCA WHERE ID = %1").arg(id).toLatin1();
        set.Open(sql.constData(), CRecordset::forwardOnly, CRecordset::readOnly);
        return set.IsEOF() ? QString() : set.GetString(0);
    }
    std::unique_ptr<CTestDatabase> db;
};

} // namespace

// NOME is mandatory through its NOT NULL column; NOTE is empty too but may be null, so the message
// names one field. It uses the label "Nome" from the layout, not the column name.
TEST_F(AutoFormDialogTest, AnInsertFormRefusesAnEmptyMandatoryFieldAtTheFirstOk) {
    BancaForm form(&db->db(), 1);
    form.show();
    CMessageBoxResponder responder;
    form.ok->click();
    EXPECT_EQ(responder.LastText(), "ATTENZIONE!!\nSpecificare un valore per il campo\n\tNome");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Rows(), 0);
}

TEST_F(AutoFormDialogTest, InsertWithTheGeneratedKeyThenLoadAndUpdate) {
    long id = 0;
    {
        BancaForm form(&db->db(), 1);
        form.show();
        form.nome->setText("Banca d'Alba");
        CMessageBoxResponder responder;
        form.ok->click();
        EXPECT_EQ(responder.Count(), 0) << responder.LastText().toStdString();
        EXPECT_EQ(form.result(), IDOK);
        // The set stands before its (no) first row again after the write; the WHERE text names
        // the new row, whose key the procedure gave.
        id = form.GetSqlWhere().section(' ', 4, 4).toLong();
        // Splitting " ( ID = 41 ) " at the spaces gives an empty part, "(", "ID", "=" and "41", so
        // part 4 is the key. A change in the spacing of that text would break this reading.
        EXPECT_EQ(id, 41);
        EXPECT_EQ(form.GetSqlWhere(), " ( ID = 41 ) ");
        EXPECT_EQ(Nome(id), "Banca d'Alba");
    }
    // A second form starts with empty edits, so the name it shows must come from the database. The
    // apostrophe in it also has to survive both the insert and the load.
    BancaForm form(&db->db(), 2);
    form.SetSqlWhere(QStringLiteral(" ( ID = %1 ) ").arg(id));
    form.show();
    EXPECT_EQ(form.nome->text(), "Banca d'Alba");
    form.nome->setText("Banca di Bra");
    CMessageBoxResponder responder;
    form.ok->click();
    EXPECT_EQ(responder.Count(), 0) << responder.LastText().toStdString();
    EXPECT_EQ(Nome(id), "Banca di Bra");
    // Still one row: the second OK changed the row instead of adding another.
    EXPECT_EQ(Rows(), 1);
}

// A form to modify that names no row refuses the OK with a message and writes nothing.
TEST_F(AutoFormDialogTest, AnUpdateThatNamesNoRowIsRefused) {
    // Two rows, because an UPDATE without a condition would overwrite both; the name of each is
    // checked after the OK.
    db->db().ExecuteSQL("INSERT INTO AUTO_BANCA (ID, NOME) VALUES (1, 'Prima')");
    db->db().ExecuteSQL("INSERT INTO AUTO_BANCA (ID, NOME) VALUES (2, 'Banca d''Alba')");
    // A condition made only of blanks must count as naming no row, just like an empty one.
    for (const char* where : {"", "   "}) {
        SCOPED_TRACE(where);
        BancaForm form(&db->db(), 2);
        form.SetSqlWhere(where);
        form.show();
        // Nothing is loaded either: the edit stays empty instead of showing the first row's
        // "Prima".
        EXPECT_TRUE(form.nome->text().isEmpty());
        form.nome->setText("Sovrascritta");
        CMessageBoxResponder responder;
        form.ok->click();
        ASSERT_EQ(responder.Count(), 1);
        EXPECT_TRUE(responder.LastText().contains("non indica la riga da modificare")) << responder.LastText().toStdString();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(Nome(1), "Prima");
        EXPECT_EQ(Nome(2), "Banca d'Alba");
        EXPECT_EQ(Rows(), 2);
    }
}

TEST_F(AutoFormDialogTest, AFailingInsertRollsBackAndStaysOpen) {
    BancaForm form(&db->db(), 1);
    form.show();
    form.nome->setText("Banca");
    // 27 characters for a column of 10, so the mandatory check passes and the write itself fails.
    form.note->setText("troppo lunga per la colonna");
    CMessageBoxResponder responder;
    form.ok->click();
    EXPECT_EQ(responder.Count(), 1);
    EXPECT_TRUE(form.isVisible());
    // The failed write leaves the set closed, and the second OK on the same form has to work from
    // that state.
    EXPECT_FALSE(form.Set().IsOpen());
    EXPECT_EQ(Rows(), 0);
    // The next attempt works.
    form.note->setText("breve");
    form.ok->click();
    EXPECT_EQ(form.result(), IDOK);
    // One row in all: the second attempt wrote its own and the first left none.
    EXPECT_EQ(Rows(), 1);
}
