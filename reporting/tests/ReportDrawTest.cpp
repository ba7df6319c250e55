#include "dblib/CCode32.h"
#include "reporting/tests/ReportFixture.h"

#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class ReportDraw : public ReportFixture {
protected:
    // One data row holding the content, drawn on page 0.
    QImage draw(const QString& content, CDorvoReportEx** built = nullptr) {
        m_report = build(head(set("uno", "SELECT * FROM R_RIGHE WHERE ID = 1")) +
                         "<body><datasection set=\"uno\">" + content + "</datasection></body>");
        if (built)
            *built = m_report.get();
        return renderPage(*m_report, 0);
    }
    std::unique_ptr<CDorvoReportEx> m_report;
};

const QString kFont = QStringLiteral("<font id=\"t\" face=\"Verdana\" size=\"12\"/>");

// A preview: the page drawn through the widget's own painter, which is scaled by half and
// carries a pen of its own; after the page the painter must be as the widget left it.
class CPreviewWidget : public QWidget {
public:
    explicit CPreviewWidget(CDorvoReportEx* report) : m_report(report) { resize(400, 400); }
    bool m_restored = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.scale(0.5, 0.5);
        painter.setPen(QPen(Qt::green, 7));
        CDC dc;
        dc.AttachPainter(&painter);
        m_report->DrawCurrentPage(&dc, 0, 0);
        dc.ReleasePainter();
        m_restored = painter.worldTransform() == QTransform::fromScale(0.5, 0.5) &&
                     painter.pen() == QPen(Qt::green, 7);
    }

private:
    CDorvoReportEx* m_report;
};

} // namespace

TEST_F(ReportDraw, TextIsAlignedAndClippedInTheContentRectangle) {
    addRow(1, "A", "x", "r1", 1.0, 1);
    m_report = build(
        head(set("uno", "SELECT * FROM R_RIGHE WHERE ID = 1"), kFont) +
        "<body><datasection set=\"uno\">"
        // Boxes 600 × 200 at x 100, one below the other every 300; content 103..697 × +3..+197.
        "<text font=\"t\" left=\"100\" top=\"100\" width=\"600\" height=\"200\" multiline=\"no\" align=\"right\" "
        "valign=\"top\">Mxy</text>"
        "<text font=\"t\" left=\"100\" top=\"400\" width=\"600\" height=\"200\" multiline=\"no\" align=\"center\" "
        "valign=\"vcenter\">Mxy</text>"
        "<text font=\"t\" left=\"100\" top=\"700\" width=\"600\" height=\"200\">Mxy<br/>Mxy</text>"
        "<text font=\"t\" left=\"100\" top=\"1000\" width=\"600\" height=\"200\" valign=\"top\">Mxy<br/>Mxy</text>"
        "<text font=\"t\" left=\"100\" top=\"1300\" width=\"600\" height=\"200\" valign=\"vcenter\">Mxy</text>"
        "<text font=\"t\" left=\"100\" top=\"1600\" width=\"100\" height=\"60\" multiline=\"no\" "
        "valign=\"top\">Una riga molto lunga</text>"
        "<text font=\"t\" left=\"100\" top=\"1900\" width=\"600\" height=\"200\" label=\"Etichetta\" "
        "valign=\"top\" mleft=\"50\">Mxy</text>"
        "<text font=\"t\" left=\"100\" top=\"2200\" width=\"600\" height=\"200\" valign=\"top\" "
        "color=\"FF0000\" btop=\"no\" bbottom=\"no\" bleft=\"no\" bright=\"no\">Rosso</text>"
        "</datasection></body>");
    const QImage page = renderPage(*m_report, 0);
    // The text inside each box (the frame's lines excluded).
    auto text = [&page](int top, int height = 200, int width = 600) {
        return ink(page, QRect(103, top + 3, width - 6, height - 6));
    };
    const QRect rightTop = text(100);
    EXPECT_GE(rightTop.right(), 680);
    EXPECT_LE(rightTop.right(), 696);
    EXPECT_GT(rightTop.left(), 500);
    EXPECT_LE(rightTop.top(), 120);

    const QRect centred = text(400);
    EXPECT_NEAR(centred.center().x(), 400, 6);
    EXPECT_NEAR(centred.center().y(), 500, 15);

    // Several lines: the block at the bottom by default, at the top with "top", in the middle
    // with "vcenter".
    const QRect bottom = text(700);
    EXPECT_GE(bottom.bottom(), 860);
    EXPECT_GT(bottom.height(), 60); // two lines
    EXPECT_LE(bottom.left(), 110);
    const QRect top = text(1000);
    EXPECT_LE(top.top(), 1020);
    EXPECT_GT(top.height(), 60);
    const QRect middle = text(1300);
    EXPECT_NEAR(middle.center().y(), 1400, 15);

    // Cut at the content rectangle.
    const QRect clipped = ink(page, QRect(0, 1590, 2100, 80));
    EXPECT_LE(clipped.right(), 200);
    const QRect inside = ink(page, QRect(104, 1604, 92, 52));
    EXPECT_FALSE(inside.isEmpty());
    EXPECT_LE(inside.right(), 196);

    // A label at the top of the box, the text 30 lower and moved by its margin.
    const QRect label = ink(page, QRect(103, 1903, 594, 27));
    EXPECT_GE(label.left(), 110);
    EXPECT_LT(label.left(), 130);
    const QRect labelled = ink(page, QRect(103, 1935, 594, 160));
    EXPECT_GE(labelled.left(), 153);
    EXPECT_LE(labelled.top(), 1955);

    // The text colour; no frame when every side is off.
    bool red = false;
    const QRect coloured = ink(page, QRect(90, 2190, 620, 220));
    for (int y = coloured.top(); y <= coloured.bottom() && !red; ++y)
        for (int x = coloured.left(); x <= coloured.right() && !red; ++x)
            red = QColor(page.pixel(x, y)) == QColor(255, 0, 0);
    EXPECT_TRUE(red);
    EXPECT_GT(coloured.left(), 100);
}

