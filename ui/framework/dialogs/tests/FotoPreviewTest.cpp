/*
 * Exercises the photo preview with a real image file: the zoom text, the check box that shows the
 * zoom controls, the size field and the zoom window opened by a click. The fixture writes a 64 x
 * 48 picture to a temporary folder before each test, and Open then creates the preview inside a
 * plain owner widget. Tests reach the controls by their ids through Item. ClickPhoto handles the
 * modal zoom window, which would otherwise hold up the test.
 */
#include "controls/CDlgZoomFoto.h"
#include "controls/CFotoPreview.h"
#include "framework/dialogs/CDorvoChildFotoPreview.h"
#include "framework/dialogs/CDorvoWindowSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A photo preview placed in a form-sized owner, with a 64 x 48 photo on disk.
class FotoPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_photo = m_dir.filePath("articolo.png");
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(m_photo));
        m_owner.resize(300, 300);
    }
    // Operation and preview flag are given before Create, so the controls start in the state under
    // test. A failed assertion here ends only this method, not the test that called it.
    void Open(int operation = 2, int show = 0) {
        m_preview.SetOperation(EDorvoWindowOperation(operation));
        m_preview.SetMostraAnteprima(show);
        ASSERT_TRUE(m_preview.Create(CDorvoChildFotoPreview::IDD, &m_owner));
        CDorvoWindowSupport::AddChildDialog(&m_owner, &m_preview, 0, 0, 300, 300, nullptr);
        m_owner.show();
    }
    // Gives null both when the id is not found and when the control is of another class, so
    // callers assert the pointers before using them.
    template <class T> T* Item(int id) { return qobject_cast<T*>(m_preview.GetDlgItem(id)); }

    // Clicks the middle of the photo and returns the zoom window that opened (its scale,
    // path and thumbnail size as it had them), or false when none opened.
    bool ClickPhoto(float& scale, QString& path, QSize& thumbnail) {
        // The click does not return while the zoom window is open, so the timer is started first
        // and fires inside that window's loop, where it copies the values and closes it. If no
        // window opens, processEvents lets the timer run and find none; the output arguments then
        // keep their former values.
        bool opened = false;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (auto* zoom = dynamic_cast<CDlgZoomFoto*>(QApplication::activeModalWidget())) {
                opened = true;
                scale = zoom->GetZoomScale();
                path = zoom->m_strPathFoto;
                thumbnail = zoom->m_sizeThumbnail;
                zoom->reject();
            }
        });
        timer.start(0);
        CFotoPreview* photo = m_preview.GetFotoPreview();
        QTest::mouseClick(photo, Qt::LeftButton, {}, photo->rect().center());
        QCoreApplication::processEvents();
        return opened;
    }

    QTemporaryDir m_dir;
    QString m_photo;
    // Declared before the preview, so it is destroyed after it. A Qt parent deletes the children
    // it still has, which would be wrong for a member that is not on the heap.
    QWidget m_owner;
    CDorvoChildFotoPreview m_preview{nullptr};
};

} // namespace

TEST_F(FotoPreviewTest, ZoomTextFollowsTheSlider) {
    Open(2, 1);
    auto* slider = Item<QSlider>(CDorvoChildFotoPreview::IDC_SLIDER_ZOOM);
    auto* text = Item<QLabel>(CDorvoChildFotoPreview::IDC_STATIC_ZOOM);
    ASSERT_TRUE(slider && text);
    EXPECT_EQ(slider->value(), 20);
    EXPECT_EQ(text->text(), "x2.0");
    // The slider counts in tenths: 30 gives x3.0 and 15 gives x1.5. Position 0 would be x0.0 but
    // reads x1.0, so the scale does not fall below one.
    const std::pair<int, const char*> positions[] = {{10, "x1.0"}, {30, "x3.0"}, {15, "x1.5"}, {0, "x1.0"}};
    for (const auto& [position, expected] : positions) {
        slider->setValue(position);
        EXPECT_EQ(text->text(), expected);
    }
}

