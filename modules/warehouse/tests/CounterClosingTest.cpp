// Closing a counter sale on the test screen with a recording fiscal printer: the checks before
// the dialog, the sale and its payments saved before the printout, what each outcome of the
// receipt leaves behind, and the failures after the printout that never delete the sale.
#include "CounterFixture.h"
#include "CounterRegisterFixture.h"
#include "DataFolderFixture.h"

#include "devices/CStampanteFiscaleDummy.h"
#include "platform/CDBException.h"
#include "devices/CStampanteFiscaleFactory.h"
#include "devices/tools/CDeviceSimulator.h"
#include "devices/tools/CDitronModel.h"
#include "devices/tools/CAutomationModel.h"
#include "devices/CCassaFolder.h"
#include "devices/CDeviceLink.h"
#include "devices/CStampanteFiscaleDitronZip.h"
#include "devices/tools/CVfdSimulator.h"
#include "framework/application/CApplicationAdministrator.h"
#include "framework/application/CConnectionAdministrator.h"
#include "framework/application/CRegistryAdministrator.h"
#include "platform/CRegistry.h"
#include "reporting/CDorvoReportEx.h"
#include "partners/people/CDlgListaPostazioni.h"
#include "partners/people/CDlgPostazione.h"
#include "partners/tests/WhenShown.h"
#include "data/warehouse/CDomainArticolo.h"
#include "dblib/CEANCode.h"
#include "warehouse/counter/CChildDeskModa.h"
#include "warehouse/counter/CChildDeskTouch.h"
#include "warehouse/counter/CDlgChiusuraVendita.h"
#include "warehouse/counter/CDlgScontriniDaVerificare.h"
#include "warehouse/documents/CProcessGestisciDocumento.h"

#include "controls/CDorvoListCtrl.h"
#include "controls/CExtComboBox.h"
#include "framework/lists/CDorvoListDialogCore.h"
#include "platform/testing/HangLimit.h"
#include "warehouse/payments/bills/Effetti.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <tuple>

namespace counter_closing_test {

using namespace counter_test;

// The text of the daily report (the print model 216 of a new database) for the day, exported
// to PDF from the test's database; the data folder takes the configuration that names it.
QString dailyReportPdf(const QString& dataFolder, const char* day, const CDatabaseParams& params) {
    if (!data_folder_fixture::scriviIni(dataFolder, params.path))
        return QStringLiteral("no ini");
    CApplicationAdministrator* app = CApplicationAdministrator::GetInstance();
    if (!app->GetRegistry()->Initialize())
        return QStringLiteral("no configuration");
    const QString dsn = app->GetConnection()->GetDefaultDSNString(QString());
    QString text = QStringLiteral("not built");
    {
        CDorvoReportEx report;
        report.SetParam("p_dsn", dsn);
        report.SetParam("data_movimento", QString::fromLatin1(day));
        const QString pdf = QDir(dataFolder).filePath("216.pdf");
        if (report.CreateReport(QStringLiteral(CORVA_SOURCE_DIR "/reports/banco/rapporto_giornaliero.xml")) &&
            report.Finalize(nullptr, false) && report.Export(pdf, CDorvoReportEx::exportPDF)) {
            text = data_folder_fixture::testoPdf(pdf);
        }
    }
    app->Delete();
    return text;
}

// A data folder of the test's own for the program's files; the previous one is back at the end.
struct OwnHome {
    const QByteArray previous = qgetenv("CORVABIZ_HOME");
    QTemporaryDir data;
    OwnHome() { qputenv("CORVABIZ_HOME", data.path().toLocal8Bit()); }
    ~OwnHome() { qputenv("CORVABIZ_HOME", previous); }
};

// Each check refuses with its message before any dialog; nothing is saved.
TEST_F(CounterClosing, ChecksBeforeTheDialog) {
    const QString attenzione = QStringLiteral("ATTENZIONE!\n\nImpossibile effettuare l'operazione:\n");
    auto d = closingDesk();
    d->OnDeskChiudi();
    EXPECT_EQ(m_boxes.LastText(), attenzione + "nessun articolo presente.");
    scan(*d, "A");
    d->GetEditTotale()->Set_Number(dec("-1"));
    m_boxes.Clear();
    d->OnDeskChiudi();
    EXPECT_EQ(m_boxes.LastText(), attenzione + "totale negativo.");
    d->SetStato(CChildDesk::eStatusNullo);
    d->OnDeskChiudi();
    EXPECT_EQ(m_boxes.LastText(), attenzione + "stato inconsistente.");
    d->SetStato(CChildDesk::eStatusChiuso);
    d->OnDeskChiudi();
    EXPECT_EQ(m_boxes.LastText(), attenzione + QStringLiteral("vendita già chiusa."));
    EXPECT_EQ(d->m_dialogs, 0);
    EXPECT_EQ(count("DOCUMENTO"), "0");
}

// Cancelled, or refused without a print type: nothing saved, the sale stays ready.
TEST_F(CounterClosing, CancelAndNoPrintTypeSaveNothing) {
    // The causal proposes "Nessuna stampa predefinita" and no print button is pressed.
    sql("UPDATE CAUSALE SET F_TIPO_STAMPA_BANCO = -1 WHERE ID = 301");
    auto d = sale(-1);
    d->OnDeskChiudi();
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("ATTENZIONE!\n\nSelezionare il tipo di stampa della vendita."));
    d->m_answer = [](CDlgChiusuraVendita&) { return IDCANCEL; };
    d->OnDeskChiudi();
    EXPECT_EQ(d->m_dialogs, 2);
    EXPECT_EQ(count("DOCUMENTO"), "0");
    EXPECT_EQ(stato(*d), "PRONTO");
    EXPECT_TRUE(g_printer.calls.isEmpty());
}

