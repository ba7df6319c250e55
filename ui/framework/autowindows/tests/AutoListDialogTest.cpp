// The automatic list dialog over tables of the test's own: the SELECT and its bound values,
// search texts with apostrophes and wildcards, rows named by one or two keys, new / modify /
// show through a real record form, deleting several rows at once, the picker's results and a
// load that is refreshed, filtered or closed while its rows still arrive, or cut off by a
// restart of the server.
#include "controls/CDorvoHeaderCtrl.h"
#include "controls/CDorvoHeaderFilterEdit.h"
#include "dblib/CDorvoRecordset.h"
#include "dblib/CODBCRecordset.h"
#include "framework/autowindows/CDorvoAutoFormDialog.h"
#include "framework/autowindows/CDorvoAutoListDialog.h"
#include "framework/tests/SettingsFixture.h"
#include "platform/CConnectionLoss.h"
#include "platform/CDBException.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"
#include "platform/testing/CTestFirebirdServer.h"
#include "platform/testing/HangLimit.h"
#include "platform/widgets/CDialogItem.h"
#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Outside the unnamed namespace: their run-time classes are registered by name.
class AlBancaSet : public CDorvoRecordset {
    DECLARE_DYNCREATE(AlBancaSet)
public:
    // Creation through the run-time class needs a constructor without arguments, so the set starts
    // with no database of its own.
    AlBancaSet() : CDorvoRecordset(nullptr) {}
    long m_ID = 0;
    QString m_ABI, m_NOME;
    QString GetDefaultSQL() override { return "[AL_BANCA]"; }
    void DoFieldExchange(CFieldExchange* pFX) override {
        // The field type has to be set before the first RFX call, as those calls take their
        // direction from it. The lengths 10 and 40 match the VARCHAR sizes that SetUp gives the
        // columns.
        pFX->SetFieldType(CFieldExchange::outputColumn);
        RFX_Long(pFX, "[ID]", m_ID);
        RFX_Text(pFX, "[ABI]", m_ABI, 10);
        RFX_Text(pFX, "[NOME]", m_NOME, 40);
    }
};
IMPLEMENT_DYNCREATE(AlBancaSet, CDorvoRecordset)

// The bank's record form, as a module writes one.
class AlBancaForm : public CDorvoAutoFormDialog {
    DECLARE_DYNCREATE(AlBancaForm)
public:
    // The base gets the run-time class of the recordset, not an object. The widgets exist before
    // this body runs because they are made by member initialisers, and the layout hands their
    // ownership to the form.
    AlBancaForm() : CDorvoAutoFormDialog(nullptr, RUNTIME_CLASS(AlBancaSet)) {
        auto* form = new QFormLayout(this);
        form->addRow("ABI", abi);
        form->addRow("Nome", nome);
        form->addRow(ok);
        form->addRow(cancel);
        CDialogItem::SetID(ok, IDOK);
        CDialogItem::SetID(cancel, IDCANCEL);
        // The list creates the form itself from its run-time class, so a test holds no pointer to
        // it. This one lets OnForm find it, and it serves one open form at a time.
        s_last = this;
    }
    // Cleared here so that a later OnForm keeps polling until the next form exists and does not
    // touch the destroyed one.
    ~AlBancaForm() override { s_last = nullptr; }
    // The static cast holds only because the constructor names AlBancaSet as the recordset class.
    // Change one and the other has to follow.
    AlBancaSet& Set() { return *static_cast<AlBancaSet*>(GetRecordset()); }
    void DoDataExchange(CDataExchange* pDX) override {
        // Ties the key ID to the procedure that SetUp creates. There is no control for the key, so
        // a test sees it only in the list or in the table.
        DDX_DatabaseGenerator(pDX, "GET_ID_AL_BANCA", "ID", Set().m_ID);
        DDX_Text(pDX, abi, Set().m_ABI);
        DDX_Text(pDX, nome, Set().m_NOME);
    }
    QLineEdit* abi = new QLineEdit;
    QLineEdit* nome = new QLineEdit;
    QPushButton* ok = new QPushButton("OK");
    QPushButton* cancel = new QPushButton("Annulla");
    static inline AlBancaForm* s_last = nullptr;
};
IMPLEMENT_DYNCREATE(AlBancaForm, CDorvoAutoFormDialog)

