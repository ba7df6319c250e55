/*
 * Tests message boxes from the request down to the answer, and the texts made from database
 * errors. Some tests drive a real box: whileBoxIsUp blocks in the call that shows it, while a
 * timer hands the box to a callback that inspects and answers it. Others build a box without
 * running it, or let a CMessageBoxResponder answer and record the requests. The message box
 * handler is shared by the whole program, so whoever replaces it must put the old one back. The
 * exception tests need the application's own connection open on the test database, because the
 * explanations are looked up there.
 */
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/messages/CMessageBoxUtility.h"
#include "framework/messages/CPPMSGBOXPARAMS.h"
#include "framework/messages/CPPMessageBox.h"
#include "framework/application/CStringTable.h"
#include "platform/CClock.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"
#include "platform/widgets/CMessageBoxWindow.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Runs `show`; once its box is up, hands the box to `act`, which answers it.
int whileBoxIsUp(const std::function<int()>& show, const std::function<void(QMessageBox*)>& act) {
    // The call to show() does not return until the box is answered, so only a timer running in the
    // box's event loop can reach it. The callbacks may capture locals by reference, since the
    // timer dies before this function returns.
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Stopped before act runs: an act that processes events itself, such as the countdown
            // test with qWait, would otherwise be entered a second time by the next tick.
            timer.stop();
            act(box);
        }
    });
    timer.start();
    return show();
}

QStringList buttonTexts(QMessageBox* box) {
    QStringList texts;
    // The layout order of the box is the order the buttons were added in.
    QList<QAbstractButton*> buttons = box->buttons();
    // Sorting by horizontal position in the window gives the captions from left to right as the
    // user sees them. The positions mean something only after layout, so a box must be shown
    // before it is passed in here.
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
        return a->mapTo(a->window(), QPoint()).x() < b->mapTo(b->window(), QPoint()).x();
    });
    for (QAbstractButton* b : buttons)
        texts << b->text();
    return texts;
}

// The caption must match exactly, accents included. The callers click the result directly, so the
// name they pass has to be one of the captions shown.
QAbstractButton* buttonNamed(QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// Looks up Qt's internal text label by its object name, which gives the markup that is really on
// display. An empty string means the box has no such label.
QString labelText(QMessageBox* box) {
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    return label ? label->text() : QString();
}

// The framework's box in place of the console answers of the test program.
class FrameworkBoxTest : public ::testing::Test {
protected:
    // SetHandler returns the handler it replaces, so passing an empty one fetches the test
    // program's handler for TearDown before InstallHandler puts the framework's in place.
    void SetUp() override {
        m_previous = CMessageBoxService::SetHandler({});
        CMessageBoxUtility::InstallHandler();
    }
    void TearDown() override { CMessageBoxService::SetHandler(m_previous); }

private:
    MessageBoxHandler m_previous;
};

} // namespace

TEST_F(FrameworkBoxTest, EachStyleShowsItsButtonsAndReturnsThePressedOne) {
    // The pressed button and the default button are separate on purpose of the check: with
    // MB_DEFBUTTON3 the default is "Ignora", yet pressing "Riprova" must return IDRETRY.
    struct Case {
        UINT type;
        QStringList buttons;
        QString press;
        int expected;
        QString defaultButton;
    };
    const Case cases[] = {
        {MB_OK, {"OK"}, "OK", IDOK, "OK"},
        {MB_OKCANCEL, {"OK", "Annulla"}, "Annulla", IDCANCEL, "OK"},
        {MB_ABORTRETRYIGNORE, {"Termina", "Riprova", "Ignora"}, "Termina", IDABORT, "Termina"},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {"Termina", "Riprova", "Ignora"}, "Riprova", IDRETRY, "Ignora"},
        {MB_YESNOCANCEL, {"Sì", "No", "Annulla"}, "No", IDNO, "Sì"},
        {MB_YESNO | MB_ICONQUESTION, {"Sì", "No"}, "Sì", IDYES, "Sì"},
        {MB_YESNO | MB_DEFBUTTON2, {"Sì", "No"}, "No", IDNO, "No"},
        {MB_RETRYCANCEL, {"Riprova", "Annulla"}, "Riprova", IDRETRY, "Riprova"},
        {0x111, {"OK", "Annulla"}, "OK", IDOK, "Annulla"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        QStringList shown;
        QString defaultShown;
        const int answer = whileBoxIsUp(
            [&] { return CMessageBoxUtility::AfxMessageBox(nullptr, "Confermare?", c.type, 4711); },
            [&](QMessageBox* box) {
                // Everything is copied out before the click, because the click ends the box and
                // the pointer is not to be used after that. The expectations then run on the
                // copies.
                shown = buttonTexts(box);
                defaultShown = box->defaultButton() ? box->defaultButton()->text() : QString();
                buttonNamed(box, c.press)->click();
            });
        EXPECT_EQ(shown, c.buttons);
        EXPECT_EQ(defaultShown, c.defaultButton);
        EXPECT_EQ(answer, c.expected);
    }
}

