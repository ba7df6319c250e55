#pragma once
// The counter tests' closing: a recording fiscal printer in place of the dummy driver, a test
// screen whose closing dialog the test answers, a Ditron register simulated on the network, and
// the screens that sell at the prices with VAT of articles made through their domain object.
#include "CounterFixture.h"

#include "devices/CStampanteFiscaleDummy.h"
#include "devices/CStampanteFiscaleFactory.h"
#include "devices/tools/CDeviceSimulator.h"
#include "devices/tools/CDitronModel.h"
#include "platform/CDBException.h"
#include "data/warehouse/CDomainArticolo.h"
#include "warehouse/counter/CDlgChiusuraVendita.h"
#include "warehouse/documents/CProcessGestisciDocumento.h"
#include "controls/CDorvoListCtrl.h"
#include "devices/ui/CDlgControlloCassaErrore.h"
#include "platform/widgets/CDialogItem.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <array>
#include <functional>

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
inline Stampante g_printer;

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

inline IStampanteFiscale* makeClosingDriver(CDatabase* db) {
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
    void OnDeskPostVendita() override {
        if (m_guastoDopoVendita)
            throw CDBException(-1, QStringLiteral("Hook guasto"));
    }
    std::function<int(CDlgChiusuraVendita&)> m_answer;
    int m_dialogs = 0;
    bool m_guastoDopoVendita = false;
};

// `sim` answering as a Ditron register, its clock at the program's.
inline void ditron(CDeviceSimulator& sim) {
    QString error;
    ASSERT_TRUE(sim.SetMode("ditron", &error)) << error.toStdString();
    static_cast<CDitronModel*>(sim.Model())->SetClock(CClock::Now());
}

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
                if (auto* testo = qobject_cast<QPlainTextEdit*>(
                        CDialogItem::Find(w, CDlgControlloCassaErrore::IDC_ERRORE)))
                    m_errorTexts << testo->toPlainText();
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
        return showScreen<CClosingDesk>(CChildDesk::IDD);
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
    QStringList m_errorTexts; // what each error dialog said
};

// Every counter screen sells an article at its price with VAT, whatever its price without VAT
// rounds to: a line is quantity x price, the sale the sum of its lines, and the sale stored at
// the closing, its receipt printed by a register on the network, holds as total what the
// drivers print (the sum of quantity x price with VAT of its fiscal lines). A scale label's
// price is what its line charges.
template <class Screen> class CSellingScreen : public Screen {
public:
    using Screen::Screen;
    // The closing dialog: paid in cash, 100, a receipt.
    int MostraChiusuraVendita(CDlgChiusuraVendita& d) override {
        d.show();
        for (int r = 0; r < d.m_List->GetItemCount(); ++r)
            if (d.m_List->GetItemData(r, 0) == 1)
                d.m_List->EditItemText(r, 1, "100");
        d.m_btnScontrino->click();
        const bool ok = d.OnEventOK();
        d.hide();
        return ok ? IDOK : IDCANCEL;
    }
};

