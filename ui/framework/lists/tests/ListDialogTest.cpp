// The list dialog and the editable list dialog, side by side: every case runs on both, with a
// dialog that records its hooks and lists the provinces of a test database.
#include "controls/CDorvoHeaderCtrl.h"
#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CDorvoAutoDialogActionClass.h"
#include "framework/lists/CDorvoListDialog.h"
#include "framework/application/CDorvoListDialogActionClass.h"
#include "framework/lists/CDorvoListEditableDialog.h"
#include "framework/application/CDorvoListEditableDialogActionClass.h"
#include "framework/application/CModuleAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/tests/ContextMenuDriver.h"
#include "framework/tests/ProvinceListFixture.h"
#include "platform/CRegistry.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"
#include "platform/widgets/CDialogItem.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <type_traits>

// Runs the list dialog and the editable list dialog through the same cases and spells out where
// they differ. A recorder template over either base builds the window's controls, overrides the
// hooks so that they log their names, and hands the log over through Take, which also empties it.
// Typed cases run once per recorder and choose expectations by kEditable; behaviour that belongs
// to one dialog is tested on its recorder directly. The usual course is to open the window, drop
// the opening hooks from the log, drive keys or mouse, then compare. A dialog created by an action
// is out of the case's reach, so it reports through the shared g_opened after loading.
extern "C" void DorvoPluginInitDLL();

namespace {

// What the last dialog opened by an action saw.
struct Opened {
    QString className;
    // Stays -1 when no dialog got as far as its post-load hook; the action cases expect that value
    // where nothing opens.
    int operation = -1;
    CDatabase* database = nullptr;
};
// Written by the post-load hook of whichever recorder loaded last, so a case that reads it must
// reset it first.
Opened g_opened;

} // namespace

// A list window over PROVINCIA (ID, NOME, SIGLA) with all six command buttons, OK and Cancel,
// writing down every hook it runs.
template <class Base> class CListDialogRecorder : public Base {
public:
    // Known at compile time from the base class, so a typed case can pick between the two dialogs'
    // expectations with a plain conditional.
    static constexpr bool kEditable = std::is_base_of_v<CDorvoListEditableDialog, Base>;

    // All arguments have defaults, so the runtime class can create the dialog without any. The
    // database may stay null, as the dialog takes the application's connection when shown. The
    // caption has the form singular/plural/article, from which the dialog makes its title.
    explicit CListDialogRecorder(CDatabase* database = nullptr, int operation = eOperationList,
                                 const QString& caption = QStringLiteral("provincia/province/una"))
        : Base(database) {
        this->setWindowTitle(caption);
        auto* layout = new QVBoxLayout(this);
        auto* commands = new QHBoxLayout;
        // The cases find the command buttons by these numbers: 100 insert, 101 modify, 102 show,
        // 103 delete, 104 refresh, 105 print.
        for (int id = 100; id <= 105; ++id) {
            auto* button = new QPushButton(this);
            CDialogItem::SetID(button, id);
            commands->addWidget(button);
        }
        layout->addLayout(commands);
        layout->addWidget(&this->m_List);
        auto* bottom = new QHBoxLayout;
        // These two texts differ from the captions the dialogs set themselves ("Chiudi",
        // "Annulla", "Conferma"), so a case can tell whether the dialog relabelled the buttons or
        // left them alone.
        m_ok = new QPushButton(QStringLiteral("OK"), this);
        m_cancel = new QPushButton(QStringLiteral("Esci"), this);
        CDialogItem::SetID(m_ok, IDOK);
        CDialogItem::SetID(m_cancel, IDCANCEL);
        bottom->addWidget(m_ok);
        bottom->addStretch();
        bottom->addWidget(m_cancel);
        layout->addLayout(bottom);
        // The operation arrives as a plain int because several cases loop over 0 to 7. It is set
        // before the window is shown, since title, captions and selection mode depend on it.
        this->SetOperation(EDorvoWindowOperation(operation));
    }

    // The name is logged before the base runs, and the base still runs so that recording does not
    // replace what the dialog does to its buttons.
    void OnEventInitButtons() override {
        Record("InitButtons");
        Base::OnEventInitButtons();
    }
    // Replaces the base's hook with the province columns shared by the fixture: column 0 holds the
    // key and column 1 the name.
    void OnEventInsertColumns() override {
        Record("InsertColumns");
        InsertProvinceColumns(this->m_List);
    }
    void OnEventPreLoad() override { Record("PreLoad"); }
    // The rows of the table, in key order.
    void OnEventLoad() override {
        Record("Load");
        // Asks the dialog for its database instead of keeping the constructor's argument, so a
        // dialog created without one loads from the connection it was given at opening.
        LoadProvinces(this->m_List, this->GetDatabase());
    }
    void OnEventPostLoad() override {
        Record("PostLoad");
        // Taken after loading, when the operation and the database are settled. A dialog run by an
        // action is gone by the time the case can look, so its state is copied here.
        g_opened = {QString::fromLatin1(this->GetRuntimeClass()->m_lpszClassName), this->GetOperation(),
                    this->GetDatabase()};
    }
    void OnEventRefresh() override {
        // Logged ahead of the base call, so "Refresh" stands before whatever the base sets off; a
        // full refresh reads "Refresh Load".
        Record("Refresh");
        Base::OnEventRefresh();
    }
    // The command hooks from here on log and do nothing else. A delete command therefore leaves
    // the three rows in place, and cases can count on that.
    void OnEventPrint() override { Record("Print"); }
    void OnEventNew() override { Record("New"); }
    void OnEventUpdate() override { Record("Update"); }
    void OnEventView() override { Record("View"); }
    void OnEventDelete() override { Record("Delete"); }
    // Does not close the window itself; the cases check through isVisible and result that the
    // dialog does so around this hook.
    void OnEventOK() override { Record("OK"); }
    void OnEventSelect() override { Record("Select"); }
    void OnEventMultiSelect() override { Record("MultiSelect"); }

    // Returns the hooks since the last call, joined by single spaces as in "Select OK", and starts
    // a new log. An empty string means no hook ran. Call it after Open to keep the opening hooks
    // out of the next comparison.
    QString Take() {
        const QString calls = m_calls.join(' ');
        m_calls.clear();
        return calls;
    }
    void Record(const QString& hook) { m_calls << hook; }

    // Shown, active, the focus in the list.
    bool Open() {
        this->resize(700, 420);
        this->show();
        QApplication::setActiveWindow(this);
        // Runs the event loop until the window is active and gives false when it times out, so
        // callers assert on the result before sending keys.
        const bool active = QTest::qWaitForWindowActive(this);
        this->m_List.setFocus();
        return active;
    }
    auto& List() { return this->m_List; }
    // Gives null when no control has this id or when it is not a push button, so a case that
    // deleted a button must not use the result.
    QPushButton* Button(int id) const { return qobject_cast<QPushButton*>(this->GetDlgItem(id)); }
    void SetGestures(bool on) { this->m_bMouseGestures = on; }
    QString Singular() const { return this->m_strSingular; }
    QString Plural() const { return this->m_strPlural; }
    QString Article() const { return this->m_strArticle; }
    // Writes the sort under the dialog's own class, as text: "0" and "2" mean column 0,
    // descending. Call it before Open when the dialog is to find the values at opening.
    void StoreSort(const QString& column, const QString& type) {
        this->StoreRegistryValueForClass(QStringLiteral("SortedColumn"), column);
        this->StoreRegistryValueForClass(QStringLiteral("SortType"), type);
    }

    // Both buttons belong to the dialog as their parent and are kept here so that cases can click
    // them and read their captions.
    QPushButton* m_ok;
    QPushButton* m_cancel;

private:
    QStringList m_calls;
};

