#pragma once
// The event that brings a posted request to the application's request receiver (the main
// program's dispatcher) on the GUI thread. The event owns its copy of the request until the
// receiver takes it (TakeRequest); a request not taken is freed with the event, so one
// delivered to a receiver that ignores it, or pending when the receiver goes, leaks nothing.
//
//     bool CDispatcher::event(QEvent* e) {
//         if (e->type() == CDorvoRequestEvent::kType) {
//             std::unique_ptr<CDorvoRequest> request = static_cast<CDorvoRequestEvent*>(e)->TakeRequest();
//             ...
//             return true;
//         }
//         return QObject::event(e);
//     }
#include <QEvent>
#include <memory>

class CDorvoRequest;
class QObject;

class CDorvoRequestEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 2);

    explicit CDorvoRequestEvent(std::unique_ptr<CDorvoRequest> request);
    ~CDorvoRequestEvent() override;

    const CDorvoRequest* GetRequest() const { return m_request.get(); }
    std::unique_ptr<CDorvoRequest> TakeRequest();

    // The object that receives the posted requests (it lives on the GUI thread); null: none.
    static void SetReceiver(QObject* receiver);
    static QObject* GetReceiver();

    // Posts a copy of the request to the receiver. Nothing is posted (false) for a null
    // request, a section or an operation 0, or when there is no receiver.
    static bool Post(const CDorvoRequest* request);

private:
    std::unique_ptr<CDorvoRequest> m_request;
};
