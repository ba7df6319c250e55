/*
 * Checks the life of a record form: opening, storing, refusing, cancelling, running modal, being
 * made from an action string, and failing to load its row. The test forms log or flag the hooks
 * that the framework calls, and the tests compare that record with the form's visibility and
 * result. Take empties the log, so it is called after opening to leave just the hooks of the next
 * click. Modal runs are driven by a zero timer started before DoModal, because DoModal returns
 * only when the form is closed. Message boxes are answered and counted by a CMessageBoxResponder
 * that lives during the step.
 */
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"
#include "framework/dialogs/CDorvoDialog.h"
#include "framework/dialogs/CDorvoFormDialog.h"
#include "framework/application/CModuleAdministrator.h"
#include "platform/MessageBoxResponder.h"
#include "controls/CDecimalNumEdit.h"
#include "platform/LocaleService.h"
#include "platform/testing/CTestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <functional>

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// A record form that writes down every hook the framework runs, and binds one quantity
// (1 to 99) to an edit.
class CRecordingForm : public CDorvoFormDialog {
    DECLARE_DYNCREATE(CRecordingForm)
public:
    // All parameters have defaults because dynamic creation builds the form without arguments.
    // With withButtons false, m_ok and m_cancel stay null and must not be clicked.
    explicit CRecordingForm(int operation = 0, const QString& title = "Articolo", bool withButtons = true) {
        setWindowTitle(title);
        m_edit = new QLineEdit(this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_edit);
        if (withButtons) {
            m_ok = new QPushButton("Salva", this);
            m_cancel = new QPushButton("Chiudi", this);
            CDialogItem::SetID(m_ok, IDOK);
            CDialogItem::SetID(m_cancel, IDCANCEL);
            layout->addWidget(m_ok);
            layout->addWidget(m_cancel);
        }
        // The operation is fixed before the form is shown, since it decides which hooks run and
        // which prefix the title gets.
        SetOperation(EDorvoWindowOperation(operation));
    }

    void OnEventInitButtons() override {
        m_calls << "InitButtons";
        CDorvoFormDialog::OnEventInitButtons();
    }
    // These overrides log and answer without calling the base class, so the flags below alone
    // decide what the framework is told.
    bool OnEventPreLoad() override { return Record("PreLoad", true); }
    bool OnEventLoad() override { return Record("Load", true); }
    bool OnEventPostLoad() override { return Record("PostLoad", true); }
    bool OnEventNew() override { return Record("New", m_bStore); }
    bool OnEventUpdate() override { return Record("Update", m_bStore); }
    // Refuses in every operation. The form still closes in operations 1 to 4 when the check and
    // any store succeed, so this answer keeps it open by itself only in operations 0, 5, 6 and 7.
    bool OnEventOK() override { return Record("OK", false); }
    bool OnEventCancel() override { return Record("Cancel", m_bCancel); }
    bool OnEventCheckFields() override { return Record("CheckFields", m_bCheck); }
    // Logged before the base call, so the log shows at which point of the opening the framework
    // locks the controls.
    void SetReadOnly(bool readOnly) override {
        m_calls << (readOnly ? "ReadOnly" : "Editable");
        CDorvoFormDialog::SetReadOnly(readOnly);
    }

    QString Take() {
        const QString calls = m_calls.join(' ');
        m_calls.clear();
        return calls;
    }
    QAbstractButton* OkButton() const { return m_btnOK; }
    QAbstractButton* CancelButton() const { return m_btnCancel; }

    QLineEdit* m_edit;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    int m_nQuantita = 1;
    bool m_bStore = true;
    bool m_bCheck = true;
    bool m_bCancel = true;

protected:
    // The word is added before the checks, so a quantity out of range still leaves "Read" in the
    // log. The range check follows the transfer because it tests the member that DDX_Text has just
    // filled: 150 typed in the edit fails against the limit of 99.
    void DoDataExchange(CDataExchange* pDX) override {
        m_calls << (pDX->m_bSaveAndValidate ? "Read" : "Write");
        DDX_Text(pDX, m_edit, m_nQuantita);
        DDV_MinMaxInt(pDX, m_nQuantita, 1, 99);
    }

private:
    bool Record(const char* hook, bool result) {
        m_calls << hook;
        return result;
    }
    QStringList m_calls;
};

