// The tree dialog with a derived dialog that owns a tree of the provinces of a test database
// and writes down every hook it runs.
#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/trees/CDorvoTreeDialog.h"
#include "framework/tests/ProvinceListFixture.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"
#include "platform/widgets/CDialogItem.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds its controls in code instead of from a template and gives them the dialog ids that the
// base looks up. Each overridden hook adds its name to m_calls, and a test reads the names back
// with Take(), so the order of the hooks is checked as well as their presence. Only InitButtons
// and Refresh go on to the base; the other hooks replace it.
class CTreeRecorder : public CDorvoTreeDialog {
public:
    CTreeRecorder(CDatabase* db, int operation,
                  const QString& caption = QStringLiteral("provincia/province/una"))
        : CDorvoTreeDialog(db) {
        // The caption must be in place before the dialog opens, because the base derives the title
        // from its singular/plural/article form.
        setWindowTitle(caption);
        auto* layout = new QVBoxLayout(this);
        auto* commands = new QHBoxLayout;
        for (int id = 100; id <= 105; ++id) {
            // The buttons get no text here, so the captions the tests read later were set by the
            // base.
            auto* button = new QPushButton(this);
            CDialogItem::SetID(button, id);
            commands->addWidget(button);
        }
        layout->addLayout(commands);
        m_tree = new QTreeWidget(this);
        layout->addWidget(m_tree);
        auto* bottom = new QHBoxLayout;
        m_ok = new QPushButton(QStringLiteral("OK"), this);
        // The text differs on purpose from the "Annulla" expected later, which shows that the base
        // writes its own caption.
        m_cancel = new QPushButton(QStringLiteral("Esci"), this);
        CDialogItem::SetID(m_ok, IDOK);
        CDialogItem::SetID(m_cancel, IDCANCEL);
        bottom->addWidget(m_ok);
        bottom->addStretch();
        bottom->addWidget(m_cancel);
        layout->addLayout(bottom);
        SetOperation(EDorvoWindowOperation(operation));
    }

    void OnEventInitButtons() override {
        Record("InitButtons");
        CDorvoTreeDialog::OnEventInitButtons();
    }
    void OnEventPreLoad() override { Record("PreLoad"); }
    // One node per province under a root.
    void OnEventLoad() override {
        Record("Load");
        // Cleared first, so that a refresh replaces the nodes and does not add a second root.
        m_tree->clear();
        auto* root = new QTreeWidgetItem(m_tree, {QStringLiteral("Province")});
        CODBCRecordset set(GetDatabase());
        set.Open("SELECT NOME FROM PROVINCIA ORDER BY NOME", CRecordset::forwardOnly, CRecordset::readOnly);
        for (; !set.IsEOF(); set.MoveNext())
            new QTreeWidgetItem(root, {set.GetString(0)});
    }
    void OnEventPostLoad() override { Record("PostLoad"); }
    void OnEventRefresh() override {
        Record("Refresh");
        // The base's refresh is what calls OnEventLoad, hence the "Refresh Load" expected after
        // F5.
        CDorvoTreeDialog::OnEventRefresh();
    }
    void OnEventPrint() override { Record("Print"); }
    void OnEventNew() override { Record("New"); }
    void OnEventUpdate() override { Record("Update"); }
    void OnEventView() override { Record("View"); }
    void OnEventDelete() override { Record("Delete"); }
    void OnEventOK() override { Record("OK"); }
    void OnEventSelect() override { Record("Select"); }
    bool OnEventCancel() override {
        Record("Cancel");
        // The test sets m_bCancel to choose the answer, so one dialog can first refuse to close
        // and then agree.
        return m_bCancel;
    }

    bool Open() {
        resize(600, 400);
        show();
        QApplication::setActiveWindow(this);
        const bool active = QTest::qWaitForWindowActive(this);
        // The focus goes to the tree, as the keys of the tests are sent there and must reach the
        // dialog's commands from it.
        m_tree->setFocus();
        return active;
    }
    // Reading also empties the record, so each check sees only the hooks run since the last one.
    QString Take() {
        const QString calls = m_calls.join(' ');
        m_calls.clear();
        return calls;
    }
    QPushButton* Button(int id) const { return qobject_cast<QPushButton*>(GetDlgItem(id)); }
    // Returns -1 when there is no root, meaning that OnEventLoad has not run; 0 would be a load
    // that found no provinces.
    int Nodes() const { return m_tree->topLevelItemCount() ? m_tree->topLevelItem(0)->childCount() : -1; }

    QTreeWidget* m_tree;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    bool m_bCancel = true;

private:
    void Record(const char* hook) { m_calls << QString::fromLatin1(hook); }
    QStringList m_calls;
};

// The provinces of the test run fill the tree (three of them).
class TreeDialogTest : public ProvinceListFixture {};

} // namespace

