// The wizard and its pages on real widgets: pages that write down every hook the wizard asks
// of them and answer as each case wants, and an automatic page over a table of the test's own.
#include "dblib/CDorvoRecordset.h"
#include "framework/autowindows/CDorvoAutoWizardPage.h"
#include "framework/wizards/CDorvoWizard.h"
#include "framework/wizards/CDorvoWizardPage.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"
#include "platform/widgets/CDataExchange.h"
#include "platform/widgets/CDialogItem.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A page that records its hooks ("Create(B)") in the wizard's log and answers as set.
class CRecordingPage : public CDorvoWizardPage {
public:
    // The template id stays 0 here until AddPage gives the page its own. The line edit gives the
    // page something that can take the focus, which the Enter case at the end of the mandatory
    // field test needs. The log belongs to the wizard, so it has to outlive the page.
    CRecordingPage(const QString& name, QStringList* log, CDatabase* db)
        : CDorvoWizardPage(db), m_name(name), m_log(log) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLineEdit(this));
    }
    QString GetPageTitle() const override { return m_title; }
    QString GetPageDescription() const override { return m_description; }
    BOOL OnCreatePage() override { return Record("Create", m_create); }
    void OnDestroyPage() override { Record("Destroy", TRUE); }
    BOOL OnKillActive() override { return Record("Kill", m_kill); }
    BOOL OnSetActive() override { return Record("SetActive", TRUE); }
    BOOL OnQueryCancel() override { return Record("QueryCancel", m_cancel); }
    LRESULT OnWizardBack() override { return Record("Back", m_back); }
    LRESULT OnWizardNext() override { return Record("Next", m_next); }
    BOOL OnWizardFinish() override { return Record("Finish", m_finish); }

    QString m_title;
    QString m_description;
    BOOL m_create = TRUE;
    BOOL m_kill = TRUE;
    BOOL m_cancel = TRUE;
    BOOL m_finish = TRUE;
    LRESULT m_back = 0;
    LRESULT m_next = 0;

private:
    // A template, so that the BOOL hooks and the LRESULT hooks each get their answer back in its
    // own type. The call is logged before the answer is returned, so a refusal leaves its trace
    // too.
    template <class T> T Record(const char* hook, T answer) const {
        *m_log << QStringLiteral("%1(%2)").arg(QLatin1String(hook), m_name);
        return answer;
    }
    QString m_name;
    QStringList* m_log;
};

// A wizard with the controls the wizard addresses and up to three recording pages A, B, C
// (templates 201, 202, 203).
class CTestWizard : public CDorvoWizard {
public:
    // `first` (template 300) comes before the recording pages.
    CTestWizard(int pages, CDatabase* db, std::unique_ptr<CDorvoWizardPage> first = nullptr)
        : CDorvoWizard(900u, nullptr, db), m_first(std::move(first)) {
        // The fixed part of the caption: with a page titled "Azienda" the tests expect
        // "Configurazione: Azienda".
        setWindowTitle(QStringLiteral("Configurazione"));
        auto* layout = new QVBoxLayout(this);
        m_description = new QLabel(this);
        CDialogItem::SetID(m_description, IDC_DESCRIPTION);
        layout->addWidget(m_description);
        m_placeholder = new QGroupBox(this);
        m_placeholder->setMinimumSize(300, 200);
        CDialogItem::SetID(m_placeholder, IDC_PLACEHOLDER);
        layout->addWidget(m_placeholder, 1);
        auto* buttons = new QHBoxLayout;
        m_back = new QPushButton(QStringLiteral("< Indietro"), this);
        m_next = new QPushButton(QStringLiteral("Avanti >"), this);
        m_cancel = new QPushButton(QStringLiteral("Annulla"), this);
        CDialogItem::SetID(m_back, IDC_BACK);
        CDialogItem::SetID(m_next, IDC_NEXT);
        CDialogItem::SetID(m_cancel, IDC_CANCEL);
        buttons->addWidget(m_back);
        buttons->addWidget(m_next);
        buttons->addWidget(m_cancel);
        layout->addLayout(buttons);
        // Added before the loop, so it takes index 0 and the recording pages move up by one: page
        // A is then at wizard index 1, though Page(0) still returns it.
        if (m_first)
            AddPage(m_first.get(), 300);
        for (int i = 0; i < pages; ++i) {
            // The wizard gets a plain pointer and does not own the page. The page stays at its
            // address when the vector grows, because the vector holds only the unique_ptr.
            m_pages.push_back(std::make_unique<CRecordingPage>(QString(QChar('A' + i)), &m_log, db));
            AddPage(m_pages.back().get(), 201 + i);
        }
    }
    bool OnEventOK() override {
        m_log << QStringLiteral("OK");
        return m_ok;
    }
    bool OnEventCancel() override {
        m_log << QStringLiteral("Cancel");
        return m_cancelOk;
    }
    CRecordingPage& Page(int i) { return *m_pages.at(i); }
    // Empties the log as it reads it, so each expectation covers only the hooks called since the
    // previous Take.
    QString Take() {
        const QString calls = m_log.join(' ');
        m_log.clear();
        return calls;
    }
    // Shows the dialog without a modal loop, so that a test can click and check in a straight
    // line. DoModal would not return before the dialog ended.
    bool Open() {
        resize(500, 400);
        show();
        return QTest::qWaitForWindowExposed(this);
    }
    using CDorvoWizard::OnDestroy;
    using CDorvoWizard::SetNextPage;

