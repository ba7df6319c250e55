// A shipped template opened in corvaBizPrint on its own, as `corvaBizPrint modello.xml` opens
// it: its data source is the program's connection, its other parameters are asked.
#include "data/warehouse/CDomainArticolo.h"
#include "framework/lists/CDlgStandardParser.h"
#include "platform/CClock.h"
#include "platform/CSqlStatement.h"
#include "platform/testing/HangLimit.h"
#include "platform/testing/QStringPrinter.h"
#include "platform/widgets/CDialogItem.h"
#include "platform/widgets/CPropertyGrid.h"
#include "reporting/tests/PriceListArticles.h"
#include "reporting/tests/ShopInvoices.h"
#include "tools/print/tests/PrintFixture.h"
#include "tools/print/tests/PrintProgramCopy.h"
#include <QAbstractButton>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableWidgetItem>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class OpenTemplate : public PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        // Rows as a run of the built program stored them: the article card (code, description,
        // category, unit, VAT code, prices as invariant decimal texts), the new-partner form
        // (key from its generator, name, relation 2 = customer) and the contact form.
        for (const char* statement : {
                 "INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('ALI', 'ALIMENTARI')",
                 "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_CATEGORIA, UM, ID_IVA, PREZZO_PZ_EURO, "
                 "PREZZO_ACQ_PZ_EURO) VALUES ('A001', 'PASTA DI SEMOLA 500 G', 'ALI', 'PZ', '4', '1.35', "
                 "'0.80')",
                 "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_CATEGORIA, UM, ID_IVA, PREZZO_PZ_EURO, "
                 "PREZZO_ACQ_PZ_EURO) VALUES ('A002', 'OLIO EXTRAVERGINE 1 L', 'ALI', 'PZ', '4', '9.90', "
                 "'6.10')",
                 "INSERT INTO ARTICOLO (ID, DESCRIZIONE, UM, ID_IVA, PREZZO_PZ_EURO) "
                 "VALUES ('B001', 'SHOPPER BIODEGRADABILE', 'PZ', '22', '0.10')",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (7, 'BIANCHI SRL', 2)",
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (8, 'ROSSI SPA', 2)",
                 "INSERT INTO TIPO_CONTATTO (ID, NOME) VALUES (1, 'Visita')",
                 "INSERT INTO CONTATTO (IDAZIENDA, IDTIPOCONTATTO, DATACONTATTO, DESCRIZIONE) "
                 "VALUES (7, 1, TIMESTAMP '2026-03-02 10:00:00', 'Presentato il listino di primavera')",
                 "INSERT INTO CONTATTO (IDAZIENDA, IDTIPOCONTATTO, DATACONTATTO, DESCRIZIONE) "
                 "VALUES (8, 1, TIMESTAMP '2026-03-03 11:00:00', 'Sollecito del pagamento')",
             })
            db().ExecuteSQL(QString::fromLatin1(statement));
    }

    static QString shipped(const QString& name) { return QStringLiteral(CORVA_SHIPPED_REPORTS "/") + name; }

    void saveFuelAndCoffee() { price_list_articles::SaveFuelAndCoffee(db()); }
    QString netFuel() { return price_list_articles::NetFuel(db()); }

    // The document's text as its CSV export writes it, a line a row.
    QString documentText(CDorvoPrintDoc* document) {
        const QString path = QDir(home()).filePath("documento.csv");
        QFile::remove(path);
        EXPECT_TRUE(document->GetReport().Export(path, CDorvoReportEx::exportCSV));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromLatin1(f.readAll());
    }

    // Opens the template as the program does; a parameter dialog that shows meanwhile gives
    // its rows' names to `asked` and gets `answer` (which closes it), any other modal window
    // fails the test and is closed, so that nothing waits on it.
    CDorvoPrintDoc* open(const QString& path, QStringList& asked,
                         const std::function<void(CDlgStandardParser*)>& answer = {}) {
        QTimer watcher;
        watcher.setInterval(10);
        QObject::connect(&watcher, &QTimer::timeout, &watcher, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            watcher.stop();
            auto* dialog = qobject_cast<CDlgStandardParser*>(modal);
            if (dialog)
                for (int row = 0; row < dialog->GetGrid()->rowCount(); ++row)
                    asked << dialog->GetGrid()->item(row, 0)->text();
            if (dialog && answer) {
                answer(dialog);
            } else {
                ADD_FAILURE() << "unexpected window " << modal->metaObject()->className();
                modal->close();
            }
        });
        watcher.start();
        return frame().OpenDocumentFile(path);
    }
    static void click(QWidget* dialog, int id) {
        auto* button = qobject_cast<QAbstractButton*>(CDialogItem::Find(dialog, id));
        ASSERT_NE(button, nullptr);
        button->click();
    }
    // Types the answers into the rows in order, then OK.
    static std::function<void(CDlgStandardParser*)> typing(const QStringList& answers) {
        return [answers](CDlgStandardParser* dialog) {
            for (int row = 0; row < answers.size(); ++row) {
                auto* edit = qobject_cast<QLineEdit*>(dialog->GetGrid()->GetEditor(row));
                ASSERT_NE(edit, nullptr);
                edit->setText(answers[row]);
            }
            click(dialog, IDOK);
            // An answer the dialog refuses keeps it open: it is cancelled, so nothing waits on it.
            if (dialog->isVisible())
                click(dialog, IDCANCEL);
        };
    }
};

