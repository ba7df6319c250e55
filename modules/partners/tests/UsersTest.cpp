// The user list and the user form on real widgets over a private database: the checks, the
// stored hash, the password left unchanged or replaced, the types, the protections of the
// last active user, and no password or hash in a message, a log line or the list.
#include "WhenShown.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListCtrl.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CUserAdministrator.h"
#include "partners/partners/CAziendeTreeCtrl.h"
#include "partners/partners/CDlgSelezioneAzienda.h"
#include "partners/people/CDlgListaCollaboratori.h"
#include "partners/people/CDlgListaUtenti.h"
#include "partners/people/CDlgUtente.h"
#include "platform/CErrorLog.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/QStringPrinter.h"
#include "prodb/CPasswordHash.h"
#include "data/testing/TableFixture.h"
#include <QFile>
#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>

namespace {

// Every line Qt's logging takes while a test runs.
QMutex g_logMutex;
// captureLog appends here, SetUp empties it and TearDown copies it, each under g_logMutex, since
// Qt calls a message handler from whichever thread logs. It sits outside the fixture because
// qInstallMessageHandler takes a plain function pointer, which can carry no object.
QStringList g_log;
// Does not pass the line on to the handler it replaced, so what a test logs ends up in g_log
// alone.
void captureLog(QtMsgType, const QMessageLogContext&, const QString& text) {
    QMutexLocker lock(&g_logMutex);
    g_log << text;
}

// The cast is unchecked: the id has to belong to a line edit of this form, because a wrong one
// would not come back as null but as a pointer of the wrong type.
QLineEdit* edit(CDlgUtente& form, int id) {
    return static_cast<QLineEdit*>(form.GetDlgItem(id));
}
// The common base class serves the radio buttons and the "..." buttons alike, which is enough for
// click() and isChecked().
QAbstractButton* button(CDlgUtente& form, int id) {
    return static_cast<QAbstractButton*>(form.GetDlgItem(id));
}

// The tests build this by position, so the order of the fields is part of its use: the first three
// are all strings, and swapping them would still compile. Fields left off the end keep their
// defaults; {"anna", "Uno-1", "Uno-1", col, "7"} is an active user.
struct SUser {
    QString username;
    QString password;
    QString conferma;
    // fill compares this with eTipoAzienda alone, so every other value chooses the collaborator.
    // That is why the tests that pass a plain 0 get rows of type COL.
    int tipo = CDlgUtente::eTipoCollaboratore;
    QString codice;
    // Phrased as a negative so that leaving it out means an active user.
    bool nonAttivo = false;
};

// Every test of this fixture is also a secrecy test: fill and the test bodies collect the
// passwords in m_secrets, rows() collects what the list showed, and TearDown searches all the
// output for them. A test that types a password without fill has to add it to m_secrets itself.
class Users : public TableFixture {
protected:
    void SetUp() override {
        // The rows build on each other: the site names company 1 and both collaborators name site
        // 1.
        sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Bottega', 'Bottega Rossi S.r.l.')");
        sql("INSERT INTO SEDE_SOCIETA (ID, IDSOCIETA, SEDEFATTURAZIONE) VALUES (1, 1, 1)");
        sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (7, 'Rossi', 'Anna', 1)");
        sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (8, 'Bianchi', 'Luca', 1)");
        // The partner's id differs from both collaborators' ids, so a code looked up in the wrong
        // table finds no one. ChecksInOrder depends on this when it gives 7 as a partner's code.
        sql("INSERT INTO AZIENDA (ID, RAGIONESOCIALE) VALUES (21, 'Ferramenta Verdi S.n.c.')");
        // Nobody logged in (a refused login clears the user an earlier case left): the
        // collaborators' list then shows every company's.
        EXPECT_FALSE(CApplicationAdministrator::GetInstance()->GetUser()->CheckAuthentication(&db(), "", ""));
        // Marks where this test's part of the error log begins; TearDown reads from here on. A
        // file that does not exist yet has size 0, so it is then read whole.
        m_errorLogSize = QFile(CErrorLog::File()).size();
        {
            QMutexLocker lock(&g_logMutex);
            // Emptied before the handler goes in, so that a line logged by an earlier test is not
            // searched for this test's secrets.
            g_log.clear();
        }
        // Comes last, so the lines logged by the set-up above are not collected. The previous
        // handler is kept because it has to be put back for the rest of the test program.
        m_previousHandler = qInstallMessageHandler(captureLog);
    }

