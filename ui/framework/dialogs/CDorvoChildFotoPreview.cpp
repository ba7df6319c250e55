/*
 * Shows a photo with its pixel size, a check box that switches the preview on and off, and a zoom
 * slider, and opens a zoom dialog when the photo is clicked. m_nMostraAnteprima is the shared
 * state: it decides whether the zoom controls show and whether the photo reacts to the mouse. The
 * slider changes its label and the factor handed to the dialog, not the embedded picture. Mouse
 * events of the photo arrive through eventFilter.
 */
#include "framework/dialogs/CDorvoChildFotoPreview.h"
#include "platform/CExceptionReport.h"

#include "controls/CDlgZoomFoto.h"
#include "controls/CFotoPreview.h"
#include "dblib/CDorvoImageHelper.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "framework/application/CIconTable.h"
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CDorvoChildFotoPreview, CDorvoChildDialog)

CDorvoChildFotoPreview::CDorvoChildFotoPreview(QWidget* parent) : CDorvoChildDialog(IDD, parent, nullptr) {
    m_ctrlFotoPreview = new CFotoPreview(this);
    m_ctrlFotoPreview->setMinimumSize(80, 80);
    m_ctrlFotoPreview->setFrameShape(QFrame::StyledPanel);
    // Without tracking, moves are reported only while a button is held, and the cursor would not
    // change on hovering.
    m_ctrlFotoPreview->setMouseTracking(true);
    m_ctrlFotoPreview->installEventFilter(this);
    m_checkAnteprima = new QCheckBox(QStringLiteral("Anteprima"), this);
    m_editDimensioni = new QLineEdit(this);
    m_editDimensioni->setReadOnly(true);
    m_groupZoom = new QGroupBox(QStringLiteral("Zoom"), this);
    m_sliderZoom = new QSlider(Qt::Horizontal, m_groupZoom);
    m_staticZoom = new QLabel(m_groupZoom);
    CDialogItem::SetID(m_checkAnteprima, IDC_CHECK_ANTEPRIMA);
    CDialogItem::SetID(m_ctrlFotoPreview, IDC_FOTO_PREVIEW);
    CDialogItem::SetID(m_editDimensioni, IDC_EDIT_DIMENSIONI);
    CDialogItem::SetID(m_sliderZoom, IDC_SLIDER_ZOOM);
    CDialogItem::SetID(m_groupZoom, IDC_GROUP_ZOOM);
    CDialogItem::SetID(m_staticZoom, IDC_STATIC_ZOOM);

    auto* zoomLayout = new QHBoxLayout(m_groupZoom);
    zoomLayout->addWidget(m_sliderZoom, 1);
    zoomLayout->addWidget(m_staticZoom);
    auto* row = new QHBoxLayout;
    row->addWidget(m_checkAnteprima);
    row->addWidget(m_editDimensioni, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_ctrlFotoPreview, 1);
    layout->addLayout(row);
    layout->addWidget(m_groupZoom);

    // clicked is emitted for the user's clicks and not for setChecked, so filling the box from the
    // member does not run the handler.
    connect(m_checkAnteprima, &QCheckBox::clicked, this, CExceptionReport::Guarded(this, [this] { OnClickAnteprima(); }));
    connect(m_sliderZoom, &QSlider::valueChanged, this,
            CExceptionReport::Guarded(this, [this](int position) { OnZoomChanged(position); }));
}

CDorvoChildFotoPreview::~CDorvoChildFotoPreview() = default;

void CDorvoChildFotoPreview::DoDataExchange(CDataExchange* pDX) {
    CDorvoChildDialog::DoDataExchange(pDX);
    DDX_Check(pDX, m_checkAnteprima, m_nMostraAnteprima);
    DDX_Text(pDX, m_editDimensioni, m_strDimensioni);
}

// The check box follows at the next UpdateData(FALSE), and OnEventPreLoad reads the value to hide
// the zoom controls, so set it before Create.
void CDorvoChildFotoPreview::SetMostraAnteprima(int show) {
    m_nMostraAnteprima = show;
    m_ctrlFotoPreview->SetShowFoto(show);
}

void CDorvoChildFotoPreview::SetFotoPath(const QString& path) {
    m_ctrlFotoPreview->SetFotoPath(path);
    const QSize size = m_ctrlFotoPreview->GetFotoSize();
    // A photo of 640 by 480 pixels gives "640x480"; a side below 1 gives an empty text.
    m_strDimensioni = size.width() >= 1 && size.height() >= 1
                          ? QStringLiteral("%1x%2").arg(size.width()).arg(size.height())
                          : QString();
    // Member and control are set together, so a later UpdateData in either direction keeps the
    // text.
    m_editDimensioni->setText(m_strDimensioni);
}