// The receipt's outcome decides what stays: printed or unknown keep the sale (unknown also
// lists it among the receipts to verify and tells the user); certainly not printed undoes it.
TEST_F(CounterClosing, TheReceiptOutcomeDecidesWhatStays) {
    const QString verifica = QStringLiteral(
        "ATTENZIONE!\n\nNon è stato possibile verificare se lo scontrino è stato stampato.\nControllare il "
        "misuratore fiscale: la vendita è stata salvata ed è elencata in \"Scontrini da verificare\".");
    const struct {
        const char* name;
        int tipo;
        bool printed;
        IStampanteFiscale::EEsitoScontrino failure;
        const char* documents;
        const char* state;
        const char* toVerify;
        bool told;
        int calls;
    } cases[] = {
        {"no print", 0, true, IStampanteFiscale::eEsitoNonStampato, "1", "CHIUSO", "0", false, 0},
        {"printed", 1, true, IStampanteFiscale::eEsitoNonStampato, "1", "CHIUSO", "0", false, 1},
        {"not printed", 1, false, IStampanteFiscale::eEsitoNonStampato, "0", "PRONTO", "0", false, 1},
        {"unknown", 1, false, IStampanteFiscale::eEsitoIgnoto, "1", "CHIUSO", "1", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM DOCUMENTO");
        g_printer.calls.clear();
        g_printer.printed = c.printed;
        g_printer.failure = c.failure;
        m_boxes.Clear();
        m_errors = 0;
        auto d = sale(c.tipo);
        d->OnDeskChiudi();
        EXPECT_EQ(count("DOCUMENTO"), c.documents);
        EXPECT_EQ(stato(*d), c.state);
        EXPECT_EQ(count("SCONTRINO_DA_VERIFICARE"), c.toVerify);
        EXPECT_EQ(texts().contains(verifica), c.told);
        ASSERT_EQ(g_printer.calls.size(), c.calls);
        if (c.calls) {
            // The receipt is asked for the committed document, with the amount to pay.
            EXPECT_TRUE(g_printer.calls[0].startsWith("scontrino ")) << g_printer.calls[0].toStdString();
            EXPECT_TRUE(g_printer.calls[0].endsWith(" 17.20")) << g_printer.calls[0].toStdString();
        }
        EXPECT_EQ(m_errors, c.printed ? 0 : 1) << "the printer's error dialog";
        if (QByteArray(c.documents) == "1") {
            EXPECT_EQ(value("SELECT COUNT(*) FROM VOCI_DOCUMENTO"), "2");
            // 20 in cash on 17.20: the change nets the cash row.
            EXPECT_EQ(payments(), "1:17.20");
        } else {
            EXPECT_EQ(d->GetLista().GetItemCount(), 2) << "the lines stay to close again";
        }
    }
}

// The generic receipt needs its feature; the non-fiscal copy follows a printed receipt, and its
// failure keeps the sale.
TEST_F(CounterClosing, GenericReceiptAndNonFiscalCopy) {
    setting("default/banco/scontrinogenerico", "1");
    {
        auto d = sale(1);
        d->OnDeskChiudi();
        EXPECT_TRUE(g_printer.calls.isEmpty());
        EXPECT_EQ(stato(*d), "CHIUSO");
    }
    g_printer.features[IStampanteFiscale::eFeaturePrintDocumentoGenerico] = 1;
    {
        auto d = sale(1);
        d->OnDeskChiudi();
        ASSERT_EQ(g_printer.calls.size(), 1);
        EXPECT_TRUE(g_printer.calls[0].startsWith("generico ")) << g_printer.calls[0].toStdString();
        EXPECT_TRUE(g_printer.calls[0].endsWith(" 17.20 17.20"));
    }
    setting("default/banco/scontrinogenerico", "0");
    setting("default/banco/scontrinononfiscale", "1");
    g_printer.features[IStampanteFiscale::eFeaturePrintDocumentoNonFiscale] = 1;
    g_printer.copyFails = true;
    g_printer.calls.clear();
    sql("DELETE FROM DOCUMENTO");
    auto d = sale(1);
    d->OnDeskChiudi();
    ASSERT_EQ(g_printer.calls.size(), 2);
    EXPECT_TRUE(g_printer.calls[1].startsWith("non fiscale "));
    EXPECT_EQ(count("DOCUMENTO"), "1");
    EXPECT_EQ(stato(*d), "CHIUSO");
}

// After the printout every failure is told and the sale stays closed.
TEST_F(CounterClosing, FailuresAfterThePrintoutKeepTheSale) {
    CChildDesk::SProcessiVendita processi;
    processi.emettiBuono = [](QWidget*, CDatabase*, IStampanteFiscale*, CDomainDocumento&, int) { return false; };
    CChildDesk::RegisterProcessiVendita(processi);
    setting("default/banco/registra_pagamenti_su_conto_predefinito", "1");
    setting("default/banco/gestionedistinta", "1");
    sql("UPDATE CAUSALE SET F_SCADENZARIO = 1, ID_CAUSALE_DISTINTA_AUTO = 302 WHERE ID = 301");
    // The bill-of-materials generation fails on the database.
    sql("CREATE OR ALTER PROCEDURE GENERA_DOCUMENTO_DISTINTA_AUTO (ID_DOCUMENTO INTEGER, ID_CAUSALE INTEGER) "
        "AS DECLARE VARIABLE X INTEGER; BEGIN X = 1 / 0; END");
    auto d = sale(1);
    d->m_guastoDopoVendita = true;
    d->OnDeskChiudi();
    EXPECT_EQ(count("DOCUMENTO"), "1");
    EXPECT_EQ(stato(*d), "CHIUSO");
    const QStringList t = texts();
    EXPECT_TRUE(t.join('|').contains("Hook guasto")) << t.join("\n|").toStdString();
    auto has = [&t](const QString& start) {
        for (const QString& s : t)
            if (s.startsWith(start))
                return true;
        return false;
    };
    EXPECT_TRUE(has("ATTENZIONE\n\nImpossibile stampare il buono sconto:")) << t.join("\n|").toStdString();
    EXPECT_TRUE(has("ATTENZIONE\n\nImpossibile generare il documento della distinta base:"));
    EXPECT_TRUE(has("ATTENZIONE\n\nImpossibile registrare i pagamenti nel giornale di cassa:"));
    EXPECT_TRUE(has("ATTENZIONE\n\nImpossibile generare automaticamente la voce di scadenzario:"));
}

// A sale left to verify: "Emetti scontrino" prints it and clears it when printed; "Stampato"
// clears without printing; the next sale says how many wait.
TEST_F(CounterClosing, ReceiptsToVerify) {
    g_printer.printed = false;
    g_printer.failure = IStampanteFiscale::eEsitoIgnoto;
    auto d = sale(1);
    d->OnDeskChiudi();
    ASSERT_EQ(count("SCONTRINO_DA_VERIFICARE"), "1");
    m_boxes.Clear();
    scan(*d, "A");
    const QString avviso = QStringLiteral("ATTENZIONE!\n\nScontrini da verificare: 1.\nControllarli con il "
                                          "comando \"Scontrini da verificare\".");
    EXPECT_EQ(m_boxes.LastText(), avviso);
    // A screen that opens while receipts wait says so once it is shown, over it (not while it is
    // still hidden, when the box would stand on no window and miss the keyboard).
    {
        m_boxes.Clear();
        CClosingDesk other(nullptr, &db());
        other.SetOperation(eOperationInsert);
        other.Create(CChildDesk::IDD, &m_host);
        EXPECT_EQ(m_boxes.Count(), 0);
        other.show();
        QApplication::processEvents();
        ASSERT_EQ(m_boxes.Count(), 1);
        EXPECT_EQ(m_boxes.LastText(), avviso);
        QWidget* parent = m_boxes.Requests().last().parent;
        EXPECT_TRUE(parent && parent->isVisible());
    }
    g_printer.calls.clear();
    int listed = -1;
    int kept = -1;
    whenShown<CDlgScontriniDaVerificare>([&](CDlgScontriniDaVerificare* l) {
        listed = l->m_List->GetItemCount();
        l->m_List->SelectItem(0, true);
        // This printer reads no counter: the cashier is asked, No (the default) prints nothing.
        l->m_btnEmetti->click();
        kept = l->m_List->GetItemCount();
        m_boxes.Answer(IDYES);
        l->m_btnEmetti->click(); // still unknown: stays
        g_printer.printed = true;
        m_boxes.Answer(IDYES);
        l->m_btnEmetti->click();
        l->reject();
    });
    m_boxes.Clear();
    d->ComandiProc(CChildDesk::ID_SCONTRINI_DA_VERIFICARE);
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(kept, 1);
    ASSERT_GE(m_boxes.Requests().size(), 1);
    EXPECT_TRUE(m_boxes.Requests()[0].text.contains("NON risulta stampato sul misuratore?"));
    EXPECT_TRUE(m_boxes.Requests()[0].type & MB_DEFBUTTON2) << "No is the default";
    EXPECT_EQ(g_printer.calls.size(), 2);
    EXPECT_EQ(count("SCONTRINO_DA_VERIFICARE"), "0");
    EXPECT_EQ(count("DOCUMENTO"), "1") << "a sale to verify is never deleted";
}

// A newcomer's sale on the Ditron register of devsim (in-process, on a pseudo-terminal) with the
// pole display: three scanned lines, 50,00 in cash on 42,30.
TEST_F(CounterClosing, ANewcomersSaleOnTheRegisterAndTheDisplay) {
    OwnHome home;
    CDeviceSimulator sim;
    ASSERT_NO_FATAL_FAILURE(ditron(sim));
    auto& reg = *static_cast<CDitronModel*>(sim.Model());
    QString error;
    ASSERT_TRUE(sim.StartPty(&error)) << error.toStdString();
    CVfdSimulator vfd;
    ASSERT_TRUE(vfd.StartPty(&error)) << error.toStdString();
    const QString dispositivi = QStringLiteral("SOFTWARE\\Helmark\\Dispositivi");
    ASSERT_TRUE(CRegistry::WriteString(HKEY_LOCAL_MACHINE, dispositivi, "COM3", sim.SlavePath()));
    ASSERT_TRUE(CRegistry::WriteString(HKEY_LOCAL_MACHINE, dispositivi, "COM2", vfd.SlavePath()));
    sql("UPDATE POSTAZIONE SET ID_STAMPANTE_FISCALE = 'ditronzip', CUSTOMER_DISPLAY = 'VFD P07303', "
        "CUSTOMER_DISPLAY_PARAMETRI = 'COM2'");
    article("V", "Vino", "8005", "ES", "20.1", "20.1");
    // The counter-sale causal a new database proposes.
    setting("default/banco/causale_predefinita", "46");
    const int before = reg.Counter();
    {
        auto d = closingDesk();
        for (const char* code : {"8002", "8003", "8005"})
            scan(*d, code);
        ASSERT_EQ(d->GetEditTotale()->Get_Number(), dec("42.3"));
        bool offered = false;
        d->m_answer = [&offered](CDlgChiusuraVendita& dlg) {
            offered = dlg.m_btnScontrino->isEnabled();
            for (int r = 0; r < dlg.m_List->GetItemCount(); ++r)
                if (dlg.m_List->GetItemData(r, 0) == 1)
                    dlg.m_List->EditItemText(r, 1, "50");
            dlg.m_btnScontrino->click();
            return dlg.OnEventOK() ? IDOK : IDCANCEL;
        };
        d->OnDeskChiudi();
        EXPECT_TRUE(offered) << "the register can print a receipt";
        EXPECT_EQ(m_boxes.Count(), 0) << m_boxes.LastText().toStdString();
        EXPECT_EQ(stato(*d), "CHIUSO");
        EXPECT_EQ(m_errors, 0);
        EXPECT_EQ(d->GetChildPostazione().GetIdCausale(), 46);
    }
    EXPECT_EQ(count("DOCUMENTO"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VOCI_DOCUMENTO"), "3");
    EXPECT_EQ(payments(), "1:42.30");
    EXPECT_TRUE(value("SELECT NOTA FROM DOCUMENTO").contains("Sco. Fisc")) << value("SELECT NOTA FROM DOCUMENTO").toStdString();
    EXPECT_EQ(reg.Counter(), before + 1) << "one receipt";
    EXPECT_EQ(reg.Commands().filter("CHIUS TEND").size(), 1);
    EXPECT_EQ(value("SELECT CAST(CAST(ESISTENZA AS NUMERIC(18,3)) AS VARCHAR(20)) FROM ARTICOLO_ESISTENZA WHERE "
                    "ID_ARTICOLO = 'C'"),
              "-1.000");
    // The workstation's takings of the day.
    EXPECT_EQ(value("SELECT CAST(SUM(CAST(P.VALORE AS NUMERIC(18,2))) AS VARCHAR(20)) FROM PAGAMENTO_BANCO_COMPLETO P JOIN DOCUMENTO D "
                    "ON D.ID = P.ID_DOCUMENTO WHERE D.POSTAZIONE = 'Cassa 1' AND D.DATA_DOCUMENTO = DATE '2026-06-15'"),
              "42.30");
    WaitUntil([&] { return vfd.Transcript().contains("7,70"); });
    const QByteArray t = vfd.Transcript();
    EXPECT_TRUE(t.contains("42,30")) << t.toStdString();
    EXPECT_TRUE(t.contains("7,70")) << t.toStdString();
    // The daily report of that day (model 216) reads the sale's cash.
    const QString report = dailyReportPdf(home.data.path(), "2026-06-15", params());
    EXPECT_TRUE(report.contains(QRegularExpression("CONTANTI +1 +42,30\\n"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QRegularExpression("Totale incassi +42,30\\n"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QRegularExpression("Contanti netti in cassa +42,30\\n"))) << report.toStdString();
    CRegistry::DeleteValue(HKEY_LOCAL_MACHINE, dispositivi, "COM3");
    CRegistry::DeleteValue(HKEY_LOCAL_MACHINE, dispositivi, "COM2");
}

// A register on the network: the workstation's parameters name its address, and the sale's
// receipt reaches it there (no serial port configured at all).
TEST_F(CounterClosing, TheReceiptReachesARegisterOnTheNetwork) {
    OwnHome home;
    CDeviceSimulator sim;
    ASSERT_NO_FATAL_FAILURE(ditron(sim));
    auto& reg = *static_cast<CDitronModel*>(sim.Model());
    QString error;
    ASSERT_TRUE(sim.StartTcp(0, &error)) << error.toStdString();
    db().ExecuteSQL("UPDATE POSTAZIONE SET ID_STAMPANTE_FISCALE = 'ditronzip', PARAMETRI = ?",
                    {QStringLiteral("tcp=127.0.0.1:%1").arg(sim.TcpPort())});
    setting("default/banco/causale_predefinita", "46");
    const int before = reg.Counter();
    {
        auto d = sale(1, "20");
        d->OnDeskChiudi();
        EXPECT_EQ(stato(*d), "CHIUSO") << texts().join('|').toStdString();
        EXPECT_EQ(m_errors, 0);
    }
    EXPECT_EQ(reg.Counter(), before + 1) << "one receipt";
    EXPECT_EQ(count("SCONTRINO_DA_VERIFICARE"), "0");
    sim.Stop();
}

// The workstation changed after the first start, from its list: this PC's register named in
// its form as the form says ("tcp=HOST:PORTA" in "Parametri"), and the next sale of the counter
// already open prints its receipt there, not on the register it had.
TEST_F(CounterClosing, ARegisterChosenInTheWorkstationListPrintsTheNextReceipt) {
    OwnHome home;
    CDeviceSimulator sim;
    ASSERT_NO_FATAL_FAILURE(ditron(sim));
    auto& reg = *static_cast<CDitronModel*>(sim.Model());
    QString error;
    ASSERT_TRUE(sim.StartTcp(0, &error)) << error.toStdString();
    setting("default/banco/causale_predefinita", "46");
    const int before = reg.Counter();
    auto d = sale(1, "20");

    CDlgListaPostazioni list(nullptr, &db());
    list.SetOperation(eOperationList);
    list.show();
    auto* rows = static_cast<CDorvoListCtrl*>(list.GetDlgItem(CDorvoListDialogCore::IDC_LIST));
    ASSERT_NE(rows, nullptr);
    int row = -1;
    for (int r = 0; r < rows->GetItemCount(); ++r)
        if (rows->GetItemText(r, 0) == "Cassa 1")
            row = r;
    ASSERT_GE(row, 0);
    rows->UnselectAllItems();
    rows->SelectItem(row, true);
    const QString address = QStringLiteral("tcp=127.0.0.1:%1").arg(sim.TcpPort());
    bool shown = false;
    whenShown<CDlgPostazione>([&](CDlgPostazione* form) {
        shown = true;
        auto* parametri = static_cast<QLineEdit*>(form->GetDlgItem(CDlgPostazione::IDC_PARAMETRI));
        EXPECT_EQ(parametri->placeholderText(), "tcp=HOST:PORTA");
        bool told = false;
        for (QLabel* label : form->findChildren<QLabel*>())
            told = told || label->text().contains("\"Parametri\" tcp=HOST:PORTA");
        EXPECT_TRUE(told);
        auto* modello = static_cast<CExtComboBox*>(form->GetDlgItem(CDlgPostazione::IDC_MODELLO));
        const int index = modello->FindStringExact(-1, "Ditron Zip");
        ASSERT_GE(index, 0);
        modello->setCurrentIndex(index);
        emit modello->activated(index);
        parametri->setText(address);
        click(form, IDOK);
    });
    list.OnEventUpdate();
    EXPECT_TRUE(shown);
    EXPECT_EQ(value("SELECT ID_STAMPANTE_FISCALE || '|' || PARAMETRI FROM POSTAZIONE WHERE ID = 'Cassa 1'"),
              "ditronzip|" + address);
    EXPECT_EQ(rows->GetItemText(row, 5), address);

    d->OnDeskChiudi();
    EXPECT_EQ(stato(*d), "CHIUSO") << texts().join('|').toStdString();
    EXPECT_EQ(m_errors, 0);
    EXPECT_EQ(reg.Counter(), before + 1) << "the receipt on the register chosen";
    EXPECT_TRUE(g_printer.calls.isEmpty()) << "none on the register it had: " << g_printer.calls.join('|').toStdString();
    sim.Stop();
}

// The register's faults during a sale's receipt, on devsim. Frames after the lines are scanned:
// 1 the clock query of Open, 2 the counter, 3 CLEAR, 4 CHIAVE REG, 5-7 the three sales, 8 SUBT,
// 9 ALLEG ON, 10 the cash tender. A sale never gets two receipts.
TEST_F(CounterClosing, TheRegistersFaultsNeverGiveTwoReceipts) {
    OwnHome home;
    const QString dispositivi = QStringLiteral("SOFTWARE\\Helmark\\Dispositivi");
    article("V", "Vino", "8005", "ES", "20.1", "20.1");
    setting("default/banco/causale_predefinita", "46");
    // The register on a new pseudo-terminal named by COM3.
    auto registro = [&](std::unique_ptr<CDeviceSimulator>& sim) {
        sim = std::make_unique<CDeviceSimulator>();
        ASSERT_NO_FATAL_FAILURE(ditron(*sim));
        QString error;
        ASSERT_TRUE(sim->StartPty(&error)) << error.toStdString();
        ASSERT_TRUE(CRegistry::WriteString(HKEY_LOCAL_MACHINE, dispositivi, "COM3", sim->SlavePath()));
    };
    sql("UPDATE POSTAZIONE SET ID_STAMPANTE_FISCALE = 'ditronzip'");
    const QString verifica = QStringLiteral("Non è stato possibile verificare se lo scontrino è stato stampato.");
    const struct {
        const char* name;
        const char* fault; // %1: the frame number where it strikes, %2 the next one
        int frame;
        const char* state;
        const char* documents;
        const char* toVerify;
        int receipts;
        bool told;
    } cases[] = {
        {"paper out at the first sale", "paper-out@%1,paper-in@%2", 5, "PRONTO", "0", "0", 0, false},
        {"silent from the tender", "silent@%1", 10, "CHIUSO", "1", "1", 0, true},
        {"partial reply to the tender", "partial@%1", 10, "CHIUSO", "1", "0", 1, false},
        {"hang-up after the tender", "hangup-after@%1", 10, "CHIUSO", "1", "1", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sql("DELETE FROM DOCUMENTO");
        m_boxes.Clear();
        m_errors = 0;
        std::unique_ptr<CDeviceSimulator> sim;
        registro(sim);
        auto d = closingDesk();
        for (const char* code : {"8002", "8003", "8005"})
            scan(*d, code);
        auto* reg = static_cast<CDitronModel*>(sim->Model());
        const int before = reg->Counter();
        QString error;
        const int frame = sim->Frames() + c.frame;
        QString fault = QString::fromLatin1(c.fault).arg(frame);
        if (fault.contains("%2"))
            fault = fault.arg(frame + 1);
        ASSERT_TRUE(sim->SetFaults(fault, &error))
            << error.toStdString();
        d->m_answer = [](CDlgChiusuraVendita& dlg) {
            for (int r = 0; r < dlg.m_List->GetItemCount(); ++r)
                if (dlg.m_List->GetItemData(r, 0) == 1)
                    dlg.m_List->EditItemText(r, 1, "42.3");
            dlg.m_btnScontrino->click();
            return dlg.OnEventOK() ? IDOK : IDCANCEL;
        };
        d->OnDeskChiudi();
        EXPECT_EQ(stato(*d), c.state);
        EXPECT_EQ(count("DOCUMENTO"), c.documents);
        EXPECT_EQ(count("SCONTRINO_DA_VERIFICARE"), c.toVerify);
        EXPECT_EQ(reg->Counter() - before, c.receipts);
        EXPECT_EQ(texts().join('|').contains(verifica), c.told) << texts().join('|').toStdString();
        // The printer's error dialog, whenever the receipt is not known printed.
        EXPECT_EQ(m_errors, c.receipts == 0 || c.told ? 1 : 0);
        if (QByteArray(c.state) == "PRONTO") {
            // Closed again once the paper is in: one receipt.
            d->OnDeskChiudi();
            EXPECT_EQ(stato(*d), "CHIUSO");
            EXPECT_EQ(reg->Counter() - before, 1);
            EXPECT_EQ(count("DOCUMENTO"), "1");
        } else if (QByteArray(c.toVerify) == "1" && c.receipts == 0) {
            // The register back (a new line): "Emetti scontrino" leaves one receipt.
            std::unique_ptr<CDeviceSimulator> back;
            registro(back);
            auto* reg2 = static_cast<CDitronModel*>(back->Model());
            const int before2 = reg2->Counter();
            whenShown<CDlgScontriniDaVerificare>([](CDlgScontriniDaVerificare* l) {
                l->m_List->SelectItem(0, true);
                l->m_btnEmetti->click();
                l->reject();
            });
            d->ComandiProc(CChildDesk::ID_SCONTRINI_DA_VERIFICARE);
            EXPECT_EQ(reg2->Counter() - before2, 1);
            EXPECT_EQ(count("SCONTRINO_DA_VERIFICARE"), "0");
            back->Stop();
        }
        d.reset();
        sim->Stop();
    }
    CRegistry::DeleteValue(HKEY_LOCAL_MACHINE, dispositivi, "COM3");
}

// A number taken between the start of the sale and F4 is not taken twice: the day's sales of
// the workstation go on from the last, a causal's counter gives its next number.
TEST_F(CounterClosing, ANumberTakenMeanwhileGivesTheNext) {
    auto other = [this](long number, long causal) {
        db().ExecuteSQL("INSERT INTO DOCUMENTO (ID_CAUSALE, ID_SOCIETA, ID_DEPOSITO, DATA_DOCUMENTO, DATA_MOVIMENTO, "
                        "ANNO, NUMERO, SERIE, POSTAZIONE) VALUES (?, 1, 10, ?, ?, 2026, ?, ?, 'Cassa 1')",
                        {qlonglong(causal), QDateTime(QDate(2026, 6, 15), QTime()), QDateTime(QDate(2026, 6, 15), QTime()),
                         qlonglong(number), causal == kNumerata ? QStringLiteral("R") : QStringLiteral(" ")});
    };
    {
        auto d = sale(0);
        EXPECT_EQ(d->GetChildPostazione().GetNumero(), "1");
        other(1, kVendita);
        d->OnDeskChiudi();
        EXPECT_EQ(value("SELECT MAX(NUMERO) FROM DOCUMENTO WHERE POSTAZIONE = 'Cassa 1' AND ID_CAUSALE = 301"), "2");
        EXPECT_EQ(count("DOCUMENTO"), "2");
    }
    db().ExecuteSQL("INSERT INTO PROGRESSIVO (ID, NUMERO, ANNO, SERIE, RESET_NEW_YEAR, ID_SOCIETA) VALUES ('RB', 33, "
                    "2026, 'R', 0, 1)");
    db().ExecuteSQL("INSERT INTO PROGRESSIVO_CAUSALE (ID_PROGRESSIVO, ANNO_PROGRESSIVO, ID_CAUSALE, ID_SOCIETA) VALUES "
                    "('RB', 2026, 303, 1)");
    auto d = closingDesk();
    d->GetChildPostazione().SelezionaCausale(kNumerata);
    EXPECT_EQ(d->GetChildPostazione().GetNumero(), "33");
    scan(*d, "A");
    // Another workstation takes 33 from the counter.
    other(33, kNumerata);
    sql("UPDATE PROGRESSIVO SET NUMERO = 34 WHERE ID = 'RB'");
    d->m_answer = [](CDlgChiusuraVendita& dlg) {
        dlg.m_btnNonStampare->click();
        return dlg.OnEventOK() ? IDOK : IDCANCEL;
    };
    m_boxes.Answer(IDYES); // nothing paid: go on
    d->OnDeskChiudi();
    EXPECT_EQ(value("SELECT MAX(NUMERO) FROM DOCUMENTO WHERE ID_CAUSALE = 303"), "34");
    EXPECT_EQ(value("SELECT COUNT(*) FROM DOCUMENTO WHERE ID_CAUSALE = 303 AND NUMERO = 33"), "1");
    EXPECT_EQ(value("SELECT NUMERO FROM PROGRESSIVO WHERE ID = 'RB'"), "35");
}

// With the payment-type menu, the chosen counter type carries the whole total into the closing
// dialog; "Chiudi menù" closes nothing.
TEST_F(CounterClosing, ThePaymentTypeMenuPresetsTheDialog) {
    setting("default/banco/menutipopagamento", "1");
    auto scegli = [](const QString& voce) {
        QTimer::singleShot(0, [voce] {
            QTimer* poll = new QTimer(qApp);
            poll->setInterval(5);
            QObject::connect(poll, &QTimer::timeout, poll, [poll, voce] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu)
                    return;
                poll->stop();
                poll->deleteLater();
                for (QAction* a : menu->actions())
                    if (a->text() == voce) {
                        menu->setActiveAction(a);
                        QTest::keyClick(menu, Qt::Key_Return);
                    }
            });
            poll->start();
        });
    };
    auto d = closingDesk();
    scan(*d, "A");
    scan(*d, "B");
    Decimal pagato(-1);
    d->m_answer = [&pagato](CDlgChiusuraVendita& dlg) {
        pagato = dlg.m_editPagato->Get_Number();
        dlg.m_btnNonStampare->click();
        return dlg.OnEventOK() ? IDOK : IDCANCEL;
    };
    scegli(QStringLiteral("Chiudi menù"));
    d->OnDeskChiudi();
    EXPECT_EQ(d->m_dialogs, 0);
    EXPECT_EQ(stato(*d), "PRONTO");
    scegli(QStringLiteral("CARTA DI CREDITO"));
    d->OnDeskChiudi();
    EXPECT_EQ(pagato, dec("17.2"));
    EXPECT_EQ(payments(), "2:17.20");
    EXPECT_EQ(stato(*d), "CHIUSO");
}


// ---- the register on devsim: the workstation's printer key, its port or network address ----

// A register of devsim for the workstation: one of the makers, on TCP or on a pseudo-terminal
// named by the workstation's port 3.
struct Registro {
    const char* key;  // the workstation's printer key
    const char* mode; // devsim's mode
    bool tcp;
    std::unique_ptr<CDeviceSimulator> sim;

    bool ditron() const { return QByteArray(mode) == "ditron"; }
    CDitronModel* reg() const { return static_cast<CDitronModel*>(sim->Model()); }
    CAutomationModel* obj() const { return static_cast<CAutomationModel*>(sim->Model()); }
    // The receipts the register closed.
    int receipts() const { return ditron() ? reg()->Counter() - 41 : obj()->ReceiptsCompleted(); }
};

const QString kDispositivi = QStringLiteral("SOFTWARE\\Helmark\\Dispositivi");

// A counter test whose workstation prints on a register of devsim, the program's files in a
// data folder of the test's own.
class CounterRegister : public CounterClosing {
protected:
    void SetUp() override {
        CounterClosing::SetUp();
        setting("default/banco/causale_predefinita", "46");
        // The simulators answer at once: a silent register is found out in 2 s (the devices'
        // own tests keep one case on the link's real time-out).
        CDeviceLink::SetReplyTimeoutMs(2000);
    }
    void TearDown() override {
        CDeviceLink::SetReplyTimeoutMs(CDeviceLink::DefaultReplyTimeoutMs);
        CStampanteFiscaleDitronZip::SetVerifyPauseMs(CStampanteFiscaleDitronZip::DefaultVerifyPauseMs);
        CRegistry::DeleteValue(HKEY_LOCAL_MACHINE, kDispositivi, "COM3");
        CounterClosing::TearDown();
    }
    // A Ditron register that stays off while the outcome of a receipt is asked: the pauses
    // between the asks, time for a register to come back, change nothing there and are
    // shortened.
    static void staysOffWhileAsked() { CStampanteFiscaleDitronZip::SetVerifyPauseMs(20); }
    // Starts the register and points the workstation at it.
    void start(Registro& r) {
        r.sim = std::make_unique<CDeviceSimulator>();
        QString error;
        ASSERT_TRUE(r.sim->SetMode(QString::fromLatin1(r.mode), &error)) << error.toStdString();
        if (r.ditron())
            r.reg()->SetClock(CClock::Now());
        if (r.tcp) {
            ASSERT_TRUE(r.sim->StartTcp(0, &error)) << error.toStdString();
            db().ExecuteSQL("UPDATE POSTAZIONE SET ID_STAMPANTE_FISCALE = ?, PORTA = 3, PARAMETRI = ?",
                            {QString::fromLatin1(r.key), QStringLiteral("tcp=127.0.0.1:%1").arg(r.sim->TcpPort())});
        } else {
            ASSERT_TRUE(r.sim->StartPty(&error)) << error.toStdString();
            ASSERT_TRUE(CRegistry::WriteString(HKEY_LOCAL_MACHINE, kDispositivi, "COM3", r.sim->SlavePath()));
            db().ExecuteSQL("UPDATE POSTAZIONE SET ID_STAMPANTE_FISCALE = ?, PORTA = 3, PARAMETRI = NULL",
                            {QString::fromLatin1(r.key)});
        }
    }
    // A fault striking at `frame`, counted from the register's next frame (%1 in `fault`).
    static void arm(Registro& r, const char* fault, int frame) {
        QString error;
        ASSERT_TRUE(r.sim->SetFaults(QString::fromLatin1(fault).arg(r.sim->Frames() + frame), &error))
            << error.toStdString();
    }
    // Pasta (5) and Olio (12.20) closed with a receipt, paid as given (payment type, amount).
    std::unique_ptr<CClosingDesk> receiptSale(QList<QPair<int, QString>> paid = {{1, "20"}}) {
        auto d = closingDesk();
        scan(*d, "A");
        scan(*d, "B");
        d->m_answer = [paid](CDlgChiusuraVendita& dlg) {
            for (int r = 0; r < dlg.m_List->GetItemCount(); ++r)
                for (const auto& p : paid)
                    if (dlg.m_List->GetItemData(r, 0) == DWORD(p.first))
                        dlg.m_List->EditItemText(r, 1, p.second);
            dlg.m_btnScontrino->click();
            return dlg.OnEventOK() ? IDOK : IDCANCEL;
        };
        return d;
    }
    // "Emetti scontrino" on the one sale to verify; the rows left in the list.
    int emetti(CChildDesk& d) {
        int left = -1;
        whenShown<CDlgScontriniDaVerificare>([&left](CDlgScontriniDaVerificare* l) {
            l->m_List->SelectItem(0, true);
            l->m_btnEmetti->click();
            left = l->m_List->GetItemCount();
            l->reject();
        });
        d.ComandiProc(CChildDesk::ID_SCONTRINI_DA_VERIFICARE);
        return left;
    }
    // The case's screen and register gone, its sales deleted.
    void finish(std::unique_ptr<CClosingDesk>& d, Registro& r) {
        d.reset();
        r.sim->Stop();
        sql("DELETE FROM DOCUMENTO");
    }
    static QString cassa(const char* file) {
        return QDir(CCassaFolder::Path(QStringLiteral("Cassa 1"))).filePath(QString::fromLatin1(file));
    }
    static QString read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    static bool asked(const CMessageBoxResponder& boxes) {
        for (const MessageBoxRequest& r : boxes.Requests())
            if (r.text.contains("NON risulta stampato sul misuratore?"))
                return true;
        return false;
    }
};

// The workstation's port and address reach every driver before it binds its device: Ditron,
// Epson and RCH Nucleo, on the network and on the line named by port 3, print one receipt, and
// the driver's files are in the workstation's folder.
TEST_F(CounterRegister, EveryDriverTalksToTheWorkstationsPort) {
    const struct {
        const char* key;
        const char* mode;
        const char* linkLog;
    } makers[] = {
        {"ditronzip", "ditron", "DITRON.LOG"},
        {"epsonfp90", "epson", "LINKLOG.TXT"},
        {"rchnucleo", "nucleo", "LINKLOG.TXT"},
    };
    for (const auto& m : makers) {
        for (const bool tcp : {true, false}) {
            SCOPED_TRACE(std::string(m.mode) + (tcp ? " tcp" : " pty"));
            OwnHome home;
            Registro r{m.key, m.mode, tcp, nullptr};
            ASSERT_NO_FATAL_FAILURE(start(r));
            m_errors = 0;
            m_boxes.Clear();
            auto d = receiptSale();
            d->OnDeskChiudi();
            EXPECT_EQ(stato(*d), "CHIUSO") << texts().join('|').toStdString();
            EXPECT_EQ(m_errors, 0) << read(cassa("ERRFILE.TXT")).toStdString();
            EXPECT_EQ(r.receipts(), 1);
            EXPECT_EQ(count("SCONTRINO_DA_VERIFICARE"), "0");
            EXPECT_TRUE(QFile::exists(cassa(m.linkLog))) << cassa(m.linkLog).toStdString();
            EXPECT_FALSE(QDir(QDir(home.data.path()).filePath("cassa/_")).exists()) << "no file outside its folder";
            if (QByteArray(m.mode) == "epson") {
                EXPECT_TRUE(r.obj()->Calls().contains("Porta(3)")) << r.obj()->Calls().join(' ').toStdString();
            }
            finish(d, r);
        }
    }
}

// A Ditron register on the network that drops the line after the tender and is back at once (or
// after 0.3 s): the check of the outcome calls it again and finds the receipt printed.
TEST_F(CounterRegister, ADitronOnTheNetworkIsCalledAgainToCheckTheReceipt) {
    // Frames: 1 the clock query of Open, 2 the counter, 3 CLEAR, 4 CHIAVE REG, 5-6 the sales,
    // 7 SUBT, 8 ALLEG ON, 9 the cash tender.
    for (const char* fault : {"hangup-after@%1", "powercut@%1:300"}) {
        SCOPED_TRACE(fault);
        OwnHome home;
        Registro r{"ditronzip", "ditron", true, nullptr};
        ASSERT_NO_FATAL_FAILURE(start(r));
        m_boxes.Clear();
        m_errors = 0;
        auto d = receiptSale();
        ASSERT_NO_FATAL_FAILURE(arm(r, fault, 9));
        d->OnDeskChiudi();
        EXPECT_EQ(stato(*d), "CHIUSO");
        EXPECT_EQ(count("SCONTRINO_DA_VERIFICARE"), "0");
        EXPECT_EQ(r.receipts(), 1);
        EXPECT_EQ(m_errors, 0) << read(cassa("ERRFILE.TXT")).toStdString();
        EXPECT_TRUE(value("SELECT NOTA FROM DOCUMENTO").contains("Sco. Fisc 42"))
            << value("SELECT NOTA FROM DOCUMENTO").toStdString();
        finish(d, r);
    }
}

// An Epson printer whose line drops: before any payment the printer closed no receipt (the sale
// is undone and the receipt left open is voided before the next one); from the payment on the
// sale waits to be verified.
TEST_F(CounterRegister, AnEpsonHangUpBeforeThePaymentUndoesTheSale) {
    // Frames: 1-4 the opening, 5-6 the sales, 7 the subtotal, 8 the payment.
    OwnHome home;
    Registro r{"epsonfp90", "epson", true, nullptr};
    ASSERT_NO_FATAL_FAILURE(start(r));
    auto d = receiptSale();
    ASSERT_NO_FATAL_FAILURE(arm(r, "hangup@%1", 5));
    d->OnDeskChiudi();
    EXPECT_EQ(stato(*d), "PRONTO");
    EXPECT_EQ(count("DOCUMENTO"), "0");
    EXPECT_EQ(count("SCONTRINO_DA_VERIFICARE"), "0");
    EXPECT_EQ(m_errors, 1);
    d->OnDeskChiudi(); // F4 again
    EXPECT_EQ(stato(*d), "CHIUSO");
    EXPECT_EQ(r.receipts(), 1);
    const QList<CAutomationModel::CReceipt> receipts = r.obj()->Receipts();
    ASSERT_EQ(receipts.size(), 2);
    EXPECT_EQ(receipts[0].state, CAutomationModel::eVoided);
    EXPECT_EQ(receipts[1].state, CAutomationModel::eClosed);
    EXPECT_EQ(receipts[1].sales.size(), 2) << "the receipt holds this sale's lines only";
    finish(d, r);
    Registro again{"epsonfp90", "epson", true, nullptr};
    ASSERT_NO_FATAL_FAILURE(start(again));
    auto e = receiptSale();
    ASSERT_NO_FATAL_FAILURE(arm(again, "hangup@%1", 8));
    e->OnDeskChiudi();
    EXPECT_EQ(stato(*e), "CHIUSO");
    EXPECT_EQ(count("SCONTRINO_DA_VERIFICARE"), "1");
    e.reset();
    again.sim->Stop();
}

// The last payment of an Epson receipt unanswered: the error files tell the one outcome that
// holds, voided (the payment never reached the printer) or not verifiable (it did).
TEST_F(CounterRegister, AnEpsonLostPaymentTellsOneOutcome) {
    const struct {
        const char* fault;
        const char* state;
        const char* toVerify;
        bool voided;
    } cases[] = {
        {"lost@%1", "PRONTO", "0", true},
        {"powercut@%1:1500", "CHIUSO", "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        OwnHome home;
        Registro r{"epsonfp90", "epson", false, nullptr};
        ASSERT_NO_FATAL_FAILURE(start(r));
        auto d = receiptSale();
        ASSERT_NO_FATAL_FAILURE(arm(r, c.fault, 8));
        d->OnDeskChiudi();
        EXPECT_EQ(stato(*d), c.state);
        EXPECT_EQ(count("SCONTRINO_DA_VERIFICARE"), c.toVerify);
        const QString log = read(cassa("LOGFILE.TXT"));
        const QString err = read(cassa("ERRFILE.TXT"));
        EXPECT_EQ(log.contains("ANNULLATO"), c.voided) << log.toStdString();
        EXPECT_EQ((log + err).contains("non verificabile"), !c.voided) << (log + err).toStdString();
        finish(d, r);
    }
}

// A sale whose receipt is cut off at `frame` (Ditron 9 the first tender; Epson 7 the subtotal,
// 8 the payment), then "Emetti scontrino" on it.
enum PowerAfter { eBack, eSilent };
struct ReceiptToVerify {
    const char* name;
    const char* mode;
    const char* key;
    int frame;
    bool twoPayments;
    PowerAfter after; // eBack: the power is back before "Emetti"; eSilent: it is not
    const char* listed;
    int receipts;     // after "Emetti"
    const char* left; // the sales still to verify after "Emetti"
    bool asked;
};
const ReceiptToVerify kReceiptsToVerify[] = {
    {"DitronCutAtTheLastTender", "ditron", "ditronzip", 9, false, eBack, "1", 1, "0", false},
    {"DitronCutBeforeTheLastTender", "ditron", "ditronzip", 9, true, eBack, "1", 1, "0", false},
    {"DitronStillSilent", "ditron", "ditronzip", 9, false, eSilent, "1", 1, "1", false},
    {"EpsonCutAtTheLastTender", "epson", "epsonfp90", 8, false, eBack, "1", 1, "1", true},
    {"EpsonCutBeforeTheTender", "epson", "epsonfp90", 7, false, eBack, "0", 1, "0", false},
    {"EpsonStillSilent", "epson", "epsonfp90", 8, false, eSilent, "1", 1, "1", true},
};

// A row of the table above, on the network (true) or on a serial line.
class CounterRegisterVerify : public CounterRegister,
                              public ::testing::WithParamInterface<std::tuple<int, bool>> {};

// "Emetti scontrino" asks the register before it prints. The register loses its power while it
// runs the last tender and comes back with the receipt printed: the sale takes the register's
// number, nothing is printed again. Lost before the last tender, the receipt is gone: it is
// printed once. A register that does not answer prints nothing and the sale stays listed. A
// printer that reads no counter (Epson) leaves it to the cashier, No the default.
TEST_P(CounterRegisterVerify, AReceiptToVerifyIsPrintedOnlyWhenTheRegisterSaysItWasNot) {
    const QList<QPair<int, QString>> cash{{1, "20"}};
    const QList<QPair<int, QString>> cardAndCash{{1, "10"}, {2, "7.20"}};
    const ReceiptToVerify& c = kReceiptsToVerify[std::get<0>(GetParam())];
    const bool tcp = std::get<1>(GetParam());
    // The power comes back only after the closing, and for the silent ones never.
    staysOffWhileAsked();
    OwnHome home;
    Registro r{c.key, c.mode, tcp, nullptr};
    ASSERT_NO_FATAL_FAILURE(start(r));
    auto d = receiptSale(c.twoPayments ? cardAndCash : cash);
    ASSERT_NO_FATAL_FAILURE(arm(r, "powercut@%1:600000", c.frame));
    d->OnDeskChiudi();
    EXPECT_TRUE(r.sim->PowerCut());
    EXPECT_EQ(count("SCONTRINO_DA_VERIFICARE"), c.listed);
    EXPECT_EQ(stato(*d), QByteArray(c.listed) == "1" ? "CHIUSO" : "PRONTO");
    if (c.after == eBack)
        r.sim->EndPowerCut();
    m_boxes.Clear();
    m_errors = 0;
    if (QByteArray(c.listed) == "1") {
        EXPECT_EQ(emetti(*d), QString::fromLatin1(c.left).toInt());
    } else {
        d->OnDeskChiudi(); // the sale undone is closed again
        EXPECT_EQ(stato(*d), "CHIUSO");
    }
    EXPECT_EQ(r.receipts(), c.receipts);
    EXPECT_EQ(count("SCONTRINO_DA_VERIFICARE"), c.left);
    EXPECT_EQ(asked(m_boxes), c.asked);
    EXPECT_EQ(count("DOCUMENTO"), "1") << "a sale to verify is never deleted";
    if (r.ditron() && c.after == eBack) {
        EXPECT_TRUE(value("SELECT NOTA FROM DOCUMENTO").contains("Sco. Fisc 42"))
            << value("SELECT NOTA FROM DOCUMENTO").toStdString();
    }
    if (c.after == eSilent) {
        EXPECT_EQ(m_errors, r.ditron() ? 1 : 0) << "the register did not answer";
    }
    finish(d, r);
}

INSTANTIATE_TEST_SUITE_P(Registers, CounterRegisterVerify,
                         ::testing::Combine(::testing::Range(0, int(std::size(kReceiptsToVerify))),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
                             return std::string(kReceiptsToVerify[std::get<0>(info.param)].name) +
                                    (std::get<1>(info.param) ? "_tcp" : "_pty");
                         });

// A later receipt of the workstation settles the counter kept by a sale to verify: one receipt
// more before it means that sale's receipt was printed.
TEST_F(CounterRegister, TheNextReceiptSettlesTheOneToVerify) {
    staysOffWhileAsked();
    OwnHome home;
    Registro r{"ditronzip", "ditron", true, nullptr};
    ASSERT_NO_FATAL_FAILURE(start(r));
    {
        auto d = receiptSale();
        ASSERT_NO_FATAL_FAILURE(arm(r, "powercut@%1:600000", 9));
        d->OnDeskChiudi();
    }
    ASSERT_EQ(count("SCONTRINO_DA_VERIFICARE"), "1");
    r.sim->EndPowerCut();
    auto next = receiptSale();
    next->OnDeskChiudi();
    EXPECT_EQ(stato(*next), "CHIUSO");
    EXPECT_EQ(r.receipts(), 2);
    EXPECT_EQ(count("SCONTRINO_DA_VERIFICARE"), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM DOCUMENTO WHERE NOTA CONTAINING 'Sco. Fisc 42'"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM DOCUMENTO WHERE NOTA CONTAINING 'Sco. Fisc 43'"), "1");
    next.reset();
    r.sim->Stop();
}

// With the payments' windows registered, a closed sale with the journal key on writes one
// cash-journal entry per payment, with the sale's operator as collaborator.
TEST_F(CounterClosing, TheSalesPaymentsReachTheCashJournal) {
    Effetti::Registra();
    setting("default/banco/registra_pagamenti_su_conto_predefinito", "1");
    auto d = sale(1);
    d->OnDeskChiudi();
    Effetti::Rimuovi();
    EXPECT_EQ(count("DOCUMENTO"), "1");
    EXPECT_EQ(count("EFFETTO"), "1");
    QSqlQuery q(db().Connection());
    ASSERT_TRUE(q.exec("SELECT V.DESCRIZIONE, V.IMPORTO, V.ID_EFFETTO, E.ID, V.ANNO FROM VOCE_GIORNALE_CASSA V "
                       "JOIN EFFETTO E ON E.ID = V.ID_EFFETTO"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Corrispettivo");
    EXPECT_FALSE(q.next());
}

TEST_F(CounterPricesWithVat, EveryCounterScreenChargesQuantityTimesThePriceWithVat) {
    // 3x2 on another article of 1.15 at 10 %; a group of goods sold at a typed price (22 %).
    promotion(1, 2, "3", {"H"}, "MXN_PARTE_N", "'2'");
    sql("INSERT INTO GRUPPO (ID, DESCRIZIONE) VALUES ('G1', 'Frutta')");
    struct Schermo {
        const char* nome;
        std::function<std::unique_ptr<CChildDesk>()> apri;
        int colonnaTotale;
        const char* prefissoEan; // the fashion screen sells the garments
        bool bilancia;           // reads the scale's labels
    };
    const Schermo schermi[] = {
        {"magazzino", [this] { return showScreen<CSellingScreen<CChildDeskMagazzino>>(CChildDeskMagazzino::IDD); },
         CChildDeskMagazzino::cTotale, "", true},
        {"touch",
         [this] { return showScreen<CSellingScreen<CChildDeskTouch>>(CChildDeskTouch::IDD, 1200, 800); },
         CChildDeskTouch::cTotale, "", true},
        {"moda", [this] { return showScreen<CSellingScreen<CChildDeskModa>>(CChildDeskModa::IDD); },
         CChildDeskModa::cTotale, "9", false},
    };
    // The quantity typed and "*" pressed, then the code scanned, as at the till; a group's
    // price typed and confirmed.
    auto vendi = [](CChildDesk& d, const char* quantita, const QString& codice) {
        d.GetEditCodice()->setFocus();
        d.GetEditCodice()->setText(quantita);
        QTest::keyClick(d.GetEditCodice(), Qt::Key_Asterisk);
        d.GetEditCodice()->setText(codice);
        QTest::keyClick(d.GetEditCodice(), Qt::Key_Return);
        QApplication::processEvents();
    };
    auto vendiGruppo = [&vendi](CChildDesk& d, const char* prezzo) {
        static_cast<QCheckBox*>(d.GetDlgItem(CChildDesk::IDC_VENDITA_SU))->setChecked(true);
        vendi(d, "1", "G1");
        d.GetEditPrezzo()->setFocus();
        d.GetEditPrezzo()->setText(prezzo);
        QTest::keyClick(d.GetEditPrezzo(), Qt::Key_Return);
        QApplication::processEvents();
    };
    auto ean13 = [](const QString& dodici) { return dodici + QLatin1Char(CEANCode::GetEAN13CheckDigit(dodici)); };
    struct Vendita {
        std::vector<std::pair<const char*, QString>> righe; // quantity, code
        const char* gruppo;                                  // the price of a group sold too
        std::vector<const char*> totali;                     // of the rows, as scanned
        const char* totale;
    };
    for (const Schermo& s : schermi) {
        SCOPED_TRACE(s.nome);
        const QString p = QString::fromLatin1(s.prefissoEan);
        std::vector<Vendita> vendite{
            {{{"2", p + "8101"}, {"7", p + "8102"}, {"3", p + "8103"}, {"1", p + "8104"}},
             nullptr,
             {"16", "8.05", "7.5", "0.99"},
             "32.54"},
            // The third piece free: the discount is the piece's price with VAT, to the cent.
            {{{"1", p + "8105"}, {"1", p + "8105"}, {"1", p + "8105"}},
             "1.30",
             {"1.15", "1.15", "1.15", "-1.15", "1.30"},
             "3.60"},
        };
        // Price labels of 1.15 on the article at 10 % and of 2.49 on the one at 22 %.
        if (s.bilancia)
            vendite.push_back({{{"1", ean13("220456000115")}, {"1", ean13("220457000249")}}, nullptr, {"1.15", "2.49"}, "3.64"});
        for (size_t v = 0; v < vendite.size(); ++v) {
            SCOPED_TRACE(v);
            const Vendita& vendita = vendite[v];
            m_boxes.Clear();
            std::unique_ptr<CChildDesk> d = s.apri();
            for (size_t i = 0; i < vendita.righe.size(); ++i) {
                vendi(*d, vendita.righe[i].first, vendita.righe[i].second);
                if (v == 0 && i == 1) {
                    EXPECT_EQ(d->GetEditTotale()->Get_Number(), dec("24.05"));
                }
            }
            if (vendita.gruppo)
                vendiGruppo(*d, vendita.gruppo);
            // The list shows the newest row on top.
            std::vector<Decimal> righe, attese;
            for (int r = d->GetLista().GetItemCount() - 1; r >= 0; --r)
                righe.push_back(dec(d->GetLista().GetItemText(r, s.colonnaTotale).toLatin1().constData()));
            for (const char* t : vendita.totali)
                attese.push_back(dec(t));
            std::sort(righe.begin(), righe.end());
            std::sort(attese.begin(), attese.end());
            EXPECT_EQ(righe, attese);
            EXPECT_EQ(d->GetEditTotale()->Get_Number(), dec(vendita.totale));
            d->OnDeskChiudi();
            ASSERT_EQ(stato(*d), "CHIUSO") << texts().join('|').toStdString();
            EXPECT_EQ(m_errors, 0);
            const long documento = d->GetUltimoDocumentoChiuso();
            EXPECT_EQ(numero("SELECT TOTALE FROM DOCUMENTO WHERE ID = ?", documento), dec(vendita.totale));
            EXPECT_EQ(numero("SELECT SUM(CAST(QUANTITA AS NUMERIC(18,6)) * CAST(PREZZO_IVATO AS NUMERIC(18,6))) "
                             "FROM VOCI_DOCUMENTO_SCONTRINO WHERE ID_DOCUMENTO = ?",
                             documento),
                      dec(vendita.totale));
            EXPECT_EQ(scontrino(), dec(vendita.totale));
            EXPECT_EQ(payments(), QStringLiteral("1:") + vendita.totale);
            sql("DELETE FROM PAGAMENTO_BANCO");
        }
    }
}

} // namespace counter_closing_test
