/*
 * Serves results whose columns are unknown until the query runs. Open raises m_namesPending, and
 * the first Move on the open recordset builds one field per described column, clears the flag and
 * rebinds. From then on DoFieldExchange passes each column through its CDBField, and the Field
 * methods find these by name or position.
 */
#include "dblib/CODBCRecordset.h"
#include "platform/CDBException.h"
#include "platform/COleDateTime.h"
#include "platform/SqlTypes.h"

IMPLEMENT_DYNAMIC(CODBCRecordset, CRecordset)

namespace {

// The kind of field that holds a column of the given SQL type.
unsigned int kindOfSqlType(short sqlType) {
    // Exact numerics and 64-bit integers are held as text, which keeps digits that a double could
    // lose.
    switch (sqlType) {
    case SQL_CHAR:
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    case SQL_VARCHAR:
    case SQL_BIGINT:
        return DBVT_STRING;
    case SQL_INTEGER:
        return DBVT_LONG;
    case SQL_SMALLINT:
        return DBVT_SHORT;
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return DBVT_DOUBLE;
    case SQL_REAL:
        return DBVT_SINGLE;
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP:
        return DBVT_DATE;
    case SQL_BIT:
        return DBVT_BOOL;
    case SQL_TINYINT:
        return DBVT_UCHAR;
    case SQL_LONGVARCHAR:
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return DBVT_BINARY;
    default:
        return DBVT_NULL;
    }
}

} // namespace

CODBCRecordset::CODBCRecordset(CDatabase* database) : CRecordset(database) {}

CODBCRecordset::~CODBCRecordset() {
    // The fields and buffers are destroyed before the base destructor runs, so the recordset is
    // closed while they still exist.
    Close();
}

BOOL CODBCRecordset::Open(UINT openType, const char* sql, DWORD options) {
    // The fields are made on the first fetch, once the engine has described the result.
    m_namesPending = true;
    m_fieldCount = 0;
    m_nFields = 255;
    return CRecordset::Open(openType, sql, options);
}

BOOL CODBCRecordset::Open(const char* sql, UINT openType, DWORD options) {
    return Open(openType, sql, options);
}

void CODBCRecordset::Move(long rows, WORD fetchType) {
    if (m_namesPending && IsOpen()) {
        BuildFields();
        // The flag must be cleared before RebindFields, because DoFieldExchange does nothing while
        // it is set.
        m_namesPending = false;
        RebindFields();
    }
    CRecordset::Move(rows, fetchType);
}

void CODBCRecordset::BuildFields() {
    m_names.clear();
    const int count = GetODBCFieldCount();
    m_fieldCount = count;
    m_nFields = static_cast<UINT>(count);
    // The array only grows and is otherwise reused, which is why each field is reset below.
    // Growing it deletes the old fields, so references obtained from Field do not survive a wider
    // result.
    if (m_storageSize < count) {
        m_fields.reset(new CDBField[count]);
        m_storageSize = count;
    }
    // Both buffers get their size before binding, so their elements keep their addresses until the
    // next BuildFields.
    m_boolBuffers.assign(count, FALSE);
    m_unusedColumns.assign(count, QString());
    for (int i = 0; i < count; ++i) {
        CDBField& field = m_fields[i];
        field.Reset();
        CODBCFieldInfo info;
        GetODBCFieldInfo(static_cast<short>(i), info);
        field.SetKind(kindOfSqlType(info.m_nSQLType));
        field.m_nSQLType = info.m_nSQLType;
        field.m_nPrecision = static_cast<int>(info.m_nPrecision);
        field.m_nScale = info.m_nScale;
        const QString base = info.m_strName.toUpper();
        QString name = base;
        // The number rises until the name is free: columns id, id2, id become ID, ID2 and ID3.
        // Upper case here matches the lookup in GetFieldID.
        for (int n = 2; m_names.contains(name); ++n)
            name = base + QString::number(n);
        field.m_strName = name;
        m_names.insert(name, i);
    }
}

void CODBCRecordset::DoFieldExchange(CFieldExchange* pFX) {
    if (m_namesPending)
        return; // the result is not described yet: nothing is bound
    pFX->SetFieldType(CFieldExchange::outputColumn);
    const bool fixup = pFX->m_nOperation == CFieldExchange::Fixup;
    const bool binding = pFX->m_nOperation == CFieldExchange::Name;
    for (int i = 0; i < m_fieldCount; ++i) {
        CDBField& field = m_fields[i];
        QByteArray name;
        if (binding) {
            // The description does not change from row to row: it is read when binding.
            field.m_strBindName = QLatin1Char('[') + GetFieldName(i) + QLatin1Char(']');
            CODBCFieldInfo info;
            GetODBCFieldInfo(static_cast<short>(i), info);
            field.m_nPrecision = static_cast<int>(info.m_nPrecision);
            field.m_nScale = info.m_nScale;
            field.m_nSQLType = info.m_nSQLType;
            name = field.m_strBindName.toUtf8();
        }
        const void* member = field.Exchange(pFX, name.constData(), m_boolBuffers[i], field.m_nPrecision,
                                            field.m_nSQLType, static_cast<short>(field.m_nScale));
        // The address of the substitute text is kept as member, so the null query below asks about
        // what was really exchanged.
        if (!member) {
            // A column of a type no field holds keeps its place in the exchange.
            RFX_Text(pFX, name.constData(), m_unusedColumns[i]);
            member = &m_unusedColumns[i];
        }
        // The null state is copied during Fixup only, after the column's exchange has run.
        if (fixup)
            field.m_bIsNull = IsFieldNull(member);
    }
}

CDBField& CODBCRecordset::Field(const char* name) {
    const int index = GetFieldID(name);
    if (index < 0)
        throw CDBException(
            0, QStringLiteral("CODBCRecordset::Field: Field %1 not found.").arg(QString::fromUtf8(name)));
    return m_fields[index];
}

CDBField& CODBCRecordset::Field(int index) {
    if (!m_fields)
        throw CDBException(0, QStringLiteral("CODBCRecordset::Field: There is no allocated storage."));
    // The limit is m_fieldCount, not the array size, since an earlier, wider result may have left
    // extra fields.
    if (index < 0 || index >= m_fieldCount)
        throw CDBException(
            0, QStringLiteral("CODBCRecordset::Field: The field index %1 is invalid.").arg(index));
    return m_fields[index];
}

int CODBCRecordset::GetFieldID(const char* name) const {
    return m_names.value(QString::fromUtf8(name).toUpper(), -1);
}

QString CODBCRecordset::GetFieldName(int index) const {
    if (index < 0 || index >= m_fieldCount)
        return QString();
    return m_fields[index].m_strName;
}
