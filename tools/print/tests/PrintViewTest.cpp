/*
 * Drives the print frame with generated documents, through menu commands, key presses and modal
 * dialogs, and checks where each leaves the current page, the scroll position, the messages and
 * the files written. GetCurPage counts from 0, with -1 for a document without pages, while the
 * page indicator and the go-to dialog count from 1. Dialog handlers are registered with onModal
 * before the command that opens the dialog, and what they collect is checked once that command has
 * returned. The last test opens a damaged file and then reloads a good one after its data grew.
 */
#include "platform/widgets/CDialogItem.h"
#include "print/CDlgVaiPagina.h"
#include "reporting/CDlgReportExport.h"
#include "reporting/CDorvoReportPrintView.h"
#include "tools/print/tests/PrintFixture.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using PrintView = PrintFixture;

// One row of the page command table. Pages count from 0, and a row whose two pages are equal is
// one where the command must do nothing.
struct PageCase {
    const char* name;
    UINT command;
    int from;     // current page before
    int expected; // current page after
};

TEST_F(PrintView, PageCommandsClampAndRepaintOnlyOnChange) {
    // No page: every command keeps -1, the indicator 0 of 0.
    CDorvoPrintDoc* empty = frame().NewDocument();
    // Finalizing fails here and leaves an error text, so the loop below runs its commands against
    // a document without pages.
    EXPECT_FALSE(empty->AutoFinalize());
    EXPECT_FALSE(empty->GetLastError().isEmpty());
    for (UINT command : {ID_PAGINA_SUCCESSIVA, ID_PAGINA_PRECEDENTE, ID_PRIMA_PAGINA, ID_ULTIMA_PAGINA}) {
        frame().OnCommand(command);
        EXPECT_EQ(empty->GetCurPage(), -1) << command;
    }
    EXPECT_EQ(frame().GetPageIndicator(), "Pagina 0 di 0");
    // The empty document's frame goes before the real document is opened.
    delete frame().FrameOf(empty);

    // Three pages.
    CDorvoPrintDoc* document = frame().OpenDocumentFile(writeOpenable(3));
    ASSERT_NE(document, nullptr) << m_messages.LastText().toStdString();
    EXPECT_EQ(frame().GetMenuId(), 7);
    ASSERT_EQ(document->GetPageCountEx(), 3);
    EXPECT_EQ(document->GetCurPage(), 0);
    EXPECT_EQ(frame().GetPageIndicator(), "Pagina 1 di 3");
    const PageCase cases[] = {
        {"next", ID_PAGINA_SUCCESSIVA, 0, 1},   {"next on the last", ID_PAGINA_SUCCESSIVA, 2, 2},
        {"previous", ID_PAGINA_PRECEDENTE, 2, 1}, {"previous on the first", ID_PAGINA_PRECEDENTE, 0, 0},
        {"first", ID_PRIMA_PAGINA, 2, 0},        {"first on the first", ID_PRIMA_PAGINA, 0, 0},
        {"last", ID_ULTIMA_PAGINA, 0, 2},        {"last on the last", ID_ULTIMA_PAGINA, 2, 2},
    };
    for (const PageCase& c : cases) {
        document->SetCurPage(c.from);
        // Read after SetCurPage, so a repaint caused by that call does not count for the command.
        const int repaints = view()->GetRepaintCount();
        frame().OnCommand(c.command);
        EXPECT_EQ(document->GetCurPage(), c.expected) << c.name;
        // "next" from 0 ends on 1 and costs one repaint; "next on the last" from 2 stays on 2 and
        // must cost none.
        EXPECT_EQ(view()->GetRepaintCount() - repaints, c.from == c.expected ? 0 : 1) << c.name;
        EXPECT_EQ(frame().GetPageIndicator(), QStringLiteral("Pagina %1 di 3").arg(c.expected + 1)) << c.name;
    }
    // The accelerators reach the same commands.
    document->SetCurPage(0);
    view()->setFocus();
    // Ctrl+End goes from page index 0 to 2, Ctrl+Page Up back to 1 and Ctrl+Home to 0, each step
    // starting where the one before ended.
    QTest::keyClick(view(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(document->GetCurPage(), 2);
    QTest::keyClick(view(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(document->GetCurPage(), 1);
    QTest::keyClick(view(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(document->GetCurPage(), 0);
}

// Types a page below and a page above the range 1 to 3 and then a valid one into the same open
// dialog. The texts and flags are gathered in locals while the dialog is up and compared after the
// command returned.
TEST_F(PrintView, GoToPageRefusesPagesTheDocumentLacks) {
    CDorvoPrintDoc* document = frame().OpenDocumentFile(writeOpenable(3));
    ASSERT_NE(document, nullptr);
    document->SetCurPage(1);
    QStringList shown;
    QList<bool> openAfter;
    QString total;
    // Registered before OnCommand, which returns after the dialog has closed. A failed ASSERT
    // inside the handler leaves the handler but not the test.
    onModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<CDlgVaiPagina*>(modal);
        ASSERT_NE(dialog, nullptr);
        // The first text gathered is the number the dialog proposes: page index 1 shows as "2".
        shown << dialog->GetPageEdit()->text();
        total = qobject_cast<QLabel*>(dialog->GetDlgItem(CDlgVaiPagina::IDC_TOTALE))->text();
        for (const char* typed : {"0", "4"}) {
            dialog->GetPageEdit()->setText(typed);
            qobject_cast<QPushButton*>(dialog->GetDlgItem(IDOK))->click();
            shown << m_messages.LastText();
            // A refused number must leave the dialog open, so that another can be typed.
            openAfter << dialog->isVisible();
        }
        // The valid number ends the dialog: "3" becomes page index 2.
        dialog->GetPageEdit()->setText("3");
        qobject_cast<QPushButton*>(dialog->GetDlgItem(IDOK))->click();
    });
    frame().OnCommand(ID_VAI_A_PAGINA);
    EXPECT_EQ(total, "3");
    EXPECT_EQ(shown, (QStringList{"2", "La pagina numero '0' non esiste in questo documento.",
                                  "La pagina numero '4' non esiste in questo documento."}));
    EXPECT_EQ(openAfter, (QList<bool>{true, true}));
    EXPECT_EQ(document->GetCurPage(), 2);

    // Annulla changes nothing.
    onModal([](QWidget* modal) { qobject_cast<QPushButton*>(static_cast<CDialog*>(modal)->GetDlgItem(IDCANCEL))->click(); });
    // The document is still on index 2 from the first dialog, and cancelling must leave it there.
    frame().OnCommand(ID_VAI_A_PAGINA);
    EXPECT_EQ(document->GetCurPage(), 2);
}

// Walks the keys through a three-page document: inside a page they scroll, at its top or bottom
// edge they turn the page, and at the two ends of the document they do nothing.
TEST_F(PrintView, KeysScrollWithinAndAcrossPages) {
    CDorvoPrintDoc* document = frame().OpenDocumentFile(writeOpenable(3));
    ASSERT_NE(document, nullptr);
    frame().resize(600, 450);
    CDorvoPrintView* v = view();
    // Lets the new window size reach the view before the scroll bar ranges are read.
    QCoreApplication::processEvents();
    const int height = document->ViewHeight();
    auto* scroll = v->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // Both bars need room to move; on a page that fitted the window, the scrolling checks below
    // would show nothing.
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0);
    ASSERT_GT(scroll->horizontalScrollBar()->maximum(), 0) << "the page is wider than the window";

    // Page Down at the bottom of page 2 of 3: page 3 from its top.
    document->SetCurPage(1);
    // Vertical positions run negative downwards, so this asks for a full page height down, and the
    // next check confirms that the view ended at the bottom.
    v->ScrollToPosition({0, -height});
    ASSERT_TRUE(v->AtBottom());
    QTest::keyClick(v, Qt::Key_PageDown);
    EXPECT_EQ(document->GetCurPage(), 2);
    EXPECT_TRUE(v->AtTop());
    // Down within the page moves by a line step; Page Down at the bottom of the last page
    // stays.
    QTest::keyClick(v, Qt::Key_Down);
    EXPECT_FALSE(v->AtTop());
    EXPECT_EQ(document->GetCurPage(), 2);
    // End without Ctrl moves within the page, unlike Ctrl+End, which changes it.
    QTest::keyClick(v, Qt::Key_End);
    EXPECT_TRUE(v->AtBottom());
    QTest::keyClick(v, Qt::Key_PageDown);
    EXPECT_EQ(document->GetCurPage(), 2);
    EXPECT_TRUE(v->AtBottom());
    // Up at the top of page 3: page 2 from its bottom.
    QTest::keyClick(v, Qt::Key_Home);
    EXPECT_TRUE(v->AtTop());
    // Turning back lands on the bottom of the page before, so that reading upwards goes on without
    // a jump.
    QTest::keyClick(v, Qt::Key_Up);
    EXPECT_EQ(document->GetCurPage(), 1);
    EXPECT_TRUE(v->AtBottom());
    // Up at the top of the first page stays.
    document->SetCurPage(0);
    v->ScrollToPosition({0, 0});
    QTest::keyClick(v, Qt::Key_PageUp);
    EXPECT_EQ(document->GetCurPage(), 0);
    EXPECT_TRUE(v->AtTop());

    // Right moves by a line step until the window's right edge reaches the page's.
    const int before = scroll->horizontalScrollBar()->value();
    QTest::keyClick(v, Qt::Key_Right);
    EXPECT_GT(scroll->horizontalScrollBar()->value(), before);
    // Puts the bar on its last position directly, so that the next Right has nowhere to go.
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
    const QPoint atEdge = v->GetScrollPosition();
    QTest::keyClick(v, Qt::Key_Right);
    EXPECT_EQ(v->GetScrollPosition(), atEdge);
    QTest::keyClick(v, Qt::Key_Left);
    // Horizontal positions grow to the right, so one step left gives a smaller x.
    EXPECT_LT(v->GetScrollPosition().x(), atEdge.x());
}

// The view printing into a PDF file instead of asking, with the selection chosen.
class CPdfPrintView : public CDorvoPrintView {
public:
    // Path of the file to write; set it before OnFilePrint, since OnPreparePrinting reads it.
    QString pdf;

protected:
    // Takes the place of the print dialog: the document's sheet goes to the printer, the output to
    // the file, and the range is the selection, which prints the page on screen. TRUE lets the
    // printing go on.
    BOOL OnPreparePrinting(QPrinter& printer, bool) override {
        CDorvoReportPrintViewSimple::ApplySheet(GetPrintDocument(), printer);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPrintRange(QPrinter::Selection);
        return TRUE;
    }
};

// Prints the selection into a PDF through a second view on the same document, then exports the
// whole report through the dialog in each format.
TEST_F(PrintView, SelectionPrintsThePageOnScreenAndExportsReport) {
    CDorvoPrintDoc* document = frame().OpenDocumentFile(writeOpenable(3));
    ASSERT_NE(document, nullptr);
    document->SetCurPage(1);
    CPdfPrintView printing;
    printing.pdf = QDir(home()).filePath("selezione.pdf");
    document->AddView(&printing);
    printing.OnFilePrint(false);
    // The view lives on this function's stack, so the document must let go of it before the test
    // ends.
    document->RemoveView(&printing);
    const QString text = popplerText(printing.pdf);
    // Each page carries its own row text: index 1 holds "riga 2", and finding either of the others
    // would mean that more than one page was printed.
    EXPECT_TRUE(text.contains("riga 2")) << text.toStdString();
    EXPECT_FALSE(text.contains("riga 1"));
    EXPECT_FALSE(text.contains("riga 3"));
    EXPECT_EQ(document->GetCurPage(), 1); // the page on screen stays
    // Printing works on the report that is also on screen, so its page and its print caption must
    // be as before once it is done.
    EXPECT_EQ(document->GetReport().GetCurPage(), 1);
    EXPECT_EQ(document->GetReport().GetPrintCaption(), 0);

    // Export through the dialog, each format, the path typed over the one proposed and
    // Enter; then a file that cannot be written: the dialog says why and stays, and Esc
    // leaves it writing nothing.
    struct ExportCase {
        // Index in the format combo box: 0 goes with the .html file below, 1 with .csv and 2 with
        // .pdf.
        int method;
        QString typed;
        // The file expected on disk. It differs from the typed text in the second case, where
        // "documento" gains the extension .csv.
        QString file;
        QString message;
    };
    // This folder is not created, which makes the last export fail.
    const QString missing = QDir(home()).filePath("manca");
    const QList<ExportCase> cases = {
        {0, QDir(home()).filePath("documento.html"), QDir(home()).filePath("documento.html"),
         "Esportazione effettuata con successo"},
        {1, QDir(home()).filePath("documento"), QDir(home()).filePath("documento.csv"),
         "Esportazione effettuata con successo"},
        {2, QDir(home()).filePath("documento.pdf"), QDir(home()).filePath("documento.pdf"),
         "Esportazione effettuata con successo"},
        {2, missing + "/documento.pdf", missing + "/documento.pdf",
         QStringLiteral("La cartella \"%1\" non esiste.").arg(missing)},
    };
    for (const ExportCase& c : cases) {
        // Emptied for each case, so that the last text read below cannot come from the export
        // before.
        m_messages.Clear();
        bool stayed = false;
        onModal([&c, &stayed](QWidget* modal) {
            auto* dialog = qobject_cast<CDlgReportExport*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->GetFormatCombo()->setCurrentIndex(c.method);
            // Setting the index in code does not emit activated, which Qt keeps for a choice made
            // by the user, so the test emits it.
            emit dialog->GetFormatCombo()->activated(c.method);
            // Typed at once, over the path proposed.
            QWidget* edit = dialog->focusWidget();
            // The keys go to whatever holds the focus. Choosing a format must therefore leave it
            // in the file edit with the proposed path selected, or the typed text would be added
            // to that path.
            ASSERT_EQ(edit, dialog->GetFileEdit());
            QTest::keyClicks(edit, c.typed);
            QTest::keyClick(edit, Qt::Key_Return);
            // Still visible after Enter means that the export was refused; Escape then closes the
            // dialog so that OnCommand can return.
            stayed = dialog->isVisible();
            if (stayed)
                QTest::keyClick(edit, Qt::Key_Escape);
        });
        frame().OnCommand(ID_ESPORTA);
        const bool written = c.message.startsWith("Esportazione eff");
        EXPECT_EQ(m_messages.LastText(), c.message) << c.file.toStdString();
        EXPECT_EQ(stayed, !written) << c.file.toStdString();
        EXPECT_EQ(QFile::exists(c.file), written) << c.file.toStdString();
    }
    // The export holds the last row although page index 1 is on screen, so it is not limited to
    // the current page.
    EXPECT_TRUE(popplerText(cases[2].file).contains("riga 3"));
}

// Opens a file whose XML breaks off inside its elements and expects one message and no window left
// behind, then checks that a reload picks up new data.
TEST_F(PrintView, AFileThatDoesNotLoadSaysSo) {
    const QString broken = QDir(m_reports).filePath("rotto.xml");
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<report><head>");
    // Closed before opening, so that the text is on disk when the frame reads it.
    f.close();
    EXPECT_EQ(frame().OpenDocumentFile(broken), nullptr);
    EXPECT_EQ(m_messages.Count(), 1);
    EXPECT_TRUE(m_messages.LastText().startsWith(QStringLiteral("Impossibile aprire il documento %1: ").arg(broken)))
        << m_messages.LastText().toStdString();
    // The message must be longer than its fixed beginning, which means that a reason follows the
    // colon.
    EXPECT_GT(m_messages.LastText().size(), QStringLiteral("Impossibile aprire il documento %1: ").arg(broken).size());
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame().GetMdiArea()->subWindowList().isEmpty());
    // The menu is 1 without a document, against 7 with one open in the first test.
    EXPECT_EQ(frame().GetMenuId(), 1);
    EXPECT_EQ(frame().GetPageIndicator(), "Pagina 0 di 0");

    // Reload (F5) lays the template out again from page 1.
    CDorvoPrintDoc* document = frame().OpenDocumentFile(writeOpenable(2));
    ASSERT_NE(document, nullptr);
    document->SetCurPage(1);
    // The row is added after the document was laid out with two pages, so the third page can come
    // only from the reload.
    addRow(3, "A", "x", "riga 3", 1.0, 3);
    frame().OnCommand(ID_RICARICA_DOCUMENTO);
    EXPECT_EQ(document->GetPageCountEx(), 3);
    EXPECT_EQ(document->GetCurPage(), 0);
}

} // namespace