// Supplies the runtime class that the action registry test hands over through RUNTIME_CLASS.
IMPLEMENT_DYNCREATE(CRecordingForm, CDorvoFormDialog)

namespace {

// One operation with the log expected from opening, the log expected from OK, and whether OK
// closes the form.
struct OperationCase {
    int operation;
    const char* init;
    const char* ok;
    bool closes;
};

} // namespace

// "Write" is the members going to the controls; the first one is the dialog's own, before
// the framework's initialisation.
TEST(FormDialogTest, HooksRunInTheOrderOfTheOperation) {
    // Operations 0, 5, 6 and 7 have no record to fetch, so Load is missing. Both writes still
    // happen, the second one after PreLoad.
    const char* noLoad = "Write InitButtons PreLoad Write PostLoad";
    const char* load = "Write InitButtons PreLoad Load Write PostLoad";
    const OperationCase cases[] = {
        {0, noLoad, "Read CheckFields OK", false},
        {1, load, "Read CheckFields New OK", true},
        {2, load, "Read CheckFields Update OK", true},
        {3, "Write InitButtons PreLoad Load ReadOnly Write PostLoad", "Read CheckFields OK", true},
        {4, load, "Read CheckFields New OK", true},
        {5, noLoad, "Read CheckFields OK", false},
        {6, noLoad, "Read CheckFields OK", false},
        {7, noLoad, "Read CheckFields OK", false},
    };
    for (const OperationCase& c : cases) {
        SCOPED_TRACE(c.operation);
        // A new form for each operation, as the operation is given at construction and a form
        // closed by OK cannot serve for the cancel check.
        CRecordingForm form(c.operation);
        form.show();
        EXPECT_EQ(form.Take(), c.init);
        form.m_ok->click();
        // Take above removed the opening hooks, so this is the click alone. For operation 1 it
        // reads the controls, checks the fields, stores through New and then asks OK; for
        // operation 3 there is nothing to store and the form closes all the same.
        EXPECT_EQ(form.Take(), c.ok);
        EXPECT_EQ(form.isVisible(), !c.closes);
        if (c.closes) {
            EXPECT_EQ(form.result(), IDOK);
        }

        // Cancel reads nothing and closes, in every operation.
        CRecordingForm cancelled(c.operation);
        // The buttons are clicked on an untouched form, so no question about lost data comes
        // between the click and the Cancel hook.
        cancelled.show();
        cancelled.Take();
        cancelled.m_cancel->click();
        EXPECT_EQ(cancelled.Take(), "Cancel");
        EXPECT_FALSE(cancelled.isVisible());
        EXPECT_EQ(cancelled.result(), IDCANCEL);
    }
}

TEST(FormDialogTest, RefusingHooksKeepTheFormOpen) {
    CRecordingForm failedStore(1);
    failedStore.m_bStore = false;
    failedStore.show();
    failedStore.Take();
    failedStore.m_ok->click();
    // A refused store does not cut the sequence short: OK is still asked after New. The form stays
    // open here, and the retry closes it with the same OK answer, so the store's result makes the
    // difference.
    EXPECT_EQ(failedStore.Take(), "Read CheckFields New OK");
    EXPECT_TRUE(failedStore.isVisible());
    failedStore.m_bStore = true; // the user corrects and retries
    failedStore.m_ok->click();
    EXPECT_FALSE(failedStore.isVisible());
    EXPECT_EQ(failedStore.result(), IDOK);

    CRecordingForm failedCheck(2);
    failedCheck.m_bCheck = false;
    failedCheck.show();
    failedCheck.Take();
    failedCheck.m_ok->click();
    // A refused field check does cut it short: neither Update nor OK is called, so nothing is
    // stored.
    EXPECT_EQ(failedCheck.Take(), "Read CheckFields");
    EXPECT_TRUE(failedCheck.isVisible());

    CRecordingForm kept(2);
    // The Cancel hook can veto the closing, even though the fields are unchanged.
    kept.m_bCancel = false;
    kept.show();
    kept.m_cancel->click();
    EXPECT_TRUE(kept.isVisible());
}

