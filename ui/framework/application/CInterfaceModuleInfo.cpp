/*
 * Tears down the interface tree from the top: a module deletes its panels and a panel its
 * commands, so an added pointer must be a heap object held by one list only.
 */
#include "framework/application/CInterfaceModuleInfo.h"

CInterfaceModuleInfo::CInterfacePanelInfo::CInterfacePanelInfo(const QString& text, int number)
    : m_strText(text), m_nNumber(number) {}

CInterfaceModuleInfo::CInterfacePanelInfo::~CInterfacePanelInfo() {
    qDeleteAll(m_arrCommands);
}

CInterfaceModuleInfo::CInterfaceModuleInfo(const QString& first, const QString& second, unsigned int number)
    : m_strFirst(first), m_strSecond(second), m_nNumber(number) {}

CInterfaceModuleInfo::~CInterfaceModuleInfo() {
    qDeleteAll(m_arrPanels);
}
