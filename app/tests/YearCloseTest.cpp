// The year check and the year-end close on a private copy of the test database: test area
// closes that carry rows, fail or throw; the dialog driven through its controls; the close
// run again; the start-up's offer.
#include "CDlgChiusuraAnnuale.h"
#include "CDorvoMDIApp.h"
#include "CProcessChiusuraAnnuale.h"
#include "CProcessVerificaAperturaAnnuale.h"
#include "ShellTestHelpers.h"
#include "YearCloseTestArea.h"
#include "data/core/CConfigReader.h"
#include "data/core/CLoggedUser.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/application/CUserAdministrator.h"
#include "platform/testing/QStringPrinter.h"
#include "prodb/CPasswordHash.h"
#include "framework/application/IDorvoChiusuraArea.h"
#include "ShellFixture.h"
#include "platform/CClock.h"
#include "platform/CDatabase.h"
#include "platform/MessageBoxResponder.h"
#include "platform/widgets/CDialogItem.h"
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The dialog with its pickers answered by the test.
class CTestDlgChiusura : public CDlgChiusuraAnnuale {
public:
    using CDlgChiusuraAnnuale::CDlgChiusuraAnnuale;
    // The answers given to the two pickers. With the defaults both count as cancelled, so a test
    // sets only the pick it wants accepted.
    long societa = -1;     // the company picked, -1: cancelled
    long sede = -1;        // the site picked, -1: cancelled
    // The pickers opened, in order, including those cancelled.
    QStringList picked;

protected:
    // A cancelled pick returns before touching id and text, so the caller's values stay as they
    // were.
    bool ScegliSocieta(long& id, QString& text) override {
        picked << "societa";
        if (societa < 0)
            return false;
        id = societa;
        text = QStringLiteral("Società %1").arg(societa);
        return true;
    }
    // The company is logged with the pick, so a test can see whose site list was opened.
    bool ScegliSede(long idSocieta, long& id) override {
        picked << QStringLiteral("sede di %1").arg(idSocieta);
        if (sede < 0)
            return false;
        id = sede;
        return true;
    }
};

