// A shop's way through the program's windows, from the control panel's leaves as a user fires
// them: the program's own plug-ins loaded, real windows driven, the database read back.
#include "CDorvoMDIApp.h"
#include "CDorvoReportLauncher.h"
#include "CMainFrame.h"
#include "CViewMain.h"
#include "ShellCommands.h"
#include "ShellFixture.h"
#include "ShellTestHelpers.h"
#include "controls/CDorvoButtonListCtrl.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "controls/CDorvoListItemDelegate.h"
#include "controls/CDorvoListOwner.h"
#include "framework/application/CConfigAdministrator.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/application/CDorvoRequestEvent.h"
#include "framework/application/CStationKey.h"
#include "framework/application/CUserAdministrator.h"
#include "framework/controlpanel/CDorvoCommandTree.h"
#include "framework/lists/CDorvoListDialogCore.h"
#include "framework/search/CDorvoSearchFormView.h"
#include "framework/tabs/CDorvoTabCtrl.h"
#include "platform/CClock.h"
#include "platform/COleDateTime.h"
#include "platform/testing/HangLimit.h"
#include "platform/testing/TestScreen.h"
#include "platform/widgets/CDialog.h"
#include "platform/widgets/CDialogItem.h"
#include "prodb/CDorvoCommandLineInfo.h"
#include "prodb/CPasswordHash.h"
#include "reporting/CDRTextBoxEx.h"
#include "reporting/CDorvoReportPrintDoc.h"
#include "reporting/CDorvoReportPrintView.h"
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>
#include <functional>
#include <memory>

namespace shop_walk_test {

// pickRow is declared ahead of its definition because whenRow, just below, polls with it.
int pickRow(QWidget* list, int column, const QString& text);
QStringList listed(QWidget* list);

using PluginEntry = void (*)();

// Runs `act` on the next modal window of class `name` that shows (one opened inside the modal
// loop of another), from the event loop.
// Runs `act` once the list window, modal again, shows `code` in `column` (selected).
void whenRow(QWidget* list, const QString& code, std::function<void()> act, int column = 0) {
    // The timer is a child of the list window, so if the window is destroyed before the row turns
    // up, the poll goes with it and `act` does not run.
    auto* timer = new QTimer(list);
    timer->setInterval(20);
    // Everything is captured by value because whenRow returns at once and the ticks come later,
    // from an event loop that is usually the list's own modal one.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, list, code, act, column] {
        // The order of the two tests matters: pickRow changes the selection, so it must not be
        // tried while a form still stands over the list. When it succeeds the row is left
        // selected, which lets `act` go straight on to a command such as IDC_UPDATE.
        if (QApplication::activeModalWidget() == list && pickRow(list, column, code) >= 0) {
            // Stopped before `act`, since `act` may enter another modal loop in which a running
            // timer would tick again and start the step a second time. The deletion is deferred
            // because this code runs in the timer's own slot, and Qt holds a deferred deletion
            // back until control returns to the loop that asked for it, so the captures outlive
            // `act`.
            timer->stop();
            timer->deleteLater();
            act();
        }
    });
    timer->start();
}

