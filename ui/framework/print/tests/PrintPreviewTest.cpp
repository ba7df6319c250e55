/*
 * Tests the print preview through its own buttons and keys (page turning, the go-to-page dialog,
 * scrolling, zoom, tool tips, printing), and then a print view inside an MDI window. CTestPages
 * supplies the pages and records which were drawn, and CPdfPrintView sends the output to a file,
 * so the tests see what was painted and printed without a printer. The fixture's open() shows a
 * preview of a given number of pages; several tests then walk a table and compare the preview with
 * each row. In the button tables every row starts from the state the row before it left.
 */
#include "controls/CMappedBitmapButton.h"
#include "framework/print/CDlgPreviewGotoPage.h"
#include "framework/mdi/CDorvoChildFrame.h"
#include "framework/mdi/CDorvoDocument.h"
#include "framework/mdi/CDorvoMDIFrameWnd.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include "framework/print/CPreviewViewEx.h"
#include "framework/print/CPrintPageSource.h"
#include "framework/print/CPrintView.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/PdfPageCount.h"

#include <QApplication>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using P = CPreviewViewExBase;

// A document of A4 pages that draws its number on each page and records what it drew.
class CTestPages : public CPrintPageSource {
public:
    explicit CTestPages(int count) : m_count(count) {}
    int GetPageCount() const override { return m_count; }
    QSizeF GetPageSize(int) const override { return {210, 297}; }
    void DrawPage(int page, QPainter& painter) override {
        // Counted from 0, while the preview's current page and the text drawn count from 1: page 3
        // of the preview is recorded as 2.
        drawn << page;
        // Taken from the paint device, so the frame and the centred text fit whatever the page is
        // drawn on.
        const QRect whole(0, 0, painter.device()->width(), painter.device()->height());
        painter.drawRect(whole.adjusted(20, 20, -20, -20));
        painter.drawText(whole, Qt::AlignCenter, QStringLiteral("Pagina %1").arg(page + 1));
    }
    QList<int> drawn;

private:
    int m_count;
};

// A print view that prints to a PDF file instead of asking for a printer.
class CPdfPrintView : public CPrintViewBase {
public:
    // Must be set before the print button is pressed.
    QString pdf;

protected:
    // Sets the output without showing a dialog, which would block the test.
    BOOL OnPreparePrinting(QPrinter& printer, bool) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return TRUE;
    }
};

class PrintPreviewTest : public ::testing::Test {
protected:
    // Opens the preview of a document of `pages` pages.
    CPreviewViewExBase* open(int pages) {
        // The assignment destroys the pages of an earlier call, so the view must get the new
        // pointer before it is used again.
        m_pages = std::make_unique<CTestPages>(pages);
        m_view.SetPageSource(m_pages.get());
        EXPECT_TRUE(m_view.OnCmdMsg(ID_FILE_PRINT_PREVIEW));
        CPreviewViewExBase* preview = m_view.GetPreview();
        // A missing preview is returned as null, and the caller's ASSERT_NE ends the test; an
        // ASSERT in here could not, as this function returns a value.
        if (preview) {
            // A fixed size, and the pending events handled, so that the layout is settled before a
            // test reads scroll positions.
            preview->resize(600, 500);
            QCoreApplication::processEvents();
        }
        return preview;
    }
    // Whether the buttons first, previous, next and last are enabled, as "1101".
    static QString navigation(CPreviewViewExBase* preview) {
        QString states;
        for (UINT id : {P::ID_FIRST_PAGE, P::AFX_ID_PREVIEW_PREV, P::AFX_ID_PREVIEW_NEXT, P::ID_LAST_PAGE})
            states += preview->GetButton(id)->isEnabled() ? '1' : '0';
        return states;
    }
    // A click on a disabled button does nothing in Qt, so a table may also press a button that is
    // off and expect no change.
    static void press(CPreviewViewExBase* preview, UINT id) { preview->GetButton(id)->click(); }

    // Declared before m_view, so it is destroyed after the view that points to it.
    std::unique_ptr<CTestPages> m_pages;
    CPdfPrintView m_view;
};

} // namespace

