// The automatic combo box and the combo record selector over tables of the test's own, on
// real widgets: queries and the items they give, null and extra items, duplicate ids, a
// missing table, listeners; selectors placed by a record form, "X" and unknown ids.
#include "dblib/CDorvoRecordset.h"
#include "framework/autowindows/CDorvoAutoChildComboSelect.h"
#include "framework/autowindows/CDorvoAutoComboBox.h"
#include "framework/autowindows/CDorvoAutoFormDialog.h"
#include "framework/autowindows/CDorvoAutoListDialog.h"
#include "controls/CDorvoListCtrl.h"
#include "framework/tests/SettingsFixture.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"
#include "platform/testing/HangLimit.h"
#include "platform/widgets/CDialogItem.h"
#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>

class SelContoSet : public CDorvoRecordset {
    DECLARE_DYNCREATE(SelContoSet)
public:
    SelContoSet() : CDorvoRecordset(nullptr) {}
    long m_ID = 0, m_BANCA_ID = 0, m_BANCA2_ID = 0;
    QString GetDefaultSQL() override { return "[SEL_CONTO]"; }
    void DoFieldExchange(CFieldExchange* pFX) override {
        pFX->SetFieldType(CFieldExchange::outputColumn);
        RFX_Long(pFX, "[ID]", m_ID);
        RFX_Long(pFX, "[BANCA_ID]", m_BANCA_ID);
        RFX_Long(pFX, "[BANCA2_ID]", m_BANCA2_ID);
    }
};
IMPLEMENT_DYNCREATE(SelContoSet, CDorvoRecordset)

// The list of banks a selector opens as its picker.
class SelBancaList : public CDorvoAutoListDialog {
    DECLARE_DYNCREATE(SelBancaList)
public:
    explicit SelBancaList(CDatabase* db = nullptr) : CDorvoAutoListDialog(db) {
        SetTableName("SEL_BANCA");
        AddColumn("Id", "ID", true, 0, 1, CDorvoListColumnInfo::eInteger, false, false);
        AddColumn("ABI", "ABI", false, 60, 0, CDorvoListColumnInfo::eText, true, true);
        AddColumn("Descrizione", "DESCRIZIONE", false, 200, 0, CDorvoListColumnInfo::eText, true, true);
        s_last = this;
    }
    ~SelBancaList() override { s_last = nullptr; }
    // Once the rows are in: selects the row of `name` (none when empty, the row it opened on
    // for "*") and presses OK, or Cancel.
    void Choose(const QString& name, bool ok) {
        WaitServingEvents([this] { return !IsLoading(); }, 30000);
        for (int row = 0; row < m_List.GetItemCount(); ++row)
            if (!name.isEmpty() && m_List.GetItemText(row, 2) == name)
                m_List.SelectItem(row, true);
        if (name.isEmpty())
            m_List.UnselectAllItems(); // the row it opened on taken away
        else if (name != "*")
            for (int row = 0; row < m_List.GetItemCount(); ++row)
                if (m_List.GetItemText(row, 2) != name)
                    m_List.UnselectItem(row, false);
        if (ok)
            OnOK();
        else
            OnCancel();
    }
    static inline SelBancaList* s_last = nullptr;
};
IMPLEMENT_DYNCREATE(SelBancaList, CDorvoAutoListDialog)

namespace {

// Banks (one without ABI, one with an apostrophe); a table with repeated ids and names; an
// account referring to two banks, the first NOT NULL.
class AutoComboFixture : public SettingsFixture {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<CTestDatabase>();
        CDatabase& d = s_db->db();
        d.ExecuteSQL("CREATE TABLE SEL_BANCA (ID INTEGER NOT NULL PRIMARY KEY, ABI VARCHAR(5), "
                     "DESCRIZIONE VARCHAR(40) NOT NULL)");
        d.ExecuteSQL("INSERT INTO SEL_BANCA VALUES (1, '03069', 'Intesa')");
        d.ExecuteSQL("INSERT INTO SEL_BANCA VALUES (2, '05034', 'Banco d''Alba')");
        d.ExecuteSQL("INSERT INTO SEL_BANCA VALUES (3, '02008', 'Unica')");
        d.ExecuteSQL("INSERT INTO SEL_BANCA VALUES (4, NULL, 'Senza ABI')");
        d.ExecuteSQL("CREATE TABLE SEL_DOPPIO (ID INTEGER, NOME VARCHAR(20))");
        d.ExecuteSQL("INSERT INTO SEL_DOPPIO VALUES (7, 'prima')");
        d.ExecuteSQL("INSERT INTO SEL_DOPPIO VALUES (9, 'prima')");
        d.ExecuteSQL("INSERT INTO SEL_DOPPIO VALUES (7, 'seconda')");
        d.ExecuteSQL("INSERT INTO SEL_DOPPIO VALUES (8, 'terza')");
        d.ExecuteSQL("CREATE TABLE SEL_CONTO (ID INTEGER NOT NULL PRIMARY KEY, "
                     "BANCA_ID INTEGER NOT NULL REFERENCES SEL_BANCA (ID), BANCA2_ID INTEGER)");
        d.ExecuteSQL("INSERT INTO SEL_CONTO VALUES (1, 2, 3)");
    }
    static void TearDownTestSuite() { s_db.reset(); }
    static CDatabase* Db() { return &s_db->db(); }