    QLabel* m_description;
    QGroupBox* m_placeholder;
    QPushButton* m_back;
    QPushButton* m_next;
    QPushButton* m_cancel;
    bool m_ok = true;
    bool m_cancelOk = true;

private:
    // Declared before the pages because members are destroyed in reverse order: the pages, which
    // keep a pointer to the log, go first.
    QStringList m_log;
    // The pages go before the wizard's window, as a derived wizard's member pages do.
    std::unique_ptr<CDorvoWizardPage> m_first;
    // Hides the base class's list of the same name. This one owns the recording pages only; the
    // base list, filled by AddPage, also has the `first` page and is what GetPageCount counts.
    std::vector<std::unique_ptr<CRecordingPage>> m_pages;
};

class WizardTest : public ::testing::Test {
protected:
    // One database serves the whole suite. NOME is NOT NULL and NOTE is not, and the mandatory
    // field test depends on that difference.
    static void SetUpTestSuite() {
        s_db = std::make_unique<CTestDatabase>();
        s_db->db().ExecuteSQL(
            "CREATE TABLE WIZ_REC (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40) NOT NULL, "
            "NOTE VARCHAR(40))");
    }
    static void TearDownTestSuite() { s_db.reset(); }
    static CDatabase* db() { return &s_db->db(); }

    // Back enabled, 102's caption and state: "<| Avanti >" / "Fine" with "+" enabled, "-" not.
    static QString Buttons(const CTestWizard& w) {
        // In "- Avanti >+" the dash at the start means Back is disabled, and the plus that follows
        // the caption directly means 102 is enabled.
        return QStringLiteral("%1 %2%3").arg(w.m_back->isEnabled() ? "back" : "-", w.m_next->text(),
                                             w.m_next->isEnabled() ? "+" : "-");
    }

    inline static std::unique_ptr<CTestDatabase> s_db;
    // Not static like the database: gtest makes a new fixture object for each test, so each test
    // has its own responder.
    CMessageBoxResponder m_messages;
};

} // namespace

TEST_F(WizardTest, OnePageOffersFinishAndFinishes) {
    CTestWizard wizard(1, db());
    wizard.SetTitle(QStringLiteral("Non usato")); // before the window exists: no effect
    wizard.Page(0).m_title = QStringLiteral("Azienda");
    wizard.Page(0).m_description = QStringLiteral("Dati dell'azienda");
    ASSERT_TRUE(wizard.Open());
    EXPECT_EQ(wizard.Take(), "Create(A) SetActive(A)");
    // A single page is the first and the last at once: Back is disabled and 102 offers Finish from
    // the start.
    EXPECT_EQ(Buttons(wizard), "- Fine+");
    EXPECT_TRUE(wizard.m_cancel->isEnabled());
    EXPECT_TRUE(wizard.m_next->isDefault());
    EXPECT_EQ(wizard.windowTitle(), "Configurazione: Azienda");
    EXPECT_EQ(wizard.m_description->text(), "Dati dell'azienda");
    EXPECT_TRUE(wizard.Page(0).isVisible());
    EXPECT_FALSE(wizard.m_placeholder->isVisible());
    // The page fills the placeholder's place.
    EXPECT_GE(wizard.Page(0).height(), 200);
    EXPECT_EQ(wizard.Page(0).GetWizard(), &wizard);

    // Enter is the default button: Finish.
    QTest::keyClick(&wizard, Qt::Key_Return);
    // Kill(A) appears twice because the page is asked twice: first by Finish, before
    // OnWizardFinish, then again when the closed dialog destroys its made pages. An OnKillActive
    // with side effects has to bear both calls.
    EXPECT_EQ(wizard.Take(), "Kill(A) Finish(A) OK Kill(A) Destroy(A)");
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(wizard.result(), CDorvoWizard::ID_WIZFINISH);
    EXPECT_FALSE(wizard.Page(0).IsCreated());
}

