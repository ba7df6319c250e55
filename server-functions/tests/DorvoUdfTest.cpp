// The database's external functions, called through SQL on a copy of the template database:
// in the embedded engine (which loads DorvoUdf.so from the program's folder, the folder its
// UdfAccess allows) and in a Firebird server; from several connections at once; and the
// library loaded alone in a bare process.
#include "platform/CDatabase.h"
#include "platform/CFirebirdEnvironment.h"
#include "platform/testing/CTestDatabase.h"
#include "platform/testing/CTestFirebirdServer.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <cstdint>
#include <gtest/gtest.h>
#include <latch>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Calls the eight external functions through SELECTs on RDB$DATABASE, Firebird's one-row table,
// and compares the answers with expected values. The parameterised fixture opens a database in the
// embedded engine or on a server started for the test; the test bodies reach it through db() and
// params(), so each of them runs against both. One test opens more connections from params() and
// compares their answers with those of a single one. The last two tests do without the fixture:
// one feeds calls to a helper process, the other starts a server from an edited configuration
// file.
QString programFolder() {
    return QCoreApplication::applicationDirPath();
}

// The one row of a SELECT with bound values; throws with the engine's message.
std::vector<QVariant> selectRow(CDatabase& db, const QString& sql, const QVariantList& params = {}) {
    QSqlQuery q(db.Connection());
    // One row is read and not revisited, so Qt need not cache the result.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw std::runtime_error(q.lastError().text().toStdString());
    // Values are bound by position: params must follow the order of the question marks in sql.
    for (const QVariant& p : params)
        q.addBindValue(p);
    // A query that runs but returns no row throws too. The engine may have no error text in that
    // case, so the message carries the SQL as well.
    if (!q.exec() || !q.next())
        throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
    std::vector<QVariant> row;
    for (int i = 0; i < q.record().count(); ++i)
        row.push_back(q.value(i));
    return row;
}

QVariant selectOne(CDatabase& db, const QString& sql, const QVariantList& params = {}) {
    return selectRow(db, sql, params).at(0);
}

// A text result (never NULL: also "no text" is an empty text), as std::string for readable failures.
std::string text(CDatabase& db, const QString& sql, const QVariantList& params) {
    // A NULL would turn into an empty string below and pass wherever "" is expected, so it is
    // checked first. EXPECT is used because ASSERT returns without a value and cannot stand in a
    // function that returns a string.
    const QVariant v = selectOne(db, sql, params);
    EXPECT_FALSE(v.isNull()) << sql.toStdString();
    return v.toString().toStdString();
}

// Where the functions run: the program's embedded engine, or a Firebird server of the
// test's own whose UdfAccess folder holds DorvoUdf.so and nothing else of the system.
enum class Engine { Embedded, Server };

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Engine.
void PrintTo(Engine engine, std::ostream* os) {
    *os << (engine == Engine::Embedded ? "embedded" : "server");
}

// Gives a test body one open database whichever engine the parameter names. A fresh fixture object
// is made for each test, so tests share no database connection through it.
class ServerFunctions : public ::testing::TestWithParam<Engine> {
protected:
    // Fills m_params and m_db on either path. A failed ASSERT leaves this method early, and
    // GoogleTest then skips the test body but still runs TearDown.
    void SetUp() override {
        if (GetParam() == Engine::Embedded) {
            m_local = std::make_unique<CTestDatabase>();
            m_params = m_local->Params();
            m_db = &m_local->db();
            // The server members stay null on this path; the resets in TearDown do nothing to
            // them.
            return;
        }
        ASSERT_TRUE(m_udfFolder.isValid());
        // The library is copied before the server is constructed, so the folder passed in the
        // options already holds it.
        ASSERT_TRUE(QFile::copy(programFolder() + QStringLiteral("/DorvoUdf.so"),
                                m_udfFolder.path() + QStringLiteral("/DorvoUdf.so")));
        CTestFirebirdServer::Options options;
        options.udfFolder = m_udfFolder.path();
        m_server = std::make_unique<CTestFirebirdServer>(options);
        ASSERT_TRUE(m_server->IsRunning()) << m_server->Error().toStdString();
        // The connection parameters are made from the path of the copied database, so the copy
        // must exist first.
        const QString path = m_server->CopyTemplateDatabase();
        ASSERT_FALSE(path.isEmpty());
        m_params = m_server->Params(path);
        m_remote = std::make_unique<CDatabase>();
        m_remote->Open(m_params);
        m_db = m_remote.get();
    }