TEST(FormDialogTest, AControlThatFailsKeepsTheFormOpenWithTheFocus) {
    CMessageBoxResponder responder;
    CRecordingForm form(1);
    QLineEdit* other = new QLineEdit(&form);
    form.layout()->addWidget(other);
    form.show();
    // The focus is moved away from the quantity first; otherwise finding it there after the
    // failure would prove nothing.
    other->setFocus();
    // Above the limit of 99, so the read fails in the range check. The hooks after it, CheckFields
    // included, are not reached.
    form.m_edit->setText("150");
    form.Take();
    form.m_ok->click();
    EXPECT_EQ(form.Take(), "Read");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.focusWidget(), form.m_edit);
    ASSERT_EQ(responder.Count(), 1);
    // The box belongs to the form, not to another window, so it is modal over the form whose field
    // is wrong.
    EXPECT_EQ(responder.Requests().first().parent, &form);

    // Same form, corrected value: a failed read leaves nothing behind that blocks the next OK.
    form.m_edit->setText("15");
    form.m_ok->click();
    EXPECT_EQ(form.Take(), "Read CheckFields New OK");
    EXPECT_EQ(form.m_nQuantita, 15);
    EXPECT_FALSE(form.isVisible());
}

TEST(FormDialogTest, TitleTakesThePrefixOfTheOperation) {
    // Indexed by operation. Operations 1 and 4 share the insert prefix, 2 is modify, 3 is view,
    // and 0, 5, 6 and 7 leave the title as it is.
    const char* expected[] = {
        "Articolo",           "Inserisci Articolo", "Modifica Articolo", "Visualizza Articolo",
        "Inserisci Articolo", "Articolo",           "Articolo",          "Articolo"};
    for (int operation = 0; operation <= 7; ++operation) {
        SCOPED_TRACE(operation);
        CRecordingForm form(operation);
        form.show();
        EXPECT_EQ(form.windowTitle(), expected[operation]);
        // A form without a title gets no prefix either, in any operation, so no lone "Modifica"
        // appears.
        CRecordingForm untitled(operation, QString());
        untitled.show();
        EXPECT_EQ(untitled.windowTitle(), "");
    }
}

TEST(FormDialogTest, OkAndCancelButtonsGetTheirCaptionsAndIcons) {
    CRecordingForm form(2);
    form.show();
    ASSERT_EQ(form.OkButton(), form.m_ok);
    ASSERT_EQ(form.CancelButton(), form.m_cancel);
    // The form replaces both captions given by the constructor, "Salva" and "Chiudi". A plain
    // framework dialog keeps its own OK caption.
    EXPECT_EQ(form.m_ok->text(), "OK");
    EXPECT_EQ(form.m_cancel->text(), "Annulla");
    EXPECT_FALSE(form.m_ok->icon().isNull());
    EXPECT_FALSE(form.m_cancel->icon().isNull());
    EXPECT_EQ(form.m_ok->iconSize(), QSize(24, 24));
    EXPECT_EQ(form.m_cancel->iconSize(), QSize(24, 24));
    EXPECT_TRUE(form.m_ok->isDefault());

    // Buttons are optional: the framework's pointers stay null and the opening runs the same
    // hooks, InitButtons included.
    CRecordingForm bare(2, "Articolo", false);
    bare.show();
    EXPECT_EQ(bare.OkButton(), nullptr);
    EXPECT_EQ(bare.CancelButton(), nullptr);
    EXPECT_EQ(bare.Take(), "Write InitButtons PreLoad Load Write PostLoad");
}

