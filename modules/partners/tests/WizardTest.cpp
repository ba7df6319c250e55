// The initial-configuration wizard on real widgets over a private database: its modes, the
// checks of each page, the address pickers, the logo and the finish.
#include "WhenShown.h"
#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "framework/tests/SettingsFixture.h"
#include "partners/people/CWzdConfInizPageAutenticazione.h"
#include "partners/people/CWzdConfInizPageCollaboratore.h"
#include "partners/people/CWzdConfInizPageSedeSocieta.h"
#include "partners/people/CWzdConfInizPageSocieta.h"
#include "partners/people/CWzdConfigurazioneIniziale.h"
#include "partners/tables/CDlgListaProvincia.h"
#include "partners/tables/CDlgListaZonaPostale.h"
#include "partners/tables/CDlgZonaPostale.h"
#include "platform/CClock.h"
#include "platform/CDatabaseBuilder.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"
#include "platform/testing/HangLimit.h"
#include "platform/testing/QStringPrinter.h"
#include "prodb/CPasswordHash.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// The members are public because the case tables of several tests hold functions that receive a
// Wizard& and call sql() through it, which protected members would not allow. The database is the
// fixture's own, and the settings file written in SetUp points the application at the same one.
class Wizard : public SettingsFixture {
public:
    void SetUp() override {
        SettingsFixture::SetUp();
        // Only the path is set; the folder is not made here. The Logo test relies on that, since
        // the finish has to create it.
        m_reports = QDir(home()).filePath("report");
        writeIni(QStringLiteral("[Default]\nModo=embedded\ndbhost=\ndatabase=%1\ndbusername=SYSDBA\ndbpassword=\n"
                                "RootDirectory=%2\nReport Path=%3\n")
                     .arg(m_db.Path(), home(), m_reports)
                     .toUtf8());
        // Runs after writeIni because it reads the settings written there.
        ASSERT_TRUE(CApplicationAdministrator::GetInstance()->GetRegistry()->Initialize());
        // Fixes the dates and the year that the tests expect in the stored rows. The 400
        // milliseconds are there to be lost: the company's date is expected as 10:20:30.0000.
        CClock::SetNow(QDateTime(QDate(2026, 3, 9), QTime(10, 20, 30, 400)));
        // Two zones of one name and CAP in two provinces: the one picked is the one stored.
        sql("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) VALUES (501, 'L''Aquila', '67100', 66)");
        // Finds Rome's province by its abbreviation. Zone 501 is therefore the one in L'Aquila's
        // province and 502 the one in Rome's, and a stored key tells which of the two was used
        // even though name and CAP are equal.
        sql("INSERT INTO ZONA_POSTALE (ID, NOME, CAP, IDPROVINCIA) "
            "SELECT 502, 'L''Aquila', '67100', ID FROM PROVINCIA WHERE SIGLA = 'RM'");
    }
    void TearDown() override {
        // The clock and the application administrator are reached through static calls and outlive
        // the fixture, so both are put back here, before the base class undoes its own part.
        CClock::Reset();
        CApplicationAdministrator::GetInstance()->Delete();
        SettingsFixture::TearDown();
    }

    CDatabase& db() { return m_db.db(); }
    void sql(const QString& statement) { db().ExecuteSQL(statement); }
    // Gives the first column of the first row. A NULL comes back as the text "NULL" and a result
    // without rows as an empty string, so a test can tell the two apart.
    QString value(const QString& statement) {
        QSqlQuery q(db().Connection());
        EXPECT_TRUE(q.exec(statement)) << statement.toStdString();
        return q.next() ? (q.isNull(0) ? QStringLiteral("NULL") : q.value(0).toString()) : QString();
    }
    // The rows the finish writes, counted.
    QString written() {
        // Seven counts joined by "/", in the order company, site, collaborator, user, PROGRESSIVO,
        // PROGRESSIVO_CAUSALE, year opening; a finished wizard on an empty database gives
        // "1/1/1/1/11/13/1". RDB$DATABASE is Firebird's one-row system table, used to select an
        // expression once.
        return value("SELECT (SELECT COUNT(*) FROM SOCIETA) || '/' || (SELECT COUNT(*) FROM SEDE_SOCIETA) || '/' || "
                     "(SELECT COUNT(*) FROM COLLABORATORE) || '/' || (SELECT COUNT(*) FROM CC_USER) || '/' || "
                     "(SELECT COUNT(*) FROM PROGRESSIVO) || '/' || (SELECT COUNT(*) FROM PROGRESSIVO_CAUSALE) || "
                     "'/' || (SELECT COUNT(*) FROM APERTURA_ANNUALE) FROM RDB$DATABASE");
    }

    CTestDatabase m_db;
    QString m_reports;
};

// Neither cast is checked: the widget has to be a CDialog, and the id has to belong to a control
// of type T on it.
template <class T> T* item(QWidget* page, int id) { return static_cast<T*>(static_cast<CDialog*>(page)->GetDlgItem(id)); }
QLineEdit* wizardEdit(QWidget* page, int id) { return item<QLineEdit>(page, id); }
QAbstractButton* wizardButton(QWidget* page, int id) { return item<QAbstractButton>(page, id); }

// The same button moves on and, on the last page, finishes. The call returns after the page's
// checks, and a page that refuses stays where it is without any sign here, so the tests look at
// the page index or the messages afterwards.
void next(CWzdConfigurazioneIniziale& w) { wizardButton(&w, CDorvoWizard::IDC_NEXT)->click(); }

// Runs `drive` on the next modal window as soon as it shows.
void onWizardModal(std::function<void(QWidget*)> drive) {
    // A zero timer runs at the next turn of an event loop, which is the modal window's own when
    // the caller opens one straight after. It fires once: if no modal window is up by then, the
    // request is spent. whenShown keeps polling instead and suits windows that open later or
    // inside one another.
    QTimer::singleShot(0, [drive] {
        if (QWidget* modal = QApplication::activeModalWidget())
            drive(modal);
    });
}

// In the list window `w`, selects the row showing `text` in `column` and confirms it; the
// number of rows listed.
int pick(QWidget* w, int column, const QString& text) {
    auto* dialog = static_cast<CDialog*>(w);
    // The zone and province lists both have their list control under this id.
    auto* list = static_cast<CDorvoListCtrl*>(dialog->GetDlgItem(106));
    list->UnselectAllItems();
    for (int row = 0; row < list->GetItemCount(); ++row)
        if (list->GetItemText(row, column) == text)
            list->SelectItem(row, true);
    // Read before OnOK, which closes the window.
    const int rows = list->GetItemCount();
    dialog->OnOK();
    return rows;
}

// Fills every page with valid values and goes to the last page.
struct Answers {
    // Left empty, the page gets no code and the collaborator takes a generated key.
    QString codice;
    // Empty means that no logo is chosen.
    QString logo;
    // CC_USER does not accept a name twice, so a test that finishes two wizards on one database
    // needs another name or has to delete the user in between.
    QString user = QStringLiteral("mario");
};

