// The counter screen: its state at each new sale, the keys, the commands menu and cancelling
// a sale, on a test screen over warehouse lines; offscreen, messages answered, sounds recorded.
#include "CounterFixture.h"
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include "platform/CProgramStarter.h"
#include "partners/tests/WhenShown.h"
#include "warehouse/counter/CDlgCodiceAmministratore.h"
#include "warehouse/counter/CDlgPrelievoBanco.h"
#include "controls/CDecimalCurrencyEdit.h"
#include "devices/CSceltaRapportoChiusura.h"

#include "devices/CStampanteFiscaleDummy.h"
#include "devices/CStampanteFiscaleFactory.h"
#include "devices/tools/CDeviceSimulator.h"
#include "devices/tools/CDitronModel.h"
#include "platform/CRegistry.h"
#include "warehouse/documents/CProcessMagazzino.h"
#include "warehouse/documents/CDlgListaDocumento.h"
#include "controls/CDateTimeCtrlVuoto.h"
#include "controls/CExtComboBox.h"

#include <QDateTimeEdit>

#include <QMenu>

namespace counter_desk_test {

using namespace counter_test;

// A driver that records what the screen asks of it; its features are set by the test.
struct DriverLog {
    // Entries stand in call order, so a test can compare the whole sequence as well as count
    // single calls. Making and deleting a driver leave entries too.
    QStringList calls;
    // Indexed by feature number, 1 for present; the empty braces start them all at 0. A driver
    // copies them as it is made, so a test must set them before the screen asks for a driver.
    // Later changes reach the next driver, not an existing one.
    std::array<int, IStampanteFiscale::FeatureCount> features{};
    // Makes DisplayMessage return false after logging its call, so the failed call still appears
    // in the log.
    bool failDisplay = false;
    bool failRow = false;
};
// Global because the factory makes the driver through a plain function and the tests never hold
// the instance. It also outlives the driver, which is what lets the destructor leave its "delete"
// entry.
DriverLog g_log;

// The overrides log and return success without calling the base class, apart from the two that the
// log's switches can make fail. As the base is bypassed, they keep m_bCreate and m_bOpen up to
// date themselves.
class CRecordingDriver : public CStampanteFiscaleDummy {
public:
    explicit CRecordingDriver(CDatabase* db) : CStampanteFiscaleDummy(db) {
        m_features = g_log.features;
        g_log.calls << "new";
    }
    // Lets tests check that the screen lets go of each driver it makes, also after a failed call,
    // by looking for "delete" or by matching its count to that of "new".
    ~CRecordingDriver() override { g_log.calls << "delete"; }
    bool Create(QObject*) override {
        g_log.calls << "create";
        m_bCreate = true;
        return true;
    }
    bool Open() override {
        // The port is read at opening time, so the entry shows whether the workstation's port was
        // set before Open; the fixture's workstation gives "open port 3".
        g_log.calls << QStringLiteral("open port %1").arg(GetPort());
        m_bOpen = true;
        return true;
    }
    bool Close() override {
        g_log.calls << "close";
        m_bOpen = false;
        return true;
    }
    bool Destroy() override {
        g_log.calls << "destroy";
        m_bCreate = false;
        return true;
    }
    bool SendChiusura() override {
        g_log.calls << "chiusura";
        return true;
    }
    bool FiscalCancel() override {
        g_log.calls << "annulla";
        return true;
    }
    bool PrintEcrReport() override {
        g_log.calls << "ecr";
        return true;
    }
    bool PrelievoCassa(const CDomainPrelievoBanco&) override {
        g_log.calls << "prelievo";
        return true;
    }
    bool NoFiscalOpen() override {
        g_log.calls << "apri";
        return true;
    }
    bool NoFiscalRow(const QString& row) override {
        // Logged before the result is returned: with failRow set, the refused row is the last
        // "riga" entry and a missing "chiudi" shows that the printout stopped there.
        g_log.calls << "riga " + row;
        return !g_log.failRow;
    }
    bool NoFiscalClose() override {
        g_log.calls << "chiudi";
        return true;
    }
    bool DisplayMessage(const QString& r1, const QString& r2, bool beep) override {
        // The two texts fill %1 and %2 in one call, then the beep flag fills %3 as 1 or 0 and the
        // workstation name %4, as in "display Pane / 2 x 1,50 / 1 @Cassa 1".
        g_log.calls << QStringLiteral("display %1 / %2 / %3 @%4").arg(r1, r2).arg(beep).arg(GetPostazione());
        return !g_log.failDisplay;
    }
};

// Matches the factory's creator signature. The caller gets a bare pointer and has to delete the
// driver.
IStampanteFiscale* makeRecording(CDatabase* db) {
    return new CRecordingDriver(db);
}

// Puts the recording driver in the factory in place of the dummy one for the length of each test.
// A test then picks it by setting the workstation's printer to 'dummy', or puts the earlier
// creator back to work with the Ditron simulator.
class CounterDesk : public CounterFixture {
protected:
    void SetUp() override {
        CounterFixture::SetUp();
        // Must come before any driver is made: features and failure switches left by the previous
        // test would otherwise pass into this one.
        g_log = DriverLog();
        // Read before the next line replaces it, or the original creator would be lost and
        // TearDown would register the recording one again.
        m_previous = CStampanteFiscaleFactory::RegisteredDriver("CStampanteFiscaleDummy");
        CStampanteFiscaleFactory::RegisterDriver("CStampanteFiscaleDummy", &makeRecording);
    }
    void TearDown() override {
        // The factory outlives the test, so the swap has to be undone here. Tests that already put
        // the creator back in their body just register the same one twice.
        CStampanteFiscaleFactory::RegisterDriver("CStampanteFiscaleDummy", m_previous);
        CounterFixture::TearDown();
    }
    // The registry key of the devices' ports.
    static QString dispositivi() { return QStringLiteral("SOFTWARE\\Helmark\\Dispositivi"); }
    // The Ditron register of `sim`, in-process on a pseudo-terminal, as the workstation's fiscal
    // printer on COM3.
    void collegaDitron(CDeviceSimulator& sim) {
        // The steps depend on each other: the mode is set before the model is cast to the Ditron
        // type, and the pseudo-terminal is started before its path is written. A failed ASSERT
        // leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE. The simulator
        // stays with the caller and must outlive the screens that use it.
        QString error;
        ASSERT_TRUE(sim.SetMode("ditron", &error)) << error.toStdString();
        static_cast<CDitronModel*>(sim.Model())->SetClock(CClock::Now());
        ASSERT_TRUE(sim.StartPty(&error)) << error.toStdString();
        // Maps the port name to the pseudo-terminal's path. The value is not removed here: each
        // caller deletes it at its end, as the path means nothing once the simulator is gone.
        ASSERT_TRUE(CRegistry::WriteString(HKEY_LOCAL_MACHINE, dispositivi(), "COM3", sim.SlavePath()));
        sql("UPDATE POSTAZIONE SET ID_STAMPANTE_FISCALE = 'ditronzip'");
    }
    static QString stato(CTestDesk& d) {
        return static_cast<QLineEdit*>(d.GetDlgItem(CChildDesk::IDC_STATO))->text();
    }
    // Separators are left out, so tests compare the texts and their order but not how the items
    // are grouped.
    static QStringList menuTexts(QMenu* menu) {
        QStringList out;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                out << a->text();
        return out;
    }