TEST_F(FotoPreviewTest, CheckBoxShowsAndHidesTheZoomControls) {
    Open(2, 0);
    auto* check = Item<QCheckBox>(CDorvoChildFotoPreview::IDC_CHECK_ANTEPRIMA);
    auto* size = Item<QLineEdit>(CDorvoChildFotoPreview::IDC_EDIT_DIMENSIONI);
    // The controls that must appear and vanish together with the check box.
    QWidget* zoomControls[] = {m_preview.GetDlgItem(CDorvoChildFotoPreview::IDC_GROUP_ZOOM),
                               m_preview.GetDlgItem(CDorvoChildFotoPreview::IDC_STATIC_ZOOM),
                               m_preview.GetSliderZoom()};
    ASSERT_TRUE(check && size);
    // isHidden looks at the control's own state, whereas isVisible would also depend on its
    // parents being shown.
    for (QWidget* w : zoomControls)
        EXPECT_TRUE(w->isHidden());
    EXPECT_FALSE(size->isHidden());

    check->click();
    EXPECT_EQ(m_preview.GetMostraAnteprima(), 1);
    for (QWidget* w : zoomControls)
        EXPECT_FALSE(w->isHidden());
    EXPECT_FALSE(size->isHidden());

    check->click();
    EXPECT_EQ(m_preview.GetMostraAnteprima(), 0);
    for (QWidget* w : zoomControls)
        EXPECT_TRUE(w->isHidden());
    // The size field starts visible even with the preview off, and is hidden only once the box has
    // been switched on and off again.
    EXPECT_TRUE(size->isHidden());
}

TEST_F(FotoPreviewTest, PhotoSizeIsShownOnlyForAReadablePhoto) {
    Open();
    auto* size = Item<QLineEdit>(CDorvoChildFotoPreview::IDC_EDIT_DIMENSIONI);
    m_preview.SetFotoPath(m_photo);
    EXPECT_EQ(size->text(), "64x48");
    // A missing file and, below, a folder both clear the field, so the size of the earlier photo
    // does not linger.
    m_preview.SetFotoPath(m_dir.filePath("manca.png"));
    EXPECT_EQ(size->text(), "");
    m_preview.SetFotoPath(m_dir.path());
    EXPECT_EQ(size->text(), "");
}

TEST_F(FotoPreviewTest, ViewerCanStillZoom) {
    // Operation 3 is the one that makes a record form read-only; looking closer at a photo changes
    // no data, so these controls stay enabled.
    Open(3, 1);
    EXPECT_TRUE(Item<QCheckBox>(CDorvoChildFotoPreview::IDC_CHECK_ANTEPRIMA)->isEnabled());
    EXPECT_TRUE(m_preview.GetSliderZoom()->isEnabled());
    EXPECT_TRUE(m_preview.GetDlgItem(CDorvoChildFotoPreview::IDC_STATIC_ZOOM)->isEnabled());
}

TEST_F(FotoPreviewTest, ClickOnThePhotoOpensTheZoomAtTheSlidersScale) {
    Open(2, 1);
    m_preview.SetFotoPath(m_photo);
    // Position 25 in tenths is the 2.5 expected from the zoom window.
    m_preview.GetSliderZoom()->setValue(25);
    float scale = 0;
    QString path;
    QSize thumbnail;
    ASSERT_TRUE(ClickPhoto(scale, path, thumbnail));
    EXPECT_FLOAT_EQ(scale, 2.5f);
    EXPECT_EQ(path, m_photo);
    // The photo fitted into the preview keeps its 4:3 proportions.
    const QSize box = m_preview.GetFotoPreview()->size();
    // A fitted picture fills the box in at least one direction.
    EXPECT_TRUE(thumbnail.width() == box.width() || thumbnail.height() == box.height());
    // For 4:3, three widths equal four heights: 200 x 150 gives 600 on both sides. Rounding to
    // whole pixels, say 200 x 149, gives 600 against 596, well within the tolerance of 8.
    EXPECT_NEAR(thumbnail.width() * 3.0, thumbnail.height() * 4.0, 8.0);

    // No zoom with the preview off, nor for a photo that is gone.
    m_preview.SetMostraAnteprima(0);
    EXPECT_FALSE(ClickPhoto(scale, path, thumbnail));
    m_preview.SetMostraAnteprima(1);
    // The preview is on again and still has the path; only the file is gone, so the click itself
    // must find that out.
    QFile::remove(m_photo);
    EXPECT_FALSE(ClickPhoto(scale, path, thumbnail));
}
