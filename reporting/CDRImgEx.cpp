/*
 * Places a picture file in a report, on top of the rectangle its base class draws. Load resolves
 * the path, checks it when it came from data, and may resize the rectangle to the picture's
 * proportions. The pixels are read only when Draw first needs them and are then kept. PDF export
 * works from the file instead, through an image handle it asks the report for before loading one
 * itself.
 */
#include "reporting/CDRImgEx.h"

#include "dblib/CDorvoImageHelper.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "platform/CDataFolder.h"
#include "platform/CDC.h"
#include "reporting/CDorvoReportEx.h"
#include "reporting/CTemplateValue.h"

#include "reporting/ReportPdfPage.h"
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <hpdf.h>
#include <QImageReader>
#include <cmath>

bool CDRImgEx::Load(const xercesc::DOMElement* node, int x, int y) {
    if (!CDRRectangleEx::Load(node, x, y))
        return false;
    const double zoom = CTemplateValue::Real(CDorvoReportEx::GetAttributeValue(node, QStringLiteral("zoom")));
    // Without a zoom the picture would draw with no size at all.
    m_fZoom = zoom > 0 ? static_cast<float>(zoom) : 1.0f;
    QString path = CDorvoReportEx::GetAttributeValue(node, QStringLiteral("src"));
    // A name that comes from a parameter or a column is outside input: it stays within the
    // program's folders, as a template's name does.
    const bool fromData = path.contains(QLatin1Char('@'));
    if (m_pReport)
        m_pReport->CheckForParam(path);
    // A relative path is taken from the module folder. The size test comes first because at(1)
    // needs two characters; a path with a drive letter or a leading slash stays as written.
    if (path.size() >= 2 && !path.startsWith(QLatin1Char('\\')) && !path.startsWith(QLatin1Char('/')) &&
        path.at(1) != QLatin1Char(':') && m_pReport)
        path = m_pReport->GetModuleDir() + path;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A refused path becomes empty, so no picture is found later, while the element and its
    // rectangle remain.
    if (fromData && !InsidePictureFolders(path))
        path.clear();
    m_strImagePath = path;
    m_image = QImage();
    m_bImageRead = false;
    m_bProportional =
        CTemplateValue::FlagYes(CDorvoReportEx::GetAttributeValue(node, QStringLiteral("proportional")));
    // Comes after the path is stored, because FitToImage reads the file. A rectangle with a
    // positive size and no "proportional" flag is left as the template gives it.
    if (m_rect.bottom - m_rect.top <= 0 || m_rect.right - m_rect.left <= 0 || m_bProportional)
        FitToImage();
    return true;
}