// Sets what the page insists on and no more. The tax code stays empty, which is accepted because
// the page asks for one of the two numbers.
void fillSocieta(CWzdConfInizPageSocieta& p) {
    wizardEdit(&p, CWzdConfInizPageSocieta::IDC_NOME)->setText("Ditta");
    wizardEdit(&p, CWzdConfInizPageSocieta::IDC_RAGIONE_SOCIALE)->setText("Ditta S.r.l.");
    // A number that passes the page's check; one that did not would raise a question and break the
    // tests that expect no message at all.
    wizardEdit(&p, CWzdConfInizPageSocieta::IDC_PARTITA_IVA)->setText("00743110157");
}
// Types the names without opening the lists, so no zone key is passed on. The finish has to work
// out 501 from the province, the name and the CAP. The type of site is left at its preset.
void fillSede(CWzdConfInizPageSedeSocieta& p) {
    wizardEdit(&p, CWzdConfInizPageSedeSocieta::IDC_SIGLA_PROVINCIA)->setText("AQ");
    wizardEdit(&p, CWzdConfInizPageSedeSocieta::IDC_NOME_PROVINCIA)->setText("L'AQUILA");
    wizardEdit(&p, CWzdConfInizPageSedeSocieta::IDC_ZONA_POSTALE)->setText("L'Aquila");
    wizardEdit(&p, CWzdConfInizPageSedeSocieta::IDC_CAP)->setText("67100");
    wizardEdit(&p, CWzdConfInizPageSedeSocieta::IDC_VIA)->setText("Via Roma 1");
}
// The zone defaults to the one in Rome's province, unlike the site's, so a finish that mixed up
// the two addresses would be noticed.
void fillCollaboratore(CWzdConfInizPageCollaboratore& p, const QString& codice, long zone = 502) {
    wizardEdit(&p, CWzdConfInizPageCollaboratore::IDC_CODICE)->setText(codice);
    wizardEdit(&p, CWzdConfInizPageCollaboratore::IDC_COGNOME)->setText("Rossi");
    wizardEdit(&p, CWzdConfInizPageCollaboratore::IDC_NOME)->setText("Mario");
    wizardButton(&p, CWzdConfInizPageCollaboratore::IDC_SESSO_F)->click();
    wizardEdit(&p, CWzdConfInizPageCollaboratore::IDC_SIGLA_PROVINCIA)->setText("RM");
    wizardEdit(&p, CWzdConfInizPageCollaboratore::IDC_NOME_PROVINCIA)->setText("ROMA");
    wizardEdit(&p, CWzdConfInizPageCollaboratore::IDC_ZONA_POSTALE)->setText("L'Aquila");
    wizardEdit(&p, CWzdConfInizPageCollaboratore::IDC_CAP)->setText("67100");
    // Set directly, as choosing from the zone list would do. This page passes on the key itself,
    // because name and CAP fit both zones.
    p.m_lIdZonaPostale = zone;
    wizardEdit(&p, CWzdConfInizPageCollaboratore::IDC_INDIRIZZO)->setText("Via Po 2");
}
void fillAutenticazione(CWzdConfInizPageAutenticazione& p, const QString& user) {
    wizardEdit(&p, CWzdConfInizPageAutenticazione::IDC_USERNAME)->setText(user);
    // FinishWritesEveryRow checks the stored hash and the handed-over password against this same
    // text.
    wizardEdit(&p, CWzdConfInizPageAutenticazione::IDC_PASSWORD)->setText("Segreta1");
    wizardEdit(&p, CWzdConfInizPageAutenticazione::IDC_CONFERMA)->setText("Segreta1");
}

void fillAll(CWzdConfigurazioneIniziale& w, const Answers& a) {
    // Only the initial sequence starts with a welcome page. On a database that already has a
    // company the wizard opens on the company page, and one more click here would meet an empty
    // page.
    if (w.IsConfigurazioneIniziale())
        next(w);
    fillSocieta(w.PageSocieta());
    // Sets both the member and the edit, since no file dialog runs here to do it.
    if (!a.logo.isEmpty())
        w.PageSocieta().m_strFileLogo = a.logo, wizardEdit(&w.PageSocieta(), CWzdConfInizPageSocieta::IDC_FILE_LOGO)->setText(a.logo);
    next(w);
    fillSede(w.PageSedeSocieta());
    next(w);
    fillCollaboratore(w.PageCollaboratore(), a.codice);
    next(w);
    fillAutenticazione(w.PageAutenticazione(), a.user);
    // Reaches the last page but does not finish; the caller clicks once more for that. A page that
    // refused along the way would leave the wizard behind the steps taken here, which is why the
    // callers check the page or the number of messages.
    next(w);
}

} // namespace

