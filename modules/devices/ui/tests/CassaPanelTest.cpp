// The cash-register control panel with a recording driver per flag set, its error dialog, the
// message editor and the closure-report chooser, offscreen on a test database.
#include "dblib/Decimal.h"
#include "devices/CStampanteFiscaleException.h"
#include "devices/CDeviceLink.h"
#include "devices/CSceltaRapportoChiusura.h"
#include "devices/CStampanteFiscaleFactory.h"
#include "devices/tools/CDeviceSimulator.h"
#include "framework/dbtools/CDorvoProgressDialog.h"
#include "devices/ui/CDlgControlloCassa.h"
#include "devices/ui/CDlgControlloCassaErrore.h"
#include "devices/ui/CDlgControlloCassaMessaggio.h"
#include "devices/ui/CDlgRapportoChiusura.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <thread>

// The plug-in's entry points, declared by hand so that a test can install and remove its hooks
// itself. Name and C linkage must match the definitions.
extern "C" void DorvoPluginInitDLL();
extern "C" void DorvoPluginTerminateDLL();

namespace {

// What the recording driver did, and what it answers next.
struct Recorder {
    // Calls in the order they were made, with their arguments in the text where a test needs to
    // tell them apart.
    QStringList calls;
    bool result = true;
    // Works once: the next recorded operation clears it before throwing, so a later call does not
    // throw again.
    bool throwNext = false;
    QStringList rows;
};
// Global because the factory makes drivers through a plain function that receives only the
// database, and because the driver's destructor still writes here after the panel has let it go.
Recorder g_rec;
// Read in the constructor of the recording driver, so it must be set before the panel creates its
// driver; later changes have no effect on that driver.
std::set<int> g_flags;

// A driver that does nothing: the test drivers below give the operations they need.
class CTestDriver : public IStampanteFiscale {
public:
    using IStampanteFiscale::IStampanteFiscale;
    // Every operation answers false here, so one that a test driver forgets to override shows up
    // as a failure and cannot pass for a success.
    bool SendArticoli(bool) override { return false; }
    bool DeleteArticoli() override { return false; }
    bool SendReparti() override { return false; }
    bool SendIVA() override { return false; }
    bool SendPromozioni() override { return false; }
    bool DeletePromozioni() override { return false; }
    bool SendCommand(const QString&) override { return false; }
    bool SendChiusura() override { return false; }
    bool ReadVendite() override { return false; }
    bool DeleteVendite() override { return false; }
    bool ReadVenditeReparti() override { return false; }
    bool SendMsgHallo(const QStringList&) override { return false; }
    bool SendMsgHead(const QStringList&) override { return false; }
    bool StampaScontrino(long, Decimal) override { return false; }
    bool StampaScontrinoGenerico(long, Decimal, Decimal) override { return false; }
    bool PrintDocumentoNonFiscale(long, Decimal) override { return false; }
    bool PrintBuonoSconto(const Decimal&, const CDomainEmissioneBuono&) override { return false; }
    bool FiscalOpen() override { return false; }
    bool FiscalClose(long, Decimal) override { return false; }
    bool FiscalSale(const QString&, Decimal, Decimal, Decimal, long, long, const QString&) override { return false; }
    bool FiscalCancel() override { return false; }
    bool NoFiscalOpen() override { return false; }
    bool NoFiscalRow(const QString&) override { return false; }
    bool NoFiscalClose() override { return false; }
    bool DisplayMessage(const QString&, const QString&, bool) override { return false; }
    bool PrelievoCassa(const CDomainPrelievoBanco&) override { return false; }
    bool PrintEcrReport() override { return false; }
};

class CRecordingDriver : public CTestDriver {
public:
    // Turns the numbers in g_flags into the driver's feature table, which decides the controls the
    // panel enables.
    explicit CRecordingDriver(CDatabase* db) : CTestDriver(db) {
        for (int f : g_flags)
            m_features[std::size_t(f)] = 1;
    }
    // Leaves a trace of the deletion, which lets a test check that the driver was released and
    // that this came after Close and Destroy.
    ~CRecordingDriver() override { g_rec.calls << "delete"; }
    // Common end of the recorded operations. The name is noted first, so a call that throws or
    // fails is still counted. An exception leaves before the error file is written; a plain
    // failure writes "errore di " and the name, the text the error dialog is later expected to
    // show.
    bool call(const QString& name) {
        g_rec.calls << name;
        if (g_rec.throwNext) {
            g_rec.throwNext = false;
            throw CStampanteFiscaleException("Carta esaurita", "ESC 01 -> 15");
        }
        if (!g_rec.result)
            WriteErrorMessageToFile("errore di " + name);
        return g_rec.result;
    }
    bool SendArticoli(bool m) override { return call(m ? "SendArticoli(true)" : "SendArticoli(false)"); }
    bool DeleteArticoli() override { return call("DeleteArticoli"); }
    bool SendReparti() override { return call("SendReparti"); }
    bool SendIVA() override { return call("SendIVA"); }
    bool SendPromozioni() override { return call("SendPromozioni"); }
    bool DeletePromozioni() override { return call("DeletePromozioni"); }
    bool SendCommand(const QString& c) override { return call("SendCommand(" + c + ")"); }
    bool SendChiusura() override { return call("SendChiusura"); }
    bool ReadVendite() override { return call("ReadVendite"); }
    bool DeleteVendite() override { return call("DeleteVendite"); }
    bool ReadVenditeReparti() override { return call("ReadVenditeReparti"); }
    bool SendMsgHallo(const QStringList& r) override {
        // Keeps the rows the driver was given, so that the way from the message editor to the
        // driver can be checked.
        g_rec.rows = r;
        return call("SendMsgHallo");
    }
    bool SendMsgHead(const QStringList& r) override {
        g_rec.rows = r;
        return call("SendMsgHead");
    }
    // The base flags m_bCreate and m_bOpen are kept up to date here and in Destroy, Open and
    // Close, because the driver reports its state through them.
    bool Create(QObject*) override {
        g_rec.calls << "Create";
        m_bCreate = true;
        return true;
    }
    bool Destroy() override {
        g_rec.calls << "Destroy";
        m_bCreate = false;
        return true;
    }
    bool Close() override {
        g_rec.calls << "Close";
        m_bOpen = false;
        return true;
    }
    bool Open() override {
        // The port is read at the moment of opening, so the recorded text shows whether a change
        // made in the panel reached the driver in time.
        g_rec.calls << QStringLiteral("Open(port %1)").arg(GetPort());
        m_bOpen = true;
        return true;
    }
};

IStampanteFiscale* makeRecording(CDatabase* db) { return new CRecordingDriver(db); }

// Closes the modal windows the panel opens, recording the error dialogs' operations and
// letting `edit` fill a message editor before its OK.
class ModalDriver {
public:
    // When it is empty, the editor is confirmed with the rows it loaded.
    std::function<void(CDlgControlloCassaMessaggio&)> edit;
    QStringList errors;
    QStringList errorTexts;
    // A modal window blocks the test inside the click that opened it, so the answer has to come
    // from a timer running in that window's own event loop. Each tick handles the window on top.
    // An object of this type must therefore exist before the click or the panel opening that may
    // show a dialog.
    ModalDriver() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (auto* e = qobject_cast<CDlgControlloCassaErrore*>(w)) {
                // The texts are copied before OnOK, since the dialog may be gone once its modal
                // loop ends.
                errors << static_cast<QLineEdit*>(e->GetDlgItem(CDlgControlloCassaErrore::IDC_OPERAZIONE))->text();
                errorTexts << e->GetErrore();
                e->OnOK();
            } else if (auto* m = qobject_cast<CDlgControlloCassaMessaggio*>(w)) {
                if (edit)
                    edit(*m);
                m->OnOK();
            }
        });
        m_timer.start(5);
    }

