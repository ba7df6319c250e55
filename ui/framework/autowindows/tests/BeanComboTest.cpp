// Bean combos over a table of the test's own, and the exchange functions of the framework's
// controls, on real widgets.
#include "controls/CDecimalNumEdit.h"
#include "controls/CExtComboBox.h"
#include "controls/CNumEdit.h"
#include "dblib/CODBCRecordset.h"
#include "dblib/Decimal.h"
#include "framework/autowindows/CBeanCombo.h"
#include "framework/autowindows/DDX_Controls.h"
#include "platform/CDBException.h"
#include "platform/LocaleService.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

// A table with ids and text keys; keys "ab" and "AB" differ only in case, "l'a" holds an
// apostrophe.
class BeanFixture : public ::testing::Test {
protected:
    // The database is built once for the whole suite and shared by its tests, so they only read
    // the table: a row changed in one test would still be changed in the next.
    static void SetUpTestSuite() {
        s_db = std::make_unique<CTestDatabase>();
        CDatabase& db = s_db->db();
        db.ExecuteSQL("CREATE TABLE BEAN_REC (ID INTEGER NOT NULL PRIMARY KEY, CODICE VARCHAR(10) NOT NULL, "
                      "NOME VARCHAR(40))");
        // The ids leave gaps so that an id cannot be mistaken for an item position: ordered by id,
        // records 3, 5 and 7 become items 0, 1 and 2.
        db.ExecuteSQL("INSERT INTO BEAN_REC VALUES (3, 'ab', 'Tre')");
        db.ExecuteSQL("INSERT INTO BEAN_REC VALUES (5, 'AB', 'Cinque')");
        // The doubled quote is SQL's escape for a single one, so the stored key has three
        // characters.
        db.ExecuteSQL("INSERT INTO BEAN_REC VALUES (7, 'l''a', 'Sette')");
    }
    static void TearDownTestSuite() { s_db.reset(); }

    QWidget window;
    // The window owns the box as its Qt parent and must be declared before it. Both are new for
    // each test, so no selection carries over.
    CExtComboBox* box = new CExtComboBox(&window);
    // Static because SetUpTestSuite runs before any fixture object exists.
    inline static std::unique_ptr<CTestDatabase> s_db;
};

// A combo keyed by the numeric ID. The table name is a public member read at load time, so a test
// can point it at a missing table after construction.
class IdCombo : public CBeanComboLongData {
public:
    using CBeanComboLongData::CBeanComboLongData;
    QString table = QStringLiteral("BEAN_REC");

protected:
    void CaricaElementi() override {
        try {
            CODBCRecordset set(GetDatabase());
            // The bytes need a named variable: constData() points into them and must stay valid
            // while Open reads the statement.
            const QByteArray sql = ("SELECT ID, NOME FROM " + table + " ORDER BY ID").toLatin1();
            set.Open(sql.constData(), CRecordset::forwardOnly, CRecordset::readOnly);
            // Column 1 is the text shown and column 0 the key. The ORDER BY fixes the item
            // positions that the tests select by number.
            for (; !set.IsEOF(); set.MoveNext())
                AggiungiElemento(set.GetString(1), set.GetString(0).toLong());
        } catch (const CDBException& e) {
            // The exception ends here, so Carica returns normally after the message and the items
            // already in the box stay.
            AfxMessageBox(e);
        }
    }
};

// The same records keyed by CODICE. They are still ordered by ID, so "ab", "AB" and "l'a" come at
// positions 0, 1 and 2.
class CodeCombo : public CBeanComboStringData {
public:
    using CBeanComboStringData::CBeanComboStringData;

protected:
    void CaricaElementi() override {
        CODBCRecordset set(GetDatabase());
        set.Open("SELECT CODICE, NOME FROM BEAN_REC ORDER BY ID", CRecordset::forwardOnly, CRecordset::readOnly);
        for (; !set.IsEOF(); set.MoveNext())
            AggiungiElemento(set.GetString(1), set.GetString(0));
    }
};

