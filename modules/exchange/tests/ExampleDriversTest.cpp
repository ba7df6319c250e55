// The example drivers shipped beside driver.xsd, each made a transfer as the README says (a row
// of ESPORTAZIONE naming the driver, its procedure from the factory) and run through the worker
// of the transfer window: the articles' CSV file read back against the table; the documents of
// a period exported, taken out of the database, imported back from their data files and equal
// to what they were, the documents outside the period left out.
#include "DriverFixture.h"
#include "exchange/core/CExchangeFactory.h"
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

class ExampleDrivers : public DriverFixture {
protected:
    void SetUp() override {
        DriverFixture::SetUp();
        for (const char* name :
             {"esempio-articoli-csv.xml", "esempio-documenti-esporta.xml", "esempio-documenti-importa.xml"}) {
            const QString shipped = QStringLiteral(CORVA_EXAMPLE_DRIVERS_DIR "/") + name;
            ASSERT_TRUE(QFile::exists(shipped)) << shipped.toStdString();
            ASSERT_TRUE(QFile::copy(shipped, exchangeDir() + "/" + name)) << name;
        }
        QDir().mkpath(folder());
    }
    QString folder() const { return home() + "/trasferimento"; }

    // The transfer of the README: its row, then the procedure the transfer window would run.
    std::unique_ptr<CDorvoImport> transfer(long numero, const char* tipo, const char* driverFile) {
        sql("INSERT INTO ESPORTAZIONE (NUMERO, DESCRIZIONE, ATTIVA, TIPO, PARAMETRI) "
            "VALUES (?, 'Esempio', 1, ?, ?)",
            {qlonglong(numero), QString::fromLatin1(tipo), QStringLiteral("DRVFILE=%1;").arg(driverFile)});
        CExchangeFactory factory(&db());
        std::unique_ptr<CDorvoImport> procedure(factory.GetExchangeProcedure(numero));
        if (procedure) {
            procedure->SetLogHandler(&m_log);
            procedure->SetErrorHandler(&m_error);
            // What "Configura" keeps for the transfer: the configuration it reads and writes.
            procedure->SetFilterParam("srcdsn", "prova");
            procedure->SetFilterParam("destdsn", "prova");
            procedure->SetFilterParam("srcfolder", folder());
            procedure->SetFilterParam("destfolder", folder());
        }
        return procedure;
    }
    bool runOnWorker(CDorvoImport& procedure) {
        m_recorder = Recorder();
        procedure.CaptureEnvironment();
        CExchangeWorker worker(&procedure, &m_channel);
        worker.start();
        const bool ended = waitFor([&] { return m_recorder.ended; });
        if (ended)
            worker.wait();
        return ended && m_recorder.result;
    }
};

TEST_F(ExampleDrivers, TheArticlesGoToACsvFileOneLineEach) {
    sql("INSERT INTO ARTICOLO (ID, CODICE_EAN, DESCRIZIONE, UM, ID_IVA, PREZZO_PZ_EURO, "
        "PREZZO_PZ_EURO_IVATO) "
        "VALUES ('VINO1', '8001234567890', 'Vino rosso; 0,75 l', 'NR', '22', '8.2', '10')");
    sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, UM, ID_IVA, PREZZO_PZ_EURO, PREZZO_PZ_EURO_IVATO) VALUES "
        "('PANE', 'Pane \"casereccio\"', 'KG', '4', '2.5', '2.6')");
    auto procedure = transfer(2001, "xmlexport", "esempio-articoli-csv.xml");
    ASSERT_NE(procedure, nullptr);
    ASSERT_TRUE(runOnWorker(*procedure)) << m_recorder.lines.join('\n').toStdString();
    // Read back: one record a row of the table, in its order, each field as stored.
    const QList<QStringList> records =
        CDorvoExchangeXML::ReadCsvRecords(QString::fromUtf8(read(folder() + "/articoli.csv")), ";");
    QStringList fromFile;
    for (const QStringList& record : records)
        if (!record.isEmpty())
            fromFile << record.join('|');
    EXPECT_EQ(fromFile, rows("SELECT ID, COALESCE(CODICE_EAN, ''), DESCRIZIONE, UM, ID_IVA, PREZZO_PZ_EURO, "
                             "PREZZO_PZ_EURO_IVATO FROM ARTICOLO ORDER BY ID"));
    EXPECT_EQ(fromFile.size(), 2);
    EXPECT_TRUE(fromFile.contains("VINO1|8001234567890|Vino rosso; 0,75 l|NR|22|8.2|10"));

    // Without a destination folder the transfer stops before writing.
    QFile::remove(folder() + "/articoli.csv");
    procedure->SetFilterParam("destfolder", "");
    EXPECT_FALSE(runOnWorker(*procedure));
    EXPECT_FALSE(QFile::exists(folder() + "/articoli.csv"));
}

