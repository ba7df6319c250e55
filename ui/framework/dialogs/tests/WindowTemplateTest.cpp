/*
 * Exercises CDorvoDialog on live Qt widgets: how it turns a window read-only and back, switches
 * controls, answers properties, takes part in transactions, and handles registry values, keys,
 * tool tips and message boxes. CKindsDialog supplies the mix of controls where a test needs one
 * and republishes base members as public so that tests can call them; other tests build a small
 * dialog in place. Each test makes its own dialogs, so no window state passes between them. The
 * registry roots belong to a shared administrator, so WindowRegistryTest saves them before each of
 * its tests and puts them back afterwards.
 */
#include "framework/tests/SettingsFixture.h"
#include "platform/widgets/CAcceleratorTable.h"
#include "framework/application/CApplicationAdministrator.h"
#include "platform/widgets/CDialogItem.h"
#include "framework/dialogs/CDorvoChildDialog.h"
#include "framework/dialogs/CDorvoDialog.h"
#include "framework/application/CRegistryAdministrator.h"
#include "platform/CDatabase.h"
#include "platform/CRegistry.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBox>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// A dialog with a control of every kind: the walk's fixture.
class CKindsDialog : public CDorvoDialog {
    DECLARE_DYNAMIC(CKindsDialog)
public:
    CKindsDialog() {
        m_edit = new QLineEdit(this);
        m_check = new QCheckBox("Attivo", this);
        m_combo = new QComboBox(this);
        m_combo->addItems({"Uno", "Due"});
        m_date = new QDateEdit(this);
        m_list = new QListWidget(this);
        m_label = new QLabel("Descrizione", this);
        m_button = new QPushButton("Calcola", this);
        m_group = new QGroupBox("Indirizzo", this);
        // The group is the parent here, not the dialog, so the read-only walk has to go below
        // direct children to reach this field.
        m_groupEdit = new QLineEdit(m_group);
        (new QVBoxLayout(m_group))->addWidget(m_groupEdit);
        m_placeholder = new QFrame(this);
        // The placeholder needs its id before AddChildDialogWithPlaceHolder below is called with
        // the same number, 5000.
        CDialogItem::SetID(m_placeholder, 5000);
        m_ok = new QPushButton("OK", this);
        m_cancel = new QPushButton("Annulla", this);
        // These ids are what sets the two buttons apart from m_button, which is of the same class:
        // the read-only test expects m_button disabled and these two left enabled.
        CDialogItem::SetID(m_ok, IDOK);
        CDialogItem::SetID(m_cancel, IDCANCEL);
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : QList<QWidget*>{m_edit, m_check, m_combo, m_date, m_list, m_label, m_button,
                                          m_group, m_placeholder, m_ok, m_cancel})
            layout->addWidget(w);
        // Built without a parent; Create then gives it this dialog and the id 6001, and after that
        // it is put in at the placeholder.
        m_child = new CDorvoChildDialog;
        m_childEdit = new QLineEdit(m_child);
        (new QVBoxLayout(m_child))->addWidget(m_childEdit);
        m_child->Create(6001, this);
        AddChildDialogWithPlaceHolder(m_child, 5000u, true);
    }
    // Accepts OK without looking at the controls.
    bool OnEventOK() override { return true; }

    using CDorvoDialog::DISABLE_EDITCTRL;
    using CDorvoDialog::DISABLE_WINDOW;
    using CDorvoDialog::ENABLE_EDITCTRL;
    using CDorvoDialog::ENABLE_WINDOW;
    using CDorvoDialog::GetClassNameA;
    using CDorvoDialog::LoadRegistryValueForClass;
    using CDorvoDialog::StoreRegistryValueForClass;
    using CDorvoDialog::VISIBLE_WINDOW;

    // The plain pointers need no destructor here: these widgets have the dialog or its group box
    // as parent, and Qt deletes children with their parent.
    QLineEdit* m_edit;
    QCheckBox* m_check;
    QComboBox* m_combo;
    QDateEdit* m_date;
    QListWidget* m_list;
    QLabel* m_label;
    QPushButton* m_button;
    QGroupBox* m_group;
    QLineEdit* m_groupEdit;
    QFrame* m_placeholder;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    CDorvoChildDialog* m_child;
    QLineEdit* m_childEdit;
};