    // Secrets: no password typed and no hash stored shows anywhere.
    void TearDown() override {
        // Put back before anything else, so that the queries and checks below add no lines to the
        // list they are about to examine.
        qInstallMessageHandler(m_previousHandler);
        QSqlQuery q(db().Connection());
        // Finds only the hashes still stored when the test ends; one that was replaced has to be
        // added to m_secrets by the test. Rows without a password are left out because they would
        // give an empty secret, which the assertion below refuses.
        ASSERT_TRUE(q.exec("SELECT PASSWD FROM CC_USER WHERE PASSWD IS NOT NULL"));
        while (q.next())
            m_secrets << q.value(0).toString();
        QStringList seen;
        {
            QMutexLocker lock(&g_logMutex);
            seen << g_log;
        }
        QFile errorLog(CErrorLog::File());
        // With no log file there is nothing to search, so a failed open is passed over instead of
        // failing the test.
        if (errorLog.open(QIODevice::ReadOnly)) {
            errorLog.seek(m_errorLogSize);
            seen << QString::fromUtf8(errorLog.readAll());
        }
        // The responder has kept every box the test raised, so the refusals are searched as well
        // as the questions.
        for (const MessageBoxRequest& r : m_responder.Requests())
            seen << r.text << r.caption;
        // Holds only the lists a test has read through rows(); a list that was shown but not read
        // that way is not covered.
        seen << m_listTexts;
        // Each secret is searched whole and then in pieces. A typed password without a "$" splits
        // into one piece, so mid(2) leaves none; a stored hash loses its first two fields and each
        // later one is searched alone. as_const keeps the loop from detaching the shared list.
        for (const QString& secret : std::as_const(m_secrets)) {
            // Every string contains the empty string, so an empty secret would report a leak in
            // each text. Stopping here shows the real cause.
            ASSERT_FALSE(secret.isEmpty());
            for (const QString& text : std::as_const(seen))
                EXPECT_FALSE(text.contains(secret)) << "secret in: " << text.toStdString();
            // Not even a hash's salt or digest alone.
            for (const QString& part : secret.split('$').mid(2))
                for (const QString& text : std::as_const(seen))
                    EXPECT_FALSE(text.contains(part)) << "part of a hash in: " << text.toStdString();
        }
    }

    // Types the user's values into the form, as the user would.
    void fill(CDlgUtente& form, const SUser& u) {
        // The type goes first because choosing it is what enables that type's code field. There is
        // no way to choose a person here, so a test on a person's user has to fill the form by
        // hand.
        if (u.tipo == CDlgUtente::eTipoAzienda)
            button(form, CDlgUtente::IDC_UTENTE_AZIENDA)->click();
        else
            button(form, CDlgUtente::IDC_UTENTE_COLLABORATORE)->click();
        // The status is always set, also in modify: an inactive user filled without nonAttivo
        // becomes active again.
        button(form, u.nonAttivo ? CDlgUtente::IDC_UTENTE_NON_ATTIVO : CDlgUtente::IDC_UTENTE_ATTIVO)
            ->click();
        // setText would change even a read-only edit, which a user cannot do. The modify cases
        // therefore pass an empty username and the stored one stays.
        if (!edit(form, CDlgUtente::IDC_UTENTE_USERNAME)->isReadOnly())
            edit(form, CDlgUtente::IDC_UTENTE_USERNAME)->setText(u.username);
        // Empty values are written too, and clear the edit. In modify an empty pair is how a test
        // asks for the password to be kept.
        edit(form, CDlgUtente::IDC_UTENTE_PASSWORD)->setText(u.password);
        edit(form, CDlgUtente::IDC_UTENTE_CONFERMA)->setText(u.conferma);
        // Only the chosen type's code is written; the other type's field keeps what it held.
        edit(form, u.tipo == CDlgUtente::eTipoAzienda ? CDlgUtente::IDC_UTENTE_AZIENDA_CODICE
                                                      : CDlgUtente::IDC_UTENTE_COLLABORATORE_CODICE)
            ->setText(u.codice);
        // Noted before OnOK runs, so a password that the form refuses is searched for as well.
        // Empty ones are skipped because TearDown does not accept them.
        for (const QString& secret : {u.password, u.conferma})
            if (!secret.isEmpty())
                m_secrets << secret;
    }

    // Runs the form on the operation with the values; true when it saved and closed.
    bool save(EDorvoWindowOperation operation, const SUser& u, long id = -1) {
        // The operation and the id are set before show(), as every test here does, so that the
        // form opens for them. It is shown without DoModal, so OnOK can be called directly and
        // control comes back here whether the form closed or not.
        CDlgUtente form(nullptr, &db());
        form.SetOperation(operation);
        form.SetID(id);
        form.show();
        fill(form, u);
        form.OnOK();
        // Overwritten on a refusal too, so the value means a new user only after an insert that
        // succeeded; insert() reads it right after the call.
        m_lastId = form.GetID();
        return form.result() == IDOK;
    }

    // A refused insert is reported with the form's last message but does not stop the test, and
    // the id returned is then whatever the form held.
    long insert(const SUser& u) {
        EXPECT_TRUE(save(eOperationInsert, u)) << m_responder.LastText().toStdString();
        return m_lastId;
    }