    // The items as "cell0|cell1:id".
    static QStringList Items(const CDorvoAutoComboBox& combo) {
        QStringList items;
        for (int i = 0; i < combo.GetCount(); ++i) {
            QStringList cells;
            QString text;
            for (int c = 0; c < std::max(1, combo.GetColumnCount()); ++c) {
                combo.GetLBText(i, text, c);
                cells << text;
            }
            items << cells.join('|') + ':' + QString::number(static_cast<int>(combo.GetItemData(i)));
        }
        return items;
    }

    inline static std::unique_ptr<CTestDatabase> s_db;
};

// Records what it is told and what the source stores at that moment.
class Recorder : public CDorvoSelectionChangedListener {
public:
    explicit Recorder(const CDorvoAutoComboBox* combo = nullptr) : m_combo(combo) {}
    void OnSelectionChanged(long id) override {
        ids.push_back(id);
        if (m_combo)
            stored.push_back(m_combo->GetID());
        if (onFirst) {
            auto fn = std::move(onFirst);
            onFirst = nullptr;
            fn();
        }
    }
    std::vector<long> ids, stored;
    std::function<void()> onFirst;

private:
    const CDorvoAutoComboBox* m_combo;
};

// A bank selector as a module would write it.
class BancaSelect : public CDorvoAutoChildComboSelect {
public:
    explicit BancaSelect(CDatabase* db = nullptr) : CDorvoAutoChildComboSelect(nullptr, db) {
        SetTableName("SEL_BANCA");
        SetDataColumnName("ID");
        AddColumn(40, CDorvoAutoComboBox::alignLeft, "ABI");
        AddColumn(300, CDorvoAutoComboBox::alignLeft, "DESCRIZIONE");
        SetTableSort("DESCRIZIONE");
    }
    QString where;
    // What the picker was handed: its database, operation and parent.
    CDatabase* pickerDatabase = nullptr;
    int pickerOperation = 0;
    QWidget* pickerParent = nullptr;

protected:
    QString OnEventQueryWhere() override { return where; }
    void OnSetupListDialog(CDorvoAutoListDialog* dialog) override {
        pickerDatabase = dialog->GetDatabase();
        pickerOperation = dialog->GetOperation();
        pickerParent = dialog->parentWidget();
    }
};

// Runs `step` on the picker once it is open modally.
void OnPicker(std::function<void(SelBancaList&)> step) {
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [step, poll] {
        if (SelBancaList::s_last && SelBancaList::s_last->isVisible())
            step(*SelBancaList::s_last);
        else
            QTimer::singleShot(5, *poll);
    };
    QTimer::singleShot(0, *poll);
}

// An account form with two bank selectors in placeholders: BANCA_ID (NOT NULL) and BANCA2_ID.
class ContoForm : public CDorvoAutoFormDialog {
public:
    enum { IDC_BANCA = 1001, IDC_BANCA2 = 1002 };
    ContoForm(CDatabase* db) : CDorvoAutoFormDialog(db, RUNTIME_CLASS(SelContoSet)) {
        auto* form = new QFormLayout(this);
        p1 = new QLabel("segnaposto");
        p2 = new QLabel("segnaposto");
        CDialogItem::SetID(p1, IDC_BANCA);
        CDialogItem::SetID(p2, IDC_BANCA2);
        form->addRow("Banca", p1.data());
        form->addRow("Banca di appoggio", p2.data());
        banca2.EnableNullItem(true, "*** Nessuna banca ***", -1);
        SetOperation(eOperationModify);
        SetSqlWhere(" ( ID = 1 ) ");
    }
    SelContoSet& Set() { return *static_cast<SelContoSet*>(GetRecordset()); }
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_DorvoAutoChildSelect(pDX, banca, Set().m_BANCA_ID, IDC_BANCA);
        DDX_DorvoAutoChildSelect(pDX, banca2, Set().m_BANCA2_ID, IDC_BANCA2);
    }
    QPointer<QLabel> p1, p2;
    BancaSelect banca, banca2;
};

} // namespace

