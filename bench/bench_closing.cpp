// A counter sale's closing against its parts, on a database made from the program's schema
// (the counter causal and cash of a new database) and the Ditron register of devsim on a
// pseudo-terminal. Best of five for each side, each run a sale of 100 lines paid in cash:
//   closing  F4 with the closing dialog answered: the sale and its payments saved in one
//            transaction, then the fiscal receipt on the register
//   parts    the same saved document's receipt by the same driver (PrintDocumento, its
//            connection opened and closed), plus the domain's save of a document of the same
//            100 lines and its payments (built before the clock starts, as the desk's sale is
//            built before F4), each alone
// closing_vs_parts = closing / (print + save). Then the vouchers of a saved sale of 50 lines
// under 20 rules of its causal (5 met; the null driver prints them): CProcessEmettiBuono against
// the bare rule query, the rules' rows and lists and the line sums by QSqlQuery, each side
// recording the 5 vouchers; vouchers_vs_bare = process / bare. Prints "name: value" lines; the
// ratios come last.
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
#include "warehouse/CArticoloSet.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainPagamentoBanco.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "warehouse/counter/CChildDesk.h"
#include "warehouse/counter/CCounterSound.h"
#include "warehouse/counter/CDlgChiusuraVendita.h"
#include "warehouse/counter/CProcessEmettiBuono.h"
#include "warehouse/tests/WarehouseDesk.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

const char* const kName = "bench_closing";
constexpr int kLines = 100;
constexpr int kRuns = 5;

// The sale's lines in the list; the closing dialog paid in cash and confirmed.
class CBenchDesk : public warehouse_desk::CWarehouseDesk {
public:
    explicit CBenchDesk(CDatabase* db) : CWarehouseDesk(nullptr, db), m_voce(db), m_vuota(db) {}
    void FromListaToDomain(int row, CDomainVoceDocumento& v) override {
        v.Set_TIPO("A");
        v.Set_ID_ARTICOLO(m_List->GetItemText(row, 0));
        v.Set_DESCRIZIONE(m_List->GetItemText(row, 1));
        v.Set_ID_IVA(QStringLiteral("22"), false);
        v.Set_ALIQUOTA_IVA(Decimal(22));
        v.Set_QUANTITA(Decimal(m_List->GetItemText(row, 2), LOCALE_INVARIANT));
        v.Set_PREZZO_PZ_IVATO(Decimal(m_List->GetItemText(row, 3), LOCALE_INVARIANT), true);
    }
    void FromListaToDomain(CDomainDettaglioDocumento& d) override {
        for (int row = m_List->GetItemCount() - 1; row >= 0; --row) {
            CDomainVoceDocumentoMagazzino v = m_vuota;
            FromListaToDomain(row, v);
            d.Add(&v, false);
        }
    }
    void FromDomainToLista(int row, const CDomainVoceDocumento& v) override {
        m_List->SetItemText(row, 0, v.Get_ID_ARTICOLO());
        m_List->SetItemText(row, 1, v.Get_DESCRIZIONE());
        m_List->SetItemText(row, 2, v.Get_QUANTITA().ToString(LOCALE_INVARIANT));
        m_List->SetItemText(row, 3, v.Get_PREZZO_PZ_IVATO().ToString(LOCALE_INVARIANT));
        m_totale += v.Get_QUANTITA() * v.Get_PREZZO_PZ_IVATO();
        m_pezzi += v.Get_QUANTITA();
    }
    void FromDomainToLista(const CDomainDettaglioDocumento&) override {}
    CDomainVoceDocumento& GetDomainVoceDocumento() override { return m_voce; }
    void SetPromozioneRiga(long, long) override {}
    void SetRigaScontoPromozione(long) override {}
    bool IsRigaScontoPromozione(long) override { return false; }
    void ClearControls() override {
        m_editCodice->clear();
        m_editQuantita->Set_Number(Decimal(0));
    }
    bool CancellaRiga(int) override { return false; }
    void InterrogaGiacenze(int) override {}
    void InserisciColonne() override { InserisciColonneTesto({"Articolo", "Descrizione", "Quantità", "Prezzo"}, 100); }
    bool LoadArticolo() override {
        const QString code = m_editCodice->text();
        CArticoloSet rs(GetDatabase());
        rs.m_strFilter = QStringLiteral("CODICE_EAN = ? OR ID = ?");
        rs.setFilterParams({code, code});
        rs.Open(CRecordset::forwardOnly, nullptr, CRecordset::readOnly);
        if (rs.IsEOF()) {
            rs.Close();
            return false;
        }
        m_voce = m_vuota;
        m_voce.Set_TIPO("A");
        m_voce.Set_ID_ARTICOLO(rs.m_ID.trimmed());
        m_voce.Set_DESCRIZIONE(rs.m_DESCRIZIONE);
        m_voce.Set_ID_IVA(rs.m_ID_IVA.trimmed(), false);
        m_voce.Set_ALIQUOTA_IVA(Decimal(22));
        m_voce.Set_PREZZO_PZ(Decimal(rs.m_PREZZO_PZ_EURO, LOCALE_INVARIANT), false);
        m_voce.Set_PREZZO_PZ_IVATO(Decimal(rs.m_PREZZO_PZ_EURO_IVATO, LOCALE_INVARIANT), false);
        m_voce.Set_QUANTITA(Decimal(1));
        rs.Close();
        return true;
    }
    void AggiornaTotali() override {
        m_editTotale->Set_Number(m_totale);
        m_editPezzi->Set_Number(m_pezzi);
    }
    QString GetCodiceEAN(const QString&) override { return QString(); }
    int MostraChiusuraVendita(CDlgChiusuraVendita& d) override {
        d.show();
        for (int r = 0; r < d.m_List->GetItemCount(); ++r)
            if (d.m_List->GetItemData(r, 0) == 1)
                d.m_List->EditItemText(r, 1, d.GetTotale().ToString2(LOCALE_INVARIANT, false));
        d.m_btnScontrino->click();
        const bool ok = d.OnEventOK();
        d.hide();
        return ok ? IDOK : IDCANCEL;
    }
    void Nuova() {
        m_totale = Decimal(0);
        m_pezzi = Decimal(0);
        Prepare(true);
    }