TEST_F(FrameworkBoxTest, EscapeAnswersCancelOrOkAndCannotEndAYesNoBox) {
    EXPECT_EQ(whileBoxIsUp([] { return CMessageBoxUtility::AfxMessageBox(nullptr, "x", MB_OKCANCEL); },
                           [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }),
              IDCANCEL);
    EXPECT_EQ(whileBoxIsUp([] { return CMessageBoxUtility::AfxMessageBox(nullptr, "x", MB_OK); },
                           [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }),
              IDOK);
    // A yes/no box has no cancelling answer, so neither Escape nor close() may end it. Visibility
    // is read after both attempts and before the click on "No", which is what finally lets the
    // call return.
    bool stayedOpen = false;
    EXPECT_EQ(whileBoxIsUp([] { return CMessageBoxUtility::AfxMessageBox(nullptr, "x", MB_YESNO); },
                           [&](QMessageBox* box) {
                               QTest::keyClick(box, Qt::Key_Escape);
                               box->close();
                               stayedOpen = box->isVisible();
                               buttonNamed(box, "No")->click();
                           }),
              IDNO);
    EXPECT_TRUE(stayedOpen);
}

TEST_F(FrameworkBoxTest, PlainMessagesTakeTheFrameworkCaptionAndTheExclamationIcon) {
    struct Case {
        // Each entry shows its box through a function of its own, because the icon depends on the
        // way in. For a type without an icon, AfxMessageBox gives the exclamation to MB_OK and
        // MB_YESNO but none to MB_ABORTRETRYIGNORE, while CMessageBoxUtility adds none.
        std::function<int()> show;
        QString caption;
        QMessageBox::Icon icon;
    };
    const QString framework = "Helmark s.r.l.";
    const Case cases[] = {
        // The program's plain message function: no icon named -> exclamation.
        {[] { return AfxMessageBox("a", MB_OK); }, framework, QMessageBox::Warning},
        {[] { return AfxMessageBox("a", MB_YESNO); }, framework, QMessageBox::Warning},
        {[] { return AfxMessageBox("a", MB_ABORTRETRYIGNORE); }, framework, QMessageBox::NoIcon},
        {[] { return AfxMessageBox("a", MB_OK | MB_ICONINFORMATION); }, framework, QMessageBox::Information},
        // A caption of the caller's own stays.
        {[] {
             // The request's type is left at its default, and the exclamation icon is still
             // expected, so the caller's own caption does not switch that rule off.
             MessageBoxRequest r;
             r.text = "a";
             r.caption = "Stampa";
             return CMessageBoxService::Show(r);
         },
         "Stampa", QMessageBox::Warning},
        // The framework's own boxes show the type as given.
        {[] { return CMessageBoxUtility::AfxMessageBox(nullptr, "a", MB_OK); }, framework,
         QMessageBox::NoIcon},
        {[] { return CMessageBoxUtility::AfxMessageBox(nullptr, "a", MB_ICONSTOP); }, framework,
         QMessageBox::Critical},
    };
    for (const Case& c : cases) {
        QString caption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        whileBoxIsUp(c.show, [&](QMessageBox* box) {
            caption = box->windowTitle();
            icon = box->icon();
            // The answer is of no interest here; any button will do to let the blocked call
            // return.
            box->buttons().first()->click();
        });
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(icon, c.icon);
    }
}

