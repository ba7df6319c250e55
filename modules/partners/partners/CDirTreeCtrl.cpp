/*
 * Fills a tree widget with folders and files on demand, driven by the widget's own expand and
 * collapse signals. Items hold no path: the chain of item texts is the only record of where an
 * item lies, and ReadFolder depends on GetFullPath to rebuild it. SetSelPath opens folders through
 * the same signals instead of reading them itself. The file switch and the extension list are
 * consulted when a folder is read, so folders already open keep their old content until they are
 * reopened.
 */
#include "partners/partners/CDirTreeCtrl.h"
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileIconProvider>
#include <QFileInfo>

namespace {

// Marks the placeholder child of a folder that was not read.
constexpr int PlaceholderRole = Qt::UserRole + 1;
// Marks the items that stand for folders.
constexpr int FolderRole = Qt::UserRole + 2;

// What a folder shows: visible folders and files, no special files, "." and "..".
constexpr QDir::Filters kEntryFilters = QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot;

// The text with a trailing "/" removed (the root "/" itself becomes empty).
QString WithoutTrailingSlash(QString text) {
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

// The closing "/" lets prefix tests stop at whole names: "/home/u2/" does not start with
// "/home/u/".
QString WithTrailingSlash(const QString& path) {
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

} // namespace

CDirTreeCtrl::CDirTreeCtrl(QWidget* parent) : QTreeWidget(parent), m_icons(new QFileIconProvider) {
    setHeaderHidden(true);
    setColumnCount(1);
    connect(this, &QTreeWidget::itemExpanded, this, &CDirTreeCtrl::OnItemExpanded);
    connect(this, &QTreeWidget::itemCollapsed, this, &CDirTreeCtrl::OnItemCollapsed);
}

CDirTreeCtrl::~CDirTreeCtrl() {
    delete m_icons;
}

BOOL CDirTreeCtrl::DisplayTree(const QString& root, BOOL showFiles) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    clear();
    m_strError.clear();
    m_bShowFiles = showFiles != FALSE;
    if (!root.isEmpty()) {
        m_strRoot = WithTrailingSlash(root);
        ReadFolder(AddItem(nullptr, m_strRoot, m_strRoot, true));
        return TRUE;
    }
    m_strRoot.clear();
    QStringList drives{QStringLiteral("/")};
    const QString home = WithTrailingSlash(QDir::homePath());
    // A home folder that is "/" itself would otherwise appear twice.
    if (home != drives.first())
        drives << home;
    for (const QString& drive : drives) {
        QTreeWidgetItem* item = AddItem(nullptr, drive, drive, true);
        ResetItem(item);
    }
    return TRUE;
}

// Blanks around an item and empty items are dropped: ".JPG; .bmp;" gives ".jpg" and ".bmp".
void CDirTreeCtrl::SetFileExt(const QString& extensions) {
    m_extensions.clear();
    for (const QString& extension : extensions.toLower().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!extension.trimmed().isEmpty())
            m_extensions << extension.trimmed();
    }
}

bool CDirTreeCtrl::IsAcceptedFile(const QString& fileName) const {
    if (m_extensions.isEmpty())
        return true;
    // suffix() is the part after the last dot, so "a.tar.gz" is tested as ".gz". A name without a
    // suffix is refused once a list is set.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    // A whole item of the list: ".jp" does not accept ".jpg" files.
    return !suffix.isEmpty() && m_extensions.contains(QLatin1Char('.') + suffix);
}

QTreeWidgetItem* CDirTreeCtrl::AddItem(QTreeWidgetItem* parent, const QString& text, const QString& path,
                                       bool folder) {
    auto* item = new QTreeWidgetItem(QStringList{text});
    const QFileInfo info(path);
    item->setIcon(0, folder ? m_icons->icon(QFileIconProvider::Folder) : m_icons->icon(info));
    item->setData(0, FolderRole, folder);
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    return item;
}

// The folder has a visible sub-folder or, when files are shown, an accepted file.
bool CDirTreeCtrl::HasContent(const QString& path) const {
    // Stops at the first entry that counts. With files hidden, a folder holding only files has no
    // content and gets no expand button.
    QDirIterator entries(path, kEntryFilters);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo info = entries.fileInfo();
        if (info.isDir() || (m_bShowFiles && IsAcceptedFile(info.fileName())))
            return true;
    }
    return false;
}

