/*
 * Defines the virtual destructor of the panel description out of line.
 */
#include "framework/controlpanel/CInterfaceHTMLPanel.h"

CInterfaceHTMLPanel::~CInterfaceHTMLPanel() = default;
