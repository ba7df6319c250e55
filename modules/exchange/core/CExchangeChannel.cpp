/*
 * Worker threads append events to one queue under m_mutex, and Flush hands them to the receiver on
 * the thread the channel lives on. Log lines, errors and the end carry their own text and value,
 * while a progress event is only a marker: the state itself sits in m_progress and is read at
 * delivery. Ask uses the same Flush before running its function, so a question follows the lines
 * that led to it.
 */
#include "exchange/core/CExchangeChannel.h"
#include "exchange/core/IExchangeReceiver.h"
#include <QCoreApplication>
#include <QThread>

CExchangeChannel::CExchangeChannel(IExchangeReceiver* receiver, QObject* parent)
    : QObject(parent), m_receiver(receiver) {}

CExchangeChannel::~CExchangeChannel() = default;

void CExchangeChannel::post(Event event) {
    bool postFlush = false;
    {
        QMutexLocker lock(&m_mutex);
        m_queue.push_back(std::move(event));
        // One queued Flush is enough for a whole burst; Flush clears the flag under this same lock
        // as it takes the queue, so a later post schedules a new one.
        if (!m_flushPosted) {
            m_flushPosted = true;
            postFlush = true;
        }
    }
    if (postFlush)
        QMetaObject::invokeMethod(
            this, [this] { Flush(); }, Qt::QueuedConnection);
}

void CExchangeChannel::PostLog(const QString& text, int level) {
    post({Kind::Log, text, level});
}

void CExchangeChannel::PostError(const QString& text, int level) {
    post({Kind::Error, text, level});
}

void CExchangeChannel::PostProgress(const std::function<void(CExchangeProgress&)>& change) {
    {
        QMutexLocker lock(&m_mutex);
        change(m_progress);
        // A marker still in the queue will pick up this change. The lock must end before post,
        // which takes the same non-recursive mutex.
        if (m_progressQueued)
            return;
        m_progressQueued = true;
    }
    post({Kind::Progress, {}, 0});
}

void CExchangeChannel::PostEnd(bool result) {
    post({Kind::End, {}, result ? 1 : 0});
}

CExchangeProgress CExchangeChannel::Progress() const {
    QMutexLocker lock(&m_mutex);
    return m_progress;
}

void CExchangeChannel::Flush() {
    // A receiver that opens a modal window lets events run: the lines after stay in order
    // for the outer delivery.
    if (m_delivering)
        return;
    m_delivering = true;
    for (;;) {
        std::vector<Event> events;
        {
            QMutexLocker lock(&m_mutex);
            events.swap(m_queue);
            m_flushPosted = false;
        }
        if (events.empty())
            break;
        for (const Event& e : events) {
            switch (e.kind) {
            case Kind::Log:
                m_receiver->OnExchangeLog(e.text, e.value);
                break;
            case Kind::Error:
                m_receiver->OnExchangeError(e.text, e.value);
                break;
            case Kind::Progress: {
                CExchangeProgress progress;
                {
                    QMutexLocker lock(&m_mutex);
                    progress = m_progress;
                    // Cleared together with the copy, so a change made after it queues a new
                    // marker instead of being lost.
                    m_progressQueued = false;
                }
                m_receiver->OnExchangeProgress(progress);
                break;
            }
            case Kind::End:
                m_ended = true;
                m_receiver->OnExchangeEnd(e.value != 0);
                break;
            }
        }
    }
    m_delivering = false;
}

void CExchangeChannel::Ask(const std::function<void()>& f) {
    // A blocking queued call to the caller's own thread would deadlock, so here the function runs
    // directly.
    if (QThread::currentThread() == thread()) {
        Flush();
        f();
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this, &f] {
            Flush();
            f();
        },
        Qt::BlockingQueuedConnection);
}
