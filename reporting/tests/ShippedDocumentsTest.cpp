// The shipped document templates on documents saved as the program saves them: printed to PDF
// through the engine with the parameters the program gives a document's print, the text read
// back with pdftotext.
#include "data/warehouse/CDomainArticolo.h"
#include "data/warehouse/CDomainListiniArticolo.h"
#include "framework/application/CConfigAdministrator.h"
#include "platform/CSqlStatement.h"
#include "reporting/CDRTextBoxEx.h"
#include "reporting/ParametriStampaDocumento.h"
#include "reporting/tests/PriceListArticles.h"
#include "reporting/tests/ReportFixture.h"
#include "reporting/tests/ShopInvoices.h"
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

class ShippedDocuments : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        m_shop = std::make_unique<CShopInvoices>(db());
        CApplicationAdministrator::GetInstance()->GetConfig()->Initialize(&db());
    }
    void TearDown() override {
        m_shop.reset();
        ReportFixture::TearDown();
    }

    CDomainVoceDocumentoMagazzino line(const char* article, const char* description, const char* quantity,
                                       const char* price, bool withVat = false) {
        return m_shop->Line(article, description, quantity, price, withVat);
    }
    long invoice(QList<CDomainVoceDocumentoMagazzino> lines, const char* extraDiscount = nullptr,
                 long causale = CShopInvoices::kFattura) {
        return m_shop->Invoice(std::move(lines), extraDiscount, causale);
    }
    // The invoice printed with the shipped template to PDF, its text with blanks made one: as laid
    // out (a printed row a line), or in reading order (a wrapped text's lines one after another).
    QString printed(long id, bool layout = true,
                    const QString& model = QStringLiteral("doc_mg_fattura.xml")) {
        CDorvoReportEx report;
        for (const auto& param : ParametriStampaDocumento::Magazzino(id))
            report.SetParam(param.first, param.second);
        EXPECT_TRUE(report.CreateReport(QStringLiteral(CORVA_REPORTS_DIR "/documento_magazzino/") + model));
        EXPECT_TRUE(report.Finalize(&m_dc, false)) << m_messages.LastText().toStdString();
        const QString pdf = QDir(home()).filePath(QStringLiteral("%1-%2.pdf").arg(model).arg(id));
        EXPECT_TRUE(report.Export(pdf, CDorvoReportEx::exportPDF));
        QStringList arguments{"-enc", "UTF-8", pdf, "-"};
        if (layout)
            arguments.prepend("-layout");
        QProcess process;
        process.start(QStandardPaths::findExecutable("pdftotext"), arguments);
        process.waitForFinished(-1);
        return QString::fromUtf8(process.readAllStandardOutput()).simplified();
    }
    // The amount printed after a label ("Imponibile 86,77"), in cents; -1 when there is none.
    static long amountAfter(const QString& text, const QString& label) {
        const QRegularExpressionMatch m =
            QRegularExpression(QRegularExpression::escape(label) + QStringLiteral(" (-?[0-9.]+,[0-9]{2})\\b"))
                .match(text);
        return m.hasMatch() ? cents(m.captured(1)) : -1;
    }
    static long cents(QString amount) {
        amount.remove(QLatin1Char('.')).remove(QLatin1Char(','));
        return amount.toLong();
    }

    static constexpr const char* kSocieta = CShopInvoices::kSocieta;
    static constexpr const char* kCliente = CShopInvoices::kNomeCliente;
    std::unique_ptr<CShopInvoices> m_shop;
};