// No company: the initial sequence; a company: the new-company sequence; a failed read: a
// message and the new-company sequence.
TEST_F(Wizard, ModeDecidesTitleAndPages) {
    struct Case {
        const char* name;
        // Receives the fixture, because a table entry has no access to the running test's members.
        std::function<void(Wizard&)> prepare;
        const char* title;
        QStringList pages;
        // Also chooses the database: a case that expects a message is given the closed one.
        int messages;
    };
    const QStringList common{"corvaBiz: Inserimento dati società", "corvaBiz: Inserimento dati sede società",
                             "corvaBiz: Inserimento dati collaboratore", "corvaBiz: Credenziali di autenticazione"};
    // The order matters: the company inserted by the second case stays in the database, so the
    // case without a company has to come first. The third reads from the closed database and does
    // not see that company. The initial sequence has six pages, 1 + 4 + 1, and the other five.
    const Case cases[] = {
        {"no company", [](Wizard&) {}, "corvaBiz: Configurazione iniziale",
         QStringList{"corvaBiz: Benvenuto"} + common + QStringList{"corvaBiz: Fine configurazione iniziale"}, 0},
        {"one company", [](Wizard& t) { t.sql("INSERT INTO SOCIETA (ID, NOME) VALUES (1, 'Altra')"); },
         "corvaBiz: Nuova società", common + QStringList{"corvaBiz: Fine inserimento nuova società"}, 0},
        {"read failure", [](Wizard&) {}, "corvaBiz: Nuova società", common + QStringList{"corvaBiz: Fine inserimento nuova società"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare(*this);
        // Made before the wizard, so that a message raised while the wizard is being built or
        // shown is counted too.
        CMessageBoxResponder responder;
        CDatabase closed; // reading from it fails
        CWzdConfigurazioneIniziale w(nullptr, c.messages ? &closed : &db());
        w.show();
        EXPECT_EQ(w.GetTitle(), c.title);
        QStringList pages;
        for (int i = 0; i < w.GetPageCount(); ++i)
            pages << w.GetPage(i)->windowTitle();
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(responder.Count(), c.messages);
    }
}

// Each page's checks in order: a message, the page kept; the last case goes on.
TEST_F(Wizard, PageChecksInOrder) {
    CMessageBoxResponder responder;
    CWzdConfigurazioneIniziale w(nullptr, &db());
    w.show();
    // Leaves the welcome page, so the first step below acts on the company page.
    next(w);
    // One click on "Avanti" with what leads up to it: act changes a value, answers are queued for
    // the questions the click raises, and message is the last text expected.
    struct Step {
        std::function<void()> act;
        const char* message; // null: the page is left
        std::vector<int> answers = {};
    };
    CWzdConfInizPageSocieta& s = w.PageSocieta();
    CWzdConfInizPageSedeSocieta& d = w.PageSedeSocieta();
    CWzdConfInizPageCollaboratore& c = w.PageCollaboratore();
    CWzdConfInizPageAutenticazione& a = w.PageAutenticazione();
    // Returns a function and does not set the text yet, so that each value is entered when its
    // step comes. Everything is captured by copy because the function outlives this call; the text
    // is a literal.
    auto set = [](QWidget* page, int id, const char* text) { return [=] { wizardEdit(page, id)->setText(text); }; };
    // The steps build on one another: each adds the value the step before was refused for, so the
    // messages appear in the order of the page's checks. On the company page both numbers end up
    // doubtful: in 12345678901 the digits 8 to 10 are 890. With a wrong tax code as well there are
    // two questions, so {IDYES, IDNO} passes the first and stops at the second, and {IDYES, IDYES}
    // leaves the page.
    const std::vector<Step> steps = {
        {[] {}, "Inserire il nome della società"},
        {set(&s, CWzdConfInizPageSocieta::IDC_NOME, "Ditta"), "Inserire la ragione sociale della società"},
        {set(&s, CWzdConfInizPageSocieta::IDC_RAGIONE_SOCIALE, "Ditta S.r.l."),
         "Inserire la partita iva o il codice fiscale della società"},
        {set(&s, CWzdConfInizPageSocieta::IDC_PARTITA_IVA, "12345678901"),
         "La PARTITA IVA inserita sembra non essere valida: il codice dell'ufficio (cifre 8-10, 890) non "
         "esiste!\nContinuare comunque l'operazione?",
         {IDNO}},
        {set(&s, CWzdConfInizPageSocieta::IDC_CODICE_FISCALE, "XXXXXX"),
         "Il CODICE FISCALE inserito sembra non essere valido: deve essere di 16 caratteri o di 11 cifre, ne "
         "ha 6!\nContinuare comunque l'operazione?",
         {IDYES, IDNO}},
        {[] {}, nullptr, {IDYES, IDYES}},
        {[&] { item<CExtComboBox>(&d, CWzdConfInizPageSedeSocieta::IDC_TIPO_SEDE)->SetCurSel(-1); },
         "Selezionare il tipo di sede"},
        {[&] { item<CExtComboBox>(&d, CWzdConfInizPageSedeSocieta::IDC_TIPO_SEDE)->SetCurSel(0); },
         "Selezionare la provincia in cui è localizzata la sede"},
        {set(&d, CWzdConfInizPageSedeSocieta::IDC_NOME_PROVINCIA, "L'AQUILA"),
         "Selezionare la zona postale / comune in cui è localizzata la sede"},
        {set(&d, CWzdConfInizPageSedeSocieta::IDC_ZONA_POSTALE, "L'Aquila"),
         "Selezionare la via in cui è localizzata la sede"},
        {set(&d, CWzdConfInizPageSedeSocieta::IDC_VIA, "Via Roma 1"), nullptr},
        {[&] { item<CExtComboBox>(&c, CWzdConfInizPageCollaboratore::IDC_TITOLO)->SetCurSel(-1); },
         "Selezionare il titolo del collaboratore"},
        {[&] { item<CExtComboBox>(&c, CWzdConfInizPageCollaboratore::IDC_TITOLO)->SetCurSel(0); },
         "Inserire il cognome del collaboratore"},
        {set(&c, CWzdConfInizPageCollaboratore::IDC_COGNOME, "Rossi"), "Inserire il nome del collaboratore"},
        {set(&c, CWzdConfInizPageCollaboratore::IDC_NOME, "Mario"), "Inserire provincia di residenza del collaboratore"},
        {set(&c, CWzdConfInizPageCollaboratore::IDC_NOME_PROVINCIA, "ROMA"),
         "Inserire la zona postale del collaboratore"},
        {[&] {
             set(&c, CWzdConfInizPageCollaboratore::IDC_ZONA_POSTALE, "L'Aquila")();
             // Given along with the name, as a choice from the list would do; the step then goes
             // on to the address check.
             c.m_lIdZonaPostale = 502;
         },
         "Inserire l'indirzzo di residenza del collaboratore"},
        {set(&c, CWzdConfInizPageCollaboratore::IDC_INDIRIZZO, "Via Po 2"), nullptr},
        {[] {}, "ATTENZIONE!\n\nSpecificare il nome utente"},
        {set(&a, CWzdConfInizPageAutenticazione::IDC_USERNAME, "mario"), "ATTENZIONE!\n\nSpecificare la password"},
        {set(&a, CWzdConfInizPageAutenticazione::IDC_PASSWORD, "Segreta1"),
         "ATTENZIONE!\n\nSpecificare la conferma della password"},
        {set(&a, CWzdConfInizPageAutenticazione::IDC_CONFERMA, "segreta1"),
         "ATTENZIONE!\n\nLe password specificate non sono uguali. Specificare nuovamente la passowrd"},
        {set(&a, CWzdConfInizPageAutenticazione::IDC_CONFERMA, "Segreta1"), nullptr},
    };
    int index = w.GetActiveIndex();
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        // Clears the previous step's text first; otherwise a step that raised no message could
        // pass on the old one.
        responder.Clear();
        steps[i].act();
        for (int answer : steps[i].answers)
            responder.Answer(answer);
        next(w);
        if (steps[i].message) {
            EXPECT_EQ(responder.LastText(), QString::fromUtf8(steps[i].message));
            // A refusal must also keep the page, not only show the text.
            EXPECT_EQ(w.GetActiveIndex(), index);
        } else {
            EXPECT_EQ(w.GetActiveIndex(), index + 1) << responder.LastText().toStdString();
            // Follows the wizard, so the later steps are compared with the page they belong to.
            index = w.GetActiveIndex();
        }
    }
    // Shows that the table took the wizard through every page, so a step missing at the end would
    // be noticed.
    EXPECT_EQ(w.GetPage(w.GetActiveIndex())->windowTitle(), "corvaBiz: Fine configurazione iniziale");
}

// "Fine" writes every row in one go: the company, its site with the keys its names resolve to,
// the collaborator in the zone picked, the user with a hash of the password, the numbering
// of the year and its opening; the pair is handed to the start-up.
TEST_F(Wizard, FinishWritesEveryRow) {
    CMessageBoxResponder responder;
    CWzdConfigurazioneIniziale w(nullptr, &db());
    w.show();
    fillAll(w, {});
    // Everything is filled in, but the finish has not run yet; the click below starts it.
    EXPECT_EQ(w.GetPage(w.GetActiveIndex())->windowTitle(), "corvaBiz: Fine configurazione iniziale");
    EXPECT_EQ(wizardButton(&w, CDorvoWizard::IDC_NEXT)->text(), "Fine");
    next(w);
    EXPECT_EQ(responder.Count(), 0) << responder.LastText().toStdString();
    EXPECT_EQ(w.result(), CDorvoWizard::ID_WIZFINISH);
    EXPECT_EQ(written(), "1/1/1/1/11/13/1");
    // The company's generated key, used to look up the rows that belong to it.
    const QString id = QString::number(w.GetIdSocieta());
    // In SQL a NULL joined to a text makes the whole text NULL, hence the COALESCE on the two
    // columns expected to be empty. It also shows that an empty tax code is stored as NULL and not
    // as an empty text.
    EXPECT_EQ(value("SELECT NOME || '|' || RAGIONESOCIALE || '|' || PARTITAIVA || '|' || "
                    "COALESCE(CODICEFISCALE, 'NULL') || '|' || DATAINSERIMENTO || '|' || COALESCE(FILE_LOGO, 'NULL') "
                    "FROM SOCIETA WHERE ID = " + id),
              "Ditta|Ditta S.r.l.|00743110157|NULL|2026-03-09 10:20:30.0000|NULL");
    // 501 is the zone in L'Aquila's province, found from the names typed on the page.
    EXPECT_EQ(value("SELECT IDTIPOSEDE || '|' || IDZONAPOSTALE || '|' || VIA || '|' || SEDEFATTURAZIONE FROM "
                    "SEDE_SOCIETA WHERE IDSOCIETA = " + id),
              "1|501|Via Roma 1|1");
    // The two tables are combined without a join condition, which gives one row because each holds
    // one. The CASE has no ELSE: with a wrong site it is NULL and turns the whole text into
    // "NULL". The collaborator's date is stored without the time, unlike the company's.
    EXPECT_EQ(value("SELECT C.COGNOME || '|' || C.NOME || '|' || C.SESSO || '|' || C.DATAINSERIMENTO || '|' || "
                    "C.VIAABITAZIONE || '|' || C.IDZONAPOSTALE || '|' || C.IDTITOLO || '|' || "
                    "CASE WHEN C.IDSEDESOCIETA = S.ID THEN 'TRUE' END FROM COLLABORATORE C, SEDE_SOCIETA S"),
              "Rossi|Mario|F|2026-03-09 00:00:00.0000|Via Po 2|502|1|TRUE");
    // Compared with the password first, so that a stored plain text is reported as such.
    const QString stored = value("SELECT PASSWD FROM CC_USER WHERE USERNAME = 'mario'");
    EXPECT_NE(stored, "Segreta1");
    EXPECT_TRUE(CPasswordHash::Verify("Segreta1", stored));
    // Three results written together: the type COL, the status A, and TRUE when the user refers to
    // the one collaborator there is.
    EXPECT_EQ(value("SELECT USER_TYPE || STATUS || CASE WHEN ID_REFERENCE = (SELECT ID FROM COLLABORATORE) THEN 'TRUE' END FROM CC_USER"),
              "COLATRUE");
    // The expression "$" matches the end of each name, so the replacement appends the year and the
    // company: with company 1, "DDT" becomes "DDT:2026:1". The names are sorted in the inner query
    // because LIST joins the rows as they come.
    EXPECT_EQ(value("SELECT LIST(ID || ':' || ANNO || ':' || ID_SOCIETA, ' ') FROM (SELECT * FROM PROGRESSIVO "
                    "ORDER BY ID)"),
              QStringList({"CARICHI", "DDT", "FATTURE", "INVENTARI", "NOTE DI CREDITO", "ORDINAZIONI",
                           "ORDINI CLIENTE", "ORDINI FORNITORE", "PRECONTI", "RESI FORNITORE", "STORNI ORDINAZIONI"})
                  .replaceInStrings(QRegularExpression("$"), ":2026:" + id)
                  .join(' '));
    EXPECT_EQ(value("SELECT ANNO || ':' || CONTEGGIO FROM APERTURA_ANNUALE WHERE ID_SOCIETA = " + id), "2026:1");
    // The starting rows of the other areas, each once: the company's cash account (a generic
    // one), the payment terms with their instalments, a contract type and state, the fuel
    // station's causals, voucher and card types, the site state and booking causal, the
    // descriptions of the restaurant's cover and service lines.
    EXPECT_EQ(value("SELECT LIST(DESCRIZIONE || ':' || F_TIPO || ':' || ID_SOCIETA) FROM CONTO"),
              "CASSA:0:" + id);
    // Each payment term is followed by its instalments as days and percentage. The three-part one
    // is 33.34 + 33.33 + 33.33, so that the parts make exactly 100.
    EXPECT_EQ(
        value("SELECT LIST(F.DESCRIZIONE || '=' || (SELECT LIST(V.GIORNI || ':' || V.PERCENTUALE, ' ') FROM "
              "(SELECT * FROM VOCE_FORMULA_PAGAMENTO W WHERE W.ID_FORMULA_PAGAMENTO = F.ID ORDER BY "
              "W.GIORNI) V), '; ') FROM (SELECT * FROM FORMULA_PAGAMENTO ORDER BY DESCRIZIONE) F"),
        "30 GG D.F.=30:100; 30/60 GG D.F.F.M.=30:50 60:50; 30/60/90 GG D.F.F.M.=30:33.34 60:33.33 90:33.33; "
        "RIMESSA DIRETTA=0:100");
    // Ten counts of one digit written without a separator, in the order of the query: 1 and 1 for
    // the contract tables, 2 and 4 for the two sets of causals, 1 voucher, 2 cards, then 1, 1, 1
    // and 2. A count of ten or more would shift the digits after it.
    EXPECT_EQ(
        value("SELECT (SELECT COUNT(*) FROM TIPO_CONTRATTO) || (SELECT COUNT(*) FROM STATO_CONTRATTO) || "
              "(SELECT COUNT(*) FROM CAUSALE_MOVIMENTO_CARBURANTE WHERE F_NUOVO = 1) || "
              "(SELECT COUNT(*) FROM CAUSALE_MOVIMENTO_DISTRIBUTORE WHERE F_AUTOMATICO = 0) || "
              "(SELECT COUNT(*) FROM BUONO_CARBURANTE) || (SELECT COUNT(*) FROM CARTA_CREDITO) || "
              "(SELECT COUNT(*) FROM STATO_IMPIANTO) || (SELECT COUNT(*) FROM CAUSALE_MOVIMENTO_IMPIANTO) || "
              "(SELECT COUNT(*) FROM MEZZO_PUBBLICITARIO WHERE F_QUATTORDICINA = 1) || "
              "(SELECT COUNT(*) FROM CONFIGURAZIONE WHERE CHIAVE STARTING WITH 'default/ristorazione/') "
              "FROM RDB$DATABASE"),
        "1124121112");
    // What the wizard hands to its caller: the password as typed, not the hash. A name it does not
    // know gives a null pointer.
    EXPECT_EQ(w.GetVirtualPropertyAsString("Username"), "mario");
    EXPECT_EQ(w.GetVirtualPropertyAsString("Password"), "Segreta1");
    EXPECT_EQ(w.GetVirtualProperty("Altro"), nullptr);
}

// The collaborator's code: none takes a generated key; 25 is the key, and the generator moves
// past it so that the next generated key does not meet it. Empty numbering templates give a
// company without numbering.
TEST_F(Wizard, CollaboratorCodeAndTemplates) {
    struct Case {
        const char* codice;
        bool templates;
        const char* progressivi;
    };
    // The case without templates comes second because the templates deleted for it are not put
    // back.
    for (const Case c : {Case{"", true, "11/13"}, Case{"25", false, "0/0"}}) {
        SCOPED_TRACE(c.codice);
        if (!c.templates) {
            sql("DELETE FROM PROGRESSIVO_CAUSALE_TMPL");
            sql("DELETE FROM PROGRESSIVO_TMPL");
        }
        // The first case leaves its own year opening behind, and the second starts without one.
        sql("DELETE FROM APERTURA_ANNUALE");
        // A step of 0 reads the generator without moving it.
        const QString before = value("SELECT GEN_ID(GEN_COLLABORATORE_ID, 0) FROM RDB$DATABASE");
        CMessageBoxResponder responder;
        CWzdConfigurazioneIniziale w(nullptr, &db());
        w.show();
        // The code is part of the username, giving "utente" and "utente25", so the second finish
        // does not meet a taken name. The first case leaves a company behind, so the second runs
        // the shorter sequence; fillAll allows for that.
        fillAll(w, {c.codice, {}, QStringLiteral("utente") + c.codice});
        next(w);
        ASSERT_EQ(responder.Count(), 0) << responder.LastText().toStdString();
        // The newest collaborator in both cases, since 25 is higher than the key generated in the
        // first.
        const QString id = value("SELECT MAX(ID) FROM COLLABORATORE");
        if (QString(c.codice).isEmpty()) {
            EXPECT_EQ(id.toLong(), before.toLong() + 1);
        } else {
            EXPECT_EQ(id, "25");
            // At 25 or above, the next generated key is at least 26 and cannot collide with the
            // code typed.
            EXPECT_GE(value("SELECT GEN_ID(GEN_COLLABORATORE_ID, 0) FROM RDB$DATABASE").toLong(), 25);
        }
        const QString company = QString::number(w.GetIdSocieta());
        // Counted for this company alone, because the first case's 11 and 13 rows are still in the
        // tables when the second is checked.
        EXPECT_EQ(value("SELECT (SELECT COUNT(*) FROM PROGRESSIVO WHERE ID_SOCIETA = " + company +
                        ") || '/' || (SELECT COUNT(*) FROM PROGRESSIVO_CAUSALE WHERE ID_SOCIETA = " + company +
                        ") FROM RDB$DATABASE"),
                  c.progressivi);
    }
}

// A taken user name and a failing year opening write nothing and keep the wizard open on its
// last page; once mended, "Fine" commits.
TEST_F(Wizard, FailedFinishWritesNothingAndCanBeRepeated) {
    // spoil makes the finish fail and mend removes the cause while the wizard is still open, so
    // the same window can be tried again.
    struct Case {
        const char* name;
        std::function<void(Wizard&)> spoil;
        std::function<void(Wizard&, CWzdConfigurazioneIniziale&)> mend;
        const char* message;
    };
    const Case cases[] = {
        {"taken user name",
         [](Wizard& t) {
             // A user who already has the name that fillAll gives by default.
             t.sql("INSERT INTO CC_USER (ID, USERNAME, PASSWD, USER_TYPE, STATUS) VALUES (90, 'mario', 'x', 'ADM', 'A')");
         },
         [](Wizard& t, CWzdConfigurazioneIniziale&) { t.sql("DELETE FROM CC_USER"); },
         "Il nome utente \"mario\" è già in uso"},
        {"failing year opening",
         [](Wizard& t) {
             // Refuses every insert into APERTURA_ANNUALE from inside the database, so the failure
             // comes during the writing and not from a check on a page. Any row written before it
             // has to be rolled back.
             t.sql("CREATE TRIGGER T_PROVA_APERTURA FOR APERTURA_ANNUALE BEFORE INSERT AS BEGIN "
                   "EXCEPTION E_RIFERIMENTO_NOME 'Apertura rifiutata'; END");
         },
         [](Wizard& t, CWzdConfigurazioneIniziale&) { t.sql("DROP TRIGGER T_PROVA_APERTURA"); },
         "Apertura rifiutata"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil(*this);
        // Taken after spoil, because the planted user is itself one of the rows counted.
        const QString before = written();
        CMessageBoxResponder responder;
        CWzdConfigurazioneIniziale w(nullptr, &db());
        w.show();
        fillAll(w, {});
        next(w);
        ASSERT_EQ(responder.Count(), 1);
        EXPECT_TRUE(responder.LastText().contains(QString::fromUtf8(c.message))) << responder.LastText().toStdString();
        EXPECT_TRUE(w.isVisible());
        // No credentials may be handed over for a user who was not stored.
        EXPECT_EQ(w.GetVirtualPropertyAsString("Username"), "");
        EXPECT_EQ(written(), before);
        c.mend(*this, w);
        responder.Clear();
        // The values are not entered again: the wizard has to have kept them through the failure.
        next(w);
        EXPECT_EQ(responder.Count(), 0) << responder.LastText().toStdString();
        EXPECT_EQ(w.result(), CDorvoWizard::ID_WIZFINISH);
        EXPECT_EQ(value("SELECT COUNT(*) FROM CC_USER WHERE USERNAME = 'mario'"), "1");
        // Clears the way for the next case, which uses the same username and counts on starting
        // from a database without a company. CONTO goes before SOCIETA because its rows carry the
        // company's key.
        sql("DELETE FROM CC_USER");
        sql("DELETE FROM COLLABORATORE");
        sql("DELETE FROM CONTO");
        sql("DELETE FROM SOCIETA");
    }
}

// Annulla on any page closes the wizard and writes nothing.
TEST_F(Wizard, CancelOnAnyPageWritesNothing) {
    // The six pages of the initial sequence, numbered from 0 for the welcome page.
    for (int page = 0; page < 6; ++page) {
        SCOPED_TRACE(page);
        CMessageBoxResponder responder;
        CWzdConfigurazioneIniziale w(nullptr, &db());
        w.show();
        if (page > 0)
            next(w);
        // Each condition fills the page being left and moves on. For page 3, say, the first three
        // conditions hold: the welcome, company and site pages are passed and the wizard stands on
        // the collaborator's.
        if (page > 1)
            fillSocieta(w.PageSocieta()), next(w);
        if (page > 2)
            fillSede(w.PageSedeSocieta()), next(w);
        if (page > 3)
            fillCollaboratore(w.PageCollaboratore(), {}), next(w);
        if (page > 4)
            fillAutenticazione(w.PageAutenticazione(), "mario"), next(w);
        ASSERT_EQ(w.GetActiveIndex(), page);
        // No answer is queued, so the wizard has to close without asking. The values came from
        // setText and not from the keyboard, which does not count as typing;
        // EscapeAndAnnullaAskOnlyWhenSomethingWasTyped covers the question.
        wizardButton(&w, CDorvoWizard::IDC_CANCEL)->click();
        EXPECT_EQ(w.result(), IDCANCEL);
        // Holds on the last page too, where every value has been given, so no page writes anything
        // when it is left.
        EXPECT_EQ(written(), "0/0/0/0/0/0/0");
        EXPECT_EQ(w.GetVirtualPropertyAsString("Username"), "");
    }
}

// The logo: a PNG becomes "img/NNN_logo.jpg" under the report folder (made), a JPEG; none
// leaves FILE_LOGO empty and writes no file; a folder that cannot be written stops the finish.
TEST_F(Wizard, Logo) {
    const QString png = QDir(home()).filePath("logo.png");
    // The two sides differ, so the size check below would also notice a turned picture.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(png));
    {
        CMessageBoxResponder responder;
        CWzdConfigurazioneIniziale w(nullptr, &db());
        w.show();
        fillAll(w, {{}, png});
        next(w);
        ASSERT_EQ(responder.Count(), 0) << responder.LastText().toStdString();
        // The company's key padded to three digits: key 1 gives "img/001_logo.jpg". The path
        // stored is relative to the report folder.
        const QString relative = QString::asprintf("img/%03ld_logo.jpg", w.GetIdSocieta());
        EXPECT_EQ(value("SELECT FILE_LOGO FROM SOCIETA"), relative);
        QImageReader reader(QDir(m_reports).filePath(relative));
        EXPECT_EQ(reader.format(), "jpeg");
        EXPECT_EQ(reader.size(), QSize(40, 20));
    }
    // The second wizard uses the same username and would otherwise be refused for that and not for
    // the logo. The company stays, so that wizard runs the new-company sequence.
    sql("DELETE FROM CC_USER");
    // The report folder is a file: nothing can be saved under it.
    QDir(m_reports).removeRecursively();
    // A plain file in the folder's place makes it impossible to create "img" below it, without
    // depending on access rights.
    QFile blocker(m_reports);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    {
        // The rows of the first finish are still there, so the comparison is with this count and
        // not with zero.
        const QString before = written();
        CMessageBoxResponder responder;
        CWzdConfigurazioneIniziale w(nullptr, &db());
        w.show();
        fillAll(w, {{}, png});
        next(w);
        ASSERT_EQ(responder.Count(), 1);
        EXPECT_TRUE(responder.LastText().startsWith("ATTENZIONE!\n\nImpossibile salvare il logo della società"))
            << responder.LastText().toStdString();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(written(), before);
        // Without a logo it goes through, and names none.
        wizardButton(&w.PageSocieta(), CWzdConfInizPageSocieta::IDC_DESELEZ_LOGO)->click();
        // The logo was dropped by a click on the company page's button while the last page was
        // showing; click() needs the button enabled, not visible. The next click on "Fine" then
        // tries again with the remaining values.
        responder.Clear();
        next(w);
        EXPECT_EQ(responder.Count(), 0) << responder.LastText().toStdString();
        EXPECT_EQ(value("SELECT FILE_LOGO FROM SOCIETA WHERE ID = " + QString::number(w.GetIdSocieta())), "NULL");
    }
}

// On a new database the user adds the company's zone in the zone list the site page opens,
// then chooses it. Windows are found by polling: each opens inside the one before.
TEST_F(Wizard, AZoneAddedInTheZoneListIsTheSitesZone) {
    CMessageBoxResponder responder;
    CWzdConfigurazioneIniziale w(nullptr, &db());
    w.show();
    next(w);
    fillSocieta(w.PageSocieta());
    next(w);
    CWzdConfInizPageSedeSocieta& d = w.PageSedeSocieta();
    // The zone list asks for a province first, so this has to be filled before its button is
    // clicked.
    wizardEdit(&d, CWzdConfInizPageSedeSocieta::IDC_SIGLA_PROVINCIA)->setText("AQ");
    wizardEdit(&d, CWzdConfInizPageSedeSocieta::IDC_NOME_PROVINCIA)->setText("L'AQUILA");
    // Set inside the innermost window, and read both there and after everything has closed, to
    // tell whether the form was reached.
    bool added = false;
    whenShown<CDlgListaZonaPostale>([&](CDlgListaZonaPostale* list) {
        // Set up from inside the list's handler, just before the click that opens the form, so the
        // window that is active at this moment is the list and the form counts as a new one.
        whenShown<CDlgZonaPostale>([&](CDlgZonaPostale* form) {
            form->m_editNome->setText("SULMONA");
            form->m_editCap->setText("67039");
            // Clicking OK saves and closes the form, which ends the click on the list's button
            // further down.
            static_cast<QAbstractButton*>(form->GetDlgItem(IDOK))->click();
            added = true;
        });
        static_cast<QAbstractButton*>(list->GetDlgItem(100))->click();
        // Without the new zone there is nothing to choose. The list is cancelled so that the outer
        // click returns and the test can report the failure.
        if (!added) {
            list->OnCancel();
            return;
        }
        pick(list, 0, "SULMONA");
    });
    wizardButton(&d, CWzdConfInizPageSedeSocieta::IDC_LISTA_ZONA_POSTALE)->click();
    // Checked before the fields, so that a failure shows the last message, the likely reason.
    EXPECT_TRUE(added) << responder.LastText().toStdString();
    EXPECT_EQ(wizardEdit(&d, CWzdConfInizPageSedeSocieta::IDC_ZONA_POSTALE)->text(), "SULMONA");
    EXPECT_EQ(wizardEdit(&d, CWzdConfInizPageSedeSocieta::IDC_CAP)->text(), "67039");
}

// The province and postal-zone lists of both address pages.
TEST_F(Wizard, AddressPickers) {
    CMessageBoxResponder responder;
    CWzdConfigurazioneIniziale w(nullptr, &db());
    w.show();
    next(w);
    fillSocieta(w.PageSocieta());
    next(w);
    CWzdConfInizPageSedeSocieta& d = w.PageSedeSocieta();
    // The zone before the province: a message, no list.
    wizardButton(&d, CWzdConfInizPageSedeSocieta::IDC_LISTA_ZONA_POSTALE)->click();
    EXPECT_EQ(responder.LastText(), "Selezionare prima la provincia");
    // A leftover value that choosing a province has to clear on this page, since the old zone may
    // belong to another province.
    wizardEdit(&d, CWzdConfInizPageSedeSocieta::IDC_ZONA_POSTALE)->setText("vecchia");
    QString opened;
    // Has to be requested before the click, which does not return until the window it opens is
    // closed.
    onWizardModal([&](QWidget* m) {
        opened = m->metaObject()->className();
        // Column 1 of the province list holds the abbreviation.
        pick(m, 1, "AQ");
    });
    wizardButton(&d, CWzdConfInizPageSedeSocieta::IDC_LISTA_PROVINCIA)->click();
    EXPECT_EQ(opened, "CDlgListaProvincia");
    EXPECT_EQ(wizardEdit(&d, CWzdConfInizPageSedeSocieta::IDC_SIGLA_PROVINCIA)->text(), "AQ");
    EXPECT_EQ(wizardEdit(&d, CWzdConfInizPageSedeSocieta::IDC_NOME_PROVINCIA)->text(), "L'AQUILA");
    EXPECT_EQ(wizardEdit(&d, CWzdConfInizPageSedeSocieta::IDC_ZONA_POSTALE)->text(), "");
    int rows = 0;
    // Two zones have this name, one in each province. A count of 1 proves that the list was
    // limited to the chosen province before the row was picked.
    onWizardModal([&](QWidget* m) { rows = pick(m, 0, "L'Aquila"); });
    wizardButton(&d, CWzdConfInizPageSedeSocieta::IDC_LISTA_ZONA_POSTALE)->click();
    EXPECT_EQ(rows, 1); // the province's zones only
    EXPECT_EQ(wizardEdit(&d, CWzdConfInizPageSedeSocieta::IDC_ZONA_POSTALE)->text(), "L'Aquila");
    EXPECT_EQ(wizardEdit(&d, CWzdConfInizPageSedeSocieta::IDC_CAP)->text(), "67100");
    wizardEdit(&d, CWzdConfInizPageSedeSocieta::IDC_VIA)->setText("Via Roma 1");
    next(w);

    CWzdConfInizPageCollaboratore& c = w.PageCollaboratore();
    // The collaborator's page; the controls used below belong to it, so the test stops if the site
    // page was not left.
    ASSERT_EQ(w.GetActiveIndex(), 3);
    wizardButton(&c, CWzdConfInizPageCollaboratore::IDC_LISTA_ZONA_POSTALE)->click();
    // The collaborator's page ends this message with a full stop and the site page does not, so
    // the text also shows which page raised it.
    EXPECT_EQ(responder.LastText(), "Selezionare prima la provincia.");
    // The province keeps the zone (and the values typed so far).
    wizardEdit(&c, CWzdConfInizPageCollaboratore::IDC_COGNOME)->setText("Rossi");
    // The same leftover as on the site page, but here it has to survive the choice of a province.
    wizardEdit(&c, CWzdConfInizPageCollaboratore::IDC_ZONA_POSTALE)->setText("vecchia");
    onWizardModal([&](QWidget* m) { pick(m, 1, "RM"); });
    wizardButton(&c, CWzdConfInizPageCollaboratore::IDC_LISTA_PROVINCIA)->click();
    EXPECT_EQ(wizardEdit(&c, CWzdConfInizPageCollaboratore::IDC_NOME_PROVINCIA)->text(), "ROMA");
    EXPECT_EQ(wizardEdit(&c, CWzdConfInizPageCollaboratore::IDC_ZONA_POSTALE)->text(), "vecchia");
    EXPECT_EQ(wizardEdit(&c, CWzdConfInizPageCollaboratore::IDC_COGNOME)->text(), "Rossi");
    onWizardModal([&](QWidget* m) { rows = pick(m, 0, "L'Aquila"); });
    wizardButton(&c, CWzdConfInizPageCollaboratore::IDC_LISTA_ZONA_POSTALE)->click();
    EXPECT_EQ(rows, 1);
    // Name and CAP are the same for both zones, so only the key shows that Rome's was taken.
    EXPECT_EQ(c.m_lIdZonaPostale, 502);
    EXPECT_EQ(wizardEdit(&c, CWzdConfInizPageCollaboratore::IDC_ZONA_POSTALE)->text(), "L'Aquila");
    EXPECT_EQ(wizardEdit(&c, CWzdConfInizPageCollaboratore::IDC_SIGLA_PROVINCIA)->text(), "RM");
}

// Tab from the abbreviation to its "..." checks it: one letter, an unknown abbreviation, a
// known one (the zone list opens); a click on "..." opens the province list at once, whatever
// the field holds (empty, wrong or right); leaving it for another field does nothing.
TEST_F(Wizard, AbbreviationThenTabOrClick) {
    CWzdConfigurazioneIniziale w(nullptr, &db());
    w.show();
    w.activateWindow();
    // Focus changes reach the widgets only in an active window, and this test is about what
    // happens when the focus leaves a field.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, kHangLimitMs));
    next(w);
    fillSocieta(w.PageSocieta());
    next(w);
    CWzdConfInizPageSedeSocieta& d = w.PageSedeSocieta();
    QLineEdit* sigla = wizardEdit(&d, CWzdConfInizPageSedeSocieta::IDC_SIGLA_PROVINCIA);
    QWidget* dots = wizardButton(&d, CWzdConfInizPageSedeSocieta::IDC_LISTA_PROVINCIA);
    // How the abbreviation is left, and what must follow: the text of a message, or the class of
    // the window that opens. Empty texts mean that neither is expected.
    struct Case {
        const char* typed;
        bool click;
        const char* message;
        const char* list;
    };
    // Each abbreviation is tried both ways. With Tab, "A" is too short, "ZZ" is unknown, "AQ" is
    // found and leads on to the zones, and an empty field is passed over. With a click, all four
    // give the province list without a message.
    const Case cases[] = {
        {"A", false, "La sigla deve essere costituita da 2 caratteri.\nInserire correttamente la sigla della provincia", ""},
        {"A", true, "", "CDlgListaProvincia"},
        {"ZZ", false, "Provincia inesistente", ""},
        {"ZZ", true, "", "CDlgListaProvincia"},
        {"AQ", false, "", "CDlgListaZonaPostale"},
        {"AQ", true, "", "CDlgListaProvincia"},
        {"", true, "", "CDlgListaProvincia"},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.click ? " click" : " Tab"));
        CMessageBoxResponder responder;
        // Back in the wizard after a list window.
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w, kHangLimitMs));
        // Emptied each time, so that the name found after "AQ" comes from this case's check and
        // not from an earlier one.
        wizardEdit(&d, CWzdConfInizPageSedeSocieta::IDC_NOME_PROVINCIA)->clear();
        sigla->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), sigla);
        sigla->setText(c.typed);
        QString opened;
        // Registered for every case, also for those that should open no window. The zone list is
        // answered with a choice and any other window is cancelled, so an unexpected one is
        // reported through its class name and does not block the test.
        onWizardModal([&](QWidget* m) {
            opened = m->metaObject()->className();
            if (opened == "CDlgListaZonaPostale")
                pick(m, 0, "L'Aquila");
            else
                static_cast<CDialog*>(m)->OnCancel();
        });
        // Both ways move the focus from the abbreviation to the same button, yet only Tab may run
        // the check. Calling click() would not do here, because it moves no focus.
        if (c.click)
            QTest::mouseClick(dots, Qt::LeftButton);
        else
            QTest::keyClick(sigla, Qt::Key_Tab);
        // Runs what is still queued. When no window opened, the request made above is still
        // waiting; it has to be spent here, because later it would act on the next case's window
        // and write to a variable that no longer exists.
        QCoreApplication::processEvents();
        EXPECT_EQ(responder.LastText(), QString::fromUtf8(c.message));
        EXPECT_EQ(opened, c.list);
        // Wrapped in a QByteArray so that the texts are compared and not the two pointers.
        if (QByteArray(c.list) == "CDlgListaZonaPostale") {
            EXPECT_EQ(wizardEdit(&d, CWzdConfInizPageSedeSocieta::IDC_NOME_PROVINCIA)->text(), "L'AQUILA");
            EXPECT_EQ(wizardEdit(&d, CWzdConfInizPageSedeSocieta::IDC_ZONA_POSTALE)->text(), "L'Aquila");
        }
    }
    // Another field: nothing.
    CMessageBoxResponder responder;
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, kHangLimitMs));
    sigla->setFocus();
    sigla->setText("A");
    // The field holds "A", which Tab would refuse, so the silence is due to where the focus went.
    QTest::mouseClick(wizardEdit(&d, CWzdConfInizPageSedeSocieta::IDC_VIA), Qt::LeftButton);
    EXPECT_EQ(responder.Count(), 0);
}