// Appends to the children the item has, so callers pass an item without any: a new one from
// DisplayTree or one just emptied by OnItemExpanded.
void CDirTreeCtrl::ReadFolder(QTreeWidgetItem* item) {
    const QString path = WithTrailingSlash(GetFullPath(item));
    const QDir folder(path);
    if (!folder.exists() || !folder.isReadable()) {
        m_strError = QStringLiteral("Cannot read the folder %1!").arg(path);
        return;
    }
    // Set after the early return above, so that each override is matched by the restore at the
    // end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setUpdatesEnabled(false);
    const QFileInfoList entries = folder.entryInfoList(kEntryFilters, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            QTreeWidgetItem* child = AddItem(item, entry.fileName(), entry.filePath(), true);
            if (HasContent(entry.filePath()))
                ResetItem(child);
        } else if (m_bShowFiles && IsAcceptedFile(entry.fileName())) {
            AddItem(item, entry.fileName(), entry.filePath(), false);
        }
    }
    setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

// The item loses what was read and gets the placeholder again.
void CDirTreeCtrl::ResetItem(QTreeWidgetItem* item) {
    qDeleteAll(item->takeChildren());
    auto* placeholder = new QTreeWidgetItem(QStringList{QString()});
    placeholder->setData(0, PlaceholderRole, true);
    item->addChild(placeholder);
}

void CDirTreeCtrl::OnItemExpanded(QTreeWidgetItem* item) {
    // Removes the placeholder, or the entries DisplayTree already read for a root folder, which
    // would otherwise be listed twice.
    qDeleteAll(item->takeChildren());
    ReadFolder(item);
}

void CDirTreeCtrl::OnItemCollapsed(QTreeWidgetItem* item) {
    ResetItem(item);
}

QString CDirTreeCtrl::GetFullPath(const QTreeWidgetItem* item) const {
    if (!item)
        return {};
    QStringList parts;
    // Top items carry a full path, the others a bare name. "/home/u/" and "docs" give
    // "/home/u/docs"; "/" becomes an empty first part, so that "/" and "etc" give "/etc".
    for (const QTreeWidgetItem* it = item; it; it = it->parent())
        parts.prepend(WithoutTrailingSlash(it->text(0)));
    const QString path = parts.join(QLatin1Char('/'));
    return path.isEmpty() ? QStringLiteral("/") : path;
}

BOOL CDirTreeCtrl::SetSelPath(const QString& path) {
    const QString target = WithTrailingSlash(path);
    // The top item whose folder holds the path most closely (the home folder before "/").
    QTreeWidgetItem* item = nullptr;
    qsizetype matched = -1;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QString top = WithTrailingSlash(topLevelItem(i)->text(0));
        // For "/home/u/docs/" both "/" (size 1) and "/home/u/" (size 8) match; 8 wins, and mid(8)
        // leaves "docs" to be looked up.
        if (target.startsWith(top) && top.size() > matched) {
            item = topLevelItem(i);
            matched = top.size();
        }
    }
    if (!item)
        return TRUE;
    setUpdatesEnabled(false);
    const QStringList components = target.mid(matched).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& component : components) {
        // Read the folder afresh: it may have changed since it was opened.
        if (item->isExpanded())
            item->setExpanded(false);
        // The signal runs OnItemExpanded before this call returns, so the children are there for
        // the search below. An item already open would emit nothing, which is why it is closed
        // first.
        item->setExpanded(true);
        QTreeWidgetItem* found = nullptr;
        for (int i = 0; i < item->childCount() && !found; ++i) {
            QTreeWidgetItem* child = item->child(i);
            if (!child->data(0, PlaceholderRole).toBool() &&
                WithoutTrailingSlash(child->text(0)) == component)
                found = child;
        }
        if (!found)
            break;
        item = found;
    }
    setCurrentItem(item);
    scrollToItem(item);
    setUpdatesEnabled(true);
    return TRUE;
}