// Returns at once; the handler must be armed before the step that opens the window, because that
// step normally blocks until the window closes. `act` then runs in a timer slot inside the new
// window's modal loop. Handlers nest: called from the handler of a list window, it remembers that
// list as `before` and waits for a different window, such as the form the list opens.
void whenModal(const char* name, std::function<void(CDialog*)> act) {
    // Only compared, never dereferenced, so it does no harm if that window has been destroyed by
    // the time a tick looks at it.
    QWidget* before = QApplication::activeModalWidget();
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    // `name` is captured as a bare pointer, not as a copy of the text, so it has to outlive the
    // poll; the callers pass string literals.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act, before, name] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<CDialog*>(modal);
        // The class is matched by its meta-object name, base classes included, so the test can
        // wait for a plug-in's dialog without its header. Visibility is tested too, so `act` does
        // not start on a window that is not on screen yet.
        if (dialog && dialog != before && dialog->isVisible() && dialog->inherits(name)) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

// As whenModal, for a window of a class that shows again and again (a new window may take a
// closed one's address): each window is handled once.
void whenEachModal(const char* name, std::function<void(CDialog*)> act) {
    // Despite its name one call handles one window: the timer stops at its first match, and a
    // series needs a new call for each window, as the split bill does with its three closings.
    // There is no `before` here, so a matching window that is already open and not yet marked is
    // taken as well.
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act, name] {
        auto* dialog = qobject_cast<CDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible() && dialog->inherits(name) && !dialog->property("walked").toBool()) {
            // Marked before `act` runs, because `act` may arm the handler for the following window
            // while this one is still the active modal; without the mark that second handler would
            // take the same window again.
            dialog->setProperty("walked", true);
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

// Looks a control up by id, first through the dialog's own GetDlgItem, then through
// CDialogItem::Find. The fallback also serves windows that are not a CDialog, such as the counter
// desks and the search views. The result may be null, and the callers test it after their cast.
QWidget* item(QWidget* window, int id) {
    auto* dialog = qobject_cast<CDialog*>(window);
    QWidget* found = dialog ? dialog->GetDlgItem(id) : nullptr;
    return found ? found : CDialogItem::Find(window, id);
}
// QLineEdit::setText does not emit textEdited, which Qt keeps for typing, so it is emitted by hand
// for the slots that react to a user's edit. A missing field is a fatal failure, but the ASSERT
// leaves this helper only: the calling step goes on.
void setEdit(QWidget* window, int id, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(item(window, id));
    ASSERT_NE(edit, nullptr) << id;
    edit->setText(text);
    emit edit->textEdited(text);
}
// The click is synchronous: when the button opens a modal window, press returns only after that
// window has closed. QAbstractButton::click does nothing on a disabled button, so a step on one
// passes here and shows up in a later check.
void press(QWidget* window, int id) {
    auto* button = qobject_cast<QAbstractButton*>(item(window, id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
}
// Presses the button from the event loop, so that the window it opens meets the next handler.
void pressLater(QWidget* window, int id) {
    // The window is the context object, so the press is dropped if the window is destroyed before
    // the event loop gets to it. Handlers use this as their last act: a direct press would hold
    // their timer slot for as long as the new window stays open.
    QTimer::singleShot(0, window, [window, id] { press(window, id); });
}
// Serves list dialogs and search views alike, since item() does not insist on a dialog. Null when
// the window has no such control or it is of another type; pickRow and listed then behave as for
// an empty list.
CDorvoListCtrl* rowsOf(QWidget* list) {
    return qobject_cast<CDorvoListCtrl*>(item(list, CDorvoListDialogCore::IDC_LIST));
}
// The row of the list showing `text` in `column`, selected; -1 when there is none.
int pickRow(QWidget* list, int column, const QString& text) {
    // The text must match the whole cell, and the first matching row wins. The old selection is
    // cleared first, so that a command acting on the selected rows meets this one alone. Callers
    // rely on the selection as much as on the returned index.
    CDorvoListCtrl* rows = rowsOf(list);
    for (int row = 0; rows && row < rows->GetItemCount(); ++row)
        if (rows->GetItemText(row, column) == text) {
            rows->UnselectAllItems();
            rows->SelectItem(row, true);
            return row;
        }
    return -1;
}

// The first cells of a list window's rows.
QStringList listed(QWidget* list) {
    // Joins the first two cells of each row with a slash, as in "Ditta/0001". The watchdog calls
    // it on whatever window was left open, so a window without a list must give an empty result
    // and not fail.
    QStringList out;
    CDorvoListCtrl* rows = rowsOf(list);
    for (int row = 0; rows && row < rows->GetItemCount(); ++row)
        out << rows->GetItemText(row, 0) + "/" + rows->GetItemText(row, 1);
    return out;
}

// Fixture that runs the real application on the test database. A case arms handlers with whenModal
// or whenRow, fires a leaf of the control panel, and the handlers drive the windows while fire is
// blocked in their modal loops; the database and the recorded messages are checked afterwards. The
// application, the loaded plug-ins and the message responder are shared by all of these steps, and
// armWatchdog keeps a walk that stalls from hanging the run.
class ShopWalk : public ShellFixture {
protected:
    // The order is database rows and login first, then the configuration, then the plug-ins, then
    // the application with its templates and main frame, so that each stage finds what the earlier
    // ones made. A fatal failure in here makes googletest skip the test body but still call
    // TearDown, which is why TearDown copes with an application that was never created.
    void SetUp() override {
        ShellFixture::SetUp();
        db().ExecuteSQL("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, STATUS) "
                        "VALUES (NEXT VALUE FOR GEN_CC_USER_ID, 'mario', ?, 'ADM', 'A')",
                        {CPasswordHash::Make("Segreta1", 1000)});
        ASSERT_TRUE(admin()->GetUser()->CheckAuthentication("mario", "Segreta1"));
        // The containers run beside what a new database runs.
        db().ExecuteSQL("UPDATE MODULO SET F_ATTIVO = 1 WHERE ID = 8");
        // The hook stands between the login and Initialize: a subclass can switch modules on, add
        // rows or log another user in, and the configuration and the windows are then built on
        // that.
        beforeStart();
        admin()->GetConfig()->Initialize(&db());
        for (const char* name : {"libDorvoDlgLib.so", "libDorvoDlg.so", "libDorvoMagDlg.so"})
            loadPlugin(name);
        m_app = std::make_unique<CDorvoMDIApp>();
        m_app->LoadModules();
        m_app->RegisterShellServices();
        m_app->RegisterDocTemplates();
        ASSERT_TRUE(m_app->CreateMainFrame());
        CDorvoCommandLineInfo info;
        ASSERT_TRUE(m_app->ProcessShellCommand(info));
        m_app->GetMainFrame()->ActivateFrame(SW_SHOWMAXIMIZED);
        QApplication::processEvents();
    }
    // What a case's shop runs besides, before the program starts on it.
    virtual void beforeStart() {}
    // Takes things down in the reverse of SetUp. The frame and the application go first, while the
    // plug-ins are still initialised, and the plug-ins end last loaded first. Destroying a
    // QLibrary does not unload it, so a plug-in's code stays in the process for the next test;
    // calling its terminate entry is what pairs with the init call made here.
    void TearDown() override {
        if (m_app)
            m_app->DestroyMainFrame();
        m_app.reset();
        for (auto it = m_plugins.rbegin(); it != m_plugins.rend(); ++it)
            if (it->second)
                it->second();
        CViewMain::UnregisterPageCreators();
        // Undoes the override that counterShop sets. It is static, so without this a later test in
        // the same process would go on with a machine file from this test's home folder.
        CStationKey::SetMachineIdFileForTesting(QString());
        ShellFixture::TearDown();
    }
    // The init entry is required, the terminate entry is optional and may be stored as null. A
    // plug-in joins m_plugins only after its init has run, so TearDown does not terminate one that
    // failed to load or to start.
    void loadPlugin(const QString& name) {
        auto library = std::make_unique<QLibrary>(QString(CORVABIZ_BIN_DIR) + "/" + name);
        ASSERT_TRUE(library->load()) << library->errorString().toStdString();
        auto init = reinterpret_cast<PluginEntry>(library->resolve("DorvoPluginInitDLL"));
        ASSERT_NE(init, nullptr);
        init();
        // Resolved before the next line, which moves `library` away and leaves it null.
        auto terminate = reinterpret_cast<PluginEntry>(library->resolve("DorvoPluginTerminateDLL"));
        m_plugins.emplace_back(std::move(library), terminate);
    }

    // Fires the leaf of the page `tab` at the captions' path, as a click of the user does, and
    // returns once what it opened has closed.
    void fire(const QString& tab, const QStringList& path) {
        // Handlers for the windows the leaf opens must be armed before fire is called, since it
        // blocks while a modal window is up. For a leaf that opens an MDI view it returns with the
        // view in place and nothing needs arming.
        QMdiSubWindow* panel = m_app->GetMainFrame()->FindControlPanel();
        ASSERT_NE(panel, nullptr);
        auto* view = qobject_cast<CViewMain*>(panel->widget());
        CDorvoTabCtrl* tabs = view->GetTabCtrl();
        int index = -1;
        QStringList titles;
        // Walks all the pages instead of stopping at the match, so that the failure message below
        // can name every tab there was. A page may be missing just because its module is off.
        for (int i = 0; i < tabs->GetItemCount(); ++i) {
            QString title;
            tabs->GetPageTitle(i, title);
            titles << title;
            if (title == tab)
                index = i;
        }
        ASSERT_GE(index, 0) << tab.toStdString() << " among " << titles.join(',').toStdString();
        ASSERT_TRUE(tabs->ActivatePage(index));
        // The view holds command trees of several pages; the one belonging to the page just
        // activated is told by its visibility. isVisibleTo asks relative to the view, so the
        // answer does not depend on whether the main window itself is on screen.
        CDorvoCommandTree* tree = nullptr;
        for (CDorvoCommandTree* t : view->findChildren<CDorvoCommandTree*>())
            if (t->isVisibleTo(view))
                tree = t;
        ASSERT_NE(tree, nullptr);
        // A null node stands for the root: Children(nullptr) yields the top level, and each
        // caption goes one level down. For {"TABELLE", "Vuoto"} the first turn finds the group and
        // the second the leaf in it.
        QTreeWidgetItem* node = nullptr;
        for (const QString& caption : path) {
            QTreeWidgetItem* next = nullptr;
            for (QTreeWidgetItem* child : tree->Children(node))
                if (child->text(0) == caption)
                    next = child;
            ASSERT_NE(next, nullptr) << caption.toStdString();
            node = next;
        }
        // Lives on the stack, so the watchdog ends when fire returns, also by way of a failed
        // assertion.
        QTimer watchdog;
        armWatchdog(watchdog, [](QDialog* modal) { return "rows: " + listed(modal).join(" | "); });
        emit tree->itemCommand(node);
        // The leaf's command travels as a posted request event. Sending the posted events of that
        // receiver and type delivers it now, and a modal window opened in answer runs its loop
        // inside this call; that is what makes fire return only after the window has closed.
        QCoreApplication::sendPostedEvents(CDorvoRequestEvent::GetReceiver(), CDorvoRequestEvent::kType);
        QApplication::processEvents();
    }
    // What a step may take on a loaded machine before its window counts as left open.
    static constexpr int kStuckMs = 20000;
    // Arms `watchdog`: a window left open by a step that went wrong fails the walk, with
    // `context` and the messages shown until then, and is closed, the changes of its form gone.
    void armWatchdog(QTimer& watchdog, std::function<QString(QDialog*)> context) {
        // The time runs from the arming and is not renewed by progress, so the 20 seconds cover
        // the whole span being watched and not each window on its own.
        watchdog.setInterval(kStuckMs);
        // `watchdog` and `this` are captured by reference and by pointer; the connection has the
        // timer as its context and ends with it. Whatever `context` refers to has to live as long
        // as the timer, so callers declare their `steps` before the watchdog.
        QObject::connect(&watchdog, &QTimer::timeout, &watchdog, [this, &watchdog, context] {
            // After the first tick the timer runs every 100 ms, so that windows lying under the
            // stuck one are closed in quick succession as each becomes the active modal. From then
            // on any modal dialog met by a tick is reported and rejected, even one that has only
            // just opened.
            watchdog.setInterval(100);
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                if (!modal->property("leftOpen").toBool())
                    ADD_FAILURE() << "left open: " << modal->metaObject()->className() << " \""
                                  << modal->windowTitle().toStdString() << "\"; " << context(modal).toStdString()
                                  << "; messages: " << messages().join(" | ").toStdString();
                // Each window is reported once, but reject is tried again on every tick until it
                // goes, as a form may refuse to close at the first attempt.
                modal->setProperty("leftOpen", true);
                // Given before reject, because closing a changed form can ask a question, and
                // without an answer at hand the window could stay.
                m_responder->Answer(IDYES);
                modal->reject();
            }
        });
        watchdog.start();
    }

    // One string a row, the cells joined by a bar. NULL becomes "<null>", so a column that turns
    // from NULL into an empty text or a zero is seen as changed. A query that fails records a
    // failure and gives an empty list, so the comparison that follows fails too.
    QStringList rows(const QString& sql) {
        QStringList out;
        QSqlQuery q(db().Connection());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            out << cells.join('|');
        }
        return out;
    }
    QStringList messages() const { return MessageTexts(*m_responder); }

    // Null until SetUp has loaded the plug-ins, and reset in TearDown before their terminate
    // entries run.
    std::unique_ptr<CDorvoMDIApp> m_app;
    // In loading order, each library with its terminate entry, which is null when the library has
    // none.
    std::vector<std::pair<std::unique_ptr<QLibrary>, PluginEntry>> m_plugins;
    // A counter shop: this PC's workstation (its key from a machine file of the test's own), the
    // user's company and site, an exempt VAT code as the default, the counter modules `modules`
    // on and the `seeds` run; then the configuration read again, as the login publishes it.
    void counterShop(const QString& modules, const QStringList& seeds = {});
    // The counter screen of class `name` on the "Banco" tab, made the active one.
    QWidget* counterDesk(const char* name);
    // The restaurant shop's desk in `desk`, the bill of table 12 (ticket 3) on it.
    void tableBill(QWidget*& desk);
};

} // namespace shop_walk_test

using namespace shop_walk_test;

// A container from the containers' table, an article with unit and VAT made from "Gestione
// articoli" and opened again, the container added on its "Vuoti" page and stored with it.
TEST_F(ShopWalk, AnArticleWithItsContainerFromTheLeaves) {
    // UPDATE OR INSERT works whether or not a new database already ships the row. Without a
    // MATCHING clause Firebird looks for the row by primary key; the VAT statement below names
    // CODICE to match on the code instead.
    db().ExecuteSQL("UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('PZ', 'Pezzi')");
    db().ExecuteSQL("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22', 'Ordinaria', '22') "
                    "MATCHING (CODICE)");
    QStringList steps;
    // The usual shape of a walk: the outer handler waits for the list, arms the handler of the
    // form, and only then has "new" pressed from the event loop. `list` goes into the inner
    // handler by value because the outer one has returned by the time the form shows. `steps` can
    // go by reference, since the test body is still waiting in fire.
    whenModal("CDlgListaVuoto", [&](CDialog* list) {
        whenModal("CDlgVuoto", [&, list](CDialog* form) {
            steps << form->windowTitle();
            setEdit(form, 9273, "CASSA");
            setEdit(form, 9277, "Cassa birra");
            // Amounts are typed with the decimal comma and stored with a point: "2,50" comes back
            // below as 2.50, and the rate typed as 22 as 22.00.
            setEdit(form, 9751, "2,50");
            setEdit(form, 8881, "22");
            press(form, IDOK);
            // A form that refuses its data stays visible. The step then reads "saved 0" and goes
            // into the message of the failed check, which tells a refused form from one that never
            // opened.
            steps << QString("saved %1").arg(!form->isVisible());
            // Queued for the list and not called here, because the form's modal loop lies inside
            // the list's and has to unwind first.
            QTimer::singleShot(0, list, [list] { list->OnCancel(); });
        });
        pressLater(list, CDorvoListDialogCore::IDC_NEW);
    });
    fire("Vuoti", {"TABELLE", "Vuoto"});
    EXPECT_EQ(rows("SELECT ID, DESCRIZIONE, PREZZO_PZ_EURO, ALIQUOTA_IVA FROM VUOTO"),
              QStringList({"CASSA|Cassa birra|2.50|22.00"}))
        << steps.join(" | ").toStdString() << messages().join(" | ").toStdString();

    // The article, then the card again with its containers.
    m_responder->Clear();
    // The card opens twice. The first time it makes the article; whenRow then waits for the
    // article in the list and opens it with "Modifica", now that it is stored and its containers
    // can be added. The list itself is closed by the separate timer armed further down.
    whenModal("CDlgListaArticoli", [&](CDialog* list) {
        whenModal("CDlgArticolo", [&, list](CDialog* card) {
            steps << card->windowTitle();
            setEdit(card, 8330, "BIRRA");
            setEdit(card, 8343, "Birra chiara");
            setEdit(card, 8344, "Birra");
            auto* um = qobject_cast<QComboBox*>(item(card, 8556));
            ASSERT_NE(um, nullptr);
            um->setCurrentIndex(um->findText("PZ", Qt::MatchStartsWith));
            // The rate on the official price-list page.
            QComboBox* iva = nullptr;
            // Searched through all the card's combos, nested pages included, by id; when several
            // carry the id the last one found is used.
            for (QComboBox* combo : card->findChildren<QComboBox*>())
                if (CDialogItem::GetID(combo) == 9280)
                    iva = combo;
            ASSERT_NE(iva, nullptr);
            iva->setCurrentIndex(iva->findText("22", Qt::MatchStartsWith));
            // setCurrentIndex does not emit activated, which Qt sends only for a choice made by
            // the user, so it is emitted here for the slots that wait for it.
            emit iva->activated(iva->currentIndex());
            m_responder->Answer(IDYES); // no sale price yet: saved all the same
            // OnOK is queued so that this handler can finish first. The whenRow armed next
            // therefore starts while the card is still open, and keeps waiting until the list is
            // the active modal window again.
            QTimer::singleShot(0, card, [card] { card->OnOK(); });
            // The list shows the new row once the card's window has gone.
            whenRow(list, "BIRRA", [&, list] {
                whenModal("CDlgArticolo", [&](CDialog* again) {
                    steps << again->windowTitle();
                    // The pages of the card are dialogs nested in it, so the containers' page is
                    // picked out by class name. Its button has to be pressed on the page and not
                    // on the card.
                    CDialog* page = nullptr;
                    for (CDialog* d : again->findChildren<CDialog*>())
                        if (d->inherits("CDlgChVuotiArticolo"))
                            page = d;
                    steps << QString("page %1").arg(page != nullptr);
                    // Without the page the card is cancelled. The timer below can then close the
                    // list, and the test fails on the empty containers' table with "page 0" among
                    // its steps, not on the watchdog.
                    if (!page) {
                        QTimer::singleShot(0, again, [again] { again->OnCancel(); });
                        return;
                    }
                    whenModal("CDlgSelezioneVuoto", [&, again](CDialog* pick) {
                        setEdit(pick, 9632, "CASSA");
                        setEdit(pick, 9634, "6");
                        press(pick, IDOK);
                        m_responder->Answer(IDYES);
                        QTimer::singleShot(0, again, [again] { again->OnOK(); });
                    });
                    pressLater(page, 8726);
                });
                pressLater(list, CDorvoListDialogCore::IDC_UPDATE);
            });
        });
        pressLater(list, CDorvoListDialogCore::IDC_NEW);
    });
    // The list closes once the card has gone for the second time.
    auto* closer = new QTimer(qApp);
    // Polls because the list is active several times during the walk and only the last of them
    // counts. "Modifica" enters `steps` when the card opens for the second time, and from then on
    // the list becomes the active modal again only after that card has closed.
    closer->setInterval(20);
    QObject::connect(closer, &QTimer::timeout, closer, [&, closer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (steps.filter("Modifica").size() == 1 && modal && modal->inherits("CDlgListaArticoli")) {
            closer->stop();
            closer->deleteLater();
            static_cast<CDialog*>(modal)->OnCancel();
        }
    });
    closer->start();
    fire("Articoli", {"GESTIONI", "Gestione articoli"});
    EXPECT_EQ(rows("SELECT ID, UM, ID_IVA FROM ARTICOLO WHERE ID = 'BIRRA'"), QStringList({"BIRRA|PZ|22"}))
        << steps.join(" | ").toStdString();
    // The cast makes the comparison independent of how many decimals are stored: a quantity of six
    // reads "6" either way.
    EXPECT_EQ(rows("SELECT ID_VUOTO, CAST(NUMERO AS NUMERIC(18,2)) FROM ARTICOLO_CONTIENE_VUOTO"),
              QStringList({"CASSA|6"}))
        << steps.join(" | ").toStdString() << " / " << messages().join(" | ").toStdString();
}

// "Gestione lotti": a lot for an article chosen from the article list, found in the list, its
// expiry changed through the days, deleted.
TEST_F(ShopWalk, ALotMadeChangedAndDeletedFromTheLeaf) {
    db().ExecuteSQL("INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('FARINA', 'Farina 00')");
    QStringList steps;
    // The windows go three deep: list, lot form, article list. Each handler arms the next before
    // it presses the button, and the work on the stored lot hangs on a timer of its own that waits
    // for the list to show it.
    whenModal("CDlgListaLotti", [&](CDialog* list) {
        whenModal("CDlgLotto", [&, list](CDialog* form) {
            steps << form->windowTitle();
            whenModal("CDlgListaArticoli", [&, form](CDialog* articles) {
                // The article list shows rows only after a search, so part of the code is typed
                // and the search button pressed before a row can be picked.
                setEdit(articles, 9112, "FAR");
                press(articles, 9110);
                // More than a note for the log: pickRow selects the article that IDOK then hands
                // back to the form.
                steps << QString("pick %1").arg(pickRow(articles, 0, "FARINA"));
                press(articles, IDOK);
                // Queued on the form, so that the article list has closed and the form has taken
                // the choice over before field 9306 is read.
                QTimer::singleShot(0, form, [&, form] {
                    steps << "article " + qobject_cast<QLineEdit*>(item(form, 9306))->text();
                    m_responder->Answer(IDYES);
                    form->OnOK();
                });
            });
            pressLater(form, 8348);
            // The lot in the list: opened again, thirty days to expiry.
            auto* found = new QTimer(list);
            found->setInterval(20);
            // The same wait as whenRow's, on column 4, where this list shows the article's code.
            // It begins while the lot form is still open and ignores the ticks until the list is
            // in front.
            QObject::connect(found, &QTimer::timeout, found, [&, list, found] {
                if (QApplication::activeModalWidget() != list || pickRow(list, 4, "FARINA") < 0)
                    return;
                found->deleteLater();
                found->stop();
                steps << "listed " + listed(list).join(",");
                whenModal("CDlgLotto", [&, list](CDialog* again) {
                    steps << again->windowTitle();
                    // Only the number of days is typed and the form derives the date: 30 here must
                    // give a DATA_SCADENZA thirty days after DATA_CREAZIONE, which the query below
                    // measures in the database.
                    setEdit(again, 9981, "30");
                    m_responder->Answer(IDYES);
                    again->OnOK();
                    steps << QString("closed %1").arg(!again->isVisible());
                    steps << "expiry " + rows("SELECT DATEDIFF(DAY FROM DATA_CREAZIONE TO DATA_SCADENZA) FROM LOTTO")
                                             .join(",");
                    // Queued until the form's modal loop has ended. pickRow selects the lot again,
                    // since the delete button works on the selected row, and the Yes is set
                    // beforehand for the question that comes before a deletion.
                    QTimer::singleShot(0, list, [&, list] {
                        steps << QString("row %1").arg(pickRow(list, 4, "FARINA"));
                        m_responder->Answer(IDYES);
                        press(list, CDorvoListDialogCore::IDC_DELETE);
                        steps << "after delete " + listed(list).join(",");
                        list->OnCancel();
                    });
                });
                pressLater(list, CDorvoListDialogCore::IDC_UPDATE);
            });
            found->start();
        });
        pressLater(list, CDorvoListDialogCore::IDC_NEW);
    });
    fire("Articoli", {"GESTIONI", "Gestione lotti"});
    // value(0) gives an empty string when no step was recorded, so a walk that never opened the
    // form fails here with its log instead of running past the end of the list.
    EXPECT_EQ(steps.value(0), "Inserisci lotto") << steps.join(" | ").toStdString();
    EXPECT_TRUE(steps.contains("article FARINA")) << steps.join(" | ").toStdString();
    EXPECT_TRUE(steps.contains("expiry 30")) << steps.join(" | ").toStdString();
    EXPECT_TRUE(steps.contains("closed 1")) << steps.join(" | ").toStdString() << " / "
                                            << messages().join(" | ").toStdString();
    EXPECT_EQ(rows("SELECT COUNT(*) FROM LOTTO"), QStringList({"0"}))
        << steps.join(" | ").toStdString() << " / " << messages().join(" | ").toStdString();
    // Looks for "Errore" anywhere in a message, in upper or lower case; confirmations and
    // questions may appear freely.
    EXPECT_TRUE(messages().filter("Errore", Qt::CaseInsensitive).isEmpty()) << messages().join(" | ").toStdString();
}

// "Rigenerazione giacenze" of the warehouse on the current year: asked, run, told.
TEST_F(ShopWalk, TheStockRegenerationOfTheCurrentYear) {
    // Read once and used for the field as well as for the expected messages, so the two cannot
    // differ if the year turns during the test.
    const QString year = QString::number(CClock::Now().date().year());
    // The user's own company, as the initial configuration makes it.
    if (rows("SELECT COUNT(*) FROM SOCIETA WHERE ID = 1") == QStringList({"0"}))
        db().ExecuteSQL("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Ditta', 'Ditta S.r.l.')");
    // Current is changed as a local copy and has to be published again with SetCurrent. SetUp's
    // user is inserted without an ID_REFERENCE, so the company is given to it by hand here.
    CLoggedUser user = CLoggedUser::Current();
    user.SetIDSOCIETA(1);
    CLoggedUser::SetCurrent(user);
    db().ExecuteSQL("INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('FARINA', 'Farina 00')");
    whenModal("CDlgRigenerazioneGiacenze", [&](CDialog* dialog) {
        setEdit(dialog, 9567, year);
        m_responder->Answer(IDYES);
        QTimer::singleShot(0, dialog, [dialog] { dialog->OnOK(); });
    });
    fire("Magazzino", {"PROCEDURE DI UTILITÀ", "Rigenerazione giacenze"});
    // The whole list is compared: first the question with its line break, then the confirmation.
    // An extra message or a different order fails too.
    EXPECT_EQ(messages(), QStringList({QString("Questa operazione effettuerà la rigenerazione delle giacenze per "
                                               "l'anno %1.\nContinuare?")
                                           .arg(year),
                                       QString("Rigenerazione delle giacenze per l'anno %1 effettuata.").arg(year)}));
}

// A containers causal from "Causale vuoti"; once the configuration is read again its leaf under
// the general movements opens a new movement, saved; "Gestione movimenti vuoti" finds it.
TEST_F(ShopWalk, AContainersCausalAndItsMovement) {
    if (rows("SELECT COUNT(*) FROM SOCIETA WHERE ID = 1") == QStringList({"0"}))
        db().ExecuteSQL("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Ditta', 'Ditta S.r.l.')");
    db().ExecuteSQL("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (10, 'Via Roma 1', 1)");
    CLoggedUser user = CLoggedUser::Current();
    user.SetIDSOCIETA(1);
    user.SetIDSEDESOCIETA(10);
    user.SetNOMESOCIETA("Ditta");
    CLoggedUser::SetCurrent(user);
    QStringList steps;
    whenModal("CDlgListaCausaleVuoto", [&](CDialog* list) {
        whenModal("CDlgCausaleVuoto", [&, list](CDialog* form) {
            steps << form->windowTitle();
            setEdit(form, 8747, "Rettifica");
            form->OnOK();
            steps << QString("saved %1").arg(!form->isVisible());
            QTimer::singleShot(0, list, [list] { list->OnCancel(); });
        });
        pressLater(list, CDorvoListDialogCore::IDC_NEW);
    });
    fire("Vuoti", {"TABELLE", "Causale vuoti"});
    // Fatal, because the rest of the test fires a leaf named after this causal. The two flags were
    // left unticked in the form and have to be stored as 0, not as NULL.
    ASSERT_EQ(rows("SELECT DESCRIZIONE, F_CLIENTE, F_FORNITORE FROM CAUSALE_VUOTO"), QStringList({"Rettifica|0|0"}))
        << steps.join(" | ").toStdString() << " / " << messages().join(" | ").toStdString();

    // The leaf comes from the stored causals and appears only with a new reading; without it fire
    // would stop on the caption "Nuovo < Rettifica >".
    m_app->GetMainFrame()->OnCmdMsg(ShellCommands::ID_RICARICA_CONFIGURAZIONE);
    QApplication::processEvents();
    whenModal("CDlgDocumentoVuoto", [&](CDialog* form) {
        steps << form->windowTitle();
        QTimer::singleShot(0, form, [form] { form->OnOK(); });
    });
    fire("Vuoti", {"NUOVI DOCUMENTI/MOVIMENTI GENERICI", "Nuovo < Rettifica >"});
    // The form was confirmed as it opened, so number 1 is the one proposed for a first movement,
    // and company 1 comes from the logged user set above.
    EXPECT_EQ(rows("SELECT C.DESCRIZIONE, D.NUMERO, D.ID_SOCIETA FROM DOCUMENTO_VUOTO D "
                   "JOIN CAUSALE_VUOTO C ON C.ID = D.ID_CAUSALE_VUOTO"),
              QStringList({"Rettifica|1|1"}))
        << steps.join(" | ").toStdString() << " / " << messages().join(" | ").toStdString();

    // The movements' search view: its search (this year) lists the movement.
    QMdiArea* area = m_app->GetMainFrame()->GetMdiArea();
    fire("Vuoti", {"GESTIONI", "Gestione movimenti vuoti"});
    QApplication::processEvents();
    // The search opens as an MDI window and not as a modal one, so no handler was armed and the
    // view is simply taken from the area once fire has returned.
    QMdiSubWindow* window = area->activeSubWindow();
    ASSERT_TRUE(window) << messages().join(" | ").toStdString();
    EXPECT_EQ(window->windowTitle(), "Gestione movimenti vuoti");
    auto* view = dynamic_cast<CDorvoSearchFormView*>(window->widget());
    ASSERT_TRUE(view);
    view->OnCommand(CDorvoSearchFormView::IDC_REFRESH);
    // All the rows are asked for before they are read, so that the comparison does not depend on
    // how many the list has fetched so far.
    if (CDorvoListCtrl* list = rowsOf(view))
        list->EnsureAllRows();
    // The first two cells are the company's name and the movement's number padded to four digits:
    // number 1 reads "0001".
    EXPECT_EQ(listed(view), QStringList({"Ditta/0001"})) << messages().join(" | ").toStdString();
    window->close();
}

// A customer's card opened as the explorer and the search open it: its "Ordini" and
// "Documenti" panes list that customer's documents of the user's company, and a double click
// on a document opens it for viewing.
TEST_F(ShopWalk, ACustomersCardListsItsDocumentsAndOrders) {
    const int anno = COleDateTime::GetCurrentTime().GetYear();
    for (const QString& s : {
             QStringLiteral(
                 "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (71, 'Alfa', 'Alfa S.r.l.')"),
             QStringLiteral("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (71, 'Via Roma 1', 71)"),
             QStringLiteral("INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (71, "
                            "'Neri', 'Ugo', 71)"),
             QStringLiteral(
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (71, 'ROSSI SPA', 1)"),
             QStringLiteral(
                 "INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (72, 'VERDI SNC', 1)"),
             QStringLiteral("INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_VISUALIZZA, F_CLIENTE) "
                            "VALUES (900, 'FATTURA PROVA', 'DOC', 1, 1)"),
             QStringLiteral("INSERT INTO CAUSALE (ID, DESCRIZIONE, TIPO_DOCUMENTO, F_VISUALIZZA, F_CLIENTE, "
                            "F_ORDINE_DA_CLIENTE) VALUES (901, 'ORDINE PROVA', 'DOC', 1, 1, 1)"),
             // The panes start on the first module of their selector, "Mag. moda".
             QStringLiteral("INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES (900, 19)"),
             QStringLiteral("INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) VALUES (901, 19)"),
         })
        db().ExecuteSQL(s);
    // Document 9001 is an invoice and 9002 an order, both of customer 71; 9003 is an invoice of
    // customer 72 and must not show on the card. Each number also serves as the day in January, so
    // 9002 is dated one day after 9001.
    const struct {
        long id, causale, numero, cliente;
    } documenti[] = {{9001, 900, 1, 71}, {9002, 901, 2, 71}, {9003, 900, 3, 72}};
    for (const auto& d : documenti)
        db().ExecuteSQL(
            "INSERT INTO DOCUMENTO (ID, ID_CAUSALE, ID_SOCIETA, ID_SEDE_SOCIETA, ID_DEPOSITO, NUMERO, "
            "SERIE, ANNO, DATA_DOCUMENTO, DATA_MOVIMENTO, CLI_FAT_ID, TOTALE, TOTALE_IVA) "
            "VALUES (?, ?, 71, 71, 71, ?, '', ?, ?, ?, ?, '10', '2.2')",
            {qlonglong(d.id), qlonglong(d.causale), qlonglong(d.numero), anno,
             QDateTime(QDate(anno, 1, int(d.numero)), QTime()),
             QDateTime(QDate(anno, 1, int(d.numero)), QTime()), qlonglong(d.cliente)});
    db().ExecuteSQL("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, STATUS, ID_REFERENCE) "
                    "VALUES (NEXT VALUE FOR GEN_CC_USER_ID, 'neri', ?, 'COL', 'A', 71)",
                    {CPasswordHash::Make("Segreta1", 1000)});
    // The login gives this user its company: its reference is collaborator 71, who belongs to site
    // 71, which belongs to company 71. The next line checks that chain, because the documents were
    // inserted for that company.
    ASSERT_TRUE(admin()->GetUser()->CheckAuthentication("neri", "Segreta1"));
    ASSERT_EQ(admin()->GetUser()->GetIDSOCIETA(), 71);

    const CDorvoRequest apri(static_cast<CDorvoRequest::eSection>(1),
                             static_cast<CDorvoRequest::eOperation>(1), 71, 0, QString());
    // Posted like any other request of the program and delivered by the next line. Its key, 71, is
    // the customer that the card's title is searched for below.
    CDorvoRequestEvent::Post(&apri);
    QCoreApplication::sendPostedEvents(CDorvoRequestEvent::GetReceiver(), CDorvoRequestEvent::kType);
    QApplication::processEvents();
    auto* area = m_app->GetMainFrame()->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    QWidget* card = nullptr;
    for (QMdiSubWindow* w : area->subWindowList())
        if (w->windowTitle() == QStringLiteral("Cliente: 71 - ROSSI SPA"))
            card = w->widget();
    ASSERT_NE(card, nullptr) << messages().join(" | ").toStdString();
    // The rows' document keys of the card's pane of that class.
    const auto listedIds = [card](const char* className) {
        QStringList out;
        for (QWidget* pane : card->findChildren<QWidget*>())
            if (pane->inherits(className))
                if (auto* rows = pane->findChild<CDorvoListCtrl*>())
                    for (int row = 0; row < rows->GetItemCount(); ++row)
                        out << QString::number(rows->GetItemData(row, 0));
        return out;
    };
    // Newest first: 9002 of 2 January comes before 9001 of 1 January. The order is a document too
    // and shows in both panes; the invoice shows in this one only.
    EXPECT_EQ(listedIds("CChildListaDocumenti"), QStringList({"9002", "9001"}));
    EXPECT_EQ(listedIds("CChildListaOrdini"), QStringList({"9002"}));

    QWidget* pane = nullptr;
    for (QWidget* w : card->findChildren<QWidget*>())
        if (w->inherits("CChildListaDocumenti"))
            pane = w;
    ASSERT_NE(pane, nullptr);
    CDorvoListCtrl* rows = pane->findChild<CDorvoListCtrl*>();
    ASSERT_NE(rows, nullptr);
    QString aperto;
    // The title is taken and the window dismissed at once. `aperto` stays empty if no document
    // window opens, and that is what the last check looks at.
    whenModal("CDlgDocumento", [&](CDialog* dlg) {
        aperto = dlg->windowTitle();
        dlg->reject();
    });
    rows->SelectItem(1, true);
    ASSERT_NE(rows->GetOwner(), nullptr);
    // Told to the list's owner directly, without a synthetic mouse event. Row 1 is document 9001,
    // by the order checked above. The call returns after the handler has rejected the window it
    // opens.
    rows->GetOwner()->OnListDblClick(rows, 1, 0);
    EXPECT_FALSE(aperto.isEmpty()) << messages().join(" | ").toStdString();
}

// "Gestione emissioni buoni per vendita al banco" with the counter module on: a rule of each
// kind made from the list (the goods' rule on a category picked from the categories' list,
// the same one picked twice), each listed with its kind and threshold, and read back.
TEST_F(ShopWalk, AVoucherRuleOfEachKindMadeAndListed) {
    if (rows("SELECT COUNT(*) FROM SOCIETA WHERE ID = 1") == QStringList({"0"}))
        db().ExecuteSQL("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Ditta', 'Ditta S.r.l.')");
    CLoggedUser user = CLoggedUser::Current();
    user.SetIDSOCIETA(1);
    CLoggedUser::SetCurrent(user);
    db().ExecuteSQL("UPDATE MODULO SET F_ATTIVO = 1 WHERE ID = 20");
    db().ExecuteSQL("INSERT INTO CATEGORIA (ID, DESCRIZIONE) VALUES ('BEV', 'Bevande')");
    m_app->GetMainFrame()->OnCmdMsg(ShellCommands::ID_RICARICA_CONFIGURAZIONE);
    QApplication::processEvents();

    // One entry for each kind of rule: the radio button that selects it, the field that takes its
    // value and the value, then the text and the threshold. A valueId of 0 means the kind has no
    // value to type, and `category` that the rule is tied to a category. The entries follow the
    // order of F_TIPO, 0 to 3, in which the rows are read back.
    const struct Kind {
        int radio;
        int valueId;
        const char* value;
        const char* text;
        const char* threshold;
        bool category;
    } kinds[] = {{8477, 8479, "10", "Sconto 10", "50", false},
                 {8478, 8480, "5", "Buono 5 euro", "30", false},
                 {9360, 0, "", "Omaggio bevanda", "20", true},
                 {9365, 8852, "40", "Punti fedelta", "10", false}};
    QStringList steps;
    QStringList listedRows;
    std::function<void(CDialog*, size_t)> next;
    // Makes rule `i` from the list and then calls itself for the next one, through the event loop.
    // It captures the std::function by reference, which works because `next` lives in the test
    // body, and that waits in fire until the list closes. `list` and `i` have to go by value into
    // the handlers, which run after this call has returned.
    next = [&](CDialog* list, size_t i) {
        // All the rules are made: the list is read while it is still open, as kind, threshold and
        // text, and then closed, which lets fire return.
        if (i == std::size(kinds)) {
            listedRows.clear();
            CDorvoListCtrl* r = rowsOf(list);
            for (int row = 0; r && row < r->GetItemCount(); ++row)
                listedRows << r->GetItemText(row, 3) + "|" + r->GetItemText(row, 6) + "|" + r->GetItemText(row, 0);
            QTimer::singleShot(0, list, [list] { list->OnCancel(); });
            return;
        }
        whenModal("CDlgEmissioneBuono", [&, list, i](CDialog* form) {
            const Kind& k = kinds[i];
            steps << form->windowTitle();
            setEdit(form, 8473, k.text);
            auto* soglia = qobject_cast<QLineEdit*>(item(form, 8476));
            ASSERT_NE(soglia, nullptr);
            soglia->setText(k.threshold);
            emit soglia->textEdited(k.threshold);
            press(form, k.radio);
            // This value sits in a spin box and not in a line edit, so it is found by type and set
            // as a number; QSpinBox::setValue would clamp a value outside its range.
            if (k.valueId == 8852) {
                auto* spin = form->findChild<QSpinBox*>();
                ASSERT_NE(spin, nullptr);
                spin->setValue(QString(k.value).toInt());
            } else if (k.valueId) {
                auto* value = qobject_cast<QLineEdit*>(item(form, k.valueId));
                ASSERT_NE(value, nullptr);
                value->setText(k.value);
                emit value->textEdited(k.value);
            }
            // Shared by the rules with and without a category. The form, the list and the index
            // are copied, because the handler that makes this closure has returned when it runs. A
            // refused form is dismissed so that the remaining rules still get their turn, and the
            // log keeps its "saved i 0".
            const auto save = [&, form, list, i] {
                form->OnOK();
                steps << QString("saved %1 %2").arg(i).arg(!form->isVisible());
                if (form->isVisible()) {
                    m_responder->Answer(IDYES);
                    form->reject();
                }
                // Queued on the list, so that the form's modal loop has ended before "new" is
                // pressed again.
                QTimer::singleShot(0, list, [&, list, i] { next(list, i + 1); });
            };
            if (!k.category) {
                QTimer::singleShot(0, form, save);
                return;
            }
            press(form, 8484); // "Agli articoli indicati"
            // The category picked twice from its list.
            whenModal("CDlgListaCategorie", [&, form, save](CDialog* pick) {
                steps << QString("pick %1").arg(pickRow(pick, 0, "BEV"));
                press(pick, IDOK);
                whenModal("CDlgListaCategorie", [&, form, save](CDialog* again) {
                    steps << QString("pick again %1").arg(pickRow(again, 0, "BEV"));
                    press(again, IDOK);
                    QTimer::singleShot(0, form, save);
                });
                pressLater(form, 8418);
            });
            pressLater(form, 8418);
        });
        pressLater(list, CDorvoListDialogCore::IDC_NEW);
    };
    whenModal("CDlgListaEmissioneBuoni", [&](CDialog* list) { next(list, 0); });
    fire("Articoli", {"GESTIONI", "Gestione emissioni buoni per vendita al banco"});
    // Only the column of its own kind may be filled: "3|Punti fedelta|10|0|0|40|0|1" is threshold
    // 10, no discount, no amount, 40 points, no choice of articles, company 1. The rule on a
    // category is the only one with F_TIPO_ARTICOLI at 1.
    EXPECT_EQ(rows("SELECT F_TIPO, TESTO1, CAST(IMPORTO_SOGLIA AS NUMERIC(18,2)), CAST(SCONTO AS NUMERIC(18,2)), "
                   "CAST(IMPORTO AS NUMERIC(18,2)), NUMERO_PUNTI, F_TIPO_ARTICOLI, ID_SOCIETA "
                   "FROM EMISSIONE_BUONO ORDER BY F_TIPO"),
              QStringList({"0|Sconto 10|50|10|0|0|0|1", "1|Buono 5 euro|30|0|5|0|0|1",
                           "2|Omaggio bevanda|20|0|0|0|1|1", "3|Punti fedelta|10|0|0|40|0|1"}))
        << steps.join(" | ").toStdString() << " / " << messages().join(" | ").toStdString();
    // The category was picked twice in the form but has to be stored once.
    EXPECT_EQ(rows("SELECT ID_CATEGORIA FROM EMISSIONE_BUONO_CATEGORIA"), QStringList({"BEV"}))
        << steps.join(" | ").toStdString() << " / " << messages().join(" | ").toStdString();
    // Each new rule comes on top.
    EXPECT_EQ(listedRows, QStringList({"Punti|10.00|Punti fedelta", "Bene|20.00|Omaggio bevanda",
                                       "Importo|30.00|Buono 5 euro", "Sconto|50.00|Sconto 10"}));
    EXPECT_TRUE(messages().filter("Errore", Qt::CaseInsensitive).isEmpty()) << messages().join(" | ").toStdString();
}

namespace shop_walk_test {

// `modules` goes into the SQL as it stands, as a list of ids such as "20, 33". The seeds come
// after the VAT code "ES" because their articles refer to it, and the reload comes last so that it
// sees all of these rows.
void ShopWalk::counterShop(const QString& modules, const QStringList& seeds) {
    const QString machine = QDir(home()).filePath("machine-id");
    QFile f(machine);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("shop-walk-counter\n");
    // Closed here and not at the end of the function, so that the text is on disk when the station
    // key is worked out from the file.
    f.close();
    CStationKey::SetMachineIdFileForTesting(machine);
    if (rows("SELECT COUNT(*) FROM SOCIETA WHERE ID = 1") == QStringList({"0"}))
        db().ExecuteSQL("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Ditta', 'Ditta S.r.l.')");
    db().ExecuteSQL("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (10, 'Via Roma 1', 1)");
    CLoggedUser user = CLoggedUser::Current();
    user.SetIDSOCIETA(1);
    user.SetIDSEDESOCIETA(10);
    user.SetIDSEDEFATTURAZIONE(10);
    CLoggedUser::SetCurrent(user);
    // The key has to be asked for after the machine file is set. The row then makes this PC the
    // workstation CASSA1, the name the sales are later found under in DOCUMENTO.
    db().ExecuteSQL("INSERT INTO POSTAZIONE (ID, PRODOTTO) VALUES ('CASSA1', ?)", {CStationKey::Get()});
    db().ExecuteSQL(QStringLiteral("UPDATE MODULO SET F_ATTIVO = 1 WHERE ID IN (%1)").arg(modules));
    db().ExecuteSQL("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('ES', 'Esente', '0') "
                    "MATCHING (CODICE)");
    db().ExecuteSQL("UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('default/documento/iva', 'ES') "
                    "MATCHING (CHIAVE)");
    for (const QString& sql : seeds)
        db().ExecuteSQL(sql);
    CConfigReader::SetApplicationDatabase(&db());
    m_app->GetMainFrame()->OnCmdMsg(ShellCommands::ID_RICARICA_CONFIGURAZIONE);
    QApplication::processEvents();
}

// Returns null when there is no control panel, or no visible screen of that class after the tab
// was activated, for instance because its module is off; the callers assert on it. The class is
// given by name, as the screens come from the plug-ins.
QWidget* ShopWalk::counterDesk(const char* name) {
    QMdiSubWindow* panel = m_app->GetMainFrame()->FindControlPanel();
    auto* view = panel ? qobject_cast<CViewMain*>(panel->widget()) : nullptr;
    if (!view)
        return nullptr;
    CDorvoTabCtrl* tabs = view->GetTabCtrl();
    for (int i = 0; i < tabs->GetItemCount(); ++i) {
        QString title;
        tabs->GetPageTitle(i, title);
        if (title == "Banco")
            tabs->ActivatePage(i);
    }
    QApplication::processEvents();
    for (QWidget* w : view->findChildren<QWidget*>())
        if (w->inherits(name) && w->isVisibleTo(view))
            return w;
    return nullptr;
}

// A room with a table whose open ticket has an order of three pizzas and a cover for two, the
// cover charged by the number of covers.
QStringList restaurantSeeds() {
    // Ticket 8 stands on table 12 of room 3, and document 900 is its order. The bill comes to 2
    // covers at 1.50 plus 3 pizzas at 7.00, that is 3.00 + 21.00 = 24.00, the total the cases
    // check. With the exempt VAT code the net and the gross price are equal. The ticket starts in
    // state 1, and the cases expect 2 once it is paid.
    return {"UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES "
            "('default/ristorazione/coperto/tipo', '1') MATCHING (CHIAVE)",
            "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES "
            "('default/ristorazione/coperto/descrizione', 'COPERTO') MATCHING (CHIAVE)",
            "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES "
            "('default/banco/precisione/prezzi', '2') MATCHING (CHIAVE)",
            "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA, PREZZO_PZ_EURO, PREZZO_PZ_EURO_IVATO) VALUES "
            "('PIZZA', 'Margherita', 'ES', '7', '7')",
            "INSERT INTO SALA (ID, DESCRIZIONE) VALUES (3, 'Terrazza')",
            "INSERT INTO TAVOLO (ID_SALA, NUMERO, MAX_COPERTI) VALUES (3, 12, 4)",
            "INSERT INTO COMANDA (ID, NUMERO_COPERTI, PREZZO_COPERTO, ID_STATO_COMANDA) VALUES (8, 2, '1.5', 1)",
            "INSERT INTO COMANDA_TAVOLO (ID_COMANDA, ID_SALA, NUMERO_TAVOLO) VALUES (8, 3, 12)",
            "INSERT INTO DOCUMENTO (ID, ID_CAUSALE, SERIE, NUMERO, ANNO, DATA_DOCUMENTO, DATA_MOVIMENTO) "
            "VALUES (900, 46, 'O', 1, 2026, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP)",
            "INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, NRIGA, ID_ARTICOLO, DESCRIZIONE, QUANTITA, PREZZO, "
            "PREZZO_IVATO, ID_IVA, ALIQUOTA_IVA, TIPO, MOLTIPLICATORE_QTA, COEFFICIENTE_UM, SCONTA_IVA) VALUES "
            "(90001, 900, 1, 'PIZZA', 'Margherita', '3', '7', '7', 'ES', '0', 'A', 1, '1', 1)",
            "INSERT INTO COMANDA_ORDINE (ID_COMANDA, ID_ORDINE) VALUES (8, 900)"};
}

// The desk's bill: "description|quantity|price" a row.
QStringList bill(QWidget* desk) {
    // Reads columns 2, 4 and 6 as shown, so prices come with the decimals of the display, like
    // "Margherita|3|7.00". A desk without the list gives an empty bill.
    QStringList out;
    auto* list = qobject_cast<CDorvoListCtrl*>(CDialogItem::Find(desk, 8896));
    for (int row = 0; list && row < list->GetItemCount(); ++row)
        out << list->GetItemText(row, 2) + "|" + list->GetItemText(row, 4) + "|" + list->GetItemText(row, 6);
    return out;
}

// The desk is handed back through a reference because googletest's fatal assertions need a
// function that returns void. Callers wrap the call in ASSERT_NO_FATAL_FAILURE; otherwise they
// would go on with a null desk.
void ShopWalk::tableBill(QWidget*& desk) {
    counterShop("20, 33", restaurantSeeds());
    desk = counterDesk("CChildDeskRistorazione");
    ASSERT_NE(desk, nullptr) << messages().join(" | ").toStdString();
    // Called by name because the desk is known here only as a QWidget. The arguments have to be of
    // type long to match, and invokeMethod returns false if no such method is found. The direct
    // connection runs it before the next line; 3 and 12 are the seeded room and table.
    ASSERT_TRUE(QMetaObject::invokeMethod(desk, "EmettiContoTavolo", Qt::DirectConnection, Q_ARG(long, 3L),
                                          Q_ARG(long, 12L), Q_ARG(long, -1L)));
    QApplication::processEvents();
    // Every case on the table's bill starts from exactly these two rows, the covers first.
    ASSERT_EQ(bill(desk), QStringList({"COPERTO|2|1.50", "Margherita|3|7.00"}))
        << messages().join(" | ").toStdString();
}

// The desk's buttons are found by their exact caption; null when none has it.
QPushButton* button(QWidget* desk, const QString& text) {
    for (QPushButton* b : desk->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace shop_walk_test

// The table's bill on the restaurant desk in the program's frame at 1024x768, whole and in the
// split mode: nothing of the desk lies over the list (the touch column stood over its right
// columns, "Prezzo (i.i.)" cut to "€ 1,"), and every amount shows whole.
TEST_F(ShopWalk, TheBillShowsItsAmountsWholeAt1024x768InTheSplitModeToo) {
    // Without a screen of this size the measures below would mean nothing, so the test ends here
    // without checking any.
    if (!OnScreen(QSize(1024, 768)))
        return;
    QWidget* d = nullptr;
    ASSERT_NO_FATAL_FAILURE(tableBill(d));
    QPushButton* dividi = button(d, "DIVIDI CONTO");
    ASSERT_NE(dividi, nullptr);
    auto* l = qobject_cast<CDorvoListCtrl*>(CDialogItem::Find(d, 8896));
    ASSERT_NE(l, nullptr);
    auto* celle = qobject_cast<CDorvoListItemDelegate*>(l->itemDelegate());
    ASSERT_NE(celle, nullptr);
    QMainWindow* frame = m_app->GetMainFrame();
    // The whole bill is measured first and the split mode second. The button is clicked only on
    // the second turn, so both turns look at the same desk and the same bill.
    for (bool split : {false, true}) {
        SCOPED_TRACE(split ? "split" : "whole");
        if (split)
            dividi->click();
        QApplication::processEvents();
        // The list and the other widgets have different parents, so all of them are mapped into
        // the frame's coordinates before they are compared.
        const QRect lista(l->mapTo(frame, QPoint(0, 0)), l->size());
        EXPECT_TRUE(frame->rect().contains(lista)) << lista.x() << "+" << lista.width();
        for (QWidget* w : d->findChildren<QWidget*>()) {
            // Left out are the widgets that overlap the list by nature: those that contain it,
            // those inside it such as its viewport and header, and separate windows. Hidden ones
            // cover nothing.
            if (!w->isVisible() || w == l || w->isAncestorOf(l) || l->isAncestorOf(w) || w->isWindow())
                continue;
            const QRect r(w->mapTo(frame, QPoint(0, 0)), w->size());
            EXPECT_FALSE(r.intersects(lista))
                << w->metaObject()->className() << " at " << r.x() << "+" << r.width() << " over the list at "
                << lista.x() << "+" << lista.width();
        }
        // Adds up the widths of the columns that show. If the sum is within the viewport, no
        // column needs scrolling to be seen.
        int usata = 0;
        for (int c = 0; c < l->GetColumnCount(); ++c) {
            if (!l->GetColumnVisible(c) || l->GetColumnWidth(c) <= 0)
                continue;
            usata += l->GetColumnWidth(c);
            CDorvoListColumnInfo info;
            l->GetColumn(c, info);
            // CutText gives what a cell had to shorten, so an empty result for every cell means
            // that the amounts can be read in full.
            for (int r = 0; r < l->GetItemCount(); ++r)
                EXPECT_EQ(celle->CutText(r, c), QString()) << info.m_title.toStdString();
        }
        EXPECT_LE(usata, l->viewport()->width());
    }
}

// The table's bill on the restaurant desk, split equally in three: three documents, each paid,
// together the bill; the ticket closed; the daily report's cash is the bill's total.
TEST_F(ShopWalk, ATablesBillSplitInThreeAndTheDailyReport) {
    QWidget* d = nullptr;
    ASSERT_NO_FATAL_FAILURE(tableBill(d));

    // "RIPARTISCI CONTO": three bills, no set meal; each part closed in cash.
    QStringList steps;
    // Arms the handler for closing window `n`. The three windows come one after another within a
    // single click of the button, so each handler arms the next before its own window is
    // confirmed. whenEachModal is needed since they are all of one class, and the mark it sets
    // keeps the new handler off the window still open.
    std::function<void(int)> part = [&](int n) {
        whenEachModal("CDlgChiusuraVendita", [&, n](CDialog* closing) {
            auto* total = qobject_cast<QLineEdit*>(item(closing, 8657));
            steps << QString("part %1 %2").arg(n).arg(total ? total->text() : "?");
            if (n < 3)
                part(n + 1);
            QTimer::singleShot(0, closing, [closing] { closing->OnOK(); });
        });
    };
    whenModal("CDlgRipartizioneConto", [&](CDialog* split) {
        setEdit(split, 8857, "3");
        auto* meal = qobject_cast<QComboBox*>(item(split, 8858));
        ASSERT_NE(meal, nullptr);
        meal->setCurrentIndex(meal->findText("NO"));
        auto* all = qobject_cast<QLineEdit*>(item(split, 8856));
        steps << "total " + (all ? all->text() : QString("?"));
        auto* each = qobject_cast<QLineEdit*>(item(split, 8871));
        steps << "each " + (each ? each->text() : QString("?"));
        part(1);
        QTimer::singleShot(0, split, [split] { split->OnOK(); });
    });
    QPushButton* ripartisci = button(d, "RIPARTISCI CONTO");
    ASSERT_NE(ripartisci, nullptr);
    // A window left open by a step that went wrong fails the walk and is closed.
    QTimer watchdog;
    armWatchdog(watchdog, [&](QDialog*) { return "steps: " + steps.join(" | "); });
    // Blocks until the split window and the three closings are done, so `steps` is complete
    // afterwards. The watchdog is stopped explicitly because the test goes on to open the report's
    // parameters, which do not belong to this step.
    ripartisci->click();
    watchdog.stop();
    QApplication::processEvents();
    // The equal share shown is 24.00 / 3 = 8.00, but the parts actually charged are 7.99, 7.99 and
    // 8.02. The last one takes up the difference, 24.00 - 2 x 7.99 = 8.02, so together they make
    // exactly the bill.
    EXPECT_EQ(steps, QStringList({"total 24,00", "each 8,00", "part 1 € 7,99", "part 2 € 7,99", "part 3 € 8,02"}))
        << messages().join(" | ").toStdString();
    // Document 900 is the table's order and not a sale, so it is left out of the sum.
    EXPECT_EQ(rows("SELECT COUNT(*), CAST(SUM(CAST(TOTALE AS NUMERIC(18,2))) AS NUMERIC(18,2)) FROM DOCUMENTO "
                   "WHERE ID <> 900"),
              QStringList({"3|24"}))
        << messages().join(" | ").toStdString();
    EXPECT_EQ(rows("SELECT CAST(SUM(CAST(VALORE AS NUMERIC(18,2))) AS NUMERIC(18,2)) FROM PAGAMENTO_BANCO"),
              QStringList({"24"}));
    EXPECT_EQ(rows("SELECT ID_STATO_COMANDA FROM COMANDA WHERE ID = 8"), QStringList({"2"}));
    EXPECT_TRUE(messages().filter("Errore", Qt::CaseInsensitive).isEmpty()) << messages().join(" | ").toStdString();

    // F10: the daily report, its cash against the three parts.
    CDorvoReportLauncher::InstallShippedReports(CORVA_SHIPPED_REPORTS, CDorvoReportLauncher::ReportFolder());
    QMdiArea* area = m_app->GetMainFrame()->GetMdiArea();
    const int before = area->subWindowList().size();
    // The key goes where a user's would, to the widget with the focus, or to the desk itself when
    // none has it.
    QWidget* code = d->focusWidget() ? d->focusWidget() : d;
    // The report's parameters come first: today, the shop's company, every operator (the sale
    // was not the logged user's), confirmed.
    QString parametri;
    // Waits for the base class CDorvoParserDialog and notes the concrete class it finds, which is
    // checked afterwards. It belongs to the desk and is stopped after the key press, so that it
    // does not go on polling if the window never came.
    auto* conferma = new QTimer(d);
    QObject::connect(conferma, &QTimer::timeout, conferma, [&parametri, conferma] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->inherits("CDorvoParserDialog"))
            return;
        parametri = QString::fromLatin1(modal->metaObject()->className());
        conferma->stop();
        // Both choices are looked for in every combo, so the code does not depend on which combo
        // is which. One that has neither text keeps its value.
        for (QComboBox* combo : modal->findChildren<QComboBox*>()) {
            for (const QString& scelta : {QStringLiteral(" *** Tutti gli operatori *** "), QStringLiteral("Ditta")}) {
                const int riga = combo->findText(scelta, Qt::MatchStartsWith);
                if (riga >= 0) {
                    combo->setCurrentIndex(riga);
                    emit combo->activated(riga);
                }
            }
        }
        if (auto* dialog = qobject_cast<CDialog*>(modal))
            dialog->OnOK();
    });
    conferma->start(20);
    // The key posts a request that the next line delivers. The parameter window runs its modal
    // loop inside these calls, and that loop is where the timer above gets its ticks.
    QTest::keyClick(code, Qt::Key_F10);
    QCoreApplication::sendPostedEvents(CDorvoRequestEvent::GetReceiver(), CDorvoRequestEvent::kType);
    conferma->stop();
    EXPECT_EQ(parametri, "CDlgParserBanco");
    QApplication::processEvents();
    const QList<QMdiSubWindow*> windows = area->subWindowList();
    ASSERT_EQ(windows.size(), before + 1) << messages().join(" | ").toStdString();
    // subWindowList returns the windows in order of creation by default, so the last one is the
    // report just opened; the count checked above rules out an older window.
    auto* view = qobject_cast<CDorvoReportPrintViewSimple*>(windows.last()->widget());
    ASSERT_NE(view, nullptr);
    QStringList report;
    const CDorvoReportEx& printed = view->GetReportDocument()->GetReport();
    // GetRowItems gives for each row the index of its last item, so a row runs from `first` to
    // `last` inclusive. With the values 2 and 5 the rows would be items 0 to 2 and 3 to 5. Items
    // that are not text boxes, such as lines, are skipped.
    int first = 0;
    for (int last : printed.GetRowItems()) {
        QStringList row;
        for (int i = first; i <= last; ++i)
            if (const auto* box = dynamic_cast<const CDRTextBoxEx*>(printed.GetReportItems()[i]))
                row << box->m_strText;
        report << row.join('|');
        first = last + 1;
    }
    // Three cash payments, one for each part of the bill, that add up to the 24.00 of the table.
    EXPECT_TRUE(report.contains("CONTANTI|3|24,00")) << report.join(" / ").toStdString();
    EXPECT_TRUE(report.contains("Contanti netti in cassa|24,00")) << report.join(" / ").toStdString();
    // Printed to a PDF file, its text read back.
    const QString pdf = QDir(home()).filePath("rapporto.pdf");
    ASSERT_TRUE(view->GetReportDocument()->Export(pdf, 2)) << messages().join(" | ").toStdString();
    QProcess text;
    // Needs the pdftotext tool on the machine. The final "-" sends the text to standard output,
    // where it is read, and -layout keeps the columns of the page. If the program cannot be
    // started, waitForFinished returns false and the assertion stops the test.
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(kHangLimitMs));
    const QString printedText = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printedText.contains("24,00")) << printedText.toStdString();
}

namespace shop_walk_test {

// A point of the grid's viewport on its item `index`; null when none shows.
QPoint pointOf(CArrayCtrl* grid, int index) {
    // Probes the viewport in steps of 4 pixels and asks the grid what lies there, so no layout has
    // to be worked out here; an item has to be larger than the step to be met for certain. The
    // scan begins at 2,2, so a point it finds is never the null point that stands for "not found".
    const QSize size = grid->viewport()->size();
    for (int y = 2; y < size.height(); y += 4)
        for (int x = 2; x < size.width(); x += 4)
            if (grid->HitTest(QPoint(x, y)) == index)
                return QPoint(x, y);
    return QPoint();
}
// Clicks the grid's item showing `text`; false when none does.
bool clickItem(QWidget* window, int id, const QString& text) {
    // Goes through a real mouse click and not a call, so it also proves that the button can be
    // reached: an item that exists but is scrolled out of view gives false. The first item with
    // exactly this text is taken.
    auto* grid = qobject_cast<CDorvoButtonListCtrl*>(item(window, id));
    if (!grid)
        return false;
    for (int i = 0; i < grid->GetItemCount(); ++i)
        if (grid->GetItemText(i) == text) {
            const QPoint p = pointOf(grid, i);
            if (p.isNull())
                return false;
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, p);
            QApplication::processEvents();
            return true;
        }
    return false;
}
// Runs `act` on the window of class `name` that `trigger` opens, inside its modal loop.
void onModal(const std::function<void()>& trigger, const char* name, std::function<void(CDialog*)> act) {
    // The counterpart of whenModal for a trigger that blocks: when it returns, the window has been
    // handled and closed. That is why the callers may capture locals and loop variables by
    // reference, and may simply write one step after another. whenEachModal does the waiting
    // because the same class is opened again and again.
    whenEachModal(name, std::move(act));
    trigger();
}

} // namespace shop_walk_test

