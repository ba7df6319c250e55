/*
 * Checks reading, placing, drawing and saving pictures, using real files in a temporary folder and
 * images in memory. The two pure calculations, rounding and proportional placement, are tested
 * from tables. The drawing tests paint a picture on a canvas of another colour and read single
 * pixels inside and outside the expected area. The saving tests read the written file back for its
 * format, size and colours, and check that a failed save leaves the target as it was.
 */
#include "dblib/CDorvoImageHelper.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPainter>
#include <QProcess>
#include <QResource>
#include <QTemporaryDir>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>

namespace {

QImage Filled(int width, int height, const QColor& colour, QImage::Format format = QImage::Format_RGB32) {
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

// True when the two colours differ by at most `tolerance` in each channel (JPEG is lossy).
bool Near(QRgb a, const QColor& b, int tolerance = 8) {
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}

// Gives each test its own folder, since googletest builds a new fixture object per test and
// QTemporaryDir removes the folder with it. File names can therefore repeat between tests.
class ImageFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    QString Save(const QString& name, const QImage& image) const {
        // The extension of the name chooses the format that QImage writes. PNG is lossless, which
        // lets tests compare colours exactly.
        const QString path = Path(name);
        EXPECT_TRUE(image.save(path)) << path.toStdString();
        return path;
    }
    QString WriteBytes(const QString& name, const QByteArray& bytes) const {
        // The file closes when this object goes out of scope, so the bytes are on disk once the
        // caller has the path.
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST(CDorvoImageHelper, DoubleAsRoundedInteger) {
    // The values fit adding 0.5 and dropping the fraction: 2.49 gives 2.99 and so 2, and -2.7
    // gives -2.2 and so -2, where the nearest integer would be -3. Values beyond int are clamped
    // and NaN gives 0, cases in which a plain cast is undefined.
    const struct {
        double value;
        int expected;
    } cases[] = {{2.5, 3}, {2.49, 2},       {-2.5, -2},       {-2.7, -2},       {0.0, 0},
                 {0.5, 1}, {1e20, INT_MAX}, {-1e20, INT_MIN}, {std::nan(""), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CDorvoImageHelper::DoubleAsRoundedInteger(c.value), c.expected) << c.value;
}

TEST(CDorvoImageHelper, ProportionalRectangle) {
    // A zoom of 0 asks for fitting: 100x50 in this square doubles to 200x100 and the 100 spare
    // rows are split, which puts the top at 50. With zoom 3 a 50x50 picture takes 150x150 and
    // leaves a margin of 25 on every side; with zoom 5 it would need 250, so it is fitted.
    const QRect square(0, 0, 200, 200);
    const struct {
        QRect area;
        QSize image;
        float zoom;
        QRect expected;
    } cases[] = {
        // Fitted, centred vertically.
        {square, {100, 50}, 0.0f, {0, 50, 200, 100}},
        {QRect(10, 20, 200, 200), {100, 50}, 0.0f, {10, 70, 200, 100}},
        // Zoomed by the rounded factor while it fits; fitted when it does not.
        {square, {50, 50}, 1.0f, {75, 75, 50, 50}},
        {square, {50, 50}, 3.0f, {25, 25, 150, 150}},
        {square, {50, 50}, 5.0f, {0, 0, 200, 200}},
        {square, {50, 50}, 1.4f, {75, 75, 50, 50}},
        {square, {50, 50}, 1.6f, {50, 50, 100, 100}},
        // A zoom that rounds to 0 draws at the own size instead of drawing nothing.
        {square, {50, 50}, 0.3f, {75, 75, 50, 50}},
        // Larger than the area: fitted whatever the zoom.
        {square, {400, 100}, 1.0f, {0, 75, 200, 50}},
        // The first guess overshoots and the width shrinks until the height fits.
        {QRect(0, 0, 200, 100), {50, 100}, 0.0f, {75, 0, 50, 100}},
        // Rounding: 1.5 x 67 is 100.5 -> 101, too wide, so 66 high and 99 wide.
        {QRect(0, 0, 100, 100), {3, 2}, 0.0f, {0, 17, 99, 66}},
        // No picture: an empty rectangle in the middle.
        {square, {0, 0}, 0.0f, {100, 100, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDorvoImageHelper::GetProportionalRect(c.area, c.image, c.zoom), c.expected)
            << c.image.width() << "x" << c.image.height() << " zoom " << c.zoom;
}

TEST_F(ImageFiles, OpensOnlyReadablePictureFiles) {
    const QString picture = Save(QStringLiteral("foto.png"), Filled(100, 50, Qt::red));
    // A JPEG under a misleading name is still read by its content.
    const QString jpegNamedPng = Path(QStringLiteral("jpeg.png"));
    ASSERT_TRUE(Filled(30, 20, Qt::blue).save(jpegNamedPng, "JPEG"));
    const QString notAPicture = WriteBytes(QStringLiteral("rotto.jpg"), "not a picture at all");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("cartella.png")));

    // The caller owns the returned image and must hand it to CloseImage, which also sets the
    // pointer to null.
    QImage* image = CDorvoImageHelper::OpenImage(picture);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), QSize(100, 50));
    CDorvoImageHelper::CloseImage(image);
    EXPECT_EQ(image, nullptr);

    EXPECT_EQ(CDorvoImageHelper::GetImageSize(picture), QSize(100, 50));
    EXPECT_EQ(CDorvoImageHelper::GetImageSize(jpegNamedPng), QSize(30, 20));
    for (const QString& bad :
         {Path(QStringLiteral("manca.png")), notAPicture, Path(QStringLiteral("cartella.png")), QString()}) {
        EXPECT_EQ(CDorvoImageHelper::OpenImage(bad), nullptr) << bad.toStdString();
        EXPECT_EQ(CDorvoImageHelper::GetImageSize(bad), QSize(0, 0)) << bad.toStdString();
        QImage canvas = Filled(10, 10, Qt::white);
        QPainter painter(&canvas);
        // A recognisable size that has to survive, since a failed call leaves the argument
        // untouched.
        QSize size(7, 7);
        EXPECT_FALSE(CDorvoImageHelper::ShowStretchedImage(&painter, bad, canvas.rect(), size));
        EXPECT_EQ(CDorvoImageHelper::ShowProportionalImage(&painter, bad, canvas.rect(), size, 0.0f), 0);
        EXPECT_EQ(size, QSize(7, 7));
    }
}

TEST_F(ImageFiles, DrawsProportionallyOrStretched) {
    const QString picture = Save(QStringLiteral("foto.png"), Filled(100, 50, Qt::red));
    QImage canvas = Filled(200, 200, Qt::white);
    {
        // The inner block ends the painter before the canvas is read or filled again; QPainter
        // finishes its work on the image when destroyed.
        QPainter painter(&canvas);
        QSize size;
        EXPECT_EQ(CDorvoImageHelper::ShowProportionalImage(&painter, picture, canvas.rect(), size, 0.0f), 1);
        EXPECT_EQ(size, QSize(100, 50));
    }
    // Drawn over (0, 50)-(200, 150): above and below stays white.
    EXPECT_EQ(canvas.pixelColor(100, 100), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(0, 50), QColor(Qt::red));
    // The far edges are exclusive: 200 columns from 0 end at 199 and 100 rows from 50 end at 149.
    EXPECT_EQ(canvas.pixelColor(199, 149), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(100, 49), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(100, 150), QColor(Qt::white));

    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        QSize size;
        // Stretching ignores the 2:1 proportions and fills the whole 180x180 area, columns and
        // rows 10 to 189.
        EXPECT_TRUE(CDorvoImageHelper::ShowStretchedImage(&painter, picture, QRect(10, 10, 180, 180), size));
        EXPECT_EQ(size, QSize(100, 50));
    }
    EXPECT_EQ(canvas.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(189, 189), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(9, 100), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(190, 100), QColor(Qt::white));

    // The area is in the painter's logical coordinates.
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        // The order matters: a logical x lands on device 20 + 2x this way, but on 40 + 2x if the
        // scale came first. A drawn height of 25 leaves 25 spare rows, and half of that, 12.5, is
        // cut to 12.
        painter.translate(20, 0);
        painter.scale(2, 2);
        QSize size;
        EXPECT_EQ(
            CDorvoImageHelper::ShowProportionalImage(&painter, picture, QRect(0, 0, 50, 50), size, 0.0f), 1);
    }
    // 50 x 25 logical at (0, 12) -> device (20, 24)-(120, 74).
    EXPECT_EQ(canvas.pixelColor(21, 26), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(118, 72), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(19, 50), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(121, 50), QColor(Qt::white));
}

