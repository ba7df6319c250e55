// The writer of crash_writes: commits one row per transaction through a recordset and
// prints each row's key once its commit has returned (the row is acknowledged), until it
// is killed.  crash_writer DATABASE FIRST_ID
#include "platform/CDatabase.h"
#include "platform/CFieldExchange.h"
#include "platform/CRecordset.h"
#include <QCoreApplication>
#include <cstdio>

namespace {

class CCrashRowSet : public CRecordset {
public:
    explicit CCrashRowSet(CDatabase* db) : CRecordset(db) {
        m_nFields = 2;
        m_nDefaultType = snapshot;
    }
    long m_ID = 0;
    QString m_VALORE;
    QString GetDefaultSQL() override { return QStringLiteral("[CRASH_ROWS]"); }
    void DoFieldExchange(CFieldExchange* pFX) override {
        pFX->SetFieldType(CFieldExchange::outputColumn);
        RFX_Long(pFX, "[ID]", m_ID);
        RFX_Text(pFX, "[VALORE]", m_VALORE, 40);
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    CDatabaseParams p;
    p.path = QString::fromLocal8Bit(argv[1]);
    long id = std::atol(argv[2]);
    CDatabase db;
    db.Open(p);
    CCrashRowSet set(&db);
    set.m_strFilter = QStringLiteral("ID < 0");
    set.Open();
    for (;; ++id) {
        db.BeginTrans();
        set.AddNew();
        set.m_ID = id;
        set.m_VALORE = QStringLiteral("riga %1 è €").arg(id);
        set.Update();
        db.CommitTrans();
        std::printf("%ld\n", id);
        std::fflush(stdout);
    }
}