// Runs the closes in this process with the modal dialog replaced by a function. close() starts the
// process, the runner answers for the user, the test areas log what they ran, and conteggio() and
// carried() read the result from the database.
class YearClose : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        YearCloseTestArea::PrepareDatabase(db());
        runModules({4, 8, 22});
        // Reads the active modules again; it has to follow runModules(), which changes them.
        admin()->LoadActiveModules();
        YearCloseTestArea::Register();
        YearCloseTestArea::Reset();
        CProcessChiusuraAnnuale::SetDialogRunner([this](CDlgChiusuraAnnuale& d) {
            // Taken before OnEventPreLoad(), so the string holds what the process handed to the
            // dialog, not what the dialog then made of it. The last three values have no
            // separator: all three sections on gives sez=111.
            m_dialogFlags = QStringLiteral("gia=%1 304=%2 305=%3 306=%4 307=%5 308=%6 315=%7 316=%8 314=%9 sez=%10%11%12")
                                .arg(d.m_bAnnoGiaChiuso)
                                .arg(d.m_nRiportaGiacenze)
                                .arg(d.m_nReimpostaProgressivi)
                                .arg(d.m_nAggiornaLetturaErogatori)
                                .arg(d.m_nRiportaGiacenzeCisterne)
                                .arg(d.m_nRiportaGiacenzeVuoti)
                                .arg(d.m_nRiapriAnnoGiaChiuso)
                                .arg(d.m_nRigeneraAnnoDaAprire)
                                .arg(d.m_nRigeneraAnnoDaChiudere)
                                .arg(d.m_nSezioneMagazzino)
                                .arg(d.m_nSezioneVuoti)
                                .arg(d.m_nSezioneDistributore);
            // The options as the dialog's initialisation sets them.
            d.OnEventPreLoad();
            // The test's choices come after the initialisation, which could otherwise overwrite
            // them. The site is set each time; year and company are replaced only when the test
            // chose one, 0 keeping the proposed value.
            d.m_lIdSede = m_sede;
            if (m_annoScelto)
                d.m_nAnnoChiusura = m_annoScelto;
            if (m_societaScelta > 0)
                d.m_lIdSocieta = m_societaScelta;
            return m_dialogAnswer;
        });
    }
    void TearDown() override {
        // The runner and the registries outlive the fixture. The runner also captures this, so it
        // must be dropped before the fixture is destroyed.
        CProcessChiusuraAnnuale::SetDialogRunner({});
        CProcessChiusuraAnnuale::SetBeforeCommit({});
        CDorvoChiusuraAreaRegistry::Clear();
        CDorvoShellRegistry::Clear();
        CClock::Reset();
        ShellFixture::TearDown();
    }
    // Each call uses a new process object. The year passed in is only a proposal, since the dialog
    // may change it, so the year really used is kept in m_closedYear.
    bool close(int anno, long societa = 1) {
        CProcessChiusuraAnnuale process(nullptr, &db());
        process.SetAnnoChiusura(anno);
        process.SetIdSocieta(societa);
        const bool done = process.Run();
        m_closedYear = process.GetAnnoChiusura();
        return done;
    }
    // Takes the year opened, not the one closed: after close(2025) the count to look at is that of
    // 2026.
    int conteggio(int anno, long societa = 1) { return CProcessVerificaAperturaAnnuale::LeggiConteggio(&db(), societa, anno); }
    // Puts the carried rows into one sorted string of area:year:number. A lost, doubled or
    // misdated row then shows up in a plain comparison, and no rows give an empty string.
    QString carried() { return scalar(db(), "SELECT LIST(AREA || ':' || ANNO || ':' || N, ' ') FROM "
                                            "(SELECT AREA, ANNO, N FROM T_RIPORTO ORDER BY AREA, ANNO, N)"); }
    QStringList messages() const { return MessageTexts(*m_responder); }

    // What the replaced dialog answers: by default OK, with site 10 and the proposed year and
    // company.
    int m_dialogAnswer = IDOK;
    long m_sede = 10;
    int m_annoScelto = 0;
    long m_societaScelta = 0;
    int m_closedYear = 0;
    QString m_dialogFlags;
};

} // namespace

TEST_F(YearClose, YearCheck) {
    CProcessVerificaAperturaAnnuale check(nullptr, &db());
    check.SetIdSocieta(1);
    check.SetAnno(2026);
    ASSERT_TRUE(check.Run());
    EXPECT_EQ(check.GetConteggio(), 0);
    db().ExecuteSQL("{call AGGIORNA_APERTURA_ANNUALE(1, 2026)}");
    // The same object runs twice, so the second Run() must read the count again and not keep the
    // 0.
    ASSERT_TRUE(check.Run());
    EXPECT_EQ(check.GetConteggio(), 1);
    // No area with a year close: opened, without reading (a year with no row, a connection
    // that is not even open).
    CDatabase chiuso;
    // Never opened, so any attempt to read through it fails. That makes a successful Run() proof
    // that nothing was read.
    CProcessVerificaAperturaAnnuale unread(nullptr, &chiuso);
    unread.SetIdSocieta(1);
    unread.SetAnno(2030);
    runModules({0, 1, 32});
    admin()->LoadActiveModules();
    ASSERT_TRUE(unread.Run());
    // The count is 1, as for a year opened once, though 2030 has no row.
    EXPECT_EQ(unread.GetConteggio(), 1);
    EXPECT_EQ(m_responder->Count(), 0);
    // With one: the read fails and says so.
    runModules({8});
    admin()->LoadActiveModules();
    // Only the active modules differ from the run above: with module 8 the count has to be read,
    // and the closed connection makes that fail.
    EXPECT_FALSE(unread.Run());
    ASSERT_EQ(m_responder->Count(), 1);
    EXPECT_TRUE(m_responder->LastText().startsWith("Errore nella verifica dell'apertura annuale:\n"));
}

