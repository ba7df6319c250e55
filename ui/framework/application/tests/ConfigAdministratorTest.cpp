/*
 * Checks how configuration values are loaded from the CONFIGURAZIONE table, converted to numbers
 * and flags and written back, and how the definition of an additional field travels through that
 * table as one text. The fixture writes and reads rows with plain SQL, past the administrator, so
 * that the table and the administrator's loaded values are judged separately. The getters answer
 * from what Initialize loaded, and a second Initialize replaces it. The filter map and the
 * exchange of a field with Qt controls are checked at the end, outside the fixture and without a
 * database.
 */
#include "framework/application/CConfigAdministrator.h"
#include "framework/lists/CMapFilterParams.h"
#include "platform/MessageBoxResponder.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/testing/CTestDatabase.h"
#include "prodb/CConfigurazioneSet.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A class of the tests' own that can be created as a local variable, so that two administrators
// can stand side by side over one table, as writer and reader do below.
class TestConfigAdministrator : public CConfigAdministrator {
public:
    TestConfigAdministrator() = default;
};

using Param = CConfigAdministrator::CAdditionalParam;

class ConfigAdministrator : public ::testing::Test {
protected:
    // MATCHING (CHIAVE) updates the row of that key or inserts one, so putting a key twice still
    // leaves a single row. The tests call this before Initialize, which then loads the rows.
    void put(const QString& key, const QString& value) {
        m_t.db().ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) MATCHING (CHIAVE)", {key, value});
    }
    // The stored value; "<none>" when the key has no row.
    QString stored(const QString& key) {
        QSqlQuery q(m_t.db().Connection());
        q.prepare("SELECT VALORE FROM CONFIGURAZIONE WHERE CHIAVE = ?");
        q.addBindValue(key);
        // A statement that fails gives the same text as a missing row. A row with an empty value
        // gives an empty string instead, so the two stay apart.
        if (!q.exec() || !q.next())
            return QStringLiteral("<none>");
        return q.value(0).toString();
    }
    CTestDatabase m_t;
};

