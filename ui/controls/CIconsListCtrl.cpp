/*
 * Fills an icon-mode list from a bitmap strip and hands single images back as icons. The ids must
 * be set before Init, which makes item i from large image i, so a row number doubles as the image
 * index.
 */
#include "controls/CIconsListCtrl.h"

#include "controls/ImageStrip.h"

CIconsListCtrl::CIconsListCtrl(QWidget* parent) : QListWidget(parent) {
    setViewMode(QListView::IconMode);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

CIconsListCtrl::~CIconsListCtrl() = default;

void CIconsListCtrl::Init() {
    // An id still at its default of -1 is negative here and skips its strip.
    if (static_cast<int>(m_idSmall) >= 0)
        m_small = LoadImageStrip(m_idSmall, 16, 16);
    if (static_cast<int>(m_idLarge) < 0)
        return;
    m_large = LoadImageStrip(m_idLarge, 32, 32);
    setIconSize(QSize(32, 32));
    for (int i = 0; i < m_large.size(); ++i)
        insertItem(i, new QListWidgetItem(QIcon(m_large.at(i)), QStringLiteral("Icona %1").arg(i + 1)));
}

QIcon CIconsListCtrl::GetExtractedIcon(int index, int small) const {
    const QList<QPixmap>& images = small ? m_small : m_large;
    if (index < 0 || index >= images.size())
        return QIcon();
    return QIcon(images.at(index));
}
