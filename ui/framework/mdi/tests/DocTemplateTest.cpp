/*
 * Drives CMultiDocTemplateEx through its two steps, the open and the later InitialUpdateFrame,
 * mostly against an MDI area built anew for the test. The template makes documents, frames and
 * views from their run-time classes, so the tests learn what happened from static counters and
 * captured values or by walking from the area's frames to their widgets. Closing a frame defers
 * its deletion, and with no event loop running a test sends the deferred deletes by hand before it
 * counts what is left.
 */
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include "platform/widgets/CView.h"
#include "platform/CConnectionLoss.h"
#include "platform/CDBException.h"
#include "platform/CSqlStatement.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestFirebirdServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// CObject is mixed in because a Qt sub-window has no run-time class of its own, and the template
// creates the frame from one; that is also why its IMPLEMENT_DYNCREATE names CObject as the base.
class CTestFrame : public QMdiSubWindow, public CObject {
    DECLARE_DYNCREATE(CTestFrame)
};

// Captures the document's database and title at the moment of the initial update, which shows
// whether the opener handed them over in time. The values are static and outlive the view, so a
// test that counts updates resets s_updates first.
class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)
public:
    void OnInitialUpdate() override {
        auto* document = dynamic_cast<CDorvoDocument*>(GetDocument());
        s_databaseAtUpdate = document ? document->GetDatabase() : nullptr;
        s_titleAtUpdate = GetDocument() ? GetDocument()->GetTitle() : QString();
        ++s_updates;
    }
    static inline int s_updates = 0;
    static inline CDatabase* s_databaseAtUpdate = nullptr;
    static inline QString s_titleAtUpdate;
};

// A view that reads as it fills itself, telling a failure as views do.
class CTestReadingView : public CView {
    DECLARE_DYNCREATE(CTestReadingView)
public:
    void OnInitialUpdate() override {
        try {
            // When the query throws, the assignment is skipped and s_read keeps its old value; the
            // test clears it beforehand, so a non-empty s_read proves a completed read.
            s_read = CSqlStatement::Scalar(s_database, "SELECT COUNT(*) FROM CONFIGURAZIONE").toString();
        } catch (const CDBException& e) {
            AfxMessageBox(e.m_strError, MB_ICONSTOP);
        }
    }
    // Set by the test before the open and not owned; the view reads from here, not from its
    // document.
    static inline CDatabase* s_database = nullptr;
    static inline QString s_read;
};

// A document of the class library's kind, not the framework's.
class CTestPlainDocument : public CDocument {
    DECLARE_DYNCREATE(CTestPlainDocument)
};

// Counts its live instances, so that a test can see a document go when its frame is deleted.
class CTestCountedDocument : public CDorvoDocument {
    DECLARE_DYNCREATE(CTestCountedDocument)
public:
    CTestCountedDocument() { ++s_alive; }
    ~CTestCountedDocument() override { --s_alive; }
    static inline int s_alive = 0;
};

// Constructs normally and then refuses the new-document step, so s_alive rises to 1 and must be
// back at 0 once the template has cleaned up.
class CTestFailingDocument : public CDorvoDocument {
    DECLARE_DYNCREATE(CTestFailingDocument)
public:
    CTestFailingDocument() { ++s_alive; }
    ~CTestFailingDocument() override { --s_alive; }
    BOOL OnNewDocument() override { return FALSE; }
    static inline int s_alive = 0;
};

IMPLEMENT_DYNCREATE(CTestFrame, CObject)
IMPLEMENT_DYNCREATE(CTestView, CView)
IMPLEMENT_DYNCREATE(CTestReadingView, CView)
IMPLEMENT_DYNCREATE(CTestPlainDocument, CDocument)
IMPLEMENT_DYNCREATE(CTestCountedDocument, CDorvoDocument)
IMPLEMENT_DYNCREATE(CTestFailingDocument, CDorvoDocument)

namespace {

class DocTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea;
        // The template looks for its area in the main window's central widget. The main window
        // takes ownership here, so m_area is a plain pointer that dies with m_main.
        m_main->setCentralWidget(m_area);
        // Qt reports a child as visible only while its ancestors are shown, so the isVisible
        // checks on frames depend on this.
        m_main->show();
    }
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};

} // namespace

