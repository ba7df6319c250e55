#pragma once
// What the tests of the pricing tables share: a private database and registry, the settings
// they change, a responder for the message boxes and the ways they drive lists and forms.
#include "controls/CDorvoListCtrl.h"
#include "platform/CRegistry.h"
#include "platform/MessageBoxResponder.h"
#include "platform/widgets/CDialogItem.h"
#include "data/testing/TableFixture.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

class PricingFixture : public TableFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        CRegistry::SetFiles(m_dir.filePath("user.ini"), m_dir.filePath("machine.ini"));
    }
    void TearDown() override { CRegistry::SetFiles({}, {}); }

    void setting(const char* key, const char* value) {
        db().ExecuteSQL(
            "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, ?) MATCHING (CHIAVE)",
            {QString(key), QString(value)});
    }
    static std::string S(const QString& text) { return text.toStdString(); }
    static void click(QWidget* window, int id) {
        auto* button = qobject_cast<QAbstractButton*>(CDialogItem::Find(window, id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    static QStringList column(CDorvoListCtrl& rows, int c) {
        QStringList out;
        for (int row = 0; row < rows.GetItemCount(); ++row)
            out << rows.GetItemText(row, c);
        return out;
    }
    static CDorvoListCtrl& RowsOf(QWidget* list) { return *list->findChild<CDorvoListCtrl*>(); }
    // OK on a nested form; a form that stays open is a failure and is cancelled.
    template <class T> void confirm(T* form) {
        form->OnOK();
        if (form->isVisible()) {
            ADD_FAILURE() << "the form stayed open: " << S(m_boxes.LastText());
            form->OnCancel();
        }
    }

    CMessageBoxResponder m_boxes;

private:
    QTemporaryDir m_dir;
};