TEST(MessageBoxHtmlTest, RendersBoldColourBreaksAndTheHeader) {
    CPPMSGBOXPARAMS params;
    params.m_strHeader = "<h1>corvaBiz</h1>";
    params.lpszText = "<b>Attenzione</b><br><font color='red'>Errore</font> grave\nseconda riga";
    // CreateBox hands over a box that the caller owns. It is never shown in this test, as the
    // label text is available without that.
    std::unique_ptr<QMessageBox> box(CPPMessageBox::CreateBox(params));
    ASSERT_EQ(box->textFormat(), Qt::RichText);

    // The markup is parsed again by a text document so that the checks look at the resulting
    // blocks and formats, not at the exact tags used to get them.
    QTextDocument doc;
    doc.setHtml(labelText(box.get()));
    const QTextBlock header = doc.begin();
    EXPECT_EQ(header.text(), "corvaBiz");
    EXPECT_EQ(header.blockFormat().headingLevel(), 1);

    const QTextBlock body = header.next();
    // <br> and the line feed both break the line.
    EXPECT_EQ(body.text(), QString("Attenzione") + QChar::LineSeparator + "Errore grave" +
                               QChar::LineSeparator + "seconda riga");
    // A cursor's charFormat describes the character before it, hence the + 1: for "Attenzione",
    // found at index 0 of the body, the cursor stands after the "A" and reports that letter's
    // format. The word must occur in the body.
    auto formatAt = [&](const QString& word) {
        QTextCursor cursor(&doc);
        cursor.setPosition(body.position() + body.text().indexOf(word) + 1);
        return cursor.charFormat();
    };
    EXPECT_GE(formatAt("Attenzione").fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt("Errore").foreground().color(), QColor(Qt::red));
    // The word after the closing tags must be neither bold nor red, which shows that the formats
    // end where the tags do.
    EXPECT_LT(formatAt("grave").fontWeight(), QFont::Bold);
    EXPECT_NE(formatAt("grave").foreground().color(), QColor(Qt::red));
}

TEST(MessageBoxHtmlTest, PlainTextIsShownAsWritten) {
    // Angle brackets alone do not make a text HTML. "<missing arg #1>" has to be escaped, or the
    // rich text parser would take it for an unknown tag and drop it. Line feeds survive, and a tab
    // becomes four blanks, so "\tNome" is read back as "    Nome".
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {"Totale < 10 & sconto > 5", "Totale < 10 & sconto > 5"},
        {"Errore: <missing arg #1>", "Errore: <missing arg #1>"},
        {"Riga 1\nRiga 2", "Riga 1\nRiga 2"},
        {"Campo\n\tNome", "Campo\n    Nome"},
    };
    for (const auto& c : cases) {
        // The document's plain text turns line breaks into line feeds and fixed blanks into blanks.
        QTextDocument doc;
        doc.setHtml(CPPMessageBox::ToHtml(c.text));
        EXPECT_EQ(doc.toPlainText(), c.shown) << c.text.toStdString();
    }
}

