#include "reporting/IRecordset.h"

#include "reporting/CDREGroup.h"

IRecordset::~IRecordset() {
    for (CDREGroup* group : m_arrGroups)
        delete group;
    m_arrGroups.clear();
}