// Goes with DECLARE_DYNAMIC in the class. The registry test expects the class name "CKindsDialog"
// as the key that holds the dialog's values, so renaming the class changes that path.
IMPLEMENT_DYNAMIC(CKindsDialog, CDorvoDialog)

namespace {

// A window that answers two properties, as the login dialog does.
class CPropertyDialog : public CDorvoDialog {
public:
    // Returns the address of the member with its type erased. The name implies the type, QString
    // for "Username" and long for "idUtente", so a caller must cast accordingly. Other names go to
    // the base class, which answers null for a property it does not have.
    void* GetVirtualProperty(const QString& name) override {
        if (name == "Username")
            return &m_strUsername;
        if (name == "idUtente")
            return &m_nIdUtente;
        return CDorvoDialog::GetVirtualProperty(name);
    }
    // Reads value as a QString, so the caller must pass the address of one. The text is copied
    // into the member, and the caller's variable need not live on. Names other than "Username" are
    // ignored.
    void SetVirtualProperty(const QString& name, void* value) override {
        if (name == "Username")
            m_strUsername = *static_cast<QString*>(value);
    }
    QString m_strUsername = "mario";
    long m_nIdUtente = 12;
};

// Tests the one bit for Tab: Qt::StrongFocus contains it and passes, Qt::ClickFocus does not.
bool tabStop(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) != 0;
}

} // namespace

// Line edits become read-only but stay enabled, so their text can still be selected and copied;
// the check box, combo box, date and push button have no such state in this walk and are disabled
// instead.
TEST(WindowTemplateTest, ReadOnlyWalkTouchesEachKindOfControlAsItShould) {
    CKindsDialog dialog;
    dialog.show();
    dialog.m_combo->setEnabled(false); // disabled before: enabled again by the way back

    dialog.SetReadOnly(true);
    EXPECT_TRUE(dialog.m_edit->isReadOnly());
    EXPECT_TRUE(dialog.m_edit->isEnabled());
    EXPECT_FALSE(tabStop(dialog.m_edit));
    // The field inside the group box is reached although the group box itself stays enabled.
    EXPECT_TRUE(dialog.m_groupEdit->isReadOnly());
    EXPECT_FALSE(dialog.m_check->isEnabled());
    EXPECT_FALSE(dialog.m_combo->isEnabled());
    EXPECT_FALSE(dialog.m_date->isEnabled());
    EXPECT_FALSE(dialog.m_button->isEnabled());
    // Left alone: the list, the label, the group box, OK and Cancel, the embedded dialog.
    EXPECT_TRUE(dialog.m_list->isEnabled());
    EXPECT_TRUE(dialog.m_label->isEnabled());
    EXPECT_TRUE(dialog.m_group->isEnabled());
    EXPECT_TRUE(dialog.m_ok->isEnabled());
    EXPECT_TRUE(dialog.m_cancel->isEnabled());
    EXPECT_TRUE(dialog.m_child->isEnabled());
    // The walk stops at the embedded dialog: its field keeps both its editing and its Tab stop, so
    // a child dialog has to be made read-only by a call of its own.
    EXPECT_FALSE(dialog.m_childEdit->isReadOnly());
    EXPECT_TRUE(tabStop(dialog.m_childEdit));

    // The way back does not restore earlier states. A caller that wants a control to stay disabled
    // has to disable it again after this call.
    dialog.SetReadOnly(false);
    EXPECT_FALSE(dialog.m_edit->isReadOnly());
    EXPECT_TRUE(tabStop(dialog.m_edit));
    EXPECT_FALSE(dialog.m_groupEdit->isReadOnly());
    EXPECT_TRUE(dialog.m_check->isEnabled());
    EXPECT_TRUE(dialog.m_combo->isEnabled());
    EXPECT_TRUE(dialog.m_date->isEnabled());
    EXPECT_TRUE(dialog.m_button->isEnabled());
}

