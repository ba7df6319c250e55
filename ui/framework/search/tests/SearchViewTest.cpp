// The search view and the search list view, with views that record their hooks; the list
// view searches the provinces of a test database.
#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/mdi/CDorvoChildFrame.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/search/CDorvoSearchListFormView.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/application/CStringTable.h"
#include "framework/tests/ContextMenuDriver.h"
#include "framework/tests/ProvinceListFixture.h"
#include "platform/CDBException.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CDocument.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>
#include <type_traits>

namespace {

// What the views' constructors do to their buttons before the initial update: id to
// "missing" (removed) or "disabled".
struct ButtonSetup {
    int id = 0;
    enum { kept, missing, disabled } state = kept;
};
ButtonSetup g_buttonSetup;

} // namespace

// A search view with a filter edit, the title statics and the seven buttons, writing down the
// hooks it runs.
template <class Base> class CSearchViewRecorder : public Base {
public:
    static constexpr bool kList = std::is_base_of_v<CDorvoSearchListFormView, Base>;

    CSearchViewRecorder() {
        auto* layout = new QVBoxLayout(this);
        auto* title = new QHBoxLayout;
        m_icon = new QLabel(this);
        m_title = new QLabel(this);
        CDialogItem::SetID(m_icon, CDorvoSearchFormView::IDC_TITLE_ICON);
        CDialogItem::SetID(m_title, CDorvoSearchFormView::IDC_TITLE);
        title->addWidget(m_icon);
        title->addWidget(m_title, 1);
        layout->addLayout(title);
        m_filter = new QLineEdit(this);
        layout->addWidget(m_filter);
        auto* buttons = new QHBoxLayout;
        for (int id : {100, 101, 102, 103, 104, 105, 107}) {
            auto* button = new QPushButton(this);
            CDialogItem::SetID(button, id);
            buttons->addWidget(button);
        }
        layout->addLayout(buttons);
        if constexpr (kList) {
            layout->addWidget(&this->m_List);
            auto* found = new QHBoxLayout;
            m_foundCaption = new QLabel(QStringLiteral("Trovati:"), this);
            CDialogItem::SetID(m_foundCaption, CDorvoSearchListFormView::IDC_FOUND_CAPTION);
            found->addWidget(m_foundCaption);
            found->addWidget(&this->m_lblFound);
            layout->addLayout(found);
        }
        if (g_buttonSetup.state == ButtonSetup::missing)
            delete Button(g_buttonSetup.id);
        else if (g_buttonSetup.state == ButtonSetup::disabled)
            Button(g_buttonSetup.id)->setEnabled(false);
    }

    void OnEventInitButtons() override {
        Record("InitButtons");
        Base::OnEventInitButtons();
    }
    void OnSetResizableLayout() override {
        Record("Layout");
        Base::OnSetResizableLayout();
    }
    void OnEventPreInitForm() override {
        Record("PreInitForm");
        Base::OnEventPreInitForm();
    }
    void OnEventInitForm() override { Record(this->GetDatabase() ? "InitForm(db)" : "InitForm"); }
    void OnEventInitFilters() override {
        Record("InitFilters");
        m_strFilter = QStringLiteral("To");
    }
    void OnEventResetFilters() override {
        Record("ResetFilters");
        m_strFilter.clear();
    }
    void OnEventNew() override { Record("New"); }
    void OnEventUpdate() override { Record("Update"); }
    void OnEventView() override { Record("View"); }
    void OnEventDelete() override { Record("Delete"); }
    void OnEventPrint() override { Record("Print"); }
    void OnDestroy() override {
        Record("Destroy");
        Base::OnDestroy();
    }

    void Record(const QString& hook) { m_calls << hook; }
    QString Take() {
        const QString calls = m_calls.join(' ');
        m_calls.clear();
        return calls;
    }
    QPushButton* Button(int id) const { return qobject_cast<QPushButton*>(this->GetDlgItem(id)); }
    QString Title() const { return this->m_strTitle; }

    QLabel* m_icon;
    QLabel* m_title;
    QLabel* m_foundCaption = nullptr;
    QLineEdit* m_filter;
    QString m_strFilter;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        Base::DoDataExchange(pDX);
        DDX_Text(pDX, m_filter, m_strFilter);
    }

