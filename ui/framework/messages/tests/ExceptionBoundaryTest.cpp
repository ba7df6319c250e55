// No exception crosses the toolkit: whatever a hook of a window raises is shown through the one
// message function and the window stays open and usable. Hook kinds x exception kinds.
#include "controls/CDorvoListCtrl.h"
#include "controls/CDorvoListOwner.h"
#include "dblib/DecimalException.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/dialogs/CDorvoFormDialog.h"
#include "framework/mdi/CDorvoMDIFrameWnd.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "platform/CDBException.h"
#include "platform/CExceptionReport.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"
#include "platform/widgets/CDialogItem.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

// The exception kinds and the text the user must read for each.
struct ExceptionKind {
    // Appears in the trace of a failed check, as in "ok / decimal".
    const char* name;
    std::function<void()> raise;
    // Compared whole with the text of the message, markup included.
    QString shown;
};

// The HTML that GetExceptionText builds from the ECCEZIONE row inserted in SetUp; a change to that
// row or to the wording there must be repeated here.
QString explained() {
    return "<font color='red'><b>Si è verificato un problema durante l'operazione corrente!</b></font><br><br>"
           "Modulo: <b>MAG</b> - Numero: <b>17</b><br><b>Descrizione:</b> Giacenza negativa<br>"
           "<b>Causa:</b> Scarico oltre la giacenza<br><b>Soluzione:</b> Caricare l'articolo<br>";
}

// The two database texts aim at both outcomes of GetExceptionText. In "exception 12 MAG 17 ..."
// the third and fourth words, MAG and 17, name the row to look up. In the other text these words
// are "PRIMARY" and "or"; "or" is no integer, so the text is expected unchanged. The thrown int is
// no std::exception, so only a catch-all or a handler for int stops it.
QList<ExceptionKind> exceptionKinds() {
    return {
        {"database, explained", [] { throw CDBException(-836, "exception 12 MAG 17 scarico non consentito"); },
         explained()},
        {"database, plain", [] { throw CDBException(-803, "violation of PRIMARY or UNIQUE KEY constraint"); },
         "violation of PRIMARY or UNIQUE KEY constraint"},
        {"decimal", [] { throw DecimalException(DecimalException::Overflow); },
         DecimalException(DecimalException::Overflow).GetErrorMessage()},
        {"standard", [] { throw std::runtime_error("Archivio non disponibile"); }, "Archivio non disponibile"},
        {"unknown", [] { throw 42; },
         QString::fromUtf8("Si è verificato un errore imprevisto: l'operazione non è stata completata.")},
    };
}

// A form whose every hook raises the exception of the case while `fail` is set.
class CFailingForm : public CDorvoFormDialog, public CDorvoListOwner {
public:
    CFailingForm() {
        // The widgets are created without a parent; adding them to the form's layout makes the
        // form their parent, and so their owner.
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_edit);
        layout->addWidget(m_list);
        layout->addWidget(m_ok);
        layout->addWidget(m_cancel);
        CDialogItem::SetID(m_ok, IDOK);
        CDialogItem::SetID(m_cancel, IDCANCEL);
        m_list->InsertColumn(0, CDorvoListColumnInfo());
        // The list case needs a row to double-click.
        m_list->InsertItem(0, QStringLiteral("riga"));
        SetOperation(eOperationModify);
    }
    // The hooks call this before they count, so a run that raises leaves its counter unchanged.
    // The name must be cleared before m_raise, which leaves by exception: nothing after it would
    // run.
    void Fail(const char* hook) {
        if (m_failIn == hook) {
            m_failIn.clear(); // once: the next try works
            m_raise();
        }
    }
    bool OnEventLoad() override {
        Fail("init");
        return true;
    }
    bool OnEventUpdate() override {
        Fail("ok");
        return true;
    }
    bool OnEventCancel() override {
        Fail("cancel");
        return true;
    }
    BOOL OnCommand(UINT nID) override {
        // The key case expects F2 to arrive here as command 100, by way of the accelerator table
        // loaded in the test.
        if (nID == 100) {
            Fail("key");
            ++m_commands;
            return TRUE;
        }
        return CDorvoFormDialog::OnCommand(nID);
    }
    void OnTimer(UINT_PTR) override {
        Fail("timer");
        ++m_ticks;
    }
    void OnListDblClick(CDorvoListCtrl*, int, int) override {
        Fail("list");
        ++m_doubleClicks;
    }

    // The name of the hook that raises next; empty when none does.
    QString m_failIn;
    // Must be set before m_failIn names a hook, because Fail calls it without checking that it
    // holds a function.
    std::function<void()> m_raise;
    int m_commands = 0, m_ticks = 0, m_doubleClicks = 0;
    QLineEdit* m_edit = new QLineEdit;
    CDorvoListCtrl* m_list = new CDorvoListCtrl;
    QPushButton* m_ok = new QPushButton("OK");
    QPushButton* m_cancel = new QPushButton("Annulla");
};