    void TearDown() override {
        // The client connection goes before the server it is connected to.
        m_remote.reset();
        m_server.reset();
    }

    CDatabase& db() { return *m_db; }
    const CDatabaseParams& params() const { return m_params; }

private:
    std::unique_ptr<CTestDatabase> m_local;
    // Declared ahead of m_server, so it is destroyed after it and the folder outlasts the server.
    QTemporaryDir m_udfFolder;
    std::unique_ptr<CTestFirebirdServer> m_server;
    std::unique_ptr<CDatabase> m_remote;
    CDatabaseParams m_params;
    // Not owned: points into m_local or at m_remote, and is usable from the end of a successful
    // SetUp until TearDown.
    CDatabase* m_db = nullptr;
};

// Runs every TEST_P of the fixture twice. The lambda supplies the suffix of the test name, as in
// Engines/ServerFunctions.YesNoTexts/Server; suffixes must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Engines, ServerFunctions, ::testing::Values(Engine::Embedded, Engine::Server),
                         [](const ::testing::TestParamInfo<Engine>& info) {
                             return std::string(info.param == Engine::Embedded ? "Embedded" : "Server");
                         });

// ---- Divisions ----

TEST_P(ServerFunctions, PercentageAndGuardedDivision) {
    struct Case {
        const char* function;
        double p, q, expected;
    };
    // The -0.0 rows reach the same guard as 0.0, because negative zero compares equal to zero.
    // Without the guard 50 / -0.0 would be minus infinity.
    const Case cases[] = {
        {"PERCENTUALE", 50, 200, 25},
        {"PERCENTUALE", -50, 200, -25},
        // The quotient first, then times 100: (1 / 3) * 100 is not 100 / 3 in doubles.
        {"PERCENTUALE", 1, 3, (1.0 / 3.0) * 100.0},
        {"PERCENTUALE", 50, 0.0, 0},
        {"PERCENTUALE", 50, -0.0, 0},
        {"PERCENTUALE", 0, 0.0, 0},
        {"DIVCTRL", 7, 2, 3.5},
        {"DIVCTRL", -1, 4, -0.25},
        {"DIVCTRL", 1, 3, 1.0 / 3.0},
        {"DIVCTRL", 7, 0.0, 0},
        {"DIVCTRL", 7, -0.0, 0},
    };
    // Makes sure that the 1, 3 row can tell the two orders of calculation apart; if both gave the
    // same double, that row would prove nothing.
    ASSERT_NE((1.0 / 3.0) * 100.0, 100.0 / 3.0);
    for (const Case& c : cases) {
        // A function name cannot be a bound value, so it is put into the text, while the operands
        // are bound and cast to the type the function takes.
        const QString sql =
            QStringLiteral("SELECT %1(CAST(? AS DOUBLE PRECISION), CAST(? AS DOUBLE PRECISION)) "
                           "FROM RDB$DATABASE")
                .arg(c.function);
        const QVariant v = selectOne(db(), sql, {c.p, c.q});
        // Compared exactly, with no tolerance: the expected values come from the same double
        // operations in the same order.
        EXPECT_EQ(v.toDouble(), c.expected) << c.function << "(" << c.p << ", " << c.q << ")";
    }
}

