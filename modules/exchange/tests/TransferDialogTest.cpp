// "Avvia trasferimento dati" driven as a user, on a test procedure behind transfer 50: the
// transfers offered and preset, the folders kept per transfer, the parameters the procedure
// gets, its lines in the log, the states while it runs, the end messages, the interruption,
// the window refusing to close while a transfer runs, the saved log and the plug-in entry.
#include "ExchangeFixture.h"
#include "exchange/config/CDlgConfigruazioneTrasferimentoDati.h"
#include "exchange/core/CExchangeFactory.h"
#include "exchange/transfer/CDlgAvviaTrasferimentoDati.h"
#include "exchange/transfer/CTransferLogModel.h"
#include "framework/application/CDorvoShellRegistry.h"
#include "framework/application/CModuleAdministrator.h"
#include "framework/application/CDorvoRequest.h"
#include "framework/lists/CDorvoParserDialog.h"
#include "partners/tests/WhenShown.h"
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <atomic>

extern "C" void DorvoPluginInitDLL();

// Stands in for a transfer's parameter dialog. The dynamic creation macros are needed because the
// application creates it from its class, not with a direct constructor call.
class ProbeParser : public CDorvoParserDialog {
    DECLARE_DYNCREATE(ProbeParser)
public:
    bool OnEventOK() override {
        // One condition feeds three places: the parameter "numero" gets "7", the clause goes into
        // "parametro", and the number 7 into the values belonging to it.
        AddConditionNumber(QStringLiteral("numero"), qlonglong(7), QStringLiteral("NUMERO = ?"));
        return true;
    }
};
IMPLEMENT_DYNCREATE(ProbeParser, CDorvoParserDialog)