// Enter means "Avanti" on every page and "Fine" on the last, also after a mouse click on
// "Avanti" (which once left the focus on "Annulla"); it never cancels.
TEST_F(Wizard, EnterAdvancesOnEveryPageAndFinishesOnTheLast) {
    CMessageBoxResponder responder;
    CWzdConfigurazioneIniziale w(nullptr, &db());
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, kHangLimitMs));
    // Sends Enter to the widget that has the focus, as the keyboard would, and to the wizard
    // itself when none has it. The result therefore depends on where each page leaves the focus.
    auto enter = [&] {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : static_cast<QWidget*>(&w), Qt::Key_Return);
    };
    enter();
    // Stops at the first page that did not advance, since the pages after it would be filled and
    // checked out of step.
    ASSERT_EQ(w.GetActiveIndex(), 1) << responder.LastText().toStdString();
    fillSocieta(w.PageSocieta());
    enter();
    ASSERT_EQ(w.GetActiveIndex(), 2) << responder.LastText().toStdString();
    fillSede(w.PageSedeSocieta());
    enter();
    ASSERT_EQ(w.GetActiveIndex(), 3) << responder.LastText().toStdString();
    fillCollaboratore(w.PageCollaboratore(), {});
    enter();
    ASSERT_EQ(w.GetActiveIndex(), 4) << responder.LastText().toStdString();
    fillAutenticazione(w.PageAutenticazione(), "mario");
    // To the last page with the mouse, then Enter.
    QTest::mouseClick(wizardButton(&w, CDorvoWizard::IDC_NEXT), Qt::LeftButton);
    // The mouse click has changed where the focus is, and the Enter below has to finish from
    // there.
    ASSERT_EQ(w.GetActiveIndex(), 5);
    EXPECT_NE(QApplication::focusWidget(), wizardButton(&w, CDorvoWizard::IDC_CANCEL));
    EXPECT_EQ(wizardButton(&w, CDorvoWizard::IDC_NEXT)->text(), "Fine");
    enter();
    // The window closing is not enough, because "Annulla" closes it too; the result and the rows
    // tell the two apart.
    EXPECT_FALSE(w.isVisible());
    EXPECT_NE(w.result(), IDCANCEL);
    // The first eight characters are the counts of company, site, collaborator and user, one digit
    // and one "/" each.
    EXPECT_EQ(written().left(8), "1/1/1/1/") << responder.LastText().toStdString();
}