// Lines sold at their price with VAT (10 x 1,99, 3 x 3,333333 and 40 x 1,899 at 22 %, as the counter
// and the pump store them): each prints as it was charged, its price with VAT with the decimals it
// was charged with and its total with VAT (19,90, 10,00 and 75,96, never quantity x a rounded net
// price: 16,30 + 8,19 + 62,40 under a taxable 86,77 was the fault); the lines add up to the lines'
// total and to the document's, 105,86, and the rate's taxable amount and VAT (86,77 and 19,09,
// the VAT taken out once) add up to it.
TEST_F(ShippedDocuments, AnInvoiceOfLinesSoldWithVatAddsUpToItsTotal) {
    const long id =
        invoice({line("A1", "Pane", "10", "1.99", true), line("A2", "Formaggio", "3", "3.333333", true),
                 line("A3", "Gasolio", "40", "1.899", true)});
    const QString text = printed(id);
    EXPECT_TRUE(text.contains("Prezzo i.i. Sconti Om. IVA Importo i.i.")) << text.toStdString();
    for (const char* row : {"A1 Pane 10,000 1,99 22 19,90", "A2 Formaggio 3,000 3,333333 22 10,00",
                            "A3 Gasolio 40,000 1,899 22 75,96"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(row))) << row << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains("IVA 22 (22,00%) Imponibile 86,77 Imposta 19,09")) << text.toStdString();
    EXPECT_EQ(amountAfter(text, "Totale merce IVA inclusa"), 10586) << text.toStdString();
    EXPECT_EQ(amountAfter(text, "Imponibile"), 8677) << text.toStdString();
    EXPECT_EQ(amountAfter(text, "IVA"), 1909) << text.toStdString();
    EXPECT_EQ(amountAfter(text, "TOTALE DOCUMENTO"), 10586) << text.toStdString();
}

// Seven lines of 0,10 sold with VAT at 22 %: the rate keeps the 0,70 they charged and takes the VAT
// out once (taxable 0,57, VAT 0,13), while each line's own net is 0,08 (0,56 for the seven). The
// invoice of such lines prints them as they were charged, with VAT: 0,70 of lines is the document's
// total, and the rate's taxable amount and VAT add up to it.
TEST_F(ShippedDocuments, AnInvoiceOfSmallLinesSoldWithVatAddsUpToItsTotal) {
    QList<CDomainVoceDocumentoMagazzino> lines;
    for (int i = 0; i < 7; ++i)
        lines << line("S1", "Shopper", "1", "0.10", true);
    const long id = invoice(lines);
    const QString text = printed(id);
    EXPECT_EQ(text.count("S1 Shopper 1,000 0,10 22 0,10"), 7) << text.toStdString();
    EXPECT_EQ(amountAfter(text, "Totale merce IVA inclusa"), 70) << text.toStdString();
    EXPECT_TRUE(text.contains("IVA 22 (22,00%) Imponibile 0,57 Imposta 0,13")) << text.toStdString();
    EXPECT_EQ(amountAfter(text, "TOTALE DOCUMENTO"), 70) << text.toStdString();
}

// An extra discount of 10 % on lines sold with VAT (2 x 9,99): each line's total comes to 8,99, so
// the page prints the discount as the 2,00 that takes the lines' 19,98 to the document's 17,98.
TEST_F(ShippedDocuments, AnExtraDiscountOnLinesSoldWithVatAddsUpToTheTotal) {
    const long id =
        invoice({line("V1", "Vino", "1", "9.99", true), line("V2", "Vino rosso", "1", "9.99", true)}, "10");
    const QString text = printed(id);
    const long merce = amountAfter(text, "Totale merce IVA inclusa");
    const long sconto = amountAfter(text, "Sconto extra 10,00%");
    EXPECT_EQ(merce, 1998) << text.toStdString();
    EXPECT_EQ(sconto, -200) << text.toStdString();
    EXPECT_EQ(merce + sconto, amountAfter(text, "TOTALE DOCUMENTO")) << text.toStdString();
    EXPECT_EQ(amountAfter(text, "Imponibile") + amountAfter(text, "IVA"), merce + sconto)
        << text.toStdString();
}

// An extra discount of 3 % on 88,05 of lines: each line's taxable amount is its own amount less 3 %
// (32,35 + 15,07 + 8,89 + 14,55 + 14,54 = 85,40), so the page prints the discount as the 2,65 that
// takes the lines to it, not 3 % of their total (2,6415 stored, 2,64 printed).
TEST_F(ShippedDocuments, AnExtraDiscountIsPrintedAndAddsUpToTheTaxableAmount) {
    const long id = invoice({line("B1", "Prosciutto", "1", "33.35"), line("B2", "Salame", "1", "15.54"),
                             line("B3", "Caffè", "1", "9.17"), line("B4", "Vino", "1", "15.00"),
                             line("B5", "Miele", "1", "14.99")},
                            "3");
    const QString text = printed(id);
    const long merce = amountAfter(text, "Totale merce");
    const long sconto = amountAfter(text, "Sconto extra 3,00%");
    const long imponibile = amountAfter(text, "Imponibile");
    EXPECT_EQ(merce, 8805) << text.toStdString();
    EXPECT_EQ(sconto, -265) << text.toStdString();
    EXPECT_EQ(imponibile, 8540) << text.toStdString();
    EXPECT_EQ(merce + sconto, imponibile);
    // The VAT row's taxable amount is the page's.
    EXPECT_TRUE(text.contains("IVA 22 (22,00%) Imponibile 85,40 Imposta")) << text.toStdString();
}

