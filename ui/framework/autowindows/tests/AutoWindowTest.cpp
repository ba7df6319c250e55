// Automatic windows: mandatory fields learnt from the NOT NULL columns of a table of the
// test's own, their tint and their check, on real widgets.
#include "controls/CDecimalNumEdit.h"
#include "controls/CExtComboBox.h"
#include "dblib/CDorvoRecordset.h"
#include "framework/autowindows/CDorvoAutoChildDialog.h"
#include "framework/autowindows/CDorvoAutoWindow.h"
#include "framework/dialogs/CDorvoFormDialog.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"
#include "platform/widgets/CDataExchange.h"
#include <QFormLayout>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each bound kind twice: NOT NULL and nullable.
class AutoRecordset : public CDorvoRecordset {
public:
    using CDorvoRecordset::CDorvoRecordset;
    long m_ID = 0;
    QString m_NOME, m_NOTE, m_TIPO, m_TIPO2, m_PREZZO, m_PREZZO2;
    long m_QTA = 0, m_QTA2 = 0, m_REP = 0, m_REP2 = 0;

    QString GetDefaultSQL() override { return "[AUTO_REC]"; }
    // The column names are what link a bound member to the NOT NULL information of the table. ID
    // is exchanged here but has no control in the form, so it never becomes a mandatory field.
    void DoFieldExchange(CFieldExchange* pFX) override {
        pFX->SetFieldType(CFieldExchange::outputColumn);
        RFX_Long(pFX, "[ID]", m_ID);
        RFX_Text(pFX, "[NOME]", m_NOME, 40);
        RFX_Text(pFX, "[NOTE]", m_NOTE, 40);
        RFX_Long(pFX, "[QTA]", m_QTA);
        RFX_Long(pFX, "[QTA2]", m_QTA2);
        RFX_Text(pFX, "[TIPO]", m_TIPO, 1);
        RFX_Text(pFX, "[TIPO2]", m_TIPO2, 1);
        RFX_Long(pFX, "[REP]", m_REP);
        RFX_Long(pFX, "[REP2]", m_REP2);
        RFX_Text(pFX, "[PREZZO]", m_PREZZO, 30);
        RFX_Text(pFX, "[PREZZO2]", m_PREZZO2, 30);
    }
};

class AutoForm : public CDorvoAutoWindow<CDorvoFormDialog> {
public:
    // The recordset is a member and the form keeps a pointer to it, so both live equally long. The
    // tests reach it directly to set values without going through the controls.
    explicit AutoForm(CDatabase* db) : CDorvoAutoWindow<CDorvoFormDialog>(db), set(db) {
        auto* form = new QFormLayout(this);
        form->addRow("Nome", nome);
        form->addRow("Note", note);
        form->addRow("Quantità", qta);
        form->addRow("Quantità 2", qta2);
        form->addRow("Tipo", tipo);
        form->addRow("Tipo 2", tipo2);
        form->addRow("Reparto", rep);
        form->addRow("Reparto 2", rep2);
        // Without a label the check has to name this field in another way. The object name set
        // below is not what it reports: the message shows the column, PREZZO.
        form->addRow(prezzo); // no label
        form->addRow("Prezzo 2", prezzo2);
        prezzo->setObjectName("editPrezzo");
        SetRecordset(&set);
    }
    // The order of these calls is the order in which mandatory fields are registered, and so the
    // order in which the check looks for an empty one.
    void DoDataExchange(CDataExchange* pDX) override {
        ++exchanges;
        DDX_Text(pDX, nome, set.m_NOME);
        DDX_Text(pDX, note, set.m_NOTE);
        DDX_Text(pDX, qta, set.m_QTA);
        DDX_Text(pDX, qta2, set.m_QTA2);
        DDX_CBDataCharControl(pDX, tipo, set.m_TIPO);
        DDX_CBDataCharControl(pDX, tipo2, set.m_TIPO2);
        DDX_CBDataLongControl(pDX, rep, set.m_REP);
        DDX_CBDataLongControl(pDX, rep2, set.m_REP2);
        DDX_DecimalNumEditControl(pDX, prezzo, set.m_PREZZO);
        DDX_DecimalNumEditControl(pDX, prezzo2, set.m_PREZZO2);
        // Binds the same control and column a second time, to show that a field is registered once
        // only.
        if (twice)
            DDX_Text(pDX, nome, set.m_NOME);
    }