namespace {

// The list of banks: a hidden key, ABI and name; the building blocks opened up for the tests.
class BancaList : public CDorvoAutoListDialog {
public:
    // The order of the AddColumn calls fixes the indexes the tests use: 0 is ID, 1 is ABI and 2 is
    // NOME. ID alone is marked as a key, so it alone names a row in GetUpdateRowWhere, and its
    // width of 0 keeps it out of sight.
    explicit BancaList(CDatabase* db, int operation = eOperationList) : CDorvoAutoListDialog(db) {
        setWindowTitle("banca/banche/una");
        SetTableName("AL_BANCA");
        SetFormRuntimeClass(RUNTIME_CLASS(AlBancaForm));
        AddColumn("Id", "ID", true, 0, 1, CDorvoListColumnInfo::eInteger, false, false);
        AddColumn("ABI", "ABI", false, 80, 0, CDorvoListColumnInfo::eText, true, true);
        AddColumn("Nome", "NOME", false, 200, 0, CDorvoListColumnInfo::eText, true, true);
        SetOperation(EDorvoWindowOperation(operation));
    }
    // The two query hooks hand the test's own texts to the SELECT. While they are empty, the
    // statement has neither a WHERE nor an ORDER BY.
    QString OnEventQueryWhere() override { return where; }
    QString OnEventQuerySort() override { return sort; }
    // Records only that the hook was called with a real form, which the test for a new row checks
    // afterwards.
    void OnEventSetFormOnNew(CDorvoAutoFormDialog* form) override { preset = form != nullptr; }

    using CDorvoAutoListDialog::GetLoadQuery;
    using CDorvoAutoListDialog::GetUpdateRowWhere;
    using CDorvoAutoListDialog::m_arrColumns;
    CDorvoListCtrl& List() { return m_List; }
    // Showing the list starts the load, so filters and sort have to be set before this call to
    // count in the first SELECT.
    void Open() {
        resize(700, 400);
        show();
        Wait();
    }
    // Until the last row is in.
    void Wait() {
        // The rows after the first screen arrive through the event loop. A plain loop on IsLoading
        // that served no events would never see the load end.
        WaitServingEvents([this] { return !IsLoading(); }, 30000);
    }
    // Compares the name exactly, case included, and returns the first match, or -1 if no row has
    // it. Callers check the result before they use it as a row, or pass only names known to be
    // there.
    int Find(const QString& nome) const {
        for (int row = 0; row < m_List.GetItemCount(); ++row)
            if (m_List.GetItemText(row, 2) == nome)
                return row;
        return -1;
    }
    // The false argument keeps the rows already selected, so the names add up to a multiple
    // selection. Each name has to be in the list, since Find would otherwise pass on -1.
    void Select(std::initializer_list<const char*> names) {
        for (const char* nome : names)
            m_List.SelectItem(Find(nome), false);
    }
    // Gives the names in the order of the rows on screen. Tests without an ORDER BY sort the
    // result first when they compare it after a new load.
    QStringList Names() const {
        QStringList names;
        for (int row = 0; row < m_List.GetItemCount(); ++row)
            names << m_List.GetItemText(row, 2);
        return names;
    }