// A panel class of the program's own that holds controls.
class CPannelloIndirizzo : public QWidget {
public:
    explicit CPannelloIndirizzo(QWidget* parent) : QWidget(parent) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_via);
        layout->addWidget(m_scelta);
    }
    // Created without a parent before the constructor body runs; addWidget on the panel's layout
    // then makes the panel their parent.
    QLineEdit* m_via = new QLineEdit;
    QPushButton* m_scelta = new QPushButton("Scegli");
};

TEST(WindowTemplateTest, ViewModeReachesTheFieldsOfEveryContainer) {
    CDorvoDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    QList<QLineEdit*> fields;
    // Notes each edit in fields for the checks below and returns it without a parent; the
    // container it is put in adopts it.
    auto field = [&fields](const QString& name) {
        auto* edit = new QLineEdit(name);
        fields << edit;
        return edit;
    };
    auto* tabs = new QTabWidget;
    // Here the edit is itself the page, while on the second page it sits one level deeper, so both
    // depths are covered.
    tabs->addTab(field("pagina 1"), "Uno");
    auto* page2 = new QWidget;
    (new QVBoxLayout(page2))->addWidget(field("pagina 2"));
    tabs->addTab(page2, "Due");
    auto* toolBox = new QToolBox;
    toolBox->addItem(field("sezione"), "Sezione");
    auto* stack = new QStackedWidget;
    stack->addWidget(field("primo"));
    stack->addWidget(field("secondo"));
    auto* area = new QScrollArea;
    area->setWidget(field("in fondo"));
    auto* panel = new CPannelloIndirizzo(nullptr);
    // The panel makes its own edit, so it has to be added to the list by hand.
    fields << panel->m_via;
    auto* list = new QListWidget;
    for (int i = 0; i < 200; ++i)
        list->addItem(QString::number(i));
    for (QWidget* w : QList<QWidget*>{tabs, toolBox, stack, area, panel, list})
        layout->addWidget(w);
    // At this height 200 rows cannot all be in view, which gives the scroll bar the range that the
    // scrolling check needs.
    dialog.resize(400, 600);
    dialog.show();

    // Pages that are not in front, such as "pagina 2" and "secondo", must be reached too: the walk
    // may not depend on a field being visible.
    dialog.SetReadOnly(true);
    for (QLineEdit* edit : fields) {
        // The initial text names the container, so a failure tells which kind was not reached.
        SCOPED_TRACE(edit->text().toStdString());
        EXPECT_TRUE(edit->isReadOnly());
        EXPECT_TRUE(edit->isEnabled());
        // It looks read-only: the window's background, not the field's.
        EXPECT_EQ(edit->palette().color(QPalette::Base), edit->palette().color(QPalette::Window));
    }
    // A panel of an unknown class is left enabled while the button inside it is disabled;
    // disabling the panel would take its edit with it.
    EXPECT_FALSE(panel->m_scelta->isEnabled());
    // The containers stay usable: pages can be switched, lists scrolled.
    for (QWidget* w : QList<QWidget*>{tabs, tabs->tabBar(), toolBox, stack, area, panel, list})
        EXPECT_TRUE(w->isEnabled());
    // The bar clamps what it is given to its range, so the value can grow by this call just when
    // there is something to scroll.
    const int scrolled = list->verticalScrollBar()->value();
    list->verticalScrollBar()->setValue(scrolled + 10);
    EXPECT_GT(list->verticalScrollBar()->value(), scrolled);

    // The look has to come back along with the editing: a field whose background still equals the
    // window's would seem read-only while it accepts text.
    dialog.SetReadOnly(false);
    for (QLineEdit* edit : fields) {
        EXPECT_FALSE(edit->isReadOnly());
        EXPECT_NE(edit->palette().color(QPalette::Base), edit->palette().color(QPalette::Window));
    }
    EXPECT_TRUE(panel->m_scelta->isEnabled());
}