// The list dialog's own hooks too.
class CListRecorder : public CListDialogRecorder<CDorvoListDialog> {
    // Creation by name needs a default constructor. The class gets one because the recorder's
    // constructor has a default for all its arguments.
    DECLARE_DYNCREATE(CListRecorder)
public:
    using CListDialogRecorder::CListDialogRecorder;
    void OnEventCopy() override { Record("Copy"); }
    // The return value decides whether the dialog closes: with false it stays open after Escape
    // and after the Cancel button.
    bool OnEventCancel() override {
        Record("Cancel");
        return m_bCancel;
    }
    // Adds one item of the dialog's own. Its data, 42, lies outside the menu's commands 0 to 9 and
    // comes back as the argument of OnCommandContextMenu.
    void OnPrepareContextMenu(QMenu* menu) override {
        menu->addAction(QStringLiteral("Esporta"))->setData(42);
    }
    // Besides the added command 42, this also receives command 0; commands 1 to 9 do not arrive
    // here.
    void OnCommandContextMenu(int command) override { Record(QStringLiteral("Menu(%1)").arg(command)); }
    void EnableCopy(bool on) { m_bCopyEnabled = on; }
    using CDorvoListDialog::SetLoadOnInitDialog;

    bool m_bCancel = true;
};
// Names the list dialog as the parent class, passing over the recorder template, which declares no
// runtime class of its own.
IMPLEMENT_DYNCREATE(CListRecorder, CDorvoListDialog)

class CEditableRecorder : public CListDialogRecorder<CDorvoListEditableDialog> {
    DECLARE_DYNCREATE(CEditableRecorder)
public:
    using CListDialogRecorder::CListDialogRecorder;
};
IMPLEMENT_DYNCREATE(CEditableRecorder, CDorvoListEditableDialog)

// Two further classes: the layout is kept per class.
class CListRecorderOther : public CListRecorder {
    DECLARE_DYNCREATE(CListRecorderOther)
public:
    using CListRecorder::CListRecorder;
};
// The different runtime class name is the point of this class: the registry key ends in that name,
// so its layout is kept apart from its parent's.
IMPLEMENT_DYNCREATE(CListRecorderOther, CListRecorder)

class CEditableRecorderOther : public CEditableRecorder {
    DECLARE_DYNCREATE(CEditableRecorderOther)
public:
    using CEditableRecorder::CEditableRecorder;
};
IMPLEMENT_DYNCREATE(CEditableRecorderOther, CEditableRecorder)

// A creatable class that is no dialog, counting its deletions.
class CNotADialog : public CObject {
    DECLARE_DYNCREATE(CNotADialog)
public:
    ~CNotADialog() override { ++s_deleted; }
    // Shared by all instances and never reset by the class; a case sets it to zero before it
    // counts.
    static inline int s_deleted = 0;
};
IMPLEMENT_DYNCREATE(CNotADialog, CObject)

template <class T> struct OtherClass;
// The primary template has no definition, so a recorder added to the typed suite without an entry
// here fails to compile instead of being tested against the wrong class.
template <> struct OtherClass<CListRecorder> {
    using type = CListRecorderOther;
};
template <> struct OtherClass<CEditableRecorder> {
    using type = CEditableRecorderOther;
};

