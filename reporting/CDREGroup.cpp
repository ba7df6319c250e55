/*
 * Holds the break state of one report group: the key values last stored, the aggregate functions
 * over its rows, and the printing of its header and footer. HasChanged only compares the current
 * row with the stored keys and StoreKeys moves them on, so a caller has to test before it stores.
 * Printing hands the section's child nodes to the report and then ends the row.
 */
#include "reporting/CDREGroup.h"

#include "dblib/CDBField.h"
#include "reporting/CDREFunction.h"
#include "reporting/CDorvoReportEx.h"
#include "reporting/IRecordset.h"

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>

CDREGroup::CDREGroup() = default;

CDREGroup::~CDREGroup() {
    qDeleteAll(m_mapFunctions);
    m_mapFunctions.clear();
    qDeleteAll(m_mapKeys);
    m_mapKeys.clear();
}

void CDREGroup::AddKey(const QString& column) {
    const QString name = column.toUpper();
    delete m_mapKeys.take(name);
    m_mapKeys.insert(name, new CDBField);
}

// Takes ownership of the function. Filing the same pointer again under its name must not destroy
// it, hence the comparison before the delete.
void CDREGroup::AddFunction(const QString& name, CDREFunction* function) {
    const QString key = name.toUpper();
    CDREFunction* old = m_mapFunctions.take(key);
    if (old != function)
        delete old;
    m_mapFunctions.insert(key, function);
}

// The name is looked up as given, while AddFunction files in upper case, so callers pass it in
// upper case. Null when there is no such function.
CDREFunction* CDREGroup::FindFunction(const QString& name) const {
    return m_mapFunctions.value(name, nullptr);
}

bool CDREGroup::HasChanged() {
    if (!m_pRecordset)
        return false;
    for (auto it = m_mapKeys.cbegin(); it != m_mapKeys.cend(); ++it) {
        const CDBField* current = m_pRecordset->FindField(it.key().toUtf8().constData());
        if (current && !(*current == *it.value()))
            return true;
    }
    return false;
}

void CDREGroup::StoreKeys() {
    if (!m_pRecordset)
        return;
    for (auto it = m_mapKeys.begin(); it != m_mapKeys.end(); ++it) {
        if (const CDBField* current = m_pRecordset->FindField(it.key().toUtf8().constData()))
            *it.value() = *current;
    }
}

void CDREGroup::AccumulateAll() {
    for (CDREFunction* function : std::as_const(m_mapFunctions))
        function->Accumulate();
}

void CDREGroup::ResetAll() {
    for (CDREFunction* function : std::as_const(m_mapFunctions))
        function->Reset();
}

// Uses the report without a check: both callers test it, and the section, first.
void CDREGroup::PrintNodes(xercesc::DOMElement* section) {
    for (xercesc::DOMNode* node = section->getFirstChild(); node; node = node->getNextSibling())
        m_pReport->Process_Node(node, -1, -1);
    m_pReport->NextRow();
}

void CDREGroup::PrintHeader() {
    if (!m_pHeader || !m_pReport)
        return;
    // The elements of the header belong to this group, also when building one of them fails.
    struct CurrentGroup {
        CDorvoReportEx* report;
        // Runs on a normal return and during unwinding alike. It sets null; a group that was
        // current before is not restored.
        ~CurrentGroup() { report->SetCurrentGroup(nullptr); }
    } current{m_pReport};
    m_pReport->SetCurrentGroup(this);
    PrintNodes(m_pHeader);
}

void CDREGroup::PrintFooter() {
    if (!m_pFooter || !m_pReport)
        return;
    PrintNodes(m_pFooter);
}
