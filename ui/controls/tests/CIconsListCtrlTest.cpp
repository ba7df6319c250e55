/*
 * Builds strips of grey squares as bitmap resources and checks which icons the list makes from
 * them. Both resource ids are set before Init, which fills the list with one item per large image.
 * The grey level encodes the image index, so a single pixel read back tells which image was cut
 * out.
 */
#include "TestBitmapResources.h"
#include "controls/CIconsListCtrl.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A strip of `count` square images of `size` pixels, image i filled with grey 40 * (i + 1).
QImage Strip(int size, int count) {
    QImage strip(size * count, size, QImage::Format_RGB32);
    QPainter painter(&strip);
    for (int i = 0; i < count; ++i)
        painter.fillRect(i * size, 0, size, size, QColor::fromRgb(40 * (i + 1), 40 * (i + 1), 40 * (i + 1)));
    return strip;
}

} // namespace

TEST(CIconsListCtrl, ALargeStripOf96PixelsGivesThreeIcons) {
    CTestBitmapResources bitmaps({{7201, Strip(16, 4)}, {7202, Strip(32, 3)}});
    ASSERT_TRUE(bitmaps.IsValid());
    CIconsListCtrl list;
    list.SetIdSmallImageList(7201);
    list.SetIdLargeImageList(7202);
    list.Init();
    ASSERT_EQ(list.count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.item(i)->text(), QStringLiteral("Icona %1").arg(i + 1));
        // Item i must show image i of the large strip, so the red values are 40, 80 and 120.
        EXPECT_EQ(list.item(i)->icon().pixmap(32, 32).toImage().pixelColor(5, 5).red(), 40 * (i + 1));
    }

    const QIcon large = list.GetExtractedIcon(2, 0);
    ASSERT_FALSE(large.isNull());
    EXPECT_EQ(large.availableSizes().value(0), QSize(32, 32));
    // The second argument picks the strip: 0 the 32 pixel one, 1 the 16 pixel one. Small image 3
    // has grey 40 * 4 = 160.
    const QIcon small = list.GetExtractedIcon(3, 1);
    ASSERT_FALSE(small.isNull());
    EXPECT_EQ(small.availableSizes().value(0), QSize(16, 16));
    EXPECT_EQ(small.pixmap(16, 16).toImage().pixelColor(5, 5).red(), 160);
    EXPECT_TRUE(list.GetExtractedIcon(3, 0).isNull()) << "the large list has three images";
    EXPECT_TRUE(list.GetExtractedIcon(-1, 1).isNull());

    // No large strip: no items.
    CIconsListCtrl empty;
    empty.SetIdSmallImageList(7201);
    empty.Init();
    EXPECT_EQ(empty.count(), 0);
    EXPECT_FALSE(empty.GetExtractedIcon(0, 1).isNull());
}