TEST_F(PrintPreviewTest, NavigationButtonsFollowThePageShown) {
    CPreviewViewExBase* preview = open(5);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetOrigView(), &m_view);
    // The rows run in order; button 0 presses nothing and checks the state just after opening. On
    // page 1 of 5 the state is "0011": first and previous are off, next and last are on.
    const struct {
        UINT button;
        int page;
        QString states;
    } steps[] = {
        {0, 1, "0011"},
        {P::AFX_ID_PREVIEW_NEXT, 2, "1111"},
        {P::ID_LAST_PAGE, 5, "1100"},
        {P::AFX_ID_PREVIEW_NEXT, 5, "1100"}, // off: nothing
        {P::AFX_ID_PREVIEW_PREV, 4, "1111"},
        {P::ID_FIRST_PAGE, 1, "0011"},
    };
    for (const auto& step : steps) {
        if (step.button)
            press(preview, step.button);
        EXPECT_EQ(preview->GetCurrentPage(), step.page) << step.button;
        EXPECT_EQ(navigation(preview), step.states) << step.button;
        // Shows that the page was really painted and not only counted: after the last-page button
        // the page is 5 and the last index drawn is 4.
        EXPECT_EQ(m_pages->drawn.last(), step.page - 1);
    }
}

TEST_F(PrintPreviewTest, AOnePageDocumentHasNowhereToGo) {
    CPreviewViewExBase* preview = open(1);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(navigation(preview), "0000");
    QWidget* view = preview->GetPreviewWidget()->findChild<QGraphicsView*>();
    const int position = preview->VerticalScrollBar()->value();
    // With a single page, End does not even scroll, just as on the last page of a longer document.
    for (int key : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End}) {
        QTest::keyClick(view, Qt::Key(key));
        EXPECT_EQ(preview->GetCurrentPage(), 1);
        EXPECT_EQ(preview->VerticalScrollBar()->value(), position);
    }
}

TEST_F(PrintPreviewTest, GoToPageAcceptsOnlyPagesOfTheDocument) {
    CDlgPreviewGotoPage dialog(2, 5);
    dialog.show();
    // The focus checks below hold only in the active window.
    QApplication::setActiveWindow(&dialog);
    EXPECT_EQ(dialog.windowTitle(), "Vai alla pagina");
    EXPECT_EQ(dialog.GetPageEdit()->text(), "2");
    EXPECT_EQ(qobject_cast<QLabel*>(dialog.GetDlgItem(CDlgPreviewGotoPage::IDC_PAGE_COUNT))->text(), "5");
    // Deals with the message boxes in place of a user and keeps their text and number for the
    // checks.
    CMessageBoxResponder responder;
    // The nearest numbers outside the valid range of 1 to 5.
    for (const QString number : {"0", "6"}) {
        dialog.GetPageEdit()->setText(number);
        // The focus is taken away first, so that finding it there again proves the dialog put it
        // back after the refusal.
        dialog.GetPageEdit()->clearFocus();
        qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK))->click();
        EXPECT_EQ(responder.LastText(), "La pagina numero '" + number + "' non esiste in questo documento.");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.GetPageEdit()->hasFocus());
    }
    dialog.GetPageEdit()->setText("3");
    qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK))->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(dialog.GetPage(), 3);
    // One box for each refused number and none for the accepted 3.
    EXPECT_EQ(responder.Count(), 2);

    // From the preview: the page entered is shown.
    CPreviewViewExBase* preview = open(5);
    ASSERT_NE(preview, nullptr);
    // Queued before the button is pressed: the dialog is modal, so the press returns only once it
    // is closed, and this runs inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto* asked = qobject_cast<CDlgPreviewGotoPage*>(QApplication::activeModalWidget());
        ASSERT_NE(asked, nullptr);
        EXPECT_EQ(asked->GetPageEdit()->text(), "1");
        asked->GetPageEdit()->setText("3");
        qobject_cast<QPushButton*>(asked->GetDlgItem(IDOK))->click();
    });
    press(preview, P::ID_GOTO_PAGE);
    EXPECT_EQ(preview->GetCurrentPage(), 3);
}