    CDomainVoceDocumentoMagazzino m_voce;
    CDomainVoceDocumentoMagazzino m_vuota;
    Decimal m_totale{0};
    Decimal m_pezzi{0};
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

// The domain's save of a document of the sale's lines with its cash payment, in one
// transaction.
double salva(CDatabase& db, const QList<QVariantList>& righe, const Decimal& totale) {
    // The document and its payments built before the clock starts, as the desk has built its
    // sale line by line before F4: the part timed is the save alone.
    CDomainDocumentoMagazzino doc(&db);
    doc.SetCausale(46);
    const COleDateTime oggi(CClock::Now());
    doc.Set_DATA_DOCUMENTO(oggi);
    doc.Set_DATA_MOVIMENTO(oggi);
    doc.Set_ANNO(CClock::Now().date().year());
    doc.Set_POSTAZIONE(QStringLiteral("Cassa 1"));
    CDomainVoceDocumentoMagazzino vuota(&db);
    for (const QVariantList& r : righe) {
        CDomainVoceDocumentoMagazzino v = vuota;
        v.Set_TIPO("A");
        v.Set_ID_ARTICOLO(r[0].toString().trimmed());
        v.Set_DESCRIZIONE(r[1].toString());
        v.Set_ID_IVA(QStringLiteral("22"), false);
        v.Set_ALIQUOTA_IVA(Decimal(22));
        v.Set_QUANTITA(Decimal(1));
        v.Set_PREZZO_PZ_IVATO(Decimal(r[2].toString(), LOCALE_INVARIANT), true);
        doc.Ref_DETTAGLIO()->Add(&v, false);
    }
    doc.Ricalcola_TOTALI();
    CDomainPagamentoBancoDocumento pagamenti(&db);
    CDomainPagamentoBanco contanti(&db);
    contanti.Set_ID_TIPO_PAGAMENTO(1);
    contanti.Set_VALORE(totale);
    pagamenti.Add(contanti);
    return bench::Seconds([&] {
        db.BeginTrans();
        if (!doc.DB_AddNew())
            bench::Fail(kName, "document save");
        pagamenti.Set_ID_DOCUMENTO(doc.Get_ID());
        if (!pagamenti.DB_AddNew())
            bench::Fail(kName, "payments save");
        db.CommitTrans();
    });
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
    CBenchDesk desk(&db);
    desk.SetOperation(eOperationInsert);
    desk.Create(CChildDesk::IDD, &host);
    desk.resize(1200, 800);
    host.show();
    QApplication::processEvents();
    double closing = 1e9;
    long ultimo = -1;
    Decimal totale;
    for (int run = 0; run < kRuns; ++run) {
        desk.Nuova();
        for (int i = 1; i <= kLines; ++i) {
            desk.GetEditCodice()->setText(bench::ArticleEan(i));
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(desk.GetEditCodice(), &press);
        }
        QApplication::processEvents();
        if (desk.GetLista().GetItemCount() != kLines)
            bench::Fail(kName, QStringLiteral("the sale has %1 lines").arg(desk.GetLista().GetItemCount()));
        const int prima = reg.Counter();
        closing = std::min(closing, bench::Seconds([&] { desk.OnDeskChiudi(); }));
        if (desk.GetStato() != CChildDesk::eStatusChiuso || reg.Counter() != prima + 1)
            bench::Fail(kName, "the sale did not close with one receipt");
        ultimo = desk.GetUltimoDocumentoChiuso();
        totale = desk.GetEditTotalePagare()->Get_Number();
    }

    const QList<QVariantList> righe = [&] {
        QList<QVariantList> out;
        QSqlQuery q(db.Connection());
        if (!q.exec("SELECT ID, DESCRIZIONE, PREZZO_PZ_EURO_IVATO FROM ARTICOLO ORDER BY ID"))
            bench::Fail(kName, "articles read");
        while (q.next())
            out << QVariantList{q.value(0), q.value(1), q.value(2)};
        return out;
    }();
    double print = 1e9, save = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        print = std::min(print, stampa(db, ultimo, totale));
        save = std::min(save, salva(db, righe, totale));
    }

    std::unique_ptr<CDomainDocumentoMagazzino> vendita = venditaBuoni(db, righe);
    double vouchers = 1e9, vouchersBare = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        vouchers = std::min(vouchers, buoniProcesso(db, *vendita));
        vouchersBare = std::min(vouchersBare, buoniNudi(db, *vendita));
    }

    std::printf("lines: %d\n", kLines);
    std::printf("closing_ms: %.1f\nprint_ms: %.1f\nsave_ms: %.1f\n", closing * 1000, print * 1000, save * 1000);
    std::printf("voucher_lines: %d\nvoucher_rules: %d\nvoucher_rules_met: %d\n", kVoucherLines, kRules, kRulesMet);
    std::printf("vouchers_ms: %.2f\nvouchers_bare_ms: %.2f\n", vouchers * 1000, vouchersBare * 1000);
    std::printf("closing_vs_parts: %.2f\n", closing / (print + save));
    std::printf("vouchers_vs_bare: %.2f\n", vouchers / vouchersBare);
    CCounterSound::SetRecorder({});
    sim.Stop();
    return 0;
}
