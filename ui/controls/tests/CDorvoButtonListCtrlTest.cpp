/*
 * Exercises a grid of buttons on a real parent window: adding, removing and recolouring them,
 * their images, and the notices their owner gets. The bitmap strip is made once for the suite, the
 * grid anew for each test, with flat, square, green buttons so that single pixels can be compared.
 * GridOwner plays the parent and keeps what the notices tell it, while Pixel reads back what the
 * control paints. The functions that darken and lighten colours are tested here too.
 */
#include "TestBitmapResources.h"
#include "controls/CDorvoButtonListCtrl.h"
#include "controls/ColorFunctions.h"

#include <QPainter>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

constexpr UINT kStrip = 7101;
const QColor kImage(255, 0, 0);
// Pixels of this colour turn transparent when the strip is loaded as an image list.
const QColor kMask(0, 128, 128);

// Counts the deletion notices and remembers the buttons' texts at that moment.
class GridOwner : public QWidget, public CArrayCtrlOwner {
public:
    int OnArrayCtrlNotify(NMARRAYCTRL* n) override {
        if (n->code == ACN_DRAWITEM)
            ++draws;
        // The text is read back through the grid, which works only while the item's record still
        // exists; the notice must therefore come before the record is freed.
        if (n->code == ACN_DELETEITEM)
            deleted.push_back(grid->GetItemText(n->iItem));
        return 0;
    }
    CDorvoButtonListCtrl* grid = nullptr;
    QStringList deleted;
    int draws = 0;
};

class ButtonListTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Three 32-pixel images, 48 high: red with a mask-coloured top-left corner.
        QImage strip(96, 48, QImage::Format_RGB32);
        strip.fill(kImage);
        QPainter painter(&strip);
        for (int i = 0; i < 3; ++i)
            painter.fillRect(i * 32, 0, 4, 4, kMask);
        painter.end();
        s_bitmaps = std::make_unique<CTestBitmapResources>(std::vector<std::pair<int, QImage>>{{kStrip, strip}});
        ASSERT_TRUE(s_bitmaps->IsValid());
    }
    static void TearDownTestSuite() { s_bitmaps.reset(); }

    void SetUp() override {
        owner.resize(400, 300);
        owner.show();
        grid = new CDorvoButtonListCtrl;
        // Set before Create, because the owner uses this pointer when it handles a delete notice.
        owner.grid = grid;
        // ACS_ITEMDATA makes the control keep a record for each button; without it the item count
        // stays 0. Buttons are 100 wide, so x = 90 falls in the first and x = 190 in the second.
        ASSERT_TRUE(grid->Create(ACS_ITEMDATA, QRect(0, 0, 400, 300), &owner, 5, QSize(100, 60)));
        grid->SetButtonFlat(1);
        grid->SetButtonRounded(0);
        grid->SetButtonBackgroundColor(RGB(10, 200, 10));
    }
    // grab() makes the viewport paint itself on each call. A colour that is still the old one here
    // was kept by the control and is no missed repaint.
    QColor Pixel(int x, int y) const { return grid->viewport()->grab().toImage().pixelColor(x, y); }
    QStringList Texts() const {
        QStringList texts;
        for (int i = 0; i < grid->GetItemCount(); ++i)
            texts << grid->GetItemText(i);
        return texts;
    }

    static std::unique_ptr<CTestBitmapResources> s_bitmaps;
    GridOwner owner;
    CDorvoButtonListCtrl* grid = nullptr;
};

std::unique_ptr<CTestBitmapResources> ButtonListTest::s_bitmaps;

} // namespace

