// Closing a counter sale on the test screen with a recording fiscal printer: the checks before
// the dialog, the sale and its payments saved before the printout, what each outcome of the
// receipt leaves behind, and the failures after the printout that never delete the sale.
#include "CounterFixture.h"

#include "devices/CStampanteFiscaleDummy.h"
#include "devices/CStampanteFiscaleFactory.h"
#include "partners/tests/WhenShown.h"
#include "warehouse/counter/CDlgChiusuraVendita.h"
#include "warehouse/counter/CDlgScontriniDaVerificare.h"
#include "warehouse/documents/CProcessGestisciDocumento.h"

#include "controls/CDorvoListCtrl.h"
#include <QPushButton>
#include <QTimer>
#include <array>

namespace counter_closing_test {

using namespace counter_test;

// What the printer does with the receipts asked of it.
struct Stampante {
    QStringList calls;
    std::array<int, IStampanteFiscale::FeatureCount> features{};
    bool printed = true;
    IStampanteFiscale::EEsitoScontrino failure = IStampanteFiscale::eEsitoNonStampato;
    bool copyFails = false;
};
Stampante g_printer;

class CClosingDriver : public CStampanteFiscaleDummy {
public:
    explicit CClosingDriver(CDatabase* db) : CStampanteFiscaleDummy(db) { m_features = g_printer.features; }
    bool StampaScontrino(long id, Decimal pagato) override {
        g_printer.calls << QStringLiteral("scontrino %1 %2").arg(id).arg(pagato.ToString2(LOCALE_INVARIANT, false));
        return answer();
    }
    bool StampaScontrinoGenerico(long id, Decimal dovuto, Decimal lordo) override {
        g_printer.calls << QStringLiteral("generico %1 %2 %3")
                               .arg(id)
                               .arg(dovuto.ToString2(LOCALE_INVARIANT, false), lordo.ToString2(LOCALE_INVARIANT, false));
        return answer();
    }
    bool PrintDocumentoNonFiscale(long id, Decimal) override {
        g_printer.calls << QStringLiteral("non fiscale %1").arg(id);
        return !g_printer.copyFails;
    }

private:
    bool answer() {
        if (!g_printer.printed)
            SetEsitoScontrino(g_printer.failure);
        return g_printer.printed;
    }
};

IStampanteFiscale* makeClosingDriver(CDatabase* db) {
    return new CClosingDriver(db);
}

// The test screen whose closing dialog is answered by the test.
class CClosingDesk : public CTestDesk {
public:
    using CTestDesk::CTestDesk;
    int MostraChiusuraVendita(CDlgChiusuraVendita& d) override {
        ++m_dialogs;
        d.show();
        const int result = m_answer ? m_answer(d) : (d.OnEventOK() ? IDOK : IDCANCEL);
        d.hide();
        return result;
    }
    std::function<int(CDlgChiusuraVendita&)> m_answer;
    int m_dialogs = 0;
};

class CounterClosing : public CounterFixture {
protected:
    void SetUp() override {
        CounterFixture::SetUp();
        g_printer = Stampante();
        g_printer.features[IStampanteFiscale::eFeaturePrintDocumento] = 1;
        g_printer.features[IStampanteFiscale::eFeatureScontrino] = 1;
        m_previous = CStampanteFiscaleFactory::RegisteredDriver("CStampanteFiscaleDummy");
        CStampanteFiscaleFactory::RegisterDriver("CStampanteFiscaleDummy", &makeClosingDriver);
        sql("UPDATE POSTAZIONE SET ID_STAMPANTE_FISCALE = 'dummy'");
        // The operator of the workstation (the logged user's reference).
        sql("INSERT INTO COLLABORATORE (ID, COGNOME, NOME) VALUES (7, 'Rossi', 'Anna')");
        // Cash is payment type 1 in a new database.
        sql("UPDATE TIPO_PAGAMENTO SET F_TIPO_STAMPA_BANCO = NULL");
        // The printer's error dialog is closed as soon as it shows, and counted.
        m_errorCloser = new QTimer(&m_host);
        m_errorCloser->setInterval(5);
        QObject::connect(m_errorCloser, &QTimer::timeout, m_errorCloser, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (w && w->inherits("CDlgControlloCassaErrore")) {
                ++m_errors;
                static_cast<QDialog*>(w)->reject();
            }
        });
        m_errorCloser->start();
    }
    void TearDown() override {
        CStampanteFiscaleFactory::RegisterDriver("CStampanteFiscaleDummy", m_previous);
        CChildDesk::RegisterProcessiVendita({});
        CProcessGestisciDocumento::RegisterScadenzari({});
        CounterFixture::TearDown();
    }
    std::unique_ptr<CClosingDesk> closingDesk() {
        auto d = std::make_unique<CClosingDesk>(nullptr, &db());
        d->SetOperation(eOperationInsert);
        d->Create(CChildDesk::IDD, &m_host);
        m_host.resize(1000, 700);
        d->resize(1000, 700);
        m_host.show();
        d->show();
        QApplication::processEvents();
        d->ClearControls();
        return d;
    }
    // A sale of Pasta (5) and Olio (12.20), paid in cash as typed, printed as `tipo`.
    std::unique_ptr<CClosingDesk> sale(int tipo, const char* cash = "20") {
        auto d = closingDesk();
        scan(*d, "A");
        scan(*d, "B");
        const QString contanti = QString::fromLatin1(cash);
        d->m_answer = [tipo, contanti](CDlgChiusuraVendita& dlg) {
            for (int r = 0; r < dlg.m_List->GetItemCount(); ++r)
                if (dlg.m_List->GetItemData(r, 0) == 1)
                    dlg.m_List->EditItemText(r, 1, contanti);
            switch (tipo) {
            case 0: dlg.m_btnNonStampare->click(); break;
            case 1: dlg.m_btnScontrino->click(); break;
            case 3: dlg.m_btnStampa->click(); break;
            default: break;
            }
            return dlg.OnEventOK() ? IDOK : IDCANCEL;
        };
        return d;
    }
    static QString stato(CChildDesk& d) {
        return static_cast<QLineEdit*>(d.GetDlgItem(CChildDesk::IDC_STATO))->text();
    }
    QString count(const char* table) {
        return value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
    }
    QString value(const QString& sql) {
        const QList<QVariantList> r = counter_sql::Righe(&db(), sql, {});
        return r.isEmpty() ? QString() : r[0][0].toString().trimmed();
    }
    QString payments() {
        QStringList out;
        for (const QVariantList& r : counter_sql::Righe(
                 &db(), "SELECT ID_TIPO_PAGAMENTO, VALORE FROM PAGAMENTO_BANCO ORDER BY ID_TIPO_PAGAMENTO", {}))
            out << r[0].toString() + ":" + r[1].toString();
        return out.join(';');
    }