TEST_F(YearClose, AreasAndProcedureAllOrNothing) {
    // Each letter is the outcome of one area, in running order. With "ofo" the warehouse succeeds,
    // the containers fail and the fuel area is never started: ran is "magazzino vuoti", and the
    // rows the warehouse carried must be gone too.
    const struct {
        const char* outcomes; // warehouse, containers, fuel: o ok, f fail, t throw
        bool done;
        const char* ran;
    } cases[] = {
        {"ooo", true, "magazzino vuoti distributore"},
        {"foo", false, "magazzino"},
        {"too", false, "magazzino"},
        {"ofo", false, "magazzino vuoti"},
        {"oof", false, "magazzino vuoti distributore"},
        {"oot", false, "magazzino vuoti distributore"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcomes);
        // Both tables are emptied for each case. Otherwise the 2026 opened by "ooo" would make the
        // next case ask about a year already closed.
        db().ExecuteSQL("DELETE FROM T_RIPORTO");
        db().ExecuteSQL("DELETE FROM APERTURA_ANNUALE");
        YearCloseTestArea::Reset(c.outcomes);
        EXPECT_EQ(close(2025), c.done);
        EXPECT_EQ(YearCloseTestArea::Ran().join(' '), c.ran);
        EXPECT_EQ(conteggio(2026), c.done ? 1 : 0);
        // A success leaves two warehouse rows and one for each other area. After a failure nothing
        // may remain, not even from areas that had succeeded.
        EXPECT_EQ(carried(), c.done ? "distributore:2026:1 magazzino:2026:1 magazzino:2026:2 vuoti:2026:1" : "");
    }
    // These are the flags of the last case. With 2026 not opened, gia is 0 and 305 is on; the
    // closing of an already closed year below shows the opposite.
    EXPECT_EQ(m_dialogFlags, "gia=0 304=1 305=1 306=0 307=1 308=1 315=0 316=0 314=0 sez=111");

    // The procedure failing rolls everything back, with its message.
    m_responder->Clear();
    db().ExecuteSQL("DELETE FROM T_RIPORTO");
    YearCloseTestArea::Reset("ooo");
    // All the areas succeed here and the failure comes afterwards, when 2031 is to be opened. The
    // rows of all three must be undone.
    EXPECT_FALSE(close(2030));
    EXPECT_EQ(YearCloseTestArea::Ran().join(' '), "magazzino vuoti distributore");
    EXPECT_EQ(carried(), "");
    EXPECT_EQ(conteggio(2031), 0);
    // last() must not be called on an empty list, hence the ASSERT.
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().last().startsWith(
        "Errore durante l'aggiornamento delle informazioni di chiusura/apertura annuale:\n"));
}

// The year chosen in the dialog is the one closed; the next is opened.
TEST_F(YearClose, ChosenYearPlusOneIsOpened) {
    // The process is given 2025 and the dialog answers 2027. The opened year must therefore be
    // 2028, and 2026 must stay untouched.
    m_annoScelto = 2027;
    ASSERT_TRUE(close(2025));
    EXPECT_EQ(m_closedYear, 2027);
    EXPECT_EQ(conteggio(2028), 1);
    EXPECT_EQ(conteggio(2026), 0);
}

// A year already opened is asked about first; No writes nothing. Closing again with 315
// carries the same rows, not twice.
TEST_F(YearClose, AlreadyClosedAndRepeatable) {
    ASSERT_TRUE(close(2025));
    // Kept to compare with the rows after the second close.
    const QString first = carried();
    EXPECT_EQ(first, "distributore:2026:1 magazzino:2026:1 magazzino:2026:2 vuoti:2026:1");

    m_responder->Clear();
    m_responder->Answer(IDNO);
    YearCloseTestArea::Reset("ooo");
    EXPECT_FALSE(close(2025));
    EXPECT_EQ(messages(), QStringList({"ATTENZIONE!\n\nL'anno 2025 è già stato chiuso!\n\nSi vuole comunque procedere "
                                       "con la sua chiusura?"}));
    // No is the default button, so pressing Enter at the question does not close the year again.
    EXPECT_EQ(m_responder->Requests().first().type & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON2));
    EXPECT_TRUE(YearCloseTestArea::Ran().isEmpty());
    // Still 1: the refused close did not add to the count.
    EXPECT_EQ(conteggio(2026), 1);

    m_responder->Clear();
    m_responder->Answer(IDYES);
    ASSERT_TRUE(close(2025)) << messages().join(" / ").toStdString();
    // Here gia is 1 and 305 is off, unlike in a first close. 315 and 316 are still 0 because the
    // string is taken before the dialog's initialisation.
    EXPECT_EQ(m_dialogFlags, "gia=1 304=1 305=0 306=0 307=1 308=1 315=0 316=0 314=0 sez=111");
    // What the areas received: the initialisation has switched 315 and 316 on by now.
    EXPECT_EQ(YearCloseTestArea::LastOptions(), "304=1 305=0 315=1 316=1 314=0");
    EXPECT_EQ(carried(), first);
    // Each completed close adds one to the count, so the repeated one is visible here though the
    // rows are the same.
    EXPECT_EQ(conteggio(2026), 2);

    // Cancelled: nothing.
    m_dialogAnswer = IDCANCEL;
    YearCloseTestArea::Reset("ooo");
    EXPECT_FALSE(close(2026));
    EXPECT_TRUE(YearCloseTestArea::Ran().isEmpty());
    EXPECT_EQ(conteggio(2027), 0);
}