    QString where, sort;
    bool preset = false;
};

// A table named by two text keys.
class CoppiaList : public CDorvoAutoListDialog {
public:
    // Both K1 and K2 are marked as keys, so a row's WHERE needs the two of them together. The text
    // the tests look at is column 2.
    explicit CoppiaList(CDatabase* db) : CDorvoAutoListDialog(db) {
        SetTableName("AL_COPPIA");
        AddColumn("Uno", "K1", true, 80, 0, CDorvoListColumnInfo::eText, true, false);
        AddColumn("Due", "K2", true, 80, 0, CDorvoListColumnInfo::eText, true, false);
        AddColumn("Testo", "TESTO", false, 80, 0, CDorvoListColumnInfo::eText, true, true);
        SetOperation(eOperationList);
    }
    using CDorvoAutoListDialog::GetUpdateRowWhere;
    using CDorvoAutoListDialog::UpdateRow;
    CDorvoListCtrl& List() { return m_List; }
};

// Runs `step` on the record form once it is open modally.
void OnForm(std::function<void(AlBancaForm&)> step) {
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [step, poll] {
        // The pointer is set in the form's constructor, before the form is on screen, so
        // visibility is tested too. Until both hold, the poll tries again after 5 milliseconds.
        if (AlBancaForm::s_last && AlBancaForm::s_last->isVisible())
            step(*AlBancaForm::s_last);
        else
            QTimer::singleShot(5, *poll);
    };
    QTimer::singleShot(0, *poll);
}

class AutoListDialogTest : public SettingsFixture {
protected:
    // Every test gets a new database, so rows one test adds or deletes never reach the next. The
    // base is set up first.
    void SetUp() override {
        SettingsFixture::SetUp();
        db = std::make_unique<CTestDatabase>();
        CDatabase& d = db->db();
        d.ExecuteSQL("CREATE TABLE AL_BANCA (ID INTEGER NOT NULL PRIMARY KEY, ABI VARCHAR(10), "
                     "NOME VARCHAR(40) NOT NULL)");
        // The reference to AL_BANCA is what makes the server refuse to delete a bank that an
        // account uses.
        d.ExecuteSQL("CREATE TABLE AL_CONTO (ID INTEGER NOT NULL PRIMARY KEY, "
                     "ID_BANCA INTEGER REFERENCES AL_BANCA (ID))");
        d.ExecuteSQL("CREATE TABLE AL_COPPIA (K1 VARCHAR(10) NOT NULL, K2 VARCHAR(10) NOT NULL, TESTO VARCHAR(20), "
                     "PRIMARY KEY (K1, K2))");
        d.ExecuteSQL("CREATE SEQUENCE GEN_AL_BANCA");
        d.ExecuteSQL("ALTER SEQUENCE GEN_AL_BANCA RESTART WITH 40");
        d.ExecuteSQL("CREATE PROCEDURE GET_ID_AL_BANCA RETURNS (ID INTEGER) AS "
                     "BEGIN ID = GEN_ID(GEN_AL_BANCA, 1); SUSPEND; END");
        // The names come in pairs that a careless search would confuse. "Sconto 100%" and "Sconto
        // 1000" differ where a wildcard % would match both, "Conto A_B" and "Conto AXB" do the
        // same for _, and "Banca d'Alba" and "banca popolare" differ in case. "05" occurs in the
        // ABI of banks 1, 3 and 6, not always at the start.
        const struct {
            int id;
            const char *abi, *nome;
        } banks[] = {{1, "05034", "Banca d'Alba"}, {2, "03069", "Sconto 100%"}, {3, "01005", "Sconto 1000"},
                     {4, "08530", "Conto A_B"},    {5, "02008", "Conto AXB"},   {6, "05696", "banca popolare"}};
        for (const auto& b : banks)
            d.ExecuteSQL("INSERT INTO AL_BANCA (ID, ABI, NOME) VALUES (?, ?, ?)", {b.id, b.abi, b.nome});
    }
    // Asks the table itself, so a test can tell what was written from what the list merely shows.
    // COUNT gives one row even for an empty table, so no end-of-set check is needed.
    long Count(const char* table) {
        CODBCRecordset set(&db->db());
        const QByteArray sql = QByteArray("SELECT COUNT(*) FROM ") + table;
        set.Open(sql.constData(), CRecordset::forwardOnly, CRecordset::readOnly);
        return set.GetString(0).toLong();
    }
    // An empty string means that no bank has this id, since NOME itself is NOT NULL.
    QString Nome(long id) {
        CODBCRecordset set(&db->db());
        const QByteArray sql = QStringLiteral("SELECT NOME FROM AL_BANCA WHERE ID = %1").arg(id).toLatin1();
        set.Open(sql.constData(), CRecordset::forwardOnly, CRecordset::readOnly);
        return set.IsEOF() ? QString() : set.GetString(0);
    }
    std::unique_ptr<CTestDatabase> db;
};

} // namespace

TEST_F(AutoListDialogTest, StatementsCarryFiltersAndKeysAsBoundValues) {
    BancaList list(&db->db());
    list.Open();
    EXPECT_EQ(list.List().GetItemCount(), 6);
    QVariantList params;
    EXPECT_EQ(list.GetLoadQuery(params), "SELECT ID,ABI,NOME FROM AL_BANCA");
    EXPECT_TRUE(params.isEmpty());

    // The filters go straight into the columns and no load is started. GetLoadQuery only builds
    // the statement from the current state.
    list.where = "ID <> 4";
    list.sort = "NOME";
    list.m_arrColumns[1].m_strFilter = "05";
    list.m_arrColumns[2].m_strFilter = "d'a";
    EXPECT_EQ(list.GetLoadQuery(params),
              "SELECT ID,ABI,NOME FROM AL_BANCA WHERE ID <> 4 AND  ( UPPER(ABI) LIKE UPPER(?) ESCAPE '\\' )  AND  "
              "( UPPER(NOME) LIKE UPPER(?) ESCAPE '\\' )  ORDER BY NOME");
    // The typed text is wrapped in % signs and travels as a value, so the apostrophe in "d'a" is
    // not doubled. The values stand in column order, as the question marks do.
    EXPECT_EQ(params, QVariantList({"%05%", "%d'a%"}));

    const int row = list.Find("Banca d'Alba");
    ASSERT_GE(row, 0);
    // The two filter values have to go first, so that the list holds only the key's value when it
    // is compared.
    params.clear();
    EXPECT_EQ(list.GetUpdateRowWhere(row, params), " ( ID = ? ) ");
    // The key is bound as the text shown in the row, hence the string "1" and not a number.
    EXPECT_EQ(params, QVariantList({"1"}));
}