TEST_F(WizardTest, NextAndBackGoWhereThePageAnswers) {
    // From page A or B, Next or Back answering 0, -1, a template id or an unknown id.
    const struct {
        int from;
        bool next;
        LRESULT answer;
        int active;
        const char* buttons;
    } cases[] = {
        {0, true, 0, 1, "back Avanti >+"},    {0, true, -1, 0, "- Avanti >+"},
        {0, true, 203, 2, "back Fine+"},      {0, true, 999, 0, "- Avanti >+"},
        {1, true, 0, 2, "back Fine+"},        {1, false, 0, 0, "- Avanti >+"},
        {1, false, -1, 1, "back Avanti >+"},  {1, false, 203, 2, "back Avanti >+"},
        {1, false, 999, 1, "back Avanti >+"}, {0, false, 0, 0, "- Avanti >+"},
    };
    // Each case gets a new wizard, so pages made and buttons set by one row cannot influence the
    // next.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << (c.next ? " next " : " back ") << c.answer);
        CTestWizard wizard(3, db());
        ASSERT_TRUE(wizard.Open());
        EXPECT_EQ(Buttons(wizard), "- Avanti >+");
        // Page B is reached by a real click on Next while A still gives its default answer 0, so
        // Back is enabled the way a user would find it.
        if (c.from == 1)
            wizard.m_next->click();
        ASSERT_EQ(wizard.GetActiveIndex(), c.from);
        wizard.Take();
        CRecordingPage& from = wizard.Page(c.from);
        (c.next ? from.m_next : from.m_back) = c.answer;
        // Back on the first page is disabled and does nothing.
        (c.next ? wizard.m_next : wizard.m_back)->click();
        // For the row {0, true, 203} the log is "Next(A) Create(C) Kill(A) SetActive(C)", while
        // Back from B to A gives "Back(B) Kill(B) SetActive(A)". Create appears only on a first
        // visit, so the checks below look at the start and at the Kill and SetActive pair instead
        // of the whole text.
        const QString calls = wizard.Take();
        if (!c.next && c.from == 0) {
            EXPECT_EQ(calls, "");
        } else {
            const QString asked = QStringLiteral("%1(%2)").arg(c.next ? "Next" : "Back", QChar('A' + c.from));
            EXPECT_TRUE(calls.startsWith(asked)) << calls.toStdString();
        }
        // A page that is left is asked first.
        if (c.active != c.from) {
            const QString change =
                QStringLiteral("Kill(%1) SetActive(%2)").arg(QChar('A' + c.from), QChar('A' + c.active));
            EXPECT_TRUE(calls.contains(change)) << calls.toStdString();
        }
        EXPECT_EQ(wizard.GetActiveIndex(), c.active);
        EXPECT_EQ(Buttons(wizard), c.buttons);
        // A page that was left is hidden and one never visited was never shown, so the active page
        // must be the only visible one.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(wizard.Page(i).isVisible(), i == c.active) << i;
        wizard.Take();
    }
}

TEST_F(WizardTest, CancelAsksTheMadePagesOnly) {
    CTestWizard wizard(3, db());
    ASSERT_TRUE(wizard.Open());
    wizard.m_next->click(); // A and B made, C never visited
    // C refuses from here to the end of the test. As it was never made it is not asked, and so the
    // last Cancel can still close the wizard.
    wizard.Page(2).m_cancel = FALSE;
    wizard.Page(1).m_cancel = FALSE;
    wizard.Take();

    wizard.m_cancel->click();
    // The pages are asked in their order and B's refusal ends the matter: the wizard's
    // OnEventCancel is not reached, so no "Cancel" is logged.
    EXPECT_EQ(wizard.Take(), "QueryCancel(A) QueryCancel(B)");
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(wizard.GetActiveIndex(), 1);

    // The pages agree; the wizard's own hook still may refuse.
    wizard.Page(1).m_cancel = TRUE;
    wizard.m_cancelOk = false;
    // Escape has to take the same way as the button: the pages first, then the wizard's hook.
    QTest::keyClick(&wizard, Qt::Key_Escape);
    EXPECT_EQ(wizard.Take(), "QueryCancel(A) QueryCancel(B) Cancel");
    EXPECT_TRUE(wizard.isVisible());

    wizard.m_cancelOk = true;
    wizard.m_cancel->click();
    // Closing destroys both made pages, the hidden A as well as the active B, and asks each one's
    // OnKillActive just before its OnDestroyPage.
    EXPECT_EQ(wizard.Take(), "QueryCancel(A) QueryCancel(B) Cancel Kill(A) Destroy(A) Kill(B) Destroy(B)");
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(wizard.result(), IDCANCEL);
}