TEST_F(ImageFiles, NothingIsDrawnWithoutImageOrActivePainter) {
    const QString picture = Save(QStringLiteral("foto.png"), Filled(100, 50, Qt::red));
    QSize size;
    // A painter without a device is not active, so it is treated like a null one.
    QPainter inactive;
    EXPECT_EQ(CDorvoImageHelper::ShowProportionalImage(&inactive, picture, QRect(0, 0, 10, 10), size, 0.0f),
              0);
    EXPECT_EQ(CDorvoImageHelper::ShowProportionalImage(nullptr, picture, QRect(0, 0, 10, 10), size, 0.0f), 0);
    EXPECT_FALSE(CDorvoImageHelper::ShowStretchedImage(nullptr, picture, QRect(0, 0, 10, 10), size));
    QImage canvas = Filled(10, 10, Qt::white);
    QPainter painter(&canvas);
    EXPECT_EQ(CDorvoImageHelper::ShowProportionalImage(&painter, static_cast<const QImage*>(nullptr),
                                                       canvas.rect(), size, 0.0f),
              0);
}

TEST(CDorvoImageHelper, ReducedPicturesAreSmoothed) {
    // A one-pixel black and white chequer halved must average to grey, not pick pixels.
    QImage chequer(100, 100, QImage::Format_RGB32);
    // Halving maps each target pixel to a 2x2 block with two black and two white pixels, whose
    // average is 127.5. Taking every second pixel would give one solid colour, because x + y keeps
    // its parity.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            chequer.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    QImage canvas = Filled(50, 50, Qt::red);
    {
        QPainter painter(&canvas);
        QSize size;
        ASSERT_EQ(CDorvoImageHelper::ShowProportionalImage(&painter, &chequer, canvas.rect(), size, 0.0f), 1);
    }
    for (const QPoint& p : {QPoint(10, 10), QPoint(25, 31), QPoint(40, 3)})
        EXPECT_TRUE(Near(canvas.pixel(p), QColor(128, 128, 128), 20))
            << QColor(canvas.pixel(p)).name().toStdString();
}

