// The catalogue prints: the model chooser, the parameters, the direct print on a PDF printer
// and the preview in a real corvaBizPrint, through the shipped templates.
#include "framework/application/CConfigAdministrator.h"
#include "manager/catalogues/CDlgStampaCatalogo.h"
#include "manager/catalogues/CStampaCatalogo.h"
#include "platform/testing/HangLimit.h"
#include "platform/widgets/CDialogItem.h"
#include "reporting/tests/ReportFixture.h"
#include "tools/print/tests/PrintProgramCopy.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs the prints over a private report folder, photo folder and database. The application's own
// connection is opened from the ini file as well, since the print parameters carry its connection
// string.
class CataloguePrint : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        m_reports = QDir(home()).filePath("report");
        m_photos = QDir(home()).filePath("foto");
        QDir().mkpath(m_reports + "/catalogo");
        QDir().mkpath(m_photos);
        // The shipped templates are copied so that the broken one can be added beside them and the
        // tests can point the models at other paths without touching the source tree.
        for (const char* name : {"catalogo_categorie.xml", "catalogo_famiglie.xml", "catalogo_articoli.xml"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(CORVA_REPORTS_DIR "/catalogo/") + name,
                                    m_reports + "/catalogo/" + name));
        // The ini text must be written before Connect below, and it names the database file that
        // the fixture has already created. The string read into m_dsn after connecting is what
        // p_dsn is later compared with.
        writeIni(QStringLiteral("[Default]\nModo=embedded\ndbhost=\ndatabase=%1\ndbusername=SYSDBA\ndbpassword=\n"
                                "RootDirectory=%2\nReport Path=%3\nFoto Dir=%4\n")
                     .arg(m_db->Path(), home(), m_reports, m_photos)
                     .toUtf8());
        CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
        ASSERT_TRUE(app->GetConnection()->Connect(QString()));
        m_dsn = app->GetConnection()->GetDefaultDSNString(QString());
        QImage photo(200, 150, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        ASSERT_TRUE(photo.save(m_photos + "/a1.png"));
        // Catalogue ids 1, 2 and 3 have types 1, 2 and 3: categories, articles, families. In
        // catalogue 1 the rows are inserted against their NUMERO, ALI with 2 and BEV with 1, so
        // output in insertion order would be noticed. The models from 630 on are each special in
        // one way: inactive, written with backslashes, without a kind, outside the folder, without
        // a template, or with a failing query.
        for (const char* statement : {
                 "INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('ALI', 'Alimentari')",
                 "INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('BEV', 'Bevande')",
                 "INSERT INTO FAMIGLIA (ID, DESCRIZIONE) VALUES ('PAS', 'Pasta secca')",
                 "INSERT INTO ARTICOLO (ID, DESCRIZIONE, FILEFOTO) VALUES ('A1', 'Spaghetti n. 5', 'a1.png')",
                 "INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('A2', 'Penne rigate')",
                 "INSERT INTO CATALOGO_CATEGORIA (ID, NOME, TIPO) VALUES (1, 'Listino categorie', 1)",
                 "INSERT INTO CATALOGO_CATEGORIA (ID, NOME, TIPO) VALUES (2, 'Listino articoli', 2)",
                 "INSERT INTO CATALOGO_CATEGORIA (ID, NOME, TIPO) VALUES (3, 'Listino famiglie', 3)",
                 "INSERT INTO VOCE_CATALOGO_CATEGORIA (NUMERO, ID_CATALOGO_CATEGORIA, ID_CATEGORIA) VALUES (2, 1, 'ALI')",
                 "INSERT INTO VOCE_CATALOGO_CATEGORIA (NUMERO, ID_CATALOGO_CATEGORIA, ID_CATEGORIA) VALUES (1, 1, 'BEV')",
                 "INSERT INTO VOCE_CATALOGO_ARTICOLO (NUMERO, ID_CATALOGO_CATEGORIA, ID_ARTICOLO) VALUES (1, 2, 'A1')",
                 "INSERT INTO VOCE_CATALOGO_ARTICOLO (NUMERO, ID_CATALOGO_CATEGORIA, ID_ARTICOLO) VALUES (2, 2, 'A2')",
                 "INSERT INTO VOCE_CATALOGO_FAMIGLIA (NUMERO, ID_CATALOGO_CATEGORIA, ID_FAMIGLIA) VALUES (1, 3, 'PAS')",
                 // Models besides the shipped ones (620 categories, 621 families, 622 articles).
                 "INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, DESCRIZIONE, F_ATTIVA) VALUES "
                 "(630, 'listinoarticolo', 'Cataloghi/Articoli (vecchio)', 'catalogo/catalogo_articoli.xml', '', 0)",
                 "INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, DESCRIZIONE, F_ATTIVA) VALUES "
                 "(631, 'listinoarticolo', 'Cataloghi/Articoli compatto', 'catalogo\\catalogo_articoli.xml', "
                 "'Gli articoli, il percorso scritto con le barre rovesciate.', 1)",
                 "INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, DESCRIZIONE, F_ATTIVA) VALUES "
                 "(632, '', 'Senza famiglia', 'catalogo/catalogo_categorie.xml', '', 1)",
                 "INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, DESCRIZIONE, F_ATTIVA) VALUES "
                 "(633, 'listinofamiglia', 'Cataloghi/Fuori cartella', '..\\fuori.xml', '', 1)",
                 "INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, DESCRIZIONE, F_ATTIVA) VALUES "
                 "(634, 'listinofamiglia', 'Cataloghi/Senza modello', '', '', 1)",
                 "INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, DESCRIZIONE, F_ATTIVA) VALUES "
                 "(635, 'listinocategoria', 'Cataloghi/Rotto', 'rotto.xml', '', 1)",
             })
            db().ExecuteSQL(QString::fromLatin1(statement));
        // The template is complete and lies inside the report folder, so it gets past the path
        // checks; it fails when its data set selects from a table that does not exist.
        writeFile("report/rotto.xml",
                  templateDocument(head(set("voci", "SELECT * FROM TABELLA_CHE_NON_ESISTE")) +
                                   "<body><datasection set=\"voci\"><text>x</text></datasection></body>"));
    }
    void TearDown() override {
        // The printer chooser is kept by the class and not by a test, so it is reset here to keep
        // a PDF path of this test from reaching the next one.
        CStampaCatalogo::SetPrinterChooser({});
        ReportFixture::TearDown();
    }

    // The chooser of a kind, shown; its combo's entries.
    static QStringList entries(CDlgStampaCatalogo& dialog) {
        QStringList texts;
        for (int i = 0; i < dialog.m_comboModello->count(); ++i)
            texts << dialog.m_comboModello->itemText(i);
        return texts;
    }
    // The next chooser picks the entry with that text and confirms.
    static void choose(const QString& text) {
        // A zero timer fires as soon as an event loop runs, which for these tests is the loop of
        // the modal chooser. It has to be queued before the call that opens the chooser. If
        // another turn of the loop comes first, the function queues itself again until the chooser
        // is the active modal widget.
        QTimer::singleShot(0, [text] {
            auto* dialog = qobject_cast<CDlgStampaCatalogo*>(QApplication::activeModalWidget());
            if (!dialog) {
                choose(text);
                return;
            }
            // A text that is not in the combo gives index -1, which clears the choice, and OK then
            // refuses to close the dialog.
            dialog->m_comboModello->setCurrentIndex(dialog->m_comboModello->findText(text));
            qobject_cast<QPushButton*>(dialog->GetDlgItem(IDOK))->click();
            // Still visible means that OK was refused. The failure is recorded and the dialog
            // rejected, because otherwise the modal call would never return and the test would
            // hang. The combo list goes first, since a refused OK opens it.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "no model " << text.toStdString();
                dialog->m_comboModello->hidePopup();
                dialog->reject();
            }
        });
    }
    void printToPdf(const QString& pdf) {
        // Takes the place of the printer dialog: each call builds a new printer that writes to the
        // given file, and hands it over to the caller. The path is captured by value because the
        // chooser outlives this function.
        CStampaCatalogo::SetPrinterChooser([pdf](QWidget*) {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
    }
    static QString pdfText(const QString& pdf) {
        QProcess process;
        // The final "-" sends the text to standard output instead of a file. The layout option
        // keeps the words in their positions on the page, so the order of the rows can be checked.
        process.start(QStandardPaths::findExecutable("pdftotext"), {"-enc", "UTF-8", "-layout", pdf, "-"});
        process.waitForFinished(kHangLimitMs);
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    static int pdfImages(const QString& pdf) {
        QProcess process;
        process.start(QStandardPaths::findExecutable("pdfimages"), {"-list", pdf});
        process.waitForFinished(kHangLimitMs);
        // The listing starts with two header lines, so three lines mean one image. No output at
        // all gives -2, which cannot be mistaken for a PDF without images.
        return static_cast<int>(QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size()) - 2;
    }

    QString m_reports;
    QString m_photos;
};

TEST_F(CataloguePrint, ChooserOffersTheActiveModelsOfTheKind) {
    struct Case {
        long tipo;
        QStringList models;
        int current; // the only model is chosen
        long modello;
    };
    // Models come in name order and inactive ones are left out, so type 2 shows 631 and the
    // shipped one but not 630. Types 0 and 4 match no kind and get the model whose CATEGORIA is
    // empty; being alone, it is chosen at once and 632 becomes the model. With two or more, index
    // and model stay at -1.
    const QList<Case> cases = {
        {1, {"Cataloghi/Catalogo categorie", "Cataloghi/Rotto"}, -1, -1},
        {2, {"Cataloghi/Articoli compatto", "Cataloghi/Catalogo articoli con foto"}, -1, -1},
        {3, {"Cataloghi/Catalogo famiglie", "Cataloghi/Fuori cartella", "Cataloghi/Senza modello"}, -1, -1},
        {0, {"Senza famiglia"}, 0, 632},
        {4, {"Senza famiglia"}, 0, 632},
    };
    for (const Case& c : cases) {
        CDlgStampaCatalogo dialog(nullptr, &db());
        // The kind is set after construction and before show(), so the combo can be filled only
        // when the dialog is shown; setting it later would come too late.
        dialog.m_nTipo = c.tipo;
        dialog.show();
        EXPECT_EQ(entries(dialog), c.models) << c.tipo;
        EXPECT_EQ(dialog.m_comboModello->currentIndex(), c.current) << c.tipo;
        EXPECT_EQ(dialog.m_nModello, c.modello) << c.tipo;
        EXPECT_EQ(dialog.m_editDescrizione->toPlainText(), "") << c.tipo;
    }

    // OK without a model: the message, the focus on the open combo, the dialog stays.
    CDlgStampaCatalogo articles(nullptr, &db());
    articles.m_nTipo = 2;
    articles.show();
    QApplication::setActiveWindow(&articles);
    qobject_cast<QPushButton*>(articles.GetDlgItem(IDOK))->click();
    EXPECT_EQ(m_messages.LastText(), "ATTENZIONE!\n\nSelezionare un modello per la stampa");
    // Masking leaves the icon bits alone, so the button flags of the message do not matter here.
    EXPECT_EQ(m_messages.Requests().last().type & MB_ICONMASK, MB_ICONINFORMATION);
    EXPECT_TRUE(articles.isVisible());
    EXPECT_TRUE(articles.m_comboModello->view()->isVisible());
    articles.m_comboModello->hidePopup();
    // A model: its description, OK keeps it for the kind.
    articles.m_comboModello->setCurrentIndex(0);
    // Index 0 is "Cataloghi/Articoli compatto", the first by name, which is model 631.
    EXPECT_EQ(articles.m_nModello, 631);
    EXPECT_EQ(articles.m_editDescrizione->toPlainText(), "Gli articoli, il percorso scritto con le barre rovesciate.");
    qobject_cast<QPushButton*>(articles.GetDlgItem(IDOK))->click();
    EXPECT_FALSE(articles.isVisible());
    EXPECT_EQ(articles.result(), IDOK);

    // Offered again for article catalogues only.
    CDlgStampaCatalogo again(nullptr, &db());
    // This is a new dialog, so the choice confirmed above must be kept outside the dialog object,
    // and per kind: the category chooser that follows starts without a choice.
    again.m_nTipo = 2;
    again.show();
    EXPECT_EQ(again.m_comboModello->currentText(), "Cataloghi/Articoli compatto");
    CDlgStampaCatalogo categories(nullptr, &db());
    categories.m_nTipo = 1;
    categories.show();
    EXPECT_EQ(categories.m_comboModello->currentIndex(), -1);

    // A kept model no longer active: the only one left is chosen.
    db().ExecuteSQL("UPDATE INFO_STAMPA SET F_ATTIVA = 0 WHERE NUMERO = 631");
    // The kept 631 is no longer offered. The one remaining model is chosen by the rule for single
    // entries, not because it was kept.
    CDlgStampaCatalogo inactive(nullptr, &db());
    inactive.m_nTipo = 2;
    inactive.show();
    EXPECT_EQ(entries(inactive), QStringList{"Cataloghi/Catalogo articoli con foto"});
    EXPECT_EQ(inactive.m_comboModello->currentIndex(), 0);
    EXPECT_NE(inactive.m_nModello, -1);
    // Two left, the kept one among neither: none is chosen.
    db().ExecuteSQL("UPDATE INFO_STAMPA SET F_ATTIVA = 1 WHERE NUMERO = 630");
    // Reactivating 630 brings the list back to two while 631 stays inactive. The kept number
    // matches neither, so the dialog must ask again instead of falling back to the first entry.
    CDlgStampaCatalogo two(nullptr, &db());
    two.m_nTipo = 2;
    two.show();
    EXPECT_EQ(two.m_comboModello->currentIndex(), -1);
    EXPECT_EQ(two.m_nModello, -1);
}

TEST_F(CataloguePrint, TheNineteenParametersInOrder) {
    // A new database carries every field's definition without a label: these name two.
    for (const auto& [chiave, valore] : {std::pair{"tabella/articolo/infonum2", "l=Peso|m=0|t=2"},
                                         std::pair{"tabella/articolo/infostr5", "l=Origine|t=0"}})
        db().ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) MATCHING (CHIAVE)",
                        {QString(chiave), QString(valore)});
    CConfigAdministrator* config = CApplicationAdministrator::GetInstance()->GetConfig();
    // Initialised after the two rows are written, so that the labels are in the table when the
    // configuration is read.
    config->Initialize(&db());
    // No catalogue 7 exists here; the number is just passed through and comes back as the text "7"
    // in the third parameter.
    const QList<QPair<QString, QString>> params = CStampaCatalogo::Parametri(7);
    QStringList names;
    for (const auto& p : params)
        names << p.first;
    EXPECT_EQ(names, (QStringList{"p_dsn", "p_id_societa", "p_id_catalogo", "p_foto_dir", "p_prec_sconti",
                                  "p_prec_iva", "p_prec_prezzi", "p_prec_totali", "p_prec_quantita", "p_infonum1",
                                  "p_infonum2", "p_infonum3", "p_infonum4", "p_infonum5", "p_infostr1",
                                  "p_infostr2", "p_infostr3", "p_infostr4", "p_infostr5"}));
    EXPECT_EQ(params[0].second, m_dsn);
    EXPECT_EQ(params[2].second, "7");
    EXPECT_EQ(params[3].second, m_photos);
    EXPECT_EQ(params[6].second, config->GetParam("precisione/prezzi"));
    // Positions 9 to 13 are infonum1 to infonum5 and 14 to 18 are infostr1 to infostr5. So
    // infonum2 is at 9 + 1 = 10 and infostr5 at 14 + 4 = 18. Of "l=Peso|m=0|t=2" only the l part
    // is passed on, and the eight fields without a label give empty strings, not missing
    // parameters.
    for (int i = 9; i < 19; ++i)
        EXPECT_EQ(params[i].second, i == 10 ? "Peso" : i == 18 ? "Origine" : "") << names[i].toStdString();
}

