#pragma once
// Pictures of articles and persons: opening image files, drawing them into a box (keeping
// their proportions or stretched), and saving JPEG copies and thumbnails.
//
// Drawing goes through a QPainter (the device context of the callers); the area is in the
// painter's logical coordinates. Pictures that ship with the program are read from Qt's
// resource tree, which holds the resources of every loaded library, under
// ResourcePath(name, type).
#include <QString>

class QByteArray;
class QImage;
class QPainter;
class QRect;
class QSize;

class CDorvoImageHelper {
public:
    virtual ~CDorvoImageHelper();

    // Kept for the program's start and exit sequence: Qt's image library needs no start-up
    // (its format plug-ins load on first use), so both do nothing.
    static void Startup();
    static void Shutdown();

    // The image in the file; nullptr when the file is missing, is a folder or cannot be
    // read. The image belongs to the caller, who releases it with CloseImage.
    static QImage* OpenImage(const QString& path);
    // Deletes the image and sets the pointer to nullptr.
    static void CloseImage(QImage*& image);
    // Width and height in pixels; 0 x 0 when the file is missing, is a folder or cannot be read.
    static QSize GetImageSize(const QString& path);

    // The rectangle (left, top, width, height) in which an image of `size` is drawn in the
    // area. zoom 0 fits the image to the area; a zoom above 0 draws an image that fits the
    // area at its own size that many times larger (the zoom rounded to a whole number, at
    // least 1), fitted again when that no longer fits. Always centred.
    static QRect GetProportionalRect(const QRect& area, const QSize& size, float zoom);

    // Sets `size` to the image's size and draws the whole image into its proportional
    // rectangle, smoothly scaled. 1 when drawn; 0 without an image or an active painter.
    static int ShowProportionalImage(QPainter* dc, const QImage* image, const QRect& area, QSize& size,
                                     float zoom);
    // The same for the image in a file; 0 (and `size` left alone) when it cannot be opened.
    static int ShowProportionalImage(QPainter* dc, const QString& path, const QRect& area, QSize& size,
                                     float zoom);
    // Draws the image in the file over the whole area, not keeping its proportions; sets
    // `size` to the image's size. False (and `size` left alone) when it cannot be opened.
    static bool ShowStretchedImage(QPainter* dc, const QString& path, const QRect& area, QSize& size);
    // Draws the picture resource `name` of `type` (see ResourcePath) proportionally.
    static bool ShowProportionalImageFromResource(QPainter* dc, const QString& name, const QString& type,
                                                  const QRect& area, QSize& size, float zoom);

    // Saves the image in `source` as a JPEG file `target` of the given quality (0-100, more
    // taken as 100). False when a path is empty, no JPEG writer exists, the source cannot be
    // read or the file cannot be written; an existing target is replaced only by a complete file.
    static bool SaveImageAsJPEG(const QString& source, const QString& target, unsigned long quality);
    // As SaveImageAsJPEG, scaled to `width` pixels and the height that keeps the proportions.
    static bool SaveImageAsJPEGThumbnail(const QString& source, const QString& target, int width,
                                         unsigned long quality);

    // The index of the MIME type among the image writers' types, with the writer's format
    // name in `format`; -1 when no writer handles it.
    static int GetEncoderClsid(const QString& mimeType, QByteArray* format);

    // The integer part (towards zero), plus 1 when the fractional part is 0.5 or more
    // (2.5 -> 3, 2.49 -> 2, -2.5 -> -2). Not a number gives 0; values beyond int are clamped.
    static int DoubleAsRoundedInteger(double value);

    // Where the picture resource `name` of `type` ("RT_RCDATA", "RT_BITMAP", ...) lives in
    // Qt's resource tree: ":/<type>/<name>".
    static QString ResourcePath(const QString& name, const QString& type);

private:
    CDorvoImageHelper() = default;
};