// The seller's and the customer's names and a line's description of 60-70 characters print whole
// (their boxes grow) on the invoice and on the receipt form, and the lines below them are not
// covered.
TEST_F(ShippedDocuments, LongNamesAndDescriptionsPrintWhole) {
    const char* descrizione = "Olio extravergine di oliva biologico spremuto a freddo, bottiglia 1 l";
    const long id =
        invoice({line("C1", descrizione, "2", "12.50"), line("C2", "Aceto balsamico", "1", "4.00")});
    // The invoice and the receipt form alike.
    for (const char* model : {"doc_mg_fattura.xml", "doc_mg_ricevuta_fiscale.xml"}) {
        const QString reading = printed(id, false, QString::fromLatin1(model));
        for (const char* whole : {kSocieta, kCliente, descrizione})
            EXPECT_TRUE(reading.contains(QString::fromUtf8(whole))) << model << ": " << whole << "\n"
                                                                    << reading.toStdString();
    }
    const QString text = printed(id);
    EXPECT_TRUE(text.contains("C2 Aceto balsamico 1,000 4,00 22 4,00")) << text.toStdString();
    EXPECT_EQ(amountAfter(text, "Imponibile"), 2900) << text.toStdString();
}

// Each shipped document template exported to PDF keeps its title whole, the document's kind,
// number and date: a text the layout grew to its lines prints those lines in the PDF too (the
// PDF font's own wrap broke the title elsewhere and cut what no longer fitted its box).
TEST_F(ShippedDocuments, ExportedDocumentsKeepTheirNumberAndDate) {
    const long id = invoice({line("C1", "Aceto balsamico", "1", "4.00")}, nullptr, 109);
    const struct {
        const char* model;
        const char* title;
    } templates[] = {
        {"doc_mg_fattura.xml", "FATTURA DIFFERITA N° 1 del 05/03/2026"},
        {"doc_mg_ricevuta_fiscale.xml", "RICEVUTA FISCALE N° 1 del 05/03/2026"}, // a form of its own kind
    };
    for (const auto& [model, title] : templates) {
        for (const bool layout : {true, false}) {
            const QString text = printed(id, layout, QString::fromLatin1(model));
            EXPECT_TRUE(text.contains(QString::fromUtf8(title)))
                << model << (layout ? " (layout)" : " (reading)") << "\n"
                << text.toStdString();
        }
    }
}