TEST_P(ServerFunctions, GuardedDivisionRoundsUpToAWholeNumber) {
    struct Case {
        double p, q;
        qint64 expected;
    };
    // Rounding goes towards positive infinity, not away from zero: 7 / 2 = 3.5 gives 4, but -7 / 2
    // = -3.5 gives -3. For -0.5 the ceiling is negative zero, which becomes a plain 0 as an
    // integer.
    const Case cases[] = {
        {7, 2, 4},
        {-7, 2, -3},
        {6, 3, 2},
        {7, -2, -3},
        {-0.5, 1, 0},
        {1, 3, 1},
        {7, 0.0, 0},
        {7, -0.0, 0},
        {-7, 0.0, 0},
        // Beyond 64 bits the result stops at the limits.
        {1e30, 1, std::numeric_limits<qint64>::max()},
        {-1e30, 1, std::numeric_limits<qint64>::min()},
    };
    for (const Case& c : cases) {
        const QVariant v = selectOne(db(),
                                     QStringLiteral("SELECT DIVINTCTRL(CAST(? AS DOUBLE PRECISION), "
                                                    "CAST(? AS DOUBLE PRECISION)) FROM RDB$DATABASE"),
                                     {c.p, c.q});
        // Read as a 64-bit integer, since a double cannot hold the upper limit 9223372036854775807
        // exactly.
        EXPECT_EQ(v.toLongLong(), c.expected) << "DIVINTCTRL(" << c.p << ", " << c.q << ")";
    }
}

// ---- Yes / no ----

TEST_P(ServerFunctions, YesNoTexts) {
    struct Case {
        int flag;
        const char* yesNo;
        const char* yesNoRev;
    };
    // The second function is not the negation of the first. The first asks whether the flag
    // differs from 0, the second whether it is exactly 1, so 2 and -1 give "Si" from both.
    const Case cases[] = {
        {0, "No", "Si"},
        {1, "Si", "No"},
        {2, "Si", "Si"},
        {-1, "Si", "Si"},
        {std::numeric_limits<int>::min(), "Si", "Si"},
    };
    for (const Case& c : cases) {
        // Both functions are called in one SELECT, so the flag is bound twice, once for each
        // question mark.
        const auto row = selectRow(db(),
                                   QStringLiteral("SELECT DORVOBOOLYESNO(CAST(? AS INTEGER)), "
                                                  "DORVOBOOLYESNOREV(CAST(? AS INTEGER)) FROM RDB$DATABASE"),
                                   {c.flag, c.flag});
        EXPECT_EQ(row[0].toString(), QLatin1String(c.yesNo)) << "flag " << c.flag;
        EXPECT_EQ(row[1].toString(), QLatin1String(c.yesNoRev)) << "flag " << c.flag;
    }
}

// ---- Decimal text ----

TEST_P(ServerFunctions, DecimalTrimLosesTheTrailingZerosOfTheFraction) {
    // Two characters and 253 zeros fill the VARCHAR(255) of the query below to the last place; the
    // next string does so with 2 + 200 + 53.
    const QString longZeros = QStringLiteral("1.") + QString(253, '0'); // 255 characters
    const QString longFraction = QStringLiteral("0.") + QString(200, '9') + QString(53, '0');
    struct Case {
        QString in, out;
    };
    // In "12.000" the zeros go back to the point at index 2, and a point with nothing after it
    // goes too, leaving "12". By the same rule ".000" ends up empty. The rows without a point or
    // comma come back unchanged, however many zeros they end in.
    const Case cases[] = {
        {"12.500", "12.5"},
        {"12.000", "12"},
        {"3,10", "3,1"},
        {"0.00", "0"},
        {"7.25", "7.25"},
        {"-4.500", "-4.5"},
        {".000", ""},
        {"", ""},
        // A whole number has no fraction: its zeros stay.
        {"100", "100"},
        {"0", "0"},
        {"000", "000"},
        {longZeros, "1"},
        {longFraction, QStringLiteral("0.") + QString(200, '9')},
        {QString(255, '5'), QString(255, '5')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text(db(),
                       QStringLiteral("SELECT DORVODECIMALRTRIM(CAST(? AS VARCHAR(255))) FROM RDB$DATABASE"),
                       {c.in}),
                  c.out.toStdString())
            << '"' << c.in.toStdString() << '"';
    }
}

