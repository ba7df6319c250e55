#pragma once
// Told when a source performed an action (for example, the lines of a document cart
// changed). A source keeps a public array of listener pointers; owners append theirs and
// never remove them; the listeners belong to their owners.
#include <QList>

class CDorvoActionPerformedListener {
public:
    virtual void OnActionPerformed() = 0;

protected:
    ~CDorvoActionPerformedListener() = default;
};

using CDorvoActionPerformedListenerArray = QList<CDorvoActionPerformedListener*>;

// Calls every listener in index order. The count is taken before the first call, so a
// listener appended while they are being told is first called by the next notification.
inline void FireActionPerformed(const CDorvoActionPerformedListenerArray& listeners) {
    const qsizetype count = listeners.size();
    for (qsizetype i = 0; i < count; ++i)
        listeners.at(i)->OnActionPerformed();
}
