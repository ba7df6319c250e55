/*
 * Reads pictures with Qt, draws them through a QPainter and saves them as JPEG copies or
 * thumbnails. To draw, a picture is decoded, given a target rectangle (proportional or the whole
 * area), scaled to the device pixels it covers and painted. To save, the JPEG encoder is looked
 * up, the source is decoded and brought to sRGB, and the result is laid on white and written
 * through a temporary file. Failures are reported through return values.
 */
#include "dblib/CDorvoImageHelper.h"

#include <QByteArray>
#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRect>
#include <QSaveFile>
#include <QSize>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

bool IsReadableFile(const QString& path) {
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // A directory also exists, so it has to be excluded separately.
    return info.exists() && !info.isDir();
}

// The image in a readable file, as stored (no colour conversion).
bool ReadImage(const QString& path, QImage* image) {
    if (!IsReadableFile(path))
        return false;
    QImageReader reader(path);
    return reader.read(image) && !image->isNull();
}

// The image in a file with its embedded colour profile applied: sRGB pixels.
bool ReadColourManaged(const QString& path, QImage* image) {
    if (!ReadImage(path, image))
        return false;
    const QColorSpace colourSpace = image->colorSpace();
    // A picture without a profile has an invalid colour space and keeps its pixels as they are.
    if (colourSpace.isValid() && colourSpace != QColorSpace(QColorSpace::SRgb)) {
        // These formats store palette indexes, not colours, so they are expanded to 32-bit pixels
        // before the conversion. The alpha format is chosen when the picture has transparency,
        // which OnWhite still needs to see.
        if (image->format() == QImage::Format_Indexed8 || image->format() == QImage::Format_Mono ||
            image->format() == QImage::Format_MonoLSB)
            *image = image->convertToFormat(image->hasAlphaChannel() ? QImage::Format_ARGB32
                                                                     : QImage::Format_RGB32);
        image->convertToColorSpace(QColorSpace(QColorSpace::SRgb));
    }
    return true;
}

// JPEG has no transparency: a transparent picture (a logo) is laid on white paper, so that
// its transparent parts do not turn into whatever colour their pixels happen to hold.
QImage OnWhite(const QImage& image) {
    if (!image.hasAlphaChannel())
        return image;
    QImage flat(image.size(), QImage::Format_RGB32);
    // A new QImage inherits neither colour space nor resolution; without these lines the JPEG
    // would lose the profile and the print size of the source.
    flat.setColorSpace(image.colorSpace());
    flat.setDotsPerMeterX(image.dotsPerMeterX());
    flat.setDotsPerMeterY(image.dotsPerMeterY());
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    // Ends painting before the image is returned, so that no active painter still refers to it.
    painter.end();
    return flat;
}

// Writes the image as JPEG through a temporary file, so that a failed save never leaves a
// truncated target in place of an existing one.
bool WriteJpeg(const QImage& image, const QString& target, const QByteArray& format, unsigned long quality) {
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, format);
    // Capped before the cast, since a huge unsigned value could become a negative int, and -1 asks
    // the writer for its default quality.
    writer.setQuality(static_cast<int>(std::min<unsigned long>(quality, 100)));
    if (!writer.write(OnWhite(image))) {
        file.cancelWriting();
        return false;
    }
    // Only commit puts the temporary file in the target's place, so its result, not that of the
    // write above, tells whether the save succeeded.
    return file.commit();
}

// Draws the whole image into the target rectangle, smoothly scaled. Where the painter only
// moves and scales, the image is first scaled to the device pixels it will cover (an area-
// averaging filter that keeps a strongly reduced photo sharp) and then drawn 1:1.
void DrawImage(QPainter* dc, const QImage& image, const QRect& target) {
    if (target.isEmpty())
        return;
    dc->save();
    dc->setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QTransform transform = dc->combinedTransform();
    // Transforms that rotate or shear rank above TxScale. Their target is not an upright block of
    // pixels, so they skip the pre-scaling and are left to the painter's smooth transform.
    if (transform.type() <= QTransform::TxScale) {
        const qreal ratio = dc->device() != nullptr ? dc->device()->devicePixelRatioF() : 1.0;
        // On a device with ratio 1, a 100 x 50 target under a scale of 1.5 covers 150 x 75 pixels.
        const QSizeF deviceSize = transform.mapRect(QRectF(target)).size() * ratio;
        const QSize pixels(qRound(deviceSize.width()), qRound(deviceSize.height()));
        // A target under half a pixel wide or high rounds to nothing; the restore is still needed
        // to balance the save above.
        if (pixels.isEmpty()) {
            dc->restore();
            return;
        }
        // A picture that already has the right size is drawn directly, without a scaled copy.
        if (pixels != image.size()) {
            dc->drawImage(QRectF(target),
                          image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            dc->restore();
            return;
        }
    }
    dc->drawImage(QRectF(target), image);
    dc->restore();
}

bool CanDraw(QPainter* dc) {
    return dc != nullptr && dc->isActive();
}

} // namespace

