/*
 * Builds a dialog in which a directory tree, a path field and an image preview follow one shared
 * path, m_strPath. Loading settles the start path, fills the tree once and selects that path.
 * After that each change of the tree's current item rewrites m_strPath, the path field and the
 * preview. The preview check box acts through the data exchange, which copies the controls into
 * the members before the preview is drawn again.
 */
#include "partners/partners/CDlgSelezionaImmagine.h"
#include "controls/CFotoPreview.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "partners/partners/CDirTreeCtrl.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

IMPLEMENT_DYNCREATE(CDlgSelezionaImmagine, CDorvoDialog)

const QString CDlgSelezionaImmagine::DEFAULT_ESTENSIONI = QStringLiteral(".jpg;.bmp;.gif;.png");

namespace {
// The preview's place in the dialog: 320 x 240 pixels.
constexpr int kPreviewWidth = 320;
constexpr int kPreviewHeight = 240;
} // namespace

CDlgSelezionaImmagine::CDlgSelezionaImmagine() : CDlgSelezionaImmagine(nullptr) {}

CDlgSelezionaImmagine::CDlgSelezionaImmagine(QWidget* parent, const QString& estensioni)
    : CDorvoDialog(QStringLiteral("Seleziona immagine"), parent), m_tree(new CDirTreeCtrl(this)),
      m_editPath(new QLineEdit(this)),
      m_chkAnteprima(new QCheckBox(QStringLiteral("Anteprima immagine"), this)),
      m_editDimensioni(new QLineEdit(this)), m_preview(new CFotoPreview(this)) {
    setWindowTitle(QStringLiteral("Seleziona immagine"));
    SetFileExtension(estensioni);
    m_editDimensioni->setReadOnly(true);
    m_editDimensioni->hide();
    m_preview->setFixedSize(kPreviewWidth, kPreviewHeight);
    m_preview->setFrameShape(QFrame::StyledPanel);
    m_tree->setMinimumSize(340, 360);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* close = new QPushButton(QStringLiteral("Chiudi"), this);
    CDialogItem::SetID(ok, IDOK);
    CDialogItem::SetID(close, IDCANCEL);
    ok->setDefault(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_tree, 0, 0, 3, 1);
    layout->addWidget(m_preview, 0, 1);
    auto* options = new QHBoxLayout;
    options->addWidget(m_chkAnteprima);
    options->addStretch();
    options->addWidget(m_editDimensioni);
    layout->addLayout(options, 1, 1);
    layout->setRowStretch(2, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Immagine"), this));
    bottom->addWidget(m_editPath, 1);
    bottom->addWidget(ok);
    bottom->addWidget(close);
    layout->addLayout(bottom, 3, 0, 1, 2);

    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { OnSelChangedTree(current); });
    connect(m_chkAnteprima, &QCheckBox::clicked, this, [this] { OnAnteprima(); });
}

CDlgSelezionaImmagine::~CDlgSelezionaImmagine() = default;

void CDlgSelezionaImmagine::SetFileExtension(const QString& estensioni) {
    // Kept in lower case so that ".JPG" and ".jpg" count as one extension. The tree receives this
    // text only when OnEventLoad first builds it, so a later call does not change a tree already
    // filled.
    m_strEstensioni = estensioni.toLower();
}

void CDlgSelezionaImmagine::OnEventInitButtons() {
    CDorvoDialog::OnEventInitButtons();
    if (m_btnCancel)
        m_btnCancel->setText(QStringLiteral("Chiudi"));
}

bool CDlgSelezionaImmagine::OnEventLoad() {
    if (m_strPath.isEmpty())
        CApplicationAdministrator::GetInstance()->GetRegistry()->GetApplicationStringValue(
            QStringLiteral("Foto Dir"), m_strPath);
    if (m_strPath.isEmpty())
        m_strPath = QDir::currentPath();
    if (!m_bTreeReady) {
        m_bTreeReady = true;
        // A copy is needed because filling the tree can change its current item, and
        // OnSelChangedTree then overwrites m_strPath before SetSelPath has used it. The extensions
        // go in before DisplayTree so that they are known when the tree is filled.
        const QString start = m_strPath;
        m_tree->SetFileExt(m_strEstensioni);
        m_tree->DisplayTree(QString(), TRUE);
        m_tree->SetSelPath(start);
    }
    return true;
}

void CDlgSelezionaImmagine::DoDataExchange(CDataExchange* pDX) {
    CDorvoDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editPath, m_strPath);
    DDX_Check(pDX, m_chkAnteprima, m_nAnteprima);
}

void CDlgSelezionaImmagine::OnSelChangedTree(QTreeWidgetItem* item) {
    m_strPath = m_tree->GetFullPath(item);
    // A folder, a path that does not exist and an empty path all end up as an empty m_strPath, so
    // the path field never shows a folder picked in the tree.
    if (!QFileInfo(m_strPath).isFile())
        m_strPath.clear();
    m_editPath->setText(m_strPath);
    UpdatePreview();
}

void CDlgSelezionaImmagine::OnAnteprima() {
    // UpdatePreview reads m_nAnteprima, not the check box, so the controls must be copied into the
    // members first. The same exchange brings in a path typed by hand, which is then the one
    // previewed.
    UpdateData(TRUE);
    UpdatePreview();
}

void CDlgSelezionaImmagine::UpdatePreview() {
    m_preview->SetShowFoto(m_nAnteprima);
    // With the preview off the path handed over is empty, so no image stays in the preview. The
    // size is asked for only after this call, since it belongs to the image just set.
    m_preview->SetFotoPath(m_nAnteprima ? m_strPath : QString());
    const QSize size = m_preview->GetFotoSize();
    // An empty size means there is no picture to measure, and the size field is hidden. A picture
    // of 640 by 480 pixels gives "640 x 480".
    const bool shown = m_nAnteprima != 0 && !size.isEmpty();
    if (shown)
        m_editDimensioni->setText(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()));
    m_editDimensioni->setVisible(shown);
}