TEST_F(PrintPreviewTest, KeysScrollThePageAndTurnPagesAtItsEnds) {
    CPreviewViewExBase* preview = open(5);
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->GetZoomState(), P::ZOOM_IN);
    // A small window, so that the page is larger than the view in both directions.
    preview->resize(500, 300);
    QCoreApplication::processEvents();
    QScrollBar* v = preview->VerticalScrollBar();
    QScrollBar* h = preview->HorizontalScrollBar();
    // With more than two page steps of range, one step from the middle cannot reach an end. In a
    // range of 0 to 1000 the middle is 500 and the step must be under 500; otherwise the expected
    // middle ± pageStep would be cut off.
    ASSERT_GT(v->maximum() - v->minimum(), 2 * v->pageStep()) << "the page must be taller than the window";
    ASSERT_GT(h->maximum(), h->minimum());
    QWidget* view = preview->GetPreviewWidget()->findChild<QGraphicsView*>();
    // Read once for all the cases: the pages are all of one size, so the range is the same
    // whichever is shown.
    const int top = v->minimum();
    const int bottom = v->maximum();
    const int middle = (top + bottom) / 2;

    enum EPos { Top, Middle, Bottom };
    // Each row gives a page and position, a key, and the page and position expected after it.
    // Going back past the top lands at the bottom of the previous page and going on past the
    // bottom at the top of the next, so reading continues where it stopped. At the two ends of the
    // document nothing moves.
    const struct {
        int page;
        EPos from;
        // Home and End alone scroll within the page, except Home on the first page and End on the
        // last, which leave the position as it is. With Ctrl they change the page: Home keeps the
        // position, End goes to the top of the last page.
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int pageAfter;
        int positionAfter;
    } cases[] = {
        {3, Middle, Qt::Key_PageUp, {}, 3, middle - v->pageStep()},
        {3, Top, Qt::Key_PageUp, {}, 2, bottom},
        {1, Top, Qt::Key_PageUp, {}, 1, top},
        {3, Middle, Qt::Key_PageDown, {}, 3, middle + v->pageStep()},
        {3, Bottom, Qt::Key_PageDown, {}, 4, top},
        {5, Bottom, Qt::Key_PageDown, {}, 5, bottom},
        {3, Middle, Qt::Key_Home, Qt::ControlModifier, 1, middle},
        {3, Middle, Qt::Key_Home, {}, 3, top},
        {1, Middle, Qt::Key_Home, {}, 1, middle},
        {3, Middle, Qt::Key_End, Qt::ControlModifier, 5, top},
        {3, Middle, Qt::Key_End, {}, 3, bottom},
        {5, Middle, Qt::Key_End, {}, 5, middle},
        {3, Top, Qt::Key_Up, {}, 2, bottom},
        {1, Top, Qt::Key_Up, {}, 1, top},
        {3, Middle, Qt::Key_Up, {}, 3, middle - v->singleStep()},
        {3, Bottom, Qt::Key_Down, {}, 4, top},
        {5, Bottom, Qt::Key_Down, {}, 5, bottom},
        {3, Middle, Qt::Key_Down, {}, 3, middle + v->singleStep()},
    };
    for (const auto& c : cases) {
        preview->SetCurrentPage(c.page);
        // Set after the page, so that a page change cannot disturb the starting position.
        v->setValue(c.from == Top ? top : c.from == Bottom ? bottom : middle);
        QTest::keyClick(view, c.key, c.modifiers);
        const std::string what = QString("page %1 key %2").arg(c.page).arg(c.key, 0, 16).toStdString();
        EXPECT_EQ(preview->GetCurrentPage(), c.pageAfter) << what;
        EXPECT_EQ(v->value(), c.positionAfter) << what;
    }

    const int centre = (h->minimum() + h->maximum()) / 2;
    h->setValue(centre);
    QTest::keyClick(view, Qt::Key_Left);
    EXPECT_EQ(h->value(), centre - h->singleStep());
    // Two steps right from one step left of the centre end one step right of it.
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(h->value(), centre + h->singleStep());
}