namespace {

// The provinces every dialog lists, in a database of the test run.
class ListDialogBase : public ProvinceListFixture {};

// Typed suites need a class template. Because the test class then depends on the type parameter,
// the typed cases reach fixture members through this->.
template <class T> class ListDialog : public ListDialogBase {};

using Dialogs = ::testing::Types<CListRecorder, CEditableRecorder>;
class DialogNames {
public:
    // Puts a readable name in place of the type's index, so the suites appear as ListDialog/List
    // and ListDialog/Editable.
    template <class T> static std::string GetName(int) {
        return T::kEditable ? "Editable" : "List";
    }
};
TYPED_TEST_SUITE(ListDialog, Dialogs, DialogNames);

} // namespace

// ---------------------------------------------------------------------------------------
// Opening

TYPED_TEST(ListDialog, HooksRunInTheirOrderAtOpening) {
    TypeParam dialog(this->db());
    ASSERT_TRUE(dialog.Open());
    // The two dialogs swap one pair: the list dialog inserts its columns before the pre-load hook,
    // the editable one after it. A pre-load hook shared by both cannot rely on the columns being
    // there.
    EXPECT_EQ(dialog.Take(), TypeParam::kEditable ? "InitButtons PreLoad InsertColumns Load PostLoad"
                                                  : "InitButtons InsertColumns PreLoad Load PostLoad");
    // The order of the keys 1, 2, 3, which is not alphabetical. The sort cases build on this, as
    // they can tell freshly loaded rows from sorted ones.
    EXPECT_EQ(this->column(dialog.List(), 1), QStringList({"Torino", "Bari", "Milano"}));
    // Buttons with their captions, icons and the list's keys.
    const char* captions[] = {"Inserisci [F2]", "Modifica [F3]", "Mostra [F4]",
                              "Elimina [F6]",   "Aggiorna [F5]", "Stampa [F7]"};
    for (int id = 100; id <= 105; ++id) {
        // The index is the id less 100, so button 103 is compared with "Elimina [F6]".
        EXPECT_EQ(dialog.Button(id)->text(), captions[id - 100]);
        EXPECT_FALSE(dialog.Button(id)->icon().isNull()) << id;
    }
    EXPECT_EQ(dialog.m_ok->text(), "Chiudi");
    EXPECT_EQ(dialog.m_cancel->text(), "Annulla");
    EXPECT_EQ(dialog.isSizeGripEnabled(), !TypeParam::kEditable);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    // The key ends in the runtime class name, which is why two instances of a class share a layout
    // and two classes do not.
    EXPECT_EQ(dialog.List().GetRegistryKey(),
              QStringLiteral("SOFTWARE\\Helmark\\Prova\\") + dialog.GetRuntimeClass()->m_lpszClassName);
}

TEST_F(ListDialogBase, ListDialogWithoutLoadOnInitStaysEmptyUntilARefresh) {
    CListRecorder dialog(db());
    // Must come before Open, as the opening is what would load the rows. The pre-load and
    // post-load hooks still run; just the load between them is left out.
    dialog.SetLoadOnInitDialog(false);
    ASSERT_TRUE(dialog.Open());
    EXPECT_EQ(dialog.Take(), "InitButtons InsertColumns PreLoad PostLoad");
    EXPECT_EQ(dialog.List().GetItemCount(), 0);
    QTest::keyClick(&dialog.List(), Qt::Key_F5);
    EXPECT_EQ(dialog.Take(), "Refresh Load");
    EXPECT_EQ(dialog.List().GetItemCount(), 3);
}

// A refresh that brings a longer value widens its column to show it whole.
TEST_F(ListDialogBase, ARefreshWidensTheColumnToTheNewValues) {
    const QString name = QStringLiteral("Provincia con un nome lunghissimo da leggere tutto");
    CListRecorder dialog(db());
    ASSERT_TRUE(dialog.Open());
    // Read while the list holds the three short names, to be compared with the long one after the
    // refresh.
    const int before = dialog.List().GetColumnWidth(1);
    db()->ExecuteSQL(QStringLiteral("INSERT INTO PROVINCIA (ID, NOME, SIGLA) VALUES (4, '%1', 'LU')").arg(name));
    QTest::keyClick(&dialog.List(), Qt::Key_F5);
    // Removed before any assertion can leave the case, so the other cases find the three rows they
    // expect. The list has already loaded the fourth.
    db()->ExecuteSQL("DELETE FROM PROVINCIA WHERE ID = 4");
    ASSERT_EQ(dialog.List().GetItemCount(), 4);
    // Shows that the column was too narrow at first; without this the next check could pass
    // although the refresh changed nothing.
    EXPECT_LT(before, dialog.List().fontMetrics().horizontalAdvance(name));
    EXPECT_GE(dialog.List().GetColumnWidth(1), dialog.List().fontMetrics().horizontalAdvance(name));
}

// Without a database the dialogs work on the application's connection (the editable one too).
TYPED_TEST(ListDialog, WithoutADatabaseTheApplicationConnectionIsTaken) {
    TypeParam dialog;
    // The database stays null until the window is shown, so code that runs earlier cannot use it.
    EXPECT_EQ(dialog.GetDatabase(), nullptr);
    dialog.show();
    EXPECT_EQ(dialog.GetDatabase(), CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase());
}