TEST_F(ReportDraw, WatermarkCaptionAndPen) {
    addRow(1, "A", "x", "r1", 1.0, 1);
    CDorvoReportEx* report = nullptr;
    QImage page = draw("<hline left=\"100\" right=\"900\" top=\"100\"/>", &report);
    // The report's pen: 2 units.
    const QRect line = ink(page, QRect(0, 90, 2100, 20));
    EXPECT_EQ(line.top(), 99);
    EXPECT_EQ(line.height(), 2);
    EXPECT_NEAR(line.left(), 100, 1);
    EXPECT_NEAR(line.right(), 900, 1);

    // The watermark runs in light grey from upper left to lower right across the page's centre.
    report->SetWatermark("BOZZA");
    page = renderPage(*report, 0);
    QRect grey;
    QPoint leftmost(2100, 0), rightmost(0, 0);
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (QColor(page.pixel(x, y)) == QColor(228, 228, 228)) {
                grey |= QRect(x, y, 1, 1);
                if (x < leftmost.x())
                    leftmost = QPoint(x, y);
                if (x > rightmost.x())
                    rightmost = QPoint(x, y);
            }
    ASSERT_FALSE(grey.isEmpty());
    EXPECT_NEAR(grey.center().x(), 1050, 60);
    EXPECT_NEAR(grey.center().y(), 1485, 120);
    EXPECT_LT(leftmost.y(), rightmost.y());
    EXPECT_GT(grey.height(), 300);

    // The caption: on the current page with its flag only, along the left edge, ending 1 cm
    // above the bottom.
    report->SetWatermark(QString());
    const QRect strip(0, 0, 60, 2970);
    EXPECT_TRUE(ink(renderPage(*report, 0), strip).isEmpty());
    const QRect caption = ink(renderPage(*report, 0, true), strip);
    ASSERT_FALSE(caption.isEmpty());
    EXPECT_GE(caption.left(), 10);
    EXPECT_LE(caption.bottom(), 2870);
    EXPECT_GT(caption.height(), 5 * caption.width());
    report->SetPrintCaption(0);
    EXPECT_TRUE(ink(renderPage(*report, 0, true), strip).isEmpty());
}

