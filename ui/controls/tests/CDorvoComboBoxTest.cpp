/*
 * Tests two combo boxes, one with several text columns in each row and one with an image beside
 * each text. The first test goes through the column box's records: texts by column, data words and
 * searches. The later ones paint items into an image and use FirstInk to find where the text
 * begins, or move the mouse over the box to see whether its tooltip shows.
 */
#include "TestBitmapResources.h"
#include "controls/CDorvoComboBox.h"
#include "controls/CIconComboBox.h"

#include <QLabel>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The leftmost column holding a pixel unlike the background, within the rows of the image.
int FirstInk(const QImage& image, const QColor& background, int from = 0) {
    // Goes column by column, so the result is an x within the image passed in. For a cropped copy,
    // the caller must add the crop's left edge to get back to the full image; -1 means background
    // only.
    for (int x = from; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != background.rgb())
                return x;
    return -1;
}

} // namespace

TEST(CDorvoComboBox, RecordsFindAndDataWords) {
    CDorvoComboBox combo;
    EXPECT_EQ(combo.InsertColumn(100), 0);
    EXPECT_EQ(combo.InsertColumn(80, CDorvoComboBox::alignRight), 1);
    EXPECT_EQ(combo.GetColumnCount(), 2);
    EXPECT_EQ(combo.GetColumnWidth(1), 80);
    EXPECT_EQ(combo.GetColumnAlignment(1), CDorvoComboBox::alignRight);
    // A column that does not exist reads as width 0 and alignment 0.
    EXPECT_EQ(combo.GetColumnWidth(2), 0);
    EXPECT_EQ(combo.GetColumnAlignment(-1), 0);
    EXPECT_EQ(combo.FindString(-1, QStringLiteral("Filiale"), 1), -1) << "empty box";

    EXPECT_EQ(combo.AddString(QStringLiteral("Banca A")), 0);
    EXPECT_EQ(combo.AddString(QStringLiteral("Banca B")), 1);
    // Added through Qt's own function, so row 2 has a text but no record. From here on it must
    // make the record functions fail, although the row exists.
    combo.addItem(QStringLiteral("senza record"));
    EXPECT_EQ(combo.SetItemText(1, 1, QStringLiteral("Filiale")), 1);
    EXPECT_EQ(combo.SetItemText(2, 1, QStringLiteral("Filiale")), -1);
    // The search begins after the start row and does not wrap: from 0 it finds row 1, from 1
    // nothing. Both -1 and -5 begin at the top. The whole text must match, case included, and a
    // row without a record is not found even by the text it shows.
    const struct {
        int start;
        const char* text;
        int column;
        int found;
    } finds[] = {
        {-1, "Filiale", 1, 1}, {-5, "Filiale", 1, 1}, {0, "Filiale", 1, 1}, {1, "Filiale", 1, -1},
        {-1, "filiale", 1, -1}, {-1, "Fil", 1, -1},   {-1, "Banca A", 0, 0}, {-1, "senza record", 0, -1},
        {5, "Banca A", 0, -1},
    };
    for (const auto& f : finds)
        EXPECT_EQ(combo.FindString(f.start, QString::fromLatin1(f.text), f.column), f.found) << f.text << " " << f.start;

    EXPECT_EQ(combo.GetItemData(0), 0u);
    EXPECT_EQ(combo.SetItemData(0, 7), 1);
    EXPECT_EQ(combo.GetItemData(0), 7u);
    EXPECT_EQ(combo.GetItemData(2), 0xFFFFFFFFu) << "no record";
    EXPECT_EQ(combo.SetItemData(2, 7), -1);
    EXPECT_EQ(combo.GetItemData(9), 0xFFFFFFFFu);
    QString text;
    // Returns the length of the text, 7 for "Filiale".
    EXPECT_EQ(combo.GetLBText(1, text, 1), 7);
    EXPECT_EQ(text, QStringLiteral("Filiale"));
    EXPECT_EQ(combo.GetLBText(0, text, 1), 0) << "a column never set is empty";
    EXPECT_EQ(combo.GetLBText(2, text, 0), -1);

    // The text comes first and the start row second, the reverse of FindString. A failed search
    // leaves the selection where it was.
    EXPECT_EQ(combo.SelectString(QStringLiteral("Filiale"), -1, 1), 1);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(combo.SelectString(QStringLiteral("nessuna"), -1, 1), -1);
    EXPECT_EQ(combo.GetCurSel(), 1);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
}

TEST(CDorvoComboBox, AnEmptyTextLeavesItsColumnToTheNext) {
    CDorvoComboBox combo;
    combo.InsertColumn(100);
    combo.InsertColumn(80);
    combo.InsertColumn(120);
    combo.AddString(QStringLiteral("A"));
    combo.SetItemText(0, 1, QString());
    combo.SetItemText(0, 2, QStringLiteral("C"));

    // A new QImage holds undefined pixels, so DrawItem has to paint the whole rectangle itself or
    // FirstInk would meet stray ones.
    QImage image(400, 40, QImage::Format_RGB32);
    QPainter painter(&image);
    combo.DrawItem(&painter, image.rect(), 0, false);
    painter.end();
    const QRgb line = combo.palette().color(QPalette::Mid).rgb();
    const QColor base = combo.palette().color(QPalette::Base);
    EXPECT_EQ(image.pixel(0, 10), line) << "A's cell begins at 0";
    // By the widths alone, C would begin at 100 + 80 = 180. The empty text takes no room, so C
    // moves up to 100 and no cell line is drawn at 180.
    EXPECT_EQ(image.pixel(100, 10), line) << "C's cell begins at 100";
    EXPECT_EQ(image.pixel(180, 10), base.rgb()) << "no cell for the empty text";
    EXPECT_EQ(image.pixel(300, 39), line) << "the line along the bottom";
    // The crop starts at 101, past the cell line, and ends above the bottom line in row 39. Ink at
    // 4 in the crop is x = 105, 5 pixels into the cell.
    const int c = FirstInk(image.copy(101, 0, 299, 39), base);
    EXPECT_GE(c, 4) << "C written 5 pixels into its cell";
    EXPECT_LT(c, 12);
    EXPECT_EQ(FirstInk(image.copy(181, 0, 219, 39), base), -1) << "nothing right of C";
}