TEST_F(WizardTest, APageThatFailsToBeMadeIsAskedAgainOnTheNextVisit) {
    CTestWizard wizard(2, db());
    wizard.Page(0).m_title = QStringLiteral("Uno");
    wizard.Page(1).m_title = QStringLiteral("Due");
    wizard.Page(1).m_create = FALSE;
    ASSERT_TRUE(wizard.Open());
    wizard.Take();

    wizard.m_next->click();
    // There is no Kill(A): the new page is made before the old one is asked to leave, so when
    // OnCreatePage fails A is still active and nothing has to be restored.
    EXPECT_EQ(wizard.Take(), "Next(A) Create(B)");
    // The previous page stays, with its title and buttons; B is neither made nor shown.
    EXPECT_EQ(wizard.GetActiveIndex(), 0);
    EXPECT_TRUE(wizard.Page(0).isVisible());
    EXPECT_FALSE(wizard.Page(1).isVisible());
    EXPECT_FALSE(wizard.Page(1).IsCreated());
    EXPECT_EQ(wizard.windowTitle(), "Configurazione: Uno");
    EXPECT_EQ(Buttons(wizard), "- Avanti >+");

    // B is not asked on Cancel, and is made on the next attempt.
    wizard.Page(1).m_create = TRUE;
    wizard.m_next->click();
    // Create(B) is called again because the failed attempt did not count as made. Only after it
    // succeeds is A asked to leave.
    EXPECT_EQ(wizard.Take(), "Next(A) Create(B) Kill(A) SetActive(B)");
    EXPECT_EQ(wizard.GetActiveIndex(), 1);
    EXPECT_TRUE(wizard.Page(1).isVisible());
    EXPECT_EQ(wizard.windowTitle(), "Configurazione: Due");
    EXPECT_EQ(Buttons(wizard), "back Fine+");

    // Once made, a page is kept: going back and forth makes nothing again.
    wizard.m_back->click();
    wizard.m_next->click();
    EXPECT_EQ(wizard.Take(), "Back(B) Kill(B) SetActive(A) Next(A) Kill(A) SetActive(B)");
}

TEST_F(WizardTest, FinishStopsAtTheFirstRefusal) {
    CTestWizard wizard(2, db());
    ASSERT_TRUE(wizard.Open());
    wizard.m_next->click();
    wizard.Take();

    // The active page refuses to be left.
    wizard.Page(1).m_kill = FALSE;
    wizard.m_next->click();
    // The active page is asked before any OnWizardFinish, so its refusal leaves a single call in
    // the log.
    EXPECT_EQ(wizard.Take(), "Kill(B)");
    // A made page refuses to finish.
    wizard.Page(1).m_kill = TRUE;
    wizard.Page(0).m_finish = FALSE;
    wizard.m_next->click();
    // A is hidden but was made, so it is asked as well, and before B. After its refusal neither B
    // nor OnEventOK is called.
    EXPECT_EQ(wizard.Take(), "Kill(B) Finish(A)");
    // The wizard's own OnEventOK refuses.
    wizard.Page(0).m_finish = TRUE;
    wizard.m_ok = false;
    wizard.m_next->click();
    // Each click on Finish starts over from Kill(B). By the end of this test Finish(A) has run
    // three times and Finish(B) twice, so OnWizardFinish must tolerate being repeated after a
    // later refusal.
    EXPECT_EQ(wizard.Take(), "Kill(B) Finish(A) Finish(B) OK");
    // Each refusal left the wizard as it was.
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(wizard.GetActiveIndex(), 1);
    EXPECT_EQ(Buttons(wizard), "back Fine+");

    wizard.m_ok = true;
    wizard.m_next->click();
    EXPECT_EQ(wizard.result(), CDorvoWizard::ID_WIZFINISH);
    EXPECT_FALSE(wizard.isVisible());
}