// ---- Lot code ----

TEST_P(ServerFunctions, LotCodeIsYearNumberAndEan13CheckDigit) {
    struct Case {
        qint32 year, number;
        const char* code;
    };
    // The check digit weighs the twelve digits 1, 3, 1, 3 and so on. For 202400000001 the sum is 2
    // + 0 + 2 + 12 + 3 = 19, and (10 - 9) % 10 gives 1. For twelve nines it is 54 + 162 = 216,
    // which gives 4. Short values are padded with zeros: year 24 and number 12 become 0024 and
    // 00000012.
    const Case cases[] = {
        {2024, 1, "2024000000011"},
        {4006, 38133393, "4006381333931"}, // a well-known EAN-13: 400638133393, check digit 1
        {9999, 99999999, "9999999999994"},
        {24, 12, "0024000000129"},
        // Values that do not fit twelve digits, and a year or number below 1, make no code.
        {0, 0, ""},
        {0, 5, ""},
        {2024, 0, ""},
        {10000, 1, ""},
        {2024, 100000000, ""},
        {-1, 5, ""},
        {2024, -1, ""},
        {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::min(), ""},
        {std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::max(), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text(db(),
                       QStringLiteral("SELECT DORVOGETCODICELOTTO(CAST(? AS INTEGER), CAST(? AS INTEGER)) "
                                      "FROM RDB$DATABASE"),
                       {c.year, c.number}),
                  c.code)
            << c.year << ", " << c.number;
    }
}

// ---- Number in words ----

TEST_P(ServerFunctions, NumberInItalianWords) {
    const QString n999 = QStringLiteral("novecentonovantanove");
    struct Case {
        qint64 value;
        QString words;
    };
    // Words are built in groups of three digits. 21 is "venti" less its last vowel plus "uno", and
    // 28 drops the vowel likewise, but "cento" keeps its own in 101, 108 and 180. A group worth
    // one changes form: "uno" shortens to "un" before "milione" and disappears before "mille", so
    // 1001000 reads "unmilionemille". In 21000 the group is 21, and "ventuno" stays whole before
    // "mila".
    const Case cases[] = {
        {21, "ventuno"},
        {28, "ventotto"},
        {101, "centouno"},
        {108, "centootto"},
        {1000, "mille"},
        {1001, "milleuno"},
        {21000, "ventunomila"},
        {1000000, "unmilione"},
        {2500000, "duemilionicinquecentomila"},
        {1001000, "unmilionemille"},
        {3000000000LL, "tremiliardi"},
        {1, "uno"},
        {11, "undici"},
        {20, "venti"},
        {81, "ottantuno"},
        {100, "cento"},
        {180, "centoottanta"},
        {200000, "duecentomila"},
        {1000000000LL, "unmiliardo"},
        {1001001001LL, "unmiliardounmilionemilleuno"},
        {21021021021LL, "ventunomiliardiventunomilioniventunomilaventuno"},
        {999999999999LL, n999 + "miliardi" + n999 + "milioni" + n999 + "mila" + n999},
        {0, ""},
        {1000000000000LL, ""},
        {-1, ""},
        {std::numeric_limits<qint64>::min(), ""},
        {std::numeric_limits<qint64>::max(), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text(db(),
                       QStringLiteral("SELECT DORVOINTEGERTOLITERAL(CAST(? AS BIGINT)) FROM RDB$DATABASE"),
                       {c.value}),
                  c.words.toStdString())
            << c.value;
    }
}

// ---- Many connections at once ----

