/*
 * Checks a photo preview by painting it with grab() and looking at single pixels. A fixture saves
 * a red 100 x 50 picture and puts the preview in a 200 x 200 panel that counts mouse releases. A
 * photo appears only when a readable path has been set and the show flag is on, so the tests vary
 * one of the two at a time.
 */
#include "controls/CFotoPreview.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The preview panel: it gets the clicks the preview leaves alone.
class Panel : public QWidget {
public:
    int releases = 0;

protected:
    // Qt passes a mouse event that a child ignores on to its parent, so this count rises only if
    // the preview did not accept the release.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            ++releases;
    }
};

class FotoPreview : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        QImage picture(100, 50, QImage::Format_RGB32);
        picture.fill(Qt::red);
        m_picture = m_dir.filePath(QStringLiteral("foto.png"));
        ASSERT_TRUE(picture.save(m_picture));
        // The panel is the parent and deletes the preview, so the pointer kept here owns nothing.
        m_preview = new CFotoPreview(&m_panel);
        m_preview->setGeometry(0, 0, 200, 200);
        m_panel.resize(200, 200);
    }

    // The middle of the preview lies inside the fitted photo, so this pixel is red exactly when
    // the photo is painted.
    bool ShowsRed() const { return m_preview->grab().toImage().pixelColor(100, 100) == QColor(Qt::red); }

    QTemporaryDir m_dir;
    QString m_picture;
    Panel m_panel;
    CFotoPreview* m_preview = nullptr;
};

} // namespace

TEST_F(FotoPreview, ShowsTheOpenedPhotoWhenAsked) {
    m_preview->SetFotoPath(m_picture);
    EXPECT_EQ(m_preview->GetFotoPath(), m_picture);
    EXPECT_EQ(m_preview->GetFotoSize(), QSize(100, 50));
    EXPECT_FALSE(ShowsRed()); // the show flag starts off

    m_preview->SetShowFoto(1);
    const QImage shot = m_preview->grab().toImage();
    // Fitted into the client area: 200 x 100 in the middle.
    EXPECT_EQ(shot.pixelColor(100, 100), QColor(Qt::red));
    // The photo is enlarged by 2, the smaller of 200 / 100 and 200 / 50, and covers rows 50 to
    // 149. This is its first pixel; rows 40 and 160 lie outside.
    EXPECT_EQ(shot.pixelColor(0, 50), QColor(Qt::red));
    EXPECT_NE(shot.pixelColor(100, 40), QColor(Qt::red));
    EXPECT_NE(shot.pixelColor(100, 160), QColor(Qt::red));

    m_preview->SetShowFoto(0);
    EXPECT_FALSE(ShowsRed());
}

TEST_F(FotoPreview, APathThatDoesNotOpenShowsNothing) {
    QFile broken(m_dir.filePath(QStringLiteral("rotto.jpg")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("cartella")));
    m_preview->SetShowFoto(1);
    for (const QString& bad : {m_dir.filePath(QStringLiteral("manca.png")), broken.fileName(),
                               m_dir.filePath(QStringLiteral("cartella")), QString()}) {
        // A photo shown before is dropped.
        m_preview->SetFotoPath(m_picture);
        // Makes sure a photo was showing, or the check after the bad path would prove nothing.
        ASSERT_TRUE(ShowsRed());
        m_preview->SetFotoPath(bad);
        // The path is kept as given even when it does not open; the size of 0 x 0 tells that there
        // is no photo.
        EXPECT_EQ(m_preview->GetFotoPath(), bad);
        EXPECT_EQ(m_preview->GetFotoSize(), QSize(0, 0)) << bad.toStdString();
        EXPECT_FALSE(ShowsRed()) << bad.toStdString();
    }
}

TEST_F(FotoPreview, ClicksGoToTheParent) {
    m_preview->SetFotoPath(m_picture);
    m_preview->SetShowFoto(1);
    m_panel.show();
    QTest::mouseClick(m_preview, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(m_panel.releases, 1);
}

TEST(CFotoPreview, IsCreatableByName) {
    // The object is made from its class name alone and belongs to the caller, hence the
    // unique_ptr.
    std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(QStringLiteral("CFotoPreview")));
    ASSERT_NE(object, nullptr);
    EXPECT_NE(dynamic_cast<CFotoPreview*>(object.get()), nullptr);
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CFotoPreview)));
}