TEST_F(AutoListDialogTest, SearchTextsMatchWhatWasTypedAnywhereWithoutRegardToCase) {
    BancaList list(&db->db());
    list.Open();
    // Wildcards count as plain characters: "%" unescaped would match all six banks, and "a_b"
    // would find "Conto AXB" as well. The text with quotes and OR is just a name that no bank has.
    // An empty text lifts the filter, and "2" on the hidden ID column finds bank 2 alone.
    const struct {
        int column;
        QString text;
        QStringList found;
    } cases[] = {
        {2, "D'A", {"Banca d'Alba"}},
        {2, "100%", {"Sconto 100%"}},
        {2, "%", {"Sconto 100%"}},
        {2, "a_b", {"Conto A_B"}},
        {2, "_", {"Conto A_B"}},
        {2, "banca", {"Banca d'Alba", "banca popolare"}},
        {2, "' OR ''='", {}},
        {0, "2", {"Sconto 100%"}},
        {1, "05", {"Banca d'Alba", "Sconto 1000", "banca popolare"}},
        {2, "", {"Banca d'Alba", "Sconto 100%", "Sconto 1000", "Conto A_B", "Conto AXB", "banca popolare"}},
    };
    for (const auto& c : cases) {
        const QString typed = c.text;
        // What the filter field reports when it is left.
        EXPECT_EQ(list.OnListFilterChange(&list.List(), c.column, &typed), 1);
        // A filter change starts a new load, so the names are read only after its last row.
        list.Wait();
        QStringList names = list.Names();
        // The SELECT has no ORDER BY here, so the server may return the rows in any order. Both
        // sides are sorted before they are compared.
        names.sort();
        QStringList expected = c.found;
        expected.sort();
        EXPECT_EQ(names, expected) << c.text.toStdString();
        // Filters on different columns are joined with AND. Left in place, this one would narrow
        // the next case on another column. Clearing the text loads nothing by itself.
        list.m_arrColumns[c.column].m_strFilter.clear();
    }
    // Typed in the list's filter row, two filters together; a cancelled edit keeps the filter.
    list.m_arrColumns[1].m_strFilter = "05";
    // A Qt widget gets the keyboard focus only while its window is active, so the test waits for
    // that before it opens the filter field.
    QApplication::setActiveWindow(&list);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    CDorvoHeaderCtrl* header = list.List().GetHeaderCtrl();
    header->OpenFilterEdit(2);
    ASSERT_NE(header->GetFilterEdit(), nullptr);
    QTest::keyClicks(header->GetFilterEdit(), "POPOL");
    QTest::keyClick(header->GetFilterEdit(), Qt::Key_Return);
    list.Wait();
    // Bank 6 meets both filters: its ABI 05696 contains "05" and its name contains "POPOL" when
    // case is ignored.
    EXPECT_EQ(list.Names(), QStringList({"banca popolare"}));
    header->OpenFilterEdit(2);
    ASSERT_NE(header->GetFilterEdit(), nullptr);
    QTest::keyClicks(header->GetFilterEdit(), "x");
    // Escape drops the typed "x". The stored filter and the rows stay as Return left them.
    QTest::keyClick(header->GetFilterEdit(), Qt::Key_Escape);
    EXPECT_EQ(list.m_arrColumns[2].m_strFilter, "POPOL");
    EXPECT_EQ(list.Names(), QStringList({"banca popolare"}));
}

