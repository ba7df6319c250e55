/*
 * Carries out one step of a recordset's field exchange: each RFX_ routine passes its member's
 * address and kind to Exchange, which acts on the current operation. The Name pass has to come
 * first, because it fills the column list that the later passes walk by position. Those passes
 * therefore depend on the same RFX_ calls arriving in the same order, with m_nField as the running
 * column number. Adding or moving a call between two passes would pair a member with another
 * column's record.
 */
#include "platform/CFieldExchange.h"
#include "platform/CLongBinary.h"
#include "platform/COleDateTime.h"
#include "platform/CRecordsetPrivate.h"
#include "platform/CTime.h"
#include "platform/TIMESTAMP_STRUCT.h"

namespace {

// The tests against 127 are needed because isLetter also accepts accented letters. NUMERO_1
// passes; 1NUMERO, T.VALUE and an empty name do not.
bool isPlainIdentifier(const QString& s) {
    if (s.isEmpty() || !(s[0].isLetter() || s[0] == '_') || s[0].unicode() > 127)
        return false;
    for (QChar c : s)
        if (c.unicode() > 127 || !(c.isLetterOrNumber() || c == '_' || c == '$'))
            return false;
    return true;
}

} // namespace

void CFieldExchange::Exchange(Kind kind, const char* name, void* value, int maxLength) {
    CRecordset* rs = m_prs;
    const bool isParam = m_nFieldType != outputColumn;
    if (m_nOperation == Name) {
        CRecordset::Private::Field f;
        f.name = QString::fromUtf8(name);
        f.kind = kind;
        f.value = value;
        f.maxLength = maxLength;
        f.fieldType = m_nFieldType;
        const QString plain = f.name.trimmed();
        f.sqlName = plain;
        // A delimited name goes into the statement as written; only the column name loses its
        // delimiters. [Value] gives the column VALUE, while a double-quoted Value keeps its case.
        if ((plain.startsWith('[') && plain.endsWith(']')) || (plain.startsWith('"') && plain.endsWith('"'))) {
            f.column = plain.mid(1, plain.size() - 2);
            if (plain.startsWith('['))
                f.column = f.column.toUpper();
        } else {
            // A bare name reaches the column the engine would upper-case it to. Written in
            // upper case it goes into the statement as it stands (NUMERO_SCADENZE); written
            // in mixed case it is quoted upper-cased, so that it may also be a reserved word
            // ("Value").
            f.column = plain.toUpper();
            // Value becomes VALUE in double quotes. An expression such as COUNT(*) fails the
            // identifier test and stays unquoted, since quoting would turn it into a column name.
            if (isPlainIdentifier(plain) && plain != f.column)
                f.sqlName = '"' + f.column + '"';
        }
        if (isParam) {
            // Parameters are stored as -1, -2, -3 and columns as 0, 1, 2, so the sign tells which
            // list an index belongs to. The size is read before the append, so it is the new
            // entry's own position.
            rs->d->byPointer.insert(value, -1 - static_cast<int>(rs->d->params.size()));
            rs->d->params.push_back(f);
        } else {
            rs->d->byPointer.insert(value, static_cast<int>(rs->d->columns.size()));
            rs->d->columns.push_back(f);
        }
        return;
    }
    // After the Name pass parameters are only counted; they must not advance m_nField, or the
    // columns after them would shift.
    if (isParam) {
        ++m_nParam;
        return;
    }
    const int index = m_nField++;
    // A call beyond the described columns is ignored instead of indexing past the list.
    if (index >= rs->d->columns.size())
        return;
    CRecordset::Private::Field& f = rs->d->columns[index];
    using P = CRecordset::Private;
    switch (m_nOperation) {
    case Fixup:
        f.dirty = false;
        rs->d->load(*rs, f, index);
        break;
    case MarkForAddNew:
        if (f.dirty && f.null)
            break; // set null on purpose: written as NULL
        // A member still at its pseudo-null value keeps its flags, so it is not marked as set by
        // this pass.
        if (!P::isPseudoNull(f)) {
            f.null = false;
            f.dirty = true;
        }
        break;
    case MarkForUpdate:
        if (f.dirty && f.null)
            break;
        // Comparing with the saved value finds a plain assignment to the member: saved 5, now 7,
        // becomes dirty. The null flag is then derived from the new value.
        if (f.dirty || P::memberValue(f) != f.saved) {
            f.dirty = true;
            f.null = P::isPseudoNull(f);
        }
        break;
    default:
        break;
    }
}

void RFX_Text(CFieldExchange* pFX, const char* name, QString& value, int maxLength, int, short) {
    pFX->Exchange(CFieldExchange::kText, name, &value, maxLength);
}
void RFX_Long(CFieldExchange* pFX, const char* name, long& value) {
    pFX->Exchange(CFieldExchange::kLong, name, &value);
}
void RFX_Int(CFieldExchange* pFX, const char* name, short& value) {
    pFX->Exchange(CFieldExchange::kShort, name, &value);
}
void RFX_Int(CFieldExchange* pFX, const char* name, int& value) {
    pFX->Exchange(CFieldExchange::kInt, name, &value);
}
void RFX_BigInt(CFieldExchange* pFX, const char* name, long long& value) {
    pFX->Exchange(CFieldExchange::kBigInt, name, &value);
}
void RFX_Bool(CFieldExchange* pFX, const char* name, BOOL& value) {
    pFX->Exchange(CFieldExchange::kBool, name, &value);
}
void RFX_Byte(CFieldExchange* pFX, const char* name, BYTE& value) {
    pFX->Exchange(CFieldExchange::kByte, name, &value);
}
void RFX_Single(CFieldExchange* pFX, const char* name, float& value) {
    pFX->Exchange(CFieldExchange::kSingle, name, &value);
}
void RFX_Double(CFieldExchange* pFX, const char* name, double& value) {
    pFX->Exchange(CFieldExchange::kDouble, name, &value);
}
void RFX_Date(CFieldExchange* pFX, const char* name, TIMESTAMP_STRUCT& value) {
    pFX->Exchange(CFieldExchange::kTimestamp, name, &value);
}
void RFX_Date(CFieldExchange* pFX, const char* name, COleDateTime& value) {
    pFX->Exchange(CFieldExchange::kOleDate, name, &value);
}
void RFX_Date(CFieldExchange* pFX, const char* name, CTime& value) {
    pFX->Exchange(CFieldExchange::kTime, name, &value);
}
void RFX_Binary(CFieldExchange* pFX, const char* name, QByteArray& value, int maxLength) {
    pFX->Exchange(CFieldExchange::kBinary, name, &value, maxLength);
}
void RFX_LongBinary(CFieldExchange* pFX, const char* name, CLongBinary& value) {
    pFX->Exchange(CFieldExchange::kLongBinary, name, &value);
}
