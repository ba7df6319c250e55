/*
 * Opens the photo zoom window modally, records its geometry, cursor and pixels, and closes it as a
 * user would. RunZoom queues the recording before DoModal, so it runs inside the modal loop and
 * fills a Seen that the tests examine once the window is gone. The expected figures are worked out
 * from the scale, the thumbnail size and the primary screen's work area, and a plain red picture
 * makes the photo easy to tell from the background.
 */
#include "controls/CDlgZoomFoto.h"

#include "platform/MessageBox.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A COLORREF holds red in its lowest byte, so 0xFBF2EE reads from the right: EE red, F2 green, FB
// blue.
const QColor kZoomBackground(0xEE, 0xF2, 0xFB); // COLORREF 0xFBF2EE

// What the window looked like while it was open.
struct Seen {
    // Stays false if the recording never ran, which tells default values from recorded ones.
    bool open = false;
    QRect geometry;
    QRect image;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    QImage shot;
};

// Runs the window modal; once it shows, records it and closes it with `close`.
int RunZoom(CDlgZoomFoto& dialog, Seen* seen, const std::function<void(CDlgZoomFoto&)>& close) {
    // The dialog is the timer's context object, so the shot cannot fire after the dialog is
    // destroyed. Everything is recorded before close runs, since that ends the window.
    QTimer::singleShot(0, &dialog, [&dialog, seen, close] {
        seen->open = dialog.isVisible();
        seen->geometry = dialog.geometry();
        seen->image = dialog.m_rectImage;
        seen->cursor = dialog.cursor().shape();
        seen->shot = dialog.grab().toImage();
        close(dialog);
    });
    // A window that does not close on its own fails the test instead of hanging it.
    QTimer::singleShot(10000, &dialog, [&dialog] { dialog.done(-1); });
    return dialog.DoModal();
}

void LeftClick(CDlgZoomFoto& dialog) {
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, dialog.rect().center());
}

QRect WorkArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Saves the picture to a real file, because the dialog takes a path. The temporary directory
// removes itself and the file when the fixture goes.
class ZoomFoto : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        QImage picture(100, 50, QImage::Format_RGB32);
        picture.fill(Qt::red);
        m_picture = m_dir.filePath(QStringLiteral("foto.png"));
        ASSERT_TRUE(picture.save(m_picture));
    }

    QTemporaryDir m_dir;
    QString m_picture;
};

} // namespace

TEST_F(ZoomFoto, WindowSizeFollowsScaleAndIsCentredInTheWorkArea) {
    const QRect work = WorkArea();
    // The window is the thumbnail times the scale, plus 21 each way: 320 x 2 + 21 = 661 and 240 x
    // 2 + 21 = 501; then 100 x 1.5 + 21 = 171 and 115 + 21 = 136. At scale 0 the size comes from
    // the work area, not the thumbnail, and ends 3 pixels short of it.
    const struct {
        float scale;
        QSize thumbnail;
        QSize window;
    } cases[] = {
        {2.0f, {320, 240}, {661, 501}}, // 640 x 480 plus the frame
        {1.5f, {100, 77}, {171, 136}},  // 115.5 truncated to 115
        {0.0f,
         {320, 240},
         {work.width() - 24 + 21, work.height() - 24 + 21}}, // image to the work area less 21
    };
    for (const auto& c : cases) {
        CDlgZoomFoto dialog;
        dialog.SetPathFoto(m_picture);
        dialog.SetThumbnailSize(c.thumbnail.width(), c.thumbnail.height());
        dialog.SetZoomScale(c.scale, 1);
        Seen seen;
        EXPECT_EQ(RunZoom(dialog, &seen, LeftClick), IDOK);
        ASSERT_TRUE(seen.open) << c.scale;
        EXPECT_EQ(seen.geometry.size(), c.window) << c.scale;
        // Half of the room left over, in whole pixels: on a work area 1920 wide, a 661 window
        // starts (1920 - 661) / 2 = 629 from its left.
        EXPECT_EQ(seen.geometry.topLeft(), QPoint(work.left() + (work.width() - c.window.width()) / 2,
                                                  work.top() + (work.height() - c.window.height()) / 2))
            << c.scale;
        EXPECT_EQ(seen.image, QRect(QPoint(0, 0), c.window)) << c.scale; // the client area
        EXPECT_EQ(seen.cursor, Qt::CrossCursor);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Zoom"));
    }
}