private:
    QStringList m_calls;
};

class CPlainViewRecorder : public CSearchViewRecorder<CDorvoSearchFormView> {
    DECLARE_DYNCREATE(CPlainViewRecorder)
public:
    void OnEventLoad() override { Record("Load"); }
};
IMPLEMENT_DYNCREATE(CPlainViewRecorder, CDorvoSearchFormView)

// Lists PROVINCIA (ID, NOME, SIGLA) in key order, counting every row as it comes.
class CListViewRecorder : public CSearchViewRecorder<CDorvoSearchListFormView> {
    DECLARE_DYNCREATE(CListViewRecorder)
public:
    void OnEventInsertColumns() override {
        Record("InsertColumns");
        InsertProvinceColumns(m_List);
    }
    void OnEventLoad() override {
        Record("Load");
        LoadProvinces(m_List, GetDatabase(), [this] {
            UpdateFound(1, false);
            if (m_bLoadFails)
                throw CDBException(-902, "connessione persa");
        });
    }
    // A new element appears as the first row, when the test lets it.
    void OnEventNew() override {
        Record("New");
        if (m_bNewAddsRow)
            m_List.InsertItem(0, QStringLiteral("99"));
    }
    // The selected element goes.
    void OnEventDelete() override {
        Record("Delete");
        m_List.DeleteItem(GetListSelectedItem());
    }
    void OnEventCopy() override { Record("Copy"); }
    void OnPrepareContextMenu(QMenu* menu) override {
        menu->addAction(QStringLiteral("Esporta"))->setData(42);
    }
    void OnCommandContextMenu(int command) override { Record(QStringLiteral("Menu(%1)").arg(command)); }

    auto& List() { return m_List; }
    QLabel& Found() { return m_lblFound; }
    using CDorvoSearchListFormView::GetSortedColumn;
    using CDorvoSearchListFormView::UpdateFound;
    using CDorvoSearchListFormView::CountFoundRow;
    using CDorvoSearchListFormView::FlushFound;
    void EnableCopy(bool on) { m_bCopyEnabled = on; }
    bool m_bNewAddsRow = false;
    bool m_bLoadFails = false;
};
IMPLEMENT_DYNCREATE(CListViewRecorder, CDorvoSearchListFormView)

// A second class: the list's layout is kept per class.
class CListViewRecorderOther : public CListViewRecorder {
    DECLARE_DYNCREATE(CListViewRecorderOther)
};
IMPLEMENT_DYNCREATE(CListViewRecorderOther, CListViewRecorder)

namespace {

class SearchViewBase : public ProvinceListFixture {
protected:
    void SetUp() override {
        ProvinceListFixture::SetUp();
        g_buttonSetup = {};
        m_main.setCentralWidget(m_area = new QMdiArea);
        m_area->setViewMode(QMdiArea::TabbedView);
        m_main.resize(900, 600);
        m_main.show();
        QApplication::setActiveWindow(&m_main);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_main));
    }
    void TearDown() override {
        m_area->closeAllSubWindows();
        g_buttonSetup = {};
        ProvinceListFixture::TearDown();
    }

    // A view of the class opened as the program opens one: a document (with the test
    // database and a title when it is a CDorvoDocument), its frame in the MDI area, the
    // initial update; the focus in the filter.
    template <class View>
    View* Open(const CRuntimeClass* documentClass = RUNTIME_CLASS(CDorvoDocument),
               const QString& title = QStringLiteral("Gestione province")) {
        m_templates.push_back(std::make_unique<CMultiDocTemplateEx>(
            6640, documentClass, RUNTIME_CLASS(CDorvoChildFrame), View::GetThisClass()));
        CMultiDocTemplateEx& tmpl = *m_templates.back();
        CDocument* document = tmpl.OpenDocumentFile(QString(), TRUE);
        if (!document)
            return nullptr;
        if (auto* dorvo = dynamic_cast<CDorvoDocument*>(document)) {
            dorvo->SetDatabase(db());
            dorvo->SetTitle(title);
        }
        tmpl.InitialUpdateFrame();
        auto* view = dynamic_cast<View*>(m_area->activeSubWindow()->widget());
        if (view)
            view->m_filter->setFocus();
        return view;
    }

    QMainWindow m_main;
    QMdiArea* m_area = nullptr;
    std::vector<std::unique_ptr<CMultiDocTemplateEx>> m_templates;
};