// "...": a layout "Bar" with two sections, a button each; back on the screen, the sections and
// their buttons sell the two articles, and the sale closes in cash.
TEST_F(ShopWalk, ALayoutWithTwoSectionsAndItsButtonsSell) {
    counterShop("20, 26", {"INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA, PREZZO_PZ_EURO, PREZZO_PZ_EURO_IVATO) "
                           "VALUES ('PANE', 'Pane', 'ES', '1.5', '1.5')",
                           "INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA, PREZZO_PZ_EURO, PREZZO_PZ_EURO_IVATO) "
                           "VALUES ('ACQUA', 'Acqua', 'ES', '1', '1')"});
    QWidget* d = counterDesk("CChildDeskTouch");
    ASSERT_NE(d, nullptr) << messages().join(" | ").toStdString();
    QStringList steps;
    QTimer watchdog;
    // These steps do not go through fire, so they need a watchdog of their own. It covers
    // configuration, sale and closing together, and is stopped near the end of the test.
    armWatchdog(watchdog, [&](QDialog*) { return "steps: " + steps.join(" | "); });
    const struct {
        const char* section;
        const char* article;
    } sections[] = {{"Panetteria", "PANE"}, {"Bevande", "ACQUA"}};
    onModal([&] { press(d, 8650); }, "CDlgTouchConfigura", [&](CDialog* config) {
        setEdit(config, 8939, "Bar");
        press(config, 8646);
        for (const auto& s : sections) {
            onModal([&] { press(config, 8404); }, "CDlgTouchSezione", [&](CDialog* section) {
                setEdit(section, 9746, s.section);
                press(section, IDOK);
                steps << QString("section %1 %2").arg(s.section).arg(!section->isVisible());
            });
            // The click is needed for its effect and not just for the log: it selects the section
            // just made, so that the button added next belongs to it.
            steps << QString("selected %1").arg(clickItem(config, 8412, s.section));
            onModal([&] { press(config, 8407); }, "CDlgTouchPulsante", [&](CDialog* button) {
                onModal([&] { press(button, 9961); }, "CDlgListaArticoli", [&](CDialog* list) {
                    setEdit(list, 9112, s.article);
                    press(list, 9110);
                    steps << QString("article %1").arg(pickRow(list, 0, s.article));
                    press(list, IDOK);
                });
                press(button, IDOK);
                steps << QString("button %1 %2").arg(s.article).arg(!button->isVisible());
            });
        }
        press(config, IDOK);
        steps << QString("configured %1").arg(!config->isVisible());
    });
    // Ordered by the section's key, which follows the order of creation. The join shows each
    // button under the section that was selected when it was made.
    EXPECT_EQ(rows("SELECT S.DESCRIZIONE, P.ID_ARTICOLO FROM TOUCH_SEZIONE S JOIN TOUCH_PULSANTE P ON "
                   "P.ID_SEZIONE = S.ID ORDER BY S.ID"),
              QStringList({"Panetteria|PANE", "Bevande|ACQUA"}))
        << steps.join(" | ").toStdString() << " / " << messages().join(" | ").toStdString();

    // Selling through the sections' buttons.
    for (const auto& s : sections) {
        // The section's button has to be clicked first, since it brings up that section's
        // articles. An article's button is then found by its description, "Pane" for PANE, as no
        // caption was typed for it.
        EXPECT_TRUE(clickItem(d, 8388, s.section)) << s.section;
        EXPECT_TRUE(clickItem(d, 8387, s.article == QString("PANE") ? "Pane" : "Acqua")) << s.article;
    }
    auto* list = qobject_cast<CDorvoListCtrl*>(CDialogItem::Find(d, 8896));
    ASSERT_NE(list, nullptr);
    QStringList sold;
    for (int row = 0; row < list->GetItemCount(); ++row)
        sold << list->GetItemText(row, 1) + "|" + list->GetItemText(row, 4);
    // The newest sale is on top of the list: ACQUA was sold second and comes first.
    EXPECT_EQ(sold, QStringList({"ACQUA|1", "PANE|1"})) << messages().join(" | ").toStdString();
    // F4 closes the sale in cash.
    onModal([&] { QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_F4); }, "CDlgChiusuraVendita",
            [&](CDialog* closing) {
                auto* total = qobject_cast<QLineEdit*>(item(closing, 8657));
                steps << "closing " + (total ? total->text() : QString("?"));
                // A five-euro note.
                auto* payments = qobject_cast<CDorvoListEditableCtrl*>(item(closing, 8851));
                ASSERT_NE(payments, nullptr);
                // The payment row to fill is told by its stored key, 1, the same number found
                // below in ID_TIPO_PAGAMENTO, and not by its position.
                for (int r = 0; r < payments->GetItemCount(); ++r)
                    if (payments->GetItemData(r, 0) == 1)
                        payments->EditItemText(r, 1, "5");
                QApplication::processEvents();
                // The sale is 1.50 + 1.00 = 2.50, and a note of 5 leaves 5.00 - 2.50 = 2.50 of
                // change.
                auto* change = qobject_cast<QLineEdit*>(item(closing, 8655));
                steps << "change " + (change ? change->text() : QString("?"));
                closing->OnOK();
            });
    EXPECT_EQ(rows("SELECT CAST(TOTALE AS NUMERIC(18,2)), POSTAZIONE FROM DOCUMENTO"), QStringList({"2.5|CASSA1"}))
        << steps.join(" | ").toStdString() << " / " << messages().join(" | ").toStdString();
    // The stored payment is what stays in the till, 2.50, and not the 5 handed over.
    EXPECT_EQ(rows("SELECT ID_TIPO_PAGAMENTO, CAST(VALORE AS NUMERIC(18,2)) FROM PAGAMENTO_BANCO"),
              QStringList({"1|2.5"}))
        << steps.join(" | ").toStdString();
    EXPECT_TRUE(steps.contains("change € 2,50")) << steps.join(" | ").toStdString();
    watchdog.stop();
    EXPECT_TRUE(messages().filter("Errore", Qt::CaseInsensitive).isEmpty()) << messages().join(" | ").toStdString();
}