// An active module whose area close is not registered: the close is refused with the area
// named, before the dialog, and records nothing (start-up offers it again).
TEST_F(YearClose, WithoutTheAreasOfTheActiveModulesNothingIsRecorded) {
    // Module 22 alone needs two areas, warehouse and fuel. In the last case the warehouse is
    // registered, so the message must name only the two that are absent.
    const struct {
        QList<int> modules;
        bool warehouseRegistered;
        const char* area; // in the message
    } refused[] = {
        {{4}, false, "dell'area magazzino"},
        {{22}, false, "delle aree magazzino e distributore carburante"},
        {{4, 8, 22}, true, "delle aree vuoti e distributore carburante"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.area);
        // The fixture registered all the areas; they are removed so that each case has only what
        // it asks for.
        CDorvoChiusuraAreaRegistry::Clear();
        if (c.warehouseRegistered)
            CDorvoChiusuraAreaRegistry::Register(IDorvoChiusuraArea::eMagazzino, [](QWidget*, CDatabase*) {
                return std::make_unique<YearCloseTestArea>(0, "magazzino", 2);
            });
        runModules(c.modules);
        admin()->LoadActiveModules();
        YearCloseTestArea::Reset();
        m_responder->Clear();
        // Emptied so that a string still empty after the close proves the runner was not called.
        m_dialogFlags.clear();
        EXPECT_FALSE(close(2025));
        EXPECT_EQ(messages(),
                  QStringList({QStringLiteral("ATTENZIONE!\n\nL'anno 2025 non può essere chiuso: la "
                                              "chiusura %1 non è ancora disponibile in questa versione."
                                              "\nNulla è stato registrato.")
                                   .arg(QString::fromUtf8(c.area))}));
        EXPECT_TRUE(m_dialogFlags.isEmpty()) << "no dialog";
        EXPECT_TRUE(YearCloseTestArea::Ran().isEmpty());
        EXPECT_EQ(conteggio(2026), 0);
        EXPECT_EQ(carried(), "");
    }

    // No module with an area: the year counts as opened already, and the close asked for
    // anyway records the opening.
    CDorvoChiusuraAreaRegistry::Clear();
    runModules({0, 1, 32});
    admin()->LoadActiveModules();
    m_responder->Clear();
    // With no area to close, the year counts as opened already. The question therefore comes up
    // and needs a Yes.
    m_responder->Answer(IDYES);
    ASSERT_TRUE(close(2025)) << messages().join(" / ").toStdString();
    EXPECT_EQ(messages().size(), 1);
    // The last seven characters are the section flags: no section is offered, yet the close goes
    // on and records the opening.
    EXPECT_EQ(m_dialogFlags.right(7), "sez=000");
    EXPECT_EQ(conteggio(2026), 1);
    EXPECT_EQ(carried(), "");
}

