#pragma once
// A group of a report data set: key columns whose change starts a new group value, the
// template's header and footer printed at the breaks, and the aggregate functions.
#include "reporting/XercesFwd.h"
#include <QMap>
#include <QString>

class CDBField;
class CDREFunction;
class CDorvoReportEx;
class IRecordset;

class CDREGroup {
public:
    CDREGroup();
    // Destroys the functions, then the stored key values.
    virtual ~CDREGroup();
    CDREGroup(const CDREGroup&) = delete;
    CDREGroup& operator=(const CDREGroup&) = delete;

    // Adds a key column (upper case); an earlier one of that name is replaced.
    void AddKey(const QString& column);
    // Files the function under the name (upper case), replacing (and destroying) an earlier one.
    void AddFunction(const QString& name, CDREFunction* function);
    CDREFunction* FindFunction(const QString& name) const;

    // Whether a key column's value differs from the one stored on the previous row. A key
    // column the data set lacks never causes a break.
    bool HasChanged();
    void StoreKeys();
    void AccumulateAll();
    void ResetAll();
    // The header's (footer's) child nodes handed to the report, then the report's row ended.
    void PrintHeader();
    void PrintFooter();

    bool m_bChanged = true;
    QString m_strName;
    QMap<QString, CDBField*> m_mapKeys;          // owned values
    QMap<QString, CDREFunction*> m_mapFunctions; // owned
    IRecordset* m_pRecordset = nullptr;
    xercesc::DOMElement* m_pHeader = nullptr;
    xercesc::DOMElement* m_pFooter = nullptr;
    CDorvoReportEx* m_pReport = nullptr;

private:
    void PrintNodes(xercesc::DOMElement* section);
};
