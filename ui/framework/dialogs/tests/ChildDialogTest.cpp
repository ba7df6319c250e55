#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "framework/dialogs/CDorvoChildDialog.h"
#include "framework/dialogs/CDorvoFormDialog.h"
#include "platform/MessageBox.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QApplication>
#include <gtest/gtest.h>

namespace {

// A pane that writes down its hooks; New and Update succeed.
class CRecordingPane : public CDorvoChildDialog {
public:
    explicit CRecordingPane(int operation = 2) {
        m_edit = new QLineEdit(this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_edit);
        SetOperation(EDorvoWindowOperation(operation));
    }
    bool OnEventPreLoad() override { return Record("PreLoad"); }
    bool OnEventLoad() override { return Record("Load"); }
    bool OnEventPostLoad() override { return Record("PostLoad"); }
    bool OnEventNew() override { return Record("New"); }
    bool OnEventUpdate() override { return Record("Update"); }
    void SetReadOnly(bool readOnly) override {
        m_calls << (readOnly ? "ReadOnly" : "Editable");
        CDorvoChildDialog::SetReadOnly(readOnly);
    }
    QString Take() {
        const QString calls = m_calls.join(' ');
        m_calls.clear();
        return calls;
    }
    QLineEdit* m_edit;
    QString m_strNote = "nota";

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        m_calls << (pDX->m_bSaveAndValidate ? "Read" : "Write");
        DDX_Text(pDX, m_edit, m_strNote);
    }

private:
    bool Record(const char* hook) {
        m_calls << hook;
        return true;
    }
    QStringList m_calls;
};

// A form with an edit, a placeholder frame (id 5000) and a second edit, one under the other.
class CHostForm : public CDorvoFormDialog {
public:
    CHostForm() {
        m_first = new QLineEdit(this);
        m_placeholder = new QFrame(this);
        m_second = new QLineEdit(this);
        CDialogItem::SetID(m_placeholder, 5000);
        m_ok = new QPushButton(this);
        CDialogItem::SetID(m_ok, IDOK);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_first);
        layout->addWidget(m_placeholder);
        layout->addWidget(m_second);
        layout->addWidget(m_ok);
        SetOperation(eOperationModify);
    }
    bool OnEventUpdate() override { return true; }
    QLineEdit* m_first;
    QFrame* m_placeholder;
    QLineEdit* m_second;
    QPushButton* m_ok;
};

QWidget* nextFocusable(QWidget* from) {
    QWidget* w = from->nextInFocusChain();
    while (w != from && !(w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)))
        w = w->nextInFocusChain();
    return w;
}

} // namespace

TEST(ChildDialogTest, InitialisationLoadsForOperationsOneToSeven) {
    for (int operation = 0; operation <= 8; ++operation) {
        SCOPED_TRACE(operation);
        QWidget owner;
        CRecordingPane pane(operation);
        ASSERT_TRUE(pane.Create(6000, &owner));
        QString expected = "Write PreLoad ";
        if (operation >= 1 && operation <= 7)
            expected += operation == 3 ? "ReadOnly Load " : "Load ";
        expected += "Write PostLoad";
        EXPECT_EQ(pane.Take(), expected);
        EXPECT_FALSE(pane.isWindow());
        EXPECT_EQ(pane.parentWidget(), &owner);
        EXPECT_EQ(pane.m_edit->isReadOnly(), operation == 3);
    }

    QWidget owner;
    CRecordingPane lazy(2);
    lazy.SetLoadOnInitDialog(false);
    lazy.Create(6000, &owner);
    EXPECT_EQ(lazy.Take(), "Write PreLoad Write PostLoad");
    EXPECT_TRUE(lazy.Load());
    EXPECT_EQ(lazy.Take(), "Load Write");

    CRecordingPane orphan;
    EXPECT_FALSE(orphan.Create(6000, nullptr));
}

TEST(ChildDialogTest, StoreRunsTheHookOfTheOperation) {
    const char* expected[] = {"Read", "Read New", "Read Update", "Read", "Read New", "Read", "Read", "Read"};
    const bool results[] = {false, true, true, true, true, false, false, false};
    for (int operation = 0; operation <= 7; ++operation) {
        SCOPED_TRACE(operation);
        QWidget owner;
        CRecordingPane pane(operation);
        pane.Create(6000, &owner);
        pane.m_edit->setText("consegna al mattino");
        pane.Take();
        EXPECT_EQ(pane.Store(), results[operation]);
        EXPECT_EQ(pane.Take(), expected[operation]);
        EXPECT_EQ(pane.m_strNote, "consegna al mattino");
    }
}

TEST(ChildDialogTest, EnterAndEscapeInAPaneAreTheFormsKeys) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        CHostForm form;
        CRecordingPane pane(2);
        pane.Create(6000, &form);
        form.AddChildDialogWithPlaceHolder(&pane, 5000u, true);
        form.show();
        pane.Take();
        QTest::keyClick(pane.m_edit, key);
        EXPECT_FALSE(pane.isHidden());
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), key == Qt::Key_Return ? IDOK : IDCANCEL);
    }
}