template <class T> class SearchViews : public SearchViewBase {};
using Views = ::testing::Types<CPlainViewRecorder, CListViewRecorder>;
class ViewNames {
public:
    template <class T> static std::string GetName(int) { return T::kList ? "List" : "Plain"; }
};
TYPED_TEST_SUITE(SearchViews, Views, ViewNames);

} // namespace

// ---------------------------------------------------------------------------------------
// Initial update

TYPED_TEST(SearchViews, InitialUpdateRunsTheHooksInOrderAndSetsUpTheView) {
    auto* view = this->template Open<TypeParam>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Take(), TypeParam::kList
                                ? "InitButtons PreInitForm Layout InitForm(db) InitFilters InsertColumns"
                                : "InitButtons PreInitForm Layout InitForm(db) Load InitFilters");
    EXPECT_EQ(view->GetDatabase(), this->db());
    // The filters as the hooks left them, the document's title in the big font, the icon.
    EXPECT_EQ(view->m_filter->text(), "To");
    EXPECT_EQ(view->m_title->text(), "Gestione province");
    EXPECT_EQ(view->m_title->font(), view->GetBigFont());
    EXPECT_FALSE(view->m_icon->pixmap().isNull());
    const struct {
        int id;
        const char* caption;
    } buttons[] = {{100, "Inserisci\n[F2]"}, {101, "Modifica\n[F3]"}, {102, "Mostra\n[F4]"},
                   {103, "Elimina\n[F6]"},   {104, "Ricerca\n[F5]"},  {105, "Stampa\n [F7]"},
                   {107, "Cancella\n[F8]"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.id);
        EXPECT_EQ(view->Button(b.id)->text(), b.caption);
        EXPECT_FALSE(view->Button(b.id)->icon().isNull());
        EXPECT_FALSE(view->Button(b.id)->toolTip().isEmpty());
    }
    if constexpr (TypeParam::kList) {
        EXPECT_EQ(view->List().GetItemCount(), 0);
        EXPECT_EQ(view->List().GetColumnCount(), 3);
        EXPECT_EQ(view->Found().text(), "0");
        EXPECT_EQ(view->Found().font(), view->GetBigFont());
        EXPECT_EQ(view->m_foundCaption->font(), view->GetBigFont());
        EXPECT_EQ(view->List().GetRegistryKey(), "SOFTWARE\\Helmark\\Prova\\CListViewRecorder");
        // The list takes the room the view gains.
        auto* box = qobject_cast<QBoxLayout*>(view->layout());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->stretch(box->indexOf(&view->List())), 1);
    }
}

// A document of another class leaves the view without database and with "Titolo".
TYPED_TEST(SearchViews, WithoutAFrameworkDocumentTheTitleStaysTitolo) {
    auto* view = this->template Open<TypeParam>(RUNTIME_CLASS(CDocument));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDatabase(), nullptr);
    EXPECT_EQ(view->Title(), "Titolo");
    EXPECT_EQ(view->m_title->text(), "Titolo");
}

// ---------------------------------------------------------------------------------------
// Commands

