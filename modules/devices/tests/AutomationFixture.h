#pragma once
// A driver of a maker's object against the simulator on a pseudo-terminal: the workstation's
// port 3 names the simulator's terminal (in registry files of the test's own, so that tests
// running side by side do not meet), the database is a private copy with a sales document
// built line by line.
#include "CassaFixture.h"
#include "PrivateRegistry.h"
#include "platform/CDatabase.h"
#include "dblib/Decimal.h"
#include "devices/tools/CAutomationModel.h"
#include "devices/tools/CDeviceSimulator.h"
#include "platform/CRegistry.h"
#include "platform/testing/CTestDatabase.h"
#include <QDir>
#include <QFile>
#include <memory>
#include <vector>

class AutomationFixture : public CassaFolderFixture {
protected:
    static constexpr int kPort = 3;

    void SetUp() override {
        CassaFolderFixture::SetUp();
        m_registry = std::make_unique<PrivateRegistry>(home());
        m_test = std::make_unique<CTestDatabase>();
    }
    void TearDown() override {
        if (m_sim)
            m_sim->Stop();
        m_sim.reset();
        m_test.reset();
        m_registry.reset();
        CassaFolderFixture::TearDown();
    }

    // Starts the simulator in `mode` with a fault script; COM3 names its terminal, or with
    // `tcp` the workstation's parameters name its TCP port.
    void startSimulator(const char* mode, const QString& faults = {}, bool tcp = false) {
        m_sim = std::make_unique<CDeviceSimulator>();
        QString error;
        ASSERT_TRUE(m_sim->SetMode(mode, &error)) << error.toStdString();
        ASSERT_TRUE(m_sim->SetFaults(faults, &error)) << error.toStdString();
        m_sim->SetTranscript(QDir(home()).filePath("transcript.txt"));
        m_parametri.clear();
        if (tcp) {
            ASSERT_TRUE(m_sim->StartTcp(0, &error)) << error.toStdString();
            m_parametri = QStringLiteral("tcp=127.0.0.1:%1").arg(m_sim->TcpPort());
            return;
        }
        ASSERT_TRUE(m_sim->StartPty(&error)) << error.toStdString();
        ASSERT_TRUE(CRegistry::WriteString(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Helmark\\Dispositivi"),
                                           "COM3", m_sim->SlavePath()));
    }
    // A driver of workstation "P1" on port 3, created and opened on the simulator.
    template <class T>
    std::unique_ptr<T> openDriver(const char* mode, const QString& faults, bool tcp = false) {
        startSimulator(mode, faults, tcp);
        auto p = std::make_unique<T>(&db());
        p->SetPostazione("P1");
        p->SetPort(kPort);
        p->SetParametri(m_parametri);
        EXPECT_TRUE(p->Create(nullptr));
        EXPECT_TRUE(p->Open());
        return p;
    }
    static Decimal dec(const char* text) {
        Decimal d;
        d.FromString(QString::fromLatin1(text), 127);
        return d;
    }
    CAutomationModel& model() { return *static_cast<CAutomationModel*>(m_sim->Model()); }
    CDatabase& db() { return m_test->db(); }

    struct Line {
        const char* descrizione;
        const char* quantita;
        const char* prezzoIvato;
        const char* sconto;
        const char* prezzo = "";
        const char* aliquota = "";
        const char* idIva = "";
        const char* um = "";
    };
    // A document with its lines (ids in the order given) and payments (type id, value). A line
    // without a VAT code is at 22 %, the code a counter line takes by default.
    void document(long id, const std::vector<Line>& lines,
                  const std::vector<std::pair<long, const char*>>& payments = {}) {
        db().ExecuteSQL(QStringLiteral("INSERT INTO DOCUMENTO (ID) VALUES (%1)").arg(id));
        long n = id * 100;
        for (const Line& l : lines) {
            auto text = [](const char* v) { return QVariant(QString::fromUtf8(v)); };
            db().ExecuteSQL(
                QStringLiteral("INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, DESCRIZIONE, QUANTITA, "
                               "PREZZO_IVATO, SCONTO_1, PREZZO, ALIQUOTA_IVA, ID_IVA, UM) VALUES "
                               "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {QVariant::fromValue(qlonglong(++n)), QVariant::fromValue(qlonglong(id)), text(l.descrizione),
                 text(l.quantita), text(l.prezzoIvato), text(l.sconto), text(l.prezzo), text(l.aliquota),
                 text(*l.idIva ? l.idIva : "22"), text(l.um)});
        }
        for (const auto& p : payments)
            db().ExecuteSQL(QStringLiteral("INSERT INTO PAGAMENTO_BANCO (ID_DOCUMENTO, ID_TIPO_PAGAMENTO, VALORE) "
                                           "VALUES (%1, %2, '%3')")
                                .arg(id)
                                .arg(p.first)
                                .arg(p.second));
    }
    // A payment type with its short description and register code (-1: null).
    void paymentType(long id, const char* ridotta, long codiceCassa) {
        db().ExecuteSQL(
            QStringLiteral("UPDATE OR INSERT INTO TIPO_PAGAMENTO (ID, DESCRIZIONE, DESCRIZIONE_RIDOTTA, CODICE_CASSA) "
                           "VALUES (%1, '%2', '%2', %3) MATCHING (ID)")
                .arg(id)
                .arg(ridotta)
                .arg(codiceCassa < 0 ? QStringLiteral("NULL") : QString::number(codiceCassa)));
    }
    void vat(const char* codice, const char* aliquota, long codiceCassa) {
        db().ExecuteSQL(QStringLiteral("UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA, CODICE_CASSA) "
                                       "VALUES ('%1', '%1', '%2', %3) MATCHING (CODICE)")
                            .arg(codice, aliquota)
                            .arg(codiceCassa < 0 ? QStringLiteral("NULL") : QString::number(codiceCassa)));
    }

    static QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // An exchange file's text (CR LF line ends) with its line ends as "\n".
    static std::string text(const QString& path) { return readFile(path).replace("\r\n", "\n").toStdString(); }
    static std::string str(const QStringList& list) { return list.join(QLatin1Char('\n')).toStdString(); }

    std::unique_ptr<CTestDatabase> m_test;
    std::unique_ptr<PrivateRegistry> m_registry;
    std::unique_ptr<CDeviceSimulator> m_sim;
    QString m_parametri; // the workstation's parameters for the simulator
};