TEST(FormDialogTest, FormWithoutDatabaseWorksOnTheApplicationConnection) {
    CDatabase* application = CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase();
    CRecordingForm form(2);
    // No database until the form opens; the application's connection is taken over during show, so
    // code that runs earlier, such as a constructor, finds null here.
    EXPECT_EQ(form.GetDatabase(), nullptr);
    form.show();
    EXPECT_EQ(form.GetDatabase(), application);

    // Declared before the form that points to it, so it is destroyed after it. The form keeps this
    // database on show instead of taking the application's.
    CDatabase own;
    CDorvoFormDialog given(&own);
    EXPECT_EQ(given.GetOperation(), eOperationNone);
    given.show();
    EXPECT_EQ(given.GetDatabase(), &own);
}

// Run modal, closed by the OK button, by Escape and by the window's close button.
TEST(FormDialogTest, DoModalReturnsHowTheFormWasClosed) {
    // One way of closing, with the result DoModal must return and the hooks it must run.
    struct Way {
        const char* name;
        std::function<void(CRecordingForm&)> close;
        int result;
        const char* calls;
    };
    const Way ways[] = {
        {"OK", [](CRecordingForm& f) { f.m_ok->click(); }, IDOK, "Read CheckFields Update OK"},
        {"Invio", [](CRecordingForm& f) { QTest::keyClick(f.m_edit, Qt::Key_Return); }, IDOK,
         "Read CheckFields Update OK"},
        {"Esc", [](CRecordingForm& f) { QTest::keyClick(f.m_edit, Qt::Key_Escape); }, IDCANCEL, "Cancel"},
        {"chiusura", [](CRecordingForm& f) { f.close(); }, IDCANCEL, "Cancel"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        CRecordingForm form(2);
        // Queued before DoModal, the timer fires once the modal loop runs and the form is open. It
        // drops the opening hooks first, so the log checked afterwards holds only those of the
        // closing. The captured references stay valid because DoModal returns within the same pass
        // of the loop.
        QTimer::singleShot(0, &form, [&] {
            form.Take();
            way.close(form);
        });
        EXPECT_EQ(form.DoModal(), way.result);
        // Return in the edit does the same as a click on OK, while Escape and the window's close
        // button both go through the Cancel hook, without a read.
        EXPECT_EQ(form.Take(), way.calls);
    }
}

namespace {

// The recording form with a check box, a combo and an amount beside the quantity.
class CFieldsForm : public CRecordingForm {
public:
    // The base constructor has already made the layout, so the new controls are added to it. None
    // of the three takes part in DoDataExchange; a change in them has to be noticed from the
    // control itself, not from a member.
    explicit CFieldsForm(int operation) : CRecordingForm(operation) {
        m_check = new QCheckBox(QStringLiteral("Attivo"), this);
        m_combo = new QComboBox(this);
        m_combo->addItems({QStringLiteral("uno"), QStringLiteral("due")});
        m_amount = new CDecimalNumEdit(this);
        m_amount->Init(Decimal(QStringLiteral("1234.5"), LOCALE_INVARIANT), 2, true);
        for (QWidget* w : std::initializer_list<QWidget*>{m_check, m_combo, m_amount})
            layout()->addWidget(w);
    }
    QCheckBox* m_check;
    QComboBox* m_combo;
    CDecimalNumEdit* m_amount;
};

// The exact text expected in the box, compared as a whole.
const QString kDiscardQuestion = QStringLiteral("I dati inseriti andranno persi.\n\nAnnullare comunque?");

} // namespace

TEST(FormDialogTest, AFormWhoseFieldsChangedAsksOnceBeforeEscapeOrAnnullaDiscardsThem) {
    // Each entry changes one kind of control. With two ways to cancel and two operations, the
    // loops below make 4 x 2 x 2 = 16 runs, each on a new form.
    const struct {
        const char* name;
        std::function<void(CFieldsForm&)> change;
    } changes[] = {
        {"typed", [](CFieldsForm& f) { QTest::keyClicks(f.m_edit, "5"); }},
        {"checked", [](CFieldsForm& f) { f.m_check->click(); }},
        {"chosen", [](CFieldsForm& f) { f.m_combo->setCurrentIndex(1); }},
        {"amount", [](CFieldsForm& f) {
             f.m_amount->setFocus();
             QTest::keyClicks(f.m_amount, "3");
         }},
    };
    const struct {
        const char* name;
        std::function<void(CFieldsForm&)> cancel;
    } ways[] = {
        {"Escape", [](CFieldsForm& f) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f.m_edit, Qt::Key_Escape); }},
        {"Annulla", [](CFieldsForm& f) { f.m_cancel->click(); }},
    };
    for (int operation : {1, 2}) {
        for (const auto& change : changes) {
            for (const auto& way : ways) {
                SCOPED_TRACE(std::string(change.name) + " " + way.name + " " + std::to_string(operation));
                CFieldsForm form(operation);
                form.show();
                // Without an active window the application has no focus widget, and the Escape
                // case sends its key to that widget.
                QApplication::setActiveWindow(&form);
                form.m_edit->setFocus();
                change.change(form);
                // Drops the opening hooks, so the empty log checked after the answer No means that
                // the Cancel hook did not run.
                form.Take();
                CMessageBoxResponder boxes;
                // First answer No, later Yes, on the same form: the question must come again at
                // the second attempt, because the changes are still there.
                boxes.Answer(IDNO);
                way.cancel(form);
                ASSERT_EQ(boxes.Count(), 1);
                EXPECT_EQ(boxes.LastText(), kDiscardQuestion);
                // The mask leaves just the default-button bits of the box type. The second button
                // must be the default, so that a hasty Return does not discard the data.
                EXPECT_EQ(boxes.Requests().at(0).type & MB_DEFMASK, UINT(MB_DEFBUTTON2));
                EXPECT_TRUE(form.isVisible()) << "No keeps the form and what was entered";
                // The question comes before the Cancel hook, and no read is made to find out that
                // something changed.
                EXPECT_EQ(form.Take(), "");
                boxes.Answer(IDYES);
                way.cancel(form);
                // The count covers both attempts: one question for No and one for Yes, so a single
                // cancel never asks twice.
                EXPECT_EQ(boxes.Count(), 2);
                EXPECT_FALSE(form.isVisible());
                EXPECT_EQ(form.result(), IDCANCEL);
                EXPECT_EQ(form.Take(), "Cancel");
            }
        }
    }

    // Unchanged: a text typed and taken back, the amount in its typing form, a form that
    // only shows. Closed at once.
    for (int operation : {2, 3}) {
        SCOPED_TRACE(operation);
        CFieldsForm form(operation);
        form.show();
        QApplication::setActiveWindow(&form);
        if (operation == 2) {
            // Typing a digit and deleting it restores the first text. What counts is the
            // difference from the opening state, not that keys were pressed.
            form.m_edit->setFocus();
            QTest::keyClicks(form.m_edit, "5");
            QTest::keyClick(form.m_edit, Qt::Key_Backspace);
        } else {
            form.m_check->setChecked(true); // a form that only shows has nothing to lose
        }
        // Entering the amount may alter how its number is written. That alone must not count as a
        // change when Escape is pressed there.
        form.m_amount->setFocus();
        CMessageBoxResponder boxes;
        QTest::keyClick(form.m_amount, Qt::Key_Escape);
        EXPECT_EQ(boxes.Count(), 0);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), IDCANCEL);
    }
}

