/*
 * Checks two thumbnail lists through what they return, what they draw and how they answer clicks
 * and keys. PictureFolder writes real files to a temporary folder, the list under test loads them,
 * and grab() turns the viewport into an image in which BoxOf looks for a colour. Tests of the
 * second list share a fixture that fixes the client area at 600 x 450, so cells, strips and
 * buttons have known pixel positions; Make has to run before a cell is measured or clicked. The
 * last tests count decodes to see that a picture is scaled once per size.
 */
#include "controls/CDorvoThumbListCtrl.h"
#include "controls/CDorvoThumbListCtrl2.h"
#include "controls/CDorvoThumbListCtrl2NumlEditBox.h"
#include "platform/MessageBoxResponder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Searched for by exact equality, so the test picture is one solid fill saved as PNG, whose
// lossless storage gives this very colour back.
const QColor kGreen(0, 200, 0);

// The bounding box of the pixels of one colour in a picture of the widget.
QRect BoxOf(const QImage& image, const QColor& colour) {
    // Starts as a null rectangle, which a union ignores, so the first match sets the box and later
    // ones stretch it. With no match it stays null, with width and height 0, and isEmpty() is
    // true. Blended edge pixels do not count, as the comparison is exact.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

// A folder of pictures: green.png (w x h, green), clear.png (transparent), a folder named
// dir.png, and broken.jpg that no reader understands.
struct PictureFolder {
    // The default 20 x 10 is smaller than the thumbnail areas it is drawn in, so it shows
    // unscaled; the decode tests pass 1600 x 1200 to force scaling.
    PictureFolder(int w = 20, int h = 10) {
        QImage green(w, h, QImage::Format_RGB32);
        green.fill(kGreen);
        green.save(dir.filePath(QStringLiteral("green.png")));
        QImage clear(8, 8, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        clear.save(dir.filePath(QStringLiteral("clear.png")));
        // A path that exists and has a picture's extension but is no file, so a mere check for
        // existence would not catch it.
        QDir(dir.path()).mkdir(QStringLiteral("dir.png"));
        QFile broken(dir.filePath(QStringLiteral("broken.jpg")));
        if (broken.open(QIODevice::WriteOnly))
            broken.write("not a picture");
    }
    // Deletes the folder and its files when the struct goes, so a list that may still read them
    // must not outlive it.
    QTemporaryDir dir;
};

// Records the zoom and add buttons.
class ThumbList : public CDorvoThumbListCtrl2 {
public:
    using CDorvoThumbListCtrl2::GetAddRect;
    using CDorvoThumbListCtrl2::GetZoomRect;
    void OnButton1Pressed(int item) override { zoomed.push_back(item); }
    // Reads the quantity column inside the callback: the stored text shows whether the list had
    // already written the typed quantity when it called the add action.
    void OnButton2Pressed(int item) override {
        added.push_back(item);
        quantityWhenAdded = GetItemText(item, 2);
    }
    std::vector<int> zoomed;
    std::vector<int> added;
    QString quantityWhenAdded;
};

// A second list of 600 x 450 client pixels, shown active, with columns Articolo, Prezzo, Qta
// (the editable one) and `items` items.
class ThumbList2Test : public ::testing::Test {
protected:
    // Sets up columns, pictures and items, then shows the list. It returns void because ASSERT
    // macros leave the enclosing function with a plain return.
    void Make(CDorvoThumbListCtrl2::EImgNumber mode, int items) {
        list.SetImgNumber(mode);
        // Adds the frame on both sides so that the viewport, not the outer widget, measures 600 x
        // 450.
        list.resize(600 + 2 * list.frameWidth(), 450 + 2 * list.frameWidth());
        list.InsertColumn(0, QStringLiteral("Articolo"));
        list.InsertColumn(1, QStringLiteral("Prezzo"), LVCFMT_RIGHT);
        list.InsertColumn(2, QStringLiteral("Qta"), LVCFMT_RIGHT);
        list.SetEditableSubitem(2);
        list.SetImageDirectory(folder.dir.path());
        for (int i = 0; i < items; ++i) {
            list.InsertItem(i, QStringLiteral("Articolo %1").arg(i), QStringLiteral("green.png"));
            list.SetItemText(i, 1, QStringLiteral("12.50"));
            list.SetItemText(i, 2, QStringLiteral("1.5"));
        }
        list.show();
        // The quantity box is tested for keyboard focus, which a widget has only in the active
        // window.
        QApplication::setActiveWindow(&list);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
        // The literal positions in the tests depend on this size; a scroll bar or another frame
        // width would shift them, so it is checked here first.
        ASSERT_EQ(list.viewport()->size(), QSize(600, 450));
    }
    // A click in the strip of an item, `fromRight` pixels left of its right edge.
    void ClickStrip(int item, int fromRight) {
        // Aims 5 pixels above the cell's bottom, inside the strip. For item 3 in IMG_4 the cell is
        // (300, 225, 300, 225), so fromRight 10 gives the point (590, 445).
        const QRect b = list.GetItemRect(item);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(b.x() + b.width() - fromRight, b.y() + b.height() - 5));
    }
    CDorvoThumbListCtrl2NumlEditBox* OpenQuantity(int item) {
        // 60 from the right falls on the quantity: in a 300-wide cell that is x 240, and the box
        // covers 190 to 264. Returns null if no box opened. An earlier box must be gone first, or
        // findChild could return that one.
        ClickStrip(item, 60);
        return list.viewport()->findChild<CDorvoThumbListCtrl2NumlEditBox*>();
    }

    // Declared before the list, so it is destroyed after it and the files exist for the list's
    // whole life.
    PictureFolder folder;
    ThumbList list;
};

} // namespace

