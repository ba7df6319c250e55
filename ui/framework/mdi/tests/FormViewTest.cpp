/*
 * Checks which hooks a CDorvoFormView's initial update runs, and in what order. CRecordingView
 * appends a word for each hook to the list behind viewCalls(), and the tests compare the joined
 * list with the expected sequence. They open through the template, hand over a database where one
 * is wanted, then call InitialUpdateFrame and reach the view through the area's active frame.
 */
#include "platform/widgets/CDocument.h"
#include "framework/mdi/CDorvoChildFrame.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/mdi/CDorvoFormView.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include "platform/testing/CTestDatabase.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

namespace {

// Shared by all views and tests of the program, so the fixture's SetUp clears it; otherwise one
// test's hooks would appear in the next one's sequence.
QStringList& viewCalls() {
    static QStringList calls;
    return calls;
}

} // namespace

// A view that writes down the hooks of its initial update, and whether it had its
// database when each ran.
class CRecordingView : public CDorvoFormView {
    DECLARE_DYNCREATE(CRecordingView)
public:
    CRecordingView() : CDorvoFormView(6640) {}
    void OnSetResizableLayout() override { viewCalls() << "Layout"; }
    void OnEventPreInitForm() override {
        viewCalls() << "PreInitForm";
        CDorvoFormView::OnEventPreInitForm();
    }
    // The "(db)" suffix appears only when the view has its database by now, so the joined string
    // proves the order of hand-over and form set-up.
    void OnEventInitForm() override { viewCalls() << (GetDatabase() ? "InitForm(db)" : "InitForm"); }
    void OnEventLoad() override { viewCalls() << "Load"; }
    using CDorvoFormView::GetDocument;
};

IMPLEMENT_DYNCREATE(CRecordingView, CDorvoFormView)

// A view that stays empty until asked, as the search list does.
class CLazyView : public CRecordingView {
    DECLARE_DYNCREATE(CLazyView)
public:
    // Cleared in the constructor because the template creates the view and a test has no chance to
    // set the flag before the frame is there.
    CLazyView() { SetLoadOnInitialUpdate(false); }
};

IMPLEMENT_DYNCREATE(CLazyView, CRecordingView)

namespace {

class FormViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        viewCalls().clear();
        m_main.setCentralWidget(m_area = new QMdiArea);
        m_area->setViewMode(QMdiArea::TabbedView);
        m_main.show();
    }
    QMainWindow m_main;
    QMdiArea* m_area = nullptr;
};

} // namespace

TEST_F(FormViewTest, InitialUpdateTakesTheDocumentsDatabaseBeforeTheForm) {
    CTestDatabase t;
    CMultiDocTemplateEx tmpl(6640, RUNTIME_CLASS(CDorvoDocument), RUNTIME_CLASS(CDorvoChildFrame),
                             RUNTIME_CLASS(CRecordingView));
    CDorvoDocument* document = tmpl.OpenDocumentFile();
    ASSERT_NE(document, nullptr);
    document->SetDatabase(&t.db());
    // Opening alone runs no hook, which leaves the opener time to set the database.
    EXPECT_TRUE(viewCalls().isEmpty());
    tmpl.InitialUpdateFrame();
    EXPECT_EQ(viewCalls().join(' '), "PreInitForm Layout InitForm(db) Load");

    QMdiSubWindow* frame = m_area->activeSubWindow();
    ASSERT_NE(dynamic_cast<CDorvoChildFrame*>(frame), nullptr);
    EXPECT_TRUE(frame->isMaximized());
    auto* view = dynamic_cast<CRecordingView*>(frame->widget());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDocument(), document);
    EXPECT_EQ(view->GetDatabase(), &t.db());
    EXPECT_EQ(view->GetOperation(), eOperationModify);
    EXPECT_EQ(view->GetBigFont().family(), "Verdana");
    EXPECT_EQ(view->GetBigFont().pixelSize(), 18);
    EXPECT_EQ(view->GetBigFont().weight(), QFont::Black);
}

TEST_F(FormViewTest, ViewWithoutLoadFlagSkipsTheLoad) {
    CMultiDocTemplateEx tmpl(6640, RUNTIME_CLASS(CDorvoDocument), RUNTIME_CLASS(CDorvoChildFrame),
                             RUNTIME_CLASS(CLazyView));
    ASSERT_NE(tmpl.OpenDocumentFile(), nullptr);
    tmpl.InitialUpdateFrame();
    // No "Load" at the end, and no "(db)" because this test gives the document no database.
    EXPECT_EQ(viewCalls().join(' '), "PreInitForm Layout InitForm");
    auto* view = dynamic_cast<CLazyView*>(m_area->activeSubWindow()->widget());
    ASSERT_NE(view, nullptr);
    view->Init();
    // The constructor had cleared the flag; after Init() it is set.
    EXPECT_TRUE(view->GetLoadOnInitialUpdate());
}

TEST_F(FormViewTest, PlainDocumentLeavesTheViewWithoutDatabase) {
    CMultiDocTemplateEx tmpl(6640, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CDorvoChildFrame),
                             RUNTIME_CLASS(CRecordingView));
    // The overload without arguments would return null for a plain CDocument, so the two-argument
    // one is used.
    ASSERT_NE(tmpl.OpenDocumentFile(QString(), TRUE), nullptr);
    tmpl.InitialUpdateFrame();
    EXPECT_EQ(viewCalls().join(' '), "PreInitForm Layout InitForm Load");
    auto* view = dynamic_cast<CRecordingView*>(m_area->activeSubWindow()->widget());
    ASSERT_NE(view, nullptr);
    // The view does have a document, but its GetDocument() yields null for one that is not a
    // CDorvoDocument, and so there is no database to take.
    EXPECT_EQ(view->GetDocument(), nullptr);
    EXPECT_EQ(view->GetDatabase(), nullptr);
}