TEST(CDorvoComboBox, ATooltipOnlyWhenATextDoesNotFit) {
    CDorvoComboBox combo;
    combo.InsertColumn(100);
    combo.InsertColumn(100);
    combo.AddString(QStringLiteral("Banca"));
    combo.SetItemText(0, 1, QStringLiteral("Filiale"));
    combo.AddString(QStringLiteral("Banca"));
    combo.SetItemText(1, 1, QStringLiteral("Filiale di una città dal nome assai lungo, via Roma 1"));
    combo.resize(300, 44);
    combo.show();
    auto* tip = combo.findChild<QLabel*>(QStringLiteral("ComboTooltip"));
    ASSERT_NE(tip, nullptr);

    EXPECT_EQ(combo.TooltipText(0, 260), QString());
    // The tooltip lists every column's text, one to a line, and not just the one that is cut off.
    EXPECT_EQ(combo.TooltipText(1, 260), QStringLiteral("Banca\nFiliale di una città dal nome assai lungo, via Roma 1"));
    // The long text counts as fitting here although its column is 100 wide, so the width passed in
    // decides.
    EXPECT_EQ(combo.TooltipText(1, 2000), QString()) << "wide enough";

    combo.SetCurSel(0);
    QTest::mouseMove(&combo, QPoint(50, 20));
    EXPECT_FALSE(tip->isVisible());
    combo.SetCurSel(1);
    // Another point than the last one, so that the mouse really moves.
    QTest::mouseMove(&combo, QPoint(60, 20));
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->text(), combo.TooltipText(1, 300 - combo.style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 2));
    QTest::mouseMove(&combo, QPoint(298, 20)); // over the drop-down button
    EXPECT_FALSE(tip->isVisible());
}

TEST(CIconComboBox, ItemsWithImagesAndReadsOutOfRange) {
    QImage strip(32, 16, QImage::Format_RGB32);
    strip.fill(QColor(255, 0, 0));
    CTestBitmapResources bitmaps({{7401, strip}});
    ASSERT_TRUE(bitmaps.IsValid());
    CIconComboBox combo;
    combo.SetImageListResource(7401);
    // The strip is 32 wide, so two images mean 16 pixels each.
    EXPECT_EQ(combo.GetImageList().size(), 2);
    EXPECT_EQ(combo.AddString(QStringLiteral("Senza"), -1), 0);
    EXPECT_EQ(combo.AddString(QStringLiteral("Con"), 1), 1);
    EXPECT_EQ(combo.InsertString(0, QStringLiteral("Primo"), 0), 0);
    // Inserting "Primo" at 0 moved "Con" from 1 to 2, and the reads of item 2 below rely on that.
    combo.SetItemData(2, 99);

    QString text = QStringLiteral("x");
    EXPECT_EQ(combo.GetLBText(5, text), -1);
    // A failed read empties the text passed in; the "x" does not survive.
    EXPECT_EQ(text, QString());
    EXPECT_EQ(combo.GetLBText(2, text), 3);
    EXPECT_EQ(text, QStringLiteral("Con"));
    // An index out of range reads as 0 here, where the column box gives 0xFFFFFFFF.
    EXPECT_EQ(combo.GetItemData(5), 0u);
    EXPECT_EQ(combo.GetItemData(2), 99u);
    EXPECT_EQ(combo.GetItemImage(5), -1);
    combo.SetItemImage(5, 1);
    combo.SetItemData(-1, 4);
    EXPECT_EQ(combo.DeleteString(-1), -1);
    EXPECT_EQ(combo.GetCount(), 3);
    // Returns the number of items left. "Senza" is now item 0 and "Con" item 1, as the drawing
    // loop below expects.
    EXPECT_EQ(combo.DeleteString(0), 2);

    // The text 2 pixels from the left without an image, 20 with one.
    const QColor base = combo.palette().color(QPalette::Base);
    QImage image(200, 18, QImage::Format_RGB32);
    for (int index : {0, 1}) {
        image.fill(Qt::black);
        QPainter painter(&image);
        combo.DrawItem(&painter, image.rect(), index, false);
        painter.end();
        // An image covers x from 2 to 17 and would be the first ink found, so the search for the
        // text starts at 18, which is added back below.
        const int ink = FirstInk(index == 0 ? image : image.copy(18, 0, 182, 18), base);
        if (index == 0) {
            EXPECT_GE(ink, 2);
            EXPECT_LT(ink, 5);
        } else {
            EXPECT_EQ(image.pixelColor(2, 1), QColor(255, 0, 0)) << "the image at the left edge, 1 below the top";
            EXPECT_EQ(image.pixelColor(17, 16), QColor(255, 0, 0));
            EXPECT_GE(ink + 18, 20);
            EXPECT_LT(ink + 18, 23);
        }
    }
}