// The table's bill closed whole with F4, paid with a note: one document at the bill's total,
// the cash net of the change, the ticket closed and the table free again.
TEST_F(ShopWalk, ATablesBillClosedWhole) {
    QWidget* d = nullptr;
    ASSERT_NO_FATAL_FAILURE(tableBill(d));
    QStringList steps;
    onModal([&] { QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_F4); }, "CDlgChiusuraVendita",
            [&](CDialog* closing) {
                auto* total = qobject_cast<QLineEdit*>(item(closing, 8657));
                steps << "closing " + (total ? total->text() : QString("?"));
                auto* payments = qobject_cast<CDorvoListEditableCtrl*>(item(closing, 8851));
                ASSERT_NE(payments, nullptr);
                // 30 is handed over for a bill of 24.00; the payment checked below has to be 24,
                // without the 6 given back as change.
                for (int r = 0; r < payments->GetItemCount(); ++r)
                    if (payments->GetItemData(r, 0) == 1)
                        payments->EditItemText(r, 1, "30");
                QApplication::processEvents();
                closing->OnOK();
                steps << QString("closed %1").arg(!closing->isVisible());
                // No watchdog runs in this case, so a closing that was refused has to be dismissed
                // here; otherwise the key click above would never return.
                if (closing->isVisible()) {
                    m_responder->Answer(IDYES);
                    closing->reject();
                }
            });
    EXPECT_EQ(steps, QStringList({"closing € 24,00", "closed 1"})) << messages().join(" | ").toStdString();
    EXPECT_EQ(rows("SELECT CAST(TOTALE AS NUMERIC(18,2)), POSTAZIONE FROM DOCUMENTO WHERE ID <> 900"),
              QStringList({"24|CASSA1"}))
        << messages().join(" | ").toStdString();
    EXPECT_EQ(rows("SELECT ID_TIPO_PAGAMENTO, CAST(VALORE AS NUMERIC(18,2)) FROM PAGAMENTO_BANCO"),
              QStringList({"1|24"}));
    EXPECT_EQ(rows("SELECT ID_STATO_COMANDA FROM COMANDA WHERE ID = 8"), QStringList({"2"}));
    // One row ties the ticket to its bill, as it was closed with a single document.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM COMANDA_CONTO WHERE ID_COMANDA = 8"), QStringList({"1"}));
    EXPECT_TRUE(messages().filter("Errore", Qt::CaseInsensitive).isEmpty()) << messages().join(" | ").toStdString();
}

