/*
 * Checks drawing and measuring through CDC, for the greater part on pictures in memory whose
 * resolution is set by the case, so that results can be compared in pixels. The text cases build a
 * PictureContext, draw at negative y (the units grow upwards) and look at the box of dark pixels
 * that Ink() finds. The painter has to be released before the picture is read. Limits are loose
 * where they depend on the shape of the letters and exact where the mapping alone decides.
 */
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
    // A context that has a picture refuses another Attach, even of the same picture.
    EXPECT_FALSE(dc.Attach(&picture));
    // 23622 dots per metre x 0.0254 is 599.9988: the resolution is rounded, since cutting it would
    // give 599.
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 300);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 100);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 0);

    QPoint p(600, 300); // one inch each way
    dc.DPtoLP(&p);
    EXPECT_EQ(p, QPoint(600, 300)); // MM_TEXT: pixels
    EXPECT_EQ(dc.SetMapMode(MM_LOMETRIC), MM_TEXT);
    dc.DPtoLP(&p);
    // An inch is 254 tenths of a millimetre on both axes, though it is 600 pixels across and 300
    // down.
    EXPECT_EQ(p, QPoint(254, -254));
    dc.LPtoDP(&p);
    EXPECT_EQ(p, QPoint(600, 300));
    QSize s(2100, 2970);
    dc.LPtoDP(&s);
    // 2100 x 600 / 254 = 4960.6 and 2970 x 300 / 254 = 3507.9, each rounded to the nearest pixel.
    // A size has no direction, so its height keeps its sign where a point's y changes it.
    EXPECT_EQ(s, QSize(4961, 3508));

    dc.SetPrintableOffset(QPoint(48, 24));
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 48);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETY), 24);
    dc.DeleteDC();
    EXPECT_FALSE(dc.IsValid());
    // A context without a device answers 0.
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 0);
}

TEST(CDCTest, TheScreenContextMeasuresAtTheScreensResolution) {
    CDC dc;
    ASSERT_TRUE(dc.CreateScreenDC());
    EXPECT_GT(dc.GetDeviceCaps(LOGPIXELSY), 0);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
}

TEST(CDCTest, TemplateFacesAreDrawnWithDejaVu) {
    // Letter case and surrounding blanks do not count, and an unknown or empty name falls back to
    // DejaVu Sans.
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
    // A negative height is that of the characters themselves, without the line's inner leading, so
    // it becomes the font's pixel size.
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
    // The style name comes from the face that was loaded, so it tells an installed italic from an
    // upright face merely slanted.
    EXPECT_TRUE(QRawFont::fromFont(q).styleName().contains("Italic"))
        << QRawFont::fromFont(q).styleName().toStdString();
    LOGFONT back;
    ASSERT_TRUE(font.GetLogFont(&back));
    EXPECT_EQ(back, lf);
    // The description gives back the name that was asked for, not the DejaVu family that draws it.
    EXPECT_EQ(back.lfFaceName, "Times New Roman");

    lf.lfFaceName = "Courier New";
    lf.lfWeight = FW_NORMAL;
    CFont mono;
    ASSERT_TRUE(mono.CreateFontIndirect(&lf));
    // lfItalic is still 1 from above; DejaVu Sans Mono calls its slanted face Oblique, not Italic.
    EXPECT_TRUE(QRawFont::fromFont(mono.GetQFont()).styleName().contains("Oblique"));
}

