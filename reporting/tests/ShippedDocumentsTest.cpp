// The shipped document templates on documents saved as the program saves them: printed to PDF
// through the engine with the parameters the program gives a document's print, the text read
// back with pdftotext.
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "framework/application/CConfigAdministrator.h"
#include "platform/CClock.h"
#include "platform/LocaleService.h"
#include "reporting/ParametriStampaDocumento.h"
#include "reporting/tests/ReportFixture.h"
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

constexpr long kFattura = 101; // the invoice causal a new database ships

Decimal decimal(const char* text) {
    return Decimal(QString::fromLatin1(text), LOCALE_INVARIANT);
}

class ShippedDocuments : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        CClock::SetNow(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
        CConfigReader::SetApplicationDatabase(&db());
        // The shop as the initial configuration writes it: the company and its billing site.
        db().ExecuteSQL("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE, PARTITAIVA) VALUES (1, 'Bottega', ?, "
                        "'01234567890')",
                        {QString::fromUtf8(kSocieta)});
        db().ExecuteSQL("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA, SEDEFATTURAZIONE) VALUES (1, "
                        "'Via Roma 1', 1, 1)");
        db().ExecuteSQL("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, PARTITAIVA, F_TIPO_RAPPORTO) VALUES (7, ?, "
                        "'09876543210', 2)",
                        {QString::fromUtf8(kCliente)});
        CLoggedUser user;
        user.SetIDSOCIETA(1);
        user.SetIDSEDEFATTURAZIONE(1);
        user.SetIDSEDESOCIETA(1);
        CLoggedUser::SetCurrent(user);
        CApplicationAdministrator::GetInstance()->GetConfig()->Initialize(&db());
    }
    void TearDown() override {
        CLoggedUser::Reset();
        CClock::Reset();
        CConfigReader::SetApplicationDatabase(nullptr);
        ReportFixture::TearDown();
    }

    // An article line at a net price, or sold at its price with VAT (as the counter stores it).
    CDomainVoceDocumentoMagazzino line(const char* article, const char* description, const char* quantity,
                                       const char* price, bool withVat = false) {
        CDomainVoceDocumentoMagazzino v(&db());
        v.Set_ID_ARTICOLO(QString::fromLatin1(article));
        v.Set_DESCRIZIONE(QString::fromUtf8(description));
        v.Set_QUANTITA(decimal(quantity));
        v.Set_ID_IVA(QStringLiteral("22"), true);
        if (withVat) {
            v.Set_SCONTA_IVA(CDomainVoceDocumento::kPrezzoIvaInclusa);
            v.Set_PREZZO_PZ_IVATO(decimal(price), true);
        } else {
            v.Set_PREZZO_PZ(decimal(price), true);
        }
        return v;
    }
    // An invoice to the customer with the lines, saved; its id.
    long invoice(QList<CDomainVoceDocumentoMagazzino> lines, const char* extraDiscount = nullptr) {
        CDomainDocumentoMagazzino d(&db());
        d.SetCausale(kFattura);
        d.Set_CLI_FAT_ID(7);
        d.Load_Cliente();
        if (extraDiscount)
            d.Set_SCONTO_EXTRA(decimal(extraDiscount));
        for (CDomainVoceDocumentoMagazzino& v : lines)
            d.Fwd_DETTAGLIO_Add(&v);
        d.Ricalcola_TOTALI();
        EXPECT_TRUE(d.DB_AddNew()) << m_messages.LastText().toStdString();
        return d.Get_ID();
    }
    // The invoice printed with the shipped template to PDF, its text with blanks made one: as laid
    // out (a printed row a line), or in reading order (a wrapped text's lines one after another).
    QString printed(long id, bool layout = true) {
        CDorvoReportEx report;
        for (const auto& param : ParametriStampaDocumento::Magazzino(id))
            report.SetParam(param.first, param.second);
        EXPECT_TRUE(report.CreateReport(QStringLiteral(CORVA_REPORTS_DIR "/documento_magazzino/doc_mg_fattura.xml")));
        EXPECT_TRUE(report.Finalize(&m_dc, false)) << m_messages.LastText().toStdString();
        const QString pdf = QDir(home()).filePath(QStringLiteral("fattura%1.pdf").arg(id));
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

    static constexpr const char* kSocieta = "Bottega Alimentari e Gastronomia dei Fratelli Bianchi e Figli S.r.l.";
    static constexpr const char* kCliente = "Cooperativa Agricola e Casearia della Valle del Serio Società Agricola";
};

// Lines sold at their price with VAT (10 x 1,99, 3 x 3,333333 and 40 x 1,899 at 22 %, as the counter
// and the pump store them): each prints its net amount as the line is valued (19,90, 10,00 and
// 75,96 with VAT divided once: 16,31, 8,20 and 62,26, never quantity x a rounded net price), and
// they add up to the lines' total and to the taxable amount, 86,77.
TEST_F(ShippedDocuments, AnInvoiceOfLinesSoldWithVatAddsUpToItsTaxableAmount) {
    const long id = invoice({line("A1", "Pane", "10", "1.99", true), line("A2", "Formaggio", "3", "3.333333", true),
                             line("A3", "Gasolio", "40", "1.899", true)});
    const QString text = printed(id);
    for (const char* row : {"A1 Pane 10,000 1,63 22 16,31", "A2 Formaggio 3,000 2,73 22 8,20", "A3 Gasolio 40,000 1,56 22 62,26"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(row))) << row << "\n" << text.toStdString();
    EXPECT_EQ(amountAfter(text, "Totale merce"), 8677) << text.toStdString();
    EXPECT_EQ(amountAfter(text, "Imponibile"), 8677) << text.toStdString();
    EXPECT_EQ(amountAfter(text, "TOTALE DOCUMENTO"), 10586) << text.toStdString();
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
// (their boxes grow), and the lines below them are not covered.
TEST_F(ShippedDocuments, LongNamesAndDescriptionsPrintWhole) {
    const char* descrizione = "Olio extravergine di oliva biologico spremuto a freddo, bottiglia 1 l";
    const long id = invoice({line("C1", descrizione, "2", "12.50"), line("C2", "Aceto balsamico", "1", "4.00")});
    const QString reading = printed(id, false);
    for (const char* whole : {kSocieta, kCliente, descrizione})
        EXPECT_TRUE(reading.contains(QString::fromUtf8(whole))) << whole << "\n" << reading.toStdString();
    const QString text = printed(id);
    EXPECT_TRUE(text.contains("C2 Aceto balsamico 1,000 4,00 22 4,00")) << text.toStdString();
    EXPECT_EQ(amountAfter(text, "Imponibile"), 2900) << text.toStdString();
}

} // namespace