private:
    QTimer m_timer;
};

// Feature numbers of four kinds of driver. They differ where it matters for the panel: the first
// lacks 7, 8 and 9 (both messages and the raw command), the second lacks 13 (sales by department),
// and the last lacks 0, without which not even the connection is offered.
const std::set<int> kDitron = {0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
const std::set<int> kRchG2000 = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15};
const std::set<int> kEpson = {0, 3, 4, 10, 14, 15, 18, 19, 20};
const std::set<int> kEdipos = {14, 15, 19};

} // namespace

class CassaPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without the temporary directory the rest of the setup is pointless, so the test ends
        // here.
        ASSERT_TRUE(m_home.isValid());
        qputenv("CORVABIZ_HOME", m_home.path().toLocal8Bit());
        g_rec = Recorder();
        // Puts the recording driver in the place of the one that the type "rchg2000" leads to.
        // TearDown takes it out again, so that the replacement does not reach other tests.
        CStampanteFiscaleFactory::RegisterDriver("CStampanteFiscaleRCHG2000", &makeRecording);
    }
    void TearDown() override { CStampanteFiscaleFactory::RegisterDriver("CStampanteFiscaleRCHG2000", nullptr); }
    CDatabase& db() { return m_db.db(); }
    // Builds a panel as a caller would, but without showing it. The order counts: the flags come
    // before the driver is made, and type, workstation, port and parameters come before
    // OnInitDialog, which creates the driver from them. An unknown type still returns a panel,
    // with a null driver.
    std::unique_ptr<CDlgControlloCassa> open(const QString& type, long porta, const std::set<int>& flags) {
        g_flags = flags;
        auto dlg = std::make_unique<CDlgControlloCassa>(nullptr, &db());
        dlg->SetType(type);
        dlg->SetPostazione("Cassa 1");
        dlg->SetPorta(porta);
        dlg->SetParametri("p");
        dlg->OnInitDialog();
        return dlg;
    }
    static bool enabled(CDlgControlloCassa& d, int id) { return d.GetDlgItem(id)->isEnabled(); }
    // Works like a press by the user: a disabled button ignores it. It returns only when the
    // operation and the windows it opened are finished.
    static void click(CDlgControlloCassa& d, int id) { static_cast<QPushButton*>(d.GetDlgItem(id))->click(); }

    QTemporaryDir m_home;
    CTestDatabase m_db;
};

namespace {
// The controls that depend on a feature, paired by position with kOpFlag below; a new entry must
// go into both arrays at the same place. 1630 and 1631, the command button and its text field,
// share flag 9.
const int kOps[] = {1620, 1644, 1647, 1637, 1629, 1625, 1632, 1636, 1627, 1628, 1630, 1631, 1633, 1634, 1635, 1617};
// The flag that guards each of kOps.
const int kOpFlag[] = {1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 10, 11, 12, 13};
} // namespace

