#include "framework/mdi/CDorvoMDIFrameWnd.h"
#include "framework/lists/CDorvoParserDialog.h"
#include "framework/application/CModuleAdministrator.h"
#include "framework/mdi/CMultiDocTemplateEx.h"
#include "platform/CDC.h"
#include "platform/testing/HangLimit.h"
#include "platform/widgets/CDialogItem.h"
#include "reporting/CDlgReportExport.h"
#include "reporting/CDorvoActionPrintClass.h"
#include "reporting/CDorvoReportPrintDoc.h"
#include "reporting/CDorvoReportPrintView.h"
#include "reporting/tests/ReportFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <dlfcn.h>
#include <gtest/gtest.h>

// A parameter dialog that answers at once, recording what it was given.
class CTestReportParser : public CDorvoParserDialog {
    // Lets the class be registered through RUNTIME_CLASS and created by the action, without the
    // test ever holding the instance.
    DECLARE_DYNCREATE(CTestReportParser)
public:
    // Opens no window: it stores what the definition passed in, adds its parameters and returns
    // the answer set beforehand. The parameters are added even when the answer is IDCANCEL.
    int DoModal() override {
        s_title = GetReportTitle();
        s_flags = {GetEnableFlag(), GetMandatoryFlag()};
        AddParam(QStringLiteral("p_intestazione"), QStringLiteral("Dal parametro"));
        // A condition whose value travels apart, to be bound.
        AddToSQLWhere(QStringLiteral("WHERE NOME = ?"), {QStringLiteral("riga 2")});
        // The clause still holds its "?" here; the value given to AddToSQLWhere is not written
        // into the text.
        AddParam(QStringLiteral("parametro"), GetSQLWhere());
        return s_answer;
    }
    // Static because the action creates the dialog itself: the test sets the answer before
    // printing and reads title and flags afterwards.
    static inline int s_answer = IDOK;
    static inline QString s_title;
    static inline QPair<unsigned long, unsigned long> s_flags;
};
IMPLEMENT_DYNCREATE(CTestReportParser, CDorvoParserDialog)

