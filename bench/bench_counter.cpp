// The counter screen's scan against bare Qt, on a database made from the program's schema
// with 100,000 articles (ArticleBenchRows.h), 1 % of them in a promotion of their own (10 %
// off every third piece). Best of three for each side, each run one sale of 2,000 scans of
// random EANs (the same for both sides), Enter to row painted:
//   screen  the counter screen (a warehouse screen's hooks: the article read by its EAN, the
//           line on top of the list with its promotion, running totals)
//   bare    a prepared read of the article row by its EAN and one row added on top of a
//           plain QTableWidget
// scan_vs_bare is over the whole sale; scan_vs_bare_after_500 over the scans from the 501st
// line on (a per-line rescan would show there). Arguments: the number of articles. Prints
// "name: value" lines; the ratios come last.
#include "ArticleBenchRows.h"
#include "BenchDatabase.h"
#include "CounterBenchRows.h"
#include "GuiBench.h"
#include "controls/CDecimalCurrencyEdit.h"
#include "controls/CDecimalNumEdit.h"
#include "controls/CDorvoListColumnInfo.h"
#include "controls/CDorvoListEditableCtrl.h"
#include "framework/application/CStationKey.h"
#include "platform/LocaleService.h"
#include "warehouse/CArticoloSet.h"
#include "data/warehouse/CDomainDettaglioDocumento.h"
#include "data/warehouse/CDomainDocumentoMagazzino.h"
#include "data/warehouse/CDomainVoceDocumentoMagazzino.h"
#include "warehouse/counter/CChildDesk.h"
#include "warehouse/counter/CCounterSound.h"
#include "warehouse/tests/WarehouseDesk.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>

namespace {

const char* const kName = "bench_counter";
int kArticles = 100000;
constexpr int kScans = 2000;
constexpr int kSplit = 500;

// A warehouse screen as the concrete screens make it: the article read by code or EAN with a
// prepared statement, the line's values in the list, totals kept as lines come.
class CBenchDesk : public warehouse_desk::CWarehouseDesk {
public:
    explicit CBenchDesk(CDatabase* db) : CWarehouseDesk(nullptr, db), m_voce(db), m_vuota(db) {}
    void FromListaToDomain(int, CDomainVoceDocumento&) override {}
    void FromListaToDomain(CDomainDettaglioDocumento&) override {}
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
    void SetPromozioneRiga(long row, long p) override {
        m_List->SetItemText(int(row), 4, QString::number(p));
    }
    void SetRigaScontoPromozione(long row) override { m_List->SetItemText(int(row), 5, "1"); }
    bool IsRigaScontoPromozione(long row) override { return m_List->GetItemText(int(row), 5) == "1"; }
    void ClearControls() override {
        m_editCodice->clear();
        m_editQuantita->Set_Number(Decimal(0));
    }
    bool CancellaRiga(int) override { return false; }
    void InterrogaGiacenze(int) override {}
    void InserisciColonne() override {
        InserisciColonneTesto({"Articolo", "Descrizione", "Quantità", "Prezzo", "Promo", "Sconto"}, 100);
    }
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
        m_voce = m_vuota; // a new line, without reading the precisions again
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

void paint(QAbstractScrollArea* view) {
    view->viewport()->repaint();
}

void fill(CDatabase& db) {
    bench::CompanyRow(kName, db);
    bench::Exec(kName, db, "INSERT INTO SEDE_SOCIETA (ID, VIA, IDSOCIETA) VALUES (1, 'Via Roma 1', 1)");
    bench::Articles(kName, db, kArticles);
    bench::CounterSaleRows(kName, db);
    // 1 % of the articles, each in a promotion of its own.
    bench::Exec(
        kName, db,
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 100; BEGIN WHILE (I <= %1) DO BEGIN "
                       "INSERT INTO PROMOZIONE (ID, TIPO_PROMOZIONE, DATA_INIZIO, DESCRIZIONE, MXN_PARTE_M, "
                       "SCONTO_1_PROMOZIONE, ID_SOCIETA, F_SUBTOTALE) VALUES (:I, 1, DATE '2000-01-01', "
                       "'PROMO', '3', '10', 1, 0); "
                       "INSERT INTO ARTICOLO_PROMOZIONE (ID_ARTICOLO, ID_PROMOZIONE) VALUES (LPAD(:I, 6, "
                       "'0'), :I); I = I + 100; END END")
            .arg(kArticles));
}

struct Tempi {
    double tutto = 1e9;
    double dopo = 1e9;
};

} // namespace