// One call of each function on inputs made from i, the answers joined in one text.
QString callAll(QSqlQuery& q, int i) {
    // Inputs depend on i alone, so any connection must get the same answer for the same i. With i
    // = 3, p is -95.5 and q0 is 0, which sends all three divisions through their zero guard.
    const double p = i * 1.5 - 100;
    const double q0 = (i % 7) - 3; // 0 every seventh call
    q.addBindValue(p);
    q.addBindValue(q0);
    q.addBindValue(p);
    q.addBindValue(q0);
    q.addBindValue(p);
    q.addBindValue(q0);
    // Cycles through -1, 0, 1 and 2, the flags on which the two yes/no functions agree and differ.
    q.addBindValue(i % 4 - 1);
    q.addBindValue(i % 4 - 1);
    // The fraction is padded to four digits, so there are always zeros to trim: i = 7 gives
    // "7.0700", which comes back as "7.07", and i = 10 gives "10.0000", which comes back as "10".
    q.addBindValue(QStringLiteral("%1.%2").arg(i).arg((i % 10) * 100, 4, 10, QChar('0')));
    q.addBindValue(1990 + i % 40);
    // For i = 0 the number is 0 and the lot code is empty; from 1 on it has at most eight digits
    // for the calls made here, 149 * 7919 being 1179931.
    q.addBindValue(i * 7919);
    q.addBindValue(static_cast<qint64>(i) * 1234567891LL % 1100000000000LL);
    // The twelve values bound above must match the twelve question marks of kCallAll in number and
    // order.
    if (!q.exec() || !q.next())
        throw std::runtime_error(q.lastError().text().toStdString());
    QStringList parts;
    for (int c = 0; c < 8; ++c)
        parts << q.value(c).toString();
    // Releases the result so that the caller can run the same prepared query again with new
    // values.
    q.finish();
    return parts.join('|');
}

// Eight result columns, one for each function; callAll reads them by index, so a column added here
// must be added to its loop and its bindings.
const char* const kCallAll = "SELECT PERCENTUALE(CAST(? AS DOUBLE PRECISION), CAST(? AS DOUBLE PRECISION)), "
                             "DIVCTRL(CAST(? AS DOUBLE PRECISION), CAST(? AS DOUBLE PRECISION)), "
                             "DIVINTCTRL(CAST(? AS DOUBLE PRECISION), CAST(? AS DOUBLE PRECISION)), "
                             "DORVOBOOLYESNO(CAST(? AS INTEGER)), DORVOBOOLYESNOREV(CAST(? AS INTEGER)), "
                             "DORVODECIMALRTRIM(CAST(? AS VARCHAR(255))), "
                             "DORVOGETCODICELOTTO(CAST(? AS INTEGER), CAST(? AS INTEGER)), "
                             "DORVOINTEGERTOLITERAL(CAST(? AS BIGINT)) FROM RDB$DATABASE";

