/*
 * Shows a tool's log, either loaded whole by LoadFile or followed while it grows through Follow
 * and repeated ReadNew calls. Both paths widen m_nWidest before adding items, and the delegate
 * reads that member by reference to size them. ReadNew keeps its place between calls in a byte
 * offset and a buffer for the unfinished last line.
 */
#include "manager/dbtools/CLogListView.h"
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QStringDecoder>
#include <QStyledItemDelegate>

namespace {

// Every line has the height of a text line and the width of the widest one: with uniform item
// sizes the view asks the first line only, so a layout costs nothing per line.
class CWidestLineDelegate : public QStyledItemDelegate {
public:
    // Holds a reference, so a wider line counts at the next layout without telling the delegate.
    CWidestLineDelegate(const int& widest, QObject* parent) : QStyledItemDelegate(parent), m_widest(widest) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        return QSize(m_widest, size.height());
    }

private:
    const int& m_widest;
};

constexpr qint64 kRepaintMs = 50;

} // namespace

CLogListView::CLogListView(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::NoSelection);
    setUniformItemSizes(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setItemDelegate(new CWidestLineDelegate(m_nWidest, this));
}

// Hides the base's clear, which is not virtual: a call through a QListWidget pointer removes the
// items only.
void CLogListView::clear() {
    QListWidget::clear();
    m_nWidest = 0;
    m_strFollowed.clear();
    m_nFollowed = 0;
    m_partial.clear();
}

void CLogListView::Follow(const QString& path) {
    // Has to come before the path is stored, because clear empties it.
    clear();
    m_strFollowed = path;
}

void CLogListView::ReadNew(bool toEnd) {
    if (m_strFollowed.isEmpty())
        return;
    QFile file(m_strFollowed);
    if (!file.open(QIODevice::ReadOnly) || file.size() < m_nFollowed || !file.seek(m_nFollowed))
        return; // not written yet
    QByteArray bytes = m_partial + file.readAll();
    m_nFollowed = file.pos();
    // Example: "ab\ncd" gives end 3, so "ab" is shown and "cd" waits in m_partial. With no line
    // end, end is 0 and everything waits.
    qsizetype end = bytes.lastIndexOf('\n') + 1;
    if (toEnd)
        end = bytes.size();
    m_partial = bytes.mid(end);
    bytes.truncate(end);
    if (bytes.isEmpty())
        return;
    QStringList lines = QString::fromUtf8(bytes).split('\n');
    // Text ending in a line end splits into one extra empty piece; blank lines inside it stay.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        while (line.endsWith('\r'))
            line.chop(1);
    AddLines(lines);
}

void CLogListView::AddLines(const QStringList& lines) {
    const QFontMetrics metrics(font());
    const int average = metrics.averageCharWidth();
    for (const QString& line : lines)
        m_nWidest = qMax(m_nWidest, metrics.horizontalAdvance(line) + average);
    addItems(lines);
    scrollToBottom();
}

bool CLogListView::LoadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QFontMetrics metrics(font());
    const int average = metrics.averageCharWidth();
    QStringDecoder decode(QStringDecoder::Utf8);
    QStringList batch;
    QElapsedTimer sincePaint;
    sincePaint.start();
    const auto show = [&] {
        if (!batch.isEmpty()) {
            addItems(batch);
            batch.clear();
        }
        scrollToBottom();
        // Paints at once, as this loop never returns to the event loop.
        repaint();
        sincePaint.restart();
    };
    bool ok = true;
    QByteArray line;
    while (true) {
        line = file.readLine();
        // A blank line still holds its line end, so empty means end of file or a read error.
        if (line.isEmpty()) {
            ok = file.error() == QFileDevice::NoError && file.atEnd();
            break;
        }
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        QString text = decode(line);
        m_nWidest = qMax(m_nWidest, metrics.horizontalAdvance(text) + average);
        batch.append(std::move(text));
        if (sincePaint.elapsed() >= kRepaintMs)
            show();
    }
    // Shows the last batch, read since the latest repaint.
    show();
    return ok;
}