// The footer of each shipped document at any length of the invoice's notes: no text of the footer
// overlaps another of its elements (the totals' titles stood over the notes' right edge), the
// notes print whole, and the lines of the last page end above the footer, which grows with the
// notes; the last case fills the first page with lines down into the footer's place.
TEST_F(ShippedDocuments, TheFooterNotesNeverOverlapTheTotalsOrTheLines) {
    const QString line =
        QStringLiteral("Consegna al piano terra, citofono Rossi, orario 8-12 escluso il sabato");
    const struct {
        int noteLines;
        int invoiceLines;
    } cases[] = {{0, 2}, {1, 2}, {6, 2}, {25, 2}, {6, 40}};
    for (const auto& c : cases) {
        QStringList note;
        for (int i = 1; i <= c.noteLines; ++i)
            note << QStringLiteral("%1. %2").arg(i).arg(line);
        QList<CDomainVoceDocumentoMagazzino> lines;
        for (int i = 1; i <= c.invoiceLines; ++i)
            lines << this->line("P1", "Pane", "1", "2.00");
        const long id = m_shop->Invoice(lines, nullptr, CShopInvoices::kFattura, false, note.join('\n'));
        for (const char* model : {"doc_mg_fattura.xml", "doc_mg_ricevuta_fiscale.xml"}) {
            SCOPED_TRACE(QStringLiteral("%1: %2 note lines, %3 lines")
                             .arg(QLatin1String(model))
                             .arg(c.noteLines)
                             .arg(c.invoiceLines)
                             .toStdString());
            CDorvoReportEx report;
            for (const auto& param : ParametriStampaDocumento::Magazzino(id))
                report.SetParam(param.first, param.second);
            ASSERT_TRUE(report.CreateReport(QStringLiteral(CORVA_REPORTS_DIR "/documento_magazzino/") +
                                            QLatin1String(model)));
            ASSERT_TRUE(report.Finalize(&m_dc, false)) << m_messages.LastText().toStdString();
            // The footer's texts that show something, by their rectangles on the last page.
            QList<QPair<QString, CRect>> boxes;
            for (const CDRElementEx* element : report.GetReportFtrItems())
                if (const auto* box = dynamic_cast<const CDRTextBoxEx*>(element);
                    box && !box->m_strText.isEmpty())
                    boxes.append({box->m_strText, box->GetRect()});
            ASSERT_GE(boxes.size(), 2);
            for (int i = 0; i < boxes.size(); ++i)
                for (int j = i + 1; j < boxes.size(); ++j) {
                    const CRect& a = boxes[i].second;
                    const CRect& b = boxes[j].second;
                    EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                        << boxes[i].first.toStdString() << " / " << boxes[j].first.toStdString();
                }
            const int footerTop = report.GetReportFtrTop();
            for (const auto& box : boxes)
                EXPECT_GE(box.second.top, footerTop) << box.first.toStdString();
            int first = 0;
            int last = -1;
            report.GetPageItemRange(report.GetPageCount() - 1, first, last);
            for (int i = first; i <= last; ++i) {
                const CDRElementEx* element = report.GetReportItems()[i];
                EXPECT_LE(element->m_nRowTop + element->GetRect().bottom, footerTop);
            }
        }
        // The invoice prints its notes whole, every line of them, and its total.
        const QString reading = printed(id, false);
        for (const QString& noteLine : note)
            EXPECT_TRUE(reading.contains(noteLine)) << noteLine.toStdString() << "\n"
                                                    << reading.toStdString();
        EXPECT_TRUE(reading.contains(QStringLiteral("TOTALE DOCUMENTO"))) << reading.toStdString();
    }
}

} // namespace