TEST_F(TreeDialogTest, OkDependsOnTheOperationAndNeedsNoSelection) {
    // The operations 0 to 7 are all tried. Only 5, 6 and 7 run hooks on OK, and 6 alone runs
    // Select, which must come before OK.
    const struct {
        int operation;
        const char* hooks; // null: OK does nothing and the dialog stays
    } cases[] = {{0, nullptr}, {1, nullptr}, {2, nullptr},     {3, nullptr},
                 {4, nullptr}, {5, "OK"},    {6, "Select OK"}, {7, "OK"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        CTreeRecorder dialog(db(), c.operation);
        ASSERT_TRUE(dialog.Open());
        // Taking the opening hooks here also clears them, so the checks after the click on OK
        // start from an empty record.
        EXPECT_EQ(dialog.Take(), "InitButtons PreLoad Load PostLoad");
        EXPECT_EQ(dialog.Nodes(), 3);
        dialog.m_tree->clearSelection(); // nothing chosen
        dialog.m_ok->click();
        if (c.hooks) {
            EXPECT_EQ(dialog.Take(), c.hooks);
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.result(), IDOK);
        } else {
            EXPECT_EQ(dialog.Take(), "");
            EXPECT_TRUE(dialog.isVisible());
            // Cancel closes only when the hook agrees.
            dialog.m_bCancel = false;
            // Escape in the tree and the Cancel button must take the same way through
            // OnEventCancel. The first is refused and leaves the dialog open for the second, which
            // closes it with IDCANCEL.
            QTest::keyClick(dialog.m_tree, Qt::Key_Escape);
            EXPECT_EQ(dialog.Take(), "Cancel");
            EXPECT_TRUE(dialog.isVisible());
            dialog.m_bCancel = true;
            dialog.m_cancel->click();
            EXPECT_EQ(dialog.Take(), "Cancel");
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.result(), IDCANCEL);
        }
        // With nothing selected a message box might ask for a choice; none may have appeared.
        EXPECT_EQ(m_messages.Count(), 0);
    }
}

TEST_F(TreeDialogTest, TitleAndButtonsFollowTheOperation) {
    // From "provincia/province/una" operation 5 takes the second part, "Gestione province", and
    // operation 6 the third and the first, "Selezionare una provincia". A caption without slashes
    // stays whole even in operation 6. The OK button reads "Conferma" in operations 6 and 7 and
    // "Chiudi" in the others tried.
    const struct {
        int operation;
        const char* caption;
        const char* title;
        const char* ok;
    } cases[] = {
        {5, "provincia/province/una", "Gestione province", "Chiudi"},
        {6, "provincia/province/una", "Selezionare una provincia", "Conferma"},
        {7, "provincia/province/una", "provincia/province/una", "Conferma"},
        {2, "provincia/province/una", "provincia/province/una", "Chiudi"},
        {0, "Province", "Province", "Chiudi"},
        {6, "Province", "Province", "Conferma"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.operation << " " << c.caption);
        CTreeRecorder dialog(db(), c.operation, QString::fromLatin1(c.caption));
        ASSERT_TRUE(dialog.Open());
        EXPECT_EQ(dialog.windowTitle(), c.title);
        EXPECT_EQ(dialog.m_ok->text(), c.ok);
        EXPECT_EQ(dialog.m_cancel->text(), "Annulla");
        EXPECT_EQ(dialog.Button(101)->text(), "Modifica [F3]");
        EXPECT_EQ(dialog.Button(104)->text(), "Aggiorna [F5]");
    }
}

TEST_F(TreeDialogTest, WithoutLoadOnInitTheRefreshKeyLoads) {
    CTreeRecorder dialog(db(), 5);
    // Must come before Open(), since the load happens while the dialog initialises.
    dialog.SetLoadOnInitDialog(false);
    ASSERT_TRUE(dialog.Open());
    EXPECT_EQ(dialog.Take(), "InitButtons PreLoad PostLoad");
    // Not even the root exists yet, so the three nodes found after F5 come from that key alone.
    EXPECT_EQ(dialog.Nodes(), -1);
    QTest::keyClick(dialog.m_tree, Qt::Key_F5);
    EXPECT_EQ(dialog.Take(), "Refresh Load");
    EXPECT_EQ(dialog.Nodes(), 3);
}

TEST_F(TreeDialogTest, ACommandRunsOnlyWhileItsButtonIsThereAndEnabled) {
    const struct {
        int id;
        Qt::Key key;
        const char* hook;
    } commands[] = {{100, Qt::Key_F2, "New"},          {101, Qt::Key_F3, "Update"},
                    {102, Qt::Key_F4, "View"},         {103, Qt::Key_F6, "Delete"},
                    {104, Qt::Key_F5, "Refresh Load"}, {105, Qt::Key_F7, "Print"}};
    // Six commands in three states make 18 dialogs, a new one each time, so that no state is
    // carried from one case to the next.
    enum State { missing, disabled, enabled };
    for (const auto& c : commands) {
        for (State state : {missing, disabled, enabled}) {
            SCOPED_TRACE(testing::Message() << c.id << " state " << state);
            // A null QString compares equal to the empty text that Take() returns when no hook
            // ran.
            const QString expected = state == enabled ? QString::fromLatin1(c.hook) : QString();
            CTreeRecorder dialog(db(), 5);
            // The button is removed or disabled before the dialog opens, so the base meets it in
            // that state from its initialisation on. Deleting a child widget also takes it out of
            // its parent, and a later lookup of the id finds nothing.
            if (state == missing)
                delete dialog.Button(c.id);
            else if (state == disabled)
                dialog.Button(c.id)->setEnabled(false);
            ASSERT_TRUE(dialog.Open());
            // Drops the hooks of the opening, which are not the subject here.
            dialog.Take();
            // Nothing is selected: the base asks for no node.
            QTest::keyClick(dialog.m_tree, c.key);
            EXPECT_EQ(dialog.Take(), expected) << "key";
            // A deleted button leaves no widget to click, so in that state only the key is tried.
            if (state != missing) {
                dialog.Button(c.id)->click();
                EXPECT_EQ(dialog.Take(), expected) << "button";
            }
            // Delete on the tree and double clicks are the derived dialog's business.
            QTest::keyClick(dialog.m_tree, Qt::Key_Delete);
            // This holds for command 103 as well: F6 runs Delete there, while the Delete key runs
            // no hook.
            EXPECT_EQ(dialog.Take(), "");
            EXPECT_EQ(m_messages.Count(), 0);
        }
    }
}
