/*
 * Out-of-line virtual destructor, so derived records are destroyed correctly through it.
 */
#include "controls/CDorvoListCtrlEditData.h"

CDorvoListCtrlEditData::~CDorvoListCtrlEditData() = default;