TEST_F(DocTemplateTest, OpensDocumentAndFrameAndUpdatesTheFrameOnlyWhenAsked) {
    CMultiDocTemplateEx tmpl(6629, RUNTIME_CLASS(CTestCountedDocument), RUNTIME_CLASS(CTestFrame),
                             RUNTIME_CLASS(CTestView));
    // The leading "\n" leaves field 0, the window title, empty; field 1, "Documento", is the name
    // that is numbered into "Documento1" and "Documento2".
    tmpl.SetDocString("\nDocumento\nDocumento\n\n\nDocumento.Document\nDocumento.Document");
    CTestView::s_updates = 0;

    CDorvoDocument* document = tmpl.OpenDocumentFile();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetTitle(), "Documento1");
    EXPECT_EQ(document->GetDatabase(), nullptr);
    ASSERT_EQ(m_area->subWindowList().size(), 1);
    QMdiSubWindow* frame = m_area->subWindowList().at(0);
    // After the open the frame is already in the area, but it is neither shown nor has its view
    // been updated.
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(CTestView::s_updates, 0);

    // The opener hands over database and title before the view fills itself.
    CDatabase* database = CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase();
    document->SetDatabase(database);
    document->SetTitle("Pannello di controllo");
    tmpl.InitialUpdateFrame();
    EXPECT_EQ(CTestView::s_updates, 1);
    EXPECT_EQ(CTestView::s_databaseAtUpdate, database);
    EXPECT_EQ(CTestView::s_titleAtUpdate, "Pannello di controllo");
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowTitle(), "Pannello di controllo");
    EXPECT_EQ(m_area->activeSubWindow(), frame);

    // A second document is numbered on; closing a frame deletes its document.
    CDorvoDocument* second = tmpl.OpenDocumentFile();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetTitle(), "Documento2");
    EXPECT_EQ(CTestCountedDocument::s_alive, 2);
    // subWindowList gives creation order by default, so index 1 is the frame of the second
    // document.
    m_area->subWindowList().at(1)->close();
    // close() only schedules the frame's deletion; the document goes with the frame, so the count
    // falls from 2 to 1 here and not a line earlier.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CTestCountedDocument::s_alive, 1);
    tmpl.InitialUpdateFrame(); // its frame is gone: nothing happens
    EXPECT_EQ(CTestView::s_updates, 1);
}

// A view that fills itself while the server is stopped: the child closes with the message, with
// its document, and never shows what it did not read; once the server is back it opens.
TEST_F(DocTemplateTest, AViewWhoseReadIsCutByALostConnectionClosesWithTheMessage) {
    CTestFirebirdServer server;
    ASSERT_TRUE(server.IsRunning()) << server.Error().toStdString();
    const QString path = server.CopyTemplateDatabase();
    ASSERT_FALSE(path.isEmpty());
    CConnectionLoss::Restored();
    CDatabase db;
    db.Open(server.Params(path));
    CTestReadingView::s_database = &db;
    CTestReadingView::s_read.clear();
    CMessageBoxResponder boxes;
    CMultiDocTemplateEx tmpl(1, RUNTIME_CLASS(CTestCountedDocument), RUNTIME_CLASS(CTestFrame),
                             RUNTIME_CLASS(CTestReadingView));

    // The count is compared with this starting value, so documents left alive elsewhere would not
    // upset the check.
    const int alive = CTestCountedDocument::s_alive;
    // The database was opened while the server ran, so the failure falls in the view's read during
    // InitialUpdateFrame. The open itself reads nothing and still succeeds.
    server.StopServer();
    ASSERT_NE(tmpl.OpenDocumentFile(), nullptr);
    tmpl.InitialUpdateFrame();
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.LastText(), CConnectionLoss::Text());
    // A closed frame may stay in the list until its deferred delete is sent, but it must be hidden
    // already.
    for (QMdiSubWindow* frame : m_area->subWindowList())
        EXPECT_FALSE(frame->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(m_area->subWindowList().isEmpty());
    EXPECT_EQ(CTestCountedDocument::s_alive, alive);

    ASSERT_TRUE(server.StartAgain()) << server.Error().toStdString();
    // The same template and the same CDatabase serve again, with no second Open() by the test. The
    // box count staying at 1 shows that this read raised no message.
    ASSERT_NE(tmpl.OpenDocumentFile(), nullptr);
    tmpl.InitialUpdateFrame();
    ASSERT_EQ(m_area->subWindowList().size(), 1);
    EXPECT_TRUE(m_area->subWindowList().at(0)->isVisible());
    EXPECT_FALSE(CTestReadingView::s_read.isEmpty());
    EXPECT_EQ(boxes.Count(), 1);
    m_area->subWindowList().at(0)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    db.Close();
    CConnectionLoss::Restored();
}