// "Gestione documenti", a document selected, F7: "Stampa documento" with its preview ticked
// opens the preview of the causal's own model; with another model chosen, of that one.
TEST_F(ShopWalk, ThePreviewOfADocumentOpensWithItsOwnModelAndWithAnother) {
    const QDate today = QDate::currentDate();
    for (const QString& s : {
             QStringLiteral("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (71, 'Alfa', 'Alfa S.r.l.')"),
             QStringLiteral("INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (71, 'Via Roma 1', 71)"),
             QStringLiteral("INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (71, 'Neri', 'Ugo', 71)"),
             QStringLiteral("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (71, 'ROSSI SPA', 1)"),
             QStringLiteral("INSERT INTO INFO_STAMPA (NUMERO, CATEGORIA, PERCORSO, REPORT, F_ATTIVA) VALUES (9701, "
                            "'documenti', 'Ricevuta fiscale', 'documento_magazzino/doc_mg_ricevuta_fiscale.xml', 1)"),
         })
        db().ExecuteSQL(s);
    // An invoice (the causal's model "@fattura.xml"), among the documents of every module.
    db().ExecuteSQL("INSERT INTO CAUSALE_MODULO (ID_CAUSALE, ID_MODULO) SELECT 101, M.ID FROM MODULO M WHERE NOT "
                    "EXISTS (SELECT 1 FROM CAUSALE_MODULO C WHERE C.ID_CAUSALE = 101 AND C.ID_MODULO = M.ID)");
    // The only document in the search, dated today for customer 71. Its number 1 appears in the
    // preview's title as "00001".
    db().ExecuteSQL("INSERT INTO DOCUMENTO (ID, ID_CAUSALE, ID_SOCIETA, ID_SEDE_SOCIETA, ID_DEPOSITO, NUMERO, SERIE, "
                    "ANNO, DATA_DOCUMENTO, DATA_MOVIMENTO, CLI_FAT_ID, CLI_FAT_RAGIONE_SOCIALE, TOTALE, TOTALE_IVA) "
                    "VALUES (9001, 101, 71, 71, 71, 1, '', ?, ?, ?, 71, 'ROSSI SPA', '12.2', '2.2')",
                    {today.year(), QDateTime(today, QTime()), QDateTime(today, QTime())});
    db().ExecuteSQL("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, STATUS, ID_REFERENCE) "
                    "VALUES (NEXT VALUE FOR GEN_CC_USER_ID, 'neri', ?, 'COL', 'A', 71)",
                    {CPasswordHash::Make("Segreta1", 1000)});
    ASSERT_TRUE(admin()->GetUser()->CheckAuthentication("neri", "Segreta1"));
    // Puts the shipped templates into the folder the program reads its reports from; the previews
    // below are told apart by the file name of their template.
    CDorvoReportLauncher::InstallShippedReports(CORVA_SHIPPED_REPORTS, CDorvoReportLauncher::ReportFolder());

    fire("Magazzino", {"GESTIONI", "Gestione documenti"});
    QMdiArea* area = m_app->GetMainFrame()->GetMdiArea();
    QWidget* search = nullptr;
    for (QMdiSubWindow* w : area->subWindowList())
        if (w->widget() && w->widget()->inherits("CViewRicercaDocumento"))
            search = w->widget();
    ASSERT_NE(search, nullptr) << messages().join(" | ").toStdString();
    // The company is chosen as a user would, with the signal sent by hand, so that the search
    // covers company 71, which owns the document.
    if (auto* societa = qobject_cast<QComboBox*>(item(search, 219))) {
        societa->setCurrentIndex(societa->findText("Alfa", Qt::MatchContains));
        emit societa->activated(societa->currentIndex());
    }
    press(search, 104); // "Cerca"
    QApplication::processEvents();
    auto* list = search->findChild<CDorvoListCtrl*>();
    ASSERT_NE(list, nullptr);
    // Fatal, since the previews below work on row 0 and take it to be this document.
    ASSERT_EQ(list->GetItemCount(), 1) << messages().join(" | ").toStdString();

    // The preview's title and template; closed after.
    const auto preview = [&](bool otherModel) {
        whenModal("CSelezionaTipoStampaDocumento", [otherModel](CDialog* dlg) {
            auto* anteprima = qobject_cast<QAbstractButton*>(item(dlg, 9675));
            EXPECT_TRUE(anteprima && anteprima->isChecked()) << "the preview is ticked by default";
            if (otherModel) {
                // The option for another model is switched on first, then the model is chosen by
                // the name it was given in INFO_STAMPA above.
                press(dlg, 9807);
                auto* models = qobject_cast<QComboBox*>(item(dlg, 9806));
                if (models)
                    models->setCurrentIndex(models->findText("Ricevuta fiscale"));
            }
            QTimer::singleShot(0, dlg, [dlg] { dlg->OnOK(); });
        });
        const int before = int(area->subWindowList().size());
        // Row and focus are set again each time, since the preview before may have taken both, and
        // F7 goes to the list.
        list->UnselectAllItems();
        list->SelectItem(0, true);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_F7);
        QCoreApplication::sendPostedEvents(CDorvoRequestEvent::GetReceiver(), CDorvoRequestEvent::kType);
        QApplication::processEvents();
        const QList<QMdiSubWindow*> windows = area->subWindowList();
        if (int(windows.size()) != before + 1)
            return QStringLiteral("no preview: ") + messages().join(" | ");
        auto* view = qobject_cast<CDorvoReportPrintViewSimple*>(windows.last()->widget());
        if (!view)
            return QStringLiteral("not a preview");
        const QString out = view->GetDocument()->GetTitle() + ": " +
                            QFileInfo(view->GetReportDocument()->GetReport().GetModulePath()).fileName();
        // Deleted and not just closed, so that the window is gone at once and the area is as it
        // was before the next preview is counted.
        delete windows.last();
        QApplication::processEvents();
        return out;
    };
    const QString title = QStringLiteral("FATTURA 00001 del %1: ").arg(today.toString("dd/MM/yyyy"));
    EXPECT_EQ(preview(false), title + "doc_mg_fattura.xml");
    EXPECT_EQ(preview(true), title + "doc_mg_ricevuta_fiscale.xml");
    // Stricter than the other cases: neither preview may show a message of any kind.
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
}