// Every command, whether it comes from its button, its key or a direct call of its handler,
// runs only while its button is there and enabled.
TYPED_TEST(SearchViews, ACommandRunsOnlyWhileItsButtonIsThereAndEnabled) {
    const struct {
        int id;
        Qt::Key key;
        void (CDorvoSearchFormView::*handler)();
        const char* hook;
    } commands[] = {
        {100, Qt::Key_F2, &CDorvoSearchFormView::OnNew, "New"},
        {101, Qt::Key_F3, &CDorvoSearchFormView::OnUpdate, "Update"},
        {102, Qt::Key_F4, &CDorvoSearchFormView::OnView, "View"},
        {103, Qt::Key_F6, &CDorvoSearchFormView::OnDelete, "Delete"},
        {104, Qt::Key_F5, &CDorvoSearchFormView::OnRefresh, "Load"},
        // Enter in a filter field searches.
        {104, Qt::Key_Return, &CDorvoSearchFormView::OnRefresh, "Load"},
        {104, Qt::Key_Enter, &CDorvoSearchFormView::OnRefresh, "Load"},
        {105, Qt::Key_F7, &CDorvoSearchFormView::OnPrint, "Print"},
        {107, Qt::Key_F8, &CDorvoSearchFormView::OnEmpty, "ResetFilters"},
    };
    for (const auto& c : commands) {
        for (auto state : {ButtonSetup::missing, ButtonSetup::disabled, ButtonSetup::kept}) {
            SCOPED_TRACE(testing::Message() << c.id << " state " << state);
            g_buttonSetup = {c.id, state};
            auto* view = this->template Open<TypeParam>();
            ASSERT_NE(view, nullptr);
            const QString expected = state == ButtonSetup::kept ? QString::fromLatin1(c.hook) : QString();
            const auto prepare = [&] {
                if constexpr (TypeParam::kList) {
                    // Rows, one of them selected, for modify, show and delete.
                    view->OnEventLoad();
                    view->List().SelectItem(1, true);
                }
                view->m_filter->setFocus();
                view->Take();
            };
            prepare();
            QTest::keyClick(view->m_filter, c.key);
            EXPECT_EQ(view->Take(), expected) << "key";
            prepare();
            (view->*c.handler)();
            EXPECT_EQ(view->Take(), expected) << "handler";
            if (state != ButtonSetup::missing) {
                prepare();
                view->Button(c.id)->click();
                EXPECT_EQ(view->Take(), expected) << "button";
            }
            EXPECT_EQ(this->m_messages.Count(), 0);
            this->m_area->closeAllSubWindows();
        }
    }
}

// The plain view's clear only resets the filters: the controls keep what they showed.
TEST_F(SearchViewBase, PlainViewClearOnlyResetsTheFilters) {
    auto* view = Open<CPlainViewRecorder>();
    ASSERT_NE(view, nullptr);
    view->Take();
    QTest::keyClick(view->m_filter, Qt::Key_F8);
    EXPECT_EQ(view->Take(), "ResetFilters");
    EXPECT_EQ(view->m_filter->text(), "To");
}

// ---------------------------------------------------------------------------------------
// Found count, rows and selection (list view)

TEST_F(SearchViewBase, UpdateFoundAddsToTheCountShownOrReplacesIt) {
    auto* view = Open<CListViewRecorder>();
    ASSERT_NE(view, nullptr);
    const struct {
        const char* shown;
        long found;
        bool replace;
        long expected;
    } cases[] = {
        {"12", 5, false, 17},     {"12", 5, true, 5}, {"Trovati", 5, false, 5},
        {"7 righe", 1, false, 8}, {"", 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        view->Found().setText(QString::fromLatin1(c.shown));
        EXPECT_EQ(view->UpdateFound(c.found, c.replace), c.expected);
        EXPECT_EQ(view->Found().text(), QString::number(c.expected));
    }
}

TEST_F(SearchViewBase, RowsAreCountedInBatchesToTheSameFinalCount) {
    auto* view = Open<CListViewRecorder>();
    ASSERT_NE(view, nullptr);
    view->UpdateFound(0, true);
    QStringList shown;
    int writes = 0;
    for (int row = 0; row < 600; ++row) {
        const QString before = view->Found().text();
        view->CountFoundRow(256);
        if (view->Found().text() != before) {
            ++writes;
            shown << view->Found().text();
        }
    }
    view->FlushFound();
    view->FlushFound(); // nothing left to add
    EXPECT_EQ(shown, (QStringList{"256", "512"}));
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(view->Found().text(), "600");
}

// Modify, show and delete: nothing on an empty list, message 11390 with rows but no selected
// row, the hook on the selected row; the count follows insert and delete.
TEST_F(SearchViewBase, ModifyShowAndDeleteNeedRowsAndASelectedRow) {
    auto* view = Open<CListViewRecorder>();
    ASSERT_NE(view, nullptr);
    view->Take();
    const struct {
        Qt::Key key;
        const char* hook;
    } commands[] = {{Qt::Key_F3, "Update"}, {Qt::Key_F4, "View"}, {Qt::Key_F6, "Delete"}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.hook);
        view->List().DeleteAllItems();
        view->UpdateFound(0, true);
        QTest::keyClick(view->m_filter, c.key);
        EXPECT_EQ(view->Take(), "") << "empty list";
        EXPECT_EQ(m_messages.Count(), 0) << "empty list";

        QTest::keyClick(view->m_filter, Qt::Key_F5);
        EXPECT_EQ(view->Take(), "Load");
        EXPECT_EQ(view->Found().text(), "3");
        QTest::keyClick(view->m_filter, c.key);
        EXPECT_EQ(view->Take(), "") << "no selection";
        ASSERT_EQ(m_messages.Count(), 1);
        EXPECT_EQ(m_messages.LastText(), CStringTable::Load(CDorvoSearchListFormView::IDS_SELECT_ROW));
        EXPECT_EQ(m_messages.Requests().first().type & 0xF0, MB_ICONINFORMATION);
        EXPECT_EQ(view->Found().text(), "3");
        m_messages.Clear();

        view->List().SelectItem(1, true);
        QTest::keyClick(view->m_filter, c.key);
        EXPECT_EQ(view->Take(), c.hook);
        EXPECT_EQ(m_messages.Count(), 0);
        // Delete took the row away and the count follows; the others leave it.
        EXPECT_EQ(view->Found().text(), c.key == Qt::Key_F6 ? "2" : "3");
        EXPECT_EQ(view->List().GetItemCount(), c.key == Qt::Key_F6 ? 2 : 3);
    }
}