TEST_F(CassaPanelTest, EnableMatrixFollowsTheDriverFlags) {
    const struct {
        const char* name;
        std::set<int> flags;
    } drivers[] = {{"Ditron", kDitron}, {"RCH G2000", kRchG2000}, {"Epson", kEpson}, {"EDIPOS (no programming)", kEdipos}};
    for (const auto& d : drivers) {
        SCOPED_TRACE(d.name);
        auto dlg = open("rchg2000", 1, d.flags);
        // Feature 0 alone decides whether port and connection are offered before anything is
        // connected.
        const bool programmazione = d.flags.count(0);
        EXPECT_EQ(enabled(*dlg, CDlgControlloCassa::IDC_PORTA), programmazione);
        EXPECT_EQ(enabled(*dlg, CDlgControlloCassa::IDC_CONNETTI), programmazione);
        EXPECT_FALSE(enabled(*dlg, CDlgControlloCassa::IDC_DISCONNETTI));
        // Whatever the driver can do, no operation is enabled until it is connected.
        for (int id : kOps)
            EXPECT_FALSE(enabled(*dlg, id)) << id;
        // This driver cannot be connected from the panel, so the steps below do not apply to it.
        if (!programmazione)
            continue;
        click(*dlg, CDlgControlloCassa::IDC_CONNETTI);
        EXPECT_FALSE(enabled(*dlg, CDlgControlloCassa::IDC_CONNETTI));
        EXPECT_TRUE(enabled(*dlg, CDlgControlloCassa::IDC_DISCONNETTI));
        EXPECT_FALSE(enabled(*dlg, CDlgControlloCassa::IDC_PORTA));
        // Once connected, a control is enabled exactly when its flag is in the set. For the Epson
        // set that leaves 1629, 1625 and 1633, by flags 3, 4 and 10.
        for (std::size_t i = 0; i < std::size(kOps); ++i)
            EXPECT_EQ(enabled(*dlg, kOps[i]), d.flags.count(kOpFlag[i]) == 1) << kOps[i];
        // Disconnecting must bring back the first state completely, so that port and connection
        // can be used again.
        click(*dlg, CDlgControlloCassa::IDC_DISCONNETTI);
        EXPECT_TRUE(enabled(*dlg, CDlgControlloCassa::IDC_CONNETTI));
        EXPECT_TRUE(enabled(*dlg, CDlgControlloCassa::IDC_PORTA));
        for (int id : kOps)
            EXPECT_FALSE(enabled(*dlg, id)) << id;
    }
    // The null driver connects but is never created: every operation says so.
    CMessageBoxResponder responder;
    // The empty flag set plays no part here: this type does not lead to the recording driver, and
    // the VAT button is enabled all the same. That lets the click get as far as the check on
    // creation.
    auto dlg = open("dummy", 1, {});
    click(*dlg, CDlgControlloCassa::IDC_CONNETTI);
    EXPECT_TRUE(enabled(*dlg, CDlgControlloCassa::IDC_IVA));
    click(*dlg, CDlgControlloCassa::IDC_IVA);
    EXPECT_EQ(responder.LastText(), "Stampante non creata");
}

TEST_F(CassaPanelTest, PortsAndUnknownModels) {
    // Port 12 selects nothing and gives the driver -1; port 0 is "FILE".
    auto dlg = open("rchg2000", 12, kRchG2000);
    auto* porta = static_cast<QComboBox*>(dlg->GetDlgItem(CDlgControlloCassa::IDC_PORTA));
    EXPECT_EQ(porta->count(), 12);
    EXPECT_EQ(porta->itemText(10), "COM11");
    EXPECT_EQ(porta->itemText(11), "FILE");
    EXPECT_EQ(porta->currentIndex(), -1);
    EXPECT_EQ(dlg->GetStampante()->GetPort(), -1);
    // The assignment destroys the previous panel together with its combo, so the pointer taken
    // above must be fetched again before use.
    dlg = open("rchg2000", 0, kRchG2000);
    EXPECT_EQ(porta = static_cast<QComboBox*>(dlg->GetDlgItem(CDlgControlloCassa::IDC_PORTA)), porta);
    EXPECT_EQ(porta->currentText(), "FILE");
    EXPECT_EQ(dlg->GetStampante()->GetPort(), 0);
    EXPECT_EQ(dlg->GetStampante()->GetPostazione(), "Cassa 1");
    EXPECT_EQ(dlg->GetStampante()->GetParametri(), "p");
    // Changing the port while connected closes and destroys, then the next Open uses it.
    click(*dlg, CDlgControlloCassa::IDC_CONNETTI);
    click(*dlg, CDlgControlloCassa::IDC_DISCONNETTI);
    // setCurrentIndex does not emit `activated`, the signal of a choice by the user, so the test
    // emits it itself. Position 2 is COM3, hence "Open(port 3)" below.
    porta->setCurrentIndex(2);
    emit porta->activated(2);
    click(*dlg, CDlgControlloCassa::IDC_CONNETTI);
    EXPECT_TRUE(g_rec.calls.contains("Open(port 3)")) << g_rec.calls.join(",").toStdString();

    // A model the factory does not know: the error dialog, and nothing enabled.
    ModalDriver modal;
    // The panel survives a driver that could not be made; the null pointer and the disabled
    // controls are its lasting state.
    dlg = open("sconosciuta", 1, {});
    EXPECT_EQ(modal.errors, QStringList{"Allocazione interfaccia misuratore fiscale"});
    EXPECT_EQ(dlg->GetStampante(), nullptr);
    EXPECT_FALSE(enabled(*dlg, CDlgControlloCassa::IDC_PORTA));
    EXPECT_FALSE(enabled(*dlg, CDlgControlloCassa::IDC_CONNETTI));
}