namespace {

// What the test procedure saw and how it behaves; shared with the worker.
struct Probe {
    // The flags are atomic because the GUI thread and the worker use them at the same time. The
    // plain members below have no lock and rely on order: the test sets "lines" before a run, and
    // the worker fills the rest before it raises "running".
    std::atomic<bool> release{false};
    std::atomic<bool> result{true};
    std::atomic<bool> running{false};
    std::atomic<int> runs{0};
    QString lines;
    QMap<QString, QString> params;
    QVariantList parametroValues;
};
// The factory function takes no arguments, so it reaches the current fixture's probe through this
// pointer. It is valid between SetUp and TearDown.
Probe* g_probe = nullptr;

CDorvoImport* newProbeProcedure() {
    auto* p = new TestProcedure;
    p->body = [](TestProcedure& self) {
        // The parameters are copied before "running" is raised, so a test returning from start()
        // finds them complete.
        g_probe->params = self.GetFilterParams();
        g_probe->parametroValues = self.GetFilterParamValues("parametro");
        ++g_probe->runs;
        if (!g_probe->lines.isEmpty())
            self.Log(g_probe->lines, 2);
        g_probe->running = true;
        // The body holds the run open and looks every 5 ms for a release or a stop request.
        while (!g_probe->release.load() && !self.IsStopped())
            QThread::msleep(5);
        g_probe->running = false;
        // A stopped run counts as failed even when "result" is true, which leads to the plain end
        // message.
        return g_probe->result.load() && !self.IsStopped();
    };
    return p;
}

class TransferDialog : public ExchangeFixture {
protected:
    void SetUp() override {
        ExchangeFixture::SetUp();
        g_probe = &m_probe;
        CExchangeFactory::SetCustomProcedureForTesting(50, newProbeProcedure);
        CExchangeFactory::SetCustomProcedureForTesting(51, newProbeProcedure);
        // The fixture's own transfers are removed, so the list holds just those below. 52 is
        // inactive and has no test procedure.
        sql("DELETE FROM ESPORTAZIONE");
        transfer(50, "Prova", 1);
        transfer(51, "Altra", 1);
        transfer(52, "Spenta", 0);
    }
    void TearDown() override {
        // The dialog goes first, while the probe its worker may still use is reachable; clearing
        // g_probe earlier would leave a running body with a null pointer.
        m_dialog.reset();
        CExchangeFactory::SetCustomProcedureForTesting(50, {});
        CExchangeFactory::SetCustomProcedureForTesting(51, {});
        g_probe = nullptr;
        ExchangeFixture::TearDown();
    }
    void transfer(long numero, const QString& descrizione, int attiva, const QString& tipo = "custom",
                  const QString& parser = {}) {
        sql("INSERT INTO ESPORTAZIONE (NUMERO, DESCRIZIONE, ATTIVA, TIPO, PARSER) VALUES (?, ?, ?, ?, ?)",
            {qlonglong(numero), descrizione, attiva, tipo, parser});
    }
    // Creates the dialog without showing it, so a test can set properties that must be in place
    // beforehand. A dialog left from an earlier call is destroyed.
    CDlgAvviaTrasferimentoDati& open() {
        m_dialog = std::make_unique<CDlgAvviaTrasferimentoDati>(nullptr, &db());
        return *m_dialog;
    }
    CDlgAvviaTrasferimentoDati& show() {
        if (!m_dialog)
            open();
        m_dialog->show();
        return *m_dialog;
    }
    // Starts the selected transfer and waits until the procedure runs.
    void start(CDlgAvviaTrasferimentoDati& d) {
        // Both flags are cleared before the click. A "release" left true by the previous run would
        // let the body end before the wait below could see it running.
        m_probe.release = false;
        m_probe.running = false;
        d.m_btnAvvia->click();
        // A refused start is reported with the dialog's last message. A failed ASSERT leaves this
        // helper alone, not the test that called it.
        ASSERT_TRUE(d.IsRunning()) << m_messages.LastText().toStdString();
        ASSERT_TRUE(waitFor([&] { return m_probe.running.load(); }));
    }
    void finish(CDlgAvviaTrasferimentoDati& d) {
        m_probe.release = true;
        // The wait is on the dialog, not on the probe, because the dialog still has its own work
        // to do after the body has returned.
        ASSERT_TRUE(waitFor([&] { return !d.IsRunning(); }));
    }
    // Lists the enabled controls in the fixed order of the table below, so that a whole state can
    // be compared at once. The suffixes "s" and "d" tell the source buttons from the destination
    // ones.
    static QStringList enabled(CDlgAvviaTrasferimentoDati& d) {
        QStringList out;
        const std::pair<const char*, QWidget*> controls[] = {
            {"lista", d.m_cmbTrasferimento},        {"sorgente", d.m_editSorgente},
            {"...s", d.m_btnSfogliaSorgente},      {"Xs", d.m_btnCancellaSorgente},
            {"destinazione", d.m_editDestinazione}, {"...d", d.m_btnSfogliaDestinazione},
            {"Xd", d.m_btnCancellaDestinazione},    {"AVVIA", d.m_btnAvvia},
            {"INTERROMPI", d.m_btnInterrompi},      {"CHIUDI", d.m_btnChiudi},
            {"CONFIGURA", d.m_btnConfigura},        {"SALVA", d.m_btnSalvaRapporto}};
        for (const auto& [name, w] : controls)
            if (w->isEnabled())
                out << name;
        return out;
    }
    static QStringList rows(CDlgAvviaTrasferimentoDati& d) {
        QStringList out;
        for (int r = 0; r < d.m_log->rowCount(); ++r)
            out << QString("%1 %2").arg(d.m_log->Level(r)).arg(d.m_log->Text(r));
        return out;
    }
    QString userValue(const QString& name) {
        QString v;
        registry()->GetUserStringValue(name, v);
        return v;
    }

    Probe m_probe;
    // Declared after the probe and so destroyed before it.
    std::unique_ptr<CDlgAvviaTrasferimentoDati> m_dialog;
};

// Runs `act` on the parameter dialog once it shows (found among the windows).
void whenParserShown(std::function<void(CDorvoParserDialog*)> act) {
    // The parameter dialog blocks the click that opens it, so this timer has to be started before
    // the click and fires inside the dialog's own event loop.
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* parser = dynamic_cast<CDorvoParserDialog*>(w); parser && parser->isVisible()) {
                // Stopped before the action runs, because the action may process events and the
                // timer would then fire a second time on the same dialog.
                timer->stop();
                timer->deleteLater();
                act(parser);
                return;
            }
    });
    timer->start();
}