    // USERNAME|USER_TYPE|ID_REFERENCE|STATUS of the user, empty without it.
    std::string row(long id) {
        QSqlQuery q(db().Connection());
        q.prepare("SELECT USERNAME, USER_TYPE, ID_REFERENCE, STATUS FROM CC_USER WHERE ID = ?");
        // The cast is needed because QVariant has no constructor for long, which would make the
        // call ambiguous.
        q.addBindValue(qlonglong(id));
        EXPECT_TRUE(q.exec());
        if (!q.next())
            return {};
        // The four-argument arg() fills all the places in one pass, so a "%2" inside a username
        // would not be replaced. A NULL column gives an empty cell. The result is a std::string
        // because gtest prints that readably.
        return QStringLiteral("%1|%2|%3|%4")
            .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString())
            .toStdString();
    }
    // Gives an empty string both for a user that does not exist and for one whose PASSWD is NULL,
    // so a test that expects empty has to know which of the two it means.
    QString hash(long id) {
        QSqlQuery q(db().Connection());
        q.prepare("SELECT PASSWD FROM CC_USER WHERE ID = ?");
        q.addBindValue(qlonglong(id));
        EXPECT_TRUE(q.exec());
        return q.next() ? q.value(0).toString() : QString();
    }
    // Works on the application's single user object, so a successful call leaves that user logged
    // in for the rest of the test. SetUp clears it again for the next one.
    bool logsIn(const QString& user, const QString& password) {
        return CApplicationAdministrator::GetInstance()->GetUser()->CheckAuthentication(&db(), user,
                                                                                        password);
    }

    // The list's rows as "cell|cell|cell|cell", kept for the secrets check.
    QStringList rows(CDorvoListCtrl& list) {
        // Reads the cells as displayed, so a comparison covers the translation of the type and of
        // the reference into names, for instance "zeta|Bianchi Luca|Collaboratore|A" for a row
        // stored with type XYZ and reference 8.
        QStringList out;
        for (int r = 0; r < list.GetItemCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 4; ++c)
                cells << list.GetItemText(r, c);
            out << cells.join('|');
        }
        m_listTexts << out;
        return out;
    }
    // The reference belongs to the dialog and must not outlive it.
    static CDorvoListCtrl& listOf(CDlgListaUtenti& dialog) {
        return *static_cast<CDorvoListCtrl*>(dialog.GetDlgItem(CDorvoListDialogCore::IDC_LIST));
    }
    // Clears the selection first, because an insert or an earlier step may have left a row
    // selected and the next event would then act on more than the one wanted. A name that is not
    // listed selects no row and raises no error.
    static void selectRow(CDlgListaUtenti& dialog, const QString& username) {
        CDorvoListCtrl& list = listOf(dialog);
        list.UnselectAllItems();
        for (int r = 0; r < list.GetItemCount(); ++r)
            if (list.GetItemText(r, 0) == username)
                list.SelectItem(r, true);
    }

    // Stands in for the user at every message box: it records the request and gives the queued
    // answers in order. gtest builds a new fixture for each test, so the record starts empty.
    CMessageBoxResponder m_responder;
    QStringList m_secrets;
    QStringList m_listTexts;
    long m_lastId = -1;

private:
    qint64 m_errorLogSize = 0;
    QtMessageHandler m_previousHandler = nullptr;
};

} // namespace