// The shipped lists of articles ask nothing and print every article: "@parametro", the
// condition of corvaBiz's dialog, stays empty (the statement without it: every sale list, each
// under its name, the purchase prices left out, in the price list; every article in the export).
TEST_F(OpenTemplate, AShippedListPrintsItsRowsOnTheProgramsConnection) {
    saveFuelAndCoffee();
    db().ExecuteSQL("INSERT INTO LISTINO (ID, DESCRIZIONE) VALUES ('RIV', 'Rivenditori')");
    db().ExecuteSQL(
        "INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO) VALUES ('RIV', 'A002', '8.50')");
    const struct {
        const char* name;
        QStringList rows;   // in this order
        QStringList absent; // nowhere
    } cases[] = {
        {"magazzino/listino.xml",
         {"Listino UFF - Listino ufficiale", "A001;PASTA DI SEMOLA 500 G;ALI;1,35;1,40",
          "A002;OLIO EXTRAVERGINE 1 L;ALI;9,90;10,30", "B001;SHOPPER BIODEGRADABILE;;0,10;0,12",
          "BENZ;Benzina;;" + netFuel() + ";1,899", "CAFFE;Caffe espresso;;1,09;1,20",
          "Listino RIV - Rivenditori", "A002;OLIO EXTRAVERGINE 1 L;ALI;8,50;8,84"},
         {"ACQ", "0,80", "6,10"}},
        {"magazzino/esportazione_articoli.xml",
         {"A001;PASTA DI SEMOLA 500 G;ALI;1,35", "A002;OLIO EXTRAVERGINE 1 L;ALI;9,90",
          "B001;SHOPPER BIODEGRADABILE;;0,10"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_messages.Clear();
        QStringList asked;
        CDorvoPrintDoc* document = open(shipped(QString::fromLatin1(c.name)), asked);
        ASSERT_NE(document, nullptr);
        EXPECT_TRUE(asked.isEmpty()) << asked.join(", ").toStdString();
        EXPECT_EQ(m_messages.Count(), 0) << m_messages.LastText().toStdString();
        EXPECT_GE(document->GetPageCountEx(), 1);
        EXPECT_EQ(frame().GetPageIndicator(),
                  QStringLiteral("Pagina 1 di %1").arg(document->GetPageCountEx()));
        const QString text = documentText(document);
        qsizetype at = 0;
        for (const QString& row : c.rows) {
            const qsizetype found = text.indexOf(row, at);
            EXPECT_GE(found, 0) << row.toStdString() << "\n" << text.toStdString();
            at = found < 0 ? at : found + row.size();
        }
        for (const QString& absent : c.absent)
            EXPECT_FALSE(text.contains(absent)) << absent.toStdString() << "\n" << text.toStdString();
    }
}

// The built program, started as `corvaBizPrint /conf Default listino.xml` on the data folder,
// reads the list on its own connection to the configuration's database.
TEST_F(OpenTemplate, TheProgramStartedWithAShippedListPrintsItsRows) {
    saveFuelAndCoffee();
    const QString fuel = "BENZ|Benzina||" + netFuel() + "|1,899";
    // On an embedded database one process at a time: this one lets it go.
    ASSERT_TRUE(CApplicationAdministrator::GetInstance()->GetConnection()->Disconnect());
    db().Close();
    CPrintProgramCopy copy(QDir(home()).filePath("copia"), CORVABIZ_PRINT, CORVABIZ_PRINT_DRIVER,
                           CORVABIZ_BIN_DIR);
    QProcess program;
    program.start(copy.Program(), {"/conf", "Default", shipped("magazzino/listino.xml")});
    ASSERT_TRUE(program.waitForStarted(kHangLimitMs));
    // The window shows once laid out (its rows in the same report), unless a question waits.
    EXPECT_TRUE(CPrintProgramCopy::WaitFor(
        [&copy] { return !copy.Lines("DOC ").isEmpty() || !copy.Lines("MODAL ").isEmpty(); }, kHangLimitMs));
    const QStringList state = copy.State();
    EXPECT_TRUE(copy.Lines("MODAL ").isEmpty()) << state.join('\n').toStdString();
    const QStringList docs = state.filter(QRegularExpression("^DOC "));
    ASSERT_EQ(docs.size(), 1);
    EXPECT_TRUE(docs.first().startsWith("DOC listino.xml\t1\t")) << docs.first().toStdString();
    QStringList rows;
    for (const QString& line : state)
        if (line.startsWith("ROW "))
            rows << line.mid(4);
    for (const QString& row : {QStringLiteral("A001|PASTA DI SEMOLA 500 G|ALI|1,35|1,40"),
                               QStringLiteral("A002|OLIO EXTRAVERGINE 1 L|ALI|9,90|10,30"),
                               QStringLiteral("B001|SHOPPER BIODEGRADABILE||0,10|0,12"), fuel,
                               QStringLiteral("CAFFE|Caffe espresso||1,09|1,20")})
        EXPECT_TRUE(rows.contains(row)) << row.toStdString() << "\n" << rows.join('\n').toStdString();
    EXPECT_TRUE(copy.Log().isEmpty()) << copy.Log().join('\n').toStdString();
    program.terminate();
    EXPECT_TRUE(program.waitForFinished(kHangLimitMs));
}

// Any other parameter is asked under the caption a shop owner knows it by, takes the kind of
// value it holds and reaches the statement as a bound value: a partner's code is a number, and
// an answer that is SQL is refused by the dialog and reads nothing.
TEST_F(OpenTemplate, AParameterIsAskedByItsCaptionAndBoundAsAValue) {
    const struct {
        const char* answer;
        bool pages;
    } cases[] = {
        {"7", true},
        {"7 OR 1=1", false},
        {"7) OR (1=1", false},
    };
    const QString path = shipped("contatti/scheda_contatti.xml");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        m_messages.Clear();
        QStringList asked;
        CDorvoPrintDoc* document = open(path, asked, typing({QString::fromLatin1(c.answer)}));
        EXPECT_EQ(asked, QStringList{"Cliente o fornitore (codice)"});
        if (!c.pages) {
            // Refused as no number (the dialog says so), then cancelled: nothing opens.
            EXPECT_EQ(document, nullptr);
            EXPECT_GE(m_messages.Count(), 2);
            EXPECT_EQ(
                m_messages.LastText(),
                QStringLiteral("Il documento %1 non è stato aperto: i parametri del modello non sono stati "
                               "inseriti.")
                    .arg(path));
            continue;
        }
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->GetReport().GetParams().value("param_codice_azienda"),
                  QString::fromLatin1(c.answer));
        ASSERT_GT(document->GetPageCountEx(), 0);
        const QString text = documentText(document);
        EXPECT_TRUE(text.contains("Presentato il listino di primavera")) << text.toStdString();
        EXPECT_FALSE(text.contains("Sollecito")) << text.toStdString();
    }
}

