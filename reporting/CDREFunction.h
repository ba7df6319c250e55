#pragma once
// An aggregate function of a report group over one column of its data set: the last value,
// SUM, COUNT, AVG, MIN or MAX, accumulated row by row and reset at every group break. Its
// value is read like a column, as "GROUP.FUNCTION".
#include <QString>
#include <memory>

class CDBField;
class CDREGroup;
class IRecordset;

class CDREFunction {
public:
    enum EKind { kLast = 0, kSum = 1, kCount = 2, kAvg = 3, kMin = 4, kMax = 5 };
    // How a column's SQL type makes the function treat it.
    enum EColumnKind { columnFloat, columnInteger, columnDate, columnOther };

    CDREFunction();
    virtual ~CDREFunction();
    CDREFunction(const CDREFunction&) = delete;
    CDREFunction& operator=(const CDREFunction&) = delete;

    // Reads "NAME(COLUMN)" (any case, blanks anywhere): false, nothing changed, without "("
    // and ")".
    bool Parse(const QString& expression);
    // Adds the data set's current row.
    void Accumulate();
    // The value to print (COUNT and AVG computed now); never null.
    CDBField* Value();
    void Reset();

    static EColumnKind ColumnKind(int sqlType);

    int m_nKind = kLast;
    std::unique_ptr<CDBField> m_pValue;
    QString m_strName;
    CDREGroup* m_pGroup = nullptr;
    IRecordset* m_pRecordset = nullptr;
    int m_nCount = 0;
    QString m_strArgument;

private:
    std::unique_ptr<CDBField> m_pAverage; // what Value gives for AVG
};
