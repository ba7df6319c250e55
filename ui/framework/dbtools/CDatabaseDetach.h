#pragma once
// While it lives, the program's own connection is closed when it is open on the embedded
// database `path`; it is opened again when the object goes. In Super mode an embedded file
// is held by one process at a time, so a tool (gbak, gfix, isql-fb) can work on the
// program's own database only while the program is detached from it.
#include "platform/CDatabase.h"
#include <QString>

class CDatabaseDetach {
public:
    explicit CDatabaseDetach(const QString& path);
    ~CDatabaseDetach();
    CDatabaseDetach(const CDatabaseDetach&) = delete;
    CDatabaseDetach& operator=(const CDatabaseDetach&) = delete;

    bool Detached() const { return m_detached; }
    // Opens the connection again now; false (with the engine's message) when it cannot.
    bool Reattach(QString* error = nullptr);

private:
    CDatabaseParams m_params;
    bool m_detached = false;
};