TEST_F(AutoListDialogTest, TwoKeysWithApostrophesNameTheirRowOnly) {
    CDatabase& d = db->db();
    // The first two rows share K1, so a WHERE on that key alone would name both of them. The
    // doubled apostrophes belong to the SQL literal; the stored key is O'Neil.
    d.ExecuteSQL("INSERT INTO AL_COPPIA VALUES ('O''Neil', 'a', 'primo')");
    d.ExecuteSQL("INSERT INTO AL_COPPIA VALUES ('O''Neil', 'b', 'secondo')");
    d.ExecuteSQL("INSERT INTO AL_COPPIA VALUES ('x', 'a', 'terzo')");
    CoppiaList list(&d);
    list.resize(500, 300);
    list.show();
    // There is no wait here: three rows fit the first screen, which is filled while the list is
    // being shown.
    ASSERT_EQ(list.List().GetItemCount(), 3);
    int row = -1;
    // No sort is set, so the row is looked up by its text and not by a fixed position.
    for (int r = 0; r < 3; ++r)
        if (list.List().GetItemText(r, 2) == "secondo")
            row = r;
    ASSERT_GE(row, 0);
    QVariantList params;
    const QString where = list.GetUpdateRowWhere(row, params);
    EXPECT_EQ(where, " ( K1 = ? )  AND  ( K2 = ? ) ");
    EXPECT_EQ(params, QVariantList({"O'Neil", "b"}));

    // Read back by its keys, the text and the form's WHERE both find that row.
    d.ExecuteSQL("UPDATE AL_COPPIA SET TESTO = 'cambiato' WHERE K1 = 'O''Neil' AND K2 = 'b'");
    // The table was changed behind the list's back. UpdateRow reads the row again with the WHERE
    // and values taken before, which still fit because the keys did not change.
    EXPECT_TRUE(list.UpdateRow(row, where, params));
    EXPECT_EQ(list.List().GetItemText(row, 2), "cambiato");

    // Deleted by its two keys: the other rows stay.
    list.List().UnselectAllItems();
    list.List().SelectItem(row, true);
    CMessageBoxResponder responder;
    responder.Answer(IDYES);
    list.OnEventDelete();
    // One question and no further message means that the delete went through without an error.
    EXPECT_EQ(responder.Count(), 1);
    EXPECT_EQ(Count("AL_COPPIA"), 2);
    EXPECT_EQ(list.List().GetItemCount(), 2);
}

TEST_F(AutoListDialogTest, NewThroughTheFormWithOkAndCancel) {
    BancaList list(&db->db());
    list.sort = "NOME";
    list.Open();
    // Cancel, the typed name given up: no row.
    CMessageBoxResponder responder;
    // The answer has to be in place before the form opens, since cancelling after a name was typed
    // brings up a question.
    responder.Answer(IDYES);
    OnForm([](AlBancaForm& form) {
        form.nome->setText("Annullata");
        form.cancel->click();
    });
    list.OnEventNew();
    EXPECT_TRUE(list.preset);
    EXPECT_EQ(list.List().GetItemCount(), 6);
    EXPECT_EQ(Count("AL_BANCA"), 6);

    // OK: the new row (key from the procedure) comes first, selected.
    int operation = 0;
    QString where;
    OnForm([&](AlBancaForm& form) {
        // These are read while the form is open, because it is gone once OnEventNew returns.
        operation = form.GetOperation();
        where = form.GetSqlWhere();
        form.abi->setText("07601");
        form.nome->setText("Banca dell'Adda");
        form.ok->click();
    });
    list.OnEventNew();
    EXPECT_EQ(operation, eOperationInsert);
    // The key column is NOT NULL, so this condition fits no row and the form starts on an empty
    // record.
    EXPECT_EQ(where, " ( ID IS NULL ) ");
    ASSERT_EQ(list.List().GetItemCount(), 7);
    // The key comes from the sequence that SetUp restarted at 40. Sorted by NOME, the row would
    // stand after "Banca d'Alba", so finding it at row 0 shows that a new row goes to the top
    // whatever the sort.
    EXPECT_EQ(list.List().GetItemText(0, 0), "41");
    EXPECT_EQ(list.List().GetItemText(0, 2), "Banca dell'Adda");
    EXPECT_EQ(list.GetListSelectedItem(), 0);
    EXPECT_EQ(list.List().GetSelectedCount(), 1);
    EXPECT_EQ(Nome(41), "Banca dell'Adda");
}