TEST_F(CassaPanelTest, EachButtonReportsSuccessFailureAndExceptions) {
    // One row for each button: the driver call it must cause, the message after a success, the
    // warning after a failure, and the operation named in the error dialog.
    struct ButtonCase {
        int id;
        const char* call;
        const char* ok;
        const char* warning; // "" none
        const char* dialog;  // "" none
    };
    const ButtonCase cases[] = {
        {1620, "SendArticoli(false)", "Programmazione PLU articoli terminata: tutto OK", "", "Programmazione PLU articoli"},
        {1644, "SendArticoli(true)", "Programmazione PLU articoli terminata: tutto OK", "", "Programmazione PLU articoli"},
        {1625, "SendIVA", "Programmazione posizioni IVA terminata: tutto OK", "", "Programmazione posizioni IVA"},
        {1629, "SendReparti", "Programmazione dei Reparti terminata: tutto OK", "", "Programmazione dei Reparti"},
        {1632, "SendPromozioni", "Invio promozioni terminato: tutto OK", "", "Invio promozioni"},
        {1637, "DeleteArticoli", "Azzeramento PLU ARTICOLI terminato: tutto OK",
         "Azzeramento PLU ARTICOLI terminato: ERRORE!!!!!!", "Azzeramento PLU ARTICOLI"},
        {1636, "DeletePromozioni", "Azzeramento PROMOZIONI terminato: tutto OK",
         "Azzeramento PROMOZIONI terminato: ERRORE!!!!!!", "Azzeramento PROMOZIONI"},
        {1634, "ReadVendite", "Acquisizione vendite terminato: tutto OK", "", "Acquisizione vendite"},
        {1617, "ReadVenditeReparti", "Acquisizione vendite per reparto terminato: tutto OK", "",
         "Acquisizione vendite per reparto"},
        {1635, "DeleteVendite", "Azzeramento VENDITE terminato: tutto OK", "", "Azzeramento VENDITE"},
        {1633, "SendChiusura", "Invio chiusura terminato: tutto OK", "Invio chiusura terminato: ERRORE!!!!!!", ""},
        {1630, "SendCommand(200)", "Invio comando terminato: tutto OK", "Invio comando terminato: ERRORE!!!!!!", ""},
        {1627, "SendMsgHallo", "Programmazione messaggio Hallo terminata: tutto OK", "",
         "Programmazione messaggio Hallo"},
        {1628, "SendMsgHead", "Programmazione Intestazione e messaggio di cortesia terminata: tutto OK", "",
         "Programmazione Intestazione e messaggio di cortesia"},
    };
    // With all features present, each button of the table can be pressed on the same panel.
    std::set<int> all;
    for (int f = 0; f < IStampanteFiscale::FeatureCount; ++f)
        all.insert(f);
    db().ExecuteSQL("INSERT INTO POSTAZIONE (ID) VALUES ('Cassa 1')");
    auto dlg = open("rchg2000", 1, all);
    CMessageBoxResponder responder;
    ModalDriver modal;
    // Before connecting: the three checks.
    click(*dlg, CDlgControlloCassa::IDC_CONNETTI);
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.call);
        // The three outcomes run on one connected panel, which also shows that neither a failure
        // nor an exception leaves it busy or unusable for the next click.
        for (int outcome = 0; outcome < 3; ++outcome) { // done, failed, driver exception
            // Emptied for each outcome, so that exactly one driver call can be demanded and no
            // message of an earlier round counts.
            g_rec.calls.clear();
            g_rec.result = outcome == 0;
            // For the third outcome `result` is false too, but the exception is thrown before it
            // is looked at.
            g_rec.throwNext = outcome == 2;
            responder.Clear();
            modal.errors.clear();
            modal.errorTexts.clear();
            click(*dlg, c.id);
            EXPECT_EQ(g_rec.calls, QStringList{c.call});
            QStringList texts;
            for (const auto& r : responder.Requests())
                texts << r.text;
            if (outcome == 0) {
                ASSERT_FALSE(texts.isEmpty());
                // Only the first message is compared, because a success may be followed by another
                // window with messages of its own.
                EXPECT_EQ(texts.first(), c.ok);
                EXPECT_TRUE(modal.errors.isEmpty());
                continue;
            }
            // Holds for a failure and for an exception alike: neither may ever be reported as a
            // success.
            EXPECT_FALSE(texts.join("|").contains("tutto OK")) << texts.join("|").toStdString();
            if (*c.warning) {
                EXPECT_EQ(texts.value(0), c.warning);
            }
            // An exception brings up the error dialog even for the closure and the raw command,
            // which show only a warning after a plain failure. Having no operation name of their
            // own, they put the warning text in its place.
            if (*c.dialog || outcome == 2) {
                ASSERT_EQ(modal.errors.size(), 1);
                EXPECT_EQ(modal.errors[0], *c.dialog ? c.dialog : c.warning);
                // Compared by its start only, because the dialog adds the error file after the
                // exception's text and ends each line read with a line break.
                EXPECT_TRUE(modal.errorTexts[0].startsWith(outcome == 2 ? QString("Carta esaurita")
                                                                        : QString("errore di ") + c.call))
                    << modal.errorTexts[0].toStdString();
            } else {
                EXPECT_TRUE(modal.errors.isEmpty());
            }
        }
    }
    // The editors' rows reach the driver.
    g_rec.result = true;
    // Set only now: in the rounds above the editor was confirmed unchanged, so the message still
    // has no rows. Choosing 2 creates two rows of 28 blanks; the first is overwritten and the
    // second must arrive with its blanks intact.
    modal.edit = [](CDlgControlloCassaMessaggio& m) {
        EXPECT_EQ(m.m_nMaxRighe, 8);
        EXPECT_EQ(m.m_nMaxCaratteri, 28);
        m.GetComboRighe()->setCurrentIndex(2);
        // Without this signal the number would change in the combo but the list would keep its old
        // length.
        emit m.GetComboRighe()->activated(2);
        m.GetLista()->item(0)->setText("NEGOZIO");
    };
    click(*dlg, CDlgControlloCassa::IDC_MSG_HEAD);
    EXPECT_EQ(g_rec.rows, QStringList({"NEGOZIO", QString(28, ' ')}));
    // Closing while connected closes, destroys and deletes the driver.
    g_rec.calls.clear();
    // The order is part of the check: the port is closed before the driver is destroyed, and the
    // object is deleted last.
    click(*dlg, CDlgControlloCassa::IDC_CHIUDI);
    EXPECT_EQ(g_rec.calls, QStringList({"Close", "Destroy", "delete"}));
    EXPECT_EQ(dlg->GetStampante(), nullptr);
}