TEST_P(ServerFunctions, ConcurrentConnectionsGiveTheSameAnswersAsOne) {
    constexpr int kCalls = 150;
    constexpr int kThreads = 8;
    QStringList expected;
    {
        // This query lives in an inner scope and is gone before the threads open their own
        // connections.
        QSqlQuery q(db().Connection());
        ASSERT_TRUE(q.prepare(QLatin1String(kCallAll))) << q.lastError().text().toStdString();
        for (int i = 0; i < kCalls; ++i)
            expected << callAll(q, i);
    }
    // Field 7 is the last column, the words for 1 * 1234567891. Checking one known answer keeps
    // the comparison below from passing on answers that are equal but empty.
    ASSERT_EQ(expected[1].section('|', 7), QStringLiteral("unmiliardoduecentotrentaquattromilioni"
                                                          "cinquecentosessantasettemilaottocentonovantuno"));

    // Sized before the threads start and not resized afterwards. Thread k writes element k alone,
    // so no lock is needed.
    std::vector<QStringList> answers(kThreads);
    std::vector<std::string> errors(kThreads);
    // Holds the threads until all eight have connected and prepared, so that their calls overlap
    // instead of running one connection after another.
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int k = 0; k < kThreads; ++k) {
        // k is captured by value because the loop goes on changing it. The rest is captured by
        // reference, which holds because the threads are joined before these locals go out of
        // scope.
        threads.emplace_back([&, k] {
            // A connection that fails before the start still lets the others go: they would
            // wait for it for ever.
            bool arrived = false;
            const auto arrive = qScopeGuard([&] {
                if (!arrived)
                    start.count_down();
            });
            try {
                CDatabase db;
                db.Open(params());
                QSqlQuery q(db.Connection());
                if (!q.prepare(QLatin1String(kCallAll)))
                    throw std::runtime_error(q.lastError().text().toStdString());
                // Set before the wait, which does its own count. Were it still false when the
                // guard runs, this thread would be counted twice.
                arrived = true;
                start.arrive_and_wait();
                // Each connection walks the calls from its own starting point.
                QStringList mine(kCalls);
                for (int n = 0; n < kCalls; ++n) {
                    // Rotates the same 150 calls: connection 7 starts at 119 and wraps to 0 when n
                    // is 31. Each index is met once, and storing at i puts the answers back in the
                    // order of expected.
                    const int i = (n + k * 17) % kCalls;
                    mine[i] = callAll(q, i);
                }
                // Handed over only when complete, so a connection that threw leaves an empty list
                // beside its error.
                answers[k] = mine;
            } catch (const std::exception& e) {
                // An exception that left the thread function would end the whole process, so its
                // text is kept for the main thread to report.
                errors[k] = e.what();
            } catch (...) {
                errors[k] = "database error";
            }
        });
    }
    // The results may be read only after the joins, when no thread writes to them any more.
    for (std::thread& th : threads)
        th.join();
    for (int k = 0; k < kThreads; ++k) {
        EXPECT_EQ(errors[k], "") << "connection " << k;
        EXPECT_EQ(answers[k], expected) << "connection " << k;
    }
}

// ---- Loaded alone ----