TEST_F(CataloguePrint, DirectPrintThroughTheShippedTemplates) {
    struct Case {
        long id;
        long tipo;
        QString model;
        QStringList texts;
    };
    // The texts are listed in the order they must have on paper, BEV before ALI because of their
    // NUMERO. The last case reaches the article template through a path with a backslash, so the
    // separators must be converted before the file is opened.
    const QList<Case> cases = {
        {1, 1, "Cataloghi/Catalogo categorie", {"Listino categorie", "BEV", "Bevande", "ALI", "Alimentari"}},
        {3, 3, "Cataloghi/Catalogo famiglie", {"Listino famiglie", "PAS", "Pasta secca"}},
        {2, 2, "Cataloghi/Catalogo articoli con foto", {"Listino articoli", "A1", "Spaghetti n. 5", "A2", "Penne rigate"}},
        {2, 2, "Cataloghi/Articoli compatto", {"Listino articoli", "A1", "A2"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new file name for each case, so that text left by an earlier print cannot satisfy the
        // next one.
        const QString pdf = QDir(home()).filePath(QStringLiteral("catalogo%1.pdf").arg(++n));
        printToPdf(pdf);
        m_messages.Clear();
        // Queued before Stampa, which opens the chooser and returns only after it has been
        // answered.
        choose(c.model);
        EXPECT_TRUE(CStampaCatalogo::Stampa(c.id, c.tipo, nullptr, &db())) << m_messages.LastText().toStdString();
        const QString text = pdfText(pdf);
        // Each search starts where the previous text was found, which checks the order as well as
        // the presence. After a miss the position stays put, so the remaining texts are still
        // looked for and reported.
        qsizetype at = 0;
        for (const QString& expected : c.texts) {
            const qsizetype found = text.indexOf(expected, at);
            EXPECT_GE(found, 0) << c.model.toStdString() << ": " << expected.toStdString() << "\n" << text.toStdString();
            at = found < 0 ? at : found;
        }
        if (c.tipo == 2) {
            // Only A1 names a photo; A2 has none and must not add a placeholder image.
            EXPECT_EQ(pdfImages(pdf), 1) << "the one photo";
        }
    }

    // A model that cannot be printed says why; nothing printed.
    struct Refusal {
        long tipo;
        QString model;
        QString message;
    };
    // The three refusals come from different stages: a path that leaves the report folder, a model
    // with an empty path, and a template whose query fails once printing is under way. Each must
    // give its own message.
    const QList<Refusal> refusals = {
        {3, "Cataloghi/Fuori cartella", "Il modello di stampa \"..\\fuori.xml\" non si trova nella cartella dei report."},
        {3, "Cataloghi/Senza modello", "Modello di stampa 634 non trovato."},
        {1, "Cataloghi/Rotto", "Stampa non riuscita."},
    };
    for (const Refusal& r : refusals) {
        const QString pdf = QDir(home()).filePath("rifiuto.pdf");
        // Removes what the previous refusal may have left, so that the size check speaks for this
        // print alone.
        QFile::remove(pdf);
        printToPdf(pdf);
        m_messages.Clear();
        choose(r.model);
        EXPECT_FALSE(CStampaCatalogo::Stampa(1, r.tipo, nullptr, &db()));
        EXPECT_EQ(m_messages.LastText(), r.message) << r.model.toStdString();
        // Accepts a missing file as well as an empty one, since QFileInfo gives size 0 for both; a
        // failing print may already have created the file.
        EXPECT_FALSE(QFileInfo(pdf).size() > 0) << r.model.toStdString();
    }
}

TEST_F(CataloguePrint, PreviewInCorvaBizPrintReadsThroughThisProgram) {
    // The copy is declared outside the loop, so all previews go to the same program folder and its
    // record covers the whole test.
    CPrintProgramCopy program(QDir(home()).filePath("stampa"), CORVABIZ_PRINT, CORVABIZ_PRINT_DRIVER, CORVABIZ_BIN_DIR);
    struct Case {
        long id;
        long tipo;
        QString model;
        QStringList rows;
    };
    const QList<Case> cases = {
        {1, 1, "Cataloghi/Catalogo categorie", {"1|BEV|Bevande", "2|ALI|Alimentari"}},
        {3, 3, "Cataloghi/Catalogo famiglie", {"1|PAS|Pasta secca"}},
        {2, 2, "Cataloghi/Catalogo articoli con foto", {"1|A1|Spaghetti n. 5", "2|A2|Penne rigate"}},
    };
    for (const Case& c : cases) {
        m_messages.Clear();
        choose(c.model);
        ASSERT_TRUE(CStampaCatalogo::Anteprima(c.id, c.tipo, nullptr, &db())) << m_messages.LastText().toStdString();
        // The preview appears in another process, so a successful Anteprima does not mean that the
        // page is ready. The wait needs both a document line for this model and a frame line of
        // exactly "1". The model name differs in each case, so a line left by the previous preview
        // does not end the wait early.
        ASSERT_TRUE(CPrintProgramCopy::WaitFor([&] {
            for (const QString& doc : program.Lines("DOC "))
                if (doc.startsWith(c.model + "\t1\t" + c.model + "\t"))
                    return program.Lines("FRAME ") == QStringList{"1"};
            return false;
        })) << program.State().join('\n').toStdString();
        // A row reads position, id and description, so "1|BEV|Bevande" again shows that NUMERO
        // sets the order.
        for (const QString& row : c.rows)
            EXPECT_TRUE(program.Lines("ROW ").contains(row)) << row.toStdString() << "\n"
                                                             << program.State().join('\n').toStdString();
    }
    EXPECT_TRUE(program.Log().isEmpty()) << program.Log().join('\n').toStdString();
    // The parameters went in order, the empty labels too.
    const QStringList docs = program.Lines("DOC ");
    // The last document is the article catalogue, hence p_id_catalogo=2 below. The program lists
    // parameters by name, so p_dsn and p_foto_dir come before the compared ending; their values
    // depend on the test's folder. Labels are all empty because this test defines none.
    ASSERT_FALSE(docs.isEmpty());
    EXPECT_TRUE(docs.last().endsWith("p_id_catalogo=2;p_id_societa=-1;p_infonum1=;p_infonum2=;p_infonum3=;"
                                     "p_infonum4=;p_infonum5=;p_infostr1=;p_infostr2=;p_infostr3=;p_infostr4=;"
                                     "p_infostr5=;p_prec_iva=2;p_prec_prezzi=2;p_prec_quantita=3;p_prec_sconti=2;"
                                     "p_prec_totali=2")) << docs.last().toStdString();

    // A template that does not load: the server's reason, shown as source and description.
    db().ExecuteSQL("UPDATE INFO_STAMPA SET REPORT = 'catalogo/manca.xml' WHERE NUMERO = 621");
    // Model 621 is the family one, now pointing to a file inside the report folder that SetUp
    // never copied. The path itself is acceptable, so the refusal has to come from loading the
    // template.
    m_messages.Clear();
    choose("Cataloghi/Catalogo famiglie");
    EXPECT_FALSE(CStampaCatalogo::Anteprima(3, 3, nullptr, &db()));
    // Only the source and the separator are compared; the description after them is left open.
    EXPECT_TRUE(m_messages.LastText().startsWith("DorvoPrint.Document - ")) << m_messages.LastText().toStdString();
}

} // namespace
