// The shipped label models: each renders the run its procedure made, with the bars of the
// EAN-13 code (the article's, or the lot code).
#include "reporting/tests/ReportFixture.h"

#include "partners/partners/CDlgStampaEtichette.h"
#include "partners/tests/WhenShown.h"
#include "platform/CDC.h"
#include "data/warehouse/CDomainLotto.h"
#include "warehouse/articles/CDlgListaEtichette.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPrinter>
#include <QSpinBox>

#include <QSqlQuery>

namespace label_models_test {

// Fixture for the label reports. A test fills the queue tables, installs a model under the
// fixture's home folder, has the stored procedure build a run, and renders that run by its id.
// install() must come before render(), which opens the model from the home folder.
class LabelModels : public ReportFixture {
protected:
    // The old copy is removed first because QFile::copy refuses to overwrite an existing file. A
    // failed ASSERT here ends only this helper, not the calling test, which then goes on without
    // the model.
    void install(const char* model) {
        const QString folder = QDir(home()).filePath("report/etichette");
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile::remove(folder + "/" + model);
        ASSERT_TRUE(QFile::copy(QStringLiteral(CORVA_SOURCE_DIR "/reports/etichette/") + model,
                                folder + "/" + model));
        // The schema goes one folder above the models, in report/, while the models sit in
        // report/etichette/.
        QFile::remove(QDir(home()).filePath("report/report.xsd"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(CORVA_SOURCE_DIR "/reports/report.xsd"),
                                QDir(home()).filePath("report/report.xsd")));
    }
    // Returns the id of the run, read from the procedure's single result row, or 0 when there is
    // none. The arguments ask for 1 empty position, 2 copies of every label and the heading
    // 'Negozio'; the counts expected by the tests follow from these.
    long run(const char* procedure) {
        QSqlQuery q(db().Connection());
        // The procedure name is put into the text because SQL parameters can stand for values but
        // not for identifiers.
        EXPECT_TRUE(q.exec(QStringLiteral("EXECUTE PROCEDURE %1(1, 2, 'Negozio', 0)").arg(procedure)));
        return q.next() ? q.value(0).toLongLong() : 0;
    }
    // The codes drawn as bars and the texts of the first page.
    void render(const char* model, long id, QStringList& bars, QStringList& texts) {
        CDorvoReportEx report;
        report.SetParam("p_dsn", m_dsn);
        // The run id is what ties the report to the rows of one procedure call, so a wrong id
        // would render another run or nothing.
        report.SetParam("p_id_stampa", QString::number(id));
        ASSERT_TRUE(report.CreateReport(QDir(home()).filePath(QStringLiteral("report/etichette/") + model)));
        ASSERT_TRUE(report.Finalize(&m_dc, false));
        ASSERT_EQ(report.GetPageCount(), 1);
        // An empty range to start with: if the call leaves the two values alone, the loop does not
        // run at all.
        int first = 0;
        int last = -1;
        report.GetPageItemRange(0, first, last);
        for (int i = first; i <= last; ++i) {
            const auto* box = dynamic_cast<const CDRTextBoxEx*>(report.GetReportItems()[i]);
            // A box counts as a barcode only when its code is valid and bars were really produced.
            // A barcode box without bars falls into the texts, so the failure shows as a missing
            // entry in `bars`. Items that are not text boxes give a null cast and are skipped.
            if (box && box->GetBarcode().IsValid() && !box->BarcodeBars().isEmpty())
                bars << box->GetBarcode().GetText();
            else if (box)
                texts << box->m_strText;
        }
    }
};

} // namespace label_models_test

using namespace label_models_test;

TEST_F(LabelModels, ArticleAndLotLabelsPrintTheirBars) {
    // UPDATE OR INSERT works whether or not the new database already holds the VAT code '22'.
    db().ExecuteSQL("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22', 'Ordinaria', '22')");
    db().ExecuteSQL("INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA) VALUES ('A1', 'Vite', '22')");
    // The stored quantity is 2 and run() asks for 2 copies, which gives 2 x 2 = 4 printed labels.
    db().ExecuteSQL(
        "INSERT INTO ETICHETTA (NUMERO, ID_ARTICOLO, DESCRIZIONE, CODICE_EAN, PREZZO, QUANTITA, SCONTO, "
        "PREZZO_IMPOSTO) VALUES (1, 'A1', 'VITE', '4006381333931', '12.2', 2, '10', '15')");
    db().ExecuteSQL("INSERT INTO LOTTO (ANNO, NUMERO, ID_ARTICOLO) VALUES (2026, 7, 'A1')");
    db().ExecuteSQL("INSERT INTO ETICHETTA_LOTTO (NUMERO, ID_ARTICOLO, DESCRIZIONE, QUANTITA, LOTTO_ANNO, "
                    "LOTTO_NUMERO) VALUES (1, 'A1', 'Vite', 1, 2026, 7)");
    // A new database holds both models.
    QSqlQuery q(db().Connection());
    ASSERT_TRUE(q.exec("SELECT CATEGORIA, REPORT FROM INFO_STAMPA WHERE CATEGORIA IN ('etichette', "
                       "'etichette_lotto') ORDER BY NUMERO"));
    QStringList models;
    while (q.next())
        models << q.value(0).toString() + "|" + q.value(1).toString();
    EXPECT_EQ(models, (QStringList{"etichette|etichette/etichette_articolo.xml",
                                   "etichette_lotto|etichette/etichette_lotto.xml"}));

    install("etichette_articolo.xml");
    QStringList bars;
    QStringList texts;
    render("etichette_articolo.xml", run("GENERA_STAMPA_ETICHETTA"), bars, texts);
    // One empty position, then 2 copies x 2 labels.
    EXPECT_EQ(bars, QStringList(4, QStringLiteral("4006381333931")));
    EXPECT_EQ(texts.count(QStringLiteral("VITE")), 4);
    // The heading is printed on the empty position too: 1 + 4 = 5, against 4 descriptions.
    EXPECT_EQ(texts.count(QStringLiteral("Negozio")), 5);

    install("etichette_lotto.xml");
    // render() appends to both lists, so the article results must be dropped before the lot model
    // is rendered.
    bars.clear();
    texts.clear();
    render("etichette_lotto.xml", run("GENERA_STAMPA_ETICHETTA_LOTTO"), bars, texts);
    // One lot label with quantity 1, times the 2 copies asked by run(), gives 2 barcodes. The
    // empty position draws none.
    EXPECT_EQ(bars, QStringList(2, CDomainLotto::GetCodiceLotto(2026, 7)));
}

