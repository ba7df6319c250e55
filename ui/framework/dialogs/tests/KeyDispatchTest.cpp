// One key dispatch over the windows' accelerator tables: the innermost window whose table has the
// key and handles its command wins; anything else goes on to the window that hosts it.
#include "framework/dialogs/CDorvoChildDialog.h"
#include "framework/dialogs/CDorvoFormDialog.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CAcceleratorTable.h"
#include "platform/widgets/CDialogItem.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Handles the commands in `m_handles`, records every command it handled.
template <class TBase> class CRecorder : public TBase {
public:
    BOOL OnCommand(UINT nID) override {
        m_asked << nID;
        if (m_handles.contains(nID)) {
            m_handled << nID;
            return TRUE;
        }
        if (nID == IDOK || nID == IDCANCEL)
            return TBase::OnCommand(nID);
        return FALSE;
    }
    QList<UINT> m_handles;
    QList<UINT> m_handled;
    QList<UINT> m_asked;
};

class CHost : public CRecorder<CDorvoFormDialog> {
public:
    CHost() {
        SetOperation(eOperationView);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_edit);
        m_child = new CRecorder<CDorvoChildDialog>;
        m_childEdit = new QLineEdit(m_child);
        (new QVBoxLayout(m_child))->addWidget(m_childEdit);
        m_child->Create(6001, this);
        layout->addWidget(m_child);
        layout->addWidget(m_ok);
        layout->addWidget(m_cancel);
        CDialogItem::SetID(m_ok, IDOK);
        CDialogItem::SetID(m_cancel, IDCANCEL);
        m_ok->setDefault(true);
        // A key of the window's own actions (as the main menu's are).
        auto* action = new QAction("Aiuto", this);
        action->setShortcut(QKeySequence(Qt::Key_F9));
        connect(action, &QAction::triggered, this, [this] { ++m_actionRuns; });
        addAction(action);
    }
    QLineEdit* m_edit = new QLineEdit;
    CRecorder<CDorvoChildDialog>* m_child;
    QLineEdit* m_childEdit;
    QPushButton* m_ok = new QPushButton("OK");
    QPushButton* m_cancel = new QPushButton("Annulla");
    int m_actionRuns = 0;
};

} // namespace

TEST(KeyDispatchTest, NestedWindowsAndKeys) {
    // Host: the search views' table (F2-F8); embedded child: the list windows' table (F2-F7),
    // handling only insert (100) and show (102), as a list without the other buttons would.
    struct Case {
        Qt::Key key;
        bool inChild; // the focus in the child's edit, else in the host's
        const char* who; // "child", "host", "action", "ok", "cancel"
        UINT command;
    };
    const Case cases[] = {
        {Qt::Key_F2, true, "child", 100},  {Qt::Key_F3, true, "host", 101},  {Qt::Key_F4, true, "child", 102},
        {Qt::Key_F5, true, "host", 104},   {Qt::Key_F6, true, "host", 103},  {Qt::Key_F7, true, "host", 105},
        {Qt::Key_F8, true, "host", 107},   {Qt::Key_F9, true, "action", 0},  {Qt::Key_F2, false, "host", 100},
        {Qt::Key_F4, false, "host", 102},  {Qt::Key_Return, true, "ok", 0},  {Qt::Key_Escape, true, "cancel", 0},
        {Qt::Key_Return, false, "ok", 0}, {Qt::Key_Escape, false, "cancel", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << QKeySequence(c.key).toString().toStdString() << (c.inChild ? " in child" : " in host"));
        CHost host;
        host.m_handles = {100, 101, 102, 103, 104, 105, 107};
        host.m_child->m_handles = {100, 102};
        ASSERT_NE(host.LoadAcceleratorsA(CAcceleratorTable::IDR_SEARCH_ACCELERATORS), nullptr);
        ASSERT_NE(host.m_child->LoadAcceleratorsA(CAcceleratorTable::IDR_LIST_ACCELERATORS), nullptr);
        host.show();
        QApplication::setActiveWindow(&host);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        QLineEdit* focus = c.inChild ? host.m_childEdit : host.m_edit;
        focus->setFocus();

        QTest::keyClick(focus, c.key);

        const QString who = c.who;
        EXPECT_EQ(host.m_child->m_handled, who == "child" ? QList<UINT>{c.command} : QList<UINT>{});
        EXPECT_EQ(host.m_handled, who == "host" ? QList<UINT>{c.command} : QList<UINT>{});
        EXPECT_EQ(host.m_actionRuns, who == "action" ? 1 : 0);
        EXPECT_EQ(host.isVisible(), who != "ok" && who != "cancel");
        if (who == "ok" || who == "cancel") {
            EXPECT_EQ(host.result(), who == "ok" ? IDOK : IDCANCEL);
        }
    }
}

TEST(KeyDispatchTest, AModalWindowKeepsItsKeysFromItsOwner) {
    CHost owner;
    owner.m_handles = {100};
    owner.LoadAcceleratorsA(CAcceleratorTable::IDR_LIST_ACCELERATORS);
    owner.show();
    CHost modal;
    modal.setParent(&owner, Qt::Dialog);
    modal.show();
    QApplication::setActiveWindow(&modal);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&modal));
    modal.m_edit->setFocus();
    QTest::keyClick(modal.m_edit, Qt::Key_F2); // the modal window has no table: nobody
    EXPECT_TRUE(owner.m_handled.isEmpty());
    EXPECT_TRUE(modal.m_handled.isEmpty());
}

// A function key that no window handles asks each window's command handler once, however
// deep the focus sits (Qt hands the unused key to every parent of the focus in turn).
TEST(KeyDispatchTest, AnUnhandledKeyAsksEachWindowOnce) {
    CHost host;
    ASSERT_NE(host.LoadAcceleratorsA(CAcceleratorTable::IDR_SEARCH_ACCELERATORS), nullptr);
    ASSERT_NE(host.m_child->LoadAcceleratorsA(CAcceleratorTable::IDR_LIST_ACCELERATORS), nullptr);
    host.show();
    QApplication::setActiveWindow(&host);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    host.m_childEdit->setFocus();
    QTest::keyClick(host.m_childEdit, Qt::Key_F3);
    EXPECT_EQ(host.m_child->m_asked, QList<UINT>{101});
    EXPECT_EQ(host.m_asked, QList<UINT>{101});
    EXPECT_TRUE(host.m_handled.isEmpty());
    // The next press of the same key is asked again, once.
    QTest::keyClick(host.m_childEdit, Qt::Key_F3);
    EXPECT_EQ(host.m_asked, (QList<UINT>{101, 101}));
}