// A long company name and address show whole in their fields, and the dialog fits the screen.
TEST_F(YearClose, TheCompanyAndAddressShowWhole) {
    db().ExecuteSQL("UPDATE SOCIETA SET RAGIONESOCIALE = 'Commerciale Adriatica Forniture Alimentari e Bevande "
                    "S.r.l.' WHERE ID = 1");
    db().ExecuteSQL("UPDATE SEDE_SOCIETA SET VIA = 'Via Giuseppe Garibaldi 123, angolo Piazza Vittorio Emanuele II' "
                    "WHERE ID = 10");
    CTestDlgChiusura dialog(nullptr, &db());
    dialog.m_lIdSocieta = 1;
    dialog.m_lIdSede = 10;
    QStringList cut;
    // The timer fires once DoModal() runs its event loop, so the checks see the dialog shown and
    // laid out. The capture by reference is valid because DoModal() returns before the locals go.
    QTimer::singleShot(0, &dialog, [&] {
        for (int id : {CDlgChiusuraAnnuale::IDC_SOCIETA, CDlgChiusuraAnnuale::IDC_SEDE}) {
            auto* field = qobject_cast<QLineEdit*>(dialog.GetDlgItem(id));
            // The two texts have 59 and 62 characters, so fewer than 40 means the field does not
            // hold the whole text. The 6 pixels leave room for the field's edges.
            if (field->text().size() < 40 || field->fontMetrics().horizontalAdvance(field->text()) > field->width() - 6)
                cut << field->text();
        }
        // The frame geometry counts the title bar and borders, and the available geometry leaves
        // out the space reserved by the desktop.
        if (!QGuiApplication::primaryScreen()->availableGeometry().contains(dialog.frameGeometry()))
            cut << QStringLiteral("frame");
        // Ends the modal loop; without it DoModal() would not return.
        dialog.OnCancel();
    });
    dialog.DoModal();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(" | ").toStdString();
}