TEST(MessageBoxUtilityTest, DefaultBlockOwnerCaptionAndStringResources) {
    // From here on the responder answers in place of a box and keeps each request, so the calls
    // below return at once and can be examined afterwards.
    CMessageBoxResponder responder;
    // A call without an owner is expected to pick this shown main window as its parent, while an
    // owner given by the caller is kept.
    QMainWindow main;
    main.show();
    QWidget owner;

    CMessageBoxUtility::AfxMessageBox(nullptr, "senza proprietario", MB_YESNO | MB_ICONQUESTION, 99);
    CMessageBoxUtility::MessageBoxA(&owner, "con proprietario", MB_OKCANCEL);
    CStringTable::Register(64001, "Selezionare una riga.");
    // The unsigned literal selects the overload that takes a string id. The request then carries
    // the sentence registered under 64001, not the number.
    CMessageBoxUtility::AfxMessageBox(nullptr, 64001u, MB_ICONINFORMATION);

    // Stops the test if a request is missing, since the at() calls below need all three.
    ASSERT_EQ(responder.Count(), 3);
    const MessageBoxRequest& first = responder.Requests().at(0);
    EXPECT_EQ(first.parent, &main);
    EXPECT_EQ(first.caption, "Helmark s.r.l.");
    EXPECT_EQ(first.type, MB_YESNO | MB_ICONQUESTION); // the help id changes nothing
    EXPECT_EQ(responder.Requests().at(1).parent, &owner);
    EXPECT_EQ(responder.Requests().at(2).text, "Selezionare una riga.");
    EXPECT_EQ(responder.Requests().at(2).type, MB_ICONINFORMATION);

    // An untouched block already has usable values: the header is built from the application's
    // name, and GetButtonText knows the standard captions. The check box caption comes from the
    // same lookup as the buttons, under a key of its own.
    const CPPMSGBOXPARAMS params;
    EXPECT_EQ(params.m_strHeader, "<h1>" + QCoreApplication::applicationName() + "</h1>");
    EXPECT_EQ(params.GetButtonText(IDYES), "Sì");
    EXPECT_EQ(params.GetButtonText(CPPMSGBOXPARAMS::kCheckBoxCaption), "Non mostrare più");
}

// --- Database errors explained from ECCEZIONE ---------------------------------------------

class ExceptionTextTest : public ::testing::Test {
protected:
    // The rows are written through the test database's connection first, and then the
    // application's database is opened with the same parameters. GetExceptionText gets no database
    // as an argument and reads through that second connection. The doubled quote in the last
    // INSERT stores the module id D'X.
    void SetUp() override {
        m_t = std::make_unique<CTestDatabase>();
        m_t->db().ExecuteSQL("INSERT INTO ECCEZIONE (ID_MODULO, NUMERO, DESCRIZIONE, CAUSA, SOLUZIONE) "
                             "VALUES ('MAG', 17, 'Giacenza negativa', 'Scarico oltre la giacenza', "
                             "'Caricare l''articolo')");
        m_t->db().ExecuteSQL("INSERT INTO ECCEZIONE (ID_MODULO, NUMERO, DESCRIZIONE, CAUSA, SOLUZIONE) "
                             "VALUES ('D''X', 3, 'd', 'c', 's')");
        appDb()->Open(m_t->Params());
    }
    // The application's connection is closed before the test database it points to is destroyed.
    void TearDown() override {
        appDb()->Close();
        m_t.reset();
    }
    static CDatabase* appDb() {
        return CApplicationAdministrator::GetInstance()->GetConnection()->GetDatabase();
    }

    std::unique_ptr<CTestDatabase> m_t;
};

TEST_F(ExceptionTextTest, ARowNamedByTheThirdAndFourthWordsExplainsTheError) {
    // Words are separated by any run of blanks or line breaks: "exception", "12", "MAG", "17". The
    // third is looked up as the module and the fourth as the number, and the rest of the message
    // plays no part once a row is found.
    const CDBException e(-836, "exception 12\r\nMAG   17\nscarico non consentito");
    EXPECT_EQ(
        CMessageBoxUtility::GetExceptionText(e),
        "<font color='red'><b>Si è verificato un problema durante l'operazione corrente!</b></font><br><br>"
        "Modulo: <b>MAG</b> - Numero: <b>17</b><br><b>Descrizione:</b> Giacenza negativa<br>"
        "<b>Causa:</b> Scarico oltre la giacenza<br><b>Soluzione:</b> Caricare l'articolo<br>");

    // Both values are bound: a quote in the module id is just a character.
    const QString quoted = CMessageBoxUtility::GetExceptionText(CDBException(-836, "exception 1 D'X 3"));
    EXPECT_TRUE(quoted.contains("Modulo: <b>D'X</b> - Numero: <b>3</b>")) << quoted.toStdString();

    // The box shows the explanation with the stop icon.
    CMessageBoxResponder responder;
    QWidget owner;
    CMessageBoxUtility::AfxMessageBox(&owner, e);
    ASSERT_EQ(responder.Count(), 1);
    EXPECT_EQ(responder.LastText(), CMessageBoxUtility::GetExceptionText(e));
    EXPECT_EQ(responder.Requests().at(0).type, MB_ICONSTOP);
    EXPECT_EQ(responder.Requests().at(0).parent, &owner);
}