// A main window whose command 4000 raises once, when m_raise is set; m_ran counts the runs that
// got past the raise.
class CFailingFrame : public CDorvoMDIFrameWnd {
public:
    bool OnCmdMsg(UINT nID) override {
        if (nID == 4000 && m_raise) {
            // Taken out of the member before the call, so the next trigger finds none. The
            // explicit nullptr is needed because a moved-from std::function may still hold
            // something.
            auto raise = std::move(m_raise);
            m_raise = nullptr;
            raise();
        }
        m_ran += nID == 4000 ? 1 : 0;
        return CDorvoMDIFrameWnd::OnCmdMsg(nID);
    }
    std::function<void()> m_raise;
    int m_ran = 0;
};

class ExceptionBoundaryTest : public ::testing::Test {
protected:
    // The explanation is looked up through the application's connection, not the test's own, so
    // that one is opened too, with the same parameters and after the row is inserted.
    void SetUp() override {
        m_t = std::make_unique<CTestDatabase>();
        m_t->db().ExecuteSQL("INSERT INTO ECCEZIONE (ID_MODULO, NUMERO, DESCRIZIONE, CAUSA, SOLUZIONE) "
                             "VALUES ('MAG', 17, 'Giacenza negativa', 'Scarico oltre la giacenza', "
                             "'Caricare l''articolo')");
        appDb()->Open(m_t->Params());
        m_previous = CExceptionReport::SetDBExplainer(&CMessageBoxUtility::GetExceptionText);
    }
    // Undoes SetUp in reverse: first the explainer, which uses the application's connection, then
    // that connection, and last the test database it was opened on.
    void TearDown() override {
        CExceptionReport::SetDBExplainer(m_previous);
        appDb()->Close();
        m_t.reset();
    }
    static CDatabase* appDb() { return CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase(); }

    // Checks what the user was shown for the case.
    static void expectShown(const CMessageBoxResponder& responder, const ExceptionKind& kind, QWidget* owner) {
        // A failed ASSERT returns from this function only: it keeps Requests().at(0) from being
        // read on an empty list, while the calling test goes on.
        ASSERT_EQ(responder.Count(), 1);
        EXPECT_EQ(responder.LastText(), kind.shown);
        EXPECT_EQ(responder.Requests().at(0).type & MB_ICONMASK, MB_ICONSTOP);
        EXPECT_EQ(responder.Requests().at(0).parent, owner);
    }

    std::unique_ptr<CTestDatabase> m_t;
    CExceptionReport::DBExplainer m_previous;
};

} // namespace