TEST(WindowTemplateTest, ControlSwitchesActOnIdsAndIgnoreMissingControls) {
    CKindsDialog dialog;
    CDialogItem::SetID(dialog.m_edit, 300);
    CDialogItem::SetID(dialog.m_button, 301);

    dialog.DISABLE_EDITCTRL(300);
    EXPECT_TRUE(dialog.m_edit->isReadOnly());
    EXPECT_FALSE(tabStop(dialog.m_edit));
    dialog.ENABLE_EDITCTRL(300, 0); // read-only, but reached by Tab again
    EXPECT_TRUE(dialog.m_edit->isReadOnly());
    EXPECT_TRUE(tabStop(dialog.m_edit));
    // The same switch by pointer instead of id; with 1 the field can be edited again.
    dialog.ENABLE_EDITCTRL(dialog.m_edit, 1);
    EXPECT_FALSE(dialog.m_edit->isReadOnly());

    dialog.DISABLE_WINDOW(301);
    EXPECT_FALSE(dialog.m_button->isEnabled());
    dialog.ENABLE_WINDOW(301, 1);
    EXPECT_TRUE(dialog.m_button->isEnabled());
    // The dialog is never shown in this test, so isVisible() would be false either way; isHidden()
    // tells the button's own state.
    dialog.VISIBLE_WINDOW(301, 0);
    EXPECT_TRUE(dialog.m_button->isHidden());
    dialog.VISIBLE_WINDOW(dialog.m_button, 1);
    EXPECT_FALSE(dialog.m_button->isHidden());

    // These calls have no result to compare: the point is that they return when no control is
    // found.
    for (int missing : {0, 999}) {
        dialog.DISABLE_EDITCTRL(missing);
        dialog.ENABLE_EDITCTRL(missing, 1);
        dialog.DISABLE_WINDOW(missing);
        dialog.ENABLE_WINDOW(missing, 0);
        dialog.VISIBLE_WINDOW(missing, 0);
    }
    // The cast selects the overload that takes a widget, which has to accept null as well.
    dialog.DISABLE_WINDOW(static_cast<QWidget*>(nullptr));
}

