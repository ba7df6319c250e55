/*
 * Holds log lines in two lists: Queue() splits text into m_queued, where no view sees it, and
 * Flush() moves the whole batch into m_rows under a single insertion notice. Text queued without a
 * later Flush() never shows, and Clear() drops both lists.
 */
#include "exchange/transfer/CTransferLogModel.h"
#include <QApplication>
#include <QStyle>

CTransferLogModel::CTransferLogModel(QObject* parent) : QAbstractListModel(parent) {
    QStyle* style = QApplication::style();
    // Level 0 information, 1 and 2 warnings, 3 errors.
    m_icons[0] = style->standardIcon(QStyle::SP_MessageBoxInformation);
    m_icons[1] = style->standardIcon(QStyle::SP_MessageBoxWarning);
    m_icons[2] = m_icons[1];
    m_icons[3] = style->standardIcon(QStyle::SP_MessageBoxCritical);
}

int CTransferLogModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CTransferLogModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const Row& row = m_rows[size_t(index.row())];
    if (role == Qt::DisplayRole)
        return row.text;
    if (role == Qt::DecorationRole && row.level >= 0 && row.level <= 3)
        return m_icons[row.level];
    return {};
}

void CTransferLogModel::Queue(const QString& text, int level) {
    qsizetype start = 0;
    const qsizetype n = text.size();
    // The loop runs one step past the text so that a last piece without a line break is kept too.
    // "a\r\nb" gives "a" and "b"; the empty stretch between CR and LF is skipped.
    for (qsizetype i = 0; i <= n; ++i) {
        if (i == n || text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) {
            if (i > start)
                m_queued.push_back({text.mid(start, i - start), level});
            start = i + 1;
        }
    }
}

bool CTransferLogModel::Flush() {
    if (m_queued.empty())
        return false;
    const int first = int(m_rows.size());
    // Qt wants the last row inclusive and the notice before the change: 3 queued on 10 rows
    // announce 10 to 12.
    beginInsertRows(QModelIndex(), first, first + int(m_queued.size()) - 1);
    m_rows.insert(m_rows.end(), std::make_move_iterator(m_queued.begin()), std::make_move_iterator(m_queued.end()));
    m_queued.clear();
    endInsertRows();
    return true;
}

void CTransferLogModel::Clear() {
    beginResetModel();
    m_rows.clear();
    m_queued.clear();
    endResetModel();
}