TEST_F(AutoListDialogTest, ModifyAndShowOpenTheFormOnTheSelectedRow) {
    BancaList list(&db->db());
    list.Open();
    const int row = list.Find("Sconto 1000");
    ASSERT_GE(row, 0);
    // View and update both work on the selected row, so the selection has to be made before either
    // is called.
    list.List().SelectItem(row, true);

    // Show: the row's values, read-only, nothing written.
    QString shown;
    int operation = 0;
    OnForm([&](AlBancaForm& form) {
        shown = form.nome->text();
        operation = form.GetOperation();
        // OK closes the form here as well. The modal call in OnEventView returns only after that.
        form.ok->click();
    });
    list.OnEventView();
    EXPECT_EQ(operation, eOperationView);
    EXPECT_EQ(shown, "Sconto 1000");

    // Modify: written and the row refreshed, selected. The form names the row by a bound key.
    QString where;
    QVariantList params;
    OnForm([&](AlBancaForm& form) {
        operation = form.GetOperation();
        where = form.GetSqlWhere();
        params = form.GetSqlWhereParams();
        form.nome->setText("Sconto d'Oro");
        form.ok->click();
    });
    list.OnEventUpdate();
    EXPECT_EQ(operation, eOperationModify);
    EXPECT_EQ(where, " ( ID = ? ) ");
    EXPECT_EQ(params, QVariantList({"3"}));
    EXPECT_EQ(Nome(3), "Sconto d'Oro");
    // The row is refreshed in place: the index found before the change still names it, and the
    // list is not loaded again from the start.
    EXPECT_EQ(list.List().GetItemText(row, 2), "Sconto d'Oro");
    EXPECT_EQ(list.GetListSelectedItem(), row);
    EXPECT_EQ(list.List().GetItemCount(), 6);
}

TEST_F(AutoListDialogTest, ThreeRowsAreDeletedTogetherAfterOneQuestion) {
    BancaList list(&db->db());
    list.Open();
    list.Select({"Sconto 100%", "Sconto 1000", "Conto AXB"});

    CMessageBoxResponder responder;
    // With the answer No the three rows stay selected, so the second call to OnEventDelete asks
    // about the same rows.
    responder.Answer(IDNO);
    list.OnEventDelete();
    ASSERT_EQ(responder.Count(), 1);
    EXPECT_EQ(responder.LastText(), "Sono stati selezionati 3 elementi.\n\nSi vuole eliminarli definitivamente?");
    EXPECT_EQ(Count("AL_BANCA"), 6);

    // Clearing sets the count back, so the 1 expected below belongs to the second question alone.
    responder.Clear();
    responder.Answer(IDYES);
    list.OnEventDelete();
    EXPECT_EQ(responder.Count(), 1);
    EXPECT_EQ(Count("AL_BANCA"), 3);
    EXPECT_EQ(list.Names(), QStringList({"Banca d'Alba", "Conto A_B", "banca popolare"}));

    // One row: the singular question.
    list.List().UnselectAllItems();
    list.List().SelectItem(0, true);
    responder.Clear();
    responder.Answer(IDNO);
    list.OnEventDelete();
    EXPECT_EQ(responder.LastText(), "È stato selezionato 1 elemento.\n\nSi vuole eliminarlo definitivamente?");
}

TEST_F(AutoListDialogTest, ADeleteBlockedByAReferenceRemovesNothing) {
    // The account points to bank 3, "Sconto 1000".
    db->db().ExecuteSQL("INSERT INTO AL_CONTO (ID, ID_BANCA) VALUES (1, 3)");
    BancaList list(&db->db());
    list.Open();
    // The referenced row between two free ones.
    list.Select({"Sconto 100%", "Sconto 1000", "Conto AXB"});
    CMessageBoxResponder responder;
    responder.Answer(IDYES);
    list.OnEventDelete();
    // The first box is the question and the second is the message naming the table that blocks the
    // delete.
    ASSERT_EQ(responder.Count(), 2);
    EXPECT_EQ(responder.LastText().toStdString(), "L'al banca è usato da 1 riga di al conto: non può essere eliminato.");
    // Bank 2 could be deleted on its own, yet it is still there: the rows go together or not at
    // all.
    EXPECT_EQ(Count("AL_BANCA"), 6);
    EXPECT_EQ(list.List().GetItemCount(), 6);
    EXPECT_EQ(list.List().GetSelectedCount(), 3);
    // A transaction left open after the refusal would take in the statements that follow on this
    // connection.
    EXPECT_FALSE(db->db().InDriverTransaction());
}