TEST(WindowTemplateTest, VirtualPropertiesAndActionString) {
    CDorvoDialog plain;
    // An absent property gives null, and through the typed readers an empty string or -1. A
    // property that really holds -1 can't be told from an absent one by GetVirtualPropertyAsLong.
    EXPECT_EQ(plain.GetVirtualProperty("Username"), nullptr);
    EXPECT_EQ(plain.GetVirtualPropertyAsString("Username"), "");
    EXPECT_EQ(plain.GetVirtualPropertyAsLong("idUtente"), -1);

    CPropertyDialog login;
    EXPECT_EQ(login.GetVirtualPropertyAsString("Username"), "mario");
    EXPECT_EQ(login.GetVirtualPropertyAsLong("idUtente"), 12);
    QString name = "anna";
    login.SetVirtualProperty("Username", &name);
    EXPECT_EQ(login.GetVirtualPropertyAsString("Username"), "anna");

    // Setting an action string replaces the window's parameters, as copying one does.
    const struct {
        // Both strings are set in turn on one window, then key is looked up and must give value.
        // With "a=1" followed by "url?a=2&b=3", "a" reads 2 and "module", which the second string
        // lacks, reads empty.
        const char* first;
        const char* second;
        const char* key;
        const char* value;
    } cases[] = {
        {"?module=sistema&action=logindialog&a=1", "url?a=2&b=3", "module", ""},
        {"?module=sistema&action=logindialog&a=1", "url?a=2&b=3", "a", "2"},
        {"?module=magazzino&action=modificadocumento&idDocumento=15", "?module=magazzino&action=nuovodocumento",
         "idDocumento", ""},
        {"?module=magazzino&action=x&idDocumento=15", "?module=magazzino&action=x&idDocumento=16", "idDocumento", "16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.second << " " << c.key);
        CDorvoDialog window;
        window.SetActionString(CDorvoActionString(c.first));
        window.SetActionString(CDorvoActionString(c.second));
        EXPECT_EQ(window.GetActionString().GetParam(c.key), QString::fromLatin1(c.value));
        // Comparing the whole parameter set with that of the second string alone also shows
        // leftovers under keys that the case does not ask for.
        EXPECT_EQ(window.GetActionString().GetParameters(), CDorvoActionString(c.second).GetParameters());
    }
}

TEST(WindowTemplateTest, OnlyTheControllerOrAForcedCallTouchesTheTransaction) {
    CTestDatabase t;
    t.db().ExecuteSQL("CREATE TABLE RIGA (ID INTEGER NOT NULL PRIMARY KEY)");
    // Counts on the test database's own connection, which would also see its uncommitted rows; so
    // the counts are taken after a transaction has ended.
    const auto count = [&] {
        QSqlQuery q(t.db().Connection());
        q.exec("SELECT COUNT(*) FROM RIGA");
        q.next();
        return q.value(0).toInt();
    };
    CDorvoDialog window(&t.db());
    EXPECT_FALSE(window.IsTransController());

    // The window is not the controller and the call is not forced, so no transaction starts.
    window.BeginControlledTrans(false);
    EXPECT_FALSE(t.db().IsInTransaction());
    window.BeginControlledTrans(true);
    ASSERT_TRUE(t.db().IsInTransaction());
    t.db().ExecuteSQL("INSERT INTO RIGA (ID) VALUES (1)");
    window.CommitControlledTrans(false); // left to the owner
    window.RollbackControlledTrans(false);
    EXPECT_TRUE(t.db().IsInTransaction());
    // The forced call ends what the two unforced ones left open, and row 1 goes with it.
    window.RollbackControlledTrans(true);
    EXPECT_FALSE(t.db().IsInTransaction());
    EXPECT_EQ(count(), 0);

    // As controller the window needs no forced argument: begin and commit take effect, and row 2
    // stays.
    window.SetTransController(true);
    window.BeginControlledTrans();
    t.db().ExecuteSQL("INSERT INTO RIGA (ID) VALUES (2)");
    window.CommitControlledTrans();
    EXPECT_FALSE(t.db().IsInTransaction());
    EXPECT_EQ(count(), 1);

    // A window that forces a begin inside its owner's transaction joins it: its commit leaves
    // the end to the owner, whose rollback undoes both rows.
    CDorvoDialog child(&t.db());
    window.BeginControlledTrans();
    t.db().ExecuteSQL("INSERT INTO RIGA (ID) VALUES (3)");
    ASSERT_NO_THROW(child.BeginControlledTrans(true));
    t.db().ExecuteSQL("INSERT INTO RIGA (ID) VALUES (4)");
    child.CommitControlledTrans(true);
    EXPECT_TRUE(t.db().IsInTransaction());
    window.RollbackControlledTrans();
    EXPECT_FALSE(t.db().IsInTransaction());
    // Rows 3 and 4 are both undone; the one left is row 2, committed earlier.
    EXPECT_EQ(count(), 1);
}

// Keeps the two registry roots of the application-wide administrator unchanged for other tests.
// The derived set-up runs after the base one and is undone before it, so the settings fixture is
// in place whenever the roots are touched.
class WindowRegistryTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        m_registry = CApplicationAdministrator::GetInstance()->GetRegistry();
        m_oldUserRoot = m_registry->GetUserRoot();
        m_oldApplicationRoot = m_registry->GetApplicationRoot();
    }
    void TearDown() override {
        m_registry->SetUserRoot(m_oldUserRoot);
        m_registry->SetApplicationRoot(m_oldApplicationRoot);
        SettingsFixture::TearDown();
    }
    CRegistryAdministrator* m_registry = nullptr;
    QString m_oldUserRoot, m_oldApplicationRoot;
};