    AutoRecordset set;
    QLineEdit* nome = new QLineEdit;
    QLineEdit* note = new QLineEdit;
    QLineEdit* qta = new QLineEdit;
    QLineEdit* qta2 = new QLineEdit;
    CExtComboBox* tipo = new CExtComboBox;
    CExtComboBox* tipo2 = new CExtComboBox;
    CExtComboBox* rep = new CExtComboBox;
    CExtComboBox* rep2 = new CExtComboBox;
    CDecimalNumEdit* prezzo = new CDecimalNumEdit;
    CDecimalNumEdit* prezzo2 = new CDecimalNumEdit;
    int exchanges = 0;
    bool twice = false;
};

class AutoWindowTest : public ::testing::Test {
protected:
    // One database serves the whole suite, because the tests write no rows. They need only the
    // table's column definitions.
    static void SetUpTestSuite() {
        s_db = std::make_unique<CTestDatabase>();
        s_db->db().ExecuteSQL(
            "CREATE TABLE AUTO_REC (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40) NOT NULL, NOTE VARCHAR(40), "
            "QTA INTEGER NOT NULL, QTA2 INTEGER, TIPO CHAR(1) NOT NULL, TIPO2 CHAR(1), REP INTEGER NOT NULL, "
            "REP2 INTEGER, PREZZO VARCHAR(30) NOT NULL, PREZZO2 VARCHAR(30))");
    }
    static void TearDownTestSuite() { s_db.reset(); }
    // True means the optional colour, so a mandatory field is one for which this returns false.
    static bool Tinted(const QWidget* w) {
        return w->palette().color(QPalette::Base) == QColor::fromRgb(CDorvoMandatoryFields::OptionalTint);
    }
    inline static std::unique_ptr<CTestDatabase> s_db;
};

} // namespace

TEST_F(AutoWindowTest, NotNullColumnsAreMandatoryFromTheStart) {
    AutoForm form(&s_db->db());
    form.nome->setText("typed");
    // Learning runs the exchange to see which columns are bound, yet it must not copy the empty
    // m_NOME over the typed text.
    form.LearnMandatoryFields();
    // Learning moves no value and leaves the recordset as it found it.
    EXPECT_EQ(form.nome->text(), "typed");
    EXPECT_FALSE(form.set.IsOpen());
    EXPECT_EQ(form.set.m_strFilter, "");

    const struct {
        QWidget* control;
        bool mandatory;
    } cases[] = {{form.nome, true},  {form.note, false}, {form.qta, true},    {form.qta2, false},
                 {form.tipo, true},  {form.tipo2, false}, {form.rep, true},    {form.rep2, false},
                 {form.prezzo, true}, {form.prezzo2, false}};
    QList<QWidget*> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control->metaObject()->className());
        EXPECT_EQ(Tinted(c.control), !c.mandatory);
        if (c.mandatory)
            expected << c.control;
    }
    QList<QWidget*> registered;
    for (const CDorvoMandatoryFieldInfo& f : form.GetMandatoryFields())
        registered << f.m_pControl;
    // The lists are compared with their order, so the cases above have to follow the order of
    // DoDataExchange.
    EXPECT_EQ(registered, expected);
}