// After insert the count is the list's row count, whether the hook added a row or not.
TEST_F(SearchViewBase, InsertSetsTheCountToTheRows) {
    auto* view = Open<CListViewRecorder>();
    ASSERT_NE(view, nullptr);
    for (bool adds : {false, true}) {
        SCOPED_TRACE(adds);
        view->m_bNewAddsRow = adds;
        view->OnEventLoad();
        view->UpdateFound(10, true);
        view->Take();
        QTest::keyClick(view->m_filter, Qt::Key_F2);
        EXPECT_EQ(view->Take(), "New");
        EXPECT_EQ(view->Found().text(), adds ? "4" : "3");
    }
}

// "Cancella" empties the list and the count and shows the filters reset.
TEST_F(SearchViewBase, ClearEmptiesTheListAndShowsTheFiltersReset) {
    auto* view = Open<CListViewRecorder>();
    ASSERT_NE(view, nullptr);
    QTest::keyClick(view->m_filter, Qt::Key_F5);
    ASSERT_EQ(view->List().GetItemCount(), 3);
    view->List().SortColumn(1, 1, TRUE);
    view->Take();
    QTest::keyClick(view->m_filter, Qt::Key_F8);
    EXPECT_EQ(view->Take(), "ResetFilters");
    EXPECT_EQ(view->List().GetItemCount(), 0);
    EXPECT_EQ(view->Found().text(), "0");
    EXPECT_EQ(view->m_filter->text(), "");
    // The sort mark stays for the next search.
    EXPECT_EQ(view->List().GetSortedColumn(), 1);
}

// A search empties the count, loads, and sorts the rows again as the user had them; with
// no sorted column the rows stay in the order the view added them.
TEST_F(SearchViewBase, SearchSortsTheRowsAgainAsBefore) {
    auto* view = Open<CListViewRecorder>();
    ASSERT_NE(view, nullptr);
    view->UpdateFound(12, true);
    QTest::keyClick(view->m_filter, Qt::Key_F5);
    EXPECT_EQ(column(view->List(), 1), QStringList({"Torino", "Bari", "Milano"}));
    EXPECT_EQ(view->Found().text(), "3");
    EXPECT_EQ(view->List().GetSortedColumn(), -1);

    view->List().SortColumn(1, 2, TRUE);
    view->Button(104)->click();
    EXPECT_EQ(column(view->List(), 1), QStringList({"Torino", "Milano", "Bari"}));
    EXPECT_EQ(view->List().GetSortedColumn(), 1);
    EXPECT_EQ(view->List().GetSortType(), 2);
    EXPECT_EQ(view->Found().text(), "3");

    QTest::keyClick(view->m_filter, Qt::Key_F8);
    QTest::keyClick(view->m_filter, Qt::Key_F5);
    EXPECT_EQ(column(view->List(), 1), QStringList({"Torino", "Milano", "Bari"}));
}

