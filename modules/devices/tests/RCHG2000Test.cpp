// The RCH G2000 and Mizar driver: its records, the control channel against the simulator's
// "rch" mode on a pseudo-terminal, the transfer program (the stand-in rch-transfer-sim) with
// its faults, promotions, the sales read-back and keyboard receipts.
#include "CassaFixture.h"
#include "PrivateRegistry.h"
#include "SalesRows.h"
#include "dblib/Decimal.h"
#include "devices/CCassaFolder.h"
#include "devices/CStampanteFiscaleException.h"
#include "devices/CStampanteFiscaleFactory.h"
#include "devices/CStampanteFiscaleRCHG2000.h"
#include "devices/CStampanteFiscaleRCHMizar.h"
#include "devices/tools/CDeviceSimulator.h"
#include "devices/tools/CRchSimModel.h"
#include "platform/CClock.h"
#include "platform/CRegistry.h"
#include "platform/MessageBoxResponder.h"
#include "platform/testing/CTestDatabase.h"
#include "platform/testing/HangLimit.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <memory>
#include <thread>

// Lines compared as one text, so that a failure shows them.
std::string joined(const QStringList& lines) { return lines.join('\n').toStdString(); }

namespace {

using Driver = CStampanteFiscaleRCHG2000;

// Fills the unused tail of a record, so that an expected text reaches its full 50 characters, e.g.
// 8 characters of VAT data plus zeros(42).
QString zeros(int n) { return QString(n, QLatin1Char('0')); }

// A file that cannot be opened gives the single line "<missing>", while an empty file gives an
// empty list. The tests lean on that difference to tell "nothing was written" from "written but
// empty".
QStringList readLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<missing>")};
    QStringList lines;
    for (QByteArray line : f.readAll().split('\n')) {
        // Both CRLF and bare LF endings are accepted, so the same helper reads the driver's
        // exchange files and the simulators' journals.
        if (line.endsWith('\r'))
            line.chop(1);
        lines << QString::fromUtf8(line);
    }
    // The text after the last line end comes out of split() as one empty piece. Just that piece
    // goes: "a\n\n" still gives "a" and an empty line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void sql(CDatabase& db, const QString& text, const QVariantList& params = {}) {
    if (params.isEmpty())
        db.ExecuteSQL(text);
    else
        db.ExecuteSQL(text, params);
}

// A VAT rate, a department and an article.
void iva(CDatabase& db, const QString& codice, const QString& aliquota, int cassa) {
    // Without MATCHING, Firebird looks for the row by primary key, so a rate the new database
    // already carries is overwritten instead of clashing. The code doubles as the description.
    sql(db, "UPDATE OR INSERT INTO IVA (CODICE, DESCRIZIONE, ALIQUOTA, CODICE_CASSA) VALUES (?, ?, ?, ?)",
        {codice, codice, aliquota, cassa});
}

void reparto(CDatabase& db, const QString& id, const QString& iva, const QString& minimo = "0",
             const QString& massimo = "0") {
    // In place of the one a new database carries with the same code.
    sql(db, "DELETE FROM REPARTO WHERE ID = ?", {id});
    // The two prices are fixed at 1.50 and 2, which is why each department record expected below
    // carries 000150 and 000200.
    sql(db,
        "INSERT INTO REPARTO (ID, DESCRIZIONE, ID_IVA, PREZZO_MINIMO, PREZZO_MASSIMO, PREZZO_UNO, PREZZO_DUE) "
        "VALUES (?, ?, ?, ?, ?, '1.50', '2')",
        {id, "Reparto " + id, iva, minimo, massimo});
}

// `ean` and `idReparto` are QVariant so that a test can store NULL with QVariant(). `prezzo` is
// the price before VAT, and the records are expected to carry it with VAT added: 10 at 22% is
// 12.20, and 2.5 at 10% is 2.75 even though the VAT-inclusive column is fixed at 12.2 here.
void articolo(CDatabase& db, const QString& id, const QVariant& ean, const QVariant& idReparto,
              const QString& iva = "I22", const QString& prezzo = "10") {
    sql(db,
        "INSERT INTO ARTICOLO (ID, DESCRIZIONE, DESCRIZIONE_RIDOTTA, CODICE_EAN, PREZZO_PZ_EURO, ID_IVA, ID_REPARTO, "
        "PREZZO_PZ_EURO_IVATO) VALUES (?, ?, ?, ?, ?, ?, ?, '12.2')",
        {id, "Articolo " + id, "Art " + id, ean, prezzo, iva, idReparto});
}

// Quantities, prices and totals with two decimals.
void precisioni(CDatabase& db) {
    // The row is matched on CHIAVE, so a precision already configured is replaced and a missing
    // one is added.
    for (const char* key : {"precisione/quantita", "precisione/prezzi", "precisione/totali", "precisione/sconti"})
        sql(db, "UPDATE OR INSERT INTO CONFIGURAZIONE (CHIAVE, VALORE) VALUES (?, '2') MATCHING (CHIAVE)", {QString(key)});
}

// Pads but does not cut: a text longer than `n` keeps its length. An expected value for an
// over-long text therefore has to be cut with left() first.
QString pad(const QString& text, int n) { return text.leftJustified(n, QLatin1Char(' ')); }

// Keeps what the driver logs. The fixture owns it and hands its address to each driver, so it has
// to outlive them; drivers are locals of the test bodies and go first.
class RchRecordingLogger : public IStampanteFiscale::ILogger {
public:
    void Log(const QString& text) override { lines << text; }
    void Clear() override { lines.clear(); }
    QStringList lines;
};

} // namespace

