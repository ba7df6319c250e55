#pragma once
// For tests: answers every message box while it lives, and records what was asked.
#include "platform/MessageBox.h"
#include <QList>

class CMessageBoxResponder {
public:
    CMessageBoxResponder();
    ~CMessageBoxResponder();
    CMessageBoxResponder(const CMessageBoxResponder&) = delete;
    CMessageBoxResponder& operator=(const CMessageBoxResponder&) = delete;

    const QList<MessageBoxRequest>& Requests() const { return m_requests; }
    QString LastText() const;
    int Count() const { return static_cast<int>(m_requests.size()); }
    void Clear();
    // The answer to the next message; with none queued the default button answers.
    void Answer(int id);

private:
    int Respond(const MessageBoxRequest& request);

    QList<MessageBoxRequest> m_requests;
    QList<int> m_answers;
    MessageBoxHandler m_previous;
};