bool CDRImgEx::InsidePictureFolders(const QString& path) const {
    if (path.isEmpty())
        return false;
    QStringList folders = {CDataFolder::ReportFolder(), CDataFolder::PhotoFolder()};
    if (m_pReport && !m_pReport->GetModuleDir().isEmpty())
        folders << m_pReport->GetModuleDir();
    if (CApplicationAdministrator* app = CApplicationAdministrator::GetInstance(); app && app->GetRegistry()) {
        for (const char* key : {"Report Path", "Foto Dir"}) {
            QString folder;
            app->GetRegistry()->GetApplicationStringValue(QString::fromLatin1(key), folder);
            if (!folder.trimmed().isEmpty())
                folders << folder.trimmed();
        }
    }
    // The picture's real place (links followed) and its name as written must both lie inside.
    const QString clean = QDir::cleanPath(path);
    const QString real = QFileInfo(clean).canonicalFilePath();
    for (const QString& folder : std::as_const(folders)) {
        // The slash added to the root makes the match end at a folder name: "/reports" does not
        // accept "/reports2/a.png". Cleaning the path has already resolved any ".." in it.
        const QString root = QDir::cleanPath(QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/')));
        const QString realRoot = QFileInfo(root).canonicalFilePath();
        if (root.isEmpty() || root == QLatin1String(".") || !clean.startsWith(root + QLatin1Char('/')))
            continue;
        // canonicalFilePath is empty for a file that does not exist; such a path is judged by its
        // name alone.
        if (real.isEmpty() || (!realRoot.isEmpty() && real.startsWith(realRoot + QLatin1Char('/'))))
            return true;
    }
    return false;
}

// Fills in a missing side from the picture's proportions, then, if proportional, shrinks the
// rectangle to them within its box. Only the picture's size is asked for here, not its pixels. A
// missing or unreadable file leaves the rectangle as it was.
void CDRImgEx::FitToImage() {
    if (!QFileInfo(m_strImagePath).isFile())
        return;
    const QSize size = QImageReader(m_strImagePath).size();
    const int w = size.width();
    const int h = size.height();
    if (w <= 0 || h <= 0)
        return; // not a picture that can be read
    const double ratio = static_cast<double>(w) / h;
    // With a picture of 800 by 400 the ratio is 2, so a rectangle from 0 to 300 with top and
    // bottom 0 gets a bottom of 150.
    if (m_rect.bottom < 1)
        m_rect.bottom = m_rect.top + static_cast<int>((m_rect.right - m_rect.left) / ratio);
    if (m_rect.right < 1)
        m_rect.right = m_rect.left + static_cast<int>((m_rect.bottom - m_rect.top) * ratio);
    if (!m_bProportional)
        return;
    const int bw = m_rect.right - m_rect.left;
    const int bh = m_rect.bottom - m_rect.top;
    const int dx = std::abs(bw - w);
    const int dy = std::abs(bh - h);
    // Picks the side that keeps its length at first. For a box smaller than the picture both ways
    // it is the side with the larger difference, otherwise the one with the smaller; a tie goes to
    // the height.
    const bool fitHeight = (bw < w && bh < h) ? dy >= dx : dy <= dx;
    if (fitHeight) {
        int bottom = m_rect.bottom;
        int width = CDorvoImageHelper::DoubleAsRoundedInteger((bottom - m_rect.top) * ratio);
        // The height gives way until the width fits the box. A picture of 400 by 600 in a box of
        // 100 by 300 starts at width 200 and ends at 100 by 150. The second condition stops the
        // loop at an empty rectangle.
        while (width > bw && bottom > m_rect.top) {
            --bottom;
            width = CDorvoImageHelper::DoubleAsRoundedInteger((bottom - m_rect.top) * ratio);
        }
        m_rect.right = m_rect.left + width;
        m_rect.bottom = bottom;
    } else {
        int right = m_rect.right;
        int height = CDorvoImageHelper::DoubleAsRoundedInteger((right - m_rect.left) / ratio);
        // The same with the sides exchanged. A picture of 800 by 400 in a box of 300 by 300 needs
        // a height of 150, which fits at once.
        while (height > bh && right > m_rect.left) {
            --right;
            height = CDorvoImageHelper::DoubleAsRoundedInteger((right - m_rect.left) / ratio);
        }
        m_rect.bottom = m_rect.top + height;
        m_rect.right = right;
    }
}

const QImage& CDRImgEx::Image() const {
    if (!m_bImageRead) {
        // Set before the attempt, so a missing or unreadable file is not tried again at each
        // drawing. Load clears it when the path changes.
        m_bImageRead = true;
        if (QFileInfo(m_strImagePath).isFile()) {
            QImageReader reader(m_strImagePath);
            // Applies the orientation stored in the file, such as that of a camera photo.
            reader.setAutoTransform(true);
            m_image = reader.read();
        }
    }
    return m_image;
}

void CDRImgEx::Draw(CDC* dc, int x, int y) {
    CDRRectangleEx::Draw(dc, x, y);
    const QImage& image = Image();
    if (image.isNull())
        return;
    const CRect r = DrawnRect(x, y);
    // The zoom scales the drawn size from the top left corner, which stays in place: 200 by 100 at
    // zoom 0.5 draws as 100 by 50. The height is subtracted below because y is negated on the
    // device.
    const int width = static_cast<int>((m_rect.right - m_rect.left) * static_cast<double>(m_fZoom));
    const int height = static_cast<int>((m_rect.bottom - m_rect.top) * static_cast<double>(m_fZoom));
    dc->DrawImage(CRect(r.left, r.top, r.left + width, r.top - height), image);
}

CDRElementEx* CDRImgEx::Clone() const {
    return new CDRImgEx(*this);
}

void CDRImgEx::ExportPDF(HPDF_Doc pdf, HPDF_Page page) {
    CDRRectangleEx::ExportPDF(pdf, page);
    HPDF_Image image = m_pReport ? m_pReport->GetPdfImage(m_strImagePath) : nullptr;
    if (!image)
        image = LoadPdfImage(pdf);
    if (!image)
        return;
    const CReportPdfPage map(m_pReport, page);
    const double top = map.Y(m_rect.top + m_nRowTop);
    const double bottom = map.Y(m_rect.bottom + m_nRowTop);
    const double left = map.X(m_rect.left);
    const double right = map.X(m_rect.right);
    // libharu places an image by its lower left corner, so the bottom edge is passed as y and the
    // height is top minus bottom.
    HPDF_Page_DrawImage(page, image, static_cast<HPDF_REAL>(left), static_cast<HPDF_REAL>(bottom),
                        static_cast<HPDF_REAL>(right - left), static_cast<HPDF_REAL>(top - bottom));
}

// Hands PNG and JPEG files to libharu directly and converts other readable formats to a temporary
// JPEG first. Returns null when the file is missing, is not a picture or cannot be converted.
HPDF_Dict CDRImgEx::LoadPdfImage(HPDF_Doc pdf) {
    if (!QFileInfo(m_strImagePath).isFile())
        return nullptr;
    const QByteArray format = QImageReader(m_strImagePath).format().toLower();
    if (format.isEmpty())
        return nullptr; // not a picture
    HPDF_Image image = nullptr;
    if (format == "png") {
        image = HPDF_LoadPngImageFromFile(pdf, QFile::encodeName(m_strImagePath).constData());
    } else if (format == "jpeg" || format == "jpg") {
        image = HPDF_LoadJpegImageFromFile(pdf, QFile::encodeName(m_strImagePath).constData());
    } else {
        // Readable by this user only, removed when it goes out of scope (also when the
        // writer throws).
        QTemporaryFile converted(QDir::tempPath() + QStringLiteral("/~DRXXXXXX.jpg"));
        if (!converted.open())
            return nullptr;
        // Closing keeps the file on disk, so it can be written and read by name; it is removed
        // when the object is destroyed, after the image has been loaded.
        converted.close();
        if (!CDorvoImageHelper::SaveImageAsJPEG(m_strImagePath, converted.fileName(), 100))
            return nullptr;
        image = HPDF_LoadJpegImageFromFile(pdf, QFile::encodeName(converted.fileName()).constData());
    }
    // Kept under the original path, not the temporary one, because ExportPDF asks the report for
    // it by that path.
    if (image && m_pReport)
        m_pReport->KeepPdfImage(m_strImagePath, image);
    return image;
}