TEST_F(ExceptionTextTest, AnythingElseKeepsThePlainText) {
    // Each text misses one condition of the lookup and must come back unchanged. The fourth word
    // has to be an integer as a whole: "17'" and "1=1" are refused although they begin with
    // digits.
    const QString texts[] = {
        "exception MAG",                   // fewer than four words
        "exception 12 MAG",                //
        "exception 12 VEN 17",             // no such module
        "exception 12 MAG 18",             // no such number
        "exception 12 MAG 17.0",           // the number is not an integer
        "exception 12 MAG 17'",            //
        "exception 12 MAG 1=1",            //
        "exception 12 MAG 99999999999999", // beyond any number
    };
    for (const QString& text : texts)
        EXPECT_EQ(CMessageBoxUtility::GetExceptionText(CDBException(-1, text)), text) << text.toStdString();

    // This text was explainable while the connection was open. With it closed the lookup yields
    // nothing, and the caller still gets the original message instead of a second error.
    appDb()->Close();
    EXPECT_EQ(CMessageBoxUtility::GetExceptionText(CDBException(-1, "exception 12 MAG 17")),
              "exception 12 MAG 17");
}

// A refusal by a key reaches the box in Italian, whether the database layer ran the statement
// (and told it already) or a bare query did; the engine's text stays out of the box.
TEST_F(ExceptionTextTest, ARefusalByAKeyIsShownInItalian) {
    // The ID 900 is not in use, so the key that refuses the row is the one on SIGLA, where 'MI'
    // already exists. That is the column and value the Italian message names.
    const QString duplicate = "INSERT INTO PROVINCIA (ID, NOME, SIGLA, IDREGIONE) VALUES (900, 'DOPPIONE', 'MI', 3)";
    const std::function<void()> writes[] = {
        [&] { appDb()->ExecuteSQL(duplicate); },
        [&] {
            // This path goes around CDatabase::ExecuteSQL, so the failure arrives as a QSqlError
            // and has to be turned into a CDBException by MakeException before it can reach the
            // box.
            QSqlQuery q(appDb()->Connection());
            if (!q.exec(duplicate))
                throw CDatabase::MakeException(q.lastError());
        },
    };
    for (const auto& write : writes) {
        CMessageBoxResponder responder;
        QWidget owner;
        try {
            write();
            ADD_FAILURE() << "the duplicate was written";
        } catch (const CDBException& e) {
            CMessageBoxUtility::AfxMessageBox(&owner, e);
        }
        // Exactly one message per failed write: the path through ExecuteSQL must not tell the user
        // twice.
        ASSERT_EQ(responder.Count(), 1);
        EXPECT_EQ(responder.LastText().toStdString(), "Esiste già una provincia con sigla «MI».");
    }
    // Neither of the two refused statements may leave a row behind.
    QSqlQuery q(appDb()->Connection());
    ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM PROVINCIA WHERE ID = 900") && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

TEST_F(ExceptionTextTest, AWorkerAsksTheGuiThreadAndWaits) {
    QThread* guiThread = QThread::currentThread();
    QThread* shownOn = nullptr;
    QString shownText;
    // This handler stands in for the box and notes the thread it runs on. It returns IDNO, a value
    // that differs from the initial 0, so the worker's answer proves that the result travelled
    // back.
    MessageBoxHandler previous = CMessageBoxService::SetHandler([&](const MessageBoxRequest& r) {
        shownOn = QThread::currentThread();
        shownText = r.text;
        return IDNO;
    });

    int answer = 0;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        answer = CMessageBoxUtility::AfxMessageBox(
            nullptr, CMessageBoxUtility::GetExceptionText(CDBException(-1, "exception 1 MAG 17")), MB_YESNO);
    }));
    worker->start();
    // The worker is blocked until the GUI thread has answered, so this thread must keep processing
    // events between short waits. A plain wait() would leave both threads waiting for each other.
    // Once wait() returns true the worker has finished, and its answer can be read without a lock.
    while (!worker->wait(5))
        QCoreApplication::processEvents();
    CMessageBoxService::SetHandler(previous);

    EXPECT_EQ(shownOn, guiThread);
    EXPECT_EQ(answer, IDNO);
    EXPECT_TRUE(shownText.contains("Giacenza negativa")) << shownText.toStdString();
}