// The shipped invoice opened alone asks the document only, as a shop owner knows it (causal,
// number, year), and prints its amounts with the shop's precisions (the configuration's, as
// corvaBiz gives them), not as whole euros.
TEST_F(OpenTemplate, TheInvoiceAloneAsksTheDocumentOnlyAndPrintsCents) {
    CShopInvoices shop(db());
    const long id =
        shop.Invoice({shop.Line("P1", "Pane", "3", "2.35"), shop.Line("F1", "Formaggio", "1", "7.49")});
    const QString year = QString::number(CClock::Now().date().year());
    QStringList asked;
    CDorvoPrintDoc* document =
        open(shipped("documento_magazzino/doc_mg_fattura.xml"), asked, typing({"Fattura", "1", year}));
    ASSERT_NE(document, nullptr) << m_messages.LastText().toStdString();
    EXPECT_EQ(asked, (QStringList{"Causale", "Numero del documento", "Anno"}));
    EXPECT_EQ(document->GetReport().GetParams().value("param_codice_documento"), QString::number(id));
    EXPECT_EQ(m_messages.Count(), 0) << m_messages.LastText().toStdString();
    for (const char* precision : {"p_prec_prezzi", "p_prec_totali", "p_prec_quantita"})
        EXPECT_EQ(document->GetReport().GetParams().value(precision),
                  QString::fromLatin1(precision) == QLatin1String("p_prec_quantita") ? "3" : "2");
    const QString text = documentText(document);
    // 3 x 2,35 = 7,05 and 7,49: 14,54, VAT 3,20, total 17,74.
    for (const char* printed :
         {"P1;Pane;3,000;2,35;;;22;7,05", "F1;Formaggio;1,000;7,49;;;22;7,49", "14,54", "3,20", "17,74"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(printed))) << printed << "\n" << text.toStdString();
}