CDorvoImageHelper::~CDorvoImageHelper() = default;

void CDorvoImageHelper::Startup() {}

void CDorvoImageHelper::Shutdown() {}

QImage* CDorvoImageHelper::OpenImage(const QString& path) {
    auto image = std::make_unique<QImage>();
    if (!ReadImage(path, image.get()))
        return nullptr;
    // Ownership passes to the caller, who releases the image with CloseImage; on a failed read the
    // unique_ptr has already freed it.
    return image.release();
}

// Taking the pointer by reference lets it be reset, so closing twice does nothing the second time.
void CDorvoImageHelper::CloseImage(QImage*& image) {
    delete image;
    image = nullptr;
}

QSize CDorvoImageHelper::GetImageSize(const QString& path) {
    if (!IsReadableFile(path))
        return QSize(0, 0);
    {
        // Most formats give their size from the header, without decoding the picture.
        QImageReader reader(path);
        if (!reader.canRead())
            return QSize(0, 0);
        const QSize size = reader.size();
        if (size.isValid() && !size.isEmpty())
            return size;
    }
    // Reached when the header gives no usable size: the picture is decoded in full just to measure
    // it, which is much slower.
    QImage image;
    if (!ReadImage(path, &image))
        return QSize(0, 0);
    return image.size();
}