void CDorvoChildFotoPreview::SetZoomText(int position) {
    // The slider counts tenths: position 15 reads "x1.5" and 20 reads "x2.0".
    m_staticZoom->setText(QString::asprintf("x%.1f", position * 0.1));
}

bool CDorvoChildFotoPreview::OnEventPreLoad() {
    m_hCursorZoom = CIconTable::GetCursor(IDC_CURSOR_ZOOM);
    m_sliderZoom->setRange(10, 30);
    m_sliderZoom->setTickPosition(QSlider::TicksBelow);
    m_sliderZoom->setTickInterval(5);
    m_sliderZoom->setValue(20);
    // setValue emits valueChanged only on a change, so the label is written directly as well.
    SetZoomText(m_sliderZoom->value());
    if (!m_nMostraAnteprima) {
        m_groupZoom->hide();
        m_staticZoom->hide();
        m_sliderZoom->hide();
    }
    return true;
}

bool CDorvoChildFotoPreview::OnEventPostLoad() {
    // OnInitDialog makes a view read-only after OnEventPreLoad, so enabling these controls has to
    // wait for this later hook.
    if (GetOperation() == eOperationView) {
        // A viewer can still zoom.
        m_checkAnteprima->setEnabled(true);
        m_staticZoom->setEnabled(true);
        m_sliderZoom->setEnabled(true);
    }
    return true;
}

void CDorvoChildFotoPreview::OnClickAnteprima() {
    // This brings the new check state into m_nMostraAnteprima, which everything below depends on.
    if (!UpdateData(TRUE))
        return;
    m_ctrlFotoPreview->SetShowFoto(m_nMostraAnteprima);
    const bool show = m_nMostraAnteprima != 0;
    // A child hidden by its own hide() stays hidden when its parent is shown. OnEventPreLoad may
    // have hidden the group, label and slider one by one, so each needs its own call here.
    m_groupZoom->setVisible(show);
    m_staticZoom->setVisible(show);
    m_sliderZoom->setVisible(show);
    m_editDimensioni->setVisible(show);
    m_ctrlFotoPreview->update();
}

void CDorvoChildFotoPreview::OnZoomChanged(int position) {
    SetZoomText(position);
}

bool CDorvoChildFotoPreview::InZoomArea(const QPoint& pos) const {
    // A border of 3 pixels does not count: in a preview 80 pixels wide, x from 3 to 76 is inside.
    return m_nMostraAnteprima && m_ctrlFotoPreview->rect().adjusted(3, 3, -3, -3).contains(pos);
}

void CDorvoChildFotoPreview::OnZoom() {
    const QString path = m_ctrlFotoPreview->GetFotoPath();
    // With no path, or a path that is not an existing file, a click does nothing.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    // Worked out at each click, because the preview's rectangle changes with the layout.
    const QRect fit = CDorvoImageHelper::GetProportionalRect(m_ctrlFotoPreview->rect(),
                                                             m_ctrlFotoPreview->GetFotoSize(), 0.0f);
    CDlgZoomFoto zoom(this);
    zoom.SetPathFoto(path);
    zoom.SetThumbnailSize(fit.width(), fit.height());
    // Slider position 25 becomes a scale of 2.5.
    zoom.SetZoomScale(static_cast<float>(m_sliderZoom->value() * 0.1), 1);
    zoom.DoModal();
}

bool CDorvoChildFotoPreview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ctrlFotoPreview) {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
            const QPoint pos = m_ctrlFotoPreview->mapFromGlobal(QCursor::pos());
            // A move carries its own position, which may differ from where the cursor is by now;
            // Enter uses the current cursor position.
            const QPoint at = event->type() == QEvent::MouseMove
                                  ? static_cast<QMouseEvent*>(event)->position().toPoint()
                                  : pos;
            if (InZoomArea(at))
                m_ctrlFotoPreview->setCursor(m_hCursorZoom);
            else
                m_ctrlFotoPreview->unsetCursor();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The release position is tested, so dragging off the photo before letting go opens
            // nothing.
            if (mouse->button() == Qt::LeftButton && InZoomArea(mouse->position().toPoint()))
                OnZoom();
        }
    }
    // Handled events are still passed on to the base class, whose result decides whether the
    // preview receives them.
    return CDorvoChildDialog::eventFilter(watched, event);
}