TEST_F(WindowRegistryTest, PerClassValuesLiveUnderTheClassName) {
    // One root is given without a closing backslash and the other with it. Both must lead to the
    // same key, with a single backslash before the class name.
    m_registry->SetApplicationRoot("SOFTWARE\\Helmark\\Negozio");
    m_registry->SetUserRoot("SOFTWARE\\Helmark\\Negozio\\");
    CKindsDialog dialog;
    EXPECT_EQ(dialog.GetClassNameA(), "CKindsDialog");

    ASSERT_TRUE(dialog.StoreRegistryValueForClass("Larghezza", "640"));
    QString value;
    // Read through CRegistry and not through the dialog, so that the path itself is checked, not
    // merely that storing and loading agree.
    EXPECT_TRUE(CRegistry::ReadString(HKEY_CURRENT_USER, "SOFTWARE\\Helmark\\Negozio\\CKindsDialog",
                                      "Larghezza", value));
    EXPECT_EQ(value, "640");
    // The last backslash separates the value name from its key: "Lista\Colonne" becomes two levels
    // below the class key and "Ordine" the value there.
    ASSERT_TRUE(dialog.StoreRegistryValueForClass("Lista\\Colonne\\Ordine", "2,0,1"));
    EXPECT_TRUE(CRegistry::ReadString(
        HKEY_CURRENT_USER, "SOFTWARE\\Helmark\\Negozio\\CKindsDialog\\Lista\\Colonne", "Ordine", value));
    EXPECT_EQ(value, "2,0,1");

    QString loaded;
    EXPECT_TRUE(dialog.LoadRegistryValueForClass("Lista\\Colonne\\Ordine", loaded));
    EXPECT_EQ(loaded, "2,0,1");
    // Nothing was stored under this name, so loading reports false.
    EXPECT_FALSE(dialog.LoadRegistryValueForClass("Altro\\Valore", loaded));

    // Without a user root the application root takes its place.
    m_registry->SetUserRoot(QString());
    ASSERT_TRUE(dialog.StoreRegistryValueForClass("Altezza", "480"));
    EXPECT_TRUE(CRegistry::ReadString(HKEY_CURRENT_USER, "SOFTWARE\\Helmark\\Negozio\\CKindsDialog",
                                      "Altezza", value));
    EXPECT_EQ(value, "480");
}

TEST(WindowTemplateTest, AcceleratorKeysPressTheirEnabledButtons) {
    CDorvoDialog dialog;
    auto* edit = new QLineEdit(&dialog);
    auto* insert = new QPushButton("Inserisci [F2]", &dialog);
    auto* modify = new QPushButton("Modifica [F3]", &dialog);
    CDialogItem::SetID(insert, 100);
    CDialogItem::SetID(modify, 101);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(edit);
    layout->addWidget(insert);
    layout->addWidget(modify);
    int inserted = 0, modified = 0;
    QObject::connect(insert, &QPushButton::clicked, [&] { ++inserted; });
    QObject::connect(modify, &QPushButton::clicked, [&] { ++modified; });
    // F3 must then do nothing, as a click on the disabled button would.
    modify->setEnabled(false);

    // An id with no table gives null.
    EXPECT_EQ(dialog.LoadAcceleratorsA(9999), nullptr);
    HACCEL table = dialog.LoadAcceleratorsA(CAcceleratorTable::IDR_LIST_ACCELERATORS);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(dialog.GetAcceleratorTable(), table);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // The focus, and with it the path of the keys, depends on the window being active, so the test
    // stops here if it is not.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus();

    // The key is sent to the edit and not to the button, so a click can come about through the
    // accelerator table alone.
    QTest::keyClick(edit, Qt::Key_F2);
    QTest::keyClick(edit, Qt::Key_F3);
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(modified, 0);

    dialog.DestroyAcceleratorTable();
    EXPECT_EQ(dialog.GetAcceleratorTable(), nullptr);
    // With the table gone the same key no longer presses the button, and the count stays at 1.
    QTest::keyClick(edit, Qt::Key_F2);
    EXPECT_EQ(inserted, 1);
}