TEST_F(ImageFiles, DrawsPicturesOfTheProgramsResources) {
    // Resources reach Qt's resource tree from every loaded library; here from a file that
    // rcc makes of a picture of the test.
    Save(QStringLiteral("logo.png"), Filled(40, 20, Qt::blue));
    QFile qrc(Path(QStringLiteral("test.qrc")));
    ASSERT_TRUE(qrc.open(QIODevice::WriteOnly));
    // The prefix serves as resource type and the alias as resource name, so the picture is reached
    // as RT_RCDATA and 8022. rcc looks for logo.png relative to this file, hence both are in the
    // same folder.
    qrc.write("<RCC><qresource prefix=\"/RT_RCDATA\"><file alias=\"8022\">logo.png</file></qresource></RCC>");
    // Closed before rcc runs, since the other process could otherwise read a file whose content is
    // still buffered here.
    qrc.close();
    const QString rcc = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/rcc");
    const QString binary = Path(QStringLiteral("test.rcc"));
    // execute waits for the process and returns its exit code, so the binary is complete once this
    // is 0.
    ASSERT_EQ(
        QProcess::execute(rcc, {QStringLiteral("--binary"), QStringLiteral("-o"), binary, qrc.fileName()}),
        0);
    ASSERT_TRUE(QResource::registerResource(binary));

    QImage canvas = Filled(100, 100, Qt::white);
    {
        QPainter painter(&canvas);
        QSize size;
        EXPECT_TRUE(CDorvoImageHelper::ShowProportionalImageFromResource(
            &painter, QStringLiteral("8022"), QStringLiteral("RT_RCDATA"), canvas.rect(), size, 0.0f));
        EXPECT_EQ(size, QSize(40, 20));
        EXPECT_FALSE(CDorvoImageHelper::ShowProportionalImageFromResource(
            &painter, QStringLiteral("8023"), QStringLiteral("RT_RCDATA"), canvas.rect(), size, 0.0f));
    }
    EXPECT_EQ(canvas.pixelColor(50, 50), QColor(Qt::blue));
    EXPECT_EQ(canvas.pixelColor(50, 20), QColor(Qt::white));
    // Unregistering keeps the entry from reaching later tests. It returns true when nothing still
    // refers to the resource, so the helper must have let go of it.
    EXPECT_TRUE(QResource::unregisterResource(binary));
}