TEST(MessageBoxUtilityTest, ThePlainBoxAndTheFrameworkBoxShowTheSameButtons) {
    // The seven button types from MB_OK to MB_CANCELTRYCONTINUE are consecutive values, so with
    // three default positions this makes 21 combinations. Some ask for a button that is not there,
    // such as MB_OK with MB_DEFBUTTON3; both boxes must still have a default button, and the same
    // one.
    for (UINT type = MB_OK; type <= MB_CANCELTRYCONTINUE; ++type) {
        for (UINT defaultButton : {MB_DEFBUTTON1, MB_DEFBUTTON2, MB_DEFBUTTON3}) {
            SCOPED_TRACE(type | defaultButton);
            CPPMSGBOXPARAMS params;
            params.lpszText = "Domanda";
            params.dwStyle = type | defaultButton;
            std::unique_ptr<QMessageBox> framework(CPPMessageBox::CreateBox(params));
            MessageBoxRequest request;
            request.text = "Domanda";
            request.type = type | defaultButton;
            std::unique_ptr<QMessageBox> plain(CMessageBoxWindow::Create(request));
            // Both boxes are shown without being run, only to get their buttons laid out for
            // buttonTexts.
            framework->show();
            plain->show();
            const QStringList shown = buttonTexts(plain.get());
            EXPECT_EQ(buttonTexts(framework.get()), shown);
            EXPECT_FALSE(shown.contains(QString())) << "a button without caption";
            EXPECT_EQ(framework->defaultButton()->text(), plain->defaultButton()->text());
            // A box may have no escape button. An empty caption stands for that, so the two boxes
            // must also agree on its absence.
            EXPECT_EQ(framework->escapeButton() ? framework->escapeButton()->text() : QString(),
                      plain->escapeButton() ? plain->escapeButton()->text() : QString());
        }
    }
    // The order is the system's: Termina, Riprova, Ignora; Annulla, Prova ancora, Continua.
    MessageBoxRequest request;
    request.type = MB_ABORTRETRYIGNORE;
    std::unique_ptr<QMessageBox> abort(CMessageBoxWindow::Create(request));
    abort->show();
    EXPECT_EQ(buttonTexts(abort.get()), QStringList({"Termina", "Riprova", "Ignora"}));
    request.type = MB_CANCELTRYCONTINUE;
    std::unique_ptr<QMessageBox> tryAgain(CMessageBoxWindow::Create(request));
    tryAgain->show();
    EXPECT_EQ(buttonTexts(tryAgain.get()), QStringList({"Annulla", "Prova ancora", "Continua"}));
}