// The library in a process of plain C with nothing of the system, as the server loads it:
// it brings in no library but ib_util and the C runtime, finds its eight entry points, and
// keeps every text inside the buffer it took from ib_util_malloc, whatever the input.
TEST(ServerFunctionsLibrary, LoadsAloneAndKeepsItsTextsInTheirBuffers) {
    const QString library = programFolder() + QStringLiteral("/DorvoUdf.so");
    ASSERT_TRUE(QFileInfo::exists(library)) << library.toStdString();

    const QString n999 = QStringLiteral("novecentonovantanove");
    // 100,004 characters, far beyond the VARCHAR(255) of the SQL tests: the function sizes its
    // buffer from the argument, and the helper checks its bounds.
    const QString longZeros = QStringLiteral("12.5") + QString(100000, '0');
    const QString longWhole = QString(100000, '7') + QStringLiteral("0");
    struct Call {
        QString line, result;
    };
    // Tabs separate the function name from its arguments, as the helper expects. The order
    // matters, since results are matched to calls by position.
    const std::vector<Call> calls = {
        {"Percentuale\t50\t200", "25"},
        {"Percentuale\t50\t-0", "0"},
        {"DIVCTRL\t7\t2", "3.5"},
        {"DIVINTCTRL\t-7\t2", "-3"},
        {"DorvoBoolYesNo\t-2147483648", "Si"},
        {"DorvoBoolYesNoRev\t1", "No"},
        {"DorvoDecimalRTrim\t" + longZeros, "12.5"},
        {"DorvoDecimalRTrim\t" + longWhole, longWhole},
        {"DorvoDecimalRTrim\t", ""},
        {"DorvoGetCodiceLotto\t2024\t1", "2024000000011"},
        {"DorvoGetCodiceLotto\t-2147483648\t-2147483648", ""},
        {"DorvoGetCodiceLotto\t2147483647\t2147483647", ""},
        {"DorvoGetCodiceLotto\t99999\t123456789", ""},
        {"DorvoIntegerToLiteral\t999999999999", n999 + "miliardi" + n999 + "milioni" + n999 + "mila" + n999},
        {"DorvoIntegerToLiteral\t-9223372036854775808", ""},
        {"DorvoIntegerToLiteral\t9223372036854775807", ""},
        {"DorvoIntegerToLiteral\t0", ""},
    };

    QProcess check;
    check.setProcessEnvironment(QProcessEnvironment()); // nothing inherited: no LD_LIBRARY_PATH
    check.start(programFolder() + QStringLiteral("/DorvoUdfLoadCheck"), {library});
    ASSERT_TRUE(check.waitForStarted()) << check.errorString().toStdString();
    QByteArray input;
    for (const Call& c : calls)
        input += c.line.toUtf8() + '\n';
    check.write(input);
    // The helper reads until its input ends; with the channel left open it would go on waiting and
    // the timeout below would expire.
    check.closeWriteChannel();
    ASSERT_TRUE(check.waitForFinished(60000));
    const QString out = QString::fromUtf8(check.readAllStandardOutput());
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    ASSERT_EQ(check.exitStatus(), QProcess::NormalExit);
    // The helper reports its reason on standard output, so that text is the failure message, cut
    // because some results run to 100,001 characters.
    ASSERT_EQ(check.exitCode(), 0) << out.left(2000).toStdString();

    // The final newline leaves one empty element after the split. Just that one is removed: the
    // last call's result is itself an empty line and must stay.
    QStringList lines = out.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QStringList loaded;
    // The helper prints these lines before it reads any call, so they all stand at the front.
    // mid(8) skips "loaded: ", and the folder is dropped because it differs between systems.
    while (!lines.isEmpty() && lines.first().startsWith(QLatin1String("loaded: ")))
        loaded << QFileInfo(lines.takeFirst().mid(8)).fileName();
    EXPECT_TRUE(loaded.contains(QStringLiteral("DorvoUdf.so"))) << loaded.join(", ").toStdString();
    // The list is an upper bound: apart from DorvoUdf.so a name may be absent, as when the helper
    // already had that library loaded before it opened this one.
    const QStringList allowed = {"DorvoUdf.so", "libib_util.so", "libm.so.6", "libc.so.6"};
    for (const QString& name : loaded)
        EXPECT_TRUE(allowed.contains(name)) << "the load brought in " << name.toStdString();
    // Stops here on a wrong count, since the loop below indexes lines by call.
    ASSERT_EQ(lines.size(), qsizetype(calls.size()));
    for (size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(lines[qsizetype(i)].toStdString(), calls[i].result.toStdString())
            << calls[i].line.left(60).toStdString();
}

// README's server step followed on the Firebird package's own firebird.conf: its command, run
// on a copy of the file, changes Debian's two active lines (a line added below them would be
// ignored, since the server takes a setting's first line), and a server with that file loads
// the functions copied into the folder the setting names.
TEST(ServerSetUp, TheReadmesStepOnThePackagesConfigurationLoadsTheServerFunctions) {
    QFile package(QStringLiteral("/etc/firebird/3.0/firebird.conf"));
    ASSERT_TRUE(package.open(QIODevice::ReadOnly)) << "firebird3.0-server is not installed: run scripts/install-deps";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("firebird.conf"));
    // The edit is made on this copy, and the installed file is only read.
    ASSERT_TRUE(package.copy(copy));

    // The README's command: the line with "sed -i" and its continuation lines.
    QFile readme(QStringLiteral(CORVA_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString readmeText = QString::fromUtf8(readme.readAll());
    QString command;
    // Skips lines up to the first with "sed -i", then joins lines as long as they end in a
    // backslash. The backslash gives way to a space, so the arguments on either side stay apart.
    for (const QString& line : readmeText.split('\n')) {
        if (command.isEmpty() && !line.contains(QLatin1String("sed -i")))
            continue;
        command += line.trimmed();
        if (!command.endsWith('\\'))
            break;
        command.chop(1);
        command += ' ';
    }
    ASSERT_FALSE(command.isEmpty()) << "README.md has no sed command for firebird.conf";
    // The documented command must end in the package's own file, because the run below puts the
    // path of the copy in its place.
    ASSERT_TRUE(command.endsWith(QLatin1String(" /etc/firebird/3.0/firebird.conf"))) << command.toStdString();
    QStringList args{QStringLiteral("-i")};
    const QRegularExpression expression(QStringLiteral("-e '([^']*)'"));
    // Takes the text between the quotes and hands it to sed as an argument of its own; no shell
    // runs, so nothing else would strip the quotes.
    for (auto it = expression.globalMatch(command); it.hasNext();)
        args << QStringLiteral("-e") << it.next().captured(1);
    // "-i" and two pairs of "-e" and expression make five; a command with more or fewer
    // expressions stops the test.
    ASSERT_EQ(args.size(), 5) << command.toStdString();
    args << copy;
    QProcess sed;
    sed.start(QStringLiteral("sed"), args);
    ASSERT_TRUE(sed.waitForFinished(30000));
    ASSERT_EQ(sed.exitCode(), 0) << sed.readAllStandardError().toStdString();

    QFile edited(copy);
    ASSERT_TRUE(edited.open(QIODevice::ReadOnly));
    const QByteArray conf = edited.readAll();
    // Keeps lines that are neither blank nor comments, with runs of spaces reduced to one, so
    // spacing in the file does not affect the comparison.
    QStringList active;
    for (const QByteArray& line : conf.split('\n'))
        if (!line.trimmed().isEmpty() && !line.trimmed().startsWith('#'))
            active << QString::fromUtf8(line.simplified());
    // Compares the whole list, so an extra active line or a different order fails as well.
    EXPECT_EQ(active, QStringList({QStringLiteral("UdfAccess = Restrict UDF"), QStringLiteral("RemoteBindAddress =")}));

    CTestFirebirdServer::Options options;
    options.packageConf = conf;
    CTestFirebirdServer server(options);
    ASSERT_TRUE(server.IsRunning()) << server.Error().toStdString();
    // The README copies the functions into the UDF folder of the package's installation, the
    // folder "Restrict UDF" names there; this server's root stands in for that folder.
    const QString installed = CFirebirdEnvironment::InstalledEngineFolder();
    ASSERT_FALSE(installed.isEmpty());
    // The searched text includes the line end, so the README's copy command must finish with
    // exactly this folder.
    EXPECT_TRUE(readmeText.contains(QStringLiteral(" build/bin/DorvoUdf.so ") + installed + QStringLiteral("/UDF/\n")))
        << installed.toStdString();
    ASSERT_TRUE(QDir(server.Folder()).mkpath(QStringLiteral("UDF")));
    // The library goes in while the server is already running, and must be there before the SELECT
    // below calls a function from it.
    ASSERT_TRUE(QFile::copy(programFolder() + QStringLiteral("/DorvoUdf.so"),
                            server.Folder() + QStringLiteral("/UDF/DorvoUdf.so")));
    const QString path = server.CopyTemplateDatabase();
    ASSERT_FALSE(path.isEmpty());
    CDatabase db;
    db.Open(server.Params(path));
    // 200 / 10 * 100 = 2000; a right value shows that the server found and loaded the library.
    EXPECT_EQ(selectOne(db, QStringLiteral("SELECT PERCENTUALE(CAST(200 AS DOUBLE PRECISION), CAST(10 AS DOUBLE "
                                           "PRECISION)) FROM RDB$DATABASE"))
                  .toDouble(),
              2000.0);
    // Ends the connection while the server, a local of this test, is still running.
    db.Close();
}

} // namespace
