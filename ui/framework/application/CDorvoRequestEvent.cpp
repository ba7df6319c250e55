/*
 * Carries a copy of a request through Qt's event queue to one registered receiver. SetReceiver
 * must come before Post can succeed. Post copies the request, so the caller keeps its own, and
 * TakeRequest hands the copy over, leaving the event empty.
 */
#include "framework/application/CDorvoRequestEvent.h"

#include "framework/application/CDorvoRequest.h"
#include <QCoreApplication>
#include <QPointer>

namespace {

// QPointer turns null when the receiver is destroyed, and Post then returns false.
QPointer<QObject>& receiverPointer() {
    static QPointer<QObject> receiver;
    return receiver;
}

} // namespace

CDorvoRequestEvent::CDorvoRequestEvent(std::unique_ptr<CDorvoRequest> request)
    : QEvent(kType), m_request(std::move(request)) {}

CDorvoRequestEvent::~CDorvoRequestEvent() = default;

std::unique_ptr<CDorvoRequest> CDorvoRequestEvent::TakeRequest() {
    return std::move(m_request);
}

void CDorvoRequestEvent::SetReceiver(QObject* receiver) {
    receiverPointer() = receiver;
}

QObject* CDorvoRequestEvent::GetReceiver() {
    return receiverPointer();
}

bool CDorvoRequestEvent::Post(const CDorvoRequest* request) {
    if (!request || request->GetSection() == CDorvoRequest::eSectionNone ||
        request->GetOperation() == CDorvoRequest::eOperationNone)
        return false;
    QObject* receiver = GetReceiver();
    if (!receiver)
        return false;
    QCoreApplication::postEvent(receiver, new CDorvoRequestEvent(std::make_unique<CDorvoRequest>(*request)));
    return true;
}
