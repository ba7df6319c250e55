/*
 * Holds a command as a plain value, with copying and comparison over all five members. Nothing is
 * checked at construction. CDorvoRequestEvent::Post is where a section or operation of 0 is
 * refused.
 */
#include "framework/application/CDorvoRequest.h"

CDorvoRequest::CDorvoRequest(eSection section, eOperation operation, DWORD info, DWORD info2,
                             const QString& strInfo)
    : m_eSection(section), m_eOperation(operation), m_dwInfo(info), m_dwInfo2(info2), m_strInfo(strInfo) {}

CDorvoRequest::CDorvoRequest(const CDorvoRequest& other) = default;

CDorvoRequest& CDorvoRequest::operator=(const CDorvoRequest& other) = default;

CDorvoRequest::~CDorvoRequest() = default;

bool CDorvoRequest::operator==(const CDorvoRequest& other) const {
    return m_eSection == other.m_eSection && m_eOperation == other.m_eOperation && m_dwInfo == other.m_dwInfo &&
           m_dwInfo2 == other.m_dwInfo2 && m_strInfo == other.m_strInfo;
}