TEST_F(WizardTest, WithoutAnActivePageTheButtonsDoNothing) {
    // The first page fails to open: no page is shown.
    CTestWizard wizard(2, db());
    wizard.Page(0).m_create = FALSE;
    // The dialog opens even though its first page could not be made; it just has no active page,
    // hence index -1 below.
    ASSERT_TRUE(wizard.Open());
    EXPECT_EQ(wizard.Take(), "Create(A)");
    EXPECT_EQ(wizard.GetActiveIndex(), -1);
    // Enabled by hand, because a click on a disabled button does nothing and would not show how
    // the wizard itself reacts without a page.
    wizard.EnableBack(TRUE);
    wizard.m_back->click();
    wizard.m_next->click();
    // Lets 102 be tried as Finish too, after the click above tried it as Next.
    wizard.EnableFinish(TRUE);
    wizard.m_next->click();
    EXPECT_EQ(wizard.Take(), "");
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(wizard.GetActiveIndex(), -1);

    // The page opens on a later attempt; SetNextPage on the last page leaves it shown.
    wizard.Page(0).m_create = TRUE;
    ASSERT_TRUE(wizard.SetFirstPage());
    wizard.SetNextPage();
    EXPECT_EQ(wizard.GetActiveIndex(), 1);
    // SetNextPage enables Back but does not touch 102, so the caption set by SetFirstPage stays
    // even though B is the last page.
    EXPECT_EQ(Buttons(wizard), "back Avanti >+");
    wizard.Take();
    wizard.SetNextPage();
    // The empty log shows that B was not even asked to leave: with no page after it, nothing is
    // started.
    EXPECT_EQ(wizard.Take(), "");
    EXPECT_EQ(wizard.GetActiveIndex(), 1);
    EXPECT_TRUE(wizard.Page(1).isVisible());

    // Pages by index and template id.
    EXPECT_FALSE(wizard.SetActivePage(5));
    // No page has template 999, so B stays shown. The pages here have templates 201 and 202 at
    // indexes 0 and 1, so 201 below leads back to A.
    wizard.SetActivePageByResource(999);
    EXPECT_EQ(wizard.GetActiveIndex(), 1);
    wizard.SetActivePageByResource(201);
    EXPECT_EQ(wizard.GetActiveIndex(), 0);
    EXPECT_TRUE(wizard.SetActivePage(1));
    EXPECT_EQ(wizard.GetActiveIndex(), 1);
}

namespace {

class WizRecordset : public CDorvoRecordset {
public:
    using CDorvoRecordset::CDorvoRecordset;
    long m_ID = 0;
    QString m_NOME, m_NOTE;
    QString GetDefaultSQL() override { return "[WIZ_REC]"; }
    // SetFieldType comes first because it tells the RFX calls which kind of field they describe.
    // The length 40 matches the VARCHAR(40) columns of WIZ_REC.
    void DoFieldExchange(CFieldExchange* pFX) override {
        pFX->SetFieldType(CFieldExchange::outputColumn);
        RFX_Long(pFX, "[ID]", m_ID);
        RFX_Text(pFX, "[NOME]", m_NOME, 40);
        RFX_Text(pFX, "[NOTE]", m_NOTE, 40);
    }
};

// An automatic page with a mandatory name and optional notes, learning its fields when made.
class CCompanyPage : public CDorvoAutoWizardPage {
public:
    // The line edits already exist when this body runs, made by their member initialisers; addRow
    // then gives them to the page as children. The row label matters to the test: the message
    // about an empty field names "Ragione sociale", not the column NOME.
    explicit CCompanyPage(CDatabase* db) : CDorvoAutoWizardPage(db), m_set(db) {
        auto* form = new QFormLayout(this);
        form->addRow(QStringLiteral("Ragione sociale"), m_nome);
        form->addRow(QStringLiteral("Note"), m_note);
        SetRecordset(&m_set);
    }
    BOOL OnCreatePage() override {
        LearnMandatoryFields();
        return TRUE;
    }
    // The controls are tied straight to the recordset's members, so the read done by the default
    // OnWizardNext puts the typed text into m_set, where the test looks for it.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, m_nome, m_set.m_NOME);
        DDX_Text(pDX, m_note, m_set.m_NOTE);
    }
    WizRecordset m_set;
    QLineEdit* m_nome = new QLineEdit;
    QLineEdit* m_note = new QLineEdit;
};

} // namespace

