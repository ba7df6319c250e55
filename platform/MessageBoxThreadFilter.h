#pragma once
// A filter of the messages of one thread, consulted before the handler: a worker that writes
// to a log what engine code would show the user installs one for the time of its run.
#include "platform/MessageBox.h"
#include <functional>

// Takes a message in place of the handler when it answers true (setting the answer); false
// lets the message go on as usual.
using MessageBoxFilter = std::function<bool(const MessageBoxRequest&, int& answer)>;

class CMessageBoxThreadFilter {
public:
    // Installs `filter` for the calling thread only; returns the thread's previous one
    // (empty: none).
    static MessageBoxFilter Set(MessageBoxFilter filter);
};
