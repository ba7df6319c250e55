#pragma once
// The fixture of the reference-table tests: a private database, the registry in a folder of
// the test's own (the lists keep their layout there), message boxes answered by a responder,
// and the helpers that read rows and drive windows.
#include "controls/CDorvoListCtrl.h"
#include "platform/CRegistry.h"
#include "platform/MessageBoxResponder.h"
#include "platform/widgets/CDialogItem.h"
#include "data/testing/TableFixture.h"
#include "partners/tests/QueryRows.h"
#include "partners/tests/WhenShown.h"

#include <QAbstractButton>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class RefTableFixture : public TableFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        CRegistry::SetFiles(m_dir.filePath("user.ini"), m_dir.filePath("machine.ini"));
    }
    void TearDown() override { CRegistry::SetFiles({}, {}); }

    // Every row of a query, its cells joined by "|" ("<null>" for NULL).
    QStringList rows(const QString& statement, const QVariantList& binds = {}) {
        return QueryRows(db().Connection(), statement, QStringLiteral("<null>"), binds);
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