TYPED_TEST(ListDialog, CaptionGivesNounsAndTitlePerOperation) {
    struct Case {
        const char* caption;
        const char* singular;
        const char* plural;
        const char* article;
        // Operations 0-4 (the list dialog; the editable one keeps the caption), 5, 6, 7.
        const char* other;
        const char* list;
        const char* select;
        const char* multi;
    };
    // A caption needs a slash and a first part to be split. "a/b" gives the singular "a" but
    // neither plural nor article, so the titles keep their gaps: "Gestione " ends in a space and
    // "Selezionare  a" has two. "/x" and "abc" give no nouns and stay whole for the list dialog
    // too.
    const Case cases[] = {
        {"articolo/articoli/un", "articolo", "articoli", "un", "", "Gestione articoli", "Selezionare un articolo",
         "Selezionare almeno un articolo"},
        {"a/b", "a", "", "", "", "Gestione ", "Selezionare  a", "Selezionare almeno  a"},
        {"/x", "", "", "", "/x", "/x", "/x", "/x"},
        {"abc", "", "", "", "abc", "abc", "abc", "abc"},
    };
    for (const Case& c : cases) {
        for (int operation = 0; operation <= 7; ++operation) {
            SCOPED_TRACE(testing::Message() << c.caption << " operation " << operation);
            TypeParam dialog(this->db(), operation, QString::fromUtf8(c.caption));
            dialog.show();
            EXPECT_EQ(dialog.Singular(), c.singular);
            EXPECT_EQ(dialog.Plural(), c.plural);
            EXPECT_EQ(dialog.Article(), c.article);
            // Only operations 0 to 4 part the two dialogs. For "articolo/articoli/un" and
            // operation 2, the editable dialog shows the caption as written and the list dialog an
            // empty title; operation 5 gives "Gestione articoli" in both.
            const char* expected = operation == 5 ? c.list
                                   : operation == 6 ? c.select
                                   : operation == 7 ? c.multi
                                   : TypeParam::kEditable ? c.caption
                                                          : c.other;
            EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(expected));
            EXPECT_EQ(dialog.m_ok->text(), operation == 6 || operation == 7 ? "Conferma" : "Chiudi");
            if (operation == 6) {
                // A single choice takes one row and a multiple choice, operation 7 below, an
                // extended selection. The other operations are not checked here.
                EXPECT_EQ(dialog.List().selectionMode(), QAbstractItemView::SingleSelection);
            }
            if (operation == 7) {
                EXPECT_EQ(dialog.List().selectionMode(), QAbstractItemView::ExtendedSelection);
            }
        }
    }
}

// Inside another window the list dialog leaves OK and Cancel as the template has them and
// has no size grip; the editable dialog still sets them up.
TYPED_TEST(ListDialog, InsideAnotherWindow) {
    QWidget host;
    // Allocated on the heap because the host becomes its parent and deletes it at the end of the
    // case.
    auto* dialog = new TypeParam(this->db());
    // Qt::Widget takes away the window flag a dialog starts with; with the parent alone it could
    // still be a window and the case would not test embedding.
    dialog->setParent(&host, Qt::Widget);
    host.resize(700, 420);
    host.show();
    dialog->show();
    EXPECT_FALSE(dialog->isWindow());
    EXPECT_FALSE(dialog->isSizeGripEnabled());
    // "OK" and "Esci" are the texts from the recorder's constructor, so the list dialog shows that
    // it did not touch them.
    EXPECT_EQ(dialog->m_ok->text(), TypeParam::kEditable ? "Chiudi" : "OK");
    EXPECT_EQ(dialog->m_cancel->text(), TypeParam::kEditable ? "Annulla" : "Esci");
    EXPECT_EQ(dialog->List().GetItemCount(), 3);
}

// ---------------------------------------------------------------------------------------
// Commands