// The control panel fills its frame whatever was opened and closed before it: a search view
// and a partner's card, each closed.
TEST_F(ShopWalk, ThePanelFillsTheFrameAfterASearchAndACardWereClosed) {
    db().ExecuteSQL("INSERT INTO AZIENDA (ID, RAGIONESOCIALE, F_TIPO_RAPPORTO) VALUES (71, 'ROSSI SPA', 1)");
    m_app->GetMainFrame()->resize(1024, 768);
    QApplication::processEvents();
    QMdiArea* area = m_app->GetMainFrame()->GetMdiArea();
    QMdiSubWindow* panel = m_app->GetMainFrame()->FindControlPanel();
    ASSERT_NE(panel, nullptr);
    // The panel's frame, its view and the view's tab control, as the user sees them.
    const auto filled = [&] {
        QApplication::processEvents();
        const QRect room = area->viewport()->rect();
        auto* view = qobject_cast<CViewMain*>(panel->widget());
        const bool fills = panel->isMaximized() && panel->geometry() == room && view &&
                           view->size() == panel->contentsRect().size() &&
                           view->GetTabCtrl()->width() >= view->width() - 20 &&
                           view->GetTabCtrl()->height() >= view->height() - 60;
        return fills ? QStringLiteral("fills")
                     : QStringLiteral("panel %1x%2 view %3x%4 in %5x%6")
                           .arg(panel->width())
                           .arg(panel->height())
                           .arg(view ? view->width() : -1)
                           .arg(view ? view->height() : -1)
                           .arg(room.width())
                           .arg(room.height());
    };
    ASSERT_EQ(filled(), "fills");

    const auto closeAllButThePanel = [&] {
        // subWindowList returns a list of its own, so closing windows does not disturb the loop
        // over it.
        for (QMdiSubWindow* w : area->subWindowList())
            if (w != panel)
                w->close();
        QApplication::processEvents();
    };
    fire("Soggetti", {"GESTIONE CLIENTI", "Ricerca cliente"});
    // Two windows, the panel and the search. Without this check a search that never opened would
    // leave the panel untouched and the test would pass for nothing.
    ASSERT_EQ(area->subWindowList().size(), 2) << messages().join(" | ").toStdString();
    closeAllButThePanel();
    EXPECT_EQ(filled(), "fills") << "after the search";

    const CDorvoRequest apri(static_cast<CDorvoRequest::eSection>(1), static_cast<CDorvoRequest::eOperation>(1), 71,
                             0, QString());
    CDorvoRequestEvent::Post(&apri);
    QCoreApplication::sendPostedEvents(CDorvoRequestEvent::GetReceiver(), CDorvoRequestEvent::kType);
    QApplication::processEvents();
    ASSERT_EQ(area->subWindowList().size(), 2) << messages().join(" | ").toStdString();
    closeAllButThePanel();
    EXPECT_EQ(filled(), "fills") << "after the card";
}