// A search that fails shows the error and leaves the list painting, with the rows read until
// then and their count.
TEST_F(SearchViewBase, AFailedSearchLeavesTheListPainting) {
    auto* view = Open<CListViewRecorder>();
    ASSERT_NE(view, nullptr);
    view->m_bLoadFails = true;
    QTest::keyClick(view->m_filter, Qt::Key_F5);
    EXPECT_EQ(m_messages.Count(), 1);
    EXPECT_TRUE(view->List().viewport()->updatesEnabled());
    EXPECT_EQ(column(view->List(), 1), QStringList({"Torino"}));
    EXPECT_EQ(view->Found().text(), "1");
}

// Double click: show the selected row, else insert; right double click: modify, else insert.
TEST_F(SearchViewBase, DoubleClicksShowModifyOrInsert) {
    auto* view = Open<CListViewRecorder>();
    ASSERT_NE(view, nullptr);
    const struct {
        bool right;
        bool selected;
        const char* calls;
    } cases[] = {{false, true, "View"}, {false, false, "New"}, {true, true, "Update"}, {true, false, "New"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.right ? "right " : "left ") << c.selected);
        view->OnEventLoad();
        view->Take();
        if (c.selected)
            view->List().SelectItem(1, true);
        if (c.right)
            view->List().OnDblClick(c.selected ? 1 : -1, 1, true);
        else
            QTest::mouseDClick(view->List().viewport(), Qt::LeftButton, {},
                               c.selected ? rowCentre(view->List(), 1) : emptySpace(view->List()));
        EXPECT_EQ(view->Take(), c.calls);
        EXPECT_EQ(m_messages.Count(), 0);
    }
    // Double clicks go through the commands: no insert while its button is disabled.
    view->Button(100)->setEnabled(false);
    view->List().DeleteAllItems();
    QTest::mouseDClick(view->List().viewport(), Qt::LeftButton, {}, emptySpace(view->List()));
    EXPECT_EQ(view->Take(), "");
}

// ---------------------------------------------------------------------------------------
// Context menu