TYPED_TEST(ListDialog, ACommandRunsOnlyWhileItsButtonAllowsIt) {
    // Ties a button id to its function key and to the log its command leaves. Refresh leaves two
    // names, since the rows are loaded again.
    const struct {
        int id;
        Qt::Key key;
        const char* hook;
    } commands[] = {{100, Qt::Key_F2, "New"},    {101, Qt::Key_F3, "Update"},        {102, Qt::Key_F4, "View"},
                    {103, Qt::Key_F6, "Delete"}, {104, Qt::Key_F5, "Refresh Load"}, {105, Qt::Key_F7, "Print"}};
    enum State { missing, disabled, enabled };
    for (const auto& c : commands) {
        for (State state : {missing, disabled, enabled}) {
            SCOPED_TRACE(testing::Message() << c.id << " state " << state);
            // A missing button stops the list dialog's command; the editable dialog runs it.
            const bool runs = state == enabled || (state == missing && TypeParam::kEditable);
            // An empty string stands for a command that must not run, so one comparison serves all
            // three states.
            const QString expected = runs ? QString::fromLatin1(c.hook) : QString();
            TypeParam dialog(this->db());
            // Changed before opening, so the dialog initialises its buttons with this one already
            // gone or disabled. Deleting it also takes it out of its parent.
            if (state == missing)
                delete dialog.Button(c.id);
            else if (state == disabled)
                dialog.Button(c.id)->setEnabled(false);
            ASSERT_TRUE(dialog.Open());
            // Modify, show and delete refuse to run without a selected row. Selecting one leaves
            // the button's state as the sole thing that decides.
            dialog.List().SelectItem(0, true);
            dialog.Take();

            QTest::keyClick(&dialog.List(), c.key);
            EXPECT_EQ(dialog.Take(), expected) << "key";
            if (state != missing) {
                dialog.Button(c.id)->click();
                EXPECT_EQ(dialog.Take(), expected) << "button";
            }
            dialog.List().setFocus();
            dialog.List().SelectItem(0, true); // a refresh loaded the rows again
            // The Delete key follows button 103, not the button under test: with 101 disabled the
            // list dialog still logs "Delete", while the editable dialog logs nothing in any
            // state.
            QTest::keyClick(&dialog.List(), Qt::Key_Delete);
            // The list dialog's Delete key deletes while button 103 is there and enabled.
            const bool deleteKey = (c.id != 103 || state == enabled) && !TypeParam::kEditable;
            EXPECT_EQ(dialog.Take(), deleteKey ? "Delete" : "") << "Delete key";
            EXPECT_EQ(dialog.List().GetItemCount(), 3);

            // Gestures: double click shows the selected row (103: and its right double click
            // modifies it); on empty space both insert.
            if (c.id == 100 || c.id == 101 || c.id == 102) {
                if (c.id == 100) {
                    // The gesture depends on the selection, so the row selected above has to go
                    // before the double click can mean an insert.
                    dialog.List().UnselectAllItems();
                    QTest::mouseDClick(dialog.List().viewport(), Qt::LeftButton, {}, this->emptySpace(dialog.List()));
                    EXPECT_EQ(dialog.Take(), expected) << "double click on empty space";
                    // The right double click is handed straight to the handler: row, column, then
                    // true for the right button. Row -1 stands for empty space.
                    dialog.List().OnDblClick(-1, -1, true);
                    EXPECT_EQ(dialog.Take(), expected) << "right double click on empty space";
                } else if (c.id == 102) {
                    // A real double click first selects the row under the pointer, so this gesture
                    // acts on row 1 and not on row 0 selected earlier.
                    QTest::mouseDClick(dialog.List().viewport(), Qt::LeftButton, {}, this->rowCentre(dialog.List(), 1));
                    EXPECT_EQ(dialog.Take(), expected) << "double click on a row";
                } else {
                    dialog.List().OnDblClick(0, 1, true);
                    EXPECT_EQ(dialog.Take(), expected) << "right double click on a row";
                }
            }
        }
    }
}

TYPED_TEST(ListDialog, ModifyShowAndDeleteNeedASelectedRow) {
    TypeParam dialog(this->db());
    ASSERT_TRUE(dialog.Open());
    dialog.Take();
    for (Qt::Key key : {Qt::Key_F3, Qt::Key_F4, Qt::Key_F6}) {
        // Emptied for each key, so the count of one below belongs to this key alone.
        this->m_messages.Clear();
        QTest::keyClick(&dialog.List(), key);
        EXPECT_EQ(dialog.Take(), "");
        ASSERT_EQ(this->m_messages.Count(), 1);
        // The mask 0xF0 keeps the icon bits of the message box type and drops the button bits
        // below them, so the check holds whichever buttons the message has.
        EXPECT_EQ(this->m_messages.Requests().first().type & 0xF0, MB_ICONINFORMATION);
        EXPECT_FALSE(this->m_messages.LastText().isEmpty());
    }
    // Insert, refresh and print need none.
    this->m_messages.Clear();
    QTest::keyClick(&dialog.List(), Qt::Key_F2);
    QTest::keyClick(&dialog.List(), Qt::Key_F5);
    QTest::keyClick(&dialog.List(), Qt::Key_F7);
    // Three keys give four names, because F5 logs both the refresh and the load it leads to.
    EXPECT_EQ(dialog.Take(), "New Refresh Load Print");
    EXPECT_EQ(this->m_messages.Count(), 0);
}

TYPED_TEST(ListDialog, GesturesFollowTheOperation) {
    struct Case {
        int operation;
        bool selected;
        const char* doubleClick;
        const char* rightDoubleClick;
    };
    // Operations 0 and 2 ignore gestures. In 5, 6 and 7 a double click on empty space inserts and
    // a right one on a row modifies; a left one on a row shows it in 5, but in 6 and 7 chooses it
    // and confirms, with the selection hook before OK.
    const Case cases[] = {
        {0, true, "", ""},        {2, true, "", ""},
        {5, true, "View", "Update"}, {5, false, "New", "New"},
        {6, true, "Select OK", "Update"}, {6, false, "New", "New"},
        {7, true, "MultiSelect OK", "Update"}, {7, false, "New", "New"},
    };
    for (const Case& c : cases) {
        for (bool right : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.operation << (c.selected ? " selected" : "") << (right ? " right" : ""));
            TypeParam dialog(this->db(), c.operation);
            ASSERT_TRUE(dialog.Open());
            dialog.Take();
            dialog.List().UnselectAllItems(); // a pick list opens on a row: taken away
            if (right) {
                // Calling the handler directly moves no selection, unlike the mouse click in the
                // other branch, so the row is selected by hand.
                if (c.selected)
                    dialog.List().SelectItem(1, true);
                dialog.List().OnDblClick(c.selected ? 1 : -1, 1, true);
            } else {
                QTest::mouseDClick(dialog.List().viewport(), Qt::LeftButton, {},
                                   c.selected ? this->rowCentre(dialog.List(), 1) : this->emptySpace(dialog.List()));
            }
            EXPECT_EQ(dialog.Take(), right ? c.rightDoubleClick : c.doubleClick);
            // The window closes just for a left double click on a row in a pick list; inserting or
            // modifying leaves it open.
            const bool confirmed = !right && c.selected && (c.operation == 6 || c.operation == 7);
            EXPECT_EQ(dialog.isVisible(), !confirmed);
        }
    }
}