// The dialog through its controls.
TEST_F(YearClose, DialogRules) {
    CTestDlgChiusura dialog(nullptr, &db());
    dialog.m_lIdSocieta = 1;
    dialog.m_lIdSede = 10;
    // Set by hand, as no close process prepares this dialog. They make the warehouse options and
    // the numbering option visible, while the containers section is left off and its option stays
    // hidden.
    dialog.m_nSezioneMagazzino = 1;
    dialog.m_nEnableReimpostaProgressivi = 1;
    auto* anno = qobject_cast<QLineEdit*>(dialog.GetDlgItem(CDlgChiusuraAnnuale::IDC_ANNO));
    auto button = [&dialog](int id) { return qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id)); };
    int result = -1;
    // Collects the outcome of each attempt, compared in one go after the dialog has ended.
    QStringList seen;
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.GetDlgItem(CDlgChiusuraAnnuale::IDC_SOCIETA))->text(), "Alfa");
        EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.GetDlgItem(CDlgChiusuraAnnuale::IDC_SEDE))->text(), "Via Roma 1   ");
        EXPECT_TRUE(button(CDlgChiusuraAnnuale::IDC_SOCIETA_SEL)->isEnabled());
        // Hidden because 2026 is not opened for company 1, so there is nothing to reopen.
        EXPECT_FALSE(button(CDlgChiusuraAnnuale::IDC_RIAPRI_ANNO)->isVisible());
        EXPECT_TRUE(button(CDlgChiusuraAnnuale::IDC_RIGENERA_ANNO_DA_APRIRE)->isVisible());
        EXPECT_TRUE(button(CDlgChiusuraAnnuale::IDC_REIMPOSTA_PROGRESSIVI)->isVisible());
        EXPECT_FALSE(button(CDlgChiusuraAnnuale::IDC_RIPORTA_GIACENZE_VUOTI)->isVisible());
        // Years out of range are refused.
        for (const char* year : {"2002", "2101"}) {
            m_responder->Clear();
            anno->setText(year);
            button(IDOK)->click();
            // Each refused year must leave the dialog open with exactly one message, giving
            // "open:1" twice.
            seen << (dialog.isVisible() ? "open" : "closed") + QString(":") + QString::number(m_responder->Count());
        }
        anno->setText("2025");
        // A change of company opens the site list at once; cancelling it keeps the site. The
        // new company has 2026 opened: the options follow.
        db().ExecuteSQL("{call AGGIORNA_APERTURA_ANNUALE(2, 2026)}");
        // dialog.sede is still -1, so the site list that follows the company pick is cancelled.
        dialog.societa = 2;
        button(CDlgChiusuraAnnuale::IDC_SOCIETA_SEL)->click();
        EXPECT_EQ(dialog.picked, QStringList({"societa", "sede di 2"}));
        EXPECT_TRUE(button(CDlgChiusuraAnnuale::IDC_RIAPRI_ANNO)->isVisible());
        EXPECT_EQ(dialog.m_lIdSocieta, 2);
        // Site 10 is kept though the company is now 2. This mismatch is what the next OK must
        // refuse.
        EXPECT_EQ(dialog.m_lIdSede, 10);
        // A site of another company is refused at OK.
        m_responder->Clear();
        button(IDOK)->click();
        seen << (dialog.isVisible() ? "open:" : "closed:") + m_responder->LastText();
        // And the year: 2025 not opened for company 2, then 2026 again.
        anno->setText("2024");
        // setText() does not emit editingFinished, which a user causes by leaving the field, so
        // the test emits it. The options follow the year after the typed one: 2024 looks at 2025,
        // not opened for company 2, and 2025 looks at 2026, which is.
        emit anno->editingFinished();
        EXPECT_FALSE(button(CDlgChiusuraAnnuale::IDC_RIAPRI_ANNO)->isVisible());
        EXPECT_TRUE(button(CDlgChiusuraAnnuale::IDC_REIMPOSTA_PROGRESSIVI)->isChecked());
        anno->setText("2025");
        emit anno->editingFinished();
        EXPECT_TRUE(button(CDlgChiusuraAnnuale::IDC_RIAPRI_ANNO)->isVisible());
        EXPECT_TRUE(button(CDlgChiusuraAnnuale::IDC_RIAPRI_ANNO)->isChecked());
        EXPECT_TRUE(button(CDlgChiusuraAnnuale::IDC_RIGENERA_ANNO_DA_APRIRE)->isChecked());
        // An already opened year turns the numbering reset off, while reopening and regenerating
        // are turned on.
        EXPECT_FALSE(button(CDlgChiusuraAnnuale::IDC_REIMPOSTA_PROGRESSIVI)->isChecked());
        // Missing site, then missing company.
        button(CDlgChiusuraAnnuale::IDC_SEDE_DESEL)->click();
        m_responder->Clear();
        button(IDOK)->click();
        seen << m_responder->LastText();
        button(CDlgChiusuraAnnuale::IDC_SOCIETA_DESEL)->click();
        m_responder->Clear();
        // Without a company there is no site list to show: the button answers with the request for
        // the company.
        button(CDlgChiusuraAnnuale::IDC_SEDE_SEL)->click();
        seen << m_responder->LastText();
        // With both missing, the company is asked for before the site.
        button(IDOK)->click();
        seen << m_responder->LastText();
        // A site of the company: OK closes.
        dialog.sede = 20;
        button(CDlgChiusuraAnnuale::IDC_SOCIETA_SEL)->click();
        button(IDOK)->click();
        seen << (dialog.isVisible() ? "open" : "closed");
        // If the OK was refused, the dialog is ended here so that the test fails in the comparison
        // and does not hang.
        if (dialog.isVisible())
            dialog.reject();
    });
    result = dialog.DoModal();
    // In order: the two years out of range, the site of another company, the missing site, the
    // missing company at the site button and again at OK, then the accepted close.
    EXPECT_EQ(seen, QStringList({"open:1", "open:1",
                                 "open:La sede scelta non appartiene alla società: selezionare la sede della società",
                                 "Selezionare la sede della società", "Selezionare la società", "Selezionare la società",
                                 "closed"}));
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_lIdSocieta, 2);
    EXPECT_EQ(dialog.m_lIdSede, 20);
    EXPECT_EQ(dialog.m_nAnnoChiusura, 2025);
}

