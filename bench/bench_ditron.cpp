// The Ditron driver's article programming against a bare loop, in the same run: SendArticoli of
// 10,000 articles (a database the benchmark makes) to the register model on a pseudo-terminal,
// with the control panel's bounded log attached, against a loop that sends the same PLU frames
// (taken from the register's record of the driver's run) over a device link on the same line,
// one after the other from a prepared list. Rounds alternate; the median of each counts.
// Prints "name: value" lines:
//   records        the PLU records sent each round
//   driver_s       seconds of one SendArticoli (median)
//   bare_s         seconds of the bare loop (median)
//   plu_vs_bare    driver_s / bare_s (goal: at most 1.5)
#include "BenchDatabase.h"
#include "data/core/CConfigReader.h"
#include "devices/CDeviceLink.h"
#include "devices/CStampanteFiscaleDitronZip.h"
#include "devices/tools/CDitronModel.h"
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <deque>
#include <vector>

namespace {

const char* const kName = "bench_ditron";
int kArticles = 10'000;
constexpr int kRounds = 3;

// The panel's log: the last lines only.
class BoundedLogger : public IStampanteFiscale::ILogger {
public:
    void Log(const QString& text) override {
        m_lines.push_back(text);
        if (m_lines.size() > 1000)
            m_lines.pop_front();
    }
    void Clear() override { m_lines.clear(); }

private:
    std::deque<QString> m_lines;
};

void fill(CDatabase& db) {
    bench::WarehouseRows(kName, db);
    bench::Exec(kName, db, "UPDATE IVA SET CODICE_CASSA = 1 WHERE CODICE = '22'");
    // Department 1 at 22 %, as a new database has it.
    bench::Exec(kName, db,
                "UPDATE OR INSERT INTO REPARTO (ID, DESCRIZIONE, ID_IVA) VALUES ('1', 'Reparto uno', '22') "
                "MATCHING (ID)");
    db.BeginTrans();
    QSqlQuery q(db.Connection());
    if (!q.prepare(
            "INSERT INTO ARTICOLO (ID, CODICE_EAN, DESCRIZIONE, DESCRIZIONE_RIDOTTA, PREZZO_PZ_EURO_IVATO, "
            "ID_REPARTO, ID_IVA, F_MODIFICATO) VALUES (?, ?, ?, ?, ?, '1', '22', 1)"))
        bench::Fail(kName, q.lastError().text());
    for (int i = 1; i <= kArticles; ++i) {
        q.bindValue(0, QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0')));
        q.bindValue(1, QStringLiteral("800%1").arg(i, 10, 10, QLatin1Char('0')));
        q.bindValue(2, QStringLiteral("Articolo di prova numero %1, confezione").arg(i));
        q.bindValue(3, i % 3 ? QVariant(QStringLiteral("Art. %1").arg(i))
                             : QVariant(QMetaType(QMetaType::QString)));
        q.bindValue(4, QStringLiteral("%1.%2").arg(i % 500).arg(i % 100, 2, 10, QLatin1Char('0')));
        if (!q.exec())
            bench::Fail(kName, q.lastError().text());
    }
    db.CommitTrans();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 1)
        kArticles = std::max(100, std::atoi(argv[1]));
    QTemporaryDir dir;
    if (!dir.isValid())
        bench::Fail(kName, "no temporary folder");
    qputenv("CORVABIZ_HOME", dir.path().toLocal8Bit());
    CRegistry::SetFiles(dir.filePath("registry-user.ini"), dir.filePath("registry-machine.ini"));
    CDatabase db;
    bench::OpenSchemaDatabase(kName, dir, db);
    fill(db);
    CConfigReader::SetApplicationDatabase(&db);

    CDeviceSimulator sim;
    QString error;
    if (!sim.SetMode("ditron", &error))
        bench::Fail(kName, error);
    auto& reg = *static_cast<CDitronModel*>(sim.Model());
    if (!sim.StartPty(&error))
        bench::Fail(kName, error);
    CRegistry::WriteString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Helmark\\Dispositivi", "COM1", sim.SlavePath());

    BoundedLogger logger;
    CStampanteFiscaleDitronZip driver(&db);
    driver.SetLogger(&logger);
    driver.SetPort(1);
    driver.SetPostazione("BENCH");
    if (!driver.Create(nullptr) || !driver.Open())
        bench::Fail(kName, "the driver does not connect");

    // The bare loop's link: the same line, the same byte log.
    CDeviceLink link(QDir(dir.path()).filePath("BARE.LOG"));
    CDeviceLink::CTarget target;
    target.kind = CDeviceLink::CTarget::eDevice;
    target.path = sim.SlavePath();
    if (!link.Open(target, &error))
        bench::Fail(kName, error);

    QStringList frames;
    std::vector<double> drv, bare;
    int records = 0;
    for (int round = 0; round < kRounds; ++round) {
        reg.ClearCommands();
        const double d = bench::Seconds([&] {
            if (!driver.SendArticoli(false))
                bench::Fail(kName, "SendArticoli failed");
        });
        if (frames.isEmpty()) {
            frames = reg.Commands();
            records = int(std::count_if(frames.begin(), frames.end(), [](const QString& c) {
                return c.startsWith(QLatin1String("PPLUEM"));
            }));
        }
        const double b = bench::Seconds([&] {
            for (const QString& f : frames)
                if (!link.Exchange(f).Ok())
                    bench::Fail(kName, "bare exchange failed: " + f);
        });
        drv.push_back(d);
        bare.push_back(b);
    }
    link.Close();
    driver.Close();
    driver.Destroy();
    sim.Stop();
    const double d = median(drv), b = median(bare);
    std::printf("records: %d\n", records);
    std::printf("driver_s: %.3f\n", d);
    std::printf("bare_s: %.3f\n", b);
    std::printf("plu_vs_bare: %.2f\n", d / b);
    return 0;
}
