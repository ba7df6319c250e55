#pragma once
// The fixture of the list windows' tests: a test database with three provinces (1 Torino TO,
// 2 Bari BA, 3 Milano MI), a private registry with the user root "SOFTWARE\Helmark\Prova",
// the messages recorded, and helpers to read and click a report list.
#include "controls/CDorvoListCtrl.h"
#include "dblib/CODBCRecordset.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/lists/ListColumns.h"
#include "framework/tests/SettingsFixture.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"

#include <QPoint>
#include <QStringList>
#include <functional>
#include <memory>

// The columns ID (integer), Nome and Sigla, 120 pixels each.
inline void InsertProvinceColumns(CDorvoListCtrl& list) {
    const SListColumn columns[] = {{"ID", LVCFMT_LEFT, 120, CDorvoListColumnInfo::eInteger},
                                   {"Nome", LVCFMT_LEFT, 120, CDorvoListColumnInfo::eText},
                                   {"Sigla", LVCFMT_LEFT, 120, CDorvoListColumnInfo::eText}};
    ListColumns::Insert(list, columns);
}

// The list emptied and filled with the provinces in key order; `added` runs after each row.
inline void LoadProvinces(CDorvoListCtrl& list, CDatabase* database, const std::function<void()>& added = {}) {
    list.DeleteAllItems();
    if (!database || !database->IsOpen())
        return;
    CODBCRecordset set(database);
    set.Open("SELECT ID, NOME, SIGLA FROM PROVINCIA ORDER BY ID", CRecordset::forwardOnly, CRecordset::readOnly);
    for (; !set.IsEOF(); set.MoveNext()) {
        const int row = list.InsertItem(list.GetItemCount(), set.GetString(0));
        list.SetItemText(row, 1, set.GetString(1));
        list.SetItemText(row, 2, set.GetString(2));
        if (added)
            added();
    }
}

class ProvinceListFixture : public SettingsFixture {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<CTestDatabase>();
        s_db->db().ExecuteSQL("DELETE FROM PROVINCIA"); // the seeded provinces give way to these
        s_db->db().ExecuteSQL("INSERT INTO PROVINCIA (ID, NOME, SIGLA) VALUES (1, 'Torino', 'TO')");
        s_db->db().ExecuteSQL("INSERT INTO PROVINCIA (ID, NOME, SIGLA) VALUES (2, 'Bari', 'BA')");
        s_db->db().ExecuteSQL("INSERT INTO PROVINCIA (ID, NOME, SIGLA) VALUES (3, 'Milano', 'MI')");
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        SettingsFixture::SetUp();
        CApplicationAdministrator::GetInstance()->GetRegistry()->SetUserRoot(
            QStringLiteral("SOFTWARE\\Helmark\\Prova"));
    }
    void TearDown() override {
        CApplicationAdministrator::GetInstance()->Delete();
        SettingsFixture::TearDown();
    }
    static CDatabase* db() { return &s_db->db(); }

    // The texts of a column, row by row.
    static QStringList column(CDorvoListCtrl& list, int c) {
        QStringList texts;
        for (int row = 0; row < list.GetItemCount(); ++row)
            texts << list.GetItemText(row, c);
        return texts;
    }
    static QPoint rowCentre(CDorvoListCtrl& list, int row) {
        return list.visualRect(list.model()->index(row, 1)).center();
    }
    static QPoint emptySpace(CDorvoListCtrl& list) { return QPoint(20, list.viewport()->height() - 10); }

    inline static std::unique_ptr<CTestDatabase> s_db;
    CMessageBoxResponder m_messages;
};