TEST_F(CassaPanelTest, ChecksBeforeConnectingAndTheModifiedReset) {
    auto dlg = open("rchg2000", 1, kRchG2000);
    CMessageBoxResponder responder;
    // Before connecting the buttons are disabled; the checks still hold when called.
    click(*dlg, CDlgControlloCassa::IDC_CONNETTI);
    // Leaves a driver that has already been opened and closed once, so the connection below is a
    // second one on the same panel.
    click(*dlg, CDlgControlloCassa::IDC_DISCONNETTI);
    // One modified article and one unmodified, so the count starts at 1 and not at the number of
    // articles.
    db().ExecuteSQL("INSERT INTO ARTICOLO (ID, DESCRIZIONE, F_MODIFICATO) VALUES ('A1', 'Uno', 1)");
    db().ExecuteSQL("INSERT INTO ARTICOLO (ID, DESCRIZIONE, F_MODIFICATO) VALUES ('A2', 'Due', 0)");
    // Reads the table afresh at each call; -1 stands for a query that gave no row, which cannot be
    // mistaken for a count.
    auto modified = [this] {
        QSqlQuery q(db().Connection());
        q.exec("SELECT COUNT(*) FROM ARTICOLO WHERE F_MODIFICATO = 1");
        return q.next() ? q.value(0).toInt() : -1;
    };
    click(*dlg, CDlgControlloCassa::IDC_CONNETTI);
    // The answer must be ready before the click, which does not return until the question has been
    // answered.
    responder.Answer(IDNO);
    click(*dlg, CDlgControlloCassa::IDC_REIMPOSTA_MODIFICATI);
    EXPECT_TRUE(responder.Requests().last().text.startsWith("ATTENZIONE!\n\nLo stato di modifica"));
    // The second button of the question is No, so pressing Enter without reading changes nothing.
    EXPECT_EQ(responder.Requests().last().type & MB_DEFMASK, MB_DEFBUTTON2);
    EXPECT_EQ(modified(), 1);
    responder.Answer(IDYES);
    click(*dlg, CDlgControlloCassa::IDC_REIMPOSTA_MODIFICATI);
    EXPECT_EQ(responder.LastText(), "Operazione terminata con successo!");
    EXPECT_EQ(modified(), 0);
    // The log list keeps the last lines.
    IStampanteFiscale* p = dlg->GetStampante();
    // Writes 5,010 lines, "0" to "5009". With room for 5,000, the ten oldest go and "10" becomes
    // the first.
    for (int i = 0; i < CDlgControlloCassa::MaxLogLines + 10; ++i)
        p->Log(QString::number(i));
    EXPECT_EQ(dlg->GetLogList()->count(), CDlgControlloCassa::MaxLogLines);
    EXPECT_EQ(dlg->GetLogList()->item(0)->text(), "10");
}

TEST_F(CassaPanelTest, TheCashCheckRequestReadsTheWorkstation) {
    // The apostrophes in the key check that the lookup treats it as data: put unescaped between
    // SQL quotes, it would break the statement.
    db().ExecuteSQL("INSERT INTO POSTAZIONE (ID, ID_STAMPANTE_FISCALE, PORTA, PARAMETRI) VALUES (?, ?, ?, ?)",
                    {QString("Banco 'A'"), QString("rchg2000"), 4, QString("tcp=127.0.0.1:9100")});
    CMessageBoxResponder responder;
    CDlgControlloCassa::ControllaPostazione(nullptr, &db(), "nessuna");
    EXPECT_EQ(responder.LastText(), "ATTENZIONE!\n\nImpossibile trovare la postazione indicata");
    g_flags = kRchG2000;
    QString port, parametri;
    // Queued before the call and run by the modal loop inside it, because ControllaPostazione does
    // not return until the panel is closed.
    QTimer::singleShot(0, [&] {
        auto* panel = qobject_cast<CDlgControlloCassa*>(QApplication::activeModalWidget());
        ASSERT_NE(panel, nullptr);
        // Both values are copied while the panel is open; its driver is deleted by the time the
        // call returns, as the last check confirms.
        port = static_cast<QComboBox*>(panel->GetDlgItem(CDlgControlloCassa::IDC_PORTA))->currentText();
        parametri = panel->GetStampante()->GetParametri();
        panel->OnOK();
    });
    CDlgControlloCassa::ControllaPostazione(nullptr, &db(), "Banco 'A'");
    EXPECT_EQ(port, "COM4");
    EXPECT_EQ(parametri, "tcp=127.0.0.1:9100");
    EXPECT_TRUE(g_rec.calls.contains("delete"));
}

