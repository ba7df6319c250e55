/*
 * Shows one image file in a modal window centred on the work area; a left click or Enter ends it
 * as accepted. The caller sets path, scale and thumbnail size first, exec turns them into the
 * window's geometry and runs the dialog, and painting reads the same fields. A scale changed after
 * the opening no longer resizes the window.
 */
#include "controls/CDlgZoomFoto.h"

#include "dblib/CDorvoImageHelper.h"
#include "platform/MessageBox.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

// The window's frame around the image.
constexpr int kFrame = 21;
const QColor kBackground(0xEE, 0xF2, 0xFB);

} // namespace

// The corners are inclusive: 3 to 322 and 3 to 242 make a 320 x 240 rectangle, equal to the
// default thumbnail size.
CDlgZoomFoto::CDlgZoomFoto(QWidget* parent)
    : QDialog(parent), m_fZoomScale(1.0f), m_rectImage(QPoint(3, 3), QPoint(322, 242)),
      m_sizeThumbnail(320, 240), m_nProportional(1) {
    setWindowTitle(QStringLiteral("Zoom"));
    // Qt then skips erasing the background, so paintEvent has to cover the whole client area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CDlgZoomFoto::~CDlgZoomFoto() = default;

void CDlgZoomFoto::SetPathFoto(const QString& path) {
    m_strPathFoto = path;
}

void CDlgZoomFoto::SetThumbnailSize(int width, int height) {
    m_sizeThumbnail = QSize(width, height);
}

void CDlgZoomFoto::SetZoomScale(float scale, int proportional) {
    m_fZoomScale = scale;
    m_nProportional = proportional;
}

float CDlgZoomFoto::GetZoomScale() const {
    return m_fZoomScale;
}

int CDlgZoomFoto::DoModal() {
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

int CDlgZoomFoto::exec() {
    OnInitDialog();
    return QDialog::exec();
}

BOOL CDlgZoomFoto::OnInitDialog() {
    // A negative scale leaves the geometry, the image rectangle and the cursor as they are.
    if (m_fZoomScale < 0)
        return TRUE;
    const QScreen* screen =
        parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect workArea = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);

    if (m_fZoomScale == 0) {
        // The image takes the whole work area.
        m_rectImage.setRight(workArea.width() - kFrame - 1);
        m_rectImage.setBottom(workArea.height() - kFrame - 1);
    } else {
        m_rectImage.setWidth(static_cast<int>(m_sizeThumbnail.width() * m_fZoomScale));
        m_rectImage.setHeight(static_cast<int>(m_sizeThumbnail.height() * m_fZoomScale));
    }
    // A 320 x 240 thumbnail at scale 2 gives a 661 x 501 window; on a work area 1920 wide it
    // starts (1920 - 661) / 2 = 629 from the left.
    const QSize window(m_rectImage.width() + kFrame, m_rectImage.height() + kFrame);
    setGeometry(workArea.left() + (workArea.width() - window.width()) / 2,
                workArea.top() + (workArea.height() - window.height()) / 2, window.width(), window.height());
    // From here on the image is drawn over the frame's share too.
    m_rectImage = rect();
    m_hCursor = QCursor(Qt::CrossCursor);
    setCursor(m_hCursor);
    return TRUE;
}

void CDlgZoomFoto::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    if (m_strPathFoto.isEmpty())
        return;
    QSize size;
    if (m_nProportional != 0)
        CDorvoImageHelper::ShowProportionalImage(&painter, m_strPathFoto, m_rectImage, size, m_fZoomScale);
    else
        CDorvoImageHelper::ShowStretchedImage(&painter, m_strPathFoto, m_rectImage, size);
}

void CDlgZoomFoto::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        accept();
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

// The keypad's Enter carries KeypadModifier, so that bit is masked out; Escape goes on to QDialog,
// which rejects.
void CDlgZoomFoto::keyPressEvent(QKeyEvent* event) {
    // The window's only button is a hidden OK: Enter closes it as OK.
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