// Each check in its order refuses, says why, keeps the focus on the field and writes nothing.
TEST_F(Users, ChecksInOrder) {
    const int col = CDlgUtente::eTipoCollaboratore;
    const int azi = CDlgUtente::eTipoAzienda;
    // Each case satisfies all the checks that come before the one it is after, so the message
    // proves the order as well as the check. Blanks alone do not count as a username, and "Uno-1"
    // against "uno-1" shows that the comparison respects case. The texts are compared whole,
    // letter for letter.
    const struct {
        SUser user;
        const char* message;
        int focus;
    } cases[] = {
        {{"", "", "", col, "7"}, "Inserire la username", CDlgUtente::IDC_UTENTE_USERNAME},
        {{"  ", "Uno-1", "Uno-1", col, "7"}, "Inserire la username", CDlgUtente::IDC_UTENTE_USERNAME},
        {{"anna", "", "", col, "7"}, "Inserire la password", CDlgUtente::IDC_UTENTE_PASSWORD},
        {{"anna", "", "Uno-1", col, "7"}, "Inserire la password", CDlgUtente::IDC_UTENTE_PASSWORD},
        {{"anna", "Uno-1", "", col, "7"},
         "Inserire la conferma della password",
         CDlgUtente::IDC_UTENTE_CONFERMA},
        {{"anna", "Uno-1", "uno-1", col, "7"},
         "La passowrd e la conferma password non sono uguali",
         CDlgUtente::IDC_UTENTE_PASSWORD},
        {{"anna", "Uno-1", "Uno-1", col, ""},
         "Inserire il collaboratore collegato a questo utente",
         CDlgUtente::IDC_UTENTE_COLLABORATORE_CODICE},
        // A code nobody has: the name stays empty.
        {{"anna", "Uno-1", "Uno-1", col, "99"},
         "Inserire il collaboratore collegato a questo utente",
         CDlgUtente::IDC_UTENTE_COLLABORATORE_CODICE},
        {{"anna", "Uno-1", "Uno-1", azi, ""},
         "Inserire il soggetto collegato a questo utente",
         CDlgUtente::IDC_UTENTE_AZIENDA_CODICE},
        // A collaborator's code is no partner's.
        {{"anna", "Uno-1", "Uno-1", azi, "7"},
         "Inserire il soggetto collegato a questo utente",
         CDlgUtente::IDC_UTENTE_AZIENDA_CODICE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Needed for the count of exactly one message below, since the responder lives through all
        // the cases.
        m_responder.Clear();
        CDlgUtente form(nullptr, &db());
        form.SetOperation(eOperationInsert);
        form.show();
        fill(form, c.user);
        form.OnOK();
        EXPECT_NE(form.result(), IDOK);
        EXPECT_TRUE(form.isVisible());
        ASSERT_EQ(m_responder.Count(), 1);
        EXPECT_EQ(m_responder.LastText(), QString(c.message));
        // The type also carries the button flags, so the icon bits are masked out before
        // comparing.
        EXPECT_EQ(m_responder.Requests().last().type & MB_ICONMASK, MB_ICONINFORMATION);
        // Asks the form for its focus widget, not the application, so the check does not depend on
        // the window being the active one.
        EXPECT_EQ(form.focusWidget(), form.GetDlgItem(c.focus));
        // No case is meant to write, so the table stays empty through the whole loop.
        EXPECT_EQ(count("SELECT COUNT(*) FROM CC_USER"), 0);
    }
}

// The code's name shows as it is typed; a partner's with its group enabled only once chosen.
TEST_F(Users, NamesLookedUpByTypedCode) {
    CDlgUtente form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    // The starting state of an insert: an active collaborator's user, with the other two groups
    // disabled.
    EXPECT_TRUE(edit(form, CDlgUtente::IDC_UTENTE_COLLABORATORE_CODICE)->isEnabled());
    EXPECT_FALSE(edit(form, CDlgUtente::IDC_UTENTE_AZIENDA_CODICE)->isEnabled());
    EXPECT_FALSE(button(form, CDlgUtente::IDC_UTENTE_PERSONA)->isEnabled());
    EXPECT_FALSE(edit(form, CDlgUtente::IDC_UTENTE_PERSONA_CODICE)->isEnabled());
    EXPECT_TRUE(button(form, CDlgUtente::IDC_UTENTE_ATTIVO)->isChecked());
    EXPECT_TRUE(button(form, CDlgUtente::IDC_UTENTE_COLLABORATORE)->isChecked());
    QLineEdit* code = edit(form, CDlgUtente::IDC_UTENTE_COLLABORATORE_CODICE);
    QLineEdit* name = edit(form, CDlgUtente::IDC_UTENTE_COLLABORATORE_NOME);
    // ListShowsTypesAndNames checks the opposite, that this colour is absent in view mode.
    EXPECT_EQ(code->palette().color(QPalette::Base), QColor(235, 231, 254)); // a mandatory choice
    // An unknown or empty code clears the name left by the case before it. "0008" is read as the
    // number 8. 9999999999 is beyond a 32-bit integer, whose largest value is 2147483647, and has
    // to give an empty name without raising a message.
    const struct {
        const char* typed;
        const char* name;
    } collaborators[] = {{"7", "Anna Rossi"},      {"8", "Luca Bianchi"}, {"99", ""}, {"", ""},
                         {"0008", "Luca Bianchi"}, {"9999999999", ""}};
    for (const auto& c : collaborators) {
        // Only the text changes, not the focus, so the name has to follow the text itself.
        code->setText(c.typed);
        EXPECT_EQ(name->text(), QString(c.name)) << c.typed;
    }
    // Only digits get in.
    code->clear();
    // Sent as keystrokes because setText does not apply a validator. Of "7 OR 1=1" the digits 7, 1
    // and 1 get through.
    QTest::keyClicks(code, "7 OR 1=1");
    EXPECT_EQ(code->text(), "711");

    button(form, CDlgUtente::IDC_UTENTE_AZIENDA)->click();
    EXPECT_TRUE(edit(form, CDlgUtente::IDC_UTENTE_AZIENDA_CODICE)->isEnabled());
    EXPECT_FALSE(code->isEnabled());
    edit(form, CDlgUtente::IDC_UTENTE_AZIENDA_CODICE)->setText("21");
    EXPECT_EQ(edit(form, CDlgUtente::IDC_UTENTE_AZIENDA_NOME)->text(), "Ferramenta Verdi S.n.c.");
    // Going back has to swap the enabled fields again, not just enable the collaborator's.
    button(form, CDlgUtente::IDC_UTENTE_COLLABORATORE)->click();
    EXPECT_TRUE(code->isEnabled());
    EXPECT_FALSE(edit(form, CDlgUtente::IDC_UTENTE_AZIENDA_CODICE)->isEnabled());
    EXPECT_EQ(m_responder.Count(), 0) << m_responder.LastText().toStdString();
}

// "..." opens the collaborator list or the partner selection (every partner); the one chosen
// becomes the code and its name shows; Annulla changes nothing.
TEST_F(Users, PickersFillTheCode) {
    CDlgUtente form(nullptr, &db());
    form.SetOperation(eOperationInsert);
    form.show();
    // Has to be set up before the click: the click returns only when the list closes, and the
    // polling timer acts from inside the list's own event loop.
    whenShown<CDlgListaCollaboratori>([](CDlgListaCollaboratori* list) {
        auto* rowsList = static_cast<CDorvoListCtrl*>(list->GetDlgItem(CDorvoListDialogCore::IDC_LIST));
        for (int r = 0; r < rowsList->GetItemCount(); ++r)
            if (rowsList->GetItemText(r, 1) == "Bianchi")
                rowsList->SelectItem(r, true);
        list->OnOK();
    });
    button(form, CDlgUtente::IDC_UTENTE_COLLABORATORE_LISTA)->click();
    EXPECT_EQ(edit(form, CDlgUtente::IDC_UTENTE_COLLABORATORE_CODICE)->text(), "8");
    EXPECT_EQ(edit(form, CDlgUtente::IDC_UTENTE_COLLABORATORE_NOME)->text(), "Luca Bianchi");
    // The code is 8 from the choice above, so a cancel that cleared or replaced it would show.
    whenShown<CDlgListaCollaboratori>([](CDlgListaCollaboratori* list) { list->OnCancel(); });
    button(form, CDlgUtente::IDC_UTENTE_COLLABORATORE_LISTA)->click();
    EXPECT_EQ(edit(form, CDlgUtente::IDC_UTENTE_COLLABORATORE_CODICE)->text(), "8");

    button(form, CDlgUtente::IDC_UTENTE_AZIENDA)->click();
    // Starts at -1 so that the 0 expected below can come only from the dialog, which also proves
    // that the handler ran. Capturing it by reference works because the click does not return
    // before the dialog is closed.
    int relation = -1;
    whenShown<CDlgSelezioneAzienda>([&relation](CDlgSelezioneAzienda* dialog) {
        relation = dialog->GetClienteFornitore();
        EXPECT_NE(dialog->GetTree()->SelectAzienda(21), 0);
        dialog->OnOK();
    });
    button(form, CDlgUtente::IDC_UTENTE_AZIENDA_LISTA)->click();
    EXPECT_EQ(relation, 0);
    EXPECT_EQ(edit(form, CDlgUtente::IDC_UTENTE_AZIENDA_CODICE)->text(), "21");
    EXPECT_EQ(edit(form, CDlgUtente::IDC_UTENTE_AZIENDA_NOME)->text(), "Ferramenta Verdi S.n.c.");
    EXPECT_EQ(m_responder.Count(), 0) << m_responder.LastText().toStdString();
}

// Insert stores a salted hash that verifies; modify leaves the password alone while both edits
// stay empty, and a new one replaces it: the old one no longer logs in.
TEST_F(Users, PasswordStoredAsHashKeptOrReplaced) {
    const long id =
        insert({"anna", "Prima-Segreta-1", "Prima-Segreta-1", CDlgUtente::eTipoCollaboratore, "7"});
    // The id is used in every query that follows, so the test stops here without one.
    ASSERT_GT(id, 0);
    EXPECT_EQ(row(id), "anna|COL|7|A");
    // Kept for two comparisons: it must be the same after a save without a password and different
    // after a save with one.
    const QString first = hash(id);
    EXPECT_NE(first, "Prima-Segreta-1");
    EXPECT_TRUE(CPasswordHash::IsHash(first));
    EXPECT_TRUE(CPasswordHash::Verify("Prima-Segreta-1", first));
    EXPECT_TRUE(logsIn("anna", "Prima-Segreta-1"));

    // Opened for modify: the name read-only, both password edits empty.
    {
        CDlgUtente form(nullptr, &db());
        form.SetOperation(eOperationModify);
        form.SetID(id);
        form.show();
        EXPECT_EQ(form.windowTitle(), "Modifica Utente");
        EXPECT_EQ(edit(form, CDlgUtente::IDC_UTENTE_USERNAME)->text(), "anna");
        EXPECT_TRUE(edit(form, CDlgUtente::IDC_UTENTE_USERNAME)->isReadOnly());
        EXPECT_TRUE(edit(form, CDlgUtente::IDC_UTENTE_PASSWORD)->text().isEmpty());
        EXPECT_TRUE(edit(form, CDlgUtente::IDC_UTENTE_CONFERMA)->text().isEmpty());
        EXPECT_EQ(edit(form, CDlgUtente::IDC_UTENTE_COLLABORATORE_CODICE)->text(), "7");
        EXPECT_EQ(edit(form, CDlgUtente::IDC_UTENTE_COLLABORATORE_NOME)->text(), "Anna Rossi");
        // Another collaborator, the password unchanged.
        edit(form, CDlgUtente::IDC_UTENTE_COLLABORATORE_CODICE)->setText("8");
        // Both password edits are empty at this point, which in modify means that the stored
        // password stays.
        form.OnOK();
        EXPECT_EQ(form.result(), IDOK) << m_responder.LastText().toStdString();
    }
    EXPECT_EQ(row(id), "anna|COL|8|A");
    // Compares the hash itself and not just whether the password verifies: hashing the same
    // password again with a new salt would still verify but would give another text.
    EXPECT_EQ(hash(id), first);

    // A password typed without its confirmation is refused in modify too.
    EXPECT_FALSE(
        save(eOperationModify, {"", "Seconda-Segreta-2", "", CDlgUtente::eTipoCollaboratore, "8"}, id));
    // The hash check that follows shows that the refusal came before any write.
    EXPECT_EQ(m_responder.LastText(), "Inserire la conferma della password");
    EXPECT_EQ(hash(id), first);

    EXPECT_TRUE(save(eOperationModify,
                     {"", "Seconda-Segreta-2", "Seconda-Segreta-2", CDlgUtente::eTipoCollaboratore, "8"},
                     id));
    const QString second = hash(id);
    EXPECT_NE(second, first);
    EXPECT_TRUE(CPasswordHash::Verify("Seconda-Segreta-2", second));
    // The old password is tried first. Both calls matter, since a hash that verified neither
    // password would pass the first one alone.
    EXPECT_FALSE(logsIn("anna", "Prima-Segreta-1"));
    EXPECT_TRUE(logsIn("anna", "Seconda-Segreta-2"));
    // No longer in the table, so TearDown would not find it by itself.
    m_secrets << first;
}

// The list: the columns, a partner's user as "Soggetto" under its company name, the other
// types, insert and modify through the list's form, the stored type kept as it is.
TEST_F(Users, ListShowsTypesAndNames) {
    sql("INSERT INTO PERSONA (ID, COGNOME, NOME) VALUES (31, 'Neri', 'Paola')");
    // A type the program does not know, with a reference that is a collaborator's id. The list has
    // to show it as a collaborator, and the form below has to open it as one.
    sql("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, ID_REFERENCE, STATUS) "
        "VALUES (90, 'zeta', NULL, 'XYZ', 8, 'A')");
    // An inactive person's user. Like the row above it has no password, so neither adds a secret.
    sql("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, ID_REFERENCE, STATUS) "
        "VALUES (91, 'paola', NULL, 'PER', 31, 'I')");
    CDlgListaUtenti dialog(nullptr, &db());
    dialog.SetOperation(eOperationList);
    dialog.show();
    CDorvoListCtrl& list = listOf(dialog);
    ASSERT_EQ(list.GetColumnCount(), 4);
    const struct {
        const char* title;
        int width;
        int format;
    } columns[] = {{"Nome utente", 120, LVCFMT_LEFT},
                   {"Utente", 300, LVCFMT_LEFT},
                   {"Tipo", 150, LVCFMT_LEFT},
                   {"Attivo", 60, LVCFMT_CENTER}};
    for (int c = 0; c < 4; ++c) {
        CDorvoListColumnInfo info;
        ASSERT_TRUE(list.GetColumn(c, info));
        EXPECT_EQ(info.m_title, QString(columns[c].title));
        EXPECT_EQ(info.cx, columns[c].width) << c;
        // The alignment is in the two lowest bits of the format; the mask drops the other flags a
        // column may carry.
        EXPECT_EQ(info.fmt & 3, columns[c].format) << c;
    }
    // "paola" comes before "zeta" though it was inserted after it. The list writes the surname
    // first, while the form writes the first name first.
    EXPECT_EQ(rows(list), (QStringList{"paola|Neri Paola|Persona|I", "zeta|Bianchi Luca|Collaboratore|A"}));

    // A partner's user inserted through the list: at the top, selected.
    whenShown<CDlgUtente>([this](CDlgUtente* form) {
        fill(*form, {"ferramenta", "Terza-Segreta-3", "Terza-Segreta-3", CDlgUtente::eTipoAzienda, "21"});
        form->OnOK();
    });
    // Opens the form modally and comes back only when it has closed, by which time the handler
    // above has filled and confirmed it.
    dialog.OnEventNew();
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(rows(list).first(), "ferramenta|Ferramenta Verdi S.n.c.|Soggetto|A");
    EXPECT_EQ(dialog.GetListSelectedItem(), 0);
    // The item data of a row is the user's ID, which is how the stored row is reached from the
    // list.
    const long id = long(list.GetItemData(0, 0));
    EXPECT_EQ(row(id), "ferramenta|AZI|21|A");

    // It opens as a partner's user again; made a collaborator's, its row follows.
    selectRow(dialog, "ferramenta");
    // The empty username and passwords leave those values as they are; only the type and the
    // reference change.
    whenShown<CDlgUtente>([this](CDlgUtente* form) {
        EXPECT_TRUE(button(*form, CDlgUtente::IDC_UTENTE_AZIENDA)->isChecked());
        EXPECT_EQ(edit(*form, CDlgUtente::IDC_UTENTE_AZIENDA_NOME)->text(), "Ferramenta Verdi S.n.c.");
        EXPECT_FALSE(edit(*form, CDlgUtente::IDC_UTENTE_COLLABORATORE_CODICE)->isEnabled());
        fill(*form, {"", "", "", CDlgUtente::eTipoCollaboratore, "7"});
        form->OnOK();
    });
    dialog.OnEventUpdate();
    EXPECT_EQ(row(id), "ferramenta|COL|7|A");
    EXPECT_TRUE(rows(list).contains("ferramenta|Rossi Anna|Collaboratore|A"));

    // A type the form does not know opens as a collaborator's.
    CDlgUtente form(nullptr, &db());
    // View mode on the XYZ user planted above: it must open without a message, as the last check
    // confirms.
    form.SetOperation(eOperationView);
    form.SetID(90);
    form.show();
    EXPECT_TRUE(button(form, CDlgUtente::IDC_UTENTE_COLLABORATORE)->isChecked());
    EXPECT_EQ(edit(form, CDlgUtente::IDC_UTENTE_COLLABORATORE_NOME)->text(), "Luca Bianchi");
    EXPECT_NE(edit(form, CDlgUtente::IDC_UTENTE_COLLABORATORE_CODICE)->palette().color(QPalette::Base),
              QColor(235, 231, 254)); // view mode: the default colours
    EXPECT_EQ(m_responder.Count(), 0) << m_responder.LastText().toStdString();
}

// A person's user opens with the person's name and saves again as it was; one whose person
// is gone is refused by the check, as a collaborator's.
TEST_F(Users, APersonsUserShowsThePersonAndCanBeSavedAgain) {
    sql("INSERT INTO PERSONA (ID, COGNOME, NOME) VALUES (31, 'Neri', 'Paola')");
    sql("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, ID_REFERENCE, STATUS) "
        "VALUES (91, 'paola', NULL, 'PER', 31, 'I')");
    // Person 39 does not exist, so the name cannot be found and the save has to be refused.
    sql("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, ID_REFERENCE, STATUS) "
        "VALUES (92, 'nessuno', NULL, 'PER', 39, 'A')");
    // Both rows start without a password. An empty refusal matches the text the responder gives
    // after Clear when no box was raised.
    const struct {
        long id;
        const char* name;
        const char* refusal; // empty: saved
    } cases[] = {{91, "Paola Neri", ""}, {92, "", "Inserire la persona collegata a questo utente"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        m_responder.Clear();
        CDlgUtente form(nullptr, &db());
        form.SetOperation(eOperationModify);
        form.SetID(c.id);
        form.show();
        EXPECT_TRUE(button(form, CDlgUtente::IDC_UTENTE_PERSONA)->isChecked());
        EXPECT_EQ(edit(form, CDlgUtente::IDC_UTENTE_PERSONA_NOME)->text(), QString(c.name));
        // fill is not used because it would click the collaborator's or the partner's button and
        // change the type under test. The password is therefore added to m_secrets by hand.
        edit(form, CDlgUtente::IDC_UTENTE_PASSWORD)->setText("Quarta-Segreta-4");
        edit(form, CDlgUtente::IDC_UTENTE_CONFERMA)->setText("Quarta-Segreta-4");
        m_secrets << "Quarta-Segreta-4";
        form.OnOK();
        EXPECT_EQ(m_responder.LastText(), QString(c.refusal));
        EXPECT_EQ(form.result() == IDOK, QString(c.refusal).isEmpty());
    }
    // The type, the person and the inactive status all come back as they were, though the password
    // was changed by the same save.
    EXPECT_EQ(row(91), "paola|PER|31|I");
    EXPECT_TRUE(CPasswordHash::Verify("Quarta-Segreta-4", hash(91)));
    // User 92 started with a NULL password and was refused, so it must still have none.
    EXPECT_TRUE(hash(92).isEmpty());
}

// "I" reopens as "Non attivo" and is saved back so; a taken name is refused before the write.
TEST_F(Users, InactiveAndTakenName) {
    // Serves as the taken name at the end of the test.
    insert({"anna", "Prima-Segreta-1", "Prima-Segreta-1", CDlgUtente::eTipoCollaboratore, "7"});
    const long id =
        insert({"luca", "Quarta-Segreta-4", "Quarta-Segreta-4", CDlgUtente::eTipoCollaboratore, "8", true});
    EXPECT_EQ(row(id), "luca|COL|8|I");
    // The password is the right one, so it is the status that refuses the login.
    EXPECT_FALSE(logsIn("luca", "Quarta-Segreta-4"));
    {
        CDlgUtente form(nullptr, &db());
        form.SetOperation(eOperationModify);
        form.SetID(id);
        form.show();
        EXPECT_TRUE(button(form, CDlgUtente::IDC_UTENTE_NON_ATTIVO)->isChecked());
        // Saved without touching a field, so a form that loaded the status wrongly would write "A"
        // here.
        form.OnOK();
        EXPECT_EQ(form.result(), IDOK) << m_responder.LastText().toStdString();
    }
    EXPECT_EQ(row(id), "luca|COL|8|I");

    EXPECT_FALSE(save(eOperationInsert, {"anna", "Quinta-Segreta-5", "Quinta-Segreta-5", 0, "8"}));
    EXPECT_EQ(m_responder.LastText(), "Nome utente già utilizzato");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CC_USER"), 2);
}

// The last active user can be neither deactivated nor deleted; with another one it can.
TEST_F(Users, LastActiveUserProtected) {
    const long anna = insert({"anna", "Prima-Segreta-1", "Prima-Segreta-1", 0, "7"});
    // Inserted as inactive, so it does not count as another active user and anna remains the last
    // one.
    const long luca = insert({"luca", "Quarta-Segreta-4", "Quarta-Segreta-4", 0, "8", true});

    // The empty passwords mean "unchanged" and the code is the stored one, so the only change
    // asked for is the deactivation.
    EXPECT_FALSE(save(eOperationModify, {"", "", "", 0, "7", true}, anna));
    EXPECT_TRUE(m_responder.LastText().contains("ultimo utente attivo"))
        << m_responder.LastText().toStdString();
    EXPECT_EQ(row(anna), "anna|COL|7|A");

    CDlgListaUtenti dialog(nullptr, &db());
    dialog.SetOperation(eOperationList);
    dialog.show();
    selectRow(dialog, "anna");
    m_responder.Clear();
    // Queued before the event, because the question is raised and answered inside it. The refusal
    // that follows is the second box counted.
    m_responder.Answer(IDYES);
    dialog.OnEventDelete();
    ASSERT_EQ(m_responder.Count(), 2);
    EXPECT_EQ(m_responder.Requests().first().text, "Eliminare l'utente selezionato?");
    // The second button is the default, so pressing Enter on the question answers No.
    EXPECT_EQ(m_responder.Requests().first().type, UINT(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_TRUE(m_responder.LastText().contains("ultimo utente attivo"));
    EXPECT_EQ(row(anna), "anna|COL|7|A");
    EXPECT_EQ(listOf(dialog).GetItemCount(), 2);

    // An inactive user goes; once another is active, so does the first.
    selectRow(dialog, "luca");
    // The queued Yes above was used by the first question, so this one needs its own.
    m_responder.Answer(IDYES);
    dialog.OnEventDelete();
    EXPECT_EQ(row(luca), "");
    EXPECT_EQ(rows(listOf(dialog)), QStringList{"anna|Rossi Anna|Collaboratore|A"});
    // bruno is active, which is all that changes between the refused deactivation of anna above
    // and the one accepted below.
    const long bruno = insert({"bruno", "Sesta-Segreta-6", "Sesta-Segreta-6", 0, "8"});
    EXPECT_TRUE(save(eOperationModify, {"", "", "", 0, "7", true}, anna))
        << m_responder.LastText().toStdString();
    EXPECT_EQ(row(anna), "anna|COL|7|I");
    EXPECT_EQ(row(bruno), "bruno|COL|8|A");
}

// A user deleted meanwhile: modify says so and keeps the form; delete takes the row away.
TEST_F(Users, DeletedMeanwhile) {
    const long anna = insert({"anna", "Prima-Segreta-1", "Prima-Segreta-1", 0, "7"});
    const long luca = insert({"luca", "Quarta-Segreta-4", "Quarta-Segreta-4", 0, "8"});
    {
        CDlgUtente form(nullptr, &db());
        form.SetOperation(eOperationModify);
        form.SetID(luca);
        form.show();
        // Removed after the form has loaded the row, so the form still shows valid values and only
        // the write can notice.
        sql(QStringLiteral("DELETE FROM CC_USER WHERE ID = %1").arg(luca));
        m_responder.Clear();
        form.OnOK();
        EXPECT_NE(form.result(), IDOK);
        EXPECT_TRUE(form.isVisible());
        ASSERT_EQ(m_responder.Count(), 1);
        EXPECT_TRUE(m_responder.LastText().contains("eliminato")) << m_responder.LastText().toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM CC_USER"), 1);
    }
    CDlgListaUtenti dialog(nullptr, &db());
    dialog.SetOperation(eOperationList);
    dialog.show();
    insert({"bruno", "Sesta-Segreta-6", "Sesta-Segreta-6", 0, "8"});
    // bruno was inserted by a separate form after the list had been shown, so the list has to be
    // read again to have his row.
    dialog.OnEventRefresh();
    // No refresh follows, so the list keeps a row whose user is gone; deleting that row is the
    // case under test.
    sql(QStringLiteral("DELETE FROM CC_USER WHERE USERNAME = 'bruno'"));
    selectRow(dialog, "bruno");
    m_responder.Clear();
    m_responder.Answer(IDYES);
    dialog.OnEventDelete();
    // The box counted is the question: the delete finds no user and raises no second message.
    EXPECT_EQ(m_responder.Count(), 1); // the question only
    EXPECT_EQ(rows(listOf(dialog)), QStringList{"anna|Rossi Anna|Collaboratore|A"});
    EXPECT_EQ(row(anna), "anna|COL|7|A");
}