// "Annulla" and Escape end at once while nothing was typed; once something was typed they ask
// (the default answer keeps the wizard open) and "Sì" ends it.
TEST_F(Wizard, EscapeAndAnnullaAskOnlyWhenSomethingWasTyped) {
    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "Annulla");
        // Cancels in the way of the current round. Escape goes to the focused widget, so it also
        // has to work from inside an edit.
        auto cancel = [&](CWzdConfigurazioneIniziale& w) {
            if (escape) {
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(focus ? focus : static_cast<QWidget*>(&w), Qt::Key_Escape);
            } else {
                QTest::mouseClick(wizardButton(&w, CDorvoWizard::IDC_CANCEL), Qt::LeftButton);
            }
        };
        for (bool typed : {false, true}) {
            SCOPED_TRACE(typed ? "typed" : "nothing typed");
            CMessageBoxResponder responder;
            CWzdConfigurazioneIniziale w(nullptr, &db());
            w.show();
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w, kHangLimitMs));
            // Leaves the welcome page without entering anything, so moving through the wizard must
            // not count as typing.
            next(w);
            if (typed) {
                QLineEdit* nome = wizardEdit(&w.PageSocieta(), CWzdConfInizPageSocieta::IDC_NOME);
                nome->setFocus();
                // Real keystrokes, because setText would not count as something typed by the user.
                QTest::keyClicks(nome, "Ditta");
                cancel(w);
                // No answer was queued for this question, so the responder gives the default one
                // and the wizard has to stay open.
                ASSERT_EQ(responder.Count(), 1);
                EXPECT_EQ(responder.LastText(), "I dati inseriti andranno persi.\n\nAnnullare comunque?");
                EXPECT_TRUE(w.isVisible()) << "the default answer is No";
                responder.Answer(IDYES);
            }
            cancel(w);
            // With typing there are two questions, the one answered by default and the one
            // answered Yes; without it there is none.
            EXPECT_EQ(responder.Count(), typed ? 2 : 0);
            EXPECT_FALSE(w.isVisible());
            EXPECT_EQ(w.result(), IDCANCEL);
        }
        EXPECT_EQ(written(), "0/0/0/0/0/0/0");
    }
}

