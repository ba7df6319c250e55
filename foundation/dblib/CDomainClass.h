#pragma once
// Base of every domain object (one business record with its rows): the connection it
// reads and writes through, the transaction-controller rule (only the controller begins,
// commits and rolls back; the others' calls do nothing unless forced), and the
// conversions between TIMESTAMP_STRUCT, COleDateTime and the Italian date texts.
#include "platform/MessageBox.h"
#include "dblib/CControlledTrans.h"
#include <QString>

class CDatabase;
class CDBException;
class COleDateTime;
struct TIMESTAMP_STRUCT;

class CDomainClass {
public:
    enum EDB_Operation { DB_OP_ADDNEW = 1, DB_OP_EDIT = 2, DB_OP_DELETE = 3 };

    explicit CDomainClass(CDatabase* database);
    CDomainClass(const CDomainClass& other) = default;
    CDomainClass& operator=(const CDomainClass& other) = default;
    virtual ~CDomainClass();
    // Destroys the object (an object allocated by one library is released by another this way).
    virtual void Delete();
    // Loads the object; false when it could not.
    virtual bool DB_Load();

    bool DB_AddNew() { return DB_Update(DB_OP_ADDNEW); }
    bool DB_Edit() { return DB_Update(DB_OP_EDIT); }
    bool DB_Delete() { return DB_Update(DB_OP_DELETE); }

    CDatabase* GetDatabase() const { return m_pDatabase; }
    void SetDatabase(CDatabase* database) { m_pDatabase = database; }
    void SetTransController(bool controller) { m_bTransController = controller; }
    bool IsTransController() const { return m_bTransController; }

    // Act on the connection only when this object is the controller or `force` is true.
    void BeginControlledTrans(bool force = false);
    void CommitControlledTrans(bool force = false);
    void RollbackControlledTrans(bool force = false);

    // The value with every single quote doubled, to be put between quotes in SQL.
    static QString SetFilterParam(const QString& value);

    static int AfxMessageBox(const QString& text, UINT type = MB_OK, UINT helpId = 0);
    // The exception's error text with the warning icon.
    static int AfxMessageBox(const CDBException& e);

    // Year, month and day 0; hour, minute and second 65535; fraction 0.
    static void Invalid_TIMESTAMP_STRUCT(TIMESTAMP_STRUCT& ts);
    // Year above 0 and not 32767, month 1-12, day within the month (Gregorian leap years).
    static bool IsValid_TIMESTAMP_STRUCT_ONLY_DATE(const TIMESTAMP_STRUCT& ts);
    static bool IsValid_TIMESTAMP_STRUCT_ONLY_TIME(const TIMESTAMP_STRUCT& ts);
    static bool IsValid_TIMESTAMP_STRUCT(const TIMESTAMP_STRUCT& ts);

    // A valid date and time give that date-time (invalid when it is out of its range);
    // anything else gives the null status.
    static void From_TIMESTAMP_STRUCT_To_COleDateTime(const TIMESTAMP_STRUCT& ts, COleDateTime& odt);
    static void From_TIMESTAMP_STRUCT_To_COleDateTime(const TIMESTAMP_STRUCT& date,
                                                      const TIMESTAMP_STRUCT& time, COleDateTime& odt);
    // "dd/mm/yyyy", "hh:mm:ss" and "dd/mm/yyyy hh:mm:ss" of the parts as they stand.
    static void From_TIMESTAMP_STRUCT_To_StringDate(const TIMESTAMP_STRUCT& ts, QString& text);
    static void From_TIMESTAMP_STRUCT_To_StringTime(const TIMESTAMP_STRUCT& ts, QString& text);
    static void From_TIMESTAMP_STRUCT_To_StringDateTime(const TIMESTAMP_STRUCT& ts, QString& text);
    static void From_TIMESTAMP_STRUCT_To_StringDateTime(const TIMESTAMP_STRUCT& date,
                                                        const TIMESTAMP_STRUCT& time, QString& text);
    // Every part -1 when the date-time is not valid; fraction 0.
    static void From_COleDateTime_To_TIMESTAMP_STRUCT(const COleDateTime& odt, TIMESTAMP_STRUCT& ts);
    // "dd/mm/yyyy" ("dd/mm/yyyy hh:mm[:ss]"), empty when the date-time is not valid.
    static void From_COleDateTime_To_StringDate(const COleDateTime& odt, QString& text);
    static QString From_COleDateTime_To_StringDate(const COleDateTime& odt);
    static void From_COleDateTime_To_StringDateTime(const COleDateTime& odt, QString& text,
                                                    bool seconds = false);
    // An empty text gives the null status; otherwise a date in the user's locale (status
    // invalid when it does not parse).
    static void From_StringDate_To_COleDateTime(const QString& text, COleDateTime& odt);
    static COleDateTime From_StringDate_To_COleDateTime(const QString& text);
    // The date at 00:00:00; the invalid timestamp when the text is empty or not a date.
    static void From_StringDate_To_TIMESTAMP_STRUCT(const QString& text, TIMESTAMP_STRUCT& ts);

protected:
    // Writes the object; false when it could not.
    virtual bool DB_Update(EDB_Operation operation);

private:
    bool m_bTransController = false;
    CControlledTrans m_trans;
    CDatabase* m_pDatabase = nullptr;
};