// Runs the exchange from member to control. The lambda captures by reference, so the member's
// value at the time of the call is what gets shown.
bool Load(QWidget& window, const std::function<void(CDataExchange*)>& fn) {
    return CDataExchange::Run(&window, false, fn);
}
// Runs the exchange from control to member. The result is false when a validation inside the
// function refuses the value.
bool Save(QWidget& window, const std::function<void(CDataExchange*)>& fn) {
    return CDataExchange::Run(&window, true, fn);
}

} // namespace

// No exchange function is called here, so the combos are never bound to a box. Queries then answer
// -1 or an empty text, and a load has nowhere to put its items.
TEST_F(BeanFixture, WithoutABoxEveryOperationIsHarmless) {
    IdCombo ids(&s_db->db());
    ids.Carica();
    EXPECT_EQ(ids.Seleziona(), -1);
    EXPECT_EQ(ids.GetCurSel(), -1);
    EXPECT_EQ(ids.GetSelLBText(), "");
    QString text = "x";
    EXPECT_EQ(ids.GetLBText(0, text), -1);
    ids.SetID(5);
    ids.Memorizza();
    // Memorizza treats a missing box like a missing selection: it replaces the 5 set above with
    // -1, the key used when there is no null element.
    EXPECT_EQ(ids.GetID(), -1);
    CodeCombo codes(&s_db->db());
    // With a null element registered, its key takes the place of -1 as the fallback that Memorizza
    // stores.
    codes.AggiungiElementoNull(true, "(nessuno)", "-");
    codes.Memorizza();
    EXPECT_EQ(codes.GetID(), "-");
}

TEST_F(BeanFixture, LongKeysSelectAndReadBackTheirRecords) {
    IdCombo ids(&s_db->db());
    long key = 5;
    // The first exchange is what attaches the box to the combo. It has to come before Carica,
    // which otherwise has no box to fill; the exchange after Carica can then find the key among
    // the items.
    ASSERT_TRUE(Load(window, [&](CDataExchange* pDX) { DDX_BeanComboText(pDX, box, ids, key); }));
    ids.Carica();
    // Loading selects the key just loaded, not the one the combo held before.
    ASSERT_TRUE(Load(window, [&](CDataExchange* pDX) { DDX_BeanComboText(pDX, box, ids, key); }));
    EXPECT_EQ(ids.GetSelLBText(), "Cinque");
    key = 7;
    ASSERT_TRUE(Load(window, [&](CDataExchange* pDX) { DDX_BeanComboText(pDX, box, ids, key); }));
    EXPECT_EQ(ids.GetSelLBText(), "Sette");
    // An untouched form saves the key it showed.
    key = 0;
    ASSERT_TRUE(Save(window, [&](CDataExchange* pDX) { DDX_BeanComboText(pDX, box, ids, key); }));
    EXPECT_EQ(key, 7);
    // Moves the selection directly in the box, as a user would. Item 0 is the record with ID 3,
    // which the save must read from the box rather than from the key loaded earlier.
    box->SetCurSel(0);
    ASSERT_TRUE(Save(window, [&](CDataExchange* pDX) { DDX_BeanComboText(pDX, box, ids, key); }));
    EXPECT_EQ(key, 3);

    // A key no item carries: no selection, and saving gives -1.
    key = 42;
    ASSERT_TRUE(Load(window, [&](CDataExchange* pDX) { DDX_BeanComboText(pDX, box, ids, key); }));
    EXPECT_EQ(box->GetCurSel(), -1);
    ASSERT_TRUE(Save(window, [&](CDataExchange* pDX) { DDX_BeanComboText(pDX, box, ids, key); }));
    EXPECT_EQ(key, -1);

    // Without null element, Cancella leaves key -1 and no selection.
    ids.SetID(3);
    ids.Seleziona();
    ids.Cancella();
    EXPECT_EQ(ids.GetID(), -1);
    EXPECT_EQ(box->GetCurSel(), -1);
}