namespace {

// The report engine's own plug-in entry (each library exports one of that name).
void initReportingPlugin() {
    // RTLD_NOLOAD gives a handle only if the library is already in the process, so this never
    // loads a second one. The entry is then looked up through that handle, since a global lookup
    // could find another library's function of the same name.
    void* library = dlopen("libDorvoReporting.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    auto* entry = reinterpret_cast<void (*)()>(dlsym(library, "DorvoPluginInitDLL"));
    ASSERT_NE(entry, nullptr);
    entry();
    // Gives back only the reference taken by dlopen above; the library stays loaded for whoever
    // loaded it first.
    dlclose(library);
}

class ReportPreview : public ReportFixture {
protected:
    // The order matters: the base fixture provides the database and home folder that the ini file
    // names, and the ini file has to exist before the connection is opened.
    void SetUp() override {
        ReportFixture::SetUp();
        m_reports = QDir(home()).filePath("report");
        QDir().mkpath(m_reports);
        setReportPath(m_reports);
        CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
        ASSERT_TRUE(app->GetConnection()->Connect(QString()));
        initReportingPlugin();
        app->GetModule()->RegisterAction("prova", "parametri", RUNTIME_CLASS(CTestReportParser));
        CTestReportParser::s_answer = IDOK;
        CTestReportParser::s_title.clear();
        // The names "riga 1" to "riga 5" are what the PDF checks look for later.
        for (int id = 1; id <= 5; ++id)
            addRow(id, "A", "x", QStringLiteral("riga %1").arg(id), 1.0, id);
        // Five pages, a row each, headed by the parameter when the dialog gives it.
        writeReport("elenco.xml", 1600);
        m_frame.resize(1000, 700);
        m_frame.ActivateFrame();
    }
    // The windows go while the base fixture is still set up, since their documents hold reports
    // built on its database. subWindowList returns a copy, so deleting inside the loop does not
    // disturb it.
    void TearDown() override {
        for (QMdiSubWindow* w : m_frame.GetMdiArea()->subWindowList())
            delete w;
        ReportFixture::TearDown();
    }
    // Writes the whole section each time, so the database and root folder are repeated when only
    // the report path changes. One arg call with all three values fills the markers in a single
    // pass, so a "%1" inside a path is left alone.
    void setReportPath(const QString& path) {
        writeIni(QStringLiteral("[Default]\nModo=embedded\ndbhost=\ndatabase=%1\ndbusername=SYSDBA\ndbpassword=\n"
                                "RootDirectory=%2\nReport Path=%3\n")
                     .arg(m_db->Path(), home(), path)
                     .toUtf8());
    }
    // The row height sets the page count. A page of 2970 less the header of 100 leaves 2870: at
    // 1600 a second row would need 3200, so each row has a page; at 1000 two rows fit and a third
    // does not, so five rows make three pages.
    void writeReport(const QString& name, int rowHeight) {
        QFile f(QDir(m_reports).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(templateDocument(
                    head(set("righe", "SELECT * FROM R_RIGHE ORDER BY ID")) +
                    QStringLiteral("<body><pageheader height=\"100\"><text width=\"1500\" height=\"80\">Elenco "
                                   "@p_intestazione</text></pageheader><datasection set=\"righe\"><data set=\"righe\" "
                                   "field=\"nome\" width=\"900\" height=\"%1\"/></datasection></body>")
                        .arg(rowHeight))
                    .toUtf8());
    }
    // The flags are fixed at 6 and 9, two different values, so that the dialog test notices if
    // they arrive swapped.
    void addDefinition(int number, const QString& path, const QString& report, const QString& parser = QString()) {
        db().ExecuteSQL("INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, PARSER, PARSER_FLAG, "
                        "PARSER_FLAG2) VALUES (?, 'statistiche', ?, ?, ?, 6, 9)",
                        {number, path, report, parser});
    }
    // Goes through the application's action string, so finding the action is tested too. True does
    // not mean that a preview opened: a cancelled parameter dialog also gives true.
    static bool print(int number) {
        return CApplicationAdministrator::GetInstance()->ExecuteAction(
            QStringLiteral("?module=sistema&action=actionprintclass&idReport=%1").arg(number));
    }
    // The report view of the active window, its preview open.
    CDorvoReportPrintViewSimple* activeView() {
        // Pending events are served before the active window is read. The result is null when no
        // window is active or it holds another kind of view, so callers assert on it first.
        QCoreApplication::processEvents();
        QMdiSubWindow* active = m_frame.GetMdiArea()->activeSubWindow();
        return active ? qobject_cast<CDorvoReportPrintViewSimple*>(active->widget()) : nullptr;
    }
    int windows() const { return static_cast<int>(m_frame.GetMdiArea()->subWindowList().size()); }

    QString m_reports;
    // Being a member of the derived class, the frame is destroyed before the base fixture's
    // members.
    CDorvoMDIFrameWnd m_frame;
};

} // namespace

TEST_F(ReportPreview, PrintActionOnTheDefinitions) {
    // Registered: the action and the preview's template.
    EXPECT_NE(CApplicationAdministrator::GetInstance()->GetModule()->GetAction(
                  CDorvoActionString("?module=sistema&action=actionprintclass")),
              nullptr);
    EXPECT_EQ(CDorvoActionPrintClass::GetDocTemplate()->GetResourceID(), 11003u);

    addDefinition(1, "Magazzino/Documenti/Fattura", "elenco.xml");
    addDefinition(2, "Elenco", "../fuori.xml");
    addDefinition(3, "Rotto", "rotto.xml");
    // Written in mixed case, while the action is registered as "prova" and "parametri": the lookup
    // must ignore case.
    addDefinition(4, "Stampe/Con parametri", "elenco.xml", "?MODULE=Prova&ACTION=Parametri");
    QFile broken(QDir(m_reports).filePath("rotto.xml"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The elements are left open, so this is not well-formed XML and loading has to fail.
    broken.write("<report><head>");
    broken.close();

    // An unknown number.
    EXPECT_FALSE(print(99));
    EXPECT_EQ(m_messages.LastText(), "La stampa richiesta non esiste");
    EXPECT_EQ(windows(), 0);

    // The title is PERCORSO's last level; "Report Path" with and without its final "/".
    for (const QString& folder : {m_reports, m_reports + "/", "  " + m_reports + "  "}) {
        // The third path has spaces around it, which must be ignored as well.
        setReportPath(folder);
        m_messages.Clear();
        ASSERT_TRUE(print(1)) << m_messages.LastText().toStdString();
        CDorvoReportPrintViewSimple* view = activeView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetDocument()->GetTitle(), "Fattura");
        EXPECT_EQ(view->GetReportDocument()->GetReport().GetTitle(), "Fattura");
        EXPECT_EQ(view->GetReportDocument()->GetPageCount(), 5);
        EXPECT_EQ(m_messages.Count(), 0);
        // Closes this round's window, so that the next round finds its own and the later counts
        // start from zero.
        delete m_frame.GetMdiArea()->activeSubWindow();
    }

    // A template outside the report folder: refused, nothing opened.
    m_messages.Clear();
    EXPECT_FALSE(print(2));
    EXPECT_TRUE(m_messages.LastText().contains("../fuori.xml"));
    EXPECT_EQ(windows(), 0);

    // A template that does not load: false, its message, no window left.
    m_messages.Clear();
    EXPECT_FALSE(print(3));
    EXPECT_GE(m_messages.Count(), 1);
    // Lets a window that closes through the event queue go before the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(windows(), 0);

    // The parameter dialog: cancelled, no preview and true; confirmed, its parameters reach
    // the report, with the definition's title and flags.
    CTestReportParser::s_answer = IDCANCEL;
    // Cancelling is the user's choice, not a failure, hence true with no window.
    EXPECT_TRUE(print(4));
    EXPECT_EQ(windows(), 0);
    EXPECT_EQ(CTestReportParser::s_title, "Con parametri");
    EXPECT_EQ(CTestReportParser::s_flags, (QPair<unsigned long, unsigned long>(6, 9)));
    CTestReportParser::s_answer = IDOK;
    ASSERT_TRUE(print(4));
    CDorvoReportPrintViewSimple* view = activeView();
    ASSERT_NE(view, nullptr);
    CDorvoReportEx& report = view->GetReportDocument()->GetReport();
    ASSERT_FALSE(report.GetPageHdrItems().isEmpty());
    // The header's "Elenco @p_intestazione" with the value added in DoModal.
    EXPECT_EQ(dynamic_cast<CDRTextBoxEx*>(report.GetPageHdrItems().first())->GetText(false), "Elenco Dal parametro");

    // The condition's values are bound where the template reads "@parametro": one row, one page.
    {
        QFile f(QDir(m_reports).filePath("filtrato.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // With the clause in place the query reads "... R_RIGHE WHERE NOME = ? ORDER BY ID", with
        // "riga 2" as the bound value.
        f.write(templateDocument(head(set("righe", "SELECT * FROM R_RIGHE @parametro ORDER BY ID")) +
                                 QStringLiteral("<body><datasection set=\"righe\"><data set=\"righe\" field=\"nome\" "
                                                "width=\"900\" height=\"1600\"/></datasection></body>"))
                    .toUtf8());
    }
    addDefinition(5, "Stampe/Filtrato", "filtrato.xml", "?module=prova&action=parametri");
    m_messages.Clear();
    ASSERT_TRUE(print(5)) << m_messages.LastText().toStdString();
    CDorvoReportPrintViewSimple* filtrato = activeView();
    ASSERT_NE(filtrato, nullptr);
    // Rows of 1600 take a page each, so the page count is the row count: 5 here would mean that
    // the condition was lost.
    EXPECT_EQ(filtrato->GetReportDocument()->GetPageCount(), 1);
    EXPECT_EQ(m_messages.Count(), 0);
}

// Covers the name built from a title and the checks made on OK. The path is checked before the
// format, so each message is provoked with only its own field missing.
TEST_F(ReportPreview, ExportDialog) {
    CDlgReportExport dialog;
    dialog.SetFileName("Lista clienti 2012");
    EXPECT_EQ(dialog.GetFileName(), QDir::currentPath() + "/Lista_clienti_2012.pdf");
    dialog.SetExportMethod(0);
    dialog.SetFileName(QStringLiteral("Più: vendite/2012"));
    // The extension follows the format set before the name. Each character outside the plain set
    // becomes one "_": "ù", ":" and the blank give the three in a row, "/" the last one.
    EXPECT_EQ(dialog.GetFileName(), QDir::currentPath() + "/Pi___vendite_2012.html");

    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.GetFileEdit()->text(), QDir::currentPath() + "/Pi___vendite_2012.html");
    EXPECT_EQ(dialog.GetFormatCombo()->currentIndex(), 0);
    // A format change empties the path.
    dialog.GetFormatCombo()->setCurrentIndex(1);
    // setCurrentIndex from code does not emit activated, which Qt keeps for a user's choice, so
    // the signal is sent by hand.
    emit dialog.GetFormatCombo()->activated(1);
    EXPECT_TRUE(dialog.GetFileEdit()->text().isEmpty());
    EXPECT_EQ(dialog.GetExportMethod(), 1);

    // OK needs a path and a format.
    auto ok = [&dialog] { qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK))->click(); };
    ok();
    EXPECT_EQ(m_messages.LastText(), "Selezionare il file per l'esportazione");
    EXPECT_TRUE(dialog.isVisible());
    const QString csv = QDir(home()).filePath("x.csv");
    dialog.GetFileEdit()->setText(csv);
    dialog.GetFormatCombo()->setCurrentIndex(-1);
    ok();
    EXPECT_EQ(m_messages.LastText(), "Selezionare il tipo di esportazione");
    EXPECT_TRUE(dialog.isVisible());
    qobject_cast<QPushButton*>(dialog.GetDlgItem(CDlgReportExport::IDC_REPEXP_FILE_BROWSE))->click();
    EXPECT_EQ(m_messages.LastText(), "Selezionare prima il tipo di esportazione");
    // No activated signal this time: it would empty the path that OK is about to take.
    dialog.GetFormatCombo()->setCurrentIndex(1);
    ok();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(dialog.GetFileName(), csv);
}

// The path typed in "Percorso file" is the file written, as the user means it; a path that
// cannot be written keeps the dialog open, the field showing it, with the reason.
TEST_F(ReportPreview, ExportDialogTakesThePathTyped) {
    const QString folder = QDir(home()).filePath("esportazioni");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString taken = QDir(folder).filePath("esiste.pdf");
    QFile existing(taken);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    // An empty file is enough: it serves as the file to replace and as the "folder" that is not
    // one.
    existing.close();
    struct TypedCase {
        const char* name;
        QString typed;
        bool enter;     // Enter in the field, else the OK button
        int format;     // the format chosen first (-1 the one proposed, PDF)
        QString file;   // the file taken, empty when refused
        QString message;
        int answer = 0; // the answer to a question, if one is asked
    };
    const QString proposedFolder = QDir::currentPath();
    // "~" is the home folder of the environment, here one the test owns.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", folder.toLocal8Bit());
    // Runs on every way out, including an ASSERT that leaves the test in the middle, so later
    // tests see the real HOME.
    auto restoreHome = qScopeGuard([&home] { qputenv("HOME", home); });
    // An empty message means that none may appear. An extension is added only when the typed name
    // has none: "tre" becomes "tre.csv" under CSV, while "quattro.txt" stays as typed.
    const TypedCase cases[] = {
        {"absolute, Enter", folder + "/uno.pdf", true, -1, folder + "/uno.pdf", {}},
        {"absolute, OK", folder + "/due.pdf", false, -1, folder + "/due.pdf", {}},
        {"without extension", folder + "/tre", true, -1, folder + "/tre.pdf", {}},
        {"without extension, CSV", folder + "/tre", true, 1, folder + "/tre.csv", {}},
        {"another extension kept", folder + "/quattro.txt", true, 1, folder + "/quattro.txt", {}},
        {"relative: the folder proposed", "cinque.pdf", true, -1, proposedFolder + "/cinque.pdf", {}},
        {"home", "~/sei.pdf", true, -1, folder + "/sei.pdf", {}},
        {"spaces around", "  " + folder + "/sette.pdf  ", true, -1, folder + "/sette.pdf", {}},
        {"missing folder", folder + "/manca/otto.pdf", true, -1, {},
         QStringLiteral("La cartella \"%1/manca\" non esiste.").arg(folder)},
        {"a file as folder", taken + "/nove.pdf", false, -1, {},
         QStringLiteral("\"%1\" non è una cartella.").arg(taken)},
        {"a folder", folder + "/", true, -1, {},
         QStringLiteral("\"%1\" è una cartella: indicare anche il nome del file.").arg(folder)},
        {"a folder without slash", folder, true, -1, {},
         QStringLiteral("\"%1\" è una cartella: indicare anche il nome del file.").arg(folder)},
        {"existing, kept", taken, true, -1, {},
         QStringLiteral("Il file \"%1\" esiste già.\nSostituirlo?").arg(taken), IDNO},
        {"existing, replaced", taken, true, -1, taken,
         QStringLiteral("Il file \"%1\" esiste già.\nSostituirlo?").arg(taken), IDYES},
    };
    for (const TypedCase& c : cases) {
        m_messages.Clear();
        // Queued in advance, because the question comes up inside the key press or click below,
        // where the test cannot step in.
        if (c.answer)
            m_messages.Answer(c.answer);
        CDlgReportExport dialog;
        dialog.SetFileName("Lista clienti");
        dialog.show();
        QCoreApplication::processEvents();
        // The format comes before the typing because choosing one empties the field. The selection
        // check below then compares two empty texts.
        if (c.format >= 0) {
            dialog.GetFormatCombo()->setCurrentIndex(c.format);
            emit dialog.GetFormatCombo()->activated(c.format);
        }
        // The dialog opens in the path proposed, selected: what is typed replaces it.
        QLineEdit* edit = dialog.GetFileEdit();
        // Keys go to whichever widget has the focus, as a user's would, so the test also proves
        // where the dialog opens.
        QWidget* typing = dialog.focusWidget();
        ASSERT_EQ(typing, edit) << c.name;
        EXPECT_EQ(edit->selectedText(), edit->text()) << c.name;
        QTest::keyClicks(typing, c.typed);
        if (c.enter)
            QTest::keyClick(typing, Qt::Key_Return);
        else
            QTest::mouseClick(qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK)), Qt::LeftButton);
        EXPECT_EQ(m_messages.LastText(), c.message) << c.name;
        // A refusal must leave the user able to correct the path: dialog open, focus back in the
        // field, text still there.
        if (c.file.isEmpty()) {
            EXPECT_TRUE(dialog.isVisible()) << c.name;
            EXPECT_EQ(QApplication::focusWidget(), edit) << c.name;
            EXPECT_FALSE(edit->text().isEmpty()) << c.name;
        } else {
            EXPECT_FALSE(dialog.isVisible()) << c.name;
            EXPECT_EQ(dialog.result(), IDOK) << c.name;
            EXPECT_EQ(dialog.GetFileName(), c.file) << c.name;
        }
    }
}