// The invoice template finds the document the shop names by causal, number and year among the
// documents it prints: a supplier's load of the same number is not one of them, and a number
// that several of its causals share asks for the causal.
TEST_F(OpenTemplate, TheInvoiceTemplatePrintsTheInvoiceTheShopNamesAndNoOtherKind) {
    CShopInvoices shop(db());
    const long deferred = shop.Invoice({shop.Line("P1", "Pane", "3", "2.35")}, nullptr, 109);
    shop.Invoice({shop.Line("F1", "Formaggio", "2", "4.10")}, nullptr, 105, true);
    ASSERT_EQ(CSqlStatement::Scalar(
                  &db(), "SELECT COUNT(*) FROM DOCUMENTO WHERE NUMERO = 1 AND ID_CAUSALE IN (105, 109)")
                  .toInt(),
              2);
    const QString year = QString::number(CClock::Now().date().year());
    const QString path = shipped("documento_magazzino/doc_mg_fattura.xml");
    const struct {
        QStringList answers;
        bool opens;
        const char* told; // the reason a refusal gives
    } cases[] = {
        {{"FATTURA DIFFERITA", "1", year}, true, ""},
        {{"109", "1", year}, true, ""},
        {{"", "1", year}, true, ""}, // the load is no document of this template
        {{"CARICO DA FORNITORE", "1", year},
         false,
         "la causale \"CARICO DA FORNITORE\" non è tra quelle che il modello stampa"},
        {{"105", "1", year}, false, "non è tra quelle che il modello stampa"},
        {{"FATTURA DIFFERITA", "2", year},
         false,
         "nessun documento con la causale FATTURA DIFFERITA ha il numero 2"},
        {{"FATTURA DIFFERITA", "1", "2001"}, false, "nell'anno 2001"},
        {{"FATTURA DIFFERITA", "uno", year}, false, "il numero del documento è un numero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers.join('|').toStdString());
        m_messages.Clear();
        QStringList asked;
        CDorvoPrintDoc* document = open(path, asked, typing(c.answers));
        if (!c.opens) {
            EXPECT_EQ(document, nullptr);
            EXPECT_TRUE(m_messages.LastText().startsWith(
                QStringLiteral("Il documento %1 non è stato aperto: ").arg(path)))
                << m_messages.LastText().toStdString();
            EXPECT_TRUE(m_messages.LastText().contains(QString::fromUtf8(c.told)))
                << m_messages.LastText().toStdString();
            continue;
        }
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(m_messages.Count(), 0) << m_messages.LastText().toStdString();
        EXPECT_EQ(document->GetReport().GetParams().value("param_codice_documento"),
                  QString::number(deferred));
        const QString text = documentText(document);
        EXPECT_TRUE(text.contains("FATTURA DIFFERITA N")) << text.toStdString();
        EXPECT_FALSE(text.contains("CARICO")) << text.toStdString();
    }
    // Two documents of the template with one number: the causal is asked for.
    shop.Invoice({shop.Line("P1", "Pane", "1", "2.35")}, nullptr, 102);
    m_messages.Clear();
    QStringList asked;
    EXPECT_EQ(open(path, asked, typing({"", "1", year})), nullptr);
    EXPECT_TRUE(m_messages.LastText().contains("più documenti hanno il numero 1"))
        << m_messages.LastText().toStdString();
    EXPECT_TRUE(m_messages.LastText().contains("indicare la causale")) << m_messages.LastText().toStdString();
}

// The one shipped template without a data source: its texts are parameters, asked in the order
// they appear, and it is one page of them.
TEST_F(OpenTemplate, AMessageAsksItsTextsAndIsOnePage) {
    QStringList asked;
    CDorvoPrintDoc* document = open(shipped("ristorazione/stampa_messaggio.xml"), asked,
                                    typing({"CUCINA", "Sala 2", "Tavolo 4: senza glutine @p_dsn"}));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(asked, (QStringList{"Reparto", "Mittente", "Messaggio"}));
    EXPECT_EQ(m_messages.Count(), 0) << m_messages.LastText().toStdString();
    EXPECT_EQ(frame().GetPageIndicator(), "Pagina 1 di 1");
    QStringList texts;
    for (const CDRElementEx* element : document->GetReport().GetReportHdrItems())
        texts << elementText(element);
    // An answer is text: an "@" in it is not read again.
    for (const char* text : {"Reparto: CUCINA", "Da: Sala 2", "Tavolo 4: senza glutine @p_dsn"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text << "\n"
                                                               << texts.join('\n').toStdString();
}

TEST_F(OpenTemplate, CancellingTheQuestionOpensNothingAndSaysSo) {
    const QString path = shipped("contatti/scheda_contatti.xml");
    QStringList asked;
    EXPECT_EQ(open(path, asked, [](CDlgStandardParser* dialog) { click(dialog, IDCANCEL); }), nullptr);
    EXPECT_EQ(asked, QStringList{"Cliente o fornitore (codice)"});
    ASSERT_EQ(m_messages.Count(), 1);
    EXPECT_EQ(
        m_messages.LastText(),
        QStringLiteral("Il documento %1 non è stato aperto: i parametri del modello non sono stati inseriti.")
            .arg(path));
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame().GetMdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(frame().GetMenuId(), 1);
    EXPECT_EQ(frame().GetPageIndicator(), "Pagina 0 di 0");
}

// "@parametro" is SQL text the program's dialogs build: as a statement's condition it stays
// empty (every row); compared with a value it is asked, and the answer goes behind a "?"
// marker, so that no answer changes the statement.
TEST_F(OpenTemplate, TheDialogsConditionIsLeftOutOrAskedAsAValue) {
    for (int id = 1; id <= 3; ++id)
        addRow(id, "A", "x", QStringLiteral("riga %1").arg(id), 1.0, id);
    const QString body = "<body><datasection set=\"righe\"><data set=\"righe\" field=\"NOME\" width=\"900\" "
                         "height=\"50\"/></datasection></body>";
    const struct {
        const char* what;
        QString sets;
        const char* answer; // null: nothing asked
        QStringList rows;
    } cases[] = {
        {"the condition",
         set("righe", "SELECT ID, NOME FROM R_RIGHE @parametro ORDER BY ID"),
         nullptr,
         {"riga 1", "riga 2", "riga 3"}},
        {"compared",
         set("righe", "SELECT ID, NOME FROM R_RIGHE WHERE ID = @parametro ORDER BY ID"),
         "2",
         {"riga 2"}},
        {"compared, an answer that is SQL",
         set("righe", "SELECT ID, NOME FROM R_RIGHE WHERE ID = @parametro"),
         "2; DELETE FROM R_RIGHE",
         {}},
        {"compared, an answer that is a condition",
         set("righe", "SELECT ID, NOME FROM R_RIGHE WHERE ID = @parametro ORDER BY ID"),
         "0 OR 1 = 1",
         {}},
        {"compared, with a statement for no value",
         QStringLiteral(
             "<set id=\"righe\" datasource=\"db\"><query>SELECT ID, NOME FROM R_RIGHE WHERE ID IN "
             "(@parametro)</query><query ifempty=\"parametro\">SELECT ID, NOME FROM R_RIGHE ORDER BY "
             "ID</query></set>"),
         nullptr,
         {"riga 1", "riga 2", "riga 3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_messages.Clear();
        const QString path = writeTemplate(QStringLiteral("parametro.xml"), head(c.sets) + body);
        QStringList asked;
        CDorvoPrintDoc* document = open(path, asked,
                                        c.answer ? typing({QString::fromLatin1(c.answer)})
                                                 : std::function<void(CDlgStandardParser*)>());
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(asked, c.answer ? QStringList{"Valore"} : QStringList{});
        QStringList rows;
        for (const QStringList& row : rowTexts(document->GetReport()))
            rows << row;
        EXPECT_EQ(rows, c.rows);
        QSqlQuery count(db().Connection());
        ASSERT_TRUE(count.exec("SELECT COUNT(*) FROM R_RIGHE") && count.next());
        EXPECT_EQ(count.value(0).toInt(), 3);
    }
}

// A template opened on its own reads only: statements that would move a sequence behind a
// bracketed name that looks like a comment or a literal, behind a number the engine ends before
// a name or a q'' text, or that name the chart generator (plainly or quoted with a blank after
// it) are refused with their message, nothing written and no sequence moved; the version
// procedure, which only reads, and a statement closed by ";" print, two statements are refused.
TEST_F(OpenTemplate, ATemplateReadsOnlyWhateverItsStatementHides) {
    addRow(1, "A", "x", "riga 1", 1.0, 1);
    db().ExecuteSQL("CREATE SEQUENCE G_STAMPA");
    const auto state = [this] {
        QSqlQuery q(db().Connection());
        EXPECT_TRUE(
            q.exec(
                "SELECT GEN_ID(G_STAMPA, 0), GEN_ID(GEN_PIANO_DEI_CONTI_ID, 0), GEN_ID(GEN_DOCUMENTO_ID, 0), "
                "(SELECT COUNT(*) FROM PIANO_DEI_CONTI), (SELECT COUNT(*) FROM R_RIGHE), "
                "(SELECT VERSIONE FROM VERSIONE_DATABASE) FROM RDB$DATABASE") &&
            q.next());
        return QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                           q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
    };
    const QStringList before = state();
    const QString body = "<body><datasection set=\"righe\"><data set=\"righe\" field=\"NOME\" width=\"900\" "
                         "height=\"50\"/></datasection></body>";
    const struct {
        const char* sql;
        QString prints; // empty: refused
    } cases[] = {
        {"SELECT 1 AS [--], GEN_ID(G_STAMPA, 1000) AS NOME FROM RDB$DATABASE", {}},
        {"SELECT 1 AS [/*], GEN_ID(G_STAMPA, 1000) AS NOME FROM RDB$DATABASE /* */", {}},
        {"SELECT 1 AS ['], GEN_ID(G_STAMPA, 1000) AS NOME, '' FROM RDB$DATABASE", {}},
        {"SELECT 1 AS [--], NEXT VALUE FOR G_STAMPA AS NOME FROM RDB$DATABASE", {}},
        {"SELECT ID AS NOME FROM GENERA_PIANO_CONTI_DA_TEMPLATE(1, 'x', 2099, 1)", {}},
        {"WITH G AS (SELECT ID FROM GENERA_PIANO_CONTI_DA_TEMPLATE(1, 'x', 2099, 1)) SELECT ID AS NOME FROM "
         "G",
         {}},
        {"SELECT FIRST 1GEN_ID(GEN_DOCUMENTO_ID, 1000) AS NOME FROM RDB$DATABASE", {}},
        {"SELECT FIRST 1NEXT VALUE FOR GEN_DOCUMENTO_ID AS NOME FROM RDB$DATABASE", {}},
        {"SELECT SKIP 0GEN_ID(GEN_DOCUMENTO_ID, 1000) AS NOME FROM RDB$DATABASE", {}},
        {"SELECT FIRST 1q'!'!', GEN_ID(GEN_DOCUMENTO_ID, 1000) AS NOME FROM RDB$DATABASE", {}},
        {"SELECT ID AS NOME FROM \"GENERA_PIANO_CONTI_DA_TEMPLATE \"(1, 'x', 2099, 1)", {}},
        {"SELECT NOME FROM R_RIGHE; DELETE FROM R_RIGHE", {}},
        {"SELECT NOME FROM R_RIGHE ORDER BY ID;", "riga 1"},
        {"SELECT VERSIONE AS NOME FROM SP_DORVO_GET_VERSION", before.last()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        m_messages.Clear();
        const QString path = writeTemplate(QStringLiteral("legge.xml"), head(set("righe", c.sql)) + body);
        QStringList asked;
        CDorvoPrintDoc* document = open(path, asked);
        EXPECT_TRUE(asked.isEmpty());
        QStringList rows;
        if (document)
            for (const QStringList& row : rowTexts(document->GetReport()))
                rows << row;
        if (!c.prints.isEmpty()) {
            EXPECT_EQ(rows, QStringList{c.prints});
            EXPECT_EQ(m_messages.Count(), 0) << m_messages.LastText().toStdString();
        } else {
            EXPECT_TRUE(rows.isEmpty()) << rows.join('|').toStdString();
            bool refused = false;
            for (const MessageBoxRequest& r : m_messages.Requests())
                refused = refused || r.text.contains("Istruzione rifiutata");
            EXPECT_TRUE(refused) << m_messages.LastText().toStdString();
        }
        EXPECT_EQ(state(), before);
    }
}

} // namespace
