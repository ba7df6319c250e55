/*
 * Runs add up in one static list that outlives each action object.
 */
#include "CTestRecordingAction.h"

IMPLEMENT_DYNCREATE(CTestRecordingAction, CDorvoActionClass)

bool CTestRecordingAction::ExecuteAction() {
    s_runs << GetActionString().GetParam("voce");
    return true;
}