namespace {

// A 254 dots-per-inch picture (one low-metric unit is one pixel) and a context drawing on it.
struct PictureContext {
    // Declared before the context, so that it is destroyed after it: the context draws on this
    // picture.
    QImage picture;
    CDC dc;
    CFont font;
    // The escapement is in tenths of a degree, counter-clockwise: 900 is a quarter turn.
    explicit PictureContext(int width = 800, int height = 400, LONG escapement = 0)
        : picture(width, height, QImage::Format_RGB32) {
        picture.setDotsPerMeterX(10000);
        picture.setDotsPerMeterY(10000);
        picture.fill(Qt::white);
        dc.Attach(&picture);
        dc.SetMapMode(MM_LOMETRIC);
        dc.SetBkMode(TRANSPARENT);
        LOGFONT lf;
        lf.lfHeight = -40;
        lf.lfWeight = FW_NORMAL;
        lf.lfEscapement = escapement;
        lf.lfFaceName = QStringLiteral("DejaVu Sans");
        font.CreateFontIndirect(&lf);
        dc.SelectObject(&font);
    }
    // The box around every pixel that is not white.
    QRect Ink() {
        dc.ReleasePainter();
        // Greys of 200 and above are left out, so the faint edges of smoothed letters do not widen
        // the box. With no ink the box stays empty.
        QRect box;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qGray(picture.pixel(x, y)) < 200)
                    box |= QRect(x, y, 1, 1);
        return box;
    }
};

} // namespace

TEST(CDCTest, DrawTextPlacesSingleLinesByTheFlags) {
    // The rectangle from (100, 100) to (700, 300) on the picture.
    const struct {
        UINT flags;
        int left, right, top, bottom; // where the ink must lie (-1: anywhere)
    } cases[] = {
        {DT_SINGLELINE | DT_LEFT | DT_TOP, 100, 200, 100, 150},
        {DT_SINGLELINE | DT_RIGHT | DT_TOP, 600, 700, 100, 150},
        {DT_SINGLELINE | DT_CENTER | DT_VCENTER, 340, 460, 170, 230},
        {DT_SINGLELINE | DT_LEFT | DT_BOTTOM, 100, 200, 250, 300},
        // Without DT_SINGLELINE the vertical flags do nothing: the lines start at the top.
        {DT_WORDBREAK | DT_BOTTOM, 100, 200, 100, 150},
        {DT_VCENTER | DT_RIGHT, 600, 700, 100, 150},
    };
    for (const auto& c : cases) {
        // A new picture for each row, or the ink of the earlier rows would widen the box.
        PictureContext p;
        // Pixel rows 100 to 300, as y counts upwards. The middle is (400, 200), and the centred
        // row's limits lie around it.
        CRect rect(100, -100, 700, -300);
        p.dc.DrawText(QStringLiteral("Mxy"), rect, c.flags);
        const QRect ink = p.Ink();
        EXPECT_GE(ink.left(), c.left) << c.flags;
        EXPECT_LE(ink.right(), c.right) << c.flags;
        EXPECT_GE(ink.top(), c.top) << c.flags;
        EXPECT_LE(ink.bottom(), c.bottom) << c.flags;
    }
}