TEST_F(DocTemplateTest, OpensAFileByPath) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("listino.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    CMultiDocTemplateEx tmpl(1, RUNTIME_CLASS(CDorvoDocument), RUNTIME_CLASS(CTestFrame),
                             RUNTIME_CLASS(CTestView));
    CDocument* document = tmpl.OpenDocumentFile(file.fileName(), TRUE);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetTitle(), "listino.txt");
    EXPECT_EQ(document->GetPathName(), file.fileName());

    // A missing file must not leave its frame behind: the area still holds just the one frame of
    // listino.txt.
    EXPECT_EQ(tmpl.OpenDocumentFile(dir.filePath("manca.txt"), TRUE), nullptr);
    EXPECT_EQ(m_area->subWindowList().size(), 1);
}

TEST_F(DocTemplateTest, ADocumentOfAnotherClassYieldsNullButKeepsItsFrame) {
    CMultiDocTemplateEx tmpl(1, RUNTIME_CLASS(CTestPlainDocument), RUNTIME_CLASS(CTestFrame),
                             RUNTIME_CLASS(CTestView));
    EXPECT_EQ(tmpl.OpenDocumentFile(), nullptr);
    // The open returned null, so the document can be reached only through the frame's view.
    ASSERT_EQ(m_area->subWindowList().size(), 1);
    auto* view = dynamic_cast<CView*>(m_area->subWindowList().at(0)->widget());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(dynamic_cast<CTestPlainDocument*>(view->GetDocument()), nullptr);
    // This template has no document string, so there is no name to number and the title is the
    // default one.
    EXPECT_EQ(view->GetDocument()->GetTitle(), "Senza nome");
}

TEST_F(DocTemplateTest, AFailedNewDocumentLeavesNoFrameBehind) {
    CMultiDocTemplateEx tmpl(1, RUNTIME_CLASS(CTestFailingDocument), RUNTIME_CLASS(CTestFrame),
                             RUNTIME_CLASS(CTestView));
    EXPECT_EQ(tmpl.OpenDocumentFile(), nullptr);
    // No deferred deletes are sent first, so the failed open must itself have taken the frame out
    // of the area before returning.
    EXPECT_TRUE(m_area->subWindowList().isEmpty());
    EXPECT_EQ(CTestFailingDocument::s_alive, 0);
    tmpl.InitialUpdateFrame(); // after a failed open: nothing
}

TEST_F(DocTemplateTest, ClassesOfTheWrongKindFailWithTheMessage) {
    struct Case {
        const CRuntimeClass* document;
        const CRuntimeClass* frame;
        const CRuntimeClass* view;
    };
    // Each row breaks one of the three classes. In the last, CView is of the right kind but cannot
    // be instantiated from its run-time class.
    const Case cases[] = {
        {RUNTIME_CLASS(CTestFrame), RUNTIME_CLASS(CTestFrame), RUNTIME_CLASS(CTestView)},      // no document
        {RUNTIME_CLASS(CDorvoDocument), RUNTIME_CLASS(CTestView), RUNTIME_CLASS(CTestView)},   // no frame
        {RUNTIME_CLASS(CDorvoDocument), RUNTIME_CLASS(CTestFrame), RUNTIME_CLASS(CTestFrame)}, // no view
        {RUNTIME_CLASS(CDorvoDocument), RUNTIME_CLASS(CTestFrame), RUNTIME_CLASS(CView)}, // not creatable
    };
    for (const Case& c : cases) {
        // A new responder for each round, so the expected count of 1 is that case's own message
        // and not a running total.
        CMessageBoxResponder responder;
        CMultiDocTemplateEx tmpl(1, c.document, c.frame, c.view);
        EXPECT_EQ(tmpl.OpenDocumentFile(), nullptr);
        EXPECT_EQ(responder.Count(), 1);
        EXPECT_EQ(responder.LastText(), "Impossibile creare un documento vuoto.");
    }
    EXPECT_TRUE(m_area->subWindowList().isEmpty());
}

// Stands outside the fixture, so the test makes no main window and the template has no area for a
// frame; the open fails with one message.
TEST(DocTemplateNoMainWindowTest, WithoutAnMdiMainWindowNothingOpens) {
    CMessageBoxResponder responder;
    CMultiDocTemplateEx tmpl(1, RUNTIME_CLASS(CDorvoDocument), RUNTIME_CLASS(CTestFrame),
                             RUNTIME_CLASS(CTestView));
    EXPECT_EQ(tmpl.OpenDocumentFile(), nullptr);
    EXPECT_EQ(responder.Count(), 1);
}