// --- A stored row opened with "Modifica" and confirmed untouched -------------------------------

namespace shop_walk_test {

// The fuel station's windows run as well (the "Distributore" page and its plug-in), for a user of
// the shop's company and site (the station's tanks and dispensers belong to them).
class UntouchedForms : public ShopWalk {
protected:
    // Runs inside ShopWalk::SetUp after its own login, so the second login here is the one that
    // counts: the user's reference is collaborator 50, of site 10, of company 1. The plug-in
    // loaded here comes before the three common ones and is therefore terminated after them.
    void beforeStart() override {
        for (const char* sql :
             {"UPDATE MODULO SET F_ATTIVO = 1 WHERE ID = 22",
              "UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES ('22', 'Ordinaria', '22') "
              "MATCHING (CODICE)",
              "UPDATE OR INSERT INTO UNITA_MISURA (ID, DESCRIZIONE) VALUES ('PZ', 'Pezzi')",
              "INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Stazione', 'Stazione S.r.l.')",
              "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (10, 'Via Roma 1', 1)",
              "INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (50, 'Neri', 'Ugo', 10)"})
            db().ExecuteSQL(sql);
        db().ExecuteSQL("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, STATUS, ID_REFERENCE) "
                        "VALUES (NEXT VALUE FOR GEN_CC_USER_ID, 'ugo', ?, 'COL', 'A', 50)",
                        {CPasswordHash::Make("Segreta1", 1000)});
        ASSERT_TRUE(admin()->GetUser()->CheckAuthentication("ugo", "Segreta1"));
        ASSERT_EQ(admin()->GetUser()->GetIDSOCIETA(), 1);
        loadPlugin("libDorvoDistDlg.so");
    }
};

QComboBox* comboOf(QWidget* window, int id) {
    // The first of the window's combos with the id (pages of a card may repeat ids).
    for (QComboBox* combo : window->findChildren<QComboBox*>())
        if (CDialogItem::GetID(combo) == id)
            return combo;
    return nullptr;
}

// The text is matched as a prefix, so "22" finds an entry that goes on with a description; the
// first match is taken. An entry that is missing is a fatal failure of this helper only, and the
// form is then confirmed without the choice.
void chooseText(QWidget* window, int id, const QString& text) {
    QComboBox* combo = comboOf(window, id);
    ASSERT_NE(combo, nullptr) << id;
    const int at = combo->findText(text, Qt::MatchStartsWith);
    ASSERT_GE(at, 0) << id << " " << text.toStdString();
    combo->setCurrentIndex(at);
    emit combo->activated(at);
}

} // namespace shop_walk_test