TEST_F(ListDialogBase, EditableDialogWithoutGesturesIgnoresDoubleClicks) {
    CEditableRecorder dialog(db());
    // Switched off before opening. All three ways in are then tried: a row, empty space, and the
    // right double click given to the handler.
    dialog.SetGestures(false);
    ASSERT_TRUE(dialog.Open());
    dialog.Take();
    QTest::mouseDClick(dialog.List().viewport(), Qt::LeftButton, {}, rowCentre(dialog.List(), 1));
    QTest::mouseDClick(dialog.List().viewport(), Qt::LeftButton, {}, emptySpace(dialog.List()));
    dialog.List().OnDblClick(1, 1, true);
    EXPECT_EQ(dialog.Take(), "");
}

// F2 and F6 inside the editable list in edit mode are the dialog's insert and delete: the
// list adds no row and marks none deleted.
TEST_F(ListDialogBase, FunctionKeysInsideTheEditableListAreTheDialogs) {
    CEditableRecorder dialog(db());
    ASSERT_TRUE(dialog.Open());
    dialog.List().SetEdit(true);
    dialog.List().SelectItem(0, true);
    dialog.Take();
    QTest::keyClick(&dialog.List(), Qt::Key_F2);
    QTest::keyClick(&dialog.List(), Qt::Key_F6);
    EXPECT_EQ(dialog.Take(), "New Delete");
    EXPECT_EQ(dialog.List().GetItemCount(), 3);
    // The list marks a deleted row by striking it out, so a plain first row shows that F6 went to
    // the dialog.
    EXPECT_FALSE(dialog.List().IsItemStrikeOut(0));
}

// ---------------------------------------------------------------------------------------
// OK and Cancel

TYPED_TEST(ListDialog, OkAndCancelPerOperation) {
    for (int operation = 0; operation <= 7; ++operation) {
        for (bool selected : {false, true}) {
            SCOPED_TRACE(testing::Message() << operation << (selected ? " selected" : ""));
            this->m_messages.Clear();
            TypeParam dialog(this->db(), operation);
            ASSERT_TRUE(dialog.Open());
            // A pick list opens on its first row, so that Enter chooses at once.
            EXPECT_EQ(dialog.GetListSelectedItem(), operation == 6 ? 0 : -1);
            // Operation 6 opens with row 0 selected. Clearing it gives all operations the same
            // start, so that "not selected" really means no row.
            dialog.List().UnselectAllItems();
            if (selected)
                dialog.List().SelectItem(2, true);
            dialog.Take();
            dialog.m_ok->click();
            QString expected;
            bool message = false;
            // OK logs nothing for operations 0 to 4. Operation 5 runs the OK hook whether or not a
            // row is selected; 6 and 7 run their selection hook first, and without a row they show
            // a message instead.
            if (operation == 5)
                expected = "OK";
            else if (operation == 6 || operation == 7)
                expected = selected ? (operation == 6 ? "Select OK" : "MultiSelect OK") : "";
            message = (operation == 6 || operation == 7) && !selected;
            EXPECT_EQ(dialog.Take(), expected);
            EXPECT_EQ(this->m_messages.Count(), message ? 1 : 0);
            // The window goes away exactly when a hook was expected: operation 3 stays open after
            // OK, as does operation 6 with no row.
            EXPECT_EQ(dialog.isVisible(), expected.isEmpty());
            if (!expected.isEmpty()) {
                EXPECT_EQ(dialog.result(), IDOK);
                // The confirmed dialog is closed already, so there is nothing left to cancel.
                continue;
            }
            dialog.m_cancel->click();
            // The editable recorder has no cancel hook to log, so an empty log is right for it;
            // both dialogs close with IDCANCEL.
            EXPECT_EQ(dialog.Take(), TypeParam::kEditable ? "" : "Cancel");
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.result(), IDCANCEL);
        }
    }
}

TEST_F(ListDialogBase, ListDialogStaysOpenWhenItsCancelHookRefuses) {
    CListRecorder dialog(db());
    dialog.m_bCancel = false;
    ASSERT_TRUE(dialog.Open());
    dialog.Take();
    QTest::keyClick(&dialog.List(), Qt::Key_Escape);
    dialog.m_cancel->click();
    // Escape and the Cancel button both ask the hook, once each, and both are refused.
    EXPECT_EQ(dialog.Take(), "Cancel Cancel");
    EXPECT_TRUE(dialog.isVisible());
}

// ---------------------------------------------------------------------------------------
// Context menu (list dialog)