TEST_F(ImageFiles, SavesJpegCopies) {
    QByteArray format;
    // A found encoder gives an index of 0 or more and its format name; an unknown type gives -1.
    // Qt knows JPEG under both names, so either passes.
    ASSERT_GE(CDorvoImageHelper::GetEncoderClsid(QStringLiteral("image/jpeg"), &format), 0);
    EXPECT_TRUE(format == "jpg" || format == "jpeg") << format.toStdString();
    EXPECT_EQ(CDorvoImageHelper::GetEncoderClsid(QStringLiteral("image/x-nessuno"), &format), -1);

    // A photo with detail, so that the quality shows in the file's size.
    QImage photo(120, 80, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, ((x ^ y) * 5) % 256));
    const QString source = Save(QStringLiteral("foto.png"), photo);
    const QString best = Path(QStringLiteral("best.jpg"));
    const QString worst = Path(QStringLiteral("worst.jpg"));
    ASSERT_TRUE(CDorvoImageHelper::SaveImageAsJPEG(source, best, 100));
    ASSERT_TRUE(CDorvoImageHelper::SaveImageAsJPEG(source, worst, 5));
    QImageReader reader(best);
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), QSize(120, 80));
    EXPECT_GT(QFileInfo(best).size(), QFileInfo(worst).size());
    // Whatever the target's name, the file is a JPEG.
    const QString named = Path(QStringLiteral("logo.bmp"));
    ASSERT_TRUE(CDorvoImageHelper::SaveImageAsJPEG(source, named, 90));
    EXPECT_EQ(QImageReader(named).format(), "jpeg");

    // A transparent picture is laid on white.
    QImage clear = Filled(20, 20, QColor(0, 0, 0, 0), QImage::Format_ARGB32);
    // JPEG has no alpha channel, and these pixels are black underneath: dropping the alpha without
    // a background would show black.
    const QString transparent = Save(QStringLiteral("clear.png"), clear);
    const QString flat = Path(QStringLiteral("clear.jpg"));
    ASSERT_TRUE(CDorvoImageHelper::SaveImageAsJPEG(transparent, flat, 90));
    EXPECT_TRUE(Near(QImage(flat).pixel(10, 10), Qt::white));
}