// Each form is reached as a user reaches it: its list from the control panel's leaf. A row the
// program makes is inserted there ("Inserisci" and the fields typed), a shipped row is taken as
// a new database has it; then the row is opened with "Modifica" and OK pressed on the form as it
// opened. Every column of the stored row stays as it was, and the list still shows the row.
TEST_F(UntouchedForms, AStoredRowOpenedAndConfirmedUntouchedStaysAsItWas) {
    // One form to check: where its leaf is, the classes of its list and its form, how to fill a
    // new row, how to read the stored row and how to find it in the list. An empty `fill` skips
    // the insertion.
    struct Case {
        const char* name;
        QString tab;
        QStringList path;
        const char* list;
        const char* form;
        std::function<void(CDialog*)> fill; // none: a shipped row
        QString select;                     // the stored row, every column
        int column;                         // the list's column that shows `shown`
        QString shown;
    };
    // Makes the filler shared by the two kinds of simple article. The texts are captured as
    // pointers, which holds because the callers pass literals.
    const auto article = [](const char* code, const char* description, const char* cost, const char* price) {
        return [=](CDialog* form) {
            setEdit(form, 9939, code);
            setEdit(form, 9940, description);
            chooseText(form, 9941, "22");
            setEdit(form, 9943, cost);
            setEdit(form, 9944, price);
        };
    };
    // The order matters, as the cases build on one another: the tank is filled with the GASOLIO of
    // the first case and the dispenser is tied to the tank C1. The last three take rows that a new
    // database ships.
    const Case cases[] = {
        {"fuel",
         "Distributore",
         {"GESTIONI", "Gestione carburanti"},
         "CDlgListaArticoliSemplice",
         "CDlgArticoloSemplice",
         article("GASOLIO", "Gasolio", "1,234", "1,899"),
         "SELECT * FROM ARTICOLO WHERE ID = 'GASOLIO'",
         0,
         "GASOLIO"},
        {"lubricant",
         "Distributore",
         {"GESTIONI", "Gestione lubrificanti"},
         "CDlgListaArticoliSemplice",
         "CDlgArticoloSemplice",
         [&](CDialog* form) {
             // The common fields first, then the two that only a lubricant is given here.
             article("OLIO", "Olio motore 10W40", "5,10", "8,00")(form);
             setEdit(form, 9945, "4");
             setEdit(form, 9299, "0,889");
         },
         "SELECT * FROM ARTICOLO WHERE ID = 'OLIO'",
         0,
         "OLIO"},
        {"article card",
         "Articoli",
         {"GESTIONI", "Gestione articoli"},
         "CDlgListaArticoli",
         "CDlgArticolo",
         [](CDialog* card) {
             setEdit(card, 8330, "BIRRA");
             setEdit(card, 8343, "Birra chiara 33 cl");
             setEdit(card, 8344, "Birra");
             chooseText(card, 8556, "PZ");
             chooseText(card, 9280, "22");
         },
         "SELECT * FROM ARTICOLO WHERE ID = 'BIRRA'",
         0,
         "BIRRA"},
        {"tank",
         "Distributore",
         {"GESTIONE CISTERNE", "Gestione cisterne"},
         "CDlgListaCisterna",
         "CDlgCisterna",
         [](CDialog* form) {
             setEdit(form, 4895, "C1");
             setEdit(form, 4894, "Cisterna gasolio");
             chooseText(form, 4896, "GASOLIO");
             // Typed with a point for the thousands and a comma for the decimals, a thousand and a
             // half. A form that showed or read the number differently when opened again would
             // change the row.
             setEdit(form, 4900, "1.000,5");
         },
         "SELECT * FROM CISTERNA WHERE ID = 'C1'",
         0,
         "C1"},
        {"dispenser",
         "Distributore",
         {"GESTIONE EROGATORI", "Gestione erogatori"},
         "CDlgListaErogatore",
         "CDlgErogatore",
         [](CDialog* form) {
             setEdit(form, 4883, "E1");
             setEdit(form, 4884, "Erogatore 1");
             chooseText(form, 4887, "C1");
         },
         "SELECT * FROM EROGATORE WHERE ID = 'E1'",
         0,
         "E1"},
        {"causal",
         "Magazzino",
         {"TABELLE", "Causale"},
         "CDlgListaCausale",
         "CDlgCausale",
         {},
         "SELECT * FROM CAUSALE WHERE ID = 15",
         1,
         "ORDINE DA CLIENTE"},
        {"payment type",
         "Magazzino",
         {"TABELLE", "Tipo pagamento"},
         "CDlgListaTipoPagamento",
         "CDlgTipoPagamento",
         {},
         "SELECT * FROM TIPO_PAGAMENTO WHERE ID = 2",
         0,
         "CARTA DI CREDITO"},
        {"province",
         "Soggetti",
         {"TABELLE", "Provincia"},
         "CDlgListaProvincia",
         "CDlgProvincia",
         {},
         "SELECT * FROM PROVINCIA WHERE SIGLA = 'CN'",
         0,
         "CUNEO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that a failure shows only the messages of its own form.
        m_responder->Clear();
        QStringList steps;
        if (c.fill) {
            // Inserted from the list.
            whenModal(c.list, [&](CDialog* list) {
                whenModal(c.form, [&, list](CDialog* form) {
                    steps << form->windowTitle();
                    c.fill(form);
                    m_responder->Answer(IDYES);
                    press(form, IDOK);
                    steps << QString("inserted %1").arg(!form->isVisible());
                    QTimer::singleShot(0, list, [list] { list->OnCancel(); });
                });
                pressLater(list, CDorvoListDialogCore::IDC_NEW);
            });
            fire(c.tab, c.path);
        }
        // Taken after the insertion and before the form is opened again, with all the columns as
        // text. NULL has its own mark, so a form that writes an empty text or a zero over a NULL
        // is caught. Exactly one row must match, or the comparison at the end would prove nothing.
        const QStringList stored = rows(c.select);
        ASSERT_EQ(stored.size(), 1) << steps.join(" | ").toStdString() << " / "
                                    << messages().join(" | ").toStdString();

        // Opened again and confirmed as it opened (the article list shows rows once searched).
        whenModal(c.list, [&](CDialog* list) {
            // Compared by exact class name, because only this list waits for a search; the others
            // show their rows as they open.
            if (QString::fromLatin1(list->metaObject()->className()) == QLatin1String("CDlgListaArticoli")) {
                setEdit(list, 9112, c.shown);
                press(list, 9110);
            }
            // Waits for the row and selects it in the column where this list shows it, which for
            // the causal is column 1. "Modifica" then opens the selected row.
            whenRow(
                list, c.shown,
                [&, list] {
                    whenModal(c.form, [&, list](CDialog* form) {
                        steps << form->windowTitle();
                        m_responder->Answer(IDYES);
                        press(form, IDOK);
                        steps << QString("confirmed %1").arg(!form->isVisible());
                        // A form that refused to be confirmed is closed here, so that the other
                        // cases can still run; "confirmed 0" stays in the log and fails the check
                        // below.
                        if (form->isVisible())
                            form->reject();
                        // Once the form has gone, the list has to show the row still. The list is
                        // closed only after that, and this ends the second fire.
                        QTimer::singleShot(0, list, [&, list] {
                            steps << QString("listed %1").arg(pickRow(list, c.column, c.shown) >= 0);
                            list->OnCancel();
                        });
                    });
                    pressLater(list, CDorvoListDialogCore::IDC_UPDATE);
                },
                c.column);
        });
        fire(c.tab, c.path);
        EXPECT_TRUE(steps.contains("confirmed 1"))
            << steps.join(" | ").toStdString() << " / " << messages().join(" | ").toStdString();
        EXPECT_TRUE(steps.contains("listed 1")) << steps.join(" | ").toStdString();
        EXPECT_EQ(rows(c.select), stored)
            << steps.join(" | ").toStdString() << " / " << messages().join(" | ").toStdString();
    }
    // The fuel kept its price to the tenth of a cent and its type.
    EXPECT_EQ(rows("SELECT PREZZO_PZ_EURO_IVATO, ID_TIPO_ARTICOLO FROM ARTICOLO WHERE ID = 'GASOLIO'"),
              QStringList({"1.899|4"}));
}
