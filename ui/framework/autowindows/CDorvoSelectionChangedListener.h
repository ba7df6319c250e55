#pragma once
// Told when a source's chosen record changes (-1 or another negative id for the null
// item or an extra item). A source keeps a public array of listener pointers; owners
// append theirs and never remove them; the listeners belong to their owners.
#include <QList>

class CDorvoSelectionChangedListener {
public:
    virtual void OnSelectionChanged(long id) = 0;

protected:
    ~CDorvoSelectionChangedListener() = default;
};

using CDorvoSelectionChangedListenerArray = QList<CDorvoSelectionChangedListener*>;

// Calls every listener in index order. The count is taken before the first call, so a
// listener appended while they are being told is first called by the next notification.
inline void FireSelectionChanged(const CDorvoSelectionChangedListenerArray& listeners, long id) {
    const qsizetype count = listeners.size();
    for (qsizetype i = 0; i < count; ++i)
        listeners.at(i)->OnSelectionChanged(id);
}