// Items by the buttons' state and the rows: modify, show, delete and copy need rows; copy
// also the copy switch and the insert button.
TEST_F(SearchViewBase, ContextMenuItemsFollowTheButtonsAndTheRows) {
    const QString insert = "Inserisci un nuovo elemento";
    const QString update = "Modifica l'elemento";
    const QString show = "Mostra l'elemento";
    const QString remove = "Elimina l'elemento";
    const QString copy = "Copia l'elemento";
    const struct {
        bool rows;
        bool copySwitch;
        ButtonSetup button;
        QStringList enabled;
    } cases[] = {
        {true, false, {}, {insert, update, show, remove}},
        {true, true, {}, {insert, update, show, remove, copy}},
        {false, true, {}, {insert}},
        {false, true, {100, ButtonSetup::disabled}, {}},
        {true, true, {100, ButtonSetup::disabled}, {update, show, remove}},
        {true, false, {101, ButtonSetup::missing}, {insert, show, remove}},
        {true, false, {102, ButtonSetup::disabled}, {insert, update, remove}},
        {true, false, {103, ButtonSetup::disabled}, {insert, update, show}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.rows << c.copySwitch << " button " << c.button.id << " " << c.button.state);
        g_buttonSetup = c.button;
        auto* view = Open<CListViewRecorder>();
        ASSERT_NE(view, nullptr);
        view->EnableCopy(c.copySwitch);
        if (c.rows)
            view->OnEventLoad();
        QStringList texts;
        QStringList enabled;
        withContextMenu(view->List(), [&](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
                if (!action->isSeparator() && action->isEnabled() && action->data().toInt() >= 2 &&
                    action->data().toInt() <= 6)
                    enabled << action->text();
            }
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        EXPECT_EQ(texts, QStringList({insert, update, show, remove, copy, "Esporta", "-",
                                      QString::fromUtf8("Chiudi menù")}));
        EXPECT_EQ(enabled, c.enabled);
        m_area->closeAllSubWindows();
    }
}

TEST_F(SearchViewBase, ContextMenuCommandsAreDispatched) {
    const struct {
        int command;
        const char* calls;
    } cases[] = {{0, "Menu(0)"}, {1, ""},       {2, "New"},  {3, "Update"},
                 {4, "View"},    {5, "Delete"}, {6, "Copy"}, {42, "Menu(42)"}};
    auto* view = Open<CListViewRecorder>();
    ASSERT_NE(view, nullptr);
    view->EnableCopy(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        view->OnEventLoad();
        view->List().SelectItem(2, true);
        view->Take();
        withContextMenu(view->List(), [&](QMenu* menu) { chooseCommand(menu, c.command); });
        EXPECT_EQ(view->Take(), c.calls);
    }
    EXPECT_EQ(m_messages.Count(), 0);
}

// Copy and modify from the menu without a selected row tell the user and run nothing.
TEST_F(SearchViewBase, ContextMenuCommandsWithoutASelectedRowShowTheirMessage) {
    auto* view = Open<CListViewRecorder>();
    ASSERT_NE(view, nullptr);
    view->EnableCopy(true);
    view->OnEventLoad();
    view->Take();
    const struct {
        int command;
        UINT message;
    } cases[] = {{6, CDorvoSearchListFormView::IDS_SELECT_ROW_TO_COPY},
                 {3, CDorvoSearchListFormView::IDS_SELECT_ROW}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        m_messages.Clear();
        withContextMenu(view->List(), [&](QMenu* menu) { chooseCommand(menu, c.command); });
        EXPECT_EQ(view->Take(), "");
        ASSERT_EQ(m_messages.Count(), 1);
        EXPECT_EQ(m_messages.LastText(), CStringTable::Load(c.message));
    }
}

// ---------------------------------------------------------------------------------------
// Layout and destruction

// The column layout is saved when the view goes (closed or just deleted) and found again by
// the next view of the same class and user only.
TEST_F(SearchViewBase, ListLayoutIsKeptPerClassAndUser) {
    auto* first = Open<CListViewRecorder>();
    ASSERT_NE(first, nullptr);
    first->List().SetColumnWidth(2, 211);
    first->Take();
    QMdiSubWindow* frame = m_area->activeSubWindow();
    frame->close();
    // Closed and then deleted, the view is destroyed once, and its keys are gone.
    EXPECT_EQ(first->Take(), "Destroy");
    EXPECT_EQ(first->GetAcceleratorTable(), nullptr);
    delete frame;

    auto* second = Open<CListViewRecorder>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->List().GetColumnWidth(2), 211);
    second->List().SetColumnWidth(2, 150);
    delete m_area->activeSubWindow();

    auto* third = Open<CListViewRecorder>();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->List().GetColumnWidth(2), 150) << "saved by a view deleted without closing";

    auto* other = Open<CListViewRecorderOther>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->List().GetColumnWidth(2), 120);

    CApplicationAdministrator::GetInstance()->GetRegistry()->SetUserRoot(
        QStringLiteral("SOFTWARE\\Helmark\\Altro"));
    auto* otherUser = Open<CListViewRecorder>();
    ASSERT_NE(otherUser, nullptr);
    EXPECT_EQ(otherUser->List().GetColumnWidth(2), 120);
}

// The class's stored sort, -1 where nothing is stored.
TEST_F(SearchViewBase, StoredSortIsReadPerClass) {
    auto* view = Open<CListViewRecorder>();
    ASSERT_NE(view, nullptr);
    int column = 0;
    int type = 0;
    view->GetSortedColumn(column, type);
    EXPECT_EQ(column, -1);
    EXPECT_EQ(type, -1);
    auto* registry = CApplicationAdministrator::GetInstance()->GetRegistry();
    registry->SetUserStringValue(QStringLiteral("CListViewRecorder\\SortedColumn"), QStringLiteral("2"));
    registry->SetUserStringValue(QStringLiteral("CListViewRecorder\\SortType"), QStringLiteral("1"));
    view->GetSortedColumn(column, type);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(type, 1);
}