TEST(ChildDialogTest, PlaceholderGivesItsPlaceAndItsId) {
    CHostForm form;
    CRecordingPane pane;
    pane.Create(6000, &form);
    QPointer<QFrame> placeholder = form.m_placeholder;
    form.AddChildDialogWithPlaceHolder(&pane, 5000u, true);
    form.show();
    EXPECT_TRUE(placeholder.isNull());
    EXPECT_EQ(form.GetDlgItem(5000), &pane);
    // The pane's page host has the placeholder's place in the layout.
    EXPECT_EQ(form.layout()->indexOf(pane.parentWidget()), 1);
    EXPECT_TRUE(pane.isVisible());
    const QRect placed(pane.mapTo(&form, QPoint()), pane.size());
    EXPECT_GT(placed.top(), form.m_first->geometry().bottom());
    EXPECT_LT(placed.bottom(), form.m_second->geometry().top());
    // The pane's controls come between the form's two edits in the tab order.
    EXPECT_EQ(nextFocusable(form.m_first), pane.m_edit);
    EXPECT_EQ(nextFocusable(pane.m_edit), form.m_second);

    // Without taking the id the placeholder stays, hidden, and keeps it.
    CHostForm other;
    CRecordingPane kept;
    kept.Create(6000, &other);
    other.AddChildDialogWithPlaceHolder(&kept, 5000u, false);
    other.show();
    EXPECT_EQ(other.GetDlgItem(5000), other.m_placeholder);
    EXPECT_TRUE(other.m_placeholder->isHidden());
    EXPECT_EQ(CDialogItem::GetID(&kept), 0);
    EXPECT_TRUE(kept.isVisible());

    // A missing placeholder or child changes nothing.
    CRecordingPane loose;
    other.AddChildDialogWithPlaceHolder(&loose, 4999u, true);
    other.AddChildDialogWithPlaceHolder(nullptr, 5000u, true);
    EXPECT_EQ(loose.parentWidget(), nullptr);
    EXPECT_TRUE(other.m_placeholder->isHidden());
}

TEST(ChildDialogTest, PlaceholderOutsideALayoutLendsItsRectangle) {
    CDorvoFormDialog form;
    form.resize(400, 300);
    auto* placeholder = new QFrame(&form);
    placeholder->setGeometry(20, 30, 200, 120);
    CDialogItem::SetID(placeholder, 5001);
    CRecordingPane pane;
    pane.Create(6000, &form);
    form.AddChildDialogWithPlaceHolder(&pane, placeholder, false);
    form.show();
    EXPECT_EQ(QRect(pane.mapTo(&form, QPoint()), pane.size()), QRect(20, 30, 200, 120));
    EXPECT_TRUE(placeholder->isHidden());
}

TEST(ChildDialogTest, SeveralPagesShareOnePlaceholderAndFollowTheWindowsSize) {
    CHostForm form;
    CRecordingPane first, second;
    first.Create(6000, &form);
    second.Create(6001, &form);
    form.AddChildDialogWithPlaceHolder(&first, 5000u, false);
    form.AddChildDialogWithPlaceHolder(&second, 5000u, false);
    second.hide(); // a wizard shows one page at a time
    form.resize(300, 300);
    form.show();
    QApplication::processEvents();

    ASSERT_EQ(first.parentWidget(), second.parentWidget());
    QWidget* host = first.parentWidget();
    EXPECT_EQ(form.layout()->indexOf(host), 1);
    EXPECT_EQ(first.geometry(), host->rect());
    second.show();
    first.hide();
    QApplication::processEvents();
    EXPECT_EQ(second.geometry(), host->rect());

    // A larger window: both pages take the host's new size.
    const QSize before = host->size();
    form.resize(500, 500);
    QApplication::processEvents();
    EXPECT_GT(host->width(), before.width());
    EXPECT_EQ(second.geometry(), host->rect());
    first.show();
    QApplication::processEvents();
    EXPECT_EQ(first.geometry(), host->rect());
}

TEST(ChildDialogTest, ChildAtCoordinatesKeepsTheSizesNotGiven) {
    CDorvoFormDialog form;
    form.resize(500, 400);
    auto* anchor = new QLineEdit(&form);
    auto* last = new QLineEdit(&form);
    CDialogItem::SetID(anchor, 7000);
    form.show();

    struct Case {
        int cx, cy;
        QSize size;
    };
    const Case cases[] = {{0, 200, {150, 200}},
                          {90, 0, {90, 80}},
                          {0, 0, {150, 80}},
                          {-1, -5, {150, 80}},
                          {120, 60, {120, 60}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cx << "x" << c.cy);
        CRecordingPane pane;
        pane.resize(150, 80);
        form.AddChildDialog(&pane, 10, 20, c.cx, c.cy, nullptr);
        EXPECT_EQ(pane.parentWidget(), &form);
        EXPECT_FALSE(pane.isWindow());
        EXPECT_TRUE(pane.isVisible());
        EXPECT_EQ(pane.geometry(), QRect(QPoint(10, 20), c.size));
    }

    // After a control given by id, the child follows it in the tab order.
    CRecordingPane pane;
    form.AddChildDialog(&pane, 0, 0, 100, 50, 7000);
    EXPECT_EQ(nextFocusable(anchor), pane.m_edit);
    EXPECT_EQ(nextFocusable(pane.m_edit), last);
}
