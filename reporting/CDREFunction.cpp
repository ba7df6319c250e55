#include "reporting/CDREFunction.h"

#include "dblib/CDBField.h"
#include "platform/SqlTypes.h"
#include "reporting/IRecordset.h"

CDREFunction::CDREFunction()
    : m_pValue(std::make_unique<CDBField>()), m_pAverage(std::make_unique<CDBField>()) {}

CDREFunction::~CDREFunction() = default;

bool CDREFunction::Parse(const QString& expression) {
    QString text = expression.toUpper();
    text.remove(QLatin1Char(' '));
    const qsizetype open = text.indexOf(QLatin1Char('('));
    const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char(')'), open + 1);
    if (open < 0 || close < 0)
        return false;
    const QString name = text.left(open);
    m_strArgument = text.mid(open + 1, close - open - 1);
    if (name == QLatin1String("COUNT"))
        m_nKind = kCount;
    else if (name == QLatin1String("MIN"))
        m_nKind = kMin;
    else if (name == QLatin1String("MAX"))
        m_nKind = kMax;
    else if (name == QLatin1String("AVG"))
        m_nKind = kAvg;
    else if (name == QLatin1String("SUM"))
        m_nKind = kSum;
    else
        m_nKind = kLast;
    return true;
}

CDREFunction::EColumnKind CDREFunction::ColumnKind(int sqlType) {
    switch (sqlType) {
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_DOUBLE:
    case SQL_BIGINT: // read as text: compared and added as a number, not as a text
        return columnFloat;
    case SQL_INTEGER:
    case SQL_SMALLINT:
        return columnInteger;
    case SQL_DATE: // 9: the ODBC 2 codes the database layer reports, and the ODBC 3 ones
    case SQL_TIME:
    case SQL_TIMESTAMP:
    case 91:
    case 92:
    case 93:
        return columnDate;
    default:
        return columnOther;
    }
}

void CDREFunction::Accumulate() {
    // A function that did not parse names no column: nothing to add.
    if (!m_pRecordset || m_strArgument.isEmpty())
        return;
    CDBField* f = m_pRecordset->GetField(m_strArgument.toUtf8().constData());
    if (!f)
        return;
    CDBField& v = *m_pValue;
    const EColumnKind column = ColumnKind(f->GetSQLType());
    const bool noValue = v.m_dwType == DBVT_NULL;
    switch (m_nKind) {
    case kSum:
        if (column == columnInteger)
            v = v.AsInt() + f->AsInt();
        else if (column != columnDate)
            v = v.AsDouble() + f->AsDouble();
        break;
    case kCount:
        ++m_nCount;
        break;
    case kAvg:
        // A text column is averaged as a number, as SUM adds it (appending the texts would
        // make the average meaningless).
        if (column == columnInteger)
            v = noValue ? f->AsInt() : v.AsInt() + f->AsInt();
        else if (column != columnDate)
            v = noValue ? f->AsDouble() : v.AsDouble() + f->AsDouble();
        ++m_nCount;
        break;
    case kMin:
    case kMax: {
        // A NULL is no value to compare: it neither seeds nor moves the extreme.
        if (f->IsNull())
            break;
        const bool min = m_nKind == kMin;
        if (column == columnFloat) {
            const double x = f->AsDouble();
            if (noValue || (min ? x < v.AsDouble() : x > v.AsDouble()))
                v = x;
        } else if (column == columnInteger) {
            const int x = f->AsInt();
            if (noValue || (min ? x < v.AsInt() : x > v.AsInt()))
                v = x;
        } else if (noValue || (min ? v > *f : *f > v)) {
            v = *f;
        }
        break;
    }
    default:
        v = *f;
        break;
    }
}

CDBField* CDREFunction::Value() {
    switch (m_nKind) {
    case kCount:
        *m_pValue = m_nCount;
        return m_pValue.get();
    case kAvg:
        // The running sum stays in the value, so the average can be read again.
        m_pAverage->Reset();
        if (m_nCount > 0)
            m_pAverage->Set(m_pValue->AsDouble() / m_nCount);
        return m_pAverage.get();
    default:
        return m_pValue.get();
    }
}

void CDREFunction::Reset() {
    switch (m_nKind) {
    case kSum:
    case kCount:
    case kAvg:
        m_pValue->Set(0.0);
        break;
    default:
        m_pValue->Reset();
        break;
    }
    m_nCount = 0;
}