namespace {

class ShippedPriceList : public ShippedDocuments {
protected:
    // The shipped price list laid out for the list the "Listino" dialog's condition chooses (none:
    // no condition, every sale list).
    void layPriceList(CDorvoReportEx& report, const char* list) {
        report.SetParam("p_dsn", m_dsn);
        if (list) {
            report.SetParam("parametro", "WHERE ( LIST_ID = ? ) ");
            report.SetParametroValues({QString::fromLatin1(list)});
        }
        ASSERT_TRUE(report.CreateReport(QStringLiteral(CORVA_REPORTS_DIR "/magazzino/listino.xml")));
        ASSERT_TRUE(report.Finalize(&m_dc, false)) << m_messages.LastText().toStdString();
    }
    // Its rows, a row's cells joined by "|".
    QStringList priceListRows(CDorvoReportEx& report) {
        QStringList rows;
        for (const QStringList& row : rowTexts(report))
            rows << row.join('|');
        return rows;
    }
};

// The shipped price list prints the list the price-list dialog's condition chooses, under its
// name: the official sale list, another list, and the purchase list only when it is the one
// chosen; without a condition every sale list, the purchase prices left out. A sale price kept
// without VAT prints with the VAT of the article's rate added (also a large one, 150.000,00, whose
// product with the rate once overflowed); a purchase price has none.
TEST_F(ShippedPriceList, EachListPrintsUnderItsNameAndPurchasePricesOnlyWhenChosen) {
    db().ExecuteSQL("INSERT INTO ARTICOLO (ID, DESCRIZIONE, UM, ID_IVA, PREZZO_PZ_EURO, PREZZO_ACQ_PZ_EURO) "
                    "VALUES ('A001', 'PASTA DI SEMOLA 500 G', 'PZ', '22', '1.35', '0.80')");
    db().ExecuteSQL("INSERT INTO ARTICOLO (ID, DESCRIZIONE, UM, ID_IVA, PREZZO_PZ_EURO) "
                    "VALUES ('T001', 'TRATTORE', 'PZ', '22', '150000')");
    db().ExecuteSQL("INSERT INTO LISTINO (ID, DESCRIZIONE) VALUES ('RIV', 'Rivenditori')");
    db().ExecuteSQL(
        "INSERT INTO LISTINO_ARTICOLO (ID_LISTINO, ID_ARTICOLO, PREZZO) VALUES ('RIV', 'A001', '1.10')");
    const struct {
        const char* list; // null: no condition
        QStringList rows;
    } cases[] = {
        {"UFF",
         {"Listino UFF - Listino ufficiale", "A001|PASTA DI SEMOLA 500 G||1,35|1,65",
          "T001|TRATTORE||150.000,00|183.000,00"}},
        {"RIV", {"Listino RIV - Rivenditori", "A001|PASTA DI SEMOLA 500 G||1,10|1,34"}},
        {"ACQ",
         {"Listino ACQ - Listino acquisto ufficiale", "A001|PASTA DI SEMOLA 500 G||0,80|",
          "T001|TRATTORE|||"}},
        {nullptr,
         {"Listino UFF - Listino ufficiale", "A001|PASTA DI SEMOLA 500 G||1,35|1,65",
          "T001|TRATTORE||150.000,00|183.000,00", "Listino RIV - Rivenditori",
          "A001|PASTA DI SEMOLA 500 G||1,10|1,34"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list ? c.list : "no condition");
        CDorvoReportEx report;
        ASSERT_NO_FATAL_FAILURE(layPriceList(report, c.list));
        EXPECT_EQ(priceListRows(report), c.rows);
    }
}

// The price list prints what the shop charges: a fuel at 1,899 a litre and a coffee at 1,20 with
// VAT print so under "Prezzo (i.i.)", beside their net prices under "Prezzo (i.e.)" (1,56 and 1,09
// was all the list printed, under "Prezzo"); a list's price with VAT as the list keeps it.
TEST_F(ShippedPriceList, SalePricesPrintAsChargedWithVatBesideTheNetPrices) {
    price_list_articles::SaveFuelAndCoffee(db());
    db().ExecuteSQL("INSERT INTO LISTINO (ID, DESCRIZIONE) VALUES ('BAR', 'Banco bar')");
    CDomainListiniArticolo prezzi(&db());
    prezzi.Set_ID_ARTICOLO("CAFFE");
    prezzi.Set_PREZZI({{"BAR", "0.91", "1"}});
    ASSERT_TRUE(prezzi.DB_AddNew());
    const QString netFuel = price_list_articles::NetFuel(db());
    ASSERT_EQ(
        CSqlStatement::Scalar(&db(), "SELECT PREZZO_PZ_EURO FROM ARTICOLO WHERE ID = 'CAFFE'").toString(),
        "1.09");

    const struct {
        const char* list; // null: no condition
        QStringList rows;
    } cases[] = {
        {"UFF",
         {"Listino UFF - Listino ufficiale", "BENZ|Benzina||" + netFuel + "|1,899",
          "CAFFE|Caffe espresso||1,09|1,20"}},
        {nullptr,
         {"Listino UFF - Listino ufficiale", "BENZ|Benzina||" + netFuel + "|1,899",
          "CAFFE|Caffe espresso||1,09|1,20", "Listino BAR - Banco bar", "CAFFE|Caffe espresso||0,91|1,00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list ? c.list : "no condition");
        CDorvoReportEx report;
        ASSERT_NO_FATAL_FAILURE(layPriceList(report, c.list));
        EXPECT_EQ(priceListRows(report), c.rows);
        // The exported page says which price is which, and shows the fuel's three decimals.
        const QString pdf =
            QDir(home()).filePath(QStringLiteral("listino-%1.pdf").arg(c.list ? c.list : "tutti"));
        ASSERT_TRUE(report.Export(pdf, CDorvoReportEx::exportPDF));
        QProcess process;
        process.start(QStandardPaths::findExecutable("pdftotext"), {"-layout", "-enc", "UTF-8", pdf, "-"});
        process.waitForFinished(-1);
        const QString text = QString::fromUtf8(process.readAllStandardOutput()).simplified();
        for (const QString& printed :
             {QStringLiteral("Prezzo (i.e.) Prezzo (i.i.)"), "BENZ Benzina " + netFuel + " 1,899",
              QStringLiteral("CAFFE Caffe espresso 1,09 1,20")})
            EXPECT_TRUE(text.contains(printed)) << printed.toStdString() << "\n" << text.toStdString();
    }
}

} // namespace
