#pragma once
// The read behind a list: a SELECT whose rows reach the list as they are fetched, the first
// screenful at once and the rest in slices from the event loop (the list stays usable and
// shows its scroll bar growing), as a model fetches more rows when asked.
//
//   - The read runs in a transaction of its own, read-only and a snapshot of what was
//     committed when it began, on a statement the connection keeps prepared: it holds no
//     writer's transaction open, locks nothing and writes nothing. Inside a transaction of the
//     caller (or for a text the connection cannot keep) every row is read at once, so that no
//     statement of that transaction stays open across the event loop.
//   - Stopping closes the statement and its transaction; rows not read are dropped. A
//     connection that closes ends the statement first; the read then stops without its rest.
//   - Finishing reads the rest now (what concerns the whole list waits for it).
//   - A fetch error in a slice stops the read, keeps the rows read so far and is shown through
//     the one message function; so is a read the connection closed under (it never ends early).
#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

class CDatabase;
class CListReadRow;
class QTimer;
class QWidget;

class CListRowReader : public QObject {
    Q_OBJECT

public:
    // Writes one fetched row into the list.
    using Writer = std::function<void(const CListReadRow& row)>;
    // A read of the window's own (a recordset opened forward-only): writes its next row into
    // the list and answers true, or false after the last row.
    using Step = std::function<bool()>;

    // `owner` is the widget errors are shown over.
    explicit CListRowReader(QWidget* owner);
    ~CListRowReader() override;

    // Runs the SELECT with the values for its "?" markers and writes its first `firstRows`
    // rows now; the rest follow from the event loop. A read still running stops first.
    // Throws CDBException when the statement cannot run or a first row cannot be fetched.
    void Start(CDatabase& database, const QString& sql, const QVariantList& values, int firstRows, Writer write);
    // The same over a read of the window's own: `step` writes one row at a time and `close`
    // ends the read (stopped or finished). In the background only when `background` (a
    // read outside any transaction of the connection); else every row now.
    void Start(const Step& step, const std::function<void()>& close, bool background, int firstRows);
    bool IsReading() const { return m_step != nullptr; }
    // Rows are being written now (the read holds the event loop).
    bool IsWriting() const { return m_busy; }
    // Called each time the read hands the event loop back after writing rows (the first
    // screenful, each slice, the rest read at once): what the rows written together owe
    // the screen goes out once for all of them.
    void SetAfterWriting(std::function<void()> after) { m_afterWriting = std::move(after); }
    // Reads every remaining row now; throws CDBException (the rows read so far stay).
    void Finish();
    // Stops the read; the rows not read are dropped.
    void Stop();

    // How long one slice may read before the event loop gets its turn.
    static constexpr int kSliceMilliseconds = 25;

    // Tells the exception in flight (call it in a catch block) that stopped a list's read in the
    // background over `owner`; a read the lost connection cut off says too that the list lacks
    // its rest.
    static void ShowStopped(QWidget* owner) noexcept;

signals:
    // Every row of the read is in the list (also for a read that ended at once).
    void Ended();

private:
    // Fetches and writes up to `rows` rows (-1: all), for at most `ms` milliseconds (-1: no
    // limit); true when the read ended (the statement is closed then; m_complete says whether
    // every row came).
    bool ReadSome(int rows, int ms);
    void Run(bool background, int firstRows);
    void Slice();
    void EndRead();

    QWidget* m_owner;
    // The next row: 1 written, 0 the end, -1 the read was cut (the connection closed).
    // (Shared: a step that stops the read, as emptying the list does, still runs to its end.)
    std::shared_ptr<std::function<int()>> m_step;
    std::function<void()> m_close;
    QTimer* m_timer;
    std::function<void()> m_afterWriting;
    bool m_complete = false;
    bool m_busy = false;
};