    CStampanteFiscaleFactory::Creator m_previous = nullptr;
};

// Causal and workstation decide the state of a new sale.
TEST_F(CounterDesk, ANewSaleIsReadyOnlyWithACausalAndThisMachinesWorkstation) {
    // The expected state also decides the expected sound: PRONTO wants "default" and no "error",
    // NULLO the reverse. The case without a causal therefore has the error sound but no message,
    // while the foreign workstation has both.
    const struct {
        const char* name;
        const char* causal;
        bool workstation;
        const char* state;
        QStringList messages;
    } cases[] = {
        {"causal and workstation", "301", true, "PRONTO", {}},
        {"no causal", "0", true, "NULLO", {}},
        {"workstation of another machine",
         "301",
         false,
         "NULLO",
         {"ATTENZIONE!\n\nQuesta postazione non è abilitata alla vendita al banco."}},
    };
    for (const auto& c : cases) {
        setting("default/banco/causale_predefinita", c.causal);
        // The workstation belongs to this machine when PRODOTTO holds m_key; "altro" makes the row
        // that of another machine.
        sql(QStringLiteral("UPDATE POSTAZIONE SET PRODOTTO = '%1'").arg(c.workstation ? m_key : "altro"));
        // Cleared before the screen is made, because the message and the sounds under test come
        // while it starts its first sale.
        m_boxes.Clear();
        m_sounds.clear();
        auto d = desk();
        EXPECT_EQ(stato(*d), c.state) << c.name;
        EXPECT_EQ(d->GetStato(),
                  QString(c.state) == "PRONTO" ? CChildDesk::eStatusPronto : CChildDesk::eStatusNullo)
            << c.name;
        EXPECT_EQ(texts(), c.messages) << c.name;
        EXPECT_EQ(m_sounds.contains("default"), QString(c.state) == "PRONTO") << c.name;
        EXPECT_EQ(m_sounds.contains("error"), QString(c.state) == "NULLO") << c.name;
    }
}

// "*" and "/" set quantity and discount from the code field, typed on either keyboard, with
// "." or "," as the decimal separator; an empty field changes nothing; other text is refused.
TEST_F(CounterDesk, MultiplyAndDivideKeysReadTheCodeField) {
    auto d = desk();
    // The field `left` is what stays in the code field: an accepted number is taken out, refused
    // text stays for the cashier to correct. So "2,5" with "*" gives quantity 2.5 and an empty
    // field, while "1.234,5", which has both separators, gives one message, quantity 0 and the
    // text untouched.
    const struct {
        const char* code;
        Qt::KeyboardModifiers modifiers;
        char key;
        const char* quantity;
        const char* discount;
        const char* left;
        bool message;
    } cases[] = {
        {"2.5", Qt::NoModifier, '*', "2.5", "0", "", false},
        {"2,5", Qt::KeypadModifier, '*', "2.5", "0", "", false},
        {"3", Qt::ShiftModifier, '*', "3", "0", "", false},
        {"10", Qt::NoModifier, '/', "0", "10", "", false},
        {"12,5", Qt::KeypadModifier, '/', "0", "12.5", "", false},
        {"", Qt::NoModifier, '*', "0", "0", "", false},
        {"abc", Qt::NoModifier, '*', "0", "0", "abc", true},
        {"1.234,5", Qt::NoModifier, '*', "0", "0", "1.234,5", true},
        {"-5", Qt::NoModifier, '/', "0", "0", "-5", true},
    };
    for (const auto& c : cases) {
        // Resets quantity and discount between cases. Without it the quantity 3 of the third case
        // would still be there in the fourth, which expects 0 beside its discount of 10.
        d->ClearControls();
        m_boxes.Clear();
        d->GetEditCodice()->setFocus();
        d->GetEditCodice()->setText(c.code);
        QTest::keyClick(d->GetEditCodice(), c.key, c.modifiers);
        EXPECT_EQ(d->GetEditQuantita()->Get_Number(), dec(c.quantity)) << c.code;
        EXPECT_EQ(d->GetEditSconto()->Get_Number(), dec(c.discount)) << c.code;
        EXPECT_EQ(d->GetEditCodice()->text(), c.left) << c.code;
        EXPECT_EQ(m_boxes.Count(), c.message ? 1 : 0) << c.code;
        // The keys only prepare the next article; none of them may add a row, whether the text is
        // accepted or refused.
        EXPECT_EQ(d->GetLista().GetItemCount(), 0);
    }
}

// The function keys reach their commands from the code field; F2 and F9 without a row say so.
TEST_F(CounterDesk, FunctionKeysRunTheirCommands) {
    auto d = desk();
    d->GetEditCodice()->setFocus();
    // The list is still empty, so both keys are refused, and the messages are compared in the
    // order of the presses.
    QTest::keyClick(d->GetEditCodice(), Qt::Key_F2);
    QTest::keyClick(d->GetEditCodice(), Qt::Key_F9);
    EXPECT_EQ(texts(),
              QStringList({"ATTENZIONE!\n\nSelezionare prima la riga da cancellare",
                           "ATTENZIONE!\n\nSelezionare prima la riga contentente l'articolo\nsu cui si "
                           "desidera effettuare l'interrogazione\ndelle giacenze"}));
    scan(*d, "A");
    scan(*d, "C");
    ASSERT_EQ(d->GetLista().GetItemCount(), 2);
    d->GetEditCodice()->setFocus();
    QTest::keyClick(d->GetEditCodice(), Qt::Key_F9);
    // The test selects no row itself: scanning leaves one selected, which is enough for F9 to run
    // its query and for the F2 below to delete. F2 removes C, scanned last, and leaves A with its
    // total of 5.
    EXPECT_EQ(d->m_giacenze, QList<int>({0}));
    QTest::keyClick(d->GetEditCodice(), Qt::Key_F2);
    EXPECT_EQ(d->Righe().size(), 1);
    EXPECT_TRUE(d->Righe().first().startsWith("A|"));
    EXPECT_EQ(d->GetEditTotale()->Get_Number(), dec("5"));
    // F3 without an article list registered says so and adds nothing.
    CProcessMagazzino::RegisterListaArticoli(CProcessMagazzino::eListaArticoli, {}, {});
    m_boxes.Clear();
    QTest::keyClick(d->GetEditCodice(), Qt::Key_F3);
    EXPECT_EQ(m_boxes.LastText(), "Funzione non ancora disponibile in questa versione.");
    EXPECT_EQ(d->GetLista().GetItemCount(), 1);
    // F5 empties the sale.
    QTest::keyClick(d->GetEditCodice(), Qt::Key_F5);
    EXPECT_EQ(d->GetLista().GetItemCount(), 0);
    EXPECT_EQ(stato(*d), "PRONTO");
}

// The administrator code guards deleting a row and cancelling a sale.
TEST_F(CounterDesk, TheAdministratorCodeGuardsDeleteAndCancel) {
    setting("default/banco/abilitacodiceamministratore", "1");
    setting("default/banco/codiceamministratore", "1234");
    auto d = desk();
    scan(*d, "A");
    // Arms an answer for the next code dialog. It has to be called before each command, because
    // the dialog is modal and ComandiProc does not return until it has been closed.
    const auto withCode = [](const char* code) {
        whenShown<CDlgCodiceAmministratore>([code](CDlgCodiceAmministratore* w) {
            w->findChild<QLineEdit*>()->setText(QString::fromLatin1(code));
            click(w, IDOK);
        });
    };
    withCode("4321");
    d->GetLista().SelectItem(0, true);
    d->ComandiProc(CChildDesk::ID_CANCELLA_RIGA);
    EXPECT_EQ(m_boxes.LastText(), "Codice errato!");
    withCode("4321");
    d->ComandiProc(CChildDesk::ID_ANNULLA);
    // Checked after both refusals: row A is still there, so the wrong code stopped the deletion as
    // well as the cancelling.
    EXPECT_EQ(d->GetLista().GetItemCount(), 1);
    withCode("1234");
    d->GetLista().SelectItem(0, true);
    d->ComandiProc(CChildDesk::ID_CANCELLA_RIGA);
    EXPECT_EQ(d->GetLista().GetItemCount(), 0);
}

// The fiscal items show by the features of the workstation's printer driver, which is made,
// asked and deleted at once.
TEST_F(CounterDesk, TheCommandsMenuOffersTheFiscalItemsThePrinterHas) {
    // The expected menu is this list, then the case's fiscal items, then the tail, so the
    // comparison also fixes where the fiscal items stand.
    const QStringList always = {"Cancella riga [F2]",
                                "Seleziona articolo [F3]",
                                "Chiudi vendita [F4]",
                                "Annulla vendita [F5]",
                                "Nuovo prelievo cassa",
                                "Gestione prelievi cassa",
                                "Emetti fattura/nota di credito [F7]",
                                "Gestione documenti [F8]",
                                "Interroga giacenze [F9]",
                                "Rapporto giornaliero [F10]",
                                "Altri rapporti"};
    const QStringList tail = {"Sospendi scontrino", "Riprendi scontrino", "Scontrini da verificare", "Chiudi menù"};
    // The first case sets all three features but gives the workstation no printer, and expects no
    // fiscal item: features count only through a configured driver.
    const struct {
        const char* name;
        bool printer;
        QList<int> features;
        QStringList fiscal;
    } cases[] = {
        {"no printer", false, {10, 20, 22}, {}},
        {"no feature", true, {}, {}},
        {"closure", true, {10}, {"Chiusura giornaliera [F11]"}},
        {"all three",
         true,
         {10, 20, 22},
         {"Chiusura giornaliera [F11]", "Annulla scontrino fiscale", "Stampa rapporto ECR"}},
    };
    for (const auto& c : cases) {
        // The quotes are part of the argument, so that NULL goes into the statement as SQL NULL
        // and not as a text.
        sql(QStringLiteral("UPDATE POSTAZIONE SET ID_STAMPANTE_FISCALE = %1")
                .arg(c.printer ? "'dummy'" : "NULL"));
        // The features live in the log, so this clears those of the previous case together with
        // its calls; the loop below must follow it.
        g_log = DriverLog();
        for (int f : c.features)
            g_log.features[std::size_t(f)] = 1;
        auto d = desk();
        // Made without a parent, so the test owns the menu. Being declared after the screen, it is
        // destroyed before it.
        std::unique_ptr<QMenu> menu(d->CreaMenuComandi(nullptr));
        EXPECT_EQ(menuTexts(menu.get()), always + c.fiscal + tail) << c.name;
        // Comparing the two counts also covers the case without a printer, where both are 0. The
        // missing "create" below shows that reading the features does not initialise the driver.
        EXPECT_EQ(g_log.calls.count("new"), g_log.calls.count("delete")) << c.name;
        EXPECT_FALSE(g_log.calls.contains("create")) << c.name;
    }
}

// F5 on a closed sale starts a new one, ready.
TEST_F(CounterDesk, CancellingAClosedSaleStartsANewOne) {
    auto d = desk();
    scan(*d, "A");
    // Sets the closed state directly, without a payment, and leaves row A in the list, so that F5
    // has something to empty.
    d->SetStato(CChildDesk::eStatusChiuso);
    EXPECT_EQ(stato(*d), "CHIUSO");
    d->GetEditCodice()->setFocus();
    QTest::keyClick(d->GetEditCodice(), Qt::Key_F5);
    EXPECT_EQ(stato(*d), "PRONTO");
    EXPECT_EQ(d->GetLista().GetItemCount(), 0);
    EXPECT_EQ(d->GetEditTotale()->Get_Number(), Decimal(0));
}

// The printer's display shows each article once through a driver with feature 19, on the
// workstation's port and name, opened and closed around it; a driver without it shows nothing.
TEST_F(CounterDesk, ThePrintersDisplayShowsTheArticleWhenTheDriverCan) {
    sql("UPDATE POSTAZIONE SET ID_STAMPANTE_FISCALE = 'dummy'");
    g_log.features[IStampanteFiscale::eFeatureDisplayMessage] = 1;
    auto d = desk();
    // "2" followed by "*" sets the quantity for the article scanned next, hence "2 x 1,50" on the
    // display.
    d->GetEditCodice()->setText("2");
    QTest::keyClick(d->GetEditCodice(), '*');
    scan(*d, "P");
    EXPECT_EQ(g_log.calls,
              QStringList({"new", "create", "open port 3", "display Pane / 2 x 1,50 / 1 @Cassa 1", "close",
                           "destroy", "delete"}));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();

    // A failing display call shows the error dialog and the sale goes on.
    g_log = DriverLog();
    // The reset above also cleared the features, so the display feature must be set again for the
    // failing call to be reached.
    g_log.features[IStampanteFiscale::eFeatureDisplayMessage] = 1;
    g_log.failDisplay = true;
    QString operation;
    // Queued before the scan, because the error dialog is modal and the scan waits inside it. The
    // handler runs in the dialog's own event loop, notes the failed operation and closes it. If no
    // dialog comes up, `operation` stays empty and the check below fails.
    QTimer::singleShot(0, [&] {
        if (auto* w = qobject_cast<CDialog*>(QApplication::activeModalWidget())) {
            operation = static_cast<QLineEdit*>(w->GetDlgItem(1639))->text();
            w->EndDialog(IDOK);
        }
    });
    scan(*d, "A");
    EXPECT_EQ(operation, "Visualizzazione messaggio");
    EXPECT_TRUE(g_log.calls.contains("delete"));
    EXPECT_EQ(d->GetLista().GetItemCount(), 2);

    // With the features back at 0 the driver is made, asked and deleted but never created or
    // opened, and the article is still added as the third row.
    g_log = DriverLog();
    scan(*d, "C");
    EXPECT_EQ(g_log.calls, QStringList({"new", "delete"}));
    EXPECT_EQ(d->GetLista().GetItemCount(), 3);
}

// The same on the Ditron register of devsim, in-process on a pseudo-terminal named by the
// workstation's port: one message on its customer display per article, with no error.
TEST_F(CounterDesk, TheDitronRegisterShowsTheArticleOnItsDisplay) {
    // Undoes the swap made in SetUp, so that the recording driver has no part in this test.
    CStampanteFiscaleFactory::RegisterDriver("CStampanteFiscaleDummy", m_previous);
    const QByteArray home = qgetenv("CORVABIZ_HOME");
    QTemporaryDir data;
    // Switched before the simulator and the screen are made, so that whatever reads the variable
    // during the test finds the temporary folder. The old value is put back at the end.
    qputenv("CORVABIZ_HOME", data.path().toLocal8Bit());
    CDeviceSimulator sim;
    ASSERT_NO_FATAL_FAILURE(collegaDitron(sim));
    auto d = desk();
    auto& reg = *static_cast<CDitronModel*>(sim.Model());
    // Drops what the register received while the screen was starting, so that the commands read
    // below come from the scan.
    reg.ClearCommands();
    d->GetEditCodice()->setText("2");
    QTest::keyClick(d->GetEditCodice(), '*');
    scan(*d, "P");
    QStringList shown;
    for (const QString& c : reg.Commands())
        if (c.startsWith("VIS "))
            shown << c;
    // The register takes no comma: its driver sends a point.
    EXPECT_EQ(shown, QStringList({"VIS CLI1='Pane',CLI2='2 x 1.50',BEEP"}));
    EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
    EXPECT_EQ(d->GetLista().GetItemCount(), 1);
    CRegistry::DeleteValue(HKEY_LOCAL_MACHINE, dispositivi(), "COM3");
    qputenv("CORVABIZ_HOME", home);
}

// F8 lists the documents of the screen's module, workstation and day.
TEST_F(CounterDesk, F8ListsTheDocumentsOfTheWorkstationAndDay) {
    auto d = desk();
    d->SetIdModulo(20);
    // These starting values differ from the expected ones, so the checks fail if the list never
    // shows.
    long modulo = -1;
    QString postazione;
    bool conDate = false;
    QString giorno;
    // Armed before F8 is pressed, as the list holds up the key press until it is closed. The
    // values are copied out while the dialog exists, and reject() then closes it.
    whenShown<CDlgListaDocumento>([&](CDlgListaDocumento* list) {
        modulo = list->GetIdModulo();
        postazione = list->m_comboPostazione->currentText();
        conDate = !list->m_ctrlDataDal->IsNone() && !list->m_ctrlDataAl->IsNone();
        giorno = list->m_ctrlDataAl->Picker()->date().toString(QStringLiteral("dd/MM/yyyy"));
        list->reject();
    });
    d->GetEditCodice()->setFocus();
    QTest::keyClick(d->GetEditCodice(), Qt::Key_F8);
    EXPECT_EQ(modulo, 20);
    // Without this check, two empty names would pass the comparison below.
    EXPECT_FALSE(postazione.isEmpty());
    EXPECT_EQ(postazione, d->GetChildPostazione().GetPostazione());
    EXPECT_TRUE(conDate);
    EXPECT_EQ(giorno, d->GetChildPostazione().GetData().toString(QStringLiteral("dd/MM/yyyy")));
}

// The register's closure, cancel and ECR report: asked where they ask, guarded by the
// administrator code when enabled, nothing at all when the driver lacks the feature.
TEST_F(CounterDesk, TheFiscalCommandsAskCheckAndSend) {
    const QString chiusura = QStringLiteral("Sicuri di voler continuare con\nl'azzeramento fiscale del registratore?");
    const QString annulla = QStringLiteral("Sicuri di voler annullare lo scontrino fiscale aperto sul registratore?");
    sql("UPDATE POSTAZIONE SET ID_STAMPANTE_FISCALE = 'dummy'");
    setting("default/banco/codiceamministratore", "1234");
    // `question` is the last message expected, be it a confirmation or the wrong code error; empty
    // means no message at all. The case without the feature has IDYES and still expects neither a
    // question nor a command.
    const struct {
        const char* name;
        UINT command;
        bool feature;
        const char* code; // null: the check is off
        int answer;
        QString question;
        const char* sent; // null: nothing reaches the register
    } cases[] = {
        {"closure no", CChildDesk::ID_CHIUSURA_GIORNALIERA, true, nullptr, IDNO, chiusura, nullptr},
        {"closure yes", CChildDesk::ID_CHIUSURA_GIORNALIERA, true, nullptr, IDYES, chiusura, "chiusura"},
        {"cancel no", CChildDesk::ID_ANNULLA_SCONTRINO, true, nullptr, IDNO, annulla, nullptr},
        {"cancel yes", CChildDesk::ID_ANNULLA_SCONTRINO, true, nullptr, IDYES, annulla, "annulla"},
        {"ecr", CChildDesk::ID_RAPPORTO_ECR, true, nullptr, IDYES, QString(), "ecr"},
        {"closure wrong code", CChildDesk::ID_CHIUSURA_GIORNALIERA, true, "9", IDYES, "Codice errato!", nullptr},
        {"cancel wrong code", CChildDesk::ID_ANNULLA_SCONTRINO, true, "9", IDYES, "Codice errato!", nullptr},
        {"ecr wrong code", CChildDesk::ID_RAPPORTO_ECR, true, "9", IDYES, "Codice errato!", nullptr},
        {"ecr right code", CChildDesk::ID_RAPPORTO_ECR, true, "1234", IDYES, QString(), "ecr"},
        {"closure without feature", CChildDesk::ID_CHIUSURA_GIORNALIERA, false, nullptr, IDYES, QString(), nullptr},
    };
    for (const auto& c : cases) {
        // The check is switched on by the presence of a code. The right one stays "1234"
        // throughout, so "9" is refused and "1234" lets the report through.
        setting("default/banco/abilitacodiceamministratore", c.code ? "1" : "0");
        g_log = DriverLog();
        if (c.feature)
            for (int f : {10, 20, 22})
                g_log.features[std::size_t(f)] = 1;
        auto d = desk();
        m_boxes.Clear();
        if (c.code)
            whenShown<CDlgCodiceAmministratore>([code = c.code](CDlgCodiceAmministratore* w) {
                w->findChild<QLineEdit*>()->setText(QString::fromLatin1(code));
                click(w, IDOK);
            });
        // An answer is prepared just where one of the two confirmations is expected; a wrong code
        // stops the command before its question, and the ECR report asks none.
        if (c.question == chiusura || c.question == annulla)
            m_boxes.Answer(c.answer);
        d->ComandiProc(c.command);
        EXPECT_EQ(m_boxes.Count() ? m_boxes.LastText() : QString(), c.question) << c.name;
        // "none" is a text the driver never logs, so a case with nothing to send looks for it,
        // finds nothing and matches false with false.
        EXPECT_EQ(g_log.calls.contains(c.sent ? c.sent : "none"), c.sent != nullptr) << c.name;
        // Adds up the three commands, so a case also fails if another command goes out beside the
        // expected one or if the same one is sent twice.
        EXPECT_EQ(g_log.calls.count("chiusura") + g_log.calls.count("annulla") + g_log.calls.count("ecr"),
                  c.sent ? 1 : 0)
            << c.name;
    }
}

// A new withdrawal is saved before its printout: a printout that fails shows the printer's
// error dialog with the failed step, and the withdrawal stays.
TEST_F(CounterDesk, AFailedWithdrawalPrintoutKeepsTheWithdrawal) {
    sql("UPDATE POSTAZIONE SET ID_STAMPANTE_FISCALE = 'dummy'");
    g_log.features[IStampanteFiscale::eFeaturePrelievoCassa] = 1;
    g_log.failRow = true;
    auto d = desk();
    QString operazione;
    // The handlers are nested because the dialogs are: pressing OK in the form saves and prints,
    // and the error dialog opens before that click returns. Its handler must therefore be armed
    // before the click.
    whenShown<CDlgPrelievoBanco>([&operazione](CDlgPrelievoBanco* form) {
        form->m_editValore->Set_Number(dec("25"));
        whenShown<CDialog>([&operazione](CDialog* errore) {
            operazione = static_cast<QLineEdit*>(errore->GetDlgItem(1639))->text();
            errore->EndDialog(IDOK);
        });
        click(form, IDOK);
    });
    d->ComandiProc(CChildDesk::ID_NUOVO_PRELIEVO);
    EXPECT_EQ(operazione, "Stampa scontrino non fiscale");
    EXPECT_EQ(rows("SELECT ID_POSTAZIONE, CAST(VALORE AS VARCHAR(20)) FROM PRELIEVO_BANCO"),
              QStringList({"Cassa 1|25.00"}));
    // Just the first six entries are compared, up to the row that fails. They show the withdrawal
    // sent to the register before the non-fiscal receipt is opened; the checks below cover what
    // follows the failure.
    EXPECT_EQ(g_log.calls.mid(0, 6),
              QStringList({"new", "create", "open port 3", "prelievo", "apri", "riga ** Riepilogo PRELIEVO CASSA **"}));
    EXPECT_FALSE(g_log.calls.contains("chiudi"));
    EXPECT_TRUE(g_log.calls.contains("delete"));
}

// The register's closure, cancel and ECR report on the Ditron register of devsim: No sends
// nothing, Yes one command; a wrong administrator code stops all three.
TEST_F(CounterDesk, TheFiscalCommandsReachTheDitronRegister) {
    CStampanteFiscaleFactory::RegisterDriver("CStampanteFiscaleDummy", m_previous);
    // Takes away the current report chooser and keeps it, to be put back at the end of the test.
    const auto chooser = CSceltaRapportoChiusura::SetChooser({});
    const QByteArray home = qgetenv("CORVABIZ_HOME");
    QTemporaryDir data;
    qputenv("CORVABIZ_HOME", data.path().toLocal8Bit());
    CDeviceSimulator sim;
    ASSERT_NO_FATAL_FAILURE(collegaDitron(sim));
    setting("default/banco/codiceamministratore", "1234");
    auto& reg = *static_cast<CDitronModel*>(sim.Model());
    // The register refuses to cancel when no receipt is open: its error dialog is closed as it
    // shows and its operation noted.
    QStringList errori;
    // A repeating timer, since the dialog comes at an unknown moment inside ComandiProc and in one
    // case alone. It goes on firing in the dialog's event loop, where it can close it.
    auto* chiudiErrori = new QTimer(&m_host);
    chiudiErrori->setInterval(5);
    QObject::connect(chiudiErrori, &QTimer::timeout, chiudiErrori, [&errori] {
        // The test for control 1639 tells the printer's error dialog from other modal ones, such
        // as that of the administrator code, which are left to their own handlers.
        if (auto* w = qobject_cast<CDialog*>(QApplication::activeModalWidget()); w && w->GetDlgItem(1639)) {
            errori << static_cast<QLineEdit*>(w->GetDlgItem(1639))->text();
            w->EndDialog(IDOK);
        }
    });
    chiudiErrori->start();
    const struct {
        const char* name;
        UINT command;
        const char* code; // null: the check is off
        int answer;
        QStringList sent;
        QStringList errors;
    } cases[] = {
        {"closure no", CChildDesk::ID_CHIUSURA_GIORNALIERA, nullptr, IDNO, {}, {}},
        {"closure yes", CChildDesk::ID_CHIUSURA_GIORNALIERA, nullptr, IDYES, {"AZZGIO TIPO=2"}, {}},
        {"cancel no", CChildDesk::ID_ANNULLA_SCONTRINO, nullptr, IDNO, {}, {}},
        {"cancel yes, nothing open",
         CChildDesk::ID_ANNULLA_SCONTRINO,
         nullptr,
         IDYES,
         {"INP TERM=TSTVOID"},
         {"Annullamento dello scontrino"}},
        {"ecr", CChildDesk::ID_RAPPORTO_ECR, nullptr, IDYES, {"REPORT NUM=2,MODO=0"}, {}},
        {"closure wrong code", CChildDesk::ID_CHIUSURA_GIORNALIERA, "9", IDYES, {}, {}},
        {"cancel wrong code", CChildDesk::ID_ANNULLA_SCONTRINO, "9", IDYES, {}, {}},
        {"ecr wrong code", CChildDesk::ID_RAPPORTO_ECR, "9", IDYES, {}, {}},
    };
    for (const auto& c : cases) {
        setting("default/banco/abilitacodiceamministratore", c.code ? "1" : "0");
        auto d = desk();
        // Cleared after the screen is made, so that each case sees just what its own command
        // sends.
        reg.ClearCommands();
        m_boxes.Clear();
        errori.clear();
        if (c.code)
            whenShown<CDlgCodiceAmministratore>([code = c.code](CDlgCodiceAmministratore* w) {
                w->findChild<QLineEdit*>()->setText(QString::fromLatin1(code));
                click(w, IDOK);
            });
        else if (c.command != CChildDesk::ID_RAPPORTO_ECR)
            m_boxes.Answer(c.answer);
        d->ComandiProc(c.command);
        QStringList sent;
        // Keeps the three commands under test and passes over the rest of the exchange with the
        // register.
        for (const QString& command : reg.Commands())
            if (command.startsWith("AZZGIO") || command.startsWith("INP TERM=TSTVOID") || command.startsWith("REPORT"))
                sent << command;
        EXPECT_EQ(sent, c.sent) << c.name;
        EXPECT_EQ(errori, c.errors) << c.name;
        // The printer's error dialog is noted in `errori` and not counted among the messages, so
        // "cancel yes, nothing open" still expects one message, its confirmation. The ECR report
        // expects none.
        if (c.code)
            EXPECT_EQ(m_boxes.LastText(), "Codice errato!") << c.name;
        else
            EXPECT_EQ(m_boxes.Count(), c.command == CChildDesk::ID_RAPPORTO_ECR ? 0 : 1)
                << c.name << m_boxes.LastText().toStdString();
    }
    // The timer belongs to m_host, which outlives this function, while its handler refers to the
    // local `errori`; it must be gone before the function returns.
    chiudiErrori->stop();
    delete chiudiErrori;
    CRegistry::DeleteValue(HKEY_LOCAL_MACHINE, dispositivi(), "COM3");
    qputenv("CORVABIZ_HOME", home);
    CSceltaRapportoChiusura::SetChooser(chooser);
}

// F12 starts the keyboard program from the program's own folder, never from the PATH; a
// missing or not executable program, or one that cannot start, is told with its path.
TEST_F(CounterDesk, F12StartsTheKeyboardProgramOnlyFromTheProgramsFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath("programma");
    const QString elsewhere = dir.filePath("altrove");
    const QString log = dir.filePath("avvii.txt");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // Sets the permissions explicitly, so that the executable bit depends on the argument alone.
    // An ASSERT that fails in here leaves the lambda, not the test.
    const auto write = [](const QString& path, const QByteArray& content, bool executable) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | (executable ? QFile::ExeOwner : QFile::Permissions()));
    };
    // A program of the same name on the PATH, which must never start.
    write(elsewhere + "/corvaKeyboard", "#!/bin/sh\necho PATH >> '" + log.toUtf8() + "'\n", true);
    const QByteArray path = qgetenv("PATH");
    // Put in front of the old PATH, so a search there would find this copy first and write "PATH"
    // to the log.
    qputenv("PATH", elsewhere.toUtf8() + ":" + path);
    CProgramStarter::SetProgramFolder(folder);
    const QString program = folder + "/corvaKeyboard";
    // Writes its working folder with links resolved (-P), which is why the check at the end
    // compares it with the canonical path: the temporary folder may itself be reached through a
    // link.
    const QByteArray script = "#!/bin/sh\npwd -P >> '" + log.toUtf8() + "'\n";
    // Each refusal differs in one point: the second case has a script that would run but lacks the
    // permission, the third has the permission but content that cannot be started. That content is
    // split into two literals because the E after \x7f would otherwise be read as another
    // hexadecimal digit.
    struct {
        const char* name;
        QByteArray content; // empty: no program
        bool executable;
        QString message;    // empty: started
    } cases[] = {
        {"absent", {}, false, "Programma della tastiera a video non trovato: " + program},
        {"not executable", script, false, "Programma della tastiera a video non eseguibile: " + program},
        {"no program", "\x7f" "ELF?", true, "Impossibile avviare la tastiera a video."},
        {"present", script, true, {}},
    };
    auto d = desk();
    for (const auto& c : cases) {
        // Removes the previous case's program, so that "absent" really finds none and the others
        // start from a new file.
        QFile::remove(program);
        if (!c.content.isEmpty())
            write(program, c.content, c.executable);
        m_boxes.Clear();
        d->ComandiProc(CChildDesk::ID_SCREEN_KEYBOARD);
        if (c.message.isEmpty())
            EXPECT_EQ(m_boxes.Count(), 0) << c.name << " " << m_boxes.LastText().toStdString();
        else
            EXPECT_EQ(m_boxes.LastText(), c.message) << c.name;
    }
    // Started once, in its own folder.
    const auto lines = [&log] {
        // A log that cannot be opened counts as empty, which is the normal state until the started
        // script has written its line.
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts) : QStringList();
    };
    // The program runs on its own after the command returns, so its line may come later. The wait
    // ends as soon as a line is there; two minutes is just the upper limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !lines().isEmpty(); }, 120000));
    // Exactly one line is expected: a second start would add another, and the copy on the PATH
    // would have written "PATH".
    EXPECT_EQ(lines(), QStringList{QFileInfo(folder).canonicalFilePath()});
    CProgramStarter::SetProgramFolder({});
    qputenv("PATH", path);
}

} // namespace counter_desk_test