TEST_F(BeanFixture, NullElementAndReloads) {
    IdCombo ids(&s_db->db());
    // The null element is registered before the load, which puts it ahead of the records: item 0
    // is "(nessuna)" with key 0, and the three records move to items 1 to 3.
    ids.AggiungiElementoNull(true, "(nessuna)", 0);
    // This exchange only attaches the box and carries no key, so the test drives the key through
    // SetID and Seleziona.
    ASSERT_TRUE(Load(window, [&](CDataExchange* pDX) { DDX_BeanComboControl(pDX, box, ids); }));
    ids.Carica();
    ASSERT_EQ(box->count(), 4);
    EXPECT_EQ(box->itemText(0), "(nessuna)");
    ids.SetID(0);
    EXPECT_EQ(ids.Seleziona(), 0);
    EXPECT_TRUE(ids.IsNullID());
    ids.SetID(5);
    ids.Seleziona();
    EXPECT_FALSE(ids.IsNullID());
    // With an enabled null element Cancella goes back to that element's key and item, instead of
    // to -1 and no selection.
    ids.Cancella();
    EXPECT_EQ(ids.GetID(), 0);
    EXPECT_EQ(box->GetCurSel(), 0);

    // Mode 0 keeps the record selected before the reload; mode 1 selects the given one.
    ids.SetID(3);
    ids.Seleziona();
    // The 5 is ignored in mode 0, so record 3 stays selected. The count remains 4, which shows
    // that the null element is added again and the old items are gone.
    ids.CaricaESeleziona(0, 5);
    EXPECT_EQ(ids.GetSelLBText(), "Tre");
    EXPECT_EQ(box->count(), 4);
    ids.CaricaESeleziona(1, 5);
    EXPECT_EQ(ids.GetSelLBText(), "Cinque");
    // Mode 1 changes the combo's own key as well as the selection in the box.
    EXPECT_EQ(ids.GetID(), 5);
}

TEST_F(BeanFixture, TextKeysTellCaseApartAndKeepTheirTexts) {
    CodeCombo codes(&s_db->db());
    QString key = "AB";
    ASSERT_TRUE(Load(window, [&](CDataExchange* pDX) { DDX_BeanComboText(pDX, box, codes, key); }));
    codes.Carica();
    ASSERT_TRUE(Load(window, [&](CDataExchange* pDX) { DDX_BeanComboText(pDX, box, codes, key); }));
    // A search that ignored case would stop at item 0, "ab", and show "Tre". Loading "ab" next
    // checks the opposite direction.
    EXPECT_EQ(codes.GetSelLBText(), "Cinque");
    key = "ab";
    ASSERT_TRUE(Load(window, [&](CDataExchange* pDX) { DDX_BeanComboText(pDX, box, codes, key); }));
    EXPECT_EQ(codes.GetSelLBText(), "Tre");
    box->SetCurSel(2);
    ASSERT_TRUE(Save(window, [&](CDataExchange* pDX) { DDX_BeanComboText(pDX, box, codes, key); }));
    // The apostrophe comes back single, as stored.
    EXPECT_EQ(key, "l'a");

    // No selection gives the null element's key, enabled or not.
    codes.AggiungiElementoNull(false, "", "?");
    box->SetCurSel(-1);
    ASSERT_TRUE(Save(window, [&](CDataExchange* pDX) { DDX_BeanComboText(pDX, box, codes, key); }));
    EXPECT_EQ(key, "?");
    // The combo's key is now "?", equal to the null element's, yet a disabled null element does
    // not count as chosen.
    EXPECT_FALSE(codes.IsNullID());
    // Cancella uses the null element's key only when that element is enabled. Here it leaves an
    // empty key, whereas saving without a selection gave "?".
    codes.Cancella();
    EXPECT_EQ(codes.GetID(), "");

    // This registration replaces the disabled one and shows up in the box with the reload below:
    // three records plus "(tutti)" make four items.
    codes.AggiungiElementoNull(true, "(tutti)", "*");
    codes.CaricaESeleziona(1, "*");
    EXPECT_EQ(box->count(), 4);
    EXPECT_EQ(codes.GetSelLBText(), "(tutti)");
    EXPECT_TRUE(codes.IsNullID());
    // A reload empties the box first: the items (and their keys) are not doubled.
    codes.CaricaESeleziona(0, "");
    EXPECT_EQ(box->count(), 4);
    // Mode 0 kept the null element selected across the reload and ignored the empty key passed to
    // it.
    EXPECT_EQ(codes.GetID(), "*");
}

