#pragma once
// The road of a transfer's reports from its worker thread to the receiver on the GUI thread.
// Made on the GUI thread; any thread posts. What is posted waits in one queue and reaches the
// receiver in posting order through queued events (one event carries every line waiting),
// so the worker never waits for the GUI thread to write a line. Progress is kept as its
// latest state: many changes between two deliveries reach the receiver as one. The end is
// delivered after every line posted before it.
// Ask runs a function on the GUI thread and waits for it (the questions of a run); the GUI
// thread must never wait for a worker that may ask.
#include "exchange/core/CExchangeProgress.h"
#include <QMutex>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class IExchangeReceiver;

class CExchangeChannel : public QObject {
    Q_OBJECT
public:
    // The receiver must outlive the channel.
    explicit CExchangeChannel(IExchangeReceiver* receiver, QObject* parent = nullptr);
    ~CExchangeChannel() override;

    void PostLog(const QString& text, int level);
    void PostError(const QString& text, int level);
    void PostProgress(const std::function<void(CExchangeProgress&)>& change);
    void PostEnd(bool result);

    // On the GUI thread: hands the receiver what waits now (the queued events do it anyway).
    void Flush();
    // Runs `f` on the channel's thread after the lines waiting are delivered; from another
    // thread the caller waits for it.
    void Ask(const std::function<void()>& f);

    // Whether the end was delivered to the receiver.
    bool IsEnded() const { return m_ended; }
    // The progress as last posted.
    CExchangeProgress Progress() const;

private:
    enum class Kind { Log, Error, Progress, End };
    struct Event {
        Kind kind;
        QString text;
        int value = 0;
    };
    void post(Event event);

    IExchangeReceiver* m_receiver;
    mutable QMutex m_mutex;
    std::vector<Event> m_queue;
    CExchangeProgress m_progress;
    bool m_progressQueued = false;
    bool m_flushPosted = false;
    bool m_delivering = false;
    bool m_ended = false;
};
