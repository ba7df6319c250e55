#pragma once
// The fixture of the payment, bank, account and cash-count tests: a private database with
// totals at two decimals, the registry in a folder of the test's own, message boxes answered
// by a responder, and the helpers that read rows and drive windows.
#include "controls/CDorvoListCtrl.h"
#include "platform/CRegistry.h"
#include "platform/MessageBoxResponder.h"
#include "platform/widgets/CDialogItem.h"
#include "data/testing/TableFixture.h"
#include "QueryRows.h"

#include <QAbstractButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class CommercialFixture : public TableFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        CRegistry::SetFiles(m_dir.filePath("user.ini"), m_dir.filePath("machine.ini"));
        db().ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('precisione/totali', '2') "
                        "MATCHING (CHIAVE)");
    }
    void TearDown() override { CRegistry::SetFiles({}, {}); }

    // Every row of a query, its cells joined by "|" ("<null>" for NULL).
    QStringList rows(const QString& statement) {
        return QueryRows(db().Connection(), statement, QStringLiteral("<null>"));
    }
    // The first cell of a query; "<none>" without a row.
    QString text(const QString& statement) {
        const QStringList all = rows(statement);
        return all.isEmpty() ? QStringLiteral("<none>") : all.first().section('|', 0, 0);
    }
    static void click(QWidget* window, int id) {
        auto* button = qobject_cast<QAbstractButton*>(CDialogItem::Find(window, id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    static QStringList column(CDorvoListCtrl& list, int c) {
        QStringList out;
        for (int row = 0; row < list.GetItemCount(); ++row)
            out << list.GetItemText(row, c);
        return out;
    }

    CMessageBoxResponder m_boxes;

private:
    QTemporaryDir m_dir;
};