class CounterPricesWithVat : public CounterClosing {
protected:
    void SetUp() override {
        CounterClosing::SetUp();
        for (const char* aliquota : {"10", "4"})
            db().ExecuteSQL("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA) VALUES (?, ?, ?) "
                            "MATCHING (CODICE)",
                            {QString(aliquota), QString(aliquota) + "%", QString(aliquota)});
        // The prices with VAT as a shop types them on the article's card, which keeps the price
        // without VAT rounded to the cent: 8.00 at 10 % is 7.27, 1.15 is 1.05.
        for (const auto& [id, ean, iva, prezzo] : kArticoli)
            ASSERT_NO_FATAL_FAILURE(articolo(id, ean, iva, prezzo));
        ASSERT_NO_FATAL_FAILURE(articolo("0456", "", "10", "12"));
        ASSERT_NO_FATAL_FAILURE(articolo("0457", "", "22", "12"));
        // Each article a garment of its own too, for the fashion screen, known by its EAN code.
        sql("INSERT INTO SCALA_TAGLIA (ID, DESCRIZIONE) VALUES ('U', 'Unica')");
        sql("INSERT INTO TAGLIA (ID, ID_SCALA_TAGLIA) VALUES ('TU', 'U')");
        sql("INSERT INTO COLORE (ID, DESCRIZIONE) VALUES ('NE', 'Nero')");
        for (const auto& [id, ean, iva, prezzo] : kArticoli) {
            db().ExecuteSQL("INSERT INTO ARTICOLO_MODA (ID_ARTICOLO, ID_SCALA_TAGLIA) VALUES (?, 'U')", {QString(id)});
            db().ExecuteSQL("INSERT INTO CAPO (ID_ARTICOLO, ID_SCALA_TAGLIA, ID_TAGLIA, ID_COLORE, CODICE_EAN) "
                            "VALUES (?, 'U', 'TU', 'NE', ?)",
                            {QString(id), QString("9") + ean});
        }
        // Price labels of the scale: "22", the article's code, a digit, the price in cents (five digits).
        setting("default/banco/codicieanbilanciaprezzo", "1");
        setting("default/banco/codicieanbilanciaprezzo/prefisso", "22");
        // The counter sale of a new database, its receipt on a Ditron register on the network.
        setting("default/banco/causale_predefinita", "46");
        ASSERT_NO_FATAL_FAILURE(ditron(m_sim));
        QString error;
        ASSERT_TRUE(m_sim.StartTcp(0, &error)) << error.toStdString();
        db().ExecuteSQL("UPDATE POSTAZIONE SET ID_STAMPANTE_FISCALE = 'ditronzip', PARAMETRI = ?",
                        {QStringLiteral("tcp=127.0.0.1:%1").arg(m_sim.TcpPort())});
    }
    void TearDown() override {
        m_sim.Stop();
        CounterClosing::TearDown();
    }
    void articolo(const char* id, const char* ean, const char* iva, const char* prezzo) {
        CDomainArticolo a(&db());
        a.Set_ID(id);
        a.Set_DESCRIZIONE(QStringLiteral("Articolo ") + id);
        a.Set_CODICE_EAN(ean);
        a.Set_ID_IVA(iva);
        a.DB_Load_IVA();
        a.Set_PREZZO_PZ_EURO_IVATO(dec(prezzo), true);
        ASSERT_TRUE(a.DB_AddNew()) << id;
    }
    // The total of the receipt the register printed last: quantity x price of its sales, less
    // its discounts.
    Decimal scontrino() const {
        const QStringList accettati = static_cast<CDitronModel*>(m_sim.Model())->Accepted();
        Decimal totale(0);
        for (const QString& c : accettati) {
            if (c.startsWith("CLEAR"))
                totale = Decimal(0);
            if (c.startsWith("SCONTO VALORE="))
                totale -= Decimal(QRegularExpression("VALORE=([0-9.]+)").match(c).captured(1), LOCALE_INVARIANT);
            if (!c.startsWith("VEND "))
                continue;
            const QRegularExpressionMatch q = QRegularExpression("QTY=([0-9.]+)").match(c);
            const QRegularExpressionMatch p = QRegularExpression("PREZZO=([0-9.]+)").match(c);
            totale += (q.hasMatch() ? Decimal(q.captured(1), LOCALE_INVARIANT) : Decimal(1)) *
                      Decimal(p.captured(1), LOCALE_INVARIANT);
        }
        return totale;
    }
    Decimal numero(const QString& sql, long documento) {
        return Decimal(counter_sql::Valore(&db(), sql, {qlonglong(documento)}).toString().trimmed(),
                       LOCALE_INVARIANT);
    }

    struct SArticolo {
        const char* id;
        const char* ean;
        const char* iva;
        const char* prezzo;
    };
    static constexpr SArticolo kArticoli[] = {
        {"D", "8101", "10", "8"}, {"E", "8102", "10", "1.15"}, {"F", "8103", "22", "2.5"}, {"G", "8104", "4", "0.99"},
        {"H", "8105", "10", "1.15"}};
    CDeviceSimulator m_sim;
};

} // namespace counter_closing_test