// Gives each test a till folder, a settings file and a transfer program of its own, then builds
// drivers on them. Port 0 selects the file channel, where records go through the transfer program;
// another port selects the control channel on COMn. Tests steer the program with marker files in
// the till folder and read what it did from its transcript there.
class RCHG2000Test : public CassaFolderFixture {
protected:
    void SetUp() override {
        CassaFolderFixture::SetUp();
        // Comes after the base SetUp, which prepares home(), and before the first WriteString.
        // Otherwise the program's path would be written to the settings files that were in use
        // before.
        m_registry = std::make_unique<PrivateRegistry>(home());
        // The transfer program, changeable by its owner only.
        QDir().mkpath(home() + "/bin");
        m_program = home() + "/bin/rch-transfer-sim";
        // A copy rather than the built program itself, because a test changes its permissions and
        // the driver judges the file by them.
        ASSERT_TRUE(QFile::copy(RCH_TRANSFER_SIM, m_program));
        // Group and others may read and run it but not write to it. With write permission for the
        // group the driver refuses to start it, as NoProcessStartsForABadCodeOrProgram checks.
        ASSERT_TRUE(QFile::setPermissions(m_program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                         QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                         QFile::ExeOther));
        ASSERT_TRUE(CRegistry::WriteString(HKEY_LOCAL_MACHINE, Driver::SettingKey(), Driver::SettingName(), m_program));
        // The same workstation name that make() gives the driver, so file() points at the folder
        // where the driver exchanges its files.
        m_folder = CCassaFolder::Ensure("CASSA1");
        // The promotion tests depend on this day: a promotion ended on 1 June 2026 is left out,
        // and one without an end date is sent with 15 June 2027 as its end.
        CClock::SetNow(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    }
    // Undone in reverse order: the earlier settings files are back in use before the base class
    // tears down the folder that holds the private ones.
    void TearDown() override {
        CClock::Reset();
        m_registry.reset();
        CassaFolderFixture::TearDown();
    }

    // A driver that is configured but neither created nor open, for tests of what it does in that
    // state. Company 901 is the one the promotion tests insert and attach their promotions to.
    std::unique_ptr<Driver> make(CDatabase* db, int port = 0, bool mizar = false) {
        std::unique_ptr<Driver> d(mizar ? new CStampanteFiscaleRCHMizar(db) : new Driver(db));
        d->SetPostazione("CASSA1");
        d->SetPort(port);
        d->SetIdSocieta(901);
        d->SetLogger(&m_logger);
        return d;
    }
    // Uses EXPECT because the ASSERT macros need a function that returns void. After a failure
    // here the test goes on with a driver that is not open.
    std::unique_ptr<Driver> opened(CDatabase* db, int port = 0, bool mizar = false) {
        auto d = make(db, port, mizar);
        EXPECT_TRUE(d->Create(nullptr));
        EXPECT_TRUE(d->Open());
        return d;
    }
    QString file(const QString& name) const { return QDir(m_folder).filePath(name); }
    // One line per record or command the transfer program accepted, made of the command code, a
    // blank and the text. Runs append to it, and "<missing>" means that nothing has been recorded
    // since the last clearTranscript().
    QStringList transcript() const { return readLines(file("rch-transfer.txt")); }
    // An empty file whose name ("fail", "hang", "crash") tells the simulated transfer program how
    // to misbehave. It stays in force for later runs until the test removes it.
    void behave(const char* name) {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    void clearTranscript() { QFile::remove(file("rch-transfer.txt")); }

    std::unique_ptr<PrivateRegistry> m_registry;
    QString m_program;
    QString m_folder;
    RchRecordingLogger m_logger;
    // Answers the driver's message boxes so that no test waits for a user, and keeps their texts.
    // Tests call Clear() before a step so that LastText() and Count() speak of that step alone.
    CMessageBoxResponder m_boxes;
};

// ---- Records ----

TEST(RCHG2000RecordTest, RecordsAsThePartsLayThemOut) {
    const Decimal d1220("12.20", 127);
    // An article record is 2 characters of type, 12 of code, 20 of description, 8 of price in
    // cents, 1 fixed, 1 for VAT, 2 for the department and 4 zeros, 50 in all. EAN-8 and EAN-13
    // codes lose their last digit and are filled with zeros on the left: 12345670 becomes
    // 000001234567. Shorter codes such as 123 stay whole. A null department gives 60, and a longer
    // one keeps its first two characters: 123 gives 12.
    const struct {
        const char* name;
        QString record;
        QString expected;
    } cases[] = {
        {"EAN-8", Driver::RecordArticolo("12345670", "Pane", d1220, 1, "05", false),
         "11" "000001234567" + pad("Pane", 20) + "00001220" "4" "1" "05" "0000"},
        {"EAN-13", Driver::RecordArticolo("8001234567890", "Latte", d1220, 2, "5", false),
         "11" "800123456789" + pad("Latte", 20) + "00001220" "4" "2" "05" "0000"},
        {"3 characters, department null", Driver::RecordArticolo("123", "X", d1220, 0, "", true),
         "11" "000000000123" + pad("X", 20) + "00001220" "4" "0" "60" "0000"},
        {"department 123", Driver::RecordArticolo("123", "X", Decimal(0), 0, "123", false),
         "11" "000000000123" + pad("X", 20) + "00000000" "4" "0" "12" "0000"},
        {"VAT 22%", Driver::RecordIva(1, Decimal(22)), "34" "01" "2200" + zeros(42)},
        {"department minimum 0, maximum 500.00",
         Driver::RecordReparto("5", "Pane", Decimal("1.5", 127), Decimal(2), Decimal(500), Decimal(0), 1),
         "01" "05" + pad("Pane", 20) + "000150" "000200" "0000" "55" "00" "0" "1" "0000"},
        {"department maximum 0, minimum 2.50",
         Driver::RecordReparto("12X", "Frutta", Decimal(0), Decimal(0), Decimal(0), Decimal("2.5", 127), 3),
         "01" "12" + pad("Frutta", 20) + "000000" "000000" "0000" "03" "23" "0" "3" "0000"},
        {"description with #, accent and line end",
         Driver::RecordArticolo("1", QString::fromUtf8("Caff\u00e8 #1\r\nX"), Decimal(1), 1, "1", false),
         "11" "000000000001" + pad("Caffe  1X", 20) + "00000100" "4" "1" "01" "0000"},
    };
    // Each record is checked twice: against the literal text, and by the simulator's own model,
    // where an empty answer means no objection. This keeps the driver and the simulator agreed on
    // one layout.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.record, c.expected);
        EXPECT_EQ(c.record.size(), 50);
        EXPECT_EQ(CRchSimModel::CheckRecord(c.record), "");
    }
    // An amount its field cannot hold is never cut.
    EXPECT_THROW(Driver::RecordArticolo("1", "X", Decimal(1000000), 1, "1", false), CStampanteFiscaleException);
    // A department price has six digits, so 10000.00, which is 1000000 cents, is one digit too
    // long. For an article the field has eight, and 1000000.00 needs nine.
    EXPECT_THROW(Driver::RecordReparto("1", "X", Decimal(10000), Decimal(0), Decimal(0), Decimal(0), 1),
                 CStampanteFiscaleException);
    // The largest amount that eight digits hold, to show that the limit itself is still accepted.
    EXPECT_EQ(Driver::CampoImporto(Decimal("999999.99", 127), 8), "99999999");
    // Header of 7 lines: 5 + 2, lines 01 to 07 of 28 characters.
    const QStringList head = Driver::RecordsMsgHead({"a", "b", "c", "d", "e", "f", "Riga sette lunga oltre ventotto caratteri"});
    // One record that announces the number of lines, then one for each line.
    ASSERT_EQ(head.size(), 8);
    // The two digits after 27 share out the line count, with at most five in the first: seven
    // lines give 52, two lines give 20.
    EXPECT_EQ(head.at(0), "2752" + zeros(46));
    EXPECT_EQ(head.at(1), "320100" + pad("a", 28) + zeros(16));
    // The text is cut at 28 characters, since a longer one would push the zeros out and break the
    // length of 50.
    EXPECT_EQ(head.at(7), "320700" + QString("Riga sette lunga oltre ventotto caratteri").left(28) + zeros(16));
    // Courtesy message: lines of 14 characters.
    const QStringList hallo = Driver::RecordsMsgHallo({"Grazie e arrivederci", "Ciao"});
    ASSERT_EQ(hallo.size(), 3);
    // Here the count is one number of two digits, 02 for two lines, placed after 18 zeros.
    EXPECT_EQ(hallo.at(0), "57" + zeros(18) + "02" + zeros(28));
    // The line number has four digits after 57, and the text stops at 14 characters: "Grazie e
    // arrivederci" ends as "Grazie e arriv".
    EXPECT_EQ(hallo.at(1), "570001Grazie e arriv" + zeros(30));
    EXPECT_EQ(hallo.at(2), "570002" + pad("Ciao", 14) + zeros(30));
    for (const QString& r : head + hallo) {
        EXPECT_EQ(r.size(), 50) << r.toStdString();
        EXPECT_EQ(CRchSimModel::CheckRecord(r), "") << r.toStdString();
    }
}

TEST(RCHG2000RecordTest, OnlyCodesOfOneToFourDigitsRun) {
    for (const char* good : {"1", "200", "0420", "9999"})
        EXPECT_TRUE(Driver::IsCodiceValido(good)) << good;
    // Blanks around a good code are refused, not trimmed. The last entry is an Arabic-Indic digit,
    // which Unicode classes as a digit: a check built on QChar::isDigit() would let it through.
    for (const char* bad : {"", "12345", "12a", "200; rm -rf x", " 200", "200 ", "-1", "\u0662"})
        EXPECT_FALSE(Driver::IsCodiceValido(QString::fromUtf8(bad))) << bad;
}

TEST_F(RCHG2000Test, FactoryKeysFlagsAndKeyboardCodes) {
    for (const char* key : {"rchg2000", "rchg2000s", "rchg3000", "rchg3000s", "rchmizar"}) {
        IStampanteFiscale* p = CStampanteFiscaleFactory::GetInterfaccia(nullptr, key);
        ASSERT_NE(p, nullptr) << key;
        const bool mizar = QString(key) == "rchmizar";
        // The first four keys share the G2000 class. The cast tells whether the factory chose the
        // Mizar subclass, which happens for its own key alone.
        EXPECT_EQ(dynamic_cast<CStampanteFiscaleRCHMizar*>(p) != nullptr, mizar) << key;
        for (int f = 0; f < IStampanteFiscale::FeatureCount; ++f) {
            // The comparison relies on the order of the enum: all features up to
            // eFeatureDeleteVendite are expected. A feature added before that value changes what
            // this test asks of both drivers.
            int expected = (f <= IStampanteFiscale::eFeatureDeleteVendite || f == IStampanteFiscale::eFeaturePrintDocumento ||
                            f == IStampanteFiscale::eFeatureScontrino)
                               ? 1
                               : 0;
            // The Mizar differs from the others in these two features alone: it offers neither
            // sending nor deleting promotions.
            if (mizar && (f == IStampanteFiscale::eFeatureSendPromozioni || f == IStampanteFiscale::eFeatureDeletePromozioni))
                expected = 0;
            EXPECT_EQ(p->QueryFeature(f), expected) << key << " feature " << f;
        }
        // The exchange files in the workstation's folder.
        p->SetPostazione("CASSA1");
        // The paths depend on the workstation, so they are asked for after SetPostazione().
        EXPECT_EQ(p->GetOutputFileName(), file("Dati.tx"));
        EXPECT_EQ(p->GetInputFileName(), file("Dati.rx"));
        EXPECT_EQ(p->GetErrorFileName(), file("cmd900.err"));
        EXPECT_EQ(p->GetLogFileName(), file("cmd900.log"));
        // The object is given back through its own Delete(), and the next key gets a new one.
        p->Delete();
    }
}

// ---- The file channel: programming through the transfer program ----

TEST_F(RCHG2000Test, ArticlesVatAndDepartmentsThroughTheTransferProgram) {
    CTestDatabase test;
    CDatabase& db = test.db();
    iva(db, "I22", "22", 1);
    iva(db, "I10", "10", 2);
    iva(db, "I99", "0", 7); // not a till code: left out
    // The shop's departments alone, in place of those a new database carries.
    sql(db, "DELETE FROM REPARTO");
    // The one department with a maximum price, so its record differs from the other two in the
    // limit field: 55 in place of 03.
    reparto(db, "5", "I22", "0", "500");
    reparto(db, "2", "I10");
    reparto(db, "123", "I22");
    articolo(db, "A1", "12345670", "5");
    articolo(db, "A2", "8001234567890", QVariant(), "I10", "2.5");
    articolo(db, "A3", "123", "123");
    articolo(db, "A4", "", "5"); // no code: left out
    // Leaves the changed flag on A3 alone, so that the later SendArticoli(true) has exactly one
    // article to pick.
    sql(db, "UPDATE ARTICOLO SET F_MODIFICATO = 0 WHERE ID <> 'A3'");
    auto d = opened(&db);

    ASSERT_TRUE(d->SendArticoli(false)) << m_boxes.LastText().toStdString();
    // Ordered by code, not by insertion: 123 comes before 12345670 and 8001234567890. A3 has
    // department 123, sent as 12. A2 has none, sent as 60, and its price is 2.50 plus 10%, 2.75.
    const QStringList articoli = {
        "11" "000000000123" + pad("Art A3", 20) + "00001220" "4" "1" "12" "0000",
        "11" "000001234567" + pad("Art A1", 20) + "00001220" "4" "1" "05" "0000",
        "11" "800123456789" + pad("Art A2", 20) + "00000275" "4" "2" "60" "0000",
    };
    // The file holds bare records, one per line. The command code 200 in the transcript is added
    // by the transfer program, which gets it separately.
    EXPECT_EQ(readLines(file("Dati.tx")), articoli);
    QStringList expected;
    for (const QString& r : articoli)
        expected << "200 " + r;
    EXPECT_EQ(transcript(), expected);

    clearTranscript();
    // A3 is still flagged as changed although the full send above included it, so a full send does
    // not clear the flag.
    ASSERT_TRUE(d->SendArticoli(true));
    EXPECT_EQ(transcript(), QStringList{"200 " + articoli.at(0)}) << "only the changed article";

    clearTranscript();
    ASSERT_TRUE(d->SendIVA());
    // The rate follows the till code in hundredths of a percent: 22% on code 1 gives 01 and 2200.
    // The rate on code 7 gives no record.
    EXPECT_EQ(transcript(), (QStringList{"200 34012200" + zeros(42), "200 34021000" + zeros(42)}));

    clearTranscript();
    ASSERT_TRUE(d->SendReparti());
    // Ordered by the department code as text, so 123 precedes 2 and 5.
    EXPECT_EQ(transcript(), (QStringList{"200 0112" + pad("Reparto 123", 20) + "000150000200" "0000" "03" "00" "0" "1" "0000",
                                         "200 0102" + pad("Reparto 2", 20) + "000150000200" "0000" "03" "00" "0" "2" "0000",
                                         "200 0105" + pad("Reparto 5", 20) + "000150000200" "0000" "55" "00" "0" "1" "0000"}));

    clearTranscript();
    ASSERT_TRUE(d->DeleteArticoli());
    ASSERT_TRUE(d->DeletePromozioni());
    ASSERT_TRUE(d->SendMsgHead({"Negozio", "Via Roma 1"}));
    // Three operations in one transcript. Each deletion is a single record of its type filled with
    // zeros, and the two header lines follow the record that announces them.
    EXPECT_EQ(transcript(), (QStringList{"200 13" + zeros(48), "200 21" + zeros(48), "200 2720" + zeros(46),
                                         "200 320100" + pad("Negozio", 28) + zeros(16),
                                         "200 320200" + pad("Via Roma 1", 28) + zeros(16)}));
    // An article whose price the record cannot hold: nothing is sent.
    articolo(db, "A5", "55", "5", "I22", "1000000");
    clearTranscript();
    m_boxes.Clear();
    // 1000000 plus 22% is 1220000.00, nine digits in cents for a field of eight. The other
    // articles are good, yet none of them goes out: one bad record stops the operation before the
    // transfer program runs.
    EXPECT_FALSE(d->SendArticoli(false));
    EXPECT_EQ(m_boxes.LastText(), "Importo 1220000.00 troppo grande per il misuratore");
    EXPECT_EQ(transcript(), QStringList{"<missing>"});
    // Not created and open: nothing happens.
    auto closed = make(&db);
    clearTranscript();
    // Without Create() and Open() the call returns false and leaves no trace in the transcript,
    // even with a database and rates to send.
    EXPECT_FALSE(closed->SendIVA());
    EXPECT_EQ(transcript(), QStringList{"<missing>"});
}

// The transfer program's outcomes: success only when it ended by itself and left no error file.
// Only the program that hangs meets the short time limit; the others have all the time a
// loaded machine needs to start a program and end it.
TEST_F(RCHG2000Test, TransferProgramOutcomes) {
    // Closing the day and clearing the sales read nothing from the database, so the driver works
    // here without one.
    auto d = opened(nullptr);
    const struct {
        const char* name;
        const char* behaviour; // file in the folder, "" none
        bool result;
        const char* error; // what the error file says, null for none
    } cases[] = {
        {"success", "", true, nullptr},
        {"fail", "fail", false, "ERRORE: comunicazione con il misuratore fallita"},
        {"hang", "hang", false, "Il programma di trasferimento non ha terminato entro il tempo massimo"},
        {"crash", "crash", false, "terminato in modo anomalo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Markers outlive a run, so those of the case before have to go or two behaviours would
        // mix.
        for (const char* b : {"fail", "hang", "crash"})
            QFile::remove(file(b));
        clearTranscript();
        if (*c.behaviour)
            behave(c.behaviour);
        // The hanging program must run into the limit, so 700 ms keeps the test short. The same
        // limit elsewhere could make a slow start look like a hang.
        d->SetTempoMassimoTrasferimento(QByteArray(c.behaviour) == "hang" ? 700 : kHangLimitMs);
        EXPECT_EQ(d->SendChiusura(), c.result);
        const QString error = readLines(file("cmd900.err")).join('\n');
        if (c.error) {
            // The text is searched, not compared whole, since the crash case gives just a part of
            // the message.
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
        } else {
            EXPECT_EQ(error, "<missing>");
        }
        // The program records a command when it carries it out, so each failing case leaves no
        // transcript at all.
        EXPECT_EQ(transcript(), c.result ? QStringList{"420 CHIUSURA"} : QStringList{"<missing>"});
    }
    // The panel runs the driver on a worker thread of its own.
    QFile::remove(file("crash"));
    clearTranscript();
    bool done = false;
    // The error file of the crash case is still in the folder, so a success here also shows that
    // an error left by an earlier run does not count against a new one.
    std::thread worker([&] { done = d->SendChiusura(); });
    // `done` is written by the worker without a lock; it may be read once join() has returned.
    worker.join();
    EXPECT_TRUE(done);
    EXPECT_EQ(transcript(), QStringList{"420 CHIUSURA"});
    clearTranscript();
    // A stop asked from the panel ends the program.
    QFile::remove(file("crash"));
    behave("hang");
    // The long limit makes sure that it is the stop request, and not the time limit, that ends the
    // hanging program.
    d->SetTempoMassimoTrasferimento(kHangLimitMs);
    d->SetCancelCheck([] { return true; });
    EXPECT_FALSE(d->DeleteVendite());
    // Tells a stop asked by the user from a failure, as DeleteVendite() returns false for both.
    EXPECT_TRUE(d->WasCancelled());
    // An empty function removes the check. Left in place, it would cancel the next operation too.
    d->SetCancelCheck({});
    QFile::remove(file("hang"));
    EXPECT_TRUE(d->DeleteVendite());
    // A single line: the cancelled run recorded nothing.
    EXPECT_EQ(transcript(), QStringList{"424 AZZERAMENTO"});
}

// What is refused before any process starts: codes other than 1 to 4 digits, a program that
// is missing, not absolute, or changeable by others.
TEST_F(RCHG2000Test, NoProcessStartsForABadCodeOrProgram) {
    auto d = opened(nullptr);
    for (const char* code : {"200; rm -rf x", "12a", "", "12345"}) {
        m_boxes.Clear();
        // The empty code is refused like the others, so a command is never left to a default.
        EXPECT_FALSE(d->SendCommand(code)) << code;
        EXPECT_TRUE(m_boxes.LastText().startsWith("Codice comando non valido")) << m_boxes.LastText().toStdString();
    }
    EXPECT_EQ(transcript(), QStringList{"<missing>"});
    EXPECT_FALSE(QFile::exists(file("x")));

    const QString key = Driver::SettingKey();
    const struct {
        const char* name;
        QString path;
        const char* reason;
    } programs[] = {
        {"missing", home() + "/bin/nessuno", "No such file"},
        {"relative", "rch-transfer-sim", "non è assoluto"},
        {"not set", "", "non configurato"},
        {"a folder", home() + "/bin", "non è un programma eseguibile"},
    };
    for (const auto& p : programs) {
        SCOPED_TRACE(p.name);
        // The setting is rewritten between calls on the same open driver, which shows that the
        // path is read at each start and not kept from Open().
        CRegistry::WriteString(HKEY_LOCAL_MACHINE, key, Driver::SettingName(), p.path);
        m_boxes.Clear();
        EXPECT_FALSE(d->SendCommand("200"));
        // The first line is common to all reasons. What tells the cases apart is the text after
        // it.
        EXPECT_TRUE(m_boxes.LastText().startsWith("Impossibile creare il nuovo processo:\n "));
        EXPECT_TRUE(m_boxes.LastText().contains(p.reason)) << m_boxes.LastText().toStdString();
    }
    // The good path has to be back first, or the next refusal would be about the path and not
    // about the permissions.
    CRegistry::WriteString(HKEY_LOCAL_MACHINE, key, Driver::SettingName(), m_program);
    QFile::setPermissions(m_program, QFile::permissions(m_program) | QFile::WriteGroup);
    m_boxes.Clear();
    EXPECT_FALSE(d->SendCommand("420"));
    EXPECT_TRUE(m_boxes.LastText().contains("modificabile da altri utenti")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(transcript(), QStringList{"<missing>"});
    // Back to owner-only: it runs, from the workstation's folder.
    QFile::setPermissions(m_program, QFile::permissions(m_program) & ~QFile::WriteGroup);
    // The same driver and path as in the refusal above, with just the group's write permission
    // taken away again, so that permission was the sole reason.
    EXPECT_TRUE(d->SendCommand("420"));
    EXPECT_EQ(transcript(), QStringList{"420 CHIUSURA"});
}

// ---- The control channel ----

class RCHControlTest : public RCHG2000Test {
protected:
    // Mode and faults are set before the pseudo-terminal opens, and its path is known only after
    // that, so the COM3 setting is written last. Call it before opening a driver on port 3.
    // `faults` is empty for none, or a fault and the frame it hits: "paper-out@2" refuses the
    // second record. An ASSERT that fails here leaves this helper but not the calling test.
    void start(const QString& faults) {
        m_sim = std::make_unique<CDeviceSimulator>();
        ASSERT_TRUE(m_sim->SetMode("rch"));
        ASSERT_TRUE(m_sim->SetFaults(faults));
        m_sim->SetTranscript(home() + "/devsim.txt");
        ASSERT_TRUE(m_sim->StartPty());
        ASSERT_TRUE(CRegistry::WriteString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Helmark\\Dispositivi", "COM3",
                                           m_sim->SlavePath()));
    }
    // The records the simulator received, in order.
    QStringList received() const {
        QStringList records;
        for (const QString& line : readLines(home() + "/devsim.txt")) {
            // The marker is 7 characters long, so the record starts at bar + 7 and takes its fixed
            // 50. Lines in the other direction, or without a record, are passed over.
            const qsizetype bar = line.indexOf(" | 200|");
            if (line.contains("host->dev") && bar > 0)
                records << line.mid(bar + 7, 50);
        }
        return records;
    }
    void TearDown() override {
        // Tests that do not call start() have no simulator. It is stopped while the folder with
        // its journal still exists.
        if (m_sim)
            m_sim->Stop();
        RCHG2000Test::TearDown();
    }
    // VAT rates with till codes 1 to 3.
    static void treAliquote(CDatabase& db) {
        // Three rates, so that SendIVA() makes three records and a fault on the second leaves a
        // third that must not be sent.
        iva(db, "I22", "22", 1);
        iva(db, "I10", "10", 2);
        iva(db, "I04", "4", 3);
    }
    std::unique_ptr<CDeviceSimulator> m_sim;
};

TEST_F(RCHControlTest, RecordsOneByOneAndARefusalStopsTheOperation) {
    CTestDatabase test;
    CDatabase& db = test.db();
    treAliquote(db);
    reparto(db, "1", "I22");
    reparto(db, "2", "I10");
    reparto(db, "3", "I04");
    articolo(db, "A1", "11", "1");
    articolo(db, "A2", "22", "2");
    articolo(db, "A3", "33", "3");
    start("");
    {
        // In a block of its own, so that the driver is gone before the loop below stops the
        // simulator it is connected to.
        auto d = opened(&db, 3);
        EXPECT_TRUE(d->SendIVA());
        EXPECT_TRUE(d->SendMsgHallo({"Grazie"}));
        // No record announces the VAT rates; the courtesy message starts with its line count. That
        // makes five records, the number that Frames() must still show after the refused
        // operations.
        EXPECT_EQ(received(), (QStringList{"34012200" + zeros(42), "34021000" + zeros(42), "34030400" + zeros(42),
                                           "57" + zeros(18) + "01" + zeros(28), "570001" + pad("Grazie", 14) + zeros(30)}));
        // Only the file channel runs the transfer program's operations.
        m_boxes.Clear();
        EXPECT_FALSE(d->SendCommand("200"));
        EXPECT_FALSE(d->SendChiusura());
        EXPECT_FALSE(d->DeleteVendite());
        EXPECT_FALSE(d->DeleteArticoli());
        EXPECT_FALSE(d->DeletePromozioni());
        EXPECT_FALSE(d->SendPromozioni());
        EXPECT_FALSE(d->ReadVendite());
        // These operations do not apply to this channel: they return false quietly, with no
        // message box and nothing sent to the register.
        EXPECT_EQ(m_boxes.Count(), 0);
        EXPECT_EQ(m_sim->Frames(), 5);
        d->Close();
    }
    // Each operation makes at least three records with the data above, so a driver that went on
    // after the refusal would be seen at the third.
    const struct {
        const char* name;
        bool (*run)(Driver&);
    } operations[] = {
        {"SendArticoli", [](Driver& d) { return d.SendArticoli(false); }},
        {"SendIVA", [](Driver& d) { return d.SendIVA(); }},
        {"SendReparti", [](Driver& d) { return d.SendReparti(); }},
        {"SendMsgHallo", [](Driver& d) { return d.SendMsgHallo({"a", "b"}); }},
        {"SendMsgHead", [](Driver& d) { return d.SendMsgHead({"a", "b"}); }},
    };
    for (const auto& op : operations) {
        SCOPED_TRACE(op.name);
        m_sim->Stop();
        // Without this the journal of the operation before would shift received(), and value(1)
        // would name the wrong record.
        QFile::remove(home() + "/devsim.txt");
        start("paper-out@2");
        // Opened after start(), since each new simulator has another pseudo-terminal and COM3 is
        // resolved when the port is opened.
        auto d = opened(&db, 3);
        m_boxes.Clear();
        EXPECT_FALSE(op.run(*d));
        // The second record was refused and no third one was sent.
        EXPECT_EQ(m_sim->Frames(), 2);
        ASSERT_EQ(m_boxes.Count(), 1);
        // The message quotes the refused record in full. value(1) gives an empty text when fewer
        // than two records came, so the comparison fails instead of reading past the end.
        EXPECT_EQ(m_boxes.LastText(), QStringLiteral("Errore di trasmissione\nRiga: %1\nCodice errore 1114")
                                          .arg(received().value(1)));
    }
}

// The program devsim in the register's mode, as one tries the driver by hand.
TEST_F(RCHControlTest, TheProgramDevsimAnswersAsTheRegister) {
    CTestDatabase test;
    CDatabase& db = test.db();
    treAliquote(db);
    QProcess devsim;
    const QString journal = home() + "/devsim-program.txt";
    // The fault on the third frame hits the third VAT rate, so the two before it are accepted and
    // the journal shows both kinds of answer.
    devsim.start(DEVSIM_PROGRAM,
                 {"--pty", "--mode", "rch", "--faults", "paper-out@3", "--transcript", journal});
    ASSERT_TRUE(devsim.waitForStarted(kHangLimitMs));
    ASSERT_TRUE(devsim.waitForReadyRead(kHangLimitMs));
    // The program prints the path of its pseudo-terminal as its first line, and that line is also
    // the sign that it is ready.
    const QString path = QString::fromLocal8Bit(devsim.readLine()).trimmed();
    ASSERT_TRUE(CRegistry::WriteString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Helmark\\Dispositivi", "COM3", path));
    {
        auto d = opened(&db, 3);
        m_boxes.Clear();
        EXPECT_FALSE(d->SendIVA());
        EXPECT_EQ(m_boxes.LastText(),
                  "Errore di trasmissione\nRiga: 34030400" + zeros(42) + "\nCodice errore 1114");
    }
    devsim.terminate();
    // The journal is read after the program has ended, when it is complete.
    ASSERT_TRUE(devsim.waitForFinished(kHangLimitMs));
    const QString text = readLines(journal).join('\n');
    EXPECT_TRUE(text.contains("| 200|34012200")) << text.toStdString();
    EXPECT_TRUE(text.contains("| 01001")) << text.toStdString();
    EXPECT_TRUE(text.contains("| 01114")) << text.toStdString();
}

// A port set to a path that does not exist shows up at Open() and not at Create(), which does not
// touch the device. IsOpen() must stay false after the failed attempt.
TEST_F(RCHControlTest, OpenFailsWithoutTheDevice) {
    ASSERT_TRUE(CRegistry::WriteString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Helmark\\Dispositivi", "COM3",
                                       home() + "/nessun-dispositivo"));
    auto d = make(nullptr, 3);
    EXPECT_TRUE(d->Create(nullptr));
    EXPECT_FALSE(d->Open());
    EXPECT_FALSE(d->IsOpen());
}

// ---- Promotions ----

class RCHPromozioniTest : public RCHG2000Test {
protected:
    // Two rates, each with a department of its own, so that an article can be given a department
    // that matches its rate or one that does not.
    void SetUp() override {
        RCHG2000Test::SetUp();
        m_test = std::make_unique<CTestDatabase>();
        CDatabase& db = m_test->db();
        precisioni(db);
        sql(db, "INSERT INTO SOCIETA (ID, NOME) VALUES (901, 'Negozio')");
        iva(db, "I22", "22", 1);
        iva(db, "I10", "10", 2);
        reparto(db, "1", "I22");
        reparto(db, "2", "I10");
    }
    CDatabase& db() { return m_test->db(); }
    // A promotion of 10% running since 5 June 2026.
    void promozione(int id, bool mixMatch, const QVariant& fine = QDateTime(QDate(2026, 12, 31), QTime(0, 0)),
                    long societa = 901) {
        // `mixMatch` goes into F_SUBTOTALE, which is what separates a mix & match promotion from
        // one on single articles. QVariant has no unambiguous constructor for long, hence the
        // conversion to qlonglong. A null QVariant as `fine` would store no end date.
        sql(db(),
            "INSERT INTO PROMOZIONE (ID, TIPO_PROMOZIONE, DATA_INIZIO, DATA_FINE, DESCRIZIONE, SCONTO_1_PROMOZIONE, "
            "MXN_PARTE_M, ID_SOCIETA, F_SUBTOTALE) VALUES (?, 1, ?, ?, ?, '10', '1', ?, ?)",
            {id, QDateTime(QDate(2026, 6, 5), QTime(0, 0)), fine, QString("Promo %1").arg(id),
             QVariant::fromValue(qlonglong(societa)), mixMatch ? 1 : 0});
    }
    // `n` articles A<first>.. with EAN codes, in promotion `id`.
    void articoli(int id, int first, int n) {
        for (int i = first; i < first + n; ++i) {
            // Ids are P and four digits, P0001 for 1. The articles are plainly inserted and stay
            // when their links are deleted, so calls within one test use ranges that do not
            // overlap: 1 to 236, 300 to 350, 400 to 420 and 500.
            const QString art = QString("P%1").arg(i, 4, 10, QLatin1Char('0'));
            articolo(db(), art, QString::number(80000000 + i), "1");
            lega(art, id);
        }
    }
    void lega(const QString& art, int id) {
        sql(db(), "INSERT INTO ARTICOLO_PROMOZIONE (ID_ARTICOLO, ID_PROMOZIONE) VALUES (?, ?)", {art, id});
    }
    // Sends and expects a failure with these texts, nothing transmitted.
    void expectFailure(Driver& d, const QString& error, const QString& log) {
        // Clears first, so that "<missing>" below can speak for this send and not for an earlier
        // good one.
        clearTranscript();
        EXPECT_FALSE(d.SendPromozioni());
        EXPECT_EQ(transcript(), QStringList{"<missing>"});
        // The error file names the promotion at fault; the explanation is in the log file.
        EXPECT_EQ(readLines(file("cmd900.err")).value(0), error);
        QFile logFile(file("cmd900.log"));
        ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
        // Read whole and not through readLines(), which would drop a final empty line that some of
        // the expected texts contain. Only CRLF is evened out.
        EXPECT_EQ(QString::fromUtf8(logFile.readAll()).replace("\r\n", "\n").toStdString(), (log + "\n").toStdString());
    }
    std::unique_ptr<CTestDatabase> m_test;
};

TEST_F(RCHPromozioniTest, RecordsOfSingleAndMixAndMatchEntries) {
    promozione(1, false);
    // The end sent is then one year after the clock's day: 15 June 2026 gives 150627.
    sql(db(), "UPDATE PROMOZIONE SET DATA_FINE = NULL WHERE ID = 1"); // no end date
    articolo(db(), "A1", "12345670", "1");
    articolo(db(), "A2", "123", "1");
    lega("A1", 1);
    lega("A2", 1);
    promozione(2, true);
    // M1 and M2 differ in their last digit alone, which a record drops, so the entry's first
    // record (19) and the one for its second article (20) both carry 800123456789.
    articolo(db(), "M1", "8001234567890", "1");
    articolo(db(), "M2", "8001234567891", "1");
    lega("M1", 2);
    lega("M2", 2);
    promozione(3, true); // mix & match without articles: no entry
    promozione(4, false, QDateTime(QDate(2026, 6, 1), QTime(0, 0))); // ended
    articolo(db(), "X1", "999", "1");
    lega("X1", 4);
    auto d = opened(&db());
    // The record of type 21 clears the old promotions first. Single-article entries count from
    // 0001, one for each article, while a mix & match promotion is one entry from 0236 on. Each
    // entry closes with a record 22 holding its start and end dates. Articles go by code, so A2
    // (123) comes before A1.
    ASSERT_TRUE(d->SendPromozioni()) << readLines(file("cmd900.log")).join("\n").toStdString();
    // 10% of 12.20, one piece; the same rule for the article codes as the articles' records.
    EXPECT_EQ(joined(transcript()), joined(QStringList{
                                "200 21" + zeros(48),
                                "200 19" "0001" "000000000123" + pad("Promo 1", 20) + "000122" "01" "1" "000",
                                "200 22" "0001" "050626" "150627" + zeros(32),
                                "200 19" "0002" "000001234567" + pad("Promo 1", 20) + "000122" "01" "1" "000",
                                "200 22" "0002" "050626" "150627" + zeros(32),
                                "200 19" "0236" "800123456789" + pad("Promo 2", 20) + "000122" "01" "1" "000",
                                "200 20" "0236" "800123456789" + zeros(32),
                                "200 22" "0236" "050626" "311226" + zeros(32),
                            }));
}

TEST_F(RCHPromozioniTest, TheRegistersLimits) {
    // 235 single-article entries fit; the 236th fails before anything is sent.
    promozione(1, false);
    articoli(1, 1, 235);
    auto d = opened(&db());
    ASSERT_TRUE(d->SendPromozioni());
    // One record that clears the old promotions, then two for each entry: 471 lines.
    EXPECT_EQ(transcript().size(), 1 + 2 * 235);
    articoli(1, 236, 1);
    expectFailure(*d, "PROMOZIONE: Promo 1 (Sconto %) dal 05/06/2026 al 31/12/2026",
                  "Attenzione: il numero di promozioni su singolo articolo è maggiore di 235.\n"
                  "Il misuratore ne può memorizzare solo 235.\nInvio promozioni fallito!");
    // Promotions without articles make no entry, so removing the links is enough to empty the
    // register's list for the next part.
    sql(db(), "DELETE FROM ARTICOLO_PROMOZIONE");

    // 50 articles in a mix & match promotion fit, 51 do not.
    promozione(2, true);
    articoli(2, 300, 50);
    clearTranscript();
    ASSERT_TRUE(d->SendPromozioni());
    // The clearing record, one record for each of the 50 articles, and a single one for the dates:
    // 52 lines.
    EXPECT_EQ(transcript().size(), 1 + 50 + 1);
    articoli(2, 350, 1);
    expectFailure(*d, "PROMOZIONE: Promo 2 (Sconto %) dal 05/06/2026 al 31/12/2026",
                  "Attenzione: il numero di articoli collegati a questa promozione è troppo elevato.\n"
                  "Ciascuna promozione può contenere al massimo 50 articoli.\nInvio promozioni fallito!");
    sql(db(), "DELETE FROM ARTICOLO_PROMOZIONE");

    // 20 mix & match entries, 236 to 255; a 21st fails.
    for (int i = 0; i < 21; ++i) {
        promozione(100 + i, true);
        articoli(100 + i, 400 + i, 1);
    }
    // Takes the 21st promotion out by emptying it. Promotion 2 has no articles left either, and
    // neither of them uses up a number.
    sql(db(), "DELETE FROM ARTICOLO_PROMOZIONE WHERE ID_PROMOZIONE = 120");
    clearTranscript();
    ASSERT_TRUE(d->SendPromozioni());
    // The last line is the date record of entry 0255: the twentieth from 0236.
    EXPECT_TRUE(transcript().last().startsWith("200 220255"));
    articoli(120, 500, 1);
    expectFailure(*d, "PROMOZIONE: Promo 120 (Sconto %) dal 05/06/2026 al 31/12/2026",
                  "Attenzione: il numero di promozioni mix & match è maggiore di 20.\n"
                  "Il misuratore ne può memorizzare solo 20.\nInvio promozioni fallito!");
}

TEST_F(RCHPromozioniTest, ArticlesThePromotionCannotHold) {
    const QString rimedio = "1) Lanciare la procedura di Programmazione degli ARTICOLI\n"
                            "2) Lanciare la procedura di Programmazione delle PROMOZIONI.";
    promozione(1, false);
    promozione(2, true);
    auto d = opened(&db());
    const QString promo1 = "PROMOZIONE: Promo 1 (Sconto %) dal 05/06/2026 al 31/12/2026";
    const QString promo2 = "PROMOZIONE: Promo 2 (Sconto %) dal 05/06/2026 al 31/12/2026";
    // `error` is the first line expected in the error file and `log` the whole log text. Each case
    // breaks one rule, so the message can be tied to it.
    const struct {
        const char* name;
        const char* art;
        QVariant ean, reparto;
        QList<int> promozioni;
        QString error, log;
    } cases[] = {
        {"in two promotions, one mix & match", "A1", "11", "1", {1, 2}, promo1,
         "Attenzione: l'articolo A1 è già inserito in una promozione.\n"
         "E' impossibile avere lo stesso articoli in due o più differenti promozioni.\n"},
        {"without EAN", "A2", "", "1", {1}, promo1,
         "Attenzione: l'articolo A2 non possiede un CODICE EAN.\n"
         "Impostare il CODICE EAN per questo articolo ed eseguire:\n" +
             rimedio},
        {"without department", "A3", "33", QVariant(), {2}, promo2,
         "Attenzione: l'articolo A3 non è associato ad un REPARTO.\n"
         "Impostare il REPARTO per questo articolo ed eseguire:\n" +
             rimedio +
             "\n\nN.B.: Assicurarsi che il reparto a cui sarà associato l'articolo sia configurato con "
             "la stessa aliquota IVA dell'articolo."},
        {"department of another VAT rate", "A4", "44", "2", {1}, promo1,
         "Attenzione: l'articolo A4 non è associato al un REPARTO corretto.\n"
         "Il REPARTO associato a questo articolo possiede un'aliquota IVA differente da quella "
         "dell'articolo.\n"
         "Associare l'articolo ad un reparto con la stessa aliquota iva dell'articolo stesso.\n\n"
         "Successivamente sarà necessario eseguire:\n" +
             rimedio + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The article of the case before would otherwise fail first and hide the one under test.
        sql(db(), "DELETE FROM ARTICOLO_PROMOZIONE");
        // The article has rate I22 by default. Department 2 is on I10, which makes the last case a
        // mismatch; department 1 fits.
        articolo(db(), c.art, c.ean, c.reparto);
        for (int id : c.promozioni)
            lega(c.art, id);
        expectFailure(*d, c.error, c.log);
    }
    // A failed transfer after a good file: false, the program's error file kept.
    sql(db(), "DELETE FROM ARTICOLO_PROMOZIONE");
    behave("fail");
    // With no links left the promotions are valid but empty, and the transfer still runs because
    // the old ones have to be cleared. The error file then starts with the program's own text
    // instead of a promotion's name.
    EXPECT_FALSE(d->SendPromozioni());
    EXPECT_TRUE(readLines(file("cmd900.err")).value(0).startsWith("ERRORE"));
}

// ---- Sales read-back ----

class RCHVenditeTest : public RCHG2000Test {
protected:
    // Sets the sales lines that the simulated transfer program delivers, with CRLF ends. Truncate
    // lets a test replace them between two readings.
    void fixture(const QStringList& lines) {
        QFile f(file("vendite.fixture"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& l : lines)
            f.write(l.toLatin1() + "\r\n");
    }
    // One sales line of 33 characters: 02, the code, the amount in 10 digits, the quantity in 8,
    // both in hundredths, and a flag. `codice` has to be 12 characters already; it is not padded
    // here.
    static QString riga(const QString& codice, const char* importo, const char* quantita, const char* flag) {
        return "02" + codice + QString(importo).rightJustified(10, '0') + QString(quantita).rightJustified(8, '0') + flag;
    }
    static QStringList vendite(CDatabase& db) { return SalesRowList(db, "VENDITA_MISURATORE"); }
};

TEST_F(RCHVenditeTest, TheLinesOfTheRegisterBecomeSales) {
    CTestDatabase test;
    CDatabase& db = test.db();
    precisioni(db);
    iva(db, "I22", "22", 1);
    reparto(db, "1", "I22");
    // One article for each way a code is matched: 80012 once its leading zeros are gone, 2345678
    // as it stands, and EAN-8 and EAN-13 codes that the register returns without their last digit.
    // 800123456789 finds 8001234567897.
    articolo(db, "C5", "80012", "1");
    articolo(db, "E8", "12345670", "1");
    articolo(db, "I7", "2345678", "1");
    articolo(db, "Z13", "0012345678905", "1");
    articolo(db, "N13", "8001234567897", "1");
    // The flag sets the signs: a blank leaves both positive, "!" makes the amount negative, a
    // double quote the quantity, and "#" both. With "?" both stay positive. The heading, the empty
    // line and the unknown article do not stop the reading.
    fixture({
        "Intestazione del misuratore",
        riga("000000080012", "1250", "200", " "),
        riga("0001234567  ", "1250", "200", "!"),
        riga("0002345678  ", "300", "150", "\""),
        riga("001234567890", "1000", "100", "#"),
        riga("800123456789", "500", "100", "?"),
        riga("000000099999", "100", "100", " "), // no such article: skipped
        "",
    });
    auto d = opened(&db);
    ASSERT_TRUE(d->ReadVendite()) << m_boxes.LastText().toStdString();
    // Quantity first, then amount: 1250 and 200 become 2.00 and 12.50.
    EXPECT_EQ(vendite(db), (QStringList{"C5 2.00 12.50", "E8 2.00 -12.50", "I7 -1.50 3.00", "N13 1.00 5.00",
                                        "Z13 -1.00 -10.00"}));
    EXPECT_EQ(transcript(), QStringList{"404 VENDITE"});

    // A cut file, a failed transfer: the rows of the last reading stay.
    fixture({riga("000000080012", "1250", "200", " "), "02000000080012000000"});
    m_boxes.Clear();
    // The second line has 20 characters instead of 33. The first is good, but it is not stored
    // either: a reading counts as a whole or not at all.
    EXPECT_FALSE(d->ReadVendite());
    EXPECT_TRUE(m_boxes.LastText().contains("non valido alla riga 2")) << m_boxes.LastText().toStdString();
    EXPECT_EQ(vendite(db).size(), 5);
    fixture({riga("000000080012", "1250", "200", " ")});
    behave("fail");
    // The delivered file is good this time, so it is the failed transfer alone that keeps the old
    // rows.
    EXPECT_FALSE(d->ReadVendite());
    EXPECT_EQ(vendite(db).size(), 5);
    QFile::remove(file("fail"));
    ASSERT_TRUE(d->ReadVendite());
    // A good reading replaces the earlier rows and does not add to them: five become one.
    EXPECT_EQ(vendite(db), QStringList{"C5 2.00 12.50"});
}

// ---- Keyboard receipts ----

class RCHScontrinoTest : public RCHG2000Test, public ::testing::WithParamInterface<bool> {};

// Runs once for each model. The receipt is a sequence of key codes written to Dati.tx, with the
// same structure on both models but different codes for some keys.
TEST_P(RCHScontrinoTest, AReceiptTypedOnTheKeyboard) {
    const bool mizar = GetParam();
    CTestDatabase test;
    CDatabase& db = test.db();
    precisioni(db);
    iva(db, "I22", "22", 1);
    reparto(db, "07", "I22");
    articolo(db, "PANE", "11", "07");
    sql(db, "INSERT INTO DOCUMENTO (ID, SCONTO_EXTRA) VALUES (501, '5')");
    // Fractional quantity, line discount and a comma in the description, together in one line, so
    // that each appears in the typed sequence.
    sql(db,
        "INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, TIPO, ID_ARTICOLO, DESCRIZIONE, QUANTITA, PREZZO_IVATO, "
        "SCONTO_1) VALUES (1, 501, 'A', 'PANE', 'Pane, integrale', '2.5', '4', '10')");
    // A line without an article and with a negative price: the amount is typed without its sign,
    // and the flag after it carries the difference.
    sql(db,
        "INSERT INTO VOCI_DOCUMENTO (ID, ID_DOCUMENTO, TIPO, DESCRIZIONE, QUANTITA, PREZZO_IVATO) "
        "VALUES (2, 501, 'D', 'Buono #3', '1', '-3.5')");
    auto d = opened(&db, 0, mizar);
    ASSERT_TRUE(d->PrintDocumento(501, Decimal(20))) << m_boxes.LastText().toStdString();
    // The keys whose codes differ between the two models. Digits are the same on both: 1200 for 0
    // up to 1205 for 5 in this receipt.
    const QString inizio = mizar ? "1040" : "1047", decimali = mizar ? "1046" : "1053",
                  dopoUno = mizar ? "1058" : "1065", subtotale = mizar ? "1035" : "1040", sconto = mizar ? "1016" : "1019",
                  per = mizar ? "1053" : "1060";
    // The quantity is typed with three decimals: 2, the decimal key, then 5, 0, 0. Discounts are
    // typed as the number followed by the discount key, 1 and 0 for 10%. The 20.00 tendered
    // becomes 2, 0, 0, 0.
    const QStringList expected = {
        inizio, "1201", dopoUno,
        // the lines from the last: -3.50 with its flag, "#" of the description a blank
        "#" + pad("Buono  3", 18) + " 00000350#01",
        // 2.5 pieces, department of the article, "," a blank, 10% off
        "1202", decimali, "1205", "1200", "1200", per, "#" + pad("Pane  integrale", 18) + " 00000400 07", "1201",
        "1200", sconto,
        // extra discount 5%, then 20.00 tendered in cents
        subtotale, "1205", sconto, subtotale, "1202", "1200", "1200", "1200", "1001"};
    EXPECT_EQ(readLines(file("Dati.tx")), expected);
    QStringList typed;
    for (const QString& l : expected)
        typed << "100 " + l;
    // Keyboard receipts use command code 100, not the 200 of the programming records, and the
    // program takes the lines in file order.
    EXPECT_EQ(transcript(), typed);

    // The register refuses it: not printed.
    behave("fail");
    EXPECT_FALSE(d->PrintDocumento(501, Decimal(20)));
    // The file went to the register: whether the receipt closed before the refusal is not known.
    EXPECT_EQ(d->GetEsitoScontrino(), IStampanteFiscale::eEsitoIgnoto);
    QFile::remove(file("fail"));

    // A return is not typed at all.
    sql(db, "UPDATE VOCI_DOCUMENTO SET QUANTITA = '-1' WHERE ID = 2");
    // The file of the receipt before is still there, so it has to go before its absence can show
    // that nothing was written.
    QFile::remove(file("Dati.tx"));
    clearTranscript();
    m_boxes.Clear();
    EXPECT_FALSE(d->PrintDocumento(501, Decimal(20)));
    // Refused before any file was written, so the outcome is certain, unlike after the failed
    // transfer above. A caller can tell from this whether the receipt may be typed again.
    EXPECT_EQ(d->GetEsitoScontrino(), IStampanteFiscale::eEsitoNonStampato);
    EXPECT_EQ(m_boxes.LastText(), "Reso non gestito dal misuratore");
    EXPECT_FALSE(QFile::exists(file("Dati.tx")));
    EXPECT_EQ(transcript(), QStringList{"<missing>"});

    // No lines: nothing to print; an unknown document: false.
    sql(db, "INSERT INTO DOCUMENTO (ID) VALUES (502)");
    // A document without lines counts as done: true, with no transfer started.
    EXPECT_TRUE(d->PrintDocumento(502, Decimal(0)));
    EXPECT_EQ(transcript(), QStringList{"<missing>"});
}

// false is the G2000 and true the Mizar. The names take the place of the index in the test's name,
// and GoogleTest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Models, RCHScontrinoTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Mizar" : "G2000"; });