// A workstation that cannot be read (here: a user without rights on the table) is said, and
// the panel still opens without its data.
TEST_F(CassaPanelTest, TheCashCheckRequestOpensThePanelWhenTheWorkstationCannotBeRead) {
    // The same database through a second connection with another user, so that the read fails for
    // lack of rights and not for a missing table or row.
    CDatabaseParams params = db().Params();
    params.user = QStringLiteral("CASSIERE");
    CDatabase limited;
    limited.Open(params);
    CMessageBoxResponder responder;
    bool opened = false;
    QString postazione = QStringLiteral("<none>");
    // Repeats, unlike a single shot, because several windows may come one after the other before
    // and after the panel.
    QTimer closer;
    closer.setInterval(50);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* panel = qobject_cast<CDlgControlloCassa*>(modal)) {
            opened = true;
            postazione = panel->GetPostazione();
            // The qualified name calls the base class's done directly and passes over the panel's
            // own override.
            panel->QDialog::done(QDialog::Accepted);
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->done(QDialog::Rejected); // what the panel says of the limited connection
        }
    });
    closer.start();
    CDlgControlloCassa::ControllaPostazione(nullptr, &limited, "Banco 'A'");
    closer.stop();
    EXPECT_TRUE(opened) << "no panel";
    EXPECT_TRUE(postazione.isEmpty()) << postazione.toStdString();
    // Stops here when there was no message, since first() must not be called on an empty list.
    ASSERT_GE(responder.Count(), 1);
    EXPECT_TRUE(responder.Requests().first().text.contains("POSTAZIONE")) << responder.Requests().first().text.toStdString();
}

namespace {

// The device behind the simulator driver: echoes, keeping every request it was sent.
class CRecordingSimulator : public CDeviceSimulator {
public:
    // Stops the simulator while the mutex and the list still exist. If that were left to the base
    // destructor, a request arriving meanwhile could reach members already destroyed.
    ~CRecordingSimulator() override { Stop(); }
    // Returns a copy made under the lock, so the test can look at it while the simulator goes on
    // adding requests.
    QStringList Requests() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

protected:
    QByteArray Answer(const QByteArray& payload) override {
        {
            // The lock covers only the append and is released before the base class works out the
            // answer, so a reader does not wait for that.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests << QString::fromLatin1(payload);
        }
        return CDeviceSimulator::Answer(payload);
    }

private:
    std::mutex m_mutex;
    QStringList m_requests;
};

// Where the simulator driver ran its last operation.
struct SimRun {
    QString path; // the simulator's pty
    std::thread::id thread;
    CDatabase* database = nullptr;
};
// Shared between the test and a driver it does not create itself. The test sets the path before
// connecting, and reads thread and database only after the operation has returned.
SimRun g_sim;

// A driver over the device link: articles programmed one record each inside the register's
// programming bracket, stopped between records when asked; the VAT table fails with an
// exception inside the bracket; the closure asks the closure kind.
class CSimDriver : public CTestDriver {
public:
    // Sets its own features and ignores g_flags, which is why the test below can open the panel
    // with an empty set.
    explicit CSimDriver(CDatabase* db) : CTestDriver(db) {
        for (EFeature f :
             {eFeatureProgrammazione, eFeatureSendArticoli, eFeatureSendIVA, eFeatureSendChiusura})
            m_features[std::size_t(f)] = 1;
    }
    bool Create(QObject*) override { return m_bCreate = true; }
    // The assignment inside gives false, so the negation clears the flag and reports success in
    // one step; Close does the same.
    bool Destroy() override { return !(m_bCreate = false); }
    bool Open() override {
        m_link = std::make_unique<CDeviceLink>(QString());
        CDeviceLink::CTarget target;
        target.kind = CDeviceLink::CTarget::eDevice;
        // Taken at each opening, so the simulator must already be running and its path stored.
        target.path = g_sim.path;
        QString error;
        return m_bOpen = m_link->Open(target, &error);
    }
    bool Close() override {
        m_link.reset();
        return !(m_bOpen = false);
    }
    bool SendArticoli(bool) override {
        g_sim.thread = std::this_thread::get_id();
        g_sim.database = GetDatabase();
        // Empties the log at the start of each run, so that afterwards the lines on the list can
        // be counted against the records.
        LogClear();
        // All keys are read before the register is put into programming mode, so no query is open
        // during the exchanges.
        QStringList ids;
        QSqlQuery q(GetDatabase()->Connection());
        q.exec("SELECT ID FROM ARTICOLO ORDER BY ID");
        while (q.next())
            ids << q.value(0).toString();
        if (!send("PROG APRI"))
            return false;
        bool ok = true;
        // Ends on the first failed record or on a stop, which is looked at before each record and
        // never in the middle of one. The closing command comes first in the final condition, so
        // it is sent after an error or a stop too; placed after `ok &&` it would be skipped.
        for (int i = 0; ok && i < ids.size(); ++i) {
            if (CheckCancel())
                break;
            ok = send("PLU " + ids[i]);
            Log(QStringLiteral("%1) PLU %2").arg(i + 1).arg(ids[i]));
        }
        // Whatever happened, the register leaves programming mode.
        return send("PROG CHIUDI") && ok && !WasCancelled();
    }
    bool SendIVA() override {
        send("PROG APRI");
        throw CStampanteFiscaleException("Comando rifiutato", "PIVA NR=1 -> 15");
    }
    // Runs on the worker, while the chooser has to open on the GUI thread; the worker waits in
    // Choose until a value comes back. Value 2 is the default, so a 3 at the device proves that
    // the user's choice was passed on.
    bool SendChiusura() override {
        const long kind = CSceltaRapportoChiusura::Choose(
            "chiusura",
            {{1, "Rapporto LUNGO", false}, {2, "Rapporto BREVE", true}, {3, "Rapporto MEDIO", false}});
        return send(QStringLiteral("CHIUSURA %1").arg(kind));
    }
private:
    // A failed exchange leaves its reason in the error file as well as returning false, so the
    // callers need only look at the result.
    bool send(const QString& payload) {
        const CDeviceLink::CReply reply = m_link->Exchange(payload, 2000);
        if (!reply.Ok())
            WriteErrorMessageToFile(CDeviceLink::OutcomeText(reply.outcome));
        return reply.Ok();
    }
    std::unique_ptr<CDeviceLink> m_link;
};

IStampanteFiscale* makeSim(CDatabase* db) {
    return new CSimDriver(db);
}

} // namespace