TEST_F(AutoListDialogTest, APickGivesTheChosenRowsTexts) {
    {
        BancaList list(&db->db(), eOperationSelect);
        list.Open();
        list.List().SelectItem(list.Find("Banca d'Alba"), true);
        list.OnOK();
        EXPECT_EQ(list.result(), IDOK);
        EXPECT_EQ(list.GetSelectionItemCount(), 1);
        // Column names match without regard to case. A column the list lacks, such as "CAB", and a
        // row outside the selection, such as 1 or -1, give an empty text and 0. As a number,
        // "05034" becomes 5034 and a text without digits becomes 0.
        const struct {
            const char* column;
            int row;
            const char* text;
            long number;
        } cases[] = {{"ID", 0, "1", 1},     {"id", 0, "1", 1},   {"Nome", 0, "Banca d'Alba", 0},
                     {"ABI", 0, "05034", 5034}, {"CAB", 0, "", 0}, {"ID", 1, "", 0}, {"ID", -1, "", 0}};
        for (const auto& c : cases) {
            EXPECT_EQ(list.GetSelectionItemAsText(c.column, c.row), c.text) << c.column << c.row;
            EXPECT_EQ(list.GetSelectionItemAsLong(c.column, c.row), c.number) << c.column << c.row;
            EXPECT_EQ(list.GetSelectionItemAsInt(c.column, c.row), c.number) << c.column << c.row;
        }
    }
    // Operation 7 run modally, as a selector runs it.
    BancaList list(&db->db(), eOperationMultiSelect);
    list.sort = "ID";
    // Queued before DoModal, which blocks until the list closes. The step runs inside the modal
    // loop, waits for the rows, picks two and closes the list with OK.
    QTimer::singleShot(0, &list, [&list] {
        list.Wait();
        list.Select({"banca popolare", "Sconto 100%"});
        list.OnOK();
    });
    EXPECT_EQ(list.DoModal(), IDOK);
    ASSERT_EQ(list.GetSelectionItemCount(), 2);
    // In list order.
    EXPECT_EQ(list.GetSelectionItemAsLong("ID", 0), 2);
    // "banca popolare" was selected first but has ID 6, so it comes after bank 2.
    EXPECT_EQ(list.GetSelectionItemAsText("nome", 1), "banca popolare");
}

TEST_F(AutoListDialogTest, ARefreshFilterOrCloseStopsALoadStillRunning) {
    // The loop adds IDs 100 to 20099, which is 20000 rows, and the six banks make 20006. The names
    // run backwards, from "Riga 29900" down to "Riga 9901", so the order by name differs from the
    // order by ID.
    db->db().ExecuteSQL("EXECUTE BLOCK AS DECLARE I INTEGER = 100; BEGIN WHILE (I < 20100) DO BEGIN "
                        "INSERT INTO AL_BANCA (ID, ABI, NOME) VALUES (:I, MOD(:I, 7), 'Riga ' || (30000 - :I)); "
                        "I = I + 1; END END");
    const int total = 20006;
    BancaList list(&db->db());
    list.sort = "NOME";
    list.Open();
    EXPECT_EQ(list.List().GetItemCount(), total);
    // The sort of the ORDER BY column is marked once the last row is in.
    EXPECT_EQ(list.List().GetSortedColumn(), 2);

    // A refresh while rows arrive: the first screen at once, the rest later, every row once,
    // sorted at the end by the column the user chose.
    list.List().SortColumn(0, 2, TRUE);
    list.OnCommand(CDorvoListDialogCore::IDC_REFRESH);
    // Checked before any event is served. OnCommand returns with the first rows in, and the others
    // need the event loop.
    EXPECT_TRUE(list.IsLoading());
    EXPECT_LT(list.List().GetItemCount(), total);
    EXPECT_GT(list.List().GetItemCount(), 0);
    // Lets some of the first refresh's rows arrive, so that the second refresh interrupts a load
    // that is under way. Rows left over from the first would push the total above 20006.
    QApplication::processEvents();
    list.OnCommand(CDorvoListDialogCore::IDC_REFRESH);
    list.Wait();
    ASSERT_EQ(list.List().GetItemCount(), total);
    // The ID column is sorted by number, from high to low. Sorted as text, an ID such as 9999
    // would stand above 20099.
    EXPECT_EQ(list.List().GetItemText(0, 0), "20099");
    EXPECT_EQ(list.List().GetItemText(total - 1, 0), "1");

    // A filter change while rows arrive: only the rows of the new search.
    list.OnCommand(CDorvoListDialogCore::IDC_REFRESH);
    ASSERT_TRUE(list.IsLoading());
    const QString typed = "Riga 1";
    list.OnListFilterChange(&list.List(), 2, &typed);
    list.Wait();
    // These are the names "Riga 10000" to "Riga 19999". The six banks and the names in the 9000s
    // do not contain "Riga 1".
    EXPECT_EQ(list.List().GetItemCount(), 10000);

    // Closing while rows arrive stops the load; the event loop runs on without it.
    list.m_arrColumns[2].m_strFilter.clear();
    list.OnCommand(CDorvoListDialogCore::IDC_REFRESH);
    ASSERT_TRUE(list.IsLoading());
    const int rows = list.List().GetItemCount();
    list.OnCancel();
    EXPECT_FALSE(list.IsLoading());
    // If the closed load still had work queued, it would run here and add rows.
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    EXPECT_EQ(list.List().GetItemCount(), rows);
}

