/*
 * Stores the row's name; editing behaviour is left to subclasses.
 */
#include "platform/widgets/CPropertyValue.h"

CPropertyValue::CPropertyValue(const QString& name) : m_strName(name) {}

CPropertyValue::~CPropertyValue() = default;
