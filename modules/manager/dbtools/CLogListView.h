#pragma once
// The list of a tool's log lines: no selection, lines read from a file in batches with a
// repaint at most every 50 ms (a long log shows as it is read, at the cost of one layout per
// batch, not per line). The horizontal scroll range follows the widest line read: its text
// width in the list's font plus the font's average character width.
#include <QListWidget>

class CLogListView : public QListWidget {
public:
    explicit CLogListView(QWidget* parent = nullptr);

    // Appends the file's lines; false when it cannot be opened or read (the lines read so
    // far stay).
    bool LoadFile(const QString& path);
    // Follows a file a tool is writing, from its start: each ReadNew adds the whole lines
    // written since the last call (with `toEnd`, the last one too, whole or not).
    void Follow(const QString& path);
    void ReadNew(bool toEnd = false);
    void clear();
    // The width every line is laid out with.
    int WidestLine() const { return m_nWidest; }

private:
    void AddLines(const QStringList& lines);

    int m_nWidest = 0;
    QString m_strFollowed;
    qint64 m_nFollowed = 0;
    QByteArray m_partial;
};