int main(int argc, char** argv) {
    bench::GuiApplication app(argc, argv);
    if (app.arguments().size() > 1)
        kArticles = std::max(20000, app.arguments().at(1).toInt());
    QTemporaryDir dir;
    CDatabase db;
    bench::OpenFilledRunDatabase(kName, dir, db, fill);
    bench::SignInCompanyUser(db);
    CCounterSound::SetRecorder([](const QString&) {});

    // The EANs scanned, the same for both sides; about 1 % of them promoted.
    QStringList eans;
    QRandomGenerator random(108);
    for (int i = 0; i < kScans; ++i)
        eans << bench::ArticleEan(1 + int(random.bounded(kArticles)));

    QWidget host;
    host.resize(1200, 800);
    CBenchDesk desk(&db);
    desk.SetOperation(eOperationInsert);
    desk.Create(CChildDesk::IDD, &host);
    desk.resize(1200, 800);
    host.show();
    QApplication::processEvents();
    auto* view = &desk.GetLista();
    QLineEdit* code = desk.GetEditCodice();
    Tempi screen;
    int righe = 0;
    for (int run = 0; run < 3; ++run) {
        desk.Nuova();
        QApplication::processEvents();
        double tutto = 0, dopo = 0;
        for (int i = 0; i < kScans; ++i) {
            const double t = bench::Seconds([&] {
                code->setText(eans[i]);
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(code, &press);
                QApplication::processEvents();
                paint(view);
            });
            tutto += t;
            if (i >= kSplit)
                dopo += t;
        }
        righe = view->GetItemCount();
        screen.tutto = std::min(screen.tutto, tutto);
        screen.dopo = std::min(screen.dopo, dopo);
    }
    if (righe < kScans)
        bench::Fail(kName, QStringLiteral("the screen has %1 rows").arg(righe));

    QTableWidget table(0, 4);
    table.resize(1200, 800);
    table.show();
    QSqlQuery read(db.Connection());
    read.setForwardOnly(true);
    read.prepare("SELECT FIRST 1 ID, DESCRIZIONE, ID_IVA, PREZZO_PZ_EURO, PREZZO_PZ_EURO_IVATO FROM ARTICOLO "
                 "WHERE CODICE_EAN = ? OR ID = ?");
    Tempi bare;
    for (int run = 0; run < 3; ++run) {
        table.setRowCount(0);
        QApplication::processEvents();
        double tutto = 0, dopo = 0;
        for (int i = 0; i < kScans; ++i) {
            const double t = bench::Seconds([&] {
                read.addBindValue(eans[i]);
                read.addBindValue(eans[i]);
                if (!read.exec() || !read.next())
                    bench::Fail(kName, "bare read");
                table.insertRow(0);
                for (int c = 0; c < 4; ++c)
                    table.setItem(0, c, new QTableWidgetItem(read.value(c == 3 ? 4 : c).toString()));
                read.finish();
                QApplication::processEvents();
                paint(&table);
            });
            tutto += t;
            if (i >= kSplit)
                dopo += t;
        }
        bare.tutto = std::min(bare.tutto, tutto);
        bare.dopo = std::min(bare.dopo, dopo);
    }

    std::printf("articles: %d\nscans: %d\n", kArticles, kScans);
    std::printf("screen_ms_per_scan: %.3f\nbare_ms_per_scan: %.3f\n", screen.tutto * 1000 / kScans,
                bare.tutto * 1000 / kScans);
    std::printf("screen_ms_per_scan_after_500: %.3f\nbare_ms_per_scan_after_500: %.3f\n",
                screen.dopo * 1000 / (kScans - kSplit), bare.dopo * 1000 / (kScans - kSplit));
    std::printf("scan_vs_bare: %.2f\nscan_vs_bare_after_500: %.2f\n", screen.tutto / bare.tutto,
                screen.dopo / bare.dopo);
    CCounterSound::SetRecorder({});
    return 0;
}
