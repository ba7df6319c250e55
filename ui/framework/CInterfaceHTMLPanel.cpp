/*
 * Defines the panel's destructor, which adds no work of its own.
 */
#include "framework/CInterfaceHTMLPanel.h"

CInterfaceHTMLPanel::~CInterfaceHTMLPanel() = default;