// No town ships: a zone search that finds none says how to add one and offers "Inserisci
// [F2]"; the zone added there is listed and the hint goes.
TEST_F(Wizard, AnEmptyZoneSearchOffersToAddOne) {
    CMessageBoxResponder responder;
    CDlgListaZonaPostale list(nullptr, &db());
    // The province is set before the window opens and limits the search; no zone of Milan is in
    // the database, so the result is empty.
    list.SetOperation(eOperationSelect);
    list.SetProvinciaSigla("MI");
    list.SetProvinciaNome("MILANO");
    bool added = false;
    // Requested before DoModal, which returns only when the list is closed.
    whenShown<CDlgListaZonaPostale>([&](CDlgListaZonaPostale* shown) {
        auto* rows = static_cast<CDorvoListCtrl*>(shown->GetDlgItem(106));
        // Found by its object name and may be null, so the uses below test it first; a missing
        // button then fails a check and does not crash the test.
        auto* offer = shown->findChild<QPushButton*>("inserisciNessuna");
        EXPECT_EQ(rows->GetItemCount(), 0);
        EXPECT_TRUE(offer && offer->isVisible());
        EXPECT_EQ(offer ? offer->text() : QString(), "Inserisci [F2]");
        // Requested from inside the list's handler, as the button opens the form on top of the
        // list.
        whenShown<CDlgZonaPostale>([&](CDlgZonaPostale* form) {
            form->m_editNome->setText("MELEGNANO");
            form->m_editCap->setText("20077");
            static_cast<QAbstractButton*>(form->GetDlgItem(IDOK))->click();
            added = true;
        });
        if (offer)
            offer->click();
        EXPECT_TRUE(added) << responder.LastText().toStdString();
        // The list has read its rows again after the form closed, without being told to by the
        // test.
        EXPECT_EQ(rows->GetItemCount(), 1);
        EXPECT_FALSE(offer && offer->isVisible());
        // Ends DoModal below; without it the test would wait for good.
        shown->OnCancel();
    });
    list.DoModal();
    EXPECT_TRUE(added);
    // Cancelling the list must not take back the zone, which the form has already stored.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ZONA_POSTALE WHERE NOME = 'MELEGNANO'"), "1");
}

