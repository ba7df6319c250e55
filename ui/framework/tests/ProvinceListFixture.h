#pragma once
// The fixture of the list windows' tests: a test database with three provinces (1 Torino TO,
// 2 Bari BA, 3 Milano MI), a private registry with the user root "SOFTWARE\Helmark\Prova",
// the messages recorded, and helpers to read and click a report list.
#include "controls/CDorvoListCtrl.h"
#include "framework/CApplicationAdministrator.h"
#include "framework/CRegistryAdministrator.h"
#include "framework/tests/SettingsFixture.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"

#include <QPoint>
#include <QStringList>
#include <memory>

class ProvinceListFixture : public SettingsFixture {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<CTestDatabase>();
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