TEST(CDCTest, DrawTextClipsToItsRectangleAndMeasures) {
    PictureContext clipped;
    CRect narrow(100, -100, 160, -130);
    clipped.dc.DrawText(QStringLiteral("Una riga molto lunga"), narrow, DT_SINGLELINE | DT_LEFT | DT_TOP);
    const QRect inside = clipped.Ink();
    EXPECT_GE(inside.left(), 100);
    // The right and bottom edges are outside the rectangle: from 100 to 160 the last column is
    // 159.
    EXPECT_LE(inside.right(), 159);
    EXPECT_LE(inside.bottom(), 129);

    PictureContext free;
    CRect same(100, -100, 160, -130);
    free.dc.DrawText(QStringLiteral("Una riga molto lunga"), same, DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOCLIP);
    EXPECT_GT(free.Ink().right(), 300);

    // DT_CALCRECT draws nothing and gives the lines' height: an empty line counts.
    PictureContext measured;
    TEXTMETRIC tm;
    measured.dc.GetTextMetrics(&tm);
    CRect rect(100, -100, 700, -300);
    const int height = measured.dc.DrawText(QStringLiteral("uno\n\ntre"), rect, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_NEAR(height, 3 * tm.tmHeight, 2);
    // The rectangle is changed in place; its bottom lies below the top by the height, hence the
    // minus.
    EXPECT_EQ(rect.bottom, -100 - height);
    EXPECT_TRUE(measured.Ink().isEmpty());
}

TEST(CDCTest, LinesBreakAtBlanksOrOneCharacterShort) {
    PictureContext p;
    int fit = 0;
    // The count is of the leading characters that stay within the width, here all ten.
    p.dc.GetTextExtentExPoint(QStringLiteral("abcdefghij"), 10000, &fit);
    EXPECT_EQ(fit, 10);
    const int word = p.dc.GetTextExtent(QStringLiteral("parola")).width();
    const int blank = p.dc.GetTextExtent(QStringLiteral("parola ")).width() - word;
    // In the first row the second word does not fit, and the break falls before the blank, which
    // opens the next line. A final line end leaves an empty last line. In "parolaparola" six
    // letters fit, so five are taken: "parol", then "aparo" out of "aparola", then "la", which
    // fits whole.
    const struct {
        const char* text;
        int width;
        QStringList lines;
    } cases[] = {
        {"parola parola", word + blank + 5, {"parola", " parola"}},
        {"uno due tre", 10000, {"uno due tre"}},
        {"a\n\nb\r\n", 10000, {"a", "", "b", ""}},
        // A word wider than the box: one character short of what fits.
        {"parolaparola", word + 2, {"parol", "aparo", "la"}},
        // Narrower than two characters: still a character a line.
        {"abc", 1, {"a", "b", "c"}},
        {"ab c", 0, {"a", "b", " ", "c"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(p.dc.BreakLines(QString::fromUtf8(c.text), c.width), c.lines) << c.text;

    // Drawn wrapped, the lines are the measured ones and the blank that begins one is not drawn.
    CRect rect(100, -100, 100 + word + blank + 5, -300);
    p.dc.DrawText(QStringLiteral("parola parola"), rect, DT_WORDBREAK | DT_LEFT);
    const QRect ink = p.Ink();
    TEXTMETRIC tm;
    p.dc.GetTextMetrics(&tm);
    EXPECT_LT(ink.left() - 100, blank);
    // Taller than one line, so the text did wrap, and within two, so it wrapped once.
    EXPECT_GT(ink.height(), tm.tmHeight);
    EXPECT_LE(ink.bottom(), 100 + 2 * tm.tmHeight);
}

TEST(CDCTest, TextOutAlignsAndTurnsByTheEscapement) {
    PictureContext level;
    level.dc.SetTextAlign(TA_CENTER | TA_BASELINE);
    level.dc.TextOut(400, -200, QStringLiteral("Centrato"));
    const QRect flat = level.Ink();
    EXPECT_NEAR(flat.center().x(), 400, 3);
    // The point is on the baseline and no letter here goes below it, so the ink ends at row 200,
    // give or take the smoothing.
    EXPECT_LE(flat.bottom(), 200 + 2);
    EXPECT_GT(flat.width(), flat.height());

    // 90 degrees counter-clockwise: the text runs upwards from the point.
    PictureContext turned(800, 400, 900);
    turned.dc.SetTextAlign(TA_LEFT | TA_BASELINE);
    turned.dc.TextOut(400, -350, QStringLiteral("Verticale"));
    const QRect up = turned.Ink();
    EXPECT_GT(up.height(), up.width());
    // Turned, the baseline is the column x = 400 with the letters to its left, and the text starts
    // at row 350 and climbs.
    EXPECT_LE(up.bottom(), 351);
    EXPECT_LT(up.top(), 250);
    EXPECT_LE(up.right(), 401);

    // Colours and a pen's width in units.
    PictureContext lines;
    lines.dc.SelectPen(QPen(Qt::black, 6));
    lines.dc.MoveTo(100, -200);
    lines.dc.LineTo(700, -200);
    lines.dc.FillSolidRect(CRect(100, -300, 200, -380), QColor(0, 128, 0));
    // The pixels are read here without Ink(), so the painter has to be released by hand.
    lines.dc.ReleasePainter();
    EXPECT_EQ(QColor(lines.picture.pixel(150, 340)), QColor(0, 128, 0));
    int thick = 0;
    // Column 400 crosses the line at its middle; the dark rows around row 200 are its thickness.
    for (int y = 190; y < 210; ++y)
        thick += qGray(lines.picture.pixel(400, y)) < 128;
    EXPECT_EQ(thick, 6);
}