// A picture is never enlarged. A larger one is fitted to the width first and, if it is then too
// high, to the height: 800 x 600 in 190 x 129 would be 190 x 142.5, so it becomes 172 x 129.
// Halves round up in sizes and in centring offsets.
TEST(CDorvoThumbListCtrl, FitImageKeepsProportionsRoundingHalfUp) {
    const struct {
        QSize picture;
        QRect area;
        bool centred;
        QRect expected;
    } cases[] = {
        {{100, 50}, {0, 0, 190, 129}, false, {0, 0, 100, 50}},     // smaller: its own size
        {{100, 50}, {10, 20, 190, 129}, true, {55, 60, 100, 50}},  // centred: 45, 39.5 -> 40
        {{800, 600}, {0, 0, 190, 129}, false, {0, 0, 172, 129}},   // width drives, then shrinks
        {{640, 480}, {0, 0, 200, 100}, true, {34, 0, 133, 100}},   // 99.75 -> 100; offset 33.5 -> 34
        {{300, 1000}, {0, 0, 190, 129}, false, {0, 0, 39, 129}},   // height drives: 38.7 -> 39
        {{4, 2}, {0, 0, 3, 3}, false, {0, 0, 3, 2}},               // 1.5 goes up
        {{5, 2}, {0, 0, 3, 3}, false, {0, 0, 3, 1}},               // 1.2 goes down
        {{210, 10}, {0, 0, 200, 100}, false, {0, 0, 200, 10}},     // 9.52 -> 10
        {{0, 0}, {5, 5, 10, 10}, true, {5, 5, 0, 0}},              // no picture
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDorvoThumbListCtrl::FitImage(c.picture, c.area, c.centred), c.expected)
            << c.picture.width() << "x" << c.picture.height();
}