// Start-up: the close is offered when the current year is not opened, with the years it used
// in its message; cancelled, it is offered again at the next start.
TEST_F(YearClose, StartupOffersTheClose) {
    // Fixes the current year at 2026, so the start-up has to offer the close of 2025. TearDown
    // puts the clock back.
    CClock::SetNow(QDateTime(QDate(2026, 1, 1), QTime(8, 0)));
    // The user gets a company through this row: CC_USER refers to collaborator 5, who belongs to
    // site 10, and the login must yield company 1.
    db().ExecuteSQL("INSERT INTO COLLABORATORE (ID, COGNOME, NOME, IDSEDESOCIETA) VALUES (5, 'Rossi', 'Mario', 10)");
    db().ExecuteSQL("INSERT INTO CC_USER (ID, ID_REFERENCE, USERNAME, PASSWD, USER_TYPE, STATUS) "
                    "VALUES (NEXT VALUE FOR GEN_CC_USER_ID, 5, 'mario', ?, 'COL', 'A')",
                    {CPasswordHash::Make("Segreta1", 1000)});
    ASSERT_TRUE(admin()->GetUser()->CheckAuthentication("mario", "Segreta1"));
    ASSERT_EQ(admin()->GetUser()->GetIDSOCIETA(), 1);
    CDorvoMDIApp app;
    m_dialogAnswer = IDCANCEL;
    app.OnYearCheck();
    EXPECT_EQ(messages(), QStringList({"Chiusura anno 2025 ed apertura anno 2026 NON ESEGUITA"}));
    m_responder->Clear();
    m_dialogAnswer = IDOK;
    m_annoScelto = 2025;
    // The cancelled close recorded nothing, so the same check offers it again.
    app.OnYearCheck();
    EXPECT_EQ(messages(), QStringList({"Chiusura anno 2025 ed apertura anno 2026 eseguite con successo"}));
    m_responder->Clear();
    // 2026 is opened by now, so a third check must stay silent.
    app.OnYearCheck();
    EXPECT_TRUE(messages().isEmpty());
}

// Request 3/10 through the dispatcher: the shell's close, its messages naming the year the
// close used.
TEST_F(YearClose, RequestClosesTheYearItNames) {
    CDorvoMDIApp app;
    // The current year is the one to open: with 2026 the close proposes 2025.
    app.SetAnnoCorrente(2026);
    app.RegisterShellServices();
    // The request is handed over by unique_ptr, so each call has to build a new one.
    auto request = [&app] {
        app.OnModuleRequest(std::make_unique<CDorvoRequest>(static_cast<CDorvoRequest::eSection>(3),
                                                            static_cast<CDorvoRequest::eOperation>(10)));
    };
    m_annoScelto = 2027;
    m_societaScelta = 1;
    request();
    // The message follows the year chosen in the dialog, 2027, and not the 2025 proposed.
    EXPECT_EQ(messages(), QStringList({"Chiusura anno 2027 ed apertura anno 2028 eseguite con successo"}));
    EXPECT_EQ(conteggio(2028), 1);
    m_responder->Clear();
    // With 0 the runner leaves the proposed year alone, so the message about the cancelled close
    // names 2025 and 2026.
    m_annoScelto = 0;
    m_dialogAnswer = IDCANCEL;
    request();
    EXPECT_EQ(messages(), QStringList({"Chiusura anno 2025 ed apertura anno 2026 NON ESEGUITA"}));
    EXPECT_EQ(conteggio(2026), 0);
}

