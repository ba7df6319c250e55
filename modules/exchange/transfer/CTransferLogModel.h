#pragma once
// The rows of the transfer dialog's log: a text and its level (the icon). Rows arrive in
// batches, one insertion (and one repaint) per batch.
#include <QAbstractListModel>
#include <QIcon>
#include <QString>
#include <vector>

class CTransferLogModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit CTransferLogModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Queues the line's non-empty pieces (split at CR and LF) with the level.
    void Queue(const QString& text, int level);
    // Appends what is queued; false when nothing was.
    bool Flush();
    void Clear();
    QString Text(int row) const { return m_rows[size_t(row)].text; }
    int Level(int row) const { return m_rows[size_t(row)].level; }

private:
    struct Row {
        QString text;
        int level;
    };
    std::vector<Row> m_rows;
    std::vector<Row> m_queued;
    QIcon m_icons[4];
};