TEST(FormDialogTest, EveryDoModalStartsTheFormsLifeAgain) {
    // An operation with the opening log that must come back, complete, at every run.
    const struct {
        int operation;
        const char* init; // the hooks of each initialisation
    } cases[] = {
        {2, "Write InitButtons PreLoad Load Write PostLoad"},
        {3, "Write InitButtons PreLoad Load ReadOnly Write PostLoad"},
        {0, "Write InitButtons PreLoad Write PostLoad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        CRecordingForm form(c.operation);
        // The same object is opened three times. A Load left out on the second run would show old
        // data, and a title prefix added again would give "Modifica Modifica Articolo".
        for (int run = 0; run < 3; ++run) {
            SCOPED_TRACE(run);
            QString init;
            QString title;
            // A single-shot timer serves one run, so each pass queues its own. Title and log are
            // copied while the form is open, and compared once DoModal has returned.
            QTimer::singleShot(0, &form, [&] {
                title = form.windowTitle();
                init = form.Take();
                form.m_cancel->click(); // once per run: the button is connected once
            });
            EXPECT_EQ(form.DoModal(), IDCANCEL);
            EXPECT_EQ(init, c.init);
            // The operation's prefix once, however often the form opens.
            EXPECT_EQ(title, c.operation == 2 ? "Modifica Articolo" : c.operation == 3 ? "Visualizza Articolo" : "Articolo");
            // Take in the timer emptied the log before the click, so this is the closing of this
            // run alone.
            EXPECT_EQ(form.Take(), "Cancel");
        }
    }
}

TEST(FormDialogTest, ActionRegistryMakesFormsWithTheirActionAndDatabase) {
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    // Ties the module and action names to a runtime class. The action string below carries the
    // same two names, which is how the lookup finds the form's class.
    app->GetModule()->RegisterAction("provafinestre", "scheda", RUNTIME_CLASS(CRecordingForm));
    const CDorvoActionString action("?module=provafinestre&action=scheda&idArticolo=15");

    CDorvoFormDialog* form = app->GetObjecAsDorvoFormDialog(action);
    ASSERT_NE(form, nullptr);
    EXPECT_NE(dynamic_cast<CRecordingForm*>(form), nullptr);
    // The form keeps the whole action string, so parameters that play no part in the lookup, such
    // as idArticolo, can be read from it as numbers or text.
    EXPECT_EQ(form->GetActionString().GetParamAsLong("idArticolo"), 15);
    EXPECT_EQ(form->GetActionString().GetParam("module"), "provafinestre");
    // Here the database is already set before any show, unlike in a form built directly without
    // one.
    EXPECT_EQ(form->GetDatabase(), app->GetConnection()->GetDatabase());
    // The test disposes of the form itself once it has finished with it.
    form->Delete();

    // A form is no plain framework dialog.
    EXPECT_EQ(app->GetObjecAsDorvoDialog(action), nullptr);
}

namespace {

// A province's form on the database: loads the name of its row (a row not found fails the
// load, told by a message of its own when `tells`), writes it back on OK.
class CProvinciaForm : public CDorvoFormDialog {
public:
    CProvinciaForm(CDatabase* database, long id, bool tells) : CDorvoFormDialog(database), m_lId(id), m_bTells(tells) {
        setWindowTitle("Provincia");
        m_edit = new QLineEdit(this);
        m_ok = new QPushButton("OK", this);
        auto* cancel = new QPushButton("Annulla", this);
        CDialogItem::SetID(m_ok, IDOK);
        CDialogItem::SetID(cancel, IDCANCEL);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_edit);
        layout->addWidget(m_ok);
        layout->addWidget(cancel);
        SetOperation(eOperationModify);
    }

    // A failed query and a missing row are treated alike: both return false. On success m_strNome
    // is filled here, and the write that follows Load takes it to the edit.
    bool OnEventLoad() override {
        QSqlQuery q(GetDatabase()->Connection());
        q.prepare("SELECT NOME FROM PROVINCIA WHERE ID = ?");
        // QVariant has no constructor for long, so the id is converted to a type it accepts.
        q.addBindValue(qlonglong(m_lId));
        if (!q.exec() || !q.next()) {
            // When the hook has told the user itself, the form must add no message of its own; the
            // test counts on exactly one text either way.
            if (m_bTells)
                AfxMessageBox("La provincia non esiste più.", MB_ICONEXCLAMATION);
            return false;
        }
        m_strNome = q.value(0).toString();
        return true;
    }
    // Just leaves a mark, so the test can tell whether the opening went on after a failed load.
    bool OnEventPostLoad() override {
        m_bPostLoad = true;
        return true;
    }
    bool OnEventUpdate() override {
        // Set before the query, so it records the attempt to write even if the statement fails.
        m_bUpdated = true;
        QSqlQuery q(GetDatabase()->Connection());
        q.prepare("UPDATE PROVINCIA SET NOME = ? WHERE ID = ?");
        q.addBindValue(m_strNome);
        q.addBindValue(qlonglong(m_lId));
        return q.exec();
    }

    QLineEdit* m_edit;
    QPushButton* m_ok;
    bool m_bPostLoad = false;
    bool m_bUpdated = false;

protected:
    // One binding for both directions: the loaded name goes to the edit, and the edited name
    // returns to m_strNome before OnEventUpdate stores it.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, m_edit, m_strNome); }

private:
    long m_lId;
    bool m_bTells;
    QString m_strNome;
};

// The table as text, one "ID NOME" entry per row in ID order, so a whole state can be compared at
// once, for example "1 Torino".
QStringList Province(CDatabase& db) {
    QSqlQuery q(db.Connection());
    EXPECT_TRUE(q.exec("SELECT ID, NOME FROM PROVINCIA ORDER BY ID"));
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + " " + q.value(1).toString();
    return rows;
}

} // namespace