TEST_F(ZoomFoto, NegativeScaleOpensWithoutSetUp) {
    CDlgZoomFoto dialog;
    dialog.SetZoomScale(-1.0f, 1);
    Seen seen;
    EXPECT_EQ(RunZoom(dialog, &seen, LeftClick), IDOK);
    // Without the set-up the image rectangle is not the client area, as it is in the test above,
    // but 320 x 240 at (3, 3).
    EXPECT_EQ(seen.image, QRect(3, 3, 320, 240));
    EXPECT_NE(seen.cursor, Qt::CrossCursor);
}

TEST_F(ZoomFoto, DrawsThePhotoProportionallyOrStretched) {
    // Window 661 x 501: the 100 x 50 photo fits, so scale 2 draws it 200 x 100 in the middle.
    CDlgZoomFoto proportional;
    proportional.SetPathFoto(m_picture);
    proportional.SetZoomScale(2.0f, 1);
    Seen seen;
    RunZoom(proportional, &seen, LeftClick);
    // No thumbnail size was set, so 661 x 501 rests on a default of 320 x 240. The probes below
    // hold for this size only.
    ASSERT_EQ(seen.shot.size(), QSize(661, 501));
    // The photo starts at (661 - 200) / 2 = 230 and (501 - 100) / 2 = 200, so red covers 230 to
    // 429 across and 200 to 299 down. The probes take two of its corners and points one pixel
    // outside.
    EXPECT_EQ(seen.shot.pixelColor(330, 250), QColor(Qt::red));
    EXPECT_EQ(seen.shot.pixelColor(230, 200), QColor(Qt::red));
    EXPECT_EQ(seen.shot.pixelColor(429, 299), QColor(Qt::red));
    EXPECT_EQ(seen.shot.pixelColor(229, 250), kZoomBackground);
    EXPECT_EQ(seen.shot.pixelColor(330, 300), kZoomBackground);
    EXPECT_EQ(seen.shot.pixelColor(2, 2), kZoomBackground);

    CDlgZoomFoto stretched;
    stretched.SetPathFoto(m_picture);
    // The 0 gives up the proportions: the photo fills the window right into its corners.
    stretched.SetZoomScale(2.0f, 0);
    RunZoom(stretched, &seen, LeftClick);
    EXPECT_EQ(seen.shot.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(seen.shot.pixelColor(660, 500), QColor(Qt::red));

    // A missing photo leaves the background.
    CDlgZoomFoto missing;
    missing.SetPathFoto(m_dir.filePath(QStringLiteral("manca.png")));
    RunZoom(missing, &seen, LeftClick);
    EXPECT_EQ(seen.shot.pixelColor(330, 250), kZoomBackground);
}

TEST_F(ZoomFoto, ClosesOnLeftClickEnterOrEscape) {
    const struct {
        const char* what;
        std::function<void(CDlgZoomFoto&)> close;
        int expected;
    } cases[] = {
        {"left click", LeftClick, IDOK},
        {"Enter", [](CDlgZoomFoto& d) { QTest::keyClick(&d, Qt::Key_Return); }, IDOK},
        {"Escape", [](CDlgZoomFoto& d) { QTest::keyClick(&d, Qt::Key_Escape); }, IDCANCEL},
        // A right click does not close it; the Escape that follows does.
        {"right click",
         [](CDlgZoomFoto& d) {
             QTest::mouseClick(&d, Qt::RightButton, {}, d.rect().center());
             // Checked here, while the modal loop still runs; after RunZoom the window is closed
             // in either case.
             EXPECT_TRUE(d.isVisible());
             QTest::keyClick(&d, Qt::Key_Escape);
         },
         IDCANCEL},
    };
    for (const auto& c : cases) {
        CDlgZoomFoto dialog;
        dialog.SetPathFoto(m_picture);
        Seen seen;
        EXPECT_EQ(RunZoom(dialog, &seen, c.close), c.expected) << c.what;
        EXPECT_FALSE(dialog.isVisible()) << c.what;
    }
}