TEST_F(PrintPreviewTest, OneOrTwoPagesSwitchesIconAndToolTip) {
    CPreviewViewExBase* preview = open(5);
    ASSERT_NE(preview, nullptr);
    CMappedBitmapButton* pages = preview->GetBitmapButton(P::AFX_ID_PREVIEW_NUMPAGE);
    // Puts the five values in one string, so that a single comparison covers them and a failure
    // shows them all.
    auto state = [&] {
        return QStringLiteral("zoom %1 shown %2 enabled %3 bitmap %4 tip %5")
            .arg(preview->GetZoomState())
            .arg(preview->GetPageCountShown())
            .arg(pages->isEnabled())
            .arg(pages->GetBitmapID())
            .arg(pages->toolTip());
    };
    // Zoom out goes from 2 to 0, and the page-number button works only at 0. The choice of two
    // pages survives zooming in: one page is shown at zoom 1, but the bitmap and tip stay, and
    // zooming out shows two again. The tip names what a press would do, not what is shown now.
    const struct {
        UINT button;
        QString state;
    } steps[] = {
        {0, "zoom 2 shown 1 enabled 0 bitmap 6617 tip Mostra due pagine per volta"},
        {P::AFX_ID_PREVIEW_ZOOMOUT, "zoom 1 shown 1 enabled 0 bitmap 6617 tip Mostra due pagine per volta"},
        {P::AFX_ID_PREVIEW_ZOOMOUT, "zoom 0 shown 1 enabled 1 bitmap 6617 tip Mostra due pagine per volta"},
        {P::AFX_ID_PREVIEW_NUMPAGE, "zoom 0 shown 2 enabled 1 bitmap 6616 tip Mostra una pagina per volta"},
        {P::AFX_ID_PREVIEW_ZOOMIN, "zoom 1 shown 1 enabled 0 bitmap 6616 tip Mostra una pagina per volta"},
        {P::AFX_ID_PREVIEW_ZOOMOUT, "zoom 0 shown 2 enabled 1 bitmap 6616 tip Mostra una pagina per volta"},
        {P::AFX_ID_PREVIEW_NUMPAGE, "zoom 0 shown 1 enabled 1 bitmap 6617 tip Mostra due pagine per volta"},
    };
    for (const auto& step : steps) {
        if (step.button)
            press(preview, step.button);
        EXPECT_EQ(state(), step.state) << step.button;
    }
    // The steps end at zoom 0, the lowest level, so there is nothing left to reduce.
    EXPECT_FALSE(preview->GetButton(P::AFX_ID_PREVIEW_ZOOMOUT)->isEnabled());

    // Two pages: the page shown and the next are drawn; the next button stops one page earlier.
    press(preview, P::AFX_ID_PREVIEW_NUMPAGE);
    // Emptied so that only the drawing caused by the next press is compared; indexes 1 and 2 are
    // pages 2 and 3.
    m_pages->drawn.clear();
    press(preview, P::AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(m_pages->drawn, (QList<int>{1, 2}));
    // Pages 4 and 5 are then shown together, so there is no further page to turn to.
    preview->SetCurrentPage(4);
    EXPECT_FALSE(preview->GetButton(P::AFX_ID_PREVIEW_NEXT)->isEnabled());

    // A one-page document is never shown two pages at a time.
    m_view.OnCmdMsg(P::AFX_ID_PREVIEW_CLOSE);
    CPreviewViewExBase* single = open(1);
    ASSERT_NE(single, nullptr);
    // Two presses reach zoom 0, where the button is on for a longer document; that it stays off is
    // therefore due to the single page.
    press(single, P::AFX_ID_PREVIEW_ZOOMOUT);
    press(single, P::AFX_ID_PREVIEW_ZOOMOUT);
    EXPECT_FALSE(single->GetButton(P::AFX_ID_PREVIEW_NUMPAGE)->isEnabled());
}

TEST_F(PrintPreviewTest, EveryButtonHasItsToolTip) {
    CPreviewViewExBase* preview = open(5);
    ASSERT_NE(preview, nullptr);
    const QList<QPair<UINT, QString>> tips = {
        {P::ID_FIRST_PAGE, "Vai alla prima pagina"},
        {P::ID_LAST_PAGE, "Vai all'ultima pagina"},
        {P::ID_GOTO_PAGE, "Vai alla pagina ..."},
        {P::AFX_ID_PREVIEW_CLOSE, "Chiudi l'anteprima di stampa"},
        {P::AFX_ID_PREVIEW_NUMPAGE, "Mostra due pagine per volta"},
        {P::AFX_ID_PREVIEW_NEXT, "Vai alla pagina successiva"},
        {P::AFX_ID_PREVIEW_PREV, "Vai alla pagina precedente"},
        {P::AFX_ID_PREVIEW_PRINT, "Stampa il documento"},
        {P::AFX_ID_PREVIEW_ZOOMIN, "Ingrandisci"},
        {P::AFX_ID_PREVIEW_ZOOMOUT, "Riduci"},
    };
    // The text looked up by id and the one set on the button must agree.
    for (const auto& [id, text] : tips) {
        EXPECT_EQ(preview->GetToolTipText(id), text) << id;
        EXPECT_EQ(preview->GetButton(id)->toolTip(), text) << id;
    }
    // Ids without a tip give an empty text, ID_FILE_PRINT included, although the preview has a
    // print button under an id of its own.
    EXPECT_TRUE(preview->GetToolTipText(104).isEmpty());
    EXPECT_TRUE(preview->GetToolTipText(ID_FILE_PRINT).isEmpty());
    // In a Qt button text the & makes the next letter its Alt shortcut.
    EXPECT_EQ(preview->GetButton(P::AFX_ID_PREVIEW_CLOSE)->text(), "&Chiudi");
}

TEST_F(PrintPreviewTest, PrintingFromThePreviewPrintsEveryPageAndKeepsThePreview) {
    QTemporaryDir dir;
    m_view.pdf = dir.filePath("anteprima.pdf");
    CPreviewViewExBase* preview = open(5);
    ASSERT_NE(preview, nullptr);
    press(preview, P::AFX_ID_PREVIEW_PRINT);
    EXPECT_EQ(PdfPageCount(m_view.pdf), 5);
    // Lets anything that printing left in the event queue happen first, so that a delayed close of
    // the preview would be noticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_view.GetPreview(), preview);
    EXPECT_TRUE(preview->isVisible());
}

// The template creates the view from its runtime class, so the test cannot pass it arguments. The
// static pointer hands over the pages instead and must be set before OpenDocumentFile.
class CTestPrintView : public CPrintView {
    DECLARE_DYNCREATE(CTestPrintView)
public:
    CTestPrintView() { SetPageSource(s_source); }
    static inline CPrintPageSource* s_source = nullptr;
};
IMPLEMENT_DYNCREATE(CTestPrintView, CPrintView)

TEST(PrintViewTest, APrintViewOpensMaximisedInPreviewAndClosesWithIt) {
    CDorvoMDIFrameWnd frame;
    frame.resize(900, 700);
    frame.ActivateFrame();
    CMultiDocTemplateEx docTemplate(1, RUNTIME_CLASS(CDorvoDocument), RUNTIME_CLASS(CDorvoChildFrame),
                                    RUNTIME_CLASS(CTestPrintView));
    CTestPages pages(5);
    CTestPrintView::s_source = &pages;
    ASSERT_NE(docTemplate.OpenDocumentFile(), nullptr);
    docTemplate.InitialUpdateFrame();
    QCoreApplication::processEvents();

    QMdiArea* area = frame.GetMdiArea();
    ASSERT_EQ(area->subWindowList().size(), 1);
    QMdiSubWindow* child = area->subWindowList().first();
    auto* view = dynamic_cast<CTestPrintView*>(child->widget());
    ASSERT_NE(view, nullptr);
    CPreviewViewExBase* preview = view->GetPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_NE(dynamic_cast<CPreviewViewEx*>(preview), nullptr);
    EXPECT_EQ(preview->window(), &frame); // inside the window, not a window of its own
    EXPECT_TRUE(preview->isVisible());
    // Maximised is judged by the result: the child covers the whole viewport of the MDI area.
    EXPECT_EQ(child->geometry(), area->viewport()->rect());

    QTest::mouseClick(preview->GetButton(P::AFX_ID_PREVIEW_CLOSE), Qt::LeftButton);
    // Objects released with deleteLater go only when this event is delivered; sending it here
    // removes the window before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area->subWindowList().isEmpty());

    // Without pages to show the preview closes at once, and the window with it.
    CTestPrintView::s_source = nullptr;
    // The document still opens without pages; its window is gone once the first update and the
    // deferred deletions are done.
    ASSERT_NE(docTemplate.OpenDocumentFile(), nullptr);
    docTemplate.InitialUpdateFrame();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area->subWindowList().isEmpty());
}