TEST_F(ButtonListTest, AButtonAddedAtMinusOneComesFirstWithTheControlsFace) {
    // Position -2 appends, -1 puts the button first, and 0 puts it after button 0, which is how M
    // lands behind N. The result checked is the same number as the position passed.
    EXPECT_EQ(grid->AddItem(-2, QStringLiteral("A")), -2);
    grid->AddItem(-2, QStringLiteral("B"));
    EXPECT_EQ(grid->AddItem(-1, QStringLiteral("N"), -1, CLR_NONE), -1);
    EXPECT_EQ(Texts(), (QStringList{"N", "A", "B"}));
    grid->AddItem(0, QStringLiteral("M"));
    EXPECT_EQ(Texts(), (QStringList{"N", "M", "A", "B"}));
    EXPECT_EQ(owner.draws, 0) << "the control draws its own buttons";

    // CLR_NONE means no colour of its own, so the button takes the control's face.
    EXPECT_EQ(grid->GetItemBkColor(0), CLR_NONE);
    EXPECT_EQ(Pixel(90, 50), QColor(10, 200, 10)) << "the control's button face";
    grid->SetItemBkColor(0, RGB(200, 10, 10));
    EXPECT_EQ(Pixel(90, 50), QColor(10, 200, 10)) << "no redraw until the owner asks";
    // SetItemBkColor only stores the colour; DrawItem is what renders the button again with it.
    grid->DrawItem(0);
    EXPECT_EQ(Pixel(90, 50), QColor(200, 10, 10));
    EXPECT_EQ(Pixel(190, 50), QColor(10, 200, 10)) << "the other buttons keep the control's face";
}

TEST_F(ButtonListTest, ImagesAreAlways32By32) {
    // Asks for 48 x 48 and still gets 32 x 32, so the 96 pixel strip gives 96 / 32 = 3 images,
    // where a width of 48 would give 2.
    grid->SetImageList(kStrip, 48, 48);
    EXPECT_EQ(grid->GetImageSize(), QSize(32, 32));
    ASSERT_EQ(grid->GetImageList().size(), 3);
    for (const QPixmap& image : grid->GetImageList())
        EXPECT_EQ(image.size(), QSize(32, 32));
    const QImage first = grid->GetImageList().front().toImage();
    EXPECT_EQ(first.pixelColor(1, 1).alpha(), 0) << "the mask colour is transparent";
    EXPECT_EQ(first.pixelColor(10, 10), kImage);

    // Drawn inside the frame (2), the edge (2) and its own margin (2), blended half and half
    // with the highlight colour, moved down by half of the room left over.
    grid->AddItem(-2, QString(), 1);
    const QColor highlight = grid->palette().color(QPalette::Highlight);
    // The image starts at 2 + 2 + 2 = 6. Of the height of 60, frame and edge leave 52, and the
    // image with its margins takes 36, so it moves down (52 - 36) / 2 = 8. The probe at (16, 24)
    // is pixel (10, 10) of the image, clear of the transparent corner.
    const QColor blended = Pixel(6 + 10, 6 + 10 + (52 - 36) / 2);
    EXPECT_NEAR(blended.red(), (255 + highlight.red()) / 2, 2);
    // The image has no green, so only half of the highlight's green remains.
    EXPECT_NEAR(blended.green(), highlight.green() / 2, 2);
    EXPECT_EQ(Pixel(6 + 33, 30), QColor(10, 200, 10)) << "no more than 32 pixels wide";
}

TEST_F(ButtonListTest, AccessorsOutOfRangeGiveTheNeutralValues) {
    grid->AddItem(-2, QStringLiteral("A"), 2, RGB(1, 2, 3));
    grid->SetItemData(0, 77);
    // Only index 0 exists; these lie below it, just past it and far past it. The setters run
    // first, and the checks after the loop show that item 0 kept its values.
    for (int index : {-1, 1, 100}) {
        grid->SetItemText(index, QStringLiteral("x"));
        grid->SetItemImage(index, 5);
        grid->SetItemBkColor(index, 5);
        grid->SetItemData(index, 5);
        EXPECT_EQ(grid->GetItemText(index), QString()) << index;
        EXPECT_EQ(grid->GetItemImage(index), -1) << index;
        EXPECT_EQ(grid->GetItemBkColor(index), CLR_NONE) << index;
        EXPECT_EQ(grid->GetItemData(index), 0u) << index;
        EXPECT_EQ(grid->RemoveItem(index), 0) << index;
    }
    EXPECT_EQ(grid->GetItemText(0), QStringLiteral("A"));
    EXPECT_EQ(grid->GetItemImage(0), 2);
    EXPECT_EQ(grid->GetItemBkColor(0), RGB(1, 2, 3));
    EXPECT_EQ(grid->GetItemData(0), 77u);

    // Without the item-data style there are no records.
    CDorvoButtonListCtrl plain;
    ASSERT_TRUE(plain.Create(0, QRect(0, 0, 100, 100), &owner, 6, QSize(40, 40)));
    plain.AddItem(-2, QStringLiteral("A"));
    EXPECT_EQ(plain.GetItemCount(), 0);
    EXPECT_EQ(plain.GetItemText(0), QString());
}

