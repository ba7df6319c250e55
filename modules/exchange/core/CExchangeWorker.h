#pragma once
// Runs one procedure's Start on a thread of its own and posts its end to the channel after
// the procedure's last line. The GUI thread does not wait for it while it runs (a question of
// the run would wait for the GUI thread): it learns of the end from the receiver, and may
// then Wait, which returns at once.
#include <QThread>
#include <atomic>

class CDorvoImport;
class CExchangeChannel;

class CExchangeWorker : public QThread {
    Q_OBJECT
public:
    // The procedure and the channel must outlive the run.
    CExchangeWorker(CDorvoImport* procedure, CExchangeChannel* channel, QObject* parent = nullptr);
    ~CExchangeWorker() override;

    bool GetResult() const { return m_result.load(); }

protected:
    void run() override;

private:
    CDorvoImport* m_procedure;
    CExchangeChannel* m_channel;
    std::atomic<bool> m_result{false};
};
