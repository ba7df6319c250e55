#pragma once
// A record form opened to modify a row that another workstation deleted after the list showed
// it: the form never shows, ends cancelled, writes nothing (the tables it names read as before)
// and one message says why.
#include "framework/dialogs/CDorvoFormDialog.h"
#include "partners/tests/QueryRows.h"
#include "platform/CDatabase.h"
#include "platform/MessageBoxResponder.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

struct GoneRowCase {
    const char* name;
    // What stores the row, and what it needs.
    QStringList make;
    // What deletes it meanwhile.
    QStringList gone;
    // The tables the form writes to.
    QStringList tables;
    // The form, set to modify the row.
    std::function<std::unique_ptr<CDorvoFormDialog>()> form;
    // The one message shown.
    QString message = CDorvoFormDialog::GoneRecordMessage();
};

// A form of class F set to modify the row that set names.
template <class F, class Key>
std::function<std::unique_ptr<CDorvoFormDialog>()> GoneRowModify(CDatabase* db, Key set) {
    return [db, set] {
        auto form = std::make_unique<F>(nullptr, db);
        form->SetOperation(eOperationModify);
        set(*form);
        return std::unique_ptr<CDorvoFormDialog>(std::move(form));
    };
}

inline QStringList GoneRowTableRows(CDatabase& db, const QString& table) {
    QStringList out =
        QueryRows(db.Connection(), QStringLiteral("SELECT * FROM %1").arg(table), QStringLiteral("<null>"));
    out.sort();
    return out;
}

inline void ExpectGoneRowNeverOpens(CDatabase& db, const GoneRowCase& c) {
    SCOPED_TRACE(c.name);
    for (const QString& s : c.make)
        db.ExecuteSQL(s);
    std::unique_ptr<CDorvoFormDialog> form = c.form();
    for (const QString& s : c.gone)
        db.ExecuteSQL(s);
    QList<QStringList> before;
    for (const QString& t : c.tables)
        before << GoneRowTableRows(db, t);
    CMessageBoxResponder boxes;
    bool shown = false;
    // A form that opens anyway is confirmed as it is, as a user would.
    QTimer::singleShot(0, form.get(), [&shown, &form] {
        shown = form->isVisible();
        if (!shown)
            return;
        form->OnOK();
        if (form->isVisible())
            form->EndDialog(IDCANCEL);
    });
    EXPECT_EQ(form->DoModal(), IDCANCEL);
    QCoreApplication::processEvents(); // the timer of a form that never showed
    EXPECT_FALSE(shown);
    QStringList texts;
    for (const MessageBoxRequest& r : boxes.Requests())
        texts << r.text;
    EXPECT_EQ(texts, QStringList{c.message});
    for (int i = 0; i < c.tables.size(); ++i)
        EXPECT_EQ(GoneRowTableRows(db, c.tables[i]), before[i]) << c.tables[i].toStdString();
}
