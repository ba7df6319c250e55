// A counter sale's closing against its parts, on a database made from the program's schema
// (the counter causal and cash of a new database) and the Ditron register of devsim on a
// pseudo-terminal. Best of seven for each side, each run a sale of 100 lines paid in cash:
//   closing  F4 on the program's warehouse counter screen (CChildDeskMagazzino), its closing
//            dialog answered as the cashier does (the cash row paid, "Scontrino", OK): the
//            sale and its payments saved in one transaction, then the fiscal receipt on the
//            register
//   parts    the same saved document's receipt by the same driver (PrintDocumento, its
//            connection opened and closed), plus the domain's save of a document of the same
//            100 lines, causal and workstation and its payments (built before the clock
//            starts, as the screen's sale is built line by line before F4), each alone
// closing_vs_parts = closing / (print + save), the parts taken in turn with the closing, round
// by round; they are part of the whole (a ratio under 1 is told). Then the vouchers of a saved
// sale of 50 lines under 20 rules of its causal (5 met; the null driver prints them):
// CProcessEmettiBuono against the bare rule query, the rules' rows and lists and the line sums
// by QSqlQuery, each side recording the 5 vouchers; vouchers_vs_bare = process / bare. Prints
// "name: value" lines; the ratios come last.
#include "ArticleBenchRows.h"
#include "BenchDatabase.h"
#include "GuiBench.h"
#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "devices/CStampanteFiscaleDummy.h"
#include "devices/CStampanteFiscaleFactory.h"
#include "devices/IStampanteFiscale.h"
#include "devices/tools/CDeviceSimulator.h"
#include "devices/tools/CDitronModel.h"
#include "framework/application/CStationKey.h"
#include "platform/CClock.h"
#include "platform/COleDateTime.h"
#include "platform/LocaleService.h"
#include "platform/MessageBoxResponder.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainPagamentoBanco.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "warehouse/counter/CChildDeskMagazzino.h"
#include "warehouse/counter/CCounterSound.h"
#include "warehouse/counter/CDlgChiusuraVendita.h"
#include "warehouse/counter/CProcessEmettiBuono.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

const char* const kName = "bench_closing";
constexpr int kLines = 100;
constexpr int kRuns = 7;

// The closing dialog, once the screen shows it, answered as the cashier answers it: the whole
// total in the cash row, "Scontrino", OK. Polled from the event loop (the dialog is modal).
class CChiusuraRisposta : public QObject {
public:
    CChiusuraRisposta() {
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, [this] { Rispondi(); });
    }
    void Attendi() {
        m_risposto = false;
        m_timer.start();
    }
    bool Risposto() const { return m_risposto; }

private:
    void Rispondi() {
        auto* d = qobject_cast<CDlgChiusuraVendita*>(QApplication::activeModalWidget());
        if (!d)
            return;
        m_timer.stop();
        for (int r = 0; r < d->m_List->GetItemCount(); ++r)
            if (d->m_List->GetItemData(r, 0) == 1)
                d->m_List->EditItemText(r, 1, d->GetTotale().ToString2(LOCALE_INVARIANT, false));
        d->m_btnScontrino->click();
        m_risposto = true;
        d->OnOK();
    }
    QTimer m_timer;
    bool m_risposto = false;
};