TEST(CDorvoThumbListCtrl, ItemsNamePicturesInTheFolder) {
    CDorvoThumbListCtrl list;
    // Width and height fall back separately: a value of zero or less gives 320 or 240 for that
    // side, while the other side is kept.
    list.SetThumbnailSize(0, 0);
    EXPECT_EQ(list.iconSize(), QSize(320, 240));
    list.SetThumbnailSize(100, -5);
    EXPECT_EQ(list.iconSize(), QSize(100, 240));

    EXPECT_EQ(list.InsertItem(0, QStringLiteral("senza cartella"), QStringLiteral("a.jpg")), 0);
    EXPECT_EQ(list.GetItemImageFilename(0), QStringLiteral("a.jpg")) << "an empty folder stays empty";
    list.SetImageDirectory(QStringLiteral("/srv/foto"));
    // The folder comes back with a closing slash added, so a file name can be appended directly.
    // An empty folder gets none, or "a.jpg" would turn into "/a.jpg".
    EXPECT_EQ(list.GetImageDirectory(), QStringLiteral("/srv/foto/"));
    EXPECT_EQ(list.InsertItem(9, QStringLiteral("b"), QStringLiteral("b.jpg")), 1) << "past the end appends";
    EXPECT_EQ(list.InsertItem(-1, QStringLiteral("c"), QStringLiteral("c.jpg")), -1);
    EXPECT_EQ(list.GetItemImageFilename(1), QStringLiteral("/srv/foto/b.jpg"));
    EXPECT_EQ(list.GetItemImageFilename(2), QString());
    EXPECT_FALSE(list.DeleteItem(2));
    EXPECT_TRUE(list.DeleteItem(0));
    // File names move up with their items: after item 0 is deleted, the former item 1 answers at
    // index 0 with its own picture.
    EXPECT_EQ(list.GetItemImageFilename(0), QStringLiteral("/srv/foto/b.jpg"));
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.count(), 0);
}

TEST(CDorvoThumbListCtrl, PicturesAreDrawnCentredAndMissingOnesShowAQuestionMark) {
    PictureFolder folder;
    CDorvoThumbListCtrl list;
    list.resize(500, 300);
    list.SetThumbnailSize(120, 90);
    list.SetImageDirectory(folder.dir.path());
    list.InsertItem(0, QStringLiteral("verde"), QStringLiteral("green.png"));
    list.InsertItem(1, QStringLiteral("manca"), QStringLiteral("manca.png"));
    list.show();
    // grab() paints the viewport into a pixmap at once, so there is no need to wait for the window
    // to appear on screen.
    const QImage shot = list.viewport()->grab().toImage();

    const QRect green = BoxOf(shot, kGreen);
    const QRect item0 = list.visualRect(list.model()->index(0, 0));
    EXPECT_EQ(green.size(), QSize(18, 8)) << "smaller than the area: its own size, inside a 2-pixel frame";
    // The tolerance absorbs the rounding of centres: QRect::center() of an even-sized rectangle
    // lies half a pixel off the true middle.
    EXPECT_NEAR(green.center().x(), item0.center().x(), 2) << "centred";

    const QRect red = BoxOf(shot, QColor(255, 0, 0));
    const QRect item1 = list.visualRect(list.model()->index(1, 0));
    ASSERT_FALSE(red.isEmpty());
    EXPECT_TRUE(item1.contains(red)) << "the red frame and '?' of the missing picture";
    // Unlike the small green picture, the notice for a missing one takes up the whole 120 x 90
    // thumbnail area.
    EXPECT_EQ(red.width(), 120);
    EXPECT_EQ(red.height(), 90);
}

// A cell is the client area divided by the mode's columns and rows, rounded down: 450 / 4 gives
// 112 for IMG_16. The icon is 10 narrower and 21 lower than its cell, so 300 x 225 leaves 290 x
// 204.
TEST_F(ThumbList2Test, CellSizesFollowTheMode) {
    Make(CDorvoThumbListCtrl2::IMG_9, 0);
    EXPECT_EQ(list.GetIconSpacing(), QSize(200, 150));
    EXPECT_EQ(list.iconSize(), QSize(190, 129));
    list.SetImgNumber(static_cast<CDorvoThumbListCtrl2::EImgNumber>(2));
    EXPECT_EQ(list.GetIconSpacing(), QSize(200, 150)) << "2 is no mode: the size stays";
    const struct {
        CDorvoThumbListCtrl2::EImgNumber mode;
        QSize cell;
        QSize icon;
    } cases[] = {
        {CDorvoThumbListCtrl2::IMG_1, {600, 450}, {590, 429}},
        {CDorvoThumbListCtrl2::IMG_4, {300, 225}, {290, 204}},
        {CDorvoThumbListCtrl2::IMG_16, {150, 112}, {140, 91}},
    };
    for (const auto& c : cases) {
        list.SetImgNumber(c.mode);
        EXPECT_EQ(list.GetIconSpacing(), c.cell) << c.mode;
        EXPECT_EQ(list.iconSize(), c.icon) << c.mode;
    }
}