TEST_F(BeanFixture, ALoadErrorIsShownAndTheBoxKeepsWhatWasAdded) {
    IdCombo ids(&s_db->db());
    ids.table = "MANCANTE";
    ids.AggiungiElementoNull(true, "(nessuna)", 0);
    ASSERT_TRUE(Load(window, [&](CDataExchange* pDX) { DDX_BeanComboControl(pDX, box, ids); }));
    // The responder must be in place before the load, because the message box is raised inside
    // Carica.
    CMessageBoxResponder responder;
    ids.Carica();
    EXPECT_EQ(responder.Count(), 1);
    // The null element goes in before the query runs, so it is the one item left after the
    // failure.
    EXPECT_EQ(box->count(), 1);
}

TEST_F(BeanFixture, ABoxThatHasGoneIsNotUsed) {
    IdCombo ids(&s_db->db());
    ASSERT_TRUE(Load(window, [&](CDataExchange* pDX) { DDX_BeanComboControl(pDX, box, ids); }));
    ids.Carica();
    ids.SetID(3);
    ids.Seleziona();
    // A deleted Qt child takes itself off its parent's list, so the window will not delete the box
    // a second time.
    delete box;
    box = nullptr;
    EXPECT_EQ(ids.GetComboBox(), nullptr);
    EXPECT_EQ(ids.GetSelLBText(), "");
    // With the box gone the combo behaves as if it had never been attached: loading and selecting
    // are still allowed and have no effect.
    ids.Carica();
    EXPECT_EQ(ids.Seleziona(), -1);
}

// --- Exchange functions of the controls ----------------------------------------------------