void fill(CDatabase& db, const QString& pty) {
    bench::CompanyRow(kName, db);
    bench::Exec(kName, db, "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (1, 'Via Roma 1', 1)");
    bench::Articles(kName, db, kLines);
    bench::Exec(kName, db,
                "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('precisione/totali', '2') MATCHING "
                "(CHIAVE)");
    bench::Exec(kName, db,
                "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES ('precisione/quantita', '3') MATCHING "
                "(CHIAVE)");
    bench::Exec(kName, db,
                QStringLiteral("INSERT INTO POSTAZIONE (ID, PRODOTTO, ID_STAMPANTE_FISCALE, PORTA) VALUES ('Cassa 1', "
                               "'%1', 'ditronzip', 3)")
                    .arg(CStationKey::Get()));
    if (!CRegistry::WriteString(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Helmark\\Dispositivi"), "COM3", pty))
        bench::Fail(kName, "registry");
}

// What the screen saved: its document's causal, workstation, company and deposit, and its
// lines (article, description, VAT, quantity and price with VAT).
struct Salvato {
    long causale = -1, societa = -1, deposito = -1;
    QString postazione;
    QList<QVariantList> righe;
};

Salvato salvato(CDatabase& db, long documento) {
    Salvato s;
    QSqlQuery q(db.Connection());
    if (!q.prepare("SELECT ID_CAUSALE, POSTAZIONE, ID_SOCIETA, ID_DEPOSITO FROM DOCUMENTO WHERE ID = ?"))
        bench::Fail(kName, "document read: " + q.lastError().text());
    q.addBindValue(qlonglong(documento));
    if (!q.exec() || !q.next())
        bench::Fail(kName, "document read: " + q.lastError().text());
    s.causale = long(q.value(0).toLongLong());
    s.postazione = q.value(1).toString();
    s.societa = long(q.value(2).toLongLong());
    s.deposito = long(q.value(3).toLongLong());
    QSqlQuery v(db.Connection());
    if (!v.prepare("SELECT TIPO, ID_ARTICOLO, DESCRIZIONE, ID_IVA, ALIQUOTA_IVA, QUANTITA, PREZZO_IVATO FROM "
                   "VOCI_DOCUMENTO WHERE ID_DOCUMENTO = ? ORDER BY NRIGA"))
        bench::Fail(kName, "lines read: " + v.lastError().text());
    v.addBindValue(qlonglong(documento));
    if (!v.exec())
        bench::Fail(kName, "lines read: " + v.lastError().text());
    while (v.next())
        s.righe << QVariantList{v.value(0), v.value(1), v.value(2), v.value(3), v.value(4), v.value(5), v.value(6)};
    return s;
}

// The domain's save of a document of the screen's lines, causal and workstation with its cash
// payment, in one transaction.
double salva(CDatabase& db, const Salvato& vendita, const Decimal& totale) {
    // The document and its payments built before the clock starts, as the screen has built its
    // sale line by line before F4: the part timed is the save alone.
    CDomainDocumentoMagazzino doc(&db);
    doc.SetCausale(vendita.causale);
    const COleDateTime oggi(CClock::Now());
    doc.Set_DATA_DOCUMENTO(oggi);
    doc.Set_DATA_MOVIMENTO(oggi);
    doc.Set_ANNO(CClock::Now().date().year());
    doc.Set_POSTAZIONE(vendita.postazione);
    doc.Set_ID_SOCIETA(vendita.societa);
    doc.Set_ID_DEPOSITO(vendita.deposito);
    CDomainVoceDocumentoMagazzino vuota(&db);
    for (const QVariantList& r : vendita.righe) {
        CDomainVoceDocumentoMagazzino v = vuota;
        v.Set_TIPO(r[0].toString());
        v.Set_ID_ARTICOLO(r[1].toString().trimmed());
        v.Set_DESCRIZIONE(r[2].toString());
        v.Set_ID_IVA(r[3].toString().trimmed(), false);
        v.Set_ALIQUOTA_IVA(Decimal(r[4].toString(), LOCALE_INVARIANT));
        v.Set_QUANTITA(Decimal(r[5].toString(), LOCALE_INVARIANT));
        v.Set_PREZZO_PZ_IVATO(Decimal(r[6].toString(), LOCALE_INVARIANT), true);
        doc.Ref_DETTAGLIO()->Add(&v, false);
    }
    doc.Ricalcola_TOTALI();
    if (!(doc.Get_TOTALE() == totale))
        bench::Fail(kName, "the document saved alone does not total the screen's sale");
    CDomainPagamentoBancoDocumento pagamenti(&db);
    CDomainPagamentoBanco contanti(&db);
    contanti.Set_ID_TIPO_PAGAMENTO(1);
    contanti.Set_VALORE(totale);
    pagamenti.Add(contanti);
    const double seconds = bench::Seconds([&] {
        db.BeginTrans();
        if (!doc.DB_AddNew())
            bench::Fail(kName, "document save");
        pagamenti.Set_ID_DOCUMENTO(doc.Get_ID());
        if (!pagamenti.DB_AddNew())
            bench::Fail(kName, "payments save");
        db.CommitTrans();
    });
    if (salvato(db, doc.Get_ID()).righe.size() != vendita.righe.size())
        bench::Fail(kName, "the document saved alone lacks lines");
    return seconds;
}

// The same driver's receipt of the saved document, its connection opened and closed.
double stampa(CDatabase& db, long documento, const Decimal& totale) {
    return bench::Seconds([&] {
        IStampanteFiscale* driver = CStampanteFiscaleFactory::GetInterfaccia(&db, QStringLiteral("ditronzip"));
        if (!driver || !driver->Create(nullptr))
            bench::Fail(kName, "driver");
        driver->SetPort(3);
        if (!driver->Open())
            bench::Fail(kName, "open");
        driver->SetPostazione(QStringLiteral("Cassa 1"));
        if (!driver->PrintDocumento(documento, totale))
            bench::Fail(kName, "receipt");
        driver->Close();
        driver->Destroy();
        driver->Delete();
    });
}

constexpr int kVoucherLines = 50;
constexpr int kRules = 20;
constexpr int kRulesMet = 5;

// A saved sale of the first 50 articles, and the 20 rules of its causal: the first 5 met (odd
// ones on the whole sale, even ones on the lines of category C), the others above any sale.
std::unique_ptr<CDomainDocumentoMagazzino> venditaBuoni(CDatabase& db, const QList<QVariantList>& righe) {
    auto doc = std::make_unique<CDomainDocumentoMagazzino>(&db);
    doc->SetCausale(46);
    const COleDateTime oggi(CClock::Now());
    doc->Set_DATA_DOCUMENTO(oggi);
    doc->Set_DATA_MOVIMENTO(oggi);
    doc->Set_ANNO(CClock::Now().date().year());
    doc->Set_ID_SOCIETA(1);
    CDomainVoceDocumentoMagazzino vuota(&db);
    for (int i = 0; i < kVoucherLines && i < righe.size(); ++i) {
        CDomainVoceDocumentoMagazzino v = vuota;
        v.Set_TIPO("A");
        v.Set_ID_ARTICOLO(righe[i][0].toString().trimmed());
        v.Set_DESCRIZIONE(righe[i][1].toString());
        v.Set_ID_IVA(QStringLiteral("22"), false);
        v.Set_ALIQUOTA_IVA(Decimal(22));
        v.Set_QUANTITA(Decimal(1));
        v.Set_PREZZO_PZ_IVATO(Decimal(righe[i][2].toString(), LOCALE_INVARIANT), true);
        doc->Ref_DETTAGLIO()->Add(&v, false);
    }
    doc->Ricalcola_TOTALI();
    if (!doc->DB_AddNew())
        bench::Fail(kName, "voucher sale");
    for (int r = 1; r <= kRules; ++r) {
        const bool met = r <= kRulesMet;
        const bool restricted = met && r % 2 == 0;
        bench::Exec(kName, db,
                    QStringLiteral("INSERT INTO EMISSIONE_BUONO (ID, TESTO1, F_TIPO, F_TIPO_ARTICOLI, SCONTO, IMPORTO, "
                                   "IMPORTO_SOGLIA, IMPORTO_MASSIMO, NUMERO_PUNTI, ID_SOCIETA) VALUES (%1, 'Buono %1', 0, "
                                   "%2, '10', '0', '%3', '0', 0, 1)")
                        .arg(1000 + r)
                        .arg(restricted ? 1 : 0)
                        .arg(met ? QStringLiteral("10") : QStringLiteral("1000000")));
        bench::Exec(kName, db,
                    QStringLiteral("INSERT INTO EMISSIONE_BUONO_CAUSALE (ID_EMISSIONE_BUONO, ID_CAUSALE) VALUES (%1, 46)")
                        .arg(1000 + r));
        if (restricted)
            bench::Exec(kName, db,
                        QStringLiteral("INSERT INTO EMISSIONE_BUONO_CATEGORIA (ID_EMISSIONE_BUONO, ID_CATEGORIA) "
                                       "VALUES (%1, 'C')")
                            .arg(1000 + r));
    }
    return doc;
}

long buoniEmessi(CDatabase& db) {
    QSqlQuery q(db.Connection());
    if (!q.exec("SELECT COUNT(*) FROM BUONO_EMESSO"))
        bench::Fail(kName, "vouchers count");
    return q.next() ? q.value(0).toLongLong() : -1;
}

// The process with the null driver, as the desk runs it.
double buoniProcesso(CDatabase& db, CDomainDocumentoMagazzino& doc) {
    const long prima = buoniEmessi(db);
    const double seconds = bench::Seconds([&] {
        CStampanteFiscaleDummy driver(&db);
        CProcessEmettiBuono process(nullptr, &db);
        process.SetStampanteFiscale(&driver);
        process.SetDocumento(&doc);
        process.SetPorta(0);
        if (!process.Run())
            bench::Fail(kName, "vouchers");
    });
    if (buoniEmessi(db) != prima + kRulesMet)
        bench::Fail(kName, "the process did not record the vouchers met");
    return seconds;
}

// The same work by bare queries: the rules of the causal and company valid today, each rule's
// row and category list, the sum of the sale's lines of the categories, the threshold, one
// row a voucher met.
double buoniNudi(CDatabase& db, CDomainDocumentoMagazzino& doc) {
    const long prima = buoniEmessi(db);
    const double seconds = bench::Seconds([&] {
        const QDate oggi = CClock::Now().date();
        QSqlQuery regole(db.Connection());
        regole.prepare("SELECT EB.ID FROM EMISSIONE_BUONO EB JOIN EMISSIONE_BUONO_CAUSALE EBC ON EB.ID = "
                       "EBC.ID_EMISSIONE_BUONO WHERE ((EB.DATA_INIZIO IS NULL) OR (EB.DATA_INIZIO <= ?)) AND "
                       "((EB.DATA_FINE IS NULL) OR (EB.DATA_FINE >= ?)) AND (EBC.ID_CAUSALE = ?) AND "
                       "(EB.ID_SOCIETA = ?) ORDER BY EB.ID");
        regole.addBindValue(oggi);
        regole.addBindValue(oggi);
        regole.addBindValue(46);
        regole.addBindValue(1);
        if (!regole.exec())
            bench::Fail(kName, "bare rules");
        QList<qlonglong> ids;
        while (regole.next())
            ids << regole.value(0).toLongLong();
        QSqlQuery riga(db.Connection());
        riga.prepare("SELECT F_TIPO_ARTICOLI, SCONTO, IMPORTO_SOGLIA, IMPORTO_MASSIMO FROM EMISSIONE_BUONO WHERE ID = ?");
        QSqlQuery categorie(db.Connection());
        categorie.prepare("SELECT ID_CATEGORIA FROM EMISSIONE_BUONO_CATEGORIA WHERE ID_EMISSIONE_BUONO = ?");
        QSqlQuery somma(db.Connection());
        somma.prepare("SELECT SUM(V.TOTALE) FROM VOCI_DOCUMENTO_CALC V LEFT JOIN ARTICOLO A ON A.ID = V.ID_ARTICOLO "
                      "WHERE V.ID_DOCUMENTO = ? AND (A.ID_CATEGORIA = ? OR V.INFO3 = ?)");
        QSqlQuery scrivi(db.Connection());
        scrivi.prepare("INSERT INTO BUONO_EMESSO (DATA, ID_DOCUMENTO, ID_EMISSIONE_BUONO, VALORE) VALUES (?, ?, ?, ?)");
        for (qlonglong id : ids) {
            riga.addBindValue(id);
            if (!riga.exec() || !riga.next())
                bench::Fail(kName, "bare rule");
            const bool ristretta = riga.value(0).toInt() == 1;
            const Decimal sconto(riga.value(1).toString(), LOCALE_INVARIANT);
            const Decimal soglia(riga.value(2).toString(), LOCALE_INVARIANT);
            Decimal importo = doc.Get_TOTALE();
            if (ristretta) {
                categorie.addBindValue(id);
                if (!categorie.exec())
                    bench::Fail(kName, "bare categories");
                QString categoria;
                if (categorie.next())
                    categoria = categorie.value(0).toString();
                somma.addBindValue(qlonglong(doc.Get_ID()));
                somma.addBindValue(categoria);
                somma.addBindValue(categoria);
                if (!somma.exec() || !somma.next())
                    bench::Fail(kName, "bare sum");
                importo = Decimal(somma.value(0).toString(), LOCALE_INVARIANT).Round(2);
            }
            if (importo < soglia)
                continue;
            scrivi.addBindValue(CClock::Now());
            scrivi.addBindValue(qlonglong(doc.Get_ID()));
            scrivi.addBindValue(id);
            scrivi.addBindValue((importo * sconto / Decimal(100)).Round(2).ToStoredString());
            if (!scrivi.exec())
                bench::Fail(kName, "bare voucher");
        }
    });
    if (buoniEmessi(db) != prima + kRulesMet)
        bench::Fail(kName, "the bare side did not record the vouchers met");
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    bench::GuiApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("CORVABIZ_HOME", dir.path().toLocal8Bit());
    CDatabase db;
    bench::OpenRunSchemaDatabase(kName, dir, db);
    CDeviceSimulator sim;
    QString error;
    if (!sim.SetMode("ditron", &error))
        bench::Fail(kName, error);
    auto& reg = *static_cast<CDitronModel*>(sim.Model());
    reg.SetClock(CClock::Now());
    if (!sim.StartPty(&error))
        bench::Fail(kName, error);
    fill(db, sim.SlavePath());
    bench::SignInCompanyUser(db);
    CCounterSound::SetRecorder([](const QString&) {});

    QWidget host;
    host.resize(1200, 800);
    CChildDeskMagazzino desk(nullptr, &db);
    desk.SetOperation(eOperationInsert);
    desk.Create(CChildDeskMagazzino::IDD, &host);
    desk.resize(1200, 800);
    host.show();
    QApplication::processEvents();
    CMessageBoxResponder messaggi;
    CChiusuraRisposta risposta;
    // The sides in turn, round by round: the closing, then its parts, each meets the machine
    // as the others do.
    double closing = 1e9, print = 1e9, save = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        // A code scanned after a closed sale starts the next sale.
        for (int i = 1; i <= kLines; ++i) {
            desk.GetEditCodice()->setText(bench::ArticleEan(i));
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(desk.GetEditCodice(), &press);
        }
        QApplication::processEvents();
        if (desk.GetLista().GetItemCount() != kLines)
            bench::Fail(kName, QStringLiteral("the sale has %1 lines").arg(desk.GetLista().GetItemCount()));
        const int prima = reg.Counter();
        risposta.Attendi();
        const double chiusura = bench::Seconds([&] { desk.OnDeskChiudi(); });
        closing = std::min(closing, chiusura);
        if (!risposta.Risposto() || messaggi.Count() > 0)
            bench::Fail(kName, "the closing asked: " + messaggi.LastText());
        if (desk.GetStato() != CChildDesk::eStatusChiuso || reg.Counter() != prima + 1)
            bench::Fail(kName, "the sale did not close with one receipt");
        const long ultimo = desk.GetUltimoDocumentoChiuso();
        const Decimal totale = desk.GetEditTotalePagare()->Get_Number();
        const Salvato vendita = salvato(db, ultimo);
        if (vendita.righe.size() != kLines)
            bench::Fail(kName, QStringLiteral("the screen saved %1 lines").arg(vendita.righe.size()));
        const double scontrino = stampa(db, ultimo, totale);
        print = std::min(print, scontrino);
        if (reg.Counter() != prima + 2)
            bench::Fail(kName, "the receipt alone was not printed");
        const double salvataggio = salva(db, vendita, totale);
        save = std::min(save, salvataggio);
        std::fprintf(stderr, "%s: round %d: closing %.1f ms, print %.1f ms, save %.1f ms\n", kName, run,
                     chiusura * 1000, scontrino * 1000, salvataggio * 1000);
    }
    // The parts are work the closing does: a sum above it would tell parts measured apart from
    // what the closing does (or a machine busy while they ran).
    if (print + save > closing)
        std::fprintf(stderr, "%s: the parts (%.1f + %.1f ms) took longer than the closing (%.1f ms)\n", kName,
                     print * 1000, save * 1000, closing * 1000);

    const QList<QVariantList> righe = [&] {
        QList<QVariantList> out;
        QSqlQuery q(db.Connection());
        if (!q.exec("SELECT ID, DESCRIZIONE, PREZZO_PZ_EURO_IVATO FROM ARTICOLO ORDER BY ID"))
            bench::Fail(kName, "articles read");
        while (q.next())
            out << QVariantList{q.value(0), q.value(1), q.value(2)};
        return out;
    }();
    std::unique_ptr<CDomainDocumentoMagazzino> vendita = venditaBuoni(db, righe);
    double vouchers = 1e9, vouchersBare = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        vouchers = std::min(vouchers, buoniProcesso(db, *vendita));
        vouchersBare = std::min(vouchersBare, buoniNudi(db, *vendita));
    }

    std::printf("lines: %d\n", kLines);
    std::printf("closing_ms: %.1f\nprint_ms: %.1f\nsave_ms: %.1f\nparts_ms: %.1f\n", closing * 1000, print * 1000,
                save * 1000, (print + save) * 1000);
    std::printf("voucher_lines: %d\nvoucher_rules: %d\nvoucher_rules_met: %d\n", kVoucherLines, kRules, kRulesMet);
    std::printf("vouchers_ms: %.2f\nvouchers_bare_ms: %.2f\n", vouchers * 1000, vouchersBare * 1000);
    std::printf("closing_vs_parts: %.2f\n", closing / (print + save));
    std::printf("vouchers_vs_bare: %.2f\n", vouchers / vouchersBare);
    CCounterSound::SetRecorder({});
    sim.Stop();
    return 0;
}