TEST_F(ThumbList2Test, PicturesAreReadOnceAndMissingOnesAreNone) {
    Make(CDorvoThumbListCtrl2::IMG_4, 0);
    // The order matters, since the checks below go by index: 0 is good, 1 to 3 cannot be read for
    // three different reasons, and 4 is transparent.
    for (const char* file : {"green.png", "manca.png", "dir.png", "broken.jpg", "clear.png"})
        list.InsertItem(list.GetItemCount(), QString::fromLatin1(file), QString::fromLatin1(file));
    ASSERT_EQ(list.GetItemCount(), 5);
    ASSERT_NE(list.GetItemImage(0), nullptr);
    EXPECT_EQ(list.GetItemImage(0)->size(), QSize(20, 10));
    EXPECT_EQ(list.GetItemImage(1), nullptr) << "missing";
    EXPECT_EQ(list.GetItemImage(2), nullptr) << "a folder";
    EXPECT_EQ(list.GetItemImage(3), nullptr) << "unreadable";
    ASSERT_NE(list.GetItemImage(4), nullptr);
    // A transparent pixel has to come out opaque white, so the area behind the picture does not
    // show through.
    EXPECT_EQ(list.GetItemImage(4)->pixelColor(3, 3), QColor(Qt::white)) << "laid on white";
    EXPECT_EQ(list.GetItemImage(5), nullptr);
    EXPECT_EQ(list.GetItemImageFilename(3), folder.dir.filePath(QStringLiteral("broken.jpg")));

    // Each cell sits in its own quarter; the picture at the thumbnail area's top-left corner,
    // the missing one as the light blue notice box.
    const QImage shot = list.viewport()->grab().toImage();
    // Items fill the rows from left to right: i % 2 is the column and i / 2 the row, so item 3
    // starts at (300, 225).
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list.GetItemRect(i), QRect((i % 2) * 300, (i / 2) * 225, 300, 225)) << i;
    const QRect green = BoxOf(shot, kGreen);
    // The picture's corner is at (7, 8), as 225 - 15 - 204 + 2 = 8. The frame covers one pixel of
    // the picture along each side, which leaves green from (8, 9), 18 x 8.
    EXPECT_EQ(green, QRect(7 + 1, 225 - 15 - 204 + 2 + 1, 20 - 2, 10 - 2)) << "inside its 2-pixel frame";
    // Cutting out the cell of item 1 first makes the coordinates relative to it, so they compare
    // with the same (7, 8) corner.
    const QRect notice = BoxOf(shot.copy(list.GetItemRect(1)), QColor(0xF0, 0xF8, 0xFF));
    EXPECT_EQ(notice.topLeft(), QPoint(7, 8));
    EXPECT_EQ(notice.height(), 200);
}

TEST_F(ThumbList2Test, ClicksMapToTheCellsButtons) {
    Make(CDorvoThumbListCtrl2::IMG_4, 4);
    ClickStrip(3, 10); // the lower-right quarter's add button
    ClickStrip(3, 120); // its zoom button
    ClickStrip(0, 10);
    EXPECT_EQ(list.added, (std::vector<int>{3, 0}));
    EXPECT_EQ(list.zoomed, (std::vector<int>{3}));
    // Above the strip nothing happens.
    const QRect b = list.GetItemRect(2);
    // right() and bottom() are the last pixels inside, so this is row 204 of the cell, 6 pixels
    // above the strip that begins at row 210. The column is that of the add button.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(b.right() - 10, b.bottom() - 20));
    EXPECT_EQ(list.added.size(), 2u);

    // The cell of a fourth item that is not there does nothing.
    list.DeleteItem(3);
    // These are the points ClickStrip(3, 10) and ClickStrip(3, 120) would hit; they are written
    // out because item 3 no longer exists.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(590, 445));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(480, 445));
    EXPECT_EQ(list.added.size(), 2u);
    EXPECT_EQ(list.zoomed.size(), 1u);
}