TEST(WindowTemplateTest, InactiveToolTipsAreNotShown) {
    // Records the tool-tip requests that reach the control.
    struct CTipCounter : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            // Counts without consuming: returning false lets the event go on to the button.
            count += e->type() == QEvent::ToolTip ? 1 : 0;
            return false;
        }
    };
    CKindsDialog dialog;
    CTipCounter counter;
    // Qt runs the filter installed last first. Put on before AddTool, the counter comes after any
    // filter that call adds to the button, and so counts just the requests that were let through.
    dialog.m_button->installEventFilter(&counter);
    CToolTipCtrl tips;
    tips.Create(&dialog);
    ASSERT_TRUE(tips.AddTool(dialog.m_button, "Calcola il totale"));
    // A missing control is refused and does not enter the tool count, which stays at 1.
    EXPECT_FALSE(tips.AddTool(nullptr, "niente"));
    EXPECT_EQ(dialog.m_button->toolTip(), "Calcola il totale");
    EXPECT_EQ(tips.GetToolCount(), 1);

    // sendEvent delivers at once, so the count is up to date when ask returns and no hovering or
    // waiting is needed.
    const auto ask = [&] {
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), dialog.m_button->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(dialog.m_button, &help);
    };
    ask();
    EXPECT_EQ(counter.count, 0); // not active yet
    tips.Activate(TRUE);
    ask();
    EXPECT_EQ(counter.count, 1);
    // Removing the tool also clears the text that AddTool had put on the button.
    tips.DelTool(dialog.m_button);
    EXPECT_EQ(dialog.m_button->toolTip(), "");
    EXPECT_EQ(tips.GetToolCount(), 0);
}

TEST(WindowTemplateTest, MessageBoxesBelongToTheWindow) {
    CMessageBoxResponder responder;
    CDorvoDialog window;
    // The responder answers in the user's place, so no box waits. The one prepared answer serves
    // the first box; the two later ones are expected to give IDOK.
    responder.Answer(IDNO);
    EXPECT_EQ(window.AfxMessageBox("Eliminare la riga?", MB_YESNO | MB_ICONQUESTION, UINT(-1)), IDNO);
    EXPECT_EQ(window.MessageBoxA("Attenzione", "Titolo ignorato", MB_OK), IDOK);
    EXPECT_EQ(window.MessageBoxA("Attenzione", QString(), MB_OK), IDOK);
    // Must hold before the requests are read by position below, the last of them at index 2.
    ASSERT_EQ(responder.Count(), 3);
    for (const MessageBoxRequest& r : responder.Requests())
        EXPECT_EQ(r.parent, &window);
    // The mask drops the icon bits and leaves the button set: 0x24 & 0x0F gives 0x04, which is
    // MB_YESNO.
    EXPECT_EQ(responder.Requests().at(0).type & MB_TYPEMASK, MB_YESNO);
    // The caption given is not used: both boxes are the same.
    EXPECT_EQ(responder.Requests().at(1).caption, responder.Requests().at(2).caption);
    EXPECT_EQ(responder.Requests().at(1).text, responder.Requests().at(2).text);
}