TEST_F(ListDialogBase, ContextMenuItemsFollowTheButtons) {
    struct Case {
        int operation;
        bool copy;
        int disabledButton; // 0: none; negative: missing
        QStringList enabled;
    };
    const QStringList all = {"Inserisci un nuovo elemento", "Modifica l'elemento", "Mostra l'elemento",
                             "Elimina l'elemento"};
    // An item is enabled while its button is there and enabled. Copy has no button of its own and
    // follows the insert button too: with copy allowed but 100 disabled, both "Inserisci" and
    // "Copia" are off.
    const Case cases[] = {
        {5, false, 0, all},
        {5, true, 0, all + QStringList{"Copia l'elemento"}},
        {5, true, 100, {"Modifica l'elemento", "Mostra l'elemento", "Elimina l'elemento"}},
        {5, false, -101, {"Inserisci un nuovo elemento", "Mostra l'elemento", "Elimina l'elemento"}},
        {5, false, 103, {"Inserisci un nuovo elemento", "Modifica l'elemento", "Mostra l'elemento"}},
        {7, false, 0,
         all + QStringList{"Seleziona tutti gli elementi", "Inverti selezione degli elementi",
                           "Deseleziona tutti gli elementi"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.operation << " copy " << c.copy << " button " << c.disabledButton);
        CListRecorder dialog(db(), c.operation);
        dialog.EnableCopy(c.copy);
        // The sign tells the two states apart: 103 disables that button, -101 deletes button 101,
        // and 0 leaves all of them alone.
        if (c.disabledButton > 0)
            dialog.Button(c.disabledButton)->setEnabled(false);
        else if (c.disabledButton < 0)
            delete dialog.Button(-c.disabledButton);
        ASSERT_TRUE(dialog.Open());
        QStringList texts;
        QStringList enabled;
        withContextMenu(dialog.List(), [&](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
                // Commands 2 to 9 are the ones compared. The added "Esporta" carries 42 and is
                // left out, so it need not be repeated in the cases.
                if (!action->isSeparator() && action->isEnabled() && action->data().toInt() >= 2 &&
                    action->data().toInt() <= 9)
                    enabled << action->text();
            }
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        // The texts do not depend on what is enabled: "Copia l'elemento" is listed even where
        // copying is not allowed, and is then greyed.
        QStringList expected = {"Inserisci un nuovo elemento", "Modifica l'elemento", "Mostra l'elemento",
                                "Elimina l'elemento", "Copia l'elemento"};
        if (c.operation == 7)
            expected << "-" << "Seleziona tutti gli elementi" << "Inverti selezione degli elementi"
                     << "Deseleziona tutti gli elementi";
        expected << "Esporta" << "-" << QString::fromUtf8("Chiudi menù");
        EXPECT_EQ(texts, expected);
        EXPECT_EQ(enabled, c.enabled);
    }
}

TEST_F(ListDialogBase, ContextMenuCommandsAreDispatched) {
    struct Case {
        int command;
        const char* calls;
        QList<int> selectedAfter; // rows 0-2, with row 0 and 2 selected before
    };
    // Starting from rows 0 and 2, command 7 selects all three, 8 clears the selection and 9
    // inverts it to row 1. These numbers do not follow the order of the menu, where inverting
    // stands before clearing. The three act on the list and log nothing.
    const Case cases[] = {
        {0, "Menu(0)", {0, 2}},  {1, "", {0, 2}},       {2, "New", {0, 2}},    {3, "Update", {0, 2}},
        {4, "View", {0, 2}},     {5, "Delete", {0, 2}}, {6, "Copy", {0, 2}},   {7, "", {0, 1, 2}},
        {8, "", {}},             {9, "", {1}},          {42, "Menu(42)", {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        CListRecorder dialog(db(), eOperationMultiSelect);
        dialog.EnableCopy(true);
        ASSERT_TRUE(dialog.Open());
        dialog.List().SelectItem(0, true);
        dialog.List().SelectItem(2, true);
        dialog.Take();
        withContextMenu(dialog.List(), [&](QMenu* menu) { chooseCommand(menu, c.command); });
        EXPECT_EQ(dialog.Take(), c.calls);
        QList<int> selected;
        for (int row = 0; row < 3; ++row) {
            if (dialog.List().IsItemSelected(row))
                selected << row;
        }
        EXPECT_EQ(selected, c.selectedAfter);
    }
}

// Copy from the menu with no selected row tells the user and copies nothing.
TEST_F(ListDialogBase, ContextMenuCopyNeedsASelectedRow) {
    CListRecorder dialog(db());
    dialog.EnableCopy(true);
    ASSERT_TRUE(dialog.Open());
    dialog.Take();
    // Command 6 is the copy. The dialog opened in its default operation, which selects no row, so
    // the item can be chosen but has nothing to work on.
    withContextMenu(dialog.List(), [&](QMenu* menu) { chooseCommand(menu, 6); });
    EXPECT_EQ(dialog.Take(), "");
    EXPECT_EQ(m_messages.Count(), 1);
}

// ---------------------------------------------------------------------------------------
// Refresh and layout

// The user sorts by name, descending; the refresh loads the rows in key order and sorts them
// again. The editable dialog prefers the class's stored sort (column 0 included).
TYPED_TEST(ListDialog, RefreshKeepsTheSort) {
    for (bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "stored sort" : "user's sort");
        TypeParam dialog(this->db());
        if (stored)
            dialog.StoreSort("0", "2");
        ASSERT_TRUE(dialog.Open());
        // Sorts column 1 in type 2, descending, after the opening, so that this is the current
        // sort when the refresh begins.
        dialog.List().SortColumn(1, 2, TRUE);
        ASSERT_EQ(this->column(dialog.List(), 1), QStringList({"Torino", "Milano", "Bari"}));
        dialog.Take();
        QTest::keyClick(&dialog.List(), Qt::Key_F5);
        EXPECT_EQ(dialog.Take(), "Refresh Load");
        // The editable dialog goes back to the stored column 0, giving 3, 2, 1. The list dialog
        // keeps the user's sort even when one is stored.
        if (stored && TypeParam::kEditable) {
            EXPECT_EQ(this->column(dialog.List(), 0), QStringList({"3", "2", "1"}));
            EXPECT_EQ(dialog.List().GetSortedColumn(), 0);
        } else {
            // A plain reload would give Torino, Bari, Milano, so the last two names show that the
            // rows were sorted again.
            EXPECT_EQ(this->column(dialog.List(), 1), QStringList({"Torino", "Milano", "Bari"}));
            EXPECT_EQ(dialog.List().GetSortedColumn(), 1);
            EXPECT_EQ(dialog.List().GetSortType(), 2);
        }
    }
}

TYPED_TEST(ListDialog, ASecondInstanceRestoresTheLayoutAnotherClassDoesNot) {
    {
        TypeParam first(this->db());
        ASSERT_TRUE(first.Open());
        // Any width other than the usual 120 would do; it has to be recognisable when the second
        // instance opens.
        first.List().SetColumnWidth(2, 211);
        // Closing with OK comes before the second instance is made, which then has to find the
        // width of the first.
        first.m_ok->click();
        ASSERT_FALSE(first.isVisible());
    }
    TypeParam second(this->db());
    ASSERT_TRUE(second.Open());
    EXPECT_EQ(second.List().GetColumnWidth(2), 211);

    // Opened while the stored width of the first class exists, and still at 120: the other class
    // name leads to another registry key.
    typename OtherClass<TypeParam>::type other(this->db());
    ASSERT_TRUE(other.Open());
    EXPECT_EQ(other.List().GetColumnWidth(2), 120);
}

// ---------------------------------------------------------------------------------------
// Action classes

TEST_F(ListDialogBase, ActionClassesOpenTheRegisteredDialog) {
    // Has to come before the lookups below, which expect the three action classes under the module
    // "sistema".
    DorvoPluginInitDLL();
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    CModuleAdministrator* module = app->GetModule();
    EXPECT_EQ(module->GetAction("?module=sistema&action=actionlistclass"), RUNTIME_CLASS(CDorvoListDialogActionClass));
    EXPECT_EQ(module->GetAction("?module=sistema&action=actionlisteditableclass"),
              RUNTIME_CLASS(CDorvoListEditableDialogActionClass));
    EXPECT_EQ(module->GetAction("?module=sistema&action=actiondialogclass"),
              RUNTIME_CLASS(CDorvoAutoDialogActionClass));

    // Two targets that can open and two that cannot: a registered class is not enough, it must be
    // a dialog that can be created.
    module->RegisterAction("prova", "lista", RUNTIME_CLASS(CListRecorder));
    module->RegisterAction("prova", "modifica", RUNTIME_CLASS(CEditableRecorder));
    module->RegisterAction("prova", "astratta", RUNTIME_CLASS(CDorvoListDialogCore));
    module->RegisterAction("prova", "oggetto", RUNTIME_CLASS(CNotADialog));

    struct Case {
        const char* action;
        const char* target;
        bool result;
        const char* opened; // class name, empty when nothing opened
        int operation;
    };
    // The same dialog gets operation 5 from the list action and 2 from the plain dialog action. An
    // unknown action, a target without its module, a class that cannot be created and an object
    // that is no dialog all give false and leave -1.
    const Case cases[] = {
        {"actionlistclass", "moduleexec=prova&actionexec=lista", true, "CListRecorder", 5},
        {"actionlisteditableclass", "moduleexec=prova&actionexec=modifica", true, "CEditableRecorder", 5},
        {"actiondialogclass", "moduleexec=prova&actionexec=lista", true, "CListRecorder", 2},
        {"actionlistclass", "moduleexec=prova&actionexec=nessuna", false, "", -1},
        {"actionlistclass", "actionexec=lista", false, "", -1},
        {"actionlisteditableclass", "moduleexec=prova&actionexec=astratta", false, "", -1},
        {"actiondialogclass", "moduleexec=prova&actionexec=oggetto", false, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << " " << c.target);
        // Both shared records are reset here, so a case that opens nothing cannot pass or fail on
        // what the previous one left.
        g_opened = Opened();
        CNotADialog::s_deleted = 0;
        // Whatever opens is closed as soon as it runs. The timer goes with the case, so a
        // case that opens nothing leaves no closing behind for later tests.
        QTimer closer;
        closer.setSingleShot(true);
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        // Must be started before the action runs. The call does not return while the dialog is
        // open, so the timer fires from the dialog's own event loop and closes it.
        closer.start(0);
        const QString text = QStringLiteral("?module=sistema&action=%1&%2").arg(c.action, c.target);
        EXPECT_EQ(app->ExecuteAction(text), c.result);
        EXPECT_EQ(g_opened.className, c.opened);
        EXPECT_EQ(g_opened.operation, c.operation);
        if (c.result) {
            // The action creates the dialog without arguments, so the database seen here is the
            // application's connection, taken at opening.
            EXPECT_EQ(g_opened.database, app->GetConnection()->GetDatabase());
        }
        // The object is created before it proves to be no dialog, and must then be deleted exactly
        // once. The other cases never create one and count 0.
        EXPECT_EQ(CNotADialog::s_deleted, QString(c.target).endsWith("oggetto") ? 1 : 0);
    }
}