TEST_F(ReportDraw, BarcodesDecodeBackToTheirCodes) {
    const QString zbarimg = QStandardPaths::findExecutable("zbarimg");
    ASSERT_FALSE(zbarimg.isEmpty()) << "zbarimg (zbar-tools) is needed";
    const QString code32 = QStringLiteral("A012345676");
    addRow(1, "A", "x", "r1", 1.0, 1, {}, "4006381333931");
    addRow(2, "A", "x", "r2", 1.0, 1, {}, "96385074");
    addRow(3, "A", "x", "r3", 1.0, 1, {}, code32);
    auto typed = [&](int id, const char* type) {
        auto r = build(head(set("righe", QStringLiteral("SELECT * FROM R_RIGHE WHERE ID = %1").arg(id)), kFont) +
                       QStringLiteral("<body><datasection set=\"righe\">"
                                      "<data set=\"righe\" field=\"importo\" type=\"%1\" font=\"t\" left=\"200\" "
                                      "width=\"700\" height=\"350\" btop=\"no\" bbottom=\"no\" bleft=\"no\" "
                                      "bright=\"no\"/></datasection></body>")
                           .arg(type));
        return renderPage(*r, 0);
    };
    const QString expected[] = {"4006381333931", "96385074", CCode32::StrToCode39FontStr(code32).mid(1, 6)};
    const char* types[] = {"ean13", "ean13", "code32"};
    for (int i = 0; i < 3; ++i) {
        const QImage page = typed(i + 1, types[i]);
        // Bars across the box's width, the digits below them.
        const QRect bars = ink(page, QRect(0, 0, 2100, 400));
        EXPECT_GE(bars.left(), 200);
        EXPECT_LE(bars.right(), 900);
        EXPECT_GT(bars.width(), 500);
        const QString file = QDir(home()).filePath(QStringLiteral("codice%1.png").arg(i));
        ASSERT_TRUE(page.copy(0, 0, 1100, 450).save(file));
        QProcess zbar;
        zbar.start(zbarimg, {"--quiet", "--raw", file});
        ASSERT_TRUE(zbar.waitForFinished(30000));
        EXPECT_EQ(QString::fromLatin1(zbar.readAllStandardOutput()).trimmed(), expected[i]) << types[i];
    }
    // A code that draws nothing (an EAN of 9 digits) shows no bars and no font text; one with
    // a wrong check digit shows its digits on the box's bottom line, without bars.
    db().ExecuteSQL("UPDATE R_RIGHE SET IMPORTO = '123456789' WHERE ID = 1");
    EXPECT_TRUE(ink(typed(1, "ean13"), QRect(0, 0, 2100, 400)).isEmpty());
    db().ExecuteSQL("UPDATE R_RIGHE SET IMPORTO = '4006381333932' WHERE ID = 1");
    const QRect digits = ink(typed(1, "ean13"), QRect(0, 0, 2100, 400));
    ASSERT_FALSE(digits.isEmpty());
    EXPECT_GE(digits.top(), 290);
    EXPECT_LE(digits.bottom(), 350);
    EXPECT_NEAR(digits.center().x(), 550, 10);
}

TEST_F(ReportDraw, APreviewWidgetAndAPrinterDrawThePage) {
    addRow(1, "A", "x", "r1", 1.0, 1);
    CDorvoReportEx* report = nullptr;
    // A red square of one inch, one inch from the page's corner.
    draw("<rectangle left=\"254\" top=\"254\" width=\"254\" height=\"254\" bgcolor=\"FF0000\"/>", &report);
    report->SetPrintCaption(0);
    CPreviewWidget widget(report);
    const QImage shown = widget.grab().toImage();
    EXPECT_TRUE(widget.m_restored);
    // At the widget's resolution, halved by its painter.
    const double inch = widget.logicalDpiX() / 2.0;
    const auto at = [&shown](double x, double y) {
        return QColor(shown.pixel(static_cast<int>(x), static_cast<int>(y)));
    };
    EXPECT_EQ(at(1.5 * inch, 1.5 * inch), QColor(255, 0, 0));
    EXPECT_EQ(at(0.8 * inch, 1.5 * inch), QColor(Qt::white));
    EXPECT_EQ(at(2.2 * inch, 1.5 * inch), QColor(Qt::white));
    EXPECT_EQ(at(1.5 * inch, 2.2 * inch), QColor(Qt::white));

    // A printer (writing a PDF here) is a printing context at its own resolution.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir(home()).filePath("stampa.pdf"));
    CDC dc;
    ASSERT_TRUE(dc.Attach(&printer));
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), printer.resolution());
    report->DrawCurrentPage(&dc, 0, 0);
    dc.DeleteDC();
    EXPECT_GT(QFileInfo(QDir(home()).filePath("stampa.pdf")).size(), 0);
    EXPECT_FALSE(m_dc.IsPrinting());
}