// The long operations run on the progress dialog's worker over the simulator: the log list
// fills while they run, the panel refuses to be re-entered or closed, a stop between records
// still closes the programming bracket and is reported as a stop, an exception on the worker
// reaches the error dialog, and the closure chooser opens on the GUI thread.
TEST_F(CassaPanelTest, LongOperationsRunBehindTheProgressDialog) {
    CRecordingSimulator sim;
    QString error;
    // Slows the simulator, so that the run lasts long enough for the timer to see the progress
    // dialog and press its stop button.
    ASSERT_TRUE(sim.SetFaults("slow=15", &error)) << error.toStdString();
    ASSERT_TRUE(sim.StartPty(&error)) << error.toStdString();
    g_sim = SimRun();
    // Needed before the connection below, whose Open reads it.
    g_sim.path = sim.SlavePath();
    const int articles = 40;
    // The keys run from A00 to A39, padded to two digits so that sorting them as text gives the
    // numeric order.
    for (int i = 0; i < articles; ++i)
        db().ExecuteSQL(
            "INSERT INTO ARTICOLO (ID, DESCRIZIONE) VALUES (?, ?)",
            {QStringLiteral("A%1").arg(i, 2, 10, QChar('0')), QStringLiteral("Articolo %1").arg(i)});
    // Replaces the recording driver registered by SetUp; the panel must be opened after this.
    CStampanteFiscaleFactory::RegisterDriver("CStampanteFiscaleRCHG2000", &makeSim);
    // Installs the chooser hook that the closure at the end of this test relies on.
    DorvoPluginInitDLL();
    auto dlg = open("rchg2000", 1, {});
    click(*dlg, CDlgControlloCassa::IDC_CONNETTI);
    ASSERT_TRUE(dlg->GetStampante()->IsOpen());
    QListWidget* list = dlg->GetLogList();
    CMessageBoxResponder responder;
    ModalDriver modal;

    // What the GUI thread sees while the dialog is up; `stopAt`: log lines before "Interrompi".
    struct Watch {
        // Zero means that the run is left alone.
        int stopAt = 0;
        bool sawProgress = false;
        bool cancellable = false;
        int linesWhileRunning = 0;
        bool reentered = false;
        bool stayedOpen = true;
        int choose = -1; // the closure chooser's pick
    } watch;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* progress = qobject_cast<CDorvoProgressDialog*>(w)) {
            watch.sawProgress = true;
            // Once a stop has been asked, the button may be disabled; the second condition keeps
            // the answer true on later ticks.
            watch.cancellable = progress->StopButton()->isEnabled() || progress->IsCancelled();
            watch.linesWhileRunning = std::max(watch.linesWhileRunning, int(list->count()));
            // Tried once per run, with the mark set before the clicks so that a tick arriving
            // during them does not repeat them. click() gets past the modal dialog, which holds
            // back only the user's input, so it is the panel itself that has to refuse.
            if (!watch.reentered) {
                watch.reentered = true;
                click(*dlg, CDlgControlloCassa::IDC_ARTICOLI);
                click(*dlg, CDlgControlloCassa::IDC_DISCONNETTI);
                click(*dlg, CDlgControlloCassa::IDC_CHIUDI);
                watch.stayedOpen = dlg->GetStampante() && dlg->GetStampante()->IsOpen();
            }
            if (watch.stopAt > 0 && list->count() >= watch.stopAt && progress->StopButton()->isEnabled())
                QTest::mouseClick(progress->StopButton(), Qt::LeftButton);
        } else if (auto* chooser = qobject_cast<CDlgRapportoChiusura*>(w)) {
            // With the chooser on top, the progress dialog is no longer the active modal window
            // and has to be looked up among the panel's children.
            if (auto* progress = dlg->findChild<CDorvoProgressDialog*>()) {
                watch.sawProgress = true;
                watch.cancellable = progress->StopButton()->isEnabled();
            }
            // Picked by its text, because the list is sorted and its positions do not follow the
            // values.
            chooser->GetCombo()->setCurrentIndex(chooser->GetCombo()->findText("Rapporto MEDIO"));
            watch.choose = chooser->GetCombo()->currentIndex();
            chooser->OnOK();
        }
    });
    timer.start(5);
    auto texts = [&] {
        QStringList t;
        for (const auto& r : responder.Requests())
            t << r.text;
        return t.join("|");
    };
    // Counts the article records alone, leaving out the two commands of the programming bracket.
    auto plus = [](const QStringList& requests) {
        return requests.filter(QRegularExpression("^PLU ")).size();
    };

    // Stopped after a few records: the bracket is closed, the stop is said, nothing is "OK".
    watch.stopAt = 3;
    click(*dlg, CDlgControlloCassa::IDC_ARTICOLI);
    EXPECT_TRUE(watch.sawProgress);
    EXPECT_TRUE(watch.cancellable);
    EXPECT_GT(watch.linesWhileRunning, 0);
    EXPECT_TRUE(watch.stayedOpen);
    // The operation must have run on another thread, or the window could not have followed it.
    EXPECT_NE(g_sim.thread, std::this_thread::get_id());
    // A Qt SQL connection may be used only on the thread that opened it, so the driver works on a
    // separate one during the call and has the panel's own back afterwards, as the next check
    // shows.
    EXPECT_NE(g_sim.database, &db());
    EXPECT_EQ(dlg->GetStampante()->GetDatabase(), &db());
    QStringList requests = sim.Requests();
    // A single opening also proves that the second click on the articles button, made during the
    // run, started nothing.
    EXPECT_EQ(requests.count("PROG APRI"), 1) << requests.join(",").toStdString();
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_EQ(requests.last(), "PROG CHIUDI");
    // A line is logged after its record has been sent, so three lines mean at least three records.
    // A few more may go out before the stop is noticed, but not all 40.
    EXPECT_GE(plus(requests), 3);
    EXPECT_LT(plus(requests), articles);
    // The stop is the only message: the clicks refused during the run add none.
    EXPECT_EQ(responder.Count(), 1);
    EXPECT_EQ(responder.LastText(),
              "ATTENZIONE!\n\nProgrammazione PLU articoli: operazione interrotta dall'utente.\n"
              "L'operazione non è stata completata.");
    EXPECT_TRUE(modal.errors.isEmpty());
    EXPECT_EQ(list->item(list->count() - 1)->text(), IStampanteFiscale::CancelledText());

    // Run to the end: every record, its log line (the list cleared first), "tutto OK".
    watch = Watch();
    // The new Watch has stopAt 0, so this run is left to finish.
    responder.Clear();
    click(*dlg, CDlgControlloCassa::IDC_ARTICOLI);
    // The old list still gives the number of requests already seen, so only those of this run
    // remain after the assignment.
    requests = sim.Requests().mid(requests.size());
    EXPECT_EQ(plus(requests), articles);
    EXPECT_EQ(requests.last(), "PROG CHIUDI");
    EXPECT_EQ(texts(), "Programmazione PLU articoli terminata: tutto OK");
    ASSERT_EQ(list->count(), articles);
    // The last line reads "40) PLU A39": the lines count from 1, the keys from 0.
    EXPECT_EQ(list->item(articles - 1)->text(), QStringLiteral("%1) PLU A%2").arg(articles).arg(articles - 1));

    // An exception on the worker: the error dialog, no "OK", and the panel goes on.
    responder.Clear();
    click(*dlg, CDlgControlloCassa::IDC_IVA);
    EXPECT_EQ(modal.errors, QStringList{"Programmazione posizioni IVA"});
    ASSERT_EQ(modal.errorTexts.size(), 1);
    EXPECT_TRUE(modal.errorTexts[0].startsWith("Comando rifiutato"));
    EXPECT_FALSE(texts().contains("tutto OK"));

    // The closure kind is asked on the GUI thread; the chosen value reaches the device.
    responder.Clear();
    watch = Watch();
    // Remembers where the closure's requests begin, as the earlier runs are still in the
    // simulator's list.
    const int before = sim.Requests().size();
    click(*dlg, CDlgControlloCassa::IDC_CHIUSURA);
    EXPECT_TRUE(watch.sawProgress);
    EXPECT_FALSE(watch.cancellable); // one command: nothing to stop between records
    EXPECT_GE(watch.choose, 0);
    // Exactly one request, with the value of "Rapporto MEDIO" and neither its position in the list
    // nor the default.
    EXPECT_EQ(sim.Requests().mid(before), QStringList{"CHIUSURA 3"});
    EXPECT_EQ(texts(), "Invio chiusura terminato: tutto OK");

    click(*dlg, CDlgControlloCassa::IDC_CHIUDI);
    EXPECT_EQ(dlg->GetStampante(), nullptr);
    // Removes the global hooks, so that later tests do not start with them installed.
    DorvoPluginTerminateDLL();
}