// The warehouse plug-in's close through the shell's: the new year opens with the closing stock
// and the new numbering; reopened and closed again, it opens with the same, once.
TEST_F(YearClose, TheWarehouseCloseReopenedAndRunAgainOpensTheSameYear) {
    // Removes the fixture's test area, so that the warehouse close found below can only be the
    // plug-in's.
    CDorvoChiusuraAreaRegistry::Clear();
    // A folder holding just a link to this library keeps LoadPlugins() from finding other
    // plug-ins.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString library = QStringLiteral(CORVABIZ_BIN_DIR "/libDorvoMagDlg.so");
    ASSERT_TRUE(QFile::link(library, folder.filePath("libDorvoMagDlg.so")));
    CApplicationAdministrator::SetPluginFolderForTesting(folder.path());
    admin()->LoadPlugins();
    // Set back as soon as loading is done, so later tests do not look in a folder that is deleted
    // with this one.
    CApplicationAdministrator::SetPluginFolderForTesting(QString());
    ASSERT_NE(CDorvoChiusuraAreaRegistry::Get(IDorvoChiusuraArea::eMagazzino), nullptr);
    // Module 4 needs only the warehouse area, the one just loaded; a module with another area
    // would have the close refused.
    runModules({4});
    admin()->LoadActiveModules();
    db().ExecuteSQL("INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES ('X', 'Acqua')");
    // A stock of 12 with a loaded value of 36 gives an average cost of 36 / 12 = 3.00, expected
    // below as CMP.
    db().ExecuteSQL("INSERT INTO MOVIMENTO_ARTICOLO_SOCIETA (ID_ARTICOLO, ID_SOCIETA, ANNO, ESISTENZA_INIZIALE, "
                    "CARICATO_VAL) VALUES ('X', 1, 2025, '12', '36')");
    // FT restarts each year, so its 9 must become 1 in 2026. DDT, with RESET_NEW_YEAR 0, must go
    // on from 4.
    db().ExecuteSQL("INSERT INTO PROGRESSIVO (ID, NUMERO, ANNO, SERIE, RESET_NEW_YEAR, ID_SOCIETA) VALUES ('FT', 9, "
                    "2025, ' ', 1, 1)");
    db().ExecuteSQL("INSERT INTO PROGRESSIVO (ID, NUMERO, ANNO, SERIE, RESET_NEW_YEAR, ID_SOCIETA) VALUES ('DDT', 4, "
                    "2025, ' ', 0, 1)");
    int riapri = 0;
    // Replaces the fixture's runner. riapri is captured by reference, so the loop below can change
    // it between closes.
    CProcessChiusuraAnnuale::SetDialogRunner([&](CDlgChiusuraAnnuale& d) {
        d.OnEventPreLoad();
        d.m_lIdSede = 10;
        // Set after the initialisation, which turns the numbering reset off for a year already
        // opened. All the closes thus run with the same two options and differ only in riapri.
        d.m_nRiportaGiacenze = 1;
        d.m_nReimpostaProgressivi = 1;
        d.m_nRiapriAnnoGiaChiuso = riapri;
        return IDOK;
    });
    // Describes the opened year in one string: articles and numberings sorted, then stock and
    // cost. The casts fix two decimals so that the text does not depend on how the values are
    // stored, and a row written twice would appear twice.
    const auto opened = [this] {
        return scalar(db(), "SELECT LIST(T, ' ') FROM (SELECT ID_ARTICOLO || ':' || CAST(ESISTENZA_INIZIALE AS "
                            "NUMERIC(18,2)) || ':' || CAST(CARICATO_VAL AS NUMERIC(18,2)) AS T FROM "
                            "MOVIMENTO_ARTICOLO_SOCIETA WHERE ANNO = 2026 UNION ALL SELECT ID || ':' || NUMERO FROM "
                            "PROGRESSIVO WHERE ANNO = 2026 ORDER BY 1)") +
               " | " +
               scalar(db(), "SELECT CAST(ESISTENZA AS NUMERIC(18,2)) || ':' || CAST(CMP AS NUMERIC(18,2)) FROM "
                            "ARTICOLO_ESISTENZA WHERE ID_SOCIETA = 1 AND ANNO = '2026'");
    };
    ASSERT_TRUE(close(2025)) << messages().join(" / ").toStdString();
    const QString first = opened();
    EXPECT_EQ(first, "DDT:4 FT:1 X:12.00:36.00 | 12.00:3.00");
    // Once with the reopening and once without it. Both must give the first result again: stock
    // added a second time would show 24.00, not 12.00.
    for (int again : {1, 0}) {
        riapri = again;
        m_responder->Clear();
        m_responder->Answer(IDYES); // the year is closed already: close it anyway
        ASSERT_TRUE(close(2025)) << messages().join(" / ").toStdString();
        EXPECT_EQ(opened(), first) << again;
    }
}
