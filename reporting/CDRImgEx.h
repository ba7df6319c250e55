#pragma once
// A picture in a framed box, read through QImageReader. A picture without a height or a
// width, or a "proportional" one, has its box fitted to the picture when it is loaded.
#include "reporting/CDRRectangleEx.h"
#include <QImage>
#include <QString>

class CDRImgEx : public CDRRectangleEx {
public:
    CDRImgEx() = default;

    // The box, then "zoom" (a missing, zero or negative zoom is 1), "src" (references
    // resolved; a name that does not begin with "\" or "/" and has no ":" as its second
    // character is taken in the template's folder; "\" reads as "/") and "proportional"
    // ("yes"); then the fitting (FitToImage).
    bool Load(const xercesc::DOMElement* node, int x, int y) override;
    // The box, then the picture from the box's top-left corner, its size the box's times the
    // zoom. A missing or unreadable file draws no picture.
    void Draw(CDC* dc, int x, int y) override;
    CDRElementEx* Clone() const override;
    // The box, then the picture filling it: PNG and JPEG files as they are, any other picture
    // through a private temporary JPEG that is always removed. An unreadable file draws none.
    // A file is put into the document once, however many times it is drawn.
    void ExportPDF(HPDF_Doc pdf, HPDF_Page page) override;

    // Fits the box to the picture (its size in pixels, compared with the box's in tenths of a
    // millimetre): a missing height follows the picture's proportions, then a missing width;
    // a proportional box keeps its top-left corner and shrinks to the picture's ratio.
    void FitToImage();

    QString m_strImagePath;
    float m_fZoom = 1.0f;
    bool m_bProportional = false;

protected:
    CDRImgEx(const CDRImgEx&) = default;

private:
    const QImage& Image() const;
    // The picture put into the PDF document (null when the file is no readable picture).
    HPDF_Dict LoadPdfImage(HPDF_Doc pdf);
    // True when the picture lies in the template's folder, the report folder or the photo
    // folder (the data folder's or the configured one).
    bool InsidePictureFolders(const QString& path) const;
    mutable QImage m_image; // read on the first drawing
    mutable bool m_bImageRead = false;
};