namespace {

// The report's print view, printing pages 2 and 3 into a PDF file instead of asking.
class CPdfReportView : public CDorvoReportPrintViewSimple {
public:
    // Must be set before OnFilePrint, which reaches OnPreparePrinting.
    QString pdf;

protected:
    // Takes the place of the print dialog by setting on the printer what the user would choose
    // there; TRUE lets the printing go on. The range counts from 1.
    BOOL OnPreparePrinting(QPrinter& printer, bool) override {
        ApplySheet(GetReportDocument(), printer);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
        return TRUE;
    }
};

// The final "-" sends the text to standard output, which is read once the process ends or a minute
// has passed. If the tool cannot run, the result is empty.
QString popplerText(const QString& pdf) {
    QProcess process;
    process.start(QStandardPaths::findExecutable("pdftotext"), {"-enc", "UTF-8", pdf, "-"});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The ids of the tool bar's buttons, left to right.
QList<int> toolBar(CPreviewViewExBase* preview) {
    // Finds the bar by its control id, then walks its layout, since the order of child widgets
    // need not be the order on screen. Spacers have no widget and are skipped, as are hidden
    // buttons; without a bar the list is empty.
    QList<int> ids;
    QWidget* bar = nullptr;
    for (QWidget* w : preview->findChildren<QWidget*>())
        if (CDialogItem::GetID(w) == static_cast<int>(CPrintViewBase::IDD_PREVIEW_TOOLBAR))
            bar = w;
    if (!bar)
        return ids;
    for (int i = 0; i < bar->layout()->count(); ++i)
        if (QWidget* w = bar->layout()->itemAt(i)->widget(); w && w->isVisibleTo(bar))
            ids << CDialogItem::GetID(w);
    return ids;
}

} // namespace

TEST_F(ReportPreview, PreviewWindowPagesPrintingExportAndClosing) {
    // Leaves four rows, so four pages; the fifth row comes back later to show that a reload reads
    // the data again.
    db().ExecuteSQL("DELETE FROM R_RIGHE WHERE ID = 5");
    addDefinition(1, "Stampe/Elenco clienti", "elenco.xml");
    ASSERT_TRUE(print(1));
    CDorvoReportPrintViewSimple* view = activeView();
    ASSERT_NE(view, nullptr);
    CPreviewViewExBase* preview = view->GetPreview();
    ASSERT_NE(dynamic_cast<CDorvoExtPPVW_HostWnd*>(preview), nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->GetCurrentPage(), 1);
    CDorvoReportPrintDoc* document = view->GetReportDocument();
    ASSERT_EQ(document->GetPageCount(), 4);

    // Compares the whole bar, so a button added, lost or moved fails here.
    EXPECT_EQ(toolBar(preview), (QList<int>{35334, 35337, 58115, 58114, 35338, 58113, 58117, 58118, 103, 35336, 35335,
                                           58112}));
    const struct {
        UINT id;
        const char* text;
        const char* tip;
        const char* status;
    } buttons[] = {
        {ID_REPORT_EXPORT, "Salva", "Salva la stampa su file...", "Salva la stampa su file..."},
        {ID_REPORT_RELOAD, "Ricarica", "Ricarica report", "Ricarica la stampa"},
        {ID_REPORT_PRINT, "Stampa", "Stampa", "Stampa il documento"},
        {ID_REPORT_FIRST_PAGE, "", "Prima pagina", "Prima pagina"},
        {ID_REPORT_LAST_PAGE, "", "Ultima pagina", "Ultima pagina"},
    };
    for (const auto& b : buttons) {
        QAbstractButton* button = preview->GetButton(b.id);
        ASSERT_NE(button, nullptr) << b.id;
        EXPECT_EQ(button->text(), b.text);
        EXPECT_EQ(button->toolTip(), b.tip);
        EXPECT_EQ(button->statusTip(), b.status);
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_TRUE(button->isEnabled());
    }

    // First and last page.
    preview->GetButton(ID_REPORT_LAST_PAGE)->click();
    EXPECT_EQ(preview->GetCurrentPage(), 4);
    preview->GetButton(ID_REPORT_FIRST_PAGE)->click();
    EXPECT_EQ(preview->GetCurrentPage(), 1);
    preview->GetButton(ID_REPORT_LAST_PAGE)->click();

    // "Ricarica": the template again (rows now two a page), page 1 shown.
    addRow(5, "A", "x", "riga 5", 1.0, 5);
    // Three pages prove that both data and template were read again: the old four rows would give
    // two pages, the old height five. The preview stands on page 4, which no longer exists
    // afterwards.
    writeReport("elenco.xml", 1000);
    preview->GetButton(ID_REPORT_RELOAD)->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(document->GetPageCount(), 3);
    EXPECT_EQ(preview->GetCurrentPage(), 1);
    EXPECT_EQ(preview->GetMaxPage(), 3);

    // "Salva" proposes the title as the file's name.
    QString proposed;
    // The export dialog is modal and holds up the click that opens it. The timer fires inside the
    // dialog's own event loop, reads the proposed path and rejects the dialog, so nothing is
    // exported.
    QTimer watch;
    int tries = 0;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* asked = qobject_cast<CDlgReportExport*>(QApplication::activeModalWidget());
        if (asked) {
            proposed = asked->GetFileEdit()->text();
            asked->reject();
        }
        // Gives up after some 300 ticks of 10 ms, about 3 seconds, so a dialog that never appears
        // fails the comparison instead of hanging the test.
        if (asked || ++tries > 300)
            watch.stop();
    });
    // Started before the click, which may not return until the dialog is closed.
    watch.start(10);
    preview->GetButton(ID_REPORT_EXPORT)->click();
    WaitServingEvents([&] { return !watch.isActive(); });
    EXPECT_EQ(proposed, QDir::currentPath() + "/Elenco_clienti.pdf");

    // Pages 2-3 print report pages 1 and 2, with the caption; the preview's pages have none.
    writeReport("elenco.xml", 1600);
    view->OnReload();
    ASSERT_EQ(document->GetPageCount(), 5);
    {
        CPdfReportView printing;
        printing.pdf = QDir(home()).filePath("stampa.pdf");
        // The second view prints the document of the open preview. It is attached before printing,
        // which needs the document, and removed before it goes out of scope, so the document keeps
        // no pointer to a destroyed view.
        document->AddView(&printing);
        printing.OnFilePrint(false);
        document->RemoveView(&printing);
        const QString text = popplerText(printing.pdf);
        // With one row a page, printer pages 2 and 3 hold "riga 2" and "riga 3"; the rows on
        // either side show that the range was kept.
        EXPECT_TRUE(text.contains("riga 2"));
        EXPECT_TRUE(text.contains("riga 3"));
        EXPECT_FALSE(text.contains("riga 1"));
        EXPECT_FALSE(text.contains("riga 4"));
        EXPECT_TRUE(text.contains("Stampato con corvaBiz di Helmark")) << text.toStdString();
    }
    // The caption belongs to printing only: it must be off again afterwards, as the preview draws
    // the same report.
    EXPECT_EQ(document->GetReport().GetPrintCaption(), 0);
    QPrinter shown(QPrinter::HighResolution);
    shown.setOutputFormat(QPrinter::PdfFormat);
    shown.setOutputFileName(QDir(home()).filePath("anteprima.pdf"));
    shown.setFullPage(true);
    {
        // The block ends the painter, which completes the PDF before it is read below.
        QPainter painter(&shown);
        document->DrawPage(1, painter);
    }
    EXPECT_FALSE(popplerText(QDir(home()).filePath("anteprima.pdf")).contains("Stampato con"));

    // Closing the preview closes its window.
    preview->OnCmdMsg(CPreviewViewExBase::AFX_ID_PREVIEW_CLOSE);
    QCoreApplication::processEvents();
    EXPECT_EQ(windows(), 0);
}