TEST_F(AutoWindowTest, TheCheckReportsTheFirstEmptyFieldByItsLabelOrName) {
    AutoForm form(&s_db->db());
    form.twice = true; // the second registration of NOME changes nothing
    form.LearnMandatoryFields();
    // These are NOME, QTA, TIPO, REP and PREZZO. Counting the repeated NOME would make six.
    ASSERT_EQ(form.GetMandatoryFields().size(), 5);
    EXPECT_EQ(form.GetMandatoryFields().first().m_pControl, form.nome);

    // Long 0 passes; the empty NOME fails first.
    form.set.m_QTA = 0;
    form.set.m_REP = 0;
    {
        CMessageBoxResponder responder;
        EXPECT_FALSE(form.OnEventAutoCheckField());
        EXPECT_EQ(responder.LastText(), "ATTENZIONE!!\nSpecificare un valore per il campo\n\tNome");
    }
    // The check reads the bound members and not the controls, so filling them is enough. With NOME
    // and TIPO set, PREZZO is the first one still empty.
    form.set.m_NOME = "x";
    form.set.m_TIPO = "A";
    {
        // The price has no label: it is reported by its column.
        CMessageBoxResponder responder;
        EXPECT_FALSE(form.OnEventAutoCheckField());
        EXPECT_EQ(responder.LastText(), "ATTENZIONE!!\nSpecificare un valore per il campo\n\tPREZZO");
    }
    form.set.m_PREZZO = "1.5";
    EXPECT_TRUE(form.OnEventAutoCheckField());

    // A selector's id of 0 or less fails.
    long selected = 0;
    auto* selector = new QLineEdit;
    static_cast<QFormLayout*>(form.layout())->addRow("Banca", selector);
    // The form keeps the address of the variable, which therefore has to live as long as the check
    // is called. Setting it to 4 below changes the result without another exchange.
    form.AddMandatoryField(selector, &selected, CDorvoMandatoryFieldInfo::eSelectId);
    CMessageBoxResponder responder;
    EXPECT_FALSE(form.OnEventAutoCheckField());
    EXPECT_EQ(responder.LastText(), "ATTENZIONE!!\nSpecificare un valore per il campo\n\tBanca");
    selected = 4;
    EXPECT_TRUE(form.OnEventAutoCheckField());
}

TEST_F(AutoWindowTest, SkippingRegistersNothingAndTintsEverything) {
    AutoForm form(&s_db->db());
    // First the flag is on only while learning, so nothing is registered by that route. The
    // exchange further down tests the other route.
    form.SetSkipMandatoryField(true);
    form.LearnMandatoryFields();
    form.SetSkipMandatoryField(false);
    // Open, so that only the flag set inside the exchange keeps the NOT NULL fields out.
    form.set.m_strFilter = "1 = 0";
    form.set.Open();
    // The recordset is open but holds no row, since its filter is never true. An open set would
    // normally let the exchange register its NOT NULL fields.
    ASSERT_TRUE(CDataExchange::Run(&form, false, [&](CDataExchange* pDX) {
        form.SetSkipMandatoryField(true);
        form.DoDataExchange(pDX);
    }));
    form.set.Close();
    EXPECT_TRUE(form.GetMandatoryFields().isEmpty());
    EXPECT_TRUE(Tinted(form.nome));
    EXPECT_TRUE(Tinted(form.prezzo));
    // NOME is still empty, but with no registered field the check has nothing to refuse.
    EXPECT_TRUE(form.OnEventAutoCheckField());
}

TEST_F(AutoWindowTest, AChildDialogRegistersOnlyWhileItsRecordsetIsOpen) {
    CDorvoAutoChildDialog child(&s_db->db());
    AutoRecordset set(&s_db->db());
    auto* nome = new QLineEdit(&child);
    child.SetRecordset(&set);
    auto exchange = [&](CDataExchange* pDX) { child.DDX_Text(pDX, nome, set.m_NOME); };
    // With the recordset closed, the exchange cannot tell which columns are NOT NULL, so the field
    // gets the optional tint and is not registered.
    ASSERT_TRUE(CDataExchange::Run(&child, false, exchange));
    EXPECT_TRUE(child.GetMandatoryFields().isEmpty());
    EXPECT_TRUE(Tinted(nome));
    set.m_strFilter = "1 = 0";
    set.Open();
    ASSERT_TRUE(CDataExchange::Run(&child, false, exchange));
    set.Close();
    // The same exchange now registers the field and takes the tint away. The registration stays
    // after the set is closed.
    ASSERT_EQ(child.GetMandatoryFields().size(), 1);
    EXPECT_FALSE(Tinted(nome));
}