// Everything except INTERROMPI, in the order used by enabled().
const QStringList kIdle{"lista", "sorgente", "...s", "Xs", "destinazione", "...d", "Xd", "AVVIA", "CHIUDI",
                        "CONFIGURA", "SALVA"};

TEST_F(TransferDialog, ARunShowsItsLinesKeepsTheWindowOpenAndEndsWithItsMessage) {
    auto& d = show();
    EXPECT_EQ(d.windowTitle(), "Avvia trasferimento dati");
    // the active transfers by description; the first chosen
    ASSERT_EQ(d.m_cmbTrasferimento->count(), 2);
    // The order is by description, not by number: "Altra" (51) comes before "Prova" (50), and the
    // inactive 52 is left out.
    EXPECT_EQ(d.m_cmbTrasferimento->itemText(0), "Altra");
    EXPECT_EQ(d.GetID(), 51);
    EXPECT_EQ(enabled(d), kIdle);

    // The text holds three lines with the middle one blank. Two rows are expected, so line ends
    // split the text and blank lines are dropped; both rows keep level 2.
    m_probe.lines = "a\r\n\r\nb";
    start(d);
    EXPECT_EQ(enabled(d), QStringList{"INTERROMPI"});
    // neither Escape nor the close box nor Enter closes it now
    d.reject();
    d.OnOK();
    EXPECT_TRUE(d.isVisible());
    finish(d);
    EXPECT_EQ(rows(d), (QStringList{"2 a", "2 b"}));
    EXPECT_EQ(m_messages.LastText(), "Operazione terminata con successo!");
    EXPECT_EQ(m_messages.Requests().last().type & MB_ICONMASK, UINT(MB_ICONINFORMATION));
    EXPECT_EQ(enabled(d), kIdle);

    // a failed run: the plain message
    m_probe.result = false;
    // With no new lines, the empty list checked below shows that a run clears the rows of the one
    // before.
    m_probe.lines.clear();
    start(d);
    finish(d);
    EXPECT_EQ(m_messages.LastText(), "Operazione terminata");
    EXPECT_EQ(m_messages.Requests().last().type & MB_ICONMASK, UINT(0));
    EXPECT_TRUE(rows(d).isEmpty());

    // after the run Escape closes
    d.reject();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), IDCANCEL);
}

TEST_F(TransferDialog, InterrompiAsksAndOnlyYesStopsTheRun) {
    auto& d = show();
    start(d);
    m_messages.Clear();
    // The answer is laid down before the click, since the question is asked and answered within
    // it.
    m_messages.Answer(IDNO);
    d.m_btnInterrompi->click();
    ASSERT_EQ(m_messages.Count(), 1);
    EXPECT_EQ(m_messages.LastText(), "Si è sicuri di voler interrompere l'operazione in corso?");
    // The second button, No, is the default, so a careless Enter does not stop the transfer.
    EXPECT_EQ(m_messages.Requests().first().type & (MB_TYPEMASK | MB_DEFMASK), UINT(MB_YESNO | MB_DEFBUTTON2));
    QThread::msleep(50);
    EXPECT_TRUE(d.IsRunning());
    m_messages.Answer(IDYES);
    d.m_btnInterrompi->click();
    ASSERT_TRUE(waitFor([&] { return !d.IsRunning(); }));
    // The probe's result is still true here; it is the stop that takes away the success message.
    EXPECT_EQ(m_messages.LastText(), "Operazione terminata");

    // CHIUDI ends with OK
    d.m_btnChiudi->click();
    EXPECT_FALSE(d.isVisible());
    // CHIUDI and Escape both close the window, but the caller can tell them apart: IDOK here,
    // IDCANCEL for Escape.
    EXPECT_EQ(d.result(), IDOK);
}