TEST_F(WizardTest, TheDefaultNextRefusesAnEmptyMandatoryField) {
    auto page = std::make_unique<CCompanyPage>(db());
    // Taken before the unique_ptr is moved into the wizard. The move hands over ownership but
    // leaves the object where it is, so the reference holds as long as the wizard lives.
    CCompanyPage& company = *page;
    // The company page is at index 0 and recording page A at index 1, so 102 starts as "Avanti >"
    // and wizard.Page(0) below means the second page.
    CTestWizard wizard(1, db(), std::move(page));
    ASSERT_TRUE(wizard.Open());
    ASSERT_EQ(wizard.GetActiveIndex(), 0);

    // The optional field is tinted, the mandatory one not.
    const QColor tint = QColor::fromRgb(CDorvoMandatoryFields::OptionalTint);
    EXPECT_EQ(company.m_note->palette().color(QPalette::Base), tint);
    EXPECT_NE(company.m_nome->palette().color(QPalette::Base), tint);

    company.m_note->setText(QStringLiteral("solo note"));
    wizard.m_next->click();
    EXPECT_EQ(m_messages.LastText(), "ATTENZIONE!!\nSpecificare un valore per il campo\n\tRagione sociale");
    EXPECT_EQ(company.m_set.m_NOTE, "solo note"); // the controls were read first
    EXPECT_EQ(wizard.GetActiveIndex(), 0);
    // The company page logs nothing and A has not been visited, so an empty log means Next went
    // nowhere.
    EXPECT_EQ(wizard.Take(), "");
    EXPECT_EQ(Buttons(wizard), "- Avanti >+");

    company.m_nome->setText(QStringLiteral("Rossi S.r.l."));
    // Cleared so that the count after the next click covers that click alone.
    m_messages.Clear();
    wizard.m_next->click();
    EXPECT_EQ(m_messages.Count(), 0);
    EXPECT_EQ(company.m_set.m_NOME, "Rossi S.r.l.");
    EXPECT_EQ(wizard.Take(), "Create(A) SetActive(A)");
    EXPECT_EQ(Buttons(wizard), "back Fine+");

    // The page shown has the focus; Enter there is the default button's: Finish.
    QWidget* focus = wizard.focusWidget();
    ASSERT_TRUE(focus && wizard.Page(0).isAncestorOf(focus));
    // Sent to the line edit and not to the wizard: the key has to travel from the field up to the
    // dialog before it can press the default button.
    QTest::keyClick(focus, Qt::Key_Return);
    EXPECT_TRUE(wizard.Take().startsWith("Kill(A) Finish(A) OK"));
    EXPECT_EQ(wizard.result(), CDorvoWizard::ID_WIZFINISH);
}

TEST_F(WizardTest, ARunAgainStartsFromTheFirstPageAndTheTemplateCaption) {
    CTestWizard wizard(2, db());
    wizard.Page(0).m_title = QStringLiteral("Uno");
    QStringList titles;
    for (int run = 0; run < 2; ++run) {
        // Queued before DoModal, because that call blocks: the lambda runs inside the modal loop,
        // and its click on Cancel is what lets DoModal return. Capturing by reference works since
        // `titles` and `wizard` outlive both runs.
        QTimer::singleShot(0, &wizard, [&] {
            titles << wizard.windowTitle();
            wizard.m_next->click();
            titles << QString::number(wizard.GetActiveIndex());
            wizard.m_cancel->click();
        });
        EXPECT_EQ(wizard.DoModal(), IDCANCEL);
    }
    // The second run must show "Configurazione: Uno" again. Had the first run's caption been taken
    // as the base, the page title would appear twice, as in "Configurazione: Uno: Uno".
    EXPECT_EQ(titles, QStringList({"Configurazione: Uno", "1", "Configurazione: Uno", "1"}));
    // The log was not emptied between the runs, so it holds both. The second half repeats the
    // first, with Create for A and B again, because closing the first run destroyed the pages.
    EXPECT_EQ(wizard.Take(), "Create(A) SetActive(A) Next(A) Create(B) Kill(A) SetActive(B) QueryCancel(A) "
                             "QueryCancel(B) Cancel Kill(A) Destroy(A) Kill(B) Destroy(B) "
                             "Create(A) SetActive(A) Next(A) Create(B) Kill(A) SetActive(B) QueryCancel(A) "
                             "QueryCancel(B) Cancel Kill(A) Destroy(A) Kill(B) Destroy(B)");
}