TEST_F(ButtonListTest, RemovedButtonsReachTheOwnerFirst) {
    for (const char* text : {"A", "B", "C", "D"})
        grid->AddItem(-2, QString::fromLatin1(text));
    EXPECT_EQ(grid->RemoveItem(1), 1);
    EXPECT_EQ(Texts(), (QStringList{"A", "C", "D"}));
    static_cast<CArrayCtrl*>(grid)->RemoveItem(0); // the array's own removal frees the record too
    EXPECT_EQ(Texts(), (QStringList{"C", "D"}));
    grid->RemoveAllItems();
    // B went by index, A through the base class, C and D from front to back with RemoveAllItems.
    // An empty text here would mean that a record was freed before its notice.
    EXPECT_EQ(owner.deleted, (QStringList{"B", "A", "C", "D"}));
    EXPECT_EQ(grid->GetItemCount(), 0);
}

TEST(ColorFunctions, ScaleEachChannel) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each channel is scaled by itself and truncated: FF x 0.5 = 127.5 gives 7F. Darkening leaves
    // the colour alone for a factor of 2 or NaN and gives black for a negative one. Lightening
    // stops at FF, as for 80 x 3, and ignores a factor below 1.
    const struct {
        COLORREF result;
        COLORREF expected;
    } cases[] = {
        {DarkerColor(0x00FF8040, 0.5f), 0x007F4020}, {DarkerColor(0x00123456, 2.0f), 0x00123456},
        {DarkerColor(0x00123456, nan), 0x00123456},  {DarkerColor(0x00123456, -1.0f), 0},
        {LighterColor(0x00808080, 3.0f), 0x00FFFFFF}, {LighterColor(0x00102030, 2.0f), 0x00204060},
        {LighterColor(0x00102030, 0.5f), 0x00102030},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, c.expected) << std::hex << c.expected;
}

// A button's image is drawn half and half with the highlight colour; the blend follows a new
// highlight colour, though it is made once and kept between paints.
TEST_F(ButtonListTest, TheImageBlendFollowsTheHighlightColour) {
    grid->SetImageList(kStrip, 32, 32);
    grid->AddItem(-2, QStringLiteral("A"), 1);
    const auto near = [](const QColor& c, int r, int g, int b) {
        return std::abs(c.red() - r) <= 3 && std::abs(c.green() - g) <= 3 && std::abs(c.blue() - b) <= 3;
    };
    // Half of the image's red 255 plus half of the highlight gives 128, 0, 128 for blue and 128,
    // 128, 0 for green. Blue comes twice, so going back to an earlier colour must not show the
    // blend kept for green.
    const struct {
        QColor highlight;
        int r, g, b;
    } cases[] = {{QColor(0, 0, 255), 128, 0, 128}, {QColor(0, 255, 0), 128, 128, 0}, {QColor(0, 0, 255), 128, 0, 128}};
    for (const auto& c : cases) {
        QPalette pal = grid->palette();
        pal.setColor(QPalette::Highlight, c.highlight);
        grid->setPalette(pal);
        grid->DrawItem(0);
        const QColor centre = Pixel(22, 30);
        EXPECT_TRUE(near(centre, c.r, c.g, c.b)) << centre.name().toStdString();
    }
}
