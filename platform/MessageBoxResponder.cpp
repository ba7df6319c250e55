/*
 * Takes over as message handler for the object's lifetime, stores each request, and answers from a
 * first-in, first-out queue.
 */
#include "platform/MessageBoxResponder.h"

CMessageBoxResponder::CMessageBoxResponder() {
    m_previous = CMessageBoxService::SetHandler([this](const MessageBoxRequest& r) { return Respond(r); });
}

CMessageBoxResponder::~CMessageBoxResponder() {
    // Responders must end in reverse order of creation, because each puts back the handler it
    // found.
    CMessageBoxService::SetHandler(std::move(m_previous));
}

QString CMessageBoxResponder::LastText() const {
    return m_requests.isEmpty() ? QString() : m_requests.constLast().text;
}

void CMessageBoxResponder::Clear() {
    m_requests.clear();
    m_answers.clear();
}

void CMessageBoxResponder::Answer(int id) {
    m_answers.append(id);
}

int CMessageBoxResponder::Respond(const MessageBoxRequest& request) {
    m_requests.append(request);
    return m_answers.isEmpty() ? CMessageBoxService::DefaultAnswer(request) : m_answers.takeFirst();
}