// The 1.0.17 and 1.0.18 patches give an older database the starting rows the initial
// configuration gives a new one: every statement of the one script is in one of them.
TEST(StartingRows, ThePatchCarriesEveryStatementOfANewDatabase) {
    // Read from the program's built-in resources.
    QFile rows(QStringLiteral(":/database/start/starting-rows.sql"));
    ASSERT_TRUE(rows.open(QIODevice::ReadOnly));
    // The statements of both patches in one list: it does not matter which patch carries a
    // statement, as long as one does.
    QStringList patched;
    for (const char* name : {"1.0.17.0", "1.0.18.0"}) {
        // The patches are read from the source tree, through a path fixed when the test is built.
        QFile patch(QStringLiteral(CORVA_SOURCE_DIR "/database/patches/%1.sql").arg(QLatin1String(name)));
        ASSERT_TRUE(patch.open(QIODevice::ReadOnly)) << name;
        for (const CDatabaseBuilder::ScriptStatement& s :
             CDatabaseBuilder::ScriptStatements(QString::fromUtf8(patch.readAll())))
            patched << s.text.simplified();
    }
    const QList<CDatabaseBuilder::ScriptStatement> statements =
        CDatabaseBuilder::ScriptStatements(QString::fromUtf8(rows.readAll()));
    // Guards the loop below: if the script were read as empty or cut short, the loop would have
    // little or nothing to check and would pass.
    EXPECT_GE(statements.size(), 15);
    // Goes one way only: the patches may hold further statements. Texts are compared with runs of
    // blanks and line ends reduced to one space, so the layout may differ, but any other
    // difference counts as missing.
    for (const CDatabaseBuilder::ScriptStatement& s : statements)
        EXPECT_TRUE(patched.contains(s.text.simplified())) << s.text.toStdString();
}