TEST_F(AutoComboFixture, QueriesAndTheItemsTheyGive) {
    const struct {
        QStringList columns;
        QString dataColumn, filter, sort, sql;
        QStringList items;
    } cases[] = {
        {{"ABI", "DESCRIZIONE"}, "ID", "", "DESCRIZIONE",
         "SELECT ABI,DESCRIZIONE,ID FROM SEL_BANCA ORDER BY DESCRIZIONE",
         {"05034|Banco d'Alba:2", "03069|Intesa:1", "|Senza ABI:4", "02008|Unica:3"}},
        {{"DESCRIZIONE"}, "ID", "ID = 3", "", "SELECT DESCRIZIONE,ID FROM SEL_BANCA WHERE ID = 3", {"Unica:3"}},
        {{}, "ID", "ID = 2", "", "SELECT ID FROM SEL_BANCA WHERE ID = 2", {":2"}},
        {{"DESCRIZIONE"}, "", "ID = 1", "", "SELECT DESCRIZIONE FROM SEL_BANCA WHERE ID = 1", {"Intesa:0"}},
        {{"DESCRIZIONE"}, "ID", "ID > 1", "ID DESC", "SELECT DESCRIZIONE,ID FROM SEL_BANCA WHERE ID > 1 ORDER BY ID DESC",
         {"Senza ABI:4", "Unica:3", "Banco d'Alba:2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        CDorvoAutoComboBox combo(Db(), "SEL_BANCA");
        for (const QString& column : c.columns)
            combo.InsertColumn(100, CDorvoAutoComboBox::alignLeft, column);
        combo.SetDataColumnName(c.dataColumn);
        combo.SetTableFilter(c.filter);
        combo.SetTableSort(c.sort);
        EXPECT_EQ(combo.GetSqlQuery(), c.sql);
        ASSERT_TRUE(combo.Load());
        EXPECT_EQ(Items(combo), c.items);
        // Loading selects nothing.
        EXPECT_EQ(combo.GetCurSel(), -1);
        // A cell or an item that is not there: empty and 0.
        QString text = "x";
        EXPECT_EQ(combo.GetLBText(0, text, std::max(1, combo.GetColumnCount())), 0);
        EXPECT_EQ(text, "");
        EXPECT_EQ(combo.GetLBText(combo.GetCount(), text, 0), 0);
    }
}

TEST_F(AutoComboFixture, NullAndExtraItemsComeFirstAndStandForTheirIds) {
    CDorvoAutoComboBox combo(Db(), "SEL_BANCA");
    combo.InsertColumn(300, CDorvoAutoComboBox::alignLeft, "DESCRIZIONE");
    combo.SetDataColumnName("ID");
    combo.SetTableFilter("ID <= 2");
    combo.SetTableSort("DESCRIZIONE");
    combo.EnableNullItem(true, "*** Nessuna banca ***", -1);
    combo.AddAdditionalItem("*** Tutte ***", -2);
    ASSERT_TRUE(combo.Load());
    ASSERT_TRUE(combo.Load()); // a reload does not repeat them
    EXPECT_EQ(Items(combo), QStringList({"*** Nessuna banca ***:-1", "*** Tutte ***:-2", "Banco d'Alba:2", "Intesa:1"}));

    const struct {
        long id;
        int selected;
        long saved;
    } cases[] = {
        {-1, 0, -1}, // the default id shows the null item
        {-2, 1, -2},
        {1, 3, 1},
        {99, -1, -1}, // an id no item carries: nothing selected, the null id saved
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        combo.SetID(c.id);
        combo.Select();
        EXPECT_EQ(combo.GetCurSel(), c.selected);
        EXPECT_EQ(combo.Save(), c.saved);
        EXPECT_EQ(combo.GetID(), c.saved);
    }

    // Off after on with id 0: id -1 and no label again; the next load has no null item.
    combo.EnableNullItem(true, "*** Nessuna ***", 0);
    combo.EnableNullItem(false, "*** Nessuna ***", 0);
    EXPECT_FALSE(combo.GetEnableNullItem());
    EXPECT_EQ(combo.GetNullItemId(), -1);
    ASSERT_TRUE(combo.Load());
    EXPECT_EQ(Items(combo).first(), "*** Tutte ***:-2");
    combo.InsertNullItem(); // off: nothing
    EXPECT_EQ(combo.GetCount(), 3);
    combo.SetID(99);
    combo.Select();
    EXPECT_EQ(combo.Save(), -1);
}

TEST_F(AutoComboFixture, RepeatedIdsFindTheFirstItemAndRepeatedNamesCanBeLeftOut) {
    CDorvoAutoComboBox combo(Db(), "SEL_DOPPIO");
    combo.InsertColumn(100, CDorvoAutoComboBox::alignLeft, "NOME");
    combo.SetDataColumnName("ID");
    combo.SetTableSort("NOME, ID");
    combo.AddAdditionalItem("altro", 8);
    ASSERT_TRUE(combo.Load());
    EXPECT_EQ(Items(combo), QStringList({"altro:8", "prima:7", "prima:9", "seconda:7", "terza:8"}));
    EXPECT_EQ(combo.FindItem(7), 1);
    EXPECT_EQ(combo.FindItem(8), 0);
    EXPECT_EQ(combo.FindItem(5), -1);
    combo.SetID(7);
    combo.Select();
    EXPECT_EQ(combo.GetCurSel(), 1);

    // With the first column unique a repeated name is left out; the first row keeps its id.
    combo.SetFirstColumnUnique(true);
    ASSERT_TRUE(combo.Load());
    EXPECT_EQ(Items(combo), QStringList({"altro:8", "prima:7", "seconda:7", "terza:8"}));

    CDorvoAutoComboBox empty(Db(), "SEL_DOPPIO");
    EXPECT_EQ(empty.FindItem(-1), -1);
}

TEST_F(AutoComboFixture, ADatabaseErrorIsShownOnceAndKeepsTheItemsBefore) {
    const struct {
        QString table, column;
    } cases[] = {{"SEL_NESSUNA", "DESCRIZIONE"}, {"SEL_BANCA", "NOME_ERRATO"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table.toStdString() + " " + c.column.toStdString());
        CDorvoAutoComboBox combo(Db(), c.table);
        combo.InsertColumn(100, CDorvoAutoComboBox::alignLeft, c.column);
        combo.SetDataColumnName("ID");
        combo.EnableNullItem(true, "*** Nessuna banca ***", -1);
        combo.AddAdditionalItem("*** Tutte ***", -2);
        CMessageBoxResponder responder;
        EXPECT_FALSE(combo.Load());
        ASSERT_EQ(responder.Count(), 1);
        EXPECT_TRUE(responder.LastText().contains(c.table == "SEL_BANCA" ? "NOME_ERRATO" : "SEL_NESSUNA"))
            << responder.LastText().toStdString();
        EXPECT_EQ(Items(combo), QStringList({"*** Nessuna banca ***:-1", "*** Tutte ***:-2"}));
    }
}

TEST_F(AutoComboFixture, APickedItemIsStoredThenToldToTheListenersInOrder) {
    QWidget window;
    auto* combo = new CDorvoAutoComboBox(Db(), "SEL_BANCA", &window);
    combo->InsertColumn(300, CDorvoAutoComboBox::alignLeft, "DESCRIZIONE");
    combo->SetDataColumnName("ID");
    combo->SetTableSort("ID");
    ASSERT_TRUE(combo->Load());
    window.show();
    Recorder first(combo), second(combo), late(combo);
    combo->m_arrSelectionChangedListener << &first << &second;
    // Appended while the listeners are being told: told from the next change on.
    first.onFirst = [&] { combo->m_arrSelectionChangedListener << &late; };

    combo->SetID(2);
    combo->Select(); // the program's own selection tells nobody
    EXPECT_TRUE(first.ids.empty());
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(first.ids, std::vector<long>({3}));
    EXPECT_EQ(first.stored, std::vector<long>({3})); // stored before the listeners hear it
    EXPECT_EQ(second.ids, std::vector<long>({3}));
    EXPECT_TRUE(late.ids.empty());
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(first.ids, std::vector<long>({3, 4}));
    EXPECT_EQ(late.ids, std::vector<long>({4}));
    EXPECT_EQ(combo->GetID(), 4);
}

TEST_F(AutoComboFixture, AFormPlacesItsSelectorsAndExchangesTheirIds) {
    ContoForm form(Db());
    Recorder told;
    form.banca.m_arrSelectionChangedListener << &told;
    form.show();
    ASSERT_TRUE(form.banca.IsInitialized());
    // Each selector took its placeholder's place and id.
    EXPECT_EQ(form.GetDlgItem(ContoForm::IDC_BANCA), &form.banca);
    EXPECT_EQ(form.GetDlgItem(ContoForm::IDC_BANCA2), &form.banca2);
    EXPECT_TRUE(form.p1.isNull());
    EXPECT_TRUE(form.p2.isNull());
    // The loaded ids are shown.
    EXPECT_EQ(form.banca.GetSelectedLBText(1), "Banco d'Alba");
    EXPECT_EQ(form.banca.GetSelectedLBText(0), "05034");
    EXPECT_EQ(form.banca2.GetSelectedLBText(1), "Unica");
    EXPECT_EQ(form.banca.GetLBText(0, 5), "");

    // BANCA_ID is NOT NULL: mandatory, with its colour; without a null item there is no "X";
    // without a list dialog class "..." is disabled.
    ASSERT_EQ(form.GetMandatoryFields().size(), 1);
    EXPECT_EQ(form.GetMandatoryFields().first().m_pControl, &form.banca);
    EXPECT_EQ(form.GetMandatoryFields().first().m_type, CDorvoMandatoryFieldInfo::eSelectId);
    EXPECT_TRUE(form.banca.IsMandatory());
    EXPECT_FALSE(form.banca2.IsMandatory());
    EXPECT_EQ(form.banca.GetComboBox()->palette().color(QPalette::Base), QColor(235, 231, 254));
    EXPECT_EQ(form.banca2.GetComboBox()->palette().color(QPalette::Base), QColor(230, 247, 179));
    EXPECT_FALSE(form.banca.GetClearButton()->isVisibleTo(&form));
    EXPECT_TRUE(form.banca2.GetClearButton()->isVisibleTo(&form));
    EXPECT_FALSE(form.banca.GetSelectButton()->isEnabled());

    // The user picks the next bank (sorted by name): the selector's listeners hear it and the
    // form saves it.
    QTest::keyClick(form.banca.GetComboBox(), Qt::Key_Down);
    EXPECT_EQ(told.ids, std::vector<long>({1}));
    ASSERT_TRUE(form.UpdateData(TRUE));
    EXPECT_EQ(form.Set().m_BANCA_ID, 1);
    EXPECT_EQ(form.Set().m_BANCA2_ID, 3);

    // The check names an empty mandatory selector by its label.
    form.Set().m_BANCA_ID = -1;
    CMessageBoxResponder responder;
    EXPECT_FALSE(form.OnEventAutoCheckField());
    EXPECT_EQ(responder.LastText(), "ATTENZIONE!!\nSpecificare un valore per il campo\n\tBanca");

    // Enabling: 0 when the selector was enabled, non-zero when it was disabled.
    EXPECT_EQ(form.banca.EnableWindow(false), 0);
    EXPECT_FALSE(form.banca.GetComboBox()->isEnabled());
    EXPECT_NE(form.banca.EnableWindow(true), 0);
    EXPECT_TRUE(form.banca.GetComboBox()->isEnabled());
    EXPECT_FALSE(form.banca.GetSelectButton()->isEnabled()); // still no list dialog class
}

TEST_F(AutoComboFixture, ClearingAndUnknownIds) {
    const struct {
        bool nullItem;
        long nullId;
        int selectedAfterClear; // after "X"
    } cases[] = {{true, -1, 0}, {true, 0, -1}, {false, -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nullItem << " " << c.nullId);
        QWidget host;
        BancaSelect select(Db());
        if (c.nullItem)
            select.EnableNullItem(true, "*** Nessuna banca ***", c.nullId);
        Recorder told;
        select.m_arrSelectionChangedListener << &told;
        EXPECT_EQ(select.EnableWindow(false), 0); // not created yet
        EXPECT_EQ(select.SetCurSel(0), -1);
        ASSERT_TRUE(select.Create(&host));
        host.show();
        EXPECT_EQ(select.GetClearButton()->isVisible(), c.nullItem);
        select.SetID(3);
        EXPECT_EQ(select.GetCurSel(), -1); // SetID alone shows nothing
        select.Select();
        EXPECT_EQ(select.GetSelectedLBText(1), "Unica");

        select.GetClearButton()->click();
        EXPECT_EQ(told.ids, std::vector<long>({-1}));
        EXPECT_EQ(select.GetID(), -1);
        EXPECT_EQ(select.GetCurSel(), c.selectedAfterClear);

        // An id the table does not hold: nothing selected, Save gives the null item's id.
        select.SetID(99);
        select.Select();
        EXPECT_EQ(select.GetCurSel(), -1);
        EXPECT_EQ(select.GetSelectedLBText(1), "");
        EXPECT_EQ(select.Save(), c.nullItem ? c.nullId : -1);

        // SetCurSel tells nobody, unless the program-wide switch says so.
        select.SetCurSel(1);
        EXPECT_EQ(told.ids.size(), 1u);
        CDorvoAutoChildComboSelect::s_fireSelectionChangeOnSetCurSel = true;
        EXPECT_EQ(select.SetCurSel(2), 2);
        EXPECT_EQ(select.SetCurSel(-1), -1); // no item: nobody told
        CDorvoAutoChildComboSelect::s_fireSelectionChangeOnSetCurSel = false;
        ASSERT_EQ(told.ids.size(), 2u);
        EXPECT_EQ(told.ids.back(), static_cast<int>(select.GetComboBox()->GetItemData(2)));
    }
}

TEST_F(AutoComboFixture, TheSelectorsFilterComesFromItsQueryCondition) {
    QWidget host;
    BancaSelect select(Db());
    select.SetTableFilter("ID = 1");
    ASSERT_TRUE(select.Create(&host));
    // The initialisation keeps a filter when the condition is empty...
    EXPECT_EQ(select.GetComboBox()->GetCount(), 1);
    select.where = "ID >= 3";
    ASSERT_TRUE(select.Load());
    EXPECT_EQ(select.GetComboBox()->GetCount(), 2);
    // ...Load puts the condition in its place, an empty one too.
    select.where = "";
    ASSERT_TRUE(select.Load());
    EXPECT_EQ(select.GetComboBox()->GetCount(), 4);

    BancaSelect idle(Db());
    idle.SetLoadOnInitDialog(false);
    ASSERT_TRUE(idle.Create(&host));
    EXPECT_EQ(idle.GetComboBox()->GetCount(), 0);
}

TEST_F(AutoComboFixture, ThePickerChoosesOnOkAndChangesNothingOnCancel) {
    const struct {
        const char* name;
        QString pick;
        bool ok;
        long id;
        std::vector<long> told;
    } cases[] = {
        {"OK on a row", "Unica", true, 3, {3}},
        {"Cancel on a row", "Unica", false, 2, {}},
        {"OK on no row, then Cancel", "", true, 2, {}},
        {"OK on the row it opened on: the current one", "*", true, 2, {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* host = new QWidget(&window);
        BancaSelect select(Db());
        select.SetListRuntimeClass(RUNTIME_CLASS(SelBancaList));
        Recorder told;
        select.m_arrSelectionChangedListener << &told;
        ASSERT_TRUE(select.Create(host));
        window.show();
        EXPECT_TRUE(select.GetSelectButton()->isEnabled());
        select.SetID(2);
        select.Select();

        CMessageBoxResponder responder; // "select a row" when OK finds none
        OnPicker([&](SelBancaList& list) {
            // The list changed while the picker was open: the selector shows it afterwards.
            Db()->ExecuteSQL("INSERT INTO SEL_BANCA VALUES (5, '01030', 'Nuova')");
            list.Choose(c.pick, c.ok);
            if (list.isVisible())
                list.Choose("", false);
        });
        select.GetSelectButton()->click();
        Db()->ExecuteSQL("DELETE FROM SEL_BANCA WHERE ID = 5");

        EXPECT_EQ(select.pickerDatabase, Db());
        EXPECT_EQ(select.pickerOperation, eOperationSelect);
        EXPECT_EQ(select.pickerParent, &window);
        EXPECT_EQ(SelBancaList::s_last, nullptr); // deleted
        EXPECT_EQ(select.GetID(), c.id);
        EXPECT_EQ(select.GetCurSel(), select.FindItem(c.id));
        EXPECT_NE(select.GetCurSel(), -1);
        EXPECT_NE(select.FindItem(5), -1);
        EXPECT_EQ(told.ids, c.told);
    }
}
