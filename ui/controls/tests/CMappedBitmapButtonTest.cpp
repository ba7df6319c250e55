/*
 * Paints a strip of four solid colours, publishes it as a bitmap resource and checks which quarter
 * the button draws in each state by reading pixels from a grab of the widget. The resources are
 * shared by the fixture's tests and live from suite set-up to tear-down. Other cases cover failed
 * loads, recolouring from the palette and creation through the runtime class.
 */
#include "TestBitmapResources.h"
#include "controls/CMappedBitmapButton.h"

#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QColor kNormal(Qt::red);
const QColor kPressed(Qt::green);
const QColor kFocused(Qt::blue);
const QColor kDisabled(Qt::yellow);

// Bitmap resources made by the tests: 7001 holds four 16 x 20 images of the colours above,
// each with a light grey (button face) row at y = 10; 7002 is 3 pixels wide.
class MappedBitmapButton : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        QImage strip(64, 20, QImage::Format_RGB32);
        QPainter painter(&strip);
        // The order is the contract with the button: normal, pressed, focused, disabled, each 16
        // pixels further to the right.
        const QColor colours[] = {kNormal, kPressed, kFocused, kDisabled};
        for (int i = 0; i < 4; ++i)
            painter.fillRect(i * 16, 0, 16, 20, colours[i]);
        painter.fillRect(0, 10, 64, 1, QColor(192, 192, 192));
        // The painter is ended before the image is copied into the resource list, since an image
        // should not be shared while it is still being painted on.
        painter.end();
        QImage narrow(3, 20, QImage::Format_RGB32);
        narrow.fill(Qt::black);
        s_bitmaps = std::make_unique<CTestBitmapResources>(
            std::vector<std::pair<int, QImage>>{{7001, strip}, {7002, narrow}});
        ASSERT_TRUE(s_bitmaps->IsValid());
    }
    static void TearDownTestSuite() { s_bitmaps.reset(); }

    // Grabbing renders the widget into a pixmap, so the button can be read even before its dialog
    // is shown.
    static QColor At(QWidget& widget, int x, int y) { return widget.grab().toImage().pixelColor(x, y); }

    static std::unique_ptr<CTestBitmapResources> s_bitmaps;
};

std::unique_ptr<CTestBitmapResources> MappedBitmapButton::s_bitmaps;

} // namespace

TEST_F(MappedBitmapButton, AutoLoadMakesTheDialogItemOneImageWide) {
    QDialog dialog;
    auto* button = new CMappedBitmapButton;
    button->move(30, 40);
    ASSERT_TRUE(button->AutoLoad(1001, &dialog, 7001));
    EXPECT_EQ(button->parentWidget(), &dialog);
    EXPECT_EQ(dialog.findChild<QWidget*>(QStringLiteral("1001")), button);
    // The strip is 64 pixels wide and holds four images, so the button becomes 64 / 4 = 16 wide
    // and keeps the height of 20. The position set before loading must survive.
    EXPECT_EQ(button->size(), QSize(16, 20));
    EXPECT_EQ(button->pos(), QPoint(30, 40));

    auto* missing = new CMappedBitmapButton;
    EXPECT_FALSE(missing->AutoLoad(1002, &dialog, 7999));
    CMappedBitmapButton narrow;
    // Three pixels cannot give four images even one pixel each, so the load is refused.
    EXPECT_FALSE(narrow.LoadBitmap(7002));
    CMappedBitmapButton orphan;
    EXPECT_FALSE(orphan.AutoLoad(1003, nullptr, 7001));
}

TEST_F(MappedBitmapButton, DrawsTheImageOfItsState) {
    QDialog dialog;
    dialog.resize(100, 100);
    auto* button = new CMappedBitmapButton;
    ASSERT_TRUE(button->AutoLoad(1001, &dialog, 7001));
    // The point (8, 2) is in the middle of a 16 pixel image and clear of the grey row at y = 10.
    EXPECT_EQ(At(*button, 8, 2), kNormal);

    dialog.show();
    dialog.activateWindow();
    // Keyboard focus is given only inside an active window, so the focused image cannot be tested
    // before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());
    EXPECT_EQ(At(*button, 8, 2), kFocused);

    // Pressed wins over focused.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(At(*button, 8, 2), kPressed);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(8, 8));

    button->clearFocus();
    button->setEnabled(false);
    EXPECT_EQ(At(*button, 8, 2), kDisabled);
}

TEST_F(MappedBitmapButton, ButtonColoursFollowThePalette) {
    CMappedBitmapButton button;
    QPalette palette = button.palette();
    palette.setColor(QPalette::Button, QColor(10, 20, 30));
    button.setPalette(palette);
    ASSERT_TRUE(button.LoadBitmap(7001));
    button.SizeToContent();
    EXPECT_EQ(At(button, 8, 10), QColor(10, 20, 30));
    EXPECT_EQ(At(button, 8, 2), kNormal);

    // A later palette change loads the bitmap again in the new colours.
    palette.setColor(QPalette::Button, QColor(200, 100, 50));
    button.setPalette(palette);
    // The new colour appears without another LoadBitmap call, and the size stays that of one
    // image.
    EXPECT_EQ(At(button, 8, 10), QColor(200, 100, 50));
    EXPECT_EQ(button.size(), QSize(16, 20));
}

TEST(CMappedBitmapButton, IsCreatableByName) {
    std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(QStringLiteral("CMappedBitmapButton")));
    ASSERT_NE(object, nullptr);
    EXPECT_NE(dynamic_cast<CMappedBitmapButton*>(object.get()), nullptr);
}
