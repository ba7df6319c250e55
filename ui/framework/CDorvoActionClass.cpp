/*
 * Gives the abstract action base its runtime class and its own copy of the action string.
 */
#include "framework/CDorvoActionClass.h"

IMPLEMENT_DYNAMIC(CDorvoActionClass, CObject)

CDorvoActionClass::CDorvoActionClass() = default;

CDorvoActionClass::~CDorvoActionClass() = default;

void CDorvoActionClass::SetActionString(const CDorvoActionString& action) {
    m_ActionString = action;
}