TEST(ControlExchangeTest, CombosByTextCharacterAndId) {
    QWidget window;
    auto* combo = new CExtComboBox(&window);
    // The last item's data is 0x155: its low byte 0x55 is 'U' and a higher bit is set too, which
    // tells a comparison of the low byte from one of the whole word. "Nessuno" carries 0, the case
    // that could be confused with an empty value.
    const struct {
        const char* text;
        DWORD data;
    } items[] = {{"Bianco", 'B'}, {"Nero", 'N'}, {"Nessuno", 0}, {"Blu", 0x100 + 'U'}};
    // The data goes to the index AddString returns, so text and data stay paired wherever the box
    // puts the item.
    for (const auto& it : items)
        combo->SetItemData(combo->AddString(it.text), it.data);

    // By text: prefix, case ignored; no match keeps the selection; saving reads the text.
    const struct {
        const char* loaded;
        int selected; // after loading, starting from item 3
    } texts[] = {{"ne", 1}, {"BLU", 3}, {"verde", 3}, {"", 3}};
    // "ne" is a prefix of both "Nero" and "Nessuno", and the first match wins, so item 1 is
    // selected.
    for (const auto& c : texts) {
        SCOPED_TRACE(c.loaded);
        combo->SetCurSel(3);
        QString value = c.loaded;
        ASSERT_TRUE(Load(window, [&](CDataExchange* pDX) { DDX_ComboControl(pDX, combo, value); }));
        EXPECT_EQ(combo->GetCurSel(), c.selected);
    }
    QString text = "x";
    combo->SetCurSel(-1);
    // Saving without a selection overwrites the member with an empty text; it does not keep the
    // "x".
    ASSERT_TRUE(Save(window, [&](CDataExchange* pDX) { DDX_ComboControl(pDX, combo, text); }));
    EXPECT_EQ(text, "");

    // By character (low byte of the data word).
    const struct {
        const char* loaded;
        int selected;
    } chars[] = {{"N", 1}, {"Uomo", 3}, {"", -1}, {"z", -1}};
    // Only the first character of the loaded text counts, so "Uomo" finds 'U' in 0x155. An empty
    // text clears the selection instead of matching the item whose data is 0.
    for (const auto& c : chars) {
        SCOPED_TRACE(c.loaded);
        combo->SetCurSel(0);
        QString value = c.loaded;
        ASSERT_TRUE(Load(window, [&](CDataExchange* pDX) { DDX_CBDataCharControl(pDX, combo, value); }));
        EXPECT_EQ(combo->GetCurSel(), c.selected);
    }
    // Saving turns the low byte into a one-character text: 0x155 gives "U". A zero byte gives an
    // empty text, the same result as no selection.
    const struct {
        int selected;
        const char* saved;
    } charSaves[] = {{3, "U"}, {2, ""}, {-1, ""}};
    for (const auto& c : charSaves) {
        SCOPED_TRACE(c.selected);
        combo->SetCurSel(c.selected);
        QString value = "x";
        ASSERT_TRUE(Save(window, [&](CDataExchange* pDX) { DDX_CBDataCharControl(pDX, combo, value); }));
        EXPECT_EQ(value, c.saved);
    }

    // By id: no selection keeps the value.
    long id = 'N';
    combo->SetCurSel(0);
    ASSERT_TRUE(Load(window, [&](CDataExchange* pDX) { DDX_CBDataLongControl(pDX, combo, id); }));
    EXPECT_EQ(combo->GetCurSel(), 1);
    // An id that no item carries clears the selection, unlike the exchange by text. The save that
    // follows leaves 999 in place, so loading and saving an unknown id does not lose it.
    id = 999;
    ASSERT_TRUE(Load(window, [&](CDataExchange* pDX) { DDX_CBDataLongControl(pDX, combo, id); }));
    EXPECT_EQ(combo->GetCurSel(), -1);
    ASSERT_TRUE(Save(window, [&](CDataExchange* pDX) { DDX_CBDataLongControl(pDX, combo, id); }));
    EXPECT_EQ(id, 999);
    combo->SetCurSel(0);
    ASSERT_TRUE(Save(window, [&](CDataExchange* pDX) { DDX_CBDataLongControl(pDX, combo, id); }));
    EXPECT_EQ(id, 'B');
}