    CStampanteFiscaleFactory::Creator m_previous = nullptr;
    QTimer* m_errorCloser = nullptr;
    int m_errors = 0;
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
    auto d = sale(1);
    d->OnDeskChiudi();
    EXPECT_EQ(count("DOCUMENTO"), "1");
    EXPECT_EQ(stato(*d), "CHIUSO");
    const QStringList t = texts();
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
    EXPECT_EQ(m_boxes.LastText(), QStringLiteral("ATTENZIONE!\n\nScontrini da verificare: 1.\nControllarli con il "
                                                 "comando \"Scontrini da verificare\"."));
    g_printer.calls.clear();
    int listed = -1;
    whenShown<CDlgScontriniDaVerificare>([&listed](CDlgScontriniDaVerificare* l) {
        listed = l->m_List->GetItemCount();
        l->m_List->SelectItem(0, true);
        l->m_btnEmetti->click(); // still unknown: stays
        g_printer.printed = true;
        l->m_btnEmetti->click();
        l->reject();
    });
    d->ComandiProc(CChildDesk::ID_SCONTRINI_DA_VERIFICARE);
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(g_printer.calls.size(), 2);
    EXPECT_EQ(count("SCONTRINO_DA_VERIFICARE"), "0");
    EXPECT_EQ(count("DOCUMENTO"), "1") << "a sale to verify is never deleted";
}

} // namespace counter_closing_test