// A record deleted from another workstation between the list and the form: the form tells
// the user once, closes as cancelled before it shows and writes nothing; a record still
// stored opens and is written as usual.
TEST(FormDialogTest, AFormThatCannotLoadItsRecordClosesCancelledWithoutWriting) {
    CTestDatabase test;
    CDatabase& db = test.db();
    // Starts from an empty table, so the expected rows below are the complete contents.
    db.ExecuteSQL("DELETE FROM PROVINCIA");
    db.ExecuteSQL("INSERT INTO PROVINCIA (ID, NOME, SIGLA) VALUES (1, 'Torino', 'TO')");
    db.ExecuteSQL("INSERT INTO PROVINCIA (ID, NOME, SIGLA) VALUES (2, 'Bari', 'BA')");
    db.ExecuteSQL("INSERT INTO PROVINCIA (ID, NOME, SIGLA) VALUES (3, 'Milano', 'MI')");
    struct Case {
        const char* name;
        long id;
        bool tells;
        int result;
        QStringList messages;
        QStringList rows;
    };
    // The order matters because the passes share one database. The stored record comes last: its
    // update turns "3 Milano" into "3 Milano modificata", which the two earlier cases would not
    // expect.
    const Case cases[] = {
        {"cancellata, senza messaggio", 2, false, IDCANCEL,
         {CDorvoFormDialog::GoneRecordMessage()}, {"1 Torino", "3 Milano"}},
        {"cancellata, con il suo messaggio", 2, true, IDCANCEL, {"La provincia non esiste più."},
         {"1 Torino", "3 Milano"}},
        {"presente", 3, false, IDOK, {}, {"1 Torino", "3 Milano modificata"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMessageBoxResponder boxes;
        CProvinciaForm form(&db, c.id, c.tells);
        // Gone behind the form's back, after the list showed it.
        db.ExecuteSQL("DELETE FROM PROVINCIA WHERE ID = 2");
        // Stays false unless the timer finds the form visible. In the cancelled cases the lambda
        // returns at once and never touches the controls.
        bool shown = false;
        QTimer::singleShot(0, &form, [&] {
            shown = form.isVisible();
            if (!shown)
                return;
            form.m_edit->setText(form.m_edit->text() + " modificata");
            form.m_ok->click();
        });
        EXPECT_EQ(form.DoModal(), c.result);
        QCoreApplication::processEvents(); // the timer of a form that never showed
        EXPECT_EQ(shown, c.result == IDOK);
        EXPECT_EQ(form.m_bUpdated, c.result == IDOK);
        // A failed load ends the opening: PostLoad is skipped just like the update.
        EXPECT_EQ(form.m_bPostLoad, c.result == IDOK);
        QStringList texts;
        for (const MessageBoxRequest& r : boxes.Requests())
            texts << r.text;
        // The full list is compared, so a second message for the same failure would be noticed, as
        // would any message for the record that loads.
        EXPECT_EQ(texts, c.messages);
        EXPECT_EQ(Province(db), c.rows);
    }
}