// Runs six hooks with five exception kinds, 30 cases, each with its own responder and form. A case
// arms one hook, runs it, checks the message and that the form is still visible, then runs the
// hook again without the exception.
TEST_F(ExceptionBoundaryTest, EveryHookOfAWindowShowsWhatItRaisedAndTheWindowGoesOn) {
    struct Hook {
        // Also assigned to m_failIn, so it must equal the string that the hook passes to Fail.
        const char* name;
        // Makes the hook run; the form is shown.
        std::function<void(CFailingForm&)> run;
        // The form works again: the same hook without an exception does its job.
        std::function<void(CFailingForm&)> worksAgain;
    };
    const Hook hooks[] = {
        {"init", [](CFailingForm& f) { f.show(); },
         [](CFailingForm& f) { EXPECT_TRUE(f.isVisible()); }},
        {"ok", [](CFailingForm& f) { f.m_ok->click(); },
         [](CFailingForm& f) {
             // The failure was used up by the first click, so this one closes the form.
             f.m_ok->click();
             EXPECT_FALSE(f.isVisible());
             EXPECT_EQ(f.result(), IDOK);
         }},
        {"cancel", [](CFailingForm& f) { QTest::keyClick(f.m_edit, Qt::Key_Escape); },
         [](CFailingForm& f) {
             QTest::keyClick(f.m_edit, Qt::Key_Escape);
             EXPECT_FALSE(f.isVisible());
             EXPECT_EQ(f.result(), IDCANCEL);
         }},
        {"key", [](CFailingForm& f) { QTest::keyClick(f.m_edit, Qt::Key_F2); },
         [](CFailingForm& f) {
             // The count is 1 after two key presses, because the first one raised before counting.
             QTest::keyClick(f.m_edit, Qt::Key_F2);
             EXPECT_EQ(f.m_commands, 1);
         }},
        {"timer",
         [](CFailingForm& f) {
             f.SetTimer(7, 1);
             // Fail empties m_failIn just before it raises, which shows that the timer hook has
             // run.
             EXPECT_TRUE(QTest::qWaitFor([&f] { return f.m_failIn.isEmpty(); }, 5000));
             // Leaves time for further ticks of the 1 ms timer; without this wait a timer still
             // running could go unnoticed by the check for zero ticks.
             QTest::qWait(20);
         },
         [](CFailingForm& f) {
             // The timer that failed was stopped; started again it ticks.
             EXPECT_EQ(f.m_ticks, 0);
             f.SetTimer(7, 1);
             EXPECT_TRUE(QTest::qWaitFor([&f] { return f.m_ticks > 0; }, 5000));
             f.KillTimer(7);
         }},
        {"list",
         [](CFailingForm& f) {
             // visualRect gives viewport coordinates, so the double click is sent to the viewport,
             // not to the list itself.
             const QPoint row = f.m_list->visualRect(f.m_list->model()->index(0, 0)).center();
             QTest::mouseDClick(f.m_list->viewport(), Qt::LeftButton, {}, row);
         },
         [](CFailingForm& f) {
             const QPoint row = f.m_list->visualRect(f.m_list->model()->index(0, 0)).center();
             QTest::mouseDClick(f.m_list->viewport(), Qt::LeftButton, {}, row);
             EXPECT_EQ(f.m_doubleClicks, 1);
         }},
    };
    for (const Hook& hook : hooks) {
        for (const ExceptionKind& kind : exceptionKinds()) {
            SCOPED_TRACE(std::string(hook.name) + " / " + kind.name);
            // Declared before the form, so it is there for every message of the case and is
            // destroyed after the form.
            CMessageBoxResponder responder;
            CFailingForm form;
            form.LoadAcceleratorsA(CAcceleratorTable::IDR_LIST_ACCELERATORS);
            form.m_raise = kind.raise;
            // The init hook raises during the first show, so its form must be armed while still
            // hidden. The others are shown first with nothing armed, and made active before their
            // hook runs.
            if (QString(hook.name) != "init") {
                form.show();
                QApplication::setActiveWindow(&form);
                ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
                form.m_edit->setFocus();
            }
            form.m_failIn = hook.name;
            hook.run(form);
            if (QString(hook.name) == "init") {
                QApplication::setActiveWindow(&form);
                ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            }
            // A double click is reported with the list as the box's parent, the other hooks with
            // the form.
            expectShown(responder, kind, hook.name == QString("list") ? static_cast<QWidget*>(form.m_list)
                                                                     : static_cast<QWidget*>(&form));
            // Checked before worksAgain, because the ok and cancel cases close the form there.
            EXPECT_TRUE(form.isVisible());
            form.m_edit->setFocus();
            hook.worksAgain(form);
        }
    }
}

TEST_F(ExceptionBoundaryTest, AnActionOfTheMainWindowShowsWhatItRaised) {
    for (const ExceptionKind& kind : exceptionKinds()) {
        SCOPED_TRACE(kind.name);
        CMessageBoxResponder responder;
        CFailingFrame frame;
        QAction* action = frame.AddCommand(frame.menuBar()->addMenu("&Prova"), "Esegui", 4000);
        frame.m_raise = kind.raise;
        action->trigger();
        expectShown(responder, kind, &frame);
        // The second trigger finds m_raise empty and runs through: m_ran becomes 1, and the
        // message count stays at 1.
        action->trigger();
        EXPECT_EQ(frame.m_ran, 1);
        EXPECT_EQ(responder.Count(), 1);
    }
}