TEST_F(TransferDialog, AvviaWithoutATransferOrWithAnUnsupportedOneStartsNothing) {
    // "Aaa" sorts first and is therefore preselected. No procedure is registered for 60, so it is
    // the unsupported case.
    transfer(60, "Aaa non gestito", 1, "custom");
    auto& d = show();
    EXPECT_EQ(d.m_cmbTrasferimento->currentText(), "Aaa non gestito");
    d.m_btnAvvia->click();
    EXPECT_FALSE(d.IsRunning());
    EXPECT_EQ(m_messages.LastText(), "Tipo di trasferimento non supportato");
    EXPECT_EQ(m_messages.Requests().last().type & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    // The dialog is dropped so that show() builds a new one, which reads the list after the update
    // below.
    m_dialog.reset();

    sql("UPDATE ESPORTAZIONE SET ATTIVA = 0");
    auto& empty = show();
    // -1 stands for no transfer chosen.
    EXPECT_EQ(empty.GetID(), -1);
    EXPECT_FALSE(empty.m_btnConfigura->isEnabled());
    empty.m_btnAvvia->click();
    EXPECT_EQ(m_messages.LastText(), "Selezionare prima il tipo di importazione/esportazione da effettuare.");
    EXPECT_EQ(m_probe.runs.load(), 0);
}

TEST_F(TransferDialog, TheProcedureGetsTheUsersTheFoldersTheCallersAndTheConfiguredParameters) {
    // Parameter 7 is the HTTP server, as the "httpserver" check below shows.
    sql("INSERT INTO ESPORTAZIONE_PARAMETRO (ID_ESPORTAZIONE, ID_PARAMETRO, VALORE) VALUES (50, 7, 'https://pagina')");
    auto& d = open();
    // as the document search view sets them
    d.setProperty("ID", 50);
    d.setProperty("LockSceltaTrasferimento", true);
    d.setProperty("ExecuteParser", false);
    d.setProperty("parametro", "ID_CAUSALE = 3");
    show();
    EXPECT_EQ(d.m_cmbTrasferimento->currentText(), "Prova");
    EXPECT_FALSE(d.m_cmbTrasferimento->isEnabled());
    d.m_editSorgente->setText(home() + "/dentro");
    d.m_editDestinazione->setText(home() + "/fuori");
    start(d);
    finish(d);
    // This is a reference, so a later run overwrites what it shows; its checks have to stay before
    // the second start.
    const QMap<QString, QString>& p = m_probe.params;
    EXPECT_EQ(p.value("srcfolder"), home() + "/dentro");
    EXPECT_EQ(p.value("destfolder"), home() + "/fuori");
    EXPECT_EQ(p.value("parametro"), "ID_CAUSALE = 3");
    EXPECT_EQ(p.value("httpserver"), "https://pagina");
    for (const char* key : {"exp_id_operatore", "exp_id_agente", "exp_id_postazione", "exp_id_societa",
                            "exp_id_sede_societa", "exp_id_deposito"})
        EXPECT_TRUE(p.contains(key)) << key;
    // Two keys repeat another one's value: the agent is the operator, and the deposit is the
    // company's site.
    EXPECT_EQ(p.value("exp_id_agente"), p.value("exp_id_operatore"));
    EXPECT_EQ(p.value("exp_id_deposito"), p.value("exp_id_sede_societa"));
    // a locked choice stays locked after the run
    EXPECT_FALSE(d.m_cmbTrasferimento->isEnabled());

    // the folders were kept for transfer 50 only, and come back with it
    EXPECT_EQ(userValue("ImpExp50InDir"), home() + "/dentro");
    EXPECT_EQ(userValue("ImpExp50OutDir"), home() + "/fuori");
    // The lock disables the list for the user, while code can still change the choice. The items
    // carry the transfer number as their data, which findData looks up.
    d.m_cmbTrasferimento->setCurrentIndex(d.m_cmbTrasferimento->findData(51));
    EXPECT_EQ(d.GetID(), 51);
    EXPECT_EQ(d.m_editSorgente->text(), "");
    EXPECT_EQ(d.m_editDestinazione->text(), "");
    d.m_cmbTrasferimento->setCurrentIndex(d.m_cmbTrasferimento->findData(50));
    EXPECT_EQ(d.m_editSorgente->text(), home() + "/dentro");
    d.m_btnCancellaSorgente->click();
    EXPECT_EQ(d.m_editSorgente->text(), "");
    // folders longer than 260 characters are kept whole
    const QString lungo = home() + "/" + QString(300, 'x');
    d.m_editDestinazione->setText(lungo);
    start(d);
    finish(d);
    EXPECT_EQ(userValue("ImpExp50OutDir"), lungo);
}

TEST_F(TransferDialog, APresetThatIsNotActiveChoosesTheFirstAndIdExportPresets) {
    {
        auto& d = open();
        // 52 exists but is inactive and so not in the list; the choice falls back to the first
        // entry, 51.
        d.SetID(52);
        show();
        EXPECT_EQ(d.GetID(), 51);
        EXPECT_EQ(d.m_cmbTrasferimento->currentText(), "Altra");
        m_dialog.reset();
    }
    DorvoPluginInitDLL();
    CDorvoDialog* byAction = CApplicationAdministrator::GetInstance()->GetObjecAsDorvoDialog(
        CDorvoActionString("?module=sistema&action=dialogimportazione&idExport=50"));
    ASSERT_NE(byAction, nullptr);
    auto* d = dynamic_cast<CDlgAvviaTrasferimentoDati*>(byAction);
    ASSERT_NE(d, nullptr);
    // A dialog created through the action string has been given no database, so it must get one
    // before it is shown and fills its list.
    d->SetDatabase(&db());
    d->show();
    EXPECT_EQ(d->GetID(), 50);
    EXPECT_EQ(d->m_cmbTrasferimento->currentText(), "Prova");
    // This dialog was created by the application and is not held by m_dialog, so the test has to
    // dispose of it itself.
    d->Delete();

    // by class name (the document search view and the catalogue manager) and by request 15/149
    CObject* byName = CRuntimeClass::CreateObject("CDlgAvviaTrasferimentoDati");
    EXPECT_NE(dynamic_cast<CDlgAvviaTrasferimentoDati*>(byName), nullptr);
    delete byName;
    EXPECT_NE(CDorvoShellRegistry::GetRequest(15, CDorvoRequest::eOperationTrasferimento), nullptr);
}

TEST_F(TransferDialog, TheParameterDialogIsAskedUnlessSuppressedAndItsParametersReachTheProcedure) {
    // Ties the action string stored in the PARSER column below to the test's dialog class.
    // Transfer 51 gets it because that is the one preselected.
    CApplicationAdministrator::GetInstance()->GetModule()->RegisterAction("prova", "parametri",
                                                                          RUNTIME_CLASS(ProbeParser));
    sql("UPDATE ESPORTAZIONE SET PARSER = '?module=prova&action=parametri' WHERE NUMERO = 51");
    auto& d = show();
    // cancelled: nothing starts, nothing is said
    bool asked = false;
    // Armed before the click, which returns only after the parameter dialog has closed; the local
    // flag captured by reference therefore outlives its use.
    whenParserShown([&](CDorvoParserDialog* p) {
        asked = dynamic_cast<ProbeParser*>(p) != nullptr;
        p->OnCancel();
    });
    d.m_btnAvvia->click();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(d.IsRunning());
    EXPECT_EQ(m_messages.Count(), 0);
    EXPECT_EQ(m_probe.runs.load(), 0);

    // confirmed: its parameters, "parametro" without the keyword and with its values
    whenParserShown([](CDorvoParserDialog* p) {
        p->OnOK();
        // If the dialog refused the OK it would stay open and block the click for ever; cancelling
        // turns that into a failed check in start().
        if (p->isVisible())
            p->OnCancel();
    });
    start(d);
    finish(d);
    EXPECT_EQ(m_probe.params.value("numero"), "7");
    EXPECT_EQ(m_probe.params.value("parametro").trimmed(), "NUMERO = ?");
    EXPECT_EQ(m_probe.parametroValues, QVariantList{qlonglong(7)});

    // suppressed: the transfer runs without it
    d.SetExecuteParser(false);
    asked = false;
    start(d);
    finish(d);
    // Two runs, the confirmed and the suppressed one; the cancelled attempt never reached the
    // procedure.
    EXPECT_EQ(m_probe.runs.load(), 2);
    EXPECT_FALSE(m_probe.params.contains("numero"));
}

TEST_F(TransferDialog, TheSavedLogHasARowALineAndAProposedNameFromTheDescription) {
    // Each character that is not accepted becomes one "_", so the colon and the blank give two. An
    // accented letter is replaced as well, and an empty description falls back to "log".
    EXPECT_EQ(CDlgAvviaTrasferimentoDati::LogFileName("Import: ok"), "Import__ok");
    EXPECT_EQ(CDlgAvviaTrasferimentoDati::LogFileName("Città"), "Citt_");
    EXPECT_EQ(CDlgAvviaTrasferimentoDati::LogFileName(""), "log");

    auto& d = show();
    m_probe.lines = "uno\nDue";
    start(d);
    finish(d);
    QString proposed;
    // The file dialog blocks the click, so the handler that fills it in is set up first. It notes
    // the proposed name before putting in the test's own.
    auto save = [&](const QString& name) {
        whenShown<QFileDialog>([&, name](QFileDialog* f) {
            proposed = f->directory().absolutePath() + "/" + f->selectedFiles().value(0).section('/', -1);
            f->selectFile(name);
            // Queued, so that the dialog closes after this handler has returned and not from
            // within it.
            QMetaObject::invokeMethod(f, "accept", Qt::QueuedConnection);
        });
        d.m_btnSalvaRapporto->click();
    };
    // The name is given without an extension, and ".txt" is added on saving.
    save(home() + "/rapporto");
    EXPECT_EQ(proposed.toStdString(), (home() + "/log/Altra.txt").toStdString());
    QFile f(home() + "/rapporto.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The line came in with a plain "\n" but is written with "\r\n", also after the last row.
    EXPECT_EQ(f.readAll(), "uno\r\nDue\r\n");
    EXPECT_EQ(m_messages.LastText(), "File " + home() + "/rapporto.txt salvato");

    // A file that cannot be written, not even by root: its folder is a plain file. The message
    // names it with the reason, and no success is claimed.
    const QString plain = home() + "/non-cartella";
    {
        QFile f(plain);
        // Opening for writing creates the empty file, and the end of the block closes it before
        // the dialog tries to save beneath it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    m_messages.Clear();
    save(plain + "/rapporto");
    EXPECT_EQ(m_messages.Count(), 1);
    const QString failed = m_messages.LastText();
    EXPECT_TRUE(failed.startsWith("Impossibile salvare il file " + plain + "/rapporto.txt.\n"))
        << failed.toStdString();
    // Everything after the first line break is the reason; its wording depends on the system, so
    // the check asks just that there is one.
    EXPECT_GT(failed.section('\n', 1).trimmed().size(), 0) << "the reason";
    EXPECT_TRUE(QFileInfo(plain).isFile());
    EXPECT_EQ(QFileInfo(plain).size(), 0);
}

TEST_F(TransferDialog, ConfiguraOpensTheConfigurationOfTheChosenTransfer) {
    auto& d = show();
    d.m_cmbTrasferimento->setCurrentIndex(d.m_cmbTrasferimento->findData(50));
    // Both start values differ from the expected ones, so the test fails if the configuration
    // window never appears.
    long numero = 0;
    EDorvoWindowOperation operation = eOperationNone;
    whenShown<CDlgConfigruazioneTrasferimentoDati>([&](CDlgConfigruazioneTrasferimentoDati* c) {
        numero = c->GetID();
        operation = c->GetOperation();
        // Closes the window again, without which the click below would not return.
        c->OnCancel();
    });
    d.m_btnConfigura->click();
    EXPECT_EQ(numero, 50);
    EXPECT_EQ(operation, eOperationModify);
}

TEST_F(TransferDialog, AWindowWhoseLoopEndsDuringARunStopsItAndWaitsForIt) {
    auto& d = open();
    // The program's end makes every loop return: here the modal loop is ended directly.
    QTimer::singleShot(0, &d, [&] {
        d.m_btnAvvia->click();
        // Calling QDialog's own done() passes by the dialog's refusal to close during a run, as
        // reject() and OnOK() would not.
        QTimer::singleShot(50, &d, [&] { d.QDialog::done(IDCANCEL); });
    });
    d.DoModal();
    // "release" is never set in this test, so the body can have ended just through a stop request.
    // DoModal() must have waited for it, or the worker would go on using a dialog about to be
    // destroyed.
    EXPECT_FALSE(d.IsRunning());
    EXPECT_EQ(m_probe.runs.load(), 1);
    EXPECT_FALSE(m_probe.running.load());
    EXPECT_EQ(m_messages.LastText(), "Operazione terminata");
}

} // namespace