TEST_F(AutoListDialogTest, AFailureWhileRowsArriveIsShownAndKeepsTheRowsRead) {
    CDatabase& d = db->db();
    // Adds IDs 100 to 5099, enough for the load to go on well after the first screen.
    d.ExecuteSQL("EXECUTE BLOCK AS DECLARE I INTEGER = 100; BEGIN WHILE (I < 5100) DO BEGIN "
                 "INSERT INTO AL_BANCA (ID, ABI, NOME) VALUES (:I, '1', 'Riga'); I = I + 1; END END");
    // A row far after the first screen fails to compute.
    d.ExecuteSQL("CREATE VIEW AL_VISTA (ID, ABI, NOME) AS SELECT ID, ABI, CAST(100 / (ID - 4000) AS VARCHAR(20)) "
                 "FROM AL_BANCA ORDER BY ID");
    BancaList list(&d);
    // The view has the same column names as the table, so the columns set up in the constructor
    // still fit.
    list.SetTableName("AL_VISTA");
    CMessageBoxResponder responder;
    list.Open();
    EXPECT_FALSE(list.IsLoading());
    ASSERT_EQ(responder.Count(), 1);
    EXPECT_NE(responder.LastText().indexOf("divide", 0, Qt::CaseInsensitive), -1) << responder.LastText().toStdString();
    // The rows before the failing one stay: the six banks and IDs 100 to 3999.
    EXPECT_EQ(list.List().GetItemCount(), 3906);
}

// The server restarts while the rows arrive and another statement attaches again before the
// next slice: the load ends with the lost connection's message saying the list is incomplete;
// it never stops as if the rows were all there.
TEST_F(AutoListDialogTest, ALoadCutOffByARestartEndsWithTheMessage) {
    // The test stops a server of its own, so the shared test database is not cut off. Declared
    // first, the server also outlives the database object and the list.
    CTestFirebirdServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Error().toStdString();
    const QString path = server.CopyTemplateDatabase();
    ASSERT_FALSE(path.isEmpty());
    // Reset before and after the test, so that a loss noted elsewhere does not count here and this
    // one does not reach the next test.
    CConnectionLoss::Restored();
    CDatabase d;
    d.Open(server.Params(path));
    d.ExecuteSQL("CREATE TABLE AL_BANCA (ID INTEGER NOT NULL PRIMARY KEY, ABI VARCHAR(10), NOME VARCHAR(40) "
                 "NOT NULL)");
    d.ExecuteSQL("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 20000) DO BEGIN "
                 "INSERT INTO AL_BANCA (ID, ABI, NOME) VALUES (:I, '1', 'Riga ' || :I); I = I + 1; END END");
    CMessageBoxResponder responder;
    BancaList list(&d);
    list.resize(700, 400);
    list.show();
    // Open is not used because it would wait for the last row. The restart has to come while the
    // load is still running.
    ASSERT_TRUE(list.IsLoading());
    const int first = list.List().GetItemCount();

    server.StopServer();
    ASSERT_TRUE(server.StartAgain()) << server.Error().toStdString();
    // The old connection is dead after the restart, so a first failure is expected. Up to two
    // failures are accepted, each of them a lost connection; a third ends the test. The DELETE
    // matches no row and serves only to use the connection.
    for (int attempt = 0;; ++attempt) {
        try {
            d.ExecuteSQL("DELETE FROM AL_BANCA WHERE 1 = 0");
            break;
        } catch (const CDBException& e) {
            ASSERT_EQ(e.m_kind, CDBException::Kind::ConnectionLost) << e.m_strError.toStdString();
            ASSERT_LT(attempt, 2);
        }
    }
    list.Wait();
    EXPECT_FALSE(list.IsLoading());
    // (the row the set stood on when the loss came is shown too)
    EXPECT_GE(list.List().GetItemCount(), first);
    EXPECT_LE(list.List().GetItemCount(), first + 1);
    // One message for the whole loss, although the load was to bring many more rows.
    ASSERT_EQ(responder.Count(), 1);
    EXPECT_TRUE(responder.LastText().startsWith(CConnectionLoss::Text()))
        << responder.LastText().toStdString();
    EXPECT_TRUE(responder.LastText().contains("L'elenco è incompleto")) << responder.LastText().toStdString();

    // A refresh reads every row.
    list.OnCommand(CDorvoListDialogCore::IDC_REFRESH);
    list.Wait();
    EXPECT_EQ(list.List().GetItemCount(), 20000);
    // The list lets go of its load before the database it reads from is closed.
    list.OnCancel();
    d.Close();
    CConnectionLoss::Restored();
}
