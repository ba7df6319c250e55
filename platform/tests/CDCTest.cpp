#include "platform/CDC.h"
#include "platform/CFont.h"
#include "platform/CFontFaceTable.h"

#include <QFontInfo>
#include <QImage>
#include <QRawFont>
#include <gtest/gtest.h>

TEST(CDCTest, LowMetricUnitsAreTenthsOfAMillimetreWithYUpwards) {
    QImage picture(100, 100, QImage::Format_RGB32);
    picture.setDotsPerMeterX(23622); // 600 dots per inch
    picture.setDotsPerMeterY(11811); // 300 dots per inch
    CDC dc;
    ASSERT_TRUE(dc.Attach(&picture));
    EXPECT_FALSE(dc.Attach(&picture));
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 300);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 100);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 0);

    QPoint p(600, 300); // one inch each way
    dc.DPtoLP(&p);
    EXPECT_EQ(p, QPoint(600, 300)); // MM_TEXT: pixels
    EXPECT_EQ(dc.SetMapMode(MM_LOMETRIC), MM_TEXT);
    dc.DPtoLP(&p);
    EXPECT_EQ(p, QPoint(254, -254));
    dc.LPtoDP(&p);
    EXPECT_EQ(p, QPoint(600, 300));
    QSize s(2100, 2970);
    dc.LPtoDP(&s);
    EXPECT_EQ(s, QSize(4961, 3508));

    dc.SetPrintableOffset(QPoint(48, 24));
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 48);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETY), 24);
    dc.DeleteDC();
    EXPECT_FALSE(dc.IsValid());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 0);
}

TEST(CDCTest, TheScreenContextMeasuresAtTheScreensResolution) {
    CDC dc;
    ASSERT_TRUE(dc.CreateScreenDC());
    EXPECT_GT(dc.GetDeviceCaps(LOGPIXELSY), 0);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
}

TEST(CDCTest, TemplateFacesAreDrawnWithDejaVu) {
    const struct {
        const char* face;
        const char* family;
    } faces[] = {{"Verdana", "DejaVu Sans"},
                 {"arial", "DejaVu Sans"},
                 {" Tahoma ", "DejaVu Sans"},
                 {"Times New Roman", "DejaVu Serif"},
                 {"Georgia", "DejaVu Serif"},
                 {"Courier New", "DejaVu Sans Mono"},
                 {"Lucida Console", "DejaVu Sans Mono"},
                 {"Sconosciuto", "DejaVu Sans"},
                 {"", "DejaVu Sans"}};
    for (const auto& f : faces)
        EXPECT_EQ(CFontFaceTable::Family(f.face), f.family) << f.face;

    // Bold and italic are kept, and the installed DejaVu faces draw them.
    LOGFONT lf;
    lf.lfHeight = -35;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = 1;
    lf.lfFaceName = "Times New Roman";
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    EXPECT_FALSE(font.CreateFontIndirect(&lf));
    const QFont& q = font.GetQFont();
    EXPECT_EQ(q.pixelSize(), 35);
    EXPECT_EQ(q.hintingPreference(), QFont::PreferNoHinting);
    const QFontInfo info(q);
    EXPECT_EQ(info.family(), "DejaVu Serif");
    EXPECT_TRUE(info.bold());
    EXPECT_TRUE(info.italic());
    EXPECT_TRUE(QRawFont::fromFont(q).styleName().contains("Italic"))
        << QRawFont::fromFont(q).styleName().toStdString();
    LOGFONT back;
    ASSERT_TRUE(font.GetLogFont(&back));
    EXPECT_EQ(back, lf);
    EXPECT_EQ(back.lfFaceName, "Times New Roman");

    lf.lfFaceName = "Courier New";
    lf.lfWeight = FW_NORMAL;
    CFont mono;
    ASSERT_TRUE(mono.CreateFontIndirect(&lf));
    EXPECT_TRUE(QRawFont::fromFont(mono.GetQFont()).styleName().contains("Oblique"));
}
