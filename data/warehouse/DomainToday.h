#pragma once
// "Today" as the warehouse rules compare their validity dates with it: the current date
// (CClock) at 00:00:00.
#include "platform/CClock.h"
#include "platform/COleDateTime.h"

inline COleDateTime OggiMezzanotte() {
    const QDate today = CClock::Now().date();
    return COleDateTime(today.year(), today.month(), today.day(), 0, 0, 0);
}