TEST_F(ConfigAdministrator, LoadsTheTableAndConvertsValues) {
    put("precisione/prezzi", "4");
    put("a/negativo", "-12");
    // Blanks in front are passed over and the conversion stops at the first letter, so the numeric
    // getters return 42 while GetParam returns the text untouched.
    put("a/lettere", "  42abc");
    put("a/zero", "0");
    put("a/due", "2");
    put("a/testo", "abc");
    // Too large for a 32-bit int: GetParamAsInt stops at INT_MAX, while GetParamAsLong returns the
    // whole number. The expectation needs a 64-bit long.
    put("a/grande", "99999999999");
    TestConfigAdministrator cfg;
    ASSERT_EQ(cfg.Initialize(&m_t.db()), TRUE);

    struct Case {
        const char* key;
        QString text;
        int asInt;
        long asLong;
        bool asBool;
    };
    // The flag follows the number: -12 and 2 are true, while "abc" converts to 0 and is false. A
    // key without a row gives an empty text, 0 and false. Keys are compared with their case, so
    // the upper-case spelling of the first key counts as missing.
    const std::vector<Case> cases = {
        {"precisione/prezzi", "4", 4, 4, true},
        {"a/negativo", "-12", -12, -12, true},
        {"a/lettere", "  42abc", 42, 42, true},
        {"a/zero", "0", 0, 0, false},
        {"a/due", "2", 2, 2, true},
        {"a/testo", "abc", 0, 0, false},
        {"a/grande", "99999999999", INT_MAX, 99999999999L, true},
        {"manca", "", 0, 0, false},
        {"PRECISIONE/PREZZI", "", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(cfg.GetParam(c.key), c.text);
        EXPECT_EQ(cfg.GetParamAsInt(c.key), c.asInt);
        EXPECT_EQ(cfg.GetParamAsLong(c.key), c.asLong);
        EXPECT_EQ(cfg.GetParamAsBool(c.key), c.asBool);
    }

    // Loading again forgets the keys that are no longer in the table.
    m_t.db().ExecuteSQL("DELETE FROM CONFIGURAZIONE WHERE CHIAVE = 'a/testo'");
    ASSERT_EQ(cfg.Initialize(&m_t.db()), TRUE);
    EXPECT_EQ(cfg.GetParam("a/testo"), QString());
    // A key still in the table must come back, which shows that the second load reads the rows
    // again and does not merely empty the map.
    EXPECT_EQ(cfg.GetParam("a/due"), QString("2"));

    // A load from a database that was never opened, or from none, returns FALSE and keeps the
    // values of the last good load: "a/due" is still "2" afterwards.
    CDatabase closed;
    EXPECT_EQ(cfg.Initialize(&closed), FALSE);
    EXPECT_EQ(cfg.Initialize(nullptr), FALSE);
    EXPECT_EQ(cfg.GetParam("a/due"), QString("2"));
}

TEST_F(ConfigAdministrator, UpdateParamsWritesAllKeysOrNone) {
    put("default/documento/iva", "22");
    TestConfigAdministrator cfg;
    ASSERT_EQ(cfg.Initialize(&m_t.db()), TRUE);

    // One key exists already and the others are new, so both the update and the insert are
    // covered. The entry with an empty key is skipped without failing the rest, and the value with
    // quotes must arrive in the table character for character.
    QMap<QString, QString> changes{
        {"default/documento/iva", "10"}, {"nuova/chiave", "x' OR '1'='1"}, {"", "ignorata"}, {"vuota", ""}};
    ASSERT_TRUE(cfg.UpdateParams(changes, &m_t.db()));
    // The caller had no transaction open, so none may be left open when UpdateParams returns.
    EXPECT_FALSE(m_t.db().IsInTransaction());
    EXPECT_EQ(stored("default/documento/iva"), QString("10"));
    EXPECT_EQ(stored("nuova/chiave"), QString("x' OR '1'='1"));
    // An empty value is stored as a row with an empty text; it neither deletes the key nor skips
    // it.
    EXPECT_EQ(stored("vuota"), QString(""));
    EXPECT_EQ(stored(""), QString("<none>"));
    // The loaded values follow a successful update at once, with no new Initialize in between.
    EXPECT_EQ(cfg.GetParam("nuova/chiave"), QString("x' OR '1'='1"));
    EXPECT_EQ(cfg.GetParamAsInt("default/documento/iva"), 10);
    // An insert beside the existing row would give 2 here; the key must have been updated in
    // place.
    QSqlQuery count(m_t.db().Connection());
    ASSERT_TRUE(count.exec("SELECT COUNT(*) FROM CONFIGURAZIONE WHERE CHIAVE = 'default/documento/iva'") &&
                count.next());
    EXPECT_EQ(count.value(0).toInt(), 1);

    // A value the table cannot hold fails the whole update: nothing stored, nothing changed.
    CMessageBoxResponder responder;
    // QMap keeps its keys sorted, so the value of 300 characters under "z/troppo" comes last.
    // Walked in that order, two good writes precede the failure and have to be undone with it.
    QMap<QString, QString> failing{
        {"a/prima", "1"}, {"default/documento/iva", "4"}, {"z/troppo", QString(300, 'x')}};
    EXPECT_FALSE(cfg.UpdateParams(failing, &m_t.db()));
    EXPECT_EQ(responder.Count(), 1);
    // The type also carries the buttons of the box, so the icon bits are masked out before
    // comparing.
    EXPECT_EQ(responder.Requests().value(0).type & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_FALSE(m_t.db().IsInTransaction());
    EXPECT_EQ(stored("a/prima"), QString("<none>"));
    EXPECT_EQ(stored("default/documento/iva"), QString("10"));
    // The loaded values must match the table after the failure: still "10" and not the "4" of the
    // refused update.
    EXPECT_EQ(cfg.GetParam("default/documento/iva"), QString("10"));
    EXPECT_EQ(cfg.GetParam("a/prima"), QString());

    // Inside the caller's transaction the caller decides.
    m_t.db().BeginTrans();
    // UpdateParams works inside the transaction it finds open and leaves it open, so the Rollback
    // below takes the new row away again.
    ASSERT_TRUE(cfg.UpdateParams({{"in/transazione", "1"}}, &m_t.db()));
    EXPECT_TRUE(m_t.db().IsInTransaction());
    m_t.db().Rollback();
    EXPECT_EQ(stored("in/transazione"), QString("<none>"));

    // With the empty key skipped nothing is left to write, which counts as success and shows no
    // message.
    EXPECT_TRUE(cfg.UpdateParams({{"", "niente"}}, &m_t.db()));
    CDatabase closed;
    EXPECT_FALSE(cfg.UpdateParams({{"a/b", "1"}}, &closed));
    // One message came from the value that was too long and one from the closed database.
    EXPECT_EQ(responder.Count(), 2);
}

TEST_F(ConfigAdministrator, SlashSplitTakesOneSegment) {
    struct Case {
        QString text;
        int n;
        QString expected;
    };
    // Segments count from 0. An index past the last one, or a negative one, gives an empty text.
    // An empty segment keeps its place, so segment 1 of "a//c" is empty and not "c".
    const std::vector<Case> cases = {
        {"tabella/ARTICOLO/COLORE", 0, "tabella"},
        {"tabella/ARTICOLO/COLORE", 2, "COLORE"},
        {"tabella/ARTICOLO/COLORE", 3, ""},
        {"tabella/ARTICOLO/COLORE", -1, ""},
        {"a//c", 1, ""},
        {"solo", 0, "solo"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CConfigAdministrator::SlashSplit(c.text, c.n), c.expected)
            << c.text.toStdString() << " " << c.n;
}

TEST_F(ConfigAdministrator, AdditionalFieldDefinitionsRoundTrip) {
    Param p;
    p.m_strTable = "ARTICOLO";
    p.m_strName = "COLORE";
    p.m_strLabel = "Colore";
    p.m_nMandatory = 1;
    p.m_nType = Param::typeInteger;
    EXPECT_EQ(p.ToStringKey(), QString("tabella/ARTICOLO/COLORE"));
    EXPECT_EQ(p.ToString(), QString("l=Colore|m=1|t=2"));
    EXPECT_EQ(p.ToStringType(), QString("Intero"));

    struct Case {
        QString text;
        QString label;
        int mandatory;
        int type;
    };
    // Blanks around a piece are trimmed. The empty piece in "||" is passed over and reading goes
    // on, whereas a piece made only of blanks ends the list. In the last case the unknown "x=9" is
    // ignored, "t=2" is still read, and "ripeti" does not replace the label.
    const std::vector<Case> cases = {
        {"l=Colore|m=1|t=2", "Colore", 1, 2},
        {" l=Taglia || m=0 |t=1", "Taglia", 0, 1},
        {"t=1|m=1", "", 1, 1},                  // no label piece: no label
        {"l=|m=0|t=1", "", 0, 1},               // an empty label: no label
        {"Note interne", "Note interne", 0, 0}, // a plain caption
        {"l=A|  |m=1", "A", 0, 0},              // a blank piece ends the list
        {"l=A|x=9|t=2|ripeti", "A", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // A new Param for each case, so a 0 expected for a piece the text lacks is the initial
        // value and not a leftover.
        Param q;
        q.FromString(c.text);
        EXPECT_EQ(q.m_strLabel, c.label);
        EXPECT_EQ(q.m_nMandatory, c.mandatory);
        EXPECT_EQ(q.m_nType, c.type);
    }

    // A plain caption leaves a type and a flag already set as they were.
    Param caption;
    // Both are set away from their initial 0, otherwise a caption that reset them would go
    // unnoticed.
    caption.m_nType = Param::typeYesNo;
    caption.m_nMandatory = 1;
    caption.FromString("Spedizione");
    EXPECT_EQ(caption.m_strLabel, QString("Spedizione"));
    EXPECT_EQ(caption.m_nType, int(Param::typeYesNo));
    EXPECT_EQ(caption.m_nMandatory, 1);
    EXPECT_EQ(caption.ToStringType(), QString("Si/No"));

    // Through the table: stored by one administrator, read back by another.
    CConfigurazioneSet rs(&m_t.db());
    // The recordset serves as a carrier here: its key and value members are handed to
    // UpdateParams, which stores the row.
    p.ToRecordset(rs);
    EXPECT_EQ(rs.m_CHIAVE, QString("tabella/ARTICOLO/COLORE"));
    TestConfigAdministrator writer;
    ASSERT_TRUE(writer.UpdateParams({{rs.m_CHIAVE, rs.m_VALORE}}, &m_t.db()));
    // The second administrator loads for itself, so what it returns has come from the table and
    // not from the writer's memory.
    TestConfigAdministrator reader;
    ASSERT_EQ(reader.Initialize(&m_t.db()), TRUE);
    const Param back = reader.GetAdditionalParam("ARTICOLO", "COLORE");
    EXPECT_EQ(back.ToString(), p.ToString());
    Param fromRow;
    // The table and the name are not part of the value text; they are cut out of the key
    // "tabella/ARTICOLO/COLORE".
    fromRow.FromRecordset(rs);
    EXPECT_EQ(fromRow.m_strTable, QString("ARTICOLO"));
    EXPECT_EQ(fromRow.m_strName, QString("COLORE"));
    EXPECT_EQ(fromRow.ToString(), p.ToString());
    // A field without a definition is no error: it comes back with no label and as a string.
    const Param none = reader.GetAdditionalParam("ARTICOLO", "PESO");
    EXPECT_EQ(none.m_strLabel, QString());
    EXPECT_EQ(none.ToStringType(), QString("Stringa"));
}

TEST_F(ConfigAdministrator, MandatoryCheckConcernsTextFieldsOnly) {
    struct Case {
        int type, mandatory;
        QString value;
        bool ok;
    };
    // Only a mandatory string with an empty m_strValue is refused. Integer and yes/no fields
    // exchange m_nValue instead, so an empty text says nothing about them.
    const std::vector<Case> cases = {
        {Param::typeString, 1, "", false}, {Param::typeString, 1, "x", true},
        {Param::typeString, 0, "", true},  {Param::typeInteger, 1, "", true},
        {Param::typeYesNo, 1, "", true},
    };
    for (const Case& c : cases) {
        Param p;
        p.m_nType = c.type;
        p.m_nMandatory = c.mandatory;
        p.m_strValue = c.value;
        EXPECT_EQ(p.Check(), c.ok) << c.type << " " << c.mandatory;
    }
}

TEST(MapFilterParams, KeepsTextsAndNumbers) {
    CMapFilterParams m;
    m.SetAt("descrizione", "Vite");
    m.SetAt("id", 42L);
    m.SetAt("anno", -2024);
    QString s;
    // Starting from 7, a value no entry holds, proves that each successful GetAt really writes its
    // result.
    long l = 7;
    int i = 7;
    ASSERT_TRUE(m.GetAt("id", s));
    EXPECT_EQ(s, QString("42"));
    ASSERT_TRUE(m.GetAt("anno", l));
    EXPECT_EQ(l, -2024L);
    ASSERT_TRUE(m.GetAt("id", i));
    EXPECT_EQ(i, 42);
    // The result tells whether the name exists, not whether its text is a number: "Vite" gives
    // true and 0, replacing the 42 left in the variable.
    ASSERT_TRUE(m.GetAt("descrizione", i));
    EXPECT_EQ(i, 0);

    // A missing name leaves the out value alone.
    s = "prima";
    l = 5;
    i = 6;
    EXPECT_FALSE(m.GetAt("manca", s));
    EXPECT_FALSE(m.GetAt("manca", l));
    EXPECT_FALSE(m.GetAt("manca", i));
    EXPECT_EQ(s, QString("prima"));
    EXPECT_EQ(l, 5L);
    EXPECT_EQ(i, 6);

    CMapFilterParams copy(m);
    CMapFilterParams assigned;
    // A name of its own before the assignment shows that assigning replaces the content and does
    // not merge it.
    assigned.SetAt("altro", "x");
    assigned = m;
    EXPECT_FALSE(assigned.IsDefined("altro"));
    EXPECT_TRUE(m.UnsetAt("id"));
    EXPECT_FALSE(m.UnsetAt("id"));
    // Both copies were taken before the removal and must not follow it: each holds entries of its
    // own.
    EXPECT_TRUE(copy.IsDefined("id"));
    EXPECT_TRUE(assigned.IsDefined("id"));
    m.UnsetAll();
    EXPECT_FALSE(m.IsDefined("descrizione"));
    EXPECT_TRUE(copy.IsDefined("descrizione"));
}

} // namespace

TEST(AdditionalParamExchange, LabelValueAndCheckBoxAreExchangedByControlId) {
    QWidget window;
    auto* label = new QLabel(&window);
    auto* value = new QLineEdit(&window);
    auto* check = new QCheckBox(&window);
    CDialogItem::SetID(label, 200);
    CDialogItem::SetID(value, 201);
    CDialogItem::SetID(check, 202);
    // With save false the members go to the controls, with save true the controls go back to the
    // members. The result is false when a field refuses its content.
    auto run = [&](bool save, const std::function<void(CDataExchange*)>& fn) { return CDataExchange::Run(&window, save, fn); };

    // A text field: label and text, its length checked.
    CConfigAdministrator::CAdditionalParam text;
    text.FromString("l=Colore|m=1|t=0");
    text.m_strValue = "rosso";
    ASSERT_TRUE(run(false, [&](CDataExchange* pDX) { text.DDX(pDX, 200, 201, 8); }));
    EXPECT_EQ(label->text(), "Colore");
    EXPECT_EQ(value->text(), "rosso");
    value->setText("verde");
    ASSERT_TRUE(run(true, [&](CDataExchange* pDX) { text.DDX(pDX, 200, 201, 8); }));
    EXPECT_EQ(text.m_strValue, "verde");
    EXPECT_EQ(value->maxLength(), 8); // the length is limited as the binder limits it

    // An integer field: the binder's integer exchange and its message.
    CConfigAdministrator::CAdditionalParam number;
    number.FromString("l=Taglia|m=0|t=2");
    number.m_nValue = 42;
    ASSERT_TRUE(run(false, [&](CDataExchange* pDX) { number.DDX(pDX, 200, 201, 0); }));
    EXPECT_EQ(label->text(), "Taglia");
    EXPECT_EQ(value->text(), "42");
    {
        // Has to exist before the exchange runs, because refusing "XL" shows a message box that it
        // answers and records.
        CMessageBoxResponder responder;
        value->setText("XL");
        EXPECT_FALSE(run(true, [&](CDataExchange* pDX) { number.DDX(pDX, 200, 201, 0); }));
        EXPECT_EQ(responder.LastText(), "Immettere un numero intero.");
    }

    // A yes/no field on a check box, whose caption is the label both ways.
    CConfigAdministrator::CAdditionalParam yesNo;
    yesNo.FromString("l=Omaggio|m=0|t=1");
    yesNo.m_nValue = 1;
    ASSERT_TRUE(run(false, [&](CDataExchange* pDX) { yesNo.DDX_Check(pDX, 202); }));
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(check->text(), "Omaggio");
    // State and caption are both changed, because saving reads both back, and the label of the
    // definition takes over the new caption.
    check->setChecked(false);
    check->setText("Omaggio cliente");
    ASSERT_TRUE(run(true, [&](CDataExchange* pDX) { yesNo.DDX_Check(pDX, 202); }));
    EXPECT_EQ(yesNo.m_nValue, 0);
    EXPECT_EQ(yesNo.m_strLabel, "Omaggio cliente");

    // Missing controls are passed over.
    EXPECT_TRUE(run(true, [&](CDataExchange* pDX) {
        // No control carries these ids. The exchange still succeeds, and the members keep what
        // they had.
        yesNo.DDX_Check(pDX, 999);
        text.DDX(pDX, 998, 997, 8);
    }));
    EXPECT_EQ(text.m_strLabel, "Colore");
}