// Each button reacts on every pixel where it is drawn, its edges included: its frame's light
// top-left and dark bottom-right corners are where the click areas' corners are, and the
// pixel left of the frame is no frame.
TEST_F(ThumbList2Test, EachDrawnButtonIsClickedWhereItIsDrawn) {
    Make(CDorvoThumbListCtrl2::IMG_4, 4);
    const QImage shown = list.viewport()->grab().toImage();
    const QPalette pal = list.viewport()->palette();
    const QRgb light = pal.color(QPalette::Light).rgb();
    const QRgb dark = pal.color(QPalette::Dark).rgb();
    for (const int item : {0, 3}) {
        const QRect strip = CDorvoThumbListCtrl2::GetStripRect(list.GetItemRect(item));
        for (const bool add : {true, false}) {
            SCOPED_TRACE(testing::Message() << "item " << item << (add ? " +" : " Z"));
            const QRect button = add ? ThumbList::GetAddRect(strip) : ThumbList::GetZoomRect(strip);
            EXPECT_EQ(shown.pixel(button.topLeft()), light);
            EXPECT_EQ(shown.pixel(button.bottomRight()), dark);
            // With the two corner checks this pins the frame to the pixel: a button drawn one
            // pixel too far left would have its light edge here.
            EXPECT_NE(shown.pixel(button.topLeft() - QPoint(1, 0)), light);
            for (const QPoint p : {button.topLeft(), button.bottomRight(), button.topRight(), button.bottomLeft(),
                                   button.center()}) {
                // Emptied before each click, so the comparisons prove exactly one call, for the
                // right item, and none of the other button's.
                list.added.clear();
                list.zoomed.clear();
                QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, p);
                EXPECT_EQ(list.added, add ? std::vector<int>{item} : std::vector<int>{}) << p.x() << "," << p.y();
                EXPECT_EQ(list.zoomed, add ? std::vector<int>{} : std::vector<int>{item}) << p.x() << "," << p.y();
            }
        }
    }
}

TEST_F(ThumbList2Test, QuantityBoxEnterWritesAndAddsEscapeDoesNeither) {
    Make(CDorvoThumbListCtrl2::IMG_4, 4);
    CDorvoThumbListCtrl2NumlEditBox* box = OpenQuantity(1);
    ASSERT_NE(box, nullptr);
    const QRect b = list.GetItemRect(1);
    // Over the quantity box as drawn: 3 pixels in from the cell's right side.
    EXPECT_EQ(box->geometry(), QRect(b.x() + 300 - 3 - 107, b.y() + 225 - 15, 75, 14));
    EXPECT_EQ(box->text(), QStringLiteral("1,5")) << "the invariant cell shown in Italian";
    EXPECT_EQ(box->GetPrecision(), 1);
    EXPECT_TRUE(box->hasFocus());
    // The text opens selected, so typing replaces it. Without that, "2,75" would be inserted into
    // the existing "1,5".
    EXPECT_EQ(box->selectedText(), box->text());

    QTest::keyClicks(box, QStringLiteral("2,75"));
    EXPECT_EQ(box->text(), QStringLiteral("2,75"));
    QTest::keyClick(box, Qt::Key_Return);
    // The box may be deleted only once control is back in the event loop, so this keeps processing
    // events until findChild no longer finds it.
    QTRY_VERIFY(list.viewport()->findChild<CDorvoThumbListCtrl2NumlEditBox*>() == nullptr);
    EXPECT_EQ(list.GetItemText(1, 2), QStringLiteral("2.75")) << "as typed, never rounded to the cell's decimals";
    EXPECT_EQ(list.added, std::vector<int>{1});
    EXPECT_EQ(list.quantityWhenAdded, QStringLiteral("2.75")) << "written before the add action";

    box = OpenQuantity(2);
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, QStringLiteral("9"));
    QTest::keyClick(box, Qt::Key_Escape);
    QTRY_VERIFY(list.viewport()->findChild<CDorvoThumbListCtrl2NumlEditBox*>() == nullptr);
    EXPECT_EQ(list.GetItemText(2, 2), QStringLiteral("1.5"));
    EXPECT_EQ(list.added, std::vector<int>{1});

    // Tab writes without the add action; a text that is no number writes nothing and says why.
    CMessageBoxResponder messages;
    // From here a responder stands ready for the message box, which would otherwise wait for a
    // user and halt the test. The box lets "-3x" be typed; the text is judged when Tab leaves it.
    box = OpenQuantity(0);
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, QStringLiteral("-3x"));
    EXPECT_EQ(box->text(), QStringLiteral("-3x"));
    QTest::keyClick(box, Qt::Key_Tab);
    QTRY_VERIFY(list.viewport()->findChild<CDorvoThumbListCtrl2NumlEditBox*>() == nullptr);
    QTRY_COMPARE(messages.Count(), 1);
    EXPECT_EQ(messages.LastText(), QStringLiteral("Immettere un numero."));
    EXPECT_EQ(list.GetItemText(0, 2), QStringLiteral("1.5"));
    box = OpenQuantity(0);
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, QStringLiteral("-3"));
    QTest::keyClick(box, Qt::Key_Tab);
    QTRY_VERIFY(list.viewport()->findChild<CDorvoThumbListCtrl2NumlEditBox*>() == nullptr);
    EXPECT_EQ(list.GetItemText(0, 2), QStringLiteral("-3"));
    EXPECT_EQ(list.added, std::vector<int>{1});
    EXPECT_TRUE(list.hasFocus());
}

