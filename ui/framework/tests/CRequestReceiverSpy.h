#pragma once
// For tests: the application's request receiver while it lives; keeps every request posted to
// it (CDorvoRequestEvent::Post).
#include "framework/application/CDorvoRequest.h"
#include "framework/application/CDorvoRequestEvent.h"
#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <utility>

class CRequestReceiverSpy : public QObject {
public:
    CRequestReceiverSpy() { CDorvoRequestEvent::SetReceiver(this); }
    ~CRequestReceiverSpy() override { CDorvoRequestEvent::SetReceiver(nullptr); }

    // The requests delivered since the last call.
    QList<CDorvoRequest> Take() {
        QCoreApplication::sendPostedEvents(this, CDorvoRequestEvent::kType);
        return std::exchange(m_received, {});
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() == CDorvoRequestEvent::kType) {
            m_received << *static_cast<CDorvoRequestEvent*>(e)->TakeRequest();
            return true;
        }
        return QObject::event(e);
    }

private:
    QList<CDorvoRequest> m_received;
};