TEST_F(ImageFiles, SavingAppliesTheEmbeddedColourProfile) {
    QImage wide = Filled(16, 16, QColor(40, 160, 90));
    // Tagging changes the meaning of the stored numbers, not the numbers themselves;
    // convertToColorSpace below does recalculate them and gives the reference.
    wide.setColorSpace(QColorSpace(QColorSpace::ProPhotoRgb));
    const QString source = Save(QStringLiteral("prophoto.png"), wide);
    QImage expected = wide;
    expected.convertToColorSpace(QColorSpace(QColorSpace::SRgb));
    // Guards the test itself: if conversion moved the colour by 20 or less, a save that ignored
    // the profile could pass.
    ASSERT_FALSE(Near(expected.pixel(8, 8), QColor(40, 160, 90), 20)); // the profile matters

    const QString target = Path(QStringLiteral("srgb.jpg"));
    ASSERT_TRUE(CDorvoImageHelper::SaveImageAsJPEG(source, target, 100));
    EXPECT_TRUE(Near(QImage(target).pixel(8, 8), QColor(expected.pixel(8, 8))));
    // Opening for display takes the pixels as stored.
    QImage* opened = CDorvoImageHelper::OpenImage(source);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->pixelColor(8, 8), QColor(40, 160, 90));
    CDorvoImageHelper::CloseImage(opened);
}

TEST_F(ImageFiles, SavingFailsWithoutChangingTheTarget) {
    const QString source = Save(QStringLiteral("foto.png"), Filled(10, 10, Qt::green));
    // Existing content shows whether a failed save has touched the target.
    const QString target = WriteBytes(QStringLiteral("esistente.jpg"), "old");
    const QString notAPicture = WriteBytes(QStringLiteral("rotto.png"), "not a picture");
    EXPECT_FALSE(CDorvoImageHelper::SaveImageAsJPEG(QString(), target, 90));
    EXPECT_FALSE(CDorvoImageHelper::SaveImageAsJPEG(source, QString(), 90));
    EXPECT_FALSE(CDorvoImageHelper::SaveImageAsJPEG(Path(QStringLiteral("manca.png")), target, 90));
    EXPECT_FALSE(CDorvoImageHelper::SaveImageAsJPEG(notAPicture, target, 90));
    EXPECT_FALSE(CDorvoImageHelper::SaveImageAsJPEGThumbnail(notAPicture, target, 50, 90));
    EXPECT_FALSE(CDorvoImageHelper::SaveImageAsJPEG(source, Path(QStringLiteral("manca/foto.jpg")), 90));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), 3); // no stray temporary file
}

TEST_F(ImageFiles, SavesThumbnailsKeepingProportions) {
    // The height is the width divided by the source's aspect ratio, then rounded: 300/200 is 1.5,
    // and 90 / 1.5 is 60. For 1000x1 the result 0.01 would round to 0, so it is raised to 1.
    const struct {
        QSize source;
        int width;
        QSize expected;
    } cases[] = {
        {{300, 200}, 90, {90, 60}},
        {{301, 200}, 100, {100, 66}},  // 100 / 1.505 = 66.4
        {{200, 301}, 100, {100, 151}}, // 150.5 rounds up
        {{1000, 1}, 10, {10, 1}},      // never less than one pixel high
    };
    for (const auto& c : cases) {
        // The same two names are reused on every pass, so from the second on the thumbnail has to
        // replace an existing file.
        const QString source =
            Save(QStringLiteral("src.png"), Filled(c.source.width(), c.source.height(), Qt::red));
        const QString target = Path(QStringLiteral("thumb.jpg"));
        ASSERT_TRUE(CDorvoImageHelper::SaveImageAsJPEGThumbnail(source, target, c.width, 80));
        QImageReader reader(target);
        EXPECT_EQ(reader.format(), "jpeg");
        EXPECT_EQ(reader.size(), c.expected) << c.source.width() << "x" << c.source.height();
    }
    // The source left by the last pass is readable, so these failures come from the width of 0 and
    // the empty target.
    const QString source = Path(QStringLiteral("src.png"));
    EXPECT_FALSE(CDorvoImageHelper::SaveImageAsJPEGThumbnail(source, Path(QStringLiteral("t.jpg")), 0, 80));
    EXPECT_FALSE(CDorvoImageHelper::SaveImageAsJPEGThumbnail(source, QString(), 50, 80));
}