TEST(ControlExchangeTest, NumericEditsAndTheirMembers) {
    QWidget window;
    auto* numbers = new CNumEdit(&window);
    auto* decimals = new CDecimalNumEdit(&window);
    double d = 12.5;
    ASSERT_TRUE(Load(window, [&](CDataExchange* pDX) { DDX_NumEditControl(pDX, numbers, d); }));
    // Cleared so that the 12.5 can only come back from the edit.
    d = 0;
    ASSERT_TRUE(Save(window, [&](CDataExchange* pDX) { DDX_NumEditControl(pDX, numbers, d); }));
    EXPECT_EQ(d, 12.5);

    // Text members use '.' and no grouping both ways (with the edit's two decimals); an empty
    // text loads as 0.
    const struct {
        const char* loaded;
        const char* saved;
    } texts[] = {{"1234.56", "1234.56"}, {"-0.5", "-0.50"}, {"", "0.00"}, {"1234567.1", "1234567.10"}};
    // Each case makes a round trip through the edit. The "x" in between proves that the save wrote
    // the member, and "-0.5" comes back as "-0.50" because the edit pads to two decimals.
    for (const auto& c : texts) {
        SCOPED_TRACE(c.loaded);
        QString value = c.loaded;
        ASSERT_TRUE(Load(window, [&](CDataExchange* pDX) { DDX_DecimalNumEditControl(pDX, decimals, value); }));
        value = "x";
        ASSERT_TRUE(Save(window, [&](CDataExchange* pDX) { DDX_DecimalNumEditControl(pDX, decimals, value); }));
        EXPECT_EQ(value, c.saved);
    }
    // The value goes in as a long and is read back first as a Decimal, then as a long: the
    // member's type may differ between exchanges on the same edit.
    long whole = 41;
    ASSERT_TRUE(Load(window, [&](CDataExchange* pDX) { DDX_DecimalNumEditControl(pDX, decimals, whole); }));
    Decimal exact;
    ASSERT_TRUE(Save(window, [&](CDataExchange* pDX) { DDX_DecimalNumEditControl(pDX, decimals, exact); }));
    EXPECT_EQ(exact, Decimal(41));
    whole = 0;
    ASSERT_TRUE(Save(window, [&](CDataExchange* pDX) { DDX_DecimalNumEditControl(pDX, decimals, whole); }));
    EXPECT_EQ(whole, 41);
}

TEST(ControlExchangeTest, CheckBoxMonthPickerAndTextRange) {
    QWidget window;
    auto* check = new QCheckBox(&window);
    check->setChecked(true);
    // The 5 is neither of the two check states. Loading corrects the member itself to 0 and
    // unchecks the box, which was checked beforehand so that the change shows.
    long state = 5;
    ASSERT_TRUE(Load(window, [&](CDataExchange* pDX) { DDX_Check(pDX, check, state); }));
    EXPECT_EQ(state, 0);
    EXPECT_FALSE(check->isChecked());

    auto* picker = new QDateTimeEdit(&window);
    long year = 2024, month = 2;
    ASSERT_TRUE(Load(window, [&](CDataExchange* pDX) { DDX_DateTimeCtrl_AnnoMese(pDX, picker, year, month); }));
    EXPECT_EQ(picker->displayFormat(), "MM/yyyy");
    // Year and month do not make a full date, so loading fills in the first day of the month at
    // midnight.
    EXPECT_EQ(picker->dateTime(), QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    year = month = 0;
    ASSERT_TRUE(Save(window, [&](CDataExchange* pDX) { DDX_DateTimeCtrl_AnnoMese(pDX, picker, year, month); }));
    EXPECT_EQ(year, 2024);
    EXPECT_EQ(month, 2);
    // Qt shows the special text when the value is at its minimum. Saving takes that state as no
    // date and sets both members to -1.
    picker->setSpecialValueText(" ");
    picker->setDateTime(picker->minimumDateTime());
    ASSERT_TRUE(Save(window, [&](CDataExchange* pDX) { DDX_DateTimeCtrl_AnnoMese(pDX, picker, year, month); }));
    EXPECT_EQ(year, -1);
    EXPECT_EQ(month, -1);

    // The bounds are 0 and 10, both included. In " 10.0abc" the leading space and the trailing
    // letters do not matter: 10.0 is read and passes. "abc" has no number at all and passes too.
    const struct {
        const char* text;
        bool passes;
    } ranges[] = {{"5", true}, {" 10.0abc", true}, {"10.5", false}, {"abc", true}, {"-1", false}, {"+2", true}};
    for (const auto& c : ranges) {
        SCOPED_TRACE(c.text);
        CMessageBoxResponder responder;
        const QString text = c.text;
        EXPECT_EQ(Save(window, [&](CDataExchange* pDX) {
                      // The exchange needs a current control before a validation runs. The check
                      // box only fills that role, since the text comes from a variable.
                      pDX->PrepareCtrl(check);
                      DDV_MinMaxDouble(pDX, text, 0.0, 10.0);
                  }),
                  c.passes);
    }
}
