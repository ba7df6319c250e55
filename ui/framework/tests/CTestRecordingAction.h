#pragma once
// An action class for tests: records the "voce" parameter of every action string it runs.
// Register it under a module of the test's own.
#include "framework/application/CDorvoActionClass.h"
#include <QStringList>

class CTestRecordingAction : public CDorvoActionClass {
    DECLARE_DYNCREATE(CTestRecordingAction)
public:
    bool ExecuteAction() override;
    static inline QStringList s_runs;
};