TEST_F(ThumbList2Test, NoEditableColumnOpensNoQuantityBox) {
    Make(CDorvoThumbListCtrl2::IMG_4, 1);
    // With -1 as the editable column, a click where the quantity is drawn opens nothing, and a
    // direct request for a box gets null too.
    list.SetEditableSubitem(-1);
    EXPECT_EQ(OpenQuantity(0), nullptr);
    EXPECT_EQ(list.DrawNumEditBox(QRect(0, 0, 10, 10), 5, 2, false), nullptr);
}

namespace thumb_cache_test {

// A large picture is decoded scaled to its area, once per size, however often it is drawn.
TEST(CDorvoThumbListCtrl, PicturesAreDecodedScaledOncePerSize) {
    PictureFolder folder(1600, 1200);
    CDorvoThumbListCtrl list;
    list.resize(800, 600);
    list.SetThumbnailSize(320, 240);
    list.SetImageDirectory(folder.dir.path());
    list.InsertItem(0, QStringLiteral("verde"), QStringLiteral("green.png"));
    list.show();
    list.viewport()->grab();
    list.viewport()->grab();
    // Two paints, one decode: the second uses the picture kept from the first. A new thumbnail
    // size makes the kept one unusable, hence 2 below, again for two paints.
    EXPECT_EQ(list.GetDecodeCount(), 1);
    list.SetThumbnailSize(120, 90);
    list.viewport()->grab();
    list.viewport()->grab();
    EXPECT_EQ(list.GetDecodeCount(), 2);
    const QImage shot = list.viewport()->grab().toImage();
    EXPECT_EQ(BoxOf(shot, kGreen).size(), QSize(118, 88)) << "fitted to 120 x 90, its edge under the frame";
}

TEST(CDorvoThumbListCtrl2, PicturesAreDecodedScaledToTheCellOncePerSize) {
    PictureFolder folder(1600, 1200);
    CDorvoThumbListCtrl2 list;
    list.resize(600, 450);
    list.InsertColumn(0, QStringLiteral("Articolo"));
    list.SetImageDirectory(folder.dir.path());
    list.SetImgNumber(CDorvoThumbListCtrl2::IMG_4);
    list.InsertItem(0, QStringLiteral("verde"), QStringLiteral("green.png"));
    EXPECT_EQ(list.GetDecodeCount(), 0) << "nothing read before it is drawn";
    list.show();
    list.viewport()->grab();
    list.viewport()->grab();
    EXPECT_EQ(list.GetDecodeCount(), 1);
    const QImage* picture = list.GetItemImage(0);
    ASSERT_NE(picture, nullptr);
    // The outer size is 600 x 450 here, without the frame added as in Make, so the width is
    // compared with iconSize() and not with a number.
    EXPECT_LE(picture->width(), list.iconSize().width());
    list.SetImgNumber(CDorvoThumbListCtrl2::IMG_16);
    list.viewport()->grab();
    // The count rises from 1 to 2 across both GetItemImage and the new mode, so asking for the
    // picture reused the one already decoded for painting.
    EXPECT_EQ(list.GetDecodeCount(), 2);
}

} // namespace thumb_cache_test