// Centres the picture in the area with its proportions kept. A positive zoom enlarges only a
// picture that fits at its own size: 100 x 50 with zoom 2 in a 400 x 300 area becomes 200 x 100,
// offset by 100 both ways. Zoom 0, or a result too large for the area, fits the picture to the
// area, so zoom 0 also enlarges small pictures.
QRect CDorvoImageHelper::GetProportionalRect(const QRect& area, const QSize& size, float zoom) {
    const long long areaWidth = area.width();
    const long long areaHeight = area.height();
    const int width = size.width();
    const int height = size.height();
    // No picture, or no room: an empty rectangle in the middle of the area.
    if (width <= 0 || height <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return QRect(area.left() + static_cast<int>(std::max(areaWidth, 0LL) / 2),
                     area.top() + static_cast<int>(std::max(areaHeight, 0LL) / 2), 0, 0);

    // Kept in 64 bits, because a side multiplied by the zoom factor can exceed an int before it is
    // compared with the area.
    long long p = width;
    long long q = height;
    if (width <= areaWidth && height <= areaHeight && zoom > 0) {
        // A zoom below one half would round to nothing: it draws at the picture's own size.
        const long long factor = std::max(1, DoubleAsRoundedInteger(zoom));
        p *= factor;
        q *= factor;
    }
    if (zoom == 0 || p > areaWidth || q > areaHeight) {
        const double ratio = static_cast<double>(width) / static_cast<double>(height);
        // The side that differs more from the area is fixed first. For 800 x 400 in 400 x 300 the
        // differences are 400 and 100, so the width becomes 400 and the height 200.
        if (std::llabs(areaHeight - q) < std::llabs(areaWidth - p)) {
            p = areaWidth;
            q = DoubleAsRoundedInteger(static_cast<double>(p) / ratio);
            // The larger difference does not always mark the tighter side. 1000 x 800 in 400 x 300
            // starts at 400 x 320, and the width shrinks until the height fits, at 375 x 300.
            while (q > areaHeight) {
                --p;
                q = DoubleAsRoundedInteger(static_cast<double>(p) / ratio);
            }
        } else {
            // The mirror case, also taken on equal differences: 600 x 600 in 400 x 300 becomes 300
            // x 300.
            q = areaHeight;
            p = DoubleAsRoundedInteger(static_cast<double>(q) * ratio);
            while (p > areaWidth) {
                --q;
                p = DoubleAsRoundedInteger(static_cast<double>(q) * ratio);
            }
        }
    }
    // With an odd remainder the spare pixel goes to the right or bottom: 51 left over gives 25
    // before and 26 after.
    return QRect(area.left() + static_cast<int>((areaWidth - p) / 2),
                 area.top() + static_cast<int>((areaHeight - q) / 2), static_cast<int>(p),
                 static_cast<int>(q));
}

int CDorvoImageHelper::ShowProportionalImage(QPainter* dc, const QImage* image, const QRect& area,
                                             QSize& size, float zoom) {
    if (image == nullptr || image->isNull())
        return 0;
    // Set before the painter is checked, so the caller learns the picture's size even when nothing
    // can be drawn.
    size = image->size();
    if (!CanDraw(dc))
        return 0;
    DrawImage(dc, *image, GetProportionalRect(area, size, zoom));
    return 1;
}

int CDorvoImageHelper::ShowProportionalImage(QPainter* dc, const QString& path, const QRect& area,
                                             QSize& size, float zoom) {
    QImage* image = OpenImage(path);
    if (image == nullptr)
        return 0;
    // The image is owned here, so it is closed whether or not it was drawn. When opening fails,
    // `size` keeps its previous value.
    const int drawn = ShowProportionalImage(dc, image, area, size, zoom);
    CloseImage(image);
    return drawn;
}

bool CDorvoImageHelper::ShowStretchedImage(QPainter* dc, const QString& path, const QRect& area,
                                           QSize& size) {
    QImage image;
    if (!ReadImage(path, &image))
        return false;
    size = image.size();
    if (!CanDraw(dc))
        return false;
    // The area is used as it stands, so the picture is distorted when its proportions differ from
    // the area's.
    DrawImage(dc, image, area);
    return true;
}

bool CDorvoImageHelper::ShowProportionalImageFromResource(QPainter* dc, const QString& name,
                                                          const QString& type, const QRect& area, QSize& size,
                                                          float zoom) {
    QFile resource(ResourcePath(name, type));
    if (!resource.open(QIODevice::ReadOnly))
        return false;
    // The format is recognised from the bytes themselves; `type` serves only to build the resource
    // path.
    const QImage image = QImage::fromData(resource.readAll());
    if (image.isNull())
        return false;
    return ShowProportionalImage(dc, &image, area, size, zoom) == 1;
}

// The JPEG writer and the source picture of a JPEG save; false when either is missing.
static bool prepareJpegSave(const QString& source, const QString& target, QByteArray* format, QImage* image) {
    if (source.isEmpty() || target.isEmpty())
        return false;
    // Looked up before the source is read, so that a missing encoder does not cost a full decode.
    if (CDorvoImageHelper::GetEncoderClsid(QStringLiteral("image/jpeg"), format) < 0)
        return false;
    return ReadColourManaged(source, image);
}

bool CDorvoImageHelper::SaveImageAsJPEG(const QString& source, const QString& target, unsigned long quality) {
    QByteArray format;
    QImage image;
    if (!prepareJpegSave(source, target, &format, &image))
        return false;
    return WriteJpeg(image, target, format, quality);
}

bool CDorvoImageHelper::SaveImageAsJPEGThumbnail(const QString& source, const QString& target, int width,
                                                 unsigned long quality) {
    QByteArray format;
    QImage image;
    // The width is tested first, so a useless request touches no file.
    if (width <= 0 || !prepareJpegSave(source, target, &format, &image))
        return false;
    const double ratio = static_cast<double>(image.width()) / static_cast<double>(image.height());
    // The height follows the proportions: 4000 x 3000 at width 200 gives 150. The minimum of 1
    // serves very wide pictures: 5000 x 10 at width 100 gives 0.2, which rounds to 0, and scaling
    // to height 0 would yield a null image.
    const int height = std::max(1, DoubleAsRoundedInteger(width / ratio));
    const QImage thumbnail = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (thumbnail.isNull())
        return false;
    return WriteJpeg(thumbnail, target, format, quality);
}

// Returns the position in the list of writable types, or -1. `format` may be nullptr and is left
// untouched on failure.
int CDorvoImageHelper::GetEncoderClsid(const QString& mimeType, QByteArray* format) {
    const QList<QByteArray> types = QImageWriter::supportedMimeTypes();
    const int index = static_cast<int>(types.indexOf(mimeType.toLatin1()));
    if (index < 0)
        return -1;
    const QList<QByteArray> formats = QImageWriter::imageFormatsForMimeType(types.at(index));
    if (formats.isEmpty())
        return -1;
    if (format != nullptr)
        *format = formats.first();
    return index;
}

int CDorvoImageHelper::DoubleAsRoundedInteger(double value) {
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    // Converting a double outside the int range is undefined in C++, so such values are clamped
    // first; what remains can at most round up to the limit itself.
    if (value <= lowest)
        return std::numeric_limits<int>::min();
    if (value >= highest)
        return std::numeric_limits<int>::max();
    double whole = 0;
    // modf gives the fraction the sign of the value, so 2.5 becomes 3, while -2.7 has the fraction
    // -0.7 and becomes -2.
    const double fraction = std::modf(value, &whole);
    return static_cast<int>(whole) + (fraction >= 0.5 ? 1 : 0);
}

QString CDorvoImageHelper::ResourcePath(const QString& name, const QString& type) {
    // The type acts as the folder: name "logo" and type "PNG" give ":/PNG/logo". Both texts are
    // inserted in one step, so a % sequence inside one of them is not taken for a placeholder.
    return QStringLiteral(":/%1/%2").arg(type, name);
}