namespace label_models_test {

// The queue printing onto a PDF file instead of a chosen printer.
class CCodaSuPdf : public CDlgListaEtichette {
public:
    CCodaSuPdf(CDatabase* database, const QString& pdf) : CDlgListaEtichette(nullptr, database), m_pdf(pdf) {}
    QString m_pdf;
    // Starts at -1 so that a print that never reached StampaDiretta differs from a report of zero
    // pages.
    int m_pagine = -1;
    QString m_titolo;
    QStringList m_foglio;

protected:
    // Takes the place of the printer choice, which would wait for a user. The returned device
    // context receives the ownership of the QPrinter.
    std::unique_ptr<CDC> SelezionaStampante(CDorvoReportEx&) override {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_pdf);
        return CDorvoReportEx::CreatePrinterDC(std::move(printer));
    }
    // Records what is about to be printed, then lets the real printing go on. The run must be read
    // before the base call, since the test finds its rows deleted once printing is over.
    bool StampaDiretta(CDorvoReportEx& report, CDC* dc, bool usaMargini) override {
        m_pagine = report.GetPageCount();
        m_titolo = report.GetTitle();
        QSqlQuery q(GetDatabase()->Connection());
        // Empty positions have a null article, so the count covers only real labels and the
        // minimum is the first position used on the sheet.
        q.exec(QStringLiteral(
                   "SELECT COUNT(*), MIN(POSIZIONE) FROM STAMPA_ETICHETTA WHERE ID_ARTICOLO IS NOT NULL AND "
                   "ID_STAMPA = %1")
                   .arg(report.GetParams().value("p_id_stampa").toLong()));
        if (q.next())
            m_foglio << q.value(0).toString() + "|" + q.value(1).toString();
        return CDlgListaEtichette::StampaDiretta(report, dc, usaMargini);
    }
};

} // namespace label_models_test

TEST_F(LabelModels, TheQueuePrintsItsRunThroughTheShippedModel) {
    db().ExecuteSQL("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22', 'Ordinaria', '22')");
    db().ExecuteSQL("INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA) VALUES ('A1', 'Vite', '22')");
    db().ExecuteSQL(
        "INSERT INTO ETICHETTA (NUMERO, ID_ARTICOLO, DESCRIZIONE, CODICE_EAN, PREZZO, QUANTITA) VALUES "
        "(1, 'A1', 'VITE', '4006381333931', '12.2', 3)");
    install("etichette_articolo.xml");
    const QString pdf = QDir(home()).filePath("etichette.pdf");
    CCodaSuPdf coda(&db(), pdf);
    coda.show();
    // The handler has to be in place before OnEventPrint(), because the options dialog opens
    // inside that call and needs someone to fill it in and confirm it.
    whenShown<CDlgStampaEtichette>([](CDlgStampaEtichette* o) {
        // Starting from position 3 leaves positions 1 and 2 empty.
        o->m_spinDalNumero->setValue(3);
        o->m_spinCopie->setValue(2);
        // Without the preview the run goes straight to StampaDiretta, where this subclass takes
        // its notes.
        o->m_checkAnteprima->setChecked(false);
        o->OnOK();
    });
    coda.OnEventPrint();
    // Two empty positions, then 3 copies x 2; the run's rows gone once printed.
    EXPECT_EQ(coda.m_foglio, QStringList{"6|3"});
    // 2 empty positions and 6 labels fill 8 places of a 3 x 8 sheet, so one page is enough.
    EXPECT_EQ(coda.m_pagine, 1);
    EXPECT_EQ(coda.m_titolo, QStringLiteral("Etichette/Etichette articoli 3 x 8 (70 x 37 mm)"));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    QSqlQuery q(db().Connection());
    ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM STAMPA_ETICHETTA"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}