TEST_F(ExampleDrivers, TheDocumentsOfAPeriodComeBackEqualThroughTheirDataFiles) {
    sql("INSERT INTO SOCIETA (ID, NOME, RAGIONESOCIALE) VALUES (1, 'Negozio', 'Negozio srl')");
    sql("INSERT INTO ARTICOLO (ID, DESCRIZIONE, ID_IVA, PREZZO_PZ_EURO, PREZZO_PZ_EURO_IVATO) VALUES "
        "('PIZZA', 'Margherita', '10', '6.36', '7')");
    const struct {
        int id;
        const char* data;
        int numero;
    } documents[] = {
        {900, "2026-03-01 00:00:00", 1}, {901, "2026-03-31 00:00:00", 2}, {902, "2026-04-01 00:00:00", 3}};
    for (const auto& d : documents) {
        sql("INSERT INTO DOCUMENTO (ID, ID_CAUSALE, ID_SOCIETA, SERIE, NUMERO, ANNO, DATA_DOCUMENTO, "
            "DATA_MOVIMENTO, DATA_INSERIMENTO, NOTA) VALUES (?, 101, 1, ' ', ?, 2026, ?, ?, ?, 'Consegna "
            "all''ingresso')",
            {d.id, d.numero, QString::fromLatin1(d.data), QString::fromLatin1(d.data),
             QString::fromLatin1(d.data)});
        for (int riga = 1; riga <= 2; ++riga)
            sql("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, NRIGA, ID_ARTICOLO, DESCRIZIONE, QUANTITA, "
                "PREZZO, PREZZO_IVATO, ID_IVA, ALIQUOTA_IVA, TIPO, MOLTIPLICATORE_QTA, COEFFICIENTE_UM, "
                "SCONTA_IVA) VALUES (?, ?, ?, 'PIZZA', 'Margherita €', ?, '6.36', '7', '10', '10', 'A', 1, "
                "'1', 1)",
                {d.id * 10 + riga, d.id, riga, QString::number(riga * 1.5)});
    }
    const QString headers = "SELECT * FROM DOCUMENTO WHERE ID IN (900, 901) ORDER BY ID";
    const QString lines = "SELECT * FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO IN (900, 901) ORDER BY ID";
    const QStringList before = rows(headers), linesBefore = rows(lines);
    ASSERT_EQ(before.size(), 2);
    ASSERT_EQ(linesBefore.size(), 4);

    // March: the parameters the export's dialog asks ("Dal", "Al"), here given beforehand.
    auto exporting = transfer(2002, "xmlexport", "esempio-documenti-esporta.xml");
    ASSERT_NE(exporting, nullptr);
    exporting->SetInteractiveMode(false);
    exporting->SetFilterParam("dal", "2026-03-01");
    exporting->SetFilterParam("al", "2026-03-31");
    ASSERT_TRUE(runOnWorker(*exporting)) << m_recorder.lines.join('\n').toStdString();
    EXPECT_TRUE(m_recorder.lines.contains("L0 -- Trasferiti 2 records"))
        << m_recorder.lines.join('\n').toStdString();
    EXPECT_TRUE(m_recorder.lines.contains("L0 -- Trasferiti 4 records"))
        << m_recorder.lines.join('\n').toStdString();

    // The documents go; the import brings them back from the two files, equal.
    sql("DELETE FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO IN (900, 901)");
    sql("DELETE FROM DOCUMENTO WHERE ID IN (900, 901)");
    auto importing = transfer(2003, "xmlimport", "esempio-documenti-importa.xml");
    ASSERT_NE(importing, nullptr);
    ASSERT_TRUE(runOnWorker(*importing)) << m_recorder.lines.join('\n').toStdString();
    EXPECT_EQ(rows(headers), before);
    EXPECT_EQ(rows(lines), linesBefore);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM VOCI_DOCUMENTO WHERE ID_DOCUMENTO = 902"), QStringList{"2"});

    // Again: every row found by its key and updated, none doubled.
    ASSERT_TRUE(runOnWorker(*importing)) << m_recorder.lines.join('\n').toStdString();
    EXPECT_EQ(rows(headers), before);
    EXPECT_EQ(rows(lines), linesBefore);
}

} // namespace