TEST_F(FrameworkBoxTest, TheCallersParameterBlockIsShownAsGiven) {
    struct Case {
        const char* name;
        // Changes the block after the common text and header are set, so each entry states only
        // what is special about it.
        std::function<void(CPPMSGBOXPARAMS&)> set;
        QStringList buttons;
        QString press;
        int expected;
    };
    const Case cases[] = {
        {"custom captions",
         [](CPPMSGBOXPARAMS& p) {
             // Captions are replaced by button id. The answer remains the id: pressing "Lascia"
             // still returns IDNO.
             p.dwStyle = MB_YESNO;
             p.m_mapButtonText[IDYES] = "Procedi";
             p.m_mapButtonText[IDNO] = "Lascia";
         },
         {"Procedi", "Lascia"}, "Lascia", IDNO},
        {"four buttons by id",
         [](CPPMSGBOXPARAMS& p) {
             // An explicit list of ids decides which buttons appear and in what order, and the
             // style then supplies only the icon and the default position. Pressing "No a tutti"
             // returns its id, 20.
             p.dwStyle = MB_ICONEXCLAMATION | MB_DEFBUTTON4;
             p.arrButtons = {IDYES, IDNO, 19, 20};
         },
         {QString::fromUtf8("Sì"), "No", QString::fromUtf8("Sì a tutti"), "No a tutti"}, "No a tutti", 20},
        {"skip buttons",
         [](CPPMSGBOXPARAMS& p) { p.arrButtons = {14, 15, 16, 21}; },
         {"Salta", "Salta tutti", "Ignora tutti", "Riporta"}, "Riporta", 21},
        {"help button",
         [](CPPMSGBOXPARAMS& p) { p.dwStyle = MB_OKCANCEL | MB_HELP; },
         {"OK", "Annulla", "Aiuto"}, "Aiuto", IDHELP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new block for each case keeps the buttons and captions of one case from leaking into
        // the next.
        CPPMSGBOXPARAMS params;
        params.lpszText = "Confermare?";
        params.m_strHeader = "<h1>Intestazione mia</h1>";
        c.set(params);
        QStringList shown;
        QString label;
        const int answer = whileBoxIsUp([&] { return CPPMessageBox().MessageBoxIndirect(params); },
                                        [&](QMessageBox* box) {
                                            shown = buttonTexts(box);
                                            label = labelText(box);
                                            buttonNamed(box, c.press)->click();
                                        });
        EXPECT_EQ(shown, c.buttons);
        EXPECT_TRUE(label.startsWith("<h1>Intestazione mia</h1>")) << label.toStdString();
        EXPECT_EQ(answer, c.expected);
    }
    // A responder sees the block's buttons, and its default answer is the block's default.
    CMessageBoxResponder responder;
    CPPMSGBOXPARAMS params;
    params.arrButtons = {IDYES, IDNO, 19, 20};
    params.dwStyle = MB_DEFBUTTON3;
    // MB_DEFBUTTON3 counts in the block's own list: the third entry of {IDYES, IDNO, 19, 20} is
    // 19.
    EXPECT_EQ(CPPMessageBox().MessageBoxIndirect(params), 19);
    EXPECT_EQ(responder.Requests().at(0).buttons, QList<int>({IDYES, IDNO, 19, 20}));
}

TEST_F(FrameworkBoxTest, ACountDownAnswersWithTheDefaultButtonWhenItEnds) {
    // The countdown follows CClock, so the test moves the clock by hand instead of waiting 15 real
    // seconds. The scope guard resets the clock even if the test ends early.
    CClock::SetNow(QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    const auto restore = qScopeGuard([] { CClock::Reset(); });
    CPPMSGBOXPARAMS params;
    params.lpszText = "ATTENZIONE!\n\nIl gruppo non è presente in anagrafica.";
    params.dwStyle = MB_OK | MB_ICONERROR;
    params.nTimeoutSeconds = 15;
    QString first, later;
    const int answer = whileBoxIsUp([&] { return CPPMessageBox().MessageBoxIndirect(params); },
                                    [&](QMessageBox* box) {
                                        first = box->defaultButton()->text();
                                        // After 10000 ms of the 15 seconds, 5 remain. The real
                                        // wait of 250 ms gives the box time to notice the new time
                                        // and rewrite its caption.
                                        CClock::Advance(10000);
                                        QTest::qWait(250);
                                        later = box->defaultButton()->text();
                                        // Brings the total to 15000 ms, the full timeout. Nothing
                                        // is clicked, so the IDOK below can only come from the
                                        // default button.
                                        CClock::Advance(5000); // the box closes by itself
                                    });
    EXPECT_EQ(first, "OK (attendere 15 secondi)");
    EXPECT_EQ(later, "OK (attendere 5 secondi)");
    EXPECT_EQ(answer, IDOK);
}

TEST_F(ExceptionTextTest, ExceptionsRaisedByTheEngineAreExplainedFromTheirOwnMessage) {
    CDatabase& db = m_t->db();
    db.ExecuteSQL("CREATE EXCEPTION E_MAG 'MAG 17 scarico non consentito'");
    db.ExecuteSQL("CREATE EXCEPTION E_VEN 'VEN 3 vendita chiusa'");
    db.ExecuteSQL("CREATE TABLE T_SCARICO (ID INTEGER NOT NULL PRIMARY KEY, CASO INTEGER)");
    // The trigger picks the exception by CASO. The second and third branches raise one exception
    // with the other's kind of text, which separates the exception's name from its message.
    db.ExecuteSQL("CREATE TRIGGER T_SCARICO_BI FOR T_SCARICO BEFORE INSERT AS BEGIN "
                  "IF (NEW.CASO = 1) THEN EXCEPTION E_MAG; "
                  "IF (NEW.CASO = 2) THEN EXCEPTION E_VEN 'MAG 17 testo proprio'; "
                  "IF (NEW.CASO = 3) THEN EXCEPTION E_MAG 'VEN 3 testo proprio'; END");
    db.ExecuteSQL("CREATE PROCEDURE P_SCARICO (CASO INTEGER) AS BEGIN "
                  "IF (CASO = 1) THEN EXCEPTION E_MAG; EXCEPTION E_VEN; END");
    // CASO is null here, so none of the trigger's conditions is true and the row goes in. The last
    // case below then collides with this ID 1.
    db.ExecuteSQL("INSERT INTO T_SCARICO (ID) VALUES (1)");

    // The message decides, not the exception's name: E_VEN raised with 'MAG 17 testo proprio' is
    // explained, while E_MAG raised with 'VEN 3 testo proprio' is not. An error that is not
    // explained must show the exception's own text unchanged.
    struct Case {
        const char* sql;
        bool explained; // MAG 17 is in ECCEZIONE, VEN 3 is not
    };
    const Case cases[] = {
        {"INSERT INTO T_SCARICO (ID, CASO) VALUES (2, 1)", true},  // trigger, the exception's text
        {"INSERT INTO T_SCARICO (ID, CASO) VALUES (2, 2)", true},  // trigger, a text of its own
        {"INSERT INTO T_SCARICO (ID, CASO) VALUES (2, 3)", false}, // trigger, a module not described
        {"EXECUTE PROCEDURE P_SCARICO(1)", true},                  // procedure
        {"EXECUTE PROCEDURE P_SCARICO(2)", false},                 //
        {"INSERT INTO T_SCARICO (ID) VALUES (1)", false},          // a constraint violation
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            db.ExecuteSQL(c.sql);
            ADD_FAILURE() << "no error";
        } catch (const CDBException& e) {
            const QString shown = CMessageBoxUtility::GetExceptionText(e);
            if (c.explained)
                EXPECT_EQ(shown, "<font color='red'><b>Si è verificato un problema durante l'operazione "
                                 "corrente!</b></font><br><br>Modulo: <b>MAG</b> - Numero: <b>17</b><br>"
                                 "<b>Descrizione:</b> Giacenza negativa<br><b>Causa:</b> Scarico oltre la "
                                 "giacenza<br><b>Soluzione:</b> Caricare l'articolo<br>")
                    << e.m_strError.toStdString();
            else
                EXPECT_EQ(shown, e.m_strError);
        }
    }
}
